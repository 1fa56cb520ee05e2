// The data tool's check of the delivered routes, on a small made-up map: a
// leg keeps to the coast's water or within 500 m of a drawn canal line, and
// each waypoint and each leg that leaves it is named with where it does.
#include "coast_water.h"
#include "harbour_water.h"
#include "river_lines.h"
#include "route_files.h"
#include "route_water.h"

#include "core/module1.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace mkdata;

namespace {

RouteEntry routeOf(const char* title, std::vector<RouteWaypoint> waypoints)
{
    RouteEntry r;
    r.title = QString::fromLatin1(title);
    r.waypoints = std::move(waypoints);
    return r;
}

RouteWaypoint at(const char* name, double lat, double lon)
{
    return {QString::fromLatin1(name), lat, lon, crv::FairwayWaypoint};
}

}  // namespace

TEST(RouteWater, LegsKeepToTheCoastsWaterOrByADrawnCanal)
{
    // An island of one degree (10 to 11 E, 50 to 51 N) with a canal drawn
    // across it along 50.5 N.
    ShorePolygon island;
    island.level = 1;
    island.ring = {{10, 50}, {11, 50}, {11, 51}, {10, 51}};
    const std::vector<ShorePolygon> polygons = {island};
    const CoastWater coast(polygons);
    const RiverLines rivers({{{10.0, 50.5}, {11.0, 50.5}}});
    const HarbourWater water(coast, rivers);

    const struct {
        const char* what;
        RouteEntry route;
        QStringList faults;  // the start of each reported line
    } cases[] = {
        {"through the canal, 300 m beside its line",
         routeOf("Canal", {at("West", 50.5, 9.9), at("Middle", 50.5027, 10.5), at("East", 50.5, 11.1)}),
         {}},
        {"across the island south of the canal",
         routeOf("Across", {at("West", 50.2, 9.9), at("East", 50.2, 11.1)}),
         {"Across: leg West -> East leaves the water 7.3 km after West (50.2005 N 10.0025 E"}},
        {"700 m beside the canal line",
         routeOf("Beside", {at("West", 50.5, 9.9), at("Bank", 50.5063, 10.5), at("East", 50.5, 11.1)}),
         {"Beside: waypoint Bank (50.5063 N 10.5000 E) lies off the water",
          "Beside: leg West -> Bank leaves the water", "Beside: leg Bank -> East leaves the water"}},
        {"round the island, far out at sea",
         routeOf("Round", {at("South-west", 49.9, 9.9), at("Far east", 49.0, 30.0), at("North", 52.0, 10.5)}),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer timer;
        timer.start();
        const QStringList faults = routesOffTheWater({c.route}, water);
        // Bounds a check that would walk a long way along each leg; the
        // sanitizer build on a loaded machine takes a few seconds.
        EXPECT_LT(timer.elapsed(), 30000);
        ASSERT_EQ(faults.size(), c.faults.size()) << faults.join(" | ").toStdString();
        for (qsizetype i = 0; i < faults.size(); ++i)
            EXPECT_TRUE(faults[i].startsWith(c.faults[i])) << faults[i].toStdString();
    }
}
