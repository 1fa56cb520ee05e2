// A click into the trip manager from another window, through the X server:
// the grid wheeled away from its current row while the database window,
// the map, the timetable or the info window is active, then a row clicked.
// The click's row becomes current where it was clicked, the rows stay
// where the wheel left them, and what inserts after the current waypoint
// inserts after that row.
#include "real_input.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "placedb/ui/frmDB.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class TripGridActivationTest : public SampleTimetableTest {
protected:
    frmTrpM& tripManager() const { return mainTripManager(); }
    TripGridView* grid() const { return tripManager().grid(); }
    // The first row in view (1 = waypoint 1).
    int topRow() const { return grid()->rowAt(0) + 1; }
    QPoint cellPoint(int row) const
    {
        return grid()->visualRect(tripManager().model()->index(row - 1, int(TripGridColumn::Lat))).center();
    }
    std::string activeWindow() const
    {
        QMdiSubWindow* sw = frame->mdiArea()->activeSubWindow();
        return sw && sw->widget() ? sw->widget()->objectName().toStdString() : std::string("none");
    }

    // A point of the rectangle (window coordinates) where the window is not
    // covered by another.
    static QPoint uncoveredPoint(QWidget* w, const QRect& r)
    {
        for (int x = r.left() + 4; x < r.right(); x += 8)
            if (widgetUnder(w->mapToGlobal(QPoint(x, r.center().y()))) == w)
                return QPoint(x, r.center().y());
        ADD_FAILURE() << "covered all along";
        return r.center();
    }

    // The program started on a trip of these waypoints with every window a
    // user comes from open: the trip manager, the timetable (its opening
    // arranges it above the trip manager and the map), the database window
    // and the info window.
    void startWithWindows(const std::vector<TripPoint>& points)
    {
        const QString path = userFile(QStringLiteral("LANG.DAT"));
        writeTrip(path, points);
        startOnScreen(path);
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        ASSERT_TRUE(waitUntil([] {
            auto* tm = programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip));
            return tm && tm->isVisible();
        }));
        timetable_ = &openSampleTimetable(false);
        ASSERT_NO_FATAL_FAILURE(openDatabaseAndInfo(db_, info_));
        letRun(200);
    }

    // A trip of 80 sea waypoints WP1 to WP80 along 45° N, far more than
    // the grid shows.
    std::vector<TripPoint> eightyWaypoints()
    {
        names_.clear();
        for (int i = 1; i <= 80; ++i)
            names_.push_back(QByteArray("WP") + QByteArray::number(i));
        std::vector<TripPoint> points;
        for (int i = 0; i < 80; ++i)
            points.push_back({names_[size_t(i)].constData(), 30.0f - float(i) * 0.1f, 45.0f});
        return points;
    }

    // A window a user comes from and the click into it that makes it
    // active: a place of the database list, the map's title bar (a click on
    // the map itself picks a waypoint), a cell of the timetable, the info
    // window's background, a cell of the trip manager's first row.
    struct From {
        const char* window;
        std::function<void()> activate;
    };
    std::vector<From> windowsComeFrom()
    {
        QTableView* places = db_->grid(0);
        QTableView* legs = timetable_->findChild<QTableView*>();
        EXPECT_TRUE(legs);
        QMdiSubWindow* mapWindow = mapSubWindow();
        return {
            {"frmDB", [=] { clickAt(places->viewport(), places->visualRect(places->model()->index(2, 0)).center()); }},
            {"main", [=] { clickAt(mapWindow, uncoveredPoint(mapWindow, titleBarButton(mapWindow, QStyle::SC_TitleBarLabel))); }},
            {"frmFpM", [=] { clickAt(legs->viewport(), legs->visualRect(legs->model()->index(1, 1)).center()); }},
            {"frmInfo", [this] { clickAt(info_, backgroundOf(info_)); }},
            {"frmTrpM", [this] {
                 grid()->scrollTo(tripManager().model()->index(0, 1));
                 clickAt(grid()->viewport(), cellPoint(1));
             }},
        };
    }

    frmFpM* timetable_ = nullptr;
    frmDB* db_ = nullptr;
    QWidget* info_ = nullptr;
    // The names of the trip eightyWaypoints gives.
    std::vector<QByteArray> names_;

    // The wheel turned over the grid, one notch at a time (button 4 up,
    // button 5 down), until `top` is the first row in view.
    void wheelTo(int top)
    {
        pointerTo(grid()->viewport(), grid()->viewport()->rect().center());
        for (int notch = 0; notch < 40 && topRow() != top; ++notch) {
            const int button = topRow() < top ? 5 : 4;
            const int before = grid()->verticalScrollBar()->value();
            buttonDown(button);
            buttonUp(button);
            waitUntil([&] { return grid()->verticalScrollBar()->value() != before; }, 5000);
            // A notch takes three rows; the last one may overshoot, and a
            // scroll bar drag is no user's wheel, so the top row is let be
            // once the wheel has passed it.
            if ((button == 5 && topRow() > top) || (button == 4 && topRow() < top))
                break;
        }
    }
};

