/*
 * Answers the trip code's requests to the main window by turning them into frame commands, changes
 * to menu actions and lookups of windows by object name. The constructor puts lambdas holding this
 * object into the shared tripPeers() handlers and the destructor empties them, so the handlers
 * work only during the bridge's life. Map, undo and dialog work goes through run() to the frame's
 * command table; menu states and captions are set on the frame's actions directly. A window may be
 * absent at any call, so each lookup is tested, whereas the named actions have to exist in the
 * frame.
 */
#include "frame/ui/frame_trip_bridge.h"

#include "core/change_notifier.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/window_helpers.h"
#include "core/window_state.h"
#include "frame/frame_task.h"
#include "frame/startup_rules.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/trip_manager_windows.h"
#include "map/ui/map_window.h"
#include "routecalc/route_engine.h"
#include "trip/trip_peers.h"
#include "trip/trip_properties.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace crv {

// Each assignment replaces the handler that stood there, and the destructor empties the whole set,
// so one bridge at a time can serve the trip code.
FrameTripBridge::FrameTripBridge(MDI1& frame) : f_(frame)
{
    // The subsystems behind these install their commands in the frame.
    TripPeerHandlers& p = tripPeers().handlers;
    p.printWaypointList = [this](bool insertTrip) {
        run(insertTrip ? Command::PrintInsertWaypointList : Command::PrintWaypointList);
    };
    // A trip opened, created or closed: its undo history, a run still on
    // and the results of the last calculation (its computed route, the
    // continue marker) go.
    p.resetTripUndo = [this] {
        run(Command::ResetTripUndo);
        routeCalc().tripReplaced();
    };
    p.showShipTypeCheck = [this] { run(Command::ShipTypeCheck); };
    p.refreshDatabaseLists = [this] { run(Command::RebuildDatabaseLists); };
    // The dialog works on the exchange block propertiesHeader.
    p.editProperties = [this](DocumentHeader&) {
        // The header passed in is ignored: the caller has to fill propertiesHeader beforehand and
        // read the result from there.
        const bool available = f_.commands.installed(Command::PropertiesDialog);
        run(Command::PropertiesDialog);
        // True means accepted. A title equal to propertiesCancelledTitle, in upper or lower case,
        // counts as a cancel, and without an installed dialog the answer is false whatever the
        // title holds.
        return available && propertiesHeader.title.compare(propertiesCancelledTitle, Qt::CaseInsensitive) != 0;
    };
}

// Empties the complete set, so that no handler is left with a pointer to the destroyed bridge.
FrameTripBridge::~FrameTripBridge() { tripPeers().handlers = {}; }

void FrameTripBridge::run(Command command) const { f_.commands.run(command); }

void FrameTripBridge::rememberMapView() { run(Command::RememberMapView); }
void FrameTripBridge::redrawMapBase(bool flat, std::vector<GeoPoint> trip)
{
    // The globe is placed before the draw command so that the drawing starts from the new
    // position. Without a map window the trip points are dropped, yet the command still runs.
    if (main* m = f_.mapWindow())
        m->placeGlobeForTrip(std::move(trip));
    run(flat ? Command::DrawBaseMap : Command::DrawGlobe);
}
void FrameTripBridge::redrawMapAfterFailedRead() { f_.kartN(false, true); }
void FrameTripBridge::hideWaypointMarker() { run(Command::HideWaypointMarker); }

void FrameTripBridge::setMapCaption(const QString& caption)
{
    // The title has to be set first: mapWindowItemText() reads it back from the window, so the
    // other order would give the menu item the old caption.
    if (QWidget* m = f_.childWindow(QStringLiteral("main")))
        m->setWindowTitle(caption);
    f_.action(QStringLiteral("mnuFenstK"))->setText(mapWindowItemText());
}

QString FrameTripBridge::mapCaption() const
{
    QWidget* m = f_.childWindow(QStringLiteral("main"));
    // Without a map window the caption is an empty string, and the menu text is then built from
    // that.
    return m ? m->windowTitle() : QString();
}

void FrameTripBridge::bringMapToFront()
{
    if (QMdiSubWindow* m = f_.subWindowOf(QStringLiteral("main"))) {
        f_.mdiArea()->setActiveSubWindow(m);
        m->raise();
        // The map comes before the other document windows, not before the
        // tool windows (an active map is not activated again, so nothing
        // else puts them back in front).
        f_.raiseToolWindows();
    }
}

