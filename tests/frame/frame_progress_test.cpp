// The progress bar in status panel 1 during the map's leg rebuild, its place
// in the panel, and the view check marks of the timetable and fuel popup.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/progress.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "fuel/ui/frmFuelC.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

using namespace crv;
using crvtest::FrameTest;

namespace {

// Gives the global trip `count` waypoints, held from index 1, so the vector has one element more.
// Longitudes run from -90 to 89.5 and latitudes from -30 to 29.5 in half degrees, then start
// again: point 361 lies at longitude -89.5, latitude -29.5. Neighbours therefore differ. The count
// is stored as int16_t, so it must not exceed 32767.
void makeLongTrip(int count)
{
    tripHeader.count = int16_t(count);
    tripWaypoints.assign(size_t(count) + 1, TripWaypoint{});
    for (int i = 1; i <= count; ++i) {
        tripWaypoints[size_t(i)].lon = float(i % 360) / 2 - 90;
        tripWaypoints[size_t(i)].lat = float(i % 120) / 2 - 30;
    }
    tripLegs.clear();
}

}  // namespace

TEST_F(FrameTest, LegRebuildReportsRisingValuesAndPanelTextThroughTheBar)
{
    MDI1& f = start();
    QProgressBar* bar = f.progressBar();
    ASSERT_NE(bar, nullptr);
    // 300 and 301 lie on either side of the length from which the bar is shown; 2000 gives far
    // more legs than there are percentages, so the values cannot simply rise with each leg.
    for (int count : {300, 301, 2000}) {
        SCOPED_TRACE(count);
        std::vector<int> values;
        QStringList texts;
        bool shownDuringRun = false;
        // Visibility and panel text are sampled at each value change, because by the time kartN
        // returns the bar is hidden and the panel empty.
        auto c1 = QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
            values.push_back(v);
            shownDuringRun = shownDuringRun || bar->isVisible();
            texts << f.statusPanel(1)->text();
        });
        makeLongTrip(count);
        f.kartN(false, false);
        // The handler holds references to this round's locals, so it is cut off before they go out
        // of scope.
        QObject::disconnect(c1);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_TRUE(f.statusPanel(1)->text().isEmpty());
        if (count <= 300) {
            EXPECT_FALSE(shownDuringRun);
            continue;
        }
        EXPECT_TRUE(shownDuringRun);
        ASSERT_FALSE(values.empty());
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_EQ(values.back(), 100);
        // Each whole percentage once at most.
        EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
        EXPECT_TRUE(texts.size() > 1 && texts.last() == resText(3157));
        // The run leaves the bar at 100. It goes back to 0 only after the disconnect, so this drop
        // is not recorded as a falling value.
        bar->setValue(0);
    }
}

TEST_F(FrameTest, TheBarSitsInPanelOneRightOfItsTextAtEachShowing)
{
    MDI1& f = start();
    QProgressBar* bar = f.progressBar();
    QLabel* panel = f.statusPanel(1);
    ASSERT_TRUE(bar && panel);
    EXPECT_EQ(bar->parentWidget(), f.statusBar());
    // The expected bar width is what the panel has left beside the 133 pixels kept for its text:
    // 320 - 133 = 187. At 133 nothing is left, and at 60 the difference would be -73, so the width
    // stops at 0.
    struct Case {
        int panelWidth;
        int barWidth;  // 2000 twips are 133 pixels
    } cases[] = {{320, 187}, {500, 367}, {133, 0}, {60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panelWidth);
        panel->setFixedWidth(c.panelWidth);
        QApplication::processEvents();
        const QRect before = bar->geometry();
        // A resize alone moves nothing; the next showing does.
        if (c.panelWidth != 320 && before.isValid()) {
            EXPECT_EQ(bar->geometry(), before);
        }
        // A value other than 0 makes it visible that showing the bar also resets it.
        bar->setValue(40);
        f.taskCom(ProgressBar, 0);
        const QRect p = panel->geometry();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->x(), p.left() + 133);
        EXPECT_EQ(bar->y(), p.top());
        EXPECT_EQ(bar->height(), p.height());
        EXPECT_EQ(bar->width(), c.barWidth);
        // Shown twice: the same place.
        const QRect placed = bar->geometry();
        f.taskCom(ProgressBar, 0);
        EXPECT_EQ(bar->geometry(), placed);
        f.taskCom(ProgressBar, 1);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(bar->parentWidget(), f.statusBar());
    }
}

