// The route calculation in the frame: the calculation menu (its states when
// it opens, start and continue through the settings dialog, the removal of
// warning points), and what the calculation window and the run ask of the
// map, the trip manager and the frame.
#include "frame/ui/calc_window_wiring.h"

#include "trip/edit_undo.h"
#include "trip/trip_peers.h"

#include "core/change_notifier.h"
#include "core/error_report.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/twips.h"
#include "core/window_state.h"
#include "frame/frame_command.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/child_windows.h"
#include "frame/ui/document_titles.h"
#include "map/ui/map_kind.h"
#include "map/ui/map_window.h"
#include "map/ui/overview_map.h"
#include "routecalc/calc_commands.h"
#include "routecalc/calc_markers.h"
#include "routecalc/calc_window_layouts.h"
#include "routecalc/route_engine.h"
#include "routecalc/run_preparation.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <memory>

namespace crv {


namespace {

main* mapWindow() { return programObjectAs<main>(WindowName::map); }

frmTrpM* tripManager() { return programObjectAs<frmTrpM>(WindowName::tripManager); }

OverviewMap* smallMap()
{
    litmap* w = programObjectAs<litmap>(WindowName::smallMap);
    return w ? w->overview() : nullptr;
}

// Whether row `row` (1-based) of the trip manager's grid is wholly in sight.
bool rowInSight(frmTrpM& tm, int row)
{
    QTableView* g = tm.grid();
    const int y = g->rowViewportPosition(row - 1);
    return y >= 0 && y + g->rowHeight(row - 1) <= g->viewport()->height();
}

// Scrolls the trip manager so that row `row` is its first row shown, unless
// the row is in sight already; the current cell stays.
void showRowAtTop(frmTrpM& tm, int row)
{
    if (row < 1 || row > tm.model()->waypointCount() || tm.grid()->isRowHidden(row - 1) || rowInSight(tm, row))
        return;
    tm.grid()->scrollTo(tm.model()->index(row - 1, 1), QAbstractItemView::PositionAtTop);
}

// The run's current row: light blue in the trip manager (a hidden row is not
// coloured), shown at the top when the grid is to follow the run.
void markRunRow(int row)
{
    frmTrpM* tm = tripManager();
    if (!tm)
        return;
    if (row >= 1 && row <= tripHeader.count && size_t(row) < tripWaypoints.size() && tripWaypoints[size_t(row)].hidden)
        return;
    tm->model()->setRunRow(row);
    if (calcSettings.scrollTripManager)
        showRowAtTop(*tm, row);
}

bool showSettingsDialog(MDI1& f)
{
    frmBerechnOpt dialog(&f);
    dialog.exec();
    return !actionCancelled;
}

void hideFuelMarkers()
{
    if (main* map = mapWindow()) {
        for (FuelMarker& m : map->fuelMarkers)
            m = FuelMarker{};
        map->stopFuelMarkers();
        map->update();
    }
}

// Start and continue: the settings, the rates from the ship model when asked,
// then the window prepared and shown.
void prepareRun(MDI1& f, bool continued)
{
    if (calcRunning != 0)
        return;
    CalcMarkers& m = calcMarkers();
    m.continueAt = continued ? m.lastLegStart : int16_t(0);
    if (!showSettingsDialog(f)) {
        if (continued)
            m.continueAt = 0;
        actionCancelled = false;
        return;
    }
    const bool model = currentShip.calcSpecCons != 0
                       && (continued || (calcSettings.preferFromTrip != 0 && calcSettings.fuelCalc != 0));
    if (model) {
        f.action(QStringLiteral("mnuBerechFuelC"))->setEnabled(true);
        if (!calcSpecificConsumption(true)) {
            actionCancelled = false;
            return;
        }
    }
    QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmberech"));
    auto* calc = qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech")));
    if (!sw || !calc)
        return;
    if (!sw->isVisible()) {
        sw->show();
        sw->raise();
    }
    calc->startroutine();
    // A new run draws its route: the View item that shows it is offered and ticked.
    if (!continued) {
        QAction* route = f.action(QStringLiteral("mnuViewBerWay"));
        route->setEnabled(true);
        route->setChecked(true);
        f.commands.run(Command::DrawOverlays);
    }
    if (calc->cmdStart()->isEnabled())
        calc->cmdStart()->setFocus(Qt::OtherFocusReason);
    f.action(QStringLiteral("mnuViewBerstat"))->setChecked(true);
}

void updateCalcMenu(MDI1& f)
{
    auto set = [&f](const char* item, bool on) { f.action(QString::fromLatin1(item))->setEnabled(on); };
    auto* calc = qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech")));
    const bool start = tripHeader.count >= 2 && calcRunning == 0;
    set("mnuBerechStart", start);
    // Continuing from the last leg is for a run that is over: a run that
    // waits goes on with its window's Fortfahren, and a continued set-up
    // under it would cut back the track it draws and take out the rows it
    // steps along.
    set("mnuBerechWeiter", calcTrackValid != 0 && calcRunning == 0 && !(calc && calc->cmdPause()->isEnabled()));
    set("mnuKartNeu", calcRunning == 0);
    bool markers = false;
    if (main* map = mapWindow())
        for (const FuelMarker& m : map->fuelMarkers)
            markers = markers || m.visible;
    set("mnuBerechResetWarnP", tripHeader.count >= 0 || markers);
    set("mnuBerechDist", start);
    const bool timetable = tripHeader.count >= 1 && timetableHeader.count >= 1;
    set("mnuBerechBrennStCalc", timetable);
    f.action(QStringLiteral("mnuBerechBrennStCalc"))->setVisible(true);
    // Noon positions go in among the rows: not under a run that waits,
    // whose legs are counted by their rows.
    set("mnuBerechGetMP", timetable && calcRunning == 0);
    set("mnuBerechFuelC", start);
}

void resetWarningPoints(MDI1& f)
{
    if (tripHeader.count >= 1 && removeCalcPoints() > 0) {
        if (frmTrpM* tm = tripManager())
            tm->tabRefr(false, true);
    }
    hideFuelMarkers();
    if (!f.tags.warningPointsWithoutRedraw) {
        if (main* map = mapWindow())
            map->mapn(0);
    }
    f.tags.warningPointsWithoutRedraw = false;
    // The status bar's waypoint count and the commands follow the trip.
    f.tlbC();
}

void installWindowHooks(MDI1& f, frmberech& calc)
{
    MDI1* frame = &f;
    QPointer<frmberech> window(&calc);
    CalcWindowHooks& h = calc.hooks;
    h.statusText = [frame](const QString& text) {
        if (QLabel* panel = frame->statusPanel(1))
            panel->setText(text);
    };
    h.refreshCommandState = [frame] { frame->tlbC(); };
    h.hideWindow = [frame, window] {
        if (window)
            frame->KillDOCK(window);
        frame->action(QStringLiteral("mnuViewBerstat"))->setChecked(false);
    };
    h.enableMapZoom = [frame](bool on) { frame->action(QStringLiteral("mnuKartZoom"))->setEnabled(on); };
    h.placeWaypointMarker = [] {
        if (main* map = mapWindow())
            map->taskCom(7);
    };
    h.mapKey = [](bool up, int key, int shift) {
        if (main* map = mapWindow())
            map->frmKeyDo(up, int16_t(key), int16_t(shift));
    };
    h.targetMarker = [](std::optional<GeoPoint> at, bool red) {
        if (main* map = mapWindow())
            map->setCalculationMarker(at, red);
    };
    h.resetTripResults = [frame] { frame->taskCom(ResetTripResults, 0); };
    h.specificConsumption = [] { calcSpecificConsumption(false); };
    h.frameArea = [frame] { return frame->mdiArea()->viewport()->size(); };
    h.placeWindow = [frame](const QSize&) {
        QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmberech"));
        if (!sw || !sw->widget())
            return;
        // The frame's title and border around the window, where the user
        // put it.
        sw->adjustSize();
        QRect outer(sw->pos(), sw->size());
        const QSize area = frame->mdiArea()->viewport()->size();
        if (outer.right() >= area.width())
            outer.moveLeft(std::max(0, area.width() - outer.width()));
        if (outer.bottom() >= area.height())
            outer.moveTop(std::max(0, area.height() - outer.height()));
        sw->setGeometry(outer);
    };
    // The run's row shown again in its own colours.
    h.renderRow = [](int row) {
        if (frmTrpM* tm = tripManager(); tm && tm->model()->runRow() == row)
            tm->model()->setRunRow(0);
    };
    h.markRow = [](int row) { markRunRow(row); };

    // What the run itself asks of the map and the trip manager.
    RouteCalcHooks& r = routeCalc().hooks;
    r.centreMap = [](GeoPoint p) {
        if (main* map = mapWindow())
            map->getZentrus(p.lon, p.lat);
    };
    r.keepMapView = [] {
        if (main* map = mapWindow())
            map->taskCom(10);
    };
    // The track grows on the small map and on the flat map piece by piece;
    // the globe redraws its overlays at most five times a second.
    auto redrawn = std::make_shared<QElapsedTimer>();
    r.trackPoint = [frame, redrawn](const CalcTrackPoint& p) {
        calcTrackValid = -1;
        // The small map draws every point, whatever the map's View menu says.
        if (OverviewMap* small = smallMap())
            small->plotCalculationStep(float(p.point.lon), float(p.point.lat), routeCalc().trackColor);
        main* map = mapWindow();
        if (!map)
            return;
        if (!isGlobe()) {
            if (frame->action(QStringLiteral("mnuViewBerWay"))->isChecked())
                map->drawCalculationPiece(p.joinFrom, p.point, routeCalc().trackColor, p.trackIndex);
            return;
        }
        if (redrawn->isValid() && redrawn->elapsed() < 200)
            return;
        redrawn->start();
        map->detail(0);
    };
    // A warning or dead point goes in through the common insertion; the trip
    // manager then shows its row.
    r.insertWarningPoint = [](const TripWaypoint& point) {
        const int before = tripHeader.count;
        const bool in = insertCalcPointDirectly(point);
        if (in && tripHeader.count == before + 1)
            if (frmTrpM* tm = tripManager())
                showRowAtTop(*tm, std::clamp<int>(point.number, 1, tripHeader.count));
        return in;
    };
    r.errorReport = [](const QString& description) {
        showErrorReport(description, 51, resText(3638), tripHeader.filePath);
    };
    // The run writes results (distances, fuel), never positions: the trip
    // manager shows them; the maps have nothing to redraw.
    r.rowsWritten = [](int first, int last) {
        if (frmTrpM* tm = tripManager())
            tm->model()->resultsChanged(first, last);
    };
    r.fuelLimit = [](const CalcFuelLimitEvent& ev) {
        main* map = mapWindow();
        if (!map)
            return;
        FuelMarker& m = map->fuelMarkers[ev.kind == DeadPoint ? 1 : 0];
        m.visible = true;
        m.tag = QString::number(ev.point.lon, 'g', 8).leftJustified(10, QLatin1Char(' '), true)
                + QString::number(ev.point.lat, 'g', 8).leftJustified(10, QLatin1Char(' '), true);
        if (ev.kind != DeadPoint)
            m.tag += QString::number(ev.stockLimit, 'g', 8).leftJustified(10, QLatin1Char(' '), true);
        map->startFuelMarker(ev.kind == DeadPoint ? 1 : 0);
        map->getZentrus(ev.point.lon, ev.point.lat);
    };
}

}  // namespace

void installCalcWindow(MDI1& frame, frmberech& window)
{
    installWindowHooks(frame, window);
    // The window's place of the calculation settings (twips), inside the
    // frame as far as it is known yet.
    if (QMdiSubWindow* sw = frame.subWindowOf(QStringLiteral("frmberech"))) {
        // A trip's long file name leaves the range of the run in sight.
        keepToolTitleEnd(*sw);
        const auto pixels = [](float twips) {
            return std::isfinite(twips) ? twipsToPixels(std::clamp(double(twips), 0.0, 1e6)) : 0;
        };
        QRect r(QPoint(pixels(calcSettings.windowLeft), pixels(calcSettings.windowTop)), sw->size());
        const QSize area = frame.mdiArea()->viewport()->size();
        if (area.width() > r.width() && area.height() > r.height())
            r = keepInsideFrame(r, area, r.size());
        else
            r.moveTopLeft(QPoint(std::min(r.left(), 4000), std::min(r.top(), 3000)));
        sw->move(r.topLeft());
    }
    CalcSettingsDialogHooks& d = calcSettingsDialogHooks();
    MDI1* f = &frame;
    d.consumptionAt = [](int wp) { return getZusTpm(wp); };
    d.resetTripResults = [f] { f->taskCom(ResetTripResults, 0); };
    d.refreshTripManager = [] {
        if (frmTrpM* tm = tripManager())
            tm->tabRefr(false, true);
    };
    d.endMapInsertion = [f] {
        f->action(QStringLiteral("pknewFinish"))->setVisible(false);
        if (QAction* b = f->toolbarButton(53))
            b->setChecked(false);
    };
    d.raiseMainWindow = [f] { f->raise(); };
    // Undo of a run, another trip and a reset of the trip hide the pulsing
    // fuel markers; they keep the positions the run gave them, so that redo
    // of the run shows those whose point is in the trip again.
    tripPeers().handlers.hideFuelMarkers = [] {
        if (main* map = mapWindow()) {
            for (FuelMarker& m : map->fuelMarkers)
                m.visible = false;
            map->stopFuelMarkers();
            map->update();
        }
    };
    editUndoHooks().showFuelMarker = [](int marker, bool show) {
        main* map = mapWindow();
        if (!map || marker < 0 || marker > 1)
            return;
        FuelMarker& m = map->fuelMarkers[size_t(marker)];
        m.visible = show && !m.tag.isEmpty();
        if (m.visible)
            map->startFuelMarker(marker);
    };
    // The hooks name this frame: they go with it.
    QObject::connect(&frame, &QObject::destroyed, [] { calcSettingsDialogHooks() = {}; });
}

void installCalcCommands(MDI1& frame)
{
    MDI1* f = &frame;
    frame.commands.install(Command::PrepareCalcMenu, [f] { updateCalcMenu(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBerechStart"), [f] { prepareRun(*f, false); });
    frame.setMenuHandler(QStringLiteral("mnuBerechWeiter"), [f] { prepareRun(*f, true); });
    frame.setMenuHandler(QStringLiteral("mnuBerechResetWarnP"), [f] { resetWarningPoints(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBerechDist"), [] { calcLegDistances(); });
    // The menu always asks for the ship first; a restarted run computes the
    // rates without asking (its window's own hook).
    frame.setMenuHandler(QStringLiteral("mnuBerechFuelC"), [] { calcSpecificConsumption(true); });
    frame.setMenuHandler(QStringLiteral("mnuBerechGetMP"), [f] {
        if (calcRunning != 0)
            return;
        setBusy(true);
        const bool done = calcNoonPositions(timetableLegs);
        setBusy(false);
        if (done)
            f->tlbC();
    });
}

}  // namespace crv
