// Rounding projected coordinates to whole pixels, shared by the line drawings.
#pragma once

#include <cmath>

namespace crv {

// To the nearest whole pixel, halves to even.
inline int nearestPixel(float v)
{
    return int(std::lrint(v));
}

// 1, -1 or 0 by the sign of v.
inline float signOf(float v)
{
    return v > 0 ? 1.f : (v < 0 ? -1.f : 0.f);
}

}  // namespace crv
