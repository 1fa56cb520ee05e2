#include "frame/ui/clipboard_commands.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/toolbar_buttons.h"
#include "frame/ui/trip_manager_windows.h"
#include "map/ui/map_window.h"
#include "trip/clipboard_commands.h"
#include "trip/edit_undo.h"
#include "trip/insert_from_file.h"
#include "tripmanager/trip_manager_command.h"
#include "tripmanager/ui/frmTrpM.h"

namespace crv {

namespace {

// The map's selection is what the commands act on over the map and over a
// tool window clicked into (database, info, small map, calculation window),
// as the toolbar offers them there; a trip manager on top takes them itself.
bool mapActive(const MDI1& f) { return f.activeWindowKind() == ActiveWindowKind::Map; }

// Sends the code to the active trip manager; false when none is active.
bool toTripManager(MDI1& f, TripManagerCommand code)
{
    frmTrpM* tm = activeTripManager(f);
    if (!tm)
        return false;
    tm->tmMdi(code);
    return true;
}

}  // namespace

void copyWaypoints(MDI1& f)
{
    if (mapActive(f)) {
        copySelectedWaypoints();
    } else if (toTripManager(f, TripManagerCommand::CopyMarked)) {
        // The copied rows lose their marks; the map's circles follow.
        if (main* map = f.mapWindow())
            map->detail(0);
    }
    f.tlbC();
}

void cutWaypoints(MDI1& f)
{
    if (mapActive(f)) {
        cutSelectedWaypoints();
    } else {
        toTripManager(f, TripManagerCommand::CutMarked);
    }
    f.tlbC();
}

void deleteWaypoints(MDI1& f)
{
    if (mapActive(f))
        deleteSelectedWaypoints();
    else
        toTripManager(f, TripManagerCommand::DeleteMarked);
    f.tlbC();
}

void pasteWaypoints(MDI1& f)
{
    if (mapActive(f))
        pasteAtCurrentWaypoint();
    else
        toTripManager(f, TripManagerCommand::PasteClipboard);
    f.tlbC();
}

void installClipboardCommands(MDI1& frame)
{
    MDI1* f = &frame;
    frame.setMenuHandler(QStringLiteral("mnuBearbCopy"), [f] { copyWaypoints(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbCut"), [f] { cutWaypoints(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbDel"), [f] { deleteWaypoints(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbEinf"), [f] { pasteWaypoints(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbEinfD"), [] { insertFromTripFile(); });
    // Delete, undo and redo first put down a waypoint that still follows the
    // pointer on the map (as a right-button press there does).
    EditUndoHooks& hooks = editUndoHooks();
    hooks.placingWaypoint = [] { return wpDragActive != 0; };
    hooks.endPlacing = [f] {
        if (main* map = f->mapWindow())
            map->taskCom(MapTaskRightPress);
    };
}

}  // namespace crv
