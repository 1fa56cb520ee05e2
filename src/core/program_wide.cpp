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
    for (const auto& reset : resets())
        reset();
}

}  // namespace crv
