// The frame's own menu commands: the View menu's ticks and tool windows, the
// map kinds, the Window menu's arrangements, the Extras and Help menus, the
// popup preparation and the status bar's clicks. Commands that act on
// documents or windows of other subsystems go through MDI1::commands.
#include "frame/ui/MDI1.h"

#include "core/distance_circle.h"
#include "core/file_command_state.h"
#include "core/menu_icons.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "core/ui/window_helpers.h"
#include "core/window_state.h"
#include "frame/frame_task.h"
#include "frame/menu_tree.h"
#include "frame/startup_rules.h"
#include "frame/ui/child_windows.h"
#include "frame/ui/document_titles.h"
#include "frame/ui/calc_window_wiring.h"
#include "frame/ui/database_commands.h"
#include "frame/ui/trip_manager_commands.h"
#include "frame/ui/edit_undo_commands.h"
#include "frame/ui/clipboard_commands.h"
#include "frame/ui/edit_menu_commands.h"
#include "frame/ui/edit_insert_commands.h"
#include "frame/ui/edit_marked_commands.h"
#include "frame/ui/edit_select_commands.h"
#include "frame/ui/ship_dialog_wiring.h"
#include "frame/ui/trip_manager_windows.h"
#include "frame/ui/frmAbout.h"
#include "frame/ui/help_documents.h"
#include "placedb/place_database_state.h"
#include "printing/grid_export.h"
#include "trip/file_menu.h"
#include "trip/file_command_helpers.h"
#include "trip/recent_files.h"
#include "trip/trip_open.h"
#include "trip/trip_properties.h"
#include "trip/trip_save.h"
#include "frame/ui/fuel_wiring.h"
#include "frame/ui/timetable_wiring.h"
#include "frame/ui/fuel_window_wiring.h"
#include "fuel/ui/frmFuelC.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace crv {

namespace {

const char* const kTownItems[4] = {"mnuViewTownAll", "mnuViewTownAllP", "mnuViewTownImP", "mnuViewTownAir"};
const char* const kGeoNameItems[10] = {"mnuViewOceans", "mnuViewSeas", "mnuViewIslandNames", "mnuViewStreats",
                                       "mnuViewChannels", "mnuViewMarineChannels", "mnuViewGulfs",
                                       "mnuViewFjords", "mnuViewBays", "mnuViewNotes"};

// The Help menu's web items and the About box's links: the program has no
// web pages, so each opens the user guide's section on its subject.
const char* const kGuideSections[3] = {"product", "maker", "support"};

// A map window shown in its normal state with too little room for a map (it
// was maximised before it ever had a size of its own, and comes back as its
// title bar) takes the frame's free area, its title bar's buttons left of
// the tool windows docked at the right; a size the user gave it stays.
void keepMapUsable(QMdiArea& area, QMdiSubWindow& map)
{
    if (!map.isVisible() || map.isMaximized() || map.isMinimized() || !map.widget())
        return;
    constexpr int leastWidth = 120, leastHeight = 80;
    const QSize shown = map.widget()->size();
    if (shown.width() >= leastWidth && shown.height() >= leastHeight)
        return;
    QRect r(QPoint(0, 0), area.viewport()->size());
    const QRect titleBar(r.left(), r.top(), r.width(), map.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &map) + 8);
    for (QMdiSubWindow* s : area.subWindowList()) {
        if (s == &map || !s->isVisible() || !s->widget() || !MDI1::isToolWindowName(s->widget()->objectName()))
            continue;
        if (s->geometry().intersects(titleBar) && s->x() > r.width() / 2)
            r.setRight(std::min(r.right(), s->x() - 1));
    }
    map.setGeometry(r);
}

}  // namespace

