// The fuel calculation plugged into the main window: the calculation menu's
// item, the timetable update's new run of the calculation, and what the fuel
// dialogs ask of the windows (trip manager redraw, end of the map's
// insertion by clicks, the main window to the front).
#pragma once

namespace crv {

class MDI1;

void installFuelCommands(MDI1& frame);

}  // namespace crv
