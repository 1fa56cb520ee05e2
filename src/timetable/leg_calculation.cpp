#include "timetable/leg_calculation.h"

#include "core/def_txt.h"
#include "core/ship_helpers.h"
#include "core/time_shift.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "timetable/timetable_shift.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace crv {

namespace {

bool legCalcFieldsValid(int year, int month, int day, int hour, int minute)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return false;
    return day >= 1 && day <= QDate(year, month, 1).daysInMonth();
}

bool legCalcInstantInCalendar(double t)
{
    if (!std::isfinite(t))
        return false;
    const int y = dateYear(t);
    return y >= 100 && y <= 9999;
}

void legCalcSetArrival(ScheduleLeg& l, double t)
{
    l.arrYear = int16_t(dateYear(t));
    l.arrMonth = int16_t(dateMonth(t));
    l.arrDay = int16_t(dateDay(t));
    l.arrHour = int16_t(dateHour(t));
    l.arrMinute = int16_t(dateMinute(t));
}

bool legCalcWaitValid(float w)
{
    return std::isfinite(w) && w >= 0 && w < 1e6f;
}

// Rounded down to 0.001 kn.
float legCalcThousandths(double v)
{
    return float(vbInt(v * 1000) / 1000);
}

}  // namespace

bool legDepartureValid(const ScheduleLeg& l)
{
    return legCalcFieldsValid(l.depYear, l.depMonth, l.depDay, l.depHour, l.depMinute);
}

bool legArrivalValid(const ScheduleLeg& l)
{
    return legCalcFieldsValid(l.arrYear, l.arrMonth, l.arrDay, l.arrHour, l.arrMinute);
}

SailTimeParts sailTimeParts(double hours)
{
    if (!std::isfinite(hours) || !(hours > 0) || hours > 1e8)
        return {};
    const long long minutes = spanWholeMinutes(hours);
    const int total = int(minutes / 60);
    return {total / 24, total % 24, int(minutes % 60), total};
}

FuelPerMile currentShipFuelPerMile()
{
    const bool detailed =
        getDefTxt(DefTxtEntry::ExtendedShipModel).trimmed().compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0;
    return [detailed](float speed) { return getConsumptionPerMile(speed, false, detailed); };
}

double splitSailHours(float legDist, float seaDist, float riverSpeed, float seaSpeed)
{
    const double river = double(legDist) - double(seaDist);
    const double riverV = riverSpeed > 0 ? double(riverSpeed) : double(seaSpeed);
    if ((river > 0 && !(riverV > 0)) || (seaDist > 0 && !(seaSpeed > 0)))
        return 0;
    double hours = 0;
    if (river > 0)
        hours += river / riverV;
    if (seaDist > 0)
        hours += double(seaDist) / double(seaSpeed);
    return std::isfinite(hours) ? hours : 0;
}

