// The delivered map's water for the tests, with the parts and lines kept
// in cells of one degree so that many points are looked up quickly.
#include "delivered_water.h"

#include "map/map_records.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace crvtest {

namespace {

// This is the length of a degree of latitude. A degree of longitude must also be multiplied by the
// cosine of the latitude, as segmentKm and shoreKm both do.
constexpr double waterKmPerDegree = 111.2;

// Each result keeps a pointer into `parts`, so that vector must outlive the result and must not be
// changed afterwards.
std::vector<ShorePart> boxedParts(const std::vector<OutlinePart>& parts)
{
    std::vector<ShorePart> out;
    for (const OutlinePart& p : parts) {
        // The box starts inside out, so the first point sets all four sides. A part without points
        // keeps it that way and is filed in no cell by cellsOfBoxes.
        ShoreBox b{-1e9, 1e9, 1e9, -1e9};
        for (const crv::GeoPoint& g : p.points) {
            b.west = std::max(b.west, double(g.lon));
            b.east = std::min(b.east, double(g.lon));
            b.south = std::min(b.south, double(g.lat));
            b.north = std::max(b.north, double(g.lat));
        }
        out.push_back({&p, b});
    }
    return out;
}

// Rounding down rather than towards zero keeps the cells equally wide: -0.5 falls in cell -1 and
// 0.5 in cell 0.
int waterCell(double deg) { return int(std::floor(deg)); }
// Latitudes stay far below 1000 in size, so two cells never share a key.
int64_t waterCellKey(int lon, int lat) { return int64_t(lon) * 1000 + lat; }

// The boxes of `boxes` by the one-degree cells they touch, `margin`
// degrees around them included.
template <class Box>
QHash<int64_t, std::vector<size_t>> cellsOfBoxes(const std::vector<Box>& boxes, double margin)
{
    QHash<int64_t, std::vector<size_t>> cells;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const ShoreBox& b = boxes[i].box;
        // East is the smaller number here, so the loop runs from east to west. A box from 9.95 to
        // 10.2 with a margin of 0.1 is filed under cells 9 and 10, once in each; liesOnWater
        // counts on meeting a part only once.
        for (int x = waterCell(b.east - margin); x <= waterCell(b.west + margin); ++x)
            for (int y = waterCell(b.south - margin); y <= waterCell(b.north + margin); ++y)
                cells[waterCellKey(x, y)].push_back(i);
    }
    return cells;
}

// The remainder is taken to the nearest multiple, so values just below a border count too:
// 29.99995 gives -0.00005, where fmod would give 14.99995.
bool onCellEdge(double v) { return std::fabs(std::remainder(v, 15.0)) < 1e-4; }

struct LinePiece {
    std::vector<crv::GeoPoint> points;
    ShoreBox box;
};

const std::vector<LinePiece>& drawnLines()
{
    // The file is read on the first call only. The order then stays fixed, which drawnLineKm needs
    // because its cells hold indices into this list.
    static const std::vector<LinePiece> lines = [] {
        crv::RecordReader r(readDataFile(QStringLiteral("wr4ex")), QStringLiteral("wr4ex"));
        const crv::LineFeatureSet set = crv::readLineFeatureSet(r);
        std::vector<LinePiece> out;
        for (const crv::LineFeature& f : set.features.items)
            for (const crv::LinePart& part : f.parts.items) {
                LinePiece piece{{}, {-1e9, 1e9, 1e9, -1e9}};
                for (size_t i = 0; i < part.lons.items.size() && i < part.lats.items.size(); ++i) {
                    const crv::GeoPoint g{part.lons.items[i], part.lats.items[i]};
                    piece.points.push_back(g);
                    piece.box.west = std::max(piece.box.west, double(g.lon));
                    piece.box.east = std::min(piece.box.east, double(g.lon));
                    piece.box.south = std::min(piece.box.south, double(g.lat));
                    piece.box.north = std::max(piece.box.north, double(g.lat));
                }
                // A single point makes no segment to measure or draw, so such a piece is dropped.
                if (piece.points.size() >= 2)
                    out.push_back(std::move(piece));
            }
        return out;
    }();
    return lines;
}

// The distance in kilometres from the point to the segment a-b, in a plane
// tangent at the point.
double segmentKm(double lon, double lat, crv::GeoPoint a, crv::GeoPoint b)
{
    // Shrinking the longitude differences by the cosine makes both axes count in degrees of
    // latitude, with the point itself as the origin.
    const double k = std::cos(lat * M_PI / 180.0);
    const double ax = (a.lon - lon) * k, ay = a.lat - lat, bx = (b.lon - lon) * k, by = b.lat - lat;
    const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
    // This is the place of the nearest point along a-b, from 0 at a to 1 at b. The clamp picks an
    // end when the perpendicular misses the segment, and two equal points give 0 instead of a
    // division by zero.
    const double t = len == 0 ? 0 : std::clamp(-(ax * dx + ay * dy) / len, 0.0, 1.0);
    return std::hypot(ax + t * dx, ay + t * dy) * waterKmPerDegree;
}

}  // namespace

const std::vector<ShorePart>& landShoreParts()
{
    // `parts` has to be static as well, because `out` points into it.
    static const std::vector<OutlinePart> parts = loadOutlines("wclR", "wcl5ex", false);
    static const std::vector<ShorePart> out = boxedParts(parts);
    return out;
}

const std::vector<ShorePart>& innerShoreParts()
{
    static const std::vector<OutlinePart> parts = loadOutlines("wlR", "wl5ex", true);
    static const std::vector<ShorePart> out = boxedParts(parts);
    return out;
}

