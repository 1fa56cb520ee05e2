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
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace crvtest;

namespace {

constexpr double reachKm = 0.5;  // a line or a lake this near is one water with the other
constexpr double portReachKm = 3;  // a port this near the coast's water lies at it
constexpr double wideWaterKm = 20;  // a line's end on the water: the nearest shore within this tells which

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
                        link(runNode_[r], runNode_[h.line], q);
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
                for (const auto& h : hits)
                    link(node, runNode_[h.line], q);
                if (k != 0 && k + 1 != pts.size())
                    continue;
                if (hits.empty())
                    if (const auto w = waterOn(q))
                        link(node, *w, q);
                lines.linesWithin(q, reachKm, near);
                for (uint32_t other : near)
                    if (other != l)
                        link(node, lineNode(other), q);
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
            for (const auto& [other, where] : links_[size_t(w)])
                if (from_[size_t(other)] < 0) {
                    from_[size_t(other)] = w;
                    at_[size_t(other)] = where;
                    queue.push_back(other);
                }
        }
    }

    // Where the way from the point (east positive) reaches the sea: the
    // point it leaves the last lake or line at; none when the point lies at
    // no water the sea reaches.
    std::optional<mkdata::LonLat> wayToTheSea(mkdata::LonLat p) const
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

private:
    static mkdata::LonLat east(crv::GeoPoint g) { return {-double(g.lon), double(g.lat)}; }
    void addRun(std::vector<mkdata::LonLat> run, int node)
    {
        runs_.push_back(std::move(run));
        runNode_.push_back(node);
        grid_.addLine(runs_.back(), false);
    }
    int lineNode(size_t line) const { return int(1 + lakeCount_ + line); }
    void link(int a, int b, mkdata::LonLat where)
    {
        if (a == b)
            return;
        links_[size_t(a)].push_back({b, where});
        links_[size_t(b)].push_back({a, where});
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
    std::vector<std::vector<std::pair<int, mkdata::LonLat>>> links_;
    std::vector<int> from_;
    std::vector<mkdata::LonLat> at_;
};

const DeliveredWaters& deliveredWaters()
{
    static const DeliveredWaters waters;
    return waters;
}

double kmApart(mkdata::LonLat a, mkdata::LonLat b) { return mkdata::kmBetweenPorts(a.lon, a.lat, b.lon, b.lat); }

const crv::PlaceDatabase& deliveredPortDatabase()
{
    static const crv::PlaceDatabase db = [] {
        crv::RecordReader r(readDataFile("pl"), "pl");
        return crv::readPlaceDatabase(r);
    }();
    return db;
}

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
    const auto csv = mkdata::readCsvRows(QStringLiteral(CRV_DATA_TABLES "/world_port_index.csv"));
    ASSERT_GT(csv.size(), 3700u);
    const QStringList& head = csv.at(0);
    const qsizetype number = head.indexOf("wpi"), size = head.indexOf("harbor_size"),
                    locode = head.indexOf("unlocode"), lat = head.indexOf("lat"), lon = head.indexOf("lon");
    QHash<QString, QString> decided;
    for (const QString& line : mkdata::tableLines(QStringLiteral(CRV_DATA_TABLES "/harbours.txt"))) {
        const QStringList f = line.split(u'\t');
        if (f.size() == 3)
            decided.insert(f[0].trimmed(), f[2].trimmed());
    }
    int checked = 0;
    QStringList notReached;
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
        EXPECT_FALSE(ports.empty()) << csv[r][number].toStdString() << " is not delivered";
        for (const crv::PlaceRecord& p : ports) {
            ++checked;
            if (!deliveredWaters().wayToTheSea({-p.lon, p.lat}) && !decided.contains(csv[r][number]))
                notReached << csv[r][number] + " " + p.city;
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_TRUE(notReached.isEmpty()) << notReached.join(", ").toStdString();
}
