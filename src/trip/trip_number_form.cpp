#include "trip/trip_number_form.h"

#include "core/vb_numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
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

// Exact powers of ten.
constexpr double pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// Writes n (an integer below 10^9) as a decimal of k places: "0.000ddd"
// when it has no more digits than places.
int writeDecimal(char* p, bool negative, double n, int k)
{
    char* q = p;
    if (negative)
        *q++ = '-';
    if (n < pow10[k]) {   // no more digits than places
        *q++ = '0';
        if (k == 0)
            return int(q - p);
        *q++ = '.';
        char* digits = q;
        const int len = int(std::to_chars(q, q + 16, (unsigned long long)(n)).ptr - digits);
        // Zeros in front of the digits up to k places.
        std::memmove(digits + (k - len), digits, size_t(len));
        std::memset(digits, '0', size_t(k - len));
        return int(digits + k - p);
    }
    q = std::to_chars(q, q + 16, (unsigned long long)(n)).ptr;
    if (k > 0) {
        // The point before the last k digits.
        for (char* x = q; x > q - k; --x)
            *x = x[-1];
        q[-k] = '.';
        ++q;
    }
    return int(q - p);
}

// The shortest fixed decimals of a float of ordinary size, as
// std::to_chars writes them, found without its general search: the fewest
// decimal places k (0 to 8) for which the nearest decimal n / 10^k reads back
// as v. The digits and the power of ten are exact doubles and n has at most
// 9 digits, so reading it back through one division is correctly rounded
// (see fastFloat below). Returns the length written, 0 when this path does
// not settle the value (a tie, too many digits) and the general one must.
//
// A decimal that reads back as v keeps doing so with more places, so the
// search starts where the float's precision says the answer lies (about
// 7 significant digits) and walks from there: up when that fails, else down
// one place; only a value with fewer digits (12.5, 24) walks on from 0.
int shortFixedForm(char* p, float v)
{
    const double a = std::fabs(double(v));
    double n = 0;
    // 1: the nearest decimal of k places reads back as v; 0: it does not;
    // -1: this path cannot tell.
    const auto trial = [&](int k) {
        const double x = a * pow10[k];   // exact: 24 by at most 27 bits
        if (x >= 1e9)
            return -1;
        n = (x + 0x1p52) - 0x1p52;   // the nearest integer, halves to even
        if (std::fabs(x - n) == 0.5)
            return -1;
        return float(n / pow10[k]) == float(a) ? 1 : 0;
    };
    const bool negative = std::signbit(v);
    if (a == 0)
        return writeDecimal(p, negative, 0, 0);
    const int binaryExponent = int(std::bit_cast<uint32_t>(float(a)) >> 23) - 127;
    // Decimal places of about 24 significant bits: (23 - e) * log10(2).
    const int guess = std::clamp(((23 - binaryExponent) * 78913) >> 18, 0, 8);
    int r = trial(guess);
    if (r < 0)
        return 0;
    if (r == 0) {
        for (int k = guess + 1; k <= 8; ++k) {
            r = trial(k);
            if (r != 0)
                return r > 0 ? writeDecimal(p, negative, n, k) : 0;
        }
        return 0;
    }
    if (guess == 0)
        return writeDecimal(p, negative, n, 0);
    const double atGuess = n;
    r = trial(guess - 1);
    if (r <= 0)
        return r == 0 ? writeDecimal(p, negative, atGuess, guess) : 0;
    for (int k = 0; k < guess; ++k) {
        r = trial(k);
        if (r != 0)
            return r > 0 ? writeDecimal(p, negative, n, k) : 0;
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
