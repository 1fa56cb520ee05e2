// Connects the trip manager windows to their cell editor and to the edit
// commands (delete, cut, copy, paste, reverse): the frame's side of what the
// windows ask through their seams.
#pragma once

namespace crv {

class MDI1;
class frmTrpM;

// Gives every trip manager window its edit commands, keys and double clicks.
void installTripEditing(MDI1& frame);

// Lays the cell editor over the window's table (once per window) and lets a
// double click on the Name header freeze or release that column.
void attachTripCellEditor(MDI1& frame, frmTrpM& window);

}  // namespace crv
