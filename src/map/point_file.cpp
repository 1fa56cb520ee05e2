// Outline point files read into memory.
#include "map/point_file.h"

#include "core/failure.h"

#include <QFile>
#include <QtEndian>

namespace crv {

// Reads a whole file into memory and hands out its bytes as points without converting them, so
// point size and byte order are checked at compile time. The buffer, count and open flag are set
// only after the checks pass, so a failed open leaves the object closed.
static_assert(sizeof(GeoPoint) == 8, "a stored point is two 4-byte floats");
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "point files are used as read on little-endian hosts");

PointFile::~PointFile()
{
    close();
}

// Keeps path_ for ensureOpen; pointers obtained from run() are invalid afterwards.
void PointFile::close()
{
    open_ = false;
    copy_ = QByteArray();
    data_ = nullptr;
    count_ = 0;
}

void PointFile::open(const QString& path)
{
    close();
    // Stored before the checks, so ensureOpen can retry a path that failed.
    path_ = path;
    QFile f(path);
    if (!f.exists())
        throw Failure(FailureNo::FileNotFound, QStringLiteral("File not found"), path);
    if (!f.open(QIODevice::ReadOnly))
        throw Failure(FailureNo::PathFileAccessError, f.errorString(), path);
    // Read, not mapped: a mapped file cut short on disk would end the
    // program at the next access to the lost part.
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError || bytes.size() != f.size())
        throw Failure(FailureNo::DeviceIoError, f.errorString(), path);
    const qint64 size = bytes.size();
    // 20 bytes leave 4 over and are refused; 24 give 3 points, and an empty file opens with count
    // 0.
    if (size % 8 != 0)
        throw Failure(FailureNo::LoadFromFileError,
                      QStringLiteral("a point file of %1 bytes is not a whole number of points").arg(size), path);
    copy_ = std::move(bytes);
    count_ = size / 8;
    // Points into copy_, so it is taken after the move.
    data_ = reinterpret_cast<const GeoPoint*>(copy_.constData());
    open_ = true;
}

bool PointFile::ensureOpen()
{
    if (isOpen())
        return true;
    if (path_.isEmpty())
        return false;
    try {
        open(path_);
    } catch (const Failure&) {
        return false;
    }
    return true;
}

}  // namespace crv
