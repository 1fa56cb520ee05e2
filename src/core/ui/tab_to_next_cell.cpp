/*
 * Recognises the Tab keys and, once a cell edit has ended, moves the grid's focus and current cell
 * along the row.
 */
#include "core/ui/tab_to_next_cell.h"

#include <QKeyEvent>
#include <QTableView>

namespace crv {

bool isTabKey(const QKeyEvent* key) { return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab; }

void stepToNextCell(QTableView* grid, const QKeyEvent* key, int firstColumn)
{
    grid->setFocus(Qt::OtherFocusReason);
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    // Backtab, or Tab with Shift held, gives -1. From column 2 with firstColumn 2, c starts at 1,
    // so the loop body is not entered and the cell stays.
    const int step = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier) ? 1 : -1;
    for (int c = current.column() + step; c >= firstColumn && c < grid->model()->columnCount(); c += step)
        if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0) {
            const QModelIndex next = grid->model()->index(current.row(), c);
            grid->setCurrentIndex(next);
            grid->scrollTo(next);
            return;
        }
}

}  // namespace crv
