// The live check of a leg's entries: what is incomplete, what is refused with
// which hint, the order of the hints, the order of departure and arrival in
// UT, and the trip speed's box.
#include "timetable/leg_input_check.h"

#include <gtest/gtest.h>
#include <string_view>

using namespace crv;

namespace {

// A complete leg by speed: 1 March 2024 10:00, 120 nm at 12 kn; arrival
// fields 2 March 2024 10:00.
LegInputTexts legInputSample()
{
    // The mode and the UT flags keep their defaults here. The default is by speed, which is why
    // the by-arrival cases have to clear bySpeed themselves.
    LegInputTexts t;
    t.shiftFrom = QStringLiteral("1");
    t.shiftTo = QStringLiteral("2");
    // Both date arrays run day, month, hour, minute, year. The cases below change single entries
    // by index, so [2] is the hour and [4] the year.
    t.departure = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("00"),
                   QStringLiteral("2024")};
    t.distance = QStringLiteral("120");
    t.speed = QStringLiteral("12");
    // The arrival is filled in although a leg by speed does not need it, so a case can switch to
    // by arrival by clearing bySpeed alone. With the shifts 1 and 2 the leg runs from 09:00 UT on
    // 1 March to 08:00 UT on 2 March, in the right order.
    t.arrival = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("00"),
                 QStringLiteral("2024")};
    return t;
}

}  // namespace

