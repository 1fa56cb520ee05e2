#include "map/overview_picture.h"

#include "core/file_io.h"
#include "map/draw_surface.h"
#include "map/flat_renderer.h"
#include "map/map_data.h"
#include "map/overview_geometry.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cstdlib>

namespace crv {

namespace {

// A few times the stored world picture (906 x 455): room for a larger
// picture of the same world, far less than a damaged header may name.
constexpr qint64 kMaxPixels = 4ll * (overviewWorldWidth + 4) * (overviewWorldHeight + 4);

// A file larger than such a picture uncompressed at four bytes a pixel, and
// a header's worth, holds no world picture.
constexpr qint64 kMaxBytes = kMaxPixels * 4 + (1 << 20);

OverviewWorldProblem readProblem(const QString& path, QByteArray& bytes)
{
    try {
        bytes = readWholeFile(path, kMaxBytes);
    } catch (...) {
        return OverviewWorldProblem::Missing;
    }
    if (bytes.isEmpty())
        return OverviewWorldProblem::Empty;
    if (bytes.size() > kMaxBytes)
        return OverviewWorldProblem::TooLarge;
    return OverviewWorldProblem::None;
}

quint32 u32At(const uchar* b, int at)
{
    return quint32(b[at]) | quint32(b[at + 1]) << 8 | quint32(b[at + 2]) << 16 | quint32(b[at + 3]) << 24;
}
int32_t i32At(const uchar* b, int at) { return int32_t(u32At(b, at)); }
int16_t i16At(const uchar* b, int at) { return int16_t(quint16(b[at]) | quint16(b[at + 1]) << 8); }
quint16 u16At(const uchar* b, int at) { return quint16(b[at]) | quint16(b[at + 1]) << 8; }

// The size a picture names, judged before anything is decoded: smaller than
// the world, or larger than a world picture may be.
OverviewWorldProblem sizeProblem(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return OverviewWorldProblem::NotAPicture;
    if (width > kMaxPixels || height > kMaxPixels || width * height > kMaxPixels)
        return OverviewWorldProblem::TooLarge;
    if (width < overviewWorldWidth || height < overviewWorldHeight)
        return OverviewWorldProblem::TooSmall;
    return OverviewWorldProblem::None;
}

// Whether a run-length coded pixel stream (8 or 4 bits a pixel) from `at`
// describes every one of the picture's `height` rows before its end mark or
// the end of the file. A stream that ends early would leave the rows it
// lacks as the reader's blank.
bool runLengthHoldsRows(const uchar* b, qint64 size, qint64 at, qint64 height, bool fourBits)
{
    qint64 row = 0;
    bool rowStarted = false;
    while (at + 2 <= size && row < height) {
        const int count = b[at], code = b[at + 1];
        at += 2;
        if (count > 0) {   // a run of one colour
            rowStarted = true;
            continue;
        }
        if (code == 0) {   // end of the row
            ++row;
            rowStarted = false;
        } else if (code == 1) {   // end of the picture
            break;
        } else if (code == 2) {   // a move right and down
            if (at + 2 > size)
                return false;
            row += b[at + 1];
            rowStarted = rowStarted || b[at] > 0;
            at += 2;
        } else {   // `code` pixels as they stand, to a whole word
            const qint64 bytes = fourBits ? (code + 3) / 4 * 2 : (code + 1) / 2 * 2;
            if (at + bytes > size)
                return false;
            at += bytes;
            rowStarted = true;
        }
    }
    return row + (rowStarted ? 1 : 0) >= height;
}

// A bitmap file's header against the file itself: the length it names, the
// picture's size, and the pixel rows the file must then hold (uncompressed
// as many bytes as the rows need, run-length coded a stream that reaches the
// last row).
// A file cut short or naming more than it holds is refused here, before the
// reader allocates the picture the header names.
OverviewWorldProblem bitmapHeaderProblem(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < 26)
        return OverviewWorldProblem::NotAPicture;
    if (u32At(b, 2) > quint64(size))
        return OverviewWorldProblem::NotAPicture;   // cut short
    const quint32 dataOffset = u32At(b, 10);
    const quint32 infoSize = u32At(b, 14);
    qint64 width = 0, height = 0;
    quint16 bitsPerPixel = 0;
    quint32 compression = 0;
    if (infoSize == 12) {   // the old core header: 16-bit sizes
        width = i16At(b, 18);
        height = i16At(b, 20);
        bitsPerPixel = u16At(b, 24);
    } else if (infoSize >= 40 && size >= 34) {
        width = i32At(b, 18);
        height = i32At(b, 22);   // negative: rows stored top down
        bitsPerPixel = u16At(b, 28);
        compression = u32At(b, 30);
    } else {
        return OverviewWorldProblem::NotAPicture;
    }
    const OverviewWorldProblem named = sizeProblem(width, std::abs(height));
    if (named != OverviewWorldProblem::None)
        return named;
    // Uncompressed rows (plain or with colour masks) are all in the file.
    if (compression == 0 || compression == 3) {
        if (bitsPerPixel == 0 || bitsPerPixel > 32)
            return OverviewWorldProblem::NotAPicture;
        const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        if (dataOffset > quint64(size) || rowBytes * std::abs(height) > size - qint64(dataOffset))
            return OverviewWorldProblem::NotAPicture;
    } else if (compression == 1 || compression == 2) {
        if (bitsPerPixel != (compression == 1 ? 8 : 4) || dataOffset >= quint64(size)
            || !runLengthHoldsRows(b, size, dataOffset, std::abs(height), compression == 2))
            return OverviewWorldProblem::NotAPicture;
    }
    return OverviewWorldProblem::None;
}

// What the file's header names, before decoding: a bitmap by its own header,
// any other picture by the size its reader finds in the header. A picture
// whose size cannot be told before it is decoded is not taken: what decoding
// it would allocate is not known.
OverviewWorldProblem headerProblem(const QByteArray& bytes, QImageReader& reader)
{
    if (bytes.startsWith("BM"))
        return bitmapHeaderProblem(bytes);
    const QSize named = reader.size();
    if (!named.isValid())
        return OverviewWorldProblem::NotAPicture;
    return sizeProblem(named.width(), named.height());
}

}  // namespace