TEST_F(FrameTest, TheProgressServiceIsTheFramesBarWhileTheFrameLives)
{
    MDI1& f = start();
    progressService().show();
    EXPECT_TRUE(f.progressBar()->isVisible());
    // QProgressBar ignores a value above its maximum instead of limiting it, so the 100 expected
    // here shows that 250 was cut down before it reached the bar.
    progressService().setValue(250);
    EXPECT_EQ(f.progressBar()->value(), 100);
    progressService().setText(QStringLiteral("busy"));
    EXPECT_EQ(f.statusPanel(1)->text(), QStringLiteral("busy"));
    progressService().hide();
    EXPECT_FALSE(f.progressBar()->isVisible());
    // f and its widgets are gone after this line, so what follows uses the service alone; the test
    // passes if those calls simply return.
    frame.reset();
    // Without a frame the calls go nowhere.
    progressService().show();
    progressService().setValue(5);
    progressService().setText(QStringLiteral("x"));
    progressService().hide();
}

TEST_F(FrameTest, ViewChecksTickTheViewOnDisplay)
{
    MDI1& f = start();
    struct Case {
        const char* window;
        const char* code;
        const char* ticked;
        bool dayListShown;
    } cases[] = {
        {"frmFpM", "s", "pkViewTabS", true},   {"frmFpM", "G", "pkViewGraf", true},
        {"frmFpM", "T", "pkViewTab", true},    {"frmFpM", "gr", "pkViewGraf", true},
        {"frmFuelC", "g", "pkViewGraf", false}, {"frmFuelC", "T", "pkViewTab", false},
        {"frmFuelC", "gr", "pkViewGraf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.code);
        // The timetable's view is read from the frame's own tags, so a bare widget with the right
        // object name can stand in for that window.
        const bool timetable = QLatin1String(c.window) == QLatin1String("frmFpM");
        QWidget* w = nullptr;
        if (timetable) {
            w = new QWidget;
            w->setObjectName(QString::fromLatin1(c.window));
        } else {
            // The fuel window keeps its view itself.
            auto* fuel = new frmFuelC(FuelWindowHooks{});
            fuel->setView(fuelViewFromCode(QString::fromLatin1(c.code)));
            w = fuel;
        }
        QMdiSubWindow* sw = f.mdiArea()->addSubWindow(w);
        sw->show();
        f.mdiArea()->setActiveSubWindow(sw);
        QApplication::processEvents();
        if (timetable)
            f.tags.timetableView = timetableViewFromCode(QString::fromLatin1(c.code));
        // A stale tick from before goes.
        f.action(QStringLiteral("pkViewTab"))->setChecked(true);
        f.taskCom(SetViewMenuChecks, 0);
        for (const char* item : {"pkViewTab", "pkViewTabS", "pkViewGraf"})
            EXPECT_EQ(f.action(QString::fromLatin1(item))->isChecked(), QLatin1String(item) == QLatin1String(c.ticked))
                << item;
        EXPECT_EQ(f.action(QStringLiteral("pkViewTabS"))->isVisible(), c.dayListShown);
        // Deleting the subwindow deletes the widget inside it too, so the next case starts without
        // this window.
        delete sw;
    }
}

TEST_F(FrameTest, ProgressScreenshot)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    MDI1& f = start();
    f.resize(1100, 720);
    QApplication::processEvents();
    QProgressBar* bar = f.progressBar();
    bool saved = false;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
        // The values need not hit 45 exactly, so the first one at or above it triggers the grab,
        // and the flag keeps later ones from overwriting the pictures. This happens inside the
        // run, while the bar is still up.
        if (v >= 45 && !saved) {
            saved = true;
            f.grab().save(QDir(dir).filePath(QStringLiteral("progress_frame.png")));
            f.statusBar()->grab().save(QDir(dir).filePath(QStringLiteral("progress_statusbar.png")));
        }
    });
    makeLongTrip(20000);
    f.kartN(false, false);
    EXPECT_TRUE(saved);
}
