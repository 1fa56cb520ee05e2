// Land and inner-water indexes. Every polygon is cut into the 15-degree cells;
// one index record per cell that holds anything, its box the cell's pieces
// in whole degrees, its parts numbered from 1. Inner waters list the lakes
// of a cell first, then the islands in them (marked by a negative first point
// number in their last run), then the ponds on those islands.
//
// The renderer's size test measures a part by the point numbers its runs
// span (last point of the last run less the first of the first run). A lake
// cut at cell borders would be judged piece by piece, and the pieces of a
// large lake would fall under the limit one by one and leave it ending in a
// straight line at a border. So every piece of a cut water carries the span
// of the whole water (its point count as one ring): a run that starts and
// ends on the same point, which the renderers skip without a read, is put
// in front of its runs (or after them at the start of the file), so that a
// piece is drawn exactly when the whole water would be. An island carries
// the span of the lake it lies in: it is drawn wherever that lake is, and
// the lake's fill never covers it as water, nor is its shore drawn where
// the lake is left out. A pond keeps its own.
//
// Lake shores are densified to a point every FlatLakeStep degree: the renderer
// shows a water at small scales only when its part spans many points, so
// the count has to follow the lake's size rather than the source's sparse
// vertices. A lake a ship canal or channel leads into gets its points closer
// still, enough to be drawn at every scale, as the canal is (way_lakes.h).
#include "coast_files.h"

#include "lake_nesting.h"
#include "map/map_records.h"
#include "map/map_text_files.h"
#include "output.h"
#include "tiling.h"
#include "way_lakes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace mkdata {

using crv::CoastIndexPart;
using crv::CoastIndexRecord;
using crv::GeoPoint;

