// The computed route on the map: a run started from the calculation menu on
// a fresh program folder offers and ticks View ▸ "Berechnete Strecke" and
// draws its track while it steps and after it.
#include "frame_fixture.h"
#include "modal_answer.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "map/ui/map_window.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "testsupport.h"
#include "trip/trip_undo.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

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
    calcSettings.fromWp = 1;
    calcSettings.toWp = 2;
    calcSettings.forward = -1;
    calcSettings.distStep = 20;

    auto asked = answerNextModal<frmBerechnOpt>([](frmBerechnOpt& d) { d.cmdBerechnen->click(); });
    f.runMenuItem(QStringLiteral("mnuBerechStart"));
    ASSERT_TRUE(*asked);
    EXPECT_TRUE(route->isEnabled());
    EXPECT_TRUE(route->isChecked()) << "the run's preparation ticks the computed route";
    EXPECT_TRUE(map->mapState().layers.computedRoute);

    auto* calc = qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech")));
    ASSERT_TRUE(calc);
    calc->startCalculation();
    crvtest::runEventsWhile([calc] { return calc->runActive(); });
    ASSERT_FALSE(calc->runActive());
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
