// The program's date values: a double counting days since 30 December 1899,
// the time of day as its fraction. Before that day the whole part is the day
// and the fraction's magnitude the time (-1.25 is 29 December 1899, 06:00).
// The values hold wall-clock fields; which zone they mean (local time or UT)
// is the caller's business. Also: composing dates from fields, moving dates
// by days, hours, minutes and by spans in hours, and showing them with the
// program's date masks ("dd.mm.yyyy", "hh:nn", "ddd, ").
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>

namespace crv {

// Milliseconds since 30 December 1899 00:00 of a date value, on a straight
// time line (negative before that day); rounded to the millisecond.
int64_t dateToMsecs(double date);
// The date value of a point on that time line.
double msecsToDate(int64_t msecs);

// The date value of a QDateTime's date and time fields as they stand (its
// zone is not converted).
double dateFromDateTime(const QDateTime& dt);
// The QDateTime (in UTC) with the fields of a date value.
QDateTime dateTimeFromDate(double date);

// Composes a date from year, month and day as the classic date functions do:
// years 0..29 mean 2000..2029 and 30..99 mean 1930..1999; a month or day
// outside its range counts on into the next or back into the previous month
// or year (month 0 is December of the year before, day 0 the last day of the
// month before): dateSerial(0, 0, 0) is 30 November 1999.
double dateSerial(int year, int month, int day);
// The fraction of a day of a time of day; hours, minutes and seconds may run
// over their ranges.
double timeSerial(int hour, int minute, int second);

// A date with its time of day, placed on the time line: the time moves the
// moment forward also before 30 December 1899, where adding timeSerial to
// dateSerial would move it back.
double dateTimeSerial(int year, int month, int day, int hour, int minute, int second = 0);

// The date's fields.
int dateYear(double date);
int dateMonth(double date);
int dateDay(double date);
int dateHour(double date);
int dateMinute(double date);
int dateSecond(double date);
// The whole-day part (midnight of the date's day).
double dateOnly(double date);

// Moving a date by whole days, hours or minutes (the units are exact: a day is
// 24 hours; the values hold wall-clock fields without zone changes).
double addDays(double date, int64_t days);
double addHours(double date, int64_t hours);
double addMinutes(double date, int64_t minutes);
double addSeconds(double date, int64_t seconds);

// Moves a date by a span in hours with a fraction: first its whole hours (the
// integer part, toward zero), then its remaining minutes ((span - whole hours)
// x 60, cut toward zero to whole minutes), both in the direction of the span:
// 5.5 adds 5 h 30 min, -3.5 subtracts 3 h 30 min. Float noise in the fraction
// (12.2 h is 12 h and 11.99999... min, 512 h 5 min as a Single 512 h and
// 4.998 min) does not cost a minute.
double addSpanHours(double date, double spanHours);
// The whole minutes of a span's fraction by the same rule (5.5 -> 30, -3.5 -> -30).
int spanMinutes(double spanHours);
// A whole span in minutes by the same rule, the one every duration shown in
// h:mm follows, so that a sailing time shown agrees with the dates it lies
// between: cut toward zero, with a tolerance against a Single's noise that
// grows with the span (a thousandth of a minute for short spans, 2^-21 of
// the span for long ones), so that every whole-minute span a Single holds
// shows its minutes. 0 for a span that is not finite or is beyond 10^9 hours.
long long spanWholeMinutes(double spanHours);
// The span as it is shown, in hours: spanWholeMinutes / 60. Totals of shown
// durations add these, so that they are the sum of what is shown.
double shownSpanHours(double spanHours);

// Formats a date with a mask of the program's mask letters (letters ignore
// case): d, dd day; ddd, dddd abbreviated and full weekday name; m, mm month;
// mmm, mmmm abbreviated and full month name; yy, yyyy year; y day of the year;
// h, hh hour (0-23); n, nn minute (an m right after an h is a minute too);
// s, ss second; "\x" and "..." quote literals; every other character is copied.
// Names are in the given locale's language.
QString formatDate(double date, const QString& mask, const QLocale& locale = QLocale());
// The abbreviated weekday name of a date in the program's language, whatever
// the system's locale: German "Mo" .. "So" (languageOffset 0), else English
// "Mon" .. "Sun".
QString programWeekdayName(double date);
// The general date form: the short date when the value has a date part, then
// (after a blank) the time with seconds when it has a time part.
QString formatGeneralDate(double date, const QLocale& locale = QLocale());

// The masks derived from a locale (lower case, in the mask letters above):
// short date ("dd.mm.yyyy"), long date, the short date without its year
// ("dd.mm."), the time of day without seconds ("hh:nn"), and with seconds.
QString shortDateMask(const QLocale& locale = QLocale());
QString longDateMask(const QLocale& locale = QLocale());
QString dayMonthMask(const QLocale& locale = QLocale());
QString timeMask(const QLocale& locale = QLocale());
QString longTimeMask(const QLocale& locale = QLocale());

// Trims a mask: removes characters from the start until one of keepFirst
// begins it, then from the end until one of keepLast ends it (ignoring case).
QString trimFormatMask(const QString& mask, const QString& keepFirst, const QString& keepLast);

}  // namespace crv
