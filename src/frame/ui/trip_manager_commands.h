// The trip manager's commands in the Extras menu: its row filters (all rows,
// ports only, marked rows hidden) and its column chooser. They are the trip
// manager window's; until its subsystem brings the window, they are
// installed beside its placeholder into the frame's menu.
#pragma once

namespace crv {

class MDI1;

void installTripManagerCommands(MDI1& frame);
// The column chooser on the trip's column widths, which it takes back when
// it closes. With `redrawTripManager` the open trip manager then shows them;
// the trip manager's own build that asks for the chooser takes them itself.
void chooseColumns(MDI1& frame, bool redrawTripManager);
// The column chooser dialog behind the chooser command; the running program
// installs it with the other dialogs (tests answer their own dialogs).
void installColumnChooser(MDI1& frame);

}  // namespace crv
