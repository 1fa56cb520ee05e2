// The timetable window on its own, with recording hooks in place of the main
// window: loading, view switches and widths, the calendar's day width keys,
// editing in the grid (options, names, time shifts with their range
// message), the pointer's popup and the closing question.
#include "timetable/ui/frmFpM.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "grid_text_fit.h"
#include "printing/ui/flex_grid_view.h"
#include "testsupport.h"
#include "timetable/timetable_graphic_view.h"
#include "timetable_test_support.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// The main window's side of the hooks. The window reads `view` back as its current view, so a test
// can set it before open(). `saveSucceeds` decides what a save request does to the modified flags.
struct FpmRecorder {
    TimetableView view = TimetableView::Table;
    std::vector<int> tasks;
    QString status;
    std::vector<QPoint> popups;
    QStringList notAvailable;
    int saves = 0;
    bool saveSucceeds = true;
};

// SetUp fills the global timetable but creates no window, so a test can still alter the data
// before open() loads it.
class FrmFpMTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        // Eight ports, held in records 1 to 8 of timetableLegs.
        timetabletest::sampleTimetable(8);
        timetableHeader.filePath = QStringLiteral("/data/Timetables/Summer.FPL");
    }
    void TearDown() override
    {
        // w is null when the test opened no window or the window deleted itself on closing, and
        // deleting null does nothing.
        delete w;
        languageOffset = 0;
        QLocale::setDefault(QLocale::c());
    }

    // Creates, shows and loads the window and gives its grid the focus. A second call overwrites
    // w, so a test that opens again must first have got rid of the earlier window.
    frmFpM& open()
    {
        FrmFpMHooks h;
        // The hooks keep this address for the window's whole life. A test may assign a new value
        // to rec, which stays in place, and TearDown deletes the window before rec goes.
        FpmRecorder* r = &rec;
        h.view = [r] { return r->view; };
        h.setView = [r](TimetableView v) { r->view = v; };
        h.taskCom = [r](int task) {
            r->tasks.push_back(task);
            // Task 10 stands for saving. The hook returns nothing, so modified flags that are
            // still set are the sign that the save failed.
            if (task == 10) {
                ++r->saves;
                if (r->saveSucceeds)
                    timetableHeader.modified = fuelTableHeader.modified = false;
            }
        };
        h.setStatusText = [r](const QString& t) { r->status = t; };
        h.showPopup = [r](const QPoint& p) { r->popups.push_back(p); };
        h.notAvailable = [r](const QString& item) { r->notAvailable << item; };
        w = new frmFpM(std::move(h));
        w->resize(900, 400);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        // The grid gets its focus events only in an active window, so the window is made active
        // before the setFocus below.
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(w->load());
        w->grid()->setFocus();
        QApplication::processEvents();
        return *w;
    }

    const FlexGrid& grid() { return w->model().grid(); }
    // The row is looked up, not computed: the number of header rows differs between the views, and
    // a date line band takes a row of its own.
    int rowOf(int port) { return gridRowOfPort(grid(), port); }

    // Opens the editor on a cell by a double-click.
    QLineEdit* openEditor(int row, int col)
    {
        // doubleClickAction takes no cell and works on the current one, so this has to come first.
        w->grid()->setCurrentIndex(w->model().index(row, col));
        w->doubleClickAction();
        QLineEdit* ed = w->editor();
        EXPECT_TRUE(ed->isVisible());
        return ed;
    }
    void type(QLineEdit* ed, const QString& text)
    {
        // Clears the old text and then sends single key presses, so that the editor's key filter
        // sees each character. setText would go round that filter.
        ed->selectAll();
        ed->del();
        QTest::keyClicks(ed, text);
    }
    // The window asks for task 12 once per stored change. Refused, dropped and unchanged edits ask
    // for none, which is what the tests check with this count.
    int snapshots() const { return int(std::count(rec.tasks.begin(), rec.tasks.end(), 12)); }

    FpmRecorder rec;
    // Goes null by itself when the window is deleted, which the closing test relies on.
    QPointer<frmFpM> w;
};

}  // namespace

