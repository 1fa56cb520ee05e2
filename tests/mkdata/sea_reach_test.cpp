// Every large and medium port is reached from the sea over the water the
// delivered map draws: the coast data's sea and lakes, and the river, canal
// and ship channel lines of its river file. The way is followed here from
// the delivered files alone: a lake or a line is reached where it comes
// within 500 m of the sea's shore or of a lake or line already reached, or
// where a line's end lies on the sea; a lake, however large, that reaches
// the sea only over land is not.
#include "data_folder.h"
#include "delivered_water.h"
#include "place_sources.h"
#include "port_index.h"
#include "river_lines.h"
#include "segment_grid.h"

#include "placedb/place_records.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <optional>
#include <queue>
#include <string>
#include <vector>

using namespace crvtest;

namespace {

constexpr double reachKm = 0.5;  // a line or a lake this near is one water with the other
constexpr double portReachKm = 3;  // a port this near the coast's water lies at it
constexpr double wideWaterKm = 20;  // a line's end on the water: the nearest shore within this tells which
// A gap between two waters of a way that a user sees: a pixel at the
// largest scale (200,000: 1,111 pixels to the degree).
constexpr double seenGapKm = 0.1;

// The water of the delivered map as a graph: node 0 the sea, then the
// lakes (the lake file's parts that are no islands), then the lines.
class DeliveredWaters {
public:
    DeliveredWaters()
    {
        // The shores without the parts' edges along the 15-degree cells,
        // which are no shore: runs of edges between them.
        auto addShores = [&](const std::vector<ShorePart>& parts, bool lakes) {
            for (const ShorePart& shore : parts) {
                const OutlinePart& part = *shore.part;
                if (lakes && part.island)
                    continue;
                const int node = lakes ? int(++lakeCount_) : 0;
                const auto& pts = part.points;
                const size_t n = pts.size();
                if (n < 3)
                    continue;
                auto border = [&](size_t i) {
                    const crv::GeoPoint a = pts[i], b = pts[(i + 1) % n];
                    auto onCell = [](double v) { return std::fabs(std::remainder(v, 15.0)) < 1e-4; };
                    return (a.lon == b.lon && onCell(a.lon)) || (a.lat == b.lat && onCell(a.lat));
                };
                size_t start = 0;
                while (start < n && !border(start))
                    ++start;
                const bool noBorder = start == n;
                std::vector<mkdata::LonLat> run;
                for (size_t k = 0; k <= n; ++k) {
                    const size_t i = (start + k) % n;
                    if (!noBorder && border(i)) {
                        if (run.size() >= 2)
                            addRun(std::move(run), node);
                        run.clear();
                        continue;
                    }
                    if (run.empty())
                        run.push_back(east(pts[i]));
                    run.push_back(east(pts[(i + 1) % n]));
                }
                if (run.size() >= 2)
                    addRun(std::move(run), node);
            }
        };
        addShores(landShoreParts(), false);
        addShores(innerShoreParts(), true);
        grid_.finish();
        const mkdata::RiverLines& lines = deliveredRiverLines();
        links_.assign(1 + lakeCount_ + lines.lineCount(), {});

        std::vector<mkdata::SegmentGrid::Hit> hits;
        // Lakes by the sea's shore or by each other.
        for (uint32_t r = 0; r < runs_.size(); ++r) {
            if (runNode_[r] == 0)
                continue;
            for (const mkdata::LonLat& q : runs_[r]) {
                grid_.within(q, reachKm, hits);
                for (const auto& h : hits)
                    if (runNode_[h.line] != runNode_[r])
                        link(runNode_[r], runNode_[h.line], q, h.km);
            }
        }
        // Lines by the shores, on the water at an end, or joined at an end
        // to another line.
        std::vector<uint32_t> near;
        for (size_t l = 0; l < lines.lineCount(); ++l) {
            const int node = lineNode(l);
            const auto& pts = lines.line(l);
            for (size_t k = 0; k < pts.size(); ++k) {
                const mkdata::LonLat q = pts[k];
                grid_.within(q, reachKm, hits);
                // A point on the water is on the water of the shore beside it.
                const bool onWater = !hits.empty() && liesOnWater(-q.lon, q.lat);
                for (const auto& h : hits)
                    link(node, runNode_[h.line], q, onWater ? 0 : h.km);
                if (k != 0 && k + 1 != pts.size())
                    continue;
                if (hits.empty())
                    if (const auto w = waterOn(q))
                        link(node, *w, q, 0);
                lines.linesWithin(q, reachKm, near);
                for (uint32_t other : near)
                    if (other != l)
                        link(node, lineNode(other), q, lineKm(q, other));
            }
        }

        // From the sea, breadth first: each water with the one it is
        // reached from and where.
        from_.assign(links_.size(), -1);
        at_.assign(links_.size(), {});
        std::deque<int> queue{0};
        from_[0] = 0;
        while (!queue.empty()) {
            const int w = queue.front();
            queue.pop_front();
            for (const auto& [other, where, km] : links_[size_t(w)])
                if (from_[size_t(other)] < 0) {
                    from_[size_t(other)] = w;
                    at_[size_t(other)] = where;
                    queue.push_back(other);
                }
        }

        // From the sea, the ways with the fewest gaps a user sees, then the
        // fewest steps.
        gapLink_.assign(links_.size(), nullptr);
        gapFrom_.assign(links_.size(), -1);
        gapCost_.assign(links_.size(), std::numeric_limits<double>::infinity());
        using Step = std::pair<double, int>;
        std::priority_queue<Step, std::vector<Step>, std::greater<>> steps;
        gapCost_[0] = 0;
        steps.push({0, 0});
        while (!steps.empty()) {
            const auto [cost, w] = steps.top();
            steps.pop();
            if (cost > gapCost_[size_t(w)])
                continue;
            for (const Link& link : links_[size_t(w)]) {
                const double next = cost + (link.km > seenGapKm ? 1e6 : 0) + 1;
                if (next < gapCost_[size_t(link.to)]) {
                    gapCost_[size_t(link.to)] = next;
                    gapLink_[size_t(link.to)] = &link;
                    gapFrom_[size_t(link.to)] = w;
                    steps.push({next, link.to});
                }
            }
        }
    }

