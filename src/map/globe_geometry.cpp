// The globe's coast list, matrix, projection with horizon closing, coast
// stretches, disc and graticule.
#include "map/globe_geometry.h"

#include "core/failure.h"
#include "core/file_io.h"
#include "core/record_codec.h"
#include "map/map_records.h"
#include "map/map_text_files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// Rounded to nine decimals: 180 degrees gives 3.14159256, slightly short of pi. Angles that should
// meet after a full turn therefore differ a little, which is why closed lines repeat their first
// angle instead of using 360.
constexpr double globeDegToRad = 0.017453292;
constexpr double twoPi = 6.283185307179586;

// The equivalent angle between -pi and pi, that is the shorter way round: 3.5 becomes about -2.78.
// Sums of such steps follow a path correctly only if each step turns by less than half a circle.
double wrapAngle(double a)
{
    return std::remainder(a, twoPi);
}

}  // namespace

// Rounding to whole thousandths first absorbs float noise: 15.0004 counts as 15, 15.0006 does not.
// Zero and negative multiples count too, and a value that is not finite never does.
bool onFifteenDegreeLine(double degrees)
{
    const double thousandths = std::nearbyint(degrees * 1000.0);
    return std::fmod(thousandths, 15000.0) == 0.0;
}

// Longitude 0 at the equator gives about (-1, 0, 0), and the north pole about (0, 0, 1) whatever
// its longitude.
GlobeVector globeVector(float lon, float lat)
{
    const double l = (double(lon) + 180.0) * globeDegToRad;
    const double b = double(lat) * globeDegToRad;
    return {float(std::cos(b) * std::cos(l)), float(std::cos(b) * std::sin(l)), float(std::sin(b))};
}

// Points are appended as they come, and a part is recorded only when its closing marker is met,
// because only the marker tells land from water. The points and onTileEdge arrays must stay the
// same length.
GlobeCoast buildGlobeCoast(const std::vector<GeoPoint>& list, bool tileEdges)
{
    GlobeCoast coast;
    coast.points.reserve(list.size());
    coast.onTileEdge.reserve(list.size());
    int32_t first = 0;
    // Ends the part that began at `first`. A part with fewer than two points is taken back out of
    // both arrays, so no stray points remain between parts.
    auto close = [&](bool water) {
        const int32_t count = int32_t(coast.points.size()) - first;
        if (count >= 2) {
            const auto edge = coast.onTileEdge.begin() + first;
            coast.parts.push_back({first, count, water, std::find(edge, edge + count, uint8_t(1)) != edge + count});
        } else {
            coast.points.resize(size_t(first));
            coast.onTileEdge.resize(size_t(first));
        }
        first = int32_t(coast.points.size());
    };
    for (size_t i = 0; i < list.size(); ++i) {
        const GeoPoint& p = list[i];
        if (p.lon == 1000.f || p.lon == 888.f)
            break;
        // The markers must be tested before the position check below, which would drop 999 and 997
        // as longitudes beyond 360 and so merge neighbouring parts.
        if (p.lon == globeLandMarker || p.lon == globeWaterMarker) {
            close(p.lon == globeWaterMarker);
            continue;
        }
        // A point off the globe (a damaged line of the file) would draw a
        // line to wherever its numbers wrap to: it is left out, and its part
        // runs on from the point before it to the one after.
        if (!std::isfinite(p.lon) || !std::isfinite(p.lat) || std::fabs(p.lat) > 90.001f || std::fabs(p.lon) > 360.f)
            continue;
        coast.points.push_back(globeVector(p.lon, p.lat));
        // A flag is stored even when tileEdges is false, since projectGlobeCoast ignores the flags
        // if the two arrays differ in length.
        coast.onTileEdge.push_back(tileEdges && (onFifteenDegreeLine(p.lon) || onFifteenDegreeLine(p.lat)));
    }
    close(false);
    return coast;
}

