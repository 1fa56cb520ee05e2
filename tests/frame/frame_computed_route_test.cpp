// The computed route on the map: a run started from the calculation menu on
// a fresh program folder offers and ticks View ▸ "Berechnete Strecke" and
// draws its track while it steps and after it; the route belongs to its trip
// and goes with it when another trip takes its place.
#include "frame_fixture.h"
#include "modal_answer.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "dialogs/ui/FrmEig.h"
#include "frame/frame_command.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "map/ui/overview_map.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "testsupport.h"
#include "trip/trip_undo.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <functional>

using namespace crv;
using crvtest::answerNextModal;
using crvtest::FrameTest;

namespace {

class FrameComputedRouteTest : public FrameTest {
protected:
    void TearDown() override
    {
        FrameTest::TearDown();
        tripUndo().clear();
        routeCalc().reset();
        calcRunning = 0;
    }

    // A run asked for from the calculation menu on the trip shown, Kiel to
    // New York, its options dialog answered with "Berechnen".
    void askForRun(MDI1& f)
    {
        calcSettings.fromWp = 1;
        calcSettings.toWp = 2;
        calcSettings.forward = -1;
        calcSettings.distStep = 20;
        auto asked = answerNextModal<frmBerechnOpt>([](frmBerechnOpt& d) { d.cmdBerechnen->click(); });
        f.runMenuItem(QStringLiteral("mnuBerechStart"));
        ASSERT_TRUE(*asked);
    }

    // The run asked for, started in the calculation window and run to its end.
    void finishRun(MDI1& f)
    {
        auto* calc = qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech")));
        ASSERT_TRUE(calc);
        calc->startCalculation();
        crvtest::runEventsWhile([calc] { return calc->runActive(); });
        ASSERT_FALSE(calc->runActive());
    }

    // A whole run from the calculation menu on the trip shown.
    void runCalculation(MDI1& f)
    {
        ASSERT_NO_FATAL_FAILURE(askForRun(f));
        ASSERT_NO_FATAL_FAILURE(finishRun(f));
        ASSERT_NE(calcTrackValid, 0);
        ASSERT_GT(calcTrackCount, 10);
    }

    // The small map as the user sees it now, and the map drawn anew.
    std::pair<QImage, QImage> pictures(MDI1& f)
    {
        QApplication::processEvents();
        // The world picture of the small map; its zoom bar follows the view.
        QImage smallShown;
        if (QWidget* small = f.childWindow(QStringLiteral("litmap")))
            if (auto* o = small->findChild<OverviewMap*>())
                smallShown = o->grab(QRect(0, 0, o->zoomBar()->x(), o->height())).toImage();
        f.kartN(false, true);
        QApplication::processEvents();
        return {f.mapWindow()->grab().toImage(), smallShown};
    }
};

}  // namespace

TEST_F(FrameComputedRouteTest, ARunTicksTheComputedRouteAndDrawsItsTrack)
{
    const QString path = homeFile(QStringLiteral("Atlantik.dat"));
    crvtest::writeAtlanticTrip(path);
    MDI1& f = start(path);
    ASSERT_EQ(tripHeader.count, 2);
    main* map = f.mapWindow();
    QAction* route = f.action(QStringLiteral("mnuViewBerWay"));
    ASSERT_FALSE(route->isChecked()) << "a fresh program folder starts without it";
    ASSERT_NO_FATAL_FAILURE(askForRun(f));
    EXPECT_TRUE(route->isEnabled());
    EXPECT_TRUE(route->isChecked()) << "the run's preparation ticks the computed route";
    EXPECT_TRUE(map->mapState().layers.computedRoute);

    ASSERT_NO_FATAL_FAILURE(finishRun(f));
    EXPECT_NE(calcTrackValid, 0);
    EXPECT_TRUE(route->isChecked());
    // The track stands on the map: the View item takes it off and puts it back.
    f.kartN(false, true);
    QApplication::processEvents();
    const QImage shown = map->grab().toImage();
    route->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(map->mapState().layers.computedRoute);
    EXPECT_NE(map->grab().toImage(), shown);
    route->trigger();
    QApplication::processEvents();
    EXPECT_EQ(map->grab().toImage(), shown);
}