void FrameTripBridge::ensureTripLinesShown()
{
    QAction* way = f_.action(QStringLiteral("mnuViewWay"));
    QAction* circles = f_.action(QStringLiteral("mnuViewWaypCircle"));
    // The way is switched on only when both displays are off; circles shown alone are enough and
    // stay as they are.
    if (!way->isChecked() && !circles->isChecked())
        way->setChecked(true);
}

// setChecked emits toggled but not triggered, so code connected to triggered does not run from
// here.
void FrameTripBridge::hideComputedRoute() { f_.action(QStringLiteral("mnuViewBerWay"))->setChecked(false); }

void FrameTripBridge::hideCalcOutput()
{
    QAction* a = f_.action(QStringLiteral("mnuViewBerstat"));
    // The check mark decides whether there is anything to close: with the item unchecked, the
    // window is not even looked up.
    if (a->isChecked()) {
        a->setChecked(false);
        if (QMdiSubWindow* sw = f_.subWindowOf(QStringLiteral("frmberech")))
            f_.KillDOCK(sw->widget());
    }
}

void FrameTripBridge::setBusy(bool on)
{
    // The qualification matters: a plain setBusy(on) would call this method again without end.
    crv::setBusy(on);
    if (on)
        return;
    // A window brought in front while the busy windows took no input (the
    // map after a trip was opened again) gets the keyboard now, where it
    // stayed with the frame.
    QMdiSubWindow* front = f_.mdiArea()->activeSubWindow();
    // The keyboard is moved only while the frame is the active window, so it is not taken from a
    // dialog, and only when the focus lies outside the document area. No focus at all counts as
    // outside; a field inside a document window keeps it.
    QWidget* focus = QApplication::focusWidget();
    if (front && front->widget() && f_.isActiveWindow() && (!focus || !f_.mdiArea()->isAncestorOf(focus)))
        front->widget()->setFocus(Qt::OtherFocusReason);
}
bool FrameTripBridge::isCalculationRunning() const { return calcRunning != 0; }
void FrameTripBridge::refreshCommandState() { f_.tlbC(); }
void FrameTripBridge::setStatusText(const QString& text) { f_.statusPanel(1)->setText(text); }
void FrameTripBridge::arrangeStandard() { f_.arrangeStandard(); }

void FrameTripBridge::tripOpenedMenus()
{
    // These seven items are the same ones tripClosedMenus() disables, so a change to one list
    // belongs in the other too.
    for (const char* item : {"mnuViewTm", "mnuViewWay", "mnuViewWaypCircle", "mnuBerechStart", "mnufileClose",
                             "mnuFileTrpsave", "mnuFileTrpsaveas"})
        f_.action(QString::fromLatin1(item))->setEnabled(true);
    f_.action(QStringLiteral("mnuFenstK"))->setText(mapWindowItemText());
}

void FrameTripBridge::tripClosedMenus()
{
    for (const char* item : {"mnuViewTm", "mnuViewWay", "mnuViewWaypCircle", "mnuBerechStart", "mnufileClose",
                             "mnuFileTrpsave", "mnuFileTrpsaveas"})
        f_.action(QString::fromLatin1(item))->setEnabled(false);
    // Hidden rather than disabled, because it stands for a window; tripOpenedMenus() does not show
    // it again.
    f_.action(QStringLiteral("mnuFenst1"))->setVisible(false);
    f_.action(QStringLiteral("mnuFenstK"))->setText(mapWindowItemText());
}

void FrameTripBridge::setMapInsertModeUi(bool on)
{
    f_.action(QStringLiteral("pknewFinish"))->setVisible(on);
    f_.action(QStringLiteral("lin57"))->setVisible(on);
    if (QAction* b = f_.toolbarButton(53))
        b->setChecked(on);
}

