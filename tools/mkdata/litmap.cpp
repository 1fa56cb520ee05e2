// litmap.bmp: 906 x 455 pixels whose top-left 902 x 451 show the whole world
// at scale 451, central meridian 0 and no offsets, drawn by the program's
// own flat base renderer in the delivered screen colours: the same picture
// the options dialog draws anew when the user changes the map colours.
#include "litmap.h"

#include "output.h"

#include "core/settings_state.h"
#include "map/draw_surface.h"
#include "map/flat_renderer.h"
#include "map/map_data.h"
#include "map/map_state.h"
#include "settings/settings_files.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <stdexcept>

namespace mkdata {

void writeLitmapPicture(const QString& outDir)
{
    crv::takeSharedSettings(crv::defaultConfigSettings());
    crv::MapData data;
    crv::loadFlatMapData(data, outDir, false);
    crv::MapState state;
    state.layers.relief = false;
    crv::MapView view = crv::mapView;
    view.centralMeridian = 0;
    view.scale = 451;
    view.offsetX = 0;
    view.offsetY = 0;

    QImage img(906, 455, QImage::Format_RGB32);
    {
        QPainter p(&img);
        crv::PainterSurface surface(p, img.width(), img.height());
        int32_t land = crv::styleColour, water = crv::styleColour, coast = crv::styleColour;
        crv::drawFlatBaseMap(surface, data, state, view, land, water, coast, 0.f);
    }
    QByteArray bmp;
    QBuffer buf(&bmp);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "BMP"))
        throw std::runtime_error("cannot encode litmap.bmp");
    writeOutputFile(outDir, "litmap.bmp", bmp);
}

}  // namespace mkdata
