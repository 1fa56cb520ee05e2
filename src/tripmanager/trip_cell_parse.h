// What a typed cell of the trip manager's table means: for each editable
// column the field it writes, how an empty text is taken, the range it
// accepts with the text that names it, and the value it stores. Values are
// typed in the units the headers show; nothing is converted, and no value
// stored is ever NaN or infinite.
#pragma once

#include "core/module1.h"

#include <QString>

namespace crv {

struct TripCellParse {
    enum class Status {
        Stored,      // `waypoint` holds the new value(s)
        WrongInput,  // not a number (or none where one is needed)
        OutOfRange,  // a number outside the column's range
    };
    Status status = Status::WrongInput;
    // The string id of the range message's second line (OutOfRange).
    int rangeTextId = 0;
    // The waypoint with the typed value written (Stored); else unchanged.
    TripWaypoint waypoint;
};

// True for the columns an edit may write: Name (1) to time shift (15).
bool isEditableTripColumn(int column);

// Reads `text` for `column` of waypoint `w`: leading and trailing blanks
// ignored, "." and "," both taken as the decimal mark (";" as well in the
// time shift). The consumption column takes "a/b" and writes both of its
// fields or neither.
TripCellParse parseTripCell(const TripWaypoint& w, int column, const QString& text);

}  // namespace crv
