// Reader of the binned GSHHG shoreline, river and border files (netCDF):
// every bin's segments with their level and points, east-positive degrees.
#pragma once

#include <QString>
#include <vector>

namespace mkdata {

struct LonLat {
    double lon = 0;  // east positive
    double lat = 0;
};

struct BinSegment {
    int level = 0;
    int entry = 0;  // side the segment enters its bin (4: closed inside it)
    int exit = 0;
    int antFlag = 0;  // Antarctica: 1 ice front, 2 grounding line (shorelines only)
    int bin = 0;
    std::vector<LonLat> points;
};

struct BinnedFile {
    int binSizeMinutes = 0;
    int binsX = 0, binsY = 0;
    std::vector<BinSegment> segments;
};

// Reads the file; throws std::runtime_error naming the file and the netCDF
// error when it cannot.
BinnedFile readBinnedFile(const QString& path);

}  // namespace mkdata
