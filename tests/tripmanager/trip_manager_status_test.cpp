// The trip manager's status bar: the counts, the clipboard in both windows,
// the edit buttons, the auto-centring switch, the hint over panel 1 and the
// double click that unmarks everything.
#include "trip_manager_fixture.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <functional>
#include <vector>

using namespace crv;
using crvtest::TripManagerTest;

namespace {

void clickPanel(frmTrpM& tm, int panel, bool twice = false)
{
    QLabel* l = tm.statusPanels()->panel(panel);
    const QPoint at = l->rect().center();
    QTest::mouseClick(l, Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(l, Qt::LeftButton, {}, at);
}

TEST_F(TripManagerTest, PanelsShowTheCountsAndTheClipboardInBothWindows)
{
    makeTrip(TripGridRole::MainTrip, 4);
    makeTrip(TripGridRole::InsertFromTrip, 0);
    frmTrpM& main = openFocused();
    frmTrpM& insert = open(TripGridRole::InsertFromTrip);
    TripStatusBar& bar = *main.statusPanels();
    EXPECT_EQ(bar.panelText(3), "0");
    EXPECT_EQ(bar.panelText(5), "0");
    EXPECT_EQ(bar.panelText(6), "4");
    EXPECT_EQ(insert.statusPanels()->panelText(6), "1");
    EXPECT_FALSE(action("mnuBearbDel")->isEnabled());
    EXPECT_FALSE(action("mnuBearbCut")->isEnabled());
    EXPECT_FALSE(action("mnuBearbCopy")->isEnabled());
    EXPECT_EQ(bar.panelPicture(4), 1);

    tripWaypoints[2].selected = true;
    wpClipboardUBound = 2;
    wpClipboardReversed = true;
    clickPanel(main, 3);   // a click recounts
    EXPECT_EQ(bar.panelText(3), "1");
    EXPECT_TRUE(action("mnuBearbDel")->isEnabled());
    EXPECT_TRUE(action("mnuBearbCut")->isEnabled());
    EXPECT_TRUE(action("mnuBearbCopy")->isEnabled());
    for (frmTrpM* tm : {&main, &insert}) {
        EXPECT_EQ(tm->statusPanels()->panelText(5), "3");
        EXPECT_EQ(tm->statusPanels()->panelPicture(4), 2);
    }
    // Double clicks do nothing except on panel 1, which unmarks everything.
    clickPanel(main, 3, true);
    EXPECT_EQ(main.markedCount(), 1);
    clickPanel(main, 1, true);
    EXPECT_EQ(main.markedCount(), 0);
    EXPECT_FALSE(tripWaypoints[2].selected);
    EXPECT_EQ(bar.panel(3)->toolTip(), "Anzahl der markierten Wegpunkte");
    EXPECT_EQ(bar.panel(5)->toolTip(), "Anzahl der  Wegpunkte in der Zwischenablage");
}

TEST_F(TripManagerTest, PanelSevenSwitchesAutoCentringPerWindowAndStartsOff)
{
    makeTrip(TripGridRole::MainTrip, 3);
    makeTrip(TripGridRole::InsertFromTrip, 3);
    frmTrpM& main = openFocused();
    frmTrpM& insert = open(TripGridRole::InsertFromTrip);
    EXPECT_FALSE(main.autoCentring());
    EXPECT_FALSE(main.statusPanels()->panel(7)->isEnabled());
    EXPECT_EQ(main.statusPanels()->panelText(7), "AC");
    clickPanel(main, 7);
    EXPECT_TRUE(main.autoCentring());
    EXPECT_FALSE(insert.autoCentring());
    clickPanel(main, 7);
    EXPECT_FALSE(main.autoCentring());
    // Z on the grid switches it too, at each release, with Shift or
    // without; with Ctrl or Alt it is a command's shortcut (Ctrl+Z undoes)
    // and switches nothing, and a Z whose press went elsewhere neither.
    const struct {
        Qt::KeyboardModifiers modifiers;
        bool switches;
    } cases[] = {{Qt::NoModifier, true}, {Qt::ShiftModifier, true}, {Qt::ControlModifier, false},
                 {Qt::AltModifier, false}, {Qt::ControlModifier | Qt::ShiftModifier, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.modifiers));
        const bool before = main.autoCentring();
        QTest::keyClick(main.grid(), Qt::Key_Z, c.modifiers);
        EXPECT_EQ(main.autoCentring(), c.switches ? !before : before);
    }
    const bool before = main.autoCentring();
    QTest::keyRelease(main.grid(), Qt::Key_Z);
    EXPECT_EQ(main.autoCentring(), before) << "a release whose press went elsewhere";
}

TEST_F(TripManagerTest, TheHintOverPanelOneStopsTheBlinking)
{
    makeTrip(TripGridRole::MainTrip, 3);
    frmTrpM& tm = openFocused();
    TripStatusBar& bar = *tm.statusPanels();
    QTest::mouseMove(bar.panel(1), bar.panel(1)->rect().center());
    QMouseEvent move(QEvent::MouseMove, QPointF(bar.panel(1)->rect().center()), QPointF(), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar.panel(1), &move);
    EXPECT_EQ(bar.panelText(2), "Doppelklicken um alle Markierungen aufzuheben");
    EXPECT_EQ(bar.panelPicture(1), 6);
    QMouseEvent elsewhere(QEvent::MouseMove, QPointF(bar.panel(3)->rect().center()), QPointF(), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar.panel(3), &elsewhere);
    // The hint stays until the grid is touched.
    EXPECT_EQ(bar.panelText(2), "Doppelklicken um alle Markierungen aufzuheben");
}

TEST_F(TripManagerTest, TheIndicatorBlinksWhileMarksLieOutOfView)
{
    makeTrip(TripGridRole::MainTrip, 200);
    frmTrpM& tm = openFocused();
    tripWaypoints[1].selected = true;
    tripWaypoints[200].selected = true;
    tm.grid()->scrollTo(tm.model()->index(100, 1), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    TripStatusBar& bar = *tm.statusPanels();
    // Each picture of the blink stands for a whole tick of its timer: looked
    // at every few milliseconds, both are met, however late a busy machine
    // lets the ticks come (looks a fixed time apart may all meet one of them).
    QList<int> seen;
    const auto look = [&](const std::function<bool()>& until, int ms) {
        QElapsedTimer t;
        t.start();
        while (!until() && t.elapsed() < ms) {
            QTest::qWait(5);
            if (seen.isEmpty() || seen.back() != bar.panelPicture(1))
                seen.append(bar.panelPicture(1));
        }
        return until();
    };
    EXPECT_TRUE(look([&] { return seen.count(7) >= 2 && seen.contains(3); }, 30000))
        << "the pictures shown: " << testing::PrintToString(std::vector<int>(seen.begin(), seen.end()));
    // Every mark in view: the struck-through picture, which stays.
    tripWaypoints[1].selected = false;
    tripWaypoints[200].selected = false;
    tripWaypoints[102].selected = true;
    seen.clear();
    EXPECT_TRUE(look([&] { return !seen.isEmpty() && seen.back() == 6; }, 30000));
    seen = {6};
    look([] { return false; }, 1200);
    EXPECT_EQ(seen, QList<int>{6}) << "the blinking stopped";
}

}  // namespace
