// The current row and the map's marker: the flat and globe positions, the
// edges of the map picture, the marker's size, auto-centring only with a
// trip manager active, the empty row that leaves marker and selection, and
// the red number cell following the current row.
#include "trip_manager_fixture.h"

#include "map/ui/map_window.h"
#include "tripmanager/marker_position.h"

using namespace crv;
using crvtest::TripManagerTest;

namespace {

MapView flatView(int centralMeridian, int scale)
{
    MapView v;
    v.centralMeridian = int16_t(centralMeridian);
    v.scale = scale;
    return v;
}

TEST(MarkerPosition, FlatMapAcrossTheCentralMeridianAndTheEdgesOfThePicture)
{
    struct Case {
        const char* what;
        int meridian;
        float lon, lat;
        std::optional<QPointF> at;
    };
    const QSizeF size(1000, 500);
    const Case cases[] = {
        {"150 and -170: 40 degrees apart", 150, -170, 0, QPointF(500 - 500.0 / 180 * 40, 250)},
        {"-170 and 150: the other way", -170, 150, 0, QPointF(500 + 500.0 / 180 * 40, 250)},
        {"north of the middle", 0, 0, 36, QPointF(500, 150)},
        {"left edge exactly", 0, 180, 0, std::nullopt},
        {"top edge exactly", 0, 0, 90, std::nullopt},
        {"bottom edge exactly", 0, 0, -90, std::nullopt},
        {"just inside the right edge", 0, -179.5f, 0, QPointF(500 + 500.0 / 180 * 179.5, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = markerPoint(flatView(c.meridian, 500), true, c.lon, c.lat, size);
        ASSERT_EQ(p.has_value(), c.at.has_value());
        if (p) {
            EXPECT_NEAR(p->x(), c.at->x(), 0.01);
            EXPECT_NEAR(p->y(), c.at->y(), 0.01);
        }
    }
    // Exactly the width counts as outside too.
    MapView shifted = flatView(0, 500);
    shifted.offsetX = 500;
    EXPECT_FALSE(markerPoint(shifted, true, 0, 0, size).has_value());
}

TEST(MarkerPosition, GlobeHidesTheFarSideAndShowsTheHorizon)
{
    MapView v;
    v.globeRadius = 100;
    v.globeCenterX = 200;
    v.globeCenterY = 200;
    v.globeMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Longitude -180 lies on the x axis; the depth is R sin(lat).
    const auto horizon = globeMarkerPoint(v, -180, 0);
    ASSERT_TRUE(horizon.has_value());
    EXPECT_NEAR(horizon->x(), 300, 1e-3);
    EXPECT_NEAR(horizon->y(), 200, 1e-3);
    EXPECT_TRUE(globeMarkerPoint(v, -180, 30).has_value());
    EXPECT_FALSE(globeMarkerPoint(v, -180, -10).has_value());
    EXPECT_FALSE(markerPoint(v, false, -180, -10, QSizeF(400, 400)).has_value());
}

class TripManagerMarkerTest : public TripManagerTest {
protected:
    void SetUp() override
    {
        TripManagerTest::SetUp();
        flatMapView = -1;
        mapView = flatView(0, 500);
        screenMapStyle.circleSize = 3;
        map = std::make_unique<crv::main>();
        map->resize(1000, 500);
    }
    void TearDown() override
    {
        map.reset();
        TripManagerTest::TearDown();
    }
    std::unique_ptr<crv::main> map;
};

TEST_F(TripManagerMarkerTest, TheCurrentRowPlacesTheMarkerAndBecomesTheCurrentWaypoint)
{
    makeTrip(TripGridRole::MainTrip, 4);
    tripWaypoints[3].lon = -20;
    tripWaypoints[3].lat = 18;
    frmTrpM& tm = openFocused();
    int row = 3;
    tm.enterCellChanhge(row);
    ASSERT_TRUE(map->waypointMarker().has_value());
    EXPECT_NEAR(map->waypointMarker()->x(), 500 + 500.0 / 180 * 20, 0.01);
    EXPECT_NEAR(map->waypointMarker()->y(), 250 - 50, 0.01);
    EXPECT_DOUBLE_EQ(map->waypointMarkerDiameter(), 8);
    EXPECT_EQ(selection[1], 3);
    EXPECT_EQ(tm.grid()->rowHeader()->markerRow(), 2);

    // The insert-from trip manager moves the same marker to its own
    // waypoint; its row is no waypoint of the main trip, whose current
    // waypoint stays.
    makeTrip(TripGridRole::InsertFromTrip, 2);
    insertTripWaypoints[2].lon = 90;
    frmTrpM& insert = openFocused(TripGridRole::InsertFromTrip);
    row = 2;
    insert.enterCellChanhge(row);
    EXPECT_NEAR(map->waypointMarker()->x(), 250, 0.01);
    EXPECT_EQ(selection[1], 3);

    // Behind the edge of the map the marker hides; the row is still current.
    tripWaypoints[4].lon = 180;
    row = 4;
    tm.enterCellChanhge(row);
    EXPECT_FALSE(map->waypointMarker().has_value());
    EXPECT_EQ(selection[1], 4);
}

TEST_F(TripManagerMarkerTest, TheEmptyRowOfAnEmptyTripLeavesMarkerAndSelection)
{
    makeTrip(TripGridRole::MainTrip, 0);
    map->setWpMarker(QPointF(10, 10), 8);
    selection[1] = 7;
    frmTrpM& tm = openFocused();
    EXPECT_EQ(tm.markerRow(), 1);
    EXPECT_EQ(tm.grid()->rowHeader()->markerRow(), 0);
    EXPECT_EQ(map->waypointMarker(), QPointF(10, 10));
    EXPECT_EQ(selection[1], 7);
    EXPECT_TRUE(tm.grid()->isVisible());
}

TEST_F(TripManagerMarkerTest, AutoCentringOnlyWhileATripManagerIsActive)
{
    makeTrip(TripGridRole::MainTrip, 4);
    tripWaypoints[2].lon = -60;
    tripWaypoints[3].lon = 60;
    frmTrpM& tm = openFocused();
    struct Case {
        const char* what;
        bool on;
        QString active;
        bool centres;
    };
    const Case cases[] = {
        {"off", false, QStringLiteral("frmTrpM"), false},
        {"on, main trip manager active", true, QStringLiteral("frmTrpM"), true},
        {"on, insert-from trip manager active", true, QStringLiteral("insertTripManager"), true},
        {"on, the map active", true, QStringLiteral("main"), false},
    };
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tm.setAutoCentring(c.on);
        activeName = c.active;
        mapView = flatView(0, 500);
        row = row == 2 ? 3 : 2;
        int r = row;
        tm.enterCellChanhge(r);
        EXPECT_EQ(!(mapView == flatView(0, 500)), c.centres);
    }
}

}  // namespace
