// The frame's own menu commands: the View menu's ticks and tool windows, the
// map kinds, the Window menu's arrangements, the Extras and Help menus, the
// popup preparation and the status bar's clicks. Commands that act on
// documents or windows of other subsystems go through MDI1::commands.
#include "frame/ui/MDI1.h"

#include "core/file_command_state.h"
#include "core/menu_icons.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/window_helpers.h"
#include "core/window_state.h"
#include "frame/frame_task.h"
#include "frame/startup_rules.h"
#include "frame/ui/child_windows.h"
#include "frame/ui/frmAbout.h"
#include "trip/file_menu.h"
#include "trip/recent_files.h"
#include "trip/trip_open.h"
#include "trip/trip_properties.h"
#include "trip/trip_save.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>

namespace crv {

namespace {

const char* const kTownItems[4] = {"mnuViewTownAll", "mnuViewTownAllP", "mnuViewTownImP", "mnuViewTownAir"};
const char* const kGeoNameItems[10] = {"mnuViewOceans", "mnuViewSeas", "mnuViewIslandNames", "mnuViewStreats",
                                       "mnuViewChannels", "mnuViewMarineChannels", "mnuViewGulfs",
                                       "mnuViewFjords", "mnuViewBays", "mnuViewNotes"};

// The web pages of the Help menu, German and English.
const char* const kWebPages[3][2] = {
    {"https://www.corvanta.example/de/", "https://www.corvanta.example/en/"},
    {"https://www.tessmark.example/de/", "https://www.tessmark.example/en/"},
    {"https://support.corvanta.example/de/", "https://support.corvanta.example/en/"},
};

// A help document: first in the program folder, then beside the program.
QString helpDocument(const QString& fileName)
{
    for (const QString& dir : {programFolder(), QCoreApplication::applicationDirPath()}) {
        const QString p = QDir(dir).filePath(fileName);
        if (QFileInfo::exists(p))
            return p;
    }
    return QDir(programFolder()).filePath(fileName);
}

}  // namespace

void MDI1::installHandlers()
{
    auto on = [this](const char* item, std::function<void()> f) { handlers_.insert(QString::fromUtf8(item), std::move(f)); };
    auto redrawOverlays = [this] { runCommand(QStringLiteral("drawOverlays")); };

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
        handlers_.insert(QStringLiteral("mnuFileLastF(%1)").arg(i), [i] { openRecentTrip(i); });

    // View: tool windows.
    on("mnuViewTm", [this] { showTripManager(); });
    on("mnuViewFP", [this] { runCommand(QStringLiteral("showTimetable")); });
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
        mnuExtraTag = QStringLiteral("0");
        showOptions();
    });

    // Map kinds.
    for (const char* item : {"mKF", "mnuKartRelief", "mnuKartEarth", "mnuKartEarthSlow"}) {
        const QString n = QString::fromLatin1(item);
        on(item, [this, n] { chooseMapKind(n); });
    }

    // Map.
    on("mnuExtraMakeBitmap", [this] { saveMapPicture(); });
    on("mnuKartZoom", [this] { toggleZoomTool(); });
    on("mnuKartVollb", [this] { showWholeMap(); });
    on("mnuKartSL", [this] { findCity(); });
    on("mnuKartRotat", [this] { runCommand(QStringLiteral("rotateGlobe")); });
    on("mnuKartPrint", [this] { runCommand(QStringLiteral("printMap")); });
    on("mnuKartOpt", [this] {
        mnuExtraTag = QStringLiteral("1");
        showOptions();
    });

    // Extras.
    on("mnuExtraDBneu", [this] { reloadDatabase(); });
    on("mnuExtraTmAll", [this] { showAllRows(); });
    on("mnuExtraTmOnlyP", [this] { showPortRowsOnly(); });
    on("mnuExtraTmAllSel", [this] { hideMarkedRows(); });
    on("mnuExtraTmC", [this] { chooseColumns(); });
    on("mnuExtraOpt", [this] { showOptions(); });
    on("mnuExtraCal", [this] { runCommand(QStringLiteral("showCalendar")); });
    on("mnuExtraSelectShip", [this] { runCommand(QStringLiteral("selectShipType")); });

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
        on(pk, [this, t] { action(t)->trigger(); });
    }
    const std::pair<const char*, const char*> enabledTwins[] = {
        {"pKBearbSelAll", "mnuBearbAll"}, {"pkBearbAllNot", "mnuBearbAllnot"},
    };
    for (const auto& [pk, twin] : enabledTwins) {
        const QString t = QString::fromUtf8(twin);
        on(pk, [this, t] {
            action(t)->setEnabled(true);
            action(t)->trigger();
        });
    }
    for (int i = 0; i < 7; ++i) {
        const QString t = QStringLiteral("mnuBearbSelectI(%1)").arg(i);
        handlers_.insert(QStringLiteral("pkBearbSelectI(%1)").arg(i), [this, t] {
            action(t)->setEnabled(true);
            action(t)->trigger();
        });
    }
    on("pKbearbSel", [this] {
        action(QStringLiteral("mnuBearbselect"))->setEnabled(true);
        runCommand(QStringLiteral("updateSelectMenu"));
        for (int i = 0; i < 7; ++i)
            action(QStringLiteral("pkBearbSelectI(%1)").arg(i))
                ->setEnabled(action(QStringLiteral("mnuBearbSelectI(%1)").arg(i))->isEnabled());
    });
    on("pknewFinish", [this] { finishInsertMode(); });
    on("pknewAb", [this] { finishInsertMode(); });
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
                a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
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
    runCommand(QStringLiteral("prepareHiddenPlaces"));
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
    for (const char* m : {"prepareEditMenu", "prepareCalcMenu"})
        runCommand(QString::fromLatin1(m));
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
        {"pkEinf", "mnuBearbEinf"}, {"pkWPe", "mnuBearbWPe"}};
    for (const auto& [pk, twin] : mirrors)
        action(QString::fromUtf8(pk))->setEnabled(action(QString::fromUtf8(twin))->isEnabled());

    const QString active = activeDocumentName();
    const bool mapActive = active == QLatin1String("main");
    if (mapActive) {
        for (const char* item : {"pkaktWps", "pkAktP", "pkZoom", "pkaktWPkd"})
            action(QString::fromLatin1(item))->setVisible(true);
        action(QStringLiteral("pkZoom"))->setEnabled(action(QStringLiteral("mnuKartZoom"))->isEnabled());
        action(QStringLiteral("pkaktWps"))->setEnabled(selectionCount >= 1);
        action(QStringLiteral("pkTmEig"))->setEnabled(selectionCount >= 1 && calcRunning == 0);
        action(QStringLiteral("pkWPeMM"))->setEnabled(action(QStringLiteral("mnuBearbWPeMM"))->isEnabled());
        action(QStringLiteral("pKbearbSel"))->setEnabled(false);
    } else {
        action(QStringLiteral("pkWPeMM"))->setEnabled(false);
        action(QStringLiteral("pkTmEig"))->setEnabled(calcRunning == 0);
        for (const char* item : {"pkAktP", "pkZoom", "pkaktWPkd"})
            action(QString::fromLatin1(item))->setVisible(false);
        action(QStringLiteral("pKbearbSel"))->setEnabled(true);
        action(QStringLiteral("pkTmEig"))->setVisible(active != QLatin1String("insertTripManager"));
    }
    if (action(QStringLiteral("pKbearbSel"))->isEnabled())
        runCommand(QStringLiteral("pKbearbSel"));
    runCommand(QStringLiteral("prepareGeoNameEdit"));
    action(QStringLiteral("lin57"))->setVisible(action(QStringLiteral("pknewFinish"))->isVisible());
}

