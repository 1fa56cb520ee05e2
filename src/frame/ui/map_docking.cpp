// The map window in the frame.
#include "frame/ui/map_docking.h"

#include "core/change_notifier.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/dialog_wiring.h"
#include "map/geo_name_list.h"
#include "map/hovered_object.h"
#include "map/ui/map_window.h"
#include "placedb/geo_name_categories.h"
#include "placedb/place_database_state.h"
#include "placedb/place_hooks.h"
#include "placedb/place_list_state.h"
#include "trip/trip_undo.h"
#include "routecalc/ui/frmberech.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <vector>

namespace crv {

namespace {

frmTrpM* mainTripManager() { return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip)); }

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
    l.slowGlobe = checked(f, "mnuKartEarthSlow");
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
    for (size_t c = 0; c < geoNameCategories.size(); ++c)
        l.names.categories[c] = checked(f, geoNameCategories[c].menuItem);
    // At most one of the towns items is ticked; should several be, the
    // first of this order decides.
    l.names.towns = checked(f, "mnuViewTownAll")    ? TownFilter::All
                    : checked(f, "mnuViewTownAir")  ? TownFilter::WithAirport
                    : checked(f, "mnuViewTownAllP") ? TownFilter::AllPorts
                    : checked(f, "mnuViewTownImP")  ? TownFilter::ImportantPorts
                                                    : TownFilter::Off;
    l.names.databasePlaces = checked(f, "mnuViewTownAirAll");
}

}  // namespace

