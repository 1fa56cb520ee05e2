// Helpers that act on the program's windows: the busy state, the tool
// windows beside a maximised document window, the printer check and opening
// documents and addresses through the desktop.
#pragma once

#include <QString>
#include <cstdint>

namespace crv {

// Busy on: the main frame shows the wait pointer; the map, the small map, the
// database window and the loaded trip managers are disabled and show it too.
// Busy off: the frame gets the arrow back, the map and the small map are
// enabled with the cross pointer, the database window and the trip managers
// with the arrow. Windows that are not loaded are skipped.
void setBusy(bool on);

// Called by the document windows when they are resized, with their window
// state (2 = maximised): maximised hides the small map and the info window;
// any other state shows each as its View menu item is ticked.
void setToolWindows(int windowState);

// Asks for the default printer; sets printerReady and, without a printer and
// with the main frame loaded, tells the user. Returns 0 (printer) or -1.
int16_t checkPrinter();

// Opens a document or an address with the desktop's handler; the result is
// not examined.
void shellOpen(const QString& target);

}  // namespace crv
