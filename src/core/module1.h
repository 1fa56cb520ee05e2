// The shared module: the documents, the selection, the settings records and
// the program-wide flags that every window reads and writes. One place holds
// them all; resetModule1() puts everything back to its start state (tests).
#pragma once

#include "core/geo/geo_point.h"
#include "core/interaction.h"
#include "core/settings_records.h"
#include "core/ship_record.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace crv {

// Kind codes of a waypoint.
enum WaypointKind : int16_t {
    SeaWaypoint = 0,
    DestinationPoint = 1,   // port
    AuxiliaryWaypoint = 2,
    WarningPoint = 3,       // fuel stock below its limit
    DeadPoint = 4,          // fuel exhausted
    FairwayWaypoint = 5,    // estuary or river
    NoonPosition = 6,
};

// One waypoint of a trip.
struct TripWaypoint {
    float lon = 0;          // west-positive
    float lat = 0;
    QString name;
    float meRate = 0;       // main-engine consumption per rateDist
    float fuelUsed = 0;
    float fuelStock = 0;
    float meFuel = 0;
    float aeFuel = 0;
    float aeRate = 0;
    float portFuel = 0;
    int16_t number = 0;
    float cumDist = 0;
    bool selected = false;
    float speed = 0;
    float rateDist = 0;
    QString timeShift = QStringLiteral("      ");  // always 6 characters
    int16_t kind = SeaWaypoint;
    float bunker = 0;
    bool hidden = false;
    float portDist = 0;

    // Sets timeShift to exactly 6 characters (cut or blank-padded).
    void setTimeShift(const QString& text);
    friend bool operator==(const TripWaypoint&, const TripWaypoint&) = default;
};

// The header of a trip, timetable or fuel table, and the exchange record of
// the properties dialog.
struct DocumentHeader {
    int16_t count = -1;     // -1 = no document
    QString title;
    QString description;
    QString filePath;
    QString linkedPath;
    bool modified = false;
    float openMode = 0;
    QString fuelUnit;
    QString speedUnit;
    QString distUnit;
    float density = 0;
    int16_t spare = 0;
    std::array<int16_t, 31> colWidths{};
    uint8_t lockFileNo = 0;
    // Where Save proposes to put a document that has no file yet because it
    // was recovered from a backup copy (its own name in its folder, or a
    // name of its own beside a newer file); empty otherwise. Kept in no file.
    QString proposedPath;

    friend bool operator==(const DocumentHeader&, const DocumentHeader&) = default;
};

// The file name a document goes by in questions and captions: its file's,
// or, for a recovered one not saved yet, the name it is proposed under; ""
// for a document that has neither.
QString documentFileName(const DocumentHeader& header);

// Default grid column widths (twips) of the trip manager's 16 columns.
inline constexpr std::array<int16_t, 16> defaultTripColumnWidths = {
    384, 1956, 924, 876, 780, 708, 588, 888, 0, 0, 0, 840, 732, 0, 624, 492};

// The trip waypoint limit of the editing commands.
constexpr int maxTripWaypoints = 20000;

// ---- documents ----
extern DocumentHeader tripHeader;
extern std::vector<TripWaypoint> tripWaypoints;        // 1..count used
extern DocumentHeader insertTripHeader;
extern std::vector<TripWaypoint> insertTripWaypoints;
extern DocumentHeader ioTripHeader;                    // the trip file buffer
extern DocumentHeader propertiesHeader;                // exchange record of the properties dialog
extern std::vector<TripWaypoint> ioTripWaypoints;

// ---- ship and settings ----
extern ShipRecord currentShip;          // the ship type of the current trip

// ---- selection ----
// Indices of the selected waypoints; element 1 is the current waypoint.
extern std::array<int16_t, 301> selection;
extern int16_t selectionCount;

// ---- geometry results ----
// The great-circle track the last computing call produced (points 1..count),
// or after a date-line query the crossings from index 0.
extern std::vector<GeoPoint> trackPoints;
extern int16_t trackPointCount;
// The distance circle: indices 0..360 once computed.
extern std::vector<GeoPoint> distCirclePoints;
// The map's leg polylines: slot i (2..tripHeader.count) holds the track of the
// leg from waypoint i - 1 to waypoint i in its points 1..count.
extern std::vector<PointList> tripLegs;
// The date line as the map data draws it, from index 0, west-positive; empty
// until the map data is loaded (the built-in table is used meanwhile).
extern std::vector<GeoPoint> dateLine;

// ---- route calculation and map interaction (read by the map overlays) ----
// The computed route, points 1..calcTrackCount (count and valid flag in the
// settings state); (111111, 111111) separates the tracks of two runs.
extern std::vector<GeoPoint> calcTrack;
constexpr float calcTrackSeparator = 111111.0f;
// Index of the waypoint an insertion or move is placing (0 = none).
extern int16_t wpDragIndex;
// The trip's modified flag as the insertion being placed found it: an
// insertion taken back leaves the trip as unchanged as it was.
extern bool wpDragFoundModified;

// ---- program-wide flags ----
extern bool actionCancelled;
extern MessageRequest messageRequest;
extern int16_t printerReady;     // -1 printer found at the last check, 0 not

// Puts every shared value back to its start state.
void resetModule1();

}  // namespace crv
