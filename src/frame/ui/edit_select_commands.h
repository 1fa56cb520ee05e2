// The edit menu's commands on the marks through a trip manager: saving the
// marked stretch as a trip, a port approach or a passage, and marking the
// waypoints of one kind group (also from the popup's select items).
#pragma once

namespace crv {

class MDI1;

void installEditSelectCommands(MDI1& frame);

// Hand the marked stretch of the active trip manager to its save; from the
// map a trip manager is brought to the front first (the main one, else the
// insert-from one).
void saveMarkedAs(MDI1& frame);
void saveMarkedAsPortApproach(MDI1& frame);
void saveMarkedAsPassage(MDI1& frame);
// Marks exactly the waypoints of kind group `index` (0 .. 6; any other index
// only clears the marks) in the active insert-from trip manager, else in
// the main trip, whose manager opens from the map.
void selectWaypointsOfKind(MDI1& frame, int index);

}  // namespace crv
