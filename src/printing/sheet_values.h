// Grid texts that the spreadsheet export writes as dates and durations: an
// instant as the timetable and fuel grids show it ("Sa, 17.01.2026 01:45
// LT"), a time of day ("01:45") and a duration in hours and minutes
// ("369:08"). Each comes with the number format that shows the value as the
// grid shows the text; a text that does not read back to itself is no
// such value.
#pragma once

#include <QString>

#include <optional>

namespace crv {

struct TypedCell {
    double value = 0;      // days since 30 December 1899, the time as the fraction
    QString numberFormat;  // the spreadsheet's number format

    friend bool operator==(const TypedCell&, const TypedCell&) = default;
};

// Whose names a date text's weekday carries: the system locale's, or the
// program's language (programWeekdayName).
enum class WeekdayNames { Locale, Program };

// "<weekday>, <date> <time> LT" (or UT) in the program's date and time masks.
std::optional<TypedCell> instantCell(const QString& text, const QString& dateMask, const QString& timeMask,
                                     WeekdayNames names = WeekdayNames::Locale);
// A time of day in the program's time mask.
std::optional<TypedCell> timeOfDayCell(const QString& text, const QString& timeMask);
// Hours and minutes, "H:MM" (a negative duration stays text).
std::optional<TypedCell> durationCell(const QString& text);

// The spreadsheet number format of one of the program's date masks; empty
// when the mask holds what a number format cannot show.
QString numberFormatOfMask(const QString& mask);

}  // namespace crv
