// The timetable window in the main window: created when a timetable is
// shown, its hooks into the frame (view code, tasks, status bar, popup,
// window menu, fuel window, tool windows), the timetable commands' seams,
// the popup's and the timetable menu's view items, the spreadsheet export's
// grid and the language switch.
#pragma once

#include "core/timetable_state.h"

namespace crv {

class MDI1;
class frmFpM;

void installTimetableWindow(MDI1& frame);
// The loaded timetable window, or nullptr.
frmFpM* timetableWindow();
// Shows the timetable window (loading it) and builds the current view.
frmFpM* showTimetableWindow(MDI1& frame);
// Switches the loaded window to a view (the widths of the shown one kept).
void showTimetableView(MDI1& frame, TimetableView view);

}  // namespace crv
