/*
 * Turns date values into whole day numbers and minutes of the day, and from these works out the
 * day grid and where stays fall in it. CalendarLayout::spanning fixes the first Monday and the
 * number of columns; day indexes, week numbers and stay pieces are then measured from that Monday.
 * The plain date functions do not test their input, so callers check isCalendarDate first, as the
 * layout does.
 */
#include "timetable/timetable_calendar.h"

#include "core/vb_dates.h"
#include "core/vb_numbers.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace crv {

namespace {

constexpr int64_t calendarMsPerDay = 86400000;
// 1 January 100 and the day after 31 December 9999.
constexpr double firstCalendarDate = -657434.0;
constexpr double endCalendarDate = 2958466.0;

int64_t dayNumberOf(double date) { return int64_t(dateOnly(date)); }

QDate qDateOfDay(int64_t dayNumber) { return QDate(1899, 12, 30).addDays(dayNumber); }

}  // namespace

bool isCalendarDate(double date)
{
    return std::isfinite(date) && date >= firstCalendarDate && date < endCalendarDate;
}

bool isSetCalendarDate(double date) { return isCalendarDate(date) && roundHalfEven(date) > 0; }

double mondayOfWeek(double date)
{
    // For day 1, a Sunday, (1 - 2) % 7 is -1 and the added 7 makes it 6, so the Monday is day -5;
    // without that step the result would be the Monday after.
    const int64_t day = dayNumberOf(date);
    // Day 0 (30 December 1899) was a Saturday: Monday is 2 days on.
    const int64_t fromMonday = ((day - 2) % 7 + 7) % 7;
    return double(day - fromMonday);
}

int64_t midnightsBetween(double from, double to) { return dayNumberOf(to) - dayNumberOf(from); }

int minuteOfDay(double date)
{
    const int64_t ms = dateToMsecs(date);
    // Division rounds down for negative values too: -1 ms gives day -1 with 86399999 ms left.
    // Rounding makes that 86400 s, which the cap of 86399 keeps at minute 1439.
    const int64_t day = ms >= 0 ? ms / calendarMsPerDay : -((-ms + calendarMsPerDay - 1) / calendarMsPerDay);
    // Rounded to the second first, as the date's fields are shown.
    const int64_t seconds = std::min<int64_t>((ms - day * calendarMsPerDay + 500) / 1000, 86399);
    return int(seconds / 60);
}

int32_t dayCellX(double moment, int32_t cellWidth)
{
    return int32_t(roundHalfEven(double(minuteOfDay(moment)) * double(cellWidth) / 1440.0));
}

CalendarLayout CalendarLayout::spanning(double first, double last)
{
    CalendarLayout c;
    if (!isCalendarDate(first) || !isCalendarDate(last))
        return c;
    c.hasStart = true;
    c.start = mondayOfWeek(first);
    const int64_t d = midnightsBetween(c.start, last);
    // A `last` 6 days after the Monday gives 7 columns, one 7 days after it gives 14. A `last`
    // before the Monday falls back to one week.
    const int64_t days = d < 0 ? minDays : 7 * (d / 7 + 1);
    c.days = int32_t(std::clamp<int64_t>(days, minDays, maxDays));
    return c;
}

int CalendarLayout::weekNumber(int32_t week) const
{
    if (!hasStart)
        return 0;
    return qDateOfDay(int64_t(start) + 7 * int64_t(week)).weekNumber();
}

int64_t CalendarLayout::dayIndex(double moment) const
{
    if (!hasStart || !isCalendarDate(moment))
        return -1;
    return midnightsBetween(start, moment);
}

std::vector<StayPiece> stayPieces(const CalendarLayout& calendar, double arrival, double departure)
{
    std::vector<StayPiece> pieces;
    // Compared on the time line: before 1900 a later time of day is a
    // smaller date value.
    if (!calendar.hasStart || !isCalendarDate(arrival) || !isCalendarDate(departure) ||
        dateToMsecs(departure) < dateToMsecs(arrival))
        return pieces;
    const int64_t first = calendar.dayIndex(arrival);
    const int64_t last = calendar.dayIndex(departure);
    const double startFraction = minuteOfDay(arrival) / 1440.0;
    const double endFraction = minuteOfDay(departure) / 1440.0;
    const int64_t from = std::max<int64_t>(first, 0);
    // A stay wholly outside the columns leaves `from` above `to`, so the loop does not run.
    const int64_t to = std::min<int64_t>(last, calendar.days - 1);
    for (int64_t day = from; day <= to; ++day) {
        StayPiece p;
        p.day = int32_t(day);
        p.fromLeftEdge = day > first;
        p.toRightEdge = day < last;
        p.start = p.fromLeftEdge ? 0.0 : startFraction;
        p.end = p.toRightEdge ? 1.0 : endFraction;
        pieces.push_back(p);
    }
    return pieces;
}

QString CalendarYears::text(const QString& prefix) const
{
    QString t = prefix + QString::number(first);
    if (later > first)
        t += QLatin1Char('/') + QString::number(later);
    return t;
}

}  // namespace crv
