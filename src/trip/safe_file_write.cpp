#include "trip/safe_file_write.h"

#include "core/failure.h"
#include "trip/document_lock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crv {

namespace {

std::function<void(SafeWriteStage)>& faultHook()
{
    static std::function<void(SafeWriteStage)> hook;
    return hook;
}

void stage(SafeWriteStage s)
{
    if (faultHook())
        faultHook()(s);
}

void writeAll(int fd, const char* p, qsizetype n, const QString& path)
{
    while (n > 0) {
        ssize_t w = ::write(fd, p, size_t(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            throw failureFromErrno(errno, path);
        }
        p += w;
        n -= w;
    }
}

bool samePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

mode_t newFileMode(const QByteArray& target)
{
    struct stat st {};
    if (::stat(target.constData(), &st) == 0)
        return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void setSafeWriteFaultHook(std::function<void(SafeWriteStage)> hook) { faultHook() = std::move(hook); }

uint8_t writeDocumentFile(const QString& path, const QByteArray& data, bool lock, uint8_t ownLock)
{
    // A link is followed, so that the file it names is replaced and the link stays.
    const QFileInfo given(path);
    const QFileInfo info(given.isSymLink() && !given.canonicalFilePath().isEmpty() ? given.canonicalFilePath() : path);
    if (info.exists() && !info.isWritable())
        throw Failure(FailureNo::PermissionDenied, QStringLiteral("Permission denied"), path);
    if (info.fileName().isEmpty())
        throw Failure(FailureNo::BadFileNameOrNumber, QStringLiteral("Bad file name"), path);
    if (info.isDir())
        throw Failure(FailureNo::PathFileAccessError, QStringLiteral("Path/File access error"), path);
    if (!samePath(documentLockPath(ownLock), path) && isFileLockedByOther(path))
        throw Failure(FailureNo::PermissionDenied,
                      QStringLiteral("The file is in use by another program"), path);

    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray tmpl = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                        QStringLiteral(".XXXXXX"));
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        throw failureFromErrno(err == ENOENT ? ENOTDIR : err, path);
    }
    uint8_t newLock = 0;
    try {
        stage(SafeWriteStage::TempCreated);
        const qsizetype half = data.size() / 2;
        writeAll(fd, data.constData(), half, path);
        stage(SafeWriteStage::HalfWritten);
        writeAll(fd, data.constData() + half, data.size() - half, path);
        stage(SafeWriteStage::Written);
        if (::fsync(fd) != 0)
            throw failureFromErrno(errno, path);
        ::fchmod(fd, newFileMode(target));
        stage(SafeWriteStage::Flushed);
        if (lock) {
            const int lockFd = fd;
            fd = -1;   // the lock owns the descriptor now (and closes it when it fails)
            newLock = adoptLockedDescriptor(lockFd, path);
        }
        stage(SafeWriteStage::BeforeRename);
        if (::rename(tmpl.constData(), target.constData()) != 0)
            throw failureFromErrno(errno, path);
    } catch (...) {
        if (newLock)
            releaseDocumentLock(newLock);
        if (fd >= 0)
            ::close(fd);
        ::unlink(tmpl.constData());
        throw;
    }
    // Make the rename itself durable (best effort).
    int dfd = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (fd >= 0)
        ::close(fd);
    return newLock;
}

}  // namespace crv
