// The trip manager as a user's hand takes it, through the X server: its
// place beside the map, marking rows with the pointer in the mode of the
// toolbar's two marking buttons, the status bar's panels, and the double
// clicks and the right button on its grid.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/strings.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/MDI1.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class TripGridMouseTest : public RealInputTest {
protected:
    // The program started on a trip of `count` waypoints along 45 degrees
    // north, the trip manager opened from the View menu.
    frmTrpM& startWithTripManager(int count = 10)
    {
        std::vector<QByteArray> names;
        for (int i = 1; i <= count; ++i)
            names.push_back(QByteArray("WP") + QByteArray::number(i));
        return startWithTripManager(names);
    }
    // The same with waypoints of these names; those named in `ports` are
    // ports.
    frmTrpM& startWithTripManager(const std::vector<QByteArray>& names, const std::vector<QByteArray>& ports = {})
    {
        names_ = names;
        std::vector<TripPoint> points;
        for (size_t i = 0; i < names_.size(); ++i) {
            const bool port = std::find(ports.begin(), ports.end(), names_[i]) != ports.end();
            points.push_back({names_[i].constData(), 32.5f - float(i) * 0.5f, 45.0f,
                              port ? DestinationPoint : SeaWaypoint});
        }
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
    // The first four columns are in view, and of the next ones each whole
    // or nothing (a sliver of a header used to show beside them): the
    // window is wider than four columns only where its status bar needs
    // the room for its hints.
    QTableView* g = tm.grid();
    for (int c = 1; c <= int(TripGridColumn::Lat); ++c) {
        SCOPED_TRACE(c);
        EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width());
    }
    for (int c = int(TripGridColumn::CumDist); c < g->model()->columnCount(); ++c) {
        SCOPED_TRACE(c);
        const int left = g->columnViewportPosition(c);
        if (g->columnWidth(c) > 2 && left < g->viewport()->width() - 2) {
            EXPECT_LE(left + g->columnWidth(c), g->viewport()->width()) << "a column cut at the window's edge";
        }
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

// The trip being inserted (Bearbeiten > Einfügen aus > Einfügen aus Datei) in
// its own trip manager, "+" pressed: a press on a marked row's number cell
// unmarks it and leaves neither marking button pressed, and Shift+Down then
// unmarks the row left and the row entered. The frame's toolbar refresh
// that follows the press used to press "+" again, so that Shift+Down marked.
TEST_F(TripGridMouseTest, InTheInsertFromTripManagerAMarkedRowsNumberLeavesNeitherButtonPressed)
{
    startWithTripManager(3);
    const QString other = userFile(QStringLiteral("EINFUEGEN.DAT"));
    writeTrip(other, {{"E1", 20.f, 50.f}, {"E2", 21.f, 50.f}, {"E3", 22.f, 50.f}, {"E4", 23.f, 50.f}});
    static_cast<ScriptedInteraction&>(userInteraction()).push(other);
    ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbEinfD")));
    frmTrpM* ins = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        ins = programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::InsertFromTrip));
        return ins && ins->isVisible() && insertTripHeader.count == 4;
    }));
    letRun(200);
    QHeaderView* rows = ins->grid()->verticalHeader();
    const auto number = [rows](int row) {
        return QPoint(rows->width() / 2, rows->sectionViewportPosition(row - 1) + rows->sectionSize(row - 1) / 2);
    };
    const auto insertMarks = [] {
        std::vector<int> m;
        for (int i = 1; i <= insertTripHeader.count; ++i)
            if (insertTripWaypoints[size_t(i)].selected)
                m.push_back(i);
        return m;
    };
    // What the toolbar shows of each marking button.
    const auto pressed = [this](int button) {
        auto* b = qobject_cast<QToolButton*>(toolbarButtonWidget(button));
        return b && b->isChecked();
    };

    clickToolbar(13);
    clickAt(rows->viewport(), number(2));
    clickAt(rows->viewport(), number(1));
    ASSERT_TRUE(waitUntil([&] { return insertMarks() == std::vector<int>{1, 2}; }));
    ASSERT_TRUE(pressed(13));
    clickAt(rows->viewport(), number(1));
    ASSERT_TRUE(waitUntil([&] { return insertMarks() == std::vector<int>{2}; }));
    letRun(200);
    EXPECT_FALSE(pressed(13)) << "+";
    EXPECT_FALSE(pressed(14)) << "-";
    EXPECT_EQ(ins->currentRow(), 1);

    pressKey(QStringLiteral("shift+Down"));
    letRun(300);
    EXPECT_EQ(ins->currentRow(), 2);
    EXPECT_EQ(insertMarks(), std::vector<int>{}) << "Shift+Down unmarks rows 1 and 2";
    EXPECT_FALSE(pressed(13)) << "+";
    EXPECT_FALSE(pressed(14)) << "-";
    EXPECT_TRUE(marks().empty()) << "the main trip keeps its own marks";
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

