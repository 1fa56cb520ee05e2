// Date values, composing and moving dates, the span rule and the date masks.
#include "core/vb_dates.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace crv;

namespace {
// UTC keeps daylight saving and the machine's own time zone out of the comparisons.
QDateTime at(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, n, s), Qt::UTC);
}
// Both locales are spelled out, so the expected month names and separators do not depend on the
// machine that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
}  // namespace

TEST(VbDates, DateValuesAndTheirInstants)
{
    // The whole part counts days from 30 December 1899 and the fraction is the share of the day
    // gone by: in 45000.75 the .75 is 18 of 24 hours.
    const struct { double value; QDateTime when; } cases[] = {
        {0, at(1899, 12, 30)}, {1, at(1899, 12, 31)}, {2, at(1900, 1, 1)},
        {36526, at(2000, 1, 1)}, {45000.5, at(2023, 3, 15, 12)}, {45000.75, at(2023, 3, 15, 18)},
        // Before the epoch the whole part is the day and the fraction the time.
        {-1.25, at(1899, 12, 29, 6)}, {-1.75, at(1899, 12, 29, 18)}, {-0.5, at(1899, 12, 30, 12)},
        {-2, at(1899, 12, 28)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateTimeFromDate(c.value), c.when) << c.value;
        if (c.value != -0.5) {  // the same instant as 0.5; converting back gives 0.5
            EXPECT_DOUBLE_EQ(dateFromDateTime(c.when), c.value) << c.value;
        }
    }
    EXPECT_DOUBLE_EQ(dateFromDateTime(at(1899, 12, 30, 12)), 0.5);
}

TEST(VbDates, MovingAcrossTheEpochKeepsTheTimeLineStraight)
{
    // 6 hours before the epoch is 29 December 18:00, written -1.75.
    EXPECT_DOUBLE_EQ(addHours(0, -6), -1.75);
    // The sum has to be made on the time line and not on the number: -1.75 + 0.25 is -1.5, which
    // reads as 29 December 12:00 and not as midnight of the 30th.
    EXPECT_DOUBLE_EQ(addHours(-1.75, 6), 0);
    // -1.25 is 29 December 06:00, and a day later it is 06:00 on the epoch day. The plain sum
    // -0.25 names that same instant, but the result is expected in its positive form.
    EXPECT_DOUBLE_EQ(addMinutes(-1.25, 24 * 60), 0.25);
    // From 29 December 06:00 two days lead to 31 December 06:00, which is 1.25. The plain sum 0.75
    // would be 30 December 18:00.
    EXPECT_DOUBLE_EQ(addDays(-1.25, 2), 1.25);
    EXPECT_EQ(dateDay(addHours(0, -6)), 29);
    EXPECT_EQ(dateHour(addHours(0, -6)), 18);
    // Milliseconds run straight through the epoch: 29 December 06:00 lies 18 hours before it, not
    // the 30 hours that 1.25 days would make.
    EXPECT_EQ(dateToMsecs(-1.25), -18 * 3600000LL);
    EXPECT_DOUBLE_EQ(msecsToDate(-18 * 3600000LL), -1.25);
}

TEST(VbDates, DateSerialCountsOverItsFields)
{
    // Three rules at once: year 0 is read as 2000, month 0 is the December before it, and day 0 is
    // the day before the first of that month, which gives 30 November 1999.
    EXPECT_DOUBLE_EQ(dateSerial(0, 0, 0), dateFromDateTime(at(1999, 11, 30)));
    EXPECT_DOUBLE_EQ(dateSerial(2024, 13, 1), dateSerial(2025, 1, 1));
    EXPECT_DOUBLE_EQ(dateSerial(2024, 3, 0), dateSerial(2024, 2, 29));
    // Day 0 of January would be 31 December, so day -1 is the 30th. Months count back the same way
    // in the next case: 0 is December, -1 is November.
    EXPECT_DOUBLE_EQ(dateSerial(2024, 1, -1), dateSerial(2023, 12, 30));
    EXPECT_DOUBLE_EQ(dateSerial(2024, -1, 1), dateSerial(2023, 11, 1));
    // Two-digit years split between 29 and 30: up to 29 they belong to the 2000s, from 30 on to
    // the 1900s.
    EXPECT_DOUBLE_EQ(dateSerial(29, 1, 1), dateSerial(2029, 1, 1));
    EXPECT_DOUBLE_EQ(dateSerial(30, 1, 1), dateSerial(1930, 1, 1));
    EXPECT_DOUBLE_EQ(timeSerial(18, 0, 0), 0.75);
    // Minutes above 59 run on into hours, so 90 minutes are one and a half of the day's 24 hours.
    EXPECT_DOUBLE_EQ(timeSerial(0, 90, 0), 1.5 / 24);
}

