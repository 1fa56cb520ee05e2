// Placing labels without overlaps.
#include "map/map_labels.h"

#include "map/label_obstacle_grid.h"
#include "map/map_projection.h"

#include <QFontMetricsF>
#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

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

// Whether the piece a-b may reach into `around`: its bounding box meets it.
bool pieceNear(QPointF a, QPointF b, const QRectF& around)
{
    return std::max(a.x(), b.x()) >= around.left() && std::min(a.x(), b.x()) <= around.right() &&
           std::max(a.y(), b.y()) >= around.top() && std::min(a.y(), b.y()) <= around.bottom();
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
            if (!pieceNear(a, b, around))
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

// Whether the line runs across a leg: the legs that leave the label's own
// circle start at its centre, inside the circle, where the line does not
// begin.
bool joinCrossesLeg(const LabelRequest& req, const QLineF& line)
{
    if (!req.legs)
        return false;
    const QRectF around = QRectF(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1);
    for (const std::vector<QPointF>& leg : *req.legs)
        for (size_t k = 1; k < leg.size(); ++k) {
            const QPointF a = leg[k - 1], b = leg[k];
            if (pieceNear(a, b, around) && line.intersects(QLineF(a, b)) == QLineF::BoundedIntersection)
                return true;
        }
    return false;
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
    if (joinCrossesLeg(req, line))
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

// The offsets from the point of nearbyCorners' corners, in its order: they
// depend on the box and the distances only, and a name is looked for anew
// in each order of the names tried, so the last few are kept.
const std::vector<std::pair<float, float>>& nearbyCornerOffsets(float w, float h, float from, float to, float step)
{
    struct Kept {
        std::array<float, 5> key;
        std::vector<std::pair<float, float>> offsets;
    };
    thread_local std::vector<Kept> kept;
    thread_local size_t nextOut = 0;
    const std::array<float, 5> key{w, h, from, to, step};
    for (const Kept& k : kept)
        if (k.key == key)
            return k.offsets;
    auto offsets = [step, to, from](float size) {
        std::vector<float> out = {from, -size - from, -size / 2};
        for (float d = -size - to; d <= to + 1e-3f; d += step)
            out.push_back(d);
        return out;
    };
    struct Candidate {
        std::pair<float, float> offset;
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
            all.push_back({{dx, dy}, std::lround(std::floor((d - from) / step + 1e-6)), std::abs(dy + h / 2.0), dx < 0});
        }
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        if (a.bucket != b.bucket)
            return a.bucket < b.bucket;
        if (std::abs(a.off - b.off) > 1e-6)
            return a.off < b.off;
        return !a.left && b.left;
    });
    Kept made{key, {}};
    made.offsets.reserve(all.size());
    for (const Candidate& c : all)
        made.offsets.push_back(c.offset);
    constexpr size_t keptAtMost = 64;
    if (kept.size() < keptAtMost) {
        kept.push_back(std::move(made));
        return kept.back().offsets;
    }
    Kept& slot = kept[nextOut];
    nextOut = (nextOut + 1) % keptAtMost;
    slot = std::move(made);
    return slot.offsets;
}

// Every top-left corner (on a grid of `step`, and level with the point, beside
// it and centred over it) where a box of `w` x `h` keeps between `from` and
// `to` off the point: the nearest first; among equally near ones (to a step)
// the one whose middle line passes nearest the point, the right side before
// the left. A name crowded on every near side can so stand beside its point
// shifted up or down, or over a corner of it, as well as straight out.
std::vector<QPointF> nearbyCorners(const LabelRequest& req, float w, float h, float from, float to, float step)
{
    const std::vector<std::pair<float, float>>& offsets = nearbyCornerOffsets(w, h, from, to, step);
    std::vector<QPointF> out;
    out.reserve(offsets.size());
    for (const auto& [dx, dy] : offsets)
        out.push_back({req.x + dx, req.y + dy});
    return out;
}

