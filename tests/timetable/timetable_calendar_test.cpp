// The calendar's weeks, day columns, week labels, stays cut into days and
// year text.
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "timetable/timetable_calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace crv;

namespace {

double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return dateTimeSerial(y, mo, d, h, mi, s);
}

}  // namespace

TEST(TimetableCalendar, WeeksRunFromTheMondayOfTheFirstDayToTheSundayOfTheLast)
{
    struct Case {
        double first, last;
        double monday;
        int32_t days;
    } cases[] = {
        // A Wednesday start shows the Monday before it.
        {at(2007, 3, 7, 14, 30), at(2007, 3, 9), at(2007, 3, 5), 7},
        // A Monday start and an end on the following Monday: two weeks.
        {at(2007, 3, 5), at(2007, 3, 12, 8), at(2007, 3, 5), 14},
        // A Sunday end stays in its week.
        {at(2007, 3, 5), at(2007, 3, 18, 23, 59), at(2007, 3, 5), 14},
        // A Sunday start belongs to the week that began six days earlier.
        {at(2007, 3, 11, 6), at(2007, 3, 12), at(2007, 3, 5), 14},
        // An end before the start still shows one week.
        {at(2007, 3, 7), at(2007, 1, 1), at(2007, 3, 5), 7},
        // Before 1900 too.
        {at(1850, 6, 12), at(1850, 6, 13), at(1850, 6, 10), 7},
    };
    for (const auto& c : cases) {
        const CalendarLayout cal = CalendarLayout::spanning(c.first, c.last);
        EXPECT_TRUE(cal.hasStart);
        EXPECT_EQ(cal.start, c.monday) << formatDate(c.first, QStringLiteral("dd.mm.yyyy")).toStdString();
        EXPECT_EQ(cal.days, c.days) << formatDate(c.first, QStringLiteral("dd.mm.yyyy")).toStdString();
    }
}

TEST(TimetableCalendar, DayCountNeedsNoSixteenBitsAndStopsAtTenYears)
{
    // 100 years would be 36525 days, more than 16 bits hold signed.
    const CalendarLayout century = CalendarLayout::spanning(at(2000, 1, 3), at(2100, 1, 3));
    EXPECT_EQ(century.days, CalendarLayout::maxDays);
    EXPECT_EQ(century.weeks(), 522);   // the last block cut short
    // Two years stay whole weeks.
    const CalendarLayout two = CalendarLayout::spanning(at(2020, 1, 1), at(2021, 12, 31));
    EXPECT_EQ(two.days % 7, 0);
    EXPECT_EQ(two.days, 7 * 105);
}

TEST(TimetableCalendar, WeeksAreLabelledWithTheIsoWeekOfTheirMonday)
{
    // Monday 21 December 2020: 2020 has a week 53, and 4 January 2021 is in week 1.
    const CalendarLayout cal = CalendarLayout::spanning(at(2020, 12, 21, 10), at(2021, 1, 11));
    ASSERT_EQ(cal.weeks(), 4);
    EXPECT_EQ(cal.weekNumber(0), 52);
    EXPECT_EQ(cal.weekNumber(1), 53);
    EXPECT_EQ(cal.weekNumber(2), 1);
    EXPECT_EQ(cal.weekNumber(3), 2);
    // 2007 to 2008: week 52 of 2007 is followed by week 1.
    const CalendarLayout turn = CalendarLayout::spanning(at(2007, 12, 24), at(2008, 1, 1));
    EXPECT_EQ(turn.weekNumber(0), 52);
    EXPECT_EQ(turn.weekNumber(1), 1);
}

TEST(TimetableCalendar, DatesThatCannotBePlacedGiveTheDefaultLayout)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf, 1e30, -1e30, 1e7}) {
        const CalendarLayout a = CalendarLayout::spanning(bad, at(2007, 1, 1));
        const CalendarLayout b = CalendarLayout::spanning(at(2007, 1, 1), bad);
        for (const CalendarLayout& c : {a, b}) {
            EXPECT_FALSE(c.hasStart);
            EXPECT_EQ(c.days, 7);
            EXPECT_EQ(c.weekNumber(0), 0);
            EXPECT_EQ(c.dayIndex(at(2007, 1, 1)), -1);
        }
    }
    EXPECT_TRUE(isCalendarDate(at(100, 1, 1)));
    EXPECT_TRUE(isCalendarDate(at(9999, 12, 31, 23, 59)));
    EXPECT_FALSE(isCalendarDate(-700000.0));
    EXPECT_FALSE(isCalendarDate(3000000.0));
}

TEST(TimetableCalendar, DayIndexCountsMidnightsFromTheFirstMonday)
{
    const CalendarLayout cal = CalendarLayout::spanning(at(2007, 3, 7), at(2007, 4, 30));
    EXPECT_EQ(cal.dayIndex(at(2007, 3, 5)), 0);
    EXPECT_EQ(cal.dayIndex(at(2007, 3, 5, 23, 59, 59)), 0);
    EXPECT_EQ(cal.dayIndex(at(2007, 3, 6)), 1);
    EXPECT_EQ(cal.dayIndex(at(2007, 3, 4, 23)), -1);
    EXPECT_EQ(cal.dayIndex(at(2007, 4, 5, 12)), 31);
    EXPECT_EQ(midnightsBetween(at(2007, 3, 5, 23, 59), at(2007, 3, 6, 0, 1)), 1);
    EXPECT_EQ(midnightsBetween(at(2007, 3, 6, 0, 1), at(2007, 3, 5, 23, 59)), -1);
}

