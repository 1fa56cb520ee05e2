// The map window in the frame.
#include "frame/ui/map_docking.h"

#include "core/program_folder.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"

#include <QAction>
#include <QDir>
#include <QLabel>

namespace crv {

namespace {

bool checked(MDI1& f, const char* item)
{
    QAction* a = f.action(QString::fromLatin1(item));
    return a && a->isChecked();
}

bool enabled(MDI1& f, const char* item)
{
    QAction* a = f.action(QString::fromLatin1(item));
    return a && a->isEnabled();
}

void syncLayers(MDI1& f, main& m)
{
    MapLayers& l = m.mapState().layers;
    l.relief = checked(f, "mnuKartRelief");
    l.grid = checked(f, "mnuViewNet");
    l.tropics = checked(f, "mnuViewWPc");
    l.rivers = checked(f, "mnuViewRiver");
    l.borders = checked(f, "mnuViewBorder");
    l.computedRoute = checked(f, "mnuViewBerWay");
    l.tripLegs = checked(f, "mnuViewWay");
    l.waypointCircles = checked(f, "mnuViewWaypCircle");
    l.waypointCirclesEnabled = enabled(f, "mnuViewWaypCircle");
    l.distanceCircle = checked(f, "mnuViewDC");
    l.noonPositionNames = checked(f, "mnuViewWaypMP");
}

void runFrameCommand(MDI1& f, const char* name)
{
    auto c = f.commands.value(QString::fromLatin1(name));
    if (c)
        c();
}

}  // namespace

void dockMapWindow(MDI1& frame, main& map)
{
    MDI1* f = &frame;
    main* m = &map;
    auto& cmd = frame.commands;
    cmd[QStringLiteral("drawBaseMap")] = [f, m] { syncLayers(*f, *m); m->mapn(-1); };
    cmd[QStringLiteral("restoreMapPicture")] = [m] { m->mapn(0); };
    cmd[QStringLiteral("drawOverlays")] = [f, m] { syncLayers(*f, *m); m->detail(0); };
    cmd[QStringLiteral("rebuildTripLegs")] = [m] { m->taskCom(MapTaskRebuildLegs); };
    cmd[QStringLiteral("reloadMapKind")] = [f, m] { syncLayers(*f, *m); m->taskCom(MapTaskReload); };
    cmd[QStringLiteral("pushMapView")] = [m] { m->taskCom(MapTaskRememberView); };
    cmd[QStringLiteral("printMap")] = [m] { m->taskCom(MapTaskPrint); };
    cmd[QStringLiteral("hideWaypointMarker")] = [m] { m->hideWpMarker(); };
    // The view of a first run: 22.5 degrees east, 45 degrees north in the centre.
    cmd[QStringLiteral("centreFirstRunView")] = [m] { m->getZentrus(-22.5f, 45.0f); };
    frame.renderMapPicture = [f, m](const QSize& size) {
        syncLayers(*f, *m);
        return m->renderPicture(size);
    };

    map.hooks.refreshToolbar = [f] { runFrameCommand(*f, "tlbC"); };
    map.hooks.closeTrip = [f] { f->taskCom(1, 0); };
    map.hooks.setStatusText = [f](const QString& text) {
        if (QLabel* panel = f->statusPanel(1))
            panel->setText(text);
    };

    syncLayers(frame, map);
    map.setDataFolder(QDir(programFolder()).filePath(QStringLiteral("files")));
    map.load();
}

}  // namespace crv
