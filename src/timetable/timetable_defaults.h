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
// `plain` gives every field as a plain number.
QString defaultsFieldText(const ScheduleLeg& t, bool departure, DefaultsField f, bool plain = false);

// What taking a field's text did: stored it; refused it (the field keeps
// the focus and its text); or put the stored value back (the field shows it
// again).
enum class DefaultsCommit { Stored, Refused, Restored };

// The values a field takes. Day 0-31 and month 0-12 (the template holds no
// date: 0 is what the delivered settings hold, and any date is taken since
// new timetables never read it), hour 0-23, minute 0-59, wait hours and
// minutes 0-99 (minutes of 60 and more carry into the hours).
struct FieldRange {
    int low = 0;
    int high = 0;
};
FieldRange defaultsFieldRange(DefaultsField f);

// Takes a field's text into the template. Text that is not a number of the
// field's range is named in a message with Retry (Refused) and Cancel
// (Restored); nothing is stored. An empty text stores nothing (Restored).
DefaultsCommit commitDefaultsField(ScheduleLeg& t, bool departure, DefaultsField f, const QString& text);

// Takes the mean speed's text: empty restores the stored speed; a negative
// one or one that is not a number asks Retry (Refused) or Cancel (Restored);
// above 40 kn asks whether it is meant (no: Refused).
DefaultsCommit commitDefaultsSpeed(ScheduleLeg& t, const QString& text);

// The option text of the two boxes ("ca." wins over "R").
QString defaultsOptionText(bool approximate, bool roadstead);

}  // namespace crv
