// Memory-mapped outline point files.
#include "map/point_file.h"

#include "core/failure.h"

#include <QFileInfo>
#include <QtEndian>

namespace crv {

static_assert(sizeof(GeoPoint) == 8, "a stored point is two 4-byte floats");
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "point files are read in place on little-endian hosts");

PointFile::~PointFile()
{
    close();
}

void PointFile::close()
{
    if (file_) {
        file_->close();  // also unmaps
        file_.reset();
    }
    copy_.clear();
    data_ = nullptr;
    count_ = 0;
}

void PointFile::open(const QString& path)
{
    close();
    path_ = path;
    auto f = std::make_unique<QFile>(path);
    if (!f->exists())
        throw Failure(FailureNo::FileNotFound, QStringLiteral("File not found"), path);
    if (!f->open(QIODevice::ReadOnly))
        throw Failure(FailureNo::PathFileAccessError, f->errorString(), path);
    qint64 size = f->size();
    if (size % 8 != 0)
        throw Failure(FailureNo::LoadFromFileError,
                      QStringLiteral("a point file of %1 bytes is not a whole number of points").arg(size), path);
    count_ = size / 8;
    if (size == 0) {
        file_ = std::move(f);
        data_ = reinterpret_cast<const GeoPoint*>(copy_.constData());  // empty but open
        return;
    }
    uchar* mapped = f->map(0, size);
    if (mapped) {
        data_ = reinterpret_cast<const GeoPoint*>(mapped);
    } else {
        copy_ = f->readAll();
        if (copy_.size() != size)
            throw Failure(FailureNo::DeviceIoError, f->errorString(), path);
        data_ = reinterpret_cast<const GeoPoint*>(copy_.constData());
    }
    file_ = std::move(f);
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
