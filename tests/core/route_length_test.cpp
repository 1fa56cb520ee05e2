// The length of a stretch of the trip: the sum of its legs in sea miles or
// km, the dragged waypoints placed at the pointer first, bad indices skipped.
#include "core/route_length.h"

#include "core/geo/great_circle.h"
#include "core/settings_state.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <vector>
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

TEST_F(RouteLengthTest, TheLengthWhileDraggingIsTheTripsWithTheMovingWaypointsAtThePointer)
{
    // Six waypoints along the equator one degree apart.
    tripHeader.count = 6;
    tripWaypoints.assign(8, TripWaypoint{});
    for (int i = 1; i <= 6; ++i)
        tripWaypoints[size_t(i)].lon = float(i);
    const std::vector<TripWaypoint> stored = tripWaypoints;
    const GeoPoint pointer{3.5f, 2.f};
    // The expected length: the trip with those waypoints moved, summed as a whole.
    auto expected = [&](std::vector<int> moved) {
        std::vector<TripWaypoint> copy = stored;
        for (int i : moved) {
            copy[size_t(i)].lon = pointer.lon;
            copy[size_t(i)].lat = pointer.lat;
        }
        float sum = 0;
        for (int i = 1; i < 6; ++i)
            sum += getDistance(copy[size_t(i)].lon, copy[size_t(i)].lat, copy[size_t(i) + 1].lon,
                               copy[size_t(i) + 1].lat);
        return sum;
    };
    struct Case {
        const char* name;
        std::vector<int16_t> selection;  // entries 1..n
        std::vector<int> moved;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"the first", {1}, {1}},
        {"one inside", {3}, {3}},
        {"the last", {6}, {6}},
        {"two side by side", {3, 4}, {3, 4}},
        {"two apart, given backwards", {5, 2}, {2, 5}},
        {"repeated and beyond the trip", {4, 4, 9, 0, -2}, {4}},
    };
    DraggedRouteLength length;
    // The same object serves every case: its kept sum follows the selection.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::array<int16_t, 301> sel{};
            std::copy(c.selection.begin(), c.selection.end(), sel.begin() + 1);
            const QString text = length.text(6, int(c.selection.size()), sel, pointer, false, QStringLiteral("0.000"));
            EXPECT_NEAR(text.toDouble(), expected(c.moved), 0.002) << text.toStdString();
            EXPECT_EQ(tripWaypoints, stored);  // the trip is only read
        }
    // A trip that changed its count is summed again.
    tripHeader.count = 3;
    std::array<int16_t, 301> sel{};
    sel[1] = 2;
    EXPECT_NEAR(length.text(3, 1, sel, pointer, false, QStringLiteral("0.000")).toDouble(),
                getDistance(1, 0, 3.5f, 2) + getDistance(3.5f, 2, 3, 0), 0.002);
    unitSettings.distUnit = QStringLiteral("km");
    EXPECT_TRUE(length.text(3, 1, sel, pointer, true, QStringLiteral("0")).endsWith(QStringLiteral(" km ")));
}
