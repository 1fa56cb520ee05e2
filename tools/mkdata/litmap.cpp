// litmap.bmp: 906 x 455 pixels whose top-left 902 x 451 show the whole world
// at scale 451, central meridian 0 and no offsets, drawn by the program's
// own flat base renderer in the delivered screen colours: the same picture
// the options dialog draws anew when the user changes the map colours.
#include "litmap.h"

#include "output.h"

#include "map/map_data.h"
#include "map/map_draw_input.h"
#include "map/overview_picture.h"
#include "settings/settings_files.h"

#include <QBuffer>
#include <QImage>
#include <stdexcept>

namespace mkdata {

void writeLitmapPicture(const QString& outDir)
{
    crv::takeSharedSettings(crv::defaultConfigSettings());
    crv::MapData data;
    crv::loadFlatMapData(data, outDir, false);
    crv::MapDrawInput in;
    in.style = crv::defaultConfigSettings().screenMapStyle;
    in.layers.relief = false;
    in.target.kind = crv::DrawTargetKind::Picture;
    in.view = crv::defaultConfigSettings().mapView;
    // The same picture the options dialog draws anew.
    const QImage img = crv::renderOverviewWorld(data, in);
    QByteArray bmp;
    QBuffer buf(&bmp);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "BMP"))
        throw std::runtime_error("cannot encode litmap.bmp");
    writeOutputFile(outDir, "litmap.bmp", bmp);
}

}  // namespace mkdata
