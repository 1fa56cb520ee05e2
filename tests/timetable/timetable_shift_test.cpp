// Shifting a timetable and computing the leg into the chosen port again;
// the defaults window's field rules.
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "testsupport.h"
#include "timetable/timetable_defaults.h"
#include "timetable/timetable_shift.h"

#include <gtest/gtest.h>

using namespace crv;

namespace {

void setDep(ScheduleLeg& l, int y, int mo, int d, int h, int mi)
{
    l.depYear = int16_t(y), l.depMonth = int16_t(mo), l.depDay = int16_t(d), l.depHour = int16_t(h),
    l.depMinute = int16_t(mi);
}
void setArr(ScheduleLeg& l, int y, int mo, int d, int h, int mi)
{
    l.arrYear = int16_t(y), l.arrMonth = int16_t(mo), l.arrDay = int16_t(d), l.arrHour = int16_t(h),
    l.arrMinute = int16_t(mi);
}

// Three ports: A dep 12 May 2007 10:30, arr B 13 May 10:30 (24 h, 240 sm),
// B dep 14 May 08:00, arr C 15 May 08:00.
std::vector<ScheduleLeg> threePorts()
{
    std::vector<ScheduleLeg> legs(4);
    setDep(legs[1], 2007, 5, 12, 10, 30);
    setArr(legs[1], 2007, 5, 13, 10, 30);
    setDep(legs[2], 2007, 5, 14, 8, 0);
    setArr(legs[2], 2007, 5, 15, 8, 0);
    legs[2].legDist = 240;
    legs[3].legDist = 240;
    return legs;
}

}  // namespace

TEST(TimetableShift, MovesFromTheChosenPortOn)
{
    struct Case {
        const char* what;
        int port;
        bool fromArrival;
        bool moveDep1, moveArr1, moveDep2, moveArr2;
    } const cases[] = {
        {"first port, arrival", 1, true, true, true, true, true},
        {"first port, departure", 1, false, true, true, true, true},
        {"second port, arrival", 2, true, false, true, true, true},
        {"second port, departure", 2, false, false, false, true, true},
        {"last port, arrival", 3, true, false, false, false, true},
        {"last port, departure", 3, false, false, false, false, false},
    };
    ShiftSettings s;
    s.forward = true;
    s.days = 1;
    s.hours = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScheduleLeg> legs = threePorts();
        const std::vector<ScheduleLeg> before = legs;
        s.fromArrival = c.fromArrival;
        const ShiftResult r = shiftTimetableLegs(legs, 3, c.port, s);
        ASSERT_TRUE(r.applied);
        EXPECT_EQ(r.recomputedLeg, c.port - 1);
        const double ahead = 1 + 2.0 / 24;
        const auto moved = [&](double now, double was) { return std::abs(now - was - ahead) < 1e-6; };
        EXPECT_EQ(moved(legDeparture(legs[1]), legDeparture(before[1])), c.moveDep1);
        EXPECT_EQ(moved(legArrival(legs[1]), legArrival(before[1])), c.moveArr1);
        EXPECT_EQ(moved(legDeparture(legs[2]), legDeparture(before[2])), c.moveDep2);
        EXPECT_EQ(moved(legArrival(legs[2]), legArrival(before[2])), c.moveArr2);
        EXPECT_EQ(legs[3].depDay, 0);   // the last record never moves
    }
    // Back 1 d 2 h from 12 May 2007 10:30.
    std::vector<ScheduleLeg> legs = threePorts();
    s.forward = false;
    shiftTimetableLegs(legs, 3, 1, s);
    EXPECT_EQ(formatDate(legDeparture(legs[1]), QStringLiteral("dd.mm.yyyy hh:nn")), QStringLiteral("11.05.2007 08:30"));
}

