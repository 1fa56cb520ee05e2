// Placing labels without overlaps.
#include "map/map_labels.h"

#include "map/label_obstacle_grid.h"
#include "map/map_projection.h"

#include <QFontMetricsF>
#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace crv {

namespace {

// Whether a round symbol of `radius` at `centre` comes closer than `keep`
// to the box [l, r] x [t, b].
bool circleReachesBox(QPointF centre, double radius, double keep, int l, int t, int r, int b)
{
    const double dx = std::max({l - centre.x(), 0.0, centre.x() - r});
    const double dy = std::max({t - centre.y(), 0.0, centre.y() - b});
    const double reach = radius + keep;
    return dx * dx + dy * dy < reach * reach;
}

// Whether the symbol drawn at the label's point would cover a label placed
// before or another symbol.
bool markBlocked(const LabelRequest& req, const std::vector<PlacedLabel>& labels, int gap)
{
    const QPointF centre(req.x, req.y);
    for (const PlacedLabel& p : labels) {
        const QRect& q = p.box;
        if (circleReachesBox(centre, req.markRadius, gap / 2.0, q.left(), q.top(), q.right(), q.bottom()))
            return true;
    }
    if (req.symbols)
        for (const LabelSymbol& s : *req.symbols) {
            if (req.ownSymbol != 0 && s.owner == req.ownSymbol)
                continue;
            const double dx = s.centre.x() - centre.x(), dy = s.centre.y() - centre.y();
            const double reach = double(s.radius) + req.markRadius + gap / 2.0;
            if (dx * dx + dy * dy < reach * reach)
                return true;
        }
    return false;
}

// The box [l, r] x [t, b] grown by `by` on each side, and by a unit more:
// what a grid search looks at for what comes within `by` of the box.
GridBox grownBox(double l, double t, double r, double b, double by)
{
    const double g = std::max(by, 0.0) + 1;
    return {l - g, t - g, r + g, b + g};
}

// The labels placed and the symbols filed in grids, kept for the next
// label of the drawing.
LabelObstacleIndex& labelObstacleIndex()
{
    thread_local LabelObstacleIndex index;
    return index;
}

// Whether the box [l, r] x [t, b] meets a reserved box of `labels` (filed
// in `grid`), edges included.
bool meetsReserved(const std::vector<PlacedLabel>& labels, const LabelObstacleGrid& grid, int l, int t, int r, int b)
{
    return grid.any(grownBox(l, t, r, b, 0), [&](size_t i) {
        const QRect& q = labels[i].box;
        return t <= q.bottom() && b >= q.top() && l <= q.right() && r >= q.left();
    });
}

// Whether the segment a-b runs through the inside of the box: the part of
// it within the closed box is cut out and its middle must lie strictly
// inside.
bool segmentCrossesBox(QPointF a, QPointF b, const QRectF& box)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double mid = (t0 + t1) / 2;
    const double x = a.x() + mid * dx, y = a.y() + mid * dy;
    return x > box.left() && x < box.right() && y > box.top() && y < box.bottom();
}

// Whether a symbol other than the label's own reaches into the box [l, r] x
// [t, b] grown by half the gap: a name beside a circle needs only to stay
// off its rim, and a canal's waypoints, a circle's width apart, keep room
// for a few names.
bool reachesSymbol(const LabelRequest& req, const LabelObstacleGrid& grid, int l, int t, int r, int b, int gap)
{
    if (!req.symbols)
        return false;
    const std::vector<LabelSymbol>& symbols = *req.symbols;
    return grid.any(grownBox(l, t, r, b, gap / 2.0), [&](size_t i) {
        const LabelSymbol& s = symbols[i];
        return !(req.ownSymbol != 0 && s.owner == req.ownSymbol) &&
               circleReachesBox(s.centre, s.radius, gap / 2.0, l, t, r, b);
    });
}

// The distance from a point to the middle line of the box [l, r] x [t, b]:
// a name is read as the name of the circle beside its middle, the nearest
// to its ends.
double middleLineDistance(QPointF p, int l, int t, int r, int b)
{
    const double dx = std::max({l - p.x(), 0.0, p.x() - r});
    return std::hypot(dx, p.y() - (t + b) / 2.0);
}

// The radius of the label's own symbol (0 without one).
float ownSymbolRadius(const LabelRequest& req)
{
    float radius = 0;
    if (req.symbols && req.ownSymbol != 0)
        for (const LabelSymbol& s : *req.symbols)
            if (s.owner == req.ownSymbol)
                radius = std::max(radius, s.radius);
    return radius;
}

// Whether symbol `s` overlaps the label's own (of `ownRadius` at the
// label's point): the eye does not tell the two apart.
bool overlapsOwn(const LabelRequest& req, const LabelSymbol& s, float ownRadius)
{
    return QLineF(QPointF(req.x, req.y), s.centre).length() < double(ownRadius) + s.radius;
}

// Whether symbol `s` is the label's own or overlaps it.
bool countsAsOwn(const LabelRequest& req, const LabelSymbol& s, float ownRadius)
{
    return (req.ownSymbol != 0 && s.owner == req.ownSymbol) || overlapsOwn(req, s, ownRadius);
}

