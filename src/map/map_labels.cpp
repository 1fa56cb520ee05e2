// Placing labels without overlaps.
#include "map/map_labels.h"

#include <cmath>
#include <optional>

namespace crv {

bool placeLabel(DrawSurface& target, std::vector<PlacedLabel>& labels, const LabelRequest& req)
{
    const float w = float(target.textSize(req.text).width());
    const float h = req.lineHeight;
    std::vector<QPointF> corners;
    if (req.centred) {
        corners.push_back({req.x - w / 2, req.y - h});
        corners.push_back({req.x - w / 2, req.y});
    }
    corners.push_back({req.x, req.y - h});
    corners.push_back({req.x, req.y});
    corners.push_back({req.x - w, req.y});
    corners.push_back({req.x - w, req.y - h});

    std::optional<QPointF> routeFallback;
    std::optional<QPointF> chosen;
    for (const QPointF& c : corners) {
        if (c.x() < 0 || c.y() < req.top || c.x() + w > target.width() || c.y() + h > target.height())
            continue;
        QRectF box(c.x(), c.y(), w, h);
        bool overlaps = false;
        for (const PlacedLabel& l : labels)
            if (QRectF(l.box).intersects(box)) {
                overlaps = true;
                break;
            }
        if (overlaps)
            continue;
        if (req.coversRoute && req.coversRoute(box)) {
            if (!routeFallback)
                routeFallback = c;
            continue;
        }
        chosen = c;
        break;
    }
    if (!chosen)
        chosen = routeFallback;
    if (!chosen)
        return false;
    target.text(*chosen, req.text, req.colour);
    PlacedLabel placed;
    placed.box = QRect(int(std::lrint(chosen->x())), int(std::lrint(chosen->y())), int(std::lrint(req.spacing * w)),
                       int(std::lrint(req.spacing * h)));
    placed.ownerIndex = req.ownerIndex;
    placed.ownerKind = req.ownerKind;
    labels.push_back(placed);
    return true;
}

}  // namespace crv
