// The computed route as a run draws it on the map window, piece by piece:
// what the window shows once the run hands control back is the window's
// picture (only the changed areas are painted again, so an area left out
// would show the map without its piece), the route shown is the route a
// redraw of the map draws, a piece the route no longer holds when it comes
// to be painted (a reset in between) is left out, and the run's target
// marker shows where it stands now and nowhere else.
#include "map/draw_surface.h"
#include "map/ui/map_window.h"
#include "map_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace crv;

namespace {

class CalculationTrackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        resetModule1();
        calcTrack.clear();
        calcTrackCount = 0;
        calcTrackValid = 0;
        crvtest::prepareMapWindowWorld(dir.path(), 600);
        w.setDataFolder(dir.path());
        w.setParent(&frame);
        frame.resize(900, 500);
        w.setGeometry(0, 0, 800, 400);
        frame.show();
        w.mapState().layers.computedRoute = true;
        w.load();
    }
    void TearDown() override
    {
        calcTrack.clear();
        calcTrackCount = 0;
        calcTrackValid = 0;
    }

    // The flat map at a scale of 1000, its central meridian `cm`, redrawn
    // without any route.
    void showMap(int cm)
    {
        mapView.scale = 1000;
        mapView.centralMeridian = cm;
        mapView.offsetX = -500;
        mapView.offsetY = -100;
        calcTrack.clear();
        calcTrackCount = 0;
        calcTrackValid = 0;
        w.mapn(-1);
        settle();
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // What the screen shows of the map window.
    QImage onScreen()
    {
        settle();
        return frame.screen()->grabWindow(frame.winId(), 0, 0, w.width(), w.height()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }

    // A run's drawn points handed to the window as the run hands them over:
    // each stored in the route first, `perSlice` pieces between two turns
    // of the event loop.
    void runAlong(const std::vector<GeoPoint>& points, int perSlice)
    {
        calcTrackValid = -1;
        calcTrack.assign(points.size() + 1, GeoPoint{});
        std::optional<GeoPoint> before;
        for (size_t i = 0; i < points.size(); ++i) {
            calcTrack[i + 1] = points[i];
            calcTrackCount = int32_t(i + 1);
            w.drawCalculationPiece(before, points[i], screenMapStyle.routeColor1, calcTrackCount);
            before = points[i];
            if ((i + 1) % size_t(perSlice) == 0)
                QCoreApplication::processEvents();
        }
    }

    // The pixels where `img` differs from the map without the route.
    std::vector<bool> routePixels(const QImage& img) const
    {
        const QImage base = w.basePicture().convertToFormat(QImage::Format_RGB32);
        const QImage shown = img.convertToFormat(QImage::Format_RGB32);
        std::vector<bool> out(size_t(shown.width() * shown.height()));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                out[size_t(y * shown.width() + x)] = shown.pixel(x, y) != base.pixel(x, y);
        return out;
    }

    static int count(const std::vector<bool>& v) { return int(std::count(v.begin(), v.end(), true)); }

    // How many pixels two pictures of one size differ in (all of them when
    // the sizes differ).
    static int pixelsApart(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return a.width() * a.height() + b.width() * b.height();
        const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int row = 0; row < x.height(); ++row)
            for (int col = 0; col < x.width(); ++col)
                n += x.pixel(col, row) != y.pixel(col, row);
        return n;
    }

    QTemporaryDir dir;
    QWidget frame;
    crv::main w;
};

// A great-circle-like arc from `a` to `b` in `n` steps (plain interpolation
// of longitude and latitude; `east` goes the long way round across 180).
std::vector<GeoPoint> arc(GeoPoint a, GeoPoint b, int n, bool acrossTheDateLine = false)
{
    std::vector<GeoPoint> out;
    double dlon = b.lon - a.lon;
    if (acrossTheDateLine)
        dlon = dlon > 0 ? dlon - 360 : dlon + 360;
    for (int i = 0; i <= n; ++i) {
        double lon = a.lon + dlon * i / n;
        while (lon > 180)
            lon -= 360;
        while (lon <= -180)
            lon += 360;
        out.push_back(GeoPoint{float(lon), float(a.lat + (b.lat - a.lat) * double(i) / n)});
    }
    return out;
}

}  // namespace