void MDI1::setViewMenuChecks() { runCommand(QStringLiteral("setViewMenuChecks")); }

// ---------------------------------------------------------------- tool windows

void MDI1::toggleCalcWindow()
{
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("frmberech"));
    QAction* a = action(QStringLiteral("mnuViewBerstat"));
    if (!sw)
        return;
    if (!tickedByMenu_)
        a->setChecked(!a->isChecked());
    if (a->isChecked())
        sw->show();
    else
        KillDOCK(sw->widget());
}

void MDI1::toggleDatabase()
{
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("frmDB"));
    QAction* a = action(QStringLiteral("mnuViewDB"));
    if (!sw)
        return;
    // Reached from the menu the tick is already toggled; from elsewhere not.
    if (!tickedByMenu_)
        a->setChecked(!sw->isVisible());
    if (a->isChecked()) {
        sw->show();
        sw->raise();
    } else {
        KillDOCK(sw->widget());
        raise();
    }
}

void MDI1::toggleSmallMap()
{
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("litmap"));
    QAction* a = action(QStringLiteral("mnuViewLitmap"));
    if (!sw)
        return;
    if (!tickedByMenu_)
        a->setChecked(!a->isChecked());
    if (a->isChecked()) {
        sw->show();
        placeSmallMap();
    } else {
        KillDOCK(sw->widget());
        tmResize->start();
    }
    if (QMdiSubWindow* m = subWindowOf(QStringLiteral("main")))
        m->widget()->setFocus();
}

