// The trip manager's cell editor under the user's hand, through the X
// server: a click on an arrow of the table's horizontal scroll bar while a
// cell is being edited ends the edit, taking its text, and scrolls the
// table a column on; a letter typed into a position cell is refused with
// the message the dialogs give for a character their boxes refuse, and the
// cell's text stays as it was.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class TripCellEditInputTest : public RealInputTest {
protected:
    // The trip manager beside the other windows (tiled), its table wider
    // than the window.
    frmTrpM* startTiled()
    {
        const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(trip, {{"Hamburg", -9.96667f, 53.5333f}, {"Cuxhaven", -8.71667f, 53.8833f}, {"Elbe 1", -8.1f, 54.0f}});
        startMaximised(trip);
        frmTrpM* tm = showMainTripManager();
        if (!tm)
            return nullptr;
        // The small map and the info window, which stand in front of the
        // document windows, put away (View menu).
        for (const char* item : {"mnuViewLitmap", "mnuViewInfo"})
            if (frame->action(QString::fromLatin1(item))->isChecked())
                chooseMenuItem(QString::fromLatin1(item));
        chooseMenuItem(QStringLiteral("mnuFenstNeb"));
        letRun(200);
        return tm;
    }

    // A double click on a cell of the table (row and column of the trip);
    // the editor open and focused, or null.
    static QLineEdit* editCell(frmTrpM* tm, int row, int column)
    {
        TripGridView* grid = tm->grid();
        grid->scrollTo(grid->model()->index(row - 1, column));
        letRun(100);
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
        // Clicks before this one (on the scroll bar) are not taken with it.
        letRun(QApplication::doubleClickInterval() + 100);
        doubleClickAt(grid->viewport(), cell.center());
        auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("txtEd"));
        const bool open = editor && waitUntil([editor] { return editor->isVisible() && editor->hasFocus(); }, 10000);
        EXPECT_TRUE(open) << "no editor opened on (" << row << ", " << column << ")";
        return open ? editor : nullptr;
    }
};

}  // namespace

// Typed into a cell, then the scroll bar's right arrow clicked: the edit is
// taken, and the table has scrolled, also where the scroll takes the
// edited cell out of view (the column at the frozen Name column's edge);
// so too with the left arrow, the table scrolled to its end and the cell
// edited at its right edge.
TEST_F(TripCellEditInputTest, AScrollArrowClickedDuringAnEditTakesItAndScrolls)
{
    frmTrpM* tm = startTiled();
    ASSERT_NE(tm, nullptr);
    TripGridView* grid = tm->grid();
    QScrollBar* bar = grid->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the table is wider than its window";
    ASSERT_EQ(bar->value(), 0);

    // The right arrow: the longitude, first right of the Name column.
    {
        SCOPED_TRACE("the right arrow");
        QLineEdit* editor = editCell(tm, 2, int(TripGridColumn::Lon));
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(bar->value(), 0);
        typeOver(editor, QStringLiteral("-9.5"));
        clickAt(bar, scrollBarArrow(bar, QStyle::SC_ScrollBarAddLine));
        programTookInput();
        EXPECT_TRUE(waitUntil([editor] { return !editor->isVisible(); }, 10000)) << "the edit ended";
        EXPECT_FLOAT_EQ(tripWaypoints[2].lon, -9.5f) << "the typed text was taken";
        letRun(300);
        EXPECT_GT(bar->value(), 0) << "the table scrolled to the right";
    }

    // The left arrow: the table scrolled to its end, the column wholly in
    // view at its right edge edited.
    {
        SCOPED_TRACE("the left arrow");
        for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i)
            clickAt(bar, scrollBarArrow(bar, QStyle::SC_ScrollBarAddLine));
        ASSERT_EQ(bar->value(), bar->maximum());
        int column = -1;
        for (int c = int(TripGridColumn::Lon); c < grid->model()->columnCount(); ++c) {
            const int left = grid->columnViewportPosition(c);
            if (left >= 0 && left + grid->columnWidth(c) <= grid->viewport()->width())
                column = c;
        }
        ASSERT_GT(column, int(TripGridColumn::Lon));
        QLineEdit* editor = editCell(tm, 3, column);
        ASSERT_NE(editor, nullptr);
        const int before = bar->value();
        typeOver(editor, QStringLiteral("-7"));
        clickAt(bar, scrollBarArrow(bar, QStyle::SC_ScrollBarSubLine));
        programTookInput();
        EXPECT_TRUE(waitUntil([editor] { return !editor->isVisible(); }, 10000)) << "the edit ended";
        EXPECT_EQ(grid->model()->index(2, column).data().toString().trimmed().left(2), QStringLiteral("-7"))
            << "the typed text was taken";
        letRun(300);
        EXPECT_LT(bar->value(), before) << "the table scrolled to the left";
    }
}

