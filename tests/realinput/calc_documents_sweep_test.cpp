// The command sweep (command_sweep.h) around a route calculation paused by
// its Pause button, a document window on top: the trip manager with its
// own popup and keys, the trip being inserted (Bearbeiten > Einfügen aus >
// Datei chosen while the run waits), the timetable and the database window
// clicked into. Each from a program
// start of its own, the run's trip the long one of calc_state_sweep.h.
//
// The trip manager is swept as well while the run waits at its warning
// point, the point a row of the trip.
//
// Left out, as over the map: the commands that replace or close the trip
// (they end the run; the calculation tests take them) and the menu keys
// pressed after their menu opened (the window states' take those).
#include "calc_state_sweep.h"
#include "command_sweep.h"

#include "core/module1.h"
#include "frame/ui/MDI1.h"
#include "placedb/ui/frmDB.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"

#include <QTableView>

using namespace crv;
using namespace crvtest;

namespace {

class CalcDocumentSlices : public SlicedSweep<8, CalcStateSweep> {
protected:
    // The run started from the map and paused; the state's window then
    // brought up by `bringUp`.
    frmberech& pausedRun()
    {
        frmberech& calc = startFineRun();
        pause(calc);
        return calc;
    }

    // Every pair but those that end the run.
    static void withoutTheRunsEnd(State& st, Calc calc)
    {
        st.calc = calc;
        st.runs = [](const QString& surface, const QString& command) {
            return surface != QLatin1String("key") && !replacesTheTrip(command);
        };
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Slice, CalcDocumentSlices, CalcDocumentSlices::slices());

TEST_P(CalcDocumentSlices, TripManagerOfAPausedRun)
{
    startWithLongTrip();
    frmberech& calc = pausedRun();
    openTripManagerByMenu();
    State st = tripManagerState();
    st.name = QStringLiteral("trip manager, a calculation paused");
    withoutTheRunsEnd(st, Calc::Paused);
    sweep(st);
    EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run stayed paused";
}

TEST_P(CalcDocumentSlices, InsertedTripOfAPausedRun)
{
    startWithLongTrip();
    frmberech& calc = pausedRun();
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}},
              QString(), QStringLiteral("Weser"));
    State st = insertTripManagerState(other);
    st.name = QStringLiteral("insert-from trip manager, a calculation paused");
    withoutTheRunsEnd(st, Calc::Paused);
    sweep(st);
    EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run stayed paused";
}

TEST_P(CalcDocumentSlices, TimetableOfAPausedRun)
{
    startWithLongTrip();
    frmberech& calc = pausedRun();
    openSampleTimetable(false);
    State st = timetableState(QStringLiteral("timetable, a calculation paused"));
    withoutTheRunsEnd(st, Calc::Paused);
    sweep(st);
    EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run stayed paused";
}

// The database window clicked into while the run waits: the commands act
// on the map's trip under the run.
TEST_P(CalcDocumentSlices, DatabaseWindowOfAPausedRun)
{
    startWithLongTrip();
    frmberech& calc = pausedRun();
    auto clickIntoIt = [this] {
        auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
        if (!db) {
            ADD_FAILURE() << "no database window to click into";
            return;
        }
        if (!db->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewDB"));
        QTableView* g = db->grid(0);
        clickInto(g->viewport(), g->visualRect(g->model()->index(2, 1)).center());
    };
    clickIntoIt();
    State st = toolState(QStringLiteral("database window, a calculation paused"), QStringLiteral("frmDB"), clickIntoIt);
    withoutTheRunsEnd(st, Calc::Paused);
    sweep(st);
    EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run stayed paused";
}

// The trip manager while a run waits at its warning point: the run has put
// the warning point into the trip as a row of its own.
TEST_P(CalcDocumentSlices, TripManagerAtTheWarningPoint)
{
    startWithLongTrip();
    const int before = tripHeader.count;
    frmberech& calc = startRun([](frmBerechnOpt& d) {
        CalcRunFixture::typeFuelLimit(d, QStringLiteral("100"), QStringLiteral("90"), QStringLiteral("1"), QStringLiteral("0.1"));
    });
    ASSERT_TRUE(waitUntil([&calc] { return calc.runActive() && !calc.stepping(); })) << "stopped at the limit";
    ASSERT_EQ(tripHeader.count, before + 1) << "the warning point is a row of the trip";
    openTripManagerByMenu();
    State st = tripManagerState();
    st.name = QStringLiteral("trip manager, a calculation stopped at its warning point");
    withoutTheRunsEnd(st, Calc::AtWarning);
    sweep(st);
    EXPECT_TRUE(calc.runActive()) << "the run waits at its warning point";
}

namespace {

// A run stepping beside the pairs takes its share of the machine: more,
// shorter slices.
class RunningDocumentSlices : public SlicedSweep<12, CalcStateSweep> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Slice, RunningDocumentSlices, RunningDocumentSlices::slices());

// The trip manager while the run steps: its rows, its popup and the
// toolbar act on the trip under the run or are greyed.
TEST_P(RunningDocumentSlices, TripManagerOfASteppingRun)
{
    startWithLongTrip();
    openTripManagerByMenu();
    frmberech& calc = startFineRun();
    ASSERT_TRUE(calc.stepping());
    State st = tripManagerState();
    st.name = QStringLiteral("trip manager, a calculation running");
    st.calc = Calc::Running;
    st.runs = [](const QString& surface, const QString& command) {
        return surface != QLatin1String("key") && !CalcStateSweep::replacesTheTrip(command);
    };
    st.reassert();
    sweep(st);
    EXPECT_TRUE(calc.stepping()) << "the run stepped all through";
}
