// The leg wizard's date, time and wait fields: what a left field stores and
// shows, the stored value on Escape, and a digit overwriting a full field.
#include "timetable/leg_fields.h"

#include <gtest/gtest.h>

using namespace crv;

TEST(LegFields, StoresAndShowsTheTypedValue)
{
    ScheduleLeg leg;
    leg.depMonth = 3;
    leg.arrWait = float(1 + 20 / 60.0);
    leg.depWait = 2.5f;

    EXPECT_EQ(storeLegField(leg, false, LegDateField::Day, QStringLiteral("5")), QStringLiteral("05"));
    EXPECT_EQ(leg.depDay, 5);
    EXPECT_EQ(storeLegField(leg, false, LegDateField::Year, QStringLiteral("207")), QStringLiteral("207"));
    EXPECT_EQ(leg.depYear, 207);
    EXPECT_EQ(storeLegField(leg, true, LegDateField::Day, QStringLiteral("45")), QStringLiteral("45"));   // the check reports it
    EXPECT_EQ(leg.arrDay, 45);

    // The wait's hours and minutes each replace their own part.
    EXPECT_EQ(storeLegField(leg, true, LegDateField::WaitHours, QStringLiteral("3")), QStringLiteral("3"));
    EXPECT_NEAR(leg.arrWait, 3 + 20 / 60.0, 1e-5);
    EXPECT_EQ(storeLegField(leg, false, LegDateField::WaitMinutes, QStringLiteral("30")), QStringLiteral("30"));
    EXPECT_FLOAT_EQ(leg.depWait, 2.5f);
    leg.depWait = float(2 + 10 / 60.0);
    EXPECT_EQ(storeLegField(leg, false, LegDateField::WaitMinutes, QStringLiteral("75")), QStringLiteral("15"));
    EXPECT_FLOAT_EQ(leg.depWait, 3.25f);

    // Unreadable text writes nothing.
    const ScheduleLeg before = leg;
    EXPECT_FALSE(storeLegField(leg, false, LegDateField::Hour, QStringLiteral("1x")));
    EXPECT_FALSE(storeLegField(leg, false, LegDateField::Year, QStringLiteral("99999")));
    EXPECT_EQ(leg, before);

    // Escape or an emptied field: the stored value, without leading zero.
    leg.depHour = 7;
    EXPECT_EQ(legFieldStoredText(leg, false, LegDateField::Hour), QStringLiteral("7"));
    EXPECT_EQ(legFieldStoredText(leg, false, LegDateField::Month), QStringLiteral("3"));
    leg.arrWait = 2.5f;
    EXPECT_EQ(legFieldStoredText(leg, true, LegDateField::WaitHours), QStringLiteral("2"));
    EXPECT_EQ(legFieldStoredText(leg, true, LegDateField::WaitMinutes), QStringLiteral("30"));
}

TEST(LegFields, ADigitOverwritesAFullField)
{
    struct Case {
        LegDateField field;
        const char* text;
        int caret, selection;
        const char* before;
    } const cases[] = {
        {LegDateField::Day, "12", 1, 0, "1"},        // typing 7 then gives 17
        {LegDateField::Day, "12", 2, 0, ""},         // behind the last digit: starts again
        {LegDateField::Day, "12", 0, 2, ""},         // all selected
        {LegDateField::Day, "1", 1, 0, "1"},         // not full
        {LegDateField::WaitHours, "12", 1, 0, "12"},  // refused by the limit instead
        {LegDateField::Year, "2024", 2, 0, "204"},
        {LegDateField::Year, "202", 3, 0, "202"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(legFieldBeforeDigit(c.field, QString::fromLatin1(c.text), c.caret, c.selection),
                  QString::fromLatin1(c.before));
    }
}
