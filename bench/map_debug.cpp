/*
 * Draws the flat base map centred on longitude 180 into a recording surface rather than a picture,
 * then prints the recorded polygons that are more than 700 pixels wide.
 */
#include "core/settings_state.h"
#include "map/flat_renderer.h"
#include "map/recording_surface.h"
#include "settings/settings_files.h"
#include <QGuiApplication>
#include <cstdio>
using namespace crv;
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    takeSharedSettings(defaultConfigSettings());
    MapData data; MapState state;
    loadFlatMapData(data, "/work/wt/data/build/files", false);
    mapView.scale = 1600; mapView.centralMeridian = 0;
    centreFlatView(mapView, 180, 0, 1600, 900);
    RecordingSurface rs(1600, 900);
    int32_t a=-10,b=-10,c=-10;
    drawFlatBaseMap(rs, data, state, mapView, a, b, c, 0);
    printf("cm %d\n", mapView.centralMeridian);
    for (auto& call : rs.calls) if (call.kind == RecordingSurface::Kind::Polygon) {
        // A polygon without points keeps both seeds, so its span is -2e9, which still fits an int
        // and fails the test below.
        int mn=1e9,mx=-1e9; for (auto&p:call.points){mn=std::min(mn,p.x());mx=std::max(mx,p.x());}
        // The limit is exclusive: -20..690 spans 710 and is printed, 0..700 is not.
        if (mx-mn > 700) { printf("poly n=%zu span %d..%d\n", call.points.size(), mn, mx);
          for (size_t i=0;i<call.points.size() && i < 60;i++) printf(" (%d,%d)", call.points[i].x(), call.points[i].y()); printf("\n"); }
    }
}
