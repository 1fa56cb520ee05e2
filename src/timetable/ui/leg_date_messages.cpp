#include "timetable/ui/leg_date_messages.h"

#include "core/module1_helpers.h"
#include "core/strings.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <initializer_list>

namespace crv {

namespace {

// The message box writes its text in this font.
QFontMetricsF messageMetrics() { return QFontMetricsF(QApplication::font("QMessageBox")); }

// The labels' width: that of the text `reference` as stored (its blanks
// too) and a pixel more, but never less than the widest label and a blank,
// so that no label is cut.
double labelWidth(const QFontMetricsF& m, int reference, std::initializer_list<int> labels)
{
    double width = m.horizontalAdvance(resText(reference));
    for (int id : labels)
        width = std::max(width, m.horizontalAdvance(resText(id).trimmed() + QLatin1Char(' ')));
    return width + 1;
}

QString padded(const QFontMetricsF& m, const QString& text, double width)
{
    return cutToWidth(m, text + QString(80, QLatin1Char(' ')), width, QString());
}

QString portText(const QString& name, int number)
{
    return name.trimmed() + QStringLiteral(" (") + QString::number(number) + QLatin1Char(')');
}

}  // namespace

QString arrivalBeforeDepartureText(const QString& fromPort, int fromNumber, const QString& departure,
                                   const QString& toPort, int toNumber, const QString& arrival)
{
    const QFontMetricsF m = messageMetrics();
    const double width = labelWidth(m, 2251, {2251, 2249});
    const QString from = portText(fromPort, fromNumber), to = portText(toPort, toNumber);
    // The ports' column is a sixth of the screen wide, or as wide as the
    // longer name needs.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ports = std::max(screen ? screen->geometry().width() / 6.0 : 0.0,
                                  std::max(m.horizontalAdvance(from), m.horizontalAdvance(to)) + m.horizontalAdvance(QLatin1Char(' ')));
    return resText(2228) + QStringLiteral("\r\r") + padded(m, resText(2251).trimmed(), width) + padded(m, from, ports)
           + QStringLiteral(" | ") + departure + QLatin1Char('\r') + padded(m, resText(2249).trimmed(), width)
           + padded(m, to, ports) + QStringLiteral(" | ") + arrival;
}

QString departureBeforeArrivalText(const QString& port, int number, const QString& arrival, const QString& departure)
{
    const QFontMetricsF m = messageMetrics();
    const double width = labelWidth(m, 2249, {2247, 2249, 2251});
    return resText(2245) + QStringLiteral("\r\r") + padded(m, resText(2247).trimmed(), width) + portText(port, number)
           + QLatin1Char('\r') + padded(m, resText(2249).trimmed(), width) + arrival + QStringLiteral(" (LT)\r")
           + padded(m, resText(2251).trimmed(), width) + departure + QStringLiteral(" (LT)");
}

}  // namespace crv
