// Drawing the measuring band: the great-circle track of the segment in
// progress, on the flat map cut where it crosses the map's side edge (each
// piece ends at the edge), on the globe only where it faces the viewer. Like
// every drawing pass it draws from its input record alone.
#pragma once

#include "core/geo/geo_point.h"
#include "core/settings_records.h"

#include <QPoint>
#include <span>
#include <vector>

namespace crv {

class DrawSurface;
struct MapDrawInput;

using ScreenRun = std::vector<QPoint>;

// The pieces of a track on the flat map of `view`: where the track jumps by
// more than the map's width it is cut at the edge on the side it leaves and
// goes on from the opposite edge.
std::vector<ScreenRun> flatBandRuns(const MapView& view, std::span<const GeoPoint> track);
// The visible runs of a track on the globe of `view` (points behind the globe
// end a run; runs of a single point are left out).
std::vector<ScreenRun> globeBandRuns(const MapView& view, std::span<const GeoPoint> track);

// Draws the scene's band in black (flat map or globe).
void drawMeasureBand(DrawSurface& surface, const MapDrawInput& in, bool globe);

}  // namespace crv
