// Restoring a sub-window without making it the active one.
//
// The window area activates and raises a maximised or minimised sub-window
// that is shown in its normal size again. Where the program does that to
// make room (the maximised map restored below a timetable that is coming
// up), the commands, the toolbar and the Edit menu would follow the
// restored window while the user looks at the one that came up.
#pragma once

class QMdiSubWindow;

namespace crv {

// Shows `sw` in its normal size; the window active before stays active and
// on top.
void restoreBeneath(QMdiSubWindow* sw);

}  // namespace crv
