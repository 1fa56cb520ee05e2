// The calendar behind the timetable's graphic view, its printout and the fuel
// chart, without widgets: whole weeks from Monday, the day column of a
// moment, the week labels, where a moment lies inside a day cell, a port stay
// cut into one bar per day, and the year text. Dates are the program's date
// values (vb_dates.h).
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace crv {

// A date value the calendar can place: a finite number within the years 100
// to 9999.
bool isCalendarDate(double date);
// A date of the calendar after the empty date (30 December 1899), which a
// time that was never set holds.
bool isSetCalendarDate(double date);

// Midnight of the Monday of the week (Monday to Sunday) that holds the date.
double mondayOfWeek(double date);

// The signed number of midnights from `from` to `to` (0 on the same day,
// 1 from any time on Monday to any time on Tuesday).
int64_t midnightsBetween(double from, double to);

// The whole minutes since that day's midnight (0 to 1439; 23:59:59 is 1439).
int minuteOfDay(double date);

// Where a moment lies in a day cell `cellWidth` wide: its minutes since
// midnight x cellWidth / 1440, rounded to a whole unit (halves to even).
int32_t dayCellX(double moment, int32_t cellWidth);

// The calendar's extent: the Monday shown in its first day column and the
// number of day columns.
struct CalendarLayout {
    static constexpr int32_t minDays = 7;
    static constexpr int32_t maxDays = 3653;

    // False for the default layout: one week numbered 0, nothing placed by
    // date.
    bool hasStart = false;
    double start = 0;      // midnight of the first Monday (with hasStart)
    int32_t days = minDays;

    // Whole weeks from the Monday of `first`'s week to the Sunday of
    // `last`'s week: at least one week, at most maxDays days (the last week
    // then cut short). The default layout when either date cannot be placed.
    static CalendarLayout spanning(double first, double last);

    // Day column blocks of seven: how many (the last may be short).
    int32_t weeks() const { return (days + 6) / 7; }
    // The week label of block `week` (0 = the first): the ISO 8601 week of
    // its Monday; 0 in the default layout.
    int weekNumber(int32_t week) const;
    // The day index (0 = the first day column) of a moment; it may lie
    // outside 0 .. days - 1. -1 without a start or for a date that cannot be
    // placed.
    int64_t dayIndex(double moment) const;
};

// One day's part of a stay: the day (0 = the first day column) and the
// stretch of the cell it covers, as fractions of the day. `fromLeftEdge` and
// `toRightEdge` mark a stretch running on from the day before or into the
// day after.
struct StayPiece {
    int32_t day = 0;
    double start = 0;
    double end = 1;
    bool fromLeftEdge = false;
    bool toRightEdge = false;
    friend bool operator==(const StayPiece&, const StayPiece&) = default;
};

// A stay from `arrival` to `departure` cut into days: one piece on a single
// day; else the first day from the arrival to its right edge, the days
// between whole, the last day from its left edge to the departure (a stay
// ending at midnight ends with a piece of no width). The fractions are whole
// minutes / 1440. Only the days inside the calendar are returned; a stay
// whose dates cannot be placed, or that ends before it starts, gives none.
std::vector<StayPiece> stayPieces(const CalendarLayout& calendar, double arrival, double departure);

// The year text of a calendar: the prefix ("Jahr: ") and the first year,
// and "/" with the later year when the calendar reaches into one
// ("Jahr: 2007/2008").
struct CalendarYears {
    int first = 0;
    int later = 0;     // 0: none
    // A later arrival's year: it becomes the later year when it is after
    // the first.
    void see(int year)
    {
        if (year > first)
            later = year;
    }
    QString text(const QString& prefix) const;
};

}  // namespace crv
