// Speed of the flat map: renders the base map and the overlays into a
// 1600 x 900 picture at the world view, at scale 4000 and at scale 20000, and
// compares the median time of each with the toolkit's floor (the two timed
// in turn, a run of each after the other): a bare loop
// that draws the same polygons, polylines, lines, dots, pictures and texts
// straight with QPainter. Then renders the world view and scale 4000 again
// topographic and prints "relief: R", the largest ratio of a topographic
// redraw (unchanged or scrolled) to the plain redraw of the same view, and
// "relief load: R", the time to load the relief file over its floor: reading
// its bytes and putting every dot of every band into its grid cell in one
// plain pass without any check. A load cannot do less: the grid is made of
// those dots, so reading the bytes alone would leave out the work every load
// needs. Prints one line per view and, last, "ratio: R", the largest
// renderer / floor ratio. Each ratio, "relief" and "relief load" included,
// has the limit 2; the exit status is 1 when one is over it.
//   map_bench [files folder] [runs]
#include "core/module1.h"
#include "core/settings_state.h"
#include "map/flat_overlays.h"
#include "map/flat_renderer.h"
#include "map/map_data.h"
#include "map/map_records.h"
#include "map/recording_surface.h"
#include "recorded_replay.h"
#include "map/relief_raster.h"
#include "map/shared_draw_input.h"
#include "settings/settings_files.h"
#include "core/file_io.h"
#include "core/program_folder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

using namespace crv;

namespace {

constexpr int W = 1600, H = 900;

struct View {
    const char* name;
    int32_t scale;
    float lon, lat;
};

// The medians of two tasks timed in turn, one run of each after the other,
// so that a slower spell of the machine falls on both alike.
std::pair<double, double> medianPairMs(int runs, const std::function<void()>& a, const std::function<void()>& b)
{
    std::vector<double> ta, tb;
    a();  // warm up
    b();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        a();
        ta.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        b();
        tb.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ta.begin(), ta.end());
    std::sort(tb.begin(), tb.end());
    return {ta[ta.size() / 2], tb[tb.size() / 2]};
}

MapView viewFor(const View& v)
{
    MapView m = mapView;
    m.scale = v.scale;
    m.centralMeridian = 0;
    m.offsetX = 0;
    m.offsetY = 0;
    centreFlatView(m, v.lon, v.lat, W, H);
    return m;
}

// The base map and the overlays of one view on a surface.
void draw(DrawSurface& surface, const MapData& data, const MapState& state, const MapView& view)
{
    MapDrawInput in = sharedDrawInput(state, view, DrawTargetKind::Picture);
    in.view = drawFlatBaseMap(surface, data, in).view;
    drawFlatOverlays(surface, data, in, false);
}

// The least a relief load does beyond reading the file: every band's dots
// into their grid cells, palest band first, trusting the file's layout.
void placeReliefDots(const QByteArray& bytes, std::vector<uint8_t>& cells)
{
    cells.assign(size_t(reliefGridColumns) * reliefGridRows, 0xFF);
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    const auto take = [&p](auto& v) {
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
    };
    for (int record = 0; record < MapLimits::ReliefRecords && p < end; ++record) {
        p += 16;   // the record's box
        const char* dots[6];
        int32_t counts[6];
        for (int b = 0; b < 6; ++b) {
            int32_t n = 0, lower = 0;
            int16_t dims = 0;
            take(counts[b]);
            take(dims);
            if (dims != 0) {
                take(n);
                take(lower);
            }
            dots[b] = p + (1 - int64_t(lower)) * 8;
            p += int64_t(n) * 8;
        }
        if (record == 0)
            continue;
        for (int b = 5; b >= 0; --b)
            for (int32_t k = 0; k < counts[b]; ++k) {
                float lon, lat;
                std::memcpy(&lon, dots[b] + 8 * k, 4);
                std::memcpy(&lat, dots[b] + 8 * k + 4, 4);
                const int row = std::min(int((90.f - lat) * reliefCellsPerDegree), reliefGridRows - 1);
                const int column = int(lon * reliefCellsPerDegree + 2 * reliefGridColumns) % reliefGridColumns;
                cells[size_t(row) * reliefGridColumns + size_t(column)] = uint8_t(b);
            }
    }
}

