#include "trip/snapshot_file.h"

#include "core/program_wide.h"
#include "trip/trip_backup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crv {

namespace {

struct HeldFile {
    int fd = -1;
    QByteArray digest;   // of the content last written
    qint64 size = 0;
};

using HeldFiles = QHash<QString, HeldFile>;

// Keyed by the full path as reserved. The program-wide reset deletes every
// snapshot still held and lets its file go.
HeldFiles& held()
{
    return programWideRecord<HeldFiles>(+[](HeldFiles&) { deleteHeldSnapshotFiles(); });
}

QByteArray digestOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

bool lockWhole(int fd)
{
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// True when `path` still names the file open at `fd`.
bool sameFile(int fd, const QByteArray& path)
{
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(path.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString folderOrWorking(const QString& folder) { return folder.isEmpty() ? workingFolder() : folder; }

}  // namespace

QString reserveSnapshotFile(const QString& folder)
{
    const QDir dir(folderOrWorking(folder));
    for (int n = 1; n <= 99999; ++n) {
        const QString path = dir.filePath(QStringLiteral("URF%1.urf").arg(n, 3, 10, QLatin1Char('0')));
        if (held().contains(path))
            continue;
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};   // the folder is missing or not writable
        }
        // A clean-up of another instance may have taken the new file before
        // the lock: then the name is not ours, try the next.
        if (!lockWhole(fd) || !sameFile(fd, native)) {
            ::close(fd);
            continue;
        }
        held().insert(path, HeldFile{fd, digestOf({}), 0});
        return path;
    }
    return {};
}

bool writeSnapshotFile(const QString& path, const QByteArray& bytes)
{
    auto it = held().find(path);
    if (it == held().end())
        return false;
    const int fd = it->fd;
    if (::ftruncate(fd, 0) != 0)
        return false;
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += w;
    }
    if (::fsync(fd) != 0)
        return false;
    it->digest = digestOf(bytes);
    it->size = bytes.size();
    return true;
}

std::optional<QByteArray> readSnapshotFile(const QString& path)
{
    auto it = held().find(path);
    if (it == held().end())
        return std::nullopt;
    struct stat st {};
    if (::fstat(it->fd, &st) != 0 || st.st_size != it->size)
        return std::nullopt;
    QByteArray bytes(qsizetype(it->size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < it->size) {
        const ssize_t r = ::pread(it->fd, bytes.data() + done, size_t(it->size - done), off_t(done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return std::nullopt;
        done += r;
    }
    if (digestOf(bytes) != it->digest)
        return std::nullopt;
    return bytes;
}

void deleteSnapshotFile(const QString& path)
{
    auto it = held().find(path);
    if (it == held().end())
        return;
    const QByteArray native = QFile::encodeName(path);
    if (sameFile(it->fd, native))
        ::unlink(native.constData());
    ::close(it->fd);
    held().erase(it);
}

bool isSnapshotFileHeld(const QString& path) { return held().contains(path); }

void deleteHeldSnapshotFiles()
{
    const QStringList paths = held().keys();
    for (const QString& p : paths)
        deleteSnapshotFile(p);
}

void deleteUnheldSnapshotFiles(const QString& folder)
{
    const QDir dir(folderOrWorking(folder));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.endsWith(QStringLiteral(".urf"), Qt::CaseInsensitive))
            continue;
        const QString path = dir.filePath(name);
        if (held().contains(path))
            continue;
        // Taking the lock first: a file that its instance holds stays, and
        // one being reserved right now is either taken here whole or left.
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (lockWhole(fd) && sameFile(fd, native))
            ::unlink(native.constData());
        ::close(fd);
    }
}

}  // namespace crv
