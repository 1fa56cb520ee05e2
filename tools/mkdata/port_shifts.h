// The time shift of the port an approach ends at, taken from the delivered
// port database, so that the port of an inserted approach keeps the same
// local time as the same port inserted from the database.
#pragma once

#include "route_files.h"

#include "placedb/place_records.h"

#include <vector>

namespace mkdata {

// Ports of the database farther than this from an approach's port are not
// taken as that port.
constexpr double portReachSeaMiles = 20;

// The shift in hours of `port`, the port waypoint of the approach titled
// `route`: that of the nearest database port within reach whose city the
// waypoint's name holds as a word ("Hamburg" for "Hamburg port limit at
// Tinsdal"); failing that, the one shift that all database ports within
// reach share. Throws std::runtime_error naming the route when neither
// settles it (no port within reach, or ports of different shifts and none
// by name). `places` holds the database's records from index 1.
double approachPortShift(const QString& route, const RouteWaypoint& port, const std::vector<crv::PlaceRecord>& places);

}  // namespace mkdata
