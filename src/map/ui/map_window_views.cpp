// The map window's view history: remembering the view before it changes,
// and stepping back and forth through the remembered views.
#include "map/ui/map_window.h"

#include "core/settings_state.h"
#include "map/key_repeat.h"
#include "map/map_projection.h"
#include "map/ui/map_kind.h"

#include <algorithm>

namespace crv {

MapViewEntry main::currentMapView() const
{
    GeoPoint p = screenToGeo(width() / 2.f, height() / 2.f);
    bool globe = isGlobe();
    return {p.lon, p.lat, float(globe ? mapView.globeRadius : mapView.scale), globe};
}

void main::rememberMapView()
{
    if (history_.remember(currentMapView()) && hooks.refreshToolbar)
        hooks.refreshToolbar();
}

bool main::getUndoRedoMapState(int16_t bType) const
{
    return bType != 0 ? history_.canUndo() : history_.canRedo();
}

void main::applyMapView(const MapViewEntry& e)
{
    history_.setApplying(true);
    bool globe = isGlobe();
    // A view taken in the other kind of map keeps the current zoom; the zoom
    // never exceeds the ceiling of the kind.
    if (e.globe == globe) {
        int32_t ceiling = globe ? globeZoomCeiling : flatZoomCeiling;
        int32_t z = std::clamp<int32_t>(roundEven(e.scale), 1, ceiling);
        if (globe)
            mapView.globeRadius = z;
        else
            mapView.scale = z;
    }
    getZentrus(e.lon, e.lat);
    history_.setApplying(false);
}

void main::redoUndoMap(int16_t bType)
{
    std::optional<MapViewEntry> e = bType != 0 ? history_.undo(currentMapView()) : history_.redo(currentMapView());
    if (e)
        applyMapView(*e);
    if (hooks.refreshToolbar)
        hooks.refreshToolbar();
    if (hooks.overviewChanged)
        hooks.overviewChanged();
}
}  // namespace crv