void MDI1::toggleInfoWindow()
{
    QAction* a = action(QStringLiteral("mnuViewInfo"));
    if (!tickedByMenu_)
        a->setChecked(!a->isChecked());
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("frmInfo"));
    if (a->isChecked()) {
        if (!sw) {
            sw = addChild(new frmInfo, true);
            sw->resize(260, 200);
            sw->move(0, 0);
        }
        sw->show();
    } else if (sw) {
        // The info window starts afresh at every showing.
        mdi_->removeSubWindow(sw);
        sw->widget()->deleteLater();
        sw->deleteLater();
    }
}

void MDI1::showTripManager()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget* map = childWindow(QStringLiteral("main"));
    const QString caption = resText(1344) + getFileName(map ? map->windowTitle() : QString());
    QAction* item = action(QStringLiteral("mnuFenst1"));
    if (menuIcon(item->text()) && item->text() != caption)
        renameMenuIcon(item->text(), caption, 177, 128);
    item->setText(caption);
    item->setVisible(true);
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("frmTrpM"));
    if (!sw)
        sw = addChild(new frmTrpM, false);
    sw->widget()->setWindowTitle(caption);
    sw->show();
    QApplication::restoreOverrideCursor();
}

void MDI1::reloadDatabase()
{
    setBusy(true);
    runCommand(QStringLiteral("loadPlaceDatabase"));
    runCommand(QStringLiteral("rebuildDatabaseLists"));
    runCommand(QStringLiteral("drawOverlays"));
    setBusy(false);
}

// ---------------------------------------------------------------- windows