namespace {

// One part of a coast list as a file holds it: its points [begin, end),
// whether a water marker closes it, and its section (0 land, 1 lakes,
// 2 islands in them, 3 ponds on those and whatever follows).
struct GlobeListPart {
    size_t begin = 0, end = 0;
    bool water = false;
    int section = 0;
};

// Splits a list into index ranges without copying points. The section is not stored in the list
// but worked out from the order of land and water parts.
std::vector<GlobeListPart> globeListParts(const std::vector<GeoPoint>& list)
{
    std::vector<GlobeListPart> parts;
    size_t begin = 0, end = list.size();
    int section = 0;
    auto close = [&](size_t at, bool water) {
        // Even sections are land and odd ones water, so a change of kind moves on by one, up to 3.
        // Land, land, water, land, water, land gives sections 0, 0, 1, 2, 3, 3.
        if (water != (section % 2 == 1) && section < 3)
            ++section;
        parts.push_back({begin, at, water, section});
        begin = at + 1;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        const float lon = list[i].lon;
        if (lon == 1000.f || lon == 888.f) {
            end = i;
            break;
        }
        if (lon == globeLandMarker || lon == globeWaterMarker)
            close(i, lon == globeWaterMarker);
    }
    // Points after the last marker form a land part, as in buildGlobeCoast.
    if (begin < end)
        close(end, false);
    return parts;
}

// A ring of a coast list with its box, for finding what lies inside it.
struct GlobeRing {
    const GeoPoint* points = nullptr;
    size_t count = 0;
    float west = 0, east = 0, south = 0, north = 0;
};

// Even-odd test: counts the ring's edges that cross the point's parallel at a greater longitude,
// and an odd count means inside. The ring must have points, as count - 1 would wrap round at zero.
bool insideGlobeRing(const GlobeRing& ring, float lon, float lat)
{
    // A ring may run past 180 degrees while the point is given on the other side: for a ring from
    // 170 to 190, longitude -175 matches as 185.
    for (const float shift : {0.f, 360.f, -360.f}) {
        const float x = lon + shift;
        if (x < ring.west || x > ring.east || lat < ring.south || lat > ring.north)
            continue;
        bool inside = false;
        for (size_t i = 0, j = ring.count - 1; i < ring.count; j = i++) {
            const GeoPoint& a = ring.points[i];
            const GeoPoint& b = ring.points[j];
            // Comparing with > on both ends counts a corner lying exactly on the parallel only
            // once per pass, and keeps level edges out, so the division never meets a zero
            // difference in latitude.
            if ((a.lat > lat) != (b.lat > lat) && x < a.lon + (lat - a.lat) / (b.lat - a.lat) * (b.lon - a.lon))
                inside = !inside;
        }
        if (inside)
            return true;
    }
    return false;
}

// Appends a list's part and its closing marker.
void appendListPart(std::vector<GeoPoint>& out, const std::vector<GeoPoint>& list, const GlobeListPart& part)
{
    out.insert(out.end(), list.begin() + std::ptrdiff_t(part.begin), list.begin() + std::ptrdiff_t(part.end));
    // The marker is not part of the range, so it is written anew; buildGlobeCoast needs it to
    // separate the parts and to know their kind.
    out.push_back({part.water ? globeWaterMarker : globeLandMarker, 0});
}

// Part indexes count from the start of their own list, so they are shifted by the number of points
// already held, which has to be read before the insert.
void appendGlobeCoast(GlobeCoast& coast, const GlobeCoast& more)
{
    const auto offset = int32_t(coast.points.size());
    coast.points.insert(coast.points.end(), more.points.begin(), more.points.end());
    coast.onTileEdge.insert(coast.onTileEdge.end(), more.onTileEdge.begin(), more.onTileEdge.end());
    for (GlobeCoast::Part part : more.parts) {
        part.first += offset;
        coast.parts.push_back(part);
    }
}

}  // namespace

