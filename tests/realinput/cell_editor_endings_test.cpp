// Every way a user ends an edit in a grid's cell editor, walked on each
// grid that has one, typed and clicked through the X server: Tab, Shift+Tab,
// Enter, Escape, a click on another cell, a click on another window and a
// menu command while the editor is open. Escape drops what was typed, every
// other ending takes it (an editor left open by a click elsewhere keeps the
// text until the user comes back and ends it), each taken edit is one step
// of the undo history and sets the modified flag, and keys typed after the
// ending reach no cell.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "fuel/ui/frmFuelC.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/ui/frmFpM.h"
#include "trip/snapshot_stack.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

enum class EditEnding { TabKey, ShiftTabKey, EnterKey, EscapeKey, ClickInGrid, ClickElsewhere, MenuCommand };

struct EndingCase {
    const char* what;
    EditEnding how;
    bool taken;        // the typed text reaches the document
    bool typeAfter;    // the keyboard stays in the grid: keys typed next are tried
};

// Escape first: the document is not yet modified then.
constexpr EndingCase endingCases[] = {
    {"Escape", EditEnding::EscapeKey, false, true},
    {"Tab", EditEnding::TabKey, true, true},
    {"Shift+Tab", EditEnding::ShiftTabKey, true, true},
    {"Enter", EditEnding::EnterKey, true, true},
    {"a click on another cell", EditEnding::ClickInGrid, true, true},
    {"a click on another window", EditEnding::ClickElsewhere, true, false},
    {"a menu command", EditEnding::MenuCommand, true, false},
};

// One grid's editor as the walk handles it.
struct CellEditorUnderTest {
    QString what;
    std::function<QLineEdit*()> open;          // a double click on the cell; the editor open and focused
    std::function<QString()> stored;           // the cell's value in the document
    std::function<QString(int)> typed;         // what is typed for case k
    std::function<int()> undoSteps;            // the steps of the undo history
    std::function<bool()> modified;            // the document's modified flag
    std::function<void()> clickInGrid;         // a click on another cell of the grid
    std::function<void()> clickElsewhere;      // a click on another window (or box)
    std::function<void()> menuCommand;         // a menu command chosen with the pointer
};

