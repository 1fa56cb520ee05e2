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
#include <algorithm>
#include <array>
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

namespace {

// A ship's way of the tables: a ship canal's course or a ship channel,
// which the map draws as a line of the largest rivers at every scale.
struct ShipWay {
    QString name;
    std::vector<LonLat> points;
    bool channel = false;  // its last point is its harbour
};

std::vector<ShipWay> shipWays()
{
    std::vector<ShipWay> ways;
    for (const bool channel : {false, true}) {
        const std::vector<Channel> table =
            channel ? loadChannelTable(QStringLiteral(CRV_DATA_TABLES "/channels.txt"))
                    : loadChannelTable(QStringLiteral(CRV_DATA_TABLES "/ship_canals.txt"), ChannelTableKind::ShipCanals);
        for (const Channel& c : table) {
            ShipWay w{c.name, {}, channel};
            for (const ChannelPoint& p : c.points)
                w.points.push_back(p.at);
            ways.push_back(std::move(w));
        }
    }
    return ways;
}

// Whether water the map draws at every scale (the sea, a lake the world
// view draws, which every larger scale draws too) lies within walkReachKm.
bool byWaterOfEveryScale(LonLat p)
{
    return walkWatersNear(p).count(walkGoal) > 0;
}

// Where a line of the largest rivers (east positive) ends: its first and
// last point, each with whether another such line meets it there.
struct LineEnd {
    LonLat at;
    bool meetsAnother = false;
};

// How near another line's edge an end counts as meeting it: the data tool
// draws an end within half a kilometre of a line on to it.
constexpr double endMeetsKm = 0.05;

std::vector<std::array<LineEnd, 2>> largestLineEnds(const RiverLines& lines)
{
    std::vector<std::array<LineEnd, 2>> ends(lines.lineCount());
    std::vector<uint32_t> near;
    for (uint32_t l = 0; l < lines.lineCount(); ++l)
        for (int e = 0; e < 2; ++e) {
            const LonLat p = e ? lines.line(l).back() : lines.line(l).front();
            lines.linesWithin(p, endMeetsKm, near);
            ends[l][size_t(e)] = {p, std::any_of(near.begin(), near.end(), [&](uint32_t m) { return m != l; })};
        }
    return ends;
}

double wayKm(LonLat a, LonLat b)
{
    const LocalXy d = localKm(a, b);
    return std::hypot(d.x, d.y);
}

QString placeOf(LonLat p)
{
    return QStringLiteral("%1 N %2 E").arg(p.lat, 0, 'f', 4).arg(p.lon, 0, 'f', 4);
}

}  // namespace

// The lines of the largest rivers the map draws along the ship canals and
// channels, over the whole delivered river file. They are drawn at every
// scale, so each must end where the map draws water at every scale (the
// world view's lakes and the sea; every larger scale draws those too), on
// another line of the largest rivers, or at the harbour a channel leads
// up to: no bold line along a ship's way stops in land. Each that fails is
// named by its way and place. Before the lakes on the ways were drawn at
// every scale, the Trollhätte Canal ended in land at Vänersborg and the
// Göta Canal's reaches at Sjötorp, Viken, Motala, Boren, Roxen and
// Asplången.
TEST(DeliveredShipWays, EveryBoldLineAlongAWayEndsInWaterOfEveryScaleOrOnAnother)
{
    const std::vector<ShipWay> ways = shipWays();
    ASSERT_GT(ways.size(), 40u);
    const RiverLines& bold = deliveredLargestRiverLines();
    const std::vector<std::array<LineEnd, 2>> ends = largestLineEnds(bold);
    QStringList wrong;
    int judged = 0;
    for (const ShipWay& way : ways) {
        const RiverLines course({way.points});
        for (uint32_t l = 0; l < bold.lineCount(); ++l) {
            const auto& line = bold.line(l);
            if (!std::all_of(line.begin(), line.end(), [&](LonLat p) { return course.kmToLine(p, walkReachKm) <= walkReachKm; }))
                continue;
            for (const LineEnd& end : ends[l]) {
                ++judged;
                const bool head = way.channel && wayKm(way.points.back(), end.at) <= walkReachKm;
                if (end.meetsAnother || head || byWaterOfEveryScale(end.at))
                    continue;
                wrong << QStringLiteral("%1: a bold line ends in land at %2").arg(way.name, placeOf(end.at));
            }
        }
        // The way's own ends; a channel's last point is its harbour.
        for (size_t e = 0; e < (way.channel ? 1u : 2u); ++e) {
            const LonLat end = e ? way.points.back() : way.points.front();
            ++judged;
            std::vector<uint32_t> near;
            bold.linesWithin(end, walkReachKm, near);
            const bool onAnother = std::any_of(near.begin(), near.end(), [&](uint32_t m) {
                const auto& line = bold.line(m);
                return !std::all_of(line.begin(), line.end(), [&](LonLat p) { return course.kmToLine(p, walkReachKm) <= walkReachKm; });
            });
            if (!onAnother && !byWaterOfEveryScale(end))
                wrong << QStringLiteral("%1: ends at %2 in land, where the map draws at some scale no water and no other bold line").arg(way.name, placeOf(end));
        }
    }
    std::printf("ends judged: %d\n", judged);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of them:\n  " << wrong.join(QStringLiteral("\n  ")).toStdString();
}

