// The ports of the delivered port database lie on the water of the
// delivered coast data or at its shore, as a voyage's last leg should end:
// a port that the source puts at its town's centre has been moved onto the
// nearest water (a lake or river of the coast data within 15 km, else the
// sea within 50 km). Only ports farther from water stay on land.
#include "data_folder.h"

#include "placedb/place_records.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

using namespace crvtest;

namespace {

struct ShoreBox {
    double west, east, south, north;  // west-positive longitudes: west >= east
};

struct ShorePart {
    const OutlinePart* part;
    ShoreBox box;
};

std::vector<ShorePart> boxedParts(const std::vector<OutlinePart>& parts)
{
    std::vector<ShorePart> out;
    for (const OutlinePart& p : parts) {
        ShoreBox b{-1e9, 1e9, 1e9, -1e9};
        for (const crv::GeoPoint& g : p.points) {
            b.west = std::max(b.west, double(g.lon));
            b.east = std::min(b.east, double(g.lon));
            b.south = std::min(b.south, double(g.lat));
            b.north = std::max(b.north, double(g.lat));
        }
        out.push_back({&p, b});
    }
    return out;
}

const std::vector<ShorePart>& landShoreParts()
{
    static const std::vector<OutlinePart> parts = loadOutlines("wclR", "wcl5ex", false);
    static const std::vector<ShorePart> out = boxedParts(parts);
    return out;
}

// Lakes (and the rivers the coast data holds as lakes), the islands in
// them and the ponds on those islands.
const std::vector<ShorePart>& innerShoreParts()
{
    static const std::vector<OutlinePart> parts = loadOutlines("wlR", "wl5ex", true);
    static const std::vector<ShorePart> out = boxedParts(parts);
    return out;
}

// Land lies inside an odd number of the parts: land, lake, island, pond.
bool liesOnWater(double lon, double lat)
{
    int depth = 0;
    for (const auto* parts : {&landShoreParts(), &innerShoreParts()})
        for (const ShorePart& p : *parts)
            if (lon <= p.box.west && lon >= p.box.east && lat >= p.box.south && lat <= p.box.north &&
                inside(p.part->points, lon, lat))
                ++depth;
    return depth % 2 == 0;
}

bool onCellEdge(double v) { return std::fabs(std::remainder(v, 15.0)) < 1e-4; }

// Kilometres to the nearest shore of the parts within `reach`, infinite
// when none is. The parts are cut at the 15-degree cells; their edges along
// the cells' borders are no shore.
double shoreKm(const std::vector<ShorePart>& parts, double lon, double lat, double reach)
{
    const double k = std::cos(lat * M_PI / 180.0), kmPerDegree = 111.2;
    const double dLat = reach / kmPerDegree, dLon = reach / (kmPerDegree * k);
    double best = INFINITY;
    for (const ShorePart& p : parts) {
        if (p.box.west < lon - dLon || p.box.east > lon + dLon || p.box.north < lat - dLat ||
            p.box.south > lat + dLat)
            continue;
        const auto& pts = p.part->points;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const crv::GeoPoint a = pts[j], b = pts[i];
            if ((a.lon == b.lon && onCellEdge(a.lon)) || (a.lat == b.lat && onCellEdge(a.lat)))
                continue;
            const double ax = (a.lon - lon) * k, ay = a.lat - lat, bx = (b.lon - lon) * k, by = b.lat - lat;
            const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
            const double t = len == 0 ? 0 : std::clamp(-(ax * dx + ay * dy) / len, 0.0, 1.0);
            best = std::min(best, std::hypot(ax + t * dx, ay + t * dy) * kmPerDegree);
        }
    }
    return best <= reach ? best : INFINITY;
}

double kmApart(double lon1, double lat1, double lon2, double lat2)
{
    const double k = std::cos((lat1 + lat2) / 2 * M_PI / 180.0);
    return std::hypot((lon1 - lon2) * k, lat1 - lat2) * 111.2;
}

}  // namespace

TEST(PortsAtTheWater, EveryPortLiesOnTheWaterOrFarFromIt)
{
    crv::RecordReader r(readDataFile("pl"), "pl");
    const crv::PlaceDatabase ports = crv::readPlaceDatabase(r);
    ASSERT_GT(ports.count, 1500);
    for (int32_t i = 1; i <= ports.count; ++i) {
        const crv::PlaceRecord& p = ports.elements[size_t(i)];
        if (liesOnWater(p.lon, p.lat) || shoreKm(landShoreParts(), p.lon, p.lat, 1) <= 1 ||
            shoreKm(innerShoreParts(), p.lon, p.lat, 1) <= 1)
            continue;
        // Those that stay on land lie far from any water of the coast data:
        // dry ports, river ports of rivers it does not hold.
        const double sea = shoreKm(landShoreParts(), p.lon, p.lat, 50);
        const double inner = shoreKm(innerShoreParts(), p.lon, p.lat, 15);
        EXPECT_TRUE(std::isinf(sea) && std::isinf(inner))
            << p.description.toStdString() << " " << p.city.toStdString() << " at " << -p.lon << " E " << p.lat
            << " N lies on land, " << std::min(sea, inner) << " km from the water";
    }

    // Town centres in the source: on the water now, not far off.
    const struct {
        const char* locode;
        double lon, lat;  // the town's centre, east positive
        double within;  // km
    } towns[] = {
        {"USLAX", -118.244, 34.052, 40},  // 35 km inland from the port at San Pedro
        {"CAVAN", -123.121, 49.283, 5},
        {"USHOU", -95.35, 29.75, 50},
        {"ESBCN", 2.173, 41.385, 5},  // by a narrow harbour basin
        {"GBBRS", -2.588, 51.455, 15},
        {"DEHAM", 9.994, 53.551, 20},  // the coast data's Elbe ends below the port
    };
    for (const auto& t : towns) {
        SCOPED_TRACE(t.locode);
        int found = 0;
        for (int32_t i = 1; i <= ports.count; ++i) {
            const crv::PlaceRecord& p = ports.elements[size_t(i)];
            if (p.description != QStringLiteral("UN/LOCODE ") + t.locode)
                continue;
            ++found;
            EXPECT_TRUE(liesOnWater(p.lon, p.lat)) << -p.lon << " E " << p.lat << " N";
            EXPECT_LT(kmApart(-p.lon, p.lat, t.lon, t.lat), t.within);
        }
        EXPECT_EQ(found, 1);
    }
}
