#include "trip/trip_number_form.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace crv {

namespace {

// Copies the leading number part of `field` into buf (ASCII, without '+').
// Returns its length, 0 when there are no digits.
int leadingNumberText(QStringView field, char* buf, int cap)
{
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && (field[i] == u' ' || field[i] == u'\t'))
        ++i;
    int len = 0;
    auto put = [&](char c) {
        if (len < cap - 1)
            buf[len++] = c;
    };
    if (i < n && (field[i] == u'-' || field[i] == u'+')) {
        if (field[i] == u'-')
            put('-');
        ++i;
    }
    int digits = 0;
    bool point = false;
    while (i < n) {
        char16_t c = field[i].unicode();
        if (c >= u'0' && c <= u'9') {
            put(char(c));
            ++digits;
        } else if (c == u'.' && !point) {
            put('.');
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (field[i] == u'E' || field[i] == u'e')) {
        qsizetype j = i + 1;
        char sign = 0;
        if (j < n && (field[j] == u'-' || field[j] == u'+')) {
            sign = char(field[j].unicode());
            ++j;
        }
        if (j < n && field[j] >= u'0' && field[j] <= u'9') {
            put('e');
            if (sign == '-')
                put('-');
            while (j < n && field[j] >= u'0' && field[j] <= u'9') {
                put(char(field[j].unicode()));
                ++j;
            }
        }
    }
    return len;
}

double roundHalfEven(double v)
{
    return std::nearbyint(v);   // the default rounding mode rounds halves to even
}

}  // namespace

void appendBlankNumber(QString& out, float v)
{
    if (!std::isfinite(v)) {
        out += QLatin1String(" 0");
        return;
    }
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    int len = int(res.ptr - buf);
    if (buf[0] != '-')
        out += QLatin1Char(' ');
    for (int i = 0; i < len; ++i)
        out += QLatin1Char(buf[i] == 'e' ? 'E' : buf[i]);
}

void appendBlankNumber(QString& out, int v)
{
    if (v >= 0)
        out += QLatin1Char(' ');
    appendPlainNumber(out, v);
}

QString blankNumber(float v)
{
    QString s;
    appendBlankNumber(s, v);
    return s;
}

void appendPlainNumber(QString& out, int v)
{
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out += QLatin1String(buf, int(res.ptr - buf));
}

double leadingNumber(QStringView field, bool* found)
{
    char buf[128];
    int len = leadingNumberText(field, buf, sizeof buf);
    if (found)
        *found = len > 0;
    if (len == 0)
        return 0;
    double v = 0;
    auto res = std::from_chars(buf, buf + len, v);
    if (res.ec != std::errc())
        return 0;
    return v;
}

float leadingFloat(QStringView field)
{
    char buf[128];
    int len = leadingNumberText(field, buf, sizeof buf);
    if (len == 0)
        return 0;
    float v = 0;
    auto res = std::from_chars(buf, buf + len, v);
    if (res.ec != std::errc())
        return 0;
    return v;
}

int16_t leadingInt16(QStringView field)
{
    double r = roundHalfEven(leadingNumber(field));
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return 0;
    return int16_t(r);
}

int32_t leadingInt32(QStringView field)
{
    double r = roundHalfEven(leadingNumber(field));
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return 0;
    return int32_t(r);
}

}  // namespace crv
