// The program's number rules: rounding to 16- and 32-bit integers (a half to
// the even neighbour), Int and Fix, reading the leading number of a text, the
// digit patterns of the screen ("0.00", "##0.0######", "#,##0.0", "0.0 sm"),
// the locale's decimal separator on screen and the point in text files.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

namespace crv {

// Nearest whole number, a half to the even neighbour, independent of the
// floating-point environment.
double roundHalfEven(double v);
// Nearest 16-bit integer, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Throws Failure 6 (overflow) when the rounded value lies outside
// -32768 .. 32767 or the value is not a number.
int16_t cInt(double v);
// The same for 32-bit integers.
int32_t cLng(double v);
// The largest whole number not above v (Int(-2.5) = -3).
double vbInt(double v);
// The whole part toward zero (Fix(-2.5) = -2).
double vbFix(double v);

// The numeric value of a text's leading number: leading blanks (and tabs)
// are skipped, then the longest beginning that forms a number is taken: a
// sign, digits, one point, an exponent ("1.5e3"). A text without such a
// beginning, or a value too large for a double, reads as 0.
// val("12.5abc") = 12.5, val(" -.5") = -0.5, val("abc") = 0, val("1,5") = 1.
double val(const QString& text);

// ---- screen texts ----

// The decimal separator of the user's number format: "," when the locale
// writes 0.2 with a comma as its second character, else ".".
QChar localeDecimalSep();
// The other of the two.
QChar localeAltDecimalSep();

// Formats v with a digit pattern: "0" a digit always shown, "#" a digit shown
// only when needed, "." the decimal separator (kept even when no decimal digit
// follows it: 3 with "0.##" gives "3."), "," between integer digits groups
// thousands, "%" multiplies by 100, "\x" and "..." quote literals, every other
// character is copied as it stands. Halves are rounded away from zero on the
// value's decimal digits (15 significant digits; formatSingle uses 7, the
// precision of a 4-byte float). A negative value that does not round to zero
// gets a leading "-".
QString formatNumber(double v, const QString& pattern);
QString formatNumber(double v, const QString& pattern, QChar decimalSep, QChar groupSep);
QString formatSingle(float v, const QString& pattern);

// The shortest general form of a number with the locale's decimal separator:
// up to 15 significant digits (7 for a float), no trailing zeros, an integer
// without separator, very large or very small magnitudes as "1.5E+20".
QString toLocaleText(double v);
QString singleToLocaleText(float v);
// The same with the given decimal separator.
QString singleToLocaleText(float v, QChar decimalSep);

// Reads a typed number: blanks around it are ignored, and both "." and ","
// are taken as the decimal separator. An empty text or one that is not
// wholly a number gives nullopt.
std::optional<double> parseInputNumber(const QString& text);
// The same, rounded to the nearest 16-bit integer (a half to the even one);
// nullopt also when the value is out of range.
std::optional<int16_t> parseInputInteger(const QString& text);

// ---- text files ----

// A number as text files write it: a leading blank when the value is not
// negative, "-" when it is, a point as decimal separator, at most 7
// significant digits for a float (15 for a double), no trailing zeros, an
// integer without a point, exponent notation with "E" for very large or
// very small magnitudes: 12.5 -> " 12.5", -3 -> "-3", 1e20 -> " 1E+20".
QString fileNumberText(float v);
QString fileNumberTextDouble(double v);

// Removes blanks (only the blank character) from both ends.
QString trimBlanks(const QString& text);

}  // namespace crv
