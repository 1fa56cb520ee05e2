// Pictures of the frame in both languages, with its menus open, for looking
// at. Runs only when CRV_SHOT_DIR names a folder to write them to.
#include "frame_fixture.h"

#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/ui/frmAbout.h"
#include "frame/ui/frmSplash.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

using namespace crv;
using crvtest::FrameTest;

namespace {

// The frame with one menu drawn open below its menu-bar entry.
QImage frameWithMenu(MDI1& f, const QString& menuName)
{
    QImage shot = f.grab().toImage();
    if (menuName.isEmpty())
        return shot;
    QMenu* m = f.menu(menuName);
    m->popup(QPoint(0, 0));
    m->adjustSize();
    const QPixmap menuPix = m->grab();
    m->hide();
    QMenuBar* bar = f.menuBar();
    const QRect entry = bar->actionGeometry(m->menuAction());
    QPainter p(&shot);
    p.drawPixmap(bar->mapTo(&f, entry.bottomLeft()), menuPix);
    return shot;
}

}  // namespace

TEST_F(FrameTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    MDI1& f = start();
    f.resize(1100, 720);
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        f.taskCom(ApplyLanguage, 0);
        const QString lang = offset ? QStringLiteral("en") : QStringLiteral("de");
        frameWithMenu(f, QString()).save(QDir(dir).filePath(QStringLiteral("frame_%1.png").arg(lang)));
        for (const char* m : {"mnuFile", "mnuBearb", "mnuView", "mnuBerech", "mnuFp", "mnuKart", "mnuExtra",
                              "mnuFenst", "mnuHelp"})
            frameWithMenu(f, QString::fromLatin1(m))
                .save(QDir(dir).filePath(QStringLiteral("menu_%1_%2.png").arg(lang, QString::fromLatin1(m))));
        f.menu("pk")->adjustSize();
        f.menu("pk")->grab().save(QDir(dir).filePath(QStringLiteral("popup_%1.png").arg(lang)));
        frmSplash splash;
        splash.setStage(resText(3898));
        splash.grab().save(QDir(dir).filePath(QStringLiteral("splash.png")));
        frmAbout about(&f);
        about.grab().save(QDir(dir).filePath(QStringLiteral("about_%1.png").arg(lang)));
    }
}

#include "core/module1.h"
#include "core/settings_state.h"
#include "map/map_projection.h"

#include <QApplication>
#include <QMouseEvent>

// The frame with a trip and its trip manager, the pointer over the open map
// and over the first waypoint, in both languages: the trip
// manager's caption and the positions of the status bar, for looking at.
TEST_F(FrameTest, TripManagerAndPointerPositionScreenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    const QString path = homeFile(QStringLiteral("Kiel.dat"));
    ASSERT_NO_FATAL_FAILURE(writeKielOsloTrip(path));
    MDI1& f = start(path);
    f.resize(1100, 720);
    f.action(QStringLiteral("mnuViewTm"))->trigger();
    QApplication::processEvents();
    QWidget* map = f.childWindow(QStringLiteral("main"));
    ASSERT_NE(map, nullptr);
    auto pointTo = [&](QPointF p) {
        QMouseEvent e(QEvent::MouseMove, p, map->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &e);
        QApplication::processEvents();
    };
    auto pointAt = [&](float lon, float lat) {
        const ScreenPoint p = flatGeoToScreen(mapView, lon, lat);
        pointTo(QPointF(p.x, p.y));
    };
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        f.taskCom(ApplyLanguage, 0);
        const QString lang = offset ? QStringLiteral("en") : QStringLiteral("de");
        pointTo(QPointF(map->width() * 0.7, map->height() * 0.8));
        f.grab().save(QDir(dir).filePath(QStringLiteral("frame_position_%1.png").arg(lang)));
        pointAt(tripWaypoints[1].lon, tripWaypoints[1].lat);
        f.grab().save(QDir(dir).filePath(QStringLiteral("frame_waypoint_%1.png").arg(lang)));
    }
}
