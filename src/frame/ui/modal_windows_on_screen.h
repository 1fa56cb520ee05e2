// A modal window keeps the program on the screen. Its title bar offers no
// minimise button where the window manager follows what the program tells
// it; one that offers it anyway minimises the modal window together with
// the windows it belongs to, and on a desktop without a task bar nothing
// would bring them back while the modal window waits for its answer. So
// while a modal window is open, a minimised window of the program comes
// back at once, and the modal window takes the keyboard again.
#pragma once

class QWidget;

namespace crv {

// Watches the program's windows for as long as `mainWindow` lives.
void keepModalWindowsOnScreen(QWidget& mainWindow);

}  // namespace crv
