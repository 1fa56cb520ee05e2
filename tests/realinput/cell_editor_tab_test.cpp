// Tab in a grid's cell editor, typed through the X server as a user types
// it: a double click on a name, "Abc", Tab, "55.5", Enter. Tab ends the
// edit as Enter does: the name becomes "Abc" and the figures typed after
// it reach no cell and no box. In the trip manager the editor used to stay
// open, so that the name became "Abc55.5"; in the fuel calculation's
// reefer grid the figures went into whatever box followed the grid.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "fuel/fuel_computation.h"
#include "fuel/ui/frmFuelC.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTableView>

#include <memory>
#include <utility>

using namespace crv;
using namespace crvtest;

namespace {

class CellEditorTabTest : public SampleTimetableTest {
protected:
    // "Abc", Tab, "55.5" typed into the editor `editor` just opened.
    static void typeAbcTabFigures(QLineEdit* editor, const QString& first = QStringLiteral("Abc"))
    {
        typeOver(editor, first);
        pressKey(QStringLiteral("Tab"));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("55.5")});
        programTookInput();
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

    // A double click on the cell of `grid` that shows `text`, and the
    // window's editor open over it.
    QLineEdit* openEditorOn(QWidget* window, FlexGridView* grid, const QString& text)
    {
        const QModelIndex cell = cellShowing(grid, text);
        EXPECT_TRUE(cell.isValid()) << text.toStdString();
        if (!cell.isValid())
            return nullptr;
        frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(window->objectName()));
        letRun(100);
        doubleClickAt(grid, grid->cellRect(cell.row(), cell.column()).center());
        auto* editor = window->findChild<QLineEdit*>(QStringLiteral("txtEd"));
        EXPECT_TRUE(editor && waitUntil([editor] { return editor->isVisible() && editor->hasFocus(); }, 10000));
        return editor;
    }

    // The program started on a trip of three waypoints, its trip manager
    // shown and the second waypoint's name opened for editing by a double
    // click: the table and the editor (null where it did not open).
    std::pair<TripGridView*, QLineEdit*> editSecondName()
    {
        const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(trip, {{"Hamburg", -9.96667f, 53.5333f}, {"Cuxhaven", -8.71667f, 53.8833f}, {"Elbe 1", -8.1f, 54.0f}});
        startMaximised(trip);
        frmTrpM* tm = showMainTripManager();
        if (!tm)
            return {nullptr, nullptr};
        TripGridView* grid = tm->grid();
        const QModelIndex name = grid->model()->index(1, 1);
        const QRect cell = grid->frozenView()->visualRect(name).translated(grid->frozenView()->viewport()->pos() +
                                                                            grid->frozenView()->pos());
        doubleClickAt(grid, cell.center());
        auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("txtEd"));
        const bool open = editor && waitUntil([editor] { return editor->isVisible() && editor->hasFocus(); }, 10000);
        return {grid, open ? editor : nullptr};
    }
};

}  // namespace

TEST_F(CellEditorTabTest, TabEndsTheTripManagersEditAndMovesToTheNextCell)
{
    const auto [grid, editor] = editSecondName();
    ASSERT_NE(editor, nullptr);
    const float lonBefore = tripWaypoints[2].lon;
    typeAbcTabFigures(editor);
    EXPECT_FALSE(editor->isVisible()) << "the editor is still open after Tab";
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 2) << "Tab goes on to the next cell";
    // Enter on the grid opens the row's waypoint dialog, answered Abbrechen.
    const auto dialog = answerWaypointDialog(false);
    pressKey(QStringLiteral("Return"));
    waitUntil([dialog] { return !dialog->isEmpty() && modalTitle().isEmpty(); }, 10000);
    EXPECT_EQ(tripWaypoints[2].name, QStringLiteral("Abc"));
    EXPECT_EQ(tripWaypoints[2].lon, lonBefore) << "the figures reached no cell";
}

