// A click into the grids of the database window, the timetable and the
// fuel table from another window, through the X server: the grid wheeled
// away from its current row while the other window is active, then a row
// clicked. The clicked row becomes current where it was clicked, the rows
// stay where the wheel left them, and the other windows keep their current
// rows; a double click whose first click activates the timetable edits the
// name under the pointer. (The trip manager and the map have tests of their
// own: trip_grid_activation_test.cpp.)
#include "real_input.h"
#include "sample_timetable.h"

#include "core/program_windows.h"
#include "frame/ui/MDI1.h"
#include "fuel/ui/frmFuelC.h"
#include "placedb/ui/frmDB.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableView>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class GridClickFromOtherWindowTest : public SampleTimetableTest {
protected:
    frmTrpM& tripManager() const { return mainTripManager(); }
    std::string activeWindow() const
    {
        QMdiSubWindow* sw = frame->mdiArea()->activeSubWindow();
        return sw && sw->widget() ? sw->widget()->objectName().toStdString() : std::string("none");
    }
    // A point of the widget where no other window covers it.
    static QPoint uncoveredPointOf(QWidget* w)
    {
        for (int y = 8; y < w->height(); y += 8)
            for (int x = 8; x < w->width(); x += 16)
                if (widgetUnder(w->mapToGlobal(QPoint(x, y))) == w)
                    return QPoint(x, y);
        ADD_FAILURE() << "covered all over";
        return w->rect().center();
    }
    static int topRow(QTableView* v) { return v->rowAt(0); }
    static QPoint cellPoint(QTableView* v, int row, int column)
    {
        return v->visualRect(v->model()->index(row, column)).center();
    }
    // The first row from `row` down whose cell in the column no other
    // window covers.
    static int uncoveredRow(QTableView* v, int row, int column)
    {
        for (; row < v->model()->rowCount(); ++row) {
            const QPoint at = cellPoint(v, row, column);
            if (at.y() >= v->viewport()->height())
                break;
            if (widgetUnder(v->viewport()->mapToGlobal(at)) == v->viewport())
                return row;
        }
        ADD_FAILURE() << "every row from there on is covered";
        return row;
    }
    // The wheel turned over the grid, a notch at a time, until `top` or a
    // row below it is the first one in view, or the grid's end is.
    void wheelDownTo(QTableView* v, int top)
    {
        pointerTo(v->viewport(), uncoveredPointOf(v->viewport()));
        QScrollBar* bar = v->verticalScrollBar();
        for (int notch = 0; notch < 40 && topRow(v) < top && bar->value() < bar->maximum(); ++notch) {
            const int before = bar->value();
            buttonDown(5);
            buttonUp(5);
            ASSERT_TRUE(waitUntil([&] { return bar->value() != before; }));
        }
    }

    // The program on a short trip with the trip manager, a timetable of 60
    // ports with its fuel table, the database window and the info window.
    void startWithWindows()
    {
        const QString path = userFile(QStringLiteral("KURZ.DAT"));
        writeTrip(path, {{"Eins", 30.0f, 45.0f}, {"Zwei", 29.0f, 45.0f}, {"Drei", 28.0f, 45.0f}});
        startOnScreen(path);
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        ASSERT_TRUE(waitUntil([this] { return tripManager().isVisible(); }));
        timetable_ = &openTimetableFile(QStringLiteral("SOMMER.FPL"), sampleTimetable(60, true));
        ASSERT_TRUE(waitUntil([this] {
            fuel_ = programObjectAs<frmFuelC>(frmFuelC::windowName());
            return fuel_ && fuel_->isVisible();
        }));
        ASSERT_NO_FATAL_FAILURE(openDatabaseAndInfo(db_, info_));
        letRun(200);
    }

    // The grids, by their window's name, with the column a click takes (the
    // database window's places show their names whole only in the first).
    struct Grid {
        QTableView* view;
        int column;
    };
    std::map<std::string, Grid> grids() const
    {
        return {{"frmDB", {db_->grid(0), 0}},
                {"frmFpM", {timetable_->grid(), 2}},
                {"frmFuelC", {fuel_->grid(), 3}},
                {"frmTrpM", {tripManager().grid(), int(TripGridColumn::Lat)}}};
    }
    // The click that makes a window active: on an uncovered point of its
    // title bar (a click into the map picks a waypoint, and the trip
    // manager's few rows may lie under a tool window), the info window's
    // background.
    void activate(const std::string& window)
    {
        if (window == "frmInfo")
            return clickAt(info_, backgroundOf(info_));
        QMdiSubWindow* sw = frame->subWindowOf(QString::fromStdString(window));
        ASSERT_TRUE(sw);
        const QRect bar = titleBarButton(sw, QStyle::SC_TitleBarLabel);
        for (int x = bar.left() + 4; x < bar.right(); x += 8)
            if (widgetUnder(sw->mapToGlobal(QPoint(x, bar.center().y()))) == sw)
                return clickAt(sw, QPoint(x, bar.center().y()));
        ADD_FAILURE() << "the title bar of " << window << " is covered";
    }
    // Every grid's current row.
    std::map<std::string, int> currentRows() const
    {
        std::map<std::string, int> rows;
        for (const auto& [name, g] : grids())
            rows[name] = g.view->currentIndex().row();
        return rows;
    }

    frmFpM* timetable_ = nullptr;
    frmFuelC* fuel_ = nullptr;
    frmDB* db_ = nullptr;
    QWidget* info_ = nullptr;
};

}  // namespace

