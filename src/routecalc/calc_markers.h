// Where the route calculation stands between two runs: the waypoint a
// continued run starts from (0 for a new run) and the waypoint at which the
// leg being calculated last started. The calculation commands, the settings
// dialog, the calculation window and the run read and write them.
#pragma once

#include <cstdint>

namespace crv {

struct CalcMarkers {
    // The continue marker: the waypoint where the last run stood when the
    // user continues it; 0 while a new run is prepared.
    int16_t continueAt = 0;
    // The waypoint at which the leg being calculated started (the run writes
    // it at each leg start; "continue" copies it into continueAt).
    int16_t lastLegStart = 0;
};

CalcMarkers& calcMarkers();

}  // namespace crv
