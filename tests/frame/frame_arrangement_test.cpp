// The Window menu's cascade and the standard arrangement around the docked
// tool windows (small map, info window), the tool windows through New and
// Open, the arrangement after a trip manager closed, and the city search
// showing the database window. Pictures of the arrangements are written
// when CRV_SHOT_DIR names a folder.
#include "frame_fixture.h"
#include "modal_answer.h"
#include "dialogs/ui/FrmEig.h"
#include <QPushButton>
#include <QTest>

#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "frame/frame_task.h"
#include "frame/not_yet_available.h"
#include "frame/ui/frame_trip_bridge.h"
#include "map/draw_surface.h"
#include "map/ui/overview_map.h"
#include "testsupport.h"
#include "trip/file_menu.h"
#include "trip/trip_text_format.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QFile>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace crv;
using crvtest::FrameTest;

namespace {

void settle(int ms = 150)
{
    crvtest::runEventsFor(ms);
}

void shot(MDI1& f, const char* name)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (!dir.isEmpty())
        f.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

class ArrangementTest : public FrameTest {
protected:
    // A first start: the small map and the info window ticked and shown.
    MDI1& startWithTools()
    {
        MDI1& f = start();
        f.resize(1100, 760);
        small = f.subWindowOf("litmap");
        info = f.subWindowOf("frmInfo");
        map = f.subWindowOf("main");
        // A short timer after the resize shows the small map and puts it in
        // the lower right corner; on a loaded machine that takes longer than
        // any fixed pause.
        QElapsedTimer t;
        t.start();
        do
            settle(50);
        while (t.elapsed() < 10000 && !toolsPlaced(f));
        settle(100);
        return f;
    }
    bool toolsPlaced(MDI1& f) const
    {
        if (!small || !info)
            return true;  // the test's own checks report it
        const QSize area = f.mdiArea()->viewport()->size();
        return small->isVisible() && info->isVisible() &&
               small->geometry().bottomRight() == QPoint(area.width() - 1, area.height() - 1);
    }
    // The map brought forward (by New, Open) stays behind the tool windows.
    static void expectToolWindowsInFront(MDI1& f)
    {
        const QList<QMdiSubWindow*> order = f.mdiArea()->subWindowList(QMdiArea::StackingOrder);
        const auto at = [&](const char* name) { return order.indexOf(f.subWindowOf(QString::fromLatin1(name))); };
        for (const char* tool : {"litmap", "frmInfo"}) {
            SCOPED_TRACE(tool);
            EXPECT_GT(at(tool), at("main")) << "the tool window is in front of the map";
        }
    }
    QMdiSubWindow* small = nullptr;
    QMdiSubWindow* info = nullptr;
    QMdiSubWindow* map = nullptr;
};

}  // namespace

