// The timetable window's grid as a user's hand takes it, through the X
// server: double clicks that step a port's option and open the cell editor
// over a name or a time shift, the editor's keys and its range message, and
// the right button's popup that switches the view; the views switched with
// F11, F12 and the popup, each laid out as when it is shown first, also
// scrolled with the scroll bar and after a language switch; and the fuel
// table's rows marked by a drag or Shift and a click, with their sums, its
// name editor and its popup.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "frame/ui/MDI1.h"
#include "fuel/fuel_computation.h"
#include "fuel/fuel_table.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/frmFpM.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>

using namespace crv;
using namespace crvtest;

namespace {

class TimetableMouseTest : public SampleTimetableTest {
protected:
    // The program started on a short trip, then the sample timetable (with
    // its fuel table when asked) opened from the Fahrplan menu.
    frmFpM& startWithTimetable(bool withFuel = false)
    {
        const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
        startOnScreen(trip);
        return openSampleTimetable(withFuel);
    }

    // The grid row of a port, and the middle of one of its cells.
    static int rowOf(frmFpM& w, int port)
    {
        const auto& m = w.model();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, 1).data().toString().trimmed() == timetableLegs[size_t(port)].portName.trimmed())
                return r;
        return -1;
    }
    static QPoint cellOf(frmFpM& w, int port, int column)
    {
        return w.grid()->visualRect(w.model().index(rowOf(w, port), column)).center();
    }

    // A view chosen as a user does: a key on the grid, or the grid's popup
    // opened with the right button and the item of its Ansicht menu clicked.
    void chooseView(frmFpM& w, const char* how)
    {
        FlexGridView* g = w.grid();
        const FlexGrid& grid = w.model().grid();
        // A cell of the first row below the header, just right of the
        // frozen columns, wherever the grid is scrolled to.
        const QRect cells = g->viewport()->geometry();
        const QPoint cell(cells.left() + std::min(g->fixedWidth() + 8, cells.width() - 8),
                          g->cellRect(grid.fixedRows(), 0).center().y());
        if (QString::fromLatin1(how).startsWith(QLatin1Char('F'))) {
            clickAt(g, cell);
            pressKey(QString::fromLatin1(how));
            letRun(100);
            return;
        }
        clickAt(g, cell, 3);
        QMenu* popup = frame->menu(QStringLiteral("pk1"));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); }));
        QAction* viewItem = frame->action(QStringLiteral("pkView"));
        clickAt(popup, popup->actionGeometry(viewItem).center());
        QMenu* views = viewItem->menu();
        ASSERT_TRUE(waitUntil([views] { return views->isVisible(); }));
        QAction* item = frame->action(QString::fromLatin1(how));
        ASSERT_NE(item, nullptr) << how;
        clickAt(views, views->actionGeometry(item).center());
        EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        letRun(100);
    }

    // The grid's columns and rows stand as a new view showing the same grid
    // first lays them out, in the scrolling part and in each frozen part;
    // and each frozen part shows the columns and rows it shares with the
    // scrolling part at the same places (the header over its own column).
    static void expectLaidOutAsFresh(FlexGridView& g)
    {
        FlexGridModel model;
        model.setGrid(g.gridModel()->grid());
        FlexGridView fresh;
        fresh.setGridModel(&model);
        fresh.resize(g.size());
        const FlexGrid& grid = model.grid();
        for (int part = -1; part < 3; ++part) {
            SCOPED_TRACE(part < 0 ? std::string("the scrolling part") : "frozen part " + std::to_string(part));
            QTableView* seen = part < 0 ? &g : g.frozenPart(part);
            QTableView* first = part < 0 ? &fresh : fresh.frozenPart(part);
            ASSERT_EQ(seen == nullptr, first == nullptr);
            if (!seen)
                continue;
            for (int c = 0; c < grid.cols(); ++c) {
                EXPECT_EQ(seen->isColumnHidden(c), first->isColumnHidden(c)) << "column " << c;
                EXPECT_EQ(seen->columnWidth(c), first->columnWidth(c)) << "column " << c;
            }
            for (int r = 0; r < grid.rows(); ++r) {
                EXPECT_EQ(seen->isRowHidden(r), first->isRowHidden(r)) << "row " << r;
                EXPECT_EQ(seen->rowHeight(r), first->rowHeight(r)) << "row " << r;
            }
        }
        if (QTableView* top = g.frozenPart(0)) {
            for (int c = grid.fixedCols(); c < grid.cols(); ++c)
                if (!g.isColumnHidden(c)) {
                    EXPECT_EQ(top->columnViewportPosition(c), g.columnViewportPosition(c)) << "header of column " << c;
                }
        }
        if (QTableView* left = g.frozenPart(1)) {
            for (int r = grid.fixedRows(); r < grid.rows(); ++r)
                if (!g.isRowHidden(r)) {
                    EXPECT_EQ(left->rowViewportPosition(r), g.rowViewportPosition(r)) << "row " << r;
                }
        }
    }
};

}  // namespace

