// Time shifts of ports and waypoints, one rule for every place that reads or
// takes one: a shift lies between -13 and +14 hours, fractions included
// (quarter hours such as 5.75); stored texts are read with ".", "," or ";" as
// the decimal mark, whatever the locale, and a waypoint's six-character text
// is written with a point.
#pragma once

#include <QString>
#include <optional>

namespace crv {

constexpr double minTimeShift = -13.0;
constexpr double maxTimeShift = 14.0;

// True for a finite value from minTimeShift to maxTimeShift, both included.
bool timeShiftInRange(double hours);

// Reads a time shift text: blanks around it ignored, one of ".", "," or ";"
// as the decimal mark, an optional sign. Empty or blank text, text that is
// not wholly a number, and values that are not finite give nullopt. The
// range is not checked.
std::optional<double> readTimeShift(const QString& text);

// The six-character text a waypoint stores for `hours`: the value with a
// point and no trailing zeros (at most four decimals, never an exponent),
// left-aligned and blank-padded, cut after six characters: -3.5 gives
// "-3.5  ", 5.75 gives "5.75  ", 14 gives "14    ".
QString waypointTimeShiftText(double hours);

}  // namespace crv
