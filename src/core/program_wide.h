// The program-wide records beside Module1's data: the hook records that the
// start-up plugs, the histories the windows share and what each library
// remembers between two uses of a window or command. Each is made on first
// use and registers how it is emptied, so that one call puts the whole
// program back to the state before its start (tests start from there).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace crv {

// Adds a step to resetProgramWideState.
void registerProgramReset(std::function<void()> reset);

// Module1's data (resetModule1) and every registered record back to their
// start state. A step may make a record on its first use; that record's
// own step runs in the same call.
void resetProgramWideState();

namespace program_wide_detail {

// A record and how it is emptied. Both overloads of programWideRecord reach
// the same slot, so a type has one record whichever of them a caller uses.
template <class T>
struct Slot {
    T record{};
    void (*empty)(T&) = nullptr;
};

template <class T>
Slot<T>& slotOf()
{
    static Slot<T> slot;
    static const bool registered = (registerProgramReset([] {
                                        if (slot.empty)
                                            slot.empty(slot.record);
                                        else if constexpr (std::is_move_assignable_v<T>)
                                            slot.record = T{};
                                    }),
                                    true);
    (void)registered;
    return slot;
}

}  // namespace program_wide_detail

// The one instance of a program-wide record, emptied by resetProgramWideState
// (made anew, unless an emptying function was given for it below).
template <class T>
T& programWideRecord()
{
    static_assert(std::is_move_assignable_v<T>, "a record that cannot be made anew needs its emptying function");
    return program_wide_detail::slotOf<T>().record;
}

// The same instance, for a record that holds more than values (open files,
// locks): `empty` gives back what it holds and leaves it as new;
// resetProgramWideState calls it instead of making the record anew. The
// first emptying function given for a type is the one kept.
template <class T>
T& programWideRecord(void (*empty)(T&))
{
    program_wide_detail::Slot<T>& slot = program_wide_detail::slotOf<T>();
    if (!slot.empty)
        slot.empty = empty;
    return slot.record;
}

// A library's global that is no record of its own (a plain variable beside
// its functions) registers its reset when the program is loaded, with an
// object of this type defined beside it.
struct ProgramResetStep {
    explicit ProgramResetStep(std::function<void()> reset) { registerProgramReset(std::move(reset)); }
};

}  // namespace crv
