/*
 * Reads whole files into memory and replaces files through a temporary file and a rename, working
 * directly on POSIX descriptors. A failing system call becomes a Failure through failureFromErrno.
 * The writer announces its progress through stage(), where an installed hook may throw; such an
 * exception takes the same clean-up path as a real write error.
 */
#include "core/file_io.h"

#include "core/failure.h"
#include "core/program_wide.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <limits>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crv {

// A nonzero errno decides alone, being the more exact source; Qt's coarser error code is consulted
// only when savedErrno is 0.
Failure failureOfFile(const QFileDevice& file, const QString& path, int savedErrno)
{
    if (savedErrno != 0)
        return failureFromErrno(savedErrno, path);
    const QString text = file.errorString();
    switch (file.error()) {
    case QFileDevice::PermissionsError: return Failure(FailureNo::PermissionDenied, text, path);
    case QFileDevice::ResourceError: return Failure(FailureNo::DiskFull, text, path);
    case QFileDevice::ReadError:
    case QFileDevice::WriteError: return Failure(FailureNo::DeviceIoError, text, path);
    case QFileDevice::OpenError:
        // Qt reports OpenError for different causes, so the path is looked up again to tell a
        // missing file (53) from one that is there but cannot be opened (75).
        if (!QFileInfo::exists(path))
            return Failure(FailureNo::FileNotFound, text, path);
        return Failure(FailureNo::PathFileAccessError, text, path);
    default: return Failure(FailureNo::PathFileAccessError, text, path);
    }
}

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time, perhaps after the system had given its
    // number to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

}  // namespace

QByteArray readWholeFile(const QString& path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    Descriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw failureFromErrno(errno, path);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw failureFromErrno(errno, path);
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (S_ISDIR(st.st_mode))
        throw Failure(FailureNo::PathFileAccessError, QStringLiteral("Path/File access error"), path);
    // With maxBytes 10 and a file of 50 bytes the cap is 11: the buffer gets 11 bytes, the loop
    // stops when it is full, and the caller sees 11 > 10.
    const qint64 cap = maxBytes >= 0 ? maxBytes + 1 : std::numeric_limits<qint64>::max();
    // One byte beyond the file's size lets the read that finds the end land
    // in the buffer, which then needs no second allocation.
    QByteArray out;
    out.resize(qsizetype(qMin<qint64>(qMax<qint64>(st.st_size, 0) + 1, cap)));
    qsizetype got = 0;
    for (;;) {
        // A full buffer below the cap means that the file holds more than fstat reported, for
        // instance because it grew meanwhile; reading goes on in steps of up to 65536 bytes.
        if (got == out.size()) {
            if (out.size() >= cap)
                break;
            out.resize(qsizetype(qMin<qint64>(cap, qint64(out.size()) + 65536)));
        }
        const ssize_t r = ::read(fd.get(), out.data() + got, size_t(out.size() - got));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throw failureFromErrno(errno, path);
        }
        if (r == 0)
            break;
        got += r;
    }
    out.truncate(got);
    return out;
}

namespace {

struct SafeWriteFaultHook {
    std::function<void(SafeWriteStage)> hook;
};

std::function<void(SafeWriteStage)>& faultHook() { return programWideRecord<SafeWriteFaultHook>().hook; }

void stage(SafeWriteStage s)
{
    if (faultHook())
        faultHook()(s);
}

// write may take fewer bytes than asked, so the loop advances by what was accepted and repeats a
// call interrupted by a signal.
void writeAll(int fd, const char* p, qsizetype n, const QString& path)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, size_t(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            throw failureFromErrno(errno, path);
        }
        // Without progress the loop would never end, so a zero result counts as a full disk.
        if (w == 0)
            throw failureFromErrno(ENOSPC, path);
        p += w;
        n -= w;
    }
}

// mkostemp creates its file with access for the owner only, so the final mode must be set
// explicitly: the existing target's bits or, for a new file, what the umask leaves, e.g. 0666 with
// umask 022 gives 0644.
mode_t newFileMode(const QByteArray& target)
{
    struct stat st {};
    if (::stat(target.constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void setSafeWriteFaultHook(std::function<void(SafeWriteStage)> hook) { faultHook() = std::move(hook); }

void writeFileSafely(const QString& path, const QByteArray& data, const SafeWriteKeeper* keeper)
{
    const QFileInfo given(path);
    const QFileInfo info(given.isSymLink() && !given.canonicalFilePath().isEmpty() ? given.canonicalFilePath() : path);
    if (info.fileName().isEmpty())
        throw Failure(FailureNo::BadFileNameOrNumber, QStringLiteral("Bad file name"), path);
    if (info.isDir())
        throw Failure(FailureNo::PathFileAccessError, QStringLiteral("Path/File access error"), path);
    // rename needs write permission on the folder, not on the file it replaces, so a read-only
    // target would be overwritten without this check.
    if (info.exists() && !info.isWritable())
        throw Failure(FailureNo::PermissionDenied, QStringLiteral("Permission denied"), path);

    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // The temporary file lies beside the target because rename cannot cross file systems. mkostemp
    // replaces the X's in place, so tmpl afterwards holds the real name that rename and unlink
    // use.
    QByteArray tmpl = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                        QStringLiteral(".XXXXXX"));
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // When a file is being created, ENOENT means that its folder is missing; passing ENOTDIR
        // instead yields failure 76 rather than 53.
        throw failureFromErrno(err == ENOENT ? ENOTDIR : err, path);
    }
    bool adopted = false;
    try {
        stage(SafeWriteStage::TempCreated);
        // Written in two parts so that HalfWritten finds an incomplete file: 5 bytes go out as 2
        // and then 3.
        const qsizetype half = data.size() / 2;
        writeAll(fd, data.constData(), half, path);
        stage(SafeWriteStage::HalfWritten);
        writeAll(fd, data.constData() + half, data.size() - half, path);
        stage(SafeWriteStage::Written);
        // Only a file that reached the disk whole may replace the old one.
        if (::fdatasync(fd) != 0)
            throw failureFromErrno(errno, path);
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            throw failureFromErrno(errno, path);
        if (st.st_size != data.size())
            throw failureFromErrno(ENOSPC, path);
        ::fchmod(fd, newFileMode(target));
        stage(SafeWriteStage::Flushed);
        if (keeper && keeper->adopt) {
            // Set before the call so that abandon also runs when adopt itself throws. The exchange
            // sets fd to -1 first, so the clean-up below does not close a descriptor that adopt
            // already owns.
            adopted = true;
            keeper->adopt(std::exchange(fd, -1));
        }
        stage(SafeWriteStage::BeforeRename);
        if (::rename(tmpl.constData(), target.constData()) != 0)
            throw failureFromErrno(errno, path);
    } catch (...) {
        if (adopted && keeper->abandon)
            keeper->abandon();
        if (fd >= 0)
            ::close(fd);
        ::unlink(tmpl.constData());
        throw;
    }
    // Make the rename itself durable (best effort).
    const int dfd = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new contents are already in place by now, so a failure here is not reported.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // Still open only if no adopt function took the descriptor over.
    if (fd >= 0)
        ::close(fd);
}

}  // namespace crv