void FrameTripBridge::setPropertiesEnabled(bool on) { f_.action(QStringLiteral("mnuFileEig"))->setEnabled(on); }
void FrameTripBridge::setPrintEnabled(bool on) { f_.action(QStringLiteral("mnuFilePrint"))->setEnabled(on); }
void FrameTripBridge::setInsertWaypointsEnabled(bool on) { f_.action(QStringLiteral("mnuBearbWPe"))->setEnabled(on); }
void FrameTripBridge::setInsertFromFileEnabled(bool on) { f_.action(QStringLiteral("mnuBearbEinfD"))->setEnabled(on); }
void FrameTripBridge::setCloseEnabled(bool on) { f_.action(QStringLiteral("mnufileClose"))->setEnabled(on); }

bool FrameTripBridge::isTripManagerLoaded() const { return isFormLoaded(QStringLiteral("frmTrpM")); }
bool FrameTripBridge::isInsertTripManagerLoaded() const { return isFormLoaded(QStringLiteral("insertTripManager")); }

ActiveWindow FrameTripBridge::activeWindow() const
{
    // The names are compared exactly, including case. A name not listed here, an empty one too,
    // gives Other.
    const QString n = f_.activeDocumentName();
    if (n == QLatin1String("main"))
        return ActiveWindow::Map;
    if (n == QLatin1String("frmTrpM"))
        return ActiveWindow::TripManager;
    if (n == QLatin1String("insertTripManager"))
        return ActiveWindow::InsertTripManager;
    if (n == QLatin1String("frmFpM"))
        return ActiveWindow::Timetable;
    if (n == QLatin1String("frmFuelC"))
        return ActiveWindow::FuelTable;
    return ActiveWindow::Other;
}

bool FrameTripBridge::isTimetableWindowLoaded() const { return isFormLoaded(QStringLiteral("frmFpM")); }

void FrameTripBridge::showTripManagerCaption(const QString& caption)
{
    // The task runs before the lookup so that a trip manager it brings up gets the caption as
    // well. If there is still no window, the caption is dropped.
    f_.taskCom(ShowTripManager, 0);
    if (QWidget* tm = f_.childWindow(QStringLiteral("frmTrpM")))
        tm->setWindowTitle(caption);
}

void FrameTripBridge::setInsertTripManagerCaption(const QString& caption)
{
    if (QWidget* tm = f_.childWindow(QStringLiteral("insertTripManager")))
        tm->setWindowTitle(caption);
    // The menu item takes the caption even when the window is not loaded.
    f_.action(QStringLiteral("mnufenst2"))->setText(caption);
}


void FrameTripBridge::unloadTripManager(bool insertTrip)
{
    // There are two ways to remove the window. A registered frmTrpM closes itself; otherwise a
    // subwindow of that name is taken apart here. The menu item is hidden and the frame told in
    // either case, even when nothing was found.
    const QString name = insertTrip ? QStringLiteral("insertTripManager") : QStringLiteral("frmTrpM");
    if (auto* tm = programObjectAs<frmTrpM>(name)) {
        // Its close steps (widths into the trip, marks cleared, the
        // insert-from trip discarded) without a second save question.
        tm->unloadForTripClose();
    } else if (QMdiSubWindow* sw = f_.subWindowOf(name)) {
        // Let go of at once: it follows no change from here on.
        unregisterProgramObject(name);
        // The subwindow leaves the area at once, but both objects are deleted later, so an event
        // handler of theirs that is still on the stack can return first.
        f_.mdiArea()->removeSubWindow(sw);
        sw->widget()->deleteLater();
        sw->deleteLater();
    }
    f_.action(insertTrip ? QStringLiteral("mnufenst2") : QStringLiteral("mnuFenst1"))->setVisible(false);
    f_.tripManagerClosed();
}

void FrameTripBridge::closeInsertTripManager()
{
    // This is an ordinary close that passes through the close event and can be refused there,
    // unlike the removal in unloadTripManager().
    if (QMdiSubWindow* sw = f_.subWindowOf(QStringLiteral("insertTripManager")))
        sw->close();
}

void FrameTripBridge::showInsertTripManager() { openTripManager(f_, TripGridRole::InsertFromTrip); }

// checkPrinter() reports success as 0, hence the comparison.
bool FrameTripBridge::printerAvailable() { return checkPrinter() == 0; }
void FrameTripBridge::prepareFileMenu() { f_.refreshFileMenu(); }

QString FrameTripBridge::mapWindowItemText() const
{
    return mapWindowItemCaption(mapCaption());
}

}  // namespace crv
