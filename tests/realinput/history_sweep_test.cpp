// The command sweep (command_sweep.h) in states with an undo history the
// user made, so that undo and redo are enabled and judged by the step they
// take: exactly one, the right way, of the history of the window on top,
// the other document left as it was; the way back takes it back with the
// opposite command, and where a command left the history otherwise (an
// edit of its own ends the redo steps), the state makes it anew.
//
// - the trip manager over the trip of six waypoints: four steps (rows
//   deleted and cut, each marked by its number cell, with the Del key and
//   Ctrl+X), two of them undone with the Edit menu, so that a step stands
//   to be undone and one to be redone, each with one behind it: the Edit
//   menu, its keys as typed and after their menu opened, the trip
//   manager's popup and the toolbar, in slices.
// - the map over the same trip and history: the Edit menu, its keys and
//   the toolbar's undo and redo (the map's own view undo is the map
//   state's), in slices.
// - the insert-from trip manager over the same trip and history: the Edit
//   menu, its keys and the toolbar's undo and redo; undo and redo stand
//   greyed there (the trip being inserted keeps no history), and the
//   trip's own steps stay as they are whatever is typed.
// - the timetable and its fuel table over a trip with a step to undo and
//   one to redo: the timetable shifted four times by an hour (Fahrplan >
//   Fahrplan verschieben), two shifts undone with the Edit menu: the Edit
//   menu, its keys and the toolbar's undo and redo.
// Neither popup offers undo or redo (the trip manager's and the map's hold
// the editing and marking commands, the tables' their views): the menu,
// the key and the toolbar's buttons reach them.
#include "command_sweep.h"

#include "core/module1.h"
#include "core/timetable_state.h"
#include "frame/ui/MDI1.h"
#include "timetable/ui/frmFpVers.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

template <class Base>
class HistoryStates : public Base {
protected:
    // The Edit menu's pairs: its items, their keys, and the toolbar's undo
    // and redo.
    bool editPair(const QString& surface, const QString& command) const
    {
        if (surface == QLatin1String("toolbar"))
            return command == QLatin1String("button 26") || command == QLatin1String("button 27");
        return surface != QLatin1String("popup") && this->menuOf(command) == QLatin1String("mnuBearb");
    }

    // One step of the trip in the trip manager: the row marked by its
    // number cell, then deleted (Del) or cut (Ctrl+X).
    void tripStep(int row, bool cut)
    {
        auto* tm = qobject_cast<frmTrpM*>(this->frame->childWindow(QStringLiteral("frmTrpM")));
        ASSERT_NE(tm, nullptr);
        const int count = tripHeader.count;
        if (this->frame->activeDocumentName() != QLatin1String("frmTrpM"))
            this->chooseMenuItem(QStringLiteral("mnuFenst1"));
        this->clickRowNumber(*tm, row);
        ASSERT_TRUE(waitUntil([row] { return tripHeader.count >= row && tripWaypoints[size_t(row)].selected; }));
        pressKey(cut ? QStringLiteral("ctrl+x") : QStringLiteral("Delete"));
        ASSERT_TRUE(waitUntil([count] { return tripHeader.count == count - 1; })) << tripHeader.count;
        this->settleAfterCommand();
    }
    // The Edit menu's undo chosen over the state's window, until the
    // document it acts on stands as `shown` says.
    void undoTo(const State& st, const std::function<bool()>& shown)
    {
        for (int i = 0; i < 4 && !shown(); ++i) {
            st.reassert();
            ASSERT_TRUE(this->chooseWithPointer(this->frame->action(QStringLiteral("mnuBearbRück")), st));
            this->settleAfterCommand();
        }
        ASSERT_TRUE(shown());
    }
    QString tripNow() { return look(*this->frame, this->documentLog_).trip; }
    QString timetableNow() { return look(*this->frame, this->documentLog_).timetable; }

    // The trip's four steps from six rows to two: row 2 deleted, row 3 cut,
    // row 1 deleted, row 2 cut.
    static constexpr std::pair<int, bool> kTripSteps[] = {{2, false}, {3, true}, {1, false}, {2, true}};

    // The trip manager over the trip with four steps, two undone.
    State tripManagerWithHistory()
    {
        this->openTripManagerByMenu();
        State st = this->tripManagerState();
        st.name = QStringLiteral("trip manager, four steps taken, two undone");
        st.steps = {tripNow()};
        for (const auto& [row, cut] : kTripSteps) {
            tripStep(row, cut);
            st.steps.push_back(tripNow());
        }
        const QString at = st.steps[2];
        undoTo(st, [this, at] { return tripNow() == at; });
        // Made anew from where it stands: the last two steps taken again and
        // undone again.
        st.rebuild = [this, st, at] {
            if (tripNow() != at) {
                ADD_FAILURE() << "the state cannot be made anew: the trip stands at " << tripNow().toStdString()
                              << ", not at " << at.toStdString();
                return;
            }
            for (size_t k = 2; k < std::size(kTripSteps); ++k)
                tripStep(kTripSteps[k].first, kTripSteps[k].second);
            undoTo(st, [this, at] { return tripNow() == at; });
        };
        return st;
    }

