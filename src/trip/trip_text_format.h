// The trip text file as a whole, both ways, without touching any shared
// state: parseTripText turns the file's bytes into a ParsedTrip (or throws),
// formatTripText turns a trip and the records it carries into the file's
// bytes. The reader and writer commands (trip_file_io.h) wrap these.
//
// Layout: the magic "MERIDIANSCRIBER v40", the title, the description, the
// settings line ("TimeTableFile:", the linked path, "UNIT", the three units,
// density, three calculation values and 16 column widths), the info line
// (count, ship record and map view, 28 fields), then one waypoint line per
// waypoint. Files without the magic are the older form: title, description,
// an ignored line, the count alone, then fixed-column waypoint lines.
#pragma once

#include "core/failure.h"
#include "core/module1.h"
#include "core/settings_records.h"
#include "core/ship_record.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace crv {

inline const QString tripFileMagic = QStringLiteral("MERIDIANSCRIBER v40");
// Files larger than this are not trips.
constexpr qsizetype maxTripFileBytes = 64 * 1024 * 1024;


// What a trip file holds, before it is taken into the program's records.
struct ParsedTrip {
    bool newFormat = false;
    // The header fields the file carries, laid over the caller's header:
    // count, title, description, linkedPath (as stored, macro not expanded),
    // the units (defaults filled in), density (0 read as 1) and colWidths 0..19.
    DocumentHeader header;
    std::vector<TripWaypoint> waypoints;   // indices 0..count+2, waypoints in 1..count
    // Settings line fields 8 to 10 when the settings line was recognised.
    bool hasCalcValues = false;
    float fuelStock = 0, stockLimit = 0, specCons = 0;
    // The info line's fields 2 to 28 as texts (empty when the line held the
    // count alone); applyInfoFields takes them into a ship and a map view.
    QStringList infoFields;
};

// Reads a whole trip file. `base` supplies the header fields the file does
// not carry. Throws Failure 13 (type mismatch) for a file that is no trip
// (wrong count, not text, too large) and Failure 62 when it ends before its
// last waypoint line. `source` names the file in the failure. Texts are read
// as formatTripText writes them (control characters as blanks, commas of
// titles and waypoint texts as ";"), so whatever is read writes back into a
// file that reads the same values again.
ParsedTrip parseTripText(const QByteArray& bytes, const DocumentHeader& base, const QString& source);

// Takes the info line's ship fields into `ship` and its map fields into
// `view` (each only when asked for). Fields the line does not have leave
// their member as it was; a globe radius of 0 becomes 100.
void applyInfoFields(const QStringList& infoFields, ShipRecord* ship, MapView* view);

// The whole file for `header` (linkedPath as it is to be stored) and
// waypoints 1..header.count, with the calculation values, ship and view that
// the settings and info lines carry. CR LF line ends, cp1252 text.
QByteArray formatTripText(const DocumentHeader& header, const std::vector<TripWaypoint>& waypoints,
                          const CalcSettings& calc, const ShipRecord& ship, const MapView& view);

}  // namespace crv
