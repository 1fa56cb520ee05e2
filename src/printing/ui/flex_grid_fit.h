// A grid column made wide enough for the texts of its cells, measured in
// the fonts the grid view paints them with.
#pragma once

#include "printing/flex_grid.h"

#include <QStringList>

#include <cstdint>

namespace crv {

// Pixels between a cell's text and its left and right edges.
constexpr int flexCellPadding = 2;

// Widens column `col` (never narrows it, never beyond what a file stores)
// to the widest line among its cells' texts, with the room the view keeps
// at either side of a text. Blocks reaching into other columns are left
// out: their room is shared. Rows not written yet (deferred) are left out
// too; `deferredTexts`, in the grid's font, stand for theirs. A text too
// short to outgrow the column is not measured, so long grids fill quickly.
void widenColumnToTexts(FlexGrid& g, int32_t col, const QStringList& deferredTexts = {});

// Widens each column (never narrows it) whose header (a text of the fixed
// rows in that column alone) has a word wider than the column: a header
// broken at its blanks then shows every word whole.
void widenColumnsToHeaderWords(FlexGrid& g);

}  // namespace crv
