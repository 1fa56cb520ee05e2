// The flat and globe projections, the flat view normalisation, centring and
// the position text.
#include "map/map_projection.h"

#include <QLocale>
#include <algorithm>

namespace crv {

namespace {
// Converts positions to pixels and back for both views, and adjusts the view record itself when
// centring, snapping or normalising. The flat formulas rest on a world 2 * scale wide and scale
// high, with longitudes growing to the left. The globe formulas share globeMatrix: two rows give x
// and y, the third gives depth, and the way back uses the transpose. Pixels off the map and
// unreadable texts come back with offMapLon, so callers test the longitude first.
constexpr float degToRadFloat = 0.017453292f;
}

ScreenPoint flatGeoToScreen(const MapView& v, float lon, float lat)
{
    FlatProjection p = FlatProjection::of(v);
    return {p.x(relativeLon(lon, v.centralMeridian)), p.y(lat)};
}

GeoPoint flatScreenToGeo(const MapView& v, float x, float y)
{
    double s = v.scale;
    double dx = double(x) - v.offsetX;
    double dy = double(y) - v.offsetY;
    // The edges belong to the picture, with a thousandth of a pixel for the
    // rounding of positions that lie exactly on them.
    constexpr double edge = 1e-3;
    if (s <= 0 || dx < -edge || dx > 2 * s + edge || dy < -edge || dy > s + edge)
        return {offMapLon, 0.f};
    // The left edge is 180 degrees west of the central meridian. With a meridian of 90, dx = 0
    // gives 270, which the correction below turns into -90.
    double lon = (double(v.centralMeridian) + 180.0) - dx / (2 * s) * 360.0;
    double lat = 90.0 - dy / s * 180.0;
    if (lon > 180)
        lon -= 360;
    else if (lon < -180)
        lon += 360;
    return {float(lon), float(lat)};
}

// Points on the far side get pixels too; the sign of globeDepth tells the sides apart.
ScreenPoint globeGeoToScreen(const MapView& v, float lon, float lat, bool withCentre)
{
    const auto& m = v.globeMatrix;
    float r = float(v.globeRadius);
    float lam = (lon + 180.f) * degToRadFloat;
    float phi = lat * degToRadFloat;
    float g1 = r * std::cos(phi) * std::cos(lam);
    float g2 = r * std::cos(phi) * std::sin(lam);
    float g3 = r * std::sin(phi);
    ScreenPoint p{m[0] * g1 + m[1] * g2 + m[2] * g3, m[3] * g1 + m[4] * g2 + m[5] * g3};
    if (withCentre) {
        p.x += float(v.globeCenterX);
        p.y += float(v.globeCenterY);
    }
    return p;
}

// The radius is left out, so only the sign and the relative depth count: positive is the half that
// globeScreenToGeo picks.
float globeDepth(const MapView& v, float lon, float lat)
{
    const auto& m = v.globeMatrix;
    float lam = (lon + 180.f) * degToRadFloat;
    float phi = lat * degToRadFloat;
    return m[6] * std::cos(phi) * std::cos(lam) + m[7] * std::cos(phi) * std::sin(lam) + m[8] * std::sin(phi);
}

GeoPoint globeScreenToGeo(const MapView& v, float x, float y)
{
    const auto& m = v.globeMatrix;
    double r = v.globeRadius;
    double dx = double(x) - v.globeCenterX;
    double dy = double(y) - v.globeCenterY;
    // Squared depth of the sphere under the pixel; a negative value means that the pixel lies
    // outside the disc.
    double q = r * r - dx * dx - dy * dy;
    if (q < 0)
        return {offMapLon, 0.f};
    double s = std::sqrt(q);
    // The transpose undoes the rotation, which holds only while globeMatrix is a pure rotation.
    double w1 = m[0] * dx + m[3] * dy + m[6] * s;
    double w2 = m[1] * dx + m[4] * dy + m[7] * s;
    double w3 = m[2] * dx + m[5] * dy + m[8] * s;
    constexpr double radToDeg = 180.0 / 3.1415926535;
    double h = std::sqrt(w1 * w1 + w2 * w2);
    double lat = h == 0 ? (w3 >= 0 ? 90.0 : -90.0) : std::atan(w3 / h) * radToDeg;
    if (w1 == 0)
        w1 = 1e-12;
    double t = std::atan(w2 / w1) * radToDeg;
    double lon;
    // The angle in the matrix's frame is lon + 180, and atan covers only half a turn. For w1 = w2
    // = 1, t is 45 and the longitude -135.
    if (w1 > 0)
        lon = w2 <= 0 ? t + 180 : t - 180;
    else
        lon = t;
    return {float(lon), float(lat)};
}

void snapCentralMeridian(MapView& v)
{
    int cm = v.centralMeridian;
    int snapped = (cm / 15) * 15;  // truncated toward zero
    // Turning the meridian from 50 to 45 at scale 1800 would move the picture 50 pixels left, so
    // offsetX grows by 50.
    if (snapped != cm)
        v.offsetX = roundEven(double(v.offsetX) - double(snapped - cm) * double(v.scale) / 180.0);
    while (snapped > 180)
        snapped -= 360;
    while (snapped <= -180)
        snapped += 360;
    v.centralMeridian = int16_t(snapped);
}

void normalizeFlatView(MapView& v, int w, int h, float topOffset, int32_t ceiling)
{
    // The world is twice the scale wide, so half the window's width is the least scale that fills
    // it. The ceiling is applied later and wins.
    if (w / 2.0 >= v.scale)
        v.scale = roundEven(w / 2.0);
    if (v.scale < 1)
        v.scale = 1;
    // A stored view (trip or settings file) may hold any scale; beyond the
    // zoom ceiling far points would overflow the pixel arithmetic.
    if (v.scale > ceiling)
        v.scale = std::max(1, ceiling);
    const double s = v.scale;
    long cm = v.centralMeridian;
    double ox = v.offsetX;
    // Every step either settles or moves towards the allowed range; the guard
    // only protects against a view no window can show.
    for (int guard = 0; guard < 100000; ++guard) {
        while (cm > 540)
            cm -= 360;
        while (cm < -525)
            cm += 360;
        // Whole world widths at once, so that an offset far off the picture
        // (a stored view) comes back in one step.
        if (w - 4 * s > ox) {
            ox += 2 * s * std::ceil((w - 4 * s - ox) / (2 * s));
            continue;
        }
        if (ox > 2 * s) {
            ox -= 2 * s * std::ceil((ox - 2 * s) / (2 * s));
            continue;
        }
        // The lowest offset puts the world's right edge on the window's right edge; 0 puts the
        // left edge on the left.
        double limit = w - 2 * s > 0 ? 0.0 : double(roundEven(w - 2 * s));
        if (ox < limit || ox > 0) {
            if (ox > 0) {
                while (ox > 0) {
                    // 15 degrees are s / 12 pixels, so the two changes cancel on screen: at scale
                    // 1200, one step is 100 pixels.
                    cm += 15;
                    ox -= s / 12;
                    if (w > s && ox < limit)
                        ox = limit;
                }
                if (ox >= limit)
                    continue;
            }
            do {
                cm -= 15;
                ox += s / 12;
                // The allowed range 2 * s - w can be narrower than one step. Without stopping at
                // its edge, the offset would jump from one side to the other until the guard runs
                // out.
                if (w > s && ox > 0)
                    ox = 0;
            } while (ox < limit);
            continue;
        }
        // A whole turn leaves the picture where it is.
        if (cm <= -180) {
            cm += 360;
            continue;
        }
        if (cm > 180) {
            cm -= 360;
            continue;
        }
        break;
    }
    v.centralMeridian = int16_t(cm);
    v.offsetX = roundEven(ox);
    if (v.offsetY > 0)
        v.offsetY = roundEven(topOffset);
    if (h - s > v.offsetY)
        v.offsetY = roundEven(h - s);
    // Comes last because a world lower than the window cannot fill it and stands at the top band,
    // whatever the two tests above chose.
    if (h > s)
        v.offsetY = roundEven(topOffset);
}

void centreFlatView(MapView& v, float lon, float lat, int w, int h)
{
    double s = v.scale;
    double d = relativeLon(lon, v.centralMeridian);
    // Solves the projection for the offset: with w = 1000, scale 900 and d = 30 it is 500 - (900 -
    // 150) = -250.
    v.offsetX = roundEven(w / 2.0 - (s - s / 180.0 * d));
    v.offsetY = roundEven(h / 2.0 - (s / 2.0 - s / 180.0 * lat));
}

void centreGlobeView(MapView& v, float lon, float lat, int w, int h)
{
    // Longitude 0 counts as east of the far meridian like any positive one.
    float sign = lon >= 0 ? 1.f : -1.f;
    // Longitude 30 gives 240, longitude -30 gives -60. Only angles and centre are set here;
    // globeMatrix, which the projections read, stays as it was.
    v.globeAngleZ = (180.f - lon) + sign * 180.f - 90.f;
    v.globeAngleY = 0;
    v.globeAngleX = 90.f - lat;
    v.globeCenterX = roundEven(w / 2.0);
    v.globeCenterY = roundEven(h / 2.0);
}

bool globeOffWindow(const MapView& v, int w, int h)
{
    const double cx = v.globeCenterX, cy = v.globeCenterY, r = v.globeRadius;
    if (cx > 0 && cx < w && cy > 0 && cy < h)
        return false;
    const double dx = w / 2.0 - cx, dy = h / 2.0 - cy;
    return dx * dx + dy * dy >= r * r;
}

namespace {
QLocale numberLocale()
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc;
}

QString field15(float value)
{
    // Seven significant digits, so 123.456789 is kept as 123.4568.
    QString s = numberLocale().toString(double(value), 'g', 7);
    return s.leftJustified(15, QLatin1Char(' '), true);
}
}  // namespace

QString positionText(GeoPoint p)
{
    return field15(p.lon) + field15(p.lat);
}

GeoPoint parsePositionText(const QString& text)
{
    QLocale loc = numberLocale();
    bool okLon = false, okLat = false;
    // Counted from the end, so the text needs its full 30 characters: with the trailing blanks
    // lost, these 15 would reach back into the longitude.
    double lon = loc.toDouble(text.left(15).trimmed(), &okLon);
    double lat = loc.toDouble(text.right(15).trimmed(), &okLat);
    if (!okLon || !okLat)
        return {offMapLon, 0.f};
    return {float(lon), float(lat)};
}

}  // namespace crv
