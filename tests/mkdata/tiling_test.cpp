// Cutting polygons into the 15-degree cells: the pieces cover exactly the
// polygon, each piece is one closed ring, and only edges on cell borders are
// cut runs.
#include "tiling.h"
#include "cp1252_text.h"
#include "output.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace mkdata;

namespace {

double partArea(const TiledPart& p)
{
    std::vector<LonLat> ring(p.points.begin(), p.points.end() - 1);  // without the closing point
    return std::fabs(ringArea(ring));
}

double totalArea(const std::vector<TiledPart>& parts)
{
    double a = 0;
    for (const TiledPart& p : parts)
        a += partArea(p);
    return a;
}

bool onCellBorder(const LonLat& p, int cell)
{
    const double w = cellWest(cell), n = cellNorth(cell);
    return p.lon == w || p.lon == w + CellSize || p.lat == n || p.lat == n - CellSize;
}

}  // namespace

TEST(Tiling, PiecesCoverThePolygonExactly)
{
    // A "U" reaching out of one cell and back in (clockwise on purpose), a
    // polygon across the date line and one across several cells.
    const std::vector<std::vector<LonLat>> shapes{
        {{2, 2}, {2, 20}, {5, 20}, {5, 5}, {10, 5}, {10, 20}, {13, 20}, {13, 2}},
        {{170, 10}, {190, 10}, {190, 20}, {170, 20}},
        {{-40, -50}, {10, -35}, {-5, 40}, {-30, 20}},
    };
    for (const auto& shape : shapes) {
        auto parts = tilePolygon(shape);
        ASSERT_FALSE(parts.empty());
        EXPECT_NEAR(totalArea(parts), std::fabs(ringArea(shape)), 1e-6);
        for (const TiledPart& p : parts) {
            // Every point inside its cell, the ring closed on its first point.
            for (const LonLat& q : p.points) {
                EXPECT_GE(q.lon, cellWest(p.cell) - 1e-9);
                EXPECT_LE(q.lon, cellWest(p.cell) + CellSize + 1e-9);
                EXPECT_LE(q.lat, cellNorth(p.cell) + 1e-9);
                EXPECT_GE(q.lat, cellNorth(p.cell) - CellSize - 1e-9);
            }
            EXPECT_EQ(p.points.front().lon, p.points.back().lon);
            EXPECT_EQ(p.points.front().lat, p.points.back().lat);
            // Runs follow each other; cut runs lie on the border, shore runs do not run along it.
            int expectFirst = 0;
            for (const mkdata::Run& r : p.runs) {
                EXPECT_EQ(r.first, expectFirst);
                EXPECT_GT(r.last, r.first);
                expectFirst = r.last;
                for (int i = r.first; i < r.last; ++i) {
                    const LonLat& a = p.points[size_t(i)];
                    const LonLat& b = p.points[size_t(i + 1)];
                    const bool sameBorder = (a.lon == b.lon && onCellBorder(a, p.cell) && onCellBorder(b, p.cell) &&
                                             (a.lon == cellWest(p.cell) || a.lon == cellWest(p.cell) + CellSize)) ||
                                            (a.lat == b.lat && onCellBorder(a, p.cell) && onCellBorder(b, p.cell) &&
                                             (a.lat == cellNorth(p.cell) || a.lat == cellNorth(p.cell) - CellSize));
                    EXPECT_EQ(r.cut, sameBorder);
                }
            }
            EXPECT_EQ(expectFirst, int(p.points.size()) - 1);
        }
    }
    // The "U" leaves its cell at 15 N and comes back: two separate pieces
    // in the upper cell, no bridge along the border.
    auto u = tilePolygon(shapes[0]);
    int upper = 0;
    for (const TiledPart& p : u)
        upper += cellNorth(p.cell) == 30;
    EXPECT_EQ(upper, 2);
}

TEST(Tiling, DensifyAndWestPositive)
{
    auto d = densify({{0, 0}, {1, 0}, {1, 1}}, 0.25, true);
    EXPECT_EQ(d.size(), 4u + 4u + 6u);
    EXPECT_DOUBLE_EQ(westPositive(10), -10);
    EXPECT_DOUBLE_EQ(westPositive(-170), 170);
    EXPECT_DOUBLE_EQ(westPositive(180), 180);
    EXPECT_DOUBLE_EQ(westPositive(190), 170);
    EXPECT_EQ(cp1252Text(QString::fromUtf8("Łódź, İzmir, Hà Nội, Sønderborg")), QString::fromUtf8("Lódz, Izmir, Hà Noi, Sønderborg"));
}