TEST(LegInputCheck, NamesTheFirstProblem)
{
    // Each row makes one change to the complete sample and names the state and hint expected from
    // it. The change is a plain function pointer, so its lambda cannot capture anything. Hint 0
    // means that no field is named, which holds for incomplete and unreadable entries as well as
    // for ready ones.
    struct Case {
        const char* what;
        void (*change)(LegInputTexts&);
        LegInputState state;
        int hint;
    } const cases[] = {
        {"complete by speed", [](LegInputTexts&) {}, LegInputState::Ready, 0},
        {"complete by arrival", [](LegInputTexts& t) { t.bySpeed = false; }, LegInputState::Ready, 0},
        // Time shifts: the ports' range with fractions, the value itself.
        {"shift -13", [](LegInputTexts& t) { t.shiftFrom = QStringLiteral("-13"); }, LegInputState::Ready, 0},
        {"shift +14", [](LegInputTexts& t) { t.shiftTo = QStringLiteral("14"); }, LegInputState::Ready, 0},
        {"shift 5,75", [](LegInputTexts& t) { t.shiftTo = QStringLiteral("5,75"); }, LegInputState::Ready, 0},
        {"shift 14.25", [](LegInputTexts& t) { t.shiftTo = QStringLiteral("14.25"); }, LegInputState::Refused,
         leghint::ShiftTo},
        {"shift -13.5", [](LegInputTexts& t) { t.shiftFrom = QStringLiteral("-13.5"); }, LegInputState::Refused,
         leghint::ShiftFrom},
        {"both shifts out: the next port first",
         [](LegInputTexts& t) { t.shiftFrom = t.shiftTo = QStringLiteral("20"); }, LegInputState::Refused,
         leghint::ShiftTo},
        {"lone minus", [](LegInputTexts& t) { t.shiftFrom = QStringLiteral("-"); }, LegInputState::Incomplete, 0},
        {"minus after a digit", [](LegInputTexts& t) { t.shiftTo = QStringLiteral("5-"); },
         LegInputState::Incomplete, 0},
        {"two minus signs", [](LegInputTexts& t) { t.shiftTo = QStringLiteral("--5"); },
         LegInputState::Unreadable, 0},
        // Departure date and time.
        {"empty day", [](LegInputTexts& t) { t.departure[0] = QStringLiteral(" "); }, LegInputState::Incomplete, 0},
        {"29 February 2024", [](LegInputTexts& t) { t.departure[0] = QStringLiteral("29"), t.departure[1] = QStringLiteral("2"); },
         LegInputState::Ready, 0},
        {"29 February 2023",
         [](LegInputTexts& t) {
             // The year decides here: the same day and month pass in 2024, but 2023 is not
             // divisible by 4 and its February ends on the 28th.
             t.departure[0] = QStringLiteral("29"), t.departure[1] = QStringLiteral("2"),
             t.departure[4] = QStringLiteral("2023");
         },
         LegInputState::Refused, leghint::DepartureDate},
        {"31 April", [](LegInputTexts& t) { t.departure[0] = QStringLiteral("31"), t.departure[1] = QStringLiteral("4"); },
         LegInputState::Refused, leghint::DepartureDate},
        {"day 0", [](LegInputTexts& t) { t.departure[0] = QStringLiteral("0"); }, LegInputState::Refused,
         leghint::DepartureDate},
        {"month 13", [](LegInputTexts& t) { t.departure[1] = QStringLiteral("13"); }, LegInputState::Refused,
         leghint::DepartureDate},
        {"year 99", [](LegInputTexts& t) { t.departure[4] = QStringLiteral("99"); }, LegInputState::Refused,
         leghint::DepartureYear},
        {"year 9991", [](LegInputTexts& t) { t.departure[4] = QStringLiteral("9991"); }, LegInputState::Refused,
         leghint::DepartureYear},
        {"hour 24", [](LegInputTexts& t) { t.departure[2] = QStringLiteral("24"); }, LegInputState::Refused,
         leghint::DepartureTime},
        {"minute 60", [](LegInputTexts& t) { t.departure[3] = QStringLiteral("60"); }, LegInputState::Refused,
         leghint::DepartureTime},
        // Distance and speed.
        {"distance 0.5 counts as 0", [](LegInputTexts& t) { t.distance = QStringLiteral("0.5"); },
         LegInputState::Refused, leghint::Distance},
        {"distance 1,5", [](LegInputTexts& t) { t.distance = QStringLiteral("1,5"); }, LegInputState::Ready, 0},
        {"no distance", [](LegInputTexts& t) { t.distance.clear(); }, LegInputState::Incomplete, 0},
        {"speed 0", [](LegInputTexts& t) { t.speed = QStringLiteral("0"); }, LegInputState::Refused,
         leghint::Speed},
        {"speed 0 by arrival is not read", [](LegInputTexts& t) { t.speed = QStringLiteral("0"), t.bySpeed = false; },
         LegInputState::Ready, 0},
        // Arrival.
        {"arrival year 9991", [](LegInputTexts& t) { t.bySpeed = false, t.arrival[4] = QStringLiteral("9991"); },
         LegInputState::Refused, leghint::ArrivalYear},
        {"arrival 10:60", [](LegInputTexts& t) { t.bySpeed = false, t.arrival[3] = QStringLiteral("60"); },
         LegInputState::Refused, leghint::ArrivalTime},
        {"arrival 30 February",
         [](LegInputTexts& t) { t.bySpeed = false, t.arrival[0] = QStringLiteral("30"), t.arrival[1] = QStringLiteral("2"); },
         LegInputState::Refused, leghint::ArrivalDate},
        {"arrival empty", [](LegInputTexts& t) { t.bySpeed = false, t.arrival[4].clear(); },
         LegInputState::Incomplete, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sample for every row keeps one row's change from reaching the next.
        LegInputTexts t = legInputSample();
        c.change(t);
        // The trip speed passed in equals the sample's 12 kn. What the result says about the trip
        // speed's box is left to the last test.
        const LegInputCheck r = checkLegInput(t, 12);
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.hintId, c.hint);
    }
}

