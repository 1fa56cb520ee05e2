// The route calculation in the frame: the calculation menu's commands and
// what the calculation window and its run ask of the map, the trip manager
// and the frame.
#pragma once

namespace crv {

class MDI1;
class frmberech;

// The calculation menu: its states when it opens, start, continue and the
// removal of warning points.
void installCalcCommands(MDI1& frame);
// The window's and the run's hooks, and the settings dialog's.
void installCalcWindow(MDI1& frame, frmberech& window);

}  // namespace crv
