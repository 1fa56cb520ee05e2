// The frame's side of the two trip managers: creating and loading the main
// and the insert-from instance with what they ask of the frame, the frame's
// commands they carry out (column widths, the marking-mode buttons, the
// reverse button), and the edit menu's items that go to the active trip
// manager.
#pragma once

#include "tripmanager/trip_grid_model.h"

#include <QString>
#include <optional>

namespace crv {

class MDI1;
class frmTrpM;

// Shows the trip manager of the role, creating and loading it when it is not
// loaded; the insert-from instance brings the main one up first.
frmTrpM* openTripManager(MDI1& frame, TripGridRole role);
// The active document window when it is a trip manager, else null.
frmTrpM* activeTripManager(const MDI1& frame);
// The dispatcher code an edit menu item sends to the active trip manager.
std::optional<int> tripManagerEditCode(const QString& menuItem);
// Installs the frame's commands the trip managers carry out.
void installTripManagerWindowCommands(MDI1& frame);

}  // namespace crv
