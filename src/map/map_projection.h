// Positions and pixels of the map picture: the flat (equirectangular) view
// and the globe (orthographic through the rotation matrix), both as pure
// functions of the map-view record, plus the view normalisation that keeps
// the flat world covering the window while it scrolls endlessly east and
// west, the centring of a position and the position text of the centre.
// Longitudes are west-positive everywhere.
#pragma once

#include "core/geo/geo_point.h"
#include "core/settings_records.h"

#include <QString>
#include <cmath>
#include <cstdint>

namespace crv {

// The largest scales the views can zoom to (pixels per 180 degrees).
constexpr int32_t flatZoomCeiling = 200000;
constexpr int32_t globeZoomCeiling = 16380;

// The longitude that stands for "not on the map".
constexpr float offMapLon = 9999.0f;

// Whole pixels and whole numbers: to the nearest, halves to even.
inline int32_t roundEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v > 2147483647.0)
        return INT32_MAX;
    if (v < -2147483648.0)
        return INT32_MIN;
    return int32_t(std::nearbyint(v));
}

// lon - cm brought into -180..180 by one correction.
inline float relativeLon(float lon, int cm)
{
    float d = lon - float(cm);
    if (d > 180.f)
        d -= 360.f;
    else if (d < -180.f)
        d += 360.f;
    return d;
}

struct ScreenPoint {
    float x = 0;
    float y = 0;
};

// The three constants of the flat projection for a view.
struct FlatProjection {
    float pxPerDegree = 0;  // S / 180
    float meridianX = 0;    // S + offsetX
    float equatorY = 0;     // S / 2 + offsetY

    static FlatProjection of(const MapView& v)
    {
        return {float(v.scale) / 180.f, float(v.scale) + float(v.offsetX), float(v.scale) / 2.f + float(v.offsetY)};
    }
    float x(float relLon) const { return meridianX - relLon * pxPerDegree; }
    float y(float lat) const { return equatorY - lat * pxPerDegree; }
};

ScreenPoint flatGeoToScreen(const MapView& v, float lon, float lat);
// lon = offMapLon, lat = 0 for a pixel outside the world picture (all four
// edges are tested; the edges themselves belong to the picture).
GeoPoint flatScreenToGeo(const MapView& v, float x, float y);

ScreenPoint globeGeoToScreen(const MapView& v, float lon, float lat, bool withCentre);
float globeDepth(const MapView& v, float lon, float lat);
GeoPoint globeScreenToGeo(const MapView& v, float x, float y);

// Keeps the flat world picture covering a window of w x h pixels: the scale
// at least half the window width, the offsets inside the picture, the central
// meridian moved in steps of 15 degrees (S/12 pixels) without moving the
// picture and brought into (-180, 180]. topOffset is a band at the top that
// the map leaves free (a printed page's header). A scale above `ceiling`
// comes down to it; a page drawn in its device pixels passes the zoom
// ceiling grown by its page factor.
void normalizeFlatView(MapView& v, int w, int h, float topOffset, int32_t ceiling = flatZoomCeiling);

// Moves the central meridian to a multiple of 15 degrees (truncated toward
// zero, then into (-180, 180]) and shifts offsetX so that the picture stays
// where it was.
void snapCentralMeridian(MapView& v);

// The offsets that put (lon, lat) at the middle of a w x h window (flat).
void centreFlatView(MapView& v, float lon, float lat, int w, int h);
// The globe angles and centre that face (lon, lat) at the middle of the window.
void centreGlobeView(MapView& v, float lon, float lat, int w, int h);
// Whether the globe of the view stands off a w x h window: its centre not
// inside the window and its disc not under the window's middle. A view
// kept for another window (a trip's stored globe, a radius of 0 read as
// 100 around the corner) can leave it there, mostly cut off.
bool globeOffWindow(const MapView& v, int w, int h);

// The 30-character position text: longitude then latitude, each in the
// locale's number format, blank-padded and cut to 15 characters.
QString positionText(GeoPoint p);
// Reads a position text back (locale conversion); lon offMapLon when unreadable.
GeoPoint parsePositionText(const QString& text);

}  // namespace crv
