// What one drawing of the map is made from. Every drawing pass (base map,
// relief, outlines, rivers and borders, overlays, labels) takes this record
// and nothing else: the view, the style, the layer switches, what is drawn
// (read-only views of the trip, the computed route, the dragged waypoints,
// the measuring segments, the distance circle, the date line) and the
// target. The passes read no program-wide state and write none; what they
// learn (the normalised view, the colours used, the labels placed) they
// return. The window, the saved picture, printing and the tests build the
// record; the window's builder is in map/shared_draw_input.h.
#pragma once

#include "core/module1.h"
#include "core/settings_records.h"
#include "map/map_state.h"

#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace crv {

class DrawSurface;
struct FlatProjection;
struct LabelObstacles;
struct OverlayWindow;
class PlacedNamesCache;

// Where the drawing goes.
enum class DrawTargetKind {
    Screen,   // the map window's picture
    Picture,  // a saved picture
    Page,     // a printed page
};

struct DrawTarget {
    DrawTargetKind kind = DrawTargetKind::Screen;
    // A page goes to a printer that the last printer check found; without
    // one it is drawn as a picture is.
    bool printerFound = false;
    // Plot printing: outlines thinned by the plot scale `plotFactor`.
    bool plotPrinting = false;
    float plotFactor = 1.f;
    // A band at the top that the map leaves free (a page's header).
    float topOffset = 0.f;
    // Device pixels per window pixel of a page drawn in its device pixels:
    // symbols, pen widths and text offsets grow by it, and what depends on
    // the zoom reads the window's scale through it.
    float pageFactor = 1.f;
    // On a page, the screen style's name size (points) and circle radius
    // (window pixels), 0 where not known: a page's waypoint names stand no
    // larger beside the map than the screen's and keep the room around the
    // circles that the screen's keep, so that the page places them as the
    // screen does and names every port the screen names.
    float screenFontSize = 0.f;
    float screenCircleSize = 0.f;

    bool isPage() const { return kind == DrawTargetKind::Page; }
    bool toPrinter() const { return isPage() && printerFound; }
    // The plot factor p of a page: the plot scale while plot printing, else 1.
    double plotRatio() const { return plotPrinting && plotFactor > 0 ? double(plotFactor) : 1.0; }
};

// What the names and places layer draws: the geographic names (sorted by
// code, names from firstLargeScaleName on drawn last), the fixed place list
// (records 1..size-1), the place database (records 1..size-1), their hidden
// flags, the screen style's text colour (the symbols' outline, also on a
// page), the trip's title (its height keeps a page's labels below the
// header), whether the view is the globe, and what the labels keep clear of
// (the trip's circles and legs as the overlays drew them, or none); the
// layer adds the symbols of the places it draws to it, so that labels placed
// after it keep clear of them too.
struct NamesScene {
    std::span<const GeoName> geoNames;
    int firstLargeScaleName = -1;
    std::span<const PlaceListRecord> listPlaces;
    std::span<const PlaceRecord> dbPlaces;
    const HiddenPlaces* hidden = nullptr;
    uint32_t symbolOutline = 0;
    QString tripTitle;
    bool globe = false;
    LabelObstacles* keepClear = nullptr;
};

// What is drawn over the base map. Views of data owned elsewhere; they must
// stay valid while a pass runs.
struct MapScene {
    // The trip's waypoints, index 0 spare, 1..size-1 drawn.
    std::span<const TripWaypoint> waypoints;
    // The legs: slot i holds the track to waypoint i (slots 1..size-1).
    std::span<const PointList> legs;
    // The computed route, points 1..size-1, runs split by separator points.
    std::span<const GeoPoint> route;
    bool routeValid = false;
    // The waypoints following the pointer (empty when none is dragged); they
    // and their legs are left out.
    std::span<const int16_t> dragged;
    // The waypoint being placed (0 = none); it is left out.
    int placingIndex = 0;
    // Measuring: finished segments (the segment in progress is drawn by the
    // measuring code).
    bool measuring = false;
    std::span<const PointList> measureSegments;
    // The track of the segment in progress (drawn by the measuring pass).
    std::span<const GeoPoint> measureBand;
    // The distance circle, 361 points, or empty.
    std::span<const GeoPoint> distanceCircle;
    // The date line, west-positive, from the north.
    std::span<const GeoPoint> dateLinePoints;
    // Places or a trip shown from the database.
    bool viewMarksShown = false;
    std::span<const PointList> viewMarks;
    QString viewMarkCaption;
    NamesScene names;
};

// Calls `run(from, to)` for each run of the computed route `route` (points
// 1..size-1): the stretches between its separator points. An empty run (two
// separators in a row, or one at an end) is handed over as from > to.
template <class Run>
void forEachRouteRun(std::span<const GeoPoint> route, Run&& run)
{
    const int count = int(route.size()) - 1;
    int start = 1;
    for (int i = 1; i <= count; ++i) {
        const GeoPoint& g = route[size_t(i)];
        if (g.lon == calcTrackSeparator && g.lat == calcTrackSeparator) {
            run(start, i - 1);
            start = i + 1;
        }
    }
    run(start, count);
}

struct MapDrawInput {
    MapView view;
    MapStyle style;
    MapLayers layers;
    MapScene scene;
    DrawTarget target;
    // Polled by long passes between records: true ends the pass early.
    std::function<bool()> escapePressed;
    // Shows a progress text (the first status-bar panel).
    std::function<void(const QString&)> showStatus;
    // The names and places layer, drawn last over the overlays (with the
    // view as drawn); it places its labels beside the others.
    std::function<void(DrawSurface&, const MapDrawInput&, const MapView&, std::vector<PlacedLabel>&)>
        namesAndPlaces;
    // The window's last placement of the waypoints' names, reused while
    // nothing it read changed (none: placed afresh).
    PlacedNamesCache* placedNames = nullptr;
};

}  // namespace crv
