// Reading and writing the geographic names file.
#include "map/geo_names_file.h"

#include "core/failure.h"

namespace crv {

// Neither writeGeoNames nor readGeoNames consults this set, so a code outside it passes through
// both unchanged.
bool isGeoNameCode(int code)
{
    switch (code) {
    case 2: case 4: case 30: case 50:
    case 10: case 11: case 34: case 35: case 36: case 54: case 55: case 56:
    case 14: case 38: case 58:
    case 16: case 40: case 60:
    case 18: case 42: case 62:
    case 19: case 43: case 63:
    case 20: case 44: case 64:
    case 22: case 46: case 66:
    case 24: case 48: case 68:
        return true;
    default:
        return false;
    }
}

void writeGeoNames(RecordWriter& w, const std::vector<GeoName>& names)
{
    if (names.empty())
        throw Failure(FailureNo::InvalidCall, QStringLiteral("the names file holds at least one name"));
    // The upper index is stored, not the count: a single name writes 0.
    w.int32(int32_t(names.size()) - 1);
    for (const GeoName& n : names) {
        w.text(n.name);
        w.single(n.lon);
        w.single(n.lat);
        w.byte(n.code);
    }
}

std::vector<GeoName> readGeoNames(RecordReader& r)
{
    // The size test runs before memory is reserved, so a damaged count cannot request a huge
    // block. It is computed in 64 bits because upper + 1 could overflow an int32. With U = 2, at
    // least 33 bytes must remain.
    int32_t upper = r.int32();
    // A record is at least 11 bytes.
    if (upper < 0 || (qint64(upper) + 1) * 11 > r.remaining())
        r.fail(QStringLiteral("names count %1 does not fit the file").arg(qint64(upper) + 1));
    std::vector<GeoName> names;
    names.reserve(size_t(upper) + 1);
    for (int32_t i = 0; i <= upper; ++i) {
        // The fields must be read in the order writeGeoNames writes them.
        GeoName n;
        n.name = r.text();
        n.lon = r.single();
        n.lat = r.single();
        n.code = r.byte();
        names.push_back(std::move(n));
    }
    return names;
}

// Code 38 itself does not count. Only in a list sorted by code are all names from the returned
// index on above 38; readGeoNames keeps the file's order without sorting.
int firstLargeScaleName(const std::vector<GeoName>& names)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].code > 38)
            return int(i);
    return -1;
}

}  // namespace crv
