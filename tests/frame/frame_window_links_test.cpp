// What one window's action does in another, driven as a user does it (a
// click on the map, a key on the map, a menu item, a toolbar button): the
// trip manager follows the map's current waypoint, also where only marked
// waypoints may be edited and when an inserted waypoint is cancelled; the
// route calculation's keys work on the map; stacked waypoints are offered
// for a choice before an insertion; the pulsing fuel markers follow undo,
// redo and another trip.
#include "frame_fixture.h"
#include "modal_answer.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "dialogs/ui/frmWayPos.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/frame_task.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "testsupport.h"
#include "trip/trip_undo.h"
#include "trip/waypoint_queries.h"
#include "trip_fixture.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTableView>
#include <QToolBar>

using namespace crv;
using crvtest::answerNextModal;
using crvtest::clickToolbarButton;
using crvtest::FrameTest;
using crvtest::runEventsWhile;
using crvtest::script;

namespace {

class WindowLinksTest : public FrameTest {
protected:
    void TearDown() override
    {
        FrameTest::TearDown();
        routeCalc().reset();
        calcRunning = 0;
    }

    // A trip of `n` waypoints on the Baltic, saved and opened as the
    // program opens one named on its command line; the trip manager shown
    // and the map active, centred on waypoint 2.
    MDI1& startWithTrip(int n, bool stacked = false)
    {
        const QString path = homeFile("OSTSEE.DAT");
        DocumentHeader h;
        h.count = int16_t(n);
        h.title = QStringLiteral("Ostsee");
        std::vector<TripWaypoint> wps(size_t(n) + 1);
        for (int i = 1; i <= n; ++i) {
            wps[size_t(i)].name = QStringLiteral("WP %1").arg(i);
            wps[size_t(i)].number = int16_t(i);
            wps[size_t(i)].lon = -10.0f - 1.5f * float(i);
            wps[size_t(i)].lat = 55.0f;
            wps[size_t(i)].kind = SeaWaypoint;
        }
        if (stacked) {
            // Waypoint 3 lies on waypoint 2.
            wps[3].lon = wps[2].lon;
            wps[3].lat = wps[2].lat;
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTripText(h, wps, CalcSettings{}, ShipRecord{}, MapView{}));
        file.close();
        MDI1& f = start(path);
        EXPECT_EQ(tripHeader.count, n);
        f.runMenuItem(QStringLiteral("mnuViewTm"));
        tm = programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip));
        EXPECT_NE(tm, nullptr);
        map = f.mapWindow();
        // The waypoints are shown on the map (View ▸ waypoints ticked).
        if (!f.action(QStringLiteral("mnuViewWaypCircle"))->isChecked())
            f.action(QStringLiteral("mnuViewWaypCircle"))->trigger();
        EXPECT_TRUE(map->mapState().layers.waypointCircles);
        // Zoomed in so far that a click finds one waypoint (the hit box is
        // about 0.06 degrees; the waypoints lie 1.5 degrees apart).
        mapView.scale = 8192;
        map->getZentrus(tripWaypoints[2].lon, tripWaypoints[2].lat);
        activate(f, QStringLiteral("main"));
        QApplication::processEvents();
        return f;
    }

    QPoint pixelOf(int waypoint) const
    {
        const TripWaypoint& w = tripWaypoints[size_t(waypoint)];
        return pixelAt(w.lon, w.lat);
    }
    QPoint pixelAt(float lon, float lat) const
    {
        // Where the map draws a position (as it places its markers).
        const FlatProjection proj = FlatProjection::of(mapView);
        return QPoint(int(std::lround(proj.x(relativeLon(lon, mapView.centralMeridian)))), int(std::lround(proj.y(lat))));
    }
    // A click on the map as the pointer makes it: moved there, pressed,
    // released.
    void clickMap(QPoint at)
    {
        ASSERT_TRUE(map->rect().contains(at)) << at.x() << "," << at.y();
        QTest::mouseMove(map, at);
        QTest::mouseClick(map, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    frmTrpM* tm = nullptr;
    main* map = nullptr;
};

}  // namespace

