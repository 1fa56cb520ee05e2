#include "core/vb_numbers.h"

#include "core/failure.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>
#include <cstdio>

namespace crv {

namespace {

[[noreturn]] void overflow()
{
    throw Failure(FailureNo::Overflow, QStringLiteral("Overflow"));
}

// The C library's %G form with `digits` significant digits; -0 becomes 0.
QString generalForm(double v, int digits)
{
    if (v == 0)
        v = 0;  // drops the sign of -0
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, v);
    return QString::fromLatin1(buf);
}

// The decimal digits of |v| rounded to `sig` significant digits: the digit
// string and the power of ten of its first digit.
struct Digits {
    QByteArray d;   // at least one digit; "0" for zero
    int exp = 0;    // value = 0.d * 10^(exp + 1)
};

Digits decimalDigits(double v, int sig)
{
    Digits r;
    if (v == 0) {
        r.d = "0";
        return r;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, std::fabs(v));
    const QByteArray s(buf);
    const qsizetype e = s.indexOf('e');
    for (qsizetype i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            r.d.append(s[i]);
    r.exp = s.mid(e + 1).toInt();
    return r;
}

// One digit pattern taken apart.
struct Pattern {
    QString prefix, suffix;     // literals before the first and after the last digit placeholder
    QString innerInt, innerFrac; // literals between placeholders (integer / fraction side)
    int intZeros = 0;           // '0' placeholders before the point
    bool hasPoint = false;
    int fracMax = 0;            // placeholders after the point
    int fracMin = 0;            // up to and including the last '0' after the point
    bool grouping = false;
    bool percent = false;
};

Pattern parsePattern(const QString& p)
{
    Pattern r;
    bool seenDigit = false;
    QString pending;  // literals seen since the last placeholder
    auto flushLiteral = [&](bool atPlaceholder) {
        if (pending.isEmpty())
            return;
        if (!seenDigit)
            r.prefix += pending;
        else if (atPlaceholder)
            (r.hasPoint ? r.innerFrac : r.innerInt) += pending;
        else
            return;  // stays pending: may become suffix
        pending.clear();
    };
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            flushLiteral(true);
            seenDigit = true;
            if (r.hasPoint) {
                ++r.fracMax;
                if (c == QLatin1Char('0'))
                    r.fracMin = r.fracMax;
            } else if (c == QLatin1Char('0')) {
                ++r.intZeros;
            }
        } else if (c == QLatin1Char('.') && !r.hasPoint) {
            flushLiteral(true);
            seenDigit = true;
            r.hasPoint = true;
        } else if (c == QLatin1Char(',') && seenDigit && !r.hasPoint) {
            r.grouping = true;
        } else if (c == QLatin1Char('\\') && i + 1 < p.size()) {
            pending += p[++i];
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = p.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? p.size() : end;
            pending += p.mid(i + 1, stop - i - 1);
            i = stop;
        } else {
            if (c == QLatin1Char('%'))
                r.percent = true;
            pending += c;
        }
    }
    if (seenDigit)
        r.suffix = pending;
    else
        r.prefix += pending;
    return r;
}

QString formatWithDigits(double v, const QString& pattern, QChar decimalSep, QChar groupSep, int sig)
{
    if (!std::isfinite(v))
        return {};
    if (pattern.isEmpty()) {  // no pattern: the general form
        QString s = generalForm(v, sig);
        s.replace(QLatin1Char('.'), decimalSep);
        return s;
    }
    const Pattern p = parsePattern(pattern);
    double x = std::fabs(v);
    if (p.percent)
        x *= 100;

    // Round the decimal digits half away from zero at the last shown decimal.
    Digits dg = decimalDigits(x, sig);
    const int keep = dg.exp + 1 + p.fracMax;  // digits that stay
    if (dg.d != "0" && keep < dg.d.size()) {
        if (keep < 0) {
            dg.d = "0";
            dg.exp = 0;
        } else {
            const bool up = dg.d[keep] >= '5';
            dg.d.truncate(keep);
            if (up) {
                qsizetype i = dg.d.size() - 1;
                while (i >= 0 && dg.d[i] == '9')
                    dg.d[i--] = '0';
                if (i >= 0) {
                    dg.d[i] = char(dg.d[i] + 1);
                } else {
                    dg.d.prepend('1');
                    ++dg.exp;
                }
            }
            if (dg.d.isEmpty()) {
                dg.d = "0";
                dg.exp = 0;
            }
        }
    }
    const bool isZero = dg.d.count('0') == dg.d.size();

    // Integer and fraction digits.
    QString intDigits, fracDigits;
    if (!isZero) {
        for (int pos = dg.exp; pos >= 0; --pos) {  // power of ten of each integer digit
            const int idx = dg.exp - pos;
            intDigits += QLatin1Char(idx < dg.d.size() ? dg.d[idx] : '0');
        }
        for (int k = 1; k <= p.fracMax; ++k) {
            const int idx = dg.exp + k;
            fracDigits += QLatin1Char(idx >= 0 && idx < dg.d.size() ? dg.d[idx] : '0');
        }
    } else {
        fracDigits = QString(p.fracMax, QLatin1Char('0'));
    }
    while (intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
    if (intDigits.size() < p.intZeros)
        intDigits = QString(p.intZeros - intDigits.size(), QLatin1Char('0')) + intDigits;
    while (fracDigits.size() > p.fracMin && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);
    if (p.grouping) {
        for (qsizetype i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, groupSep);
    }

    QString out;
    if (v < 0 && !isZero)
        out += QLatin1Char('-');
    out += p.prefix;
    out += intDigits;
    out += p.innerInt;
    if (p.hasPoint)
        out += decimalSep;
    out += fracDigits;
    out += p.innerFrac;
    out += p.suffix;
    return out;
}

}  // namespace