void MDI1::installHandlers()
{
    auto onItem = [this](const QString& item, std::function<void()> f) { setMenuHandler(item, std::move(f)); };
    auto on = [onItem](const char* item, std::function<void()> f) { onItem(QString::fromUtf8(item), std::move(f)); };
    auto redrawOverlays = [this] { runCommand(Command::DrawOverlays); };

    // File: the trip document's commands.
    on("mnuFileEnd", [this] { close(); });
    on("mnufileNew", [] { newTrip(); });
    on("mnuFileTrpOpen", [this] { openTripCommand ? openTripCommand() : openTrip(); });
    on("mnuFileOpenConTrip", [] { openTripFromTimetable(); });
    on("mnuFileTrpsave", [] { saveTrip(); });
    on("mnuFileTrpsaveas", [] { saveTripAs(); });
    on("mnufileClose", [] { closeTrip(); });
    on("mnuFileEig", [] { editTripProps(); });
    on("mnuFilePrint", [] { crv::printWaypointList(); });
    for (int i = 0; i < RecentFileList::size; ++i)
        onItem(QStringLiteral("mnuFileLastF(%1)").arg(i), [i] { openRecentTrip(i); });

    // View: tool windows.
    on("mnuViewTm", [this] { showTripManager(); });
    on("mnuViewFP", [this] { runCommand(Command::ShowTimetable); });
    on("mnuViewBerstat", [this] { toggleCalcWindow(); });
    on("mnuViewDB", [this] { toggleDatabase(); });
    on("mnuViewLitmap", [this] { toggleSmallMap(); });
    on("mnuViewInfo", [this] { toggleInfoWindow(); });
    // View: layers. Qt has already toggled the tick of a checkable item.
    for (const char* item : {"mnuViewWaypCircle", "mnuViewWaypMP", "mnuViewWay", "mnuViewBerWay", "mnuViewNet",
                             "mnuViewWPc", "mnuViewRiver", "mnuViewBorder", "mnuViewTownAirAll"})
        on(item, redrawOverlays);
    for (const char* item : kGeoNameItems)
        on(item, redrawOverlays);
    on("mnuViewWaypCaption", [this, redrawOverlays] {
        mapView.showWpNames = mapView.showWpNames ? 0 : -1;
        action(QStringLiteral("mnuViewWaypCaption"))->setChecked(mapView.showWpNames != 0);
        redrawOverlays();
    });
    on("mnuViewDC", [this] { kartN(false, false); });
    for (const char* item : kTownItems) {
        const QString clicked = QString::fromLatin1(item);
        on(item, [this, clicked, redrawOverlays] {
            // At most one of the four is ticked.
            if (action(clicked)->isChecked())
                for (const char* other : kTownItems)
                    if (clicked != QLatin1String(other))
                        action(QString::fromLatin1(other))->setChecked(false);
            redrawOverlays();
        });
    }
    on("mnuViewGeonall(0)", [this, redrawOverlays] {
        for (const char* item : kGeoNameItems)
            action(QString::fromLatin1(item))->setChecked(true);
        redrawOverlays();
    });
    on("mnuViewGeonall(1)", [this, redrawOverlays] {
        for (const char* item : kGeoNameItems)
            action(QString::fromLatin1(item))->setChecked(false);
        redrawOverlays();
    });
    on("mnuViewWaypOpt", [this] {
        tags.optionsPage = OptionsPage::Waypoints;
        showOptions();
    });

    // Map kinds.
    for (const char* item : {"mKF", "mnuKartRelief", "mnuKartEarth", "mnuKartEarthSlow"}) {
        const QString n = QString::fromLatin1(item);
        on(item, [this, n] { chooseMapKind(n); });
    }

    // Map.
    on("mnuExtraMakeBitmap", [this] { runCommand(Command::SaveMapPicture); });
    on("mnuKartZoom", [this] { toggleZoomTool(); });
    on("mnuKartVollb", [this] { showWholeMap(); });
    on("mnuKartRotat", [this] { runCommand(Command::RotateGlobe); });
    on("mnuKartPrint", [this] { runCommand(Command::PrintMap); });
    on("mnuKartOpt", [this] {
        tags.optionsPage = OptionsPage::Map;
        showOptions();
    });

    // Extras.
    on("mnuExtraDBneu", [this] { reloadDatabase(); });
    on("mnuExtraOpt", [this] { showOptions(); });
    on("mnuExtraCal", [this] { runCommand(Command::ShowCalendar); });
    on("mnuExtraSelectShip", [this] { runCommand(Command::SelectShipType); });

    // Window.
    on("mnufenstStand", [this] { arrangeStandard(); });
    on("mnuFenstÜbla", [this] { cascadeOrTile(0); });
    on("mnuFenstNeb", [this] { cascadeOrTile(1); });
    on("mnufenstübei", [this] { cascadeOrTile(2); });
    on("mnuFenstK", [this] { bringToFront(QStringLiteral("main")); });
    on("mnuFenst1", [this] { bringToFront(QStringLiteral("frmTrpM")); });
    on("mnufenst2", [this] { bringToFront(QStringLiteral("insertTripManager")); });
    on("mnufenst3", [this] { bringToFront(QStringLiteral("frmFpM")); });
    on("mnuFenst4", [this] { bringToFront(QStringLiteral("frmFuelC")); });

    // Help.
    on("mnuHelpIndex", [this] { showHelpContents(); });
    on("mnuHelpShortInstruction", [this] { openShortGuide(); });
    on("mnuHelpProduct", [this] { openWebPage(0); });
    on("mnuHelpHome", [this] { openWebPage(1); });
    on("mnuHelpSupport", [this] { openWebPage(2); });
    on("mnuHelpAbout", [this] { showAbout(); });

    // Popup: the items that run their main-menu twin.
    const std::pair<const char*, const char*> twins[] = {
        {"pkViewTm", "mnuViewTm"},         {"pkBerechStart", "mnuBerechStart"}, {"pkZoom", "mnuKartZoom"},
        {"pkCut", "mnuBearbCut"},          {"pkCopy", "mnuBearbCopy"},          {"pkEinf", "mnuBearbEinf"},
        {"pkDel", "mnuBearbDel"},          {"pkWPeSlVo", "mnuBearbWPeSlVo"},   {"pkWPeMM", "mnuBearbWPeMM"},
        {"pkWPeM", "mnuBearbWPeM"},        {"pkWPeV", "mnuBearbWPeV"},         {"pkWPeN", "mnuBearbWPeN"},
    };
    for (const auto& [pk, twin] : twins) {
        const QString t = QString::fromUtf8(twin);
        on(pk, [this, t] { runMenuItem(t); });
    }
    const std::pair<const char*, const char*> enabledTwins[] = {
        {"pKBearbSelAll", "mnuBearbAll"}, {"pkBearbAllNot", "mnuBearbAllnot"},
    };
    for (const auto& [pk, twin] : enabledTwins) {
        const QString t = QString::fromUtf8(twin);
        on(pk, [this, t] {
            action(t)->setEnabled(true);
            runMenuItem(t);
        });
    }
    for (int i = 0; i < 7; ++i) {
        const QString t = QStringLiteral("mnuBearbSelectI(%1)").arg(i);
        onItem(QStringLiteral("pkBearbSelectI(%1)").arg(i), [this, t] {
            action(t)->setEnabled(true);
            runMenuItem(t);
        });
    }
    on("pKbearbSel", [this] {
        action(QStringLiteral("mnuBearbselect"))->setEnabled(true);
        runCommand(Command::UpdateSelectMenu);
        for (int i = 0; i < 7; ++i)
            action(QStringLiteral("pkBearbSelectI(%1)").arg(i))
                ->setEnabled(action(QStringLiteral("mnuBearbSelectI(%1)").arg(i))->isEnabled());
    });
    // Popup: the position under the pointer and the current waypoint.
    on("pkaktPkd", [this] { runCommand(Command::MeasureFromPointer); });
    on("pkaktWPkd", [this] { runCommand(Command::MeasureFromWaypoint); });
    on("pkaktPCircle", [this] { drawDistanceCircle(CircleAtPointer); });
    on("pkaktWpCircle", [this] {
        drawDistanceCircle(activeDocumentName() == QLatin1String("insertTripManager") ? CircleAtInsertWaypoint
                                                                                     : CircleAtTripWaypoint);
    });
    on("pkAktPnewDB", [this] { runCommand(Command::NewPlaceAtPointer); });
    // Its key reaches it with the popup closed as well: a geographic name
    // is edited only where the pointer rests on one, as the popup offers it.
    on("pkAktPeditGeoN", [this] {
        runCommand(Command::PrepareGeoNameEdit);
        if (action(QStringLiteral("pkAktPeditGeoN"))->isEnabled())
            runCommand(Command::EditGeoNameAtPointer);
    });
    on("pkAktPnewGeoN", [this] { runCommand(Command::NewGeoNameAtPointer); });
    on("pkAktPZent", [this] { centreOnPointer(); });
    on("pkaktWPZent", [this] { centreOnWaypoint(); });
    // Popup of the timetable and the fuel table: their views.
    on("pkViewTab", [this] { switchTableView(Command::ShowTableView); });
    on("pkViewTabS", [this] { switchTableView(Command::ShowDayListView); });
    on("pkViewGraf", [this] { switchTableView(Command::ShowGraphicView); });
    commands.install(Command::SetViewMenuChecks, [this] { setViewMenuChecks(); });
    on("pknewFinish", [this] { finishInsertMode(); });
    on("pknewAb", [this] { finishInsertMode(); });
    // Timetable menu: the grids of the timetable and the fuel table into a
    // spreadsheet file (nothing happens while there is no such grid).
    on("mnuFpToExcel", [] { exportTimetableToExcel(); });
    on("mnuFpFuelCtoExcel", [] { exportFuelTableToExcel(); });

    // The commands of windows whose subsystems are still to come.
    installTripManagerCommands(*this);
    installTripManagerWindowCommands(*this);
    installDatabaseCommands(*this);
    installEditUndoCommands(*this);
    installEditMenuCommands(*this);
    installClipboardCommands(*this);
    installEditInsertCommands(*this);
    installEditSelectCommands(*this);
    installEditMarkedCommands(*this);
    installCalcCommands(*this);
    installShipTypeCommands(*this);
    installTimetableCommands(*this);
    installFuelCommands(*this);
    installFuelWindow(*this);
}

