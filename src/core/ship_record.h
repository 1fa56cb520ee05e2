// The ship type record: name, main-engine and hull figures, the two settings
// of the extended propulsion model and the working point last used with it.
// The same record layout is stored in the ship type file, in the settings
// file and in timetable files; readShipRecord/writeShipRecord are its one
// binary form (86 bytes plus the lengths of the two texts).
#pragma once

#include <QString>
#include <cstdint>

namespace crv {

class RecordReader;
class RecordWriter;

struct ShipRecord {
    QString name;               // name of the type, compared ignoring case
    float sfc = 0;              // specific fuel consumption, g/kWh
    float maxPower = 0;         // maximum drive power, kW
    float maxSpeed = 0;         // maximum speed, kn
    int16_t calcSpecCons = 0;   // -1: compute the waypoints' specific consumption from the model
    float cylOilFeed = 0;       // cylinder-oil feed, g/kWh
    QString spare;              // no use; carried with the record
    int16_t reservedInt = 0;        // no use; carried, compared and written into trip files
    float minPower = 0;         // minimum drive power (power at speed 0), kW
    float maxDisplacement = 0;  // t
    float maxRpm = 0;           // maximum engine speed, 1/min
    float powerExponent = 0;    // power-exponent setting of the extended model, percent 0..100
    float speedChange = 0;      // speed-change setting of the extended model, percent -50..50
    float wpDisplacement = 0;   // working point: displacement, t
    float wpRpm = 0;            // working point: engine speed, 1/min
    float wpResistance = 0;     // working point: added resistance, percent -100..100
    float wpSpeed = 0;          // working point: speed, kn
    // Five floats and three integers without meaning; spareValue1 also goes into
    // trip files.
    float spareValue1 = 0;
    float spareValue2 = 0;
    float spareValue3 = 0;
    float spareValue4 = 0;
    float spareValue5 = 0;
    int16_t spareInt1 = 0;
    int16_t spareInt2 = 0;
    int16_t spareInt3 = 0;

    friend bool operator==(const ShipRecord&, const ShipRecord&) = default;
};

// Bytes of a record on file apart from its two texts.
constexpr int shipRecordFixedBytes = 86;

void writeShipRecord(RecordWriter& w, const ShipRecord& ship);
// Reads one record; a short or inconsistent record throws Failure.
ShipRecord readShipRecord(RecordReader& r);

}  // namespace crv
