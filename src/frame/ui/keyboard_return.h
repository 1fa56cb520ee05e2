// The keyboard after a modal window: when a modal window of the program
// that had the keyboard (itself or a popup over it, such as the names a
// file dialog offers while a path is typed) closes and the program is left
// with no active window, the window it was opened over takes the keyboard
// back (the modal window below it, else the window it belongs to, else the
// main window). The window manager gives the server's keyboard back, but a
// popup still open when the program heard of it kept the program from
// taking that window as its active one: no key reached it until a click.
// On a loaded machine the window system may tell the program late where
// the keyboard went, so until the user's next key or click (a few seconds
// at most) the hand-back is made again whenever the program is left with
// no active window while the keyboard is on one of its windows or on none;
// never while another program has it.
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
