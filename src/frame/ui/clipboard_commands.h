// The edit menu's clipboard commands (copy, cut, delete, paste), also run by
// toolbar buttons 18 to 21 and the popup: with the map active they work on
// the current trip and the map's selection, with a trip manager active they
// go to that window's marked rows. Also the insertion from another trip file,
// which opens the trip to copy from.
#pragma once

namespace crv {

class MDI1;

void installClipboardCommands(MDI1& frame);

void copyWaypoints(MDI1& frame);
void cutWaypoints(MDI1& frame);
void deleteWaypoints(MDI1& frame);
void pasteWaypoints(MDI1& frame);

}  // namespace crv
