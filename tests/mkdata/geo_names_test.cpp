// The delivered geographic names stand at their features, checked against
// the delivered coast data: the name of a sea, gulf, strait, channel, fjord
// or bay lies on water or within 10 km of it (a narrow strait or fjord may
// be closed in the coast data), the small ones within 30 km of a shore, the
// medium ones within 150 km; an island's name lies on land or within 30 km
// of it; and no feature is named twice ("Alderney Race" and "Race of
// Alderney").
#include "data_folder.h"

#include "map/geo_names_file.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <cmath>
#include <map>

using namespace crvtest;

namespace {

constexpr double kmPerDegree = 111.2;

enum class Kind { Water, Island, Canal, Other };
enum class Size { Large, Medium, Small };

Kind kindOf(int code)
{
    switch (code) {
    case 10: case 11: case 34: case 35: case 36: case 54: case 55: case 56:
        return Kind::Island;
    case 19: case 43: case 63:
        return Kind::Canal;
    case 2: case 4: case 30: case 50: case 14: case 38: case 58: case 16: case 40: case 60:
    case 18: case 42: case 62: case 20: case 44: case 64: case 22: case 46: case 66:
        return Kind::Water;
    default:
        return Kind::Other;
    }
}

Size sizeOf(int code)
{
    return code < 30 ? Size::Large : code < 50 ? Size::Medium : Size::Small;
}

// The coast data in cells of one degree: the shore's edges, to measure how
// far a point lies from the nearest shore, and the parts, to tell land.
class Coast {
public:
    Coast()
        : land_(loadOutlines("wclR", "wcl5ex", false)), waters_(loadOutlines("wlR", "wl5ex", true))
    {
        for (const auto* parts : {&land_, &waters_})
            for (const OutlinePart& p : *parts) {
                for (size_t i = 0, j = p.points.size() - 1; i < p.points.size(); j = i++)
                    addEdge(p.points[j], p.points[i]);
            }
        for (const OutlinePart& p : land_)
            landBoxes_.push_back(boxOf(p));
        for (const OutlinePart& p : waters_)
            waterBoxes_.push_back(boxOf(p));
    }

    // West-positive longitude, as the files store it.
    bool onLand(double lon, double lat) const
    {
        bool land = false;
        for (size_t i = 0; i < land_.size() && !land; ++i)
            land = contains(landBoxes_[i], lon, lat) && inside(land_[i].points, lon, lat);
        if (!land)
            return false;
        bool water = false, island = false;
        for (size_t i = 0; i < waters_.size(); ++i)
            if (contains(waterBoxes_[i], lon, lat) && inside(waters_[i].points, lon, lat))
                (waters_[i].island ? island : water) = true;
        return !water || island;
    }

    // Kilometres to the nearest shore, or `limit` when none is nearer.
    double shoreKm(double lon, double lat, double limit) const
    {
        const double k = std::max(std::cos(lat * M_PI / 180.0), 0.01);
        const int dLat = int(std::ceil(limit / kmPerDegree)) + 1;
        const int dLon = std::min(180, int(std::ceil(limit / kmPerDegree / k)) + 1);
        double best = limit;
        for (int y = cellOf(lat) - dLat; y <= cellOf(lat) + dLat; ++y)
            for (int x = cellOf(lon) - dLon; x <= cellOf(lon) + dLon; ++x) {
                const auto it = cells_.find(key(wrap(x), y));
                if (it == cells_.end())
                    continue;
                for (const Edge& e : it->second) {
                    const double ax = lonGap(e.a.lon, lon) * k, ay = e.a.lat - lat;
                    const double bx = lonGap(e.b.lon, lon) * k, by = e.b.lat - lat;
                    const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
                    const double t = len == 0 ? 0 : std::clamp(-(ax * dx + ay * dy) / len, 0.0, 1.0);
                    best = std::min(best, std::hypot(ax + t * dx, ay + t * dy) * kmPerDegree);
                }
            }
        return best;
    }

private:
    struct Edge {
        crv::GeoPoint a, b;
    };
    struct Box {
        double west, east, south, north;  // west >= east in west-positive degrees
    };
    static int cellOf(double deg) { return int(std::floor(deg)); }
    static int wrap(int x) { return ((x + 180) % 360 + 360) % 360 - 180; }
    static long key(int x, int y) { return long(x) * 1000 + y; }
    static double lonGap(double a, double b) { return std::remainder(a - b, 360.0); }
    static Box boxOf(const OutlinePart& p)
    {
        Box b{-1e9, 1e9, 1e9, -1e9};
        for (const crv::GeoPoint& g : p.points) {
            b.west = std::max(b.west, double(g.lon));
            b.east = std::min(b.east, double(g.lon));
            b.south = std::min(b.south, double(g.lat));
            b.north = std::max(b.north, double(g.lat));
        }
        return b;
    }
    static bool contains(const Box& b, double lon, double lat)
    {
        return lon <= b.west && lon >= b.east && lat >= b.south && lat <= b.north;
    }
    void addEdge(const crv::GeoPoint& a, const crv::GeoPoint& b)
    {
        if (std::fabs(a.lon - b.lon) > 180)
            return;  // the closing edge of a part drawn round the date line
        for (int y = cellOf(std::min(a.lat, b.lat)); y <= cellOf(std::max(a.lat, b.lat)); ++y)
            for (int x = cellOf(std::min(a.lon, b.lon)); x <= cellOf(std::max(a.lon, b.lon)); ++x)
                cells_[key(wrap(x), y)].push_back({a, b});
    }

