// Window geometry is laid out in twips (1/1440 inch); the screen works in
// pixels. At 96 dpi one pixel is 15 twips. Every conversion goes through here.
#pragma once

#include <QtGlobal>

namespace crv {

constexpr int twipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel.
constexpr int twipsToPixels(double twips)
{
    const double px = twips / twipsPerPixel;
    return int(px < 0 ? px - 0.5 : px + 0.5);
}

constexpr int pixelsToTwips(int pixels) { return pixels * twipsPerPixel; }

// The widest column width a document stores, in twips: trips and
// timetables keep their widths in 16-bit fields.
constexpr int maxStoredColumnWidth = 30000;

}  // namespace crv
