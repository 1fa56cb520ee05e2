// Small questions about the current trip and selection that the editing
// commands and the route calculation ask.
#pragma once

namespace crv {

// The index of the first warning point (kind 3) / dead point (kind 4) of the
// current trip; 0 when there is none.
int getWarnP();
int getDeadP();

// True when `i` is one of selection(1)..selection(selectionCount).
bool abfWaypSel(int i);

}  // namespace crv
