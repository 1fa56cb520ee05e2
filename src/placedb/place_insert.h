// Inserting the entry chosen in the database window into the current trip:
// a place of the database or the fixed list, or a geographic name, as one
// destination waypoint (after the duplicate question and the waypoint
// dialog), or a whole route file in its order or reversed (after the unit
// question). The waypoint clipboard is the transfer buffer of the insertion
// and holds exactly what it held before on every way out; the selection,
// the map insert mode and the trip file buffer are given back too.
#pragma once

#include <QString>
#include <cstdint>

namespace crv {

struct DatabaseInsertRequest {
    int tab = 0;            // 0 places, 1..3 route files, 4 geographic names
    int32_t rowData = 0;    // tab 0: place key (> 0 database, < 0 list); tab 4: name index
    QString name;           // tab 4: the name as the grid shows it
    QString path;           // tabs 1..3: the route file
    bool reversed = false;  // the reversed insert (route files only)
    bool before = false;    // the insert-before toggle of the toolbar
};

enum class InsertOutcome {
    NothingToDo,  // no trip and no map insert mode
    Inserted,
    NotInserted,  // declined, cancelled, refused or unreadable
};

InsertOutcome insertFromDatabase(const DatabaseInsertRequest& request);

// Builds the waypoint of a database place (key > 0) or list place (key <
// 0); false for a key that names no place.
struct TripWaypoint;
bool placeWaypoint(int32_t key, TripWaypoint& out);

}  // namespace crv
