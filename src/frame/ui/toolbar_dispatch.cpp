// What a click on a toolbar button does. Buttons 30 to 32 mean the same in
// every window; every other button is looked up by the kind of the active
// child window. A button that stands for a menu item first prepares that
// menu as opening it would; a button whose precondition no longer holds
// (a state the refresh has not caught up with) is disabled and runs nothing.
#include "frame/ui/MDI1.h"
#include "frame/ui/toolbar_buttons.h"

#include "core/file_command_state.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "core/ui/window_helpers.h"
#include "frame/ui/clipboard_commands.h"
#include "frame/ui/edit_insert_commands.h"
#include "frame/ui/timetable_wiring.h"
#include "map/ui/map_window.h"
#include "timetable/timetable_commands.h"
#include "timetable/timetable_windows.h"
#include "trip/edit_undo.h"
#include "trip/trip_open.h"
#include "trip/trip_save.h"
#include "tripmanager/trip_manager_command.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace crv {

namespace {

frmTrpM* tripManagerOf(TripGridRole role) { return programObjectAs<frmTrpM>(frmTrpM::windowName(role)); }

// One step of a click: what fails in it is skipped, the next one runs.
template <typename Routine, typename... Args>
void toolbarStep(const Routine& routine, Args&&... args)
{
    if (!routine)
        return;
    try {
        routine(std::forward<Args>(args)...);
    } catch (...) {
    }
}

}  // namespace

ActiveWindowKind MDI1::activeWindowKind() const
{
    // The kinds the refresh tells; the map's column serves the map and every
    // other child (small map, calculation, database, info) and no child at all.
    switch (refreshWindowKind()) {
    case RefreshWindowKind::TripManager: return ActiveWindowKind::TripManager;
    case RefreshWindowKind::InsertTripManager: return ActiveWindowKind::InsertTripManager;
    case RefreshWindowKind::Timetable: return ActiveWindowKind::Timetable;
    case RefreshWindowKind::Fuel: return ActiveWindowKind::Fuel;
    default: return ActiveWindowKind::Map;
    }
}

