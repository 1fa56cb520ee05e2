// The document lock: while a document is open, its file is held open with a
// write lock so that no other program (or second instance of this one) can
// change it. A lock is known by a small number (1 to 255, never 23 or 24,
// which the map keeps for its outline files) stored in the document header's
// lockFileNo; 0 means "no lock".
//
// The lock is an open-file-description lock on the file itself, so it
// belongs to the open file and not to the process: reading the file through
// another descriptor never drops it, and a second lock on the same file fails
// even inside this program.
#pragma once

#include <QString>
#include <cstdint>

namespace crv {

// Opens `path` for appending, takes a write lock on it and keeps it open.
// Returns the lock's number. Throws Failure 53/76 when the file or folder is
// missing, 70 when another holder has it locked, 67 when no number is free.
uint8_t lockDocumentFile(const QString& path);

// Takes over an already open descriptor (for example a freshly written file
// that has just been renamed into place) and locks it. Throws like
// lockDocumentFile; closes `fd` when it fails.
uint8_t adoptLockedDescriptor(int fd, const QString& path);

// Closes the lock with that number and sets it to 0; 0 and unknown numbers
// are ignored.
void releaseDocumentLock(uint8_t& lockNo);

// True when lockNo names a lock this program holds.
bool isDocumentLockHeld(uint8_t lockNo);
// The path the lock was taken on (empty for an unknown number).
QString documentLockPath(uint8_t lockNo);

// True when some other open file (another program, or another lock of this
// one) holds a lock on `path`. A missing file is not locked.
bool isFileLockedByOther(const QString& path);

// Releases every document lock (tests, shutdown).
void releaseAllDocumentLocks();

}  // namespace crv