bool liesOnWater(double lon, double lat)
{
    // No margin is needed: a part that holds the point has a box touching the point's own cell.
    static const QHash<int64_t, std::vector<size_t>> landCells = cellsOfBoxes(landShoreParts(), 0);
    static const QHash<int64_t, std::vector<size_t>> innerCells = cellsOfBoxes(innerShoreParts(), 0);
    // A lake point is inside land and lake, depth 2, so water; on an island in that lake the depth
    // is 3, so land. Where no part touches the cell the depth stays 0, which is open sea.
    int depth = 0;
    const int64_t key = waterCellKey(waterCell(lon), waterCell(lat));
    for (const auto& [parts, cells] : {std::pair{&landShoreParts(), &landCells}, std::pair{&innerShoreParts(), &innerCells}})
        for (size_t i : cells->value(key)) {
            const ShorePart& p = (*parts)[i];
            if (lon <= p.box.west && lon >= p.box.east && lat >= p.box.south && lat <= p.box.north &&
                inside(p.part->points, lon, lat))
                ++depth;
        }
    return depth % 2 == 0;
}

double shoreKm(const std::vector<ShorePart>& parts, double lon, double lat, double reach)
{
    const double k = std::cos(lat * M_PI / 180.0);
    // The reach is turned into degrees to skip distant parts by their boxes. At 60 degrees north,
    // 10 km is about 0.09 degrees of latitude but 0.18 of longitude.
    const double dLat = reach / waterKmPerDegree, dLon = reach / (waterKmPerDegree * k);
    double best = std::numeric_limits<double>::infinity();
    for (const ShorePart& p : parts) {
        if (p.box.west < lon - dLon || p.box.east > lon + dLon || p.box.north < lat - dLat ||
            p.box.south > lat + dLat)
            continue;
        const auto& pts = p.part->points;
        // Starting j at the last point includes the edge that closes the outline.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const crv::GeoPoint a = pts[j], b = pts[i];
            if ((a.lon == b.lon && onCellEdge(a.lon)) || (a.lat == b.lat && onCellEdge(a.lat)))
                continue;
            best = std::min(best, segmentKm(lon, lat, a, b));
        }
    }
    // The box test is only coarse, so a part that passes it may still lie beyond the reach.
    return best <= reach ? best : std::numeric_limits<double>::infinity();
}

double drawnLineKm(double lon, double lat, double reach)
{
    // A reach of up to a few kilometres: the cells hold the lines with a
    // margin of a tenth of a degree.
    static const QHash<int64_t, std::vector<size_t>> cells = cellsOfBoxes(drawnLines(), 0.1);
    double best = std::numeric_limits<double>::infinity();
    // Looking in the point's own cell is enough because of the margin: a line at longitude 10.02
    // is also filed under cell 9, where a point at 9.99 finds it.
    for (size_t i : cells.value(waterCellKey(waterCell(lon), waterCell(lat)))) {
        const LinePiece& piece = drawnLines()[i];
        for (size_t j = 1; j < piece.points.size(); ++j)
            best = std::min(best, segmentKm(lon, lat, piece.points[j - 1], piece.points[j]));
    }
    return best <= reach ? best : std::numeric_limits<double>::infinity();
}

const mkdata::RiverLines& deliveredRiverLines()
{
    static const mkdata::RiverLines lines([] {
        std::vector<std::vector<mkdata::LonLat>> out;
        for (const LinePiece& piece : drawnLines()) {
            std::vector<mkdata::LonLat> line;
            // The sign of the longitude is turned because RiverLines takes east as positive, while
            // the pieces keep the file's west-positive values.
            for (const crv::GeoPoint& g : piece.points)
                line.push_back({-double(g.lon), double(g.lat)});
            out.push_back(std::move(line));
        }
        return out;
    }());
    return lines;
}

const mkdata::RiverLines& deliveredLargestRiverLines()
{
    static const mkdata::RiverLines lines([] {
        // The file is read again because the pieces of drawnLines() don't keep their class.
        crv::RecordReader r(readDataFile(QStringLiteral("wr4ex")), QStringLiteral("wr4ex"));
        const crv::LineFeatureSet set = crv::readLineFeatureSet(r);
        std::vector<std::vector<mkdata::LonLat>> out;
        for (const crv::LineFeature& f : set.features.items)
            for (size_t p = 0; p < f.parts.items.size() && p < f.classes.items.size(); ++p) {
                // Classes run parallel to the parts, so p picks the class of the same part; a part
                // without a class is left out.
                if (f.classes.items[p] != 1)
                    continue;
                const crv::LinePart& part = f.parts.items[p];
                std::vector<mkdata::LonLat> line;
                for (size_t i = 0; i < part.lons.items.size() && i < part.lats.items.size(); ++i)
                    line.push_back({-double(part.lons.items[i]), double(part.lats.items[i])});
                if (line.size() >= 2)
                    out.push_back(std::move(line));
            }
        return out;
    }());
    return lines;
}

crv::MapStyle partedMapStyle()
{
    // Colours hold blue in the high byte and red in the low one, so 0xFFFF00 is cyan, not yellow.
    crv::MapStyle s;
    s.backColor = 0x000000;
    s.seaColor = 0xFF0000;    // blue
    s.landColor = 0x00FF00;   // green
    s.coastColor = 0x0000FF;  // red
    s.gridColor = 0x808080;
    s.riverColor = 0xFFFF00;  // cyan
    return s;
}

}  // namespace crvtest
