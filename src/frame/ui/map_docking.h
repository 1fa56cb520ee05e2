// Docks the map window into the frame: the frame's map commands and the map
// picture export reach the window, the window's hooks reach the frame, and
// the View and Map menus' check marks become the map's layers.
#pragma once

namespace crv {

class MDI1;
class main;

// Wires the map window to the frame and loads it (date line, map data, first
// picture) from the program folder's files.
void dockMapWindow(MDI1& frame, main& map);

}  // namespace crv
