#include "map/overview_picture.h"

#include "core/file_io.h"
#include "map/draw_surface.h"
#include "map/flat_renderer.h"
#include "map/map_data.h"
#include "map/overview_geometry.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace crv {

namespace {

// Larger than any world picture the options write; a bigger file is no
// overview picture.
constexpr qint64 kMaxBytes = 64ll * 1024 * 1024;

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
        return OverviewWorldProblem::NotAPicture;
    return OverviewWorldProblem::None;
}

// A bitmap file names its own length; a shorter one was cut off (the reader
// would fill the missing rows).
bool cutShort(const QByteArray& bytes)
{
    if (bytes.size() < 6 || !bytes.startsWith("BM"))
        return false;
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 declared = quint32(b[2]) | quint32(b[3]) << 8 | quint32(b[4]) << 16 | quint32(b[5]) << 24;
    return declared > quint32(bytes.size());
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
        QImage image;
        if (!reader.read(&image) || image.isNull() || cutShort(bytes))
            w.problem = OverviewWorldProblem::NotAPicture;
        else if (image.width() < overviewWorldWidth || image.height() < overviewWorldHeight)
            w.problem = OverviewWorldProblem::TooSmall;
        else
            w.world = image.copy(0, 0, overviewWorldWidth, overviewWorldHeight).convertToFormat(QImage::Format_RGB32);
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