// Departure and arrival are compared in UT with each field's shift and flag.
TEST(LegInputCheck, ArrivalFollowsTheDepartureInUT)
{
    // Only the arrival's day, hour and minute are given. The departure stays at the sample's 1
    // March 2024 10:00, so each row shifts the arrival around that one moment.
    struct Case {
        const char* what;
        const char* shiftFrom;
        const char* shiftTo;
        bool depUT, arrUT;
        const char* arrDay;
        const char* arrHour;
        const char* arrMinute;
        bool ready;
    } const cases[] = {
        {"same instant", "0", "0", false, false, "1", "10", "00", false},
        {"a minute later", "0", "0", false, false, "1", "10", "01", true},
        // Apia (+13) 1 March 10:00 is 29 February 21:00 UT, Pago Pago (-11) 29 February 10:01 is 21:01 UT.
        {"eastbound over the line, earlier date", "13", "-11", false, false, "29", "10", "01", true},
        {"eastbound, same UT", "13", "-11", false, false, "29", "10", "00", false},
        // Westbound: 10:00 at -10 is 20:00 UT; 15:00 the next day at +9 is 06:00 UT.
        {"westbound, a day later in LT", "-10", "9", false, false, "2", "15", "00", true},
        {"westbound, same UT", "-10", "9", false, false, "2", "05", "00", false},
        {"departure in UT", "5", "0", true, false, "1", "10", "01", true},
        {"arrival in UT", "0", "3", false, true, "1", "10", "00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LegInputTexts t = legInputSample();
        // The typed arrival counts as an entry only in this mode; by speed it would be a result.
        t.bySpeed = false;
        t.shiftFrom = QString::fromLatin1(c.shiftFrom);
        t.shiftTo = QString::fromLatin1(c.shiftTo);
        t.departureUT = c.depUT;
        t.arrivalUT = c.arrUT;
        t.arrival[0] = QString::fromLatin1(c.arrDay);
        // The month follows from the day: 29 stands for February, any other day for March. A new
        // row with another February day needs this line changed. The string_view makes == compare
        // the characters; two const char pointers would be compared as addresses.
        t.arrival[1] = QString::fromLatin1(std::string_view(c.arrDay) == "29" ? "2" : "3");
        t.arrival[2] = QString::fromLatin1(c.arrHour);
        t.arrival[3] = QString::fromLatin1(c.arrMinute);
        const LegInputCheck r = checkLegInput(t, 12);
        // An arrival at the very same instant is refused, so the order is strict. At shifts 13 and
        // -11, 10:00 on 29 February is 21:00 UT, equal to the departure, and one minute more makes
        // the leg ready.
        EXPECT_EQ(r.state, c.ready ? LegInputState::Ready : LegInputState::Refused) << r.hintId;
        if (!c.ready) {
            // The hint is checked for refused rows only; a ready row has already been judged by
            // its state.
            EXPECT_EQ(r.hintId, leghint::ArrivalBeforeDeparture);
        }
    }
}

TEST(LegInputCheck, TripSpeedBoxAndMonthLengths)
{
    LegInputTexts t = legInputSample();
    // The comma is read as a decimal separator, so the text means 12.3. That differs from a trip
    // speed of 12 and clears the box, while 12.3f matches it and leaves the box alone.
    t.speed = QStringLiteral("12,3");
    EXPECT_TRUE(checkLegInput(t, 12).clearTripSpeed);
    EXPECT_FALSE(checkLegInput(t, 12.3f).clearTripSpeed);
    // An empty speed gives nothing to compare, so the box is not cleared while the user is between
    // two values.
    t.speed.clear();
    EXPECT_FALSE(checkLegInput(t, 12).clearTripSpeed);
    t.bySpeed = false;
    t.speed = QStringLiteral("9");   // read in both modes
    EXPECT_TRUE(checkLegInput(t, 12).clearTripSpeed);

    EXPECT_EQ(daysInMonth(2, 2024), 29);
    EXPECT_EQ(daysInMonth(2, 2023), 28);
    // 2100 is divisible by 100 but not by 400, so it is no leap year. A month outside 1 to 12 has
    // length 0 instead of borrowing a neighbour's.
    EXPECT_EQ(daysInMonth(2, 2100), 28);
    EXPECT_EQ(daysInMonth(4, 2024), 30);
    EXPECT_EQ(daysInMonth(12, 9990), 31);
    EXPECT_EQ(daysInMonth(13, 2024), 0);
    EXPECT_EQ(daysInMonth(0, 2024), 0);
}