TEST(VbDates, DateWithTimeLiesLaterOnTheDayAlsoBefore1900)
{
    // 29 December 1899 06:00 is -1.25; the plain sum of its day (-1) and
    // its time (0.25) would be -0.75, that is 18:00 of the same day.
    EXPECT_DOUBLE_EQ(dateTimeSerial(1899, 12, 29, 6, 0), -1.25);
    // After the epoch the day and the time have the same sign, so here the plain sum is right.
    EXPECT_DOUBLE_EQ(dateTimeSerial(2024, 2, 29, 18, 30), dateSerial(2024, 2, 29) + timeSerial(18, 30, 0));
    // Hour 25 runs over into the next day at 01:00, and after 29 February 2024 that day is 1
    // March.
    EXPECT_DOUBLE_EQ(dateTimeSerial(2024, 2, 29, 25, 0), dateTimeSerial(2024, 3, 1, 1, 0));
    // Later hours stay later on the time line, on either side of 1900.
    for (int year : {1850, 1899, 1900, 2024})
        EXPECT_GT(dateToMsecs(dateTimeSerial(year, 6, 1, 23, 59)), dateToMsecs(dateTimeSerial(year, 6, 1, 0, 1))) << year;
    // With a day number this far below zero, a plain sum of day and time would read as 2 June
    // 00:01. Hour and day together show that the time was put on the right side.
    EXPECT_EQ(dateHour(dateTimeSerial(1850, 6, 1, 23, 59)), 23);
    EXPECT_EQ(dateDay(dateTimeSerial(1850, 6, 1, 23, 59)), 1);
}

