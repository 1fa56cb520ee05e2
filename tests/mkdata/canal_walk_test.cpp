// Both ends of every delivered ship canal lead to the sea over what the
// map draws at the world view: the sea, the lakes drawn at every scale, the
// lines of the largest rivers (rivers, channels, the other canals), and the
// lakes the world view leaves out, which a ship crosses from one drawn line
// to the next (the Göta Canal's Vättern, Boren and Roxen). A canal's own
// line does not count for its ends: the Saimaa Canal's bold line ended
// 7 km short of the Vyborg Bay, the Trollhätte Canal's at Kungälv 12 km
// from the sea, and no drawn line led from the Sacramento Deep Water Ship
// Channel to San Francisco Bay.
#include "channels.h"
#include "data_folder.h"
#include "delivered_water.h"
#include "gshhg_bins.h"
#include "river_lines.h"

#include "map/flat_renderer.h"
#include "map/map_records.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

using namespace mkdata;
using namespace crvtest;

namespace {

// How near a line or a shore a point counts as on it.
constexpr double walkReachKm = 0.5;
// The world view's scale.
constexpr int32_t worldScale = 1;

// The inner waters by innerShoreParts()' order: whether the world view
// draws each, and the lakes it leaves out joined across the cells' borders
// into one number each (-1 for an island or a drawn water).
struct WorldLakes {
    std::vector<bool> drawn;
    std::vector<int> group;
    std::vector<ShoreBox> groupBox;
};

bool walkCellEdge(float v) { return std::fabs(std::remainder(double(v), 15.0)) < 1e-4; }

const WorldLakes& worldLakes()
{
    static const WorldLakes lakes = [] {
        crv::RecordReader ri(readDataFile(QStringLiteral("wlR")), QStringLiteral("wlR"));
        const auto records = crv::readCoastIndex(ri);
        WorldLakes w;
        for (const auto& rec : records)
            for (int32_t k = rec.parts.lowerBound; k <= rec.parts.upperBound(); ++k)
                w.drawn.push_back(crv::innerWaterPartShown(crv::innerWaterSpan(rec.parts.at(k)), worldScale));
        const auto& parts = innerShoreParts();
        EXPECT_EQ(parts.size(), w.drawn.size());
        // Pieces of one water meet at points on the cells' borders.
        std::vector<int> root(parts.size());
        std::iota(root.begin(), root.end(), 0);
        auto find = [&](int i) {
            while (root[size_t(i)] != i)
                i = root[size_t(i)] = root[size_t(root[size_t(i)])];
            return i;
        };
        std::map<std::pair<float, float>, int> atBorder;
        for (size_t i = 0; i < parts.size() && i < w.drawn.size(); ++i) {
            if (parts[i].part->island || w.drawn[i])
                continue;
            for (const crv::GeoPoint& g : parts[i].part->points)
                if (walkCellEdge(g.lon) || walkCellEdge(g.lat)) {
                    const auto [it, added] = atBorder.insert({{g.lon, g.lat}, int(i)});
                    if (!added)
                        root[size_t(find(int(i)))] = find(it->second);
                }
        }
        w.group.assign(parts.size(), -1);
        std::map<int, int> numbers;
        for (size_t i = 0; i < parts.size() && i < w.drawn.size(); ++i) {
            if (parts[i].part->island || w.drawn[i])
                continue;
            const auto [it, added] = numbers.insert({find(int(i)), int(numbers.size())});
            w.group[i] = it->second;
            if (added)
                w.groupBox.push_back(parts[i].box);
            ShoreBox& b = w.groupBox[size_t(it->second)];
            b.west = std::max(b.west, parts[i].box.west);
            b.east = std::min(b.east, parts[i].box.east);
            b.south = std::min(b.south, parts[i].box.south);
            b.north = std::max(b.north, parts[i].box.north);
        }
        return w;
    }();
    return lakes;
}

constexpr int walkLand = -2;
constexpr int walkGoal = -1;  // the sea or a water drawn at every scale

// What lies at the point (east positive): land, the goal, or a lake the
// world view leaves out (its number).
int walkWaterAt(LonLat p)
{
    const double lon = -p.lon, lat = p.lat;
    if (!liesOnWater(lon, lat))
        return walkLand;
    const auto& parts = innerShoreParts();
    const WorldLakes& lakes = worldLakes();
    // The innermost water holding it: a pond on an island in a lake.
    int best = -1;
    double bestArea = 0;
    for (size_t i = 0; i < parts.size() && i < lakes.drawn.size(); ++i) {
        const ShoreBox& b = parts[i].box;
        if (parts[i].part->island || lon > b.west || lon < b.east || lat < b.south || lat > b.north ||
            !inside(parts[i].part->points, lon, lat))
            continue;
        const double area = (b.west - b.east) * (b.north - b.south);
        if (best < 0 || area < bestArea) {
            best = int(i);
            bestArea = area;
        }
    }
    return best < 0 || lakes.drawn[size_t(best)] ? walkGoal : lakes.group[size_t(best)];
}

// What lies within walkReachKm of the point: the point and two rings of
// eight around it.
std::set<int> walkWatersNear(LonLat p)
{
    std::set<int> out{walkWaterAt(p)};
    for (const double r : {0.5, 1.0}) {
        const double dLat = r * walkReachKm / 111.2, dLon = dLat / std::cos(p.lat * M_PI / 180);
        for (int k = 0; k < 8; ++k)
            out.insert(walkWaterAt({p.lon + dLon * std::cos(k * M_PI / 4), p.lat + dLat * std::sin(k * M_PI / 4)}));
    }
    out.erase(walkLand);
    return out;
}

// Whether the walk from `from` reaches the goal without the lines that run
// along `course` only; `followed` counts the lines it took.
bool walkToTheSea(LonLat from, const std::vector<LonLat>& course, int& followed)
{
    const RiverLines& lines = deliveredLargestRiverLines();
    const RiverLines own({course});
    auto ownLine = [&](uint32_t l) {
        for (const LonLat& q : lines.line(l))
            if (own.kmToLine(q, walkReachKm) > walkReachKm)
                return false;
        return true;
    };
    std::vector<char> lineSeen(lines.lineCount(), 0);
    std::set<int> lakeSeen;
    std::deque<std::pair<bool, uint32_t>> queue;  // (a lake, its number) or (a line, its number)
    std::vector<uint32_t> near;
    // Takes what lies at a point; true at the goal.
    auto visit = [&](LonLat p) {
        for (int w : walkWatersNear(p)) {
            if (w == walkGoal)
                return true;
            if (lakeSeen.insert(w).second)
                queue.push_back({true, uint32_t(w)});
        }
        lines.linesWithin(p, walkReachKm, near);
        for (uint32_t l : near)
            if (!lineSeen[l]) {
                lineSeen[l] = 1;
                if (!ownLine(l))
                    queue.push_back({false, l});
            }
        return false;
    };
    followed = 0;
    if (visit(from))
        return true;
    // A bound far above any canal's way to the sea, against a walk over a continent's rivers.
    constexpr int mostLines = 3000;
    while (!queue.empty() && followed < mostLines) {
        const auto [lake, n] = queue.front();
        queue.pop_front();
        if (!lake) {
            ++followed;
            for (const LonLat& p : lines.line(n))
                if (visit(p))
                    return true;
            continue;
        }
        // The lines that come to the lake's shore.
        const ShoreBox& b = worldLakes().groupBox[n];
        const double m = 0.02;
        for (uint32_t l = 0; l < lines.lineCount(); ++l) {
            if (lineSeen[l])
                continue;
            for (const LonLat& p : lines.line(l)) {
                if (-p.lon > b.west + m || -p.lon < b.east - m || p.lat < b.south - m || p.lat > b.north + m)
                    continue;
                if (walkWatersNear(p).count(int(n))) {
                    lineSeen[l] = 1;
                    if (!ownLine(l))
                        queue.push_back({false, l});
                    break;
                }
            }
        }
    }
    return false;
}

}  // namespace

TEST(DeliveredShipCanals, BothEndsLeadToTheSeaOverWhatTheWorldViewDraws)
{
    const std::vector<Channel> canals =
        loadChannelTable(QStringLiteral(CRV_DATA_TABLES "/ship_canals.txt"), ChannelTableKind::ShipCanals);
    ASSERT_GE(canals.size(), 14u);
    for (const Channel& c : canals) {
        std::vector<LonLat> course;
        for (const ChannelPoint& p : c.points)
            course.push_back(p.at);
        for (const ChannelPoint* end : {&c.points.front(), &c.points.back()}) {
            SCOPED_TRACE((c.name + QStringLiteral(" at ") + end->name).toStdString());
            int followed = 0;
            EXPECT_TRUE(walkToTheSea(end->at, course, followed)) << followed << " lines followed";
        }
    }
}
