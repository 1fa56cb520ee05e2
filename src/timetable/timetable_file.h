// The timetable file: the binary form this program writes (version 41) and
// reads (versions 41 and 40), with the optional fuel part behind the legs
// (fuel table header, fuel rows, generator and boiler options, the ship).
// The functions here turn bytes into a whole timetable and back and touch no
// shared state: a reader builds everything into a TimetableFileContent
// first, so the caller takes over a whole file or nothing.
#pragma once

#include "core/module1.h"
#include "core/record_codec.h"
#include "core/settings_records.h"
#include "core/ship_record.h"
#include "core/timetable_state.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace crv {

// Everything a timetable file holds.
struct TimetableFileContent {
    DocumentHeader header;
    std::vector<ScheduleLeg> legs;    // 1..header.count; element 0 unused
    bool hasFuelPart = false;
    DocumentHeader fuelHeader;
    std::vector<FuelRow> fuelRows;    // 1..fuelHeader.count; element 0 unused
    FuelOptions generatorOptions;
    FuelOptions boilerOptions;
    ShipRecord ship;

    friend bool operator==(const TimetableFileContent&, const TimetableFileContent&) = default;
};

enum class TimetableFormat { Version41, Version40, OldText };

// The magic the writer puts first (30 characters, blank-padded).
QByteArray timetableMagic();

// The form of a file by its first list item (cut or padded to 30 characters,
// its first 25 compared without regard to case with the magics).
TimetableFormat timetableFormatOf(const QByteArray& bytes);

// The bytes of a version-41 file. The header is written as it is held (the
// caller collapses the linked path); the fuel part follows when
// content.hasFuelPart. Throws Failure 5 for a count that does not match its
// records or a text too long for the file.
QByteArray formatTimetableFile(const TimetableFileContent& content);

// The fuel part as the file stores it behind the legs (fuel table header,
// rows, generator and boiler options, ship).
void writeTimetableFuelPart(RecordWriter& w, const TimetableFileContent& content);

// Reads a binary file of version 41 (or 40 with `version40`). Every count
// and length is checked against what is left; bytes after the last item are
// ignored. A damaged file throws Failure 13 (type mismatch). The ship passes
// through the ship defaults; the header keeps what the file says (the caller
// decides on path, modified flag, open mode and lock).
TimetableFileContent parseTimetableBinary(const QByteArray& bytes, bool version40, const QString& source = {});

// The column widths of a version-40 file moved to where version 41 keeps them.
std::array<int16_t, 31> movedVersion40Widths(const std::array<int16_t, 31>& read);

// The largest timetable file the program reads.
constexpr qsizetype maxTimetableFileBytes = 256 * 1024 * 1024;

}  // namespace crv
