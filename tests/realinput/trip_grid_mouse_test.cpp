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
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>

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
