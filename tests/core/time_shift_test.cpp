// Time shift texts: the three decimal marks, the range from -13 to +14 and
// the six-character text a waypoint stores.
#include "core/strings.h"
#include "core/time_shift.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace crv;

TEST(TimeShift, ReadsPointCommaAndSemicolonWhateverTheLocale)
{
    struct Case { const char* text; std::optional<double> hours; };
    // An empty optional means the text is no number. A second decimal mark is refused even if it
    // differs from the first, and so are exponents, "nan" and "inf", which a general number parser
    // may accept.
    const Case cases[] = {
        {"5.5", 5.5},     {"5,5", 5.5},     {"5;5", 5.5},     {" -3.5 ", -3.5},  {"+2", 2.0},
        {"-13", -13.0},   {"14", 14.0},     {"5.75", 5.75},   {".5", 0.5},       {"1.", 1.0},
        {"      ", {}},   {"", {}},         {"1.5.5", {}},    {"1,5;5", {}},     {"abc", {}},
        {"1e3", {}},      {"nan", {}},      {"inf", {}},      {"--1", {}},       {"-", {}},
    };
    // German writes a comma and English a point, yet both must give the same results.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English)}) {
        QLocale::setDefault(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << locale.name().toStdString() << " '" << c.text << "'");
            EXPECT_EQ(readTimeShift(QString::fromLatin1(c.text)), c.hours);
        }
    }
    // The default locale is shared by the whole process, so it must not stay changed for later
    // tests.
    QLocale::setDefault(QLocale::system());
}

TEST(TimeShift, RangeTakesMinusThirteenToPlusFourteenWithFractions)
{
    // Both limits belong to the range.
    for (double h : {-13.0, -12.75, 0.0, 5.75, 13.5, 14.0})
        EXPECT_TRUE(timeShiftInRange(h)) << h;
    // NaN fails every comparison, so a test for "below -13 or above 14" alone would let it
    // through.
    for (double h : {-13.01, 14.25, 14.0001, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(timeShiftInRange(h)) << h;
}

TEST(TimeShift, WaypointTextHasAPointSixCharactersAndReadsBack)
{
    struct Case { double hours; const char* text; };
    // Short texts are padded with blanks to six characters and long ones are cut, not rounded:
    // -12.3456 becomes "-12.34". A tiny negative value shows neither sign nor exponent.
    const Case cases[] = {
        {-3.5, "-3.5  "}, {5.75, "5.75  "}, {14, "14    "},   {-13, "-13   "},
        {0, "0     "},    {-0.00001, "0     "}, {-12.3456, "-12.34"}, {1.0 / 3, "0.3333"},
    };
    // Under this locale a locale-dependent conversion would write a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        const QString text = waypointTimeShiftText(c.hours);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        ASSERT_TRUE(readTimeShift(text));
        // The cut loses less than 0.01, here at most 0.0056 for -12.3456.
        EXPECT_NEAR(*readTimeShift(text), c.hours, 0.01);
    }
    QLocale::setDefault(QLocale::system());
}

TEST(TimeShift, RangeTextNamesFourteenInBothLanguages)
{
    // The English id is the German one plus 3000. Both texts spell out the limits, so they must
    // change together with the range check.
    EXPECT_EQ(loadResString(3804), QStringLiteral("gültigen Bereiches! (-13 / +14)"));
    EXPECT_EQ(loadResString(6804), QStringLiteral("valid range! (-13 / +14)"));
}
