// An outline point file (wcl5ex, wl5ex) held open for the renderers: the
// file is memory-mapped once and points are taken from it on demand, single
// points or whole runs, without reading the file again per redraw. Point k
// (k >= 1) is the k-th GeoPoint of the file.
#pragma once

#include "core/module1.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>

namespace crv {

class PointFile {
public:
    PointFile() = default;
    PointFile(const PointFile&) = delete;
    PointFile& operator=(const PointFile&) = delete;
    ~PointFile();

    // Opens and maps the file; throws Failure (53 not found, 75 access, or
    // the bad-file failure for a size that is not a whole number of points).
    void open(const QString& path);
    void close();
    bool isOpen() const { return data_ != nullptr; }
    // Opens the last path again when the file was closed; false when that fails.
    bool ensureOpen();

    int64_t count() const { return count_; }
    // The points first..last (1-based, inclusive), or nullptr when the run
    // does not lie inside the file.
    const GeoPoint* run(int64_t first, int64_t last) const
    {
        if (!data_ || first < 1 || last < first || last > count_)
            return nullptr;
        return data_ + (first - 1);
    }
    const GeoPoint* point(int64_t k) const { return run(k, k); }

    void swap(PointFile& o) noexcept
    {
        std::swap(path_, o.path_);
        file_.swap(o.file_);
        copy_.swap(o.copy_);  // the buffer itself stays where it is
        std::swap(data_, o.data_);
        std::swap(count_, o.count_);
    }

private:
    QString path_;
    std::unique_ptr<QFile> file_;
    QByteArray copy_;  // used when the file system cannot map the file
    const GeoPoint* data_ = nullptr;
    int64_t count_ = 0;
};

}  // namespace crv
