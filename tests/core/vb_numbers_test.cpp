// Rounding, leading-number reading, digit patterns and the number texts of
// screen and files.
#include "core/failure.h"
#include "core/vb_numbers.h"

#include <QLocale>
#include <functional>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace crv;

namespace {

// Puts the default locale back when a test has changed it.
struct LocaleGuard {
    // A default-constructed QLocale is a copy of the current default. Members are initialised
    // before the constructor body runs, so the old default is saved before setDefault replaces it.
    QLocale saved;
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(saved); }
};

// Gives the number of the Failure that the call throws, or 0 when it returns normally, so a
// missing failure shows up as a wrong number. Other exceptions pass through.
int overflowNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Failure& failure) {
        return failure.number();
    }
    return 0;
}

}  // namespace

TEST(VbNumbers, CIntRoundsHalvesToEven)
{
    // A half goes to the even neighbour: 2.5 to 2 but 3.5 to 4. The smallest step off the half
    // decides normally, so 2.5000001 is 3.
    const struct { double in; int out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999999, 2}, {2.5000001, 3}, {-2.5000001, -3}, {32767.4, 32767}, {-32768.5, -32768},
        {-32767.5, -32768}, {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cInt(c.in), c.out) << c.in;
}

TEST(VbNumbers, CIntAndCLngFailWithOverflowOutsideTheirRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The range applies to the rounded value: 32767.5 goes to the even 32768 and is out, while
    // -32768.5 in the test above still rounds to -32768 and fits.
    for (double v : {32767.5, 32768.0, -32768.6, -40000.0, nan, inf, -inf})
        EXPECT_EQ(overflowNumber([v] { cInt(v); }), FailureNo::Overflow) << v;
    for (double v : {2147483647.5, -2147483648.6, 1e10, nan})
        EXPECT_EQ(overflowNumber([v] { cLng(v); }), FailureNo::Overflow) << v;
}