TEST_F(FrmFpMTest, LoadingShowsTheTableWithCaptionAndHint)
{
    rec.view = TimetableView::DayList;   // every loading starts with the table
    frmFpM& f = open();
    EXPECT_EQ(rec.view, TimetableView::Table);
    EXPECT_EQ(f.windowTitle(), "Fahrplan: Summer.FPL");
    // Two header rows and one row for each port; the sample has no date line band.
    EXPECT_EQ(grid().rows(), 2 + 8);
    EXPECT_EQ(f.currentRowData(), 1);
    EXPECT_TRUE(rec.status.startsWith(resText(2322)));
    // The widths defaulted into the header and shown.
    EXPECT_EQ(timetableHeader.colWidths[14], tableDefaultWidths[14]);
    EXPECT_EQ(f.grid()->columnWidthTwips(14), tableDefaultWidths[14]);
}

TEST_F(FrmFpMTest, RefreshStoresSwitchesAndBuilds)
{
    frmFpM& f = open();
    f.grid()->setColumnWidth(1, 200);
    f.tabRefrR(-1, QString());   // stores only
    // The grid's 200 pixels are stored as twips, 15 to the pixel: 200 * 15 = 3000.
    EXPECT_EQ(timetableHeader.colWidths[1], 3000);
    EXPECT_EQ(rec.view, TimetableView::Table);
    // With 0 the code "S" does not matter: the table stays, as its two header rows show.
    f.tabRefrR(0, QStringLiteral("S"));   // rebuilds the current view
    EXPECT_EQ(rec.view, TimetableView::Table);
    EXPECT_EQ(grid().fixedRows(), 2);
    // With -1 a code names the view to change to: "S" the day list, "gr" the calendar, "T" the
    // table.
    f.tabRefrR(-1, QStringLiteral("S"));
    EXPECT_EQ(rec.view, TimetableView::DayList);
    EXPECT_EQ(grid().fixedRows(), 3);
    f.tabRefrR(-1, QStringLiteral("gr"));
    EXPECT_EQ(rec.view, TimetableView::Graphic);
    // Columns 0 to 4 are fixed, so the days begin at column 5.
    EXPECT_EQ(grid().fixedCols(), 5);
    EXPECT_EQ(f.calendarStart(), 39139);   // Monday 26 February 2007
    // F11 goes back to the table, storing the calendar's widths.
    QTest::keyClick(f.grid(), Qt::Key_F11);
    EXPECT_EQ(rec.view, TimetableView::Table);
    // Slot 20 of the header's widths holds the one day width, shown by the calendar's column 5 and
    // those after it. The table's columns use the slots of their own number.
    EXPECT_EQ(timetableHeader.colWidths[20], graphicDefaultWidths[5]);
}

TEST_F(FrmFpMTest, PlusAndMinusChangeTheDayWidthInTheCalendarOnly)
{
    frmFpM& f = open();
    const int16_t before = timetableHeader.colWidths[20];
    QTest::keyClick(f.grid(), Qt::Key_Plus);
    EXPECT_EQ(timetableHeader.colWidths[20], before);   // the table has no day width
    QTest::keyClick(f.grid(), Qt::Key_F12);
    ASSERT_EQ(rec.view, TimetableView::Graphic);
    // A step is five percent: 400 loses 20 and 19999 gains 1000, rounded. The limits are tested
    // against the width before the step, so 20 and 20000 stay as they are, while 21 may still fall
    // to 15 and 19999 rise to 20999.
    struct Case {
        int before;
        Qt::Key key;
        int after;
    } cases[] = {{400, Qt::Key_Minus, 380}, {1000, Qt::Key_Minus, 950}, {21, Qt::Key_Minus, 15},
                 {20, Qt::Key_Minus, 20},   {19999, Qt::Key_Plus, 20999}, {20000, Qt::Key_Plus, 20000}};
    for (const Case& c : cases) {
        // Set straight in the header, so the key has to start from the stored width and not from
        // the one on the screen.
        timetableHeader.colWidths[20] = int16_t(c.before);
        QTest::keyClick(f.grid(), c.key);
        EXPECT_EQ(timetableHeader.colWidths[20], c.after) << c.before;
        // One width serves the days, so the first day column and a far later one must agree.
        EXPECT_EQ(f.grid()->columnWidthTwips(5), f.grid()->columnWidthTwips(18));
    }
    // A dragged day column sets every day, at most 20000 twips.
    emit f.grid()->columnResized(7, 25000);
    EXPECT_EQ(timetableHeader.colWidths[20], 20000);
    // Column 12 was not the one dragged, yet it follows, and 25000 has been cut to the limit.
    EXPECT_EQ(f.grid()->columnWidthTwips(12), 20000);
}

