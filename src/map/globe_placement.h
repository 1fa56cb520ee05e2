// Where the globe stands in the map window when it is to show a trip: a
// trip opened on the globe, or a window resized so that the trip it showed
// would leave it. The globe's middle comes into the window's middle; where
// the trip is not then in view, the globe turns to face the trip's middle
// and, where the trip still reaches past the window, becomes smaller until
// it fits.
#pragma once

#include "core/geo/geo_point.h"
#include "core/settings_records.h"

#include <span>

namespace crv {

// The room kept between a position shown and the window's edge (pixels), so
// that a waypoint's circle stands whole inside.
constexpr double globeTripMargin = 8;

// Whether each position faces the viewer and stands inside a w x h window,
// `margin` pixels clear of its edges (an empty list is shown in any view).
// The view's matrix must be that of its angles.
bool globeShowsAll(const MapView& v, std::span<const GeoPoint> points, int w, int h,
                   double margin = globeTripMargin);

// The globe of the view placed in a w x h window to show the positions, as
// said above; the matrix follows the angles. A window without room leaves
// the view as it is.
void placeGlobeFor(MapView& v, std::span<const GeoPoint> points, int w, int h);

}  // namespace crv
