#include "core/file_io.h"

#include "core/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace crv {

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
        if (!QFileInfo::exists(path))
            return Failure(FailureNo::FileNotFound, text, path);
        return Failure(FailureNo::PathFileAccessError, text, path);
    default: return Failure(FailureNo::PathFileAccessError, text, path);
    }
}

QByteArray readWholeFile(const QString& path)
{
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        throw failureOfFile(f, path, errno);
    errno = 0;
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw failureOfFile(f, path, errno);
    return data;
}

void writeFileSafely(const QString& path, const QByteArray& data)
{
    if (!QFileInfo(path).absoluteDir().exists())
        throw Failure(FailureNo::PathNotFound, QStringLiteral("Path not found"), path);
    const QFileInfo target(path);
    if (target.exists() && !target.isWritable())
        throw Failure(FailureNo::PermissionDenied, QStringLiteral("Permission denied"), path);
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        throw failureOfFile(f, path, errno);
    errno = 0;
    if (f.write(data) != data.size()) {
        const int err = errno;
        f.cancelWriting();
        throw failureOfFile(f, path, err);
    }
    errno = 0;
    if (!f.commit())
        throw failureOfFile(f, path, errno);
}

}  // namespace crv