// ---------------------------------------------------------------- menus opening

void MDI1::refreshFileMenu()
{
    const FileMenuState st = crv::prepareFileMenu();
    refreshRecentMenus(recentTimetables);
    const std::pair<const char*, bool> items[] = {
        {"mnuFileTrpOpen", st.open},        {"mnuFileLast", st.recent},        {"mnufileNew", st.newTrip},
        {"mnuFileOpenConTrip", st.openFromTimetable}, {"mnufileClose", st.close}, {"mnuFileTrpsave", st.save},
        {"mnuFileTrpsaveas", st.saveAs},    {"mnuFilePrint", st.print},        {"mnuFileEig", st.properties},
    };
    for (const auto& [item, on] : items)
        action(QString::fromLatin1(item))->setEnabled(on);
    // Each recent item is shown exactly when it holds a path.
    const std::pair<const RecentFileList*, QString> lists[] = {{&recentTrips, QStringLiteral("mnuFile")},
                                                               {&recentTimetables, QStringLiteral("mnuFp")}};
    for (const auto& [list, prefix] : lists) {
        for (int i = 0; i < RecentFileList::size; ++i) {
            QAction* a = action(QStringLiteral("%1LastF(%2)").arg(prefix).arg(i));
            const QString path = list->paths[size_t(i)].trimmed();
            a->setVisible(list->visible[size_t(i)] && !path.isEmpty());
            if (!path.isEmpty())
                a->setText(fitToScreen(path, 1 / 2.5).replace(u'&', QStringLiteral("&&")));
        }
        action(prefix + QStringLiteral("LastNone"))->setVisible(!action(prefix + QStringLiteral("LastF(0)"))->isVisible());
    }
}

