// The leg wizard's walk without its window: moving on and back, the undo copy
// of an uncomputed leg (the next port's shift included), the defaults of a new
// leg, computing, the speed question and what the buttons may do.
#include "core/vb_dates.h"
#include "timetable/leg_wizard_state.h"
#include "timetable/timetable_shift.h"

#include <gtest/gtest.h>

using namespace crv;

namespace {

// Four ports, legs 1 to 3; leg 1 departs 1 March 2024 10:00 UT at 12 kn.
std::vector<ScheduleLeg> wizardLegs()
{
    std::vector<ScheduleLeg> legs(5);
    for (int i = 1; i <= 4; ++i) {
        legs[size_t(i)].portNumber = int16_t(i);
        legs[size_t(i)].depUT = legs[size_t(i)].arrUT = -1;
    }
    ScheduleLeg& l = legs[1];
    l.depYear = 2024, l.depMonth = 3, l.depDay = 1, l.depHour = 10;
    l.meanSpeed = 12;
    l.depWait = 1;
    l.arrWait = 2;
    for (int i = 2; i <= 4; ++i)
        legs[size_t(i)].legDist = legs[size_t(i)].seaDist = 120;
    return legs;
}

const FuelPerMile wizardFuel = [](float) { return 0.1f; };

}  // namespace

TEST(LegWizardState, WalksThroughTheLegs)
{
    std::vector<ScheduleLeg> legs = wizardLegs();
    int16_t current = 9;   // out of range: the first leg
    LegWizardState w(legs, 4, current);
    ASSERT_TRUE(w.hasLegs());
    EXPECT_EQ(current, 1);
    EXPECT_FALSE(w.canGoNext());
    EXPECT_FALSE(w.canGoBack());
    EXPECT_FALSE(w.allCalculated());

    ASSERT_EQ(w.calculate({}, wizardFuel).failure, LegFailure::None);
    EXPECT_TRUE(w.legComputed());
    EXPECT_TRUE(w.canGoNext());
    // 10:00 + 1 h wait + 10 h + 2 h wait.
    EXPECT_EQ(formatDate(legArrival(legs[1]), QStringLiteral("yyyy-mm-dd hh:nn")), QStringLiteral("2024-03-01 23:00"));

    ASSERT_TRUE(w.goNext());
    EXPECT_EQ(current, 2);
    // The new leg takes the speed, the first whole hour after the arrival
    // (here at midnight, the next day) and the waits.
    EXPECT_EQ(legs[2].meanSpeed, 12);
    EXPECT_EQ(legs[2].depDay, 2);
    EXPECT_EQ(legs[2].depHour, 0);
    EXPECT_EQ(legs[2].arrDay, 2);
    EXPECT_EQ(legs[2].depWait, 1);
    EXPECT_FALSE(w.legComputed());
    EXPECT_TRUE(w.canGoBack());
    EXPECT_FALSE(w.canGoNext());

    // Edits of the uncomputed leg (the next port's shift too) are dropped on
    // the way back, and so are the defaults it took.
    legs[2].meanSpeed = 30;
    legs[3].timeShift = 5.5f;
    legs[3].legDist = 77;
    ASSERT_TRUE(w.goBack());
    EXPECT_EQ(current, 1);
    EXPECT_EQ(legs[2].meanSpeed, 0);
    EXPECT_EQ(legs[2].depDay, 0);
    EXPECT_EQ(legs[3].timeShift, 0);
    EXPECT_EQ(legs[3].legDist, 120);
    EXPECT_FALSE(w.canGoBack());
    EXPECT_TRUE(w.canGoNext());
}

TEST(LegWizardState, RefusalsAndTheSpeedQuestion)
{
    std::vector<ScheduleLeg> legs = wizardLegs();
    int16_t current = 1;
    LegWizardState w(legs, 4, current);
    legs[1].meanSpeed = 0;
    const ScheduleLeg before = legs[1];
    EXPECT_EQ(w.calculate({}, wizardFuel).failure, LegFailure::NoSpeed);
    EXPECT_EQ(legs[1], before);
    EXPECT_FALSE(w.legComputed());
    EXPECT_FALSE(w.canGoNext());

    // 486 nm in 12 h by arrival: 40.5 kn, the user says No.
    legs[2].legDist = legs[2].seaDist = 486;
    legs[1].arrYear = 2024, legs[1].arrMonth = 3, legs[1].arrDay = 2, legs[1].arrHour = 1;
    const LegResult r = w.calculate({LegMode::ByArrival, false}, wizardFuel);
    ASSERT_EQ(r.failure, LegFailure::None);
    EXPECT_EQ(r.question, SpeedQuestion::High);
    w.answerSpeedQuestion(false);
    EXPECT_EQ(legs[1].calculated, 0);
    EXPECT_FLOAT_EQ(legs[1].meanSpeed, 40.5f);   // the values stay
    EXPECT_FALSE(w.canGoNext());
}