class CellEditorEndingsTest : public SampleTimetableTest {
protected:
    // Each ending of the table on the editor, but those skipped.
    void walkEndings(const CellEditorUnderTest& e, std::initializer_list<EditEnding> skipped = {})
    {
        for (size_t k = 0; k < std::size(endingCases); ++k) {
            const EndingCase& c = endingCases[k];
            if (std::find(skipped.begin(), skipped.end(), c.how) != skipped.end())
                continue;
            SCOPED_TRACE(e.what.toStdString() + ", ended by " + c.what);
            QLineEdit* editor = e.open();
            ASSERT_NE(editor, nullptr);
            const QString value = e.typed(int(k));
            const QString before = e.stored();
            const int steps = e.undoSteps ? e.undoSteps() : 0;
            ASSERT_NE(before, value);
            typeOver(editor, value);
            ASSERT_EQ(editor->text(), value);
            switch (c.how) {
            case EditEnding::TabKey: pressKey(QStringLiteral("Tab")); break;
            case EditEnding::ShiftTabKey: pressKey(QStringLiteral("shift+Tab")); break;
            case EditEnding::EnterKey: pressKey(QStringLiteral("Return")); break;
            case EditEnding::EscapeKey: pressKey(QStringLiteral("Escape")); break;
            case EditEnding::ClickInGrid: e.clickInGrid(); break;
            case EditEnding::ClickElsewhere: e.clickElsewhere(); break;
            case EditEnding::MenuCommand: e.menuCommand(); break;
            }
            programTookInput();
            letRun(100);
            if (editor->isVisible()) {
                // Left open by a click away: the text waits for the user,
                // who comes back and ends the edit with Enter.
                EXPECT_FALSE(c.typeAfter) << "the editor is still open";
                EXPECT_EQ(editor->text(), value) << "the editor lost the typed text";
                EXPECT_EQ(e.stored(), before) << "the document changed while the edit stood open";
                clickAt(editor, editor->rect().center());
                pressKey(QStringLiteral("End"));
                pressKey(QStringLiteral("Return"));
                programTookInput();
                EXPECT_FALSE(editor->isVisible());
            }
            if (c.typeAfter) {
                xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("77")});
                programTookInput();
                letRun(60);
                EXPECT_FALSE(editor->isVisible() && editor->text().contains(QStringLiteral("77")))
                    << "keys typed after the edit went into an editor";
            }
            EXPECT_EQ(e.stored(), c.taken ? value : before);
            if (e.undoSteps) {
                EXPECT_EQ(e.undoSteps(), steps + (c.taken ? 1 : 0)) << "the undo history's steps";
            }
            if (e.modified) {
                EXPECT_EQ(e.modified(), c.taken || k > 0) << "the modified flag";
            }
            if (editor->isVisible()) {
                pressKey(QStringLiteral("Escape"));
                programTookInput();
            }
        }
    }

    // The cell of a grid record that shows `text`, from its fixed rows on.
    static QModelIndex cellShowing(const FlexGridView* grid, const QString& text)
    {
        const FlexGrid& g = grid->gridModel()->grid();
        for (int r = g.fixedRows(); r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                if (g.text(r, c).trimmed() == text)
                    return grid->gridModel()->index(r, c);
        return {};
    }

    // The open editor `txtEd` of the window, or null.
    static QLineEdit* openEditor(QWidget* window)
    {
        auto* editor = window->findChild<QLineEdit*>(QStringLiteral("txtEd"));
        const bool open = editor && waitUntil([editor] { return editor->isVisible() && editor->hasFocus(); }, 10000);
        EXPECT_TRUE(open) << "no editor opened";
        return open ? editor : nullptr;
    }

    // A click on the title bar of another document window.
    void clickOnWindow(const QString& name)
    {
        QMdiSubWindow* sw = frame->subWindowOf(name);
        ASSERT_NE(sw, nullptr);
        clickAt(sw, QPoint(sw->width() / 3, 8));
        waitUntil([this, sw] { return frame->mdiArea()->activeSubWindow() == sw; }, 5000);
    }

    // The editor of a timetable or fuel table cell at (row, col).
    CellEditorUnderTest flexGridEditor(QWidget* window, FlexGridView* grid, int row, int col)
    {
        CellEditorUnderTest e;
        e.open = [this, window, grid, row, col] {
            frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(window->objectName()));
            letRun(100);
            doubleClickAt(grid, grid->cellRect(row, col).center());
            return openEditor(window);
        };
        e.undoSteps = [] { return int(fpUndoFiles().paths().size()); };
        e.clickInGrid = [grid, row, col] { clickAt(grid, grid->cellRect(row + 1, col).center()); };
        e.clickElsewhere = [this] { clickOnWindow(QStringLiteral("main")); };
        e.menuCommand = [this] { chooseMenuItem(QStringLiteral("mnuFenstNeb")); };
        return e;
    }
};

}  // namespace

TEST_F(CellEditorEndingsTest, TheTripManagersEditor)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"Hamburg", -9.96667f, 53.5333f}, {"Cuxhaven", -8.71667f, 53.8833f}, {"Elbe 1", -8.1f, 54.0f}});
    startMaximised(trip);
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));
    TripGridView* grid = tm->grid();
    auto cellCentre = [grid](int row, int col) {
        QTableView* part = grid->frozenView();
        const QModelIndex cell = grid->model()->index(row, col);
        return part->visualRect(cell).translated(part->viewport()->pos() + part->pos()).center();
    };
    CellEditorUnderTest e;
    e.what = QStringLiteral("the trip manager's name cell");
    e.open = [this, tm, grid, cellCentre] {
        frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(tm->objectName()));
        letRun(100);
        doubleClickAt(grid, cellCentre(1, 1));
        return openEditor(grid);
    };
    e.stored = [] { return tripWaypoints[2].name; };
    e.typed = [](int k) { return QStringLiteral("Abc%1").arg(k); };
    e.undoSteps = [] { return tripUndo().undoStack().isEmpty() ? 0 : tripUndo().undoStack().count(); };
    e.modified = [] { return tripHeader.modified; };
    e.clickInGrid = [grid, cellCentre] { clickAt(grid, cellCentre(2, 1)); };
    e.clickElsewhere = [this] { clickOnWindow(QStringLiteral("main")); };
    e.menuCommand = [this] { chooseMenuItem(QStringLiteral("mnuFenstNeb")); };
    walkEndings(e);
}