// Whether another symbol than the label's own (of `ownRadius`; and those
// overlapping it) stands nearer to the box's middle line than the label's
// own symbol. Only a symbol whose reach comes within that distance of the
// middle line can: the grid is searched that far around it.
bool nearerToAnother(const LabelRequest& req, const LabelObstacleGrid& grid, float ownRadius, int l, int t, int r,
                     int b)
{
    if (!req.besideOwn || !req.symbols)
        return false;
    const QPointF own(req.x, req.y);
    const double ownDistance = middleLineDistance(own, l, t, r, b) - ownRadius;
    // With a little to spare: the eye does not weigh a pixel.
    const double within = ownDistance + req.lineHeight / 12;
    const double middle = (t + b) / 2.0;
    const std::vector<LabelSymbol>& symbols = *req.symbols;
    return grid.any(grownBox(l, middle, r, middle, within), [&](size_t i) {
        const LabelSymbol& s = symbols[i];
        // The distance is no shorter than its run along either axis: a
        // symbol that far off (with room for any rounding) is not nearer,
        // and no root need be taken.
        const double dx = std::max({l - s.centre.x(), 0.0, s.centre.x() - r});
        const double dy = std::abs(s.centre.y() - middle);
        if (std::max(dx, dy) - s.radius >= within + 1e-6)
            return false;
        return !countsAsOwn(req, s, ownRadius) && middleLineDistance(s.centre, l, t, r, b) - s.radius < within;
    });
}

// Whether another symbol than the label's own (of `ownRadius`; and those
// overlapping it) stands within `joinBeyond` of the box [l, r] x [t, b]: a
// name read by its line must not stand beside another circle.
bool besideAnother(const LabelRequest& req, const LabelObstacleGrid& grid, float ownRadius, int l, int t, int r, int b)
{
    if (!req.symbols)
        return false;
    const std::vector<LabelSymbol>& symbols = *req.symbols;
    return grid.any(grownBox(l, t, r, b, req.joinBeyond), [&](size_t i) {
        const LabelSymbol& s = symbols[i];
        return !countsAsOwn(req, s, ownRadius) && circleReachesBox(s.centre, s.radius, req.joinBeyond, l, t, r, b);
    });
}

// The distance from the label's point to the box [l, r] x [t, b].
double boxDistance(const LabelRequest& req, int l, int t, int r, int b)
{
    const double dx = std::max({l - double(req.x), 0.0, double(req.x) - r});
    const double dy = std::max({t - double(req.y), 0.0, double(req.y) - b});
    return std::hypot(dx, dy);
}

// Whether a line joining another name to its circle runs through the box
// [l, r] x [t, b] grown by `keep`.
bool crossedByJoin(const LabelRequest& req, int l, int t, int r, int b, int keep)
{
    if (!req.joins)
        return false;
    const QRectF grown(QPointF(l - keep, t - keep), QPointF(r + keep, b + keep));
    for (const QLineF& j : *req.joins)
        if (segmentCrossesBox(j.p1(), j.p2(), grown) || grown.contains(j.p1()) || grown.contains(j.p2()))
            return true;
    return false;
}

// The line that joins the box [l, r] x [t, b] to the label's own symbol
// where the box stands farther than `joinBeyond` from the point: from the
// symbol's rim to a little short of the box's nearest point.
std::optional<QLineF> joinFor(const LabelRequest& req, int l, int t, int r, int b)
{
    if (!req.joins)
        return std::nullopt;
    const QPointF p(req.x, req.y);
    const QPointF q(std::clamp(p.x(), double(l), double(r)), std::clamp(p.y(), double(t), double(b)));
    const double d = QLineF(p, q).length();
    if (d <= req.joinBeyond || d <= 0)
        return std::nullopt;
    const QPointF dir = (q - p) / d;
    const double shortOf = std::min(d / 4, req.lineHeight / 8.0);
    return QLineF(p + dir * ownSymbolRadius(req), q - dir * shortOf);
}

// Whether the box [l, r] x [t, b] stands right above or below the name of
// a symbol that overlaps the label's own, overlapping it by half its width:
// the names of circles that merge into one stand stacked beside it and need
// no line.
bool stackedOnMergedName(const LabelRequest& req, const std::vector<PlacedLabel>& labels, int l, int t, int r, int b,
                         int gap)
{
    if (!req.symbols || req.ownSymbol == 0)
        return false;
    const float ownRadius = ownSymbolRadius(req);
    for (const PlacedLabel& p : labels) {
        if (p.ownerKind != req.ownerKind || p.ownerIndex == req.ownSymbol)
            continue;
        const QRect& q = p.box;
        const bool above = t > q.bottom() && t - q.bottom() <= gap + 1;
        const bool below = q.top() > b && q.top() - b <= gap + 1;
        const int common = std::min(r, q.right()) - std::max(l, q.left());
        if (!(above || below) || 2 * common < std::min(r - l, q.right() - q.left()))
            continue;
        for (const LabelSymbol& s : *req.symbols)
            if (s.owner == p.ownerIndex && overlapsOwn(req, s, ownRadius))
                return true;
    }
    return false;
}

// The distance from `p` to the segment.
double segmentDistance(QPointF p, const QLineF& segment)
{
    const QPointF v = segment.p2() - segment.p1();
    const double len2 = QPointF::dotProduct(v, v);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - segment.p1(), v) / len2, 0.0, 1.0) : 0.0;
    return QLineF(segment.p1() + t * v, p).length();
}