TEST(TimetableCalendar, MomentsLieInTheirDayCellByTheMinute)
{
    // Before 1900 the time of day still counts forward from midnight.
    EXPECT_EQ(dateHour(at(1850, 3, 5, 6, 30)), 6);
    EXPECT_EQ(dateDay(at(1850, 3, 5, 6, 30)), 5);
    EXPECT_EQ(at(2007, 3, 5, 6), dateSerial(2007, 3, 5) + timeSerial(6, 0, 0));
    EXPECT_EQ(minuteOfDay(at(2007, 3, 5)), 0);
    EXPECT_EQ(minuteOfDay(at(2007, 3, 5, 23, 59, 59)), 1439);
    EXPECT_EQ(minuteOfDay(at(1850, 3, 5, 6, 30)), 390);
    EXPECT_EQ(dayCellX(at(2007, 3, 5, 12), 256), 128);
    EXPECT_EQ(dayCellX(at(2007, 3, 5, 6), 256), 64);
    // 10:00 of a 100 twip cell: 41.67 rounds to 42; 00:45 of 32: 1 exactly.
    EXPECT_EQ(dayCellX(at(2007, 3, 5, 10), 100), 42);
    EXPECT_EQ(dayCellX(at(2007, 3, 5, 0, 45), 32), 1);
    // 1 h of 12: 0.5 rounds to the even 0; 3 h: 1.5 rounds to 2.
    EXPECT_EQ(dayCellX(at(2007, 3, 5, 1), 12), 0);
    EXPECT_EQ(dayCellX(at(2007, 3, 5, 3), 12), 2);
}

TEST(TimetableCalendar, StaysAreCutIntoOneBarPerDay)
{
    const CalendarLayout cal = CalendarLayout::spanning(at(2007, 3, 5), at(2007, 4, 1));
    struct Case {
        const char* name;
        double from, to;
        std::vector<StayPiece> pieces;
    } cases[] = {
        {"same day", at(2007, 3, 6, 10), at(2007, 3, 6, 16), {{1, 600 / 1440.0, 960 / 1440.0, false, false}}},
        {"over midnight", at(2007, 3, 6, 22), at(2007, 3, 7, 6),
         {{1, 1320 / 1440.0, 1, false, true}, {2, 0, 360 / 1440.0, true, false}}},
        {"three midnights", at(2007, 3, 6, 12), at(2007, 3, 9, 12),
         {{1, 0.5, 1, false, true}, {2, 0, 1, true, true}, {3, 0, 1, true, true}, {4, 0, 0.5, true, false}}},
        {"midnight to midnight", at(2007, 3, 6), at(2007, 3, 7), {{1, 0, 1, false, true}, {2, 0, 0, true, false}}},
        // The same day of the month in another month is not the same day.
        {"5 March to 5 April", at(2007, 3, 5, 8), at(2007, 4, 5, 8), {}},
        {"ends before it starts", at(2007, 3, 7), at(2007, 3, 6), {}},
        {"a minute too early", at(2007, 3, 7, 12, 1), at(2007, 3, 7, 12, 0), {}},
        {"no departure", at(2007, 3, 7), emptyDate, {}},
        // A stay begun before the calendar shows its days inside it.
        {"begun before", at(2007, 3, 3, 9), at(2007, 3, 5, 9), {{0, 0, 540 / 1440.0, true, false}}},
        {"past the end", at(2007, 4, 1, 12), at(2007, 4, 3), {{27, 0.5, 1, false, true}}},
    };
    for (const auto& c : cases) {
        const auto got = stayPieces(cal, c.from, c.to);
        if (std::string(c.name) == "5 March to 5 April") {
            ASSERT_EQ(got.size(), 28u) << c.name;   // 5 March to 1 April, the calendar's last day
            EXPECT_EQ(got.front().day, 0);
            EXPECT_TRUE(got.back().toRightEdge);
            continue;
        }
        EXPECT_EQ(got, c.pieces) << c.name;
    }
    // Before 1900 too (where a later time is a smaller date value).
    const CalendarLayout old = CalendarLayout::spanning(at(1850, 6, 10), at(1850, 6, 20));
    EXPECT_TRUE(stayPieces(old, at(1850, 6, 12, 2, 58), at(1850, 6, 12, 2, 56)).empty());
    EXPECT_EQ(stayPieces(old, at(1850, 6, 12, 2, 56), at(1850, 6, 12, 6, 0)),
              (std::vector<StayPiece>{{2, 176 / 1440.0, 360 / 1440.0, false, false}}));
    // A stay of a million days costs no more than the calendar's days.
    EXPECT_EQ(stayPieces(cal, at(100, 1, 1), at(9999, 1, 1)).size(), size_t(cal.days));
    EXPECT_TRUE(stayPieces(CalendarLayout{}, at(2007, 3, 6), at(2007, 3, 7)).empty());
}

TEST(TimetableCalendar, YearTextNamesTheFirstAndTheLaterYear)
{
    CalendarYears y;
    y.first = 2007;
    EXPECT_EQ(y.text(QStringLiteral("Jahr: ")), QStringLiteral("Jahr: 2007"));
    y.see(2007);
    y.see(2006);
    EXPECT_EQ(y.text(QStringLiteral("Jahr: ")), QStringLiteral("Jahr: 2007"));
    y.see(2008);
    EXPECT_EQ(y.text(QStringLiteral("Jahr: ")), QStringLiteral("Jahr: 2007/2008"));
    EXPECT_EQ(y.text(QStringLiteral("Year: ")), QStringLiteral("Year: 2007/2008"));
}