// Double clicks on a port's row of the table: on the option cell it steps
// empty, "R", "ca."; on the name the editor opens over the cell, Enter
// stores the typed name and Escape drops an edit; on the time shift a value
// outside the range brings the range message, whose Abbrechen keeps the
// old shift, and a value inside is stored.
TEST_F(TimetableMouseTest, DoubleClicksStepTheOptionAndEditNamesAndShifts)
{
    frmFpM& w = startWithTimetable();
    QWidget* cells = w.grid()->viewport();
    for (const char* option : {"R  ", "ca.", "   "}) {
        SCOPED_TRACE(option);
        doubleClickAt(cells, cellOf(w, 2, 3));
        EXPECT_EQ(timetableLegs[2].option, option);
        EXPECT_EQ(w.model().index(rowOf(w, 2), 3).data().toString(), option);
    }
    EXPECT_TRUE(timetableHeader.modified);

    QLineEdit* editor = w.editor();
    const struct Edit {
        const char* name;
        int column;
        const char* typed;
        const char* endKey;
        QString name2;     // the port's name after the edit
        float shift;       // its time shift after it
        bool rangeMessage;
    } edits[] = {
        {"a new name", 1, "Kiel", "Return", QStringLiteral("Kiel"), 1.f, false},
        {"a name dropped with Escape", 1, "Rostock", "Escape", QStringLiteral("Kiel"), 1.f, false},
        {"a shift out of range", 2, "15", "Return", QStringLiteral("Kiel"), 1.f, true},
        {"a shift in range", 2, "-3.5", "Return", QStringLiteral("Kiel"), -3.5f, false},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        const QPoint cell = cellOf(w, 2, e.column);
        doubleClickAt(cells, cell);
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_TRUE(editor->rect().contains(editor->mapFromGlobal(cells->mapToGlobal(cell)))) << "over its cell";
        auto message = std::make_shared<QString>();
        if (e.rangeMessage)
            whenModal([](QWidget* m) { return qobject_cast<QMessageBox*>(m) != nullptr; },
                      [message](QWidget* m) {
                          auto* box = static_cast<QMessageBox*>(m);
                          *message = box->text();
                          QAbstractButton* cancel = box->button(QMessageBox::Cancel);
                          clickAt(cancel, cancel->rect().center());
                      });
        pressKey(QStringLiteral("ctrl+a"));
        xdotool({QStringLiteral("type"), QStringLiteral("--"), QString::fromLatin1(e.typed)});
        pressKey(QString::fromLatin1(e.endKey));
        EXPECT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(timetableLegs[2].portName, e.name2);
        EXPECT_FLOAT_EQ(timetableLegs[2].timeShift, e.shift);
        EXPECT_EQ(message->contains(QStringLiteral("-13")), e.rangeMessage) << message->toStdString();
    }
    EXPECT_EQ(w.model().index(rowOf(w, 2), 1).data().toString().trimmed(), QStringLiteral("Kiel"));
}

// An edit in the grid keeps an undo snapshot of the timetable in the
// program's Temporary folder; Datei > Beenden, its save question answered
// with Nein, leaves no snapshot behind, as closing the timetable's window
// does not.
TEST_F(TimetableMouseTest, EndingTheProgramLeavesNoUndoSnapshot)
{
    frmFpM& w = startWithTimetable();
    const QDir temporary(homeFile(QStringLiteral("Temporary")));
    const QStringList snapshots = {QStringLiteral("*.urf")};
    doubleClickAt(w.grid()->viewport(), cellOf(w, 2, 3));
    ASSERT_TRUE(timetableHeader.modified) << "the double click on the option cell steps the option";
    ASSERT_FALSE(temporary.entryList(snapshots, QDir::Files).isEmpty()) << "the edit's undo snapshot";
    answerMessage(1);   // Nein: the timetable is not saved
    chooseMenuItem(QStringLiteral("mnuFileEnd"));
    ASSERT_TRUE(waitUntil([&] { return temporary.entryList(snapshots, QDir::Files).isEmpty(); }))
        << "snapshots left: " << temporary.entryList(snapshots, QDir::Files).join(QLatin1Char(' ')).toStdString()
        << "; the frame " << (frame->isVisible() ? "still shown" : "closed") << ", the message open: \""
        << modalTitle().toStdString() << '"';
}

