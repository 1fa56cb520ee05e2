// A click into the trip manager from another window, through the X server:
// the grid wheeled away from its current row while the database window,
// the map, the timetable or the info window is active, then a row clicked.
// The click's row becomes current where it was clicked, the rows stay
// where the wheel left them, and what inserts after the current waypoint
// inserts after that row.
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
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
#include <QScrollBar>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class TripGridActivationTest : public SampleTimetableTest {
protected:
    frmTrpM& tripManager() const
    {
        auto* tm = programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip));
        if (!tm)
            std::abort();
        return *tm;
    }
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
            if (QApplication::widgetAt(w->mapToGlobal(QPoint(x, r.center().y()))) == w)
                return QPoint(x, r.center().y());
        ADD_FAILURE() << "covered all along";
        return r.center();
    }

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

}  // namespace

// With another window active, the trip manager's grid is wheeled away from
// its current row (down from row 3, up from row 75) and row 40 clicked: row
// 40 becomes current with its red number and the map's marker, and the
// rows stay where the wheel put them. Activating the window used to bring
// the old current row back into view before the click was read, so that the
// click took the row that had come under the pointer (row 14 or row 65 for
// row 40), and an insertion from the database went in after it.
TEST_F(TripGridActivationTest, AClickFromAnotherWindowTakesTheRowUnderThePointer)
{
    std::vector<TripPoint> points;
    std::vector<QByteArray> names;
    for (int i = 1; i <= 80; ++i)
        names.push_back(QByteArray("WP") + QByteArray::number(i));
    for (int i = 0; i < 80; ++i)
        points.push_back({names[size_t(i)].constData(), 30.0f - float(i) * 0.1f, 45.0f});
    const QString path = userFile(QStringLiteral("LANG.DAT"));
    writeTrip(path, points);
    startOnScreen(path);
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    ASSERT_TRUE(waitUntil([this] {
        auto* tm = programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip));
        return tm && tm->isVisible();
    }));
    // The timetable opened arranges it above the trip manager and the map.
    frmFpM& timetable = openSampleTimetable(false);
    chooseMenuItem(QStringLiteral("mnuViewDB"));
    auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
    ASSERT_TRUE(db);
    ASSERT_TRUE(waitUntil([db] { return db->isVisible(); }));
    QWidget* info = frame->childWindow(QStringLiteral("frmInfo"));
    ASSERT_TRUE(info);
    if (!info->isVisible())
        chooseMenuItem(QStringLiteral("mnuViewInfo"));
    ASSERT_TRUE(waitUntil([info] { return info->isVisible(); }));
    letRun(200);
    QMdiSubWindow* tmWindow = frame->subWindowOf(QStringLiteral("frmTrpM"));
    ASSERT_TRUE(tmWindow);
    ASSERT_GT(tripManager().model()->rowCount(), grid()->rowAt(grid()->viewport()->height() - 1) + 40)
        << "the grid shows much fewer rows than the trip has";

    // Where a user clicks into each window before the trip manager: a
    // place of the database list, the map's title bar (a click on the map
    // itself picks a waypoint), a cell of the timetable, the info window's
    // background.
    struct From {
        const char* window;
        std::function<void()> activate;
    };
    QTableView* places = db->grid(0);
    QTableView* legs = timetable.findChild<QTableView*>();
    ASSERT_TRUE(legs);
    QMdiSubWindow* mapWindow = mapSubWindow();
    const From froms[] = {
        {"frmDB", [&] { clickAt(places->viewport(), places->visualRect(places->model()->index(2, 0)).center()); }},
        {"main", [&] { clickAt(mapWindow, uncoveredPoint(mapWindow, titleBarButton(mapWindow, QStyle::SC_TitleBarLabel))); }},
        {"frmFpM", [&] { clickAt(legs->viewport(), legs->visualRect(legs->model()->index(1, 1)).center()); }},
        {"frmInfo", [&] { clickAt(info, backgroundOf(info)); }},
    };
    const struct Way {
        const char* name;
        int current;   // the row current before
        int top;       // the first row the wheel brings into view
    } ways[] = {{"wheeled down from row 3", 3, 29}, {"wheeled up from row 75", 75, 29}};
    for (const From& from : froms) {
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

            clickAt(grid()->viewport(), cellPoint(40));
            EXPECT_TRUE(waitUntil([&] { return activeWindow() == "frmTrpM"; })) << activeWindow();
            letRun(100);
            EXPECT_EQ(tripManager().currentRow(), 40);
            EXPECT_EQ(tripManager().grid()->rowHeader()->markerRow(), 40 - 1) << "the red number";
            EXPECT_EQ(selection[1], 40) << "the current waypoint, where an insertion goes after";
            EXPECT_EQ(tripManager().grid()->currentIndex().column(), int(TripGridColumn::Lat));
            EXPECT_GE(topRow(), top) << "the rows stay where the wheel put them";
            EXPECT_LE(topRow(), top + 1) << "the rows stay where the wheel put them";
        }
    }
}
