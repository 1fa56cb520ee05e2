// The rules of the timetable defaults window over its template
// (timetableDefaults): what the date, time and wait fields show and take,
// and the mean speed's checks.
#pragma once

#include "core/settings_records.h"

#include <QString>

namespace crv {

enum class DefaultsField { Day, Month, Hour, Minute, WaitHours, WaitMinutes };

// The field's text from the template: two digits for day, month, hour,
// minute and wait minutes ("05"), the wait's whole hours as a plain number;
// `plain` gives every field as a plain number (what Escape shows).
QString defaultsFieldText(const ScheduleLeg& t, bool departure, DefaultsField f, bool plain = false);

// Takes a field's text into the template. Day 1-31, month 1-12, hour 0-23,
// minute 0-59, wait hours and minutes 0-99 (minutes of 60 and more carry
// into the hours). False for text that is not such a number: nothing is
// stored. An empty text stores nothing and is accepted (the field shows the
// stored value again).
bool commitDefaultsField(ScheduleLeg& t, bool departure, DefaultsField f, const QString& text);

enum class SpeedCommit { Stored, Refused, Restored };
// Takes the mean speed's text: empty restores the stored speed; a negative
// one asks Retry (Refused) or Cancel (Restored); above 40 kn asks whether it
// is meant (no: Refused); text that is not a number is Refused silently.
SpeedCommit commitDefaultsSpeed(ScheduleLeg& t, const QString& text);

// The option text of the two boxes ("ca." wins over "R").
QString defaultsOptionText(bool approximate, bool roadstead);

}  // namespace crv
