// The trip manager's commands in the Extras menu: its row filters (all rows,
// ports only, marked rows hidden) and its column chooser. They are the trip
// manager window's; until its subsystem brings the window, they are
// installed beside its placeholder into the frame's menu.
#pragma once

#include "tripmanager/trip_grid_model.h"

namespace crv {

class MDI1;

void installTripManagerCommands(MDI1& frame);

// Who shows the widths the column chooser took: the trip's open manager,
// redrawn (the Extras menu's item), or the trip manager's own build that
// asked for the chooser and goes on with them.
enum class ChosenColumnsShown { RedrawTripManager, ByTheAskingBuild };

// The column chooser on the column widths of the trip `role` names, which it
// takes back when it closes.
void chooseColumns(MDI1& frame, ChosenColumnsShown shown, TripGridRole role = TripGridRole::MainTrip);
// The column chooser dialog behind the chooser command, which is given the
// TripGridRole of the trip manager it serves; the running program installs
// it with the other dialogs (tests answer their own dialogs).
void installColumnChooser(MDI1& frame);

}  // namespace crv
