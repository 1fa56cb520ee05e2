// Building the map's drawing input from the shared state.
#include "map/shared_draw_input.h"

#include "core/shared_geometry.h"
#include "core/module1.h"
#include "core/settings_state.h"

#include <algorithm>

namespace crv {

namespace {

// The first n + 1 elements (index 0 spare, 1..n used) of a 1-based list
// whose count may exceed what the vector holds.
template <typename T>
std::span<const T> upTo(const std::vector<T>& v, int count)
{
    // The size is cast to int before the subtraction, so an empty vector gives -1 and an empty
    // span instead of a wrapped huge number. A count of 5 on a vector of 4 gives n = 3, a span of
    // all 4 elements.
    const int n = std::min<int>(count, int(v.size()) - 1);
    if (n < 1)
        return {};
    return std::span<const T>(v.data(), size_t(n) + 1);
}

}  // namespace

MapScene sharedMapScene(const MapState& state)
{
    MapScene s;
    s.waypoints = upTo(tripWaypoints, tripHeader.count);
    // A leg needs two waypoints; with fewer, `legs` stays empty.
    if (tripHeader.count > 1)
        s.legs = upTo(tripLegs, tripHeader.count);
    s.route = upTo(calcTrack, calcTrackCount);
    s.routeValid = calcTrackValid != 0;
    if (wpDragActive != 0) {
        const int n = std::clamp<int>(selectionCount, 0, int(selection.size()) - 1);
        // Unlike the spans from upTo, this one leaves out element 0: its first entry is
        // selection[1].
        s.dragged = std::span<const int16_t>(selection.data() + 1, size_t(n));
    }
    s.placingIndex = wpDragIndex;
    s.measuring = measureMode == 1;
    if (!state.measurePoints.empty())
        s.measureSegments = std::span<const PointList>(state.measurePoints.data(), state.measurePoints.size() - 1);
    if (!state.measurePoints.empty()) {
        const PointList& band = state.measurePoints.back();
        // The count is cut to the points really there, and index 0 is skipped as in the other
        // 1-based lists.
        const int n = std::min<int>(band.count, int(band.points.size()) - 1);
        if (n >= 1)
            s.measureBand = std::span<const GeoPoint>(band.points.data() + 1, size_t(n));
    }
    s.distanceCircle = distCirclePoints;
    s.dateLinePoints = activeDateLine();
    s.viewMarksShown = state.viewMarksShown;
    s.viewMarks = state.viewMarks;
    s.viewMarkCaption = state.viewMarkCaption;
    return s;
}

MapDrawInput sharedDrawInput(const MapState& state, const MapView& view, DrawTargetKind kind)
{
    MapDrawInput in;
    in.view = view;
    in.style = screenMapStyle;
    in.layers = state.layers;
    in.scene = sharedMapScene(state);
    in.target.kind = kind;
    in.target.printerFound = printerReady != 0;
    // The setting is a float, and only exactly 1 switches plot printing on.
    in.target.plotPrinting = plotPrintOn == 1.0f;
    in.target.plotFactor = plotScale;
    in.namesAndPlaces = state.drawNamesAndPlaces;
    return in;
}

}  // namespace crv