void MDI1::prepareViewMenu()
{
    action(QStringLiteral("mnuViewFP"))->setEnabled(timetableHeader.count > 0 && !isFormLoaded(QStringLiteral("frmFpM")));
    if (!tripHeader.linkedPath.isEmpty() && tripHeader.count > 1)
        action(QStringLiteral("mnuViewFP"))->setEnabled(true);
    action(QStringLiteral("mnuViewBerstat"))->setEnabled(calcTrackValid != 0);
    action(QStringLiteral("mnuViewBerWay"))->setEnabled(calcTrackValid != 0);
    action(QStringLiteral("mnuViewDC"))->setEnabled(distCirclePoints.size() == 361);
    action(QStringLiteral("mnuViewTownAirAll"))->setText(resText(portDatabaseMode ? 1143 : 1142));
    runCommand(Command::PrepareHiddenPlaces);
    const bool circles = action(QStringLiteral("mnuViewWaypCircle"))->isEnabled();
    action(QStringLiteral("mnuViewWaypCaption"))->setEnabled(circles);
    action(QStringLiteral("mnuViewWaypMP"))->setEnabled(circles);
    action(QStringLiteral("mnuViewWaypCaption"))->setChecked(mapView.showWpNames != 0);
}

void MDI1::prepareExtrasMenu()
{
    const bool tm = isFormLoaded(QStringLiteral("frmTrpM"));
    action(QStringLiteral("mnuExtraTm"))->setEnabled(tm);
    action(QStringLiteral("mnuExtraTmC"))->setEnabled(tm);
}