TEST(TimetableShift, CarriesOverTheYearAndRefusesDatesOutOfTheCalendar)
{
    std::vector<ScheduleLeg> legs = threePorts();
    setDep(legs[1], 2007, 12, 31, 23, 45);
    ShiftSettings s;
    s.minutes = 30;
    ASSERT_TRUE(shiftTimetableLegs(legs, 3, 1, s).applied);
    EXPECT_EQ(formatDate(legDeparture(legs[1]), QStringLiteral("dd.mm.yyyy hh:nn")), QStringLiteral("01.01.2008 00:15"));

    legs = threePorts();
    setDep(legs[2], 9999, 12, 31, 12, 0);
    const std::vector<ScheduleLeg> before = legs;
    s.days = 2;
    EXPECT_FALSE(shiftTimetableLegs(legs, 3, 1, s).applied);
    EXPECT_EQ(legs, before);
}

TEST(TimetableShift, TheLegIntoThePortIsComputedInUT)
{
    std::vector<ScheduleLeg> legs = threePorts();
    legs[1].timeShift = 2;    // A: UT + 2
    legs[2].timeShift = -3;   // B: UT - 3
    // Departure 10:30 LT at A is 08:30 UT; arrival 13 May 10:30 LT at B is 13:30 UT: 29 h.
    legs[1].depWait = 1;
    EXPECT_EQ(recomputeLeg(legs, 3, 1), LegDateProblem::None);
    EXPECT_NEAR(legs[1].sailHours, 28, 1e-5);
    EXPECT_NEAR(legs[1].meanSpeed, 8.57, 1e-5);   // cut to two decimals
    // A crossing 120 sm out: UT 08:30 + 1 h wait + 120/240 x 28 h, shown in B's local time.
    legs[1].dateLineDist = -120;
    recomputeLeg(legs, 3, 1);
    EXPECT_EQ(formatDate(legs[1].dateLineTime, QStringLiteral("dd.mm.yyyy hh:nn")), QStringLiteral("12.05.2007 20:30"));
    // No sailing time left: the leg keeps its values and is marked not computed.
    legs[1].calculated = -1;
    legs[1].depWait = 40;
    EXPECT_EQ(recomputeLeg(legs, 3, 1), LegDateProblem::NoSailingTime);
    EXPECT_EQ(legs[1].calculated, 0);
    EXPECT_NEAR(legs[1].sailHours, 28, 1e-5);
}

TEST(TimetableShift, TheDateCheckComparesInUTWithEachPortsShift)
{
    std::vector<ScheduleLeg> legs(5);
    setDep(legs[1], 2007, 5, 1, 0, 0);
    setArr(legs[1], 2007, 5, 2, 0, 0);
    setDep(legs[2], 2007, 5, 10, 10, 0);
    setArr(legs[2], 2007, 5, 10, 12, 0);   // 12:00 LT at port 3
    setDep(legs[3], 2007, 5, 11, 0, 0);
    for (int i = 1; i <= 4; ++i)
        legs[size_t(i)].legDist = 100;
    legs[2].timeShift = 0;
    legs[3].timeShift = 3;   // 12:00 LT at port 3 is 09:00 UT: before the departure at 10:00 UT
    EXPECT_EQ(recomputeLeg(legs, 4, 2), LegDateProblem::ArrivalNotAfterDeparture);
    EXPECT_EQ(legs[2].calculated, 0);
    legs[3].timeShift = 0;
    setDep(legs[3], 2007, 5, 10, 12, 0);   // the next departure equals the arrival
    EXPECT_EQ(recomputeLeg(legs, 4, 2), LegDateProblem::NextDepartureNotAfterArrival);
    setDep(legs[3], 2007, 5, 10, 13, 0);
    EXPECT_EQ(recomputeLeg(legs, 4, 2), LegDateProblem::None);
}