TEST_F(CalculationTrackTest, TheRunsPiecesShowOnTheScreenAsARedrawShowsTheRoute)
{
    struct Case {
        const char* what;
        int cm;
        std::vector<GeoPoint> points;
        int perSlice;
    };
    const std::vector<Case> cases = {
        {"across the Atlantic", 0, arc({-60.f, 40.f}, {-5.f, 48.f}, 300), 7},
        {"across the Atlantic, one piece a slice", 0, arc({-60.f, 40.f}, {-5.f, 48.f}, 60), 1},
        {"across the map's edge at the date line", 0, arc({160.f, 20.f}, {-150.f, 30.f}, 200, true), 9},
        {"across the Pacific with the map centred there", 180, arc({140.f, 30.f}, {-120.f, 35.f}, 200, true), 13},
        {"out of the window and back", 0, arc({-20.f, 10.f}, {60.f, -70.f}, 150), 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showMap(c.cm);
        runAlong(c.points, c.perSlice);
        const QImage screen = onScreen();
        const QImage picture = w.picture().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), picture.size());
        const std::vector<bool> shown = routePixels(screen);
        EXPECT_GT(count(shown), 100) << "the route shows";
        EXPECT_EQ(pixelsApart(screen, picture), 0) << "the screen shows the window's picture, every piece's area painted again";

        // The same route drawn by a redraw of the map's overlays.
        w.detail(0);
        const std::vector<bool> redrawn = routePixels(w.picture());
        int differ = 0;
        for (size_t i = 0; i < shown.size(); ++i)
            differ += shown[i] != redrawn[i];
        EXPECT_LE(differ, count(redrawn) / 50) << "of " << count(redrawn) << " pixels of the redrawn route";
    }
}

TEST_F(CalculationTrackTest, PiecesOfARouteResetBeforeTheyShowAreLeftOut)
{
    showMap(0);
    const QImage before = onScreen();
    // The pieces handed over, then the route reset before the event loop
    // turns (results reset by a command that came first).
    calcTrackValid = -1;
    const std::vector<GeoPoint> points = arc({-60.f, 40.f}, {-5.f, 48.f}, 40);
    runAlong(points, 1000);
    calcTrack.clear();
    calcTrackCount = 0;
    calcTrackValid = 0;
    EXPECT_EQ(pixelsApart(onScreen(), before), 0);
    EXPECT_EQ(pixelsApart(w.picture(), before), 0);

    // A new run's route in the same places is drawn as its own.
    runAlong(points, 1000);
    EXPECT_GT(count(routePixels(onScreen())), 100);
}

TEST_F(CalculationTrackTest, TheTargetMarkerShowsWhereItIsNowOnly)
{
    showMap(0);
    const QImage plain = onScreen();
    const GeoPoint a{-30.f, 40.f}, b{10.f, 20.f};
    auto differsAround = [&](const QImage& img, QPointF at) {
        int n = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const QPoint p = at.toPoint() + QPoint(dx, dy);
                if (img.rect().contains(p))
                    n += img.pixel(p) != plain.pixel(p);
            }
        return n;
    };
    w.setCalculationMarker(a, true);
    ASSERT_TRUE(w.calculationMarker());
    const QPointF atA = *w.calculationMarker();
    EXPECT_GT(differsAround(onScreen(), atA), 20) << "the marker shows at its first place";
    for (bool red : {false, true}) {
        w.setCalculationMarker(b, red);
        ASSERT_TRUE(w.calculationMarker());
        const QPointF atB = *w.calculationMarker();
        const QImage screen = onScreen();
        EXPECT_GT(differsAround(screen, atB), 20) << "the marker shows at its new place";
        EXPECT_EQ(differsAround(screen, atA), 0) << "nothing is left at its old place";
        const QRgb centre = screen.pixel(atB.toPoint());
        EXPECT_EQ(QColor(centre), red ? QColor(Qt::red) : QColor(Qt::white)) << "the marker's colour of now";
    }
    w.setCalculationMarker(std::nullopt, true);
    EXPECT_EQ(pixelsApart(onScreen(), plain), 0) << "a hidden marker leaves the map as it was";
}