TEST_F(ArrangementTest, CascadeLeavesTheToolWindowsDockedAndStandardRestoresTheMap)
{
    MDI1& f = startWithTools();
    ASSERT_TRUE(small && info && map);
    ASSERT_TRUE(small->isVisible() && info->isVisible());
    const QRect smallBefore = small->geometry();
    const QRect infoBefore = info->geometry();
    const QSize area = f.mdiArea()->viewport()->size();

    f.action("mnuFenstÜbla")->trigger();
    settle();
    shot(f, "arrange_cascade");
    // The tool windows stay where they were, in front; the map is a window
    // of a good part of the area, not a stub.
    EXPECT_EQ(small->geometry(), smallBefore);
    EXPECT_EQ(info->geometry(), infoBefore);
    EXPECT_TRUE(small->isVisible() && info->isVisible());
    EXPECT_FALSE(map->isMaximized());
    EXPECT_GE(map->width(), area.width() / 2);
    EXPECT_GE(map->height(), area.height() / 2);

    // With a trip manager both document windows cascade, one title bar apart.
    tripHeader.count = 3;
    f.taskCom(ShowTripManager, 0);
    QMdiSubWindow* tm = f.subWindowOf("frmTrpM");
    f.action("mnuFenstÜbla")->trigger();
    settle();
    shot(f, "arrange_cascade_two");
    EXPECT_EQ(tm->size(), map->size());
    EXPECT_NE(tm->pos(), map->pos());
    EXPECT_GE(map->width(), area.width() / 2);
    EXPECT_EQ(small->geometry(), smallBefore);

    // The standard arrangement after it: the map beside the trip manager
    // over the whole height; without the manager the map fills the area.
    f.action("mnufenstStand")->trigger();
    settle();
    shot(f, "arrange_standard_trip_manager");
    EXPECT_EQ(tm->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(tm->height(), area.height());
    EXPECT_EQ(map->x(), tm->width());
    EXPECT_EQ(map->x() + map->width(), area.width());
    EXPECT_EQ(map->height(), area.height());
    tm->hide();
    f.action("mnufenstStand")->trigger();
    settle();
    shot(f, "arrange_standard");
    EXPECT_TRUE(map->isMaximized());
    EXPECT_EQ(map->size(), area);
    EXPECT_EQ(small->geometry(), smallBefore);
    // The info window stays at the right edge; beside the trip manager it
    // went down off the map's title-bar buttons, and stays there.
    EXPECT_EQ(info->size(), infoBefore.size());
    EXPECT_EQ(info->x(), infoBefore.x());
    EXPECT_GE(info->y(), infoBefore.y());
    EXPECT_TRUE(small->isVisible() && info->isVisible());
}

TEST_F(ArrangementTest, TilingTakesOnlyTheDocumentWindows)
{
    MDI1& f = startWithTools();
    const QRect smallBefore = small->geometry();
    tripHeader.count = 3;
    f.taskCom(ShowTripManager, 0);
    const QSize area = f.mdiArea()->viewport()->size();
    f.action("mnuFenstNeb")->trigger();
    settle();
    shot(f, "arrange_side_by_side");
    QMdiSubWindow* tm = f.subWindowOf("frmTrpM");
    EXPECT_EQ(tm->width() + map->width(), area.width());
    EXPECT_EQ(map->height(), area.height());
    EXPECT_EQ(small->geometry(), smallBefore);
    EXPECT_TRUE(small->isVisible() && info->isVisible());
}

TEST_F(ArrangementTest, NewAndOpenKeepTheTickedToolWindowsShown)
{
    MDI1& f = startWithTools();
    ASSERT_TRUE(small->isVisible() && info->isVisible());
    // New: the empty trip's properties are asked for and cancelled.
    crvtest::script().clear();
    auto cancelled = crvtest::answerNextModal<FrmEig>([](FrmEig& d) { QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton); });
    f.action("mnufileNew")->trigger();
    EXPECT_TRUE(*cancelled);
    settle();
    shot(f, "after_new");
    EXPECT_TRUE(f.action("mnuViewLitmap")->isChecked());
    EXPECT_TRUE(f.action("mnuViewInfo")->isChecked());
    EXPECT_TRUE(f.subWindowOf("litmap")->isVisible());
    ASSERT_NE(f.subWindowOf("frmInfo"), nullptr);
    EXPECT_TRUE(f.subWindowOf("frmInfo")->isVisible());
    expectToolWindowsInFront(f);

    // Open a trip file: the trip manager comes up, the tool windows stay.
    const QString trip = homeFile("KIELOSLO.DAT");
    ASSERT_NO_FATAL_FAILURE(writeKielOsloTrip(trip));
    // The unsaved new trip is given up without saving.
    crvtest::script().push(1);
    crvtest::script().clear();
    tripHeader.filePath = trip;
    tripOpenMode = TripOpenMode::GivenPath;
    f.action("mnuFileTrpOpen")->trigger();
    tripOpenMode = TripOpenMode::Dialog;
    settle();
    shot(f, "after_open");
    EXPECT_TRUE(f.action("mnuViewLitmap")->isChecked());
    EXPECT_TRUE(f.action("mnuViewInfo")->isChecked());
    EXPECT_TRUE(f.subWindowOf("litmap")->isVisible());
    ASSERT_NE(f.subWindowOf("frmInfo"), nullptr);
    EXPECT_TRUE(f.subWindowOf("frmInfo")->isVisible());
    expectToolWindowsInFront(f);
}