// Sorts the fast list's parts into three lists, collects its lakes as rings, adds the slow list's
// islands that lie in one of those lakes, then builds the three lists and joins them. The slow
// list's land, lakes and ponds are not used.
GlobeCoast buildFastGlobeCoast(const std::vector<GeoPoint>& fast, const std::vector<GeoPoint>& slow)
{
    const std::vector<GlobeListPart> fastParts = globeListParts(fast);
    const std::vector<GlobeListPart> slowParts = globeListParts(slow);
    // Any part at all in the slow list makes it the source of the islands, and the fast list's own
    // are then dropped.
    const bool slowIslands = !slowParts.empty();
    // The land and the lakes, then the islands, then the ponds on them.
    std::vector<GeoPoint> lists[3];
    std::vector<GlobeRing> lakes;
    for (const GlobeListPart& part : fastParts) {
        if (part.section == 2 && slowIslands)
            continue;
        // Sections 0 and 1 go to list 0, section 2 to list 1 and section 3 to list 2.
        appendListPart(lists[part.section <= 1 ? 0 : part.section - 1], fast, part);
        if (part.section != 1 || part.end - part.begin < 3)
            continue;
        // The ring points into `fast` and does not copy it, so the rings are usable only as long
        // as that list is unchanged. The box starts inside out, so the first point sets all four
        // sides.
        GlobeRing ring{fast.data() + part.begin, part.end - part.begin, 1e9f, -1e9f, 1e9f, -1e9f};
        for (size_t i = part.begin; i < part.end; ++i) {
            ring.west = std::min(ring.west, fast[i].lon);
            ring.east = std::max(ring.east, fast[i].lon);
            ring.south = std::min(ring.south, fast[i].lat);
            ring.north = std::max(ring.north, fast[i].lat);
        }
        lakes.push_back(ring);
    }
    for (const GlobeListPart& part : slowParts) {
        if (part.section != 2)
            continue;
        // A point of its shore, off the tile edges, tells the lake it lies in.
        const auto shore = std::find_if(slow.begin() + std::ptrdiff_t(part.begin), slow.begin() + std::ptrdiff_t(part.end),
                                        [](const GeoPoint& p) {
                                            return std::isfinite(p.lon) && std::isfinite(p.lat) &&
                                                   !onFifteenDegreeLine(p.lon) && !onFifteenDegreeLine(p.lat);
                                        });
        // An island with no usable shore point cannot be placed in a lake and is left out.
        if (shore == slow.begin() + std::ptrdiff_t(part.end))
            continue;
        if (std::any_of(lakes.begin(), lakes.end(),
                        [&](const GlobeRing& lake) { return insideGlobeRing(lake, shore->lon, shore->lat); }))
            appendListPart(lists[1], slow, part);
    }
    // Three separate builds, because only the slow list's islands get tile edge marks. Joining
    // them in this order keeps land and lakes before islands, and islands before ponds.
    GlobeCoast coast = buildGlobeCoast(lists[0], false);
    appendGlobeCoast(coast, buildGlobeCoast(lists[1], slowIslands));
    appendGlobeCoast(coast, buildGlobeCoast(lists[2], false));
    return coast;
}

