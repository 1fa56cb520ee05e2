// The trip manager's current row: the red number cell, the map's marker on
// the row's position (flat map or globe) with auto-centring, the current
// waypoint in the selection, keeping the current row in view and the row
// numbers.
#include "tripmanager/ui/frmTrpM.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "map/ui/map_window.h"
#include "tripmanager/marker_position.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QHeaderView>
#include <QScrollBar>

namespace crv {

void frmTrpM::onCurrentChanged(const QModelIndex& current, const QModelIndex&)
{
    if (current.isValid())
        placeMapMarker(false);
}

void frmTrpM::showMarker(std::optional<QPointF> at)
{
    auto* map = programObjectAs<main>(WindowName::map);
    if (!map)
        return;
    map->setWpMarker(at, 2.0 * screenMapStyle.circleSize + 2);
}

void frmTrpM::placeMapMarker(bool force)
{
    if (!grid_->isEnabled() || gridBusy_ || placingMarker_)
        return;
    placingMarker_ = true;
    const int row = currentRow();
    if ((row != markerRow_ && row >= 1) || force) {
        grid_->rowHeader()->setMarkerRow(row - 1);
        markerRow_ = row;
        const auto& array = waypoints();
        // The empty row of an empty trip has no position: marker and
        // selection stay as they were.
        if (row >= 1 && row <= header().count && size_t(row) < array.size()) {
            const TripWaypoint& w = array[size_t(row)];
            auto* map = programObjectAs<main>(WindowName::map);
            if (autoCentring() && hooks_.activeWindowName && isTripManagerName(hooks_.activeWindowName()) && map) {
                map->taskCom(MapTaskRememberView);
                map->getZentrus(w.lon, w.lat);
            }
            if (map) {
                const QSizeF size = map->picture().isNull() ? QSizeF(map->size()) : QSizeF(map->picture().size());
                showMarker(markerPoint(mapView, flatMapView != 0, w.lon, w.lat, size));
            }
            // The current waypoint is the main trip's: the row of the trip
            // being inserted is no waypoint of it. The main trip's row made
            // current is its current waypoint, also where the trip had none.
            if (!isInsertFromView()) {
                selection[1] = int16_t(row);
                if (selectionCount < 1)
                    selectionCount = 1;
            }
        }
    }
    adjustTopRow();
    gridBusy_ = false;
    placingMarker_ = false;
}

// A small correction, never a jump: with the grid scrolled to its end and
// more rows than fit, a current row other than the top one scrolls it one
// row further, so that the last row shows whole. Bringing a far current row
// into view is not its task (the table does that when the row changes): a
// window activated by a click into a grid wheeled away from its current row
// kept jumping back to that row before the click was read, and the click
// took the row that came under the pointer.
void frmTrpM::adjustTopRow()
{
    if (keepRowsForClick_)
        return;
    const QModelIndex current = grid_->currentIndex();
    const int rows = model_->rowCount();
    if (!current.isValid() || rows < 1 || grid_->isRowHidden(current.row()) || grid_->rowHeight(current.row()) <= 0)
        return;
    const int height = grid_->viewport()->height();
    if (current.row() == grid_->rowAt(0))
        return;
    int last = rows - 1;
    while (last > 0 && grid_->isRowHidden(last))
        --last;
    const int lastTop = grid_->rowViewportPosition(last);
    if (lastTop < 0 || lastTop >= height)
        return;   // the last row is not in view
    QScrollBar* bar = grid_->verticalScrollBar();
    if (bar->maximum() > bar->minimum())
        bar->setValue(bar->value() + 1);
}

void frmTrpM::renumberRows()
{
    gridBusy_ = true;
    auto& array = waypoints();
    const int last = std::min<int>(header().count, int(array.size()) - 1);
    for (int i = 1; i <= last; ++i)
        array[size_t(i)].number = int16_t(i);
    if (model_->rowCount() > 0)
        emit model_->headerDataChanged(Qt::Vertical, 0, model_->rowCount() - 1);
    gridBusy_ = false;
    adjustTopRow();
}

}  // namespace crv
