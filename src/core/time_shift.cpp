// Reading and writing time shift texts.
#include "core/time_shift.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace crv {

bool timeShiftInRange(double hours)
{
    return std::isfinite(hours) && hours >= minTimeShift && hours <= maxTimeShift;
}

std::optional<double> readTimeShift(const QString& text)
{
    // Read by hand: a timetable of thousands of ports reads one per port.
    // The text is an optional sign, digits with at most one mark among them
    // (digits on at least one side), nothing else but blanks around it.
    const QString t = text.trimmed();
    const qsizetype n = t.size();
    if (n == 0)
        return std::nullopt;
    std::string number;
    number.reserve(size_t(n));
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    int digits = 0;
    bool mark = false;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            number.push_back(char(c));
            ++digits;
        } else if ((c == u'.' || c == u',' || c == u';') && !mark) {
            mark = true;
            number.push_back('.');
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    double v = 0;
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [end, error] = std::from_chars(first, last, v);
    if (error == std::errc::result_out_of_range) {
        bool ok = false;   // too large or too small: as the toolkit reads it
        v = QString::fromLatin1(first, qsizetype(number.size())).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    if (negative)
        v = -v;
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

QString waypointTimeShiftText(double hours)
{
    if (!std::isfinite(hours))
        hours = 0;
    QString s = QString::number(hours, 'f', 4);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.left(6).leftJustified(6, QLatin1Char(' '));
}

}  // namespace crv