namespace {

struct IndexedPart {
    TiledPart part;
    bool island = false;
    // The span the size test takes for the piece: that of the whole water,
    // for an island that of its lake (0: the piece's own, for land).
    int32_t wholeSpan = 0;
};

struct IndexOut {
    std::vector<CoastIndexRecord> records;
    std::vector<GeoPoint> points;
    int parts = 0;
};

GeoPoint toFile(const LonLat& p)
{
    return GeoPoint{float(-p.lon), float(p.lat)};
}

// Gives a piece the span of its whole water through a skipped run (its last
// point number not above its first) in front of its runs, or after them
// where that number would fall before the file's first point.
void keepWholeSpan(CoastIndexPart& part, int32_t wholeSpan)
{
    if (wholeSpan <= 0 || part.firstPoints.items.empty())
        return;
    const int32_t first = part.firstPoints.items.front();
    const int32_t last = part.lastPoints.items.back();
    if (last - std::abs(first) == wholeSpan)
        return;
    if (last - wholeSpan >= 1) {
        part.firstPoints.items.insert(part.firstPoints.items.begin(), last - wholeSpan);
        part.lastPoints.items.insert(part.lastPoints.items.begin(), last - wholeSpan);
        part.cutFlags.items.insert(part.cutFlags.items.begin(), 1);
    } else {
        const int32_t behind = std::abs(first) + wholeSpan;
        part.firstPoints.items.push_back(behind);
        part.lastPoints.items.push_back(behind);
        part.cutFlags.items.push_back(1);
    }
}

IndexOut buildIndex(const std::vector<IndexedPart>& all)
{
    std::map<int, std::vector<const IndexedPart*>> byCell;
    for (const IndexedPart& p : all)
        byCell[p.part.cell].push_back(&p);
    IndexOut out;
    for (const auto& [cell, parts] : byCell) {
        CoastIndexRecord rec;
        rec.parts.lowerBound = 1;
        double minW = 1e9, maxW = -1e9, minLat = 1e9, maxLat = -1e9;
        for (const IndexedPart* ip : parts) {
            const int32_t base = int32_t(out.points.size());
            for (const LonLat& p : ip->part.points) {
                GeoPoint g = toFile(p);
                out.points.push_back(g);
                minW = std::min(minW, double(g.lon));
                maxW = std::max(maxW, double(g.lon));
                minLat = std::min(minLat, double(g.lat));
                maxLat = std::max(maxLat, double(g.lat));
            }
            CoastIndexPart part;
            for (const Run& r : ip->part.runs) {
                part.firstPoints.items.push_back(base + r.first + 1);
                part.lastPoints.items.push_back(base + r.last + 1);
                part.cutFlags.items.push_back(r.cut ? 1 : 0);
            }
            if (ip->island)
                part.firstPoints.items.back() = -part.firstPoints.items.back();
            keepWholeSpan(part, ip->wholeSpan);
            rec.parts.items.push_back(std::move(part));
            ++out.parts;
        }
        rec.lon1 = int32_t(std::ceil(maxW));
        rec.lat1 = int32_t(std::ceil(maxLat));
        rec.lon2 = int32_t(std::floor(minW));
        rec.lat2 = int32_t(std::floor(minLat));
        out.records.push_back(std::move(rec));
    }
    return out;
}

QByteArray indexBytes(const IndexOut& idx)
{
    crv::RecordWriter w;
    crv::writeCoastIndex(w, idx.records);
    return w.data();
}

QByteArray pointBytes(const IndexOut& idx)
{
    crv::RecordWriter w;
    crv::writePointFile(w, idx.points);
    return w.data();
}

// A coordinate that rounds to a 15-degree line at a thousandth of a degree.
bool onGridLine(double v)
{
    double t = std::round(v * 1000.0) / 1000.0;
    return std::fmod(std::fabs(t), 15.0) == 0.0;
}

// The slow globe's list: the tiled pieces, land parts (islands in lakes
// among them) closed by 999 and water parts by 997. A shore point that
// happens to lie on a 15-degree line is moved a little into its cell, since
// the globe ends a coast stretch there.
void appendGlobeParts(const std::vector<IndexedPart>& parts, float marker, std::vector<GeoPoint>& list)
{
    for (const IndexedPart& ip : parts) {
        const TiledPart& tp = ip.part;
        std::vector<bool> onCut(tp.points.size(), false);
        for (const Run& r : tp.runs)
            if (r.cut)
                for (int i = r.first; i <= r.last; ++i)
                    onCut[size_t(i)] = true;
        const double west = cellWest(tp.cell), north = cellNorth(tp.cell);
        for (size_t i = 0; i < tp.points.size(); ++i) {
            LonLat p = tp.points[i];
            if (!onCut[i]) {
                if (onGridLine(p.lon))
                    p.lon += (p.lon - west < CellSize / 2.0) ? 0.002 : -0.002;
                if (onGridLine(p.lat))
                    p.lat += (north - p.lat < CellSize / 2.0) ? -0.002 : 0.002;
            }
            list.push_back(toFile(p));
        }
        // An island in a lake closes as land, drawn over its lake.
        list.push_back({ip.island ? 999.f : marker, 0});
    }
}

// Keeps a point only when it is at least minStep degrees from the last kept one.
std::vector<LonLat> thin(const std::vector<LonLat>& ring, double minStep)
{
    std::vector<LonLat> out;
    for (const LonLat& p : ring)
        if (out.empty() || std::hypot(p.lon - out.back().lon, p.lat - out.back().lat) >= minStep)
            out.push_back(p);
    return out;
}

void appendFastGlobe(const std::vector<ShorePolygon>& polygons, int level, float marker, std::vector<GeoPoint>& list)
{
    for (const ShorePolygon& poly : polygons) {
        if (poly.level != level || std::fabs(ringArea(poly.ring)) < 0.3)
            continue;
        std::vector<LonLat> t = thin(poly.ring, 0.25);
        if (t.size() < 4)
            continue;
        for (const LonLat& p : t)
            list.push_back({float(westPositive(p.lon)), float(p.lat)});
        list.push_back({marker, 0});
    }
}

}  // namespace

namespace {

// The flat map leaves out islets and ponds under half a square kilometre:
// the high-resolution shorelines hold some hundred thousand of them, each a
// part that every world redraw has to visit, while none is wider than a
// pixel below the largest scales.
constexpr double MinFlatAreaKm2 = 0.5;

// The flat map's lake shores get a point every 0.025 degree: the size test
// then passes every water of 15,000 km² or more (Lake Ladoga, the least of
// them by its outline, counts some 640 points) and still leaves all but the
// largest out of the world view. The globe has no size test; its lakes keep
// the coarser step they always had.
constexpr double FlatLakeStep = 0.025;
constexpr double GlobeLakeStep = 0.05;

}  // namespace

std::vector<LonLat> flatLakeRing(const std::vector<LonLat>& ring) { return densify(ring, FlatLakeStep, true); }

double areaKm2(const std::vector<LonLat>& ring)
{
    const double km = 111.32;
    return std::fabs(ringArea(ring)) * km * km * std::cos(ring.front().lat * M_PI / 180.0);
}

