/*
 * Lists the ship record's fields once and builds both the writer and the reader from that list, so
 * the two directions cannot differ in order.
 */
#include "core/ship_record.h"

#include "core/record_archive.h"

namespace crv {

namespace {

// The ship record's fields in file order, once for reading and writing.
template <class Io, class S>
void visitShipRecord(Io& io, S& s)
{
    // The order is the file format: moving, adding or dropping a line makes records already stored
    // unreadable or wrongly assigned.
    io(s.name);
    io(s.sfc);
    io(s.maxPower);
    io(s.maxSpeed);
    io(s.calcSpecCons);
    io(s.cylOilFeed);
    io(s.spare);
    io(s.reservedInt);
    io(s.minPower);
    io(s.maxDisplacement);
    io(s.maxRpm);
    io(s.powerExponent);
    io(s.speedChange);
    io(s.wpDisplacement);
    io(s.wpRpm);
    io(s.wpResistance);
    io(s.wpSpeed);
    io(s.spareValue1);
    io(s.spareValue2);
    io(s.spareValue3);
    io(s.spareValue4);
    io(s.spareValue5);
    io(s.spareInt1);
    io(s.spareInt2);
    io(s.spareInt3);
}

}  // namespace

CRV_RECORD_IO(ShipRecord, visitShipRecord, writeShipRecord, readShipRecord)

}  // namespace crv
