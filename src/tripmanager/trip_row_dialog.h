// The trip manager's road to the waypoint dialog: a whole row opened in the
// dialog and written back. The dialog itself is plugged in by the dialogs'
// subsystem; until then the road does nothing.
#pragma once

#include "tripmanager/trip_cell_edit.h"

#include <functional>

namespace crv {

// Shows the waypoint dialog on `record` (its number names the waypoint, its
// kind chooses the single-waypoint mode) with the unit texts of
// `unitSettings`. True on OK with the entered values in `record`; false on
// Cancel or close.
using WaypointDialog = std::function<bool(TripWaypoint& record)>;

// Plugs the dialog in (an empty function unplugs it); returns the previous one.
WaypointDialog plugWaypointDialog(WaypointDialog dialog);
bool waypointDialogPlugged();
// Shows the plugged dialog on `record` as it stands; false on Cancel, on
// close and when no dialog is plugged.
bool showWaypointDialog(TripWaypoint& record);

struct RowDialogEnd {
    bool written = false;           // the waypoint took the dialog's values
    bool positionChanged = false;   // its position moved: the legs follow
};

// Opens waypoint `row` of the target's trip in the dialog. The dialog's
// labels show the units of the trip (the insert-from trip's own units in its
// window; the settings are put back afterwards). OK with a changed record
// writes it (main trip: undo entry "Ändern" first) and marks the trip
// modified; OK without a change and Cancel write nothing, and Cancel clears
// actionCancelled, which the dialog sets. A row held by a run
// (rowHeldByRun) opens no dialog.
RowDialogEnd editRowInDialog(const TripEditTarget& target, int row);

}  // namespace crv
