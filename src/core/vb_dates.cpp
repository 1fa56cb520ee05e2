/*
 * Date values pass through one hub here: dateToMsecs lays them on a straight line of milliseconds,
 * shifts and splits are done there in integers, and msecsToDate folds the result back into a day
 * count with a fraction. The detour matters before 30 December 1899, where the fraction of a value
 * counts against its sign. Spans in hours are cut to whole minutes with a tolerance that absorbs
 * float noise. For display, locale formats are rewritten into the program's mask letters, and
 * formatDate walks such a mask over fields rounded to the second. The functions keep no state
 * between calls; programWeekdayName reads the global languageOffset.
 */
#include "core/vb_dates.h"

#include "core/strings.h"
#include "core/vb_numbers.h"

#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace crv {

namespace {

constexpr int64_t msPerDay = 86400000;
// At this limit the time line reaches 8.64e15 ms, which fits an int64_t and is still below 2^53,
// so a double holds it exactly.
constexpr double maxDays = 1.0e8;  // far beyond any date the program can show

const QDate& epoch()
{
    static const QDate d(1899, 12, 30);
    return d;
}

// Division rounding down instead of toward zero, so that for a positive b the remainder a - q * b
// is never negative. One millisecond before the epoch is thus day -1 with 86399999 ms left, where
// plain division would give day 0.
int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The date's day and time of day, rounded to the second as the date fields
// are shown.
struct Fields {
    QDate date;
    QTime time;
};

Fields fieldsOf(double date)
{
    int64_t ms = dateToMsecs(date);
    // Adding half a second before rounding down can carry into the next day: 23:59:59.6 becomes
    // 00:00:00 of the day after. The day is therefore split off only after the rounding.
    ms = floorDiv(ms + 500, 1000) * 1000;
    const int64_t day = floorDiv(ms, msPerDay);
    const int64_t t = ms - day * msPerDay;
    return {epoch().addDays(day), QTime::fromMSecsSinceStartOfDay(int(t))};
}

QString twoDigits(int v)
{
    if (v >= 0 && v < 100) {
        const QChar digits[2] = {QLatin1Char(char('0' + v / 10)), QLatin1Char(char('0' + v % 10))};
        return QString(digits, 2);
    }
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// A Qt date or time format in the program's mask letters, lower case:
// "M" month becomes "m", "m" minute becomes "n", "AP" becomes "am/pm";
// milliseconds and the time zone are dropped; quoted literals stay quoted.
QString maskFromQtFormat(const QString& qt)
{
    QString out;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        if (c == QLatin1Char('\'')) {
            // A quote that is never closed takes the rest of the format as literal text.
            const qsizetype end = qt.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? qt.size() : end;
            const QString lit = qt.mid(i + 1, stop - i - 1);
            if (!lit.isEmpty())
                out += QLatin1Char('"') + lit + QLatin1Char('"');
            i = stop;
        } else if (c == QLatin1Char('M')) {
            // Months and minutes differ only by case in Qt's format, so they must be told apart
            // here, before the case is lost.
            out += QLatin1Char('m');
        } else if (c == QLatin1Char('m')) {
            out += QLatin1Char('n');
        } else if (c == QLatin1Char('H') || c == QLatin1Char('h')) {
            out += QLatin1Char('h');
        } else if ((c == QLatin1Char('A') || c == QLatin1Char('a'))) {
            if (i + 1 < qt.size() && (qt[i + 1] == QLatin1Char('P') || qt[i + 1] == QLatin1Char('p')))
                ++i;
            out += QStringLiteral("am/pm");
        } else if (c == QLatin1Char('z') || c == QLatin1Char('t')) {
            // milliseconds and zone are not shown
        } else {
            out += c.toLower();
        }
    }
    // A dropped zone leaves its blank behind: "HH:mm:ss t" has become "hh:nn:ss " by now.
    return trimBlanks(out);
}

// The letter must be given in lower case, since the mask's characters are lowered for the
// comparison. Quoted literals stay whole, and separators next to a removed letter remain for
// trimFormatMask to cut.
QString removeLetter(QString mask, QChar letter)
{
    QString out;
    bool quoted = false;
    for (QChar c : mask) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c.toLower() == letter)
            continue;
        out += c;
    }
    return out;
}

}  // namespace

int64_t dateToMsecs(double date)
{
    // NaN and infinities read as the epoch itself; the clamp after this keeps the integer
    // conversion in range.
    if (!std::isfinite(date))
        return 0;
    date = std::clamp(date, -maxDays, maxDays);
    const double day = std::trunc(date);
    // The time counts forward from midnight whatever the sign: -1.25 gives day -1 and 0.25, so
    // -86400000 + 21600000 = -64800000 ms. Values between -1 and 0 have day 0, so -0.25 and 0.25
    // are the same moment.
    const double frac = std::fabs(date - day);
    return int64_t(day) * msPerDay + std::llround(frac * double(msPerDay));
}

