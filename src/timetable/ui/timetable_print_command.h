// The timetable window's print command: the printer check, the print dialog
// with the orientation kept for timetable printouts, the status text and
// the printout of the view the window shows.
#pragma once

#include "core/timetable_state.h"
#include "printing/flex_grid.h"

namespace crv {

// Prints `grid`, the window's grid as it shows `view`, with the open
// timetable's title and description. A cancelled dialog prints nothing and
// leaves the kept orientation as it was.
void fpPrint(const FlexGrid& grid, TimetableView view);

}  // namespace crv