TEST_F(ArrangementTest, AFirstStartsNewTripShowsTheTripManagerWithItsColumns)
{
    MDI1& f = startWithTools();
    crvtest::script().clear();
    auto named = crvtest::answerNextModal<FrmEig>([](FrmEig& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
    f.action("mnufileNew")->trigger();
    EXPECT_TRUE(*named);
    settle();
    f.taskCom(ShowTripManager, 0);
    settle();
    auto* tm = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
    ASSERT_NE(tm, nullptr);
    shot(f, "first_trip_manager");
    // No column chooser is asked for: the columns have their usual widths.
    QString chooser = f.action("mnuExtraTmC")->text();
    chooser.remove(QLatin1Char('&'));
    for (const auto& call : crvtest::script().calls())
        EXPECT_NE(call.prompt, notYetAvailableText(chooser.trimmed()));
    for (int c = 1; c < int(defaultTripColumnWidths.size()); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(tm->columnWidthTwips(c) > 0, defaultTripColumnWidths[size_t(c)] > 0);
    }
}

TEST_F(ArrangementTest, ClosingTheTripManagerMaximisesTheMapAgain)
{
    MDI1& f = startWithTools();
    tripHeader.count = 3;
    f.taskCom(ShowTripManager, 0);
    f.taskCom(ArrangeStandard, 0);
    ASSERT_FALSE(map->isMaximized());
    // The close box of the trip manager.
    f.subWindowOf("frmTrpM")->close();
    settle(50);
    EXPECT_TRUE(map->isMaximized());

    // Unloaded by the trip's close.
    f.taskCom(ShowTripManager, 0);
    f.taskCom(ArrangeStandard, 0);
    ASSERT_FALSE(map->isMaximized());
    tripFrame().unloadTripManager(false);
    settle(50);
    EXPECT_TRUE(map->isMaximized());
}

TEST_F(ArrangementTest, TheSmallMapStaysInFrontOfTheOtherWindowsAndItsCloseBoxHidesIt)
{
    MDI1& f = startWithTools();
    ASSERT_TRUE(small && map);
    ASSERT_TRUE(small->isVisible());
    tripHeader.count = 3;
    f.taskCom(ShowTripManager, 0);
    QMdiSubWindow* tm = f.subWindowOf("frmTrpM");
    ASSERT_NE(tm, nullptr);
    // Activating a window (a click into it) brings it forward, but not
    // before the small map.
    for (QMdiSubWindow* active : {map, tm, map}) {
        SCOPED_TRACE(active->widget()->objectName().toStdString());
        f.mdiArea()->setActiveSubWindow(active);
        settle(50);
        const QList<QMdiSubWindow*> order = f.mdiArea()->subWindowList(QMdiArea::StackingOrder);
        EXPECT_GT(order.indexOf(small), order.indexOf(active)) << "the small map is above";
        EXPECT_EQ(f.mdiArea()->activeSubWindow(), active) << "and the other window keeps the focus";
    }

    // Its close box only hides it; the View item brings it back, in front.
    small->close();
    EXPECT_FALSE(small->isVisible());
    EXPECT_EQ(f.subWindowOf("litmap"), small);
    EXPECT_FALSE(f.action("mnuViewLitmap")->isChecked());
    f.action("mnuViewLitmap")->trigger();
    settle(50);
    EXPECT_TRUE(small->isVisible());
    const QList<QMdiSubWindow*> order = f.mdiArea()->subWindowList(QMdiArea::StackingOrder);
    EXPECT_GT(order.indexOf(small), order.indexOf(map));
    EXPECT_GT(order.indexOf(small), order.indexOf(tm));
}

TEST_F(ArrangementTest, TheFrameRenewsTheSmallMapsWorldPictureOnRequest)
{
    MDI1& f = startWithTools();
    ASSERT_TRUE(small);
    OverviewMap* ov = OverviewMap::find();
    ASSERT_NE(ov, nullptr);
    EXPECT_EQ(ov->window(), small->window());
    EXPECT_TRUE(small->isAncestorOf(ov));
    // The map data has no outlines: the renewed world is all sea.
    screenMapStyle.seaColor = fromRgb(0, 120, 240);
    crvtest::script().clear();
    f.commands.run(Command::RenewSmallMapWorld);
    EXPECT_TRUE(crvtest::script().calls().empty());
    const QImage stored(home.filePath(QStringLiteral("files/litmap.bmp")));
    ASSERT_EQ(stored.size(), QSize(906, 455));
    EXPECT_EQ(stored.pixelColor(451, 225), QColor(0, 120, 240));
    EXPECT_EQ(ov->world().pixelColor(451, 225), QColor(0, 120, 240));
}