// Whether the line runs along one of the legs: nearly parallel to a leg's
// piece (within a quarter of a right angle) and within half a line of it
// over a third of its length or more, where the eye could not tell the two
// apart.
bool joinRunsAlongLeg(const LabelRequest& req, const QLineF& line)
{
    const double length = line.length();
    if (!req.legs || !(length > 0))
        return false;
    const QPointF dir = (line.p2() - line.p1()) / length;
    const double near = std::max(2.0, req.lineHeight / 2.0);
    const QRectF around = QRectF(line.p1(), line.p2()).normalized().adjusted(-near, -near, near, near);
    // The legs' pieces close by that run nearly the same way.
    std::vector<QLineF> alongside;
    for (const std::vector<QPointF>& leg : *req.legs)
        for (size_t k = 1; k < leg.size(); ++k) {
            const QPointF a = leg[k - 1], b = leg[k];
            if (std::max(a.x(), b.x()) < around.left() || std::min(a.x(), b.x()) > around.right() ||
                std::max(a.y(), b.y()) < around.top() || std::min(a.y(), b.y()) > around.bottom())
                continue;
            const QPointF v = b - a;
            const double pieceLength = std::hypot(v.x(), v.y());
            if (pieceLength > 0 && std::abs(dir.x() * v.y() - dir.y() * v.x()) < 0.42 * pieceLength)
                alongside.emplace_back(a, b);
        }
    if (alongside.empty())
        return false;
    constexpr int samples = 24;
    int close = 0;
    for (int s = 0; s < samples; ++s) {
        const QPointF p = line.pointAt((s + 0.5) / samples);
        for (const QLineF& piece : alongside)
            if (segmentDistance(p, piece) < near) {
                ++close;
                break;
            }
    }
    return 3 * close >= samples;
}

// What is wrong with a join line: nothing; it comes closer than the gap to
// a label placed or to a symbol other than the label's own (and those
// overlapping it), or runs along a leg (read with difficulty); or it runs
// through such a label or symbol or across another join. `room` is how
// far it keeps off those (0 along a leg): the more, the easier to read.
enum class JoinFault { None, Close, Crossing };

struct JoinCheck {
    JoinFault fault = JoinFault::None;
    double room = 0;
};

JoinCheck checkJoin(const LabelRequest& req, const QLineF& line, const std::vector<PlacedLabel>& labels)
{
    const int gap = std::max(1, labelGap(req.lineHeight));
    double room = gap;
    for (const PlacedLabel& p : labels) {
        const QRectF box(QPointF(p.box.topLeft()), QPointF(p.box.bottomRight()));
        for (int keep = 1; keep <= gap; ++keep) {
            const QRectF grown = box.adjusted(-keep, -keep, keep, keep);
            if (segmentCrossesBox(line.p1(), line.p2(), grown) || grown.contains(line.p2())) {
                if (keep == 1)
                    return {JoinFault::Crossing, 0};
                room = std::min(room, keep - 1.0);
                break;
            }
        }
    }
    if (req.symbols) {
        const float ownRadius = ownSymbolRadius(req);
        for (const LabelSymbol& s : *req.symbols) {
            if (countsAsOwn(req, s, ownRadius))
                continue;
            const double d = segmentDistance(s.centre, line) - s.radius;
            if (d < 0)
                return {JoinFault::Crossing, 0};
            room = std::min(room, d);
        }
    }
    for (const QLineF& j : *req.joins)
        if (line.intersects(j) == QLineF::BoundedIntersection)
            return {JoinFault::Crossing, 0};
    if (room < gap)
        return {JoinFault::Close, room};
    if (joinRunsAlongLeg(req, line))
        return {JoinFault::Close, 0};
    return {JoinFault::None, room};
}

// The top-left corners a label of width `w` and height `h` tries around its
// point, nearest first.
int standardCorners(const LabelRequest& req, float w, float h, std::array<QPointF, 6>& corners)
{
    const float c = req.clearance;
    int n = 0;
    if (req.centred) {
        corners[n++] = {req.x - w / 2, req.y - c - h};
        corners[n++] = {req.x - w / 2, req.y + c};
    }
    corners[n++] = {req.x + c, req.y - c - h};
    corners[n++] = {req.x + c, req.y + c};
    corners[n++] = {req.x - c - w, req.y + c};
    corners[n++] = {req.x - c - w, req.y - c - h};
    return n;
}

// Every top-left corner (on a grid of `step`, and level with the point, beside
// it and centred over it) where a box of `w` x `h` keeps between `from` and
// `to` off the point: the nearest first; among equally near ones (to a step)
// the one whose middle line passes nearest the point, the right side before
// the left. A name crowded on every near side can so stand beside its point
// shifted up or down, or over a corner of it, as well as straight out.
std::vector<QPointF> nearbyCorners(const LabelRequest& req, float w, float h, float from, float to, float step)
{
    auto offsets = [step, to, from](float size) {
        std::vector<float> out = {from, -size - from, -size / 2};
        for (float d = -size - to; d <= to + 1e-3f; d += step)
            out.push_back(d);
        return out;
    };
    struct Candidate {
        QPointF corner;
        long bucket;
        double off;
        bool left;
    };
    std::vector<Candidate> all;
    for (const float dy : offsets(h))
        for (const float dx : offsets(w)) {
            const double ex = std::max({double(dx), 0.0, -double(dx + w)});
            const double ey = std::max({double(dy), 0.0, -double(dy + h)});
            const double d = std::hypot(ex, ey);
            if (d < from - 1e-3 || d > to + 1e-3)
                continue;
            all.push_back({{req.x + dx, req.y + dy}, std::lround(std::floor((d - from) / step + 1e-6)),
                           std::abs(dy + h / 2.0), dx < 0});
        }
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        if (a.bucket != b.bucket)
            return a.bucket < b.bucket;
        if (std::abs(a.off - b.off) > 1e-6)
            return a.off < b.off;
        return !a.left && b.left;
    });
    std::vector<QPointF> out;
    out.reserve(all.size());
    for (const Candidate& c : all)
        out.push_back(c.corner);
    return out;
}

