// The map saved as a picture: a picture 2000 pixels wide of what the window
// shows, its fonts, lines and circles grown with it (a little less than the
// picture, so that the names stay readable without covering the map).
#pragma once

#include "core/settings_records.h"

#include <QSize>

namespace crv {

// The width of a saved map picture.
constexpr int mapPictureWidth = 2000;

// The picture's size for a window of w x h pixels (at least 1 x 1).
QSize mapPictureSize(int w, int h);

// The style of a picture q times as large as the window.
MapStyle mapPictureStyle(const MapStyle& style, double q);

// The flat view of a picture q times as large as the window: the scale and
// the offsets grow with the picture unless the scale is at the zoom ceiling
// already.
MapView mapPictureView(const MapView& view, double q);

}  // namespace crv
