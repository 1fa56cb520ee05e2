// The size test of the inner waters over the delivered lake file: the pieces
// the data tool cuts a water into at its cells are joined again where their
// cut edges meet, and each water, so found whole, is drawn whole or not at
// all at every scale step, by the renderer's own rule. Every water of
// 15,000 km² or more is drawn at every step; the small waters the size
// test leaves out stay out (no piece counts more points than its whole
// water has).
#include "data_folder.h"

#include "map/flat_renderer.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

using namespace crvtest;

namespace {

// The scale steps the size rule tells apart: the world at 80, 193 and
// 475 % of the test screen (half its width 800 pixels), either side of
// 1600 and of 5500, and the zoom ceiling.
constexpr int32_t scaleSteps[] = {1, 640, 1544, 1599, 1600, 3800, 5499, 5500, 200000};

// One part of the lake index with what the size test and the joining need.
struct LakePiece {
    int64_t span = 0;      // as the renderer takes it
    int64_t ownSpan = 0;   // the point numbers its own runs cover
    bool island = false;
    double areaKm2 = 0;
    bool shore = false;    // whether it has a shore run
    std::vector<crv::GeoPoint> ring;  // its points in run order
    std::vector<crv::GeoPoint> crossings;  // the ends of its cut runs
    std::vector<std::pair<crv::GeoPoint, crv::GeoPoint>> cutEdges;
};

// A border point as a key: its two numbers exactly as stored, the map's
// outer meridian taken once.
std::pair<float, float> pointKey(crv::GeoPoint g)
{
    if (g.lon == -180.f)
        g.lon = 180.f;
    return {g.lon, g.lat};
}

std::vector<LakePiece> loadLakePieces()
{
    crv::RecordReader ri(readDataFile("wlR"), "wlR");
    const auto records = crv::readCoastIndex(ri);
    crv::RecordReader rp(readDataFile("wl5ex"), "wl5ex");
    const auto points = crv::readPointFile(rp);
    std::vector<LakePiece> out;
    for (const auto& rec : records)
        for (int32_t k = rec.parts.lowerBound; k <= rec.parts.upperBound(); ++k) {
            const crv::CoastIndexPart& part = rec.parts.at(k);
            LakePiece p;
            p.span = crv::innerWaterSpan(part);
            for (int32_t j = 0; j < part.firstPoints.count(); ++j) {
                int64_t first = part.firstPoints.items[size_t(j)];
                const int64_t last = part.lastPoints.items[size_t(j)];
                if (first < 0) {
                    p.island = true;
                    first = -first;
                }
                if (last <= first || last > int64_t(points.size()))
                    continue;
                p.ownSpan += last - first;
                for (int64_t n = first; n <= last; ++n)
                    p.ring.push_back(points[size_t(n - 1)]);
                const bool cutRun = part.cutFlags.items[size_t(j)] != 0;
                p.shore |= !cutRun;
                if (cutRun) {
                    p.crossings.push_back(points[size_t(first - 1)]);
                    p.crossings.push_back(points[size_t(last - 1)]);
                }
                for (int64_t n = first; cutRun && n < last; ++n)
                    p.cutEdges.push_back({points[size_t(n - 1)], points[size_t(n)]});
            }
            if (p.ring.empty())
                continue;
            double a = 0, lat = 0;
            for (size_t i = 0; i < p.ring.size(); ++i) {
                const crv::GeoPoint& u = p.ring[i];
                const crv::GeoPoint& v = p.ring[(i + 1) % p.ring.size()];
                a += double(u.lon) * v.lat - double(v.lon) * u.lat;
                lat += u.lat;
            }
            lat /= double(p.ring.size());
            p.areaKm2 = std::fabs(a / 2) * 111.32 * 111.32 * std::cos(lat * M_PI / 180.0);
            out.push_back(std::move(p));
        }
    return out;
}

// The waters whole: pieces of the same kind (water or island) joined where
// the shore crosses a cell border (the end of one's cut run is the end of
// another's, to the bit, as the data tool cut both from the same shore
// edge), and a piece without shore (a square of a large water's inside) to
// the pieces whose cut edges run along its own.
std::vector<std::vector<size_t>> joinWaters(const std::vector<LakePiece>& pieces)
{
    std::vector<size_t> parent(pieces.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    auto join = [&](size_t a, size_t b) { parent[root(a)] = root(b); };
    std::map<std::tuple<bool, float, float>, size_t> crossings;
    // Per border line (kind, along a meridian, its number): the cut edges on it.
    struct OnLine {
        float from, to;
        size_t piece;
    };
    std::map<std::tuple<bool, bool, float>, std::vector<OnLine>> lines;
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (const crv::GeoPoint& end : pieces[i].crossings) {
            if (!pieces[i].shore)
                break;
            const auto [lon, lat] = pointKey(end);
            auto [it, fresh] = crossings.emplace(std::tuple{pieces[i].island, lon, lat}, i);
            if (!fresh)
                join(i, it->second);
        }
        for (const auto& [a, b] : pieces[i].cutEdges) {
            if (a.lon == b.lon)
                lines[{pieces[i].island, true, pointKey(a).first}].push_back(
                    {std::min(a.lat, b.lat), std::max(a.lat, b.lat), i});
            else if (a.lat == b.lat)
                lines[{pieces[i].island, false, a.lat}].push_back({std::min(a.lon, b.lon), std::max(a.lon, b.lon), i});
        }
    }
    for (auto& [line, edges] : lines) {
        std::sort(edges.begin(), edges.end(), [](const OnLine& x, const OnLine& y) { return x.from < y.from; });
        for (size_t e = 0; e < edges.size(); ++e)
            for (size_t f = e + 1; f < edges.size() && edges[f].from < edges[e].to; ++f)
                if (!pieces[edges[e].piece].shore || !pieces[edges[f].piece].shore)
                    join(edges[e].piece, edges[f].piece);
    }
    std::map<size_t, std::vector<size_t>> groups;
    for (size_t i = 0; i < pieces.size(); ++i)
        groups[root(i)].push_back(i);
    std::vector<std::vector<size_t>> out;
    for (auto& [r, g] : groups)
        out.push_back(std::move(g));
    return out;
}

const std::vector<LakePiece>& lakePieces()
{
    static const auto pieces = loadLakePieces();
    return pieces;
}

const std::vector<std::vector<size_t>>& wholeWaters()
{
    static const auto groups = joinWaters(lakePieces());
    return groups;
}

double wholeWaterArea(const std::vector<size_t>& water)
{
    double a = 0;
    for (size_t i : water)
        a += lakePieces()[i].areaKm2;
    return a;
}

std::string wholeWaterPlace(const std::vector<size_t>& water)
{
    const crv::GeoPoint& g = lakePieces()[water.front()].ring.front();
    return std::to_string(-g.lon) + " E " + std::to_string(g.lat) + " N";
}

}  // namespace

