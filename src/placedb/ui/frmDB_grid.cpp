// The database window's grids and search boxes: the current row, the header
// sort, the keys of grids and boxes, the type-ahead, the filters and the
// names search.
#include "placedb/ui/frmDB.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "placedb/place_grid_rows.h"
#include "placedb/place_hooks.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace crv {

// Turns the keys and clicks on the grids and search boxes into a current row, a sort order or a
// filter. eventFilter uses tabOf to find the tab of an element, notes a key when it goes down and
// acts when it comes up, through gridKeyUp or searchKeyUp. Views and proxies count the rows shown,
// models count all their rows, so positions are mapped between the two. gridBusy_ is shared by
// these methods: while it is set, currentRowChanged, typeAhead and the header sort return at once,
// so it must be cleared before currentRowChanged is called to finish a step.
int frmDB::tabOf(const QObject* o) const
{
    for (int t = 0; t < tabCount; ++t)
        if (o == grids_[size_t(t)] || o == boxes_[size_t(t)])
            return t;
    return -1;
}

// The view's index counts rows in the proxy's order; the result is a row of the model, which is
// what cell, rowDataAt and isHidden expect.
int frmDB::currentSourceRow(int tab) const
{
    const QModelIndex i = grids_[size_t(tab)]->currentIndex();
    if (!i.isValid())
        return -1;
    return proxies_[size_t(tab)]->mapToSource(i).row();
}

int32_t frmDB::currentRowData(int tab) const
{
    const int r = currentSourceRow(tab);
    return r < 0 ? 0 : models_[size_t(tab)]->rowDataAt(r);
}

int frmDB::visibleRows(int tab) const { return proxies_[size_t(tab)]->rowCount(); }

