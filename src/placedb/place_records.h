// The place files in \files: the place databases (pl/pln ports and cities,
// apl/apln airports), the fixed place list (sln), the country table
// (countryCON.fil) and the flag pictures (wwFl.fil). Readers check every
// count against its limit and against what is left of the file, and parse
// into temporaries; a bad file changes nothing.
#pragma once

#include "core/record_codec.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

struct PlaceRecord {
    QString name;
    float lon = 0;  // west positive
    float lat = 0;
    QString country;  // country code (or name)
    QString city;
    QString icao;
    QString description;
    float timeShift = 0;  // hours, local minus UT
    friend bool operator==(const PlaceRecord&, const PlaceRecord&) = default;
};

// The stored array (elements 0..E-1) and the place count: places are
// elements 1..count.
struct PlaceDatabase {
    std::vector<PlaceRecord> elements;
    int32_t count = 0;
    friend bool operator==(const PlaceDatabase&, const PlaceDatabase&) = default;
};

struct PlaceListRecord {
    QString city;
    QString reservedText;
    float reservedValue = 0;
    float lon = 0;
    float lat = 0;
    int16_t kind = 0;
    QString country;  // German country name
    QString typeCode;  // two characters: "FH", "VH", "F ", "V ", "H "
    QString desc1;  // island
    QString desc2;  // river
    QString name;
    int16_t timeShift = 0;
    int16_t parentIndex = 0;
    friend bool operator==(const PlaceListRecord&, const PlaceListRecord&) = default;
};

struct CountryRecord {
    QString englishName;
    QString germanName;
    QString code;
    friend bool operator==(const CountryRecord&, const CountryRecord&) = default;
};

namespace PlaceLimits {
constexpr int32_t MaxDatabasePlaces = 32699;  // fewer than 32700
// The save addresses a place by a 16-bit position and reserves 32700.
constexpr int16_t MaxListPlaces = 32699;
constexpr int16_t FlagRecordsMax = 32767;
}  // namespace PlaceLimits

void writePlaceDatabase(RecordWriter& w, const PlaceDatabase& db);
PlaceDatabase readPlaceDatabase(RecordReader& r);

// Slots 1..n of the fixed list (the vector holds them from index 0). Reader
// and writer take any count below the save marker 32700.
void writePlaceList(RecordWriter& w, const std::vector<PlaceListRecord>& places);
std::vector<PlaceListRecord> readPlaceList(RecordReader& r);

// Records 0..n; a file that ends early yields empty records for the rest.
void writeCountryTable(RecordWriter& w, const std::vector<CountryRecord>& countries);
std::vector<CountryRecord> readCountryTable(RecordReader& r);
// One record of the country table.
CountryRecord readCountryRecord(RecordReader& r);

// The flag file: one picture file per country-table index; an empty entry
// is stored as an undimensioned array.
void writeFlagFile(RecordWriter& w, const std::vector<QByteArray>& pictures);
std::vector<QByteArray> readFlagFile(RecordReader& r);
// The picture of record k alone, reading records 0..k in turn; empty when
// the file ends before it or the record is empty. A damaged record on the
// way throws as readFlagFile does.
QByteArray readFlagPicture(RecordReader& r, int k);

}  // namespace crv
