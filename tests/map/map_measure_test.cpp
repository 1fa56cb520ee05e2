// Measuring on the map window: the double click (or the popup item) and F5
// start and end, the band, the status text and the label follow the pointer,
// Space and Backspace add and remove vertices, Esc cancels and swallows the
// next click; distances against GeographicLib. Pictures of a measuring line
// are written when CRV_SHOT_DIR names a folder.
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "map_fixture.h"
#include "map_window_fixture.h"
#include "sphere_oracle.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "placedb/place_database_state.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

using crvtest::oracleSm;

// The numbers of a status text "Distanz von: A    nach: B    beträgt Xsm (Ykm)"
// with at most two decimals each; nullopt when the text has another form.
struct StatusFigures {
    QString from, to;
    double sm = 0, km = 0;
};
std::optional<StatusFigures> readStatus(const QString& text)
{
    static const QRegularExpression form(QString::fromUtf8(
        "^Distanz von: (.*)    nach: (.*)    beträgt (\\d+)\\.(\\d{0,2})sm \\((\\d+)\\.(\\d{0,2})km\\)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    StatusFigures f;
    f.from = m.captured(1);
    f.to = m.captured(2);
    f.sm = (m.captured(3) + QLatin1Char('.') + m.captured(4) + QLatin1Char('0')).toDouble();
    f.km = (m.captured(5) + QLatin1Char('.') + m.captured(6) + QLatin1Char('0')).toDouble();
    return f;
}

// A figure rounded to two decimals agrees with the oracle.
void expectFigure(double shown, double oracle)
{
    EXPECT_NEAR(shown, oracle, 0.005 + 1e-4 * oracle);
}

class MapMeasureTest : public crvtest::MapWindowFixture {
protected:
    void SetUp() override
    {
        MapWindowFixture::SetUp();
        // Ten pixels to the degree, the equator through the window.
        mapView.scale = 1800;
        w.getZentrus(0, 0);
    }

    // The pointer moves to a position.
    void moveTo(float lon, float lat)
    {
        const ScreenPoint p = flatGeoToScreen(mapView, lon, lat);
        w.setPointer(p.x, p.y);
        w.followMeasurePointer(p.x, p.y);
    }
    void pointAt(float lon, float lat)
    {
        const ScreenPoint p = flatGeoToScreen(mapView, lon, lat);
        w.setPointer(p.x, p.y);
    }
    void doubleClick() { w.taskCom(MapTaskDoubleClick); }
    // A real pointer move: the map finds the object under it, and the end
    // of a running measurement follows.
    void hover(float lon, float lat)
    {
        const ScreenPoint p = flatGeoToScreen(mapView, lon, lat);
        QMouseEvent move(QEvent::MouseMove, QPointF(p.x, p.y), w.mapToGlobal(QPointF(p.x, p.y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &move);
    }
};

}  // namespace

TEST_F(MapMeasureTest, AlongTheEquatorStatusLabelAndMessage)
{
    pointAt(0, 0);
    doubleClick();
    ASSERT_EQ(measureMode, 1);
    EXPECT_FALSE(w.measureLabel()->isVisible());  // nothing until the pointer moves

    // 60 sea miles east and then some.
    for (float east : {1.f, 2.5f, 7.f}) {
        SCOPED_TRACE(east);
        moveTo(-east, 0);
        const std::optional<StatusFigures> f = readStatus(status);
        ASSERT_TRUE(f) << status.toStdString();
        EXPECT_EQ(f->from, QString::fromUtf8("L: 0.° W B: 0.° N"));
        const double sm = oracleSm({0, 0}, {-east, 0});
        expectFigure(f->sm, sm);
        expectFigure(f->km, sm * 1.852);
        EXPECT_EQ(w.measureLabel()->text(), status.section(QString::fromUtf8("beträgt "), 1).section(QLatin1String("sm"), 0, 0) +
                                                QStringLiteral(" sm"));
        EXPECT_TRUE(w.measureLabel()->isVisible());
        // The label stands beside the pointer.
        const ScreenPoint p = flatGeoToScreen(mapView, -east, 0);
        EXPECT_EQ(w.measureLabel()->geometry().left(), int(p.x) + 10);
        EXPECT_EQ(w.measureLabel()->geometry().bottom() + 1, int(p.y) + 5);
    }
    EXPECT_NEAR(readStatus(status)->sm, 420.3, 0.05);

    crvtest::script().push(int(MsgBoxResult::Ok));
    doubleClick();
    EXPECT_EQ(measureMode, 0);
    EXPECT_FALSE(w.measureLabel()->isVisible());
    EXPECT_TRUE(status.isEmpty());
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    const auto& call = crvtest::script().calls()[0];
    EXPECT_EQ(call.title, QStringLiteral("Distanz"));
    static const QRegularExpression form(QString::fromUtf8(
        "^Die Distanz \n  von\tL: 0\\.° W B: 0\\.° N\n  nach\tL: 7\\.° E B: 0\\.° N\n\nbeträgt (\\d+\\.\\d{0,3})sm \\((\\d+\\.\\d{0,3})km\\)\\.$"));
    const QRegularExpressionMatch m = form.match(call.prompt);
    ASSERT_TRUE(m.hasMatch()) << call.prompt.toStdString();
    const double sm = oracleSm({0, 0}, {-7, 0});
    EXPECT_NEAR(m.captured(1).toDouble(), sm, 0.0005 + 1e-4 * sm);
    EXPECT_NEAR(m.captured(2).toDouble(), sm * 1.852, 0.0005 + 1e-4 * sm * 1.852);
}

TEST_F(MapMeasureTest, SpaceAndBackspaceMakeAPolyline)
{
    pointAt(0, 0);
    doubleClick();
    moveTo(-1, 0);
    QTest::keyClick(&w, Qt::Key_Space);
    moveTo(-2, 0);
    QTest::keyClick(&w, Qt::Key_Space);
    moveTo(-2, 1);
    // Three segments: 1 + 1 + 1 degree.
    expectFigure(readStatus(status)->sm, 3 * oracleSm({0, 0}, {-1, 0}));
    EXPECT_EQ(readStatus(status)->from, QString::fromUtf8("L: 0.° W B: 0.° N"));  // the name of the start
    EXPECT_EQ(w.mapState().measurePoints.size(), 3u);

    QTest::keyClick(&w, Qt::Key_Backspace);
    // The second vertex is gone: the band runs from the first.
    moveTo(-2, 1);
    expectFigure(readStatus(status)->sm, oracleSm({0, 0}, {-1, 0}) + oracleSm({-1, 0}, {-2, 1}));
    QTest::keyClick(&w, Qt::Key_Backspace);
    QTest::keyClick(&w, Qt::Key_Backspace);  // no vertex left: nothing
    moveTo(-3, 0);
    expectFigure(readStatus(status)->sm, oracleSm({0, 0}, {-3, 0}));
    EXPECT_EQ(w.mapState().measurePoints.size(), 1u);
    EXPECT_EQ(measureMode, 1);
}

TEST_F(MapMeasureTest, AnEndRightAfterTheStartMeasuresNothing)
{
    pointAt(-5, 3);
    doubleClick();
    QTest::keyClick(&w, Qt::Key_Space);  // a vertex on the start
    crvtest::script().push(int(MsgBoxResult::Ok));
    doubleClick();
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_TRUE(crvtest::script().calls()[0].prompt.contains(QString::fromUtf8("beträgt 0.sm (0.km).")))
        << crvtest::script().calls()[0].prompt.toStdString();
}

TEST_F(MapMeasureTest, TheEndsAreNamedAfterTheObjectsUnderThePointer)
{
    tripHeader.count = 2;
    tripWaypoints.assign(3, TripWaypoint{});
    tripWaypoints[2].lon = -4;
    tripWaypoints[2].number = 2;
    tripWaypoints[2].name = QStringLiteral("Kiel");
    w.mapState().layers.waypointCirclesEnabled = true;
    // Places 5 and 6 of the database; the place window knows only 5.
    struct Emptied {
        ~Emptied() { resetPlaceDatabase(); }
    } emptied;
    dbPlaces.assign(8, PlaceRecord{});
    for (int i = 1; i <= 6; ++i)
        dbPlaces[size_t(i)].lon = 150;
    dbPlaces[5].lon = -10.75f;
    dbPlaces[5].lat = 59.9f;
    dbPlaces[6].lon = -20;
    dbPlaces[6].lat = 40;
    dbPlaceCount = 6;
    w.hooks.namedPlace = [](int kind, int32_t index) -> std::optional<MeasureEnd> {
        if (kind == 1 && index == 5)
            return MeasureEnd{QStringLiteral("Oslo"), -10.75f, 59.9f};
        return std::nullopt;
    };
    hover(-4.2f, 0.1f);  // beside the waypoint's centre
    doubleClick();
    EXPECT_EQ(w.mapState().measureFrom.position(), (GeoPoint{-4, 0}));
    hover(-10.7f, 59.85f);
    std::optional<StatusFigures> f = readStatus(status);
    ASSERT_TRUE(f) << status.toStdString();
    EXPECT_EQ(f->from, QStringLiteral("WP 2 Kiel"));
    EXPECT_EQ(f->to, QStringLiteral("Oslo"));
    expectFigure(f->sm, oracleSm({-4, 0}, {-10.75f, 59.9f}));
    // A place that has no name for measuring: the pointer's position.
    hover(-20.1f, 40.05f);
    f = readStatus(status);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->to.startsWith(QStringLiteral("L: 20.1"))) << f->to.toStdString();
    EXPECT_TRUE(f->to.contains(QString::fromUtf8("° E B: 40."))) << f->to.toStdString();
}

TEST_F(MapMeasureTest, AStartOffTheMapStartsNothing)
{
    w.setPointer(-5000.f, 20000.f);
    doubleClick();
    EXPECT_EQ(measureMode, 0);
    EXPECT_FALSE(w.measureLabel()->isVisible());
}

TEST_F(MapMeasureTest, F5MeasuresFromTheCurrentWaypoint)
{
    tripHeader.count = 2;
    tripWaypoints.assign(3, TripWaypoint{});
    tripWaypoints[2] = TripWaypoint{};
    tripWaypoints[2].lon = -4;
    tripWaypoints[2].lat = 0;
    tripWaypoints[2].number = 2;
    tripWaypoints[2].name = QStringLiteral("Kiel  ");
    pointAt(-6, 0);

    // Without a current waypoint F5 does nothing.
    selectionCount = 0;
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(measureMode, 0);

    selectionCount = 1;
    selection[1] = 9;  // beyond the trip: its last waypoint
    QTest::keyClick(&w, Qt::Key_F5);
    ASSERT_EQ(measureMode, 2);
    const std::optional<StatusFigures> f = readStatus(status);  // drawn at once
    ASSERT_TRUE(f) << status.toStdString();
    EXPECT_EQ(f->from, QStringLiteral("WP 2 Kiel"));
    expectFigure(f->sm, oracleSm({-4, 0}, {-6, 0}));
    // No vertices from a waypoint.
    QTest::keyClick(&w, Qt::Key_Space);
    QTest::keyClick(&w, Qt::Key_Backspace);
    EXPECT_EQ(w.mapState().measurePoints.size(), 1u);

    crvtest::script().push(int(MsgBoxResult::Ok));
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(measureMode, 0);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_TRUE(crvtest::script().calls()[0].prompt.contains(QStringLiteral("von\tWP 2 Kiel\n")));

    // F5 while measuring from a point ends that measurement.
    doubleClick();
    ASSERT_EQ(measureMode, 1);
    crvtest::script().push(int(MsgBoxResult::Ok));
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(measureMode, 0);
    EXPECT_EQ(crvtest::script().calls().size(), 2u);
    // A trip without waypoints has no current waypoint.
    tripHeader.count = 0;
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(measureMode, 0);
}

TEST_F(MapMeasureTest, EscCancelsWithoutAMessageAndTheBandDisappears)
{
    pointAt(0, 0);
    const QImage before = w.picture().copy();
    doubleClick();
    moveTo(-20, 10);
    EXPECT_NE(w.picture(), before);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(measureMode, 0);
    EXPECT_TRUE(w.swallowingNextClick());
    EXPECT_FALSE(w.measureLabel()->isVisible());
    EXPECT_EQ(w.picture(), before);
    EXPECT_TRUE(crvtest::script().calls().empty());
    // The pointer moves on without a band.
    moveTo(-25, 10);
    EXPECT_EQ(w.picture(), before);
    EXPECT_FALSE(w.measureLabel()->isVisible());
}

TEST_F(MapMeasureTest, TheBandEndsAtTheMapsEdgeAndDrawingChangesNothingShared)
{
    // The whole world in the window: the side edges are the window's edges.
    mapView.scale = 500;
    mapView.offsetX = 0;
    mapView.offsetY = 0;
    w.mapn(-1);
    tripHeader.count = 2;
    tripWaypoints.assign(3, TripWaypoint{});
    tripWaypoints[1].lon = -20;
    tripWaypoints[2].lon = -40;
    pointAt(-175, 0);  // 175 degrees east
    doubleClick();
    const QImage before = w.picture().copy();
    const MapView view = mapView;
    const MapStyle screen = screenMapStyle, print = printMapStyle;
    const std::vector<TripWaypoint> waypoints = tripWaypoints;

    moveTo(175, 0);  // 175 degrees west, across the edge
    const QImage after = w.picture();
    int left = 0, right = 0, middle = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y))
                ++(x < 20 ? left : x >= after.width() - 20 ? right : middle);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_EQ(middle, 0);  // never a line across the whole map

    EXPECT_EQ(mapView, view);
    EXPECT_EQ(screenMapStyle, screen);
    EXPECT_EQ(printMapStyle, print);
    EXPECT_EQ(tripWaypoints, waypoints);
}