double msecsToDate(int64_t msecs)
{
    const int64_t day = floorDiv(msecs, msPerDay);
    const double t = double(msecs - day * msPerDay) / double(msPerDay);
    // Undoes the sign convention: -64800000 ms is day -1 with 0.25 of a day left, written -1 -
    // 0.25 = -1.25.
    return day >= 0 ? double(day) + t : double(day) - t;
}

double dateFromDateTime(const QDateTime& dt)
{
    // An invalid QDateTime gives 0, the same value as midnight of 30 December 1899.
    if (!dt.isValid())
        return 0;
    const int64_t days = epoch().daysTo(dt.date());
    return msecsToDate(days * msPerDay + dt.time().msecsSinceStartOfDay());
}

QDateTime dateTimeFromDate(double date)
{
    const int64_t ms = dateToMsecs(date);
    const int64_t day = floorDiv(ms, msPerDay);
    // UTC has no clock changes, so no wall-clock time falls into a skipped hour. Milliseconds are
    // kept here, unlike in fieldsOf.
    return QDateTime(epoch().addDays(day), QTime::fromMSecsSinceStartOfDay(int(ms - day * msPerDay)), Qt::UTC);
}

namespace {

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar,
// counted by arithmetic alone (years numbered from 1 as the toolkit's are,
// so only for years 1 and later, where the two agree).
int64_t civilDays(int64_t y, int m, int d)
{
    // The year is counted from March, so that a leap day comes last and January and February
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // (153 * k + 2) / 5 gives the days before the k-th month after March: 0, 31, 61, 92 and so on.
    const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // A 400-year era has 146097 days. For 1 January 1970 the year is 1969: era 4, year of era 369,
    // day of year 306, day of era 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

double dateSerial(int year, int month, int day)
{
    // The century is chosen before the month carry and not again after it: year 99 with month 13
    // is January 2000, while year 100 with month 0 is December of the year 99.
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    const int m0 = month - 1;
    // For (0, 0, 0) the year is 2000 by now and m0 is -1, so the carry is -1 and the month 12 of
    // 1999. Day 0 then steps back from 1 December to 30 November, 36494.
    const int yearCarry = int(floorDiv(m0, 12));
    year += yearCarry;
    const int m = m0 - yearCarry * 12 + 1;
    // The common years by arithmetic: timetables and fuel tables ask for
    // every leg's instants again and again.
    constexpr int64_t epochDays = 25569;   // 30 December 1899 to 1 January 1970
    if (year >= 1 && year <= 9999)
        return double(civilDays(year, m, 1) + epochDays + int64_t(day) - 1);
    // Years outside 1 to 9999 go through QDate. It has no year 0, so a carry that lands there
    // returns 0.
    const QDate first(year, m, 1);
    if (!first.isValid())
        return 0;
    return double(epoch().daysTo(first.addDays(int64_t(day) - 1)));
}

double timeSerial(int hour, int minute, int second)
{
    return (double(hour) * 3600.0 + double(minute) * 60.0 + double(second)) / 86400.0;
}

double dateTimeSerial(int year, int month, int day, int hour, int minute, int second)
{
    // For 29 December 1899, 06:00, this is -86400000 + 21600000 ms, hence -1.25; adding the
    // fraction to -1 would give -0.75, which is 18:00 of the next day.
    return msecsToDate(dateToMsecs(dateSerial(year, month, day)) +
                       (int64_t(hour) * 3600 + int64_t(minute) * 60 + int64_t(second)) * 1000);
}

// These getters share the rounding of fieldsOf, so they agree with one another and with
// formatDate: 11:59:59.7 reads as 12, 0 and 0.
int dateYear(double date) { return fieldsOf(date).date.year(); }
int dateMonth(double date) { return fieldsOf(date).date.month(); }
int dateDay(double date) { return fieldsOf(date).date.day(); }
int dateHour(double date) { return fieldsOf(date).time.hour(); }
int dateMinute(double date) { return fieldsOf(date).time.minute(); }
int dateSecond(double date) { return fieldsOf(date).time.second(); }

double dateOnly(double date)
{
    // Not rounded to the second first: 23:59:59.6 keeps its own day here, while dateDay already
    // gives the next one.
    return double(floorDiv(dateToMsecs(date), msPerDay));
}

// The shift happens on the time line, so it runs forward before the epoch too: -1.25 plus 6 hours
// is -1.5, 12:00 of the same day. The count times its unit must fit an int64_t.
double addDays(double date, int64_t days) { return msecsToDate(dateToMsecs(date) + days * msPerDay); }
double addHours(double date, int64_t hours) { return msecsToDate(dateToMsecs(date) + hours * 3600000); }
double addMinutes(double date, int64_t minutes) { return msecsToDate(dateToMsecs(date) + minutes * 60000); }
double addSeconds(double date, int64_t seconds) { return msecsToDate(dateToMsecs(date) + seconds * 1000); }

namespace {
// How far below a whole minute a span may fall and still count as that
// minute. A span kept as a Single holds its hours to 24 bits: it may lie
// below its minute by up to its length x 2^-24, a few times that when it is
// the sum of Singles (a leg's sailing time and waits), so the allowance
// grows with the span: 2^-21 of it, at least a thousandth of a minute (the
// noise of short spans), at most half a minute, beyond which a Single holds
// no whole minutes anyway. A span of 3000 h is allowed 0.09 min.
double minuteTolerance(double spanMinutes)
{
    // The lower bound holds up to about 35 hours, the upper one from about 17476 hours on.
    return std::clamp(std::fabs(spanMinutes) * 0x1p-21, 1e-3, 0.5);
}
}  // namespace

int spanMinutes(double spanHours)
{
    if (!std::isfinite(spanHours))
        return 0;
    const double minutes = (spanHours - std::trunc(spanHours)) * 60.0;
    // The tolerance follows the whole span, since the noise in the fraction does. The result can
    // reach 60: 12.99999 h leaves 59.9994 min, plus 0.001 is cut to 60, and addSpanHours then
    // lands on 13 h.
    return int(std::trunc(minutes + std::copysign(minuteTolerance(spanHours * 60.0), minutes)));
}

long long spanWholeMinutes(double spanHours)
{
    if (!std::isfinite(spanHours) || std::fabs(spanHours) > 1e9)
        return 0;
    const double all = std::fabs(spanHours) * 60.0;
    // Working on the magnitude makes the cut go toward zero for both signs. A Single's 512 h 5 min
    // is about 30724.998 min; the allowance of 0.015 lifts it over 30725.
    const long long minutes = (long long)(all + minuteTolerance(all));
    return spanHours < 0 ? -minutes : minutes;
}

double shownSpanHours(double spanHours) { return double(spanWholeMinutes(spanHours)) / 60.0; }

double addSpanHours(double date, double spanHours)
{
    if (!std::isfinite(spanHours))
        return date;
    // Keeps the conversion to whole hours and the millisecond product in addHours within an
    // int64_t.
    spanHours = std::clamp(spanHours, -maxDays * 24, maxDays * 24);
    const double whole = std::trunc(spanHours);
    return addMinutes(addHours(date, int64_t(whole)), spanMinutes(spanHours));
}

QString formatDate(double date, const QString& mask, const QLocale& locale)
{
    const Fields f = fieldsOf(date);
    const QDate& d = f.date;
    const QTime& t = f.time;
    // One am/pm marker puts the hours of the whole mask on the 12-hour clock, even those written
    // before it, so it is looked up ahead of the walk.
    const bool ampm = mask.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    QString out;
    out.reserve(mask.size() + 16);
    // Literals and separators leave this flag alone, which is how the "mm" of "hh:mm" is still a
    // minute after the colon; another field clears it.
    bool afterHour = false;  // an "m" right after an hour is a minute
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = mask.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            out += mask.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            out += mask[i + 1];
            i += 2;
            continue;
        }
        // Must be tested before the letter runs, or the "m" in the marker would be taken for a
        // month. The case of its first letter decides the case of the output.
        if (ampm && QStringView(mask).mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            const bool upper = mask[i].isUpper();
            const QString s = t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            out += upper ? s.toUpper() : s;
            i += 5;
            afterHour = false;
            continue;
        }
        const QChar lc = c.toLower();
        // strchr also finds the terminating zero of its string, so a null character has to be
        // excluded explicitly to be copied like other non-mask characters.
        if (lc.unicode() > 0x7F || !std::strchr("dmyhns", lc.toLatin1()) || lc.unicode() == 0) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == lc)
            ++run;
        i += run;
        switch (lc.toLatin1()) {
        case 'd':
            // Five or more letters stand for the locale's whole short date, written by a nested
            // call.
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += twoDigits(d.day());
            else if (run == 3) out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (run == 4) out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else out += formatDate(date, shortDateMask(locale), locale);
            afterHour = false;
            break;
        case 'm':
            if (afterHour && run <= 2) {
                out += run == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            } else if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += twoDigits(d.month());
            else if (run == 3) out += locale.monthName(d.month(), QLocale::ShortFormat);
            else out += locale.monthName(d.month(), QLocale::LongFormat);
            afterHour = false;
            break;
        case 'y':
            // Three letters give the two-digit year followed by the day of the year: 5 February
            // 2024 is "2436". The double remainder keeps the two digits from going negative for
            // years before 1.
            if (run == 1) out += QString::number(d.dayOfYear());
            else if (run == 2 || run == 3) out += twoDigits(((d.year() % 100) + 100) % 100);
            else out += QString::number(d.year());
            if (run == 3) out += QString::number(d.dayOfYear());
            afterHour = false;
            break;
        case 'h': {
            int h = t.hour();
            if (ampm) {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                h %= 12;
                if (h == 0) h = 12;
            }
            out += run == 1 ? QString::number(h) : twoDigits(h);
            afterHour = true;
            break;
        }
        case 'n':
            out += run == 1 ? QString::number(t.minute()) : twoDigits(t.minute());
            afterHour = false;
            break;
        case 's':
            out += run == 1 ? QString::number(t.second()) : twoDigits(t.second());
            afterHour = false;
            break;
        default: break;
        }
    }
    return out;
}

