// The entry dialog's rules without its window: modes from the tags, the
// number boxes' key filter, reading and ranges, the sizes of geographic
// names, the list description, and the info window's clock.
#include "placedb/entry_rules.h"

#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace crv;

// Checks the dialog's rules as plain functions, from tables of inputs and expected results,
// without a window or files. The number box functions form a chain: the key filter decides which
// characters get in, the reader turns the text into a number or nothing, and the range check
// judges that number, while the text written into a box must be readable again. Geographic name
// codes and list descriptions are likewise tested in both directions. The state shared between
// tests is Qt's default locale, which the test that changes it sets back.
TEST(EntryRules, TagsChooseTheMode)
{
    struct Case {
        const char *t1, *t2;
        int tab;
        int32_t rd;
        EntryDialogMode mode;
    };
    using M = EntryDialogMode;
    // Without tags the number decides: above 0 a database place, 0 or below a list place. The tags
    // win over it, whatever their case, and the map's tags work on any of the tabs tried. Tab 2
    // without tags has no mode.
    const Case cases[] = {
        {"", "", 0, 5, M::ChangePlace},       {"", "", 0, -3, M::ChangeListPlace},
        {"", "", 0, 0, M::ChangeListPlace},   {"", "E", 0, -3, M::NewPlace},
        {"", "e", 0, 4, M::NewPlace},         {"T", "E", 2, 0, M::NewPlaceAtMap},
        {"I", "E", 0, 4, M::NewGeoName},      {"i", "", 4, 0, M::ChangeGeoName},
        {"", "", 2, 4, M::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.t1) + "/" + c.t2);
        // The third tag, the number of a geographic name, stays empty even where such a name is to
        // be changed: the mode does not depend on it.
        EntryDialogTags t{QString::fromLatin1(c.t1), QString::fromLatin1(c.t2), QString()};
        EXPECT_EQ(entryDialogMode(t, c.tab, c.rd), c.mode);
    }
}

