#include "trip/timetable_undo.h"

#include "core/message.h"
#include "core/program_wide.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "trip/snapshot_file.h"
#include "trip/trip_frame.h"

namespace crv {

namespace {

void tell(int textId, int titleId)
{
    showMessage(resText(textId), QStringLiteral("OO"), {}, {}, resText(titleId), 0, QStringLiteral("0"), 3);
}

// A new snapshot of the current timetable; empty when it could not be made.
QString newSnapshot()
{
    const QString path = reserveSnapshotFile();
    if (path.isEmpty())
        return {};
    if (!saveSnapshot(path)) {
        deleteSnapshotFile(path);
        return {};
    }
    return path;
}

// One step back (undo) or forward (redo): the current state goes onto
// `keep`, the newest snapshot of `from` becomes the timetable.
void step(SnapshotStack& from, SnapshotStack& keep, int titleId)
{
    if (from.isEmpty())
        return;
    const QString current = newSnapshot();
    if (current.isEmpty() || !loadSnapshot(from.newest())) {
        if (!current.isEmpty())
            deleteSnapshotFile(current);
        tell(3988, titleId);
        return;
    }
    keep.push(current);
    popSnapshot(from, true);
}

}  // namespace

TimetableSnapshotIo& timetableSnapshotIo() { return programWideRecord<TimetableSnapshotIo>(); }

bool saveSnapshot(const QString& path)
{
    const TimetableSnapshotIo& io = timetableSnapshotIo();
    if (!io.save)
        return false;
    const std::optional<QByteArray> bytes = io.save();
    return bytes && writeSnapshotFile(path, *bytes);
}

bool loadSnapshot(const QString& path)
{
    const TimetableSnapshotIo& io = timetableSnapshotIo();
    const std::optional<QByteArray> bytes = readSnapshotFile(path);
    if (!bytes || !io.load)
        return false;
    const QString filePath = timetableHeader.filePath;
    const uint8_t lock = timetableHeader.lockFileNo;
    if (!io.load(*bytes))
        return false;
    timetableHeader.filePath = filePath;
    timetableHeader.lockFileNo = lock;
    timetableHeader.modified = true;
    return true;
}

bool pushTimetableSnapshot()
{
    const QString path = newSnapshot();
    if (path.isEmpty()) {
        tell(3987, 1081);
        return false;
    }
    deleteRedoSnapshots();
    SnapshotStack& undo = fpUndoFiles();
    undo.push(path);
    while (undo.count() >= maxTimetableSnapshots)
        deleteSnapshotFile(undo.takeOldest());
    tripFrame().refreshCommandState();
    return true;
}

void popSnapshot(SnapshotStack& stack, bool deleteFile)
{
    if (stack.isEmpty())
        return;
    const QString path = stack.take();
    if (deleteFile)
        deleteSnapshotFile(path);
}

void deleteRedoSnapshots()
{
    SnapshotStack& redo = fpRedoFiles();
    while (!redo.isEmpty())
        popSnapshot(redo, true);
}

void clearTimetableUndo()
{
    deleteRedoSnapshots();
    SnapshotStack& undo = fpUndoFiles();
    while (!undo.isEmpty())
        popSnapshot(undo, true);
    // Whatever else this instance still holds goes too, and what a run that
    // did not end normally left; other running instances' snapshots stay.
    deleteHeldSnapshotFiles();
    deleteUnheldSnapshotFiles();
    tripFrame().refreshCommandState();
}

void undoTimetable() { step(fpUndoFiles(), fpRedoFiles(), 1081); }
void redoTimetable() { step(fpRedoFiles(), fpUndoFiles(), 1082); }

}  // namespace crv
