#include "core/report_hooks.h"

#include "core/file_numbers.h"
#include "core/window_state.h"

#include <QGuiApplication>
#include <vector>

namespace crv {

namespace {
struct Entry {
    int id;
    ReportCleanup step;
    std::function<void()> callback;
};

std::vector<Entry>& entries()
{
    static std::vector<Entry> list;
    return list;
}

int nextId = 1;

void runStep(ReportCleanup step)
{
    // Copy first: a callback may register or unregister hooks.
    std::vector<Entry> snapshot;
    for (const Entry& e : entries())
        if (e.step == step)
            snapshot.push_back(e);
    for (const Entry& e : snapshot) {
        try {
            e.callback();
        } catch (...) {
            // A failing clean-up step must not stop the report.
        }
    }
}
}  // namespace

ReportHook& ReportHook::operator=(ReportHook&& other) noexcept
{
    if (this != &other) {
        reset();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void ReportHook::reset()
{
    if (id_ == 0)
        return;
    auto& list = entries();
    std::erase_if(list, [this](const Entry& e) { return e.id == id_; });
    id_ = 0;
}

ReportHook onErrorReport(ReportCleanup step, std::function<void()> callback)
{
    const int id = nextId++;
    entries().push_back({id, step, std::move(callback)});
    return ReportHook(id);
}

void runErrorReportCleanup()
{
    try {
        setBusy(false);
    } catch (...) {
    }
    runStep(ReportCleanup::EndBusy);
    if (qGuiApp) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
    runStep(ReportCleanup::ArrowPointer);
    // Files open under a number are closed; document locks are not kept
    // under numbers, so an open trip keeps its lock through a report.
    closeAllFiles();
    runStep(ReportCleanup::CloseFiles);
}

}  // namespace crv
