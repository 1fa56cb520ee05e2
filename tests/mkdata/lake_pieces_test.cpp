// The lake index the data tool writes for lakes cut at its cells: every
// piece of a lake is judged by the renderer's size test as the whole lake
// would be, a lake within one cell keeps its own runs, and the runs the
// renderers read still make up the lake.
#include "coast_files.h"
#include "tiling.h"

#include "map/flat_renderer.h"
#include "map/map_records.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace mkdata;

namespace {

std::vector<LonLat> box(double west, double east, double south, double north)
{
    return {{west, south}, {east, south}, {east, north}, {west, north}};
}

struct WrittenPiece {
    int64_t span = 0;
    int runs = 0;
    bool island = false;
    double west = 0, east = 0;  // east positive, of the points read
    double area = 0;            // square degrees, of the points read
};

// The parts of the written lake index, with what the renderers read of them.
std::vector<WrittenPiece> readLakeIndex(const QString& dir)
{
    QFile fi(dir + "/wlR"), fp(dir + "/wl5ex");
    EXPECT_TRUE(fi.open(QIODevice::ReadOnly) && fp.open(QIODevice::ReadOnly));
    crv::RecordReader ri(fi.readAll(), "wlR");
    const auto records = crv::readCoastIndex(ri);
    crv::RecordReader rp(fp.readAll(), "wl5ex");
    const auto points = crv::readPointFile(rp);
    crv::checkCoastIndexPoints(records, int64_t(points.size()), true, "wlR", "wl5ex");
    std::vector<WrittenPiece> out;
    for (const auto& rec : records)
        for (const crv::CoastIndexPart& part : rec.parts.items) {
            WrittenPiece w;
            w.span = crv::innerWaterSpan(part);
            w.runs = part.firstPoints.count();
            std::vector<LonLat> ring;
            for (int32_t j = 0; j < part.firstPoints.count(); ++j) {
                w.island |= part.firstPoints.items[size_t(j)] < 0;
                const int64_t first = std::abs(part.firstPoints.items[size_t(j)]);
                const int64_t last = part.lastPoints.items[size_t(j)];
                for (int64_t n = first; last > first && n <= last; ++n)
                    ring.push_back({-double(points[size_t(n - 1)].lon), double(points[size_t(n - 1)].lat)});
            }
            w.west = w.east = ring.front().lon;
            for (const LonLat& p : ring) {
                w.west = std::min(w.west, p.lon);
                w.east = std::max(w.east, p.lon);
            }
            w.area = std::fabs(ringArea(ring));
            out.push_back(w);
        }
    return out;
}

}  // namespace