// The right button on the grid opens the frame's popup with the view items,
// the table ticked; the day list chosen there with the pointer shows the
// ports in the day list. In the calendar a double click changes nothing.
TEST_F(TimetableMouseTest, TheRightButtonsPopupSwitchesTheView)
{
    frmFpM& w = startWithTimetable();
    QWidget* cells = w.grid()->viewport();
    clickAt(cells, cellOf(w, 3, 1), 3);
    QMenu* popup = frame->menu(QStringLiteral("pk1"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); }));
    QAction* viewItem = frame->action(QStringLiteral("pkView"));
    ASSERT_NE(viewItem, nullptr);
    clickAt(popup, popup->actionGeometry(viewItem).center());
    QMenu* views = viewItem->menu();
    ASSERT_TRUE(waitUntil([views] { return views->isVisible(); }));
    EXPECT_TRUE(frame->action(QStringLiteral("pkViewTab"))->isChecked());
    QAction* dayList = frame->action(QStringLiteral("pkViewTabS"));
    EXPECT_FALSE(dayList->isChecked());
    clickAt(views, views->actionGeometry(dayList).center());
    EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(frame->tags.timetableView, TimetableView::DayList);
    EXPECT_EQ(w.model().grid().fixedRows(), 3);

    frame->runMenuItem(QStringLiteral("mnuFpViewGraf"));
    ASSERT_EQ(frame->tags.timetableView, TimetableView::Graphic);
    const std::vector<ScheduleLeg> before = timetableLegs;
    doubleClickAt(cells, w.grid()->visualRect(w.model().index(w.model().grid().fixedRows() + 1, 2)).center());
    EXPECT_FALSE(w.editor()->isVisible());
    EXPECT_EQ(timetableLegs, before);
}

