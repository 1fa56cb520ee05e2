#include "core/ship_record.h"

#include "core/record_codec.h"

namespace crv {

void writeShipRecord(RecordWriter& w, const ShipRecord& s)
{
    w.text(s.name);
    w.single(s.sfc);
    w.single(s.maxPower);
    w.single(s.maxSpeed);
    w.int16(s.calcSpecCons);
    w.single(s.cylOilFeed);
    w.text(s.spare);
    w.int16(s.value28);
    for (float v : {s.minPower, s.maxDisplacement, s.maxRpm, s.powerExponent, s.speedChange,
                    s.wpDisplacement, s.wpRpm, s.wpResistance, s.wpSpeed,
                    s.extra1, s.extra2, s.extra3, s.extra4, s.extra5})
        w.single(v);
    w.int16(s.spareInt1);
    w.int16(s.spareInt2);
    w.int16(s.spareInt3);
}

ShipRecord readShipRecord(RecordReader& r)
{
    ShipRecord s;
    s.name = r.text();
    s.sfc = r.single();
    s.maxPower = r.single();
    s.maxSpeed = r.single();
    s.calcSpecCons = r.int16();
    s.cylOilFeed = r.single();
    s.spare = r.text();
    s.value28 = r.int16();
    for (float* v : {&s.minPower, &s.maxDisplacement, &s.maxRpm, &s.powerExponent, &s.speedChange,
                     &s.wpDisplacement, &s.wpRpm, &s.wpResistance, &s.wpSpeed,
                     &s.extra1, &s.extra2, &s.extra3, &s.extra4, &s.extra5})
        *v = r.single();
    s.spareInt1 = r.int16();
    s.spareInt2 = r.int16();
    s.spareInt3 = r.int16();
    return s;
}

}  // namespace crv
