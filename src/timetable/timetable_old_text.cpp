/*
 * Turns the bytes of an old text timetable into a header and a list of legs. Items are pulled
 * strictly in file order: title, description, settings, port count, then one line per port. Each
 * port line is cut by character position and its values are spread over two legs, the arrival
 * going to the leg before and the departure to the port's own. A missing item or a bad whole
 * number throws, which drops the half-built result, whereas an unreadable crossing time is merely
 * left out.
 */
#include "timetable/timetable_old_text.h"

#include "core/failure.h"
#include "core/time_shift.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "timetable/timetable_list_input.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace crv {

namespace {

[[noreturn]] void oldTextFails(const QString& what, const QString& source)
{
    throw Failure(FailureNo::TypeMismatch, what, source);
}

// Characters from..to (1-based, inclusive) of a line; shorter when the line is.
QString columns(const QString& line, int from, int to)
{
    // Columns 41 to 42 become mid(40, 2). A line that ends before the first column gives an empty
    // text, which wholeNumber refuses and utFlag takes as not UT.
    return line.mid(from - 1, to - from + 1);
}

// A whole-number column: it must hold a number that fits 16 bits.
int16_t wholeNumber(const QString& text, const QString& what, const QString& source)
{
    const QString t = text.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        oldTextFails(QStringLiteral("%1 is not a whole number: \"%2\"").arg(what, t), source);
    // The range is tested after rounding, so the cast cannot overflow: 32767.4 becomes 32767 and
    // passes, 32767.5 becomes 32768 and fails. Halves go to the even neighbour, so 2.5 gives 2.
    const double r = roundHalfEven(v);
    if (r < -32768 || r > 32767)
        oldTextFails(QStringLiteral("%1 is out of range: \"%2\"").arg(what, t), source);
    return int16_t(r);
}

int16_t utFlag(const QString& text)
{
    return text.compare(QLatin1String("UT"), Qt::CaseInsensitive) == 0 ? -1 : 0;
}

// The date and time of the crossing as the system locale writes them;
// nothing for a text that is not one.
std::optional<double> localeDateTime(const QString& text)
{
    const QLocale locale = QLocale::system();
    for (const QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat}) {
        QDateTime dt = locale.toDateTime(text, f);
        if (dt.isValid())
            return dateFromDateTime(dt);
        // A date without a time counts as midnight of that day.
        const QDate d = locale.toDate(text, f);
        if (d.isValid())
            return dateFromDateTime(QDateTime(d, QTime(0, 0)));
    }
    // Day-first patterns come last, for a text the system locale cannot read; each must match the
    // whole text.
    for (const char* fmt : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy"}) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(fmt));
        if (dt.isValid())
            return dateFromDateTime(dt);
    }
    return std::nullopt;
}

void readSettingsItem(const QString& item, DocumentHeader& h, const QString& source)
{
    if (item.contains(QLatin1Char(';'))) {
        QString t = item.trimmed();
        // With a closing semicolon the last split field is always empty, so removing it never
        // loses a width: "a:b;492" and "a:b;492;" both leave "a:b" and 492.
        if (!t.endsWith(QLatin1Char(';')))
            t += QLatin1Char(';');
        QStringList fields = t.split(QLatin1Char(';'));
        fields.removeLast();   // the empty text after the final ";"
        // The path and at most 31 widths, so the index i - 1 below stays at 30 or less.
        if (fields.size() > 32)
            oldTextFails(QStringLiteral("too many settings fields"), source);
        const QString& first = fields.front();
        const qsizetype colon = first.indexOf(QLatin1Char(':'));
        // Only the first colon ends the label, so a drive's colon survives: "Tripdatei:C:\x" gives
        // "C:\x".
        h.linkedPath = colon < 0 ? first : first.mid(colon + 1);
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const double r = roundHalfEven(val(fields[i]));
            if (r < -32768 || r > 32767)
                oldTextFails(QStringLiteral("column width out of range"), source);
            h.colWidths[size_t(i - 1)] = int16_t(r);
        }
    } else if (item.left(9).compare(QLatin1String("Tripdatei"), Qt::CaseInsensitive) == 0) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        h.linkedPath = colon < 0 ? QString() : item.mid(colon + 1);
    } else {
        // An item of neither form also drops the link taken over from base; the widths from base
        // stay.
        h.linkedPath.clear();
    }
}

}  // namespace