TEST_F(CellEditorEndingsTest, TheTimetablesAndTheFuelTablesEditors)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    startMaximised(trip);
    frmFpM& timetable = openSampleTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    auto* fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
    ASSERT_NE(fuel, nullptr);
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));

    const QModelIndex name = cellShowing(timetable.grid(), QStringLiteral("Hafen 2"));
    ASSERT_TRUE(name.isValid());
    {
        CellEditorUnderTest e = flexGridEditor(&timetable, timetable.grid(), name.row(), name.column());
        e.what = QStringLiteral("the timetable's port name");
        e.stored = [] { return timetableLegs[2].portName.trimmed(); };
        e.typed = [](int k) { return QStringLiteral("Abc%1").arg(k); };
        e.modified = [] { return timetableHeader.modified; };
        walkEndings(e);
    }
    {
        CellEditorUnderTest e = flexGridEditor(&timetable, timetable.grid(), name.row(), name.column() + 1);
        e.what = QStringLiteral("the timetable's time shift");
        e.stored = [] { return QString::number(double(timetableLegs[2].timeShift)); };
        e.typed = [](int k) { return QString::number(k + 2); };
        walkEndings(e);
    }
    {
        const QModelIndex fuelName = cellShowing(fuel->grid(), QStringLiteral("Hafen 3"));
        ASSERT_TRUE(fuelName.isValid());
        CellEditorUnderTest e = flexGridEditor(fuel, fuel->grid(), fuelName.row(), fuelName.column());
        e.what = QStringLiteral("the fuel table's port name");
        e.stored = [] { return fuelRows[3].portName.trimmed(); };
        e.typed = [](int k) { return QStringLiteral("Xyz%1").arg(k); };
        e.modified = [] { return fuelTableHeader.modified; };
        walkEndings(e);
    }
}

TEST_F(CellEditorEndingsTest, TheReeferGridsEditor)
{
    startWithFittingTimetable();
    auto done = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmFuelcOpt*>(w) != nullptr; }, [this, done](QWidget* w) {
        auto* d = static_cast<frmFuelcOpt*>(w);
        if (!d->mRC->isEnabled())
            d->chkRC->click();
        auto cellCentre = [d](int row, int col) { return d->mRC->visualRect(d->mRC->model()->index(row, col)).center(); };
        CellEditorUnderTest e;
        e.what = QStringLiteral("the reefer grid's count");
        e.open = [d, cellCentre] {
            doubleClickAt(d->mRC->viewport(), cellCentre(0, 1));
            return openEditor(d);
        };
        e.stored = [d] { return d->mRC->model()->index(0, 1).data().toString().trimmed(); };
        e.typed = [](int k) { return QString::number(11 + k); };
        e.clickInGrid = [d, cellCentre] { clickAt(d->mRC->viewport(), cellCentre(1, 1)); };
        e.clickElsewhere = [d] {
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtZ(0)"));
            clickAt(box, box->rect().center());
        };
        walkEndings(e, {EditEnding::MenuCommand});
        *done = true;
        static_cast<QDialog*>(d)->reject();
    });
    chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    ASSERT_TRUE(waitUntil([done] { return *done && modalTitle().isEmpty(); }));
}
