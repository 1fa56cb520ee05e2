// The open timetable as a whole: gathering it from the shared state into a
// file's content and taking a read file over into the shared state, reading
// the bytes of any timetable form, and the snapshots of the timetable undo.
#pragma once

#include "timetable/timetable_file.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace crv {

// The open timetable (header, legs 1..count) and, when the fuel table header
// counts 0 or more, its fuel part with the options and the ship. The linked
// path is given as the file stores it (program folder collapsed).
TimetableFileContent currentTimetableContent();

// Reads the bytes of a timetable file of any form; `path` becomes the
// header's path, the modified flag is cleared, the open mode is `openMode`
// (the caller's, never the file's) and the lock number 0; the linked path is
// expanded. A version-40 file gets its column widths moved. An old text
// file keeps the units, density and widths of `base` that it does not set.
// A damaged file throws Failure 13.
TimetableFileContent readTimetableBytes(const QByteArray& bytes, const QString& path, float openMode,
                                        const DocumentHeader& base);

// Makes `content` the open timetable; without a fuel part the fuel table,
// the options and the ship stay as they are.
void takeOverTimetable(TimetableFileContent content);

// Empties the timetable: count -1, legs back to two empty records.
void clearTimetable();

// Installs the timetable's snapshot writer and reader into the undo.
void installTimetableSnapshots();

}  // namespace crv
