// Connects the trip manager windows to their cell editor and to the edit
// commands (delete, cut, copy, paste, reverse): the frame's side of what the
// windows ask through their seams.
#pragma once

#include "tripmanager/ui/trip_edit_runner.h"

namespace crv {

class MDI1;
class frmTrpM;

// What an edit command asks of the trip manager it runs in and of the frame;
// `placeAnew` is the command's own flag that the marker is placed anew.
TripEditWindow tripEditWindowFor(MDI1& frame, frmTrpM& window, bool& placeAnew);

// Gives every trip manager window its edit commands, keys and double clicks.
void installTripEditing(MDI1& frame);

// Lays the cell editor over the window's table (once per window) and lets a
// double click on the Name header freeze or release that column.
void attachTripCellEditor(MDI1& frame, frmTrpM& window);

}  // namespace crv
