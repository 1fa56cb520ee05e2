// The timetable's shared values: the split of a span into hours and whole minutes,
// the all-zero date, the view codes and the fuel row's stored form.
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/vb_dates.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>

using namespace crv;

// Minutes are cut, not rounded: 1.0 - 0.6 / 60 is 59.4 minutes and 1.0 - 0.4 / 60 is 59.6, and
// both give 59. Plain truncation is not enough, though: 2.0 + 10.0 / 60 is stored slightly below
// its true value, so its fraction times 60 falls just short of 10 but must still give 10. A
// negative span carries its sign in both parts.
TEST(TimetableState, SplitsSpansIntoHoursAndTheirWholeMinutes)
{
    struct Case {
        double hours;
        int h, m;
    } const cases[] = {
        {2.75, 2, 45},          {2.0 + 10.0 / 60, 2, 10}, {0.0, 0, 0},   {1.0 - 0.4 / 60, 0, 59},
        {1.0 - 0.6 / 60, 0, 59}, {3.25f, 3, 15},           {-3.5, -3, -30}, {99.999, 99, 59},
        {2.0f + 59.0f / 60, 2, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(splitHours(c.hours).hours, c.h);
        EXPECT_EQ(splitHours(c.hours).minutes, c.m);
        EXPECT_EQ(minutesPart(c.hours), c.m);
    }
    // Converting NaN or infinity to an integer is undefined in C++, so these must yield 0 before
    // any cast.
    EXPECT_EQ(minutesPart(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(minutesPart(std::numeric_limits<double>::infinity()), 0);
}

TEST(TimetableState, EmptyDateIsTheDateOfAllZeroFields)
{
    // Month 0 and day 0 each step back one: from year 2000 to December 1999, then to the last day
    // of November.
    EXPECT_EQ(emptyDate, dateSerial(0, 0, 0) + timeSerial(0, 0, 0));
    EXPECT_EQ(formatDate(emptyDate, QStringLiteral("dd.mm.yyyy")), QStringLiteral("30.11.1999"));
}

TEST(TimetableState, ViewCodesIgnoreCase)
{
    EXPECT_EQ(timetableViewFromCode(QStringLiteral("t")), TimetableView::Table);
    EXPECT_EQ(timetableViewFromCode(QStringLiteral("S")), TimetableView::DayList);
    EXPECT_EQ(timetableViewFromCode(QStringLiteral("s")), TimetableView::DayList);
    // A longer code is accepted on reading, while writing gives the single letter.
    EXPECT_EQ(timetableViewFromCode(QStringLiteral("gr")), TimetableView::Graphic);
    EXPECT_EQ(timetableViewCode(TimetableView::Graphic), QStringLiteral("G"));
}

TEST(TimetableState, FuelRowKeepsItsByteLayout)
{
    FuelRow row;
    row.departure = 39214.5;
    row.reefers = 123;
    row.remark = QStringLiteral("ab");
    row.spareLong = 0x04030201;
    row.boilerFuel = 2.5f;
    row.portName = QStringLiteral("Kiel");
    row.speed = 14.25f;
    RecordWriter w;
    writeFuelRow(w, row);
    const QByteArray& b = w.data();
    // The 2 and 4 are the characters of "ab" and "Kiel"; fields after each string shift by that
    // much, hence the + 2 and + 6 below.
    ASSERT_EQ(b.size(), fuelRowFixedBytes + 2 + 4);
    double d = 0;
    std::memcpy(&d, b.constData(), 8);
    EXPECT_EQ(d, 39214.5);
    int32_t reefers = 0;
    std::memcpy(&reefers, b.constData() + 44, 4);
    EXPECT_EQ(reefers, 123);
    // The literal is split because \x00 would otherwise take "ab" as further hex digits.
    EXPECT_EQ(b.mid(52, 4), QByteArray("\x02\x00" "ab", 4));
    EXPECT_EQ(b.mid(54 + 2, 4), QByteArray("\x01\x02\x03\x04", 4));
    float boiler = 0;
    std::memcpy(&boiler, b.constData() + 58 + 2, 4);
    EXPECT_EQ(boiler, 2.5f);
    EXPECT_EQ(b.mid(78 + 2, 6), QByteArray("\x04\x00" "Kiel", 6));
    float speed = 0;
    std::memcpy(&speed, b.constData() + 88 + 6, 4);
    EXPECT_EQ(speed, 14.25f);
    RecordReader r(b);
    EXPECT_EQ(readFuelRow(r), row);
    EXPECT_TRUE(r.atEnd());
}

TEST(TimetableState, ResetLeavesTwoEmptyRecords)
{
    // Sizes and index differ from the reset state, so leftovers cannot pass.
    timetableLegs.assign(7, ScheduleLeg{});
    fuelRows.assign(5, FuelRow{});
    currentLeg = 4;
    resetModule1();
    EXPECT_EQ(timetableLegs.size(), 2u);
    EXPECT_EQ(fuelRows.size(), 2u);
    EXPECT_EQ(currentLeg, 0);
}