LegResult computeLeg(const std::vector<ScheduleLeg>& legs, int count, int k, const LegSwitches& sw,
                     const FuelPerMile& fuelPerMile)
{
    LegResult r;
    if (count < 2 || k < 1 || k >= count || size_t(count) >= legs.size() + 1 || size_t(k + 1) >= legs.size()) {
        r.failure = LegFailure::NoLeg;
        return r;
    }
    ScheduleLeg leg = legs[size_t(k)];
    const ScheduleLeg& next = legs[size_t(k + 1)];
    const float legDist = next.legDist;
    const float seaDist = next.seaDist;
    const auto fail = [&r](LegFailure f) {
        r.failure = f;
        return r;
    };

    // The record as a damaged file may hold it.
    if (!std::isfinite(legDist) || !(legDist > 0) || legDist > 1e7f)
        return fail(LegFailure::BadDistance);
    if (!std::isfinite(seaDist) || seaDist < 0 || seaDist > legDist)
        return fail(LegFailure::BadDistance);
    if (std::abs(int64_t(leg.dateLineDist)) > int64_t(std::ceil(double(legDist))))
        return fail(LegFailure::BadDistance);
    if (!timeShiftInRange(leg.timeShift) || !timeShiftInRange(next.timeShift))
        return fail(LegFailure::BadTimeShift);
    if (!legCalcWaitValid(leg.depWait) || !legCalcWaitValid(leg.arrWait))
        return fail(LegFailure::BadWait);
    if (!legDepartureValid(leg))
        return fail(LegFailure::BadDeparture);
    const bool split = sw.riverParts;

    // The departure must lie after the arrival at this port: compared in UT,
    // each instant with the shift of the port and its own flag.
    const double depRaw = legDeparture(leg);
    const double depUt = leg.depUT ? depRaw : addSpanHours(depRaw, -double(leg.timeShift));
    if (k > 1) {
        const ScheduleLeg& prev = legs[size_t(k - 1)];
        if (legArrivalValid(prev)) {
            const double prevRaw = legArrival(prev);
            const double prevUt = prev.arrUT ? prevRaw : addSpanHours(prevRaw, -double(leg.timeShift));
            if (dateToMsecs(prevUt) >= dateToMsecs(depUt)) {
                r.previousArrivalLt = addSpanHours(prevUt, leg.timeShift);
                r.departureLt = addSpanHours(depUt, leg.timeShift);
                return fail(LegFailure::DepartureNotAfterPreviousArrival);
            }
        }
    }

    double sail = 0;      // hours under way
    double arrUt = 0;
    if (sw.mode == LegMode::BySpeed) {
        if (split) {
            sail = splitSailHours(legDist, seaDist, leg.riverSpeed, leg.seaSpeed);
        } else if (std::isfinite(leg.meanSpeed) && leg.meanSpeed > 0) {
            sail = double(legDist) / double(leg.meanSpeed);
        }
        if (!(sail > 0) || !std::isfinite(sail) || sail > 1e6)
            return fail(LegFailure::NoSpeed);
        // Split into its parts, the leg runs at the mean speed of their
        // times (the panel's speed of the whole leg), not at the speed it
        // carried before: that one is the leg's mean speed now, which its
        // timetable row shows and its main engine's fuel is billed at.
        if (split)
            leg.meanSpeed = float(double(legDist) / sail);
        const double total = sail + double(leg.depWait) + double(leg.arrWait);
        arrUt = addSpanHours(depUt, total);
        const double arr = leg.arrUT ? arrUt : addSpanHours(arrUt, next.timeShift);
        if (!legCalcInstantInCalendar(arr))
            return fail(LegFailure::BadArrival);
        // The arrival lies on a whole minute; the sailing time kept and shown
        // is the whole minutes from the departure to it, less the waits, as
        // for a leg computed from its dates: cut from the exact time alone,
        // it could show a minute more than the two dates are apart.
        const double minutes = std::round(double(dateToMsecs(arrUt) - dateToMsecs(depUt)) / 60000.0);
        leg.sailHours = float(std::max(0.0, minutes / 60 - double(leg.depWait) - double(leg.arrWait)));
        legCalcSetArrival(leg, arr);
    } else {
        if (!legArrivalValid(leg))
            return fail(LegFailure::BadArrival);
        const double arrRaw = legArrival(leg);
        arrUt = leg.arrUT ? arrRaw : addSpanHours(arrRaw, -double(next.timeShift));
        const double minutes = std::round(double(dateToMsecs(arrUt) - dateToMsecs(depUt)) / 60000.0);
        sail = minutes / 60 - double(leg.depWait) - double(leg.arrWait);
        if (!(sail > 0))
            return fail(LegFailure::NoSailingTime);
        const float mean = legCalcThousandths(double(legDist) / sail);
        float seaSpeed = mean;
        if (leg.riverSpeed > 0 && std::isfinite(leg.riverSpeed) && seaDist < legDist) {
            const double riverTime = (double(legDist) - double(seaDist)) / double(leg.riverSpeed);
            const double seaTime = sail - riverTime;
            if (seaTime > 0)
                seaSpeed = legCalcThousandths(double(seaDist) / seaTime);
            else if (split)
                return fail(LegFailure::NoSeaTime);
        }
        const float perMile = fuelPerMile ? fuelPerMile(seaSpeed) : 0.0f;
        leg.sailHours = float(sail);
        leg.meanSpeed = mean;
        leg.seaSpeed = seaSpeed;
        leg.seaFuel = std::isfinite(perMile) ? perMile * seaDist : 0.0f;
        if (mean > 40)
            r.question = SpeedQuestion::High;
        else if (!(mean > 0))
            r.question = SpeedQuestion::NotPositive;
    }

    // The crossing: after the wait at departure, at the share of the sailing
    // time that the distance to the line is of the leg.
    if (leg.dateLineDist != 0) {
        const double hours =
            double(leg.depWait) + std::fabs(double(leg.dateLineDist)) / double(legDist) * sail;
        const double crossingUt = addSpanHours(depUt, hours);
        leg.dateLineTime = leg.arrUT ? crossingUt : addSpanHours(crossingUt, next.timeShift);
    }

    leg.riverParts = split ? -1 : 0;
    leg.calculated = -1;

    // The next leg keeps its flag only while its departure lies on a later
    // day than this arrival, both in LT of the next port.
    if (k < count - 1) {
        bool follows = false;
        if (legDepartureValid(next)) {
            const double arrLt = addSpanHours(arrUt, next.timeShift);
            const double nextRaw = legDeparture(next);
            const double nextLt = next.depUT ? addSpanHours(nextRaw, next.timeShift) : nextRaw;
            follows = roundHalfEven(nextLt) > roundHalfEven(arrLt);
        }
        r.nextLegUncalculated = !follows;
    }
    r.leg = leg;
    return r;
}

ShownPartSpeeds shownPartSpeeds(const ScheduleLeg& leg, const ScheduleLeg& next)
{
    const double sail = leg.sailHours;
    if (leg.calculated == 0 || !std::isfinite(sail) || !(sail > 0))
        return {leg.seaSpeed, leg.riverSpeed};
    const bool riverPart = next.legDist > next.seaDist;
    const float river = leg.riverSpeed > 0 ? leg.riverSpeed : leg.seaSpeed;
    // Timed by speed over the whole leg, it ran at its mean speed whatever
    // its parts were planned at.
    const bool wholeLeg = leg.arrivalMode == 0 && leg.riverParts == 0;
    if (!wholeLeg) {
        const double parts = splitSailHours(next.legDist, next.seaDist, leg.riverSpeed, leg.seaSpeed);
        // Within a minute, and the speeds' last kept decimal.
        if (parts > 0 && std::fabs(parts - sail) <= 1.0 / 60 + 0.002 * sail)
            return {leg.seaSpeed, riverPart ? river : leg.riverSpeed};
    }
    return {leg.meanSpeed, leg.meanSpeed};
}

bool applyLegResult(std::vector<ScheduleLeg>& legs, int count, int k, const LegResult& result)
{
    if (result.failure != LegFailure::None || k < 1 || k >= count || size_t(k + 1) >= legs.size())
        return false;
    legs[size_t(k)] = result.leg;
    if (result.nextLegUncalculated)
        legs[size_t(k + 1)].calculated = 0;
    return true;
}

}  // namespace crv