// Places the label at the first of `corners` that is free; see placeLabel.
bool placeAtCorners(DrawSurface& target, std::vector<PlacedLabel>& labels, const LabelRequest& req,
                    const QPointF* corners, int n, float w)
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
        if (nearerToAnother(req, index.symbols(), ownRadius, left, top, right, bottom))
            continue;
        // Where no line can join it, a name set apart stands there without
        // one only when no other room is left (and never where only a clear
        // spot will do).
        std::optional<QLineF> join = joinFor(req, left, top, right, bottom);
        const bool crossed = crossedByJoin(req, left, top, right, bottom, gap / 2);
        if (crossed && req.clearOnly)
            continue;
        if (join && !crossed && stackedOnMergedName(req, labels, left, top, right, bottom, gap))
            join.reset();
        else if (const JoinCheck check = crossed ? JoinCheck{JoinFault::Crossing, 0}
                                         : join   ? checkJoin(req, *join, labels)
                                                  : JoinCheck{};
                 check.fault == JoinFault::Close) {
            // A line hard to read where no other spot near the circle is
            // free: the one that keeps farthest off the rest.
            if (!req.clearOnly && (!closeFallback || check.room > closeRoom)) {
                closeFallback = QPoint(left, top);
                closeFallbackJoin = join;
                closeRoom = check.room;
            }
            continue;
        } else if (check.fault == JoinFault::Crossing) {
            if (!unjoined && !req.clearOnly) {
                unjoined = QPoint(left, top);
                unjoinedDistance = boxDistance(req, left, top, right, bottom);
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
            if (!fallback && !req.refuseRoute && !req.clearOnly) {
                fallback = QPoint(left, top);
                fallbackJoin = join;
            }
            continue;
        }
        chosen = QPoint(left, top);
        chosenJoin = join;
    }
    if (!chosen) {
        chosen = closeFallback;
        chosenJoin = closeFallbackJoin;
    }
    if (!chosen) {
        chosen = fallback;
        chosenJoin = fallbackJoin;
    }
    if (!chosen)
        chosen = unjoined;
    if (!chosen)
        return false;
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

namespace {

// Whether segments first .. last - 1 of the line run through the inside of
// the box [l, r] x [t, b]; see polylinesCrossBox.
bool runCrossesBox(const std::vector<QPointF>& line, size_t first, size_t last, double l, double t, double r,
                   double b)
{
    if (line.size() == 1)
        return line[0].x() > l && line[0].x() < r && line[0].y() > t && line[0].y() < b;
    for (size_t i = first + 1; i <= last; ++i) {
        // Both ends on one side of the box: the segment stays out of it
        // (most of a long trip's segments, for each box a name tries).
        const QPointF& p = line[i - 1];
        const QPointF& q = line[i];
        if ((p.x() <= l && q.x() <= l) || (p.x() >= r && q.x() >= r) || (p.y() <= t && q.y() <= t)
            || (p.y() >= b && q.y() >= b))
            continue;
        if (segmentCrossesBox(p, q, QRectF(QPointF(l, t), QPointF(r, b))))
            return true;
    }
    return false;
}

// The legs in runs of a few segments, each with the box that holds its
// points: a label's box that no run's box reaches into is crossed by none
// of the run's segments. Made from the lines there are when first asked;
// the lines added later (names' joining lines) are looked at whole.
class LegRuns {
public:
    explicit LegRuns(const std::vector<std::vector<QPointF>>& legs) : legs_(legs) {}

    bool crossBox(const QRectF& box)
    {
        if (!made_)
            make();
        const double l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
        for (const Run& run : runs_) {
            if (run.r <= l || run.l >= r || run.b <= t || run.t >= b)
                continue;
            const std::vector<QPointF>& line = legs_[run.line];
            if (run.last < line.size() && runCrossesBox(line, run.first, run.last, l, t, r, b))
                return true;
        }
        for (size_t i = lines_; i < legs_.size(); ++i)
            if (!legs_[i].empty() && runCrossesBox(legs_[i], 0, legs_[i].size() - 1, l, t, r, b))
                return true;
        return false;
    }

private:
    struct Run {
        double l, t, r, b;
        size_t line, first, last;
    };
    static constexpr size_t segmentsPerRun = 16;

    void make()
    {
        made_ = true;
        lines_ = legs_.size();
        for (size_t i = 0; i < lines_; ++i) {
            const std::vector<QPointF>& line = legs_[i];
            for (size_t first = 0; first < line.size(); first += segmentsPerRun) {
                const size_t last = std::min(line.size() - 1, first + segmentsPerRun);
                Run run{line[first].x(), line[first].y(), line[first].x(), line[first].y(), i, first, last};
                for (size_t k = first; k <= last; ++k) {
                    const QPointF& p = line[k];
                    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
                        // Never passed over: the segments are looked at.
                        run.l = run.t = -HUGE_VAL;
                        run.r = run.b = HUGE_VAL;
                        break;
                    }
                    run.l = std::min(run.l, p.x());
                    run.r = std::max(run.r, p.x());
                    run.t = std::min(run.t, p.y());
                    run.b = std::max(run.b, p.y());
                }
                runs_.push_back(run);
                if (last == line.size() - 1)
                    break;
            }
        }
    }

    const std::vector<std::vector<QPointF>>& legs_;
    std::vector<Run> runs_;
    size_t lines_ = 0;
    bool made_ = false;
};

}  // namespace