// The chosen globe's file is read outside the try block, so its Failure reaches the caller. Only
// trouble with the slow list, as an extra for the fast globe, is swallowed.
GlobeCoast loadGlobeCoastFile(const QString& filesDir, bool slow)
{
    const QString path = QDir(filesDir).filePath(slow ? QStringLiteral("wclsph3") : QStringLiteral("wcl"));
    const QByteArray bytes = readWholeFile(path);
    auto readSlowList = [](const QByteArray& data, const QString& from) {
        RecordReader r(data, from);
        StoredPointList list = readGlobeList(r);
        // Points 0..count are the list.
        const size_t n = size_t(std::max<int32_t>(list.count + 1, 0));
        if (list.points.items.size() > n)
            list.points.items.resize(n);
        // A member of a local object is not moved out by a plain return, so without std::move the
        // whole list would be copied.
        return std::move(list.points.items);
    };
    if (slow)
        return buildGlobeCoast(readSlowList(bytes, path), true);
    // The fast globe goes without the slow list's islands when that list is
    // missing or bad (the slow globe reports it when chosen).
    std::vector<GeoPoint> slowList;
    const QString slowPath = QDir(filesDir).filePath(QStringLiteral("wclsph3"));
    if (QFileInfo::exists(slowPath)) {
        try {
            slowList = readSlowList(readWholeFile(slowPath), slowPath);
        } catch (const Failure&) {
            slowList.clear();
        }
    }
    return buildFastGlobeCoast(readGlobeText(bytes), slowList);
}

// The angles are rounded to float before the sines and cosines are taken in double. With all three
// at zero the result is the identity, so depth is the sine of the latitude and the north pole
// faces the viewer.
GlobeMatrix globeRotation(float angleX, float angleY, float angleZ)
{
    const double a = float(angleX * float(globeDegToRad));
    const double b = float(angleY * float(globeDegToRad));
    const double c = float(angleZ * float(globeDegToRad));
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
                 sc = std::sin(c);
    return {float(cb * cc),
            float(-cb * sc),
            float(sb),
            float(ca * sc + sa * sb * cc),
            float(ca * cc - sa * sb * sc),
            float(-sa * cb),
            float(sa * sc - ca * sb * cc),
            float(sa * cc + ca * sb * sc),
            float(ca * cb)};
}

// Radius 500 gives 4.4, so every 4th point; radius 100 gives 22, held to 10; from about 1467
// upwards every point is kept. A radius that is not positive also gives 1, so the step is never
// zero.
int globeThinning(double radius)
{
    if (!(radius > 0))
        return 1;
    const double k = std::nearbyint(2200.0 / radius);
    return int(std::clamp(k, 1.0, 10.0));
}

// Appends only the points between the two ends, which the caller adds itself. A negative turn runs
// the other way round.
void appendLimbArc(std::vector<QPointF>& out, double a, double turn, double radius)
{
    if (!(radius > 0) || !std::isfinite(turn))
        return;
    // About one point per 30 pixels of outline, at least one per 5 degrees.
    const double step = std::min(30.0 / radius, 5.0 * globeDegToRad);
    // Two full turns at most, which bounds the number of points however far the hidden stretch
    // winds.
    const double span = std::min(std::fabs(turn), 2.0 * twoPi);
    const double dir = turn < 0 ? -1.0 : 1.0;
    // Stopping a quarter step early avoids a point almost on top of the end. A turn of 0.2 with
    // step 0.05 gives points at 0.05, 0.10 and 0.15.
    for (double t = step; t < span - step * 0.25; t += step) {
        const double th = a + dir * t;
        out.emplace_back(radius * std::cos(th), radius * std::sin(th));
    }
}

namespace {

// Scratch of one projection, kept between calls to avoid allocation.
struct ProjectScratch {
    std::vector<int32_t> sel;
    std::vector<float> x, y, d;
    std::vector<QPointF> arc;
};

// Finds where depth passes zero between two points: depths 0.2 and -0.6 give t = 0.25. One point
// must be visible (depth >= 0) and the other hidden (< 0), which also keeps the divisor from being
// zero.
QPointF horizonCrossing(const ProjectScratch& s, size_t a, size_t b, double radius)
{
    const double t = double(s.d[a]) / (double(s.d[a]) - double(s.d[b]));
    const double x = s.x[a] + t * (double(s.x[b]) - s.x[a]);
    const double y = s.y[a] + t * (double(s.y[b]) - s.y[a]);
    const double len = std::hypot(x, y);
    if (!(len > 0))
        return {radius, 0};
    // The straight line between two surface points runs inside the globe, so the crossing is
    // pushed out to the radius to lie exactly on the outline.
    return {x / len * radius, y / len * radius};
}

}  // namespace

