// The edit commands run in a window: what the window is asked to do after
// each (current row, marker, buttons, map), and that its busy flag is
// cleared before the marker is placed and on every way out.
#include "core/change_notifier.h"
#include "core/settings_state.h"
#include "testsupport.h"
#include "trip_edit_fixture.h"
#include "tripmanager/ui/trip_edit_runner.h"

using namespace crv;
using crvtest::script;

namespace {

// Stands in for the real window: its callbacks write a line into log, so a test compares both
// which requests were made and their order. The busy flag is not logged as a request but shows up
// in the line for the current row.
class EditRunnerTest : public crvtest::TripEditTest {
protected:
    void SetUp() override
    {
        // The base class must run first because it plugs in the undo recorder that the main trip's
        // commands report to.
        TripEditTest::SetUp();
        makeMainTrip(6);
        makeInsertTrip(6);
    }

    // A window over `role`'s trip whose requests are written into `log`.
    TripEditWindow window(TripGridRole role)
    {
        // The fixture owns the model and the window holds a bare pointer to it. Calling window
        // again destroys the previous model, so an older window must not be used after that.
        model = std::make_unique<TripGridModel>(role);
        model->followChanges(changeNotifier());
        TripEditWindow w;
        w.model = model.get();
        w.currentRow = [this] { return current; };
        w.makeCurrent = [this](int row, bool force) {
            current = row;
            // The word "busy" is added if the flag is still set at this moment. No expected log
            // contains it, so a command that places the marker before clearing the flag fails the
            // comparison.
            log << QStringLiteral("current %1%2%3").arg(row).arg(force ? " forced" : "").arg(busy ? " busy" : "");
        };
        w.forgetMarkerRow = [this] { log << QStringLiteral("forget marker row"); };
        w.hideMarker = [this] { log << QStringLiteral("hide marker"); };
        w.setGridBusy = [this](bool b) { busy = b; };
        w.refreshStatus = [this] { log << QStringLiteral("status"); };
        w.redrawAll = [this] { log << QStringLiteral("redraw all"); };
        w.redrawMap = [this] { log << QStringLiteral("map"); };
        w.redrawMapMarks = [this] { log << QStringLiteral("map marks"); };
        w.enableButtons = [this](const QList<int>& b, bool on) {
            QStringList n;
            for (int i : b)
                n << QString::number(i);
            log << QStringLiteral("buttons %1 %2").arg(n.join(QLatin1Char(','))).arg(on ? "on" : "off");
        };
        w.enableInsertItem = [this](bool on) { log << QStringLiteral("insert item %1").arg(on ? "on" : "off"); };
        return w;
    }

    std::unique_ptr<TripGridModel> model;
    QStringList log;
    int current = 3;
    bool busy = false;
};

}  // namespace

