// The keyboard after a modal window: when a modal window of the program
// that had the keyboard closes and no window has it then, the window it was
// opened over takes it back (the modal window below it, else the window it
// belongs to, else the main window). A window manager usually does this;
// without one (or with one that does not), the keyboard went nowhere: keys,
// shortcuts and the menu bar's Alt keys did nothing until the user clicked
// a window.
// The same holds for a widget that had the keyboard while it was disabled
// (the busy state disables the map and the tool windows): enabled again, it
// takes the keyboard back, unless the keyboard went elsewhere meanwhile.
#pragma once

class QWidget;

namespace crv {

// Watches the program's modal windows and disabled widgets for as long as
// `mainWindow` lives.
void returnKeyboardAfterModalWindows(QWidget& mainWindow);

}  // namespace crv
