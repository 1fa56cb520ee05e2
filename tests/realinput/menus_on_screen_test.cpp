// The menus judged on the screen (screen_texts_look.h), in German and in
// English: every menu of the menu bar and every submenu, opened with the
// pointer, in each state that changes what the menus offer or call their
// items (no trip; a long trip with the map in front, its trip manager in
// front with and without rows marked, a timetable in front, the calculation window in front), each
// item's caption and shortcut found whole in the item's place; and the
// popup menus of the map, the trip manager and the timetable, opened with
// the right button.
#include "screen_texts_fixture.h"

#include "core/interaction.h"
#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "frame/ui/MDI1.h"
#include "printing/ui/flex_grid_view.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "timetable/ui/frmFpM.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QTableView>

#include <algorithm>

using namespace crv;
using namespace crvtest;

namespace {

class MenusOnScreenTest : public ScreenTextsFixture {
protected:
    // A popup menu opened with the right button at `at` of `w`, judged with
    // its submenus.
    void lookAtPopup(QWidget* w, QPoint at, const QString& popup, const QString& where)
    {
        clickAt(w, at, 3);
        QMenu* m = frame->menu(popup);
        ASSERT_NE(m, nullptr) << popup.toStdString();
        if (!shownOnScreen(m)) {
            found_ << where + QStringLiteral(": the popup menu did not open");
            closeMenus();
            return;
        }
        lookAtOpenMenu(m, where);
        closeMenus();
    }
};

INSTANTIATE_TEST_SUITE_P(Language, MenusOnScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

TEST_P(MenusOnScreenTest, EveryMenuAndSubmenuInEachWindowState)
{
    // No trip: the program as it starts without one.
    startOnScreen();
    toLanguage();
    lookAtMenuBar(QStringLiteral("no trip"));
    // A long trip (its recent-list entry and window items name its file).
    // Opened from the menu as a user opens it.
    const QString trip = writeLongTrip();
    static_cast<ScriptedInteraction&>(userInteraction()).push(trip);
    chooseMenuItem(QStringLiteral("mnuFileTrpOpen"));
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == 123 && !QApplication::activeModalWidget(); }))
        << "the long trip opened";
    letRun(300);
    frame->mdiArea()->setActiveSubWindow(mapSubWindow());
    ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("main"); }));
    lookAtMenuBar(QStringLiteral("the map in front"));
    tripManagerInFront();
    lookAtMenuBar(QStringLiteral("the trip manager in front"));
    markEveryWaypoint();
    lookAtMenuBar(QStringLiteral("the trip manager in front, its rows marked"));
    openSampleTimetable(false);
    lookAtMenuBar(QStringLiteral("the timetable in front"));
    bringUpCalculationWindow();
    letRun(200);
    lookAtMenuBar(QStringLiteral("the calculation window in front"));
    EXPECT_EQ(menusNeverOpened().join(QLatin1Char(' ')).toStdString(), "") << "menus no state opened";
    EXPECT_EQ(report(), "");
}

TEST_P(MenusOnScreenTest, ThePopupMenusOfTheMapTheTripManagerAndTheTimetable)
{
    startWithLongTrip();
    // The map's: on open sea west of Ireland.
    frame->mdiArea()->setActiveSubWindow(mapSubWindow());
    lookAtPopup(&map(), mapPixel(20.f, 50.f), QStringLiteral("pk"), QStringLiteral("the map's popup"));
    // The trip manager's: on its first row.
    tripManagerInFront();
    frmTrpM& tm = mainTripManager();
    QTableView* grid = tm.findChild<TripGridView*>();
    ASSERT_NE(grid, nullptr);
    const QRect cell = grid->visualRect(grid->model()->index(0, 2));
    lookAtPopup(grid->viewport(), cell.center(), QStringLiteral("pk"), QStringLiteral("the trip manager's popup"));
    // The timetable's: on a cell of its first row below the header.
    frmFpM& fp = openSampleTimetable(false);
    FlexGridView* g = fp.grid();
    const QRect cells = g->viewport()->geometry();
    const QPoint at(cells.left() + std::min(g->fixedWidth() + 8, cells.width() - 8),
                    g->cellRect(fp.model().grid().fixedRows(), 0).center().y());
    lookAtPopup(g, at, QStringLiteral("pk1"), QStringLiteral("the timetable's popup"));
    EXPECT_EQ(report(), "");
}

}  // namespace