void MDI1::arrangeStandard()
{
    const QSize area = mdi_->viewport()->size();
    const int W = area.width();
    const int H = area.height();
    auto sw = [this](const char* n) -> QMdiSubWindow* {
        QMdiSubWindow* s = subWindowOf(QString::fromLatin1(n));
        return s && s->isVisible() ? s : nullptr;
    };
    QMdiSubWindow* map = subWindowOf(QStringLiteral("main"));
    QMdiSubWindow* T = sw("frmTrpM");
    QMdiSubWindow* I = sw("insertTripManager");
    QMdiSubWindow* P = sw("frmFpM");
    QMdiSubWindow* F = sw("frmFuelC");
    auto restore = [](QMdiSubWindow* s) {
        if (s && (s->isMaximized() || s->isMinimized()))
            s->showNormal();
    };
    auto place = [](QMdiSubWindow* s, int x, int y, int w, int h) {
        if (s)
            s->setGeometry(x, y, std::max(w, 1), std::max(h, 1));
    };
    // The trip manager is made just wide enough for its first four columns.
    auto managerWidth = [W](QMdiSubWindow* m) {
        const int g = m->width() - m->widget()->width() + m->widget()->sizeHint().width() + twipsToPixels(200);
        return std::clamp(g, 200, std::max(200, W / 2));
    };
    auto managerCase = [&](QMdiSubWindow* m, int top, int height) {
        const int g = managerWidth(m);
        place(m, 0, top, g, height);
        const int wt = m->width();
        place(map, wt, top, W - wt, height);
    };
    if (T && P && F) {
        for (auto* s : {T, P, F, map}) restore(s);
        place(F, 0, 0, W, H / 4);
        place(P, 0, H / 4, W, H / 4);
        managerCase(T, H / 2, H / 2);
    } else if (I && P && F) {
        for (auto* s : {I, P, F, map}) restore(s);
        place(F, 0, 0, W, H / 4);
        place(P, 0, H / 4, W, H / 4);
        managerCase(I, H / 2, H / 2);
    } else if (P && F) {
        for (auto* s : {P, F, map}) restore(s);
        if (tripHeader.count > 0) {
            place(F, 0, 0, W, int(0.333 * H));
            place(P, 0, int(0.333 * H), W, int(0.333 * H));
            place(map, 0, int(0.666 * H), W, int(0.333 * H));
        } else {
            place(F, 0, 0, W, H / 2);
            place(P, 0, H / 2, W, H / 2);
            if (map)
                map->lower();
        }
    } else if (T && P) {
        for (auto* s : {T, P, map}) restore(s);
        place(P, 0, 0, W, H / 4);
        managerCase(T, H / 4, int(0.75 * H));
    } else if (T && F) {
        for (auto* s : {T, F, map}) restore(s);
        place(F, 0, 0, W, H / 4);
        managerCase(T, H / 4, int(0.75 * H));
    } else if (P) {
        for (auto* s : {P, map}) restore(s);
        place(P, 0, 0, W, H / 2);
        place(map, 0, H / 2, W, H / 2);
    } else if (F) {
        for (auto* s : {F, map}) restore(s);
        place(F, 0, 0, W, H / 2);
        place(map, 0, H / 2, W, H / 2);
    } else if (T && I) {
        for (auto* s : {T, I, map}) restore(s);
        place(T, 0, 0, W / 2, H / 2);
        place(I, W / 2, 0, W / 2, H / 2);
        place(map, 0, H / 2, W, H / 2);
    } else if (T) {
        for (auto* s : {T, map}) restore(s);
        managerCase(T, 0, H);
    } else if (I) {
        for (auto* s : {I, map}) restore(s);
        place(I, 0, 0, W / 2, H);
        place(map, W / 2, 0, W / 2, H);
    }
    if (!T && !I && !P && !F && map) {
        map->showMaximized();
        mdi_->setActiveSubWindow(map);
        map->raise();
    }
    for (const char* n : {"litmap", "frmberech", "frmDB", "frmInfo"})
        if (QMdiSubWindow* sw = subWindowOf(QString::fromLatin1(n)); sw && sw->isVisible())
            sw->raise();
}

void MDI1::cascadeOrTile(int how)
{
    for (const char* n : {"frmTrpM", "insertTripManager", "main"})
        if (QMdiSubWindow* s = subWindowOf(QString::fromLatin1(n)); s && (s->isMaximized() || s->isMinimized()))
            s->showNormal();
    if (how == 0) {
        mdi_->cascadeSubWindows();
        return;
    }
    // Side by side (1) or one above the other (2): only the document windows.
    QList<QMdiSubWindow*> docs;
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (s->isVisible() && !(s->windowFlags() & Qt::WindowCloseButtonHint && s->widget()
                                && QStringList{QStringLiteral("litmap"), QStringLiteral("frmberech"),
                                               QStringLiteral("frmDB"), QStringLiteral("frmInfo")}
                                       .contains(s->widget()->objectName())))
            docs.append(s);
    if (docs.isEmpty())
        return;
    const QSize area = mdi_->viewport()->size();
    const int n = int(docs.size());
    for (int i = 0; i < n; ++i) {
        if (how == 1)
            docs[i]->setGeometry(i * area.width() / n, 0, area.width() / n, area.height());
        else
            docs[i]->setGeometry(0, i * area.height() / n, area.width(), area.height() / n);
    }
}

