// The rules of the leg wizard's date, time and wait fields without the
// widgets: the text a field shows for the stored value, taking a left field's
// text into the leg, and the overwrite of a full field by a typed digit.
#pragma once

#include "core/settings_records.h"

#include <QString>
#include <optional>

namespace crv {

// Index order of a departure or arrival group.
enum class LegDateField { Day = 0, Month, Hour, Minute, Year, WaitHours, WaitMinutes };

// The stored value as Escape or an emptied field shows it: a plain number
// without leading zero (whole hours and the minutes of a wait).
QString legFieldStoredText(const ScheduleLeg& leg, bool arrival, LegDateField field);

// Takes a field's text into the leg. Returns the text the field shows
// afterwards, or nullopt when the text is no whole 16-bit number (nothing
// written). Day, month, hour and minute show two digits, the wait minutes
// too; the year and the wait hours keep their text. Ranges are the input
// check's business: a day 45 is stored as typed.
std::optional<QString> storeLegField(ScheduleLeg& leg, bool arrival, LegDateField field, const QString& text);

// The length limit of a field: 4 for the year, 2 for the others.
int legFieldLimit(LegDateField field);

// A digit typed into a full field (the wait hours excepted) overwrites: the
// text without the selection and the one character after the caret, into
// which the digit then goes at the caret. The unchanged text otherwise.
QString legFieldBeforeDigit(LegDateField field, const QString& text, int caret, int selectionLength);

}  // namespace crv
