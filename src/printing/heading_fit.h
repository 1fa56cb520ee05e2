// Captions merged over a run of printed columns (a calendar week over its
// days) kept on one line: a run of a day or two at a page's edge is too
// narrow for the caption in the header's font, and the table would break
// it over lines and grow its header rows.
#pragma once

#include "printing/table_print.h"

#include <cstdint>

namespace crv {

class OutputSurface;

// Every run of neighbouring columns from `first` up to before `end` that
// shares one caption in header row `row` gets it on one line within the
// run's width (the columns' widths less the cell's margins of `cellMargin`
// twips each side): in the bold `points` size where it fits, else smaller
// down to 5 points, else its closing number alone ("10" of "KW 10"), else
// nothing. A caption that fits stays as it is; captions of several lines
// and empty ones are left alone.
void fitRunCaptionsOnOneLine(OutputSurface& out, clsTablePrint& t, int32_t row, int32_t first, int32_t end,
                             double points = 9, double cellMargin = 50);

}  // namespace crv
