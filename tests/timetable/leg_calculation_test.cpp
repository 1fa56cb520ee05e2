// Computing a timetable leg: the worked table of leg_oracle.py (plain
// datetime with fixed offsets, written independently of this code), the
// refusals that leave the timetable as it was, the next leg's flag, the
// speed question, the fuel of the sea part and a seeded loop of damaged
// records.
#include "core/module1.h"
#include "core/record_codec.h"
#include "core/settings_records.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "testsupport.h"
#include "timetable_test_support.h"
#include "timetable/leg_calculation.h"
#include "timetable/leg_texts.h"
#include "timetable/leg_wizard_state.h"
#include "timetable/trip_speed_writer.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/frmFP.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

using namespace crv;

namespace {

const QString legCalcMask = QStringLiteral("yyyy-mm-dd hh:nn");

void legCalcDep(ScheduleLeg& l, int y, int mo, int d, int h, int mi)
{
    l.depYear = int16_t(y), l.depMonth = int16_t(mo), l.depDay = int16_t(d), l.depHour = int16_t(h),
    l.depMinute = int16_t(mi);
}
void legCalcArr(ScheduleLeg& l, int y, int mo, int d, int h, int mi)
{
    l.arrYear = int16_t(y), l.arrMonth = int16_t(mo), l.arrDay = int16_t(d), l.arrHour = int16_t(h),
    l.arrMinute = int16_t(mi);
}
void legCalcDepText(ScheduleLeg& l, const QString& t)
{
    legCalcDep(l, t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt(), t.mid(11, 2).toInt(),
               t.mid(14, 2).toInt());
}
void legCalcArrText(ScheduleLeg& l, const QString& t)
{
    legCalcArr(l, t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt(), t.mid(11, 2).toInt(),
               t.mid(14, 2).toInt());
}

// Two ports: leg 1 from port 1 to port 2 (distances in record 2).
std::vector<ScheduleLeg> legCalcTwoPorts()
{
    std::vector<ScheduleLeg> legs(3);
    legs[1].portNumber = 1;
    legs[2].portNumber = 2;
    legCalcDep(legs[1], 2024, 3, 1, 10, 0);
    legCalcArr(legs[1], 2024, 3, 2, 10, 0);
    legs[1].meanSpeed = 12;
    legs[2].legDist = 120;
    legs[2].seaDist = 120;
    return legs;
}

// Three ports; leg 2's departure on 3 March 2024 at 08:00 LT.
std::vector<ScheduleLeg> legCalcThreePorts()
{
    std::vector<ScheduleLeg> legs(4);
    for (int i = 1; i <= 3; ++i)
        legs[size_t(i)].portNumber = int16_t(i);
    legCalcDep(legs[1], 2024, 3, 1, 10, 0);
    legs[1].meanSpeed = 12;
    legs[2].legDist = 120;
    legs[2].seaDist = 120;
    legCalcDep(legs[2], 2024, 3, 3, 8, 0);
    legCalcArr(legs[2], 2024, 3, 4, 8, 0);
    legs[2].meanSpeed = 10;
    legs[2].calculated = -1;
    legs[3].legDist = 240;
    legs[3].seaDist = 240;
    return legs;
}

const FuelPerMile legCalcFuel = [](float v) { return v * v / 1000.0f; };

// The records' bytes as the file holds them (NaN compares equal to itself).
QByteArray legCalcBytes(const std::vector<ScheduleLeg>& legs)
{
    RecordWriter w;
    for (const ScheduleLeg& l : legs)
        writeScheduleLeg(w, l);
    return w.data();
}

// The table beside this file: the tests run in this folder; a binary started
// elsewhere finds it by the source path.
QString legCalcTablePath()
{
    const QString here = QStringLiteral("leg_oracle.csv");
    if (QFile::exists(here))
        return here;
    return QString::fromStdString((std::filesystem::path(__FILE__).parent_path() / "leg_oracle.csv").string());
}

}  // namespace

