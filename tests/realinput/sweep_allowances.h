// What the sweep lets pass: a fault of the program it meets that other
// tests do not hold yet (reported, not failed), and a change a command
// leaves that a user cannot take back (noted, not failed). Anything else
// the sweep sees wrong fails the pair.
#pragma once

#include <QString>
#include <vector>

namespace crvtest {

// A fault of the program the sweep meets and the other tests do not hold
// yet: the states (a pattern of their names), the pairs (a pattern of
// "surface command", e.g. "typed Ctrl+E (mnuFileEig)") and the fault in
// words. Such a pair is reported but does not fail.
struct KnownFault {
    const char* state;
    const char* command;
    const char* fault;
    const char* symptom = "";   // a pattern of what the sweep saw (empty: any)
};
const std::vector<KnownFault>& knownFaults();
const KnownFault* knownFault(const QString& state, const QString& command, const QString& seen);

// What a command leaves that a user cannot take back, so that the sweep
// cannot bring the state back after it: the states and the pairs (patterns
// as above), what stays changed (a pattern of the sweep's note) and why.
// Any other change the sweep cannot take back fails the pair.
struct LastingChange {
    const char* state;
    const char* command;
    const char* change;
    const char* why;
};
const std::vector<LastingChange>& lastingChanges();
const LastingChange* lastingChange(const QString& state, const QString& command, const QString& change);

}  // namespace crvtest
