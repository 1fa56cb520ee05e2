// Loading the flat map data from the data folder.
#include "map/map_data.h"

#include "core/failure.h"
#include "core/file_io.h"
#include "core/program_folder.h"
#include "map/map_text_files.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// The path of `name` in `dir`; names are matched ignoring case.
QString dataPath(const QString& dir, const QString& name)
{
    return findPathIgnoringCase(QDir(dir).filePath(name));
}

// The reader ends with this call, so the value returned must not refer to it.
template <typename T, typename Read>
T readFile(const QString& path, Read read)
{
    RecordReader r(readWholeFile(path), path);
    return read(r);
}

}  // namespace

// Everything is read and checked in local variables first, so an exception on the way leaves
// `data` as it was. Without `withRelief` an empty grid replaces the former one.
void loadFlatMapData(MapData& data, const QString& filesDir, bool withRelief)
{
    auto rivers = readFile<LineFeatureSet>(dataPath(filesDir, "wr4ex"), readLineFeatureSet);
    auto borders = readFile<LineFeatureSet>(dataPath(filesDir, "wbex"), readLineFeatureSet);
    auto coast = readFile<std::vector<CoastIndexRecord>>(dataPath(filesDir, "wclR"), readCoastIndex);
    auto names = readFile<std::vector<GeoName>>(dataPath(filesDir, "wwgeon"), readGeoNames);
    auto lakes = readFile<std::vector<CoastIndexRecord>>(dataPath(filesDir, "wlR"), readCoastIndex);
    ReliefGrid relief;
    if (withRelief)
        relief = loadReliefFile(dataPath(filesDir, "wrc5ex"));

    // Open the point files aside and check every run of the indexes against
    // them before anything is replaced.
    PointFile coastPoints, lakePoints;
    QString coastPath = dataPath(filesDir, "wcl5ex");
    QString lakePath = dataPath(filesDir, "wl5ex");
    coastPoints.open(coastPath);
    lakePoints.open(lakePath);
    checkCoastIndexPoints(coast, coastPoints.count(), false, dataPath(filesDir, "wclR"), coastPath);
    checkCoastIndexPoints(lakes, lakePoints.count(), true, dataPath(filesDir, "wlR"), lakePath);
    // The boxes need the indexes filled, so they are computed before the moves below empty them.
    auto coastBoxes = computePartBoxes(coast, coastPoints, false);
    auto lakeBoxes = computePartBoxes(lakes, lakePoints, true);

    data.rivers = std::move(rivers);
    data.borders = std::move(borders);
    data.coastIndex = std::move(coast);
    data.lakeIndex = std::move(lakes);
    data.relief = std::move(relief);
    // Has to be looked up before the names are moved away; when none is found the field keeps its
    // former value.
    if (int large = firstLargeScaleName(names); large >= 0)
        data.firstLargeScaleName = large;
    data.geoNames = std::move(names);
    // The files held until now pass to the local variables and end with this function.
    data.coastPoints.swap(coastPoints);
    data.lakePoints.swap(lakePoints);
    data.coastBoxes = std::move(coastBoxes);
    data.lakeBoxes = std::move(lakeBoxes);
}

// Returns one box for each part, in the order of the index. Longitudes are kept as distances from
// the part's first usable point, so a part lying across the 180 degree meridian still gets a
// narrow box.
std::vector<std::vector<PartBox>> computePartBoxes(const std::vector<CoastIndexRecord>& index, const PointFile& file,
                                                   bool lakes)
{
    std::vector<std::vector<PartBox>> boxes(index.size());
    for (size_t r = 0; r < index.size(); ++r) {
        const auto& parts = index[r].parts;
        boxes[r].resize(size_t(parts.count()));
        for (int32_t k = 0; k < parts.count(); ++k) {
            const CoastIndexPart& part = parts.items[size_t(k)];
            PartBox& b = boxes[r][size_t(k)];
            // Carried over from run to run, because all runs of a part share one box and one
            // origin.
            float prev = 0;
            for (int32_t j = 0; j < part.firstPoints.count(); ++j) {
                int64_t first = part.firstPoints.items[size_t(j)];
                int64_t last = part.lastPoints.items[size_t(j)];
                // In lake files a negative first number marks an island: -500 means a run from
                // point 500. One such run marks the whole part.
                if (lakes && first < 0) {
                    b.island = true;
                    first = -first;
                }
                // Runs of one point or none are left out, before they can count as shore.
                if (last <= first)
                    continue;
                const GeoPoint* pts = file.run(first, last);
                if (!pts)
                    continue;
                if (part.cutFlags.items[size_t(j)] == 0)
                    b.hasShore = true;
                // The last number is included: 10 to 12 is three points.
                for (int64_t i = 0; i <= last - first; ++i) {
                    const GeoPoint& g = pts[i];
                    // A value that is not finite would spoil the differences for the points after
                    // it.
                    if (!std::isfinite(g.lon) || !std::isfinite(g.lat) || std::fabs(g.lon) > 1e6f)
                        continue;
                    if (b.empty) {
                        b.empty = false;
                        b.lon0 = g.lon;
                        b.latMin = b.latMax = g.lat;
                        prev = 0;
                        continue;
                    }
                    float d = g.lon - b.lon0;
                    float diff = d - prev;
                    // From 170 to -170 the distance is -340; one turn is taken off and it becomes
                    // 20.
                    if (std::fabs(diff) > 180.f)
                        d -= 360.f * std::nearbyint(diff / 360.f);
                    // Must be the corrected distance, as the next point is unrolled against it.
                    prev = d;
                    b.dMin = std::min(b.dMin, d);
                    b.dMax = std::max(b.dMax, d);
                    b.latMin = std::min(b.latMin, g.lat);
                    b.latMax = std::max(b.latMax, g.lat);
                }
            }
        }
    }
    return boxes;
}

std::vector<GeoPoint> loadDateLineFile(const QString& filesDir)
{
    // A missing or unreadable file leaves the caller's built-in line.
    try {
        // Reading and parsing both stand inside the try, but only a Failure is caught; other
        // exceptions reach the caller.
        return readDateLine(readWholeFile(dataPath(filesDir, "idl")));
    } catch (const Failure&) {
        return {};
    }
}

}  // namespace crv