TEST_F(FrmFpMTest, CalendarTipsNameTheWeekTheUnitsAndTheDay)
{
    frmFpM& f = open();
    QTest::keyClick(f.grid(), Qt::Key_F12);
    ASSERT_EQ(rec.view, TimetableView::Graphic);
    ASSERT_TRUE(f.grid()->toolTipFor);
    const FlexGrid& g = grid();
    // The tip puts the full word from the resources in place of the first two characters of the
    // header's text and keeps the rest, the week's number.
    EXPECT_EQ(f.grid()->toolTipFor(0, 5), resText(2346) + g.text(0, 5).mid(2));
    // The calendar starts on Monday 26 February 2007, the first day of week 9.
    EXPECT_TRUE(f.grid()->toolTipFor(0, 5).endsWith(" 9")) << f.grid()->toolTipFor(0, 5).toStdString();
    // Looks for a row with a distance in column 4. The loop may run to the end of the grid, so the
    // assertion below has to come before the row is used.
    int r = 2;
    while (r < g.rows() && g.text(r, 4).trimmed().isEmpty())
        ++r;
    ASSERT_LT(r, g.rows());
    EXPECT_EQ(f.grid()->toolTipFor(r, 4), g.text(r, 4) + " sm");
    EXPECT_EQ(f.grid()->toolTipFor(r, 3), g.text(r, 3) + " kn");
    // Column 7 is the third day: 39139 + (7 - 5) = 39141.
    EXPECT_EQ(f.grid()->toolTipFor(3, 7), formatDate(39141, longDateMask()));   // 28 February 2007
    QTest::keyClick(f.grid(), Qt::Key_F11);
    // The same cell gives no tip once the table is back, so the answer depends on the view at the
    // time of the question.
    EXPECT_EQ(f.grid()->toolTipFor(3, 7), QString());
}

// The +/- hint in the status bar belongs to the calendar, the only view
// whose day width those keys change: not on the pointer over the day list,
// nor when the day list gains the focus.
TEST_F(FrmFpMTest, ThePlusMinusHintShowsInTheCalendarOnly)
{
    frmFpM& f = open();
    const struct {
        const char* code;
        bool hint;
    } cases[] = {{"T", false}, {"S", false}, {"gr", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        f.tabRefrR(-1, QString::fromLatin1(c.code));
        QWidget* vp = f.grid()->viewport();
        // Emptied so that the text checked below can only come from the pointer's move, and again
        // further down for the focus.
        rec.status.clear();
        // Two different points, so the pointer really moves in each turn, wherever it was before.
        QTest::mouseMove(vp, QPoint(60, vp->height() - 20));
        QTest::mouseMove(vp, QPoint(80, vp->height() - 10));
        EXPECT_EQ(rec.status.toStdString(), (resText(2322) + (c.hint ? resText(2320) : QString())).toStdString());
        rec.status.clear();
        // A widget that already has the focus gets no focus event from setFocus, so it has to lose
        // it first.
        f.grid()->clearFocus();
        f.grid()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(rec.status.toStdString(), (resText(2322) + (c.hint ? resText(2320) : QString())).toStdString());
    }
}

// The day list's caption pairs ("Tag" over weekday and date, "Hafen" over
// name and option) show as one caption while the pointer is away from
// their row, and split while it is on it, the second cell of each pair
// empty: the option column used to show its own "Hafen" cut to "Hafe".
TEST_F(FrmFpMTest, TheDayListsCaptionPairsSplitWithoutACutCaption)
{
    frmFpM& f = open();
    f.tabRefrR(-1, QStringLiteral("S"));
    QApplication::processEvents();
    ASSERT_EQ(grid().fixedRows(), 3);
    FlexGridView* view = f.grid();
    // The header rows are drawn by a frozen part with a viewport of its own. A move over the
    // captions has to go there, one over a port to the main viewport.
    QWidget* top = view->frozenPart(0)->viewport();
    QWidget* body = view->viewport();
    const QPoint onCaptions = view->cellRect(2, 4).center();
    const QPoint onPort = view->cellRect(rowOf(2), 4).center();
    // Joins the caption row as the model delivers it to the view, trimmed, so one string shows
    // which cells are empty.
    auto captions = [&] {
        QStringList l;
        for (int c = 0; c < grid().cols(); ++c)
            l << w->model().index(2, c).data().toString().trimmed();
        return l.join(QLatin1Char('|'));
    };
    const struct {
        bool onRow;
        const char* shown;
    } cases[] = {{false, "Tag|Tag|Hafen|Hafen|an|ab"}, {true, "Tag||Hafen||an|ab"}, {false, "Tag|Tag|Hafen|Hafen|an|ab"},
                 {true, "Tag||Hafen||an|ab"}};
    // The pointer goes to and fro twice, so joining the captions again is tested as well as
    // splitting them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onRow ? "on the caption row" : "on a port row");
        QWidget* part = c.onRow ? top : body;
        // The points are in the view's coordinates and are turned into those of the part that gets
        // the event.
        QTest::mouseMove(part, part->mapFrom(view, c.onRow ? onCaptions : onPort));
        QApplication::processEvents();
        EXPECT_EQ(captions().toStdString(), c.shown);
        for (const QString& line : crvtest::cutTextLines(crvtest::cutTexts(*view, grid())))
            ADD_FAILURE() << line.toStdString();
    }
}

