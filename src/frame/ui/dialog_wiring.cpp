// The waypoint dialog plugged into the windows that open it.
#include "frame/ui/dialog_wiring.h"

#include "core/distance_circle.h"
#include "core/strings.h"
#include "dialogs/ui/frmWayPos.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/trip_dialog_wiring.h"
#include "frame/ui/trip_manager_commands.h"
#include "map/ui/map_window.h"
#include "placedb/place_hooks.h"
#include "trip/waypoint_insert.h"
#include "tripmanager/trip_row_dialog.h"

#include <QPointer>

namespace crv {

void installWaypointDialogs(MDI1& frame)
{
    QPointer<MDI1> f(&frame);
    plugWaypointDialog([f](TripWaypoint& record) { return runWaypointEntryDialog(record, nullptr, f.data()); });
    placeDatabaseHooks().frmWpEing = [f](TripWaypoint& record) { return runWaypointEntryDialog(record, nullptr, f.data()); };
    plugRadiusDialog([f](TripWaypoint& record) -> std::optional<double> {
        std::vector<GeoPoint> circle;
        if (!runWaypointEntryDialog(record, &circle, f.data()) || circle.empty())
            return std::nullopt;
        return circle[0].lon;
    });
    // Several waypoints on one spot: the user picks the one meant. The
    // prompt's first character is the mode ("1": exactly one).
    waypointInsertHooks().chooseStackedWaypoint = [f](const QString& modeAndPrompt) {
        chooseWaypoints(modeAndPrompt.mid(1), modeAndPrompt.startsWith(QLatin1Char('1')), f.data());
    };
    if (main* map = frame.mapWindow())
        installMapWaypointDialog(frame, *map);
    installTripDialogCommands(frame);
    installColumnChooser(frame);
}

void installMapWaypointDialog(MDI1& frame, main& map)
{
    QPointer<MDI1> f(&frame);
    map.hooks.waypointDialog = [f](TripWaypoint& record) { runWaypointEntryDialog(record, nullptr, f.data()); };
    map.hooks.chooseWaypoints = [f](const QString& prompt, bool exactlyOne) {
        chooseWaypoints(prompt, exactlyOne, f.data());
    };
    // Key R: the globe's rotation steps (x, y, z degrees per tick) in the
    // waypoint dialog's rotation mode.
    map.hooks.askRotationSteps = [f](std::array<float, 3>& steps) {
        TripWaypoint record;
        record.kind = int16_t(WaypointDialogMode::RotationSteps);
        record.name = resText(3140);  // "enter the rotation angles"
        record.lon = steps[0];
        record.lat = steps[1];
        record.speed = steps[2];
        runWaypointEntryDialog(record, nullptr, f.data());
        if (record.kind == cancelledDialogKind)
            return false;
        steps = {record.lon, record.lat, record.speed};
        return true;
    };
}

}  // namespace crv
