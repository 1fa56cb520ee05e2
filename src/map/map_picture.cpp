// The saved map picture's size, style and view.
#include "map/map_picture.h"

#include "map/map_projection.h"

#include <algorithm>
#include <cmath>

namespace crv {

// Derives the saved picture's size, style and flat view from the window's, each as a new value:
// the height follows the window's proportions (1000 x 600 gives 2000 x 1200), while style and view
// grow by the caller's q.
QSize mapPictureSize(int w, int h)
{
    w = std::max(1, w);
    h = std::max(1, h);
    return QSize(mapPictureWidth, std::max(1, int(int64_t(mapPictureWidth) * h / w)));
}

MapStyle mapPictureStyle(const MapStyle& style, double q)
{
    MapStyle s = style;
    // With q = 2 a font of 10 becomes 15: 10 * (1 / 1.9 + 1) is 15.26, rounded.
    s.fontSize = int16_t(std::nearbyint(((q - 1) / 1.9 + 1) * style.fontSize));
    s.fontBold = -1;
    s.lineWidth = float(style.lineWidth * ((q - 1) / 1.5 + 1));
    s.circleSize = float(style.circleSize * ((q - 1) / 1.8 + 1));
    return s;
}

MapView mapPictureView(const MapView& view, double q)
{
    MapView v = view;
    if (v.scale < flatZoomCeiling) {
        v.scale = roundEven(q * view.scale);
        v.offsetY = roundEven(q * view.offsetY);
        v.offsetX = roundEven(q * view.offsetX);
    }
    return v;
}

}  // namespace crv
