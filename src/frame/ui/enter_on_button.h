// Enter on a focused button presses that button, as Space does: in a
// dialog OK closes and Abbrechen cancels, whatever button the dialog makes
// its default for Enter in its boxes; in a tool window (the calculation
// window, the database, the info window) the key no longer goes on to the
// map.
#pragma once

class QWidget;

namespace crv {

// Watches the program's windows for as long as `mainWindow` lives.
void pressFocusedButtonsOnEnter(QWidget& mainWindow);

}  // namespace crv
