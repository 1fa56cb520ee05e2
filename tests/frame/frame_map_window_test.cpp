// The map window in the frame as the user handles it: its close box closes
// the trip (with the save question) and leaves the map; minimised and
// restored it keeps the tool windows above it; the insert tool is the map's
// (greyed over the trip manager) and, pressed over the map beside the trip
// manager, inserts with the first click on the map.
#include "frame_fixture.h"

#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "map/ui/map_window.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

// Lets events run until `done` holds, for at most ten seconds.
template <class Done>
bool waitFor(Done done)
{
    return crvtest::runEventsWhile([&] { return !done(); }, 10000);
}

// The middle of a button of a sub-window's title bar, where the style
// draws it (the sub-window keeps a border of four pixels round its bar).
QPoint titleBarButtonAt(QMdiSubWindow* sw, QStyle::SubControl button)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sw);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sw->windowFlags();
    opt.titleBarState = uint(sw->windowState());
    const int border = 4;
    const int height = sw->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sw);
    opt.rect = QRect(border, border, sw->width() - 2 * border, height);
    return sw->style()->subControlRect(QStyle::CC_TitleBar, &opt, button, sw).center();
}

// A click on a button of the title bar: the pointer comes over it first,
// as the sub-window acts on the button under the pointer.
void clickTitleBarButton(QMdiSubWindow* sw, QStyle::SubControl button)
{
    const QPoint at = titleBarButtonAt(sw, button);
    QTest::mouseMove(sw, at);
    QTest::mouseClick(sw, Qt::LeftButton, {}, at);
}

// The stacking place of a sub-window (higher is more in front).
int stackPlace(MDI1& f, const char* name)
{
    return int(f.mdiArea()->subWindowList(QMdiArea::StackingOrder).indexOf(f.subWindowOf(QString::fromLatin1(name))));
}

class FrameMapWindowTest : public FrameTest {
protected:
    void TearDown() override
    {
        wpDragActive = 0;
        wpDragIndex = 0;
        mapInsertMode = false;
        FrameTest::TearDown();
    }
    // The program started with the Kiel - Oslo trip, the map not maximised.
    MDI1& startWithTrip()
    {
        const QString path = homeFile(QStringLiteral("Kiel.dat"));
        writeKielOsloTrip(path);
        MDI1& f = start(path);
        f.resize(1100, 760);
        f.subWindowOf(QStringLiteral("main"))->showNormal();
        f.subWindowOf(QStringLiteral("main"))->resize(700, 500);
        QApplication::processEvents();
        return f;
    }
};

}  // namespace

TEST_F(FrameMapWindowTest, CloseBoxClosesTheTripAfterItsSaveQuestionAndTheMapStays)
{
    struct Case {
        const char* name;
        int answer;        // of the save question: 1 "Nein", 2 "Abbrechen"
        bool tripClosed;
    } cases[] = {
        {"cancelled: the trip stays open", 2, false},
        {"not saved: the trip is closed", 1, true},
    };
    MDI1& f = startWithTrip();
    QMdiSubWindow* map = f.subWindowOf(QStringLiteral("main"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(tripHeader.count, 2);
        tripHeader.modified = true;
        ASSERT_TRUE(map->windowFlags() & Qt::WindowCloseButtonHint) << "the map offers a close box";
        script().clear();
        script().push(c.answer);
        clickTitleBarButton(map, QStyle::SC_TitleBarCloseButton);
        ASSERT_TRUE(waitFor([] { return script().calls().size() == 1; })) << "the save question comes";
        EXPECT_EQ(script().calls()[0].request.title, resText(1517));
        EXPECT_EQ(tripHeader.count < 0, c.tripClosed);
        QApplication::processEvents();
        EXPECT_TRUE(map->isVisible()) << "the map window stays";
        EXPECT_EQ(f.mapWindow(), map->widget());
        tripHeader.modified = false;
    }
}

TEST_F(FrameMapWindowTest, CloseBoxWithoutATripChangesNothing)
{
    MDI1& f = start();
    QMdiSubWindow* map = f.subWindowOf(QStringLiteral("main"));
    map->showNormal();
    map->resize(600, 400);
    QApplication::processEvents();
    clickTitleBarButton(map, QStyle::SC_TitleBarCloseButton);
    QTest::qWait(50);
    EXPECT_TRUE(map->isVisible());
    EXPECT_TRUE(script().calls().empty());
    EXPECT_LT(tripHeader.count, 0);
}

TEST_F(FrameMapWindowTest, MinimisedAndRestoredTheMapKeepsTheToolWindowsAboveIt)
{
    MDI1& f = startWithTrip();  // a first start: the small map and the info window are shown
    QMdiSubWindow* map = f.subWindowOf(QStringLiteral("main"));
    QMdiSubWindow* small = f.subWindowOf(QStringLiteral("litmap"));
    QMdiSubWindow* info = f.subWindowOf(QStringLiteral("frmInfo"));
    ASSERT_TRUE(small && info);
    ASSERT_TRUE(waitFor([&] { return small->isVisible() && info->isVisible(); }));
    ASSERT_TRUE(f.action(QStringLiteral("mnuViewLitmap"))->isChecked());
    ASSERT_TRUE(f.action(QStringLiteral("mnuViewInfo"))->isChecked());

    const struct Step {
        const char* name;
        QStyle::SubControl button;
    } steps[] = {
        {"minimised", QStyle::SC_TitleBarMinButton},
        {"restored", QStyle::SC_TitleBarNormalButton},
        {"maximised", QStyle::SC_TitleBarMaxButton},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.button == QStyle::SC_TitleBarMaxButton)
            map->showMaximized();  // maximised, its buttons move into the menu bar
        else
            clickTitleBarButton(map, s.button);
        QTest::qWait(50);
        EXPECT_TRUE(small->isVisible());
        EXPECT_TRUE(info->isVisible());
        EXPECT_GT(stackPlace(f, "litmap"), stackPlace(f, "main"));
        EXPECT_GT(stackPlace(f, "frmInfo"), stackPlace(f, "main"));
    }
    EXPECT_TRUE(map->isMaximized());
}

