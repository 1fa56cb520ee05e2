// The size test of the inner waters over the delivered lake file: the pieces
// the data tool cuts a water into at its cells are joined again where their
// cut edges meet, and each water, so found whole, is drawn whole or not at
// all at every scale step, by the renderer's own rule. Every water of
// 15,000 km² or more is drawn at every step; the small waters the size
// test leaves out stay out (no piece counts more points than its whole
// water has). An island in a water is drawn exactly where its water is.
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
    // The middle of its first shore edge: inside the water or island that
    // holds the piece, never on a cell border.
    crv::GeoPoint shorePoint{};
    float west = 0, east = 0, south = 0, north = 0;  // west positive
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
                if (!cutRun && !p.shore) {
                    const crv::GeoPoint& a = points[size_t(first - 1)];
                    const crv::GeoPoint& b = points[size_t(first)];
                    p.shorePoint = {(a.lon + b.lon) / 2, (a.lat + b.lat) / 2};
                }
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
            p.west = p.east = p.ring.front().lon;
            p.south = p.north = p.ring.front().lat;
            for (const crv::GeoPoint& g : p.ring) {
                p.west = std::max(p.west, g.lon);
                p.east = std::min(p.east, g.lon);
                p.south = std::min(p.south, g.lat);
                p.north = std::max(p.north, g.lat);
            }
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

// The piece of the other kind (a water for an island, an island for a
// water) whose outline holds the point; -1 when none does.
int pieceHolding(bool island, double lon, double lat)
{
    const auto& pieces = lakePieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const LakePiece& p = pieces[i];
        if (p.island == island && lon <= p.west && lon >= p.east && lat >= p.south && lat <= p.north &&
            inside(p.ring, lon, lat))
            return int(i);
    }
    return -1;
}

// The whole water (or island) a piece belongs to.
const std::vector<size_t>& wholeOf(size_t piece)
{
    static const auto byPiece = [] {
        std::vector<size_t> out(lakePieces().size());
        for (size_t g = 0; g < wholeWaters().size(); ++g)
            for (size_t i : wholeWaters()[g])
                out[i] = g;
        return out;
    }();
    return wholeWaters()[byPiece[piece]];
}

// The whole water or island that holds another: the lake of an island, the
// island of a pond; null where none does.
const std::vector<size_t>* holderOf(const std::vector<size_t>& water)
{
    for (size_t i : water) {
        const LakePiece& p = lakePieces()[i];
        if (!p.shore)
            continue;
        const int h = pieceHolding(!p.island, p.shorePoint.lon, p.shorePoint.lat);
        return h < 0 ? nullptr : &wholeOf(size_t(h));
    }
    return nullptr;
}

// How many pieces of a whole water the size test draws at scale s.
int piecesShown(const std::vector<size_t>& water, int32_t s)
{
    int shown = 0;
    for (size_t i : water)
        shown += crv::innerWaterPartShown(lakePieces()[i].span, s);
    return shown;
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

// A water's piece is judged by no more points than its whole water has: a
// water cut into pieces counts as it would uncut (the pieces together hold
// its points and those of their cut edges), and a water drawn in one piece
// keeps its own span, so the small waters stay out at small scales.
TEST(LakeSizes, NoPieceCountsMorePointsThanItsWater)
{
    int smallLeftOut = 0;
    for (const auto& water : wholeWaters()) {
        if (lakePieces()[water.front()].island)
            continue;  // an island goes with its lake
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

// An island is land wherever its lake is drawn and drawn nowhere else: every
// piece of it, cut at a cell border or not, at exactly the scale steps of
// the water around it, so that the lake's fill never covers it and its
// shore never stands in land where the lake is left out. A pond on an
// island is drawn only where its island is. (The cut islands were judged by
// their own few points and left out below 5500, the uncut ones as well,
// in the Amur, the Lena, the Yangtze and every lake drawn at small scales.)
TEST(LakeSizes, EveryIslandIsDrawnExactlyWhereItsLakeIs)
{
    int islands = 0, cutIslands = 0, ponds = 0, unheld = 0;
    for (const auto& water : wholeWaters()) {
        const std::vector<size_t>* holder = holderOf(water);
        const bool island = lakePieces()[water.front()].island;
        if (!holder) {
            unheld += island;
            continue;
        }
        islands += island;
        cutIslands += island && water.size() > 1;
        ponds += !island;
        std::string wrongAt;
        for (int32_t s : scaleSteps) {
            const int shown = piecesShown(water, s), holderShown = piecesShown(*holder, s);
            const bool wrong = island ? shown != (holderShown > 0 ? int(water.size()) : 0) : shown > 0 && holderShown == 0;
            if (wrong)
                wrongAt += " " + std::to_string(s) + " (" + std::to_string(shown) + " drawn, " +
                           std::to_string(holderShown) + " of " + std::to_string(holder->size()) + " around it)";
        }
        if (!wrongAt.empty())
            ADD_FAILURE() << (island ? "the island at " : "the pond at ") << wholeWaterPlace(water) << " in "
                          << water.size() << " pieces (span " << lakePieces()[water.front()].span
                          << ", around it " << lakePieces()[holder->front()].span << ") at scale" << wrongAt;
    }
    std::printf("islands in waters: %d, %d of them cut into pieces; ponds on them: %d; islands in no water: %d\n",
                islands, cutIslands, ponds, unheld);
    EXPECT_GT(islands, 1000);
    EXPECT_GT(cutIslands, 10);
    EXPECT_LE(unheld, 2) << "every island lies in a water";
}

// The islands the map lost at small scales, each found by a point on it
// (west positive), are land at every scale step: their lakes are drawn at
// every one, and so is every piece of them.
TEST(LakeSizes, TheNamedIslandsAreDrawnAtEveryScale)
{
    const struct {
        const char* name;
        double lon, lat;
        size_t pieces;
    } islands[] = {
        {"the Door Peninsula north of Sturgeon Bay, north of 45° N", 87.2, 45.1, 2},
        {"the Door Peninsula north of Sturgeon Bay, south of 45° N", 87.3, 44.95, 2},
        {"Chambers Island in Green Bay", 87.35, 45.19, 1},
        {"the island in the Mekong's water by Phnom Penh", -105.17, 11.07, 2},
        {"Vozrozhdeniya in the Aral Sea", -59.18, 45.07, 2},
        {"Barsakelmes in the Aral Sea", -59.87, 45.63, 2},
        {"Kulaly in the Caspian Sea", -50.06, 45.04, 2},
        {"the Caspian's island at 50.3° E 45.04° N", -50.30, 45.04, 2},
    };
    for (const auto& island : islands) {
        SCOPED_TRACE(island.name);
        const int piece = pieceHolding(true, island.lon, island.lat);
        ASSERT_GE(piece, 0) << "no island there";
        const std::vector<size_t>& whole = wholeOf(size_t(piece));
        EXPECT_EQ(whole.size(), island.pieces);
        for (int32_t s : scaleSteps)
            EXPECT_EQ(piecesShown(whole, s), int(whole.size())) << "scale " << s;
    }
}
