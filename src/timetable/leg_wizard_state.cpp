/*
 * Steps through the legs of a timetable, changing the caller's records in place and keeping a
 * backup of the shown leg. A leg spreads over two records, since the following one holds its
 * distances and the next port's time shift, so backup and restore cover both. A successful
 * calculation renews the backup; moving on, moving back or finishing without one writes the backup
 * over the entries first. Moving is allowed by flags that are set along the way and checked again
 * against the ends of the timetable.
 */
#include "timetable/leg_wizard_state.h"

#include "core/vb_dates.h"
#include "timetable/leg_calculation.h"
#include "timetable/timetable_shift.h"

namespace crv {

LegWizardState::LegWizardState(std::vector<ScheduleLeg>& legs, int count, int16_t& current)
    : legs_(legs), count_(count), current_(current)
{
    // Legs run from 1 to count - 1 and each reads the record after it, so index count must exist
    // in the vector.
    hasLegs_ = count_ >= 2 && size_t(count_) < legs_.size();
    if (!hasLegs_)
        return;
    if (current_ < 1 || current_ > count_ - 1)
        current_ = 1;
    takeBackup();
    const bool calculated = legs_[size_t(current_)].calculated != 0;
    nextAllowed_ = calculated && current_ < count_ - 1;
    backAllowed_ = calculated && current_ > 1;
}

void LegWizardState::takeBackup()
{
    // The backup is no plain copy of the record: its distances are those of the shown leg, taken
    // from the next record.
    backup_ = legs_[size_t(current_)];
    const ScheduleLeg& next = legs_[size_t(current_ + 1)];
    backup_.legDist = next.legDist;
    backup_.seaDist = next.seaDist;
    // The next port's shift is typed in the shown leg too.
    backupNextShift_ = next.timeShift;
}

void LegWizardState::restore()
{
    ScheduleLeg& shown = legs_[size_t(current_)];
    // The shown record's own distances belong to the leg before, so they are saved across the copy
    // and not replaced by the backup's.
    const float legDist = shown.legDist;
    const float seaDist = shown.seaDist;
    shown = backup_;
    shown.legDist = legDist;
    shown.seaDist = seaDist;
    ScheduleLeg& next = legs_[size_t(current_ + 1)];
    next.legDist = backup_.legDist;
    next.seaDist = backup_.seaDist;
    next.timeShift = backupNextShift_;
}

void LegWizardState::setOption(const QString& option)
{
    if (!hasLegs_)
        return;
    legs_[size_t(current_)].option = option;
    // Written to the backup as well, or a later restore would undo the choice.
    backup_.option = option;
}

LegResult LegWizardState::calculate(const LegSwitches& sw, const FuelPerMile& fuelPerMile)
{
    if (!hasLegs_) {
        LegResult r;
        r.failure = LegFailure::NoLeg;
        return r;
    }
    LegResult r = computeLeg(legs_, count_, current_, sw, fuelPerMile);
    // A failed computation has written nothing; the typed entries stay for correction, but the way
    // forward is closed.
    if (!applyLegResult(legs_, count_, current_, r)) {
        legComputed_ = false;
        nextAllowed_ = false;
        return r;
    }
    legComputed_ = true;
    takeBackup();
    nextAllowed_ = current_ < count_ - 1;
    return r;
}

void LegWizardState::answerSpeedQuestion(bool keep)
{
    if (keep || !hasLegs_)
        return;
    legs_[size_t(current_)].calculated = 0;
    legComputed_ = false;
    nextAllowed_ = false;
}

bool LegWizardState::canGoNext() const
{
    return hasLegs_ && nextAllowed_ && current_ < count_ - 1;
}

bool LegWizardState::canGoBack() const
{
    return hasLegs_ && backAllowed_ && current_ > 1;
}

void prefillDeparture(ScheduleLeg& leg, const ScheduleLeg& prev)
{
    if (!legArrivalValid(prev)) {
        // Nothing to follow: the previous leg's fields as they are.
        leg.depDay = prev.arrDay;
        leg.depMonth = prev.arrMonth;
        leg.depYear = prev.arrYear;
        leg.depHour = prev.arrHour;
        leg.arrDay = prev.arrDay;
        leg.arrMonth = prev.arrMonth;
        leg.arrYear = prev.arrYear;
        return;
    }
    // The arrival at this leg's port in the time system of the departure,
    // with the port's shift.
    double arrived = legArrival(prev);
    // An arrival at 10:00 UT in a port with shift +2 becomes 12:00 for a departure in LT; the
    // other way round the shift is taken off.
    if (prev.arrUT != 0 && leg.depUT == 0)
        arrived = addSpanHours(arrived, double(leg.timeShift));
    else if (prev.arrUT == 0 && leg.depUT != 0)
        arrived = addSpanHours(arrived, -double(leg.timeShift));
    // Cutting the minutes and adding an hour gives the next full hour: 14:25 becomes 15:00, and so
    // does 14:00 sharp.
    const double hour = dateTimeSerial(dateYear(arrived), dateMonth(arrived), dateDay(arrived), dateHour(arrived), 0);
    const double departure = addHours(hour, 1);
    setLegDeparture(leg, departure);
    leg.arrDay = leg.depDay;
    leg.arrMonth = leg.depMonth;
    leg.arrYear = leg.depYear;
}

bool LegWizardState::goNext()
{
    if (!canGoNext())
        return false;
    // Must run before current_ changes, since restore writes to the leg that current_ names.
    if (!legComputed_)
        restore();
    ++current_;
    // Taken before the prefilling below, so prefilled values are undone too when this leg is left
    // without a computation.
    takeBackup();
    legComputed_ = false;
    backAllowed_ = true;
    const ScheduleLeg& prev = legs_[size_t(current_ - 1)];
    ScheduleLeg& leg = legs_[size_t(current_)];
    if (leg.meanSpeed == 0)
        leg.meanSpeed = prev.meanSpeed;
    // A date of all zeros marks a departure not yet filled in; one already entered is kept.
    if (leg.depDay == 0 && leg.depMonth == 0 && leg.depYear == 0) {
        prefillDeparture(leg, prev);
        leg.depWait = prev.depWait;
        leg.arrWait = prev.arrWait;
    }
    // A calculated leg stays so only while its arrival follows its
    // departure, both in UT with their own port's shift.
    nextAllowed_ = false;
    // The last leg skips this check and keeps its flag, as there is no leg to go on to.
    if (current_ != count_ - 1 && leg.calculated != 0) {
        const ScheduleLeg& next = legs_[size_t(current_ + 1)];
        if (legDepartureValid(leg) && legArrivalValid(leg)) {
            const double dep = leg.depUT ? legDeparture(leg) : addSpanHours(legDeparture(leg), -double(leg.timeShift));
            const double arr = leg.arrUT ? legArrival(leg) : addSpanHours(legArrival(leg), -double(next.timeShift));
            if (dateToMsecs(dep) > dateToMsecs(arr))
                leg.calculated = 0;
            else
                nextAllowed_ = true;
        } else {
            leg.calculated = 0;
        }
    }
    return true;
}

bool LegWizardState::goBack()
{
    if (!canGoBack())
        return false;
    if (!legComputed_)
        restore();
    --current_;
    takeBackup();
    legComputed_ = false;
    backAllowed_ = current_ > 1;
    nextAllowed_ = true;
    return true;
}

// Closing follows the same rule as moving: without the restore, uncomputed entries would stay in
// the caller's records.
void LegWizardState::finish()
{
    if (hasLegs_ && !legComputed_)
        restore();
}

bool LegWizardState::allCalculated() const
{
    if (!hasLegs_)
        return false;
    // Element 0 and the record at count are no legs of their own, so their flags do not matter.
    for (int i = 1; i <= count_ - 1; ++i) {
        if (legs_[size_t(i)].calculated == 0)
            return false;
    }
    return true;
}

}  // namespace crv
