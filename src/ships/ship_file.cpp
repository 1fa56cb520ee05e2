/*
 * Converts the ship type list between its bytes and records, and reads, replaces or searches the
 * file by way of those conversions. A bad index or a short file ends in a Failure, so a caller
 * gets a whole list or an exception.
 */
#include "ships/ship_file.h"

#include "core/failure.h"
#include "core/file_io.h"
#include "core/record_codec.h"
#include "core/ship_helpers.h"

#include <algorithm>

namespace crv {

std::vector<ShipRecord> parseShipFile(const QByteArray& data, const QString& source)
{
    RecordReader r(data, source);
    const int32_t upper = r.int32();
    if (upper < 0)
        r.fail(QStringLiteral("the ship type list has the upper index %1 and holds no ship type").arg(upper));
    const qint64 count = qint64(upper) + 1;
    // Tested before the reserve, so that a damaged index cannot ask for a huge block of memory.
    // Dividing the bytes left, rather than multiplying the count, keeps large counts from
    // overflowing.
    if (count > r.remaining() / shipRecordFixedBytes)
        r.fail(QStringLiteral("%1 ship types cannot fit in the %2 bytes left").arg(count).arg(r.remaining()));
    std::vector<ShipRecord> ships;
    ships.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i)
        ships.push_back(readShipRecord(r));
    return ships;
}

QByteArray serializeShipFile(const std::vector<ShipRecord>& ships)
{
    if (ships.empty())
        throw Failure(FailureNo::InvalidCall, QStringLiteral("A ship type list without ship types is not written"));
    if (ships.size() > size_t(INT32_MAX))
        throw Failure(FailureNo::Overflow, QStringLiteral("Too many ship types"));
    RecordWriter w;
    // The last index is stored, not the count: three ship types give 2, which the reader turns
    // back into 3. An empty list would wrap around here, hence the refusal above.
    w.int32(int32_t(ships.size() - 1));
    for (const ShipRecord& s : ships)
        writeShipRecord(w, s);
    return w.data();
}

std::vector<ShipRecord> readShipFile(const QString& path)
{
    return parseShipFile(readWholeFile(path), path);
}

void writeShipFile(const QString& path, const std::vector<ShipRecord>& ships)
{
    writeFileSafely(path, serializeShipFile(ships));
}

bool isShipInDatabase(const ShipRecord& ship, const QString& shipFilePath)
{
    const std::vector<ShipRecord> ships = readShipFile(shipFilePath);
    return std::any_of(ships.begin(), ships.end(),
                       [&](const ShipRecord& s) { return isSameShip(ship, s); });
}

}  // namespace crv
