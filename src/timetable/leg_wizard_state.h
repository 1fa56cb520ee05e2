// The leg wizard's walk through a timetable without its window: the shown
// leg, whether it was computed since its last accepted entry, its undo copy,
// moving on and back (with the defaults a new leg takes from the one before),
// computing it, and what the window's buttons may do.
#pragma once

#include "core/settings_records.h"
#include "timetable/leg_calculation.h"

#include <vector>

namespace crv {

// The departure a new leg is given from the leg before it: the first whole
// hour after the arrival at its port (in the departure's time system, LT or
// UT, with the port's shift), so that it never lies before that arrival; the
// arrival date starts on the departure's day. A previous arrival that is no
// date is copied as it is.
void prefillDeparture(ScheduleLeg& leg, const ScheduleLeg& prev);

class LegWizardState {
public:
    // Works on legs 1 .. count (element 0 unused) and on `current`, the
    // shown leg's index, which it keeps within 1 .. count - 1.
    LegWizardState(std::vector<ScheduleLeg>& legs, int count, int16_t& current);

    // False when the timetable has no leg (fewer than two ports, or fewer
    // records than it counts): then nothing may be shown or changed.
    bool hasLegs() const { return hasLegs_; }

    // Whether the shown leg was computed since it was shown or last edited.
    bool legComputed() const { return legComputed_; }
    // An input of the shown leg changed (a field, an option, the calendar,
    // the place database, the ship dialog): its result is stale.
    void inputChanged() { legComputed_ = false; }
    // The option boxes write the leg's option into the record and into the
    // undo copy, so that it stays when the user moves on without computing.
    void setOption(const QString& option);

    // Computes the shown leg; on success the record is written, the next
    // leg loses its flag when it no longer follows, and the undo copy is
    // taken again. A refusal changes nothing but clears legComputed.
    LegResult calculate(const LegSwitches& sw, const FuelPerMile& fuelPerMile);
    // The answer to the speed question after a computation by arrival: No
    // keeps the values but marks the leg uncalculated.
    void answerSpeedQuestion(bool keep);

    bool canGoNext() const;
    bool canGoBack() const;
    // Moves on or back; an uncomputed shown leg is restored first. Moving on
    // gives a new leg the previous leg's speed, and its dates and waits when
    // it has no departure date yet. Returns false (nothing changed) when the
    // move is not possible.
    bool goNext();
    bool goBack();
    // Finishing: an uncomputed shown leg is restored.
    void finish();

    // Every leg 1 .. count - 1 calculated ("Fertig" rather than "Beenden").
    bool allCalculated() const;
    bool isLastLeg() const { return current_ == count_ - 1; }

private:
    void takeBackup();
    void restore();

    std::vector<ScheduleLeg>& legs_;
    int count_;
    int16_t& current_;
    bool hasLegs_ = false;
    bool legComputed_ = false;
    bool nextAllowed_ = false;
    bool backAllowed_ = false;
    ScheduleLeg backup_;
    float backupNextShift_ = 0;
};

}  // namespace crv
