// One waypoint as a line of the trip text file, both ways: the 18-field
// comma form of current files (also kept by the undo entries) and the
// fixed-column form of older files.
#pragma once

#include "core/module1.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace crv {

// The waypoint line of `wp`, without a line end. Every comma of the name and
// of the time shift is written as ";" and control characters inside them as blanks,
// so the line always splits back into its fields; `wp` itself is left as it is.
QString formatWaypointLine(const TripWaypoint& wp);
// Appends the same line to `out`; the writer builds whole files as cp1252
// bytes this way.
void appendWaypointLine(QString& out, const TripWaypoint& wp);
class ByteSink;
void appendWaypointLine(ByteSink& out, const TripWaypoint& wp);
// The numbers of the line written last and where their texts lie in the
// sink: the lines of a trip repeat many of them (speeds, rates, zeros), and
// a repeated number's text is copied instead of being written anew.
struct WaypointNumberTexts {
    static constexpr int count = 14;
    uint32_t bits[count] = {};
    qsizetype at[count] = {};
    uint8_t size[count] = {};   // 0: none yet
};
// The same line as above, taking repeated numbers from the line written
// before it into the same sink, and noting this line's numbers in `last`.
void appendWaypointLine(ByteSink& out, const TripWaypoint& wp, WaypointNumberTexts& last);

// Decodes a waypoint line. Never fails: a field that cannot be converted reads
// as 0, missing fields stay 0 (texts empty), fields beyond 18 are ignored, and
// a rateDist of 0 becomes 1. The time shift keeps its ";" (the reader turns it
// back into a comma).
TripWaypoint parseWaypointLine(QStringView line);

// Decodes a fixed-column waypoint line of an older file; never fails.
TripWaypoint parseOldWaypointLine(QStringView line);

// Turns the first ";" of a time shift back into "," unless it is the first
// character.
void restoreTimeShiftComma(QString& timeShift);

// The text of a free-text field as the file keeps it: commas as ";", line
// breaks and other control characters (the tab excepted) as blanks.
QString fileText(const QString& text);
// The same with the commas kept (the linked path, which the reader finds by
// the field after it).
QString fileTextKeepingCommas(const QString& text);

}  // namespace crv
