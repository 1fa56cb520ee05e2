// Loading the relief file into the world grid of band cells, and painting the
// grid for a view.
#include "map/relief_raster.h"

#include "core/file_io.h"
#include "core/record_codec.h"
#include "map/map_records.h"
#include "map/visible_box.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace crv {

static_assert(std::endian::native == std::endian::little, "the relief dots are read straight from the file's bytes");

const uint32_t reliefBandColours[6] = {0xE09801, 0xFCAA01, 0xFEBB30, 0xFECA5C, 0xFED37A, 0xFEE1A7};

namespace {

constexpr int bandCount = 6;

// A band's dots as they lie in the file: `count` dots of 8 bytes (float
// longitude, float latitude), the first one being subscript 1.
struct BandDots {
    const char* first = nullptr;
    int32_t count = 0;
};

// Reads one band's header and steps over its dots, checked as the record
// reader checks a stored point list.
BandDots readBand(RecordReader& r, const char* base)
{
    const int32_t count = r.int32();
    const int16_t dims = r.int16();
    int32_t n = 0, lower = 0;
    if (dims != 0) {
        if (dims != 1)
            r.fail(QStringLiteral("array has %1 dimensions, 1 expected").arg(dims));
        n = r.int32();
        lower = r.int32();
        if (n < 0 || n > MapLimits::MaxArray)
            r.fail(QStringLiteral("array count %1 out of range").arg(n));
        if (lower < -MapLimits::MaxLowerBound || lower > MapLimits::MaxLowerBound)
            r.fail(QStringLiteral("array lower bound %1 out of range").arg(lower));
        if (qint64(n) * 8 > r.remaining())
            r.fail(QStringLiteral("array of %1 elements cannot fit in the %2 bytes left").arg(n).arg(r.remaining()));
    }
    const qsizetype at = r.position();
    r.skip(qsizetype(n) * 8);
    // Dots 1..count are drawn: the band must hold them. Any negative count
    // marks a band without dots.
    if (count <= 0)
        return {};
    const int64_t upper = int64_t(lower) + n - 1;
    if (lower > 1 || upper < count)
        r.fail(QStringLiteral("relief band count %1 does not match its %2 points").arg(count).arg(n));
    return {base + at + (1 - int64_t(lower)) * 8, count};
}

// Column of a longitude within one turn either way (|lon| <= 360).
inline int nearColumn(float lon)
{
    return int(lon * float(reliefCellsPerDegree) + float(2 * reliefGridColumns)) % reliefGridColumns;
}

inline int clampedRow(float lat)
{
    const int row = int((90.f - lat) * float(reliefCellsPerDegree));
    return std::min(row, reliefGridRows - 1);
}

// The shortest run of columns, wrapping at 360 degrees, that holds every
// marked column: the complement of the longest unmarked gap.
void columnSpan(const std::vector<uint8_t>& used, ReliefRecordCells& rec)
{
    const int n = reliefGridColumns;
    int firstUsed = -1;
    for (int c = 0; c < n; ++c)
        if (used[size_t(c)]) {
            firstUsed = c;
            break;
        }
    if (firstUsed < 0)
        return;
    // Walk one turn from the first marked column; a gap ends at a marked one.
    int bestGap = 0, bestEnd = firstUsed, gap = 0;
    for (int i = 1; i <= n; ++i) {
        const int c = (firstUsed + i) % n;
        if (!used[size_t(c)]) {
            ++gap;
            continue;
        }
        if (gap > bestGap) {
            bestGap = gap;
            bestEnd = c;
        }
        gap = 0;
    }
    rec.firstColumn = bestEnd;
    rec.columnCount = n - bestGap;
}

bool sameView(const ReliefView& a, const ReliefView& b)
{
    return a.width == b.width && a.height == b.height && a.centralMeridian == b.centralMeridian &&
           a.proj.pxPerDegree == b.proj.pxPerDegree && a.proj.meridianX == b.proj.meridianX &&
           a.proj.equatorY == b.proj.equatorY && a.window.leftLon == b.window.leftLon &&
           a.window.topLat == b.window.topLat && a.window.rightLon == b.window.rightLon &&
           a.window.bottomLat == b.window.bottomLat;
}

}  // namespace

int ReliefGrid::rowOf(double lat)
{
    return clampedRow(float(std::clamp(lat, -90.0, 90.0)));
}

int ReliefGrid::columnOf(double lon)
{
    double c = std::floor(lon * reliefCellsPerDegree);
    c = std::fmod(c, double(reliefGridColumns));
    if (c < 0)
        c += reliefGridColumns;
    return std::isfinite(c) ? std::min(int(c), reliefGridColumns - 1) : 0;
}