// Places the label at the first of `corners` that is free; see placeLabel.
// Where its line is hard to read, `roomLeft` tells how far it keeps off
// the rest.
bool placeAtCorners(DrawSurface& target, std::vector<PlacedLabel>& labels, const LabelRequest& req,
                    const QPointF* corners, int n, float w, double* roomLeft = nullptr)
{
    const float h = req.lineHeight;
    // A gap of a quarter line (about a blank's width) keeps two names apart:
    // boxes that merely do not touch leave no room the eye can see, on paper
    // nor on the screen, where an italic name's last letter leans past its
    // box.
    const int gap = labelGap(h);
    if (req.markRadius > 0 && markBlocked(req, labels, gap))
        return false;
    LabelObstacleIndex& index = labelObstacleIndex();
    index.update(target.width(), target.height(), labels, req.symbols);
    const float ownRadius = ownSymbolRadius(req);
    const int width = target.width(), height = target.height();
    std::optional<QPoint> fallback;
    std::optional<QPoint> chosen;
    std::optional<QLineF> fallbackJoin, chosenJoin;
    std::optional<QPoint> closeFallback;
    std::optional<QLineF> closeFallbackJoin;
    double closeRoom = 0;
    std::optional<QPoint> unjoined;
    double unjoinedDistance = 0;
    // That spot needs a line (it is no stack on a merged circle's name).
    bool unjoinedApart = false;
    for (int i = 0; i < n && !chosen; ++i) {
        const int left = roundEven(corners[i].x());
        const int top = roundEven(corners[i].y());
        // From the whole-number corner, as the reserved box is.
        const int right = roundEven(left + w);
        const int bottom = roundEven(top + h);
        // A line's room farther out than a name that stands apart without
        // one, a joined name would stand no better.
        if (unjoined && boxDistance(req, left, top, right, bottom) > unjoinedDistance + h)
            break;
        if (right > width || bottom > height || top < req.top || left < 0)
            continue;
        if (meetsReserved(labels, index.labels(), left - gap, top - gap, right + gap, bottom + gap))
            continue;
        if (reachesSymbol(req, index.symbols(), left, top, right, bottom, gap))
            continue;
        if (req.readByJoin ? besideAnother(req, index.symbols(), ownRadius, left, top, right, bottom)
                           : nearerToAnother(req, index.symbols(), ownRadius, left, top, right, bottom))
            continue;
        // Where no line can join it, a name set apart stands there without
        // one only when no other room is left.
        std::optional<QLineF> join = joinFor(req, left, top, right, bottom);
        const bool crossed = crossedByJoin(req, left, top, right, bottom, gap / 2);
        if (req.readByJoin) {
            // Read by its line alone: one that crosses nothing, or where
            // none is free and it may, the first with its line all the same.
            if (!join)
                continue;
            const JoinCheck check = crossed ? JoinCheck{JoinFault::Crossing, 0} : checkJoin(req, *join, labels);
            if (check.fault == JoinFault::Crossing) {
                if (req.joinMayCross && !fallback) {
                    fallback = QPoint(left, top);
                    fallbackJoin = join;
                }
                continue;
            }
            if (check.fault == JoinFault::Close) {
                // A line hard to read is better than one that crosses
                // something: the one that keeps farthest off the rest.
                if (req.joinMayCross && (!closeFallback || check.room > closeRoom)) {
                    closeFallback = QPoint(left, top);
                    closeFallbackJoin = join;
                    closeRoom = check.room;
                }
                continue;
            }
        } else if (join && !crossed && stackedOnMergedName(req, labels, left, top, right, bottom, gap))
            join.reset();
        else if (const JoinCheck check = crossed ? JoinCheck{JoinFault::Crossing, 0}
                                         : join   ? checkJoin(req, *join, labels)
                                                  : JoinCheck{};
                 check.fault == JoinFault::Close) {
            // A line hard to read where no other spot near the circle is
            // free: the one that keeps farthest off the rest.
            if (!closeFallback || check.room > closeRoom) {
                closeFallback = QPoint(left, top);
                closeFallbackJoin = join;
                closeRoom = check.room;
            }
            continue;
        } else if (check.fault == JoinFault::Crossing) {
            if (!unjoined && !(crossed && req.refuseCrossed)) {
                unjoined = QPoint(left, top);
                unjoinedDistance = boxDistance(req, left, top, right, bottom);
                unjoinedApart = join && !(crossed && stackedOnMergedName(req, labels, left, top, right, bottom, gap));
            }
            continue;
        }
        // A pixel in from the edges: the legs that end at the label's own
        // point (its corner, to the whole pixel) do not cover it. A name
        // kept clear of a circle at its point keeps a pixel off the legs
        // instead: a leg that grazes its corner runs through its letters.
        const int edge = req.clearance >= 2 ? -1 : 1;
        if (req.coversRoute &&
            req.coversRoute(QRectF(QPointF(left + edge, top + edge), QPointF(right - edge, bottom - edge)))) {
            if (!fallback && !req.refuseRoute) {
                fallback = QPoint(left, top);
                fallbackJoin = join;
            }
            continue;
        }
        chosen = QPoint(left, top);
        chosenJoin = join;
    }
    const bool hard = !chosen && closeFallback;
    if (hard) {
        chosen = closeFallback;
        chosenJoin = closeFallbackJoin;
    }
    if (!chosen) {
        chosen = fallback;
        chosenJoin = fallbackJoin;
    }
    bool apartAlone = false;
    if (!chosen) {
        chosen = unjoined;
        apartAlone = unjoinedApart;
    }
    if (!chosen)
        return false;
    if (req.setApartAlone)
        *req.setApartAlone = apartAlone;
    if (req.hardToRead)
        *req.hardToRead = hard;
    if (hard && roomLeft)
        *roomLeft = closeRoom;
    if (chosenJoin)
        req.joins->push_back(*chosenJoin);
    if (req.draw)
        target.text(QPointF(*chosen), req.text, req.colour);
    const float reserve = std::max(req.spacing, 1.f);
    PlacedLabel placed;
    placed.box = QRect(*chosen, QPoint(roundEven(chosen->x() + reserve * w), roundEven(chosen->y() + reserve * h)));
    placed.ownerIndex = req.ownerIndex;
    placed.ownerKind = req.ownerKind;
    labels.push_back(placed);
    return true;
}

}  // namespace

