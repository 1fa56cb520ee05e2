// A ship type of worked figures for the tests of the consumption model.
#pragma once

#include "core/ship_record.h"

namespace crvtest {

// "MS Probe": Pmin 1000 kW, Pmax 9000 kW, Vmax 20 kn, sfc 200 g/kWh (0.04 t/sm
// at 10 kn in the simple model), and a working point at 80 % displacement and
// 60 % engine speed.
crv::ShipRecord testShip();

}  // namespace crvtest