OldTimetableText parseOldTimetableText(const QByteArray& bytes, const DocumentHeader& base, const QString& source)
{
    ListInputReader in(bytes);
    const auto item = [&](const char* what) {
        std::optional<QString> v = in.next();
        if (!v)
            oldTextFails(QStringLiteral("the file ends before its %1").arg(QLatin1String(what)), source);
        return *v;
    };
    OldTimetableText out;
    DocumentHeader& h = out.header;
    // Copied before any item is read, so that what the file does carry overwrites it.
    h = base;
    h.title = item("title").leftJustified(30, QLatin1Char(' '), true);
    h.description = item("description");
    readSettingsItem(item("settings"), h, source);
    const int16_t count = wholeNumber(item("port count"), QStringLiteral("The port count"), source);
    if (count < 1)
        oldTextFails(QStringLiteral("port count below 1"), source);
    h.count = count;
    std::vector<ScheduleLeg>& legs = out.legs;
    // Legs count from 1 and index 0 stays unused. The reservation is capped and the list grows
    // line by line, so a wrong count in a short file does not claim the memory up front.
    legs.reserve(size_t(std::min<int>(count, 4096)) + 1);
    legs.assign(2, ScheduleLeg{});
    for (int i = 1; i <= count; ++i) {
        const QString line = item("port lines");
        if (size_t(i) >= legs.size())
            legs.resize(size_t(i) + 1);
        // Taken after the resize, which may move the legs and would leave an earlier reference
        // dangling.
        ScheduleLeg& leg = legs[size_t(i)];
        leg.portNumber = wholeNumber(columns(line, 1, 5), QStringLiteral("The port number"), source);
        leg.portName = columns(line, 6, 35).trimmed();
        const QString shift = columns(line, 36, 40).trimmed();
        leg.timeShift = float(readTimeShift(shift).value_or(val(shift)));
        leg.option = columns(line, 180, 182).leftJustified(3, QLatin1Char(' '), true);
        if (i > 1) {
            ScheduleLeg& prev = legs[size_t(i - 1)];
            leg.legDist = float(wholeNumber(columns(line, 87, 93), QStringLiteral("The distance"), source));
            prev.arrDay = wholeNumber(columns(line, 41, 42), QStringLiteral("The arrival day"), source);
            prev.arrMonth = wholeNumber(columns(line, 44, 45), QStringLiteral("The arrival month"), source);
            prev.arrYear = wholeNumber(columns(line, 47, 50), QStringLiteral("The arrival year"), source);
            prev.arrHour = wholeNumber(columns(line, 52, 53), QStringLiteral("The arrival hour"), source);
            prev.arrMinute = wholeNumber(columns(line, 55, 56), QStringLiteral("The arrival minute"), source);
            prev.depUT = utFlag(columns(line, 58, 59));
            prev.sailHours = float(val(columns(line, 109, 115).trimmed()));
            prev.arrWait = float(val(columns(line, 119, 128).trimmed()));
        }
        // The last port has no departure, so these columns may be blank there; with one port
        // neither block runs.
        if (i < count) {
            leg.meanSpeed = float(val(columns(line, 95, 101).trimmed()));
            leg.tripSpeed = float(val(columns(line, 102, 107).trimmed()));
            leg.depDay = wholeNumber(columns(line, 64, 65), QStringLiteral("The departure day"), source);
            leg.depMonth = wholeNumber(columns(line, 67, 68), QStringLiteral("The departure month"), source);
            leg.depYear = wholeNumber(columns(line, 70, 73), QStringLiteral("The departure year"), source);
            leg.depHour = wholeNumber(columns(line, 75, 76), QStringLiteral("The departure hour"), source);
            leg.depMinute = wholeNumber(columns(line, 78, 79), QStringLiteral("The departure minute"), source);
            leg.arrUT = utFlag(columns(line, 81, 82));
            leg.depWait = float(val(columns(line, 129, 138).trimmed()));
            const double crossing = roundHalfEven(val(columns(line, 140, 147).trimmed()));
            // Clamped first because casting a double outside the 32-bit range is undefined.
            leg.dateLineDist = int32_t(std::clamp(crossing, -2147483648.0, 2147483647.0));
            const QString when = columns(line, 149, 177).trimmed();
            // A crossing that rounds to 0 counts as none, and its time is ignored.
            if (!when.isEmpty() && leg.dateLineDist != 0) {
                if (const auto d = localeDateTime(when))
                    leg.dateLineTime = *d;
            }
            leg.calculated = columns(line, 117, 117).compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 ? -1 : 0;
            leg.arrivalMode = columns(line, 179, 179).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ? -1 : 0;
        }
    }
    return out;
}

}  // namespace crv
