// The box rules of the waypoint dialog: ranges per use, time shifts with any
// decimal mark, the consumption entry and the typing filter.
#include "dialogs/waypoint_entry.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Checks the entry rules as plain functions, without opening a dialog. boxAdmits judges one key
// against the text already in a box, readBox and readConsumption judge the finished text, and
// waypointDialogMode picks the use that decides which range applies. The reading tests run on this
// fixture, which makes German the default locale, so "0,5" is a number, and puts the system locale
// back afterwards. The tests that hand over the decimal mark, or need none, do without it.
class GermanNumbers : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

}  // namespace

TEST_F(GermanNumbers, BoxRangesPerUse)
{
    using M = WaypointDialogMode;
    using B = WaypointBox;
    struct Case {
        B box;
        M mode;
        const char* text;
        BoxReading::Outcome outcome;
        // Names the range message that belongs to the box and use. It is reported for accepted
        // entries too, but not compared for unreadable ones, where the 0 only fills the column.
        int rangeText;
    };
    // Both ends of a range belong to it: 180 passes and 180,1 does not. The speed box changes its
    // range with the use: from 0 for a waypoint, 1 to 10800 for a radius, and up to 359 either way
    // for a rotation. Time shifts are read with comma, semicolon or point, so "-13.5" is out of
    // range and not unreadable, even under the German locale.
    const Case cases[] = {
        {B::Longitude, M::Single, "180", BoxReading::Accepted, 3803},
        {B::Longitude, M::Single, "-180", BoxReading::Accepted, 3803},
        {B::Longitude, M::Single, "180,1", BoxReading::OutOfRange, 3803},
        {B::Latitude, M::Single, "-90", BoxReading::Accepted, 3802},
        {B::Latitude, M::Single, "90,5", BoxReading::OutOfRange, 3802},
        {B::Speed, M::Single, "0", BoxReading::Accepted, 3805},
        {B::Speed, M::Single, "-1", BoxReading::OutOfRange, 3805},
        {B::TimeShift, M::Single, "-13", BoxReading::Accepted, 3804},
        {B::TimeShift, M::Single, "14", BoxReading::Accepted, 3804},
        {B::TimeShift, M::Single, "5;75", BoxReading::Accepted, 3804},
        {B::TimeShift, M::Single, "14,25", BoxReading::OutOfRange, 3804},
        {B::TimeShift, M::Single, "-13.5", BoxReading::OutOfRange, 3804},
        {B::Speed, M::DistanceRadius, "1", BoxReading::Accepted, 3806},
        {B::Speed, M::DistanceRadius, "10800", BoxReading::Accepted, 3806},
        {B::Speed, M::DistanceRadius, "0,5", BoxReading::OutOfRange, 3806},
        {B::Speed, M::DistanceRadius, "10800,5", BoxReading::OutOfRange, 3806},
        {B::Speed, M::RotationSteps, "-359", BoxReading::Accepted, 3807},
        {B::Speed, M::RotationSteps, "360", BoxReading::OutOfRange, 3807},
        {B::Latitude, M::RotationSteps, "91", BoxReading::OutOfRange, 3802},
        {B::Latitude, M::Single, "-", BoxReading::Unreadable, 0},
        {B::Longitude, M::Single, ",", BoxReading::Unreadable, 0},
        {B::Speed, M::Single, "12abc", BoxReading::Unreadable, 0},
        {B::Speed, M::Single, "1e400", BoxReading::Unreadable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BoxReading r = readBox(c.box, c.mode, QString::fromUtf8(c.text));
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome != BoxReading::Unreadable) {
            EXPECT_EQ(r.rangeTextId, c.rangeText);
        }
    }
}

TEST(WaypointEntry, StoredTimeShiftsShownWithTheScreensMark)
{
    // Stored shifts may carry any of three decimal marks. Only the mark is exchanged for the one
    // passed in, and the padding blanks stay.
    for (const char* stored : {"-5.5  ", "-5,5  ", "-5;5  "}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(shownTimeShift(QString::fromLatin1(stored), QLatin1Char(',')), QStringLiteral("-5,5  "));
    }
    EXPECT_EQ(shownTimeShift(QStringLiteral("-5,5  "), QLatin1Char('.')), QStringLiteral("-5.5  "));
}

