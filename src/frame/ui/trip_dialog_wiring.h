// The trip dialogs behind the frame's commands: the properties dialog, the
// trip manager's save of a marked stretch (and the save of a whole route
// file through it), the points between two waypoints and the GPS import.
#pragma once

#include "dialogs/marked_stretch.h"

namespace crv {

class MDI1;
class frmTrpM;

// What saving a marked stretch of a trip manager asks of the frame.
StretchSaveHooks stretchHooksFor(MDI1& frame, frmTrpM& window);

void installTripDialogCommands(MDI1& frame);

}  // namespace crv