// The view the timetable shows chosen again, from the Fahrplan menu and from
// the grid's popup: the item keeps its tick (choosing it used to take the
// tick away, so that no view was ticked until the menu opened again).
TEST_F(TimetableMouseTest, ChoosingTheViewShownKeepsItsTick)
{
    frmFpM& w = startWithTimetable();
    const struct Case {
        const char* item;
        bool popup;
        TimetableView view;
    } cases[] = {
        {"mnuFpViewTab", false, TimetableView::Table},
        {"pkViewTab", true, TimetableView::Table},
        {"pkViewGraf", true, TimetableView::Graphic},
        {"pkViewGraf", true, TimetableView::Graphic},
        {"mnuFpViewGraf", false, TimetableView::Graphic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        if (c.popup) {
            chooseView(w, c.item);
        } else {
            EXPECT_TRUE(chooseNestedItem(QString::fromLatin1(c.item)));
            EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        }
        ASSERT_EQ(frame->tags.timetableView, c.view);
        EXPECT_TRUE(frame->action(QString::fromLatin1(c.item))->isChecked()) << "the view shown ticked";
    }
}

// The fuel table opened with its timetable: a drag over its rows marks them
// and the marking row adds them up as the totals row does; a click on one
// cell takes the marking away; Shift and a click mark from the current row
// on; a double click on a port's name opens the editor, and Enter stores
// the new name, also one that changes only the letters' case, and Ctrl+Z
// takes the renames back; the right button opens the popup.
TEST_F(TimetableMouseTest, TheFuelTablesRowsAreMarkedAndItsNamesEditedWithThePointer)
{
    startWithTimetable(true);
    frmFuelC* fuel = programObjectAs<frmFuelC>(frmFuelC::windowName());
    ASSERT_TRUE(fuel && fuel->isVisible());
    FlexGridView* g = fuel->grid();
    const auto& m = *fuel->model();
    auto cell = [&](int row, int column) { return g->visualRect(m.index(row, column)).center(); };
    const int last = m.rowCount() - 1;   // the marking row; above it the totals
    auto sums = [&](int row) {
        QStringList s;
        for (int c = 2; c < m.columnCount(); ++c)
            s << m.index(row, c).data().toString();
        return s;
    };
    const QStringList nothing = sums(last);
    const int firstPort = fuelTableFixedRows;
    // Port 1 down to the last port: every figure, as in the totals row.
    pointerTo(g->viewport(), cell(firstPort, 5));
    buttonDown(1);
    pointerAlong(g->viewport(), cell(firstPort, 5), cell(last - 2, 5), 5);
    buttonUp(1);
    EXPECT_EQ(sums(last), sums(last - 1)) << "the whole voyage marked adds up to the totals";
    EXPECT_EQ(m.grid().cell(firstPort + 1, 5).backColor, fuelLegMarkColor);
    clickAt(g->viewport(), cell(firstPort + 1, 5));
    EXPECT_EQ(sums(last), nothing);
    EXPECT_EQ(m.grid().cell(firstPort + 1, 5).backColor, fuelLegColor);
    // The first leg and the second port, with Shift.
    xdotool({QStringLiteral("keydown"), QStringLiteral("shift")});
    clickAt(g->viewport(), cell(firstPort + 2, 5));
    xdotool({QStringLiteral("keyup"), QStringLiteral("shift")});
    EXPECT_EQ(m.index(last, 5).data().toString().trimmed(), QStringLiteral("36:00")) << "the first leg's sailing time";
    EXPECT_EQ(m.index(last, 6).data().toString().trimmed(), QStringLiteral("12:00")) << "the second port's stay";

    // A new name, then the same name in capitals: a change of letter case
    // alone is a rename like any other (it used to be dropped, the old
    // name staying in the cell). Ctrl+Z takes each rename back in turn.
    QLineEdit* editor = fuel->editor();
    const QString names[] = {QStringLiteral("Hafen 1"), QStringLiteral("Kiel"), QStringLiteral("KIEL")};
    for (int i = 1; i < int(std::size(names)); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        doubleClickAt(g->viewport(), cell(firstPort, 1));
        ASSERT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->text(), names[i - 1]);
        pressKey(QStringLiteral("ctrl+a"));
        xdotool({QStringLiteral("type"), names[i]});
        pressKey(QStringLiteral("Return"));
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(fuelRows[1].portName, names[i]);
        EXPECT_EQ(m.index(firstPort, 1).data().toString().trimmed(), names[i]);
        EXPECT_TRUE(fuelTableHeader.modified);
    }
    for (int i = int(std::size(names)) - 2; i >= 0; --i) {
        SCOPED_TRACE(names[i].toStdString());
        pressKey(QStringLiteral("ctrl+z"));
        ASSERT_TRUE(waitUntil([&] { return fuel->model()->index(firstPort, 1).data().toString().trimmed() == names[i]; }))
            << "undone: " << fuel->model()->index(firstPort, 1).data().toString().toStdString();
        EXPECT_EQ(fuelRows[1].portName, names[i]);
    }

    clickAt(g->viewport(), cell(firstPort + 1, 3), 3);
    QMenu* popup = frame->menu(QStringLiteral("pk1"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(waitUntil([popup] { return popup->isVisible(); }));
    pressKey(QStringLiteral("Escape"));
}

// Each view of the timetable, shown after any other, lays its columns and
// rows out as it does when it is the first one shown: the table, then F12
// (the calendar), the day list from the popup, F11 (the table again), the
// calendar from the popup; also after the grid was scrolled with its scroll
// bar and after a language switch. The header rows stand over their own
// columns.
TEST_F(TimetableMouseTest, EveryViewLooksAsWhenShownFirstAfterAnyOther)
{
    frmFpM& w = startWithTimetable();
    FlexGridView& g = *w.grid();
    // Narrow enough that every view scrolls sideways.
    QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmFpM"));
    ASSERT_NE(sw, nullptr);
    sw->showNormal();
    sw->setGeometry(0, 0, 420, 260);
    letRun(100);
    {
        SCOPED_TRACE("the table at the start");
        ASSERT_EQ(frame->tags.timetableView, TimetableView::Table);
        expectLaidOutAsFresh(g);
    }
    const struct Step {
        const char* how;
        TimetableView view;
    } steps[] = {
        {"F12", TimetableView::Graphic},        {"pkViewTabS", TimetableView::DayList},
        {"F11", TimetableView::Table},          {"pkViewGraf", TimetableView::Graphic},
        {"F11", TimetableView::Table},          {"pkViewTabS", TimetableView::DayList},
        {"pkViewGraf", TimetableView::Graphic}, {"pkViewTab", TimetableView::Table},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.how);
        chooseView(w, s.how);
        ASSERT_EQ(frame->tags.timetableView, s.view);
        expectLaidOutAsFresh(g);
        // Scrolled to the right with the scroll bar's arrow.
        QScrollBar* bar = g.horizontalScrollBar();
        EXPECT_TRUE(bar->isVisible() && bar->maximum() > 0);
        if (bar->isVisible() && bar->maximum() > 0) {
            SCOPED_TRACE("scrolled with the scroll bar");
            const int before = bar->value();
            for (int i = 0; i < 3; ++i)
                clickAt(bar, QPoint(bar->width() - 6, bar->height() / 2));
            EXPECT_GT(bar->value(), before);
            expectLaidOutAsFresh(g);
        }
    }
    {
        SCOPED_TRACE("after a language switch");
        QStatusBar* bar = frame->statusBar();
        doubleClickAt(bar, QPoint(bar->width() - 4, bar->height() / 2));
        ASSERT_TRUE(waitUntil([] { return languageOffset == 3000; }));
        letRun(200);
        EXPECT_EQ(frame->tags.timetableView, TimetableView::Table);
        expectLaidOutAsFresh(g);
        chooseView(w, "F12");
        expectLaidOutAsFresh(g);
    }
    languageOffset = 0;
}