// Each part is thinned, rotated, then walked once round from a visible point. Visible points are
// copied; at each hidden stretch the exit crossing, an arc along the outline and the entry
// crossing take the place of the hidden points.
void projectGlobeCoast(const GlobeCoast& coast, const GlobeMatrix& m, double radius, bool fast, GlobeOutline& out)
{
    out.clear();
    if (!(radius > 0) || !std::isfinite(radius))
        return;
    // One copy per thread, so concurrent calls do not share it. Its contents are rewritten for
    // each part, and only the capacity carries over.
    static thread_local ProjectScratch s;
    const int k = fast ? globeThinning(radius) : 1;
    const float r = float(radius);
    // Rows 1 and 2 are scaled to pixels. Depth stays unscaled, since only its sign and the ratio
    // of two depths matter.
    const float a0 = m[0] * r, a1 = m[1] * r, a2 = m[2] * r;
    const float b0 = m[3] * r, b1 = m[4] * r, b2 = m[5] * r;
    const float c0 = m[6], c1 = m[7], c2 = m[8];
    const bool edges = coast.onTileEdge.size() == coast.points.size();
    for (size_t pi = 0; pi < coast.parts.size(); ++pi) {
        const GlobeCoast::Part& part = coast.parts[pi];
        if (part.first < 0 || part.count < 2 || size_t(part.first) + size_t(part.count) > coast.points.size())
            continue;
        const int32_t last = part.first + part.count - 1;
        s.sel.clear();
        if (k > 1 && edges && part.tileEdges) {
            // A part cut at the tile edges keeps its points along the cut.
            for (int32_t i = part.first; i <= last; ++i)
                if ((i - part.first) % k == 0 || coast.onTileEdge[size_t(i)] != 0)
                    s.sel.push_back(i);
        } else {
            for (int32_t i = part.first; i <= last; i += k)
                s.sel.push_back(i);
        }
        // Thinning must not lose the last point, or the ring would close from an earlier one. With
        // 10 points and k = 4, indexes 0, 4 and 8 are kept and 9 is added.
        if (s.sel.back() != last)
            s.sel.push_back(last);
        const size_t n = s.sel.size();
        s.x.resize(n);
        s.y.resize(n);
        s.d.resize(n);
        // Starting the walk at a visible point means every hidden stretch is left through an exit
        // crossing before it is entered again, so exitAngle is set whenever an arc needs it.
        size_t firstVisible = n;
        for (size_t j = 0; j < n; ++j) {
            const GlobeVector& v = coast.points[size_t(s.sel[j])];
            s.x[j] = a0 * v[0] + a1 * v[1] + a2 * v[2];
            s.y[j] = b0 * v[0] + b1 * v[1] + b2 * v[2];
            s.d[j] = c0 * v[0] + c1 * v[1] + c2 * v[2];
            if (firstVisible == n && s.d[j] >= 0)
                firstVisible = j;
        }
        if (firstVisible == n)
            continue;  // wholly behind the globe
        auto edge = [&](size_t j) { return edges && coast.onTileEdge[size_t(s.sel[j])] != 0; };
        // A ring closed over a pole (Antarctica) runs from its shore to the
        // pole and back along a meridian: no coast, on either globe.
        auto atPole = [&](size_t j) { return std::fabs(coast.points[size_t(s.sel[j])][2]) > 1.f - 1e-6f; };
        const size_t start = out.points.size();
        // Appends a point; the segment from the point before is coast or not.
        auto append = [&](QPointF p, bool coastBefore) {
            // A flag belongs to the segment that leaves its point, so it can be set only once the
            // next point is known. The new point's own flag stays 0 until then.
            if (out.points.size() > start)
                out.coast.back() = coastBefore ? 1 : 0;
            out.points.push_back(p);
            out.coast.push_back(0);
        };
        bool closingCoast = false;
        double exitAngle = 0, lastAngle = 0, turn = 0;
        append(QPointF(s.x[firstVisible], s.y[firstVisible]), false);
        // The step j = n leads back to the starting point. It may add crossings and an arc, but
        // not the starting point again; its flag is kept in closingCoast.
        for (size_t j = 1; j <= n; ++j) {
            const size_t cur = (firstVisible + j) % n;
            const size_t prev = (firstVisible + j - 1) % n;
            const bool pv = s.d[prev] >= 0, cv = s.d[cur] >= 0;
            // Both ends must be on a tile edge for the segment to run along one; a shore segment
            // that merely touches the edge with one end is still coast.
            const bool coastSeg = !(edge(prev) && edge(cur)) && !atPole(prev) && !atPole(cur);
            auto hiddenStep = [&] {
                // A point exactly on the view axis has no direction from the centre, so it leaves
                // the angle unchanged.
                if (s.x[cur] != 0 || s.y[cur] != 0) {
                    const double a = std::atan2(double(s.y[cur]), double(s.x[cur]));
                    turn += wrapAngle(a - lastAngle);
                    lastAngle = a;
                }
            };
            if (pv && cv) {
                if (j < n)
                    append(QPointF(s.x[cur], s.y[cur]), coastSeg);
                else
                    closingCoast = coastSeg;
            } else if (pv) {
                const QPointF x = horizonCrossing(s, prev, cur, radius);
                append(x, coastSeg);
                // The turn is counted from the exit crossing, and hiddenStep then adds the first
                // hidden point.
                exitAngle = lastAngle = std::atan2(x.y(), x.x());
                turn = 0;
                hiddenStep();
            } else if (!cv) {
                hiddenStep();
            } else {
                const QPointF y = horizonCrossing(s, prev, cur, radius);
                const double a = std::atan2(y.y(), y.x());
                // The sum is deliberately not wrapped: a hidden stretch that turns 200 degrees is
                // closed by a 200 degree arc, not by the 160 degrees the other way, which would
                // fill the wrong side of the disc.
                turn += wrapAngle(a - lastAngle);
                s.arc.clear();
                appendLimbArc(s.arc, exitAngle, turn, radius);
                // The fast globe outlines its parts along the outline too.
                for (const QPointF& p : s.arc)
                    append(p, fast);
                append(y, fast);
                if (j < n)
                    append(QPointF(s.x[cur], s.y[cur]), coastSeg);
                else
                    closingCoast = coastSeg;
            }
        }
        out.coast.back() = closingCoast ? 1 : 0;
        const int32_t count = int32_t(out.points.size() - start);
        if (count < 2) {
            out.points.resize(start);
            out.coast.resize(start);
            continue;
        }
        out.parts.push_back({int32_t(start), count, part.water});
    }
}

