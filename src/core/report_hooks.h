// Clean-up that the error report runs before it asks: end the busy state,
// restore the arrow pointer and close the program's open files. The core
// cannot know the windows and files of the rest of the program, so these register
// callbacks here (the map window, for example, closes its outline files on
// every report and opens them again on its next read).
#pragma once

#include <functional>

namespace crv {

// The clean-up steps in the order the report runs them.
enum class ReportCleanup { EndBusy, ArrowPointer, CloseFiles };

// Keeps a registered callback alive; destroying or resetting it unregisters
// the callback. Windows keep one as a member so that a closed window is never
// called back.
class ReportHook {
public:
    ReportHook() = default;
    explicit ReportHook(int id) : id_(id) {}
    ReportHook(ReportHook&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    ReportHook& operator=(ReportHook&& other) noexcept;
    ReportHook(const ReportHook&) = delete;
    ReportHook& operator=(const ReportHook&) = delete;
    ~ReportHook() { reset(); }

    void reset();
    bool active() const { return id_ != 0; }

private:
    int id_ = 0;
};

// Registers `callback` for one clean-up step. Callbacks of a step run in the
// order they were registered.
[[nodiscard]] ReportHook onErrorReport(ReportCleanup step, std::function<void()> callback);

// Runs every step: the EndBusy callbacks, then the arrow pointer (every
// override cursor of the application is removed, then the ArrowPointer
// callbacks run), then the CloseFiles callbacks. A callback that throws is
// skipped; the remaining ones still run.
void runErrorReportCleanup();

}  // namespace crv
