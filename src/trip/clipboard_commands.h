// The clipboard commands on the current trip with the map active: copy, cut
// and delete of the waypoints the map's selection names, and paste at the
// current waypoint. The selection list selection(1..selectionCount) names
// the waypoints, the current one first; each waypoint counts once, in the
// order of its first mention, and entries outside the trip are passed over.
// Cut and delete record their undo entry before they change the trip; the
// trip and the clipboard are built aside and put in place together.
#pragma once

#include <vector>

namespace crv {

// The waypoints the selection names: each once, in list order, within 1..count.
std::vector<int> selectedTripWaypoints();

// Puts the selected waypoints into the waypoint clipboard in selection
// order (an empty selection empties it). The trip stays as it is.
void copySelectedWaypoints();

// Removes the selected waypoints from the trip (cut: into the clipboard in
// selection order, as they stood before the cut). The remaining waypoints
// close up, are renumbered and lose their marks and hidden flags; the
// waypoint in front of the current one becomes current. Without a selected
// waypoint nothing changes. Returns whether waypoints were removed.
bool cutSelectedWaypoints();
bool deleteSelectedWaypoints();

// Asks whether the clipboard goes before or after the current waypoint and
// inserts it there (one undo entry). Cancel or closing the question, or an
// empty clipboard, changes nothing. Returns whether it was inserted.
bool pasteAtCurrentWaypoint();

}  // namespace crv
