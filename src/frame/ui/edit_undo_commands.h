// The undo commands of the edit menu and the frame's undo steps (trimming the
// newest entry, emptying the history of a new trip) installed into the main
// window, and the map's part of them.
#pragma once

namespace crv {

class MDI1;

void installEditUndoCommands(MDI1& frame);

}  // namespace crv
