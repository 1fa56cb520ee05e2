#include "core/program_wide.h"

#include "core/module1.h"

#include <vector>

namespace crv {

namespace {

std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

}  // namespace

void registerProgramReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetProgramWideState()
{
    resetModule1();
    // By index and on a copy: a step that makes a record on its first use
    // adds that record's step to the list while it runs.
    for (size_t i = 0; i < resets().size(); ++i) {
        const std::function<void()> reset = resets()[i];
        reset();
    }
}

}  // namespace crv