TEST(VbNumbers, CLngRoundsHalvesToEven)
{
    EXPECT_EQ(cLng(2147483646.5), 2147483646);
    EXPECT_EQ(cLng(2147483647.4), 2147483647);
    // The lowest int is written as a difference because 2147483648 does not fit an int, so the
    // minus would be applied to a wider type.
    EXPECT_EQ(cLng(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(cLng(100000.5), 100000);
    EXPECT_EQ(cLng(-100001.5), -100002);
}

TEST(VbNumbers, IntFloorsAndFixTruncates)
{
    EXPECT_EQ(vbInt(2.7), 2);
    // The two functions part company just for negative values with a fraction: vbInt goes down to
    // -3, vbFix drops the fraction and gives -2.
    EXPECT_EQ(vbInt(-2.5), -3);
    EXPECT_EQ(vbInt(-3.0), -3);
    EXPECT_EQ(vbFix(2.7), 2);
    EXPECT_EQ(vbFix(-2.5), -2);
}

TEST(VbNumbers, ValReadsTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number, so a comma ends it and
    // "1,5" is 1. An exponent without digits is left out, so "2e+" is 2. Text without a leading
    // number and a number too large for a double both give 0.
    const struct { const char* in; double out; } cases[] = {
        {"12.5abc", 12.5}, {"  -3.25", -3.25}, {"\t7", 7}, {"", 0}, {"abc", 0}, {"1,5", 1},
        {".5", 0.5}, {"-.5", -0.5}, {"+4", 4}, {"5.", 5}, {"1e3", 1000}, {"1.5E-2", 0.015},
        {"2e", 2}, {"2e+", 2}, {"2ex", 2}, {"1.2.3", 1.2}, {"- 5", 0}, {".", 0}, {"-", 0},
        {" 12.5, 3", 12.5}, {"1e999", 0}, {" 1E+20", 1e20}, {"x12", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(val(QString::fromLatin1(c.in)), c.out) << c.in;
}

TEST(VbNumbers, FormatNumberPatterns)
{
    // Halves go away from zero here, unlike in cInt: 2.5 shows as 3. A pattern with a point keeps
    // it even when no decimals follow ("3."), a value that rounds to zero loses its minus, and %
    // multiplies by 100.
    const struct { double v; const char* pattern; const char* out; } cases[] = {
        {2.5, "0", "3"}, {-2.5, "0", "-3"}, {0.125, "0.00", "0.13"},
        // Halves are decided on the 15 significant digits of the value.
        {2.675, "0.00", "2.68"}, {1.005, "0.00", "1.01"}, {9.995, "0.00", "10.00"},
        {3, "0.##", "3."}, {3.14159, "0.##", "3.14"}, {3.1, "0.##", "3.1"},
        {12.3, "##0.0######", "12.3"}, {0.12345678, "##0.0######", "0.1234568"},
        {5, "##0.0######", "5.0"}, {-0.00000004, "##0.0######", "0.0"},
        {1234567.891, "#,##0.0", "1,234,567.9"}, {999.96, "#,##0.0", "1,000.0"}, {12, "#,##0.0", "12.0"},
        {5, "00", "05"}, {123, "00", "123"}, {7, "000", "007"},
        {12.25, "0.0 sm", "12.3 sm"}, {-1.25, "0.0 sm", "-1.3 sm"}, {1.5, "0.000°", "1.500°"},
        {0.256, "0%", "26%"}, {1.5, "+0.00", "+1.50"},
        {0.5, "#.##", ".5"}, {0, "#", ""}, {0.4, "#", ""},
        {-0.004, "0.00", "0.00"}, {-0.005, "0.00", "-0.01"},
        {12.3456, "0.0##", "12.346"}, {12.3, "0.0##", "12.3"}, {0.0001234, "0.000000", "0.000123"},
        {1e20, "0", "100000000000000000000"}, {5, "0\" kn\"", "5 kn"}, {5, "\\#0", "#5"},
        {0.05, "0.0", "0.1"}, {0.049, "0.0", "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.v, QString::fromUtf8(c.pattern), QLatin1Char('.'), QLatin1Char(',')),
                  QString::fromUtf8(c.out))
            << c.v << " " << c.pattern;
}

TEST(VbNumbers, FormatNumberUsesTheLocaleSeparators)
{
    // The pattern is written with point and comma whatever the output uses; the arguments decide
    // which characters appear in the result.
    EXPECT_EQ(formatNumber(1234.5, QStringLiteral("#,##0.00"), QLatin1Char(','), QLatin1Char('.')),
              QStringLiteral("1.234,50"));
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(localeDecimalSep(), QLatin1Char(','));
    EXPECT_EQ(localeAltDecimalSep(), QLatin1Char('.'));
    EXPECT_EQ(formatNumber(3, QStringLiteral("0.##")), QStringLiteral("3,"));
    EXPECT_EQ(formatNumber(1234.5, QStringLiteral("#,##0.0")), QStringLiteral("1.234,5"));
    // The second guard saves the German default and the first one the default from before the
    // test. They are destroyed in reverse order, so the original locale is back at the end.
    LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(localeDecimalSep(), QLatin1Char('.'));
    EXPECT_EQ(formatNumber(0.5, QStringLiteral("0.00")), QStringLiteral("0.50"));
}

TEST(VbNumbers, FormatSingleWorksOnTheFloatsSevenDigits)
{
    LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    // 2.675f is 2.67499995...: as a float it is 2.675, as a double not.
    EXPECT_EQ(formatSingle(2.675f, QStringLiteral("0.00")), QStringLiteral("2.68"));
    // Widened to double, the same value has 15 digits that lie just below the half,
    // 2.67499995231628, so it rounds down.
    EXPECT_EQ(formatNumber(double(2.675f), QStringLiteral("0.00")), QStringLiteral("2.67"));
    // Digits beyond the float's seven are filled with zeros; the double of 12.3f would show
    // 12.3000002 here.
    EXPECT_EQ(formatSingle(12.3f, QStringLiteral("0.0000000")), QStringLiteral("12.3000000"));
    // A float of eight figures holds whole units: shown as held, not
    // rounded to seven digits.
    EXPECT_EQ(formatSingle(21743425.0f, QStringLiteral("0.00")), QStringLiteral("21743424.00"));
    // Between 2^23 and 2^24 floats lie 1 apart, so this figure is held exactly. Above that they
    // lie 2 apart, which is why 21743425 is held as 21743424.
    EXPECT_EQ(formatSingle(-12345679.0f, QStringLiteral("#,##0")), QStringLiteral("-12,345,679"));
    // The largest figure of seven digits, just below the size at which the whole-unit rule begins
    // to matter.
    EXPECT_EQ(formatSingle(9999999.0f, QStringLiteral("0.00")), QStringLiteral("9999999.00"));
}

TEST(VbNumbers, LocaleTextIsTheShortestGeneralForm)
{
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(toLocaleText(0.5), QStringLiteral("0,5"));
    EXPECT_EQ(toLocaleText(-2), QStringLiteral("-2"));
    EXPECT_EQ(toLocaleText(1e20), QStringLiteral("1E+20"));
    // A double is shown with 15 significant digits, without the noise of the digits after them.
    EXPECT_EQ(toLocaleText(1.0 / 3), QStringLiteral("0,333333333333333"));
    EXPECT_EQ(singleToLocaleText(12.3f), QStringLiteral("12,3"));
    // The exponent has at least two digits. The change to this form lies between 0.0001, which is
    // still written out, and 0.00001.
    EXPECT_EQ(singleToLocaleText(0.00001f), QStringLiteral("1E-05"));
}

// A float's whole figure of eight digits or more (a fuel stock in kg) is
// the figure itself, read back to the same float by both readings; only
// magnitudes past fifteen digits take the exponent.
TEST(VbNumbers, SingleLocaleTextWritesLargeWholeFiguresOut)
{
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    // At this size floats lie 8 apart, so 123456789 is held as 123456792, and the text shows the
    // held figure.
    const struct {
        float v;
        const char* out;
    } cases[] = {{9999999.f, "9999999"},     {24988500.f, "24988500"}, {24988568.f, "24988568"},
                 {-12345000.f, "-12345000"}, {99999000.f, "99999000"}, {123456789.f, "123456792"},
                 {1e16f, "1E+16"},           {12345.5f, "12345,5"},    {0.0001f, "0,0001"}};
    for (const auto& c : cases) {
        const QString text = singleToLocaleText(c.v);
        EXPECT_EQ(text, QString::fromLatin1(c.out)) << c.v;
        EXPECT_EQ(float(*parseInputNumber(text)), c.v) << c.out;
        // val stops at the German comma and reads "12345,5" as 12345, so its result is compared
        // with the truncated value. Both limits keep to figures whose whole part is written out.
        if (std::fabs(c.v) >= 1 && std::fabs(c.v) < 1e15) {
            EXPECT_EQ(float(val(text)), std::trunc(c.v)) << c.out << ": the point reading";
        }
    }
}

TEST(VbNumbers, TypedNumbersAcceptPointAndComma)
{
    // One point or one comma may stand as the decimal sign, whatever the locale, but thousands
    // separators are not understood, so "1.234,5" is refused. Unlike val, the whole text has to be
    // a number, and 1e999 gives no value instead of 0.
    const struct { const char* in; std::optional<double> out; } cases[] = {
        {"12,5", 12.5}, {"12.5", 12.5}, {" -3 ", -3}, {",5", 0.5}, {"5.", 5}, {"1e3", 1000},
        {"", std::nullopt}, {"abc", std::nullopt}, {"12,5,3", std::nullopt}, {"1.234,5", std::nullopt},
        {"--1", std::nullopt}, {"12a", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseInputNumber(QString::fromLatin1(c.in)), c.out) << c.in;
    // The number is rounded with halves to even, so 2,5 is 2 and 3.5 is 4. A value outside 16 bits
    // gives no value and throws nothing.
    EXPECT_EQ(parseInputInteger(QStringLiteral("2,5")), std::optional<int16_t>(2));
    EXPECT_EQ(parseInputInteger(QStringLiteral("3.5")), std::optional<int16_t>(4));
    EXPECT_EQ(parseInputInteger(QStringLiteral("40000")), std::nullopt);
}

TEST(VbNumbers, FileNumberTextHasBlankPointAndSevenDigits)
{
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));  // files ignore the locale
    // The first place belongs to the sign: a minus, or a blank for zero and positive values, with
    // negative zero written as plain zero. Seven digits fit as they are; the eighth forces the
    // exponent, so 12345678 becomes 1.234568E+07.
    const struct { float v; const char* out; } cases[] = {
        {12.5f, " 12.5"}, {-3.0f, "-3"}, {0.0f, " 0"}, {-0.0f, " 0"}, {0.5f, " 0.5"}, {-0.5f, "-0.5"},
        {12.3f, " 12.3"}, {1e20f, " 1E+20"}, {1234567.0f, " 1234567"}, {12345678.0f, " 1.234568E+07"},
        {0.0001f, " 0.0001"}, {0.00001f, " 1E-05"}, {-45.12345f, "-45.12345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileNumberText(c.v), QString::fromLatin1(c.out)) << c.v;
    // The double form keeps the same blank but shows up to 15 digits.
    EXPECT_EQ(fileNumberTextDouble(0.1), QStringLiteral(" 0.1"));
    EXPECT_EQ(fileNumberTextDouble(1.0 / 3), QStringLiteral(" 0.333333333333333"));
}

TEST(VbNumbers, FileNumberTextReadsBackWithVal)
{
    // Seven digits are enough for these values. That does not hold for every float, since some
    // need nine digits to read back unchanged.
    for (float v : {0.0f, 1.5f, -179.99f, 12.3f, 0.001f, 1e-7f, 3.4e38f, -2.5e-3f, 65535.5f})
        EXPECT_EQ(float(val(fileNumberText(v))), v) << v;
}

TEST(VbNumbers, TrimBlanksRemovesOnlyBlanks)
{
    EXPECT_EQ(trimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Tabs stay, although val skips them in front of a number.
    EXPECT_EQ(trimBlanks(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(trimBlanks(QStringLiteral("   ")), QString());
}
