// Whole-file reads and safe whole-file writes that report trouble as a
// Failure with the program's failure numbers (53 not found, 70 permission
// denied, 61 disk full, ...).
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace crv {

class Failure;

// The failure for a file operation that went wrong on `file` (naming path);
// savedErrno is the C library's errno right after the failing call (0 when
// unknown).
Failure failureOfFile(const QFileDevice& file, const QString& path, int savedErrno);

// Reads a whole file. Throws Failure 53 when it is missing, 70 when it may
// not be read, ...
QByteArray readWholeFile(const QString& path);

// Replaces a file's contents safely: writes a temporary file in the same
// folder and renames it over the target, so that the target is either the
// old or the new contents, never a half-written file. Throws a Failure when
// that cannot be done; the target then stays as it was.
void writeFileSafely(const QString& path, const QByteArray& data);

}  // namespace crv
