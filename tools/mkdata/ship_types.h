// The ship type file (Ships.Fil) from data/ships.txt.
#pragma once

#include "core/ship_record.h"

#include <QString>
#include <vector>

namespace mkdata {

// The ship types of the table at `path`, in table order. Throws
// std::runtime_error on a line that is not a complete, sensible type.
std::vector<crv::ShipRecord> loadShipTable(const QString& path);

// Writes Ships.Fil into `outDir`; returns the number of types.
int writeShipTypesFile(const QString& tables, const QString& outDir);

}  // namespace mkdata