QString programWeekdayName(double date)
{
    static const char* const german[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    static const char* const english[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // QDate numbers the days from Monday as 1 and returns 0 for an invalid date, which ends in an
    // empty name.
    const int day = fieldsOf(date).date.dayOfWeek();
    if (day < 1 || day > 7)
        return {};
    return QString::fromLatin1((languageOffset == 0 ? german : english)[day - 1]);
}

QString formatGeneralDate(double date, const QLocale& locale)
{
    // The same rounding as in fieldsOf, so the choice of parts fits the text: a value 0.4 s before
    // midnight counts as the next day without a time. Day 0 counts as having no date, so 0 itself
    // shows as a bare midnight time.
    const int64_t ms = floorDiv(dateToMsecs(date) + 500, 1000) * 1000;
    const bool hasDate = floorDiv(ms, msPerDay) != 0;
    const bool hasTime = ms - floorDiv(ms, msPerDay) * msPerDay != 0;
    if (hasDate && !hasTime)
        return formatDate(date, shortDateMask(locale), locale);
    if (!hasDate)
        return formatDate(date, longTimeMask(locale), locale);
    return formatDate(date, shortDateMask(locale) + QLatin1Char(' ') + longTimeMask(locale), locale);
}

QString shortDateMask(const QLocale& locale)
{
    QString m = maskFromQtFormat(locale.dateFormat(QLocale::ShortFormat));
    // Two-digit years are widened to four, so that dates stay unambiguous.
    const qsizetype y = m.indexOf(QLatin1String("yy"));
    // "dd.mm.yy" becomes "dd.mm.yyyy"; a year already longer than two letters is left as it is.
    if (y >= 0 && m.mid(y, 3) != QLatin1String("yyy"))
        m.insert(y, QLatin1String("yy"));
    return m;
}

QString longDateMask(const QLocale& locale)
{
    return maskFromQtFormat(locale.dateFormat(QLocale::LongFormat));
}

QString dayMonthMask(const QLocale& locale)
{
    // A closing point or slash is kept, other separators are not: "dd.mm.yyyy" gives "dd.mm.", and
    // "yyyy-mm-dd" gives "mm-dd".
    return trimFormatMask(removeLetter(shortDateMask(locale), QLatin1Char('y')), QStringLiteral("dm"),
                          QStringLiteral("dm./"));
}

QString timeMask(const QLocale& locale)
{
    // Cutting back to the last h or n also removes an am/pm marker, so "h:nn:ss am/pm" becomes
    // "h:nn" and formatDate shows 24-hour times with it.
    return trimFormatMask(removeLetter(longTimeMask(locale), QLatin1Char('s')), QStringLiteral("hn"),
                          QStringLiteral("hn"));
}

QString longTimeMask(const QLocale& locale)
{
    return maskFromQtFormat(locale.timeFormat(QLocale::LongFormat));
}

QString trimFormatMask(const QString& mask, const QString& keepFirst, const QString& keepLast)
{
    QString s = mask;
    // A mask without a character of keepFirst ends up empty. Quotes have no special meaning here,
    // so letters inside a literal count as well.
    while (!s.isEmpty() && !keepFirst.contains(s.front(), Qt::CaseInsensitive))
        s.remove(0, 1);
    while (!s.isEmpty() && !keepLast.contains(s.back(), Qt::CaseInsensitive))
        s.chop(1);
    return s;
}

}  // namespace crv