    // Where the way from the point (east positive) reaches the sea: the
    // point it leaves the last lake or line at; none when the point lies at
    // no water the sea reaches.
    std::optional<mkdata::LonLat> wayToTheSea(mkdata::LonLat p) const
    {
        const std::vector<int> waters = watersAt(p);
        // The water nearest the sea in steps.
        int best = -1;
        size_t bestSteps = std::numeric_limits<size_t>::max();
        for (int w : waters) {
            if (from_[size_t(w)] < 0)
                continue;
            size_t steps = 0;
            for (int x = w; x != 0; x = from_[size_t(x)])
                ++steps;
            if (steps < bestSteps || (steps == bestSteps && w < best)) {
                best = w;
                bestSteps = steps;
            }
        }
        if (best < 0)
            return std::nullopt;
        if (best == 0)
            return p;
        int w = best;
        while (from_[size_t(w)] != 0)
            w = from_[size_t(w)];
        return at_[size_t(w)];
    }

    // The gaps a user sees at the largest scale on the way from the
    // point's water to the sea: where two waters of the way come within
    // the reach of each other without meeting (a line that ends short of a
    // lake's shore or of another line), on the way with the fewest such
    // gaps. Each names the waters and where the gap lies.
    QStringList gapsOnTheWay(mkdata::LonLat p) const
    {
        int best = -1;
        for (int w : watersAt(p))
            if (gapCost_[size_t(w)] < std::numeric_limits<double>::infinity() &&
                (best < 0 || gapCost_[size_t(w)] < gapCost_[size_t(best)]))
                best = w;
        QStringList gaps;
        for (int w = best; w > 0; w = gapFrom_[size_t(w)]) {
            const Link& link = *gapLink_[size_t(w)];
            if (link.km > seenGapKm)
                gaps << QStringLiteral("%1 km between %2 and %3 at %4 %5")
                            .arg(link.km, 0, 'f', 2)
                            .arg(waterName(gapFrom_[size_t(w)]), waterName(w))
                            .arg(link.where.lat, 0, 'f', 4)
                            .arg(link.where.lon, 0, 'f', 4);
        }
        return gaps;
    }

private:
    QString waterName(int w) const
    {
        if (w == 0)
            return QStringLiteral("the sea");
        if (size_t(w) <= lakeCount_)
            return QStringLiteral("a lake");
        const auto& pts = deliveredRiverLines().line(size_t(w) - 1 - lakeCount_);
        return QStringLiteral("the line from %1 %2 to %3 %4")
            .arg(pts.front().lat, 0, 'f', 4)
            .arg(std::remainder(pts.front().lon, 360.0), 0, 'f', 4)
            .arg(pts.back().lat, 0, 'f', 4)
            .arg(std::remainder(pts.back().lon, 360.0), 0, 'f', 4);
    }
    // The waters a port at the point lies at.
    std::vector<int> watersAt(mkdata::LonLat p) const
    {
        std::vector<int> waters;
        std::vector<mkdata::SegmentGrid::Hit> hits;
        grid_.within(p, portReachKm, hits);
        for (const auto& h : hits)
            waters.push_back(runNode_[h.line]);
        if (const auto w = waterOn(p))
            waters.push_back(*w);
        std::vector<uint32_t> near;
        deliveredRiverLines().linesWithin(p, reachKm, near);
        for (uint32_t l : near)
            waters.push_back(lineNode(l));
        return waters;
    }
    static mkdata::LonLat east(crv::GeoPoint g) { return {-double(g.lon), double(g.lat)}; }
    void addRun(std::vector<mkdata::LonLat> run, int node)
    {
        runs_.push_back(std::move(run));
        runNode_.push_back(node);
        grid_.addLine(runs_.back(), false);
    }
    int lineNode(size_t line) const { return int(1 + lakeCount_ + line); }
    void link(int a, int b, mkdata::LonLat where, double km)
    {
        if (a == b)
            return;
        links_[size_t(a)].push_back({b, where, km});
        links_[size_t(b)].push_back({a, where, km});
    }
    // Kilometres from the point to a line of the delivered river file.
    static double lineKm(mkdata::LonLat q, uint32_t line)
    {
        const auto& pts = deliveredRiverLines().line(line);
        double best = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const mkdata::LocalXy a = mkdata::localKm(q, pts[i]), b = mkdata::localKm(q, pts[i + 1]);
            const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
            const double t = len > 0 ? std::clamp(-(a.x * dx + a.y * dy) / len, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(a.x + t * dx, a.y + t * dy));
        }
        return best;
    }
    // The water a point on the water lies on: the sea where the nearest
    // shore is a land's, else that lake.
    std::optional<int> waterOn(mkdata::LonLat p) const
    {
        mkdata::SegmentGrid::Hit h;
        if (!grid_.nearest(p, wideWaterKm, h)) {
            if (liesOnWater(-p.lon, p.lat))
                return 0;
            return std::nullopt;
        }
        if (!liesOnWater(-p.lon, p.lat))
            return std::nullopt;
        return runNode_[h.line];
    }

