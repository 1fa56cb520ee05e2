// The edit menu's states when it opens and its marking commands: select all,
// clear all marks, delete by waypoint kind, the select-by-kind items' states,
// reversing the clipboard from the menu, and the launchers of the insertion
// from the place database and from GPS data.
#pragma once

class QMenu;

namespace crv {

class MDI1;

void installEditMenuCommands(MDI1& frame);

// Sets the edit menu's items by the active window, the marks and the clipboard.
void updateEditMenu(MDI1& frame);
// Greys every submenu of `menu` (its own submenus first) that holds no item
// the user could choose; a submenu the edit menu's rules enable stays
// greyed then too, and one they leave alone is enabled again as soon as it
// offers something.
void greySubmenusWithNothingToOffer(QMenu* menu);
// Enables the select-by-kind items whose group the trip holds (the
// insert-from trip's while its manager is active).
void updateSelectMenu(MDI1& frame);
// The same, and the delete-by-kind items like them.
void updateDeleteByKindMenu(MDI1& frame);
// Marks every waypoint of the active trip manager's trip; from any other
// window those of the main trip (its trip manager shown first).
void selectAllWaypoints(MDI1& frame);
// Clears the marks of the active trip manager's trip, or with the map active
// those of the current trip, the marking mode back to "+".
void clearWaypointMarks(MDI1& frame);
// Clears the marks of the current trip, whichever window is active, the
// marking mode back to "+".
void clearMainTripMarks(MDI1& frame);
// Deletes the waypoints of kind group 0 .. 6 from the active trip manager's
// trip (the main trip unless the insert-from trip manager is active), as one
// undoable deletion.
void deleteWaypointsOfKind(MDI1& frame, int group);
void insertFromDatabase(MDI1& frame);
void insertFromGpsData(MDI1& frame);

}  // namespace crv
