// The trip manager as a user's hand takes it, through the X server: its
// place beside the map, marking rows with the pointer in the mode of the
// toolbar's two marking buttons, the status bar's panels, and the double
// clicks and the right button on its grid.
#include "realinput_fixture.h"

#include "core/program_windows.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/MDI1.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <functional>

using namespace crv;
using namespace crvtest;

namespace {

class TripGridMouseTest : public RealInputTest {
protected:
    // The program started on a trip of `count` waypoints along 45 degrees
    // north, the trip manager opened from the View menu.
    frmTrpM& startWithTripManager(int count = 10)
    {
        names_.clear();
        for (int i = 1; i <= count; ++i)
            names_.push_back(QByteArray("WP") + QByteArray::number(i));
        std::vector<TripPoint> points;
        for (int i = 0; i < count; ++i)
            points.push_back({names_[size_t(i)].constData(), 32.5f - float(i) * 0.5f, 45.0f});
        const QString path = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(path, points);
        startOnScreen(path);
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        frmTrpM* tm = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (tm = tripManager()) && tm->isVisible(); }));
        if (!tm)
            std::abort();
        letRun(200);
        return *tm;
    }
    frmTrpM* tripManager() const { return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip)); }

    // Points of the grid (row 1 is waypoint 1): a data cell, a number cell,
    // a cell of the frozen Name column.
    QPoint cellPoint(int row, int column) const
    {
        return tripManager()->grid()->visualRect(tripManager()->model()->index(row - 1, column)).center();
    }
    QWidget* cells() const { return tripManager()->grid()->viewport(); }
    QPoint numberPoint(int row) const
    {
        QHeaderView* h = tripManager()->grid()->verticalHeader();
        return QPoint(h->width() / 2, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2);
    }
    QWidget* numbers() const { return tripManager()->grid()->verticalHeader()->viewport(); }
    QPoint namePoint(int row) const
    {
        QTableView* v = tripManager()->grid()->frozenView();
        return v->visualRect(tripManager()->model()->index(row - 1, int(TripGridColumn::Name))).center();
    }
    QWidget* names() const { return tripManager()->grid()->frozenView()->viewport(); }

    // The waypoints marked now.
    static std::vector<int> marks()
    {
        std::vector<int> m;
        for (int i = 1; i <= tripHeader.count; ++i)
            if (tripWaypoints[size_t(i)].selected)
                m.push_back(i);
        return m;
    }
    bool positiveMode() const { return frame->toolbarButton(13)->isChecked(); }

    // A drag with the left button from one point to another of a widget.
    static void drag(QWidget* w, QPoint from, QPoint to)
    {
        pointerTo(w, from);
        buttonDown(1);
        pointerAlong(w, from, to, 4);
        buttonUp(1);
    }

private:
    std::vector<QByteArray> names_;
};

}  // namespace

// Opened from the View menu, the trip manager takes the left of the frame
// over its whole height, just wide enough for its first four columns, and
// the map the rest beside it: a click on the map leaves the trip manager in
// view, and its rows take the next click. It used to open small over the
// maximised map, which then covered it at the first click on the map.
TEST_F(TripGridMouseTest, OpenedFromTheViewMenuItStandsBesideTheMap)
{
    frmTrpM& tm = startWithTripManager();
    QMdiSubWindow* tmWindow = frame->subWindowOf(QStringLiteral("frmTrpM"));
    QMdiSubWindow* mapWindow = mapSubWindow();
    const QSize area = frame->mdiArea()->viewport()->size();
    EXPECT_EQ(tmWindow->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(tmWindow->height(), area.height());
    EXPECT_LT(tmWindow->width(), area.width() / 2);
    EXPECT_FALSE(mapWindow->isMaximized());
    EXPECT_EQ(mapWindow->geometry(), QRect(tmWindow->width(), 0, area.width() - tmWindow->width(), area.height()));
    // The first four columns are in view.
    QTableView* g = tm.grid();
    for (int c = 1; c <= int(TripGridColumn::Lat); ++c) {
        SCOPED_TRACE(c);
        EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width());
    }

    clickAt(&map(), QPoint(map().width() / 2, map().height() / 2));
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), mapWindow);
    EXPECT_FALSE(mapWindow->geometry().intersects(tmWindow->geometry())) << "the map leaves the trip manager in view";
    clickAt(numbers(), numberPoint(4));
    EXPECT_EQ(marks(), std::vector<int>{4}) << "a click on a number cell reaches the trip manager";
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), tmWindow);
}