// The cases that come from each window other than the trip manager, each
// from a program start of its own, so that none runs long on a busy
// machine: the parameter names the window.
class FromEachWindow : public TripGridActivationTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The window the case comes from, and the click that makes it active.
    From comingFrom()
    {
        std::vector<From> froms = windowsComeFrom();
        for (const From& f : froms)
            if (std::string(f.window) == GetParam())
                return f;
        ADD_FAILURE() << "no window " << GetParam();
        return froms.front();
    }
};

std::string fromWindowName(const ::testing::TestParamInfo<const char*>& info)
{
    static const std::map<std::string, std::string> names = {
        {"frmDB", "TheDatabase"}, {"main", "TheMap"}, {"frmFpM", "TheTimetable"}, {"frmInfo", "TheInfoWindow"}};
    return names.at(info.param);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(From, FromEachWindow, ::testing::Values("frmDB", "main", "frmFpM", "frmInfo"), fromWindowName);

// With another window active, the trip manager's grid is wheeled away from
// its current row (down from row 3, up from row 75) and row 40 clicked (a
// cell of the table, or its name in the frozen Name column): row
// 40 becomes current with its red number and the map's marker, and the
// rows stay where the wheel put them. Activating the window used to bring
// the old current row back into view before the click was read, so that the
// click took the row that had come under the pointer (row 14 or row 65 for
// row 40), and an insertion from the database went in after it; it goes in
// after row 40 now.
TEST_P(FromEachWindow, AClickIntoTheTripManagerTakesTheRowUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(startWithWindows(eightyWaypoints()));
    ASSERT_GT(tripManager().model()->rowCount(), grid()->rowAt(grid()->viewport()->height() - 1) + 40)
        << "the grid shows much fewer rows than the trip has";
    const From from = comingFrom();
    const struct Way {
        const char* name;
        int current;   // the row current before
        int top;       // the first row the wheel brings into view
        int column;    // the column clicked: a cell of the table, or of the frozen Name column
    } ways[] = {{"wheeled down from row 3", 3, 29, int(TripGridColumn::Lat)},
                {"wheeled up from row 75", 75, 29, int(TripGridColumn::Lat)},
                {"wheeled down from row 3, the name clicked", 3, 29, int(TripGridColumn::Name)}};
    for (const Way& way : ways) {
        SCOPED_TRACE(std::string("from ") + from.window + ", " + way.name);
        // The row current before, clicked in the trip manager itself.
        if (!grid()->rowIsVisible(way.current - 1))
            grid()->scrollTo(tripManager().model()->index(way.current - 1, 1));
        clickAt(grid()->viewport(), cellPoint(way.current));
        ASSERT_TRUE(waitUntil([&] { return tripManager().currentRow() == way.current; }));
        from.activate();
        ASSERT_TRUE(waitUntil([&] { return activeWindow() == from.window; })) << activeWindow();
        wheelTo(way.top);
        const int top = topRow();
        ASSERT_FALSE(grid()->rowIsVisible(way.current - 1)) << "the wheel took the current row out of view";
        ASSERT_TRUE(grid()->rowIsVisible(40 - 1));
        EXPECT_EQ(activeWindow(), from.window) << "the wheel leaves the window active";

        if (way.column == int(TripGridColumn::Name)) {
            QTableView* names = grid()->frozenView();
            clickAt(names->viewport(), names->visualRect(tripManager().model()->index(40 - 1, way.column)).center());
        } else {
            clickAt(grid()->viewport(), cellPoint(40));
        }
        EXPECT_TRUE(waitUntil([&] { return activeWindow() == "frmTrpM"; })) << activeWindow();
        letRun(100);
        EXPECT_EQ(tripManager().currentRow(), 40);
        EXPECT_EQ(tripManager().grid()->rowHeader()->markerRow(), 40 - 1) << "the red number";
        EXPECT_EQ(selection[1], 40) << "the current waypoint, where an insertion goes after";
        EXPECT_EQ(tripManager().grid()->currentIndex().column(), way.column);
        EXPECT_GE(topRow(), top) << "the rows stay where the wheel put them";
        EXPECT_LE(topRow(), top + 1) << "the rows stay where the wheel put them";
    }
    // What the database window inserts goes in after the row clicked: the
    // place its list's click made current, coming from there.
    if (std::string(GetParam()) != "frmDB")
        return;
    const QString place = db_->proxy(0)->index(2, 0).data().toString().trimmed();
    const std::shared_ptr<QString> title = answerWaypointDialog(true);
    QPushButton* insert = db_->button(0);
    clickAt(insert, insert->rect().center());
    ASSERT_TRUE(waitUntil([&] { return !title->isEmpty() && modalTitle().isEmpty(); }));
    EXPECT_EQ(tripHeader.count, 81);
    EXPECT_EQ(tripWaypoints[41].name.trimmed(), place);
    EXPECT_EQ(tripWaypoints[42].name.trimmed(), QStringLiteral("WP41"));
    tripHeader.modified = false;
}

// The same for the map: with each other window active (the trip manager,
// the database window, the timetable, the info window), a click on a
// waypoint of the map makes that waypoint current in the trip manager and
// the map's marker, and the map stays as it was: the window activated
// takes the click where it was made.
TEST_F(TripGridActivationTest, AClickOnTheMapFromAnotherWindowTakesTheWaypointUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(startWithWindows({{"Eins", 60.0f, 30.0f},
                                              {"Zwei", 50.0f, 20.0f},
                                              {"Drei", 40.0f, 30.0f},
                                              {"Vier", 30.0f, 20.0f},
                                              {"Fuenf", 20.0f, 30.0f}}));
    std::vector<From> froms = windowsComeFrom();
    froms.erase(froms.begin() + 1);   // the map itself
    for (const From& from : froms) {
        for (const int picked : {4, 2}) {
            SCOPED_TRACE(std::string("from ") + from.window + ", waypoint " + std::to_string(picked));
            // The first waypoint current, from the trip manager.
            grid()->scrollTo(tripManager().model()->index(0, 1));
            clickAt(grid()->viewport(), cellPoint(1));
            ASSERT_TRUE(waitUntil([] { return selection[1] == 1; }));
            from.activate();
            ASSERT_TRUE(waitUntil([&] { return activeWindow() == from.window; })) << activeWindow();
            const MapView view = mapView;
            const QPoint at = waypointPixel(picked);
            ASSERT_EQ(widgetUnder(map().mapToGlobal(at)), &map()) << "the waypoint is covered";
            clickAt(&map(), at);
            EXPECT_TRUE(waitUntil([&] { return activeWindow() == "main"; })) << activeWindow();
            EXPECT_TRUE(waitUntil([&] { return selection[1] == picked; })) << selection[1];
            letRun(100);
            EXPECT_EQ(tripManager().currentRow(), picked);
            EXPECT_EQ(mapView.offsetX, view.offsetX) << "the map stays where it was";
            EXPECT_EQ(mapView.offsetY, view.offsetY) << "the map stays where it was";
            EXPECT_EQ(mapView.scale, view.scale) << "the map stays where it was";
            EXPECT_FALSE(tripHeader.modified) << "a click moves no waypoint";
            EXPECT_TRUE(modalTitle().isEmpty());
        }
    }
}

// The grid one row short of its end, its last row cut off at the bottom
// (wheeled to its end, then the scroll bar's up arrow clicked once), row 3
// current; with each other window active a row is clicked. That row becomes
// current and the rows stay. Taking the focus used to bring the last row in
// whole before the click was read: the rows went up by one and the click
// took the row below the one clicked.
TEST_P(FromEachWindow, AClickIntoTheTripManagerShortOfItsEndTakesTheRowUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(startWithWindows(eightyWaypoints()));
    // The database window moved clear of the trip manager's scroll bar,
    // which the test clicks.
    QMdiSubWindow* manager = frame->subWindowOf(QStringLiteral("frmTrpM"));
    QMdiSubWindow* database = frame->subWindowOf(QStringLiteral("frmDB"));
    ASSERT_TRUE(manager && database);
    if (database->geometry().intersects(manager->geometry()))
        dragByTitle(database, QPoint(manager->geometry().right() + 20, database->y()));
    const From from = comingFrom();
    QScrollBar* bar = grid()->verticalScrollBar();
    QStyleOptionSlider arrow;
    arrow.initFrom(bar);
    arrow.orientation = Qt::Vertical;
    arrow.subControls = QStyle::SC_All;
    grid()->scrollTo(tripManager().model()->index(2, 1));
    clickAt(grid()->viewport(), cellPoint(3));
    ASSERT_TRUE(waitUntil([&] { return tripManager().currentRow() == 3; }));
    pointerTo(grid()->viewport(), grid()->viewport()->rect().center());
    for (int notch = 0; notch < 40 && bar->value() < bar->maximum(); ++notch) {
        const int before = bar->value();
        buttonDown(5);
        buttonUp(5);
        ASSERT_TRUE(waitUntil([&] { return bar->value() != before; }));
    }
    ASSERT_EQ(bar->value(), bar->maximum()) << "the wheel took the grid to its end";
    arrow.rect = bar->rect();
    arrow.minimum = bar->minimum();
    arrow.maximum = bar->maximum();
    arrow.sliderPosition = arrow.sliderValue = bar->value();
    arrow.pageStep = bar->pageStep();
    arrow.singleStep = bar->singleStep();
    clickAt(bar, bar->style()->subControlRect(QStyle::CC_ScrollBar, &arrow, QStyle::SC_ScrollBarSubLine, bar).center());
    ASSERT_TRUE(waitUntil([&] { return bar->value() == bar->maximum() - 1; })) << bar->value();
    const int top = topRow();
    const int lastTop = grid()->rowViewportPosition(80 - 1);
    ASSERT_TRUE(lastTop >= 0 && lastTop + grid()->rowHeight(80 - 1) > grid()->viewport()->height())
        << "the last row is cut off at the bottom";
    from.activate();
    ASSERT_TRUE(waitUntil([&] { return activeWindow() == from.window; })) << activeWindow();
    EXPECT_EQ(topRow(), top);

    const int clicked = top + 10;
    clickAt(grid()->viewport(), cellPoint(clicked));
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == "frmTrpM"; })) << activeWindow();
    letRun(100);
    EXPECT_EQ(tripManager().currentRow(), clicked);
    EXPECT_EQ(selection[1], clicked) << "the current waypoint";
    EXPECT_EQ(topRow(), top) << "the rows stay where they were";
}
