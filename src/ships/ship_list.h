// The list of ship types as the ship type dialog edits it: names compared
// ignoring case, unique names for a rename, the checks of a list read from
// the ship type file and of the figures typed into the dialog's fields.
#pragma once

#include "core/ship_record.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace crv {

// Two ship type names are the same when their stored forms are equal
// ignoring case.
bool sameShipName(const QString& a, const QString& b);
// Index of the first type named `name`, -1 when none.
int findShipByName(const std::vector<ShipRecord>& ships, const QString& name);
// Removes the type named `name`; the others keep their order. False when
// there is none.
bool removeShipByName(std::vector<ShipRecord>& ships, const QString& name);

// The name a rename gives: `typed`, or while another entry of `names`
// (every one but `exceptIndex`) bears it, `typed` followed by " (1)",
// " (2)", ...
QString uniqueShipName(const QStringList& names, int exceptIndex, const QString& typed);

// True when the ship type file can store the name (its text field holds at
// most 32767 bytes).
bool shipNameFits(const QString& name);

// Refuses a list read from the ship type file whose figures are not
// numbers, infinite or negative where only 0 or more make sense. Throws
// Failure naming the type and `source`.
void checkShipFigures(const std::vector<ShipRecord>& ships, const QString& source);

// The seven figures of the dialog's fields, in field order: sfc, maxPower,
// maxSpeed, cylOilFeed, minPower, maxDisplacement, maxRpm.
inline constexpr int shipFieldCount = 7;
inline constexpr int cylOilFeedField = 3;
inline constexpr int minPowerField = 4;
inline constexpr int maxDisplacementField = 5;
float& shipField(ShipRecord& ship, int field);

// The check of a field's text when it is left.
enum class FieldCheck {
    Accepted,    // value holds the new figure
    Empty,       // empty: the old figure goes back into the box
    OutOfRange,  // not above 0 (cylOilFeed, minPower: below 0), or too large for the file
    NotANumber,  // the focus goes back without a message
};
struct FieldEntry {
    FieldCheck check = FieldCheck::NotANumber;
    float value = 0;
};
// `decimal` is the locale's decimal separator; a number is digits with at
// most one separator (and a sign).
FieldEntry checkShipField(int field, const QString& text, QChar decimal);

}  // namespace crv
