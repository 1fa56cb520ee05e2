// Texts the leg wizard shows about a leg: the date-line hint.
#pragma once

#include "core/settings_records.h"

#include <QString>

namespace crv {

// The hint about the leg's date-line crossing in the current language: the
// day of the crossing and its LT/UT flag once the leg is calculated, else the
// distance after which it comes; empty when the leg does not cross the line.
QString dateLineHintText(const ScheduleLeg& leg);

// Whether the leg holds the day of its date-line crossing: a calculated leg
// whose crossing time is a day of the calendar (not the empty date of a
// time that was never computed).
bool hasDateLineDay(const ScheduleLeg& leg);

}  // namespace crv