void MDI1::tlbMButtonClick(int index)
{
    const ToolbarRoutines& r = toolbarRoutines;
    QAction* clicked = toolbarButton(index);
    if (!clicked)
        return;
    const auto disable = [this](std::initializer_list<int> buttons) {
        for (int b : buttons)
            if (QAction* a = toolbarButton(b))
                a->setEnabled(false);
    };
    // A check button the command refuses gets back the state it had before
    // the click, so that no mode stays on that nothing carries out.
    const auto putBack = [clicked] {
        if (clicked->isCheckable())
            clicked->setChecked(!clicked->isChecked());
    };
    // The map's insert tool: pressed it starts inserting by clicks on the
    // map, released it ends that; without a trip it stays up.
    const auto mapInsertTool = [&] {
        if (tripHeader.count >= 0) {
            mapInsertDialog = MapInsertDialog::Show;
            toolbarStep(clicked->isChecked() ? r.startMapInsertMode : r.finishInsertMode);
        } else {
            disable({53});
            putBack();
        }
    };
    const auto insertBefore = [this] {
        const QAction* before = toolbarButton(46);
        return before && before->isChecked();
    };

    // Stage 1: the same in every window.
    switch (index) {
    case 30:
        if (tripHeader.count >= 2) {
            toolbarStep(r.updateCalcMenu);
            toolbarStep(r.startRouteCalc);
        } else {
            disable({30});
        }
        return;
    case 31:
        if (tripManagerOf(TripGridRole::MainTrip))
            toolbarStep(r.tripManagerToFront);
        else
            toolbarStep(r.showTripManager);
        return;
    case 32:
        if (isFormLoaded(QStringLiteral("frmFpM")) && timetableHeader.count >= 1) {
            toolbarStep(r.timetableToFront);
            return;
        }
        // The trip's own timetable is proposed in the open dialog; the open
        // timetable keeps its path for its save question.
        toolbarStep(r.openTimetable, tripHeader.count >= 1 && !tripHeader.linkedPath.trimmed().isEmpty()
                                         ? tripHeader.linkedPath
                                         : QString());
        return;
    default:
        break;
    }

    // Stage 2: by the active window.
    const ActiveWindowKind kind = activeWindowKind();
    switch (kind) {
    case ActiveWindowKind::TripManager:
    case ActiveWindowKind::InsertTripManager: {
        const bool insertTrip = kind == ActiveWindowKind::InsertTripManager;
        const TripGridRole role = insertTrip ? TripGridRole::InsertFromTrip : TripGridRole::MainTrip;
        const auto grid = [&](TripManagerCommand code) { toolbarStep(r.tmMdi, role, int(code)); };
        switch (index) {
        case 2: toolbarStep(r.openTrip); break;
        case 3:
            toolbarStep(r.prepareFileMenu);
            toolbarStep(r.saveTrip);
            break;
        case 4:
            toolbarStep(r.prepareFileMenu);
            toolbarStep(r.saveTripAs);
            break;
        case 8:
            if (r.checkPrinter && r.checkPrinter() == 0)
                grid(TripManagerCommand::PrintTrip);
            break;
        case 13: grid(TripManagerCommand::UpdateEditButtons); break;
        case 14: grid(TripManagerCommand::SaveColumnWidths); break;
        case 18: grid(TripManagerCommand::DeleteMarked); break;
        case 19: grid(TripManagerCommand::CutMarked); break;
        case 20:
            grid(TripManagerCommand::CopyMarked);
            if (!insertTrip)
                toolbarStep(r.detail, 0);
            break;
        case 21: grid(TripManagerCommand::PasteClipboard); break;
        case 23:
            if (anyWaypointMarked(insertTrip ? 2 : 1))
                grid(TripManagerCommand::ReverseMarked);
            else
                toolbarStep(r.reverseClipboard);
            break;
        case 26:
        case 27:
            if (!insertTrip) {
                toolbarStep(r.updateEditMenu);
                toolbarStep(index == 26 ? r.undoEdit : r.redoEdit);
            }
            break;
        case 37:
            disable({37});
            putBack();
            break;
        case 42: {
            // The waypoint record of the current row of this manager's trip,
            // not the grid's rounded text.
            toolbarStep(r.mapTaskCom, int(MapTaskRememberView));
            const frmTrpM* tm = tripManagerOf(role);
            const DocumentHeader& h = insertTrip ? insertTripHeader : tripHeader;
            const std::vector<TripWaypoint>& wps = insertTrip ? insertTripWaypoints : tripWaypoints;
            const int row = tm ? tm->currentRow() : 0;
            if (row >= 1 && row <= h.count && size_t(row) < wps.size())
                toolbarStep(r.getZentrus, wps[size_t(row)].lon, wps[size_t(row)].lat);
            break;
        }
        case 50:
            if (!insertTrip)
                toolbarStep(insertBefore() ? r.insertWaypointBefore : r.insertWaypointAfter);
            break;
        case 51:
            if (!insertTrip)
                toolbarStep(r.insertWaypointFromDatabase);
            break;
        case 52:
            if (!insertTrip)
                toolbarStep(r.insertPointsBetween);
            break;
        case 53:
            // Inserting by clicks is the map's; a trip manager starts no mode.
            if (clicked->isChecked())
                putBack();
            break;
        default: break;
        }
        return;
    }
    case ActiveWindowKind::Timetable:
    case ActiveWindowKind::Fuel:
        switch (index) {
        case 2: toolbarStep(r.openTimetable, QString()); break;
        case 3:
            toolbarStep(r.refreshTimetableMenu);
            toolbarStep(r.saveTimetable);
            break;
        case 4:
            toolbarStep(r.refreshTimetableMenu);
            toolbarStep(r.saveTimetableAs);
            break;
        case 8:
            if (r.checkPrinter && r.checkPrinter() == 0)
                toolbarStep(kind == ActiveWindowKind::Timetable ? r.printTimetable : r.printFuelTable);
            break;
        case 26:
        case 27:
            toolbarStep(r.updateEditMenu);
            toolbarStep(index == 26 ? r.undoEdit : r.redoEdit);
            break;
        case 37:
        case 53:
            // The map's modes; pressed here they would carry nothing out.
            if (clicked->isChecked())
                putBack();
            break;
        default: break;
        }
        return;
    case ActiveWindowKind::Map:
        break;
    }

    // The map column: every button but open ends with the frame in front.
    if (index == 2) {
        toolbarStep(r.openTrip);
        return;
    }
    const bool selected = selectionNamesWaypoint();
    switch (index) {
    case 3:
        toolbarStep(r.prepareFileMenu);
        toolbarStep(r.saveTrip);
        break;
    case 4:
        toolbarStep(r.prepareFileMenu);
        toolbarStep(r.saveTripAs);
        break;
    case 8:
        if (r.checkPrinter && r.checkPrinter() == 0)
            toolbarStep(r.printMap);
        break;
    case 18:
    case 19:
    case 20:
        if (!selected)
            disable({18, 19, 20});
        else
            toolbarStep(index == 18 ? r.deleteWaypoints : index == 19 ? r.cutWaypoints : r.copyWaypoints);
        break;
    case 21:
        if (wpClipboardUBound >= 0)
            toolbarStep(r.pasteWaypoints);
        else
            disable({21});
        break;
    case 23: toolbarStep(r.reverseClipboard); break;
    case 26:
    case 27:
        toolbarStep(r.updateEditMenu);
        toolbarStep(index == 26 ? r.undoEdit : r.redoEdit);
        break;
    case 37:
        toolbarStep(r.zoomToolImage, clicked->isChecked());
        break;
    // A click zooms one step, as a tap of the key does: the key goes down
    // and up again (a key left down would zoom on until the pointer next
    // crossed the toolbar).
    case 39:
    case 40: {
        const int key = index == 39 ? 33 : 34;
        toolbarStep(r.frmKeyDo, false, key, 0);
        toolbarStep(r.frmKeyDo, true, key, 0);
        break;
    }
    case 42: {
        // The current waypoint must be one of the trip's.
        const int current = selected && selection.size() > 1 ? selection[1] : 0;
        if (current >= 1 && current <= tripHeader.count && size_t(current) < tripWaypoints.size()) {
            toolbarStep(r.mapTaskCom, int(MapTaskRememberView));
            toolbarStep(r.getZentrus, tripWaypoints[size_t(current)].lon, tripWaypoints[size_t(current)].lat);
        } else {
            disable({42});
        }
        break;
    }
    case 43:
    case 44:
        toolbarStep(r.hourglass, true);
        toolbarStep(r.redoUndoMap, index == 43);
        toolbarStep(r.hourglass, false);
        break;
    case 50:
        if (tripHeader.count >= 0)
            toolbarStep(insertBefore() ? r.insertWaypointBefore : r.insertWaypointAfter);
        else
            disable({50});
        break;
    case 51:
        if (tripHeader.count >= 0)
            toolbarStep(r.insertWaypointFromDatabase);
        else
            disable({51});
        break;
    case 52:
        if (tripHeader.count >= 2)
            toolbarStep(r.insertPointsBetween);
        else
            disable({52});
        break;
    case 53:
        mapInsertTool();
        break;
    default: break;
    }
    toolbarStep(r.raiseFrame);
}

