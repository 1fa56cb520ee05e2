// The program's one whole-file reader and one safe writer. Every file the
// program keeps (trips, settings, ships, place and map data, and whatever
// comes next) is read whole with readWholeFile and replaced with
// writeFileSafely; trouble comes back as a Failure with the program's failure
// numbers (53 not found, 70 permission denied, 61 disk full, ...).
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>

namespace crv {

class Failure;

// The failure for a file operation that went wrong on `file` (naming path);
// savedErrno is the C library's errno right after the failing call (0 when
// unknown).
Failure failureOfFile(const QFileDevice& file, const QString& path, int savedErrno);

// Reads a whole file. Throws Failure 53 when it is missing, 70 when it may
// not be read, 75 for a folder, ... With maxBytes >= 0 at most maxBytes + 1
// bytes are read, so that a caller sees a file too large for it without
// reading all of it.
QByteArray readWholeFile(const QString& path, qint64 maxBytes = -1);

// Points at which a test can make a safe write fail.
enum class SafeWriteStage { TempCreated, HalfWritten, Written, Flushed, BeforeRename };

// Test hook: called at each stage; throwing from it makes the write fail there.
void setSafeWriteFaultHook(std::function<void(SafeWriteStage)> hook);

// What a document does with its new file before it takes the old one's place:
// `adopt` takes over the open descriptor (a document lock keeps it open; it
// owns it from then on, also when it throws); `abandon` undoes that when the
// write fails afterwards.
struct SafeWriteKeeper {
    std::function<void(int fd)> adopt;
    std::function<void()> abandon;
};

// Replaces a file's contents safely: a temporary file in the same folder is
// written, checked, flushed to disk and only then renamed over the target, so
// the target is either the old or the new contents, never a half-written or
// empty file. A link is followed: the file it names is replaced and the link
// stays. The new file keeps the old one's permissions. Throws a Failure when
// that cannot be done (61 disk full, 70 permission denied, 76 path not found,
// ...); the target then stays as it was and the temporary file is removed.
void writeFileSafely(const QString& path, const QByteArray& data, const SafeWriteKeeper* keeper = nullptr);

}  // namespace crv
