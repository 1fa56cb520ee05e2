/*
 * Keeps locked files open in a table of 256 slots whose index is the lock number handed to
 * callers. Locking opens the file, finds a free slot, sets the lock and only then stores the
 * descriptor, which the table owns from there until release closes it. A slot is free while its fd
 * is negative. Asking whether a file is locked uses a separate descriptor and leaves the table
 * alone.
 */
#include "trip/document_lock.h"

#include "core/failure.h"
#include "core/program_wide.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace crv {

namespace {

struct LockSlot {
    int fd = -1;
    QString path;
};

using LockTable = std::array<LockSlot, 256>;

// Index = lock number; 0, 23 and 24 are never handed out. The program-wide
// reset closes every lock still held.
LockTable& lockTable()
{
    return programWideRecord<LockTable>(+[](LockTable&) { releaseAllDocumentLocks(); });
}

bool reservedNumber(int n) { return n == 0 || n == 23 || n == 24; }

int freeNumber()
{
    for (int n = 1; n < 256; ++n)
        if (!reservedNumber(n) && lockTable()[size_t(n)].fd < 0)
            return n;
    return 0;
}

struct flock wholeFileLock(short type)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;   // to the end, however the file grows
    fl.l_pid = 0;   // required for open-file-description locks
    return fl;
}

}  // namespace

uint8_t adoptLockedDescriptor(int fd, const QString& path)
{
    int n = freeNumber();
    if (n == 0) {
        ::close(fd);
        throw Failure(FailureNo::TooManyFiles, QStringLiteral("Too many files"), path);
    }
    struct flock fl = wholeFileLock(F_WRLCK);
    // F_OFD_SETLK does not wait: a conflicting lock makes it fail at once.
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        // Saved first, because close may overwrite errno.
        int err = errno;
        ::close(fd);
        if (err == EAGAIN || err == EACCES)
            throw Failure(FailureNo::PermissionDenied,
                          QStringLiteral("The file is locked by another program"), path);
        throw failureFromErrno(err, path);
    }
    lockTable()[size_t(n)] = LockSlot{fd, path};
    return uint8_t(n);
}

uint8_t lockDocumentFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    // A write lock needs a descriptor open for writing. Without O_CLOEXEC a started program could
    // inherit it and keep the lock alive after this one closes its copy.
    int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        throw failureFromErrno(errno, path);
    return adoptLockedDescriptor(fd, path);
}

void releaseDocumentLock(uint8_t& lockNo)
{
    if (lockNo != 0 && !reservedNumber(lockNo)) {
        LockSlot& s = lockTable()[lockNo];
        if (s.fd >= 0)
            ::close(s.fd);   // closing the description drops its lock
        s = LockSlot{};
    }
    lockNo = 0;
}

bool isDocumentLockHeld(uint8_t lockNo)
{
    return lockNo != 0 && !reservedNumber(lockNo) && lockTable()[lockNo].fd >= 0;
}

QString documentLockPath(uint8_t lockNo)
{
    return isDocumentLockHeld(lockNo) ? lockTable()[lockNo].path : QString();
}

bool isFileLockedByOther(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Asking about a write lock finds read locks too, since it conflicts with both. Nothing is
    // locked here; a failed query counts as not locked.
    struct flock fl = wholeFileLock(F_WRLCK);
    bool locked = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

void releaseAllDocumentLocks()
{
    for (int n = 1; n < 256; ++n) {
        // A copy, because releasing sets its argument to 0 and would restart the loop.
        uint8_t no = uint8_t(n);
        if (!reservedNumber(n))
            releaseDocumentLock(no);
    }
}

}  // namespace crv
