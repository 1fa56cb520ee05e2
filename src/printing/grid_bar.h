// A bar across part of a grid cell, as the timetable's and the fuel chart's
// calendars show a stay or a running time: the window draws it over the
// cell, the table printout over the printed cell.
#pragma once

#include <cstdint>

namespace crv {

// The stretch from `start` to `end` (fractions of the cell's width, 0 the
// left edge, 1 the right) filled from `top` (a fraction of the cell's
// height, 0 the top edge) down to the bottom, in `color` (0x00BBGGRR).
struct GridBar {
    double start = 0;
    double end = 1;
    double top = 0;
    int32_t color = 0x00C000;
    friend bool operator==(const GridBar&, const GridBar&) = default;
};

}  // namespace crv