// Marking with the pointer, step by step in one trip manager: a click on a
// cell only moves the current row; a drag marks the rows it passes in the
// positive mode (button 13) and unmarks them in the negative one (button
// 14), over the cells, the Name column or the number cells; a click on a
// number cell turns that row's mark over and leaves the mode buttons showing
// what it did; Shift with a click takes the rows from the current one; a
// double click on the status bar's first panel unmarks all.
TEST_F(TripGridMouseTest, ThePointerMarksRowsInTheModeOfTheToolbarButtons)
{
    frmTrpM& tm = startWithTripManager();
    const int lon = int(TripGridColumn::Lon), lat = int(TripGridColumn::Lat);
    TripStatusBar* status = tm.statusPanels();
    const struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<int> marks;
        int current;
        bool positive;
    } steps[] = {
        {"a click on a cell", [&] { clickAt(cells(), cellPoint(4, lat)); }, {}, 4, true},
        {"a drag over the cells", [&] { drag(cells(), cellPoint(2, lon), cellPoint(5, lon)); }, {2, 3, 4, 5}, 5, true},
        {"a click on the number of a marked row", [&] { clickAt(numbers(), numberPoint(3)); }, {2, 4, 5}, 3, false},
        {"a drag over the Name column in the negative mode", [&] { drag(names(), namePoint(4), namePoint(5)); }, {2}, 5,
         false},
        {"a click on the number of an unmarked row", [&] { clickAt(numbers(), numberPoint(6)); }, {2, 6}, 6, true},
        {"Shift and a click two rows down",
         [&] {
             xdotool({QStringLiteral("keydown"), QStringLiteral("shift")});
             clickAt(cells(), cellPoint(8, lat));
             xdotool({QStringLiteral("keyup"), QStringLiteral("shift")});
         },
         {2, 6, 7, 8}, 8, true},
        {"button 14, then a drag over the number cells",
         [&] {
             clickToolbar(14);
             drag(numbers(), numberPoint(8), numberPoint(6));
         },
         {2}, 6, false},
        {"button 13, then a drag up over the cells",
         [&] {
             clickToolbar(13);
             drag(cells(), cellPoint(10, lat), cellPoint(9, lat));
         },
         {2, 9, 10}, 9, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        letRun(50);
        EXPECT_EQ(marks(), s.marks);
        EXPECT_EQ(tm.currentRow(), s.current);
        EXPECT_EQ(selection[1], s.current) << "the current waypoint";
        EXPECT_EQ(positiveMode(), s.positive);
        EXPECT_EQ(frame->toolbarButton(14)->isChecked(), !s.positive);
        EXPECT_EQ(status->panelText(3), QString::number(s.marks.size())) << "the marked count";
        EXPECT_EQ(frame->toolbarButton(18)->isEnabled(), !s.marks.empty()) << "delete follows the marks";
    }

    // Resting on the first panel tells what a double click there does.
    QLabel* first = status->panel(1);
    pointerTo(first, first->rect().center());
    EXPECT_EQ(status->panelText(2), QStringLiteral("Doppelklicken um alle Markierungen aufzuheben"));
    doubleClickAt(first, first->rect().center());
    letRun(50);
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(status->panelText(3), QStringLiteral("0"));
}

// Double clicks and the right button on the grid: on a cell the editor
// opens over it and Enter stores what was typed; on a number cell the
// waypoint dialog opens for that row (its first click has turned the row's
// mark over, as a click there does); on the Name header the Name column is
// released from the left edge and frozen again; the right button makes its
// row current and opens the popup menu.
TEST_F(TripGridMouseTest, DoubleClicksEditAndTheRightButtonOpensThePopup)
{
    frmTrpM& tm = startWithTripManager(6);
    const int lon = int(TripGridColumn::Lon);
    doubleClickAt(cells(), cellPoint(3, lon));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell editor has the keyboard";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("31.5"));
    EXPECT_TRUE(tm.grid()->visualRect(tm.model()->index(2, lon)).contains(
        tm.grid()->viewport()->mapFrom(editor->parentWidget(), editor->geometry().center())))
        << "over its cell";
    xdotool({QStringLiteral("type"), QStringLiteral("12.25")});
    pressKey(QStringLiteral("Return"));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FLOAT_EQ(tripWaypoints[3].lon, 12.25f);
    EXPECT_EQ(tm.model()->index(2, lon).data().toString(), QStringLiteral("12.25"));
    EXPECT_TRUE(tripHeader.modified);

    auto title = std::make_shared<QString>();
    whenModal([](QWidget* w) { return qobject_cast<frmWpEing*>(w) != nullptr; },
              [title](QWidget* w) {
                  *title = w->windowTitle();
                  QPushButton* b = static_cast<frmWpEing*>(w)->cmdAbbrechen;
                  clickAt(b, b->rect().center());
              });
    doubleClickAt(numbers(), numberPoint(5));
    ASSERT_TRUE(waitUntil([&] { return !title->isEmpty() && modalTitle().isEmpty(); }));
    EXPECT_EQ(*title, QStringLiteral("WP: 5 bearbeiten"));
    EXPECT_EQ(marks(), std::vector<int>{5});
    EXPECT_FLOAT_EQ(tripWaypoints[5].lon, 30.5f) << "Abbrechen keeps the waypoint";

    QHeaderView* nameHeader = tm.grid()->frozenView()->horizontalHeader();
    const QPoint onName(nameHeader->sectionViewportPosition(1) + nameHeader->sectionSize(1) / 2, nameHeader->height() / 2);
    ASSERT_TRUE(tm.grid()->nameFrozen());
    doubleClickAt(nameHeader->viewport(), onName);
    EXPECT_FALSE(tm.grid()->nameFrozen());
    QHeaderView* header = tm.grid()->horizontalHeader();
    doubleClickAt(header->viewport(),
                  QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
    EXPECT_TRUE(tm.grid()->nameFrozen());

    clickAt(cells(), cellPoint(2, lon), 3);
    QMenu* popup = frame->menu(QStringLiteral("pk"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(waitUntil([popup] { return popup->isVisible(); })) << "the popup menu";
    EXPECT_EQ(tm.currentRow(), 2);
    EXPECT_EQ(selection[1], 2);
    pressKey(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([popup] { return !popup->isVisible(); }));
}
