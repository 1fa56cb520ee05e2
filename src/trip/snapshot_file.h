// The timetable undo snapshot files of this instance in the working folder.
// A name is reserved by creating its file exclusively, and the file is kept
// open with a lock for as long as this instance holds it; its content is
// written and read through that open file and checked against what was
// written. A clean-up deletes only files nobody holds (it takes the lock
// before deleting), so two running instances never share, overwrite or
// delete each other's snapshots.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace crv {

// Creates the first free "URF" + three digits + ".urf" in `folder` (the
// working folder when empty) and holds it; its full path, or empty when no
// file could be created.
QString reserveSnapshotFile(const QString& folder = {});

// Replaces the content of a held snapshot; false when the path is not held
// or the write failed.
bool writeSnapshotFile(const QString& path, const QByteArray& bytes);

// The content of a held snapshot exactly as last written; nothing when the
// path is not held, or the file was truncated or overwritten since.
std::optional<QByteArray> readSnapshotFile(const QString& path);

// Deletes a held snapshot and lets it go (a file already gone is passed
// over; a file another program put under that name stays).
void deleteSnapshotFile(const QString& path);

bool isSnapshotFileHeld(const QString& path);

// Deletes every snapshot this instance holds.
void deleteHeldSnapshotFiles();

// Deletes every ".urf" file in `folder` (the working folder when empty) that
// no running instance holds.
void deleteUnheldSnapshotFiles(const QString& folder = {});

}  // namespace crv
