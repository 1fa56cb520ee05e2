// Undo and redo of the timetable and its fuel table by whole snapshots:
// before a change the current timetable is written into a snapshot file and
// its path goes onto the undo stack; undo keeps the current state for redo
// and reads the newest snapshot back. Every step writes and reads first and
// changes stacks and timetable only when both worked, so a snapshot that
// cannot be written or read back leaves everything as it was and the user is
// told once.
#pragma once

#include "trip/snapshot_stack.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace crv {

// How the timetable becomes a snapshot and back, installed by the timetable:
// `save` gives the timetable file's bytes of the current timetable (nothing
// when it cannot), `load` replaces the current timetable, its fuel part
// included, by such bytes and refreshes its windows (false, timetable
// unchanged, when they do not read). Not installed: no snapshot is made.
struct TimetableSnapshotIo {
    std::function<std::optional<QByteArray>()> save;
    std::function<bool(const QByteArray& bytes)> load;
};
TimetableSnapshotIo& timetableSnapshotIo();

// The undo stack keeps at most this many snapshots.
constexpr int maxTimetableSnapshots = 41;

// Keeps the current timetable as a new undo snapshot and drops the redo
// snapshots; false (stacks as they were) when it could not be kept.
bool pushTimetableSnapshot();
// Takes the newest path off the stack, deleting its file when asked.
void popSnapshot(SnapshotStack& stack, bool deleteFile);
// Deletes every redo snapshot.
void deleteRedoSnapshots();
// Empties both stacks, deleting their files and any snapshot nobody holds.
void clearTimetableUndo();
// Writes the current timetable into a held snapshot file / replaces the
// current timetable by one (file path and lock of the timetable stay, it is
// marked changed).
bool saveSnapshot(const QString& path);
bool loadSnapshot(const QString& path);

// Undo and redo in the timetable window or the fuel table.
void undoTimetable();
void redoTimetable();

}  // namespace crv