    std::vector<OutlinePart> land_, waters_;
    std::vector<Box> landBoxes_, waterBoxes_;
    std::map<long, std::vector<Edge>> cells_;
};

const Coast& coast()
{
    static const Coast c;
    return c;
}

std::vector<crv::GeoName> deliveredNames()
{
    crv::RecordReader r(readDataFile("wwgeon"), "wwgeon");
    return crv::readGeoNames(r);
}

// What a name calls its feature apart from the kind of water: "Race of
// Alderney" and "Alderney Race" both give "alderney" and the kind "strait".
QString featureKey(const QString& name)
{
    static const std::map<QString, QString> kinds = {
        {"bay", "bay"}, {"gulf", "bay"}, {"bight", "bay"}, {"strait", "strait"}, {"straits", "strait"},
        {"race", "strait"}, {"channel", "strait"}, {"sound", "strait"}, {"passage", "strait"},
        {"narrows", "strait"}, {"fjord", "fjord"}, {"inlet", "fjord"}, {"loch", "fjord"}, {"lough", "fjord"}};
    QStringList words, kindWords;
    for (const QString& w : name.toLower().split(QRegularExpression("[^a-z0-9']+"), Qt::SkipEmptyParts)) {
        if (w == "of" || w == "the")
            continue;
        const auto it = kinds.find(w);
        (it == kinds.end() ? words : kindWords) << (it == kinds.end() ? w : it->second);
    }
    words.sort();
    kindWords.sort();
    kindWords.removeDuplicates();
    return words.join(u' ') + u'|' + kindWords.join(u' ');
}

double distanceKm(const crv::GeoName& a, const crv::GeoName& b)
{
    const double k = std::cos((a.lat + b.lat) / 2 * M_PI / 180.0);
    return std::hypot(std::remainder(a.lon - b.lon, 360.0) * k, a.lat - b.lat) * kmPerDegree;
}

}  // namespace

TEST(GeographicNames, StandAtTheirFeatures)
{
    const std::vector<crv::GeoName> names = deliveredNames();
    ASSERT_GT(names.size(), 800u);
    int checked = 0;
    for (const crv::GeoName& n : names) {
        SCOPED_TRACE(QStringLiteral("%1 (code %2) at %3 E %4 N")
                         .arg(n.name)
                         .arg(n.code)
                         .arg(-n.lon, 0, 'f', 2)
                         .arg(n.lat, 0, 'f', 2)
                         .toStdString());
        switch (kindOf(n.code)) {
        case Kind::Water: {
            if (coast().onLand(n.lon, n.lat)) {
                EXPECT_LT(coast().shoreKm(n.lon, n.lat, 10), 10) << "on land";
            }
            const double limit = sizeOf(n.code) == Size::Small ? 30 : sizeOf(n.code) == Size::Medium ? 150 : 1e9;
            if (limit < 1e9) {
                EXPECT_LT(coast().shoreKm(n.lon, n.lat, limit), limit) << "far from any shore";
            }
            ++checked;
            break;
        }
        case Kind::Island:
            // Islets under 0.5 km² are left out of the coast data.
            if (n.name != QLatin1String("Columbretes") && !coast().onLand(n.lon, n.lat)) {
                EXPECT_LT(coast().shoreKm(n.lon, n.lat, 30), 30) << "far from land";
            }
            ++checked;
            break;
        case Kind::Canal:
        case Kind::Other:
            break;
        }
    }
    EXPECT_GT(checked, 700);
}

TEST(GeographicNames, NameNoFeatureTwice)
{
    const std::vector<crv::GeoName> names = deliveredNames();
    std::vector<QString> keys;
    for (const crv::GeoName& n : names)
        keys.push_back(featureKey(n.name));
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            if (keys[i] == keys[j] && distanceKm(names[i], names[j]) < 100)
                ADD_FAILURE() << names[i].name.toStdString() << " and " << names[j].name.toStdString();
    // The key itself: the same strait in two spellings, two features of one town.
    EXPECT_EQ(featureKey("Alderney Race"), featureKey("Race of Alderney"));
    EXPECT_EQ(featureKey("Bay of Naples"), featureKey("Gulf of Naples"));
    EXPECT_NE(featureKey("Kiel Bay"), featureKey("Kiel Fjord"));
    EXPECT_NE(featureKey("Great Belt"), featureKey("Little Belt"));
}

// A name filed among the straits (the database's and the map's
// "Meeresstraßen") names a strait: one that calls itself a sea, a gulf or a
// bay belongs with those, unless its name says passage as well ("Moreton
// Bay Passage").
TEST(GeographicNames, StraitsNameStraits)
{
    static const QSet<QString> otherWater = {"sea", "gulf", "bay", "bight"};
    static const QSet<QString> straitWords = {"strait", "straits", "channel", "sound", "passage", "race", "narrows"};
    int straits = 0;
    for (const crv::GeoName& n : deliveredNames()) {
        if (n.code != 16 && n.code != 40 && n.code != 60)
            continue;
        ++straits;
        bool other = false, strait = false;
        for (const QString& w : n.name.toLower().split(QRegularExpression("[^a-z']+"), Qt::SkipEmptyParts)) {
            other = other || otherWater.contains(w);
            strait = strait || straitWords.contains(w);
        }
        EXPECT_FALSE(other && !strait) << n.name.toStdString() << " (code " << int(n.code) << ")";
    }
    EXPECT_GT(straits, 100);
}