// Finds the runs of set coast flags in each ring. Flags 1, 1, 0, 0, 1 give one stretch that starts
// at 4 with 3 segments, running on through 0 and 1.
std::vector<CoastStretch> globeCoastStretches(const GlobeOutline& outline)
{
    std::vector<CoastStretch> out;
    for (size_t p = 0; p < outline.parts.size(); ++p) {
        const GlobePartOutline& part = outline.parts[p];
        const int32_t n = part.count;
        if (n < 2)
            continue;
        // The double remainder lets i - 1 at the first point reach the ring's last one: with n =
        // 5, -1 becomes 4.
        auto coast = [&](int32_t i) { return outline.coast[size_t(part.first + ((i % n) + n) % n)] != 0; };
        int32_t all = 0;
        for (int32_t i = 0; i < n; ++i)
            all += coast(i) ? 1 : 0;
        // A ring that is coast all round has no segment where a run begins, so the search below
        // would find nothing.
        if (all == n) {
            out.push_back({int32_t(p), 0, n});
            continue;
        }
        for (int32_t i = 0; i < n; ++i) {
            // A run is recorded only at its first segment, so one that passes the end of the ring
            // is not reported twice.
            if (!coast(i) || coast(i - 1))
                continue;
            int32_t len = 0;
            while (len < n && coast(i + len))
                ++len;
            out.push_back({int32_t(p), i, len});
        }
    }
    return out;
}

