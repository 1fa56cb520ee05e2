// What the benchmarks share: a synthetic trip of many waypoints, the timing
// of steps, each taken as the median of its runs, and the waits of a timer
// beside the event loop.
#pragma once

#include "core/module1.h"

#include <QString>
#include <functional>
#include <memory>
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

// A 10 ms timer beside the event loop: while it runs, it notes its longest
// wait beyond its period, the time the loop kept it waiting. A program that
// blocks its loop makes it wait; so does a busy machine, which the bare
// loop below meets as well.
class TimerWaits {
public:
    TimerWaits();
    ~TimerWaits();
    void start();
    void stop();
    double longest() const { return longest_; }   // milliseconds beyond the period

private:
    struct Timer;
    std::unique_ptr<Timer> timer_;
    double longest_ = 0;
};

// Runs the event loop for `ms` milliseconds.
void runLoopFor(int ms);

// The same timer's longest wait beyond its period in a bare event loop
// that does nothing else for `ms` milliseconds: what the machine alone
// costs it, to hold a program's waits to.
double bareLoopWait(int ms);

// The longest a program's timer may wait where the bare loop's waited
// `bare`: `margin` more, or twice as long where the machine keeps the bare
// loop waiting longer than the margin (a loaded machine stretches the
// program's own steps as well as the gaps between them).
double waitLimit(double bare, double margin);

}  // namespace crvbench
