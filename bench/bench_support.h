// What the benchmarks share: a synthetic trip of many waypoints and the
// timing of steps, each taken as the median of its runs.
#pragma once

#include "core/module1.h"

#include <QString>
#include <functional>
#include <vector>

namespace crvbench {

// A trip of `count` waypoints at indices 1 .. count (index 0 unused), every
// value drawn from a fixed seed so that each run times the same trip. The
// kinds cycle through 0 .. kinds - 1; names are "Waypoint i".
std::vector<crv::TripWaypoint> syntheticTrip(int count, int kinds);

double median(std::vector<double> times);

// Copies the program folder's files/ (map data, place database) into a new
// home folder; false when there is none or a copy fails.
bool copyProgramFiles(const QString& from, const QString& home);

// A timed step with an untimed preparation before each run.
struct Step {
    std::function<void()> prepare;
    std::function<void()> work;
    std::vector<double> times{};  // milliseconds
};

// Runs the steps in turn, `warmUp` untimed rounds first, then `runs` timed
// rounds, so that a step and its floor see the same machine.
void runInTurn(const std::vector<Step*>& steps, int runs, int warmUp);

}  // namespace crvbench
