// The marks over the map: what the database window shows on the map (a
// place, a name, the legs of a route file, or nothing for a file that
// cannot be read), the pulse of the fuel markers, and the current-waypoint
// marker's bounds and selection.
#include "core/error_report.h"
#include "map_pointer_fixture.h"
#include "trip/trip_file_io.h"

#include <QFile>

using namespace crv;
using namespace crvtest;

namespace {

class MapMarksTest : public MapPointerFixture {
protected:
    QString routeFile(int n)
    {
        DocumentHeader h;
        h.count = int16_t(n);
        std::vector<TripWaypoint> wps(size_t(n) + 1);
        for (int i = 1; i <= n; ++i) {
            wps[size_t(i)].lon = -10.f * float(i);
            wps[size_t(i)].lat = 5.f;
            wps[size_t(i)].name = QStringLiteral("R%1").arg(i);
            wps[size_t(i)].number = int16_t(i);
        }
        const QString path = QDir(dir.path()).filePath(QStringLiteral("route%1.dat").arg(n));
        EXPECT_TRUE(SaveDat(path, h, wps, nullptr, true));
        return path;
    }
    QString tag(float lon, float lat) const
    {
        return QString::number(lon).leftJustified(10, QLatin1Char(' ')) +
               QString::number(lat).leftJustified(10, QLatin1Char(' '));
    }
};

}  // namespace

TEST_F(MapMarksTest, ShowOnMapMarksPlacesNamesAndRouteFiles)
{
    const auto& st = w.mapState();
    w.DBViewP(0, QString(), -20, 10, QStringLiteral("Hier"), true);
    ASSERT_EQ(st.viewMarks.size(), 1u);
    EXPECT_EQ(st.viewMarks[0].count, 0);
    EXPECT_EQ(st.viewMarks[0].points[0].lon, -20.f);
    EXPECT_EQ(st.viewMarkCaption, QStringLiteral("Hier"));
    EXPECT_TRUE(st.viewMarksShown);

    // A route file of 5 waypoints: legs in elements 0..3, 4 and 5 empty, the
    // single place's caption kept.
    w.DBViewP(0, routeFile(5), 0, 0, QString(), true);
    ASSERT_EQ(st.viewMarks.size(), 6u);
    for (int k = 0; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const PointList& leg = st.viewMarks[size_t(k)];
        ASSERT_GE(leg.count, 2);
        ASSERT_EQ(leg.points.size(), size_t(leg.count) + 1);
        EXPECT_FLOAT_EQ(leg.points[1].lon, -10.f * float(k + 1));
        EXPECT_FLOAT_EQ(leg.points[size_t(leg.count)].lon, -10.f * float(k + 2));
    }
    EXPECT_EQ(st.viewMarks[4].count, 0);
    EXPECT_EQ(st.viewMarks[5].count, 0);
    EXPECT_EQ(st.viewMarkCaption, QStringLiteral("Hier"));

    // One waypoint: a single point with its name.
    w.DBViewP(0, routeFile(1), 0, 0, QString(), true);
    ASSERT_EQ(st.viewMarks.size(), 1u);
    EXPECT_EQ(st.viewMarkCaption, QStringLiteral("R1"));

    // A file the reader refuses (it says so) and a name index of -1 (a file
    // path then): the marks and their shown state stay.
    w.DBViewP(0, QString(), 0, 0, QString(), false);
    const auto before = st.viewMarks.size();
    const QString bad = QDir(dir.path()).filePath(QStringLiteral("bad.dat"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a trip\r\n");
    f.close();
    script->pushAll({int(ErrorReportResult::Ok), int(ErrorReportResult::Ok), int(ErrorReportResult::Ok)});
    w.DBViewP(0, bad, 0, 0, QString(), true);
    w.DBViewP(0, QStringLiteral("###GeoN###"), -1, 0, QString(), true);
    EXPECT_EQ(st.viewMarks.size(), before);
    EXPECT_FALSE(st.viewMarksShown);

    // A geographic name, a database airport, a list place; indices beyond
    // their lists do nothing.
    w.mapData().geoNames = {GeoName{QStringLiteral("Nordsee"), -3, 56, 4}};
    w.DBViewP(7, QStringLiteral("###GeoN###"), 0, 0, QString(), true);
    EXPECT_EQ(st.viewMarkCaption, QStringLiteral("Nordsee"));
    dbPlaces.assign(3, PlaceRecord{});
    dbPlaces[1].city = QStringLiteral("Kiel");
    dbPlaces[1].icao = QStringLiteral("EDHK");
    dbPlaceCount = 1;
    portDatabaseMode = 0;
    w.DBViewP(1, QString(), 0, 0, QString(), true);
    EXPECT_EQ(st.viewMarkCaption, QStringLiteral("Kiel (EDHK)"));
    listPlaces.assign(2, PlaceListRecord{});
    listPlaces[1].city = QStringLiteral("Sylt");
    listPlaces[1].desc1 = QStringLiteral("Westerland");
    listPlaceCount = 1;
    w.DBViewP(-1, QString(), 0, 0, QString(), true);
    EXPECT_EQ(st.viewMarkCaption, QStringLiteral("Sylt (Westerland)"));
    for (int32_t dbP : {2, -2})
        w.DBViewP(dbP, QString(), 0, 0, QString(), true);
    w.DBViewP(0, QStringLiteral("###GeoN###"), 5, 0, QString(), true);
    EXPECT_EQ(st.viewMarkCaption, QStringLiteral("Sylt (Westerland)"));
}

TEST_F(MapMarksTest, FuelMarkersPulseBetweenOneAndElevenPixels)
{
    w.fuelMarkers[0].visible = true;
    w.fuelMarkers[0].tag = tag(-190, 10) + QStringLiteral("12.5");
    w.startFuelMarker(0);
    EXPECT_TRUE(w.fuelMarkerPulsing(0));
    std::vector<int> sizes;
    for (int t = 0; t < 30; ++t) {
        w.pulseMarker(0);
        ASSERT_TRUE(w.fuelMarkerShape(0));
        sizes.push_back(int(std::lround(w.fuelMarkerShape(0)->height())));
    }
    EXPECT_EQ(std::vector<int>(sizes.begin(), sizes.begin() + 14),
              (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 9, 7, 5, 3, 1, 3}));
    EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()), 1);
    EXPECT_EQ(*std::max_element(sizes.begin(), sizes.end()), 11);
    // 190 degrees east of the central meridian is drawn 170 degrees west.
    const FlatProjection p = FlatProjection::of(mapView);
    EXPECT_NEAR(w.fuelMarkerShape(0)->center().x(), p.x(170), 0.01);
    EXPECT_TRUE(w.fuelMarkerPulsing(0));

    // An unreadable tag hides the marker and ends its pulse.
    w.fuelMarkers[0].tag = QStringLiteral("abc");
    w.pulseMarker(0);
    EXPECT_FALSE(w.fuelMarkerShape(0));
    EXPECT_FALSE(w.fuelMarkerPulsing(0));
    w.fuelMarkers[1].visible = true;
    w.fuelMarkers[1].tag = tag(-10, 5);
    w.startFuelMarker(1);
    w.pulseMarker(1);
    EXPECT_TRUE(w.fuelMarkerShape(1));
    w.stopFuelMarkers();
    EXPECT_FALSE(w.fuelMarkerShape(1));
    EXPECT_FALSE(w.fuelMarkerPulsing(1));
}

