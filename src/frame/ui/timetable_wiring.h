// The timetable commands plugged into the main window: the timetable menu
// (new, update, edit, shift, open, recent, linked, save, save as, print,
// views, properties, defaults) with its enabling, the View menu's timetable
// item, the dispatcher's save, the command line's open, and the timetable's
// part of the trip commands (save question, backups, recovery).
#pragma once

namespace crv {

class MDI1;

void installTimetableCommands(MDI1& frame);
// Enables the timetable menu's items by the state of trip, timetable and windows.
void refreshTimetableMenu(MDI1& frame);

}  // namespace crv