int labelGap(float lineHeight) { return roundEven(lineHeight / 4); }

void keepOffLegs(LabelRequest& req, const LabelObstacles& obstacles)
{
    if (obstacles.legs.empty())
        return;
    const auto* legs = &obstacles.legs;
    req.coversRoute = [legs](const QRectF& box) { return polylinesCrossBox(*legs, box); };
    req.legs = legs;
}

void refuseLegs(LabelRequest& req, const LabelObstacles& obstacles)
{
    keepOffLegs(req, obstacles);
    req.refuseRoute = true;
}

bool polylinesCrossBox(const std::vector<std::vector<QPointF>>& lines, const QRectF& box)
{
    for (const std::vector<QPointF>& line : lines) {
        if (line.size() == 1 && line[0].x() > box.left() && line[0].x() < box.right() && line[0].y() > box.top() &&
            line[0].y() < box.bottom())
            return true;
        for (size_t i = 1; i < line.size(); ++i)
            if (segmentCrossesBox(line[i - 1], line[i], box))
                return true;
    }
    return false;
}

bool placeLabel(DrawSurface& target, std::vector<PlacedLabel>& labels, const LabelRequest& req)
{
    const float w = float(target.textSize(req.text).width());
    std::array<QPointF, 6> corners;
    const int n = standardCorners(req, w, req.lineHeight, corners);
    return placeAtCorners(target, labels, req, corners.data(), n, w);
}

double smallestNameSize(const QFont& font, bool page, double pageFactor, DrawSurface& target)
{
    const double size = font.pointSizeF();
    if (!page || !(pageFactor > 0) || size <= 0)
        return size;
    target.setFont(font);
    const double onPage = target.textSize(QStringLiteral("Âg")).height();
    const double onScreen = QFontMetricsF(font).height() * pageFactor;
    if (!(onPage > 0) || onScreen >= onPage)
        return size;
    return std::max(1.0, size * onScreen / onPage);
}

bool placeLabelShrinking(DrawSurface& target, std::vector<PlacedLabel>& labels, LabelRequest req, QFont& font,
                         double smallestPoints, bool mustShow, int mustShowLines)
{
    const double first = font.pointSizeF();
    const float firstLine = req.lineHeight;
    for (double size = first;;) {
        font.setPointSizeF(size);
        target.setFont(font);
        req.lineHeight = float(firstLine * size / first);
        if (placeLabel(target, labels, req))
            return true;
        if (size <= smallestPoints + 1e-6)
            break;
        size = std::max(smallestPoints, size * 0.9);
    }
    // Circles that overlap crowd every corner close to the point: a little
    // farther out; a name that must be shown tries every side of its point,
    // the nearest room first, out to `mustShowLines` lines.
    const float clearance = std::max(req.clearance, req.lineHeight / 4);
    if (mustShow) {
        const float w = float(target.textSize(req.text).width());
        const std::vector<QPointF> corners =
            nearbyCorners(req, w, req.lineHeight, clearance, clearance + float(mustShowLines) * req.lineHeight, std::max(1.f, req.lineHeight / 4));
        return placeAtCorners(target, labels, req, corners.data(), int(corners.size()), w);
    }
    for (const float farther : {1.5f, 2.f, 3.f}) {
        req.clearance = clearance * farther;
        if (placeLabel(target, labels, req))
            return true;
    }
    return false;
}

