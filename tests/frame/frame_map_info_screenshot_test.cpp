// Pictures of the map window with its close box, of the tool windows after
// the map was minimised and restored, of the info window after a language
// switch and after the trip was closed, and of a run's computed route with
// the View menu open, in both languages, for looking at. Runs only when
// CRV_SHOT_DIR names a folder to write them to.
#include "frame_fixture.h"
#include "modal_answer.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "map/ui/map_window.h"
#include "placedb/place_list_state.h"
#include "placedb/ui/frmInfo.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "trip/trip_undo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using namespace crv;
using crvtest::FrameTest;

namespace {

void settle(int ms = 150)
{
    crvtest::runEventsFor(ms);
}

// The frame with its View menu drawn open below the menu bar.
QImage withViewMenu(MDI1& f)
{
    QImage shot = f.grab().toImage();
    QMenu* m = f.menu(QStringLiteral("mnuView"));
    m->popup(QPoint(0, 0));
    m->adjustSize();
    const QPixmap menuPix = m->grab();
    m->hide();
    QMenuBar* bar = f.menuBar();
    QPainter p(&shot);
    p.drawPixmap(bar->mapTo(&f, bar->actionGeometry(m->menuAction()).bottomLeft()), menuPix);
    return shot;
}


}  // namespace

TEST_F(FrameTest, MapAndInfoWindowScreenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    for (int offset : {0, 3000}) {
        const QString lang = offset ? QStringLiteral("en") : QStringLiteral("de");
        auto save = [&](const QImage& shot, const char* name) {
            shot.save(QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(QString::fromLatin1(name), lang)));
        };
        const QString path = homeFile(QStringLiteral("Atlantik.dat"));
        crvtest::writeAtlanticTrip(path);
        MDI1& f = start(path);
        f.resize(1100, 760);
        languageOffset = offset;
        f.taskCom(ApplyLanguage, 0);
        settle();
        QMdiSubWindow* map = f.subWindowOf(QStringLiteral("main"));

        // The map not maximised: its title bar with the close box.
        map->showNormal();
        map->setGeometry(0, 0, 760, 520);
        settle();
        save(f.grab().toImage(), "map_close_box");

        // Minimised and restored: the small map and the info window stay above it.
        map->showMinimized();
        settle();
        map->showMaximized();
        settle();
        save(f.grab().toImage(), "map_restored_tool_windows");

        // A waypoint in the info window, then the trip closed.
        auto* info = qobject_cast<frmInfo*>(f.childWindow(QStringLiteral("frmInfo")));
        ASSERT_TRUE(info);
        info->actualizeMe(1, 3, true, false);
        settle();
        save(info->grab().toImage(), "info_waypoint");

        // A run: the computed route on the map, View menu open.
        calcSettings.fromWp = 1;
        calcSettings.toWp = 2;
        calcSettings.forward = -1;
        calcSettings.distStep = 20;
        crvtest::answerNextModal<frmBerechnOpt>([](frmBerechnOpt& d) { d.cmdBerechnen->click(); });
        f.runMenuItem(QStringLiteral("mnuBerechStart"));
        auto* calc = qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech")));
        ASSERT_TRUE(calc);
        calc->startCalculation();
        crvtest::runEventsWhile([calc] { return calc->runActive(); });
        f.kartN(false, true);
        settle();
        save(withViewMenu(f), "computed_route_view_menu");

        tripHeader.modified = false;
        f.action(QStringLiteral("mnufileClose"))->trigger();
        settle();
        save(info->grab().toImage(), "info_after_close");

        // A place of the fixed list, then the other language.
        PlaceListRecord colombo;
        colombo.city = QStringLiteral("Colombo");
        colombo.country = QStringLiteral("Sri Lanka");
        colombo.name = QStringLiteral("Western");
        colombo.timeShift = 5;
        listPlaces = {PlaceListRecord{}, colombo};
        listPlaceCount = 1;
        info->actualizeMe(-1, 2, true, false);
        languageOffset = offset ? 0 : 3000;
        f.taskCom(ApplyLanguage, 0);
        settle();
        // Named after the language it is shown in now.
        info->grab().toImage().save(QDir(dir).filePath(
            QStringLiteral("info_place_after_switch_%1.png").arg(offset ? QStringLiteral("de") : QStringLiteral("en"))));

        frame.reset();
        listPlaces.assign(1, PlaceListRecord{});
        listPlaceCount = 0;
        tripUndo().clear();
        routeCalc().reset();
        calcRunning = 0;
    }
    languageOffset = 0;
}
