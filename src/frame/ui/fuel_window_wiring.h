// The frame's side of the fuel window: creating and loading it with what it
// asks of the frame, the timetable commands' seam to it (shown, refreshed,
// captioned, closed), its grid for the spreadsheet export, the popup's view
// items and the toolbar's print button while it is the active window.
#pragma once

namespace crv {

class MDI1;
class frmFuelC;

// The loaded fuel window, or null.
frmFuelC* loadedFuelWindow();
// Shows the fuel window, creating and loading it when it is not loaded, else
// rebuilding its view.
frmFuelC* openFuelWindow(MDI1& frame);
// The popup's view item for the active fuel window: the view chosen and
// shown. False when the fuel window is not the active one.
bool switchFuelView(MDI1& frame, bool chart);
// Fills the seams.
void installFuelWindow(MDI1& frame);

}  // namespace crv
