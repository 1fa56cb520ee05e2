#include "trip/trip_number_form.h"

#include "core/vb_numbers.h"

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

// The shortest fixed decimals of a float of ordinary size, as
// std::to_chars writes them, found without its general search: the fewest
// decimal places k (0 to 8) for which the nearest decimal n / 10^k reads back
// as v. The digits and the power of ten are exact doubles and n has at most
// 9 digits, so reading it back through one division is correctly rounded
// (see fastFloat below). Returns the length written, 0 when this path does
// not settle the value (a tie, too many digits) and the general one must.
int shortFixedForm(char* p, float v)
{
    const double a = std::fabs(double(v));
    double scale = 1;
    for (int k = 0; k <= 8; ++k, scale *= 10) {
        const double x = a * scale;   // exact: 24 by at most 27 bits
        if (x >= 1e9)
            return 0;
        const double n = std::nearbyint(x);
        if (std::fabs(x - n) == 0.5)
            return 0;
        if (float(n / scale) != float(a))
            continue;
        char digits[16];
        const auto res = std::to_chars(digits, digits + sizeof digits, (unsigned long long)(n));
        int len = int(res.ptr - digits);
        char* q = p;
        if (std::signbit(v))
            *q++ = '-';
        if (len <= k) {   // 0.000ddd
            *q++ = '0';
            *q++ = '.';
            for (int z = len; z < k; ++z)
                *q++ = '0';
            for (int i = 0; i < len; ++i)
                *q++ = digits[i];
        } else {
            for (int i = 0; i < len - k; ++i)
                *q++ = digits[i];
            if (k > 0) {
                *q++ = '.';
                for (int i = len - k; i < len; ++i)
                    *q++ = digits[i];
            }
        }
        return int(q - p);
    }
    return 0;
}

}  // namespace

// The blank form of v into buf; returns its length.
static int blankForm(char* buf, float v)
{
    if (!std::isfinite(v)) {
        buf[0] = ' ';
        buf[1] = '0';
        return 2;
    }
    char* p = buf;
    if (!std::signbit(v))
        *p++ = ' ';
    // Plain decimals for ordinary magnitudes (100000 is " 100000", never
    // " 1E+05"); the exponent only for the very large and the very small.
    const float a = std::fabs(v);
    const bool plain = a == 0 || (a >= 1e-4f && a < 1e7f);
    if (plain) {
        if (const int len = shortFixedForm(p, v))
            return int(p - buf) + len;
    }
    auto res = std::to_chars(p, buf + 40, v, plain ? std::chars_format::fixed : std::chars_format::scientific);
    for (char* q = p; q < res.ptr; ++q)
        if (*q == 'e')
            *q = 'E';
    return int(res.ptr - buf);
}

static int blankForm(char* buf, int v)
{
    char* p = buf;
    if (v >= 0)
        *p++ = ' ';
    auto res = std::to_chars(p, buf + 40, v);
    return int(res.ptr - buf);
}

void appendBlankNumber(QString& out, float v)
{
    char buf[48];
    out += QLatin1String(buf, blankForm(buf, v));
}

void appendBlankNumber(QString& out, int v)
{
    char buf[48];
    out += QLatin1String(buf, blankForm(buf, v));
}

void appendBlankNumber(ByteSink& out, float v) { out.commit(blankForm(out.room(48), v)); }

void appendBlankNumber(ByteSink& out, int v) { out.commit(blankForm(out.room(48), v)); }

void appendPlainNumber(ByteSink& out, int v)
{
    char* p = out.room(16);
    auto res = std::to_chars(p, p + 16, v);
    out.commit(res.ptr - p);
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

namespace {

// Exact powers of ten.
constexpr double pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The common decimals ("  -4173.2246") without an exponent, at most 9 digits
// of which at most 8 after the point: the digits and the power of ten are
// exact doubles, so one division gives the correctly rounded double; and such
// a decimal lies too far from any point halfway between two floats for the
// second rounding (double to float) to go wrong. So the result is the
// correctly rounded float, as the general path would give. Otherwise false.
bool fastFloat(QStringView field, float& out)
{
    const QChar* p = field.data();
    const QChar* end = p + field.size();
    while (p < end && (*p == u' ' || *p == u'\t'))
        ++p;
    bool negative = false;
    if (p < end && (*p == u'-' || *p == u'+')) {
        negative = *p == u'-';
        ++p;
    }
    uint32_t digits = 0;
    int count = 0, fraction = 0;
    bool point = false;
    for (; p < end; ++p) {
        const char16_t c = p->unicode();
        if (c >= u'0' && c <= u'9') {
            if (count == 9)
                return false;   // more digits than the fast path takes
            digits = digits * 10 + (c - u'0');
            ++count;
            if (point)
                ++fraction;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (count == 0 || fraction > 8)
        return false;
    if (p < end && (*p == u'E' || *p == u'e'))
        return false;   // an exponent: the general path decides
    const float v = float(double(digits) / pow10[fraction]);
    out = negative ? -v : v;
    return true;
}

}  // namespace

float leadingFloat(QStringView field)
{
    float fast;
    if (fastFloat(field, fast))
        return fast;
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