// Opening another trip, starting a new one or closing the trip leaves no
// computed route behind: none is drawn on the map or the small map, the View
// item cannot bring it back and the calculation cannot be continued on it.
TEST_F(FrameComputedRouteTest, TheComputedRouteGoesWithItsTrip)
{
    const QString atlantic = homeFile(QStringLiteral("Atlantik.dat"));
    crvtest::writeAtlanticTrip(atlantic);
    const QString oslo = homeFile(QStringLiteral("KIELOSLO.DAT"));
    writeKielOsloTrip(oslo);
    const struct {
        const char* what;
        std::function<void(MDI1&)> replace;
    } cases[] = {
        {"another trip opened",
         [&](MDI1& f) {
             crvtest::script().push(1);   // the calculated trip: not saved
             crvtest::script().push(oslo);
             f.runMenuItem(QStringLiteral("mnuFileTrpOpen"));
             ASSERT_EQ(tripHeader.filePath, oslo);
             ASSERT_EQ(tripHeader.count, 2);
         }},
        {"a new trip",
         [&](MDI1& f) {
             crvtest::script().push(1);
             auto named = answerNextModal<FrmEig>([](FrmEig& d) { d.cmdAbbrechen->click(); });
             f.runMenuItem(QStringLiteral("mnufileNew"));
             ASSERT_TRUE(*named);
             ASSERT_EQ(tripHeader.count, 0);
         }},
        {"the trip closed",
         [&](MDI1& f) {
             crvtest::script().push(1);
             f.runMenuItem(QStringLiteral("mnufileClose"));
             ASSERT_EQ(tripHeader.count, -1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MDI1& f = start(atlantic);
        ASSERT_EQ(tripHeader.count, 2);
        if (!f.action(QStringLiteral("mnuViewLitmap"))->isChecked())
            f.action(QStringLiteral("mnuViewLitmap"))->trigger();   // the small map shown
        QApplication::processEvents();
        ASSERT_TRUE(f.childWindow(QStringLiteral("litmap")) && f.childWindow(QStringLiteral("litmap"))->isVisible());
        ASSERT_NO_FATAL_FAILURE(runCalculation(f));
        ASSERT_NO_FATAL_FAILURE(c.replace(f));
        QApplication::processEvents();

        EXPECT_EQ(calcTrackValid, 0);
        EXPECT_EQ(calcTrackCount, 0);
        emit f.menu(QStringLiteral("mnuView"))->aboutToShow();
        EXPECT_FALSE(f.action(QStringLiteral("mnuViewBerWay"))->isEnabled());
        emit f.menu(QStringLiteral("mnuBerech"))->aboutToShow();
        EXPECT_FALSE(f.action(QStringLiteral("mnuBerechWeiter"))->isEnabled());
        // Nothing of the old route stands on either map: the pictures are
        // those of the trip shown without any computed route.
        const auto shown = pictures(f);
        calcTrackValid = 0;
        calcTrackCount = 0;
        calcTrack.clear();
        f.commands.run(Command::RebuildSmallMap);
        const auto clean = pictures(f);
        EXPECT_TRUE(shown.first == clean.first) << "the map";
        EXPECT_FALSE(clean.second.isNull());
        EXPECT_TRUE(shown.second == clean.second) << "the small map";
        tripUndo().clear();
        routeCalc().reset();
        calcRunning = 0;
    }
}

// Trip öffnen cancelled in its file dialog leaves the calculated trip as it
// was: its route computed and the calculation's output in its window.
TEST_F(FrameComputedRouteTest, ACancelledOpenLeavesTheCalculationShown)
{
    const QString atlantic = homeFile(QStringLiteral("Atlantik.dat"));
    crvtest::writeAtlanticTrip(atlantic);
    MDI1& f = start(atlantic);
    ASSERT_NO_FATAL_FAILURE(runCalculation(f));
    QAction* output = f.action(QStringLiteral("mnuViewBerstat"));
    ASSERT_TRUE(output->isChecked());
    const int points = calcTrackCount;

    crvtest::script().push(1);          // the calculated trip: not saved
    crvtest::script().push(QString());  // the file dialog cancelled
    f.runMenuItem(QStringLiteral("mnuFileTrpOpen"));
    QApplication::processEvents();

    EXPECT_EQ(tripHeader.filePath, atlantic);
    EXPECT_NE(calcTrackValid, 0);
    EXPECT_EQ(calcTrackCount, points);
    EXPECT_TRUE(output->isChecked());
    QWidget* calc = f.childWindow(QStringLiteral("frmberech"));
    ASSERT_TRUE(calc);
    EXPECT_TRUE(calc->isVisible());
}
