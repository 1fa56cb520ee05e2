// The popup's edit of the waypoints in hand: the trip manager's marked rows
// (or its current row) or the map's selection, one waypoint in the waypoint
// dialog, several together in its several-waypoint mode.
#pragma once

namespace crv {

class MDI1;

void installEditMarkedCommands(MDI1& frame);

void editMarkedWaypoints(MDI1& frame);

}  // namespace crv
