// Opening a second trip file beside the current trip as the insert-from
// trip: the file dialog, the read into the trip file buffer (without the
// file's calculation values, map view and ship), the question when the
// file's units differ from the display units, the insert-from trip taken
// over, locked for as long as it is open, and shown in its own trip manager.
// The current trip is not touched.
#pragma once

#include "core/module1.h"

namespace crv {

// The edit menu's "Einfügen aus Datei". An open insert-from trip is closed
// first (its save question may keep it; then nothing more happens). A
// cancelled dialog or unit question, or a file that does not read, leaves no
// insert-from trip; the chosen path is remembered for the next dialog.
void insertFromTripFile();

// True when the trip's units and density are those of unitSettings (units
// compared without regard to case, the density exactly).
bool hasDisplayUnits(const DocumentHeader& header);

}  // namespace crv
