// Timetables of the old text form, read only: title, description, a
// settings item (linked trip and column widths), the number of ports and one
// fixed-column line per port. Saving such a timetable writes the binary form.
#pragma once

#include "core/module1.h"
#include "core/settings_records.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace crv {

struct OldTimetableText {
    DocumentHeader header;            // title, description, linked path, widths, count
    std::vector<ScheduleLeg> legs;    // 1..header.count
};

// Reads the whole old text file. `base` gives the header fields the file
// does not carry (units, density, modified flag, open mode, the widths it
// does not reach). A damaged file (a missing item, a count below 1, a
// whole-number column without a number or beyond 16 bits, a 33rd settings
// field) throws Failure 13 and nothing is kept.
OldTimetableText parseOldTimetableText(const QByteArray& bytes, const DocumentHeader& base,
                                       const QString& source = {});

}  // namespace crv