TEST_F(FrmFpMTest, OptionCyclesWithASnapshotEachTime)
{
    frmFpM& f = open();
    const int row = rowOf(3);
    f.grid()->setCurrentIndex(f.model().index(row, 3));
    // Three values in a ring, each three characters wide. The sample starts with blanks, so the
    // first Return gives "R", and the fourth shows that the ring closes.
    for (const char* expected : {"R  ", "ca.", "   ", "R  "}) {
        QTest::keyClick(f.grid(), Qt::Key_Return);
        EXPECT_EQ(timetableLegs[3].option, expected);
        EXPECT_EQ(grid().text(row, 3), expected);
    }
    EXPECT_EQ(snapshots(), 4);
    EXPECT_TRUE(timetableHeader.modified);
    // Space released on the grid does the same; a header row and the
    // calendar do nothing.
    QTest::keyRelease(f.grid(), Qt::Key_Space);
    EXPECT_EQ(timetableLegs[3].option, "ca.");
    f.grid()->setCurrentIndex(f.model().index(0, 3));
    f.doubleClickAction();
    // Four Returns and one Space make five; the double-click on the header row added none.
    EXPECT_EQ(snapshots(), 5);
}

TEST_F(FrmFpMTest, TimeShiftsAreStoredInRangeWithFractions)
{
    open();
    // Both limits, -13 and 14, are allowed, and an empty text stores 0. The fractions are exact in
    // binary, so comparing floats for equality holds.
    struct Case {
        const char* typed;
        float stored;
    } cases[] = {{"-13", -13}, {"14", 14}, {"5.75", 5.75f}, {"", 0}, {"-3.5", -3.5f}};
    for (const Case& c : cases) {
        QLineEdit* ed = openEditor(rowOf(5), 2);
        type(ed, QString::fromLatin1(c.typed));
        QTest::keyClick(ed, Qt::Key_Return);
        EXPECT_FALSE(ed->isVisible()) << c.typed;
        EXPECT_EQ(timetableLegs[5].timeShift, c.stored) << c.typed;
    }
    // None of the values brought up a message.
    EXPECT_EQ(crvtest::script().calls().size(), 0u);
    // The leg into port 5 and every later one are no longer calculated;
    // their rows turn light red, the earlier ones stay.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(timetableLegs[size_t(k)].calculated != 0, k < 4) << k;
    // A port's row takes its colour from the record before it, which holds the leg into that port.
    // Row 4 therefore goes by record 3, still calculated, and row 5 by record 4, which no longer
    // is.
    EXPECT_EQ(grid().cell(rowOf(4), 5).backColor, rowColourCalculated);
    EXPECT_EQ(grid().cell(rowOf(5), 5).backColor, rowColourUncalculated);
    EXPECT_EQ(grid().cell(rowOf(8), 5).backColor, rowColourUncalculated);
    // At port 1 from record 1 on.
    for (int k = 1; k <= 8; ++k)
        timetableLegs[size_t(k)].calculated = -1;
    QLineEdit* ed = openEditor(rowOf(1), 2);
    type(ed, QStringLiteral("2"));
    QTest::keyClick(ed, Qt::Key_Return);
    // Port 1 has no leg leading into it, so the marks are taken back from record 1 and not from
    // record 0.
    EXPECT_EQ(timetableLegs[1].calculated, 0);
}

