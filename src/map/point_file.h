// An outline point file (wcl5ex, wl5ex) held open for the renderers: the
// file is read into memory once and points are taken from it on demand,
// single points or whole runs, without reading the file again per redraw.
// The copy in memory stays as it was read when the file changes on disk
// (new data copied over it while the program runs). Point k (k >= 1) is the
// k-th GeoPoint of the file.
#pragma once

#include "core/geo/geo_point.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>

namespace crv {

class PointFile {
public:
    PointFile() = default;
    PointFile(const PointFile&) = delete;
    PointFile& operator=(const PointFile&) = delete;
    ~PointFile();

    // Reads the file; throws Failure (53 not found, 75 access, or the
    // bad-file failure for a size that is not a whole number of points).
    void open(const QString& path);
    void close();
    bool isOpen() const { return open_; }
    // Opens the last path again when the file was closed; false when that fails.
    bool ensureOpen();

    int64_t count() const { return count_; }
    // The points first..last (1-based, inclusive), or nullptr when the run
    // does not lie inside the file.
    const GeoPoint* run(int64_t first, int64_t last) const
    {
        if (!open_ || first < 1 || last < first || last > count_)
            return nullptr;
        return data_ + (first - 1);
    }
    const GeoPoint* point(int64_t k) const { return run(k, k); }

    void swap(PointFile& o) noexcept
    {
        std::swap(path_, o.path_);
        std::swap(open_, o.open_);
        copy_.swap(o.copy_);  // the buffer itself stays where it is
        std::swap(data_, o.data_);
        std::swap(count_, o.count_);
    }

private:
    QString path_;
    bool open_ = false;
    QByteArray copy_;  // the points as read
    const GeoPoint* data_ = nullptr;
    int64_t count_ = 0;
};

}  // namespace crv
