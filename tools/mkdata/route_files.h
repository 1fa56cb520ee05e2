// The delivered port approaches and passages: data/routes.txt turned into
// route files (the trip file format) in the route folders of the program
// folder that the numbered text settings 24 and 25 name.
#pragma once

#include "core/ship_record.h"
#include "placedb/place_records.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mkdata {

// Reads one of the project's tables line by line: each line that is
// neither blank nor a comment ("#"), trimmed, with its number and its
// fields split at the tabs. Returns the number of the last line; throws
// std::runtime_error when the file cannot be read or a line is no valid
// UTF-8 text (naming the line).
int readTableLines(const QString& path, const std::function<void(int, const QString&, const QStringList&)>& take);
// A line of one of the project's tables that cannot be read: throws
// std::runtime_error "<path>:<line>: <what>".
[[noreturn]] void badTableLine(const QString& path, int line, const QString& what);
// A line of `kind` ("route", "channel") that has not `needed` fields is a
// bad line, whose message says how many it has and how many it needs.
void needTableFields(const QString& path, int line, const QStringList& fields, int needed, const QString& kind);
// A latitude (limit 90) or longitude (limit 180) of a table's line; a text
// that is no finite number within the limit is a bad line ("is no position").
double tableDegrees(const QString& text, double limit, const QString& path, int line);

struct RouteWaypoint {
    QString name;
    double lat = 0, lon = 0;  // lon east positive, as in the table
    int kind = 0;
};

struct RouteEntry {
    bool approach = false;  // else a passage
    QString typeCode;       // "E", "A", "EA" (approaches); "R", "P", "C", "B" (passages)
    QString fileName;       // without ".dat"
    QString title, description;
    std::vector<RouteWaypoint> waypoints;
};

// Reads the table; throws std::runtime_error naming the line of a bad entry.
std::vector<RouteEntry> loadRouteTable(const QString& path);

// Writes every route of data/routes.txt as "<file name>.dat" into its route
// folder below `programDir`; `ships` gives the ship the info lines carry,
// `ports` (the port database's records from index 1) the time shift of
// each approach's port (port_shifts.h). Returns the number of files
// written; throws std::runtime_error, writing nothing, when a port's shift
// cannot be settled.
int writeRouteFiles(const QString& tables, const QString& programDir, const std::vector<crv::ShipRecord>& ships,
                    const std::vector<crv::PlaceRecord>& ports);

}  // namespace mkdata
