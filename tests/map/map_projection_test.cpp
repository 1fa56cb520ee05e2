// The flat projection and its inverse, the globe pair, centring, the view
// normalisation and the position text.
#include "map/map_projection.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>

using namespace crv;

namespace {

MapView flatView(int32_t s, int32_t ox, int32_t oy, int cm)
{
    MapView v;
    v.scale = s;
    v.offsetX = ox;
    v.offsetY = oy;
    v.centralMeridian = int16_t(cm);
    return v;
}

double lonDiff(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

}  // namespace

TEST(FlatProjection, KnownPositionsAndPixels)
{
    MapView v = flatView(1000, 0, 0, 0);
    struct Case { float lon, lat, x, y; };
    for (Case c : {Case{0, 0, 1000, 500}, {180, 0, 0, 500}, {-180, 0, 2000, 500}, {0, 90, 1000, 0},
                   {0, -90, 1000, 1000}, {90, 45, 500, 250},
                   {181, 0, 1000 + 179 * 1000.f / 180, 500},   // 181 west is 179 east: right of the middle
                   {600, 0, 1000 - 240 * 1000.f / 180, 500}}) {  // corrected once only: outside the picture
        ScreenPoint p = flatGeoToScreen(v, c.lon, c.lat);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.lon;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.lat;
    }
    GeoPoint g = flatScreenToGeo(v, 1000, 500);
    EXPECT_FLOAT_EQ(g.lon, 0);
    EXPECT_FLOAT_EQ(g.lat, 0);
}

TEST(FlatProjection, InverseRefusesPixelsBeyondEveryEdge)
{
    MapView v = flatView(1000, -300, -100, 30);
    struct Case { float dx, dy; bool onMap; };
    for (Case c : {Case{0, 0, true}, {2000, 1000, true}, {1000, 500, true},
                   {2001, 500, false},   // right
                   {-10, 500, false},    // left
                   {1000, -1, false},    // top
                   {1000, 1001, false}}) {  // bottom
        GeoPoint g = flatScreenToGeo(v, c.dx + v.offsetX, c.dy + v.offsetY);
        EXPECT_EQ(g.lon != offMapLon, c.onMap) << c.dx << "," << c.dy;
        if (!c.onMap) {
            EXPECT_EQ(g.lat, 0.f);
        }
    }
}

TEST(FlatProjection, RoundTripsAtEveryZoom)
{
    const int w = 1600, h = 900;
    for (int32_t s : {1, 2, 7, 100, 800, 1000, 4000, 9999, 20000, 70000, 120000, 200000}) {
        for (int cm : {0, 15, -165, 180, 90, -90}) {
            MapView v = flatView(s, 0, 0, cm);
            normalizeFlatView(v, w, h, 0);
            // Positions to pixels and back, all over the world.
            for (float lon = -179.5f; lon <= 180.f; lon += 12.25f)
                for (float lat = -89.f; lat <= 89.f; lat += 11.f) {
                    ScreenPoint p = flatGeoToScreen(v, lon, lat);
                    GeoPoint g = flatScreenToGeo(v, p.x, p.y);
                    ASSERT_NE(g.lon, offMapLon) << s << " " << cm << " " << lon << " " << lat << " at " << p.x << ","
                                                << p.y << " view " << v.scale << " " << v.offsetX << " " << v.offsetY;
                    double tol = std::max(1e-3, 2e-7 * 360.0 * std::max(1.0, std::fabs(double(p.x)) / v.scale));
                    EXPECT_LE(lonDiff(g.lon, lon), tol) << s << " " << cm << " " << lon;
                    EXPECT_NEAR(g.lat, lat, tol) << s << " " << cm << " " << lat;
                }
            // Pixels of the window to positions and back.
            for (float x = 0; x <= w; x += 97)
                for (float y = 0; y <= std::min<float>(h, float(v.scale)); y += 83) {
                    GeoPoint g = flatScreenToGeo(v, x, y);
                    ASSERT_NE(g.lon, offMapLon) << s << " " << x << "," << y;
                    ScreenPoint p = flatGeoToScreen(v, g.lon, g.lat);
                    double worldPx = 2.0 * v.scale;
                    double dx = std::fmod(std::fabs(p.x - x), worldPx);
                    EXPECT_LE(std::min(dx, worldPx - dx), 0.05) << s << " " << cm << " " << x;
                    EXPECT_NEAR(p.y, y, 0.05) << s << " " << y;
                }
        }
    }
}

TEST(GlobeProjection, CentreFacesTheViewerAndTheLimbIsTheEdge)
{
    MapView v;
    v.globeRadius = 200;
    v.globeCenterX = 400;
    v.globeCenterY = 300;
    v.globeMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // depth is the z axis: the north pole faces the viewer
    GeoPoint c = globeScreenToGeo(v, 400, 300);
    EXPECT_NEAR(c.lat, 90.f, 1e-4);
    EXPECT_EQ(globeScreenToGeo(v, 400 + 201, 300).lon, offMapLon);
    EXPECT_NE(globeScreenToGeo(v, 400 + 199, 300).lon, offMapLon);
    for (float lon = -170; lon <= 180; lon += 20)
        for (float lat = 5; lat < 90; lat += 17) {
            ASSERT_GT(globeDepth(v, lon, lat), 0.f);
            ScreenPoint p = globeGeoToScreen(v, lon, lat, true);
            GeoPoint g = globeScreenToGeo(v, p.x, p.y);
            EXPECT_LE(lonDiff(g.lon, lon), 0.01) << lon << " " << lat;
            EXPECT_NEAR(g.lat, lat, 0.01);
        }
}

TEST(Centring, FlatPutsThePositionInTheMiddleAndGlobeAnglesFaceIt)
{
    MapView v = flatView(3000, 0, 0, 15);
    centreFlatView(v, -12.5f, 41.f, 1200, 700);
    ScreenPoint p = flatGeoToScreen(v, -12.5f, 41.f);
    EXPECT_NEAR(p.x, 600, 0.5);
    EXPECT_NEAR(p.y, 350, 0.5);

    struct Case { float lon, lat, z, y, x; };
    for (Case c : {Case{0, 0, 270, 0, 90}, {45, -22.5f, 225, 0, 112.5f}, {-30, 10, -60, 0, 80}}) {
        MapView g;
        centreGlobeView(g, c.lon, c.lat, 800, 601);
        EXPECT_FLOAT_EQ(g.globeAngleZ, c.z);
        EXPECT_FLOAT_EQ(g.globeAngleY, c.y);
        EXPECT_FLOAT_EQ(g.globeAngleX, c.x);
        EXPECT_EQ(g.globeCenterX, 400);
        EXPECT_EQ(g.globeCenterY, 300);  // 300.5 rounds to even
    }
}

// A globe stands off the window when neither its centre lies inside the
// window nor its disc under the window's middle; a zoomed-in globe whose
// centre lies far outside still shows its disc there.
TEST(GlobeOffWindow, NeitherCentreInsideNorDiscUnderTheMiddle)
{
    struct Case {
        const char* name;
        int32_t radius, cx, cy;
        bool off;
    } cases[] = {
        {"a small globe around the top left corner", 100, 0, 0, true},
        {"a small globe beyond the right edge", 100, 1600, 400, true},
        {"its centre inside, the middle beside the disc", 250, 400, 300, false},
        {"its centre in the middle", 415, 700, 415, false},
        {"zoomed in, its centre far above, the disc under the middle", 5000, 700, -4000, false},
        {"zoomed in, its centre far above, the disc short of the middle", 4000, 700, -4000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapView v;
        v.globeRadius = c.radius;
        v.globeCenterX = c.cx;
        v.globeCenterY = c.cy;
        EXPECT_EQ(globeOffWindow(v, 1400, 831), c.off);
    }
}

namespace {
// The longitude under the middle of the window, the world picture repeated
// east and west.
float middleLon(const MapView& v, int w, int)
{
    double x = w / 2.0;
    return float(std::fmod(v.centralMeridian + 180.0 - (x - v.offsetX) / (2.0 * v.scale) * 360.0 + 3600.0, 360.0));
}
}  // namespace

TEST(NormalizeFlatView, KeepsThePictureWhereItIs)
{
    const int w = 1200, h = 600;
    // (cm, offsetX) -> expected cm; the picture must not move (S a multiple of 12).
    struct Case { int cm; int32_t ox; int expectCm; };
    for (Case c : {Case{200, -600, -160}, {-180, -600, 180}, {0, 300, 0}, {0, -1900, 0}, {165, -100, 165},
                   {-165, -700, -165}, {15, 5000, 15}, {0, -5000, 0},
                   // Offsets far off the picture, as a stored view may hold.
                   {0, -2000000000, 0}, {45, 2000000000, 45}, {-90, INT32_MIN, 0}, {90, INT32_MAX, 0}}) {
        MapView v = flatView(1200, c.ox, -100, c.cm);
        float before = middleLon(v, w, h);
        normalizeFlatView(v, w, h, 0);
        EXPECT_LE(lonDiff(middleLon(v, w, h), before), 1e-3) << c.cm << " " << c.ox;
        EXPECT_GE(v.offsetX, w - 2 * v.scale) << c.cm << " " << c.ox;
        EXPECT_LE(v.offsetX, 0) << c.cm << " " << c.ox;
        EXPECT_GT(v.centralMeridian, -180);
        EXPECT_LE(v.centralMeridian, 180);
        if (c.ox <= 0 && c.ox >= w - 2 * 1200) {
            EXPECT_EQ(v.centralMeridian, c.expectCm) << c.cm;
        }
        if (c.cm % 15 == 0) {
            EXPECT_EQ(v.centralMeridian % 15, 0) << c.cm;
        }
    }
}

TEST(NormalizeFlatView, ScaleAndVerticalLimits)
{
    // A window wider than the world picture raises the scale to half its width.
    MapView v = flatView(300, 0, 0, 0);
    normalizeFlatView(v, 1000, 400, 0);
    EXPECT_EQ(v.scale, 500);
    // A stored scale beyond the zoom ceiling comes down to it.
    v = flatView(2000000000, 0, 0, 0);
    normalizeFlatView(v, 1000, 400, 0);
    EXPECT_EQ(v.scale, flatZoomCeiling);
    // Taller than the picture: its top goes to the top offset.
    v = flatView(500, -100, -50, 0);
    normalizeFlatView(v, 1000, 700, 40);
    EXPECT_EQ(v.offsetY, 40);
    // Bottom above the window's bottom: pulled down.
    v = flatView(1000, -100, -900, 0);
    normalizeFlatView(v, 1000, 600, 0);
    EXPECT_EQ(v.offsetY, -400);
    // Top below the window's top.
    v = flatView(1000, -100, 30, 0);
    normalizeFlatView(v, 1000, 600, 0);
    EXPECT_EQ(v.offsetY, 0);
}

TEST(SnapCentralMeridian, MultiplesOf15WithoutMovingThePicture)
{
    struct Case { int cm, expect; };
    for (Case c : {Case{20, 15}, {-20, -15}, {7, 0}, {195, -165}, {-195, 165}, {-180, 180}, {180, 180}, {30, 30}}) {
        MapView v = flatView(1800, -900, 0, c.cm);
        float before = middleLon(v, 1000, 900);
        snapCentralMeridian(v);
        EXPECT_EQ(v.centralMeridian, c.expect) << c.cm;
        EXPECT_LE(lonDiff(middleLon(v, 1000, 900), before), 1e-3) << c.cm;
    }
}

TEST(PositionText, ThirtyCharactersInTheLocalesFormat)
{
    QLocale saved;
    QLocale::setDefault(QLocale::c());
    QString t = positionText({12.5f, -3.25f});
    EXPECT_EQ(t.size(), 30);
    EXPECT_EQ(t.left(15), QStringLiteral("12.5           "));
    EXPECT_EQ(t.right(15), QStringLiteral("-3.25          "));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    t = positionText({12.5f, 1234.5f});
    EXPECT_EQ(t.left(15), QStringLiteral("12,5           "));
    EXPECT_EQ(t.right(15), QStringLiteral("1234,5         "));
    GeoPoint back = parsePositionText(t);
    EXPECT_FLOAT_EQ(back.lon, 12.5f);
    EXPECT_FLOAT_EQ(back.lat, 1234.5f);
    EXPECT_EQ(parsePositionText(positionText({offMapLon, 0})).lon, offMapLon);
    QLocale::setDefault(saved);
}