// Each water is drawn whole or not at all at every scale step, and a water
// of 15,000 km² or more at every one: no lake ends in a straight line along
// a cell border, none of the largest is missing at a small scale.
TEST(LakeSizes, EveryWaterIsDrawnWholeAndTheLargeOnesAtEveryScale)
{
    ASSERT_GT(wholeWaters().size(), 1000u);
    int cut = 0, large = 0;
    for (const auto& water : wholeWaters()) {
        if (water.size() > 1)
            ++cut;
        const bool isLarge = !lakePieces()[water.front()].island && wholeWaterArea(water) >= 15000;
        large += isLarge;
        for (int32_t s : scaleSteps) {
            int shown = 0;
            for (size_t i : water)
                shown += crv::innerWaterPartShown(lakePieces()[i].span, s);
            const bool whole = shown == 0 || shown == int(water.size());
            if (!whole || (isLarge && shown == 0))
                ADD_FAILURE() << "the water at " << wholeWaterPlace(water) << ", " << wholeWaterArea(water) << " km² in "
                              << water.size() << " pieces: " << shown << " drawn at scale " << s;
        }
    }
    std::printf("waters: %zu, %d of them cut into pieces, %d of 15,000 km² or more\n", wholeWaters().size(), cut, large);
    // The Great Lakes, Victoria, Baikal, Tanganyika, the Caspian and more.
    EXPECT_GE(large, 14);
    EXPECT_GT(cut, 50);
}

// A piece is judged by no more points than its whole water has: a water cut
// into pieces counts as it would uncut (the pieces together hold its points
// and those of their cut edges), and a water drawn in one piece keeps its
// own span, so the small waters stay out at small scales.
TEST(LakeSizes, NoPieceCountsMorePointsThanItsWater)
{
    int smallLeftOut = 0;
    for (const auto& water : wholeWaters()) {
        int64_t points = 0;
        for (size_t i : water)
            points += lakePieces()[i].ownSpan;
        for (size_t i : water) {
            const LakePiece& p = lakePieces()[i];
            EXPECT_LE(p.span, points) << "the water at " << wholeWaterPlace(water);
            if (water.size() == 1) {
                EXPECT_EQ(p.span, p.ownSpan) << "the water at " << wholeWaterPlace(water);
            }
        }
        smallLeftOut += !crv::innerWaterPartShown(lakePieces()[water.front()].span, 640);
    }
    EXPECT_GT(smallLeftOut, 1000) << "waters left out of the world at 80 %";
}

// The lakes the world map lacked, found by a point inside each: drawn at
// every scale step, each piece of them.
TEST(LakeSizes, TheNamedLargeLakesAreDrawnAtEveryScale)
{
    const struct {
        const char* name;
        double lon, lat;  // west positive
    } lakes[] = {
        {"Superior", 86.8, 47.7},
        {"Michigan", 87.0, 42.75},
        {"Huron north of 45° N", 82.65, 45.25},
        {"Huron south of 45° N", 82.3, 44.6},
        {"Georgian Bay", 80.9, 45.4},
        {"Erie", 81.3, 42.2},
        {"Ontario", 77.5, 43.6},
        {"Winnipeg", 97.95, 53.0},
        {"Great Slave", 114.1, 61.7},
        {"Great Bear", 120.8, 66.1},
        {"Victoria north of the equator", -33.45, 0.05},
        {"Victoria south of the equator", -33.3, -0.8},
        {"Tanganyika", -30.0, -6.8},
        {"Malawi", -34.65, -11.65},
        {"Ladoga", -31.35, 60.75},
        {"Onega", -35.55, 61.7},
        {"Baikal", -109.0, 54.3},
        {"Balkhash", -74.0, 45.8},
        {"Caspian", -51.0, 42.0},
    };
    for (const auto& lake : lakes) {
        SCOPED_TRACE(lake.name);
        const std::vector<size_t>* found = nullptr;
        for (const auto& water : wholeWaters())
            for (size_t i : water)
                if (!lakePieces()[i].island && inside(lakePieces()[i].ring, lake.lon, lake.lat))
                    found = &water;
        ASSERT_NE(found, nullptr) << "no water there";
        for (int32_t s : scaleSteps)
            for (size_t i : *found)
                EXPECT_TRUE(crv::innerWaterPartShown(lakePieces()[i].span, s)) << "scale " << s;
    }
}