ReliefGrid ReliefGrid::read(const QByteArray& bytes, const QString& source)
{
    RecordReader r(bytes, source);
    const char* base = bytes.constData();
    ReliefGrid g;
    g.cells_.assign(size_t(reliefGridColumns) * reliefGridRows, noReliefBand);
    g.records_.resize(size_t(MapLimits::ReliefRecords));
    std::vector<uint8_t> rowUsed(reliefGridRows), columnUsed(reliefGridColumns);
    for (size_t i = 0; i < g.records_.size(); ++i) {
        ReliefRecordCells& rec = g.records_[i];
        rec.lon1 = r.int32();
        rec.lat1 = r.int32();
        rec.lon2 = r.int32();
        rec.lat2 = r.int32();
        BandDots bands[bandCount];
        for (BandDots& b : bands)
            b = readBand(r, base);
        if (i == 0)
            continue;  // record 0 is never drawn
        std::fill(rowUsed.begin(), rowUsed.end(), 0);
        std::fill(columnUsed.begin(), columnUsed.end(), 0);
        // The palest band first, so that a darker one lying in the same cell
        // wins; a later record paints over an earlier one.
        for (int b = bandCount - 1; b >= 0; --b) {
            const char* p = bands[b].first;
            for (int32_t k = 0; k < bands[b].count; ++k, p += 8) {
                float lon, lat;
                std::memcpy(&lon, p, 4);
                std::memcpy(&lat, p + 4, 4);
                if (!(std::fabs(lat) <= 90.f) || !(std::fabs(lon) <= 360.f))
                    continue;  // off the globe, or not a number
                const int row = clampedRow(lat);
                const int column = nearColumn(lon);
                g.cells_[size_t(row) * reliefGridColumns + size_t(column)] = uint8_t(b);
                rowUsed[size_t(row)] = 1;
                columnUsed[size_t(column)] = 1;
            }
        }
        const auto firstRow = std::find(rowUsed.begin(), rowUsed.end(), 1);
        if (firstRow == rowUsed.end())
            continue;
        rec.hasDots = true;
        rec.firstRow = int(firstRow - rowUsed.begin());
        rec.lastRow = int(std::find(rowUsed.rbegin(), rowUsed.rend(), 1).base() - rowUsed.begin()) - 1;
        columnSpan(columnUsed, rec);
    }
    if (!r.atEnd())
        r.fail(QStringLiteral("%1 bytes after the 288 relief records").arg(r.remaining()));
    return g;
}

QImage ReliefGrid::picture(const ReliefView& view, const std::function<bool()>& stop, bool& complete, bool keep) const
{
    if (pictureKept_ && sameView(pictureView_, view)) {
        complete = true;
        return picture_;
    }
    pictureKept_ = false;
    // The kept picture's memory serves again when the size is the same.
    QImage img;
    if (keep && picture_.size() == QSize(view.width, view.height))
        std::swap(img, picture_);
    picture_ = QImage();
    if (img.isNull())
        img = QImage(std::max(view.width, 0), std::max(view.height, 0), QImage::Format_ARGB32_Premultiplied);
    complete = paint(view, img, stop);
    if (keep && complete) {
        picture_ = img;
        pictureView_ = view;
        pictureKept_ = true;
    }
    return img;
}

bool ReliefGrid::paint(const ReliefView& view, QImage& img, const std::function<bool()>& stop) const
{
    img.fill(Qt::transparent);
    if (img.isNull() || records_.empty() || view.proj.pxPerDegree <= 0)
        return true;

    uint32_t argb[bandCount];
    for (int b = 0; b < bandCount; ++b)
        argb[b] = toQColor(reliefBandColours[b]).rgba();

    // The grid cell under the centre of every pixel column and row; -1
    // outside the visible window.
    const VisibleBox& win = view.window;
    const double k = view.proj.pxPerDegree;
    std::vector<int> columnAt(size_t(view.width)), rowAt(size_t(view.height));
    for (int x = 0; x < view.width; ++x) {
        const double relLon = (double(view.proj.meridianX) - (x + 0.5)) / k;
        columnAt[size_t(x)] = relLon >= win.rightLon && relLon <= win.leftLon
                                  ? columnOf(relLon + double(view.centralMeridian))
                                  : -1;
    }
    for (int y = 0; y < view.height; ++y) {
        const double lat = (double(view.proj.equatorY) - (y + 0.5)) / k;
        rowAt[size_t(y)] = lat >= win.bottomLat && lat <= win.topLat ? rowOf(lat) : -1;
    }

    std::vector<int> columns;  // the pixel columns of one record
    const size_t last = std::min<size_t>(records_.size(), size_t(MapLimits::ReliefRecords));
    for (size_t i = 1; i < last; ++i) {
        const ReliefRecordCells& rec = records_[i];
        if (!boxVisible(rec.lon1, rec.lat1, rec.lon2, rec.lat2, view.centralMeridian, win))
            continue;
        if (rec.hasDots) {
            columns.clear();
            for (int x = 0; x < view.width; ++x) {
                const int c = columnAt[size_t(x)];
                if (c >= 0 && (c - rec.firstColumn + reliefGridColumns) % reliefGridColumns < rec.columnCount)
                    columns.push_back(x);
            }
            if (!columns.empty())
                for (int y = 0; y < view.height; ++y) {
                    const int row = rowAt[size_t(y)];
                    if (row < rec.firstRow || row > rec.lastRow)
                        continue;
                    const uint8_t* cells = cells_.data() + size_t(row) * reliefGridColumns;
                    auto* out = reinterpret_cast<uint32_t*>(img.scanLine(y));
                    for (int x : columns) {
                        const uint8_t b = cells[columnAt[size_t(x)]];
                        if (b < bandCount)
                            out[x] = argb[b];
                    }
                }
        }
        if (stop && stop())
            return false;
    }
    return true;
}

ReliefGrid loadReliefFile(const QString& path)
{
    return ReliefGrid::read(readWholeFile(path), path);
}

}  // namespace crv
