// Reading and writing time shift texts.
#include "core/time_shift.h"

#include <QRegularExpression>
#include <cmath>

namespace crv {

bool timeShiftInRange(double hours)
{
    return std::isfinite(hours) && hours >= minTimeShift && hours <= maxTimeShift;
}

std::optional<double> readTimeShift(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,;]\\d*)?|[.,;]\\d+)$"));
    QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.replace(QLatin1Char(';'), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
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