// The renderer's work for one picture.
void render(QImage& img, const MapData& data, const MapState& state, const MapView& view)
{
    QPainter p(&img);
    PainterSurface surface(p, W, H);
    draw(surface, data, state, view);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                           : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../files"));
    int runs = argc > 2 ? std::max(3, atoi(argv[2])) : 21;

    resetModule1();
    takeSharedSettings(defaultConfigSettings());
    MapData data;
    MapState state;
    try {
        loadFlatMapData(data, dir, true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot load the map data from %s: %s\n", qPrintable(dir), e.what());
        return 1;
    }
    dateLine = loadDateLineFile(dir);

    const View views[] = {{"world", W / 2, 0.f, 0.f}, {"scale 4000", 4000, -10.f, 50.f}, {"scale 20000", 20000, -1.f, 50.5f}};
    QImage img(W, H, QImage::Format_RGB32);
    double worst = 0;
    for (const View& v : views) {
        MapView base = viewFor(v);
        RecordingSurface rec(W, H);
        draw(rec, data, state, base);
        const auto [renderer, floor] = medianPairMs(
            runs, [&] { render(img, data, state, base); }, [&] { crvbench::replay(img, rec.calls); });
        double ratio = floor > 0 ? renderer / floor : 0;
        worst = std::max(worst, ratio);
        std::printf("%-12s renderer %8.2f ms   floor %8.2f ms   ratio %.2f   (%zu drawing calls)\n", v.name, renderer,
                    floor, ratio, rec.calls.size());
    }

    // The topographic view against the plain one. A redraw of an unchanged
    // view blits the relief picture painted by the first; a scrolled view
    // paints it anew (alternating two views a pixel apart).
    double reliefWorst = 0;
    for (const View& v : {views[0], views[1]}) {
        MapView base = viewFor(v);
        MapView nudged = base;
        nudged.offsetX -= 1;
        bool flip = false;
        // The plain redraw is timed in turn with each topographic one.
        auto plainRedraw = [&] {
            state.layers.relief = false;
            render(img, data, state, base);
            state.layers.relief = true;
        };
        state.layers.relief = true;
        const auto [plain, topo] = medianPairMs(runs, plainRedraw, [&] { render(img, data, state, base); });
        const auto [plainAgain, fresh] = medianPairMs(runs, plainRedraw, [&] {
            flip = !flip;
            render(img, data, state, flip ? nudged : base);
        });
        state.layers.relief = false;
        // Both redraws count: the kept picture and the one painted anew.
        double ratio = plain > 0 ? topo / plain : 0;
        double freshRatio = plainAgain > 0 ? fresh / plainAgain : 0;
        reliefWorst = std::max({reliefWorst, ratio, freshRatio});
        std::printf("%-12s plain %8.2f ms   topographic %8.2f ms   ratio %.2f   scrolled, relief painted anew %8.2f ms   ratio %.2f\n",
                    v.name, plain, topo, ratio, fresh, freshRatio);
    }
    std::printf("relief: %.2f\n", reliefWorst);

    // Loading the relief file against its floor, in turn.
    const QString reliefPath = findPathIgnoringCase(QDir(dir).filePath(QStringLiteral("wrc5ex")));
    std::vector<double> readTimes, loadTimes;
    std::vector<uint8_t> floorCells;
    qint64 bytes = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const QByteArray read = readWholeFile(reliefPath);
        placeReliefDots(read, floorCells);
        bytes = read.size();
        readTimes.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        ReliefGrid grid = loadReliefFile(reliefPath);
        loadTimes.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(readTimes.begin(), readTimes.end());
    std::sort(loadTimes.begin(), loadTimes.end());
    const double readMs = readTimes[readTimes.size() / 2], loadMs = loadTimes[loadTimes.size() / 2];
    const double loadRatio = readMs > 0 ? loadMs / readMs : 0;
    std::printf("relief file %lld bytes: read and dots placed %.2f ms   load %.2f ms\n", static_cast<long long>(bytes),
                readMs, loadMs);
    std::printf("relief load: %.2f\n", loadRatio);
    std::printf("ratio: %.2f\n", worst);
    return std::max({worst, reliefWorst, loadRatio}) <= 2.0 ? 0 : 1;
}