TEST_F(GermanNumbers, ConsumptionEntries)
{
    struct Case {
        const char* text;
        ConsumptionReading::Outcome outcome;
        float rate;
        float distance;
    };
    // A missing or zero distance becomes 1, so "0,02/" and "0,02/0" both read as 0.02 per 1.
    // Blanks around either part are ignored. A negative part is reported apart from an unreadable
    // one, and a second slash makes the whole entry unreadable.
    const Case cases[] = {
        {"0,02/5", ConsumptionReading::Accepted, 0.02f, 5},
        {"0,02", ConsumptionReading::Accepted, 0.02f, 1},
        {"/5", ConsumptionReading::Accepted, 0.7f, 5},   // the stored rate stays
        {"0,02/0", ConsumptionReading::Accepted, 0.02f, 1},
        {"0,02/", ConsumptionReading::Accepted, 0.02f, 1},
        {" 3 / 2 ", ConsumptionReading::Accepted, 3, 2},
        {"0,02/-5", ConsumptionReading::Negative, 0, 0},
        {"-1/2", ConsumptionReading::Negative, 0, 0},
        {"x/2", ConsumptionReading::Unreadable, 0, 0},
        {"1/x", ConsumptionReading::Unreadable, 0, 0},
        {"1/2/3", ConsumptionReading::Unreadable, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 0.7 stands for the rate already stored, and "/5" has to return it unchanged.
        const ConsumptionReading r = readConsumption(QString::fromUtf8(c.text), 0.7f);
        EXPECT_EQ(r.outcome, c.outcome);
        // Rate and distance are compared for accepted entries only; the zeros in the other rows
        // are fillers.
        if (c.outcome == ConsumptionReading::Accepted) {
            EXPECT_FLOAT_EQ(r.rate, c.rate);
            EXPECT_FLOAT_EQ(r.distance, c.distance);
        }
    }
    // A zero rate is written as an empty text, not as "0/1".
    EXPECT_EQ(consumptionText(0, 1), QString());
    EXPECT_EQ(consumptionText(0.025f, 1), QStringLiteral("0,025/1"));
}

TEST(WaypointEntry, TypingFilter)
{
    using M = WaypointDialogMode;
    using B = WaypointBox;
    const QChar comma(QLatin1Char(','));
    struct Case {
        B box;
        M mode;
        const char* text;
        char typed;
        bool admitted;
    };
    // Only the text and the key are passed, not the cursor position. A minus is therefore admitted
    // to "15" and refused for "-15", which already has one. Whether the speed box takes a sign
    // depends on the use: only the rotation allows it here. The slash belongs to the consumption
    // box and may occur once, and a blank is admitted for the time shift but not for the
    // longitude.
    const Case cases[] = {
        {B::Latitude, M::Single, "1,5", ',', false},
        {B::Latitude, M::Single, "15", ',', true},
        {B::Latitude, M::Single, "15", '-', true},
        {B::Latitude, M::Single, "-15", '-', false},
        {B::Latitude, M::Single, "15", 'a', false},
        {B::Speed, M::Single, "15", '-', false},
        {B::Speed, M::DistanceRadius, "15", '-', false},
        {B::Speed, M::RotationSteps, "15", '-', true},
        {B::Consumption, M::Single, "1", '/', true},
        {B::Consumption, M::Single, "1/", '/', false},
        {B::Consumption, M::Single, "1", '-', false},
        {B::TimeShift, M::Single, "1", ' ', true},
        {B::Longitude, M::Single, "1", ' ', false},
        {B::Longitude, M::Single, "1", '/', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.typed);
        EXPECT_EQ(boxAdmits(c.box, c.mode, QString::fromLatin1(c.text), QLatin1Char(c.typed), comma), c.admitted);
    }
}

TEST(WaypointEntry, ModeFromTheKind)
{
    EXPECT_EQ(waypointDialogMode(100), WaypointDialogMode::SeveralWaypoints);
    EXPECT_EQ(waypointDialogMode(-999), WaypointDialogMode::DistanceRadius);
    EXPECT_EQ(waypointDialogMode(-31087), WaypointDialogMode::RotationSteps);
    // Kinds other than the three markers above open the dialog for a single waypoint, including a
    // negative one such as -10.
    for (int16_t k : {0, 1, 3, 6, -10})
        EXPECT_EQ(waypointDialogMode(k), WaypointDialogMode::Single);
}
