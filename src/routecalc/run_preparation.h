// Preparing the calculation window for a run (new or continued), the removal
// of the warning and dead points earlier runs inserted, and the undo entry a
// start records. Logic only: the window shows what prepareRun() returns.
#pragma once

#include <QString>

namespace crv {

// What the window shows after the preparation.
struct RunPreparation {
    bool possible = false;      // Start enabled; else " (nicht möglich)" in the caption
    bool continueMode = false;  // "Weiter" instead of "Start"
    int captionFirst = 0;       // the range in the caption, as first-last
    int captionLast = 0;        // (the run's start waypoint first)
    int legNumber = 0;          // lblanz (fromWp as it was before the swap)
    QString fromName, toName;   // lblVon, lblnach (new run, possible only)
    float rate = 0;             // lblFuelc(2)
    float stock = 0;            // lblFuelc(1)
    float fuelUsed = 0;         // lblFuelc(0) (continue mode)
    double airFigure = 0;       // lblAirc (continue mode)
    bool hasDistances = false;  // continue mode: the cumulative labels below are shown
    double cumSm = 0, cumKm = 0;
    int bookedRow = 0;          // continue mode: the row whose bunker was booked (0 none)
};

// The window's preparation of a run (what the start and continue commands
// and the window's load call): swaps a range given From > To and turns the
// direction; a new calculation empties the results; continue mode (the
// engine's continueFrom set) makes the confirmed rate the one in force at
// the continue waypoint, books a raised stock there as bunker (the trip
// then counts as modified), cuts the computed route back to where that
// waypoint was reached and removes the warning and dead points in the range.
RunPreparation prepareRun();

// Removes the warning (kind 3) and dead points (kind 4) of the trip: in
// continue mode only those within fromWp..toWp, else all. The range and the
// results follow the removed points; the removal records no undo entry, and
// when it took points out the trip's undo history (whose entries count
// them) is emptied. Returns the number of points removed. The map's fuel
// markers are the caller's.
int removeCalcPoints();

// The undo entry of a start ("Berechnung", every waypoint): recorded only
// when the trip differs from the newest undo entry of that kind, so resuming
// a paused run again and again does not flush the history. True when an
// entry was recorded.
bool recordCalculationStart();

}  // namespace crv
