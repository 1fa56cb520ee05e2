#include "timetable/timetable_shift.h"

#include "core/program_wide.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"

#include <cmath>
#include <cstdlib>

namespace crv {

ShiftSettings& lastShiftSettings() { return programWideRecord<ShiftSettings>(); }

QString shiftSettingsText(const ShiftSettings& s)
{
    const auto field = [](int v, int width) { return QString::number(v).leftJustified(width, QLatin1Char(' '), true); };
    return field(s.forward ? -1 : 0, 5) + field(s.fromArrival ? -1 : 0, 5) + field(std::abs(s.days), 30) +
           field(std::abs(s.hours), 30) + field(std::abs(s.minutes), 30);
}

int shiftStartPort(int rowData, int portCount)
{
    if (rowData >= 1 && rowData <= portCount)
        return rowData;
    const int port = std::abs(rowData);
    if (port >= 1 && port <= portCount)
        return port;
    return 1;
}

double legDeparture(const ScheduleLeg& l)
{
    return dateTimeSerial(l.depYear, l.depMonth, l.depDay, l.depHour, l.depMinute);
}

double legArrival(const ScheduleLeg& l)
{
    return dateTimeSerial(l.arrYear, l.arrMonth, l.arrDay, l.arrHour, l.arrMinute);
}

void setLegDeparture(ScheduleLeg& l, double t)
{
    l.depYear = int16_t(dateYear(t));
    l.depMonth = int16_t(dateMonth(t));
    l.depDay = int16_t(dateDay(t));
    l.depHour = int16_t(dateHour(t));
    l.depMinute = int16_t(dateMinute(t));
}

void setLegArrival(ScheduleLeg& l, double t)
{
    l.arrYear = int16_t(dateYear(t));
    l.arrMonth = int16_t(dateMonth(t));
    l.arrDay = int16_t(dateDay(t));
    l.arrHour = int16_t(dateHour(t));
    l.arrMinute = int16_t(dateMinute(t));
}

namespace {

bool inCalendar(double t)
{
    if (!std::isfinite(t))
        return false;
    const int y = dateYear(t);
    return y >= 100 && y <= 9999;
}

double shifted(double t, const ShiftSettings& s)
{
    const int sign = s.forward ? 1 : -1;
    return addMinutes(addHours(addDays(t, sign * int64_t(s.days)), sign * int64_t(s.hours)), sign * int64_t(s.minutes));
}

}  // namespace

namespace {

bool departureSet(const ScheduleLeg& l) { return legDeparture(l) != emptyDate; }
bool arrivalSet(const ScheduleLeg& l) { return legArrival(l) != emptyDate; }

// A leg's times in UT, each with the shift of the port it belongs to.
double departureUt(const ScheduleLeg& leg)
{
    return leg.depUT ? legDeparture(leg) : addSpanHours(legDeparture(leg), -double(leg.timeShift));
}
double arrivalUt(const ScheduleLeg& leg, const ScheduleLeg& next)
{
    return leg.arrUT ? legArrival(leg) : addSpanHours(legArrival(leg), -double(next.timeShift));
}

}  // namespace

LegDateProblem legDateOrder(const std::vector<ScheduleLeg>& legs, int count, int k)
{
    if (k < 1 || k >= count || size_t(k + 1) >= legs.size())
        return LegDateProblem::None;
    const ScheduleLeg& leg = legs[size_t(k)];
    const ScheduleLeg& next = legs[size_t(k + 1)];
    if (!arrivalSet(leg))
        return LegDateProblem::None;
    const double arrUt = arrivalUt(leg, next);
    if (departureSet(leg) && departureUt(leg) >= arrUt)
        return LegDateProblem::ArrivalNotAfterDeparture;
    if (k + 1 < count && departureSet(next) && arrUt >= departureUt(next))
        return LegDateProblem::NextDepartureNotAfterArrival;
    return LegDateProblem::None;
}

LegDateProblem recomputeLeg(std::vector<ScheduleLeg>& legs, int count, int k)
{
    if (k < 1 || k >= count || size_t(k + 1) >= legs.size())
        return LegDateProblem::None;
    ScheduleLeg& leg = legs[size_t(k)];
    const ScheduleLeg& next = legs[size_t(k + 1)];
    // A leg whose times are not yet set has nothing to be computed from.
    if (!departureSet(leg) || !arrivalSet(leg))
        return LegDateProblem::None;
    if (k > 1) {
        if (const LegDateProblem p = legDateOrder(legs, count, k); p != LegDateProblem::None) {
            leg.calculated = 0;
            return p;
        }
    }
    const double depUt = departureUt(leg);
    const double arrUt = arrivalUt(leg, next);
    const double minutes = std::round((dateToMsecs(arrUt) - dateToMsecs(depUt)) / 60000.0);
    const double sail = minutes / 60 - double(leg.depWait) - double(leg.arrWait);
    if (!(sail > 0)) {
        leg.calculated = 0;
        return LegDateProblem::NoSailingTime;
    }
    const double dist = next.legDist;
    if (leg.dateLineDist != 0 && dist > 0) {
        const double hours = double(leg.depWait) + std::fabs(double(leg.dateLineDist)) / dist * sail;
        double crossing = addSpanHours(depUt, hours);
        if (!leg.arrUT)
            crossing = addSpanHours(crossing, next.timeShift);
        leg.dateLineTime = crossing;
    }
    leg.sailHours = float(sail);
    leg.meanSpeed = float(vbInt(dist / sail * 100) / 100);
    return LegDateProblem::None;
}

ShiftResult shiftTimetableLegs(std::vector<ScheduleLeg>& legs, int count, int startPort, const ShiftSettings& s)
{
    ShiftResult r;
    if (count < 1 || size_t(count) >= legs.size() + 0 || startPort < 1 || startPort > count)
        return r;
    std::vector<ScheduleLeg> moved = legs;
    for (int i = startPort; i <= count; ++i) {
        // A time not yet set stays so: it gets no date from the shift.
        if (i < count && departureSet(moved[size_t(i)])) {
            ScheduleLeg& leg = moved[size_t(i)];
            const double t = shifted(legDeparture(leg), s);
            if (!inCalendar(t))
                return r;
            setLegDeparture(leg, t);
            // The leg moves as a whole (its arrival follows below), and so
            // does its date-line crossing.
            if (leg.dateLineDist != 0 && leg.dateLineTime != 0 && inCalendar(leg.dateLineTime)) {
                const double crossing = shifted(leg.dateLineTime, s);
                if (inCalendar(crossing))
                    leg.dateLineTime = crossing;
            }
        }
        if (i > 1 && (s.fromArrival || i > startPort) && arrivalSet(moved[size_t(i - 1)])) {
            const double t = shifted(legArrival(moved[size_t(i - 1)]), s);
            if (!inCalendar(t))
                return r;
            setLegArrival(moved[size_t(i - 1)], t);
        }
    }
    if (startPort >= 2) {
        // Moved and unmoved times meet only at the leg into the chosen port
        // (the first port moves them all): a shift that puts them out of
        // order is refused, with the times it would have left.
        r.recomputedLeg = startPort - 1;
        r.problem = legDateOrder(moved, count, startPort - 1);
        if (r.problem != LegDateProblem::None) {
            r.refusedLegs = std::move(moved);
            return r;
        }
    }
    legs = std::move(moved);
    r.applied = true;
    if (startPort >= 2)
        r.problem = recomputeLeg(legs, count, startPort - 1);
    return r;
}

}  // namespace crv
