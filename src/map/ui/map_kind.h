// Whether the map window shows the globe rather than the flat map.
#pragma once

#include "core/settings_state.h"

namespace crv {

inline bool isGlobe()
{
    return flatMapView == 0;
}

}  // namespace crv