TEST(TimetableShift, StartPortsAndTheSettingsMemory)
{
    EXPECT_EQ(shiftStartPort(3, 5), 3);
    EXPECT_EQ(shiftStartPort(-2, 5), 2);    // a date-line row of leg 2
    EXPECT_EQ(shiftStartPort(-9, 5), 1);
    EXPECT_EQ(shiftStartPort(0, 5), 1);
    ShiftSettings s;
    s.forward = false;
    s.fromArrival = true;
    s.days = 2;
    s.minutes = 30;
    const QString text = shiftSettingsText(s);
    EXPECT_EQ(text.size(), 100);
    EXPECT_EQ(text, QStringLiteral("0    -1   ") + QStringLiteral("2").leftJustified(30) +
                        QStringLiteral("0").leftJustified(30) + QStringLiteral("30").leftJustified(30));
}

TEST(TimetableDefaults, FieldsTakeTheirRangesAndWaitsCarry)
{
    ScheduleLeg t;
    t.depWait = 2.75f;
    EXPECT_EQ(defaultsFieldText(t, true, DefaultsField::WaitHours), QStringLiteral("2"));
    EXPECT_EQ(defaultsFieldText(t, true, DefaultsField::WaitMinutes), QStringLiteral("45"));
    EXPECT_EQ(commitDefaultsField(t, true, DefaultsField::WaitMinutes, QStringLiteral("45")), DefaultsCommit::Stored);
    EXPECT_FLOAT_EQ(t.depWait, 2.75f);
    EXPECT_EQ(commitDefaultsField(t, true, DefaultsField::WaitMinutes, QStringLiteral("75")), DefaultsCommit::Stored);
    EXPECT_FLOAT_EQ(t.depWait, 3.25f);
    EXPECT_EQ(defaultsFieldText(t, true, DefaultsField::WaitHours), QStringLiteral("3"));
    EXPECT_EQ(defaultsFieldText(t, true, DefaultsField::WaitMinutes), QStringLiteral("15"));
    EXPECT_EQ(commitDefaultsField(t, false, DefaultsField::WaitHours, QStringLiteral("4")), DefaultsCommit::Stored);
    EXPECT_FLOAT_EQ(t.arrWait, 4.f);
    EXPECT_FLOAT_EQ(t.depWait, 3.25f);

    // A refused value names the field's range; Retry keeps the field,
    // Cancel puts the stored value back. Day and month take 0: the template
    // holds no date.
    struct Case {
        DefaultsField f;
        const char* text;
        DefaultsCommit result;
        const char* range;   // the message's last line; "" when none
    } const cases[] = {
        {DefaultsField::Day, "31", DefaultsCommit::Stored, ""},
        {DefaultsField::Day, "0", DefaultsCommit::Stored, ""},
        {DefaultsField::Day, "00", DefaultsCommit::Stored, ""},
        {DefaultsField::Day, "45", DefaultsCommit::Refused, "(0 / 31)"},
        {DefaultsField::Month, "0", DefaultsCommit::Stored, ""},
        {DefaultsField::Month, "12", DefaultsCommit::Stored, ""},
        {DefaultsField::Month, "13", DefaultsCommit::Restored, "(0 / 12)"},
        {DefaultsField::Hour, "23", DefaultsCommit::Stored, ""},
        {DefaultsField::Hour, "24", DefaultsCommit::Refused, "(0 / 23)"},
        {DefaultsField::Minute, "59", DefaultsCommit::Stored, ""},
        {DefaultsField::Minute, "75", DefaultsCommit::Refused, "(0 / 59)"},
        {DefaultsField::Minute, "x", DefaultsCommit::Refused, "(0 / 59)"},
        {DefaultsField::Minute, "-1", DefaultsCommit::Restored, "(0 / 59)"},
        {DefaultsField::WaitHours, "99", DefaultsCommit::Stored, ""},
        {DefaultsField::Minute, "", DefaultsCommit::Restored, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        crvtest::script().clear();
        crvtest::script().push(int(c.result == DefaultsCommit::Refused ? MsgBoxResult::Retry : MsgBoxResult::Cancel));
        ScheduleLeg u;
        u.depHour = 7;
        u.depDay = 9;
        u.depMonth = 9;
        u.depMinute = 9;
        const ScheduleLeg before = u;
        EXPECT_EQ(commitDefaultsField(u, true, c.f, QString::fromLatin1(c.text)), c.result);
        const auto& calls = crvtest::script().calls();
        if (*c.range) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_TRUE(calls[0].prompt.startsWith(resText(3801))) << calls[0].prompt.toStdString();
            EXPECT_TRUE(calls[0].prompt.endsWith(QString::fromLatin1(c.range))) << calls[0].prompt.toStdString();
            EXPECT_EQ(u, before);
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
    t.depDay = 5;
    EXPECT_EQ(defaultsFieldText(t, true, DefaultsField::Day), QStringLiteral("05"));
    EXPECT_EQ(defaultsFieldText(t, true, DefaultsField::Day, true), QStringLiteral("5"));
}

TEST(TimetableDefaults, SpeedChecks)
{
    ScheduleLeg t;
    t.meanSpeed = 12;
    EXPECT_EQ(commitDefaultsSpeed(t, QStringLiteral("40")), DefaultsCommit::Stored);
    EXPECT_EQ(t.meanSpeed, 40.f);
    EXPECT_TRUE(crvtest::script().calls().empty());
    crvtest::script().push(1);   // no
    EXPECT_EQ(commitDefaultsSpeed(t, QStringLiteral("40.5")), DefaultsCommit::Refused);
    EXPECT_EQ(t.meanSpeed, 40.f);
    crvtest::script().push(0);   // yes
    EXPECT_EQ(commitDefaultsSpeed(t, QStringLiteral("40,5")), DefaultsCommit::Stored);
    EXPECT_EQ(t.meanSpeed, 40.5f);
    crvtest::script().push(int(MsgBoxResult::Retry));
    EXPECT_EQ(commitDefaultsSpeed(t, QStringLiteral("-3")), DefaultsCommit::Refused);
    crvtest::script().push(int(MsgBoxResult::Cancel));
    EXPECT_EQ(commitDefaultsSpeed(t, QStringLiteral("-3")), DefaultsCommit::Restored);
    crvtest::script().clear();
    crvtest::script().push(int(MsgBoxResult::Retry));
    EXPECT_EQ(commitDefaultsSpeed(t, QStringLiteral(",")), DefaultsCommit::Refused);
    ASSERT_EQ(crvtest::script().calls().size(), 1u) << "a speed that is not a number says why";
    EXPECT_TRUE(crvtest::script().calls()[0].prompt.endsWith(resText(3805)));
    EXPECT_EQ(commitDefaultsSpeed(t, QStringLiteral("")), DefaultsCommit::Restored);
    EXPECT_EQ(t.meanSpeed, 40.5f);
    EXPECT_EQ(defaultsOptionText(true, true), QStringLiteral("ca."));
    EXPECT_EQ(defaultsOptionText(false, true), QStringLiteral("R  "));
}

// A leg that moves as a whole keeps its date-line crossing between its
// departure and arrival: the crossing moves with it. The leg into the chosen
// port is computed again and gets its crossing from the new times.
TEST(TimetableShift, TheDateLineCrossingMovesWithItsLeg)
{
    ShiftSettings s;
    s.forward = true;
    s.days = 2;
    s.hours = 3;
    for (const int port : {1, 2}) {
        SCOPED_TRACE(port);
        std::vector<ScheduleLeg> legs = threePorts();
        legs[1].dateLineDist = 120;   // half way: 13 May 2007 ~ 00:30
        legs[1].dateLineTime = dateSerial(2007, 5, 12) + timeSerial(22, 30, 0);
        legs[2].dateLineDist = -60;   // a quarter: 14 May 14:00
        legs[2].dateLineTime = dateSerial(2007, 5, 14) + timeSerial(14, 0, 0);
        s.fromArrival = true;
        ASSERT_TRUE(shiftTimetableLegs(legs, 3, port, s).applied);
        // Leg 2 moved whole in both cases: its crossing two days and three hours later.
        EXPECT_EQ(formatDate(legs[2].dateLineTime, QStringLiteral("yyyy-mm-dd hh:nn")), "2007-05-16 17:00");
        const QString first = formatDate(legs[1].dateLineTime, QStringLiteral("yyyy-mm-dd hh:nn"));
        EXPECT_EQ(first, port == 1 ? "2007-05-15 01:30" : "2007-05-14 00:00");
        // Both crossings lie between their leg's departure and arrival.
        for (int k : {1, 2}) {
            EXPECT_GT(legs[size_t(k)].dateLineTime, legDeparture(legs[size_t(k)])) << k;
            EXPECT_LT(legs[size_t(k)].dateLineTime, legArrival(legs[size_t(k)])) << k;
        }
    }
}

// A shift back that puts a moved time before an unmoved one at the chosen
// port is refused, the legs as they were: the leg's departure after its
// arrival (from the arrival on), or the departure from the port before the
// arrival there (from the departure on), the second port as much as a later
// one. The times it would have left come with the refusal.
TEST(TimetableShift, AShiftThatBreaksTheOrderIsRefused)
{
    const struct {
        const char* what;
        int port;
        bool fromArrival;
        LegDateProblem problem;
    } cases[] = {
        {"second port, departure", 2, false, LegDateProblem::NextDepartureNotAfterArrival},
        {"second port, arrival", 2, true, LegDateProblem::ArrivalNotAfterDeparture},
        {"last port, arrival", 3, true, LegDateProblem::ArrivalNotAfterDeparture},
    };
    ShiftSettings s;
    s.forward = false;
    s.days = 1;
    s.hours = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScheduleLeg> legs = threePorts();
        const std::vector<ScheduleLeg> before = legs;
        s.fromArrival = c.fromArrival;
        const ShiftResult r = shiftTimetableLegs(legs, 3, c.port, s);
        EXPECT_FALSE(r.applied);
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_EQ(r.recomputedLeg, c.port - 1);
        EXPECT_EQ(legs, before);
        ASSERT_EQ(r.refusedLegs.size(), legs.size());
        EXPECT_NE(r.refusedLegs, before);
    }
    // Back by less than the time in port: taken.
    std::vector<ScheduleLeg> legs = threePorts();
    s = {};
    s.forward = false;
    s.fromArrival = false;
    s.hours = 21;
    EXPECT_TRUE(shiftTimetableLegs(legs, 3, 2, s).applied);
}

// Ports of a timetable whose legs are not yet computed have no times: the
// shift leaves them without (shown "N/A"), moves the times that are set,
// and computes no leg from a time that is not set.
TEST(TimetableShift, TimesNotYetSetStayUnset)
{
    std::vector<ScheduleLeg> legs = threePorts();
    legs[2] = ScheduleLeg{};   // leg 2 not yet computed: no departure from B, no arrival at C
    legs[2].legDist = 240;
    legs[1].sailHours = 24;   // as computed: 240 sm in 24 h
    legs[1].meanSpeed = 10;
    ShiftSettings s;
    s.days = 3;
    for (const int port : {1, 2, 3}) {
        SCOPED_TRACE(port);
        std::vector<ScheduleLeg> shifted = legs;
        const ShiftResult r = shiftTimetableLegs(shifted, 3, port, s);
        ASSERT_TRUE(r.applied);
        EXPECT_EQ(legDeparture(shifted[2]), emptyDate);
        EXPECT_EQ(legArrival(shifted[2]), emptyDate);
        EXPECT_EQ(shifted[2], legs[2]);
    }
    // Backward from B's departure: the arrival at B stays, no departure to
    // compare it with.
    s.forward = false;
    s.fromArrival = false;
    std::vector<ScheduleLeg> shifted = legs;
    EXPECT_TRUE(shiftTimetableLegs(shifted, 3, 2, s).applied);
    EXPECT_EQ(shifted[1], legs[1]);
    EXPECT_EQ(shifted[2], legs[2]);
}
