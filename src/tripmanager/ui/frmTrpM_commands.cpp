// The trip manager's public commands: the dispatcher tmMdi, the whole-grid
// refresh, the row positioning and rendering, reloading for a new trip,
// mark and unmark all, the map's marks, the status tooltips and storing the
// column widths.
#include "tripmanager/ui/frmTrpM.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "map/ui/map_window.h"
#include "core/program_windows.h"
#include "tripmanager/trip_grid_rows.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QAction>
#include <QGuiApplication>

#include <algorithm>

namespace crv {

namespace {

// The wait pointer for the life of a bulk change.
struct WaitPointer {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; tying the pair
    // to a scope covers early returns too.
    WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

// The code is read and may be written back: a row code is consumed and becomes 0, while command
// codes stay as they were. A number that is neither only reaches the repaint switch at the end.
void frmTrpM::tmMdi(int& code)
{
    // Row codes carry a 1-based row on top of the base, so base + 5 makes row 5 current.
    if (code >= tripManagerRowCodeBase) {
        setTabRow(code - tripManagerRowCodeBase);
        code = 0;
    } else if (const std::optional<TripManagerCommand> c = tripManagerCommand(code)) {
        switch (*c) {
        case TripManagerCommand::ReloadGrid: reloadGrid(); break;
        case TripManagerCommand::UpdateEditButtons: updateEditButtons(); break;
        case TripManagerCommand::SaveColumnWidths: saveColumnWidths(); break;
        case TripManagerCommand::DeleteMarked:
        case TripManagerCommand::CutMarked:
        case TripManagerCommand::CopyMarked:
        case TripManagerCommand::PasteClipboard:
        case TripManagerCommand::ReverseMarked: runEditSeam(*c); break;
        case TripManagerCommand::PrintTrip:
            if (tripManagerSeams().printTrip)
                tripManagerSeams().printTrip(*this);
            break;
        case TripManagerCommand::RefreshStatus: refreshStatus(); break;
        case TripManagerCommand::MarkAll: markAll(); break;
        case TripManagerCommand::UnmarkAll: unmarkAll(); break;
        case TripManagerCommand::SaveMarkedAsTrip:
        case TripManagerCommand::SaveMarkedAsPortApproach:
        case TripManagerCommand::SaveMarkedAsPassage:
            if (tripManagerSeams().saveMarkedStretch)
                tripManagerSeams().saveMarkedStretch(
                    *this, *c == TripManagerCommand::SaveMarkedAsTrip ? 0
                           : *c == TripManagerCommand::SaveMarkedAsPortApproach ? 1 : 2);
            break;
        }
    }
    // Runs after every branch, so a caller that had suspended painting gets it back whatever it
    // sent.
    grid_->setUpdatesEnabled(true);
}

void frmTrpM::runEditSeam(TripManagerCommand command)
{
    if (tripManagerSeams().editMarked)
        tripManagerSeams().editMarked(*this, command);
}

void frmTrpM::tabRefr(bool withLanguage, bool withWidths, ColumnChooserOffer offer)
{
    WaitPointer wait;
    if (withLanguage)
        setStatusTips();
    // While this flag is set placeMapMarker returns at once, so current-cell changes during the
    // reset move neither the map's marker nor selection[1].
    gridBusy_ = true;
    // Row and column are read before the model is reset, because a reset drops the view's current
    // index.
    const int column = currentColumn();
    const int ownRow = currentRow();
    grid_->setUpdatesEnabled(false);
    if (withWidths)
        saveColumnWidths();
    model_->tripReset();
    buildHeaders(offer);
    // An empty trip still shows one row, backed by slot 1; marks left there by an earlier trip
    // would otherwise show on it.
    if (header().count == 0 && waypoints().size() > 1) {
        waypoints()[1].selected = false;
        waypoints()[1].hidden = false;
    }
    gridBusy_ = false;
    const int rows = model_->rowCount();
    // The current waypoint is the main trip's: the trip being inserted
    // keeps its own row (within its rows) and leaves the waypoint alone.
    if (selection[1] > rows && !isInsertFromView())
        selection[1] = int16_t(rows);
    // With 8 rows left, an own row or current waypoint of 12 becomes 8. A drag index within the
    // rows takes precedence in the main trip, and 0 is raised to 1 below.
    int row = isInsertFromView() ? std::min(ownRow, rows) : int(selection[1]);
    if (!isInsertFromView() && wpDragIndex > 0 && wpDragIndex <= rows)
        row = wpDragIndex;
    setCurrentCell(std::max(row, 1), column);
    if (wpDragActive == 0)
        placeMapMarker(false);
    grid_->setUpdatesEnabled(true);
    adjustTopRow();
    refreshStatus();
}

void frmTrpM::reloadGrid()
{
    tabRefr(false, false);
    setCurrentCell(1, currentColumn());
    // placeMapMarker skips a row equal to markerRow_. Forgetting it makes row 1 of the new trip
    // get its marker even if row 1 had it before.
    markerRow_ = 0;
    placeMapMarker(false);
}

// The value -999 places the marker anew on the present row without moving. Any other row is
// clamped in place, so the caller gets back the row really used: of 8 rows, 0 gives 1 and 20 gives
// 8. The grid must have at least one row, as std::clamp needs ordered bounds.
void frmTrpM::enterCellChanhge(int& rowNew)
{
    if (rowNew == -999) {
        placeMapMarker(true);
        return;
    }
    rowNew = std::clamp(rowNew, 1, model_->rowCount());
    if (!grid_->rowIsVisible(rowNew - 1))
        grid_->scrollTo(model_->index(rowNew - 1, currentColumn()), QAbstractItemView::PositionAtTop);
    setCurrentCell(rowNew, currentColumn());
    placeMapMarker(false);
}

void frmTrpM::setTabRow(int trpPos)
{
    if (!model_->setTabRow(trpPos).isValid())
        return;
    setCurrentCell(trpPos, int(TripGridColumn::Name));
    // With painting suspended, as in a bulk refresh, the scroll correction is left out.
    if (grid_->updatesEnabled())
        adjustTopRow();
}

namespace {

// Presses one marking-mode button; the other is released.
void pressModeButton(QAction* pressed, QAction* released)
{
    if (released)
        released->setChecked(false);
    if (pressed)
        pressed->setChecked(true);
}

}  // namespace

void frmTrpM::markAll() { setAllMarks(true); }
void frmTrpM::unmarkAll() { setAllMarks(false); }

// Every row marked or unmarked as a range dragged over the whole trip in
// that mode; afterwards the other mode is pressed for the next gesture.
void frmTrpM::setAllMarks(bool marked)
{
    WaitPointer wait;
    const int row = currentRow();
    const int column = currentColumn();
    QAction* positive = toolbarButton(13);
    QAction* negative = toolbarButton(14);
    pressModeButton(marked ? positive : negative, marked ? negative : positive);
    gridBusy_ = true;
    mouseSelecting_ = true;
    keySelecting_ = false;
    model_->rowsChanged(setMarks(header(), waypoints(), 1, header().count, marked));
    // markRows takes its mode from these buttons, so after marking all the next drag unmarks.
    pressModeButton(marked ? negative : positive, marked ? positive : negative);
    mouseSelecting_ = false;
    gridBusy_ = false;
    if (row > 0)
        setCurrentCell(row, column);
    // Must follow setMarks: it recounts the marks, and the delete, cut and copy items are enabled
    // from that count.
    refreshStatus();
    redrawMapMarks();
}

void frmTrpM::redrawMapMarks()
{
    if (isInsertFromView())
        return;
    if (auto* map = programObjectAs<main>(WindowName::map))
        map->detail(-1);
}

void frmTrpM::setStatusTips()
{
    // Panels 3 to 7 take strings 2810 to 2814.
    for (int n = 3; n <= 7; ++n)
        stb_->panel(n)->setToolTip(resText(2807 + n));
}

void frmTrpM::saveColumnWidths()
{
    DocumentHeader& h = header();
    for (int c = 0; c < tripGridColumnCount; ++c) {
        int twips = columnWidthTwips(c);
        // A column that is too wide is narrowed on screen as well, so the grid and the stored
        // width agree.
        if (twips > maxStoredColumnWidth) {
            setColumnWidthTwips(c, maxStoredColumnWidth);
            twips = maxStoredColumnWidth;
        }
        h.colWidths[size_t(c)] = storedColumnWidth(twips);
    }
}

}  // namespace crv
