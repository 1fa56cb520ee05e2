// The date-line hint of a leg in both languages.
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "timetable/leg_texts.h"

#include <gtest/gtest.h>

using namespace crv;

TEST(LegTexts, DateLineHint)
{
    const int offset = languageOffset;
    const QString format = longDateFormat;
    longDateFormat = QStringLiteral("dd.mm.yyyy");
    ScheduleLeg leg;
    EXPECT_TRUE(dateLineHintText(leg).isEmpty());

    languageOffset = 0;
    leg.dateLineDist = -1000;
    EXPECT_EQ(dateLineHintText(leg),
              QStringLiteral("Überschreiten der Datumsgrenze in WEST - OST Richtung nach 1000 sm  (-1 Tag)"));
    leg.calculated = -1;
    leg.arrUT = -1;
    leg.dateLineTime = dateSerial(2024, 6, 12) + timeSerial(10, 0, 0);
    EXPECT_EQ(dateLineHintText(leg), QStringLiteral("Überschreiten der Datumsgrenze am 12.06.2024 UT  in WEST - OST "
                                                    "Richtung in 1000 sm  (-1 Tag)"));

    languageOffset = 3000;
    leg.dateLineDist = 250;
    leg.arrUT = 0;
    EXPECT_EQ(dateLineHintText(leg), QStringLiteral("The Date-Line will be over traveled on 12.06.2024 LT  in EAST - "
                                                    "WEST Direction in 250 sm  (+1 Day)"));
    // A calculated leg without the time of its crossing (a file that never
    // held it) names no day: not the empty date of 30 December 1899.
    leg.dateLineTime = 0;
    EXPECT_EQ(dateLineHintText(leg),
              QStringLiteral("The Date-Line will be over traveled in EAST - WEST Direction after 250 sm  (+1 Day)"));
    languageOffset = offset;
    longDateFormat = format;
}