namespace {

// The pixels in which two pictures of one size differ (all of them when
// the sizes differ).
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c)
            n += x.pixel(c, r) != y.pixel(c, r);
    return n;
}

class TripGridScreenTest : public TripGridMouseTest {
protected:
    // The frozen Name column stands on the screen as it draws itself, its
    // header included: nothing that scrolls beneath it shows over it. Right
    // of it the column headers stand as they draw themselves too.
    void expectFrozenColumnWhole()
    {
        letRun(150);
        TripGridView* g = tripManager()->grid();
        QTableView* frozen = g->frozenView();
        ASSERT_TRUE(frozen->isVisible());
        EXPECT_EQ(differingPixels(frozen->grab().toImage(), screenShotOf(frozen)), 0)
            << "the Name column and its header as they draw themselves";
        QHeaderView* h = g->horizontalHeader();
        const int from = frozen->geometry().right() + 1 - h->geometry().left();
        const QRect right(from, 0, h->width() - from, h->height());
        EXPECT_EQ(differingPixels(h->grab().toImage().copy(right), screenShotOf(h).copy(right)), 0)
            << "the headers right of the Name column";
    }
    // The number cell of a row shows the current-row mark (red) on the screen.
    bool numberCellRed(int row) const
    {
        QHeaderView* h = tripManager()->grid()->verticalHeader();
        const QImage seen = screenShotOf(numbers());
        return seen.pixelColor(3, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2)
            == QColor(255, 0, 0);
    }
};

}  // namespace

