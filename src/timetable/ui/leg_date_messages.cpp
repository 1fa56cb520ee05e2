/*
 * Builds the two leg date messages as RTF text and hands them to the program's message dialog.
 * Each builder measures its labels and ports in the dialog's font, turns the widths into tab
 * stops, and joins a heading with lines that share those stops. The caller passes dates already
 * formatted, and the finished text goes to showLegDateMessage as it is.
 */
#include "timetable/ui/leg_date_messages.h"

#include "core/message.h"
#include "core/rtf.h"
#include "core/strings.h"
#include "core/twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// The message dialog writes in Arial 9 points.
QFontMetricsF messageMetrics()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9);
    return QFontMetricsF(f);
}

// Where the column after `texts` starts, `from` twips in: past the widest
// of them and three blanks.
int columnAfter(const QFontMetricsF& m, int from, const QStringList& texts)
{
    double widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, m.horizontalAdvance(t));
    // Rounding up before the conversion keeps a fraction of a pixel from being lost: a widest text
    // of 60.2 and blanks of 2.5 give 67.7, so 68 pixels are converted and added to `from`.
    return from + pixelsToTwips(int(std::ceil(widest + 3 * m.horizontalAdvance(QLatin1Char(' ')))));
}

QString portText(const QString& name, int number)
{
    return name.trimmed() + QStringLiteral(" (") + QString::number(number) + QLatin1Char(')');
}

// One line of columns: its tab stops, then its cells apart by tabs (the
// lines are joined by paragraph ends).
QString columnsLine(const QList<int>& stops, const QStringList& cells)
{
    // \pard clears the tab stops of the paragraph before, so each line has to state its own. Stops
    // 900 and 2400 with cells a, b, c give "\pard\tx900\tx2400 a\tab b\tab c".
    QString line = QStringLiteral("\\pard");
    for (int stop : stops)
        line += QStringLiteral("\\tx") + QString::number(stop);
    // This blank ends the last control word and is not shown; without it a cell that begins with a
    // digit would run into the stop's number.
    line += QLatin1Char(' ');
    for (qsizetype i = 0; i < cells.size(); ++i)
        line += (i ? QStringLiteral("\\tab ") : QString()) + rtfEscape(cells[i]);
    return line;
}

QString heading(int id) { return QStringLiteral("\\pard ") + rtfEscape(resText(id).trimmed()) + QStringLiteral("\\par \\par "); }

}  // namespace

QString arrivalBeforeDepartureText(const QString& fromPort, int fromNumber, const QString& departure,
                                   const QString& toPort, int toNumber, const QString& arrival)
{
    const QFontMetricsF m = messageMetrics();
    const QString departureLabel = resText(2251).trimmed(), arrivalLabel = resText(2249).trimmed();
    const QString from = portText(fromPort, fromNumber), to = portText(toPort, toNumber);
    const int ports = columnAfter(m, 0, {departureLabel, arrivalLabel});
    // The second stop is measured from the first, so `ports` must be known before it. The dates
    // come last and need no stop after them.
    const int dates = columnAfter(m, ports, {from, to});
    return heading(2228) + columnsLine({ports, dates}, {departureLabel, from, QStringLiteral("| ") + departure})
           + QStringLiteral("\\par ") + columnsLine({ports, dates}, {arrivalLabel, to, QStringLiteral("| ") + arrival});
}

QString departureBeforeArrivalText(const QString& port, int number, const QString& arrival, const QString& departure)
{
    const QFontMetricsF m = messageMetrics();
    const QString portLabel = resText(2247).trimmed(), arrivalLabel = resText(2249).trimmed(),
                  departureLabel = resText(2251).trimmed();
    const int values = columnAfter(m, 0, {portLabel, arrivalLabel, departureLabel});
    return heading(2245) + columnsLine({values}, {portLabel, portText(port, number)}) + QStringLiteral("\\par ")
           + columnsLine({values}, {arrivalLabel, arrival + QStringLiteral(" (LT)")}) + QStringLiteral("\\par ")
           + columnsLine({values}, {departureLabel, departure + QStringLiteral(" (LT)")});
}

void showLegDateMessage(const QString& text)
{
    showMessage(text, QStringLiteral("OO"), QString(), QString(), resText(2253), 0, QStringLiteral("0"), 1);
}

}  // namespace crv
