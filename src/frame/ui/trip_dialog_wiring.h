// The trip dialogs behind the frame's commands: the properties dialog, the
// trip manager's save of a marked stretch (and the save of a whole route
// file through it), the points between two waypoints and the GPS import.
#pragma once

namespace crv {

class MDI1;

void installTripDialogCommands(MDI1& frame);

}  // namespace crv