// Scrolled sideways with its scroll bar's arrow, the table leaves the frozen
// Name column whole: the scrolled header used to lie over the frozen one
// ("ame | Länge" above the names) and "Breite" stood whole above cells the
// frozen column cut. So also after the window was made narrower with the
// pointer, scrolled further and down, and after a change of language.
TEST_F(TripGridScreenTest, ScrolledSidewaysTheFrozenNameColumnStaysWholeWithItsHeader)
{
    frmTrpM& tm = startWithTripManager(60);
    TripGridView* g = tm.grid();
    QScrollBar* bar = g->horizontalScrollBar();
    ASSERT_TRUE(g->nameFrozen());
    ASSERT_GT(bar->maximum(), 0);
    expectFrozenColumnWhole();

    // Two clicks on the right arrow.
    for (int i = 0; i < 2; ++i)
        clickAt(bar, scrollBarArrow(bar, QStyle::SC_ScrollBarAddLine));
    ASSERT_GT(bar->value(), 0);
    {
        SCOPED_TRACE("scrolled with the arrow");
        expectFrozenColumnWhole();
    }

    // The window's right edge dragged to the left, then the arrow held. It
    // opens as narrow as its status hints let it be: widened first, and the
    // pointer taken off the edge it let go of before it comes back to it.
    QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmTrpM"));
    const int opened = sw->width();
    const QPoint right(sw->width() - 2, sw->height() / 2);
    ASSERT_TRUE(dragFrameOf(sw, right, right + QPoint(100, 0))) << "no resize cursor at the right side";
    ASSERT_TRUE(waitUntil([&] { return sw->width() >= opened + 95; })) << sw->width() << " after " << opened;
    pointerTo(sw, sw->rect().center());
    letRun(100);
    const int width = sw->width();
    const QPoint edge(sw->width() - 2, sw->height() / 2);
    ASSERT_TRUE(dragFrameOf(sw, edge, edge - QPoint(50, 0))) << "no resize cursor at the widened side";
    ASSERT_TRUE(waitUntil([&] { return sw->width() < width; })) << sw->width() << " after " << width;
    const int scrolled = bar->value();
    pointerTo(bar, scrollBarArrow(bar, QStyle::SC_ScrollBarAddLine));
    buttonDown(1);
    letRun(700);
    buttonUp(1);
    ASSERT_GT(bar->value(), scrolled);
    {
        SCOPED_TRACE("narrower, scrolled further");
        expectFrozenColumnWhole();
    }

    // Three rows down with the other bar's arrow: the Name column and the
    // numbers go along with the rows.
    QScrollBar* rows = g->verticalScrollBar();
    for (int i = 0; i < 3; ++i)
        clickAt(rows, scrollBarArrow(rows, QStyle::SC_ScrollBarAddLine));
    ASSERT_EQ(g->rowAt(0), 3);
    EXPECT_EQ(g->frozenView()->rowAt(0), 3);
    EXPECT_EQ(g->verticalHeader()->logicalIndexAt(0), 3);
    {
        SCOPED_TRACE("scrolled down");
        expectFrozenColumnWhole();
    }

    // Another language, and the arrow back once.
    switchLanguage();
    clickAt(bar, scrollBarArrow(bar, QStyle::SC_ScrollBarSubLine));
    ASSERT_GT(bar->value(), 0);
    {
        SCOPED_TRACE("in English, scrolled back a step");
        expectFrozenColumnWhole();
    }
}

