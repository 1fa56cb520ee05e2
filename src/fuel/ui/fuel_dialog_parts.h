// What the two fuel dialogs share of their windows: geometry in twips.
#pragma once

#include "core/twips.h"

#include <QRect>

namespace crv {

inline QRect fuelTwipRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

}  // namespace crv