void dockMapWindow(MDI1& frame, main& map)
{
    MDI1* f = &frame;
    main* m = &map;
    CommandSet& cmd = frame.commands;
    cmd.install(Command::DrawBaseMap, [f, m] { syncLayers(*f, *m); m->mapn(-1); });
    cmd.install(Command::RestoreMapPicture, [m] { m->mapn(0); });
    cmd.install(Command::DrawOverlays, [f, m] { syncLayers(*f, *m); m->detail(0); });
    cmd.install(Command::RebuildTripLegs, [m] { m->taskCom(MapTaskRebuildLegs); });
    cmd.install(Command::ReloadMapKind, [f, m] { syncLayers(*f, *m); m->taskCom(MapTaskReload); });
    cmd.install(Command::RememberMapView, [m] { m->taskCom(MapTaskRememberView); });
    cmd.install(Command::PrintMap, [f, m] {
        syncLayers(*f, *m);
        f->printMap();
    });
    cmd.install(Command::HideWaypointMarker, [m] { m->hideWpMarker(); });
    // The view of a first run: 22.5 degrees east, 45 degrees north in the centre.
    cmd.install(Command::CentreFirstRunView, [m] { m->getZentrus(-22.5f, 45.0f); });
    // Measuring from the pointer runs the map's double click; from the
    // current waypoint the key F5 as a forwarded key-up.
    cmd.install(Command::MeasureFromPointer, [m] { m->taskCom(MapTaskDoubleClick); });
    cmd.install(Command::MeasureFromWaypoint, [m] { m->frmKeyDo(true, 116, -999); });
    // "Rotieren" is the key R.
    cmd.install(Command::DrawGlobe, [f, m] { syncLayers(*f, *m); m->taskCom(MapTaskGlobeRedraw); });
    cmd.install(Command::RotateGlobe, [m] { m->frmKeyDo(false, 82, 0); });
    cmd.install(Command::SaveMapPicture, [f, m] {
        syncLayers(*f, *m);
        if (m->saveAsPicture())
            f->kartN(false, true);
    });

    // The hidden places: the View menu's item to show them all, saved at
    // exit, and read, saved and fitted by the place database.
    cmd.install(Command::PrepareHiddenPlaces, [f, m] {
        f->action(QStringLiteral("mnuViewTownAllHiden"))->setEnabled(m->viewAllHidenObj(true));
    });
    cmd.install(Command::SaveHiddenPlaces, [m] { m->getPutHidenObj(true); });
    // The popup's item to edit a geographic name: enabled over one.
    cmd.install(Command::PrepareGeoNameEdit, [f, m] {
        int32_t none = -1;
        f->action(QStringLiteral("pkAktPeditGeoN"))
            ->setEnabled(m->getPosInfoX(true, none).trimmed() == QString::number(HoverGeoName));
    });
    f->setMenuHandler(QStringLiteral("mnuViewTownAllHiden"), [m] { m->viewAllHidenObj(false); });
    // The place database outlives the window: its hooks do nothing once
    // the map is gone.
    PlaceDatabaseHooks& db = placeDatabaseHooks();
    QPointer<main> mp(m);
    db.getPutHidenObj = [mp](bool save) {
        if (mp)
            mp->getPutHidenObj(save);
    };
    db.killHidenObj = [mp](int32_t objNr) {
        if (mp)
            mp->killHidenObj(objNr);
    };
    db.setNewGeoN = [mp](const QString& text, int gSize) {
        return mp ? mp->setNewGeoN(text, int16_t(gSize), 0, 0, 0) : std::vector<GeoNameRow>{};
    };
    db.getPosInfoX = [mp](int32_t index) { return mp ? mp->getPosInfoX(false, index) : QString(); };
    db.DBViewP = [mp](int32_t dbP, const QString& fileN, float l, float b, const QString& nam, bool view) {
        if (mp)
            mp->DBViewP(dbP, fileN, l, b, nam, view);
    };

    map.hooks.refreshToolbar = [f] { f->tlbC(); };
    map.hooks.closeTrip = [f] { f->taskCom(CloseTrip, 0); };
    map.hooks.setStatusText = [f](const QString& text) {
        if (QLabel* panel = f->statusPanel(1))
            panel->setText(text);
    };
    map.hooks.showPopup = [f](const QPoint& at, bool pointerOnMap) { f->showMapPopup(at, pointerOnMap); };
    // What the map's keys ask of the frame.
    map.hooks.statusText = [f] {
        QLabel* panel = f->statusPanel(1);
        return panel ? panel->text() : QString();
    };
    map.hooks.zoomToolPressed = [f] {
        QAction* b = f->toolbarButton(37);
        return b && b->isChecked();
    };
    map.hooks.frameTask = [f](int task) { f->taskCom(task, 0); };
    map.hooks.calculationOutputShown = [f] { return checked(*f, "mnuViewBerstat"); };
    // Measuring names a place by its city (a place of the list with its
    // country); places of the list are counted negatively.
    map.hooks.namedPlace = [](int kind, int32_t index) -> std::optional<MeasureEnd> {
        if (kind == 1 && index >= 1 && index <= dbPlaceCount && size_t(index) < dbPlaces.size()) {
            const PlaceRecord& p = dbPlaces[size_t(index)];
            return MeasureEnd{p.city, p.lon, p.lat};
        }
        const int32_t i = -index;
        if (kind == 2 && i >= 1 && i <= listPlaceCount && size_t(i) < listPlaces.size()) {
            const PlaceListRecord& p = listPlaces[size_t(i)];
            return MeasureEnd{p.city + QStringLiteral(" (") + p.country + QLatin1Char(')'), p.lon, p.lat};
        }
        return std::nullopt;
    };
    map.hooks.moveDatabasePlace = [f](int32_t index, float lon, float lat) {
        if (index >= 1 && size_t(index) < dbPlaces.size()) {
            f->tags.movedPlaceLon = dbPlaces[size_t(index)].lon;
            f->tags.movedPlaceLat = dbPlaces[size_t(index)].lat;
        }
        if (!movePlace(index, lon, lat))
            return false;
        f->tags.movedPlaceIndex = index;
        f->commands.run(Command::StoreMovedPlace);
        return true;
    };
    // The rotation steps are asked in the waypoint dialog's rotation mode.
    map.hooks.askRotationSteps = [f](std::array<float, 3>&) {
        f->commands.run(Command::GlobeRotationSteps);
        return false;
    };
    map.hooks.showPointerPosition = [f](const QString& lon, const QString& lat) {
        if (QLabel* panel = f->statusPanel(4))
            panel->setText(lon);
        if (QLabel* panel = f->statusPanel(6))
            panel->setText(lat);
    };
    map.hooks.insertMode = [f] { return f->action(QStringLiteral("pknewFinish"))->isVisible(); };
    map.hooks.tripManagerActive = [f] {
        const QString active = f->activeDocumentName();
        return active.compare(WindowName::tripManager, Qt::CaseInsensitive) == 0 ||
               active.compare(WindowName::insertTripManager, Qt::CaseInsensitive) == 0;
    };
    // The trip manager of the trip follows the map's current waypoint.
    map.hooks.tripManagerLoaded = [] { return mainTripManager() != nullptr; };
    map.hooks.tripManagerEnterRow = [](int row) {
        if (frmTrpM* tm = mainTripManager())
            tm->enterCellChanhge(row);
    };
    map.hooks.tripManagerRefresh = [] {
        if (frmTrpM* tm = mainTripManager())
            tm->tabRefr(false, false);
    };
    map.hooks.tripManagerShowRow = [](int row) {
        if (frmTrpM* tm = mainTripManager())
            tm->setTabRow(row);
    };
    map.hooks.tripManagerShowFollowing = [](const std::vector<int>& rows, float lon, float lat) {
        if (frmTrpM* tm = mainTripManager())
            tm->model()->showFollowing(rows, lon, lat);
    };
    // Keys of the route calculation typed on the map.
    map.hooks.calculationKey = [f](int keyCode, int shift) {
        if (auto* calc = qobject_cast<frmberech*>(f->childWindow(QStringLiteral("frmberech"))))
            calc->frmKeyDown(keyCode, shift);
    };
    map.hooks.databaseWindowShown = [f] { return checked(*f, "mnuViewDB"); };
    map.hooks.insertBeforeCurrent = [f] {
        QAction* b = f->toolbarButton(46);
        return b && b->isChecked();
    };
    map.hooks.insertWaypoint = [f](bool before) { f->taskCom(before ? InsertWaypointBefore : InsertWaypointAfter, 0); };
    map.hooks.enableInsertMenu = [f] { f->action(QStringLiteral("mnuBearbWPe"))->setEnabled(true); };
    map.hooks.enableTripViews = [f] {
        for (const char* item : {"mnuViewWaypCircle", "mnuViewWay"}) {
            QAction* a = f->action(QString::fromLatin1(item));
            a->setEnabled(true);
            a->setChecked(true);
        }
        f->action(QStringLiteral("mnuViewTm"))->setEnabled(true);
        syncLayers(*f, *(f->mapWindow()));
    };
    map.hooks.rebuildOverview = [f] { f->commands.run(Command::RebuildSmallMap); };
    map.hooks.setZoomTool = [f](bool on) {
        if (QAction* b = f->toolbarButton(37))
            b->setChecked(on);
    };
    installMapWaypointDialog(*f, map);
    map.hooks.recordUndo = [](int action, const QString& indices) { undoR(action, indices); };

    // The map follows what changed: a new or closed trip is drawn anew (its
    // legs first), the labels speak a new language.
    QObject::connect(&changeNotifier(), &ChangeNotifier::tripReset, m, [f] { f->kartN(false, tripHeader.count >= 0); });
    QObject::connect(&changeNotifier(), &ChangeNotifier::languageChanged, m, [f] { f->kartN(false, false); });
    map.hooks.overviewChanged = [] { emit changeNotifier().viewChanged(); };
    // Another document window brought in front (its Window menu item, a
    // click on it) while a waypoint follows the pointer on the map: the
    // placing is given up, as the right button gives it up. A copy left
    // following stood in the trip and its counts while the user worked
    // elsewhere, and the map's menu stayed greyed until it was placed.
    QObject::connect(frame.mdiArea(), &QMdiArea::subWindowActivated, m, [f, m](QMdiSubWindow* sw) {
        if (wpDragActive == 0 || !sw || !sw->widget())
            return;
        const QString name = sw->widget()->objectName();
        if (name == QLatin1String("main") || MDI1::isToolWindowName(name))
            return;
        m->giveUpFollowing();
        f->tlbC();
    });

    syncLayers(frame, map);
    map.setDataFolder(QDir(programFolder()).filePath(QStringLiteral("files")));
    // The place database was read before the map came: its hidden places now.
    map.getPutHidenObj(false);
    map.load();
}

}  // namespace crv
