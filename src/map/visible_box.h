// Which index records and features the flat map has to draw: the visible
// window of a view (longitudes relative to the central meridian) and the
// test of a whole-degree bounding box against it. The test is inclusive and
// wrap-aware: a box that touches the window, coincides with it or straddles
// the map's outer meridian counts as visible.
#pragma once

#include "core/settings_records.h"
#include "map/map_state.h"

#include <cstdint>

namespace crv {

// The window a w x h target shows of the view; topOffset is a band at the
// top that the map leaves free. The view is expected normalised.
VisibleBox computeVisibleBox(const MapView& v, int w, int h, float topOffset);

// A box in whole degrees, longitudes west positive: lon1 west edge, lat1
// north, lon2 east, lat2 south.
bool boxVisible(int32_t lon1, int32_t lat1, int32_t lon2, int32_t lat2, int cm, const VisibleBox& win);

// A point inside the window, edges included.
inline bool pointVisible(float relLon, float lat, const VisibleBox& win)
{
    return lat >= win.bottomLat && lat <= win.topLat && relLon >= win.rightLon && relLon <= win.leftLon;
}

}  // namespace crv