namespace {

// One pass over the jobs in `order`; the names placed, the labels they add
// to `labels`.
std::vector<PlacedName> placeNamesInOrder(DrawSurface& target, std::vector<PlacedLabel>& labels,
                                          const std::vector<NameJob>& jobs, const std::vector<size_t>& order,
                                          std::vector<size_t>& leftOut, int mustShowLines, int& searchesLeft,
                                          std::vector<QLineF>& joins, std::vector<size_t>* unjoined = nullptr,
                                          bool refuseCrossed = false, std::vector<size_t>* hardToRead = nullptr)
{
    std::vector<PlacedName> placed;
    for (const size_t i : order) {
        const NameJob& job = jobs[i];
        LabelRequest req = job.req;
        req.draw = false;
        // Farther out than its nearest corners a name is joined to its
        // circle by a line.
        req.joins = &joins;
        req.refuseCrossed = refuseCrossed;
        if (req.joinBeyond <= 0)
            req.joinBeyond = 1.5f * req.clearance + req.lineHeight / 4;
        const size_t joinsBefore = joins.size();
        bool apartAlone = false;
        req.setApartAlone = &apartAlone;
        bool hard = false;
        req.hardToRead = &hard;
        QFont font = job.font;
        // The search all round a circle is costly: a drawing affords a
        // bounded number of them, the rest try the corners farther out.
        const bool search = job.mustShow && searchesLeft > 0;
        if (search)
            --searchesLeft;
        if (placeLabelShrinking(target, labels, req, font, job.smallestPoints, search, mustShowLines)) {
            // A name that may be left out is, rather than stand apart from
            // its circle with no line to it.
            if (!job.mustShow && apartAlone) {
                labels.pop_back();
                leftOut.push_back(i);
                continue;
            }
            placed.push_back({i, labels.back().box.topLeft(), font, std::nullopt});
            if (joins.size() > joinsBefore)
                placed.back().join = joins.back();
            if (hard && hardToRead)
                hardToRead->push_back(i);
            else if (unjoined && apartAlone)
                unjoined->push_back(i);
        } else
            leftOut.push_back(i);
    }
    return placed;
}

// The name of job `i` just placed (its label last in `labels`, its line,
// if any, after the first `joinsBefore` of `joins`) in `font`.
PlacedName placedFarOut(size_t i, const std::vector<PlacedLabel>& labels, const std::vector<QLineF>& joins,
                        size_t joinsBefore, const QFont& font, bool& crossing, bool mayCross)
{
    crossing = mayCross;
    PlacedName placed{i, labels.back().box.topLeft(), font, std::nullopt};
    if (joins.size() > joinsBefore)
        placed.join = joins.back();
    return placed;
}

// Places a name that found no room near its circle farther out, read by
// the line joining it there: the nearest room first, in rings out to
// `farthestJoinLines` lines, with a line that crosses nothing; where none is
// free, the nearest whose line crosses something. The name placed, with
// its line appended to `joins`; `crossing` tells whether its line crosses
// something.
std::optional<PlacedName> placeNameFarOut(DrawSurface& target, std::vector<PlacedLabel>& labels,
                                          const std::vector<NameJob>& jobs, size_t i, std::vector<QLineF>& joins,
                                          bool& crossing, size_t& spotsLeft, bool* hardToRead = nullptr)
{
    const NameJob& job = jobs[i];
    LabelRequest req = job.req;
    req.draw = false;
    req.joins = &joins;
    req.readByJoin = true;
    QFont font = job.font;
    const double first = font.pointSizeF();
    const double size = job.smallestPoints > 0 ? std::min(first, job.smallestPoints) : first;
    if (first > 0)
        req.lineHeight = float(req.lineHeight * size / first);
    font.setPointSizeF(size);
    target.setFont(font);
    const float h = req.lineHeight;
    if (req.joinBeyond <= 0)
        req.joinBeyond = 1.5f * req.clearance + h / 4;
    const float w = float(target.textSize(req.text).width());
    const float step = std::max(1.f, h / 2);
    const size_t joinsBefore = joins.size();
    // Off the legs with a free line, then over a leg, then with a line
    // that crosses something.
    for (const int pass : {0, 1, 2}) {
        if (pass == 1 && !req.coversRoute)
            continue;
        const bool mayCross = pass == 2;
        req.joinMayCross = mayCross;
        req.refuseRoute = pass == 0 && req.coversRoute;
        // With a line that crosses something: where the nearest spots give
        // only a line that keeps less than half the gap off the rest, the
        // spots farther out are looked at for one that keeps more.
        std::optional<PlacedLabel> weakLabel;
        std::optional<QLineF> weakJoin;
        double weakRoom = 0;
        const double halfGap = labelGap(h) / 2.0;
        for (float from = req.joinBeyond, to = from + 4 * h; from < req.joinBeyond + farthestJoinLines * h;
             from = to, to += 4 * h) {
            std::vector<QPointF> corners = nearbyCorners(req, w, h, from, to, step);
            // Each spot is weighed against every label, line and circle: a
            // drawing affords a bounded number of them.
            if (corners.size() > spotsLeft)
                corners.resize(spotsLeft);
            spotsLeft -= corners.size();
            bool hard = false;
            double room = 0;
            req.hardToRead = &hard;
            if (!placeAtCorners(target, labels, req, corners.data(), int(corners.size()), w, &room))
                continue;
            if (mayCross && (hard ? room < halfGap : weakLabel.has_value())) {
                // Kept aside (the better of those so far), or left for it.
                if (hard && (!weakLabel || room > weakRoom)) {
                    weakLabel = labels.back();
                    weakJoin = joins.size() > joinsBefore ? std::optional<QLineF>(joins.back()) : std::nullopt;
                    weakRoom = room;
                }
                labels.pop_back();
                if (joins.size() > joinsBefore)
                    joins.pop_back();
                continue;
            }
            if (hardToRead)
                *hardToRead = hard;
            return placedFarOut(i, labels, joins, joinsBefore, font, crossing, mayCross);
        }
        if (weakLabel) {
            labels.push_back(*weakLabel);
            if (weakJoin)
                joins.push_back(*weakJoin);
            if (hardToRead)
                *hardToRead = true;
            return placedFarOut(i, labels, joins, joinsBefore, font, crossing, true);
        }
    }
    return std::nullopt;
}

// The names of `names` placed farther out one after another (see
// placeNameFarOut), while `budget` (names) and `spotsLeft` (spots weighed,
// times the labels already placed) last: those placed, how many are left
// out and how many lines cross something.
struct FarOutcome {
    std::vector<PlacedName> placed;
    size_t leftOut = 0;
    size_t crossing = 0;
};

FarOutcome placeAllFarOut(DrawSurface& target, std::vector<PlacedLabel>& labels, const std::vector<NameJob>& jobs,
                          const std::vector<size_t>& names, std::vector<QLineF>& joins, size_t& budget, size_t& work)
{
    FarOutcome out;
    for (const size_t i : names) {
        std::optional<PlacedName> far;
        bool crossing = false;
        // The work of a spot grows with the labels it is weighed against.
        const std::vector<LabelSymbol>* symbols = jobs[i].req.symbols;
        const size_t weight = 1 + labels.size() + joins.size() + (symbols ? symbols->size() : 0);
        size_t spotsLeft = work / weight;
        if (budget > 0 && spotsLeft > 0) {
            --budget;
            const size_t spotsBefore = spotsLeft;
            far = placeNameFarOut(target, labels, jobs, i, joins, crossing, spotsLeft);
            work -= std::min(work, (spotsBefore - spotsLeft) * weight);
        }
        if (far) {
            out.placed.push_back(*far);
            out.crossing += crossing ? 1 : 0;
        } else {
            ++out.leftOut;
        }
    }
    return out;
}

// How many of the lines run through a label of `labels`: a name may take a
// spot a line crosses where it finds no other.
size_t joinsThroughLabels(const std::vector<QLineF>& joins, const std::vector<PlacedLabel>& labels)
{
    size_t n = 0;
    for (const QLineF& j : joins)
        for (const PlacedLabel& p : labels)
            if (segmentCrossesBox(j.p1(), j.p2(), QRectF(p.box)))
                ++n;
    return n;
}

// Moves the name of job `i`, placed beside its circle with a line hard to
// read (see LabelRequest::hardToRead), farther out where its line runs
// clear (see placeNameFarOut) while `budget` and `work` last (as in
// placeAllFarOut); else it stays where it is.
void tryAClearLineFarOut(DrawSurface& target, std::vector<PlacedLabel>& labels, const std::vector<NameJob>& jobs,
                         size_t i, std::vector<PlacedName>& placed, std::vector<QLineF>& joins, size_t& budget,
                         size_t& work)
{
    const auto name = std::find_if(placed.begin(), placed.end(), [i](const PlacedName& n) { return n.job == i; });
    const LabelRequest& req = jobs[i].req;
    const auto label = std::find_if(labels.begin(), labels.end(), [&req](const PlacedLabel& l) {
        return l.ownerIndex == req.ownerIndex && l.ownerKind == req.ownerKind;
    });
    const auto join = name == placed.end() || !name->join ? joins.end() : std::find(joins.begin(), joins.end(), *name->join);
    if (budget == 0 || join == joins.end() || label == labels.end())
        return;
    const size_t weight = 1 + labels.size() + joins.size() + (req.symbols ? req.symbols->size() : 0);
    size_t spotsLeft = work / weight;
    if (spotsLeft == 0)
        return;
    --budget;
    const PlacedLabel keptLabel = *label;
    const QLineF keptJoin = *join;
    labels.erase(label);
    joins.erase(join);
    bool crossing = false, hard = false;
    const size_t spotsBefore = spotsLeft;
    const std::optional<PlacedName> far = placeNameFarOut(target, labels, jobs, i, joins, crossing, spotsLeft, &hard);
    work -= std::min(work, (spotsBefore - spotsLeft) * weight);
    if (far && !crossing && !hard) {
        *name = *far;
        return;
    }
    if (far) {
        labels.pop_back();
        if (far->join)
            joins.pop_back();
    }
    labels.push_back(keptLabel);
    joins.push_back(keptJoin);
}

}  // namespace