// A trip opened while the trip manager shows another row: its first
// waypoint is current at once, the red number cell, the current waypoint
// and the map's marker with it, whichever way the trip was opened: Ctrl+O
// or the File menu with the program's own open dialog, or the recent-trip
// list. After Ctrl+O or the menu the red cell used to stay on the row
// clicked before until the grid took the keyboard again.
TEST_F(TripGridScreenTest, AnOpenedTripHasItsFirstRowMarkedAtOnce)
{
    setUserInteraction(std::make_unique<RealFileDialogsInteraction>());
    frmTrpM& first = startWithTripManager(6);
    const QString nordsee = tripHeader.filePath;
    const QString ostsee = userFile(QStringLiteral("OSTSEE.DAT"));
    writeTrip(ostsee, {{"Kiel", -10.15f, 54.33f}, {"Fehmarn", -11.2f, 54.5f}, {"Gedser", -11.93f, 54.57f},
                       {"Rostock", -12.1f, 54.18f}, {"Sassnitz", -13.64f, 54.51f}});
    // The open dialog, once shown, takes the path and the Return key.
    auto throughOpenDialog = [](const QString& path) {
        whenModal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                  [path](QWidget* w) {
                      if (auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                          edit->setText(path);
                      pressKey(QStringLiteral("Return"));
                  });
    };
    const struct Way {
        const char* name;
        QString path;
        std::function<void()> open;
    } ways[] = {
        {"Ctrl+O, the same trip", nordsee,
         [&] {
             throughOpenDialog(nordsee);
             pressKey(QStringLiteral("ctrl+o"));
         }},
        {"the File menu, another trip", ostsee,
         [&] {
             throughOpenDialog(ostsee);
             chooseMenuItem(QStringLiteral("mnuFileTrpOpen"));
         }},
        {"the recent-trip list", nordsee,
         [&] {
             QMenu* file = frame->menu(QStringLiteral("mnuFile"));
             QMenu* list = frame->menu(QStringLiteral("mnuFileLast"));
             ASSERT_TRUE(file && list);
             QMenuBar* bar = frame->menuBar();
             clickAt(bar, bar->actionGeometry(file->menuAction()).center());
             ASSERT_TRUE(waitUntil([file] { return file->isVisible(); }));
             clickAt(file, file->actionGeometry(list->menuAction()).center());
             ASSERT_TRUE(waitUntil([list] { return list->isVisible(); }));
             // The list as the open menu shows it.
             QAction* recent = nullptr;
             for (QAction* a : list->actions())
                 if (a->isVisible() && a->text().contains(QStringLiteral("NORDSEE")))
                     recent = a;
             ASSERT_NE(recent, nullptr);
             clickAt(list, list->actionGeometry(recent).center());
         }},
    };
    const int lat = int(TripGridColumn::Lat);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        clickAt(cells(), cellPoint(3, lat));
        ASSERT_EQ(tripManager()->currentRow(), 3);
        ASSERT_TRUE(numberCellRed(3));
        way.open();
        ASSERT_TRUE(waitUntil([&] { return modalTitle().isEmpty() && tripHeader.filePath == way.path; }));
        letRun(300);
        frmTrpM* tm = tripManager();
        ASSERT_NE(tm, nullptr);
        EXPECT_EQ(tm, &first) << "the trip manager stays open";
        EXPECT_EQ(selection[1], 1) << "the current waypoint";
        EXPECT_EQ(tm->currentRow(), 1);
        EXPECT_EQ(tm->markerRow(), 1);
        EXPECT_TRUE(numberCellRed(1)) << "the red number cell on row 1";
        EXPECT_FALSE(numberCellRed(3));
        ASSERT_TRUE(map().waypointMarker().has_value()) << "the map's marker";
        EXPECT_LE((*map().waypointMarker() - QPointF(waypointPixel(1))).manhattanLength(), 2.0);
        // The keyboard is back in the table: the arrow key moves on a row.
        pressKey(QStringLiteral("Down"));
        EXPECT_TRUE(waitUntil([tm] { return tm->currentRow() == 2; }))
            << "Down after the open moved the current row to " << tm->currentRow();
    }
}

// Typing in the table while no cell is edited: letters move no row (the
// table's own type-ahead used to jump to the next port whose name begins
// with the letter), and Space opens the editor on the current row, where
// the rest of the typing goes. A port further down the list was renamed so.
TEST_F(TripGridScreenTest, TypingLettersMovesNoRowAndSpaceEditsTheCurrentOne)
{
    frmTrpM& tm = startWithTripManager(
        std::vector<QByteArray>{"Alster", "Bremen", "Cuxhaven", "Delfzijl", "Emden", "Fehmarn", "Gedser"},
        {"Bremen", "Emden", "Gedser"});
    clickAt(names(), namePoint(2));
    ASSERT_EQ(tm.currentRow(), 2);
    ASSERT_EQ(tm.currentColumn(), int(TripGridColumn::Name));

    xdotool({QStringLiteral("type"), QStringLiteral("Emden")});
    letRun(100);
    EXPECT_EQ(tm.currentRow(), 2) << "letters move no row";
    EXPECT_EQ(selection[1], 2);
    EXPECT_EQ(QApplication::focusWidget(), tm.grid()) << "no editor opened";

    xdotool({QStringLiteral("type"), QStringLiteral(" Reede")});
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "Space opened the editor";
    const QModelIndex nameOf2 = tm.model()->index(1, int(TripGridColumn::Name));
    EXPECT_TRUE(tm.grid()->visualRect(nameOf2).contains(
        tm.grid()->viewport()->mapFrom(editor->parentWidget(), editor->geometry().center())))
        << "over the current row's name";
    EXPECT_EQ(editor->text(), QStringLiteral("Reede"));
    pressKey(QStringLiteral("Return"));
    letRun(100);
    const char* expected[] = {"Alster", "Reede", "Cuxhaven", "Delfzijl", "Emden", "Fehmarn", "Gedser"};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(tripWaypoints[size_t(i)].name.toStdString(), expected[i - 1]) << i;
    EXPECT_EQ(tm.currentRow(), 2);
}

