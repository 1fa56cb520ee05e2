// Enter on a focused button of a dialog presses that button, as Space
// does: OK closes, Abbrechen cancels, whatever button the dialog makes its
// default for Enter in its boxes.
#pragma once

class QWidget;

namespace crv {

// Watches the program's dialogs for as long as `mainWindow` lives.
void pressFocusedButtonsOnEnter(QWidget& mainWindow);

}  // namespace crv