// A new leg's departure is never before the arrival it follows: the first
// whole hour after it, in the departure's own time system.
TEST(LegWizardState, APrefilledDepartureFollowsThePreviousArrival)
{
    struct Case {
        const char* what;
        int arrDay, arrHour, arrMinute;
        bool arrUT, depUT;
        float shift;          // of the port between the two legs
        const char* departure;  // yyyy-mm-dd hh:nn
    } const cases[] = {
        {"arrival at 01:45", 17, 1, 45, false, false, 0, "2026-01-17 02:00"},
        {"arrival on the hour", 17, 1, 0, false, false, 0, "2026-01-17 02:00"},
        {"arrival late in the evening", 17, 23, 30, false, false, 0, "2026-01-18 00:00"},
        {"arrival on the last day of the year", 31, 23, 59, false, false, 0, "2027-01-01 00:00"},
        {"arrival in UT, departure in LT", 17, 1, 45, true, false, 5.5f, "2026-01-17 08:00"},
        {"arrival in LT, departure in UT", 17, 1, 45, false, true, 3, "2026-01-16 23:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScheduleLeg prev;
        prev.arrYear = 2026, prev.arrMonth = int16_t(c.arrDay == 31 ? 12 : 1), prev.arrDay = int16_t(c.arrDay);
        prev.arrHour = int16_t(c.arrHour), prev.arrMinute = int16_t(c.arrMinute);
        prev.arrUT = c.arrUT ? -1 : 0;
        ScheduleLeg leg;
        leg.depUT = c.depUT ? -1 : 0;
        leg.timeShift = c.shift;
        leg.depMinute = 0;
        prefillDeparture(leg, prev);
        const QString expected = QString::fromLatin1(c.departure);
        EXPECT_EQ(formatDate(legDeparture(leg), QStringLiteral("yyyy-mm-dd hh:nn")).toStdString(), c.departure);
        EXPECT_EQ(QStringLiteral("%1-%2-%3")
                      .arg(leg.arrYear)
                      .arg(leg.arrMonth, 2, 10, QLatin1Char('0'))
                      .arg(leg.arrDay, 2, 10, QLatin1Char('0'))
                      .toStdString(),
                  expected.left(10).toStdString());
        // Compared in UT, the departure lies after the arrival.
        const double arrUt = c.arrUT ? legArrival(prev) : addSpanHours(legArrival(prev), -double(c.shift));
        const double depUt = c.depUT ? legDeparture(leg) : addSpanHours(legDeparture(leg), -double(c.shift));
        EXPECT_GT(dateToMsecs(depUt), dateToMsecs(arrUt));
    }
}

// Moving on to a calculated leg keeps it calculated when its arrival follows
// its departure in UT, even at an earlier clock time over the date line.
TEST(LegWizardState, MovingOnChecksTheShownLegInUT)
{
    struct Case {
        const char* what;
        int arrDay, arrHour;
        bool stays;
    } const cases[] = {
        {"arrival clock before departure, later in UT", 2, 3, true},   // 12:00 +13 = 23:00 UT the day before
        {"arrival before departure in UT", 1, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScheduleLeg> legs = wizardLegs();
        int16_t current = 1;
        LegWizardState w(legs, 4, current);
        ASSERT_EQ(w.calculate({}, wizardFuel).failure, LegFailure::None);
        ScheduleLeg& leg2 = legs[2];
        leg2.depYear = 2024, leg2.depMonth = 3, leg2.depDay = 2, leg2.depHour = 12;
        leg2.depUT = leg2.arrUT = 0;
        leg2.timeShift = 13;
        legs[3].timeShift = -11;
        leg2.arrYear = 2024, leg2.arrMonth = 3, leg2.arrDay = int16_t(c.arrDay), leg2.arrHour = int16_t(c.arrHour);
        leg2.calculated = -1;
        ASSERT_TRUE(w.goNext());
        EXPECT_EQ(leg2.calculated != 0, c.stays);
        EXPECT_EQ(w.canGoNext(), c.stays);
    }
}

TEST(LegWizardState, NoLegsNothingChanges)
{
    std::vector<ScheduleLeg> legs(2);
    legs[1].meanSpeed = 5;
    const std::vector<ScheduleLeg> before = legs;
    int16_t current = 1;
    LegWizardState w(legs, 1, current);
    EXPECT_FALSE(w.hasLegs());
    EXPECT_EQ(w.calculate({}, wizardFuel).failure, LegFailure::NoLeg);
    EXPECT_FALSE(w.goNext());
    EXPECT_FALSE(w.goBack());
    w.finish();
    EXPECT_EQ(legs, before);
    // A count beyond the records is no timetable either.
    LegWizardState beyond(legs, 5, current);
    EXPECT_FALSE(beyond.hasLegs());
}
