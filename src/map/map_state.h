// The working state of the map window: the visible window of the last base
// redraw, the busy flag, the labels placed since the last full redraw, the
// shown layers (the View menu's check marks, kept in step by the frame),
// measuring segments, places shown from the database and the calculation
// marker. The drawing passes never see it: the window copies what they need
// into their input record (map/map_draw_input.h) and stores what they return.
#pragma once

#include "core/geo/geo_point.h"
#include "core/settings_records.h"
#include "map/draw_surface.h"
#include "map/geo_names_file.h"
#include "map/hidden_places.h"
#include "placedb/place_records.h"

#include <QRect>
#include <array>
#include <QString>
#include <functional>
#include <vector>

namespace crv {

struct FlatProjection;
struct OverlayWindow;
struct MapDrawInput;

// The part of the world the flat map shows; longitudes relative to the
// central meridian, west positive, leftLon >= rightLon, topLat >= bottomLat.
struct VisibleBox {
    float leftLon = 180.f;
    float topLat = 90.f;
    float rightLon = -180.f;
    float bottomLat = -90.f;
};

// Which of the fixed list's places the View menu's towns submenu shows.
enum class TownFilter : int8_t {
    Off,
    All,             // every town, port and airport
    WithAirport,     // towns with an airport
    AllPorts,        // every port
    ImportantPorts,  // the important ports
};

// The View menu's marks for the names and places layer.
struct NameLayers {
    // Oceans, seas, islands, gulfs, straits, channels, shipping channels,
    // fjords, bays, notes (the order of geoNameCategories).
    std::array<bool, 10> categories{};
    TownFilter towns = TownFilter::Off;
    bool databasePlaces = false;  // every place of the loaded database
    friend bool operator==(const NameLayers&, const NameLayers&) = default;
};

// Which layers are shown.
struct MapLayers {
    bool relief = false;            // topographic flat view
    bool slowGlobe = false;         // the globe from the tiled coast list
    bool grid = true;               // graticule, with tropics and date line
    bool tropics = true;
    bool rivers = true;
    bool borders = true;
    bool computedRoute = true;
    bool tripLegs = true;
    bool waypointCircles = true;    // check mark
    bool waypointCirclesEnabled = false;  // a trip is open or a waypoint set
    bool distanceCircle = false;
    bool noonPositionNames = false;
    NameLayers names;
};

// A label placed on the map and what it belongs to (kind 30 waypoint name,
// 20 geographic name, 1..3 places, 0 grid and circle labels).
struct PlacedLabel {
    QRect box;
    int ownerIndex = 0;
    int ownerKind = 0;
};

// One end of a measured segment: the name shown and the position.
struct MeasureEnd {
    QString name;
    float lon = 0;
    float lat = 0;
    GeoPoint position() const { return {lon, lat}; }
};

struct MapState {
    VisibleBox visibleBox;
    bool drawBusy = false;
    std::vector<PlacedLabel> labels;
    MapLayers layers;

    // Measuring: elements 0..n-2 are finished segments, the last one is the
    // segment in progress (drawn by the measuring code).
    std::vector<PointList> measurePoints;
    // The start of the segment in progress (named after the measurement's
    // start), its end under the pointer, the sea miles of the finished
    // segments, and for each finished segment its start and length.
    MeasureEnd measureFrom;
    MeasureEnd measureTo;
    double measureDistance = 0;
    std::vector<GeoPoint> measureVertices;
    std::vector<double> measureSegmentSm;
    // Places or a trip shown from the database.
    std::vector<PointList> viewMarks;
    QString viewMarkCaption;
    bool viewMarksShown = false;
    // The running calculation's position: lon in characters 1-10, lat in 11-20.
    QString blinkTag;

    // The names and places layer, drawn last over the overlays (set by the
    // names and places code; nothing is drawn while it is empty).
    std::function<void(DrawSurface&, const MapDrawInput&, const MapView&, std::vector<PlacedLabel>&)>
        drawNamesAndPlaces;
};

}  // namespace crv