// Lakes across the 45th parallel (a cell border) of three sizes, one within
// a cell, and one across 165° W in the index's first cell, whose pieces come
// first in the point file: each piece carries its whole lake's span, so all
// pieces of a lake are drawn at exactly the scales the whole lake is.
TEST(LakePieces, EveryPieceIsJudgedAsItsWholeLake)
{
    const struct Lake {
        const char* name;
        std::vector<LonLat> ring;
        int pieces;
        bool at1599, at1600, at5499;
    } lakes[] = {
        {"small, across 45° N", box(-80.0, -79.01, 44.51, 45.49), 2, false, false, false},
        {"middle, across 45° N", box(-100.0, -96.01, 44.01, 45.99), 2, false, true, true},
        {"large, across 45° N and 105° W", box(-108.0, -101.01, 43.01, 46.99), 4, true, true, true},
        {"large, within a cell", box(-130.0, -123.01, 31.01, 34.99), 1, true, true, true},
        {"middle, across 165° W in the first cell", box(-166.0, -162.01, 80.01, 81.99), 2, false, true, true},
    };
    std::vector<ShorePolygon> polygons;
    for (const Lake& l : lakes)
        polygons.push_back({2, l.ring, false});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeCoastFiles(polygons, polygons, dir.path());
    const std::vector<WrittenPiece> written = readLakeIndex(dir.path());
    size_t found = 0;
    for (const Lake& l : lakes) {
        SCOPED_TRACE(l.name);
        const double west = l.ring[0].lon, east = l.ring[1].lon;
        const int64_t whole = int64_t(densify(l.ring, 0.025, true).size());
        int pieces = 0;
        double area = 0;
        for (const WrittenPiece& w : written) {
            if (w.west < west - 1e-3 || w.east > east + 1e-3)  // stored as floats
                continue;
            ++pieces;
            area += w.area;
            EXPECT_EQ(w.span, whole);
            EXPECT_EQ(crv::innerWaterPartShown(w.span, 1599), l.at1599);
            EXPECT_EQ(crv::innerWaterPartShown(w.span, 1600), l.at1600);
            EXPECT_EQ(crv::innerWaterPartShown(w.span, 5499), l.at5499);
            EXPECT_TRUE(crv::innerWaterPartShown(w.span, 5500));
            if (l.pieces == 1) {
                EXPECT_EQ(w.runs, 1) << "a lake within a cell keeps its own run";
            }
        }
        EXPECT_EQ(pieces, l.pieces);
        EXPECT_NEAR(area, std::fabs(ringArea(l.ring)), 1e-3) << "the pieces read make up the lake";
        found += size_t(pieces);
    }
    EXPECT_EQ(found, written.size());
}

// Islands in two lakes, each lake and one island cut at a cell border (45° N;
// 165° W in the index's first cell, where an island's pieces follow too few
// points for its lake's span to stand in front of them), small islands
// within a cell (one of them in the first) and a pond on a cut island: every piece of every island
// carries the span of its lake, so it is drawn exactly where the lake is;
// the pond keeps its own.
TEST(LakePieces, AnIslandIsJudgedAsTheLakeItLiesIn)
{
    const std::vector<LonLat> middleLake = box(-100.0, -96.01, 44.01, 45.99), firstCellLake = box(-166.0, -162.01, 80.01, 81.99);
    const struct Shape {
        const char* name;
        int level;
        std::vector<LonLat> ring;
        int pieces;
        int64_t span;
    } shapes[] = {
        {"island across 45° N", 3, box(-98.5, -97.5, 44.5, 45.5), 2, int64_t(densify(middleLake, 0.025, true).size())},
        {"island within a cell", 3, box(-99.5, -99.2, 45.2, 45.4), 1, int64_t(densify(middleLake, 0.025, true).size())},
        {"pond on the island across 45° N", 4, box(-98.2, -98.0, 44.7, 44.8), 1, 4},
        {"island across 165° W in the first cell", 3, box(-165.5, -164.5, 80.5, 81.5), 2,
         int64_t(densify(firstCellLake, 0.025, true).size())},
        {"island within the first cell", 3, box(-165.9, -165.7, 81.6, 81.8), 1,
         int64_t(densify(firstCellLake, 0.025, true).size())},
    };
    std::vector<ShorePolygon> polygons{{2, middleLake, false}, {2, firstCellLake, false}};
    for (const Shape& sh : shapes)
        polygons.push_back({sh.level, sh.ring, false});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeCoastFiles(polygons, polygons, dir.path());
    const std::vector<WrittenPiece> written = readLakeIndex(dir.path());
    for (const Shape& sh : shapes) {
        SCOPED_TRACE(sh.name);
        int pieces = 0;
        double area = 0;
        for (const WrittenPiece& w : written) {
            if (w.west < sh.ring[0].lon - 1e-3 || w.east > sh.ring[1].lon + 1e-3 || w.island != (sh.level == 3))
                continue;
            ++pieces;
            area += w.area;
            EXPECT_EQ(w.span, sh.span);
        }
        EXPECT_EQ(pieces, sh.pieces);
        EXPECT_NEAR(area, std::fabs(ringArea(sh.ring)), 1e-3) << "the pieces read make up the shape";
    }
}