void MDI1::preparePopupMenus()
{
    runCommand(Command::PrepareEditMenu);
    runCommand(Command::PrepareCalcMenu);
    prepareViewMenu();
    prepareMapMenu();
    auto mirrorShown = [this](const char* pk, const char* twin) {
        const bool en = action(QString::fromUtf8(twin))->isEnabled();
        action(QString::fromUtf8(pk))->setEnabled(en);
        action(QString::fromUtf8(pk))->setVisible(en);
    };
    mirrorShown("pkBerechStart", "mnuBerechStart");
    mirrorShown("pkViewTm", "mnuViewTm");
    const std::pair<const char*, const char*> mirrors[] = {
        {"pkCut", "mnuBearbCut"}, {"pkCopy", "mnuBearbCopy"}, {"pkDel", "mnuBearbDel"},
        {"pkEinf", "mnuBearbEinf"}, {"pkWPe", "mnuBearbWPe"}, {"pkWPeSlVo", "mnuBearbWPeSlVo"},
        {"pkWPeM", "mnuBearbWPeM"}, {"pkWPeV", "mnuBearbWPeV"}, {"pkWPeN", "mnuBearbWPeN"},
        {"pkBearbAllNot", "mnuBearbAllnot"}};
    for (const auto& [pk, twin] : mirrors)
        action(QString::fromUtf8(pk))->setEnabled(action(QString::fromUtf8(twin))->isEnabled());

    const QString active = activeDocumentName();
    const bool mapActive = active == QLatin1String("main");
    if (mapActive) {
        for (const char* item : {"pkaktWps", "pkAktP", "pkZoom", "pkaktWPkd"})
            action(QString::fromLatin1(item))->setVisible(true);
        action(QStringLiteral("pkZoom"))->setEnabled(action(QStringLiteral("mnuKartZoom"))->isEnabled());
        // The current waypoint's items need one: an empty trip has none.
        action(QStringLiteral("pkaktWps"))->setEnabled(selectionNamesWaypoint());
        action(QStringLiteral("pkTmEig"))->setEnabled(selectionNamesWaypoint() && calcRunning == 0);
        action(QStringLiteral("pkWPeMM"))->setEnabled(action(QStringLiteral("mnuBearbWPeMM"))->isEnabled());
        // Marking is offered here as the Edit menu offers it over the map.
        action(QStringLiteral("pKbearbSel"))->setEnabled(action(QStringLiteral("mnuBearbselect"))->isEnabled());
    } else {
        // Elsewhere the current waypoint is a trip manager's current row:
        // an empty trip has none.
        const DocumentHeader& shown = active == QLatin1String("insertTripManager") ? insertTripHeader : tripHeader;
        action(QStringLiteral("pkaktWps"))->setEnabled(shown.count >= 1);
        action(QStringLiteral("pkWPeMM"))->setEnabled(false);
        action(QStringLiteral("pkTmEig"))->setEnabled(shown.count >= 1 && calcRunning == 0);
        for (const char* item : {"pkAktP", "pkZoom", "pkaktWPkd"})
            action(QString::fromLatin1(item))->setVisible(false);
        action(QStringLiteral("pKbearbSel"))->setEnabled(true);
        action(QStringLiteral("pkTmEig"))->setVisible(active != QLatin1String("insertTripManager"));
    }
    if (action(QStringLiteral("pKbearbSel"))->isEnabled())
        runMenuItem(QStringLiteral("pKbearbSel"));
    // Editing a geographic name needs one under the pointer; the names on the
    // map enable the item when the pointer rests on one.
    action(QStringLiteral("pkAktPeditGeoN"))->setEnabled(false);
    runCommand(Command::PrepareGeoNameEdit);
    action(QStringLiteral("lin57"))->setVisible(action(QStringLiteral("pknewFinish"))->isVisible());
}

