// Renders the flat map of a data folder into a PNG, for looking at the map
// outside the program:
//   map_render <files folder> <out.png> [width height scale lon lat [relief]]
// lon and lat (west-positive degrees) are put at the middle of the picture.
#include "core/module1.h"
#include "core/settings_state.h"
#include "map/flat_overlays.h"
#include "map/flat_renderer.h"
#include "map/shared_draw_input.h"
#include "map/map_data.h"
#include "settings/settings_files.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

using namespace crv;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_render <files folder> <out.png> [width height scale lon lat [relief]]\n");
        return 2;
    }
    QString dir = QString::fromLocal8Bit(argv[1]);
    int w = argc > 3 ? atoi(argv[3]) : 1600;
    int h = argc > 4 ? atoi(argv[4]) : 900;
    int scale = argc > 5 ? atoi(argv[5]) : w / 2;
    float lon = argc > 6 ? float(atof(argv[6])) : 0.f;
    float lat = argc > 7 ? float(atof(argv[7])) : 0.f;
    bool relief = argc > 8 && atoi(argv[8]) != 0;

    resetModule1();
    takeSharedSettings(defaultConfigSettings());
    MapData data;
    MapState state;
    state.layers.relief = relief;
    try {
        loadFlatMapData(data, dir, relief);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loading failed: %s\n", e.what());
        return 1;
    }
    dateLine = loadDateLineFile(dir);

    mapView.scale = scale;
    mapView.centralMeridian = 0;
    centreFlatView(mapView, lon, lat, w, h);

    QImage img(w, h, QImage::Format_RGB32);
    {
        QPainter p(&img);
        PainterSurface surface(p, w, h);
        MapDrawInput in = sharedDrawInput(state, mapView, DrawTargetKind::Picture);
        mapView = drawFlatBaseMap(surface, data, in).view;
        in.view = mapView;
        drawFlatOverlays(surface, data, in, false);
    }
    if (!img.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("cm %d scale %d offset %d,%d\n", mapView.centralMeridian, mapView.scale, mapView.offsetX,
                mapView.offsetY);
    return 0;
}
