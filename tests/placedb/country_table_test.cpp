// The country lookups: codes and names in any case and with blanks, both
// languages, the last record of the table, unknown texts, the combo's
// sorted entries, and reading a missing or short country file.
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "placedb/country_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

CountryTable table()
{
    // Record 3's German name is record 1's code: the earlier record wins.
    return CountryTable({{"Germany", "Deutschland", "D"},
                         {"Denmark", "Dänemark", "DK"},
                         {"France", "Frankreich", "F"},
                         {"Dkland", "DK", "XX"},
                         {"Zanzibar ", "Sansibar ", "ZZ"}});
}

}  // namespace

TEST(CountryTable, SetlandNameTranslatesCodesAndNamesIntoTheDisplayLanguage)
{
    const CountryTable t = table();
    struct Case {
        const char* text;
        bool english;
        const char* expected;
    };
    const Case cases[] = {
        {"D", false, "Deutschland"},
        {" d ", true, "Germany"},
        {"dänemark", true, "Denmark"},
        {"FRANCE", false, "Frankreich"},
        {"dk", false, "Dänemark"},             // the code of record 1 before the name of record 3
        {"zz", false, "Sansibar "},            // the last record; the name as stored
        {"sansibar", true, "Zanzibar "},
        {" Atlantis ", false, " Atlantis "},   // unknown: unchanged, blanks too
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(t.setlandName(QString::fromUtf8(c.text), c.english), QString::fromUtf8(c.expected));
    }
}

TEST(CountryTable, SetLGivesTheIndexOrTheTrimmedNameByTheKindOfPlace)
{
    const CountryTable t = table();
    struct Case {
        const char* text;
        bool sPactive;
        bool onlyIndex;
        bool english;
        const char* expected;
    };
    const Case cases[] = {
        {"dk", false, true, false, "1"},
        {"Sansibar", false, true, false, "4"},  // the last record takes part
        {"nowhere", true, true, false, "-10"},
        {" f ", true, false, true, "France"},   // database place: by code
        {"France", true, false, true, ""},      // a name is no code
        {"frankreich", false, false, false, "Frankreich"},  // list place: by German name
        {"France", false, false, false, ""},    // list places by the German name only
        {"ZZ", true, false, false, "Sansibar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(t.setL(QString::fromUtf8(c.text), c.sPactive, c.onlyIndex, c.english), QString::fromUtf8(c.expected));
    }
}

TEST(CountryTable, GetLAndTheSelectedCountryWorkOnTheSortedComboTexts)
{
    const CountryTable t = table();
    const QStringList german{" Alle Länder", "DK", "Dänemark", "Deutschland", "Frankreich", "Sansibar "};
    const QStringList english{" All Countries", "Denmark", "Dkland", "France", "Germany", "Zanzibar "};
    EXPECT_EQ(t.getL(QStringLiteral("d"), true, german, false), 3);
    EXPECT_EQ(t.getL(QStringLiteral("D"), true, english, true), 4);
    EXPECT_EQ(t.getL(QStringLiteral("ZZ"), true, german, false), 5);   // last record found
    EXPECT_EQ(t.getL(QStringLiteral("Germany"), true, english, true), -1);  // database places by code only
    EXPECT_EQ(t.getL(QStringLiteral("frankreich"), false, german, false), 4);
    EXPECT_EQ(t.getL(QStringLiteral("France"), false, english, true), -1);  // list places by German name only
    EXPECT_EQ(t.getL(QStringLiteral("F"), true, QStringList{" Alle Länder"}, false), -1);

    EXPECT_EQ(t.getSelectedCountryIndex(QStringLiteral("Sansibar "), false), 4);
    EXPECT_EQ(t.getSelectedCountryIndex(QStringLiteral("zanzibar "), true), 4);
    EXPECT_EQ(t.getSelectedCountryIndex(QStringLiteral("Sansibar"), false), 0);  // compared as it stands
    EXPECT_EQ(t.getSelectedCountryIndex(QStringLiteral(" Alle Länder"), false), 0);
    EXPECT_EQ(t.getSelectedCountryIndex(QStringLiteral("France"), false), 0);
    EXPECT_EQ(t.getSelectedCountryIndex(QStringLiteral("France"), true), 2);
}

TEST(CountryTable, AMissingOrShortFileGivesEmptyRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("countryCON.fil"));
    EXPECT_EQ(readCountryFile(path).size(), 1u);

    RecordWriter w;
    w.int16(4);  // five records announced, two stored, the third cut
    for (const char* n : {"A", "B"}) {
        w.text(QString::fromLatin1(n));
        w.text(QString::fromLatin1(n));
        w.text(QString::fromLatin1(n));
    }
    w.text(QStringLiteral("Cut"));
    w.int16(200);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w.data());
    f.close();
    const std::vector<CountryRecord> read = readCountryFile(path);
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[1].code, QStringLiteral("B"));
    EXPECT_EQ(read[2], CountryRecord{});
    EXPECT_EQ(read[4], CountryRecord{});

    // The lookups on a table of one empty record find nothing.
    const CountryTable empty;
    EXPECT_EQ(empty.setlandName(QStringLiteral("D"), false), QStringLiteral("D"));
    EXPECT_EQ(empty.setL(QStringLiteral("D"), true, true, false), QStringLiteral("-10"));
    EXPECT_EQ(empty.getL(QStringLiteral("D"), true, {QStringLiteral(" Alle Länder"), QString()}, false), -1);
}
