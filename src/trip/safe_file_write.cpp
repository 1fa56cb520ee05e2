/*
 * Writes a document through the core's safe write and hands back the new file's lock number.
 */
#include "trip/safe_file_write.h"

#include "core/failure.h"
#include "core/path_identity.h"
#include "core/strings.h"
#include "trip/document_lock.h"

namespace crv {

uint8_t writeDocumentFile(const QString& path, const QByteArray& data, bool lock, uint8_t ownLock)
{
    // A path the caller itself has locked skips the test, and a refusal comes before anything is
    // written.
    if (!samePath(documentLockPath(ownLock), path) && isFileLockedByOther(path))
        throw Failure(FailureNo::PermissionDenied, resText(3966), path).textForUser();
    uint8_t newLock = 0;
    SafeWriteKeeper keeper;
    keeper.adopt = [&](int fd) { newLock = adoptLockedDescriptor(fd, path); };
    keeper.abandon = [&] { releaseDocumentLock(newLock); };
    writeFileSafely(path, data, lock ? &keeper : nullptr);
    return newLock;
}

}  // namespace crv
