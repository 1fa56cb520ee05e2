/*
 * Converts between the stored date, time and wait values of a leg and the texts of their entry
 * fields. Day to year each have a 16-bit slot found by one lookup, while the two wait fields share
 * a single float of hours, each replacing its own part. A text is parsed before anything is
 * written, so an unreadable one leaves the leg as it was.
 */
#include "timetable/leg_fields.h"

#include "core/module1_helpers.h"
#include "core/timetable_state.h"
#include "core/vb_numbers.h"

#include <cmath>

namespace crv {

namespace {

// The wait fields have no 16-bit slot and give null, so callers must handle them before
// dereferencing.
int16_t* legFieldSlot(ScheduleLeg& leg, bool arrival, LegDateField field)
{
    switch (field) {
    case LegDateField::Day: return arrival ? &leg.arrDay : &leg.depDay;
    case LegDateField::Month: return arrival ? &leg.arrMonth : &leg.depMonth;
    case LegDateField::Hour: return arrival ? &leg.arrHour : &leg.depHour;
    case LegDateField::Minute: return arrival ? &leg.arrMinute : &leg.depMinute;
    case LegDateField::Year: return arrival ? &leg.arrYear : &leg.depYear;
    default: return nullptr;
    }
}

// A wait that is NaN or infinite counts as 0.
double legFieldWait(float w)
{
    return std::isfinite(w) ? double(w) : 0.0;
}

}  // namespace

QString legFieldStoredText(const ScheduleLeg& leg, bool arrival, LegDateField field)
{
    const double wait = legFieldWait(arrival ? leg.arrWait : leg.depWait);
    if (field == LegDateField::WaitHours)
        return QString::number(splitHours(wait).hours);
    if (field == LegDateField::WaitMinutes)
        return QString::number(minutesPart(wait));
    // The lookup needs a leg it may write to, hence the copy.
    ScheduleLeg copy = leg;
    return QString::number(*legFieldSlot(copy, arrival, field));
}

std::optional<QString> storeLegField(ScheduleLeg& leg, bool arrival, LegDateField field, const QString& text)
{
    const std::optional<int16_t> n = parseInputInteger(text);
    if (!n)
        return std::nullopt;
    float& wait = arrival ? leg.arrWait : leg.depWait;
    const double w = legFieldWait(wait);
    switch (field) {
    case LegDateField::WaitHours: {
        // The whole hours are replaced, the minutes stay.
        const HoursAndMinutes hm = splitHours(w);
        wait = float(*n + hm.minutes / 60.0);
        return text;
    }
    case LegDateField::WaitMinutes: {
        // The minutes are replaced, the whole hours stay; 60 and more carry.
        wait = float(splitHours(w).hours + *n / 60.0);
        // Read back from the stored wait: 75 typed on 1 h stores 2.25 h and shows 15.
        return QStringLiteral("%1").arg(minutesPart(wait), 2, 10, QLatin1Char('0'));
    }
    case LegDateField::Year:
        *legFieldSlot(leg, arrival, field) = *n;
        return text;
    default:
        *legFieldSlot(leg, arrival, field) = *n;
        return QStringLiteral("%1").arg(int(*n), 2, 10, QLatin1Char('0'));
    }
}

int legFieldLimit(LegDateField field)
{
    return field == LegDateField::Year ? 4 : 2;
}

QString legFieldBeforeDigit(LegDateField field, const QString& text, int caret, int selectionLength)
{
    if (field == LegDateField::WaitHours || text.size() < legFieldLimit(field))
        return text;
    return cutChars(text, caret, selectionLength + 1);
}

}  // namespace crv
