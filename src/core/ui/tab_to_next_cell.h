// Tab in a grid's cell editor ends the edit as Enter does and goes on to
// the next cell of the row (Shift+Tab to the one before): the keys typed
// after it reach the grid, never the edited cell nor another box.
#pragma once

class QKeyEvent;
class QTableView;

namespace crv {

// Whether the key is Tab or Shift+Tab.
bool isTabKey(const QKeyEvent* key);

// After an edit ended by the Tab `key`: the grid takes the focus and its
// current cell moves to the next shown column of its row from `firstColumn`
// on (the one before for Shift+Tab); at the row's ends it stays.
void stepToNextCell(QTableView* grid, const QKeyEvent* key, int firstColumn = 0);

}  // namespace crv
