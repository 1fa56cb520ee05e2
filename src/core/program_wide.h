// The program-wide records beside Module1's data: the hook records that the
// start-up plugs, the histories the windows share and what each library
// remembers between two uses of a window or command. Each is made on first
// use and registers how it is emptied, so that one call puts the whole
// program back to the state before its start (tests start from there).
#pragma once

#include <functional>

namespace crv {

// Adds a step to resetProgramWideState.
void registerProgramReset(std::function<void()> reset);

// Module1's data (resetModule1) and every registered record back to their
// start state. A step may make a record on its first use; that record's
// own step runs in the same call.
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

// The one instance of a program-wide record that holds more than values
// (open files, locks): `empty` gives back what it holds and leaves it as
// new; resetProgramWideState calls it.
template <class T>
T& programWideRecord(void (*empty)(T&))
{
    static T record;
    static const bool registered = (registerProgramReset([empty] { empty(record); }), true);
    (void)registered;
    return record;
}

// A library's global that is no record of its own (a plain variable beside
// its functions) registers its reset when the program is loaded, with an
// object of this type defined beside it.
struct ProgramResetStep {
    explicit ProgramResetStep(std::function<void()> reset) { registerProgramReset(std::move(reset)); }
};

}  // namespace crv