// Each grid, its row 3 current, is wheeled down by about 20 rows while
// another window is active (the database window, the map, the info window,
// the trip manager; the timetable and the fuel table come in below), and a
// row in view clicked: that row becomes current, the
// window active, the rows stay where the wheel put them, and no other
// window's current row moves.
TEST_F(GridClickFromOtherWindowTest, AClickFromAnotherWindowTakesTheRowUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(startWithWindows());
    const struct Case {
        const char* target;
        const char* from;
    } cases[] = {{"frmDB", "main"}, {"frmFpM", "frmDB"}, {"frmFpM", "frmInfo"}, {"frmFuelC", "frmTrpM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " from " + c.from);
        const Grid g = grids().at(c.target);
        g.view->scrollToTop();
        clickAt(g.view->viewport(), cellPoint(g.view, uncoveredRow(g.view, topRow(g.view) + 3, g.column), g.column));
        const int before = g.view->currentIndex().row();
        activate(c.from);
        ASSERT_TRUE(waitUntil([&] { return activeWindow() == c.from; })) << activeWindow();
        ASSERT_NO_FATAL_FAILURE(wheelDownTo(g.view, before + 20));
        const int top = topRow(g.view);
        ASSERT_LT(g.view->rowViewportPosition(before), 0) << "the wheel took the current row out of view";
        EXPECT_EQ(activeWindow(), c.from) << "the wheel leaves the window active";
        std::map<std::string, int> rows = currentRows();

        const int clicked = uncoveredRow(g.view, top + 4, g.column);
        clickAt(g.view->viewport(), cellPoint(g.view, clicked, g.column));
        EXPECT_TRUE(waitUntil([&] { return activeWindow() == c.target; })) << activeWindow();
        letRun(100);
        EXPECT_EQ(g.view->currentIndex().row(), clicked);
        EXPECT_EQ(g.view->currentIndex().column(), g.column);
        EXPECT_EQ(topRow(g.view), top) << "the rows stay where the wheel put them";
        rows[c.target] = clicked;
        EXPECT_EQ(currentRows(), rows) << "only the clicked grid's current row moves";
        EXPECT_TRUE(modalTitle().isEmpty());
    }
}

// A double click on a port's name in the timetable, the document windows
// tiled side by side and the timetable wheeled away from its current row,
// whose first click activates the window (coming from the database window,
// the fuel table or the map): the name's editor opens over the row
// double-clicked, and Escape drops it with the name unchanged.
TEST_F(GridClickFromOtherWindowTest, ADoubleClickFromAnotherWindowEditsTheNameUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(startWithWindows());
    // The document windows tiled side by side: each narrow, the tool
    // windows over parts of them.
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));
    ASSERT_TRUE(waitUntil([this] {
        QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmFpM"));
        return sw && sw->width() < frame->mdiArea()->viewport()->width() / 2;
    }));
    QTableView* v = timetable_->grid();
    auto* editor = timetable_->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    for (const char* from : {"frmDB", "frmFuelC", "main"}) {
        SCOPED_TRACE(std::string("from ") + from);
        v->scrollToTop();
        clickAt(v->viewport(), cellPoint(v, uncoveredRow(v, topRow(v) + 3, 2), 2));
        const int before = v->currentIndex().row();
        activate(from);
        ASSERT_TRUE(waitUntil([&] { return activeWindow() == from; })) << activeWindow();
        ASSERT_NO_FATAL_FAILURE(wheelDownTo(v, before + 20));
        ASSERT_LT(v->rowViewportPosition(before), 0) << "the wheel took the current row out of view";
        const int top = topRow(v);
        const int row = uncoveredRow(v, top + 4, 1);
        const QString name = v->model()->index(row, 1).data().toString();
        ASSERT_TRUE(name.startsWith(QStringLiteral("Hafen "))) << name.toStdString();

        doubleClickAt(v->viewport(), cellPoint(v, row, 1));
        ASSERT_TRUE(waitUntil([&] { return editor->isVisible(); })) << "the editor opens";
        EXPECT_EQ(activeWindow(), "frmFpM");
        EXPECT_EQ(v->currentIndex().row(), row);
        EXPECT_EQ(v->rowAt(v->viewport()->mapFromGlobal(editor->mapToGlobal(editor->rect().center())).y()), row)
            << "the editor stands over the row double-clicked";
        EXPECT_EQ(editor->text().trimmed(), name.trimmed());
        EXPECT_EQ(topRow(v), top) << "the rows stay where the wheel put them";
        pressKey(QStringLiteral("Escape"));
        EXPECT_TRUE(waitUntil([&] { return !editor->isVisible(); }));
        EXPECT_EQ(v->model()->index(row, 1).data().toString(), name);
    }
}