// A wrong entry (an emptied longitude and Enter) is told whole in the trip
// manager's status bar at the width the window opens with, in German and
// in English ("Falsche Ein" used to stand there).
TEST_F(TripGridScreenTest, TheWrongEntryHintStandsWholeAtTheStandardWidth)
{
    frmTrpM& tm = startWithTripManager(6);
    QLabel* hint = tm.statusPanels()->panel(2);
    for (const char* expected : {"Falsche Eingabe", "wrong Input"}) {
        SCOPED_TRACE(expected);
        doubleClickAt(cells(), cellPoint(2, int(TripGridColumn::Lon)));
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the cell editor";
        pressKey(QStringLiteral("BackSpace"));
        pressKey(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return !hint->text().isEmpty(); }));
        EXPECT_EQ(hint->text(), QString::fromLatin1(expected));
        // Whole: each word as wide as the panel at most, the lines they
        // take as high as it.
        letRun(100);
        const QRect room = hint->contentsRect();
        for (const QString& word : hint->text().split(QLatin1Char(' ')))
            EXPECT_LE(hint->fontMetrics().horizontalAdvance(word), room.width()) << word.toStdString();
        EXPECT_LE(hint->heightForWidth(hint->width()), hint->height()) << "the hint panel holds its lines";
        pressKey(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([&] { return hint->text().isEmpty(); }));
        EXPECT_FLOAT_EQ(tripWaypoints[2].lon, 32.0f);
        if (languageOffset == 0)
            switchLanguage();
    }
}

namespace {

// The dark pixels (text) of a picture inside a margin of three pixels, and
// the box that holds them.
struct Ink {
    int pixels = 0;
    QRect box;
};
Ink inkOf(const QImage& picture)
{
    Ink ink;
    for (int y = 3; y < picture.height() - 3; ++y)
        for (int x = 3; x < picture.width() - 3; ++x)
            if (picture.pixelColor(x, y).lightness() < 110) {
                ++ink.pixels;
                ink.box |= QRect(x, y, 1, 1);
            }
    return ink;
}

}  // namespace

// The corner above the row numbers heads the number column, "Nr." in
// German and "No." in English, in the middle of its cell; it used to stay
// an empty header cell.
TEST_F(TripGridScreenTest, TheCornerAboveTheNumbersHeadsThem)
{
    frmTrpM& tm = startWithTripManager(6);
    TripGridView* g = tm.grid();
    QWidget* corner = g->cornerCell();
    ASSERT_NE(corner, nullptr);
    ASSERT_TRUE(corner->isVisible());
    EXPECT_EQ(corner->width(), g->verticalHeader()->width());
    EXPECT_EQ(corner->height(), g->horizontalHeader()->height());

    QImage german;
    for (const char* language : {"German", "English"}) {
        SCOPED_TRACE(language);
        if (german.isNull() == false)
            switchLanguage();
        const QImage seen = screenShotOf(corner);
        const Ink ink = inkOf(seen);
        EXPECT_GT(ink.pixels, 10) << "a text in the corner";
        ASSERT_FALSE(ink.box.isEmpty());
        EXPECT_LE(std::abs(ink.box.center().x() - seen.width() / 2), 3) << "centred";
        EXPECT_LE(std::abs(ink.box.center().y() - seen.height() / 2), 3) << "centred";
        if (german.isNull())
            german = seen;
        else
            EXPECT_GT(differingPixels(german, seen), 10) << "another text in the other language";
    }
}