// Takes a model row. One that the proxy filters out maps to no index and is treated like -1: the
// selection and the current row are both cleared.
void frmDB::setCurrentSourceRow(int tab, int row, bool toTop)
{
    QTableView* g = grids_[size_t(tab)];
    const QModelIndex p =
        row < 0 ? QModelIndex() : proxies_[size_t(tab)]->mapFromSource(models_[size_t(tab)]->index(row, 0));
    if (!p.isValid()) {
        g->selectionModel()->clear();
        return;
    }
    g->selectionModel()->setCurrentIndex(p, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    g->scrollTo(p, toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

// First means first in the order shown, which need not be model row 0.
void frmDB::makeFirstVisibleCurrent(int tab)
{
    DbGridProxy* p = proxies_[size_t(tab)];
    if (p->rowCount() == 0) {
        grids_[size_t(tab)]->selectionModel()->clear();
        return;
    }
    setCurrentSourceRow(tab, p->mapToSource(p->index(0, 0)).row(), true);
}

void frmDB::currentRowChanged(int tab)
{
    if (destroying_ || gridBusy_ || visibleRows(tab) == 0)
        return;
    // Set so that moving to column 0 does not come back in here, and so that typeAhead ignores the
    // text put in the box.
    gridBusy_ = true;
    QTableView* g = grids_[size_t(tab)];
    const QModelIndex i = g->currentIndex();
    // The commands work on whole rows, so the current cell goes back to column 0. NoUpdate leaves
    // the row's selection as it is.
    if (i.isValid() && i.column() != 0)
        g->selectionModel()->setCurrentIndex(i.siblingAtColumn(0), QItemSelectionModel::NoUpdate);
    // The search box follows the row the user moves to in the grid.
    if (i.isValid() && g->hasFocus())
        boxes_[size_t(tab)]->setText(models_[size_t(tab)]->cell(currentSourceRow(tab), 0).trimmed());
    gridBusy_ = false;
}

void frmDB::headerClicked(int tab, int column)
{
    if (gridBusy_)
        return;
    // The row number stays current; it now shows whatever entry sorts there.
    const int rowNumber = grids_[size_t(tab)]->currentIndex().row();
    gridBusy_ = true;
    // One flag serves all tabs and columns and flips with each click. The fills and filters, which
    // leave the list ascending, set it to true, so the first click after them sorts descending.
    proxies_[size_t(tab)]->sort(column, nextSortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    nextSortDescending_ = !nextSortDescending_;
    if (rowNumber >= 0 && rowNumber < visibleRows(tab)) {
        const QModelIndex p = proxies_[size_t(tab)]->index(rowNumber, 0);
        grids_[size_t(tab)]->selectionModel()->setCurrentIndex(
            p, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    gridBusy_ = false;
    currentRowChanged(tab);
}

// Moves by rows as shown and stops at both ends: on the last of 3 rows, Down stays at position 2.
// The grid takes the focus first, because currentRowChanged copies the name into the search box
// only when the grid has it.
void frmDB::moveCurrent(int tab, int step)
{
    QTableView* g = grids_[size_t(tab)];
    g->setFocus();
    const int rows = visibleRows(tab);
    if (rows == 0)
        return;
    const int now = g->currentIndex().isValid() ? g->currentIndex().row() : 0;
    const int next = std::clamp(now + step, 0, rows - 1);
    const QModelIndex p = proxies_[size_t(tab)]->index(next, 0);
    g->selectionModel()->setCurrentIndex(p, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    g->scrollTo(p);
    currentRowChanged(tab);
}

void frmDB::gridKeyUp(int tab, int key, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(tab);
    // Other modifier bits are dropped: Enter on the number pad carries one of its own and must
    // count as a plain Enter. Ctrl shows the entry on the map, Shift inserts it reversed, and any
    // other combination inserts it in order.
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m == Qt::ControlModifier)
            cmdEinfClick(2);
        else if (m == Qt::ShiftModifier)
            cmdEinfClick(1);
        else
            cmdEinfClick(0);
    } else if (key == Qt::Key_Space) {
        cmdEinfClick(2);
    }
}

void frmDB::visibilityChanged(int tab)
{
    nameIndexValid_[size_t(tab)] = false;
}

// Built on demand and kept per tab. The entries hold model rows, so sorting the grid leaves the
// index valid, while adding, removing, renaming or hiding rows must clear nameIndexValid_.
const NameIndex& frmDB::nameIndex(int tab)
{
    if (!nameIndexValid_[size_t(tab)]) {
        // The names of the rows shown, whatever order the grid has.
        const DbGridModel* m = models_[size_t(tab)];
        std::vector<NameIndex::Entry> entries;
        entries.reserve(size_t(m->rowCount()));
        for (int r = 0; r < m->rowCount(); ++r)
            if (!m->isHidden(r))
                entries.push_back({m->cell(r, 0), r});
        nameIndex_[size_t(tab)].build(std::move(entries));
        nameIndexValid_[size_t(tab)] = true;
    }
    return nameIndex_[size_t(tab)];
}

void frmDB::typeAhead(int tab)
{
    // In search mode the text is a filter that waits for Enter, so typing must not move the
    // current row.
    if (destroying_ || gridBusy_ || searchMode_ || visibleRows(tab) == 0)
        return;
    const QString s = boxes_[size_t(tab)]->text();
    if (s.trimmed().isEmpty()) {
        const QModelIndex first = proxies_[size_t(tab)]->index(0, 0);
        grids_[size_t(tab)]->selectionModel()->setCurrentIndex(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grids_[size_t(tab)]->scrollTo(first, QAbstractItemView::PositionAtTop);
        return;
    }
    const NameIndex& index = nameIndex(tab);
    // The result is a position in the index, not a row; the entry found there names the model row.
    // Without a match the current row stays.
    const int at = index.find(s);
    if (at >= 0)
        setCurrentSourceRow(tab, index.at(at).row, true);
}

void frmDB::resultCaption(int tab)
{
    setWindowTitle(resText(1785) + QStringLiteral(" (") + resText(1778) + QString::number(visibleRows(tab)) + u')');
}

void frmDB::filterLoop(int tab)
{
    DbGridModel* m = models_[size_t(tab)];
    // One flag for each model row, in the model's order, computed from all its rows; a new search
    // therefore replaces the last one and does not narrow it.
    m->setHiddenFlags(textFilterFlags(m->rows(), boxes_[size_t(tab)]->text()));
    sortAscending(tab);
    nextSortDescending_ = true;
    // The first row shown becomes current; with none there is no current
    // row, and the insert, change and delete commands do nothing.
    makeFirstVisibleCurrent(tab);
    // Called for its side effect: a stale index is rebuilt now, not at the next letter typed.
    nameIndex(tab);
    resultCaption(tab);
}

// Replaces the list with what the hook finds; without a hook it ends up empty. The row data is the
// name's index, which the change command and the map preview pass on.
void frmDB::showGeoNames(const QString& text, int gSize)
{
    std::vector<GridRow> rows;
    if (const auto& hook = placeDatabaseHooks().setNewGeoN) {
        for (const GeoNameRow& g : hook(text, gSize)) {
            GridRow r;
            r.cells << g.name;
            r.rowData = g.index;
            rows.push_back(std::move(r));
        }
    }
    models_[4]->setRows(std::move(rows));
    sortAscending(4);
    makeFirstVisibleCurrent(4);
    nameIndex(4);
    buttons_[3]->setEnabled(visibleRows(4) > 0 && currentTab() == 4);
}

void frmDB::searchKeyUp(int tab, int key, Qt::KeyboardModifiers)
{
    searchRunMark_.clear();
    if (gridBusy_)
        return;
    gridBusy_ = true;
    searchRunMark_ = QStringLiteral("S");
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const QString text = boxes_[size_t(tab)]->text();
    const bool hasRows = models_[size_t(tab)]->rowCount() > 0;
    // This tab needs neither the search mode nor existing rows, since Enter fetches the rows
    // themselves.
    if (tab == 4 && enter && !text.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        showGeoNames(text, -2000);
        nextSortDescending_ = true;
        QApplication::restoreOverrideCursor();
        resultCaption(tab);
    } else if (tab == 0 && searchMode_ && enter && !text.isEmpty() && hasRows) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The filter sees only the rows in the model. When the list stands on all countries but
        // the grid holds fewer or more rows than the full set, it is refilled first.
        if (countryList_->currentIndex() == 0 &&
            models_[0]->rowCount() != fullPlaceRowCount(unitSettings.dbListOption != 0))
            fillPlaceGrid(QString(), true);
        filterLoop(tab);
        QApplication::restoreOverrideCursor();
    } else if (tab >= 1 && tab <= 3 && searchMode_ && enter && !text.isEmpty() && hasRows) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        filterLoop(tab);
        QApplication::restoreOverrideCursor();
    } else {
        setWindowTitle(resText(1785));
        // Escape in an empty box ends the search mode (the Enter that the
        // search button passes on finds the window busy).
        if (searchMode_ && text.trimmed().isEmpty() && key == Qt::Key_Escape)
            cmdEinfClick(5);
    }
    if (models_[size_t(tab)]->rowCount() > 0)
        buttons_[7]->setEnabled(true);
    // -1 forgets the last list choice: with country 5 chosen before a search, picking 5 again
    // differs from -1 and filters anew, where filterListClick would otherwise return early.
    filterChoice_[size_t(tab)] = -1;
    gridBusy_ = false;
    searchRunMark_.clear();
    currentRowChanged(tab);
}

void frmDB::filterListClick(int tab)
{
    setWindowTitle(resText(1785));
    if (gridBusy_)
        return;
    gridBusy_ = true;
    QComboBox* combo = filterList(tab);
    const int chosen = combo->currentIndex();
    if (chosen == filterChoice_[size_t(tab)]) {
        gridBusy_ = false;
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (chosen <= 0) {
        if (tab == 0) {
            fillPlaceGrid(QString(), false);
            nextSortDescending_ = true;   // the refill left it ascending
        } else {
            models_[4]->clearRows();
            // This toggles the search mode: when it was off, it goes on and the search box gets
            // the focus. When it was on, the searchKeyUp that setSearchMode calls returns at once
            // because gridBusy_ is set, and the mode just ends.
            cmdEinfClick(5);
        }
    } else if (tab == 0) {
        fillPlaceGrid(combo->currentText().trimmed(), false);
        nextSortDescending_ = true;
    } else {
        showGeoNames(combo->currentText().trimmed(), -1000);
        nextSortDescending_ = true;
    }
    // A filter that hid the current row leaves the first row shown current.
    if (currentSourceRow(tab) < 0 || models_[size_t(tab)]->isHidden(currentSourceRow(tab)))
        makeFirstVisibleCurrent(tab);
    QApplication::restoreOverrideCursor();
    filterChoice_[size_t(tab)] = chosen;
    gridBusy_ = false;
    currentRowChanged(tab);
}

bool frmDB::eventFilter(QObject* watched, QEvent* event)
{
    if (destroying_)
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // A search box keeps the keys that edit its text (cut, copy, paste,
        // select all, undo, Del); any other Ctrl or Alt letter is a menu's
        // key, as on the map (Ctrl+E opens the trip's properties, not the
        // box's end of line).
        const auto* k = static_cast<QKeyEvent*>(event);
        const int t = tabOf(watched);
        const bool letter = k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z;
        const bool editsText = k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Copy)
            || k->matches(QKeySequence::Paste) || k->matches(QKeySequence::SelectAll)
            || k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo);
        if (t >= 0 && watched == boxes_[size_t(t)] && letter && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && !editsText) {
            // Ignored and returned as handled, the event never reaches the box, which would claim
            // the key; Qt then tries it as a shortcut.
            event->ignore();
            return true;
        }
    }
    if (type == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // The window sees every key first: Escape asks a running filter to
        // stop. The key goes on to its element.
        if (k->key() == Qt::Key_Escape && searchRunMark_.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            searchRunMark_ = QStringLiteral("A");
        const int t = tabOf(watched);
        // Up and Down in a search box move the grid's current row. They return before the key is
        // noted, so their release, which then goes to the grid, does nothing.
        if (t >= 0 && watched == boxes_[size_t(t)] && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            moveCurrent(t, k->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        // Keys are answered when they go up, and only where they went down:
        // the Enter that confirms a dialog opened from here goes up here once
        // the dialog has closed, and must not insert again.
        if (t >= 0 && !k->isAutoRepeat()) {
            // Only one element's keys are kept; a key still held from another element is forgotten
            // and its release ignored.
            if (keyDownOn_ != watched)
                keysDown_.clear();
            keyDownOn_ = watched;
            if (!keysDown_.contains(k->key()))
                keysDown_.append(k->key());
        }
        if (t >= 0 && watched == grids_[size_t(t)] &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space))
            return true;  // answered on release
    } else if (type == QEvent::KeyRelease) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // A held key can send repeated releases; only the real one acts.
        if (k->isAutoRepeat())
            return false;
        const int t = tabOf(watched);
        // The key is taken off the list before its action runs, so one press gives one action.
        const bool pressedHere = keyDownOn_ == watched && keysDown_.removeOne(k->key());
        if (t >= 0 && watched == grids_[size_t(t)] && pressedHere)
            gridKeyUp(t, k->key(), k->modifiers());
        else if (t >= 0 && watched == boxes_[size_t(t)] && pressedHere)
            searchKeyUp(t, k->key(), k->modifiers());
    } else if (type == QEvent::FocusIn) {
        const int t = tabOf(watched);
        if (t >= 0 && watched == boxes_[size_t(t)]) {
            QLineEdit* box = boxes_[size_t(t)];
            // Delayed until the event loop runs again: a mouse click that gives the focus is
            // handled after this event and would undo the selection. With the box as context, the
            // call is dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return false;
}

}  // namespace crv
