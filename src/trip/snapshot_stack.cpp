#include "trip/snapshot_stack.h"

#include "core/program_wide.h"

namespace crv {

QString SnapshotStack::take()
{
    if (paths_.empty())
        return {};
    QString p = std::move(paths_.back());
    paths_.pop_back();
    return p;
}

QString SnapshotStack::takeOldest()
{
    if (paths_.empty())
        return {};
    QString p = std::move(paths_.front());
    paths_.erase(paths_.begin());
    return p;
}

namespace {

// The files themselves are held, and deleted by the program-wide reset,
// in snapshot_file.cpp.
struct TimetableSnapshotStacks {
    SnapshotStack undo;
    SnapshotStack redo;
};

}  // namespace

SnapshotStack& fpUndoFiles() { return programWideRecord<TimetableSnapshotStacks>().undo; }

SnapshotStack& fpRedoFiles() { return programWideRecord<TimetableSnapshotStacks>().redo; }

}  // namespace crv