TEST(LegCalculation, MatchesTheWorkedTable)
{
    QFile f(legCalcTablePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 20);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList c = lines[i].split(QLatin1Char(';'));
        ASSERT_EQ(c.size(), 22) << lines[i].toStdString();
        SCOPED_TRACE(c[0].toStdString());
        std::vector<ScheduleLeg> legs(3);
        ScheduleLeg& leg = legs[1];
        ScheduleLeg& next = legs[2];
        const bool byArrival = c[1] == QLatin1String("A");
        legCalcDepText(leg, c[3]);
        leg.depUT = int16_t(c[4].toInt());
        leg.timeShift = c[5].toFloat();
        leg.depWait = c[6].toFloat();
        if (byArrival)
            legCalcArrText(leg, c[7]);
        leg.arrUT = int16_t(c[8].toInt());
        leg.arrWait = c[9].toFloat();
        next.timeShift = c[10].toFloat();
        next.legDist = c[11].toFloat();
        next.seaDist = c[12].toFloat();
        leg.meanSpeed = c[13].toFloat();
        leg.seaSpeed = c[14].toFloat();
        leg.riverSpeed = c[15].toFloat();
        leg.dateLineDist = c[16].toInt();
        const LegSwitches sw{byArrival ? LegMode::ByArrival : LegMode::BySpeed, c[2] == QLatin1String("1")};
        const LegResult r = computeLeg(legs, 2, 1, sw, legCalcFuel);
        ASSERT_EQ(r.failure, LegFailure::None);
        EXPECT_EQ(formatDate(legArrival(r.leg), legCalcMask), c[17]);
        EXPECT_NEAR(r.leg.sailHours, c[18].toDouble(), 0.001);
        const SailTimeParts shown = sailTimeParts(r.leg.sailHours);
        EXPECT_EQ(shown.totalHours * 60 + shown.minutes, std::lround(c[18].toDouble() * 60));
        if (byArrival) {
            EXPECT_NEAR(r.leg.meanSpeed, c[19].toDouble(), 0.0005);
            EXPECT_NEAR(r.leg.seaSpeed, c[20].toDouble(), 0.0005);
        } else if (sw.riverParts) {
            // The speed the parts' times give the whole leg.
            EXPECT_NEAR(r.leg.meanSpeed, c[19].toDouble(), 0.0005);
            EXPECT_EQ(r.leg.seaSpeed, leg.seaSpeed);   // an input here
        } else {
            EXPECT_EQ(r.leg.meanSpeed, leg.meanSpeed);   // an input here
            EXPECT_EQ(r.leg.seaSpeed, leg.seaSpeed);
        }
        if (leg.dateLineDist != 0) {
            EXPECT_EQ(formatDate(r.leg.dateLineTime, legCalcMask), c[21]);
        }
        EXPECT_EQ(r.leg.calculated, -1);
        EXPECT_EQ(r.leg.riverParts, sw.riverParts ? -1 : 0);
    }
}

