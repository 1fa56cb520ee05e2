// The map's leg polylines: `tripLegs` slot i holds the great-circle track of
// the leg from waypoint i - 1 to waypoint i of the trip. A rebuild keeps the
// legs whose end positions are unchanged, copies polylines that only moved to
// a later slot and computes the rest (a point every 30 arc minutes).
#pragma once

#include <QString>
#include <functional>

namespace crv {

// Where a rebuild reports its progress: trips of more than 300 waypoints move
// the progress bar, smaller ones show the percentage in the status text.
struct LegRebuildProgress {
    std::function<void()> showBar;                       // shown with the value 0
    std::function<void(int)> setBarValue;                // 0..100
    std::function<void()> hideBar;
    std::function<void(const QString&)> setStatusText;   // first status-bar panel
};

// The progress service's bar and panel text as a rebuild's progress.
LegRebuildProgress legProgressFromService();

// Brings tripLegs in line with tripWaypoints (slots 0..tripHeader.count).
void rebuildTripLegs(const LegRebuildProgress& progress = {});

}  // namespace crv
