/*
 * Converts between a map view, its rectangle on a small world picture and the marker of a zoom
 * bar. The picture is measured in map pixels: S units high for 180 degrees, 2 * S wide, with
 * longitude 180 at the left edge and falling to the right. viewRectOf gives the rectangle of a
 * view and placeViewRect fits it to the picture; after a drag panViewTo writes the position back,
 * and a rubber band goes through zoomViewToRect. The functions share no state, and just those two
 * change the view.
 */
#include "map/overview_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace crv {

namespace {

// Rounds, then clamps before the cast, because casting a double outside the range is undefined.
// NaN and infinity give 0.
int32_t toInt32(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::nearbyint(v);
    return int32_t(std::clamp(v, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

// Corrects by one turn at most, so 190 becomes -170; exactly 180 and -180 stay as they are.
double wrapLongitude(double lon)
{
    if (lon > 180)
        lon -= 360;
    else if (lon < -180)
        lon += 360;
    return lon;
}

}  // namespace

ViewRectPlacement placeViewRect(QRectF requested, double S, double pixelWidth, double pixelHeight, double aspect)
{
    double left = requested.left(), top = requested.top();
    double width = requested.width(), height = requested.height();
    const double world = 2 * S;
    // The smallest size on screen, where the picture has a size to measure in.
    if (pixelWidth > 0 && pixelHeight > 0 && S > 0 && std::isfinite(aspect) && aspect > 0) {
        // Map units per picture pixel. With S = 1000 on a picture 100 pixels high a pixel is 10
        // units, so a height of 20 is raised to 30.
        const double unitsX = world / pixelWidth, unitsY = S / pixelHeight;
        if (width / unitsX < 3 * aspect)
            width = 3 * aspect * unitsX;
        if (height / unitsY < 3)
            height = 3 * unitsY;
    }
    if (left > world)
        left -= world;
    else if (left < 0)
        left += world;
    ViewRectPlacement p;
    p.main = QRectF(left, top, width, height);
    // The part beyond 180 degrees east appears at the left edge; its own
    // left border lies just outside the picture, its right one where the
    // view really ends.
    if (left + width > world) {
        // With a world of 2000, left 1900 and width 300, 200 units run over; the second part goes
        // from -10 to 200.
        const double beyond = left + width - world;
        p.wrap = QRectF(-10, top, beyond + 10, height);
    }
    return p;
}

QRectF viewRectOf(const MapView& v, int mapWidth, int mapHeight)
{
    const double S = v.scale;
    const double left = -double(v.offsetX) - (2 * S / 360) * v.centralMeridian;
    return QRectF(float(left), -double(v.offsetY), mapWidth, mapHeight);
}

// Keeps the dragged rectangle, whose top is y - grabY, within the picture. The bottom test comes
// last, so a rectangle taller than S ends at the bottom edge.
double clampDragY(double y, double grabY, double height, double S)
{
    if (y - grabY < 1)
        y = grabY;
    if (height - grabY + y > S)
        y = S - (height - grabY);
    return y;
}

// The reverse of viewRectOf, rounded to whole pixels; the scale and central meridian stay.
void panViewTo(MapView& v, double left, double top)
{
    const double S = v.scale;
    v.offsetX = toInt32(-left - (2 * S / 360) * v.centralMeridian);
    v.offsetY = toInt32(-top);
}

std::optional<QRectF> rubberBandRect(QPointF anchor, QPointF pointer, double savedWidth, double S, double ceiling,
                                     int mapWidth, int mapHeight)
{
    if (mapWidth <= 0 || mapHeight <= 0 || ceiling <= 0 || pointer.x() == anchor.x())
        return std::nullopt;
    double dx = pointer.x() - anchor.x();
    const bool left = dx < 0, up = pointer.y() < anchor.y();
    // The width at which zooming in just reaches the ceiling: 800 * 1000 / 50000 = 16, and 800 /
    // 16 is the factor of 50 from 1000 to 50000.
    const double minW = savedWidth * S / ceiling;
    if (-1e-8 < dx && dx < minW)
        dx = minW;
    if (-minW < dx && dx < 1e-8)
        dx = -minW;
    // The height follows the map's shape, not the pointer, whose y only chooses up or down.
    const double w = std::abs(dx), h = std::abs(double(mapHeight) * dx / mapWidth);
    return QRectF(left ? anchor.x() - w : anchor.x(), up ? anchor.y() - h : anchor.y(), w, h);
}

bool zoomViewToRect(MapView& v, double left, double top, double viewHeight, double bandHeight, int32_t ceiling)
{
    if (!(bandHeight > 0) || !(viewHeight > 0) || ceiling < 1)
        return false;
    const double f = viewHeight / bandHeight;
    // A wide rectangle at a small scale would give less than one pixel per
    // 180 degrees: the scale stays at least 1, at most the ceiling.
    const double scaled = std::floor(f * v.scale);
    v.scale = int32_t(std::clamp(std::isfinite(scaled) ? scaled : double(ceiling), 1.0, double(ceiling)));
    // Uses the scale just assigned, so this must come after it.
    v.offsetX = toInt32(-f * left - (2.0 * v.scale / 360) * v.centralMeridian);
    v.offsetY = toInt32(-f * top);
    return true;
}

// The reverse of geoToOverview; a picture without size gives 0, 0.
GeoPoint overviewToGeo(double x, double y, double W, double H)
{
    if (!(W > 0) || !(H > 0))
        return GeoPoint{0, 0};
    return GeoPoint{float(wrapLongitude(180 - x / (W / 360))), float(90 - y / (H / 180))};
}

QPointF geoToOverview(double lon, double lat, double W, double H)
{
    return QPointF((180 - lon) * W / 360, (90 - lat) * H / 180);
}

double markerTopForZoom(const ZoomBarScale& bar, double z)
{
    if (!bar.usable())
        return 0;
    if (bar.halfWidth >= z)
        z = bar.halfWidth + 1;
    z = std::min(z, bar.ceiling);
    // The square root spreads out the low zooms: a quarter of the range puts the marker at half
    // the travel.
    return bar.travel * std::sqrt((z - bar.halfWidth) / (bar.ceiling - bar.halfWidth));
}

std::optional<double> zoomForMarkerTop(const ZoomBarScale& bar, double markerTop, double base)
{
    if (!bar.usable())
        return std::nullopt;
    // Undoes that root by squaring, counting the marker from 1, so a marker top of 1 returns
    // `base` itself.
    const double t = (markerTop - 1) / bar.travel;
    return base + (bar.ceiling - bar.halfWidth) * t * t;
}

double zoomBarClickStep(double y, double markerTop, double markerHeight, double ceiling)
{
    if (y < markerTop)
        return -0.05 * ceiling;
    // The lower 30 percent of the marker already counts as a click below it.
    if (y > markerTop + 0.7 * markerHeight)
        return 0.05 * ceiling;
    return 0;
}

int32_t steppedZoom(double zoom, double step, int32_t ceiling)
{
    const double z = std::nearbyint(zoom + step);
    if (!std::isfinite(z) || z < 1)
        return 1;
    return int32_t(std::min(z, double(std::max(ceiling, 1))));
}

QRectF zoomPreviewRect(const QRectF& saved, double z0, double barZoom, int mapWidth, int mapHeight, double S)
{
    if (!(barZoom > 0) || mapWidth <= 0)
        return saved;
    const double w = z0 * saved.width() / barZoom;
    const double h = double(mapHeight) * w / mapWidth;
    // Shrinks or grows about the saved centre; the limits below may then shift it vertically.
    const double left = saved.left() + saved.width() / 2 - w / 2;
    double top = saved.top() + saved.height() / 2 - h / 2;
    if (top < 0)
        top = 1;
    if (top + h > S)
        top = S - h;
    return QRectF(left, top, w, h);
}

QString zoomCaption(double z, int halfScreen)
{
    const long long percent = halfScreen > 0 ? (long long)(std::nearbyint(z)) * 100 / halfScreen : 0;
    return QString::number(percent) + QLatin1Char('%');
}

QString zoomDragCaption(double barZoom, int halfScreen)
{
    // Whole tens of percent, cut off: 1500 over 400 gives 37, shown as 370%.
    const long long tenths = halfScreen > 0 ? (long long)(std::nearbyint(barZoom * 100 / 10)) / halfScreen : 0;
    return QString::number(tenths) + QStringLiteral("0%");
}

}  // namespace crv