bool onFlatMap(const ShorePolygon& polygon)
{
    return (polygon.level == 1 && polygon.aroundPole) || areaKm2(polygon.ring) >= MinFlatAreaKm2;
}

namespace {

void tileAll(const std::vector<ShorePolygon>& polygons, std::vector<IndexedPart>& land,
             std::vector<IndexedPart>& lakes, double minAreaKm2, double lakeStep,
             const std::vector<bool>& drawnAtEveryScale = {})
{
    for (const ShorePolygon& poly : polygons)
        if (poly.level == 1 && (poly.aroundPole || areaKm2(poly.ring) >= minAreaKm2))
            for (TiledPart& t : tilePolygon(poly.ring))
                land.push_back({std::move(t), false});
    // The spans of the lakes, by polygon, for the islands in them.
    std::vector<int32_t> spans(polygons.size(), 0);
    const std::vector<int> lakeOfIsland = enclosingPolygons(polygons, 3);
    for (int level = 2; level <= 4; ++level)
        for (size_t i = 0; i < polygons.size(); ++i) {
            const ShorePolygon& poly = polygons[i];
            if (poly.level != level || areaKm2(poly.ring) < minAreaKm2)
                continue;
            const bool everyScale = i < drawnAtEveryScale.size() && drawnAtEveryScale[i];
            std::vector<LonLat> ring = level == 2 ? densify(poly.ring, lakeStep, true) : poly.ring;
            if (level == 2 && everyScale)
                ring = ringDrawnAtEveryScale(ring);
            spans[i] = int32_t(ring.size());
            if (level == 3 && lakeOfIsland[i] >= 0 && spans[size_t(lakeOfIsland[i])] > 0)
                spans[i] = spans[size_t(lakeOfIsland[i])];
            for (TiledPart& t : tilePolygon(ring))
                lakes.push_back({std::move(t), level == 3, spans[i]});
        }
}

}  // namespace

CoastStats writeCoastFiles(const std::vector<ShorePolygon>& flat, const std::vector<ShorePolygon>& globe,
                           const QString& outDir, const std::vector<bool>& drawnAtEveryScale)
{
    std::vector<IndexedPart> land, lakes;
    tileAll(flat, land, lakes, MinFlatAreaKm2, FlatLakeStep, drawnAtEveryScale);

    CoastStats st;
    IndexOut landIdx = buildIndex(land);
    writeOutputFile(outDir, "wclR", indexBytes(landIdx));
    writeOutputFile(outDir, "wcl5ex", pointBytes(landIdx));
    st.landRecords = int(landIdx.records.size());
    st.landParts = landIdx.parts;
    st.landPoints = int(landIdx.points.size());

    IndexOut lakeIdx = buildIndex(lakes);
    writeOutputFile(outDir, "wlR", indexBytes(lakeIdx));
    writeOutputFile(outDir, "wl5ex", pointBytes(lakeIdx));
    st.lakeRecords = int(lakeIdx.records.size());
    st.lakeParts = lakeIdx.parts;
    st.lakePoints = int(lakeIdx.points.size());

    // Slow globe: tiled land, then the lakes, the islands in them and the
    // ponds on those, each filled over the ones before.
    land.clear();
    lakes.clear();
    tileAll(globe, land, lakes, 0, GlobeLakeStep);
    std::vector<GeoPoint> slow;
    appendGlobeParts(land, 999, slow);
    appendGlobeParts(lakes, 997, slow);
    slow.push_back({1000, 0});
    crv::StoredPointList list;
    list.count = int32_t(slow.size()) - 1;
    list.points.items = slow;
    crv::RecordWriter w;
    crv::writeGlobeList(w, list);
    writeOutputFile(outDir, "wclsph3", w.data());
    st.globeSlowPoints = int(slow.size());

    // Fast globe: whole polygons, thinned, land first, then lakes, the
    // islands in them and the ponds on those.
    std::vector<GeoPoint> fast;
    appendFastGlobe(globe, 1, 999, fast);
    appendFastGlobe(globe, 2, 997, fast);
    appendFastGlobe(globe, 3, 999, fast);
    appendFastGlobe(globe, 4, 997, fast);
    writeOutputFile(outDir, "wcl", crv::writeGlobeText(fast));
    st.globeFastPoints = int(fast.size());
    return st;
}

}  // namespace mkdata
