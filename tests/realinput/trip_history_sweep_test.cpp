// Undo and redo with a history to take back: the trip of six waypoints,
// rows 2 and then 3 deleted in the trip manager (two steps), and the Edit
// menu's undo and redo, Ctrl+Z typed and the toolbar's buttons 26 and 27,
// each over the trip manager and over the map, each from a start of its
// own. One press takes back exactly the last step (the trip as it was
// before it, row by row), the next the one before; redo brings them
// forward again one by one, and with nothing left each stands greyed.
// The map's popup offers no undo of the trip (its view undo is the map's
// own), and redo has no key: the key case redoes with the menu.
#include "command_sweep.h"

#include "core/module1.h"
#include "frame/ui/MDI1.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QString>
#include <ostream>
#include <string>

using namespace crv;
using namespace crvtest;

namespace {

enum class HistoryWay { ByMenu, ByKey, ByToolbar };

struct HistoryCase {
    const char* name;
    HistoryWay way;
    bool overMap;
};
void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }

class TripHistorySweep : public SweepStates, public ::testing::WithParamInterface<HistoryCase> {
protected:
    // The trip row by row, as text that a failure prints readably.
    std::string tripNow() { return look(*frame, documentLog_).trip.toStdString(); }

    // Rows marked by their number cells and deleted with the Del key.
    void deleteRow(frmTrpM& tm, int row, int countAfter)
    {
        chooseMenuItem(QStringLiteral("mnuFenst1"));
        clickRowNumber(tm, row);
        letRun(100);
        pressKey(QStringLiteral("Delete"));
        ASSERT_TRUE(waitUntil([countAfter] { return tripHeader.count == countAfter; })) << tripHeader.count;
        settleAfterCommand();
    }

    // One press of undo (or redo) the case's way, its window in front.
    void press(const State& st, bool redo)
    {
        st.reassert();
        const HistoryWay way = GetParam().way;
        if (way == HistoryWay::ByToolbar) {
            clickToolbar(redo ? 27 : 26);
        } else if (way == HistoryWay::ByKey && !redo) {
            pressKey(QStringLiteral("ctrl+z"));
        } else {
            ASSERT_TRUE(chooseWithPointer(frame->action(redo ? QStringLiteral("mnuBearbWieder") : QStringLiteral("mnuBearbRück")), st))
                << (redo ? "redo" : "undo") << " greyed or out of reach";
        }
        settleAfterCommand();
    }

    bool shownEnabled(bool redo, int button)
    {
        return frame->action(redo ? QStringLiteral("mnuBearbWieder") : QStringLiteral("mnuBearbRück"))->isEnabled()
               && frame->toolbarButton(button)->isEnabled();
    }
};

}  // namespace

TEST_P(TripHistorySweep, OnePressTakesOneStepBackAndForth)
{
    startWithTrip();
    frmTrpM& tm = openTripManagerByMenu();
    ASSERT_EQ(tripHeader.count, 6);
    const std::string six = tripNow();
    deleteRow(tm, 2, 5);
    const std::string five = tripNow();
    deleteRow(tm, 3, 4);
    const std::string four = tripNow();
    ASSERT_NE(six, five);
    ASSERT_NE(five, four);

    const State st = GetParam().overMap ? mapState() : tripManagerState();
    st.reassert();
    settleAfterCommand();
    EXPECT_TRUE(shownEnabled(false, 26)) << "undo greyed with two steps to take back";
    EXPECT_FALSE(shownEnabled(true, 27)) << "redo offered with nothing undone";

    // Back, step by step: each press brings the trip as it stood before the
    // last step still done.
    press(st, false);
    EXPECT_EQ(tripNow(), five) << "the first undo did not bring back the trip before the last step";
    EXPECT_TRUE(shownEnabled(true, 27)) << "redo greyed after an undo";
    press(st, false);
    EXPECT_EQ(tripNow(), six) << "the second undo did not bring back the trip before the first step";
    EXPECT_FALSE(shownEnabled(false, 26)) << "undo offered with nothing left to take back";

    // Forward again, one step a press.
    press(st, true);
    EXPECT_EQ(tripNow(), five) << "the first redo did not bring the first step forward (alone)";
    press(st, true);
    EXPECT_EQ(tripNow(), four) << "the second redo did not bring the second step forward";
    EXPECT_FALSE(shownEnabled(true, 27)) << "redo offered with nothing left to bring forward";
    EXPECT_TRUE(shownEnabled(false, 26)) << "undo greyed after the steps were brought forward";
}

INSTANTIATE_TEST_SUITE_P(Way, TripHistorySweep,
                         ::testing::Values(HistoryCase{"MenuOverTheTripManager", HistoryWay::ByMenu, false},
                                           HistoryCase{"MenuOverTheMap", HistoryWay::ByMenu, true},
                                           HistoryCase{"KeyOverTheTripManager", HistoryWay::ByKey, false},
                                           HistoryCase{"KeyOverTheMap", HistoryWay::ByKey, true},
                                           HistoryCase{"ToolbarOverTheTripManager", HistoryWay::ByToolbar, false},
                                           HistoryCase{"ToolbarOverTheMap", HistoryWay::ByToolbar, true}),
                         [](const ::testing::TestParamInfo<HistoryCase>& i) { return std::string(i.param.name); });
