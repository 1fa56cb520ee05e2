// Filling the program's waypoint clipboard (wpClipboard, settings_state.h):
// the one form of its records and the one way copy and cut replace it.
#pragma once

#include "core/module1.h"

#include <vector>

namespace crv {

// A waypoint as the clipboard keeps it: the whole record, without its mark
// and hidden flag.
TripWaypoint clipboardRecord(TripWaypoint w);

// Puts `records` in place as the clipboard, in their order (not reversed).
void replaceWaypointClipboard(std::vector<TripWaypoint>&& records);

}  // namespace crv
