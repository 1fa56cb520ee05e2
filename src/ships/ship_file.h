// The ship type file (files/Ships.Fil): a 32-bit upper index u, then the ship
// type records 0 to u in their binary form. Bytes after record u are
// ignored. Reading refuses a file that is cut short or whose index does not
// fit its length; writing replaces the file safely (temporary file in the
// same folder, then rename) and never writes a list without records.
#pragma once

#include "core/ship_record.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace crv {

// The ship types of a ship type file's bytes, in file order. `source` names
// the file in failures. Throws Failure on a bad or short file.
std::vector<ShipRecord> parseShipFile(const QByteArray& data, const QString& source = {});
// The bytes of a ship type file holding `ships` (at least one).
QByteArray serializeShipFile(const std::vector<ShipRecord>& ships);

// Reads the ship type file at `path`. Throws Failure (53 when it is missing).
std::vector<ShipRecord> readShipFile(const QString& path);
// Writes `ships` to `path`, replacing the file only when every byte was
// written. Throws Failure; refuses an empty list and leaves the file as it was.
void writeShipFile(const QString& path, const std::vector<ShipRecord>& ships);

// True when some type of the ship type file at `shipFilePath` is the same
// ship type as `ship` (isSameShip). A missing or bad file throws Failure.
bool isShipInDatabase(const ShipRecord& ship, const QString& shipFilePath);

}  // namespace crv