std::vector<PlacedName> placeNamesMustShowFirst(DrawSurface& target, std::vector<PlacedLabel>& labels,
                                                const std::vector<NameJob>& jobs)
{
    std::vector<size_t> must, others;
    for (size_t i = 0; i < jobs.size(); ++i)
        (jobs[i].mustShow ? must : others).push_back(i);
    const std::vector<PlacedLabel> before = labels;
    std::vector<PlacedName> best;
    std::vector<PlacedLabel> bestLabels = labels;
    std::vector<QLineF> bestJoins;
    std::vector<size_t> bestLeftOutNames, bestUnjoinedNames, bestHardNames;
    size_t bestLeftOut = must.size() + 1;
    size_t bestUnjoined = must.size() + 1;
    int lines = 2;
    // What one drawing may spend: the names placed over all orders tried,
    // and the searches all round a circle. A few crowded ports get every
    // order; a long trip's hundreds get one pass and stay quick.
    constexpr size_t placementBudget = 1500;
    // Other orders tried only so that names set apart get their lines.
    constexpr size_t joinBudget = 120;
    int searchesLeft = 400;
    size_t spent = 0;
    // The names an order leaves out, then those it sets apart without a
    // line joining them to their circles.
    auto tryOrder = [&](const std::vector<size_t>& order) {
        labels = before;
        spent += order.size();
        std::vector<size_t> leftOut, unjoined, hard;
        std::vector<QLineF> joins;
        std::vector<PlacedName> placed =
            placeNamesInOrder(target, labels, jobs, order, leftOut, lines, searchesLeft, joins, &unjoined, false, &hard);
        if (leftOut.size() < bestLeftOut || (leftOut.size() == bestLeftOut && unjoined.size() < bestUnjoined)) {
            bestLeftOut = leftOut.size();
            bestUnjoined = unjoined.size();
            best = std::move(placed);
            bestLabels = labels;
            bestJoins = std::move(joins);
            bestLeftOutNames = leftOut;
            bestUnjoinedNames = unjoined;
            bestHardNames = hard;
        }
        leftOut.insert(leftOut.end(), unjoined.begin(), unjoined.end());
        return leftOut;
    };
    // Where one is left out, each in turn takes its room first (a name
    // between crowded circles has fewer places than one at the end of a
    // line), and from each of those orders the ones then left out go first,
    // ahead of those moved before them, until none is left out or the order
    // comes round again. Where the circles crowd so that one still finds no
    // room within two lines of its point, the names may stand a line
    // farther out.
    // Names set apart without a line go first in the same way, on a
    // smaller budget, as long as none is left out.
    auto affordable = [&] {
        const size_t budget = bestLeftOut > 0 ? placementBudget : joinBudget;
        return spent == 0 || spent + must.size() <= budget;
    };
    auto goOn = [&] { return (bestLeftOut > 0 || bestUnjoined > 0) && affordable(); };
    for (; lines <= 3 && goOn() && (lines == 2 || bestLeftOut > 0); ++lines) {
        for (size_t pass = 0; pass <= must.size() && goOn(); ++pass) {
            std::vector<size_t> order = must;
            if (pass > 0)
                std::rotate(order.begin(), order.begin() + std::ptrdiff_t(pass - 1), order.begin() + std::ptrdiff_t(pass));
            std::vector<std::vector<size_t>> tried;
            for (size_t step = 0; step <= must.size() && goOn(); ++step) {
                tried.push_back(order);
                const std::vector<size_t> leftOut = tryOrder(order);
                if (leftOut.empty())
                    break;
                std::vector<size_t> next = leftOut;
                for (const size_t i : order)
                    if (std::find(leftOut.begin(), leftOut.end(), i) == leftOut.end())
                        next.push_back(i);
                if (std::find(tried.begin(), tried.end(), next) != tried.end())
                    break;
                order = std::move(next);
            }
        }
    }
    labels = std::move(bestLabels);
    // Names still without room stand farther out, joined by their lines: after
    // the others, or where their lines would then cross something, ahead of
    // them (the others then find room round them or farther out as well).
    // A drawing affords a bounded number of those searches, so that a long
    // trip seen whole stays quick.
    // A name that stood apart with no line goes farther out too, where a
    // line can join it.
    for (const size_t i : bestUnjoinedNames) {
        const LabelRequest& req = jobs[i].req;
        std::erase_if(best, [i](const PlacedName& n) { return n.job == i; });
        for (size_t k = labels.size(); k-- > before.size();)
            if (labels[k].ownerIndex == req.ownerIndex && labels[k].ownerKind == req.ownerKind) {
                labels.erase(labels.begin() + std::ptrdiff_t(k));
                break;
            }
        bestLeftOutNames.push_back(i);
        ++bestLeftOut;
    }
    size_t farBudget = 24;
    // Spots weighed times the labels they are weighed against.
    size_t farWork = 2'000'000;
    if (bestLeftOut > 0) {
        std::vector<QLineF> afterJoins = bestJoins;
        FarOutcome after = placeAllFarOut(target, labels, jobs, bestLeftOutNames, afterJoins, farBudget, farWork);
        std::vector<PlacedName> afterPlaced = best;
        afterPlaced.insert(afterPlaced.end(), after.placed.begin(), after.placed.end());
        best = std::move(afterPlaced);
        bestJoins = std::move(afterJoins);
        bestLeftOut = after.leftOut;
        // (Another whole pass: only for a trip's few ports in view.)
        if ((after.crossing > 0 || after.leftOut > 0) && farBudget > 0 && must.size() <= 40) {
            const std::vector<PlacedLabel> afterLabels = labels;
            labels = before;
            std::vector<QLineF> aheadJoins;
            FarOutcome ahead = placeAllFarOut(target, labels, jobs, bestLeftOutNames, aheadJoins, farBudget, farWork);
            std::vector<size_t> rest, restLeftOut;
            for (const size_t i : must)
                if (std::find(bestLeftOutNames.begin(), bestLeftOutNames.end(), i) == bestLeftOutNames.end())
                    rest.push_back(i);
            std::vector<size_t> aheadHard;
            std::vector<PlacedName> aheadPlaced = placeNamesInOrder(target, labels, jobs, rest, restLeftOut, 3, searchesLeft,
                                                                    aheadJoins, nullptr, true, &aheadHard);
            const FarOutcome restFar = placeAllFarOut(target, labels, jobs, restLeftOut, aheadJoins, farBudget, farWork);
            const size_t aheadLeftOut = ahead.leftOut + restFar.leftOut;
            const size_t aheadCrossing = ahead.crossing + restFar.crossing + joinsThroughLabels(aheadJoins, labels);
            const size_t afterCrossing = after.crossing + joinsThroughLabels(bestJoins, afterLabels);
            if (aheadLeftOut < after.leftOut || (aheadLeftOut == after.leftOut && aheadCrossing < afterCrossing)) {
                aheadPlaced.insert(aheadPlaced.end(), ahead.placed.begin(), ahead.placed.end());
                aheadPlaced.insert(aheadPlaced.end(), restFar.placed.begin(), restFar.placed.end());
                best = std::move(aheadPlaced);
                bestJoins = std::move(aheadJoins);
                bestLeftOut = aheadLeftOut;
                bestHardNames = std::move(aheadHard);
            } else {
                labels = afterLabels;
            }
        }
    }
    if (bestLeftOut > 0)
        return best;
    for (const size_t i : bestHardNames)
        tryAClearLineFarOut(target, labels, jobs, i, best, bestJoins, farBudget, farWork);
    std::vector<size_t> leftOut;
    std::vector<PlacedName> rest = placeNamesInOrder(target, labels, jobs, others, leftOut, 2, searchesLeft, bestJoins);
    best.insert(best.end(), rest.begin(), rest.end());
    return best;
}

QLineF joinFrom(QPointF centre, float radius, const QLineF& join)
{
    const QLineF whole(centre, join.p2());
    const double length = whole.length();
    if (!(length > radius))
        return QLineF(join.p2(), join.p2());
    return QLineF(centre + (join.p2() - centre) * (radius / length), join.p2());
}

void drawNameJoin(DrawSurface& target, const QLineF& join, QPointF centre, float radius, uint32_t colour,
                  float pageFactor)
{
    target.setPen(Pen{colour, std::max(1, int(std::lround(pageFactor))), LineStyle::Solid, RasterMode::Copy});
    const QLineF line = joinFrom(centre, radius, join);
    target.line(line.p1(), line.p2());
}

}  // namespace crv
