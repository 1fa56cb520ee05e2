// Speed of the names and places layer: draws the geographic names, the fixed
// list's towns, ports and airports and the airports of the database at the
// world view into a 1600 x 900 picture, with every category, all towns and
// the database places on and a page's plot scale that raises the zoom
// measure so that every name, list place and airport is offered a label.
// The floor draws the same offered texts with the same fonts straight with
// QPainter, measured as the layer measures them, without looking for room.
// Then it times the real screen drawings of the world view and of a North
// Sea view at scale 20000 with the airports. Prints the medians and, last,
// "ratio: R" (layer / floor, limit 1.5; the exit status is 1 when a limit is
// not met).
//   map_labels_bench [files folder] [runs]
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "map/draw_surface.h"
#include "map/map_data.h"
#include "map/map_draw_input.h"
#include "map/map_projection.h"
#include "map/names_layer.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "settings/settings_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace crv;

namespace {

constexpr int W = 1600, H = 900;

double medianMs(int runs, const std::function<void()>& fn)
{
    std::vector<double> t;
    fn();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        fn();
        t.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Paints like the picture's surface and notes each text offered a label
// (the layer measures every label once) with the font it came in.
class OfferSurface : public PainterSurface {
public:
    using PainterSurface::PainterSurface;
    void setFont(const QFont& f) override
    {
        font_ = f;
        PainterSurface::setFont(f);
    }
    QSizeF textSize(const QString& text) override
    {
        if (text != QStringLiteral("Âg"))
            offered.push_back({font_, text});
        return PainterSurface::textSize(text);
    }
    struct Offer {
        QFont font;
        QString text;
    };
    std::vector<Offer> offered;

private:
    QFont font_;
};

MapDrawInput inputFor(const MapData& data, const HiddenPlaces& hidden, int32_t scale, float lon, float lat)
{
    MapDrawInput in;
    in.view = mapView;
    in.view.scale = scale;
    in.view.centralMeridian = 0;
    in.view.offsetX = 0;
    in.view.offsetY = 0;
    centreFlatView(in.view, lon, lat, W, H);
    in.style = screenMapStyle;
    in.target.kind = DrawTargetKind::Picture;
    for (auto& c : in.layers.names.categories)
        c = true;
    in.layers.names.towns = TownFilter::All;
    in.layers.names.databasePlaces = true;
    NamesScene& n = in.scene.names;
    n.geoNames = data.geoNames;
    n.firstLargeScaleName = data.firstLargeScaleName;
    n.listPlaces = std::span<const PlaceListRecord>(listPlaces.data(), size_t(listPlaceCount) + 1);
    n.dbPlaces = std::span<const PlaceRecord>(dbPlaces.data(), size_t(dbPlaceCount) + 1);
    n.hidden = &hidden;
    n.symbolOutline = screenMapStyle.fontColor;
    return in;
}

size_t drawLayer(QImage& img, const MapDrawInput& in)
{
    QPainter p(&img);
    PainterSurface s(p, W, H);
    std::vector<PlacedLabel> labels;
    drawNamesAndPlaces(s, in, in.view, labels);
    return labels.size();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../files"));
    const int runs = argc > 2 ? std::max(3, atoi(argv[2])) : 11;

    resetModule1();
    takeSharedSettings(defaultConfigSettings());
    MapData data;
    try {
        loadFlatMapData(data, dir, false);
        setProgramFolder(QDir(dir).filePath(QStringLiteral("..")));
        loadPlaceList(QDir(dir).filePath(QStringLiteral("sln")));
        portDatabaseMode = 0;
        loadPlaceDatabase();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot load the data from %s: %s\n", qPrintable(dir), e.what());
        return 1;
    }
    HiddenPlaces hidden;
    fitHiddenPlaces(hidden, dbPlaceCount, listPlaceCount);
    std::printf("%zu names, %d list places, %d airports\n", data.geoNames.size(), int(listPlaceCount),
                int(dbPlaceCount));

    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);

    // Everything offered: the world view on a page whose plot scale lifts
    // the zoom measure above every threshold.
    MapDrawInput all = inputFor(data, hidden, W / 2, 0, 20);
    all.target.kind = DrawTargetKind::Page;
    all.target.printerFound = true;
    all.target.plotPrinting = true;
    all.target.plotFactor = 0.12f;
    size_t placed = 0;
    std::vector<OfferSurface::Offer> offered;
    {
        QPainter p(&img);
        OfferSurface s(p, W, H, true);
        std::vector<PlacedLabel> labels;
        drawNamesAndPlaces(s, all, all.view, labels);
        offered = std::move(s.offered);
        placed = labels.size();
    }
    std::printf("zoom measure %.0f: %zu labels offered, %zu placed\n", namesScale(all, all.view).zoom,
                offered.size(), placed);
    const double layer = medianMs(runs, [&] {
        QPainter p(&img);
        PainterSurface s(p, W, H, true);
        std::vector<PlacedLabel> labels;
        drawNamesAndPlaces(s, all, all.view, labels);
    });
    const double floor = medianMs(runs, [&] {
        QPainter p(&img);
        QFont current;
        std::optional<QFontMetricsF> metrics;
        for (size_t i = 0; i < offered.size(); ++i) {
            const auto& o = offered[i];
            if (!metrics || !(o.font == current)) {
                current = o.font;
                p.setFont(current);
                metrics.emplace(current, &img);
            }
            const qreal w = metrics->horizontalAdvance(o.text);
            // Centred above a point spread over the picture.
            const QPointF at(std::max(0.0, double(100 + (i * 137) % size_t(W - 200)) - w / 2),
                             double(20 + (i * 53) % size_t(H - 40)));
            p.setPen(QColor(52, 71, 239));
            p.drawText(at + QPointF(0, metrics->ascent()), o.text);
        }
    });
    const double ratio = floor > 0 ? layer / floor : 0;
    std::printf("everything offered   layer %8.2f ms   floor %8.2f ms\n", layer, floor);

    // The screen's own drawings.
    const MapDrawInput world = inputFor(data, hidden, W / 2, 0, 20);
    size_t worldLabels = 0, northSeaLabels = 0;
    const double worldMs = medianMs(runs, [&] { worldLabels = drawLayer(img, world); });
    const MapDrawInput northSea = inputFor(data, hidden, 20000, -3, 56);
    const double northSeaMs = medianMs(runs, [&] { northSeaLabels = drawLayer(img, northSea); });
    std::printf("world view           %8.2f ms   (%zu labels; limit 16 ms)\n", worldMs, worldLabels);
    std::printf("North Sea at 20000   %8.2f ms   (%zu labels; limit 16 ms)\n", northSeaMs, northSeaLabels);
    std::printf("ratio: %.2f\n", ratio);
    return ratio <= 1.5 && worldMs <= 16 && northSeaMs <= 16 ? 0 : 1;
}
