// A voyage for the fuel window's tests: n ports a day apart (departures at
// 08:00, arrivals at 20:00 the next day), waits, distances and speeds, and
// the fuel rows computed from them for a ship of 20000 kW at 20 kn.
#pragma once

#include "core/settings_records.h"
#include "core/timetable_state.h"
#include "fuel/fuel_table.h"

#include <QDate>

#include <vector>

namespace crvtest {

struct FuelVoyage {
    std::vector<crv::ScheduleLeg> legs;
    std::vector<crv::FuelRow> rows;
    int count = 0;
    crv::FuelOptions generator;
    crv::FuelOptions boiler;
    crv::FuelViewInput input() const { return {rows, count, legs, generator, boiler}; }
};

// n ports from `start` (the first departure's day), one leg of about 36 h
// each; leg k arrives one and a half days after it departs.
FuelVoyage fuelVoyage(int n, QDate start = QDate(2021, 3, 1));

// The voyage as the open timetable with its fuel table (the module's
// records), so that windows built on them show it.
void installFuelVoyage(const FuelVoyage& v);

}  // namespace crvtest
