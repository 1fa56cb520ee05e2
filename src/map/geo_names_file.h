// The geographic names file \files\wwgeon: an int32 upper index U, then U + 1
// names (counted text, lon, lat, one-byte category code), sorted by code.
#pragma once

#include "core/record_codec.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

struct GeoName {
    QString name;
    float lon = 0;  // west positive
    float lat = 0;
    uint8_t code = 0;
    friend bool operator==(const GeoName&, const GeoName&) = default;
};

// The category codes a name may carry.
bool isGeoNameCode(int code);

// Refuses an empty list (U would be -1).
void writeGeoNames(RecordWriter& w, const std::vector<GeoName>& names);
// Reads exactly U + 1 names; bytes behind them are ignored.
std::vector<GeoName> readGeoNames(RecordReader& r);
// Index of the first name with a code above 38, or -1.
int firstLargeScaleName(const std::vector<GeoName>& names);

}  // namespace crv
