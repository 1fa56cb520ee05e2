// The waypoint dialog plugged into the windows that open it (the trip
// manager's rows, the map's waypoint insertion, the distance circle, the
// place database's insertion), and
// the map's choice among stacked waypoints.
#pragma once

namespace crv {

class MDI1;
class main;

// The frame's load installs them, the trip dialogs of trip_dialog_wiring.h
// with them.
void installWaypointDialogs(MDI1& frame);
// The map window's road to the dialogs, set where the map is docked.
void installMapWaypointDialog(MDI1& frame, main& map);

}  // namespace crv
