// The command sweep (command_sweep.h) around a route calculation, the map on
// top, each state reached with the calculation window's own buttons, each
// from a program start of its own: the run stepping; paused by its Pause
// button; paused, then ended (Abbrechen) and its window closed (Schließen);
// a run stopped at its warning point (the fuel limit reached), then its
// trip closed (Datei > Trip schließen, the save question answered Nein).
//
//   state                      pairs run                      left out, and why
//   running, paused            File, Edit, Berechnen, Karte   File's New, Close, Last Trip and Open from
//                              menus; the map's popup; the    the timetable, the toolbar's Open: they
//                              toolbar; these menus' keys     end the run (the calculation tests take
//                              as typed                       them); Edit > Löschen... ends the run: it
//                                                             comes once, last of the paused run; the
//                                                             keys after their menu opened and the View,
//                                                             Window, Extras, Fahrplan and Help menus do
//                                                             not look at the run (the window states')
//   ended and closed           View, Berechnen, Karte menus;  the File and Edit menus and the popup: as
//                              the toolbar; their keys typed  over the map after any run (the window
//                                                             states'); the View menu shows the computed
//                                                             route's items
//   ended, closed and the      as ended and closed            as ended and closed; the computed
//   trip's results reset                                      route and the results gone
//   stopped at its warning     File, Berechnen, Karte menus;  the Edit menu and the popup keep the states
//   point                      the toolbar; their keys typed  of a run paused (above)
//   the stopped run's trip     File, Berechnen, Karte menus;  the other menus do not look at a run or at
//   closed                     the map's popup; the toolbar;  its end (the no-trip state's)
//                              their keys typed
//
// The run's trip: the North Sea's six waypoints, then legs of some 9000
// miles to and fro across the oceans, stepped a ten-thousandth of a mile at
// a time (the finest step the settings take), so that the run is met while
// it steps: the sweep of the running state sees it reach about the tenth of
// its 150 legs.
#include "calc_run_fixture.h"
#include "calc_state_sweep.h"
#include "command_sweep.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "routecalc/ui/frmberech.h"

using namespace crv;
using namespace crvtest;

namespace {

// The states whose sweep takes long (a run stepping beside the pairs takes
// its share of the machine), in slices.
class CalcStateSlices : public SlicedSweep<8, CalcStateSweep> {};
class RunningCalcSlices : public SlicedSweep<12, CalcStateSweep> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Slice, CalcStateSlices, CalcStateSlices::slices());
INSTANTIATE_TEST_SUITE_P(Slice, RunningCalcSlices, RunningCalcSlices::slices());

TEST_P(RunningCalcSlices, Running)
{
    startWithLongTrip();
    const State onMap = mapState();
    frmberech& calc = startFineRun();
    ASSERT_TRUE(calc.stepping());
    onMap.reassert();
    sweep(calcState(QStringLiteral("map, a calculation running"), Calc::Running, true));
    EXPECT_TRUE(calc.stepping()) << "the run stepped all through";
}

TEST_P(CalcStateSlices, Paused)
{
    startWithLongTrip();
    const State onMap = mapState();
    frmberech& calc = startFineRun();
    pause(calc);
    onMap.reassert();
    sweep(calcState(QStringLiteral("map, a calculation paused"), Calc::Paused, true));
    EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run stayed paused";
    State deleting = calcState(QStringLiteral("map, a calculation paused, deleting by kind"), Calc::Paused, true);
    deleting.runs = [](const QString& surface, const QString& command) {
        return surface == QLatin1String("menu") && command == QLatin1String("mnuBearbDelDefI(1)");
    };
    sweep(deleting);
}

TEST_P(CalcStateSlices, EndedAndClosed)
{
    startWithLongTrip();
    const State onMap = mapState();
    frmberech& calc = startFineRun();
    pause(calc);
    // Abbrechen ends the run; Schließen, as it then reads, closes its window.
    CalcRunFixture::press(calc.cmdAbbrechen());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
    CalcRunFixture::press(calc.cmdAbbrechen());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.isVisible(); }));
    onMap.reassert();
    sweep(calcState(QStringLiteral("map, the calculation ended and closed"), Calc::None, false));
}

TEST_P(CalcStateSlices, AtItsWarningPoint)
{
    startWithLongTrip();
    const State onMap = mapState();
    // A run that stops where its fuel reaches its limit.
    frmberech& again = startRun([](frmBerechnOpt& d) {
        CalcRunFixture::typeFuelLimit(d, QStringLiteral("100"), QStringLiteral("90"), QStringLiteral("1"), QStringLiteral("0.1"));
    });
    ASSERT_TRUE(waitUntil([&again] { return again.runActive() && !again.stepping(); })) << "stopped at the limit";
    onMap.reassert();
    // Stopped, the map shows the run's target instead of the current
    // waypoint's marker: the Edit menu and the popup keep the states they
    // had (the tool windows' known fault); the calculation's and the map's
    // commands are the state's own.
    State atWarning = calcState(QStringLiteral("map, a calculation stopped at its warning point"), Calc::AtWarning, false);
    const auto ownMenus = atWarning.runs;
    atWarning.runs = [this, ownMenus](const QString& surface, const QString& command) {
        const QString menu = menuOf(command);
        if (replacesTheTrip(command))
            return false;
        if (surface == QLatin1String("menu") || surface == QLatin1String("typed"))
            return menu == QLatin1String("mnuBerech") || menu == QLatin1String("mnuKart") || menu == QLatin1String("mnuFile");
        return ownMenus(surface, command);
    };
    sweep(atWarning);
    ASSERT_TRUE(again.runActive()) << "the run waits at its warning point";

    // Datei > Trip schließen, the changed trip not saved: the run ends with
    // its trip, and what it greyed is offered again.
    catcher_.reset();
    if (tripHeader.modified)
        answerMessage(1);
    ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnufileClose")));
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == -1 && modalTitle().isEmpty(); }));
    letRun(150);
    State closed = plainMapState(QStringLiteral("map, the stopped run's trip closed"));
    closed.reassert();
    closed.runs = [this](const QString& surface, const QString& command) {
        const QString menu = menuOf(command);
        if (surface == QLatin1String("menu") || surface == QLatin1String("typed"))
            return menu == QLatin1String("mnuBerech") || menu == QLatin1String("mnuKart") || menu == QLatin1String("mnuFile");
        return surface != QLatin1String("key");
    };
    sweep(closed);
    EXPECT_FALSE(again.runActive());
}

// The run ended (Abbrechen), its window closed and the trip's results reset
// (Karte > Trip zurücksetzen): the computed route is gone with the results.
TEST_P(CalcStateSlices, EndedAndReset)
{
    startWithLongTrip();
    const State onMap = mapState();
    frmberech& calc = startFineRun();
    pause(calc);
    CalcRunFixture::press(calc.cmdAbbrechen());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
    CalcRunFixture::press(calc.cmdAbbrechen());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.isVisible(); }));
    onMap.reassert();
    chooseMenuItem(QStringLiteral("mnuKartNeu"));
    ASSERT_TRUE(waitUntil([] { return calcTrackValid == 0 && modalTitle().isEmpty(); })) << "the computed route gone";
    letRun(100);
    onMap.reassert();
    sweep(calcState(QStringLiteral("map, the calculation ended and the trip reset"), Calc::None, false));
}