// Starts at (0, radius) and comes back to it: 0 to 360 in steps of 2 makes 181 points, the last
// one repeating the first up to rounding.
std::vector<QPointF> globeDisc(double radius)
{
    std::vector<QPointF> disc;
    disc.reserve(181);
    for (int a = 0; a <= 360; a += 2)
        disc.emplace_back(radius * std::sin(a * globeDegToRad), radius * std::sin((90 - a) * globeDegToRad));
    return disc;
}

float globeGridStep(double radius, double gridFactor)
{
    // This comes to 8100 * gridFactor / radius. With factor 2.5, radius 500 gives 40.5 and so step
    // 30, radius 1000 gives 20.25 and step 15, radius 5000 gives 4.05 and step 5. The lower limit
    // on the radius avoids a division by zero.
    const float g = float(1.0 / ((std::max(radius, 1e-9) / gridFactor) / 180.0) * 45.0);
    if (g < 2.5f)
        return 2;
    if (g < 5.5f)
        return 5;
    if (g < 10.5f)
        return 10;
    if (g < 30.f)
        return 15;
    return 30;
}

// All lines share one point array, and lineCounts tells how many points belong to each in turn, so
// every point added must also be counted. Each possible step divides 90, so m always reaches both
// 90 and 180.
GlobeGrid buildGlobeGrid(double radius, double gridFactor)
{
    GlobeGrid grid;
    grid.step = globeGridStep(radius, gridFactor);
    const int step = int(grid.step);
    // t runs round the full circle through both poles, so one value of m covers a meridian and the
    // one opposite; that is why m stops at 180.
    auto meridianPoint = [&](int t, int m) {
        const double tr = t * globeDegToRad, mr = m * globeDegToRad;
        grid.points.push_back({float(radius * std::cos(tr) * std::cos(mr)), float(radius * std::cos(tr) * std::sin(mr)),
                               float(radius * std::sin(tr))});
    };
    auto startLine = [&] { grid.lineCounts.push_back(0); };
    auto countPoint = [&] { ++grid.lineCounts.back(); };
    for (int m = step; m <= 180; m += step) {
        startLine();
        if (m == 90 || m == 180) {
            // Only these two meridian circles run through the poles. They have 181 points and then
            // the first one again, so that they close exactly.
            for (int t = 0; t <= 360; t += 2) {
                meridianPoint(t, m);
                countPoint();
            }
            meridianPoint(0, m);
            countPoint();
        } else {
            // The other meridians are two separate lines of 89 points each, ending 2 degrees short
            // of the poles at t = 90 and 270, so they do not all crowd together there.
            for (int t = 92; t <= 268; t += 2) {
                meridianPoint(t, m);
                countPoint();
            }
            startLine();
            for (int t = 272; t <= 448; t += 2) {
                meridianPoint(t, m);
                countPoint();
            }
        }
        startLine();
        // This is the parallel at latitude 90 - m: m = 30 gives 60 degrees north and m = 90 the
        // equator. At m = 180 the circle shrinks to the south pole.
        const double a = (m + 90) * globeDegToRad;
        for (int t = 0; t <= 362; t += 2) {
            // The extra step at 362 repeats angle 0 to close the circle exactly.
            const double tr = (t == 362 ? 0 : t) * globeDegToRad;
            grid.points.push_back({float(radius * std::cos(a) * std::cos(tr)), float(radius * std::cos(a) * std::sin(tr)),
                                   float(radius * std::sin(a))});
            countPoint();
        }
    }
    return grid;
}

}  // namespace crv
