// Speed of the globe: the fast and the slow globe of the world's coasts at
// 1000 x 1000 with the graticule and a trip of 50 ports, the median redraw
// (projection, base map and overlays) beside the floor of replaying the same
// recorded polygons and polylines on a bare QPainter. Then the continuous
// rotation in an offscreen map window of that size for 5 seconds, a second
// at a time in turn with a bare event loop: frames per second (at least 30)
// and the longest wait of a 10 ms timer running beside it beyond its
// period, set beside the same timer's in the bare loop (at most 40 ms more,
// or twice as long where the bare loop waited longer than that, so that a
// busy machine, which keeps both waiting, is not taken for a rotation that
// blocks the loop). Last line: "ratio: R", the larger redraw /
// floor ratio (limit 1.5; the exit status is 1 when a limit is not met).
//   globe_bench [files folder] [runs]
#include "core/module1.h"
#include "core/settings_state.h"
#include "map/globe_geometry.h"
#include "map/globe_renderer.h"
#include "map/map_projection.h"
#include "map/recording_surface.h"
#include "map/ui/map_window.h"
#include "recorded_replay.h"
#include "settings/settings_files.h"
#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace crv;

namespace {

constexpr int globeBenchSize = 1000;

// A trip of 50 ports round the Atlantic and the Indian Ocean, its legs as
// short steps.
struct BenchTrip {
    std::vector<TripWaypoint> waypoints;
    std::vector<PointList> legs;
};
BenchTrip benchTrip()
{
    BenchTrip t;
    t.waypoints.resize(51);
    t.legs.resize(51);
    for (int i = 1; i <= 50; ++i) {
        TripWaypoint& w = t.waypoints[size_t(i)];
        w.lon = float(60 - 3.0 * i);
        w.lat = float(40 * std::sin(i * 0.3));
        w.kind = DestinationPoint;
        w.name = QStringLiteral("Port %1").arg(i);
        if (i > 1) {
            const TripWaypoint& a = t.waypoints[size_t(i - 1)];
            PointList& leg = t.legs[size_t(i)];
            leg.points.resize(1);
            for (int k = 0; k <= 20; ++k)
                leg.points.push_back({a.lon + (w.lon - a.lon) * k / 20.f, a.lat + (w.lat - a.lat) * k / 20.f});
            leg.count = 21;
        }
    }
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../files"));
    const int runs = argc > 2 ? std::max(3, atoi(argv[2])) : 21;
    resetModule1();
    takeSharedSettings(defaultConfigSettings());
    startingUp = 0;

    const BenchTrip trip = benchTrip();
    double worst = 0;
    for (bool slow : {false, true}) {
        GlobeCoast coast;
        try {
            coast = loadGlobeCoastFile(dir, slow);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "cannot load the globe from %s: %s\n", qPrintable(dir), e.what());
            return 1;
        }
        MapDrawInput in;
        in.style = screenMapStyle;
        in.layers = MapLayers{};
        in.layers.grid = true;
        in.layers.waypointCirclesEnabled = true;
        in.view = mapView;
        in.view.showWpNames = -1;
        centreGlobeView(in.view, -10, 30, globeBenchSize, globeBenchSize);
        in.view.globeRadius = 450;
        in.view.globeMatrix = globeRotation(in.view.globeAngleX, in.view.globeAngleY, in.view.globeAngleZ);
        in.scene.waypoints = trip.waypoints;
        in.scene.legs = trip.legs;
        GlobeDrawOptions options;
        options.slow = slow;
        GlobeOutline outline;
        auto draw = [&](DrawSurface& s) {
            projectGlobeCoast(coast, in.view.globeMatrix, in.view.globeRadius, !slow, outline);
            drawGlobeBaseMap(s, in, outline, options);
            drawGlobeOverlays(s, in, options);
        };
        QImage img(globeBenchSize, globeBenchSize, QImage::Format_RGB32);
        RecordingSurface rec(globeBenchSize, globeBenchSize);
        draw(rec);
        // The redraw and its floor alternate, so that both meet the same machine.
        crvbench::Step redraw{nullptr, [&] {
                                  QPainter p(&img);
                                  PainterSurface s(p, globeBenchSize, globeBenchSize);
                                  draw(s);
                              }};
        crvbench::Step replayed{nullptr, [&] { crvbench::replay(img, rec.calls); }};
        crvbench::runInTurn({&redraw, &replayed}, runs, 2);
        const double renderer = crvbench::median(redraw.times);
        const double floor = crvbench::median(replayed.times);
        const double ratio = floor > 0 ? renderer / floor : 0;
        worst = std::max(worst, ratio);
        std::printf("%-11s redraw %7.2f ms   floor %7.2f ms   ratio %.2f   (%zu points, %zu drawing calls)\n",
                    slow ? "slow globe" : "fast globe", renderer, floor, ratio, outline.points.size(), rec.calls.size());
    }

    // The rotation in the map window, with a 10 ms timer beside it.
    crv::main w;
    w.setDataFolder(dir);
    w.resize(globeBenchSize, globeBenchSize);
    w.show();
    flatMapView = 0;
    mapView.globeRadius = 450;
    centreGlobeView(mapView, -10, 30, globeBenchSize, globeBenchSize);
    w.load();
    int frames = 0;
    w.hooks.stepGlobeRotation = [&] {
        ++frames;
        w.stepGlobeRotation();
    };
    w.hooks.askRotationSteps = [](std::array<float, 3>& s) {
        s = {0.5f, 0.f, 2.f};
        return true;
    };
    // Rotation and a bare event loop in turn, a second each, five times, so
    // that both meet the same machine: the rotation's timer may wait at
    // most 40 ms longer than the bare loop's, or twice as long.
    crvbench::TimerWaits beside;
    double bare = 0;
    qint64 turning = 0;
    for (int k = 0; k < 5; ++k) {
        bare = std::max(bare, crvbench::bareLoopWait(1000));
        w.frmKeyDo(false, 82, 0);
        beside.start();
        QElapsedTimer clock;
        clock.start();
        crvbench::runLoopFor(1000);
        beside.stop();
        w.frmKeyDo(false, 82, 0);
        turning += clock.elapsed();
        crvbench::runLoopFor(100);   // the last frame drawn
    }
    const double fps = frames / (double(turning) / 1000.0);
    const double wait = beside.longest();
    const double limit = crvbench::waitLimit(bare, 40);
    std::printf("rotation    %.1f frames per second (limit 30)\n", fps);
    std::printf("longest wait of a 10 ms timer beyond its period: rotation %.1f ms, bare event loop %.1f ms"
                " (limit %.1f ms: the bare loop's + 40 ms, or twice it)\n",
                wait, bare, limit);
    std::printf("ratio: %.2f\n", worst);
    return worst <= 1.5 && fps >= 30 && wait <= limit ? 0 : 1;
}
