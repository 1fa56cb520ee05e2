#include "trip/waypoint_line.h"

#include "core/record_codec.h"
#include "trip/trip_number_form.h"

#include <algorithm>
#include <bit>

namespace crv {

namespace {
// Control characters other than the tab; the reader refuses some of them
// (NUL) and splits lines at others.
bool isBlankedControl(QChar c) { return c.unicode() < 0x20 && c != u'\t'; }
}  // namespace

QString fileText(const QString& text)
{
    bool clean = true;
    for (QChar c : text)
        clean = clean && c != u',' && !isBlankedControl(c);
    if (clean)
        return text;
    QString s = text;
    for (QChar& c : s) {
        if (c == u',')
            c = u';';
        else if (isBlankedControl(c))
            c = u' ';
    }
    return s;
}

QString fileTextKeepingCommas(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        if (isBlankedControl(c))
            c = u' ';
    return s;
}

namespace {

// The line into a text (undo entries) or into file bytes (the writer).
void putText(QString& out, const QString& text) { out += fileText(text); }
void putText(ByteSink& out, const QString& text)
{
    // Plain ASCII texts (nearly all) go in as they are.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u == u',' || u < 0x20) {
            out.putText(fileText(text));
            return;
        }
    }
    char* p = out.room(text.size());
    for (QChar c : text)
        *p++ = char(c.unicode());
    out.commit(text.size());
}
void noteText(QString&, const QString&) {}
void noteText(ByteSink& out, const QString& text) { out.noteText(text); }
void putComma(QString& out) { out += QLatin1Char(','); }
void putComma(ByteSink& out) { out.put(','); }

void putNumber(QString& out, float v, WaypointNumberTexts*, int) { appendBlankNumber(out, v); }
void putNumber(ByteSink& out, float v, WaypointNumberTexts* last, int column)
{
    if (!last) {
        appendBlankNumber(out, v);
        return;
    }
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    uint8_t& size = last->size[column];
    if (size > 0 && last->bits[column] == bits) {
        const qsizetype at = out.size();
        out.repeat(last->at[column], size);
        last->at[column] = at;
        return;
    }
    const qsizetype at = out.size();
    appendBlankNumber(out, v);
    last->bits[column] = bits;
    last->at[column] = at;
    size = uint8_t(std::min<qsizetype>(out.size() - at, 255));
}

template <class Out>
void emitWaypointLine(Out& out, const TripWaypoint& wp, WaypointNumberTexts* last = nullptr)
{
    appendBlankNumber(out, int(wp.number));
    putComma(out);
    appendPlainNumber(out, wp.kind);
    putComma(out);
    putText(out, wp.name);
    putComma(out);
    // Always the 6 characters, padding blanks included; the characters cut
    // off count for the file's encoding all the same.
    if (wp.timeShift.size() == 6) {
        putText(out, wp.timeShift);
    } else {
        noteText(out, wp.timeShift);
        putText(out, wp.timeShift.left(6).leftJustified(6, u' '));
    }
    putComma(out);
    int column = 0;
    for (float v : {wp.lon, wp.lat, wp.cumDist, wp.speed, wp.meRate, wp.fuelUsed, wp.fuelStock, wp.rateDist,
                    wp.bunker, wp.portDist, wp.meFuel, wp.aeFuel, wp.aeRate, wp.portFuel}) {
        putNumber(out, v, last, column++);
        putComma(out);
    }
}

}  // namespace

void appendWaypointLine(QString& out, const TripWaypoint& wp) { emitWaypointLine(out, wp); }
void appendWaypointLine(ByteSink& out, const TripWaypoint& wp) { emitWaypointLine(out, wp); }
void appendWaypointLine(ByteSink& out, const TripWaypoint& wp, WaypointNumberTexts& last)
{
    emitWaypointLine(out, wp, &last);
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
    const QChar* chars = line.data();
    while (start <= n && field <= 18) {
        // (The fields are a few characters each: a plain look for the comma
        // costs less than a general search started for each.)
        qsizetype end = start;
        while (end < n && chars[end] != u',')
            ++end;
        if (end == n) {
            if (line.mid(start).trimmed().isEmpty())
                break;
        }
        QStringView f = line.mid(start, end - start);
        switch (field) {
        case 1: wp.number = leadingInt16(f); break;
        case 2: wp.kind = leadingInt16(f); break;
        case 3: wp.name = f.toString(); break;
        case 4: {
            // Left-aligned into exactly 6 characters.
            QString ts(6, u' ');
            const qsizetype n = qMin<qsizetype>(6, f.size());
            for (qsizetype i = 0; i < n; ++i)
                ts[i] = f[i];
            wp.timeShift = std::move(ts);
            break;
        }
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