OverviewWorld loadOverviewWorld(const QString& path, uint32_t plainColour)
{
    OverviewWorld w;
    QByteArray bytes;
    w.problem = readProblem(path, bytes);
    if (w.problem == OverviewWorldProblem::None) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The header is judged first: a picture it refuses is never decoded.
        w.problem = headerProblem(bytes, reader);
        QImage image;
        if (w.problem == OverviewWorldProblem::None) {
            if (!reader.read(&image) || image.isNull())
                w.problem = OverviewWorldProblem::NotAPicture;
            else if (image.width() < overviewWorldWidth || image.height() < overviewWorldHeight)
                w.problem = OverviewWorldProblem::TooSmall;
            else
                w.world =
                    image.copy(0, 0, overviewWorldWidth, overviewWorldHeight).convertToFormat(QImage::Format_RGB32);
        }
    }
    if (w.world.isNull()) {
        w.world = QImage(overviewWorldWidth, overviewWorldHeight, QImage::Format_RGB32);
        w.world.fill(toQColor(plainColour));
    }
    return w;
}

void drawOverviewScene(DrawSurface& surface, const MapDrawInput& in)
{
    const double W = surface.width(), H = surface.height();
    if (W <= 0 || H <= 0)
        return;
    const MapScene& s = in.scene;
    if (s.routeValid && s.route.size() > 1) {
        std::vector<QPointF> dots;
        dots.reserve(s.route.size());
        for (size_t i = 1; i < s.route.size(); ++i) {
            const GeoPoint& g = s.route[i];
            // Separators between two runs fall outside the picture.
            if (g.lon == calcTrackSeparator)
                continue;
            dots.push_back(geoToOverview(g.lon, g.lat, W, H));
        }
        surface.dots(dots.data(), int(dots.size()), 1, in.style.routeColor1);
    }
    if (s.waypoints.size() > 1) {
        surface.setPen(Pen{in.style.townColor, 1});
        for (size_t i = 1; i < s.waypoints.size(); ++i)
            surface.circle(geoToOverview(s.waypoints[i].lon, s.waypoints[i].lat, W, H), 1.1f, true, 0xFFFFFF);
    }
}

QImage renderOverviewWorld(const MapData& data, MapDrawInput in)
{
    in.view.scale = overviewWorldScale;
    in.view.centralMeridian = 0;
    in.view.offsetX = 0;
    in.view.offsetY = 0;
    in.target = DrawTarget{};
    in.target.kind = DrawTargetKind::Picture;
    in.scene = MapScene{};
    in.showStatus = nullptr;
    in.namesAndPlaces = nullptr;
    // The world is drawn on a picture exactly its size (a wider one would
    // make the map grow its scale to the picture's width) and then placed in
    // the stored picture's top left corner.
    QImage world(overviewWorldWidth, overviewWorldHeight, QImage::Format_RGB32);
    world.fill(toQColor(in.style.seaColor));
    {
        QPainter p(&world);
        PainterSurface surface(p, world.width(), world.height());
        drawFlatBaseMap(surface, data, in);
    }
    QImage stored(overviewWorldWidth + 4, overviewWorldHeight + 4, QImage::Format_RGB32);
    stored.fill(toQColor(in.style.backColor));
    QPainter p(&stored);
    p.drawImage(0, 0, world);
    return stored;
}

}  // namespace crv
