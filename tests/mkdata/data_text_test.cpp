// The texts the data tool writes into the data files, in code page 1252:
// letters it lacks lose their accents or are spelled out, and an accent that
// a source writes as a character of its own after its letter goes with the
// letter instead of standing in the name.
#include "cp1252_text.h"

#include <gtest/gtest.h>

TEST(DataTexts, AccentsStayOnTheirLetters)
{
    const struct {
        const char* source;
        const char* delivered;
    } cases[] = {
        // The UN/LOCODE region of Abu Dhabi: a spacing cedilla after the Z.
        {"Abu Z¸aby [Abu Dhabi]", "Abu Zaby [Abu Dhabi]"},
        // The same with the combining cedilla, and a letter code page 1252 has.
        {"Abu Z\u0327aby", "Abu Zaby"},
        {"Franc¸ois, Malmo¨, Sa˜o Tome", "François, Malmö, São Tome"},
        {"Gdan\u0301sk, Ostrav˛a, Nin˘h", "Gdansk, Ostrava, Ninh"},
        // An acute or grave after a letter is an apostrophe.
        {"Gral. Bernardo O´Higgins", "Gral. Bernardo O´Higgins"},
        // A spacing accent that follows no letter stays as it is.
        {"¸ 12¨", "¸ 12¨"},
        // Letters of other scripts with their marks: one question mark each.
        {"\u0e01\u0e38\u0e07", "???"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(mkdata::cp1252Text(QString::fromUtf8(c.source)).toStdString(), c.delivered);
    }
}

// The names, regions and towns of the places: what the sources write for an
// apostrophe is one, with no stray asterisk, a blank before a bracket and
// no double blanks.
TEST(DataTexts, PlaceNamesAreCleanedOfTheSourcesTypingFaults)
{
    const struct {
        const char* source;
        const char* delivered;
    } cases[] = {
        {"Gral. Bernardo O´Higgins", "Gral. Bernardo O'Higgins"},
        {"Xi`an", "Xi'an"},
        {"Port O\\'Connor", "Port O'Connor"},
        {"ST MARY\\'S", "ST MARY'S"},
        {"Casablanca [Dar el Beïda]*", "Casablanca [Dar el Beïda]"},
        {"Hyôgo[Hyogo]", "Hyôgo [Hyogo]"},
        {"Hyôgo [Hyogo]", "Hyôgo [Hyogo]"},
        {"Kita(Tokyo)", "Kita (Tokyo)"},
        {"Santa  Cruz   de Tenerife ", "Santa Cruz de Tenerife"},
        {"[Abu Dhabi]", "[Abu Dhabi]"},
        // What else a source writes stays, as cp1252Text gives it.
        {"Abu Z¸aby", "Abu Zaby"},
        {"Saint-Pierre", "Saint-Pierre"},
        {"C\\D", "C\\D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(mkdata::deliveredName(QString::fromUtf8(c.source)).toStdString(), c.delivered);
    }
}