TEST_F(EditRunnerTest, EachCommandEndsWithTheWindowUpToDate)
{
    struct Case {
        const char* name;
        TripGridRole role;
        TripEditCommand command;
        std::initializer_list<int> marked;
        QStringList clipboard;
        std::vector<int> answers;
        QStringList log;
        int rows;   // the table's rows afterwards
    };
    using R = TripGridRole;
    using C = TripEditCommand;
    // The current row starts at 3. Deleting {2, 3} gives 3 - 1 = 2 and leaves 4 rows, copying {2,
    // 5} moves to the last marked row, 5, and pasting two records makes 6 + 2 = 8 rows. Map
    // requests and the insert item appear for the main trip only. Commands with nothing to work on
    // just switch their buttons off, while a cancelled paste and the reversal of a single waypoint
    // request nothing.
    const Case cases[] = {
        {"delete some", R::MainTrip, C::Delete, {2, 3}, {}, {}, {"current 2 forced", "status"}, 4},
        {"delete all", R::MainTrip, C::Delete, {1, 2, 3, 4, 5, 6}, {}, {},
         {"forget marker row", "hide marker", "insert item off", "current 1", "status"}, 1},
        {"delete all, insert-from trip", R::InsertFromTrip, C::Delete, {1, 2, 3, 4, 5, 6}, {}, {},
         {"forget marker row", "hide marker", "current 1", "status"}, 1},
        {"delete nothing", R::MainTrip, C::Delete, {}, {}, {}, {"buttons 18,19,20 off"}, 6},
        {"cut", R::InsertFromTrip, C::Cut, {1, 6}, {}, {}, {"current 2", "status"}, 4},
        {"copy", R::MainTrip, C::Copy, {2, 5}, {}, {}, {"current 5", "status", "map marks"}, 6},
        {"copy, insert-from trip", R::InsertFromTrip, C::Copy, {2}, {}, {}, {"current 2", "status"}, 6},
        {"copy nothing", R::MainTrip, C::Copy, {}, {}, {}, {"buttons 18,19,20 off"}, 6},
        {"paste after", R::MainTrip, C::Paste, {}, {"c0", "c1"}, {1}, {"current 3", "status"}, 8},
        {"paste cancelled", R::MainTrip, C::Paste, {}, {"c0"}, {2}, {}, 6},
        {"paste empty clipboard", R::MainTrip, C::Paste, {}, {}, {}, {"buttons 21,23 off"}, 6},
        {"paste, insert-from trip", R::InsertFromTrip, C::Paste, {}, {"c0"}, {0}, {"current 3", "status"}, 7},
        {"reverse", R::MainTrip, C::Reverse, {2, 3}, {}, {}, {"redraw all", "map"}, 6},
        {"reverse, insert-from trip", R::InsertFromTrip, C::Reverse, {2, 3}, {}, {}, {"redraw all"}, 6},
        {"reverse one", R::MainTrip, C::Reverse, {2}, {}, {}, {}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeMainTrip(6);
        makeInsertTrip(6);
        log.clear();
        script().clear();
        current = 3;
        // A value other than 0 is needed to see the reset: emptying the main trip takes it to 0,
        // and the remaining cases must leave it at 2, including the one that empties the
        // insert-from trip.
        selectionCount = 2;
        auto& trip = c.role == R::MainTrip ? tripWaypoints : insertTripWaypoints;
        mark(trip, c.marked);
        if (c.clipboard.isEmpty()) {
            wpClipboard.clear();
            wpClipboardUBound = -1;
        } else {
            setClipboard(c.clipboard);
        }
        for (int a : c.answers)
            script().push(a);
        // Created after the trip and clipboard are filled, so that the new model starts from this
        // case's waypoints and not from those of the case before.
        TripEditWindow w = window(c.role);
        runTripEditCommand(w, c.command);
        EXPECT_EQ(log, c.log);
        // Checked for each case, so the ways out that change nothing must clear the flag as well.
        EXPECT_FALSE(busy);
        EXPECT_EQ(model->rowCount(), c.rows);
        // Emptying the main trip leaves the map no selected waypoint.
        EXPECT_EQ(selectionCount, QString::fromLatin1(c.name) == QStringLiteral("delete all") ? 0 : 2);
    }
}

TEST_F(EditRunnerTest, PasteIntoAnEmptyTripPlacesTheMarkerAnew)
{
    makeMainTrip(0);
    setClipboard({"c0", "c1"});
    // An empty trip has no waypoint to stand on, so the row starts at 0, and the paste has to move
    // it to 1. No answer is scripted because nothing is asked here.
    current = 0;
    TripEditWindow w = window(TripGridRole::MainTrip);
    runTripEditCommand(w, TripEditCommand::Paste);
    EXPECT_EQ(log, QStringList({"forget marker row", "current 1", "status"}));
    // The two pasted records replace the blank row of the empty trip, which gives 2 rows and not
    // 3.
    EXPECT_EQ(model->rowCount(), 2);
}
