// The length of a stretch of the trip: the sum of its legs in sea miles or
// km, the dragged waypoints placed at the pointer first, bad indices skipped.
#include "core/route_length.h"

#include "core/settings_state.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace crv;

namespace {

struct RouteLengthTest : ::testing::Test {
    void SetUp() override
    {
        saved = QLocale();
        QLocale::setDefault(QLocale::c());
        resetSettingsState();
        tripHeader.count = 3;
        tripWaypoints.assign(4, TripWaypoint{});
        // One degree of latitude is 60.0425 sm.
        tripWaypoints[1].lat = 0;
        tripWaypoints[2].lat = 1;
        tripWaypoints[3].lat = 3;
    }
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

}  // namespace

TEST_F(RouteLengthTest, SumsTheLegsInTheDistanceUnit)
{
    std::array<int16_t, 301> none{};
    struct Case { const char* unit; int from, to; bool withUnit; const char* fmt; const char* text; };
    for (const Case& c : {Case{"sm", 1, 3, true, "0.0", "180.1 sm "}, Case{"sm", 1, 2, false, "0.00", "60.04"},
                          Case{"km", 1, 3, true, "0", "334 km "},  // 180.1275 x 1.852
                          Case{"KM", 2, 3, false, "0.0", "222.4"}, Case{"sm", 3, 3, false, "0.0", "0.0"},
                          Case{"sm", 3, 1, true, "0.0", "0.0 sm "},
                          // Legs beyond the waypoints are skipped.
                          Case{"sm", 2, 9, false, "0.0", "120.1"}, Case{"sm", -4, 2, false, "0.0", "60.0"}}) {
        unitSettings.distUnit = QString::fromLatin1(c.unit);
        EXPECT_EQ(getRouteLength(tripWaypoints, c.from, c.to, c.withUnit, QString::fromLatin1(c.fmt), 0, none,
                                 GeoPoint{50, 50}),
                  QString::fromLatin1(c.text))
            << c.unit << " " << c.from << " " << c.to;
    }
}

TEST_F(RouteLengthTest, DraggedWaypointsArePlacedAtThePointerFirst)
{
    unitSettings.distUnit = QStringLiteral("sm");
    std::array<int16_t, 301> sel{};
    sel[1] = 3;
    sel[2] = 17;  // no such waypoint: skipped
    sel[3] = 1;   // beyond n: left alone
    EXPECT_EQ(getRouteLength(tripWaypoints, 1, 3, false, QStringLiteral("0.0"), 2, sel, GeoPoint{0, 2}),
              QStringLiteral("120.1"));
    EXPECT_FLOAT_EQ(tripWaypoints[3].lat, 2);
    EXPECT_FLOAT_EQ(tripWaypoints[1].lat, 0);
    // The sum reads the trip's own waypoints whichever array is passed.
    std::vector<TripWaypoint> other(4);
    sel[1] = 2;
    EXPECT_EQ(getRouteLength(other, 1, 3, false, QStringLiteral("0.0"), 1, sel, GeoPoint{0, 10}),
              QStringLiteral("120.1"));
    EXPECT_FLOAT_EQ(other[2].lat, 10);
    EXPECT_FLOAT_EQ(tripWaypoints[2].lat, 1);
}
