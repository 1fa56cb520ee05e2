// A data run stopped from outside (Ctrl+C, a kill, the terminal closed)
// leaves nothing of its work behind: the run's work goes on in a child
// process, and the process the user started waits for it. When a stop
// signal reaches that process, or the child dies of a signal of any kind,
// the child is killed, the clean-up runs, and the process ends as the
// signal ends it. The child dies with the process that waits for it, so a
// run killed outright (SIGKILL) leaves its stage for the next run to clear.
#pragma once

#include <functional>

namespace mkdata {

// Runs `work` in a child process and returns what it returns. Where the
// run is stopped, calls `clearUp` once the child is gone (a clean-up that
// throws is said on stderr) and ends by the stop signal; where the child
// died of a signal of its own, returns 128 plus the signal's number.
// Where no child can be started, runs `work` here.
int runStoppable(const std::function<int()>& work, const std::function<void()>& clearUp);

}  // namespace mkdata