void keepOffLegs(LabelRequest& req, const LabelObstacles& obstacles)
{
    if (obstacles.legs.empty())
        return;
    const auto* legs = &obstacles.legs;
    const double reach = std::max(0.f, obstacles.legReach);
    auto runs = std::make_shared<LegRuns>(*legs);
    req.coversRoute = [runs, reach](const QRectF& box) {
        return runs->crossBox(box.adjusted(-reach, -reach, reach, reach));
    };
    req.legs = legs;
    req.legReach = float(reach);
}

void refuseLegs(LabelRequest& req, const LabelObstacles& obstacles)
{
    keepOffLegs(req, obstacles);
    req.refuseRoute = true;
}

bool polylinesCrossBox(const std::vector<std::vector<QPointF>>& lines, const QRectF& box)
{
    const double l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
    for (const std::vector<QPointF>& line : lines)
        if (!line.empty() && runCrossesBox(line, 0, line.size() - 1, l, t, r, b))
            return true;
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
// to `labels`, the lines joining those set apart appended to `joins`.
std::vector<PlacedName> placeNamesInOrder(DrawSurface& target, std::vector<PlacedLabel>& labels,
                                          const std::vector<NameJob>& jobs, const std::vector<size_t>& order,
                                          std::vector<size_t>& leftOut, int& searchesLeft, std::vector<QLineF>& joins)
{
    std::vector<PlacedName> placed;
    for (const size_t i : order) {
        const NameJob& job = jobs[i];
        LabelRequest req = job.req;
        req.draw = false;
        // Farther out than its nearest corners a name is joined to its
        // circle by a line; a name is left out rather than stand where a
        // leg runs through it or where it stands apart without a clear
        // line.
        req.joins = &joins;
        req.clearOnly = true;
        if (req.joinBeyond <= 0)
            req.joinBeyond = 1.5f * req.clearance + req.lineHeight / 4;
        const size_t joinsBefore = joins.size();
        QFont font = job.font;
        // The search all round a circle is costly: a drawing affords a
        // bounded number of them, the rest try the corners farther out.
        const bool search = job.mustShow && searchesLeft > 0;
        if (search)
            --searchesLeft;
        if (placeLabelShrinking(target, labels, req, font, job.smallestPoints, search, nameLinesOut)) {
            placed.push_back({i, labels.back().box.topLeft(), font, std::nullopt});
            if (joins.size() > joinsBefore)
                placed.back().join = joins.back();
        } else
            leftOut.push_back(i);
    }
    return placed;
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
    size_t bestLeftOut = must.size() + 1;
    // What one drawing may spend: the names placed over all orders tried,
    // and the searches all round a circle. A few crowded ports get every
    // order; a long trip's hundreds get one pass and stay quick.
    constexpr size_t placementBudget = 1500;
    int searchesLeft = 400;
    size_t spent = 0;
    // The names an order leaves out.
    auto tryOrder = [&](const std::vector<size_t>& order) {
        labels = before;
        spent += order.size();
        std::vector<size_t> leftOut;
        std::vector<QLineF> joins;
        std::vector<PlacedName> placed = placeNamesInOrder(target, labels, jobs, order, leftOut, searchesLeft, joins);
        if (leftOut.size() < bestLeftOut) {
            bestLeftOut = leftOut.size();
            best = std::move(placed);
            bestLabels = labels;
            bestJoins = std::move(joins);
        }
        return leftOut;
    };
    // Where one is left out, each in turn takes its room first (a name
    // between crowded circles has fewer places than one at the end of a
    // line), and from each of those orders the ones then left out go first,
    // ahead of those moved before them, until none is left out or the order
    // comes round again.
    auto goOn = [&] { return bestLeftOut > 0 && (spent == 0 || spent + must.size() <= placementBudget); };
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
    labels = std::move(bestLabels);
    if (bestLeftOut > 0)
        return best;
    std::vector<size_t> leftOut;
    std::vector<PlacedName> rest = placeNamesInOrder(target, labels, jobs, others, leftOut, searchesLeft, bestJoins);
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

Pen nameJoinPen(uint32_t colour, float legWidth)
{
    const int width = std::max(1, int(std::lround(legWidth / 4)));
    return Pen{colour, width, width < legWidth ? LineStyle::Solid : LineStyle::Dot, RasterMode::Copy};
}

void drawNameJoin(DrawSurface& target, const QLineF& join, QPointF centre, float radius, uint32_t colour,
                  float legWidth)
{
    target.setPen(nameJoinPen(colour, legWidth));
    const QLineF line = joinFrom(centre, radius, join);
    target.line(line.p1(), line.p2());
}

}  // namespace crv
