// The trip manager's commands in the Extras menu: its row filters (all rows,
// ports only, marked rows hidden) and its column chooser. They are the trip
// manager window's; until its subsystem brings the window, they are
// installed beside its placeholder into the frame's menu.
#pragma once

namespace crv {

class MDI1;

void installTripManagerCommands(MDI1& frame);
// The column chooser dialog behind the chooser command; the running program
// installs it with the other dialogs (tests answer their own dialogs).
void installColumnChooser(MDI1& frame);

}  // namespace crv
