// The save-changes question before a modified document is replaced, closed
// or left at exit.
#pragma once

namespace crv {

enum SavePromptKind { PromptTrip = 1, PromptInsertTrip = 2, PromptTimetable = 3 };

// Asks whether to save the document of `kind`. The answer is left in
// messageRequest.result: 0 "Ja" (saved), 1 "Nein", 2 "Abbrechen", -1 closed.
// "Ja" whose save did not write the file (failed, or its Save As cancelled)
// leaves 2 there and the modified flag set, so the caller stops as after
// "Abbrechen". clearSelection clears the waypoint selection after a save of
// a trip.
void askSaveChanges(int kind, bool clearSelection);

// True when the caller of askSaveChanges is to stop (answer 2 or -1).
bool savePromptStops();

}  // namespace crv