// A click on a waypoint on the map and Ctrl+Up/Down on the map make the
// trip manager's row of that waypoint current, as the map's current one.
TEST_F(WindowLinksTest, TheTripManagerFollowsTheMapsCurrentWaypoint)
{
    MDI1& f = startWithTrip(4);
    tm->setCurrentCell(1, 1);
    clickMap(pixelOf(3));
    EXPECT_EQ(selection[1], 3);
    EXPECT_EQ(tm->currentRow(), 3);

    map->setFocus();
    QTest::keyClick(map, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(selection[1], 4);
    EXPECT_EQ(tm->currentRow(), 4);
    QTest::keyClick(map, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(map, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(selection[1], 2);
    EXPECT_EQ(tm->currentRow(), 2);
    (void)f;
}

// With "edit only marked waypoints" a click selects a marked waypoint while
// the trip manager is open, and no unmarked one.
TEST_F(WindowLinksTest, OnlyMarkedWaypointsAreSelectedByClickWhenSoSet)
{
    startWithTrip(4);
    mapView.editSelectedOnly = -1;
    tripWaypoints[3].selected = true;
    tm->setCurrentCell(1, 1);
    selection[1] = 1;
    clickMap(pixelOf(2));
    EXPECT_EQ(selection[1], 1);
    EXPECT_EQ(tm->currentRow(), 1);
    clickMap(pixelOf(3));
    EXPECT_EQ(selection[1], 3);
    EXPECT_EQ(tm->currentRow(), 3);
}

// A waypoint inserted with the map's insert tool and then cancelled in the
// waypoint dialog is gone, and the row before it is the trip manager's
// current row.
TEST_F(WindowLinksTest, ACancelledInsertionLeavesTheRowBeforeItCurrent)
{
    MDI1& f = startWithTrip(4);
    clickMap(pixelOf(2));
    ASSERT_EQ(selection[1], 2);
    clickToolbarButton(f, 53);   // "WP": waypoints by click
    ASSERT_TRUE(f.action(QStringLiteral("pknewFinish"))->isVisible());
    const QPoint spot = pixelAt(-12.25f, 56.0f);
    clickMap(spot);
    ASSERT_EQ(tripHeader.count, 5);   // the new one follows the pointer
    const QPoint there = pixelAt(-12.25f, 56.5f);
    QTest::mouseMove(map, there);
    auto answered = answerNextModal<frmWpEing>([](frmWpEing& d) { QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton); });
    clickMap(there);
    EXPECT_TRUE(*answered);
    EXPECT_EQ(tripHeader.count, 4);
    EXPECT_EQ(tm->currentRow(), 2);
    EXPECT_EQ(tm->model()->rowCount(), 4);
}

// The route calculation's keys typed on the map: Home and End change its
// step while its output is shown, F10 pauses a run and F12 continues it.
TEST_F(WindowLinksTest, TheCalculationsKeysWorkOnTheMap)
{
    MDI1& f = startWithTrip(60);
    calcSettings.distStep = 1;
    answerNextModal<frmBerechnOpt>([](frmBerechnOpt& d) { QTest::mouseClick(d.cmdBerechnen, Qt::LeftButton); });
    f.runMenuItem(QStringLiteral("mnuBerechStart"));
    auto* calc = qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech")));
    ASSERT_NE(calc, nullptr);
    ASSERT_TRUE(f.action(QStringLiteral("mnuViewBerstat"))->isChecked());

    activate(f, QStringLiteral("main"));
    map->setFocus();
    const float step = calcSettings.distStep;
    QTest::keyClick(map, Qt::Key_Home);
    EXPECT_GT(calcSettings.distStep, step);
    QTest::keyClick(map, Qt::Key_End);
    EXPECT_FLOAT_EQ(calcSettings.distStep, step);

    // A run of the smallest steps, some 3 * 10^7 over the trip's 3000 sm,
    // which lasts through the keys (at 0.01 sm it was over in some 35 ms,
    // before F10 came, and a run ended passed for a paused one); F10 on the
    // map pauses it, F12 goes on, Pause pauses it again.
    calcSettings.distStep = 0.0001f;
    QTest::mouseClick(calc->cmdStart(), Qt::LeftButton);
    ASSERT_TRUE(calc->stepping());
    activate(f, QStringLiteral("main"));
    map->setFocus();
    QTest::keyClick(map, Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_FALSE(calc->stepping());
    EXPECT_TRUE(calc->runActive()) << "paused, not ended";
    EXPECT_TRUE(calc->cmdStart()->isEnabled());
    EXPECT_EQ(calc->cmdStart()->text(), resText(1312)) << "Fortfahren";
    QTest::keyClick(map, Qt::Key_F12);
    EXPECT_TRUE(calc->stepping());
    QTest::keyClick(map, Qt::Key_Pause);
    QApplication::processEvents();
    EXPECT_FALSE(calc->stepping());
    EXPECT_TRUE(calc->runActive()) << "paused, not ended";
    QTest::mouseClick(calc->cmdAbbrechen(), Qt::LeftButton);
}

// Waypoints lying on one spot: a click offers them all (any number may be
// kept), and inserting next to them asks for exactly the one meant.
TEST_F(WindowLinksTest, StackedWaypointsAreOfferedBeforeAnInsertion)
{
    MDI1& f = startWithTrip(4, true);
    auto all = answerNextModal<frmWayPos>([](frmWayPos& d) { QTest::mouseClick(d.cmdAll, Qt::LeftButton); });
    clickMap(pixelOf(2));
    ASSERT_TRUE(*all);
    ASSERT_EQ(selectionCount, 2);

    // Inserted after the second of them: the choice comes in its pick-one
    // mode with the question about the insertion.
    QString prompt;
    bool pickOne = false;
    auto picked = answerNextModal<frmWayPos>([&](frmWayPos& d) {
        prompt = d.lblUser->text();
        pickOne = !d.cmdAll->isEnabled();
        const QRect row = d.mfgTm->visualRect(d.model()->index(1, 0));
        QTest::mouseClick(d.mfgTm->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    f.runMenuItem(QStringLiteral("mnuBearbWPeN"));
    EXPECT_TRUE(*picked);
    EXPECT_TRUE(pickOne);
    EXPECT_TRUE(prompt.contains(QStringLiteral("mehrere Wegpunkte"))) << prompt.toStdString();
    EXPECT_EQ(tripHeader.count, 5);
    EXPECT_EQ(tripWaypoints[3].name, QStringLiteral("WP 3"));
    EXPECT_NE(tripWaypoints[4].name, QStringLiteral("WP 4"));   // the new one, after waypoint 3
}

// The pulsing fuel markers of a run: undo of the run hides them, redo shows
// them again where the run put them, and another trip hides them.
TEST_F(WindowLinksTest, FuelMarkersFollowUndoRedoAndAnotherTrip)
{
    MDI1& f = startWithTrip(8);
    calcSettings.fromWp = 1;
    calcSettings.toWp = 8;
    calcSettings.forward = -1;
    calcSettings.distStep = 5;
    calcSettings.fuelCalc = -1;
    calcSettings.writeBack = -1;
    calcSettings.specCons = 0.5f;
    calcSettings.fuelStock = 200;   // the warning after 120 sm, at 80 t
    calcSettings.stockLimit = 80;
    calcSettings.limitMonitoring = -1;
    calcSettings.stopAtLimit = 0;
    answerNextModal<frmBerechnOpt>([](frmBerechnOpt& d) {
        // The stock the run starts with, typed in.
        d.txtBsb[0]->setText(QStringLiteral("200"));
        QTest::mouseClick(d.cmdBerechnen, Qt::LeftButton);
    });
    f.runMenuItem(QStringLiteral("mnuBerechStart"));
    auto* calc = qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech")));
    ASSERT_NE(calc, nullptr);
    // The run stops at the warning point it inserts; started again it
    // goes on to its end.
    QTest::mouseClick(calc->cmdStart(), Qt::LeftButton);
    runEventsWhile([calc] { return calc->stepping(); });
    ASSERT_GT(getWarnP(), 0);
    calcSettings.stopAtLimit = 0;
    QTest::mouseClick(calc->cmdStart(), Qt::LeftButton);
    runEventsWhile([calc] { return calc->runActive(); });
    ASSERT_FALSE(calc->runActive());
    ASSERT_TRUE(map->fuelMarkers[0].visible);
    const QString warningAt = map->fuelMarkers[0].tag;

    f.runMenuItem(QStringLiteral("mnuBearbRück"));
    EXPECT_FALSE(map->fuelMarkers[0].visible);
    EXPECT_FALSE(map->fuelMarkers[1].visible);
    f.runMenuItem(QStringLiteral("mnuBearbWieder"));
    EXPECT_TRUE(map->fuelMarkers[0].visible);
    EXPECT_EQ(map->fuelMarkers[0].tag, warningAt);

    // Another trip: the markers of this run go.
    writeKielOsloTrip(homeFile("KIEL.DAT"));
    script().push(1);   // the changed trip: not saved
    script().push(homeFile("KIEL.DAT"));
    f.runMenuItem(QStringLiteral("mnuFileTrpOpen"));
    ASSERT_EQ(tripHeader.filePath, homeFile("KIEL.DAT"));
    EXPECT_FALSE(map->fuelMarkers[0].visible);
}
