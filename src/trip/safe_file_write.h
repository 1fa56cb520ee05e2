// Writing a document file: the core's safe write (core/file_io.h) with the
// document lock taken on the new file before it becomes visible, so the
// document is never unlocked, and a target locked by another holder refused.
#pragma once

#include "core/file_io.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace crv {

// Writes `data` to `path` through a temporary file. With `lock` true the new
// file is kept open with a document lock and its number returned; otherwise 0.
// `ownLock` is the caller's current lock (0 = none); a target locked by any
// other holder is refused with Failure 70. On failure the temporary file is
// removed, the target and `ownLock` are untouched, and Failure is thrown
// (61 disk full, 70 permission denied, 76 path not found, ...).
uint8_t writeDocumentFile(const QString& path, const QByteArray& data, bool lock, uint8_t ownLock);

}  // namespace crv