double roundHalfEven(double v)
{
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5)
        return f + 1;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

int16_t cInt(double v)
{
    if (!std::isfinite(v))
        overflow();
    const double r = roundHalfEven(v);
    if (r < -32768.0 || r > 32767.0)
        overflow();
    return int16_t(r);
}

int32_t cLng(double v)
{
    if (!std::isfinite(v))
        overflow();
    const double r = roundHalfEven(v);
    if (r < -2147483648.0 || r > 2147483647.0)
        overflow();
    return int32_t(r);
}

double vbInt(double v) { return std::floor(v); }
double vbFix(double v) { return std::trunc(v); }

double val(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    qsizetype end = i;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        const qsizetype expStart = j;
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9')
            ++j;
        if (j > expStart)
            end = j;
    }
    bool ok = false;
    const double r = QStringView(text).mid(start, end - start).toDouble(&ok);
    if (!ok || !std::isfinite(r))
        return 0;
    return r;
}

QChar localeDecimalSep()
{
    const QString s = QLocale().toString(0.2, 'f', 1);
    return s.size() > 1 && s[1] == QLatin1Char(',') ? QLatin1Char(',') : QLatin1Char('.');
}

QChar localeAltDecimalSep()
{
    return localeDecimalSep() == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
}

QString formatNumber(double v, const QString& pattern)
{
    const QChar dec = localeDecimalSep();
    return formatNumber(v, pattern, dec, dec == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
}

QString formatNumber(double v, const QString& pattern, QChar decimalSep, QChar groupSep)
{
    return formatWithDigits(v, pattern, decimalSep, groupSep, 15);
}

QString formatSingle(float v, const QString& pattern)
{
    const QChar dec = localeDecimalSep();
    // From ten million on a float is whole, and seven digits would round
    // away the units it holds ("21743430.00" for 21,743,424): such a figure
    // is written as held, as singleToLocaleText does.
    const int sig = std::fabs(double(v)) >= 1e7 ? 15 : 7;
    return formatWithDigits(v, pattern, dec, dec == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','), sig);
}

QString toLocaleText(double v)
{
    if (!std::isfinite(v))
        return {};
    QString s = generalForm(v, 15);
    s.replace(QLatin1Char('.'), localeDecimalSep());
    return s;
}

QString singleToLocaleText(float v) { return singleToLocaleText(v, localeDecimalSep()); }

QString singleToLocaleText(float v, QChar decimalSep)
{
    if (!std::isfinite(v))
        return {};
    // A float of eight digits or more before the point is whole (from 2^23
    // on it holds no fraction): up to fifteen digits it is written out as
    // the figure it holds, not as "2.49885E+07", which reads as another
    // figure where the point reading stops at a comma and rounds away the
    // digits past the seventh.
    const double whole = std::fabs(double(v));
    QString s = whole >= 1e7 && whole < 1e15 ? QString::number(double(v), 'f', 0) : generalForm(v, 7);
    s.replace(QLatin1Char('.'), decimalSep);
    return s;
}

std::optional<double> parseInputNumber(const QString& text)
{
    // [+-] (digits [(.|,) digits] | (.|,) digits) [(e|E) [+-] digits], with
    // blanks around it; read by hand, since reefer and option cells are read
    // by the thousand.
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    while (p < end && p->isSpace())
        ++p;
    while (end > p && (end - 1)->isSpace())
        --end;
    std::string buf;
    buf.reserve(size_t(end - p));
    auto isDigit = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
    if (p < end && (p->unicode() == '+' || p->unicode() == '-')) {
        if (p->unicode() == '-')
            buf += '-';
        ++p;
    }
    int intDigits = 0;
    for (; p < end && isDigit(*p); ++p, ++intDigits)
        buf += char(p->unicode());
    int fracDigits = 0;
    if (p < end && (p->unicode() == '.' || p->unicode() == ',')) {
        buf += '.';
        for (++p; p < end && isDigit(*p); ++p, ++fracDigits)
            buf += char(p->unicode());
    }
    if (intDigits == 0 && fracDigits == 0)
        return std::nullopt;
    if (p < end && (p->unicode() == 'e' || p->unicode() == 'E')) {
        buf += 'e';
        ++p;
        if (p < end && (p->unicode() == '+' || p->unicode() == '-'))
            buf += char((p++)->unicode());
        int expDigits = 0;
        for (; p < end && isDigit(*p); ++p, ++expDigits)
            buf += char(p->unicode());
        if (expDigits == 0)
            return std::nullopt;
    }
    if (p != end)
        return std::nullopt;
    double r = 0;
    const auto [stop, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), r);
    if (ec != std::errc() || stop != buf.data() + buf.size() || !std::isfinite(r))
        return std::nullopt;
    return r;
}

std::optional<int16_t> parseInputInteger(const QString& text)
{
    const auto v = parseInputNumber(text);
    if (!v)
        return std::nullopt;
    try {
        return cInt(*v);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

QString fileNumberText(float v)
{
    if (!std::isfinite(v))
        return QStringLiteral(" 0");
    const QString s = generalForm(v, 7);
    return s.startsWith(QLatin1Char('-')) ? s : QLatin1Char(' ') + s;
}

QString fileNumberTextDouble(double v)
{
    if (!std::isfinite(v))
        return QStringLiteral(" 0");
    const QString s = generalForm(v, 15);
    return s.startsWith(QLatin1Char('-')) ? s : QLatin1Char(' ') + s;
}

QString trimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

}  // namespace crv
