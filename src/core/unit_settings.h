// The display units of distance, speed and fuel with the fuel density, and
// the three conversion factors last computed by getUmrFak. Kept whole in the
// settings file, members in this order.
#pragma once

#include <QString>
#include <cstdint>

namespace crv {

struct UnitSettings {
    float fuelFactor = 0;    // factor for fuel amounts, last computed
    float speedFactor = 0;   // factor for speeds, last computed
    float distFactor = 0;    // factor for distances, last computed
    QString fuelUnit;        // "t", "m3", "kg" or "l"
    float density = 0;       // fuel density, kg/dm3 (= t/m3)
    QString speedUnit;       // "kn" or "km/h"
    QString distUnit;        // "sm" or "nm" (both nautical miles) or "km"
    int16_t dbListOption = 0;  // list option of the place database

    friend bool operator==(const UnitSettings&, const UnitSettings&) = default;
};

}  // namespace crv
