// Shows the map window with a data folder and saves what it shows:
//   map_window_shot <files folder> <out.png> [lon lat scale [keys]]
// keys: a string of l r u d + - (arrow and page keys held for one step each).
#include "core/module1.h"
#include "core/settings_state.h"
#include "map/ui/map_window.h"
#include "settings/settings_files.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>

using namespace crv;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    resetModule1();
    takeSharedSettings(defaultConfigSettings());
    crv::main w;
    w.setDataFolder(QString::fromLocal8Bit(argv[1]));
    w.resize(1200, 700);
    w.show();
    w.load();
    if (argc > 5) {
        mapView.scale = atoi(argv[5]);
        w.getZentrus(float(atof(argv[3])), float(atof(argv[4])));
    }
    if (argc > 6) {
        for (const char* k = argv[6]; *k; ++k) {
            int code = *k == 'l' ? 37 : *k == 'u' ? 38 : *k == 'r' ? 39 : *k == 'd' ? 40 : *k == '+' ? 33 : 34;
            w.frmKeyDo(false, int16_t(code), 0);
            for (int i = 0; i < 20; ++i)
                w.repeatMapKey();
            w.frmKeyDo(true, int16_t(code), 0);
        }
    }
    app.processEvents();
    w.grab().save(QString::fromLocal8Bit(argv[2]));
    std::printf("cm %d scale %d offset %d,%d centre %s\n", mapView.centralMeridian, mapView.scale, mapView.offsetX,
                mapView.offsetY, qPrintable(w.getAMP(-1)));
    return 0;
}
