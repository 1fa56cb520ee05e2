// The fuel options file `\conFuel.fil`: the generator options followed by the
// boiler options, 66 bytes each, 132 bytes in all.
#pragma once

#include "core/settings_records.h"

#include <QByteArray>
#include <QString>

namespace crv {

constexpr int fuelFileBytes = 2 * fuelOptionsBytes;

QByteArray encodeFuelFile(const FuelOptions& generator, const FuelOptions& boiler);
// Reads the two records one by one: each record the data holds whole is
// taken, a record it does not reach keeps the value passed in (the default).
// False when the data is not exactly one file's worth; `problem` then names
// what was wrong.
bool decodeFuelFile(const QByteArray& data, FuelOptions& generator, FuelOptions& boiler,
                    QString* problem = nullptr);

}  // namespace crv