// The view items of the timetable and fuel windows' popup: the view on
// display is ticked. The timetable window's view is the typed code in
// tags.timetableView; the fuel window keeps its own.
void MDI1::setViewMenuChecks()
{
    QAction* table = action(QStringLiteral("pkViewTab"));
    QAction* dayList = action(QStringLiteral("pkViewTabS"));
    QAction* graphic = action(QStringLiteral("pkViewGraf"));
    if (!table || !dayList || !graphic)
        return;
    for (QAction* a : {table, dayList, graphic})
        a->setChecked(false);
    const bool timetable = activeDocumentName() == QLatin1String("frmFpM");
    TimetableView view = tags.timetableView;
    if (!timetable) {
        const frmFuelC* fuel = loadedFuelWindow();
        const QString code = fuel ? fuelViewCode(fuel->view()) : QString();
        view = code.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0 ? TimetableView::Graphic : TimetableView::Table;
    }
    (view == TimetableView::Graphic ? graphic : view == TimetableView::DayList ? dayList : table)->setChecked(true);
    dayList->setVisible(timetable);
}

void MDI1::reloadDatabase()
{
    setBusy(true);
    // Errors are passed over: the places in memory stay as they were.
    try {
        loadPlaceDatabase();
    } catch (...) {
    }
    runCommand(Command::RebuildDatabaseLists);
    runCommand(Command::DrawOverlays);
    setBusy(false);
}

// ---------------------------------------------------------------- help

void MDI1::showHelpContents() { openHelpDocument(helpDocument(userGuideFileName())); }

void MDI1::openShortGuide() { openHelpDocument(helpDocument(quickGuideFileName())); }

void MDI1::openWebPage(int which) { openGuideSection(QString::fromLatin1(kGuideSections[which])); }

void MDI1::showAbout()
{
    frmAbout about(this);
    about.exec();
    activateWindow();
    raise();
}

// ---------------------------------------------------------------- status bar