TEST_F(FrameMapWindowTest, InsertToolIsTheMapsAndInsertsWithTheFirstClickBesideTheTripManager)
{
    MDI1& f = startWithTrip();
    main* map = f.mapWindow();
    ASSERT_TRUE(map);
    f.taskCom(ShowTripManager, 0);
    activate(f, QStringLiteral("frmTrpM"));
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("frmTrpM"));
    f.tlbC();
    QAction* tool = f.toolbarButton(53);
    EXPECT_FALSE(tool->isEnabled()) << "over the trip manager the map's insert tool is greyed";
    // A click that reaches it all the same (a state not yet refreshed)
    // leaves it up and starts nothing.
    tool->setEnabled(true);
    tool->setChecked(true);
    f.tlbMButtonClick(53);
    EXPECT_FALSE(tool->isChecked());
    EXPECT_FALSE(f.action(QStringLiteral("pknewFinish"))->isVisible());
    EXPECT_FALSE(mapInsertMode);

    // The map brought up beside the trip manager offers it.
    activate(f, QStringLiteral("main"));
    f.tlbC();
    ASSERT_TRUE(tool->isEnabled()) << "the insert tool is offered over the map";
    tool->trigger();
    EXPECT_TRUE(tool->isChecked());
    EXPECT_TRUE(f.action(QStringLiteral("pknewFinish"))->isVisible());

    // One click on empty sea: the copy of the current waypoint follows the pointer.
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(map->width() / 3, map->height() / 3));
    EXPECT_EQ(tripHeader.count, 3) << "the first click inserts";
    EXPECT_NE(wpDragActive, 0);
    EXPECT_EQ(wpDragIndex, 2);
    EXPECT_EQ(f.activeDocumentName(), QStringLiteral("main"));
    // A right click takes the copy away again.
    QTest::mouseClick(map, Qt::RightButton, {}, QPoint(map->width() / 2, map->height() / 2));
    EXPECT_EQ(tripHeader.count, 2);
    EXPECT_EQ(wpDragActive, 0);
}

TEST_F(FrameMapWindowTest, TheTripManagerTakingTheFocusEndsTheInsertToolWhole)
{
    MDI1& f = startWithTrip();
    activate(f, QStringLiteral("main"));
    f.tlbC();
    f.toolbarButton(53)->trigger();
    ASSERT_TRUE(mapInsertMode);
    f.taskCom(ShowTripManager, 0);
    activate(f, QStringLiteral("frmTrpM"));
    EXPECT_FALSE(f.toolbarButton(53)->isChecked());
    EXPECT_FALSE(f.action(QStringLiteral("pknewFinish"))->isVisible());
    EXPECT_FALSE(mapInsertMode) << "the mode and its button say the same";
}