TEST_F(FrmFpMTest, OutOfRangeAndNoNumberBringTheRangeMessage)
{
    frmFpM& f = open();
    const int row = rowOf(2);
    const int before = snapshots();
    // Retry keeps the editor open with the typed text, Cancel closes it.
    crvtest::script().pushAll({int(MsgBoxResult::Retry), int(MsgBoxResult::Cancel)});
    // 14.25 is just above the upper limit. The first Return uses up the Retry, the second, with
    // the same text, the Cancel.
    QLineEdit* ed = openEditor(row, 2);
    type(ed, QStringLiteral("14.25"));
    QTest::keyClick(ed, Qt::Key_Return);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(crvtest::script().calls()[0].prompt, resText(3801) + "\r" + resText(3804));
    EXPECT_TRUE(crvtest::script().calls()[0].prompt.endsWith("(-13 / +14)"));
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(ed->text(), "14.25");
    // After Retry the grid must still stand on the cell being edited, or the next commit would go
    // elsewhere.
    EXPECT_EQ(f.grid()->currentIndex(), f.model().index(row, 2));
    QTest::keyClick(ed, Qt::Key_Return);
    EXPECT_FALSE(ed->isVisible());
    // 1.0 is the shift the sample gave this port, so nothing was stored.
    EXPECT_EQ(timetableLegs[2].timeShift, 1.0f);
    // Texts that are no number: refused the same way, nothing stored, no
    // snapshot, not marked modified.
    for (const char* typed : {"-", ".", "%", "'", "1.2.3", "--5", "5%"}) {
        // Every text in the list needs its own answer, since each one brings the message.
        crvtest::script().push(int(MsgBoxResult::Cancel));
        ed = openEditor(row, 2);
        ed->setText(QString::fromLatin1(typed));   // as a paste would
        QTest::keyClick(ed, Qt::Key_Return);
        EXPECT_FALSE(ed->isVisible()) << typed;
        EXPECT_EQ(timetableLegs[2].timeShift, 1.0f) << typed;
    }
    EXPECT_EQ(snapshots(), before);
    EXPECT_FALSE(timetableHeader.modified);
}

TEST_F(FrmFpMTest, TheShiftKeyFilterTurnsTheOtherSeparator)
{
    // The comma is the separator and the point the other one, set before the window opens and
    // along with a locale that reads numbers the same way.
    decimalSep = QStringLiteral(",");
    altDecimalSep = QStringLiteral(".");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frmFpM& f = open();
    QLineEdit* ed = openEditor(rowOf(3), 2);
    type(ed, QStringLiteral("5.5,x-"));
    // The minus passes even at the end: the filter judges characters, and whether the text is a
    // number is decided on Return.
    EXPECT_EQ(ed->text(), "5,5-");   // "." became ",", a second one and letters dropped
    type(ed, QStringLiteral("-4,75"));
    EXPECT_EQ(ed->text(), "-4,75");
    QTest::keyClick(ed, Qt::Key_Return);
    // The comma typed is read as the decimal separator, and the grid writes it back with a comma.
    EXPECT_EQ(timetableLegs[3].timeShift, -4.75f);
    EXPECT_EQ(grid().text(rowOf(3), 2), "-4,75");
    (void)f;
}

TEST_F(FrmFpMTest, NamesAreComparedExactlyAndEscapeDropsTheEdit)
{
    frmFpM& f = open();
    const int row = rowOf(4);
    QLineEdit* ed = openEditor(row, 1);
    EXPECT_EQ(ed->text(), "Port 4");
    type(ed, QStringLiteral("Elsewhere"));
    QTest::keyClick(ed, Qt::Key_Escape);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(timetableLegs[4].portName, "Port 4");
    EXPECT_EQ(snapshots(), 0);
    ed = openEditor(row, 1);
    type(ed, QStringLiteral("PORT 4"));   // a change of case only
    QTest::keyClick(ed, Qt::Key_Return);
    // A comparison that ignored case would have taken this for no change and kept "Port 4".
    EXPECT_EQ(timetableLegs[4].portName, "PORT 4");
    EXPECT_EQ(grid().text(row, 1), "PORT 4");
    EXPECT_EQ(snapshots(), 1);
    ed = openEditor(row, 1);
    // Scrolled, the editor stays over its cell.
    f.resize(300, 120);
    // In the smaller window, going to the last port moves row 4 while its editor is open.
    f.grid()->scrollTo(f.model().index(rowOf(8), 1));
    QApplication::processEvents();
    // The editor is placed in the same coordinates as the grid itself, so the cell's rectangle has
    // to be moved by the grid's position.
    EXPECT_EQ(ed->geometry(), f.grid()->cellRect(row, 1).translated(f.grid()->pos()));
    QTest::keyClick(ed, Qt::Key_Return);   // unchanged: nothing stored
    EXPECT_EQ(snapshots(), 1);
    (void)f;
}