TEST(EntryRules, KeyFilterAndReadingOfTheNumberBoxes)
{
    const QChar comma(u','), point(u'.');
    struct Key {
        char16_t key;
        const char* box;
        char16_t result;  // 0 dropped
    };
    // A point turns into the decimal comma, and a second separator is dropped. A minus is let
    // through after "1", since the filter sees the text but not the cursor, and dropped if there
    // is one already. Control keys such as 8 and 13 pass, or Backspace and Enter would be dead.
    const Key keys[] = {
        {u'5', "", u'5'},  {u'.', "12", u','}, {u',', "12", u','}, {u'.', "1,2", 0},
        {u'-', "", u'-'},  {u'-', "-1", 0},    {u'-', "1", u'-'},  {u'a', "", 0},
        {u' ', "1", 0},    {u'e', "1", 0},     {u'+', "", 0},      {8, "1", 8},
        {13, "1", 13},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(int(k.key));
        const QChar r = filterNumberKey(QChar(k.key), QString::fromLatin1(k.box), comma, point);
        // A dropped key comes back as a null QChar, which the table writes as 0.
        EXPECT_EQ(r, k.result ? QChar(k.result) : QChar());
    }

    struct Read {
        const char* text;
        std::optional<double> value;
    };
    // Comma and point both serve as the decimal separator, but one is the limit, so "1.2,3" is
    // refused and not read with a thousands mark. Empty text gives no value either; what an empty
    // box means is left to the caller.
    const Read reads[] = {
        {"5,75", 5.75}, {"5.75", 5.75}, {" -13 ", -13.0}, {"+14", 14.0}, {",5", 0.5},
        {"1e3", std::nullopt}, {"1E3", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
        {"-", std::nullopt}, {"1,2,3", std::nullopt}, {"1.2,3", std::nullopt}, {"", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(readNumberBox(QString::fromLatin1(r.text)), r.value);
    }

    struct Range {
        NumberBox box;
        double v;
        bool geo, ok;
    };
    // The limits themselves are accepted: 14 passes and 14.25 does not. With the geographic name
    // flag set even a shift of 99 passes, as the dialog hides that box for such names.
    const Range ranges[] = {
        {NumberBox::Latitude, 90, false, true},      {NumberBox::Latitude, -90, false, true},
        {NumberBox::Latitude, 90.5, false, false},   {NumberBox::Longitude, 180, false, true},
        {NumberBox::Longitude, -180.01, false, false}, {NumberBox::TimeShift, -13, false, true},
        {NumberBox::TimeShift, 14, false, true},     {NumberBox::TimeShift, 5.75, false, true},
        {NumberBox::TimeShift, 14.25, false, false}, {NumberBox::TimeShift, -13.5, false, false},
        {NumberBox::TimeShift, 99, true, true},
    };
    for (const Range& r : ranges)
        EXPECT_EQ(numberBoxAccepts(r.box, r.v, r.geo), r.ok) << r.v;
}

TEST(EntryRules, BoxTextsNeverUseAnExponent)
{
    // The default locale holds for the whole process. German makes the decimal separator a comma,
    // and the last line of the test restores the C locale for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(numberBoxText(53.55f), QStringLiteral("53,55"));
    EXPECT_EQ(numberBoxText(-9.9937f), QStringLiteral("-9,9937"));
    // General number formatting would write this value as 1e-05, which readNumberBox refuses, so a
    // small stored coordinate could not be read back.
    EXPECT_EQ(numberBoxText(0.00001f), QStringLiteral("0,00001"));
    EXPECT_EQ(readNumberBox(numberBoxText(0.00001f)).value_or(-1), 0.00001);
    QLocale::setDefault(QLocale::c());
}

TEST(EntryRules, GeographicNameCodesAndSizesMapBothWays)
{
    struct Case {
        int code, category, slider, max;
        bool fixed;
    };
    // Sizes run against the codes: 58 is size 1 and 14 is size 3 of category 3. Category 2 has
    // eight sizes, from 56 at 1 to 10 at 8. Code 12 has no category, which shows as -1.
    const Case cases[] = {
        {58, 3, 1, 3, false}, {14, 3, 3, 3, false}, {68, 9, 1, 3, false}, {2, 0, 3, 3, true},
        {35, 2, 5, 8, false}, {10, 2, 8, 8, false}, {56, 2, 1, 8, false}, {12, -1, 3, 3, false},
        {30, 1, 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const GeoNameSize s = geoNameSizeOfCode(c.code);
        EXPECT_EQ(s.category, c.category);
        EXPECT_EQ(s.slider, c.slider);
        EXPECT_EQ(s.sliderMax, c.max);
        EXPECT_EQ(s.fixed, c.fixed);
        // Without a category there is no way back to the code: geoNameCode gives 0 for -1.
        if (c.category >= 0) {
            EXPECT_EQ(geoNameCode(s.category, s.slider), c.code);
        }
    }
    // Oceans have a single code, so the slider's position makes no difference.
    EXPECT_EQ(geoNameCode(oceanCategory, 1), 2);
    // Position 0 lies below the islands' range of 1 to 8 and gives code 10, the same as position
    // 8.
    EXPECT_EQ(geoNameCode(islandCategory, 0), 10);
    EXPECT_EQ(geoNameCode(-1, 2), 0);
}

TEST(EntryRules, ListDescriptionSplitsBackAsItWas)
{
    // Joining trims nothing: the blanks at the outer ends stay in the box text, so an untouched
    // text can be recognised.
    const QString joined = joinListDescription(QStringLiteral(" Sylt"), QStringLiteral("Elbe "));
    EXPECT_EQ(joined, QStringLiteral(" Sylt ; Elbe "));
    // Untouched: the fields exactly, blanks included.
    EXPECT_EQ(splitListDescription(joined, QStringLiteral(" Sylt"), QStringLiteral("Elbe ")),
              std::pair(QStringLiteral(" Sylt"), QStringLiteral("Elbe ")));
    // With other originals the text counts as edited: it is split at the semicolon and the parts
    // are trimmed.
    EXPECT_EQ(splitListDescription(QStringLiteral("Föhr ; Eider"), {}, {}),
              std::pair(QStringLiteral("Föhr"), QStringLiteral("Eider")));
    EXPECT_EQ(splitListDescription(QStringLiteral("Föhr"), {}, {}), std::pair(QStringLiteral("Föhr"), QString()));
    // The first semicolon splits and later ones belong to the second field. The first field may be
    // empty.
    EXPECT_EQ(splitListDescription(QStringLiteral(" ; Rhein;x"), {}, {}),
              std::pair(QString(), QStringLiteral("Rhein;x")));
}

TEST(EntryRules, PlaceFilesHoldCp1252TextsOfA16BitLength)
{
    EXPECT_TRUE(placeFileHolds(QStringLiteral("Übersee-Straße €")));
    EXPECT_FALSE(placeFileHolds(QStringLiteral("Москва")));
    // 40000 characters would fit an unsigned 16-bit length, but the limit is that of a signed one,
    // 32767.
    EXPECT_FALSE(placeFileHolds(QString(40000, u'a')));
}

TEST(EntryRules, ClockIsUtPlusTheShiftWrappedIntoOneDay)
{
    // A fixed time shortly before midnight, so that small shifts to the east already cross into
    // the next day.
    const QDateTime ut(QDate(2026, 7, 1), QTime(22, 10, 7), QTimeZone::utc());
    struct Case {
        double shift;
        const char* text;
    };
    // For 5.75 the sum is 22:10:07 plus 5:45, or 27:55:07, which wraps to 03:55:07. Fractions of
    // an hour must come through as minutes.
    const Case cases[] = {
        {0, "22:10:07"},   {1, "23:10:07"},   {2, "00:10:07"},   {5.5, "03:40:07"},  {5.75, "03:55:07"},
        {-3.5, "18:40:07"}, {14, "12:10:07"},  {-12, "10:10:07"}, {-13, "09:10:07"}, {9.5, "07:40:07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localClockText(ut, c.shift), QString::fromLatin1(c.text)) << c.shift;
    // Just after midnight UT, a western shift goes back to the day before.
    const QDateTime early(QDate(2026, 7, 1), QTime(0, 20, 0), QTimeZone::utc());
    // 00:20 minus 10:30 is ten hours and ten minutes before midnight, so the clock shows 13:50 and
    // no negative time.
    EXPECT_EQ(localClockText(early, -10.5), QStringLiteral("13:50:00"));
    // A clock given in another zone counts from its UT.
    const QDateTime summer(QDate(2026, 7, 1), QTime(12, 0, 0), QTimeZone("Europe/Berlin"));
    // Berlin is two hours ahead of UT in July, so noon there is 10:00 UT before the place's own
    // shift is added.
    EXPECT_EQ(localClockText(summer, 0), QStringLiteral("10:00:00"));

    // A shift to the east gets a plus sign, zero gets no sign, and whole hours are written without
    // decimals.
    EXPECT_EQ(placeShiftText(5.5), QStringLiteral("+5.5 Std."));
    EXPECT_EQ(placeShiftText(0), QStringLiteral("0 Std."));
    EXPECT_EQ(placeShiftText(-3), QStringLiteral("-3 Std."));
    EXPECT_EQ(placeShiftText(5.75), QStringLiteral("+5.75 Std."));
}