    std::deque<std::vector<mkdata::LonLat>> runs_;  // the grid keeps pointers to them
    std::vector<int> runNode_;
    size_t lakeCount_ = 0;
    mkdata::SegmentGrid grid_;
    struct Link {
        int to;
        mkdata::LonLat where;
        double km;  // between the two waters there: 0 where they meet
    };
    std::vector<std::vector<Link>> links_;
    std::vector<const Link*> gapLink_;
    std::vector<int> gapFrom_;
    std::vector<double> gapCost_;
    std::vector<int> from_;
    std::vector<mkdata::LonLat> at_;
};

const DeliveredWaters& deliveredWaters()
{
    static const DeliveredWaters waters;
    return waters;
}

double kmApart(mkdata::LonLat a, mkdata::LonLat b) { return mkdata::kmBetweenPorts(a.lon, a.lat, b.lon, b.lat); }

// The delivered ports by the Index numbers their descriptions name.
const QHash<QString, std::vector<crv::PlaceRecord>>& deliveredPortsByIndexNumber()
{
    static const QHash<QString, std::vector<crv::PlaceRecord>> ports = [] {
        const crv::PlaceDatabase& db = deliveredPortDatabase();
        QHash<QString, std::vector<crv::PlaceRecord>> out;
        for (int32_t i = 1; i <= db.count; ++i) {
            const crv::PlaceRecord& p = db.elements[size_t(i)];
            if (!indexNumberOf(p).isEmpty())
                out[indexNumberOf(p)].push_back(p);
        }
        return out;
    }();
    return ports;
}

// The large and medium ports of the Index as delivered: the ports under
// its number, and those taken to another source's point (the UN/LOCODE
// point of its code, within 20 km), each with its Index number; counts
// the Index's ports of which none is delivered.
struct DeliveredIndexPort {
    QString number;
    crv::PlaceRecord port;
};
std::vector<DeliveredIndexPort> largeAndMediumPorts(int& notDelivered)
{
    const auto csv = mkdata::readCsvRows(QStringLiteral(CRV_DATA_TABLES "/world_port_index.csv"));
    const QStringList& head = csv.at(0);
    const qsizetype number = head.indexOf("wpi"), size = head.indexOf("harbor_size"),
                    locode = head.indexOf("unlocode"), lat = head.indexOf("lat"), lon = head.indexOf("lon");
    std::vector<DeliveredIndexPort> out;
    notDelivered = 0;
    for (size_t r = 1; r < csv.size(); ++r) {
        if (csv[r][size] != "Large" && csv[r][size] != "Medium")
            continue;
        std::vector<crv::PlaceRecord> ports = deliveredPortsByIndexNumber().value(csv[r][number]);
        QString code = csv[r][locode];
        code.remove(u' ');
        if (ports.empty() && !code.isEmpty())
            for (int32_t i = 1; i <= deliveredPortDatabase().count; ++i)
                if (const crv::PlaceRecord& p = deliveredPortDatabase().elements[size_t(i)];
                    describesLocode(p, code) &&
                    kmApart({-p.lon, p.lat}, {csv[r][lon].toDouble(), csv[r][lat].toDouble()}) < 20)
                    ports.push_back(p);
        if (ports.empty())
            ++notDelivered;
        for (const crv::PlaceRecord& p : ports)
            out.push_back({csv[r][number], p});
    }
    return out;
}

}  // namespace