void MDI1::speedTest()
{
    runCommand(Command::RememberMapView);
    mapView.centralMeridian = 150;
    mapView.offsetX = -5000;
    mapView.offsetY = -1500;
    mapView.scale = 4000;
    QElapsedTimer clock;
    clock.start();
    setBusy(true);
    QWidget* kart = childWindow(QStringLiteral("main"));
    for (int i = 0; i < 100; ++i) {
        mapView.offsetX -= 50;
        kartN(false, true);
        if (kart)
            kart->repaint();
    }
    mapView.offsetX = -5000;
    kartN(false, true);
    if (kart)
        kart->repaint();
    setBusy(false);
    const double seconds = clock.nsecsElapsed() / 1e9;
    statusPanel(1)->setText(resText(3909) + formatNumber(seconds, QStringLiteral("0.00000")) + resText(3910));
}

void MDI1::switchLanguage()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    languageOffset = languageOffset == 0 ? 3000 : 0;
    taskCom(ApplyLanguage, 0);
    QApplication::restoreOverrideCursor();
}

void MDI1::stopMapKeyRepeat()
{
    if (auto* m = qobject_cast<main*>(childWindow(QStringLiteral("main"))))
        m->requestKeyRepeatStop();
}

bool MDI1::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* sw = qobject_cast<QMdiSubWindow*>(watched); sw && sw->widget() &&
        !isToolWindowName(sw->widget()->objectName())) {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::WindowStateChange:
            // The map's caption is the trip's path.
            keepDocumentTitleWhole(*sw, sw->widget()->objectName() == QLatin1String("main"));
            break;
        default:
            break;
        }
    }
    if (auto* sw = qobject_cast<QMdiSubWindow*>(watched);
        sw && sw->widget() && sw->widget()->objectName() == QLatin1String("main")) {
        // The map window never closes: its close box closes the open trip
        // (which asks to save it) once the click is over.
        if (event->type() == QEvent::Close) {
            event->ignore();
            if (tripHeader.count >= 0)
                QTimer::singleShot(0, this, [this] {
                    if (tripHeader.count >= 0)
                        taskCom(CloseTrip, 0);
                });
            return true;
        }
        // Minimised, restored or maximised, the map comes to the front: the
        // tool windows the View menu shows go back above it. Restored, it
        // has room for the map (once the sub-window has set its geometry).
        if (event->type() == QEvent::WindowStateChange) {
            QTimer::singleShot(0, this, &MDI1::raiseToolWindows);
            QTimer::singleShot(0, this, [this, map = QPointer<QMdiSubWindow>(sw)] {
                if (map)
                    keepMapUsable(*mdi_, *map);
            });
        }
        return QMainWindow::eventFilter(watched, event);
    }
    // A tool window's close box hides it; its View item follows. The
    // calculation window is asked itself: it ends a run before it hides.
    if (auto* sw = qobject_cast<QMdiSubWindow*>(watched); sw && event->type() == QEvent::Close && sw->widget()
        && isToolWindowName(sw->widget()->objectName()) && sw->widget()->objectName() != QLatin1String("frmberech")) {
        event->ignore();
        const QString n = sw->widget() ? sw->widget()->objectName() : QString();
        if (n == QLatin1String("frmInfo")) {
            QTimer::singleShot(0, this, [this] {
                if (action(QStringLiteral("mnuViewInfo"))->isChecked())
                    toggleInfoWindow();
            });
            return true;
        }
        const char* item = n == QLatin1String("litmap") ? "mnuViewLitmap" : n == QLatin1String("frmDB") ? "mnuViewDB" : nullptr;
        if (item)
            action(QString::fromLatin1(item))->setChecked(false);
        sw->hide();
        return true;
    }
    if (auto* sw = qobject_cast<QMdiSubWindow*>(watched);
        sw && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange) && sw->widget()
        && reportsWindowState(sw->widget()->objectName()) && sw->isVisible()) {
        // Maximised, a document window hides the small map and the info
        // window (their ticks stay); minimised or restored, it shows them
        // again in front of it as their View items say.
        followMaximisedDocumentSoon(true);
        if (event->type() == QEvent::WindowStateChange)
            QTimer::singleShot(0, this, &MDI1::raiseToolWindows);
    }
    // A maximised document window closed or hidden gives the tool windows
    // it hid back.
    if (auto* sw = qobject_cast<QMdiSubWindow*>(watched);
        sw && event->type() == QEvent::Hide && sw->widget() && reportsWindowState(sw->widget()->objectName()))
        followMaximisedDocumentSoon(false);
    const bool onStatus = watched == statusBar() || watched == statusFreeArea_ || panels_.contains(watched);
    const bool onToolbar = watched == tlbM
        || (watched->isWidgetType() && tlbM && tlbM->isAncestorOf(static_cast<QWidget*>(watched)));
    // The pointer over the status bar or the toolbar stops the map's key
    // repeat after its current step.
    if ((onStatus || onToolbar)
        && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter
            || event->type() == QEvent::HoverMove)) {
        stopMapKeyRepeat();
        if (onStatus && event->type() == QEvent::MouseMove) {
            auto* me = static_cast<QMouseEvent*>(event);
            statusPointerX_ = static_cast<QWidget*>(watched)->mapTo(statusBar(), me->position().toPoint()).x();
        }
    }
    // A press starts a click of its own.
    if (onStatus && event->type() == QEvent::MouseButtonPress)
        statusReleaseAfterDouble_ = false;
    if (onStatus && (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonRelease)) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint inBar = static_cast<QWidget*>(watched)->mapTo(statusBar(), me->position().toPoint());
        statusPointerX_ = inBar.x();
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The release of the double click's second press is part of
            // the double click, not a click that redraws the map (and
            // empties the panel the speed test writes its time into).
            statusReleaseAfterDouble_ = true;
            // Right of panel 6's right edge (its left plus its width) the
            // language switches; on the edge itself and left of it the
            // flat map runs the speed test.
            const QRect p6 = panels_[5]->geometry();
            if (statusPointerX_ > p6.left() + p6.width())
                switchLanguage();
            else if (flatMapView != 0)
                speedTest();
            return true;
        }
        if (statusReleaseAfterDouble_) {
            statusReleaseAfterDouble_ = false;
            return true;
        }
        kartN(false, true);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDI1::followMaximisedDocumentSoon(bool showTicked)
{
    // Once the window area has settled: a tool window activated over the
    // maximised window restores it for a moment, and the window area
    // maximises it again as soon as it is the active one again.
    followShowsTicked_ = followShowsTicked_ || showTicked;
    if (followPending_)
        return;
    followPending_ = true;
    QTimer::singleShot(0, this, [this] {
        followPending_ = false;
        const bool show = followShowsTicked_;
        followShowsTicked_ = false;
        followMaximisedDocument(show);
    });
}

bool MDI1::reportingDocumentMaximised() const
{
    for (QMdiSubWindow* sw : mdi_->subWindowList())
        if (sw->isVisible() && sw->isMaximized() && sw->widget() && reportsWindowState(sw->widget()->objectName()))
            return true;
    return false;
}

void MDI1::followMaximisedDocument(bool showTicked)
{
    const bool maximised = reportingDocumentMaximised();
    // Only the change counts: a tool window the user brings back over the
    // maximised window stays, however often that window resizes.
    if (maximised == documentMaximised_) {
        if (!maximised && showTicked)
            setToolWindows(0);
        return;
    }
    documentMaximised_ = maximised;
    // Hidden beside the maximised window, shown again after it: their View
    // items keep the user's ticks throughout. Shown again, they leave the
    // keyboard with the window the user works in (the map that took the
    // maximised state over, say).
    QMdiSubWindow* working = mdi_->activeSubWindow();
    setToolWindows(maximised ? 2 : 0);
    if (working && working->isVisible() && mdi_->activeSubWindow() != working)
        mdi_->setActiveSubWindow(working);
}

}  // namespace crv