    // One step of the timetable: Fahrplan > Fahrplan verschieben, an hour
    // forward, OK.
    void timetableStep()
    {
        const QString was = timetableNow();
        auto done = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<frmFpVers*>(w) != nullptr; },
                  [done](QWidget* w) {
                      auto* d = static_cast<frmFpVers*>(w);
                      typeOver(d->txtS[0], QStringLiteral("0"));
                      typeOver(d->txtS[1], QStringLiteral("1"));
                      typeOver(d->txtS[2], QStringLiteral("0"));
                      clickAt(d->cmdOK, d->cmdOK->rect().center());
                      *done = true;
                  });
        this->chooseMenuItem(QStringLiteral("mnuFpVersch"));
        ASSERT_TRUE(waitUntil([this, done, was] { return *done && this->modalTitle().isEmpty() && timetableNow() != was; }))
            << this->modalTitle().toStdString();
        this->settleAfterCommand();
    }
    static constexpr int kTimetableSteps = 4;

    // The timetable and its fuel table with four shifts, two undone; then
    // the trip with two steps, one undone (after the timetable's, so that
    // an undo over the timetable that reaches the trip cannot have used
    // them up while the state was made). The state is the timetable's or
    // the fuel table's.
    State tablesWithHistory(bool fuel)
    {
        this->openSampleTimetable(true);
        EXPECT_TRUE(waitUntil([this] { return this->frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
        State st = fuel ? this->fuelState(QStringLiteral("fuel table, four shifts of the timetable, two undone; the trip a step each way"))
                        : this->timetableState(QStringLiteral("timetable, four shifts, two undone; the trip a step each way"));
        State table = this->timetableState(QString());
        table.reassert();
        st.steps = {timetableNow()};
        for (int k = 0; k < kTimetableSteps; ++k) {
            timetableStep();
            st.steps.push_back(timetableNow());
        }
        const QString at = st.steps[2];
        undoTo(table, [this, at] { return timetableNow() == at; });
        this->openTripManagerByMenu();
        State tm = this->tripManagerState();
        tripStep(2, false);
        const QString once = tripNow();
        tripStep(3, true);
        undoTo(tm, [this, once] { return tripNow() == once; });
        const Seen made = look(*this->frame, this->documentLog_);
        EXPECT_EQ(std::make_pair(made.undoSteps, made.redoSteps), std::make_pair(1, 1)) << "the trip's steps to undo and to redo";
        EXPECT_EQ(made.timetable, at) << "the timetable as its steps left it";
        st.reassert();
        this->settleAfterCommand();
        st.rebuild = [this, table, at] {
            if (timetableNow() != at) {
                ADD_FAILURE() << "the state cannot be made anew: the timetable stands at " << timetableNow().toStdString()
                              << ", not at " << at.toStdString();
                return;
            }
            table.reassert();
            for (int k = 2; k < kTimetableSteps; ++k)
                timetableStep();
            undoTo(table, [this, at] { return timetableNow() == at; });
        };
        st.runs = [this](const QString& surface, const QString& command) { return editPair(surface, command); };
        return st;
    }
};

class HistorySweep : public HistoryStates<SweepStates> {};

// The trip manager's and the map's states in slices: their pairs are many,
// and each edit among them makes the history anew.
class SlicedHistorySweep : public HistoryStates<SlicedSweep<3>> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Slice, SlicedHistorySweep, SlicedHistorySweep::slices());

TEST_P(SlicedHistorySweep, TripManagerWithStepsBothWays)
{
    startWithTrip();
    State st = tripManagerWithHistory();
    ASSERT_FALSE(HasFatalFailure());
    st.runs = [this](const QString& surface, const QString& command) {
        if (surface == QLatin1String("popup"))
            return true;
        if (surface == QLatin1String("toolbar"))
            return true;
        return menuOf(command) == QLatin1String("mnuBearb");
    };
    sweep(st);
}

TEST_F(HistorySweep, TimetableWithStepsBothWays)
{
    startWithTrip();
    State st = tablesWithHistory(false);
    ASSERT_FALSE(HasFatalFailure());
    sweep(st);
}

TEST_F(HistorySweep, FuelTableWithStepsBothWays)
{
    startWithTrip();
    State st = tablesWithHistory(true);
    ASSERT_FALSE(HasFatalFailure());
    sweep(st);
}

TEST_P(SlicedHistorySweep, MapWithStepsBothWays)
{
    startWithTrip();
    const State tm = tripManagerWithHistory();
    ASSERT_FALSE(HasFatalFailure());
    State st = mapState();
    st.name = QStringLiteral("map, the trip's four steps taken, two undone");
    st.steps = tm.steps;
    st.rebuild = [this, tm, st] {
        tm.rebuild();
        st.reassert();
    };
    st.reassert();
    settleAfterCommand();
    st.runs = [this](const QString& surface, const QString& command) { return editPair(surface, command); };
    sweep(st);
}

TEST_F(HistorySweep, InsertTripManagerOverATripWithStepsBothWays)
{
    startWithTrip();
    const State tm = tripManagerWithHistory();
    ASSERT_FALSE(HasFatalFailure());
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}}, QString(),
              QStringLiteral("Weser"));
    State st = insertTripManagerState(other);
    st.name = QStringLiteral("insert-from trip manager, the trip's four steps taken, two undone");
    st.steps = tm.steps;
    st.runs = [this](const QString& surface, const QString& command) { return editPair(surface, command); };
    sweep(st);
    const Seen after = look(*frame, documentLog_);
    EXPECT_EQ(std::make_pair(after.undoSteps, after.redoSteps), std::make_pair(2, 2)) << "the trip's own steps";
    EXPECT_EQ(after.trip, tm.steps[2]);
}
