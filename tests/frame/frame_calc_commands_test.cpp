// The calculation menu in the frame: which items it enables when it opens,
// start and continue through the settings (a cancel leaves no continue
// marker and no window), the calculation window shown and prepared, the
// removal of warning points, and closing the frame while a run steps.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/frame_command.h"
#include "frame/frame_task.h"
#include "frame/ui/calc_window_wiring.h"
#include "routecalc/calc_markers.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmberech.h"
#include "testsupport.h"
#include "trip/trip_undo.h"

#include <QAction>
#include <QElapsedTimer>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace crv;
using crvtest::FrameTest;

namespace {

void makeTrip(int n)
{
    tripHeader = DocumentHeader{};
    tripHeader.count = int16_t(n);
    tripHeader.filePath = QStringLiteral("/trips/CALC.DAT");
    tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
    for (int i = 1; i <= n; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.name = QStringLiteral("WP %1").arg(i);
        w.number = int16_t(i);
        w.lon = float(-10 - 20 * i);
        w.lat = float(10 + i);
    }
}

class FrameCalcTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        routeCalc().reset();
    }
    void TearDown() override
    {
        calcFrameHooks() = {};
        FrameTest::TearDown();
        tripUndo().clear();
        routeCalc().reset();
        calcRunning = 0;
    }
    bool enabled(MDI1& f, const char* item) { return f.action(QString::fromLatin1(item))->isEnabled(); }
    frmberech* calcWindow(MDI1& f) { return qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech"))); }
};

}  // namespace

TEST_F(FrameCalcTest, MenuStatesWhenItOpens)
{
    MDI1& f = start();
    struct Case {
        int count;
        int16_t running;
        int16_t trackValid;
        bool start, resume, reset, warnings;
    } cases[] = {
        {-1, 0, 0, false, false, true, false},
        {0, 0, 0, false, false, true, true},
        {1, 0, 0, false, false, true, true},
        {5, 0, 0, true, false, true, true},
        {5, 0, -1, true, true, true, true},
        {5, -1, -1, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count * 10 + c.running);
        if (c.count < 0) {
            tripHeader = DocumentHeader{};
            tripWaypoints.assign(1, TripWaypoint{});
        } else {
            makeTrip(c.count);
        }
        calcRunning = c.running;
        calcTrackValid = c.trackValid;
        f.commands.run(Command::PrepareCalcMenu);
        EXPECT_EQ(enabled(f, "mnuBerechStart"), c.start);
        EXPECT_EQ(enabled(f, "mnuBerechDist"), c.start);
        EXPECT_EQ(enabled(f, "mnuBerechFuelC"), c.start);
        EXPECT_EQ(enabled(f, "mnuBerechWeiter"), c.resume);
        EXPECT_EQ(enabled(f, "mnuKartNeu"), c.reset);
        EXPECT_EQ(enabled(f, "mnuBerechResetWarnP"), c.warnings);
    }
    calcRunning = 0;
    calcTrackValid = 0;
}

TEST_F(FrameCalcTest, StartAndContinueGoThroughTheSettings)
{
    MDI1& f = start();
    makeTrip(6);
    calcSettings.fromWp = 1;
    calcSettings.toWp = 6;
    calcSettings.forward = -1;
    calcSettings.distStep = 10;
    QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmberech"));
    ASSERT_NE(sw, nullptr);
    frmberech* calc = calcWindow(f);
    ASSERT_NE(calc, nullptr);

    // Cancelled settings: nothing shown, no continue marker left.
    int asked = 0;
    calcFrameHooks().showSettings = [&asked] {
        ++asked;
        actionCancelled = true;
        return false;
    };
    calcMarkers().lastLegStart = 4;
    f.runMenuItem(QStringLiteral("mnuBerechWeiter"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(calcMarkers().continueAt, 0);
    EXPECT_FALSE(actionCancelled);
    EXPECT_FALSE(sw->isVisible());

    calcFrameHooks().showSettings = [&asked] {
        ++asked;
        return true;
    };
    f.runMenuItem(QStringLiteral("mnuBerechStart"));
    EXPECT_TRUE(sw->isVisible());
    EXPECT_TRUE(f.action(QStringLiteral("mnuViewBerstat"))->isChecked());
    EXPECT_TRUE(calc->cmdStart()->isEnabled());
    EXPECT_TRUE(calc->windowTitle().startsWith(QStringLiteral("CALC.DAT (1-6)")));

    // A run, then closing the frame while it steps.
    calcSettings.distStep = 0.001f;
    calc->startCalculation();
    ASSERT_TRUE(calc->runActive());
    QApplication::processEvents();
    f.commands.run(Command::PrepareCalcMenu);
    EXPECT_FALSE(enabled(f, "mnuBerechStart"));
    EXPECT_FALSE(enabled(f, "mnuBerechWeiter"));   // Pause is enabled: a run steps
    frame.reset();
    EXPECT_EQ(calcRunning, 0);
    EXPECT_FALSE(routeCalc().running());
}

TEST_F(FrameCalcTest, ResettingWarningPointsRemovesThemAndHidesTheMarkers)
{
    MDI1& f = start();
    makeTrip(12);
    tripWaypoints[5].kind = WarningPoint;
    tripWaypoints[8].kind = DeadPoint;
    calcSettings.fromWp = 3;
    calcSettings.toWp = 12;
    f.runMenuItem(QStringLiteral("mnuBerechResetWarnP"));
    EXPECT_EQ(tripHeader.count, 10);
    EXPECT_EQ(calcSettings.fromWp, 3);
    EXPECT_EQ(calcSettings.toWp, 10);
    for (int i = 1; i <= tripHeader.count; ++i)
        EXPECT_LT(tripWaypoints[size_t(i)].kind, WarningPoint);
    // The frame's code 60 removes them without a redraw and clears its flag.
    tripWaypoints[4].kind = WarningPoint;
    f.taskCom(ResetWarningPoints, 0);
    EXPECT_EQ(tripHeader.count, 9);
    EXPECT_FALSE(f.tags.warningPointsWithoutRedraw);
}

// A picture of the frame with the calculation window after a run across the
// date line (CRV_SHOT_DIR), for a person to look at.
TEST_F(FrameCalcTest, ScreenshotOfARunAcrossTheDateLine)
{
    const char* dir = getenv("CRV_SHOT_DIR");
    if (!dir)
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    MDI1& f = start();
    f.resize(1400, 900);
    makeTrip(3);
    tripWaypoints[1].lon = -150;   // west-positive: 150 E
    tripWaypoints[1].lat = 35;
    tripWaypoints[2].lon = 170;    // 170 W, across the date line
    tripWaypoints[2].lat = 45;
    tripWaypoints[3].lon = 125;
    tripWaypoints[3].lat = 40;
    calcSettings.fromWp = 1;
    calcSettings.toWp = 3;
    calcSettings.forward = -1;
    calcSettings.distStep = 1;
    calcSettings.fuelCalc = -1;
    calcSettings.fuelStock = 200;
    calcSettings.stockLimit = 100;
    calcSettings.specCons = 0.03f;
    calcFrameHooks().showSettings = [] { return true; };
    f.runMenuItem(QStringLiteral("mnuBerechStart"));
    frmberech* calc = calcWindow(f);
    ASSERT_NE(calc, nullptr);
    calc->startCalculation();
    QElapsedTimer t;
    t.start();
    while (calc->runActive() && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    f.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/calc_window_in_frame.png"));
}
