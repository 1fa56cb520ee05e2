// Window arrangement, the small map's place after a resize, and the popup
// menu's preparation.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/frame_task.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace crv;
using crvtest::FrameTest;

TEST_F(FrameTest, StandardArrangementWithTheTripManager)
{
    MDI1& f = start();
    f.resize(1000, 700);
    QCoreApplication::processEvents();
    tripHeader.count = 3;
    f.taskCom(ShowTripManager, 0);
    f.taskCom(ArrangeStandard, 0);
    QMdiSubWindow* tm = f.subWindowOf("frmTrpM");
    QMdiSubWindow* map = f.subWindowOf("main");
    ASSERT_TRUE(tm && map);
    const QSize area = f.mdiArea()->viewport()->size();
    EXPECT_FALSE(map->isMaximized());
    EXPECT_EQ(tm->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(tm->height(), area.height());
    EXPECT_EQ(map->x(), tm->width());
    EXPECT_EQ(map->x() + map->width(), area.width());

    // With no document window left, the map is maximised again.
    f.subWindowOf("frmTrpM")->hide();
    f.taskCom(ArrangeStandard, 0);
    EXPECT_TRUE(map->isMaximized());
}

TEST_F(FrameTest, SmallMapReturnsToTheLowerRightCornerAfterAResize)
{
    MDI1& f = start();
    QMdiSubWindow* small = f.subWindowOf("litmap");
    ASSERT_TRUE(f.action("mnuViewLitmap")->isChecked());
    small->move(10, 10);
    f.resize(900, 650);
    // A short timer after the resize places it; on a loaded machine that
    // takes longer than any fixed pause.
    auto inCorner = [&] {
        const QSize area = f.mdiArea()->viewport()->size();
        return small->x() + small->width() == area.width() && small->y() + small->height() == area.height();
    };
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300 || (t.elapsed() < 10000 && !inCorner()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QSize area = f.mdiArea()->viewport()->size();
    EXPECT_EQ(small->x() + small->width(), area.width());
    EXPECT_EQ(small->y() + small->height(), area.height());

    // Unticked, it is hidden and stays so after the next resize.
    f.action("mnuViewLitmap")->trigger();
    EXPECT_FALSE(small->isVisible());
    f.resize(950, 650);
    t.restart();
    while (t.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(small->isVisible());
}

TEST_F(FrameTest, PopupFollowsTheMainMenusAndTheActiveWindow)
{
    MDI1& f = start();
    // The edit items, and so the popup's, show what their toolbar buttons show.
    f.toolbarButton(19)->setEnabled(true);
    f.toolbarButton(20)->setEnabled(false);
    selectionCount = 0;
    f.taskCom(PreparePopupMenus, 0);
    EXPECT_TRUE(f.action("pkCut")->isEnabled());
    EXPECT_FALSE(f.action("pkCopy")->isEnabled());
    EXPECT_FALSE(f.action("pkBerechStart")->isVisible());   // its twin is disabled
    EXPECT_FALSE(f.action("pkaktWps")->isEnabled());
    EXPECT_TRUE(f.action("pkAktP")->isVisible());
    EXPECT_FALSE(f.action("pKbearbSel")->isEnabled());

    // Both waypoints of the trip selected.
    selectionCount = 2;
    selection[1] = 1;
    selection[2] = 2;
    // The calculation menu enables its start for a trip of two waypoints.
    tripHeader.count = 2;
    tripWaypoints.assign(3, TripWaypoint{});
    f.taskCom(PreparePopupMenus, 0);
    EXPECT_TRUE(f.action("mnuBerechStart")->isEnabled());
    EXPECT_TRUE(f.action("pkBerechStart")->isVisible());
    EXPECT_TRUE(f.action("pkaktWps")->isEnabled());
    EXPECT_TRUE(f.action("pkTmEig")->isEnabled());
    calcRunning = -1;
    f.taskCom(PreparePopupMenus, 0);
    EXPECT_FALSE(f.action("pkTmEig")->isEnabled());
    calcRunning = 0;

    // Over the trip manager the pointer items go away and the selection opens.
    tripHeader.count = 2;
    f.taskCom(ShowTripManager, 0);
    f.mdiArea()->setActiveSubWindow(f.subWindowOf("frmTrpM"));
    f.taskCom(PreparePopupMenus, 0);
    EXPECT_FALSE(f.action("pkAktP")->isVisible());
    EXPECT_TRUE(f.action("pKbearbSel")->isEnabled());
    EXPECT_TRUE(f.action("pkTmEig")->isVisible());
}

#include "core/program_windows.h"
#include "core/window_state.h"

// The small map and the info window beside maximised windows: the
// maximised map leaves them shown; a maximised trip manager hides them with
// their View ticks kept, and gives them back once restored. A View item
// used meanwhile is the user's choice: the small map unticked and ticked
// again comes back over the maximised trip manager and stays through its
// resizes, the info window taken away stays away, also in the settings.
TEST_F(FrameTest, AMaximisedTripManagerHidesTheToolWindowsAndGivesThemBack)
{
    MDI1& f = start();  // a first start: small map and info window ticked and shown
    QMdiSubWindow* small = f.subWindowOf("litmap");
    ASSERT_TRUE(small && f.subWindowOf("frmInfo"));
    QElapsedTimer clock;  // the small map comes up with the deferred placing
    clock.start();
    while (!small->isVisible() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(small->isVisible());
    ASSERT_TRUE(f.subWindowOf("frmInfo")->isVisible());
    QAction* smallItem = f.action("mnuViewLitmap");
    QAction* infoItem = f.action("mnuViewInfo");

    // The maximised map resizing with the frame leaves them alone.
    QMdiSubWindow* map = f.subWindowOf("main");
    ASSERT_TRUE(map->isMaximized());
    f.resize(f.width() - 40, f.height() - 30);
    map->showNormal();
    map->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(small->isVisible());
    EXPECT_TRUE(f.subWindowOf("frmInfo")->isVisible());

    tripHeader.count = 2;
    f.taskCom(ShowTripManager, 0);
    QMdiSubWindow* tm = f.subWindowOf("frmTrpM");
    ASSERT_NE(tm, nullptr);
    tm->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(small->isVisible());
    EXPECT_FALSE(f.subWindowOf("frmInfo")->isVisible());
    EXPECT_TRUE(smallItem->isChecked());
    EXPECT_TRUE(infoItem->isChecked());
    // Written now, the settings keep both for the next start.
    EXPECT_TRUE(f.currentSettings().viewSwitches1[0]);
    EXPECT_TRUE(f.currentSettings().viewSwitches2[1]);
    tm->showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(small->isVisible());
    EXPECT_TRUE(f.subWindowOf("frmInfo")->isVisible());
    EXPECT_TRUE(smallItem->isChecked());
    EXPECT_TRUE(infoItem->isChecked());

    tm->showMaximized();
    QCoreApplication::processEvents();
    smallItem->trigger();   // unticked: it stays hidden
    EXPECT_FALSE(small->isVisible());
    EXPECT_FALSE(smallItem->isChecked());
    smallItem->trigger();   // ticked: shown over the maximised trip manager
    EXPECT_TRUE(small->isVisible());
    EXPECT_TRUE(smallItem->isChecked());
    f.resize(f.width() - 40, f.height() - 30);
    QCoreApplication::processEvents();
    ASSERT_TRUE(tm->isMaximized());
    EXPECT_TRUE(small->isVisible());
    infoItem->trigger();    // unticked: it goes for good
    EXPECT_FALSE(infoItem->isChecked());
    EXPECT_FALSE(f.currentSettings().viewSwitches2[1]);
    tm->showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(small->isVisible());
    EXPECT_TRUE(smallItem->isChecked());
    EXPECT_EQ(f.subWindowOf("frmInfo"), nullptr);
    EXPECT_FALSE(infoItem->isChecked());
}

TEST_F(FrameTest, SharedHelpersReachTheFramesWindows)
{
    MDI1& f = start();
    for (const QString& name : {WindowName::mainFrame, WindowName::map, WindowName::smallMap, WindowName::database})
        EXPECT_TRUE(isFormLoaded(name)) << name.toStdString();
    EXPECT_EQ(programObject(WindowName::viewSmallMapItem), f.action("mnuViewLitmap"));
    EXPECT_EQ(programObject(WindowName::viewInfoItem), f.action("mnuViewInfo"));
    EXPECT_FALSE(isFormLoaded(WindowName::tripManager));

    tripHeader.count = 2;
    f.taskCom(ShowTripManager, 0);
    EXPECT_TRUE(isFormLoaded(WindowName::tripManager));
    setBusy(true);
    for (const char* n : {"main", "litmap", "frmDB", "frmTrpM"})
        EXPECT_FALSE(f.childWindow(n)->isEnabled()) << n;
    EXPECT_EQ(f.cursor().shape(), Qt::WaitCursor);
    setBusy(false);
    for (const char* n : {"main", "litmap", "frmDB", "frmTrpM"})
        EXPECT_TRUE(f.childWindow(n)->isEnabled()) << n;
    EXPECT_EQ(f.childWindow("main")->cursor().shape(), Qt::CrossCursor);

    // The info window counts as unloaded as soon as it is switched off.
    ASSERT_TRUE(f.action("mnuViewInfo")->isChecked());
    f.action("mnuViewInfo")->trigger();
    EXPECT_FALSE(isFormLoaded(WindowName::info));
    setToolWindows(0);
    EXPECT_EQ(f.subWindowOf("frmInfo"), nullptr);
}

// The windows carry the program's own picture in their title bars, not the
// toolkit's: the frame sets it as the program's picture when it loads.
TEST_F(FrameTest, WindowsCarryTheProgramsPicture)
{
    MDI1& f = start();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(16, 16).isNull());
    QMdiSubWindow* map = f.subWindowOf(QStringLiteral("main"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->windowIcon().cacheKey(), icon.cacheKey());
}
