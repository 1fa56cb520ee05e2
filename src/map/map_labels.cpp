// Placing labels without overlaps.
#include "map/map_labels.h"

#include "map/map_projection.h"

#include <algorithm>
#include <array>
#include <optional>

namespace crv {

namespace {

// Whether the box [l, r] x [t, b] meets a reserved box, edges included.
bool meetsReserved(const std::vector<PlacedLabel>& labels, int l, int t, int r, int b)
{
    for (const PlacedLabel& p : labels) {
        const QRect& q = p.box;
        if (t <= q.bottom() && b >= q.top() && l <= q.right() && r >= q.left())
            return true;
    }
    return false;
}

}  // namespace

bool placeLabel(DrawSurface& target, std::vector<PlacedLabel>& labels, const LabelRequest& req)
{
    const float w = float(target.textSize(req.text).width());
    const float h = req.lineHeight;
    std::array<QPointF, 6> corners;
    int n = 0;
    if (req.centred) {
        corners[n++] = {req.x - w / 2, req.y - h};
        corners[n++] = {req.x - w / 2, req.y};
    }
    corners[n++] = {req.x, req.y - h};
    corners[n++] = {req.x, req.y};
    corners[n++] = {req.x - w, req.y};
    corners[n++] = {req.x - w, req.y - h};

    const int width = target.width(), height = target.height();
    std::optional<QPoint> fallback;
    std::optional<QPoint> chosen;
    for (int i = 0; i < n && !chosen; ++i) {
        const int left = roundEven(corners[i].x());
        const int top = roundEven(corners[i].y());
        // From the whole-number corner, as the reserved box is.
        const int right = roundEven(left + w);
        const int bottom = roundEven(top + h);
        if (right > width || bottom > height || top < req.top || left < 0)
            continue;
        if (meetsReserved(labels, left, top, right, bottom))
            continue;
        if (req.coversRoute && req.coversRoute(QRectF(QPointF(left, top), QPointF(right, bottom)))) {
            if (!fallback)
                fallback = QPoint(left, top);
            continue;
        }
        chosen = QPoint(left, top);
    }
    if (!chosen)
        chosen = fallback;
    if (!chosen)
        return false;
    target.text(QPointF(*chosen), req.text, req.colour);
    const float reserve = std::max(req.spacing, 1.f);
    PlacedLabel placed;
    placed.box = QRect(*chosen, QPoint(roundEven(chosen->x() + reserve * w), roundEven(chosen->y() + reserve * h)));
    placed.ownerIndex = req.ownerIndex;
    placed.ownerKind = req.ownerKind;
    labels.push_back(placed);
    return true;
}

}  // namespace crv
