// Where the globe stands in the map window when it is to show a trip: a
// trip opened on the globe, or a window resized so that the trip it showed
// would leave it. The globe's middle comes into the window's middle; where
// the trip is not then in view, the globe turns to face the trip's middle
// and, where the trip still reaches past the window, becomes smaller until
// it fits. With no trip to show, the globe stands whole in the window's
// middle, as large as the user had it where the window has room for that.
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

// The largest radius at which the whole globe stands in a w x h window,
// `globeTripMargin` clear of its edges (at least 1).
int32_t globeWholeRadius(int w, int h);

// Whether the globe's disc stands whole inside a w x h window (a pixel over
// its edge allowed: a globe as high as the window).
bool globeStandsWhole(const MapView& v, int w, int h);

// The globe of the view whole in the middle of a w x h window: the radius
// `wanted` where the window has room for it, else the largest that fits.
// The turn is kept; a window without room leaves the view as it is.
void placeWholeGlobe(MapView& v, int w, int h, int32_t wanted);

}  // namespace crv