TEST_F(FrmFpMTest, ATwoLineDayListNameIsStoredWithoutItsLineBreak)
{
    // Record 1 holds the arrival at port 2 and record 2 the departure from it. Arriving at 22
    // hours and leaving on day 2 at 6 makes the stay run over midnight, which gives the port two
    // lines in the day list.
    timetableLegs[1].arrHour = 22;
    timetableLegs[2].depDay = 2, timetableLegs[2].depHour = 6;
    frmFpM& f = open();
    f.tabRefrR(-1, QStringLiteral("S"));
    const int row = rowOf(2);
    // The cell of a two-line port holds the name followed by a line break, which the editor must
    // not show and the record must not receive.
    ASSERT_EQ(grid().text(row, 2), "Port 2\r\n");
    // Column 1 (the date) opens nothing; the name opens the editor.
    f.grid()->setCurrentIndex(f.model().index(row, 1));
    f.doubleClickAction();
    EXPECT_FALSE(f.editor()->isVisible());
    QLineEdit* ed = openEditor(row, 2);
    EXPECT_EQ(ed->text(), "Port 2");
    type(ed, QStringLiteral("Harbour"));
    // Down commits the edit just as Return does.
    QTest::keyClick(ed, Qt::Key_Down);
    EXPECT_EQ(timetableLegs[2].portName, "Harbour");
    EXPECT_EQ(grid().text(row, 2), "Harbour\r\n");   // two lines again
}

TEST_F(FrmFpMTest, RightButtonTicksTheViewsAndOpensThePopup)
{
    frmFpM& f = open();
    QWidget* vp = f.grid()->viewport();
    QTest::mouseClick(vp, Qt::RightButton, {}, QPoint(200, 100));
    ASSERT_EQ(rec.popups.size(), 1u);
    // The hook gets the place in screen coordinates, although the click was made in those of the
    // viewport.
    EXPECT_EQ(rec.popups[0], vp->mapToGlobal(QPoint(200, 100)));
    EXPECT_EQ(rec.tasks.back(), 19);
}

