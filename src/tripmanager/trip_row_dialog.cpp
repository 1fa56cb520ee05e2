// Opening a trip manager row in the waypoint dialog and writing it back.
#include "tripmanager/trip_row_dialog.h"
#include "tripmanager/trip_cell_edit.h"
#include "core/program_wide.h"

#include "core/change_notifier.h"
#include "core/settings_state.h"
#include "tripmanager/trip_undo_seam.h"

#include <utility>

namespace crv {

namespace {

// The dialog the start-up plugs, program-wide.
struct PluggedWaypointDialog {
    WaypointDialog dialog;
};

WaypointDialog& pluggedDialog()
{
    // Answers a reference, so plugging and calling work on the same stored dialog.
    return programWideRecord<PluggedWaypointDialog>().dialog;
}

// Shows the insert-from trip's units for the time of the dialog.
class DialogUnits {
public:
    explicit DialogUnits(const TripEditTarget& target) : saved_(unitSettings)
    {
        if (target.mainTrip)
            return;
        unitSettings.fuelUnit = target.header.fuelUnit;
        unitSettings.distUnit = target.header.distUnit;
        unitSettings.speedUnit = target.header.speedUnit;
    }
    // Restoring in the destructor covers every way out of the scope, an exception from the dialog
    // included.
    ~DialogUnits() { unitSettings = saved_; }
    // A copy would put the saved units back a second time, at the end of its own life.
    DialogUnits(const DialogUnits&) = delete;
    DialogUnits& operator=(const DialogUnits&) = delete;

private:
    UnitSettings saved_;
};

}  // namespace

WaypointDialog plugWaypointDialog(WaypointDialog dialog)
{
    // The caller gets the former dialog back and can plug it in again later.
    return std::exchange(pluggedDialog(), std::move(dialog));
}

bool waypointDialogPlugged()
{
    return bool(pluggedDialog());
}

bool showWaypointDialog(TripWaypoint& record)
{
    return pluggedDialog() && pluggedDialog()(record);
}

RowDialogEnd editRowInDialog(const TripEditTarget& target, int row)
{
    RowDialogEnd end;
    // The row is checked before the array is read. All these refusals answer the untouched result,
    // as a cancelled dialog does.
    if (!pluggedDialog() || row < 1 || row > editableCount(target) || rowHeldByRun(target))
        return end;
    // The dialog works on a copy, so cancelling leaves the trip as it was.
    TripWaypoint record = target.waypoints[size_t(row)];
    record.number = int16_t(row);
    bool ok = false;
    {
        // The inner block ends the borrowed units before anything is written or announced, so
        // listeners find the program's own units again.
        DialogUnits units(target);
        ok = pluggedDialog()(record);
    }
    if (!ok) {
        actionCancelled = false;
        return end;
    }
    // The number is set again because the dialog had the record in its hands and may have changed
    // it.
    record.number = int16_t(row);
    TripWaypoint& w = target.waypoints[size_t(row)];
    // An unchanged record leaves no undo step and does not set the modified flag.
    if (record == w)
        return end;
    // Old and new position must be compared before the move below overwrites the old one.
    end.positionChanged = record.lon != w.lon || record.lat != w.lat;
    // The undo step is recorded while the array still holds the old record; row 7 is passed as
    // "7;".
    if (target.mainTrip)
        recordTripUndo(TripUndoAction::Change, QString::number(row) + QLatin1Char(';'));
    w = std::move(record);
    target.header.modified = true;
    // Announced after the write, so listeners read the new values. For the insert-from trip the
    // caller has to act on `written` itself.
    if (target.mainTrip)
        changeNotifier().tripEdited(row, row);
    end.written = true;
    return end;
}

}  // namespace crv
