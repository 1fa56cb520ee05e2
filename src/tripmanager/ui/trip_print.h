// The trip manager's print command: asks for the printer and prints the
// waypoint list of the instance's trip, the whole list or only its marked
// waypoints.
#pragma once

#include "tripmanager/trip_grid_column.h"

#include <array>
#include <cstdint>

class QFont;

namespace crv {

class TripGridModel;

// Prints the trip shown by `model` with the table's column widths (twips)
// and font. The print dialog offers the Selection range when a waypoint is
// marked and opens in the orientation stored for trip lists, which keeps the
// one chosen. Cancel prints nothing. Marks, rows and the screen are left as
// they are.
void printTrip(const TripGridModel& model, const std::array<int16_t, tripGridColumnCount>& columnWidths,
               const QFont& font);

}  // namespace crv