// The river file's own lines of the largest rivers that run beside a ship's
// way, coming by ways at two places or more (over the whole delivered
// file, joined end to end into networks): each network leads on to water
// the map draws at every scale, or one of its ends lies at a way, which
// leads on from there (the Seine's line at Tancarville, the channel's
// head). Else the bold line beside the ship's way shows a second way into
// land: the Sacramento's, bold from Shasta Lake past the Port of West
// Sacramento, at the ship channel's head, down to a stub below Rio Vista
// that ended 14 km from any water. (A river a way leads into at one place,
// as the Danube-Black Sea Canal into the Danube at Cernavodă, is the water
// the way joins.)
TEST(DeliveredShipWays, EveryLargestRiverBesideAWayLeadsToWaterOrEndsAtAWay)
{
    const std::vector<ShipWay> ways = shipWays();
    std::vector<std::vector<LonLat>> wayLines;
    for (const ShipWay& w : ways)
        wayLines.push_back(w.points);
    const RiverLines wayGrid(std::move(wayLines));
    auto byWay = [&](LonLat p) { return wayGrid.kmToLine(p, walkReachKm) <= walkReachKm; };
    const RiverLines& bold = deliveredLargestRiverLines();
    // The river's own lines: not those along a way from end to end.
    std::vector<uint32_t> own;
    for (uint32_t l = 0; l < bold.lineCount(); ++l)
        if (!std::all_of(bold.line(l).begin(), bold.line(l).end(), byWay))
            own.push_back(l);
    std::vector<std::vector<LonLat>> ownLines;
    for (uint32_t l : own)
        ownLines.push_back(bold.line(l));
    const RiverLines rivers(std::move(ownLines));
    std::vector<size_t> root(own.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](size_t k) {
        while (root[k] != k)
            k = root[k] = root[root[k]];
        return k;
    };
    const std::vector<std::array<LineEnd, 2>> ends = largestLineEnds(rivers);
    std::vector<uint32_t> near;
    for (uint32_t k = 0; k < rivers.lineCount(); ++k)
        for (const LineEnd& end : ends[k]) {
            rivers.linesWithin(end.at, endMeetsKm, near);
            for (uint32_t m : near)
                root[find(m)] = find(k);
        }
    struct Network {
        bool endsAtAWay = false, byWater = false;
        std::vector<LonLat> places;  // where it comes by a way, 5 km apart
    };
    std::map<size_t, Network> networks;
    for (uint32_t k = 0; k < rivers.lineCount(); ++k) {
        Network& net = networks[find(k)];
        for (const LineEnd& end : ends[k])
            net.endsAtAWay = net.endsAtAWay || (!end.meetsAnother && byWay(end.at));
        for (const LonLat& p : rivers.line(k))
            if (byWay(p) && std::none_of(net.places.begin(), net.places.end(), [&](LonLat q) { return wayKm(p, q) <= 5; }))
                net.places.push_back(p);
    }
    QStringList wrong;
    int judged = 0;
    for (auto& [top, net] : networks) {
        if (net.places.size() < 2 || net.endsAtAWay)
            continue;
        ++judged;
        for (uint32_t k = 0; k < rivers.lineCount() && !net.byWater; ++k)
            if (find(k) == top)
                net.byWater = std::any_of(rivers.line(k).begin(), rivers.line(k).end(), byWaterOfEveryScale);
        if (!net.byWater)
        {
            QStringList at;
            for (const LonLat& p : net.places)
                at << placeOf(p);
            wrong << QStringLiteral("the bold line beside the ship's ways at %1 leads to no water of every scale and ends at no way")
                         .arg(at.join(QStringLiteral(", ")));
        }
    }
    std::printf("networks beside a way at two places or more that end at none: %d\n", judged);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral("\n  ")).toStdString();
}