TEST_F(MapMarksTest, CurrentWaypointMarker)
{
    std::vector<TripWaypoint> wps;
    for (int i = 1; i <= 10; ++i)
        wps.push_back(waypointAt(-float(i), 5, QStringLiteral("W")));
    setTrip(wps);
    screenMapStyle.circleSize = 5;
    selectionCount = 2;
    selection[1] = 12;
    w.showWpMarker();
    EXPECT_EQ(selectionCount, 1);
    EXPECT_EQ(selection[1], 10);
    ASSERT_TRUE(w.waypointMarker());
    EXPECT_EQ(*w.waypointMarker(), at(-10, 5));
    EXPECT_DOUBLE_EQ(w.waypointMarkerDiameter(), 12);

    // A selection without a waypoint hides it.
    selection[1] = 0;
    w.showWpMarker();
    EXPECT_FALSE(w.waypointMarker());

    // Exactly on the left edge (180 degrees east at central meridian 0,
    // no offset): hidden.
    selection[1] = 1;
    ASSERT_EQ(FlatProjection::of(mapView).x(180), 0.f);
    tripWaypoints[1].lon = 180;
    w.showWpMarker();
    EXPECT_FALSE(w.waypointMarker());
    tripWaypoints[1].lon = 179;
    w.showWpMarker();
    EXPECT_TRUE(w.waypointMarker());

    // On the globe's far side: hidden.
    flatMapView = 0;
    mapView.globeRadius = 200;
    mapView.globeCenterX = 500;
    mapView.globeCenterY = 250;
    mapView.globeMatrix = {1, 0, 0, 0, 0, -1, 0, 1, 0};
    tripWaypoints[1].lon = 90;
    w.showWpMarker();
    EXPECT_FALSE(w.waypointMarker());
    tripWaypoints[1].lon = -90;
    w.showWpMarker();
    ASSERT_TRUE(w.waypointMarker());
    EXPECT_NEAR(w.waypointMarker()->x(), 500, 0.01);
    flatMapView = -1;
}