// A letter typed into a position cell is refused with the message the
// dialogs give for a text that is no number, naming what the box would
// have held: Retry goes on with the text as it was, and the figure typed
// then is taken; a letter again and Cancel drop the edit, the waypoint as
// it was.
TEST_F(TripCellEditInputTest, ALetterInAPositionCellIsRefusedWithTheDialogsMessage)
{
    frmTrpM* tm = startTiled();
    ASSERT_NE(tm, nullptr);
    struct Seen {
        QString title, text;
    };
    // The message as it comes, answered with a key.
    auto answer = [](const QString& key) {
        auto seen = std::make_shared<Seen>();
        whenModal([](QWidget*) { return true; },
                  [seen, key](QWidget* m) {
                      waitUntil([m] { return viewableOnServer(m); }, 10000);
                      seen->title = m->windowTitle();
                      for (const QLabel* l : m->findChildren<QLabel*>())
                          seen->text += l->text() + QLatin1Char('\n');
                      pressKey(key);
                  },
                  20000);
        return seen;
    };

    QLineEdit* editor = editCell(tm, 2, int(TripGridColumn::Lat));
    ASSERT_NE(editor, nullptr);
    typeOver(editor, QStringLiteral("54.5"));
    std::shared_ptr<Seen> seen = answer(QStringLiteral("Return"));   // Retry, the first button
    xdotool({QStringLiteral("type"), QStringLiteral("x")});
    ASSERT_TRUE(waitUntil([seen] { return !seen->title.isEmpty() && !QApplication::activeModalWidget(); }))
        << "no message came for the letter";
    EXPECT_EQ(seen->title, resText(3800));
    EXPECT_TRUE(seen->text.contains(resText(3925).arg(QStringLiteral("54.5x")))) << seen->text.toStdString();
    ASSERT_TRUE(waitUntil([editor] { return editor->isVisible() && editor->hasFocus(); }, 10000))
        << "Retry goes on with the edit";
    EXPECT_EQ(editor->text(), QStringLiteral("54.5"));
    pressKey(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([editor] { return !editor->isVisible(); }, 10000));
    EXPECT_FLOAT_EQ(tripWaypoints[2].lat, 54.5f);

    editor = editCell(tm, 2, int(TripGridColumn::Lon));
    ASSERT_NE(editor, nullptr);
    const float lon = tripWaypoints[2].lon;
    typeOver(editor, QStringLiteral("7"));
    seen = answer(QStringLiteral("Escape"));   // Cancel
    xdotool({QStringLiteral("type"), QStringLiteral("q")});
    ASSERT_TRUE(waitUntil([seen] { return !seen->title.isEmpty() && !QApplication::activeModalWidget(); }))
        << "no message came for the letter";
    EXPECT_TRUE(seen->text.contains(resText(3925).arg(QStringLiteral("7q")))) << seen->text.toStdString();
    EXPECT_TRUE(waitUntil([editor] { return !editor->isVisible(); }, 10000)) << "Cancel drops the edit";
    EXPECT_FLOAT_EQ(tripWaypoints[2].lon, lon);
}