// By arrival, then by speed with the computed speeds: the typed arrival comes
// back within the rounding of the speeds to 0.001 kn.
TEST(LegCalculation, ByArrivalThenBySpeedGivesTheArrivalBack)
{
    struct Case {
        const char* what;
        bool split;
        float legDist, seaDist, riverSpeed;
        int arrDay, arrHour, arrMinute;
        float shiftFrom, shiftTo;
        int32_t dateLine;
    } const cases[] = {
        {"plain", false, 540, 540, 0, 6, 18, 0, 0, 0, 0},
        {"odd minutes", false, 437, 437, 0, 7, 3, 17, 5.5, -3.5, 0},
        {"split", true, 300, 200, 8, 6, 7, 0, 1, 2, 0},
        {"split odd", true, 412, 350, 6.5, 7, 9, 41, 0, 0, 0},
        {"over the date line", false, 3350, 3350, 0, 13, 22, 0, 9, -10, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScheduleLeg> legs = legCalcTwoPorts();
        legCalcDep(legs[1], 2024, 1, 5, 6, 0);
        legCalcArr(legs[1], 2024, 1, c.arrDay, c.arrHour, c.arrMinute);
        legs[1].timeShift = c.shiftFrom;
        legs[1].riverSpeed = c.riverSpeed;
        legs[1].dateLineDist = c.dateLine;
        legs[2].timeShift = c.shiftTo;
        legs[2].legDist = c.legDist;
        legs[2].seaDist = c.seaDist;
        const double typed = legArrival(legs[1]);
        ASSERT_TRUE(applyLegResult(legs, 2, 1, computeLeg(legs, 2, 1, {LegMode::ByArrival, c.split}, legCalcFuel)));
        ASSERT_TRUE(applyLegResult(legs, 2, 1, computeLeg(legs, 2, 1, {LegMode::BySpeed, c.split}, legCalcFuel)));
        // 0.001 kn less over the leg's hours costs at most a few minutes.
        const double minutes = (legArrival(legs[1]) - typed) * 24 * 60;
        EXPECT_GE(minutes, -0.5);
        EXPECT_LE(minutes, 5);
    }
}

TEST(LegCalculation, RefusesAndChangesNothing)
{
    struct Case {
        const char* what;
        LegMode mode;
        bool split;
        void (*damage)(std::vector<ScheduleLeg>&);
        LegFailure failure;
    } const cases[] = {
        {"no distance", LegMode::BySpeed, false, [](auto& l) { l[2].legDist = 0; }, LegFailure::BadDistance},
        {"distance not a number", LegMode::BySpeed, false, [](auto& l) { l[2].legDist = std::nanf(""); },
         LegFailure::BadDistance},
        {"sea part above the leg", LegMode::ByArrival, false, [](auto& l) { l[2].seaDist = 130; },
         LegFailure::BadDistance},
        {"negative sea part", LegMode::BySpeed, true, [](auto& l) { l[2].seaDist = -5; }, LegFailure::BadDistance},
        {"date line beyond the leg", LegMode::BySpeed, false, [](auto& l) { l[1].dateLineDist = -121; },
         LegFailure::BadDistance},
        {"shift +14.25", LegMode::BySpeed, false, [](auto& l) { l[1].timeShift = 14.25f; },
         LegFailure::BadTimeShift},
        {"next shift infinite", LegMode::BySpeed, false,
         [](auto& l) { l[2].timeShift = std::numeric_limits<float>::infinity(); }, LegFailure::BadTimeShift},
        {"negative wait", LegMode::BySpeed, false, [](auto& l) { l[1].arrWait = -1; }, LegFailure::BadWait},
        {"month 13", LegMode::BySpeed, false, [](auto& l) { l[1].depMonth = 13; }, LegFailure::BadDeparture},
        {"30 February", LegMode::BySpeed, false, [](auto& l) { l[1].depMonth = 2, l[1].depDay = 30; },
         LegFailure::BadDeparture},
        {"year 0", LegMode::BySpeed, false, [](auto& l) { l[1].depYear = 0; }, LegFailure::BadDeparture},
        {"year 32767 arrival", LegMode::ByArrival, false, [](auto& l) { l[1].arrYear = 32767; },
         LegFailure::BadArrival},
        {"arrival leaves the calendar", LegMode::BySpeed, false,
         [](auto& l) { l[1].depYear = 9999, l[1].depMonth = 12, l[1].depDay = 31, l[1].depHour = 20; }, LegFailure::BadArrival},
        {"speed 0", LegMode::BySpeed, false, [](auto& l) { l[1].meanSpeed = 0; }, LegFailure::NoSpeed},
        {"negative speed", LegMode::BySpeed, false, [](auto& l) { l[1].meanSpeed = -3; }, LegFailure::NoSpeed},
        {"split without sea speed", LegMode::BySpeed, true,
         [](auto& l) { l[2].seaDist = 100, l[1].riverSpeed = 8, l[1].seaSpeed = 0; }, LegFailure::NoSpeed},
        {"arrival before departure", LegMode::ByArrival, false, [](auto& l) { l[1].arrDay = 1, l[1].arrHour = 9; },
         LegFailure::NoSailingTime},
        {"arrival at departure", LegMode::ByArrival, false, [](auto& l) { l[1].arrDay = 1; },
         LegFailure::NoSailingTime},
        {"waits fill the span", LegMode::ByArrival, false, [](auto& l) { l[1].depWait = 20, l[1].arrWait = 4; },
         LegFailure::NoSailingTime},
        {"river part needs all the time", LegMode::ByArrival, true,
         [](auto& l) { l[2].seaDist = 20, l[1].riverSpeed = 4; }, LegFailure::NoSeaTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScheduleLeg> legs = legCalcTwoPorts();
        legs[1].calculated = -1;
        legs[1].sailHours = 7;
        c.damage(legs);
        const std::vector<ScheduleLeg> before = legs;
        const LegResult r = computeLeg(legs, 2, 1, {c.mode, c.split}, legCalcFuel);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_FALSE(applyLegResult(legs, 2, 1, r));
        EXPECT_EQ(legCalcBytes(legs), legCalcBytes(before));
    }
}

TEST(LegCalculation, NeedsALegBetweenTwoPorts)
{
    std::vector<ScheduleLeg> one(2);
    legCalcDep(one[1], 2024, 3, 1, 10, 0);
    one[1].meanSpeed = 12;
    EXPECT_EQ(computeLeg(one, 1, 1, {}, legCalcFuel).failure, LegFailure::NoLeg);
    std::vector<ScheduleLeg> two = legCalcTwoPorts();
    EXPECT_EQ(computeLeg(two, 2, 2, {}, legCalcFuel).failure, LegFailure::NoLeg);   // the last port
    EXPECT_EQ(computeLeg(two, 2, 0, {}, legCalcFuel).failure, LegFailure::NoLeg);
    EXPECT_EQ(computeLeg(two, 5, 1, {}, legCalcFuel).failure, LegFailure::NoLeg);   // count beyond the records
    EXPECT_EQ(computeLeg({}, 0, 1, {}, legCalcFuel).failure, LegFailure::NoLeg);
}

// The departure must follow the arrival at the same port, compared in UT with
// each instant's flag: a previous arrival kept in UT at a port 2 h ahead.
TEST(LegCalculation, DepartureFollowsThePreviousArrivalInUT)
{
    struct Case {
        const char* what;
        int16_t prevArrUT, depUT;
        int depHour, depMinute;
        bool refused;
    } const cases[] = {
        {"both LT, same minute", 0, 0, 8, 0, true},
        {"both LT, a minute later", 0, 0, 8, 1, false},
        {"arrival UT 06:00 is 08:00 LT", -1, 0, 8, 0, true},
        {"arrival UT, departure LT 08:01", -1, 0, 8, 1, false},
        {"departure UT 06:00 is 08:00 LT", 0, -1, 6, 0, true},
        {"departure UT 06:01", 0, -1, 6, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScheduleLeg> legs = legCalcThreePorts();
        legs[2].timeShift = 2;
        legCalcArr(legs[1], 2024, 3, 3, c.prevArrUT ? 6 : 8, 0);
        legs[1].arrUT = c.prevArrUT;
        legs[2].depUT = c.depUT;
        legCalcDep(legs[2], 2024, 3, 3, c.depHour, c.depMinute);
        const LegResult r = computeLeg(legs, 3, 2, {}, legCalcFuel);
        EXPECT_EQ(r.failure == LegFailure::DepartureNotAfterPreviousArrival, c.refused);
        if (c.refused) {   // the message shows both in LT of the port
            EXPECT_EQ(formatDate(r.previousArrivalLt, legCalcMask), QStringLiteral("2024-03-03 08:00"));
            EXPECT_EQ(formatDate(r.departureLt, legCalcMask),
                      QStringLiteral("2024-03-03 08:0%1").arg(c.depMinute));
        }
    }
    // The first leg has nothing before it.
    std::vector<ScheduleLeg> legs = legCalcThreePorts();
    legCalcArr(legs[0], 2030, 1, 1, 0, 0);
    EXPECT_EQ(computeLeg(legs, 3, 1, {}, legCalcFuel).failure, LegFailure::None);
}

// The next leg keeps its flag while its departure lies on a later day than
// the new arrival, both in LT of the next port and rounded to whole days.
TEST(LegCalculation, NextLegLosesItsFlagWhenItNoLongerFollows)
{
    struct Case {
        const char* what;
        int nextDepHour;
        int16_t nextDepUT;
        float nextShift;
        bool cleared;
    } const cases[] = {
        {"same rounded day", 8, 0, 0, true},      // arrival 00:30 and 08:00 both round to 2 March
        {"rounds to the next day", 13, 0, 0, false},
        {"UT 09:00 is 11:00 LT", 9, -1, 2, true},   // arrival 02:30 LT, 11:00 LT: same day
        {"UT 11:00 is 13:00 LT", 11, -1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ScheduleLeg> legs = legCalcThreePorts();
        // Departure 1 March 10:00 UT, 120 nm at 12 kn, 4.5 h of waits: 00:30 UT on 2 March.
        legs[1].depUT = -1;
        legs[1].depWait = 2;
        legs[1].arrWait = 2.5;
        legs[1].arrUT = c.nextDepUT;
        legs[2].timeShift = c.nextShift;
        legs[2].depUT = c.nextDepUT;
        legCalcDep(legs[2], 2024, 3, 2, c.nextDepHour, 0);
        const LegResult r = computeLeg(legs, 3, 1, {}, legCalcFuel);
        ASSERT_EQ(r.failure, LegFailure::None);
        EXPECT_EQ(r.nextLegUncalculated, c.cleared);
        ASSERT_TRUE(applyLegResult(legs, 3, 1, r));
        EXPECT_EQ(legs[2].calculated, c.cleared ? 0 : -1);
    }
    // The last computable leg has no next leg to check.
    std::vector<ScheduleLeg> legs = legCalcThreePorts();
    legs[3].calculated = -1;
    const LegResult r = computeLeg(legs, 3, 2, {}, legCalcFuel);
    ASSERT_EQ(r.failure, LegFailure::None);
    EXPECT_FALSE(r.nextLegUncalculated);
}

TEST(LegCalculation, AsksAboutSpeedsAboveFortyOrNotAboveZero)
{
    struct Case {
        float legDist;
        SpeedQuestion question;
    } const cases[] = {
        {480, SpeedQuestion::None},          // 40 kn over 12 h
        {486, SpeedQuestion::High},          // 40.5 kn
        {0.01f, SpeedQuestion::NotPositive},  // below a thousandth of a knot
        {12, SpeedQuestion::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legDist);
        std::vector<ScheduleLeg> legs = legCalcTwoPorts();
        legCalcArr(legs[1], 2024, 3, 1, 22, 0);
        legs[2].legDist = c.legDist;
        legs[2].seaDist = c.legDist;
        const LegResult r = computeLeg(legs, 2, 1, {LegMode::ByArrival, false}, legCalcFuel);
        ASSERT_EQ(r.failure, LegFailure::None);
        EXPECT_EQ(r.question, c.question);
    }
}

// By arrival the sea part's fuel follows the sea speed; the river part keeps
// its own fixed speed and the times of the parts add up.
TEST(LegCalculation, SeaFuelFollowsTheSeaSpeed)
{
    std::vector<ScheduleLeg> legs = legCalcTwoPorts();
    legs[1].depUT = legs[1].arrUT = -1;
    legCalcArr(legs[1], 2024, 3, 2, 11, 0);   // 25 h
    legs[2].legDist = 300;
    legs[2].seaDist = 200;
    legs[1].riverSpeed = 8;
    legs[1].seaFuel = 99;
    const LegResult r = computeLeg(legs, 2, 1, {LegMode::ByArrival, true}, legCalcFuel);
    ASSERT_EQ(r.failure, LegFailure::None);
    EXPECT_FLOAT_EQ(r.leg.seaSpeed, 16);
    EXPECT_FLOAT_EQ(r.leg.meanSpeed, 12);
    EXPECT_NEAR(r.leg.seaFuel, 16 * 16 / 1000.0 * 200, 1e-4);
    EXPECT_DOUBLE_EQ(splitSailHours(300, 200, 8, 16), 25);
    EXPECT_DOUBLE_EQ(splitSailHours(300, 300, 8, 15), 20);
    EXPECT_DOUBLE_EQ(splitSailHours(300, 200, 0, 15), 20);   // the river at the sea speed
    EXPECT_DOUBLE_EQ(splitSailHours(300, 200, 8, 0), 0);

    // By speed the speeds and the fuel are inputs and stay.
    legs[1].meanSpeed = 12;
    const LegResult s = computeLeg(legs, 2, 1, {LegMode::BySpeed, false}, legCalcFuel);
    ASSERT_EQ(s.failure, LegFailure::None);
    EXPECT_FLOAT_EQ(s.leg.seaFuel, 99);
    EXPECT_EQ(s.leg.riverParts, 0);
}

TEST(LegCalculation, SailingTimeInDaysHoursAndMinutes)
{
    struct Case {
        double hours;
        SailTimeParts parts;
    } const cases[] = {
        {5, {0, 5, 0, 5}},
        {48, {2, 0, 0, 48}},
        {23.999, {0, 23, 59, 23}},
        {30.5, {1, 6, 30, 30}},
        {double(float(10.0 / 3)), {0, 3, 20, 3}},   // float noise does not cost the minute the arrival keeps
        {0, {}},
        {-2, {}},
        {std::numeric_limits<double>::quiet_NaN(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(sailTimeParts(c.hours), c.parts);
    }
}

// A leg computed by speed shows as its sailing time the whole minutes
// between the departure and the arrival it shows, less the waits: cut from
// the exact time alone, a leg of some five weeks or more could show a minute
// more than its dates are apart (3312.3 nm at 3.7 kn: 895 h 12.97 min).
TEST(LegCalculation, BySpeedShowsTheMinutesBetweenItsDates)
{
    std::mt19937 rng(50);
    std::uniform_real_distribution<float> distance(1, 12000), speed(0.5f, 30), wait(0, 6);
    int legs = 0;
    for (int round = 0; round < 40000; ++round) {
        std::vector<ScheduleLeg> l = legCalcTwoPorts();
        legCalcDep(l[1], 2024, 3, 1, 8, 0);
        l[1].depUT = -1;
        l[1].arrUT = -1;
        l[2].legDist = round == 0 ? 3312.3f : distance(rng);
        l[2].seaDist = l[2].legDist;
        l[1].meanSpeed = round == 0 ? 3.7f : speed(rng);
        // Waits as the wizard stores them: whole hours and minutes.
        const int depWaitMinutes = round % 3 == 1 ? int(wait(rng) * 60) : 0;
        const int arrWaitMinutes = round % 5 == 1 ? int(wait(rng) * 60) : 0;
        l[1].depWait = float(depWaitMinutes / 60 + (depWaitMinutes % 60) / 60.0);
        l[1].arrWait = float(arrWaitMinutes / 60 + (arrWaitMinutes % 60) / 60.0);
        if (double(l[2].legDist) / l[1].meanSpeed > 3000)
            continue;
        const LegResult r = computeLeg(l, 2, 1, LegSwitches{}, legCalcFuel);
        ASSERT_EQ(r.failure, LegFailure::None);
        const qint64 apart = (dateToMsecs(legArrival(r.leg)) - dateToMsecs(legDeparture(r.leg))) / 60000;
        const SailTimeParts shown = sailTimeParts(r.leg.sailHours);
        ASSERT_EQ(shown.totalHours * 60 + shown.minutes, apart - depWaitMinutes - arrWaitMinutes)
            << l[2].legDist << " nm at " << l[1].meanSpeed << " kn, waits " << depWaitMinutes << " and "
            << arrWaitMinutes << " min";
        if (round == 0) {
            EXPECT_EQ(formatDate(legArrival(r.leg), legCalcMask), QStringLiteral("2024-04-07 15:12"));
            EXPECT_EQ(shown, (SailTimeParts{37, 7, 12, 895}));
        }
        ++legs;
    }
    EXPECT_GT(legs, 20000);
}

// Random records as a damaged file may hold them: every computation either
// gives a record with dates in the calendar or refuses, and never changes the
// timetable on a refusal. Every tenth set also goes through the wizard's
// window: shown, computed, moved on and back, finished into a random trip.
TEST(LegCalculation, SurvivesRandomRecords)
{
    timetabletest::ProgramFolder folder;
    std::mt19937 rng(2207);
    const auto pick = [&](std::initializer_list<float> values) {
        return *(values.begin() + std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng));
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::uniform_int_distribution<int> small(-3, 70);
    for (int round = 0; round < 3000; ++round) {
        std::vector<ScheduleLeg> legs(4);
        for (int i = 0; i < 4; ++i) {
            ScheduleLeg& l = legs[size_t(i)];
            l.portNumber = int16_t(pick({1, 2, 3, 5000, -1}));
            l.depYear = int16_t(pick({2024, 0, 32767, 1899, 100, 9999}));
            l.arrYear = int16_t(pick({2024, 0, 32767, 2025}));
            l.depMonth = int16_t(pick({1, 2, 12, 13, 0, -1}));
            l.arrMonth = int16_t(pick({1, 2, 12, 13, 0}));
            l.depDay = int16_t(small(rng) % 32);
            l.arrDay = int16_t(small(rng) % 32);
            l.depHour = int16_t(small(rng) % 25);
            l.arrHour = int16_t(small(rng) % 25);
            l.depMinute = int16_t(small(rng));
            l.arrMinute = int16_t(small(rng));
            l.depUT = int16_t(pick({0, -1, 1}));
            l.arrUT = int16_t(pick({0, -1}));
            l.depWait = pick({0, 1.5f, -2, nan, inf, 1e30f});
            l.arrWait = pick({0, 0.25f, nan});
            l.legDist = pick({0, 120, 3350, -5, nan, inf, 1e30f});
            l.seaDist = pick({0, 100, 5000, -1, nan});
            l.meanSpeed = pick({0, 12, 45, -3, nan, inf, 1e-30f});
            l.seaSpeed = pick({0, 16, nan, -1});
            l.riverSpeed = pick({0, 8, nan, inf, -2, 1e-20f});
            l.timeShift = pick({0, 5.5f, -13, 14, 14.5f, nan});
            l.dateLineDist = int32_t(pick({0, 100, -100, 2147483647.0f, -2147483648.0f}));
            l.option = QStringLiteral("xyz");
        }
        const int count = pick({3, 2, 1, 7});
        const int k = pick({1, 2, 3});
        const LegSwitches sw{pick({0, 1}) ? LegMode::ByArrival : LegMode::BySpeed, pick({0, 1}) != 0};
        const std::vector<ScheduleLeg> before = legs;
        const LegResult r = computeLeg(legs, count, k, sw, legCalcFuel);
        // The other routines that read such records: the date-line hint, the
        // speeds for the trip and the wizard's walk.
        (void)dateLineHintText(legs[size_t(k)]);
        std::vector<TripWaypoint> trip(6);
        for (size_t j = 1; j < trip.size(); ++j)
            trip[j].kind = int16_t(pick({0, 1, 3, 4, 5, 77}));
        (void)tripWithTimetableSpeeds(legs, count, trip, int(pick({5, 1, 9})), true);
        {
            std::vector<ScheduleLeg> walked = legs;
            int16_t current = int16_t(k);
            LegWizardState w(walked, count, current);
            (void)w.calculate(sw, legCalcFuel);
            (void)w.goNext();
            (void)w.goBack();
            w.finish();
        }
        if (round % 10 == 0) {
            timetableLegs = legs;
            timetableHeader = DocumentHeader{};
            timetableHeader.count = int16_t(count);
            currentLeg = int16_t(k);
            tripWaypoints = trip;
            tripHeader.count = int16_t(pick({5, 0, 3}));
            crvtest::script().clear();
            frmFP window;
            window.showLeg();
            window.showResult(double(pick({0, 30.5f, nan, inf, -4})));
            window.cmdB->click();
            window.cmdW->click();
            window.cmdZ->click();
            window.cmdErw->click();
            window.blinkTick();
            window.chkSpeedUeber->setChecked(round % 20 == 0);
            crvtest::script().push(0);   // "Ja" to the speeds of a partly computed timetable
            window.cmdF->click();
        }
        if (r.failure == LegFailure::None) {
            EXPECT_TRUE(legArrivalValid(r.leg));
            EXPECT_TRUE(std::isfinite(r.leg.sailHours) && r.leg.sailHours > 0);
            EXPECT_TRUE(applyLegResult(legs, count, k, r));
        } else {
            EXPECT_FALSE(applyLegResult(legs, count, k, r));
            EXPECT_EQ(legCalcBytes(legs), legCalcBytes(before));
        }
    }
}

// The sea and estuary speeds a leg is shown with: those its parts ran at,
// so that the parts' distances at them take the leg's running time; the
// mean speed for both where its own ones do not; its own ones while the leg
// is not computed. The canal leg (98 sm, all estuary) timed from its
// arrival in 12 h used to show the estuary at 14 kn (7 h) and the empty sea
// part at 0 kn.
TEST(LegCalculation, ShownPartSpeedsAddUpToTheRunningTime)
{
    const struct {
        const char* name;
        int16_t calculated, arrivalMode, riverParts;
        float legDist, seaDist, sea, river, mean, hours;
        float shownSea, shownRiver;
    } cases[] = {
        {"by speed, whole leg", -1, 0, 0, 98, 0, 12, 14, 8, 12.25f, 8, 8},
        {"by speed, by its parts", -1, 0, -1, 200, 100, 10, 5, 6.667f, 30, 10, 5},
        {"by speed, by its parts, no estuary speed", -1, 0, -1, 200, 100, 10, 0, 10, 20, 10, 10},
        {"by arrival, estuary fits", -1, -1, 0, 200, 100, 12.5f, 5, 6.666f, 28, 12.5f, 5},
        {"by arrival, canal all estuary", -1, -1, 0, 98, 0, 0, 14, 8.166f, 12, 8.166f, 8.166f},
        {"by arrival, canal by its parts", -1, -1, -1, 98, 0, 0, 14, 8.166f, 12, 8.166f, 8.166f},
        {"by its parts, then moved to other dates", -1, 0, -1, 200, 100, 10, 5, 5.71f, 35, 5.71f, 5.71f},
        {"not yet computed", 0, -1, 0, 98, 0, 12, 14, 8, 12, 12, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduleLeg leg, next;
        leg.meanSpeed = c.mean;
        leg.seaSpeed = c.sea;
        leg.riverSpeed = c.river;
        leg.sailHours = c.hours;
        leg.calculated = c.calculated;
        leg.arrivalMode = c.arrivalMode;
        leg.riverParts = c.riverParts;
        next.legDist = c.legDist;
        next.seaDist = c.seaDist;
        const ShownPartSpeeds shown = shownPartSpeeds(leg, next);
        EXPECT_FLOAT_EQ(shown.sea, c.shownSea);
        EXPECT_FLOAT_EQ(shown.river, c.shownRiver);
        if (c.calculated != 0) {
            const double river = double(c.legDist - c.seaDist);
            const double hours = (c.seaDist > 0 ? c.seaDist / shown.sea : 0) + (river > 0 ? river / shown.river : 0);
            EXPECT_NEAR(hours, c.hours, 0.05) << "the parts take the running time";
        }
    }
}