TEST(VbDates, SpanInHoursAddsWholeHoursThenCutMinutes)
{
    // The start is midnight on the first of a month, so a negative span has to go back into
    // January.
    const double start = dateFromDateTime(at(2024, 2, 1));
    // Hours and minutes are both cut towards zero: -3.5 takes off 3 hours and then 30 minutes, and
    // -0.999 takes off 59 of its 59.94 minutes, which leaves 23:01.
    const struct { double span; QDateTime result; } cases[] = {
        {5.5, at(2024, 2, 1, 5, 30)},
        {-3.5, at(2024, 1, 31, 20, 30)},
        {12.2, at(2024, 2, 1, 12, 12)},    // 11.99999... minutes of float noise count as 12
        {5.55, at(2024, 2, 1, 5, 33)},
        {0.999, at(2024, 2, 1, 0, 59)},    // 59.94 minutes are cut to 59
        {-0.25, at(2024, 1, 31, 23, 45)},
        {-0.999, at(2024, 1, 31, 23, 1)},
        {36.5, at(2024, 2, 2, 12, 30)},
        {0, at(2024, 2, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateTimeFromDate(addSpanHours(start, c.span)), c.result) << c.span;
    // Just the minutes beyond the whole hours, with the sign of the span: 5.5 gives 30, not 330.
    EXPECT_EQ(spanMinutes(5.5), 30);
    EXPECT_EQ(spanMinutes(-3.5), -30);
    EXPECT_EQ(spanMinutes(2.0), 0);
}

TEST(VbDates, FormatWithMasks)
{
    // Day, month, hour, minute and second are all single digits, so a doubled mask letter shows
    // its leading zero and a single letter shows none.
    const double d = dateSerial(2024, 3, 5) + timeSerial(7, 8, 9);
    const double evening = dateSerial(2024, 3, 5) + timeSerial(19, 8, 0);
    // The mask "y" gives the day of the year: 31 days of January, 29 of February and 5 of March
    // make 65. Text in quotes is copied as it stands, and the case of am/pm in the mask is the
    // case in the result.
    const struct { double date; const char* mask; const char* out; } cases[] = {
        {d, "dd.mm.yyyy hh:nn", "05.03.2024 07:08"},
        {d, "d/m/yy h:n:s", "5/3/24 7:8:9"},
        {d, "hh:mm", "07:08"},  // an m after the hour is the minute
        {d, "mm/dd", "03/05"},
        {d, "ddd, dd.mm.yyyy", "Tue, 05.03.2024"},
        {d, "dddd", "Tuesday"},
        {d, "mmmm yyyy", "March 2024"},
        {d, "yyyy-mm-dd", "2024-03-05"},
        {d, "\"UT\" hh:nn", "UT 07:08"},
        {d, "y", "65"},
        {d, "h:nn am/pm", "7:08 am"},
        {evening, "h:nn AM/PM", "7:08 PM"},
        {evening, "hh:nn", "19:08"},
        // Shown to the nearest second: 23:59:59.6 is the next day.
        {dateSerial(2024, 3, 5) + (86399.6 / 86400.0), "dd.mm. hh:nn:ss", "06.03. 00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDate(c.date, QString::fromLatin1(c.mask), english), QString::fromLatin1(c.out)) << c.mask;
}

TEST(VbDates, MasksDerivedFromTheLocale)
{
    EXPECT_EQ(shortDateMask(german), QStringLiteral("dd.mm.yyyy"));
    // Taking the year away leaves the separator after the month in place, here and in the English
    // "m/d/", while the Swedish mask loses the hyphen that would stand in front.
    EXPECT_EQ(dayMonthMask(german), QStringLiteral("dd.mm."));
    EXPECT_EQ(timeMask(german), QStringLiteral("hh:nn"));
    EXPECT_EQ(longTimeMask(german), QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(longDateMask(german), QStringLiteral("dddd, d. mmmm yyyy"));

    EXPECT_EQ(shortDateMask(english), QStringLiteral("m/d/yyyy"));
    EXPECT_EQ(dayMonthMask(english), QStringLiteral("m/d/"));
    EXPECT_EQ(timeMask(english), QStringLiteral("h:nn"));

    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    EXPECT_EQ(shortDateMask(swedish), QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(dayMonthMask(swedish), QStringLiteral("mm-dd"));

    const double d = dateSerial(2024, 3, 5) + timeSerial(7, 8, 0);
    // The derived masks have to be usable by formatDate as they are, also when two of them are
    // joined.
    EXPECT_EQ(formatDate(d, shortDateMask(german) + QLatin1Char(' ') + timeMask(german), german),
              QStringLiteral("05.03.2024 07:08"));
}

TEST(VbDates, TrimFormatMask)
{
    // The front is cut up to the first character found in the second argument, and the end back to
    // the last one found in the third. Separators in between stay, and a mask with no such
    // character comes out empty.
    EXPECT_EQ(trimFormatMask(QStringLiteral("-mm-dd"), QStringLiteral("dm"), QStringLiteral("dm./")), QStringLiteral("mm-dd"));
    EXPECT_EQ(trimFormatMask(QStringLiteral("h:nn: tt"), QStringLiteral("hn"), QStringLiteral("hn")), QStringLiteral("h:nn"));
    EXPECT_EQ(trimFormatMask(QStringLiteral("abc"), QStringLiteral("hn"), QStringLiteral("hn")), QString());
    EXPECT_EQ(trimFormatMask(QString(), QStringLiteral("hn"), QStringLiteral("hn")), QString());
}

TEST(VbDates, GeneralDateShowsOnlyThePartsThatAreThere)
{
    // A value without a fraction shows no time, and one whose whole part is 0 shows no date, so a
    // bare time does not appear as 30 December 1899.
    const double day = dateSerial(2024, 3, 5);
    EXPECT_EQ(formatGeneralDate(day, german), QStringLiteral("05.03.2024"));
    EXPECT_EQ(formatGeneralDate(day + timeSerial(7, 8, 9), german), QStringLiteral("05.03.2024 07:08:09"));
    EXPECT_EQ(formatGeneralDate(timeSerial(7, 8, 9), german), QStringLiteral("07:08:09"));
}

TEST(VbDates, DateSerialAgreesWithTheCalendarOverEveryYear)
{
    // The serial counted by arithmetic against the toolkit's calendar: every
    // month of years across the whole range (leap rules of 4, 100 and 400
    // years), days before, in and after the month, months beyond December.
    const QDate epoch(1899, 12, 30);
    // Years start at 100 because smaller ones are taken as short forms of 19xx or 20xx. After 2100
    // a step of 37 years keeps the run short.
    for (int year = 100; year <= 9999; year += (year < 2100 ? 1 : 37)) {
        for (int month = -13; month <= 26; month += 3) {
            for (int day : {-40, 0, 1, 28, 29, 30, 31, 32, 70}) {
                const int m0 = month - 1;
                // C++ division cuts towards zero, so negative months need their own way to round
                // down. Month -13 has m0 = -14 and carry -(25 / 12) = -2, which leaves month -14 +
                // 24 + 1 = 11, November two years earlier.
                const int carry = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
                const QDate first(year + carry, m0 - carry * 12 + 1, 1);
                ASSERT_TRUE(first.isValid());
                // The days are added to the first of the month, so day 0 is the last day of the
                // month before and day 70 runs on into later months.
                ASSERT_EQ(dateSerial(year, month, day), double(epoch.daysTo(first.addDays(day - 1))))
                    << year << "-" << month << "-" << day;
            }
        }
    }
}