TEST(MapMeasureScreenshots, MeasuringLines)
{
    const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "set CRV_SHOT_DIR to write the pictures";
    QDir().mkpath(shots);
    QTemporaryDir dir;
    crvtest::prepareMapWindowWorld(dir.path(), 500);
    crv::main w;
    w.setDataFolder(dir.path());
    w.resize(1000, 500);
    w.show();
    w.load();
    auto moveTo = [&](float lon, float lat) {
        const ScreenPoint p = flatGeoToScreen(mapView, lon, lat);
        w.setPointer(p.x, p.y);
        w.followMeasurePointer(p.x, p.y);
    };
    auto start = [&](float lon, float lat) {
        const ScreenPoint p = flatGeoToScreen(mapView, lon, lat);
        w.setPointer(p.x, p.y);
        w.taskCom(MapTaskDoubleClick);
    };
    // A polyline with two vertices over island A.
    start(-5, -20);
    moveTo(-15, 5);
    QTest::keyClick(&w, Qt::Key_Space);
    moveTo(-40, 45);
    QTest::keyClick(&w, Qt::Key_Space);
    moveTo(-70, 30);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QStringLiteral("measuring_polyline.png"))));
    QTest::keyClick(&w, Qt::Key_Escape);
    // Across the map's side edge.
    start(-160, 20);
    moveTo(150, -10);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QStringLiteral("measuring_across_the_edge.png"))));
    QTest::keyClick(&w, Qt::Key_Escape);
}