void MDI1::bringToFront(const QString& window)
{
    if (QMdiSubWindow* s = subWindowOf(window)) {
        mdi_->setActiveSubWindow(s);
        s->raise();
    }
}

void MDI1::placeSmallMap()
{
    QMdiSubWindow* sw = subWindowOf(QStringLiteral("litmap"));
    if (!sw)
        return;
    if (!sw->isVisible() && action(QStringLiteral("mnuViewLitmap"))->isChecked() && loaded_)
        sw->show();
    const QSize area = mdi_->viewport()->size();
    sw->move(std::max(0, area.width() - sw->width()), std::max(0, area.height() - sw->height()));
    sw->raise();
}

// ---------------------------------------------------------------- help

void MDI1::showHelpContents()
{
    const QString name = languageOffset == 0 ? QStringLiteral("help/index.html") : QStringLiteral("help/index_en.html");
    shellOpen(helpDocument(name));
}

void MDI1::openShortGuide() { shellOpen(helpDocument(quickGuideFileName())); }

void MDI1::openWebPage(int which) { shellOpen(QString::fromLatin1(kWebPages[which][languageOffset == 0 ? 0 : 1])); }

void MDI1::showAbout()
{
    frmAbout about(this);
    about.exec();
    activateWindow();
    raise();
}

// ---------------------------------------------------------------- status bar

void MDI1::switchLanguage()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    languageOffset = languageOffset == 0 ? 3000 : 0;
    taskCom(ApplyLanguage, 0);
    QApplication::restoreOverrideCursor();
}

bool MDI1::eventFilter(QObject* watched, QEvent* event)
{
    // A tool window's close box hides it; its View item follows.
    if (auto* sw = qobject_cast<QMdiSubWindow*>(watched); sw && event->type() == QEvent::Close) {
        event->ignore();
        const QString n = sw->widget() ? sw->widget()->objectName() : QString();
        if (n == QLatin1String("frmInfo")) {
            QTimer::singleShot(0, this, [this] {
                if (action(QStringLiteral("mnuViewInfo"))->isChecked())
                    toggleInfoWindow();
            });
            return true;
        }
        const char* item = n == QLatin1String("litmap") ? "mnuViewLitmap"
                          : n == QLatin1String("frmDB") ? "mnuViewDB"
                          : n == QLatin1String("frmberech") ? "mnuViewBerstat" : nullptr;
        if (item)
            action(QString::fromLatin1(item))->setChecked(false);
        sw->hide();
        return true;
    }
    const bool onStatus = watched == statusBar() || watched == statusFreeArea_ || panels_.contains(watched);
    if (onStatus && (event->type() == QEvent::MouseButtonDblClick || event->type() == QEvent::MouseButtonRelease)) {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint inBar = static_cast<QWidget*>(watched)->mapTo(statusBar(), me->position().toPoint());
        if (event->type() == QEvent::MouseButtonDblClick) {
            const int right6 = panels_[5]->geometry().right();
            if (inBar.x() > right6)
                switchLanguage();
            else if (flatMapView != 0)
                runCommand(QStringLiteral("speedTest"));
            return true;
        }
        kartN(false, true);
    }
    if (watched == statusBar() && event->type() == QEvent::MouseMove) {
        if (QWidget* m = childWindow(QStringLiteral("main")))
            m->setProperty("tag", QStringLiteral("AUS"));
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace crv