TEST_F(FrmFpMTest, ClosingAsksOnlyAboutChanges)
{
    // No answer means that no message is expected. 0, 1 and 2 are Yes, No and Cancel, and -1
    // stands for a message closed without a choice. Either modified flag alone is enough to bring
    // the question.
    struct Case {
        bool timetableChanged, fuelChanged;
        const char* path;
        std::optional<int> answer;
        bool saveSucceeds;
        float modeBefore, modeAfter;
        bool closes;
        int saves;
    } cases[] = {
        {false, false, "/t/A.FPL", std::nullopt, true, 0, 0, true, 0},
        {false, true, "/t/A.FPL", 1, true, 0, 0, true, 0},               // No
        {true, false, "", 0, true, 0, 0, true, 1},                       // Yes, saved
        {true, false, "/t/A.FPL", 0, false, 0, 0, false, 1},             // Yes, the save failed
        {true, false, "/t/A.FPL", 2, true, -200, -333, false, 0},        // Cancel
        {true, false, "/t/A.FPL", -1, true, -201, -201, false, 0},       // closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.answer.value_or(99)));
        timetabletest::sampleTimetable(3);
        // Assigned in place, so rec keeps its address; saveSucceeds has to be set after this, not
        // before.
        rec = {};
        rec.saveSucceeds = c.saveSucceeds;
        crvtest::script().clear();
        timetableHeader.filePath = QString::fromLatin1(c.path);
        timetableHeader.openMode = c.modeBefore;
        open();
        // The flags are set after loading, so that loading has no say in what the closing question
        // sees.
        timetableHeader.modified = c.timetableChanged;
        fuelTableHeader.modified = c.fuelChanged;
        // The script knows a closed message as an empty answer, so -1 is translated here.
        if (c.answer)
            crvtest::script().push(*c.answer == -1 ? crv::ScriptedInteraction::Answer(std::monostate{})
                                                   : crv::ScriptedInteraction::Answer(*c.answer));
        w->close();
        QApplication::processEvents();
        EXPECT_EQ(crvtest::script().calls().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            const QString text = crvtest::script().calls()[0].request.text;
            // A timetable without a path is called "UNBEKANNT" in the question, the program's
            // language being German here.
            EXPECT_TRUE(text.contains(*c.path ? QStringLiteral("A.FPL") : QStringLiteral("UNBEKANNT")))
                << text.toStdString();
        }
        EXPECT_EQ(rec.saves, c.saves);
        EXPECT_EQ(timetableHeader.openMode, c.modeAfter);
        if (c.closes) {
            // A count of -1 marks that no timetable is loaded, unlike 0, an empty one.
            EXPECT_EQ(timetableHeader.count, -1);
            EXPECT_FALSE(timetableHeader.modified);
            EXPECT_FALSE(isFormLoaded(QStringLiteral("frmFpM")));
            QTest::qWait(1);
            // The window deletes itself by a deferred event, which is delivered here so that w can
            // be checked.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
        } else {
            EXPECT_EQ(timetableHeader.count, 3);
            EXPECT_TRUE(w && w->isVisible());
            // With the flags cleared this close asks nothing, and the next round starts without a
            // window.
            timetableHeader.modified = fuelTableHeader.modified = false;
            w->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // May still be set after the answer No, which saves nothing, and would then bring a
        // question in the next round.
        fuelTableHeader.modified = false;
    }
}

// Random timetables, made of the values a damaged file may hold, through
// both views, row fills and editor commits with random texts.
TEST_F(FrmFpMTest, RandomTimetablesBuildFillAndCommit)
{
    // A fixed seed gives the same timetables in each run, so a failure can be repeated.
    QRandomGenerator rnd(24);
    const float floats[] = {0, -1, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), 12.5f, 25.5f, -1.5f, 1e9f};
    const int16_t shorts[] = {0, 13, -1, 99, 9999, 32767, -32768, 1, 29, 60};
    const QString names[] = {QString(), QStringLiteral("A"), QString(400, QLatin1Char('x')),
                             QStringLiteral("a\r\nb\tc"), QStringLiteral("  blank  ")};
    const QString texts[] = {QStringLiteral("-"), QStringLiteral("14.25"), QStringLiteral("5,5"), QStringLiteral("1e400"),
                             QStringLiteral(""), QStringLiteral("Name\r\nTwo"), QStringLiteral("-13"), QStringLiteral("abc")};
    open();
    // One window serves all rounds, so what one timetable leaves behind meets the next one.
    for (int round = 0; round < 60; ++round) {
        // The upper bound is not included, so there are 0 to 11 ports and the empty timetable is
        // among them.
        const int n = int(rnd.bounded(0, 12));
        timetableHeader.count = int16_t(n);
        timetableLegs.assign(size_t(n + 1), ScheduleLeg{});
        auto f = [&] { return floats[rnd.bounded(int(std::size(floats)))]; };
        auto s = [&] { return shorts[rnd.bounded(int(std::size(shorts)))]; };
        for (ScheduleLeg& l : timetableLegs) {
            l.portName = names[rnd.bounded(int(std::size(names)))];
            l.depYear = s(), l.depMonth = s(), l.depDay = s(), l.depHour = s(), l.depMinute = s();
            l.arrYear = s(), l.arrMonth = s(), l.arrDay = s(), l.arrHour = s(), l.arrMinute = s();
            l.legDist = f(), l.seaDist = f(), l.meanSpeed = f(), l.tripSpeed = f(), l.sailHours = f();
            l.arrWait = f(), l.depWait = f(), l.timeShift = f(), l.riverSpeed = f(), l.seaSpeed = f();
            l.calculated = s();
            // About a third of the records get the largest or smallest distance, the others -3 to
            // 2, where 0 means no band.
            l.dateLineDist = rnd.bounded(3) == 0 ? (rnd.bounded(2) ? INT32_MAX : INT32_MIN) : int32_t(rnd.bounded(-3, 3));
            l.dateLineTime = double(f());
            l.option = rnd.bounded(2) ? QStringLiteral("R  ") : QStringLiteral("ca.");
        }
        for (int16_t& width : timetableHeader.colWidths)
            width = s();
        timetableHeader.title = names[rnd.bounded(int(std::size(names)))];
        int bands = 0;
        // A record with a date line distance adds one row to the view. Record 0 is no port and
        // does not count.
        for (int i = 1; i <= n; ++i)
            bands += timetableLegs[size_t(i)].dateLineDist != 0 ? 1 : 0;
        w->tabRefrR(-1, rnd.bounded(2) ? QStringLiteral("T") : QStringLiteral("S"));
        const int fixed = rec.view == TimetableView::Table ? 2 : 3;
        ASSERT_EQ(grid().rows(), fixed + n + bands);
        // Without ports there are no rows below the header to choose from, and the random range
        // further down would be empty.
        if (n == 0)
            continue;
        for (int k = 0; k < 3; ++k) {
            const int row = int(rnd.bounded(fixed, grid().rows()));
            // Columns 1 to 3, some of which open no editor, depending on the view.
            const int col = int(rnd.bounded(1, 4));
            w->grid()->setCurrentIndex(w->model().index(row, col));
            // Pushed in case the text is refused. An answer that was not needed is cleared at the
            // end of the round.
            crvtest::script().push(int(MsgBoxResult::Cancel));
            w->doubleClickAction();
            if (w->editor()->isVisible()) {
                w->editor()->setText(texts[rnd.bounded(int(std::size(texts)))]);
                w->commitEdit();
            }
            // Reads each cell after the commit, so that a text which cannot be built shows up
            // here.
            for (int c = 0; c < grid().cols(); ++c)
                for (int r = 0; r < grid().rows(); ++r)
                    (void)grid().text(r, c);
        }
        crvtest::script().clear();
        for (int16_t width : timetableHeader.colWidths)
            EXPECT_GE(width, -32768);
        // Takes the widths the grid really shows in place of the random ones, so no negative width
        // may remain in the slots of the current view.
        w->storeColumnWidths();
        // The table's widths begin at slot 0, the day list's at slot 23.
        const int first = rec.view == TimetableView::Table ? 0 : 23;
        for (int i = first; i < first + 6; ++i)
            EXPECT_GE(timetableHeader.colWidths[size_t(i)], 0) << i;
    }
}

