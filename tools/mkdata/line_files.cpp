// Line features: the source polylines are cut at the 15-degree cell borders
// and each cell's pieces become one feature whose box is their extent in
// whole degrees. Rivers are stored with lower bound 1 (the river pass starts
// at 1), borders with lower bound 0.
//
// River classes from the source's levels: permanent major rivers and
// river-lakes 1, additional major rivers 2, additional rivers 3, minor rivers
// 4, intermittent rivers and minor or irrigation canals 5; major canals 3.
#include "line_files.h"

#include "map/map_records.h"
#include "output.h"
#include "tiling.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace mkdata {

using crv::LineFeature;
using crv::LineFeatureSet;
using crv::LinePart;

namespace {

using Line = std::vector<LonLat>;

constexpr size_t MaxLinePoints = 38000;

// Cuts a polyline (continuous longitudes) into pieces inside [x0,x1]x[y0,y1].
std::vector<Line> clipLine(const Line& line, double x0, double x1, double y0, double y1)
{
    std::vector<Line> out;
    Line cur;
    // Ends the current piece. A piece of fewer than two points draws no line and is dropped.
    auto flush = [&] {
        if (cur.size() >= 2)
            out.push_back(cur);
        cur.clear();
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        LonLat a = line[i], b = line[i + 1];
        // Liang-Barsky.
        double t0 = 0, t1 = 1;
        const double dx = b.lon - a.lon, dy = b.lat - a.lat;
        bool visible = true;
        // Narrows t0..t1, the part of the segment inside the box as fractions of its length, by
        // one border. A negative p means the segment comes in over the border and may raise t0; a
        // positive p means it goes out and may lower t1. With p zero it runs parallel, and q below
        // zero puts it outside. From longitude 10 to 20 with x1 at 15, p is 10 and q is 5, so t1
        // becomes 0.5 and the piece ends at 15.
        auto edge = [&](double p, double q) {
            if (p == 0) {
                if (q < 0)
                    visible = false;
                return;
            }
            double r = q / p;
            if (p < 0) {
                if (r > t1)
                    visible = false;
                else if (r > t0)
                    t0 = r;
            } else {
                if (r < t0)
                    visible = false;
                else if (r < t1)
                    t1 = r;
            }
        };
        edge(-dx, a.lon - x0);
        edge(dx, x1 - a.lon);
        edge(-dy, a.lat - y0);
        edge(dy, y1 - a.lat);
        if (!visible) {
            flush();
            continue;
        }
        LonLat p{a.lon + dx * t0, a.lat + dy * t0};
        LonLat q{a.lon + dx * t1, a.lat + dy * t1};
        // The piece goes on only if this segment starts exactly where the last one ended, so a
        // line that leaves the box and comes back gives separate pieces.
        if (cur.empty() || cur.back().lon != p.lon || cur.back().lat != p.lat) {
            flush();
            cur.push_back(p);
        }
        cur.push_back(q);
        // The segment left the box before its end, so the piece stops at the border.
        if (t1 < 1)
            flush();
    }
    flush();
    return out;
}

struct Piece {
    int cls = 0;
    Line points;  // east positive
};

template <typename T>
crv::StoredArray<T> stored(std::vector<T> items, int32_t lower)
{
    crv::StoredArray<T> a;
    a.lowerBound = lower;
    a.items = std::move(items);
    return a;
}

// `lower` becomes the lower bound of each array written, from the feature set down to the
// coordinates. A segment whose class is 0 is left out of the file.
LineStats writeLines(const BinnedFile& file, const QString& outDir, const QString& name, int lower,
                     int (*classOf)(int level))
{
    // Being ordered by cell number, the map puts the features in that order too; a cell no line
    // enters gets no feature.
    std::map<int, std::vector<Piece>> byCell;
    for (const BinSegment& seg : file.segments) {
        const int cls = classOf(seg.level);
        if (cls <= 0 || seg.points.size() < 2)
            continue;
        Line line = seg.points;
        // clipLine needs continuous longitudes, so this comes before the extent is measured and
        // the line cut.
        unwrapRing(line);
        double minLon = line[0].lon, maxLon = line[0].lon;
        for (const LonLat& p : line) {
            minLon = std::min(minLon, p.lon);
            maxLon = std::max(maxLon, p.lon);
        }
        for (int cell = 0; cell < CellRows * CellCols; ++cell) {
            const double w = cellWest(cell), n = cellNorth(cell);
            // An unwrapped line can run past 180 degrees, so each cell is also tried whole turns
            // away. For a line from 179 to 182, a cell from -180 to -165 matches with k = 1 as 180
            // to 195, and its piece is moved back to -180 to -178.
            for (int k = -2; k <= 2; ++k) {
                const double shift = 360.0 * k;
                if (w + shift > maxLon || w + shift + CellSize < minLon)
                    continue;
                for (Line& piece : clipLine(line, w + shift, w + shift + CellSize, n - CellSize, n)) {
                    for (LonLat& p : piece)
                        p.lon -= shift;
                    // The renderer draws at most 38000 points of one polyline;
                    // longer ones become pieces that share their end points.
                    for (size_t from = 0; from + 1 < piece.size(); from += MaxLinePoints - 1) {
                        // The step is one less than the limit, which makes the shared end point. A
                        // piece of 50000 points gives points 0 to 37999 and 37999 to 49999; one of
                        // exactly 38000 stays whole, as the loop stops before a lone last point.
                        const size_t to = std::min(piece.size(), from + MaxLinePoints);
                        byCell[cell].push_back({cls, Line(piece.begin() + long(from), piece.begin() + long(to))});
                    }
                }
            }
        }
    }
    LineFeatureSet set;
    LineStats st;
    std::vector<LineFeature> features;
    for (const auto& [cell, pieces] : byCell) {
        LineFeature f;
        f.spare.dimensioned = false;
        std::vector<int16_t> classes;
        std::vector<LinePart> parts;
        double minW = 1e9, maxW = -1e9, minLat = 1e9, maxLat = -1e9;
        for (const Piece& pc : pieces) {
            std::vector<float> lons, lats;
            for (const LonLat& p : pc.points) {
                // Stored longitudes are west positive, hence the sign. The extent is taken from
                // the rounded floats, so the box holds the points as they are written.
                const float lw = float(-p.lon), la = float(p.lat);
                lons.push_back(lw);
                lats.push_back(la);
                minW = std::min(minW, double(lw));
                maxW = std::max(maxW, double(lw));
                minLat = std::min(minLat, double(la));
                maxLat = std::max(maxLat, double(la));
            }
            st.points += int(lons.size());
            parts.push_back(LinePart{stored(std::move(lons), lower), stored(std::move(lats), lower)});
            // Classes and parts are filled in step: the class at a position belongs to the part at
            // the same position.
            classes.push_back(int16_t(pc.cls));
        }
        // The box is rounded outward, with lon1 its western edge, the larger figure when west is
        // positive. Points from 10.2 to 14.7 east are stored as -10.2 to -14.7 and give lon1 -10
        // and lon2 -15.
        f.lon1 = int32_t(std::ceil(maxW));
        f.lat1 = int32_t(std::ceil(maxLat));
        f.lon2 = int32_t(std::floor(minW));
        f.lat2 = int32_t(std::floor(minLat));
        // Counted before the vectors are moved into the feature, which leaves them empty.
        st.parts += int(parts.size());
        f.classes = stored(std::move(classes), lower);
        f.parts = stored(std::move(parts), lower);
        features.push_back(std::move(f));
    }
    st.features = int(features.size());
    set.features = stored(std::move(features), lower);
    crv::RecordWriter w;
    crv::writeLineFeatureSet(w, set);
    writeOutputFile(outDir, name, w.data());
    return st;
}

// Only borders of level 1 are written; the others get class 0, which writeLines skips.
int borderClass(int level) { return level == 1 ? 1 : 0; }

}  // namespace

// joinLineEnds also asks this which lines are drawn, so a level moved to or from 0 changes the
// joins as well as the file. Level 8 has its own case, ahead of the range 5 to 10 that otherwise
// gives 5.
int riverClass(int level)
{
    switch (level) {
    case 0:
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 8: return 3;
    default: return level >= 5 && level <= 10 ? 5 : 0;
    }
}

LineStats writeRiverFile(const BinnedFile& rivers, const QString& outDir)
{
    return writeLines(rivers, outDir, "wr4ex", 1, riverClass);
}

LineStats writeBorderFile(const BinnedFile& borders, const QString& outDir)
{
    return writeLines(borders, outDir, "wbex", 0, borderClass);
}

}  // namespace mkdata