void MDI1::installToolbarRoutines()
{
    MDI1* f = this;
    ToolbarRoutines& r = toolbarRoutines;
    r.prepareFileMenu = [f] { f->refreshFileMenu(); };
    r.openTrip = [f] { f->openTripCommand ? f->openTripCommand() : crv::openTrip(); };
    r.saveTrip = [] { crv::saveTrip(); };
    r.saveTripAs = [] { crv::saveTripAs(); };
    r.refreshTimetableMenu = [f] { crv::refreshTimetableMenu(*f); };
    r.saveTimetable = [] { crv::saveTimetable(); };
    r.saveTimetableAs = [] { crv::saveTimetableAs(); };
    r.openTimetable = [](const QString& proposed) { crv::openTimetable({}, proposed); };
    r.checkPrinter = [] { return int(crv::checkPrinter()); };
    r.printMap = [f] { f->printMap(); };
    r.printTimetable = [] { crv::printTimetable(); };
    r.printFuelTable = [f] { f->commands.run(Command::PrintFuelTable); };
    r.tmMdi = [](TripGridRole role, int code) {
        if (frmTrpM* tm = tripManagerOf(role))
            tm->tmMdi(code);
    };
    r.updateEditMenu = [f] { f->commands.run(Command::PrepareEditMenu); };
    r.undoEdit = [] { crv::undoEdit(); };
    r.redoEdit = [] { crv::redoEdit(); };
    r.deleteWaypoints = [f] { crv::deleteWaypoints(*f); };
    r.cutWaypoints = [f] { crv::cutWaypoints(*f); };
    r.copyWaypoints = [f] { crv::copyWaypoints(*f); };
    r.pasteWaypoints = [f] { crv::pasteWaypoints(*f); };
    r.reverseClipboard = [f] {
        if (f->reverseClipboard)
            f->reverseClipboard();
    };
    r.insertWaypointBefore = [f] { crv::insertWaypointBefore(*f); };
    r.insertWaypointAfter = [f] { crv::insertWaypointAfter(*f); };
    r.insertWaypointFromDatabase = [f] { crv::insertWaypointFromDatabase(*f); };
    r.insertPointsBetween = [f] { crv::insertPointsBetween(*f); };
    r.startMapInsertMode = [f] { crv::startMapInsertMode(*f); };
    r.finishInsertMode = [f] { f->finishInsertMode(); };
    r.updateCalcMenu = [f] { f->commands.run(Command::PrepareCalcMenu); };
    r.startRouteCalc = [f] { f->runMenuItem(QStringLiteral("mnuBerechStart")); };
    r.showTripManager = [f] { f->showTripManager(); };
    r.tripManagerToFront = [f] { f->bringToFront(frmTrpM::windowName(TripGridRole::MainTrip)); };
    r.timetableToFront = [] {
        if (timetableWindows().bringToFront)
            timetableWindows().bringToFront();
    };
    r.detail = [f](int onlyWpCircle) {
        if (main* m = f->mapWindow())
            m->detail(int16_t(onlyWpCircle));
    };
    r.mapTaskCom = [f](int task) {
        if (main* m = f->mapWindow())
            m->taskCom(int16_t(task));
    };
    r.getZentrus = [f](float lon, float lat) {
        if (main* m = f->mapWindow())
            m->getZentrus(lon, lat);
    };
    r.frmKeyDo = [f](bool keyUp, int keyCode, int shift) {
        if (main* m = f->mapWindow())
            m->frmKeyDo(keyUp, int16_t(keyCode), int16_t(shift));
    };
    r.redoUndoMap = [f](bool undo) {
        if (main* m = f->mapWindow())
            m->redoUndoMap(undo ? -1 : 0);
    };
    r.zoomToolImage = [f](bool pressed) {
        if (main* m = f->mapWindow())
            m->showZoomToolImage(pressed);
    };
    r.hourglass = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    r.raiseFrame = [f] {
        f->raise();
        f->activateWindow();
    };
}

}  // namespace crv