// Ctrl+S typed while a name's edit is open: the edit ends as Tab ends it
// and the file written holds the typed name. The trip used to be saved
// without it, the editor left open with the text.
TEST_F(CellEditorTabTest, CtrlSSavesTheTextOfAnOpenEdit)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    QLineEdit* editor = editSecondName().second;
    ASSERT_NE(editor, nullptr);
    typeOver(editor, QStringLiteral("Abc"));
    const QDateTime before = QFileInfo(trip).lastModified();
    pressKey(QStringLiteral("ctrl+s"));
    const auto written = [&trip, &before] {
        QFileInfo f(trip);
        f.refresh();
        return f.lastModified() != before || !QFile::exists(trip);
    };
    ASSERT_TRUE(waitUntil([&] { return written() && modalTitle().isEmpty(); }, 20000)) << "the trip was not saved";
    letRun(300);
    QFile file(trip);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Abc"))) << "the typed name is not in the file";
    EXPECT_FALSE(text.contains(QStringLiteral("Cuxhaven"))) << "the file holds the name before the edit";
    EXPECT_FALSE(editor->isVisible()) << "the editor is still open";
}

TEST_F(CellEditorTabTest, TabEndsTheTimetablesAndTheFuelTablesEdit)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    startMaximised(trip);
    frmFpM& timetable = openSampleTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    auto* fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
    ASSERT_NE(fuel, nullptr);
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));

    {
        SCOPED_TRACE("the timetable");
        const ScheduleLeg before = timetableLegs[2];
        QLineEdit* editor = openEditorOn(&timetable, timetable.grid(), QStringLiteral("Hafen 2"));
        ASSERT_NE(editor, nullptr);
        typeAbcTabFigures(editor);
        EXPECT_FALSE(editor->isVisible()) << "the editor is still open after Tab";
        pressKey(QStringLiteral("Escape"));
        programTookInput();
        EXPECT_EQ(timetableLegs[2].portName.trimmed(), QStringLiteral("Abc"));
        EXPECT_EQ(timetableLegs[2].timeShift, before.timeShift) << "the figures reached no cell";
    }
    {
        SCOPED_TRACE("the fuel table");
        QLineEdit* editor = openEditorOn(fuel, fuel->grid(), QStringLiteral("Hafen 3"));
        ASSERT_NE(editor, nullptr);
        typeAbcTabFigures(editor, QStringLiteral("Xyz"));
        EXPECT_FALSE(editor->isVisible()) << "the editor is still open after Tab";
        pressKey(QStringLiteral("Escape"));
        programTookInput();
        EXPECT_EQ(fuelRows[3].portName.trimmed(), QStringLiteral("Xyz"));
    }
}

TEST_F(CellEditorTabTest, TabEndsTheReeferGridsEditInTheFuelCalculation)
{
    startWithFittingTimetable();
    struct Seen {
        bool met = false;
        QString cell, next;
        QStringList boxes;   // the texts of the dialog's boxes after the typing
        QStringList before;
    };
    auto seen = std::make_shared<Seen>();
    whenModal([](QWidget* w) { return qobject_cast<frmFuelcOpt*>(w) != nullptr; }, [seen](QWidget* w) {
        auto* d = static_cast<frmFuelcOpt*>(w);
        seen->met = true;
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            if (e != d->txtEd)
                seen->before << e->text();
        if (!d->mRC->isEnabled())
            d->chkRC->click();
        const QModelIndex cell = d->mRC->model()->index(0, 1);
        const QModelIndex next = d->mRC->model()->index(0, 2);
        const QString nextBefore = next.data().toString();
        doubleClickAt(d->mRC->viewport(), d->mRC->visualRect(cell).center());
        if (waitUntil([d] { return d->txtEd->isVisible() && d->txtEd->hasFocus(); }, 10000))
            typeAbcTabFigures(d->txtEd, QStringLiteral("12"));
        letRun(100);
        seen->cell = cell.data().toString().trimmed();
        seen->next = next.data().toString() == nextBefore ? QStringLiteral("unchanged") : next.data().toString();
        for (QLineEdit* e : d->findChildren<QLineEdit*>())
            if (e != d->txtEd)
                seen->boxes << e->text();
        static_cast<QDialog*>(d)->reject();
    });
    chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    ASSERT_TRUE(waitUntil([seen] { return seen->met && modalTitle().isEmpty(); }));
    EXPECT_EQ(seen->cell, QStringLiteral("12"));
    EXPECT_EQ(seen->next, QStringLiteral("unchanged")) << "the figures reached the next cell";
    EXPECT_EQ(seen->boxes, seen->before) << "the figures reached a box of the dialog";
}
