// Replacing a file without ever leaving it half written: the new content goes
// into a temporary file in the same folder, is flushed to disk and only then
// renamed over the target. Until the rename the old file stays as it was;
// after it the new one is complete. A document lock can be taken on the new
// file before it becomes visible, so the document is never unlocked.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace crv {

// Points at which a test can make a write fail.
enum class SafeWriteStage { TempCreated, HalfWritten, Written, Flushed, BeforeRename };

// Writes `data` to `path` through a temporary file. With `lock` true the new
// file is kept open with a document lock and its number returned; otherwise 0.
// `ownLock` is the caller's current lock (0 = none); a target locked by any
// other holder is refused with Failure 70. On failure the temporary file is
// removed, the target and `ownLock` are untouched, and Failure is thrown
// (61 disk full, 70 permission denied, 76 path not found, ...).
uint8_t writeDocumentFile(const QString& path, const QByteArray& data, bool lock, uint8_t ownLock);

// Test hook: called at each stage; throwing from it makes the write fail there.
void setSafeWriteFaultHook(std::function<void(SafeWriteStage)> hook);

}  // namespace crv