TEST_F(FrmFpMTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    timetableHeader.title = QStringLiteral("Sommerreise 2007");
    timetableHeader.description = QStringLiteral("Nordsee und Ostsee");
    // A stay over midnight at port 2, for a row of two lines in the day list.
    timetableLegs[1].arrHour = 22;
    timetableLegs[2].depDay = 2, timetableLegs[2].depHour = 6;
    // Distances of both signs, so that both kinds of date line band are in the pictures.
    timetableLegs[3].dateLineDist = 120;
    timetableLegs[5].dateLineDist = -40;
    // Shows the colour of a row whose leg is not calculated, here the one of port 6.
    timetableLegs[5].calculated = 0;
    timetableLegs[1].riverSpeed = 6;
    for (int lang : {0, 3000}) {
        const QString suffix = crvtest::useShotLanguage(lang);
        // Widths stored during the first language's pass would otherwise carry over into the
        // second.
        timetableHeader.colWidths.fill(0);
        frmFpM& f = open();
        f.resize(1200, 360);
        QApplication::processEvents();
        f.grab().save(QDir(dir).filePath("timetable_table" + suffix + ".png"));
        f.tabRefrR(-1, QStringLiteral("S"));
        f.resize(760, 360);
        QApplication::processEvents();
        f.grab().save(QDir(dir).filePath("timetable_daylist" + suffix + ".png"));
        f.tabRefrR(-1, QStringLiteral("T"));
        openEditor(rowOf(3), 2);
        f.editor()->setText(QStringLiteral("5,75"));
        QApplication::processEvents();
        f.grab().save(QDir(dir).filePath("timetable_editor" + suffix + ".png"));
        // Drops the text put in for the picture, so the timetable is the same for the next
        // language.
        QTest::keyClick(f.editor(), Qt::Key_Escape);
        // Deleted directly, with no closing question, because open() is about to overwrite w.
        delete w;
    }
}
