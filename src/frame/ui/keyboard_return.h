// The keyboard after a modal window: when a modal window of the program
// that had the keyboard (itself or a popup over it, such as the names a
// file dialog offers while a path is typed) closes and no window has it
// then, the window it was opened over takes it back (the modal window below
// it, else the window it belongs to, else the main window). A window
// manager usually does this; without one (or with one that does not), the
// keyboard went nowhere: keys, shortcuts and the menu bar's Alt keys did
// nothing until the user clicked a window. On a loaded machine the window
// system may tell the program late where the keyboard went, so until the
// user's next key or click (a few seconds at most) the hand-back is made
// again whenever the program is left with no active window while the
// keyboard is on one of its windows or on none; never while another program
// has it. The modal windows still open then stand above the windows they
// block, each above the one it was opened from: a dialog that brings the
// main window forward as it closes would otherwise leave the dialog it was
// opened from behind the main window, which that one still blocks.
// The same holds for a widget that had the keyboard while it was disabled
// (the busy state disables the map and the tool windows): enabled again, it
// takes the keyboard back, unless the keyboard went elsewhere meanwhile.
// A sub-window's frame, which does nothing with the keys, hands a keyboard
// it is given after such a loss to the widget that had it last.
#pragma once

class QWidget;

namespace crv {

// Watches the program's modal windows and disabled widgets for as long as
// `mainWindow` lives.
void returnKeyboardAfterModalWindows(QWidget& mainWindow);

}  // namespace crv
