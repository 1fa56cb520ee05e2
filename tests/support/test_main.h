// What the test entry point offers a test executable that needs more than
// the shared set-up.
#pragma once

#include <functional>

namespace crvtest {

// Runs in main before the application object exists (with main's
// arguments), when a test executable set it from a static object: a display
// of its own, a platform other than the offscreen one.
std::function<void(int argc, char** argv)>& beforeApplication();

}  // namespace crvtest
