#include "trip/waypoint_line.h"

#include "trip/trip_number_form.h"

namespace crv {

QString fileText(const QString& text)
{
    QString s = text;
    for (QChar& c : s) {
        if (c == u',')
            c = u';';
        else if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return s;
}

void appendWaypointLine(QString& out, const TripWaypoint& wp)
{
    const QLatin1Char comma(',');
    appendBlankNumber(out, int(wp.number));
    out += comma;
    appendPlainNumber(out, wp.kind);
    out += comma;
    out += fileText(wp.name);
    out += comma;
    // Always the 6 characters, padding blanks included.
    out += fileText(wp.timeShift.left(6).leftJustified(6, u' '));
    out += comma;
    for (float v : {wp.lon, wp.lat, wp.cumDist, wp.speed, wp.meRate, wp.fuelUsed, wp.fuelStock,
                    wp.rateDist, wp.bunker, wp.portDist, wp.meFuel, wp.aeFuel, wp.aeRate,
                    wp.portFuel}) {
        appendBlankNumber(out, v);
        out += comma;
    }
}

QString formatWaypointLine(const TripWaypoint& wp)
{
    QString s;
    s.reserve(160);
    appendWaypointLine(s, wp);
    return s;
}

TripWaypoint parseWaypointLine(QStringView line)
{
    TripWaypoint wp;
    wp.timeShift = QStringLiteral("      ");
    float* floats[] = {&wp.lon, &wp.lat, &wp.cumDist, &wp.speed, &wp.meRate, &wp.fuelUsed,
                       &wp.fuelStock, &wp.rateDist, &wp.bunker, &wp.portDist, &wp.meFuel,
                       &wp.aeFuel, &wp.aeRate, &wp.portFuel};
    // Fields are the texts before each comma; a last text without a comma
    // counts as a field too (the missing trailing comma is tolerated).
    qsizetype start = 0;
    int field = 1;
    const qsizetype n = line.size();
    while (start <= n && field <= 18) {
        qsizetype end = line.indexOf(u',', start);
        if (end < 0) {
            end = n;
            if (line.mid(start).trimmed().isEmpty())
                break;
        }
        QStringView f = line.mid(start, end - start);
        switch (field) {
        case 1: wp.number = leadingInt16(f); break;
        case 2: wp.kind = leadingInt16(f); break;
        case 3: wp.name = f.toString(); break;
        case 4: wp.setTimeShift(f.toString()); break;
        default: *floats[field - 5] = leadingFloat(f); break;
        }
        ++field;
        start = end + 1;
    }
    if (wp.rateDist == 0)
        wp.rateDist = 1;
    return wp;
}

namespace {
// Characters from..to (1-based, inclusive) of the line, as far as it goes.
QStringView columns(QStringView line, int from, int to)
{
    if (from > line.size())
        return {};
    return line.mid(from - 1, qMin<qsizetype>(to, line.size()) - from + 1);
}
}  // namespace

TripWaypoint parseOldWaypointLine(QStringView line)
{
    TripWaypoint wp;
    wp.number = leadingInt16(columns(line, 1, 6));
    QStringView k = columns(line, 8, 8);
    QChar c = k.isEmpty() ? QChar(u' ') : k[0].toLower();
    wp.kind = c == u'x' ? 1 : c == u'h' ? 2 : c == u'a' ? 3 : c == u'd' ? 4 : 0;
    wp.name = columns(line, 10, 39).toString();
    wp.lon = leadingFloat(columns(line, 40, 49));
    wp.lat = leadingFloat(columns(line, 50, 59));
    wp.cumDist = leadingFloat(columns(line, 60, 66));
    wp.speed = leadingFloat(columns(line, 68, 72));
    wp.setTimeShift(columns(line, 74, 79).toString());
    wp.meRate = leadingFloat(columns(line, 80, 87));
    wp.fuelUsed = leadingFloat(columns(line, 88, 95));
    wp.fuelStock = leadingFloat(columns(line, 96, 103));
    wp.rateDist = leadingFloat(columns(line, 104, 111));
    if (wp.rateDist == 0)
        wp.rateDist = 1;
    return wp;
}

void restoreTimeShiftComma(QString& timeShift)
{
    qsizetype i = timeShift.indexOf(u';');
    if (i > 0)
        timeShift[i] = u',';
}

}  // namespace crv
