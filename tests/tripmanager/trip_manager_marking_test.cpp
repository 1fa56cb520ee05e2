// Marking rows with the pointer and the keys: the number cell toggles its
// row and leaves the applied mode, a data cell only moves the current row,
// drags and Shift make ranges in the present mode, "+" and "-" mark the
// current row and step on, counts follow at the key's release; the
// tooltips and the popup. (Shift+Insert is tested with the program's own
// paste in the frame's tests.)
#include "trip_manager_fixture.h"

#include <QHeaderView>
#include <QMouseEvent>

using namespace crv;
using crvtest::TripManagerTest;

namespace {

// Returns the marked rows among the first n as 1-based numbers in ascending order, so expected
// lists must be written ascending too. It reads the global tripWaypoints, which holds the main
// trip only; tests on the insert-from trip have to look at the window's waypoints() instead.
QList<int> marks(int n)
{
    QList<int> out;
    for (int i = 1; i <= n; ++i)
        if (tripWaypoints[size_t(i)].selected)
            out.append(i);
    return out;
}

// The helpers take rows counted from 1, as currentRow() and the waypoint arrays do, and subtract 1
// for the model and header sections, which count from 0.
class MarkingTest : public TripManagerTest {
protected:
    frmTrpM& start(int n = 10)
    {
        makeTrip(TripGridRole::MainTrip, n);
        return openFocused();
    }
    // The point is in the coordinates of the grid's own viewport, so the event must be sent there.
    // The frozen view lays out its cells itself and needs its own visualRect.
    static QPoint cellPoint(frmTrpM& tm, int row, int column)
    {
        return tm.grid()->visualRect(tm.model()->index(row - 1, column)).center();
    }
    // The section's viewport position already allows for scrolling; adding half its height gives
    // the middle of the number cell.
    static QPoint numberPoint(frmTrpM& tm, int row)
    {
        QHeaderView* h = tm.grid()->verticalHeader();
        return QPoint(h->width() / 2, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2);
    }
    static void pressOnNumber(frmTrpM& tm, int row, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseClick(tm.grid()->verticalHeader()->viewport(), Qt::LeftButton, m, numberPoint(tm, row));
    }
};

TEST_F(MarkingTest, ADataCellMovesTheCurrentRowAndMarksNothing)
{
    frmTrpM& tm = start();
    QTest::mouseClick(tm.grid()->viewport(), Qt::LeftButton, {}, cellPoint(tm, 4, 3));
    EXPECT_EQ(tm.currentRow(), 4);
    EXPECT_EQ(tm.currentColumn(), 3);
    EXPECT_TRUE(marks(10).isEmpty());
    // The frozen Name column is the same grid.
    QWidget* frozen = tm.grid()->frozenView()->viewport();
    // Model index (6, 1) is row 7, column 1, which is what the checks below expect.
    QTest::mouseClick(frozen, Qt::LeftButton, {},
                      tm.grid()->frozenView()->visualRect(tm.model()->index(6, 1)).center());
    EXPECT_EQ(tm.currentRow(), 7);
    EXPECT_EQ(tm.currentColumn(), 1);
    EXPECT_EQ(tm.markerRow(), 7);
    EXPECT_TRUE(marks(10).isEmpty());
    EXPECT_FALSE(tm.rangeMarking());
}

TEST_F(MarkingTest, TheNumberCellTogglesItsRowAndLeavesTheAppliedMode)
{
    // Each case gives the row's mark and both mode buttons before the press, then the buttons
    // after it. A press that marks ends with 13 on and 14 off. A press that unmarks ends with 14
    // on in the main trip, but with both off in the insert-from trip.
    struct Case {
        const char* what;
        TripGridRole role;
        bool marked;
        bool b13, b14;          // buttons before
        bool after13, after14;  // buttons after
    };
    const Case cases[] = {
        {"main, unmarked, positive", TripGridRole::MainTrip, false, true, false, true, false},
        {"main, unmarked, negative", TripGridRole::MainTrip, false, false, true, true, false},
        {"main, marked, positive", TripGridRole::MainTrip, true, true, false, false, true},
        {"insert-from, marked, positive", TripGridRole::InsertFromTrip, true, true, false, false, false},
        {"insert-from, unmarked, negative", TripGridRole::InsertFromTrip, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.clear();
        makeTrip(c.role, 6);
        frmTrpM& tm = openFocused(c.role);
        // Held by reference, because the mark is set after the window has loaded and is read back
        // after the press. w[3] is row 3, which is model row 2.
        auto& w = tm.waypoints();
        w[3].selected = c.marked;
        button(13)->setChecked(c.b13);
        button(14)->setChecked(c.b14);
        pressOnNumber(tm, 3);
        EXPECT_EQ(w[3].selected, !c.marked);
        EXPECT_EQ(button(13)->isChecked(), c.after13);
        EXPECT_EQ(button(14)->isChecked(), c.after14);
        EXPECT_EQ(tm.currentRow(), 3);
        EXPECT_EQ(tm.statusPanels()->panelText(3), c.marked ? "0" : "1");
        // The number cell keeps its own colour; the row's cells show the mark.
        EXPECT_FALSE(tm.model()->data(tm.model()->index(2, 0), Qt::BackgroundRole).isValid());
        // After one press the mark is the opposite of c.marked, so a background is expected just
        // in the cases that began unmarked.
        EXPECT_EQ(tm.model()->data(tm.model()->index(2, 5), Qt::BackgroundRole).isValid(), !c.marked);
        // The next press of its own starts afresh.
        pressOnNumber(tm, 3);
        EXPECT_EQ(w[3].selected, c.marked);
    }
}

TEST_F(MarkingTest, DraggingAndShiftMakeRangesInThePresentMode)
{
    frmTrpM& tm = start(12);
    QWidget* port = tm.grid()->viewport();
    // A drag over data cells from row 2 to row 5.
    QTest::mousePress(port, Qt::LeftButton, {}, cellPoint(tm, 2, 4));
    // A move reports no button of its own; the held left button goes in the buttons argument,
    // which makes this a drag. The pointer jumps from row 2 straight to row 5, so rows 3 and 4 get
    // no event of their own and must still be marked.
    QMouseEvent move(QEvent::MouseMove, QPointF(cellPoint(tm, 5, 4)), port->mapToGlobal(QPointF(cellPoint(tm, 5, 4))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &move);
    EXPECT_EQ(tm.statusPanels()->panelText(3), "0");   // counted at the release
    QTest::mouseRelease(port, Qt::LeftButton, {}, cellPoint(tm, 5, 4));
    EXPECT_EQ(marks(12), (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(tm.currentRow(), 5);
    EXPECT_EQ(tm.statusPanels()->panelText(3), "4");
    EXPECT_FALSE(tm.rangeMarking());

    // Shift+click two rows further: the whole range, current at its end.
    QTest::mouseClick(port, Qt::LeftButton, {}, cellPoint(tm, 7, 2));
    // The range starts at row 7, made current by the plain click before. Row 6 staying unmarked
    // shows that it does not reach back to the end of the drag at row 5.
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, cellPoint(tm, 9, 2));
    EXPECT_EQ(marks(12), (QList<int>{2, 3, 4, 5, 7, 8, 9}));
    EXPECT_EQ(tm.currentRow(), 9);

    // Negative mode: Shift+Up unmarks the row left and the row entered.
    button(13)->setChecked(false);
    button(14)->setChecked(true);
    int row = 4;
    // Moves the current row without marking; the parameter is a reference, hence the variable.
    // Shift+Up then goes from 4 to 3 and takes both out of 2, 3, 4, 5, 7, 8, 9.
    tm.enterCellChanhge(row);
    QTest::keyClick(tm.grid(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(tm.currentRow(), 3);
    EXPECT_EQ(marks(12), (QList<int>{2, 5, 7, 8, 9}));
    // Positive again: Shift+Down held marks row after row.
    button(14)->setChecked(false);
    button(13)->setChecked(true);
    row = 10;
    tm.enterCellChanhge(row);
    QTest::keyPress(tm.grid(), Qt::Key_Shift);
    EXPECT_TRUE(tm.shiftDown());
    // Two steps from row 10 mark three rows, 10, 11 and 12, since the row left counts as well as
    // the row entered.
    QTest::keyClick(tm.grid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(tm.grid(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(tm.currentRow(), 12);
    EXPECT_EQ(marks(12), (QList<int>{2, 5, 7, 8, 9, 10, 11, 12}));
    QTest::keyRelease(tm.grid(), Qt::Key_Shift);
    EXPECT_FALSE(tm.shiftDown());
    EXPECT_EQ(tm.statusPanels()->panelText(3), "8");
    // Shift+PageUp: a range of more than one row.
    QTest::keyClick(tm.grid(), Qt::Key_PageUp, Qt::ShiftModifier);
    // How far a page goes depends on the rows in view, so the landing row is read back rather than
    // fixed. Below 11 means that the range from row 12 covers at least three rows.
    EXPECT_LT(tm.currentRow(), 11);
    for (int r = tm.currentRow(); r <= 12; ++r)
        EXPECT_TRUE(tripWaypoints[size_t(r)].selected) << r;
}

TEST_F(MarkingTest, PlusAndMinusMarkTheCurrentRowAndStepOn)
{
    frmTrpM& tm = start(5);
    // The marked list is the state of the whole trip after the step. Marks carry over from one
    // step to the next, so the steps depend on their order.
    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int from, to;
        QList<int> marked;
    };
    const Step steps[] = {
        {"+ marks and steps down", Qt::Key_Plus, {}, 2, 3, {2}},
        {"+ again", Qt::Key_Plus, {}, 3, 4, {2, 3}},
        {"Ctrl++ marks and steps up", Qt::Key_Plus, Qt::ControlModifier, 4, 3, {2, 3, 4}},
        {"+ on the last row marks it and stays", Qt::Key_Plus, {}, 5, 5, {2, 3, 4, 5}},
        {"- unmarks and steps down", Qt::Key_Minus, {}, 3, 4, {2, 4, 5}},
        {"Ctrl+- on the first row", Qt::Key_Minus, Qt::ControlModifier, 1, 1, {2, 4, 5}},
        {"- on the keypad", Qt::Key_Minus, Qt::KeypadModifier, 4, 5, {2, 5}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        int row = s.from;
        tm.enterCellChanhge(row);
        const QString before = tm.statusPanels()->panelText(3);
        // Press and release are sent apart so that the state while the key is held can be checked:
        // the mark and the current row change at once, the count does not.
        QTest::keyPress(tm.grid(), s.key, s.mods);
        EXPECT_EQ(tm.currentRow(), s.to);
        EXPECT_EQ(marks(5), s.marked);
        // The count waits for the key's release.
        EXPECT_EQ(tm.statusPanels()->panelText(3), before);
        EXPECT_TRUE(tm.keyHeld());
        QTest::keyRelease(tm.grid(), s.key, s.mods);
        EXPECT_EQ(tm.statusPanels()->panelText(3), QString::number(s.marked.size()));
        EXPECT_FALSE(tm.keyHeld());
        EXPECT_EQ(button(13)->isChecked(), s.key == Qt::Key_Plus);
        EXPECT_EQ(button(14)->isChecked(), s.key == Qt::Key_Minus);
    }
}

TEST_F(MarkingTest, TooltipsNameTheColumnsAndTheRatePerDistance)
{
    frmTrpM& tm = start(3);
    // Set after the window is loaded, so the decimal comma expected below must come from
    // formatting done at the hover. TearDown puts the system locale back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A rate of 0.25 over a distance of 10 gives 0.25 / 10 = 0.025 per sm, the figure expected in
    // the tooltip.
    tripWaypoints[2].meRate = 0.25f;
    tripWaypoints[2].rateDist = 10;
    QHeaderView* head = tm.grid()->horizontalHeader();
    // Sends a move to the middle of the section and returns the tooltip the viewport then holds.
    // The position is worked out at each call, so it stays right after a width has changed.
    auto overHeader = [&](int column) {
        const QPoint at(head->sectionViewportPosition(column) + head->sectionSize(column) / 2, head->height() / 2);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), head->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(head->viewport(), &e);
        return head->viewport()->toolTip();
    };
    EXPECT_EQ(overHeader(4), "Distanz in sm");
    EXPECT_EQ(overHeader(7), "Brennstoffverbrauch in t/sm");
    EXPECT_EQ(overHeader(15), "Zeitverschiebung zu UT (h)");
    // The width is stored before buildHeaders() runs; after that the column's header is expected
    // to give no tooltip.
    tripHeader.colWidths[9] = 600;
    tm.buildHeaders();
    EXPECT_EQ(overHeader(9), "");
    auto overCell = [&](int row) {
        const QPoint at = cellPoint(tm, row, 7);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), tm.grid()->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tm.grid()->viewport(), &e);
        return tm.grid()->viewport()->toolTip();
    };
    EXPECT_EQ(overCell(2), "0,025 t/sm");
    // No rate is set here for row 1. The empty text also shows that row 2's tooltip does not
    // linger on the viewport.
    EXPECT_EQ(overCell(1), "");
}

TEST_F(MarkingTest, TheRightButtonOpensThePopupOnTheRowUnderThePointer)
{
    frmTrpM& tm = start(6);
    QList<QPoint> popups;
    windows.clear();
    // The hooks are handed over at construction, so a window with its own showPopup is built in
    // place of the one start() opened.
    auto h = hooks();
    h.showPopup = [&](const QPoint& at) { popups.append(at); };
    auto w = std::make_unique<frmTrpM>(TripGridRole::MainTrip, h);
    w->resize(900, 420);
    w->show();
    w->load();
    // Taken before the pointer is moved into windows; the move changes the owner, not the window's
    // address.
    frmTrpM& t = *w;
    windows.push_back(std::move(w));
    Q_UNUSED(tm);
    QTest::mouseClick(t.grid()->viewport(), Qt::RightButton, {}, cellPoint(t, 4, 2));
    EXPECT_EQ(popups.size(), 1);
    EXPECT_EQ(t.currentRow(), 4);
    // No popup without waypoints in the trip.
    tripHeader.count = 0;
    QTest::mouseClick(t.grid()->viewport(), Qt::RightButton, {}, cellPoint(t, 2, 2));
    EXPECT_EQ(popups.size(), 1);
}

}  // namespace

namespace {

TEST_F(MarkingTest, TheMapsFocusLossEndsAHeldKeysMarking)
{
    frmTrpM& tm = start(4);
    QWidget map;
    // Nothing but this object name ties the plain widget to the map.
    map.setObjectName(QStringLiteral("main"));
    map.setFocusPolicy(Qt::StrongFocus);
    map.show();
    // The key is pressed and no release is ever sent, so only the focus going to the map and back
    // can end the held state.
    QTest::keyPress(tm.grid(), Qt::Key_Plus);
    EXPECT_TRUE(tm.keyHeld());
    QApplication::setActiveWindow(&map);
    map.setFocus();
    // Lets the pending focus changes be delivered before the focus goes back to the grid.
    QApplication::processEvents();
    QApplication::setActiveWindow(&tm);
    tm.grid()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(tm.keyHeld());
}

}  // namespace
