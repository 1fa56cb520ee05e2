// The timetable's undo history: stacks of snapshot files, each a whole copy
// of the timetable written before a change. The files live in the working
// folder beside the program; this instance creates each name exclusively and
// keeps its files locked while it holds them, so two running instances never
// share a snapshot, and a clean-up deletes only files nobody holds.
#pragma once

#include <QString>
#include <vector>

namespace crv {

// Paths of snapshot files, the oldest first.
class SnapshotStack {
public:
    // The index of the newest path; -1 when the stack is empty.
    int count() const { return int(paths_.size()) - 1; }
    bool isEmpty() const { return paths_.empty(); }
    const QString& path(int i) const { return paths_[size_t(i)]; }
    const QString& newest() const { return paths_.back(); }
    const std::vector<QString>& paths() const { return paths_; }

    void push(const QString& path) { paths_.push_back(path); }
    // Takes the newest path off (nothing on an empty stack).
    QString take();
    // Takes the oldest path off (nothing on an empty stack).
    QString takeOldest();

private:
    std::vector<QString> paths_;
};

// The program's two stacks: undo snapshots (at most 41) and redo snapshots.
SnapshotStack& fpUndoFiles();
SnapshotStack& fpRedoFiles();

}  // namespace crv
