// The program-wide records beside Module1's data: the hook records that the
// start-up plugs and the histories the windows share. Each is made on first
// use and registers how it is emptied, so that one call puts the whole
// program back to the state before its start (tests start from there).
#pragma once

#include <functional>

namespace crv {

// Adds a step to resetProgramWideState.
void registerProgramReset(std::function<void()> reset);

// Module1's data (resetModule1) and every registered record back to their
// start state.
void resetProgramWideState();

// The one instance of a program-wide record, emptied by resetProgramWideState.
template <class T>
T& programWideRecord()
{
    static T record;
    static const bool registered = (registerProgramReset([] { record = T{}; }), true);
    (void)registered;
    return record;
}

}  // namespace crv