TEST(ReachFromTheSea, NamedPortsReachTheSeaWhereTheirWayLeadsOut)
{
    const struct {
        const char* number;
        const char* way;
        double lat, lon;  // where the way reaches the sea, east positive
    } ports[] = {
        {"2235", "Montreal: down the St. Lawrence to its estuary at Quebec City", 46.83, -71.19},
        {"2210", "Trois-Rivieres: down the St. Lawrence to Quebec City", 46.83, -71.19},
        {"3000", "Toronto: across Lake Ontario and down the St. Lawrence", 46.83, -71.19},
        {"4800", "Chicago: through the lakes and down the St. Lawrence", 46.83, -71.19},
        {"5460", "Duluth: through the lakes and down the St. Lawrence", 46.83, -71.19},
        {"57580", "Ho Chi Minh City: down the Saigon and the Long Tau", 10.44, 106.87},
    };
    for (const auto& port : ports) {
        SCOPED_TRACE(port.way);
        const auto& found = deliveredPortsByIndexNumber().value(QString::fromLatin1(port.number));
        ASSERT_FALSE(found.empty());
        for (const crv::PlaceRecord& p : found) {
            const auto reached = deliveredWaters().wayToTheSea({-p.lon, p.lat});
            ASSERT_TRUE(reached.has_value()) << p.city.toStdString() << " is not reached from the sea";
            EXPECT_LT(kmApart(*reached, {port.lon, port.lat}), 10) << reached->lat << " " << reached->lon;
        }
    }
}

// Every large and medium port of the Index lies at water the sea reaches,
// or is decided one by one (data/harbours.txt) with its reason: the ports
// under its number, and those taken to another source's point (the
// UN/LOCODE point of its code, within 20 km).
TEST(ReachFromTheSea, EveryLargeAndMediumPortIsReachedOrDecided)
{
    QHash<QString, QString> decided;
    for (const QString& line : mkdata::tableLines(QStringLiteral(CRV_DATA_TABLES "/harbours.txt"))) {
        const QStringList f = line.split(u'\t');
        if (f.size() == 3)
            decided.insert(f[0].trimmed(), f[2].trimmed());
    }
    int notDelivered = 0;
    const std::vector<DeliveredIndexPort> ports = largeAndMediumPorts(notDelivered);
    EXPECT_EQ(notDelivered, 0);
    EXPECT_GT(ports.size(), 500u);
    QStringList notReached;
    for (const DeliveredIndexPort& p : ports)
        if (!deliveredWaters().wayToTheSea({-p.port.lon, p.port.lat}) && !decided.contains(p.number))
            notReached << p.number + " " + p.port.city;
    EXPECT_TRUE(notReached.isEmpty()) << notReached.join(", ").toStdString();
}

// The way from every large and medium harbour to the sea shows no gap at
// the largest scale: where the way goes from one water to the next (a
// river's line into a lake, a channel onto a river's line) the two meet,
// where the data tool's rule of the reach (500 m) joined them before a
// user saw a gap of 300 to 450 m at the Drammensfjord and the St. Clair
// River. The failure lists each gap with the harbours whose way has it.
TEST(ReachFromTheSea, TheWayFromEveryLargeAndMediumHarbourToTheSeaHasNoGapAUserSees)
{
    int notDelivered = 0;
    QMap<QString, QStringList> harboursByGap;
    for (const DeliveredIndexPort& p : largeAndMediumPorts(notDelivered))
        for (const QString& gap : deliveredWaters().gapsOnTheWay({-p.port.lon, p.port.lat}))
            harboursByGap[gap] << p.port.city.trimmed();
    QStringList listed;
    for (auto it = harboursByGap.cbegin(); it != harboursByGap.cend(); ++it)
        listed << it.key() + " (" + it.value().join(", ") + ")";
    EXPECT_TRUE(listed.isEmpty()) << listed.size() << " gaps:\n" << listed.join("\n").toStdString();
}
