// Records of the binary map data files in \files: rivers and borders
// (LineFeatureSet), the coast and inner-water indexes with their point files,
// the relief bands and the binary globe coast list. Each record type has a
// reader and a writer; readers refuse every count or bound that the data
// cannot hold and parse into temporaries, so a bad file changes nothing.
#pragma once

#include "core/geo/geo_point.h"
#include "core/record_codec.h"

#include <array>
#include <cstdint>
#include <vector>

namespace crv {

// A stored one-dimensional dynamic array: its lower bound and elements. An
// array that was never dimensioned is stored as 0 dimensions and reads back
// with `dimensioned` false and no elements.
template <typename T>
struct StoredArray {
    bool dimensioned = true;
    int32_t lowerBound = 0;
    std::vector<T> items;

    int32_t count() const { return int32_t(items.size()); }
    int32_t upperBound() const { return lowerBound + count() - 1; }
    bool has(int64_t index) const { return index >= lowerBound && index <= upperBound(); }
    T& at(int64_t index) { return items.at(size_t(index - lowerBound)); }
    const T& at(int64_t index) const { return items.at(size_t(index - lowerBound)); }
    friend bool operator==(const StoredArray&, const StoredArray&) = default;
};

struct LinePart {
    StoredArray<float> lons;
    StoredArray<float> lats;
    friend bool operator==(const LinePart&, const LinePart&) = default;
};

struct LineFeature {
    int32_t lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;  // west, north, east, south
    StoredArray<int16_t> spare;
    StoredArray<int16_t> classes;
    StoredArray<LinePart> parts;
    friend bool operator==(const LineFeature&, const LineFeature&) = default;
};

struct LineFeatureSet {
    int16_t reserved = 0;
    StoredArray<LineFeature> features;
    friend bool operator==(const LineFeatureSet&, const LineFeatureSet&) = default;
};

struct CoastIndexPart {
    StoredArray<int32_t> firstPoints;  // negative in the lake index: island part
    StoredArray<int32_t> lastPoints;
    StoredArray<int16_t> cutFlags;  // 0 shore run, other cut run
    friend bool operator==(const CoastIndexPart&, const CoastIndexPart&) = default;
};

struct CoastIndexRecord {
    int32_t lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    StoredArray<CoastIndexPart> parts;
    friend bool operator==(const CoastIndexRecord&, const CoastIndexRecord&) = default;
};

// A count and its stored points; a count of -1 marks an empty relief band.
struct StoredPointList {
    int32_t count = 0;
    StoredArray<GeoPoint> points;
    friend bool operator==(const StoredPointList&, const StoredPointList&) = default;
};

struct ReliefRecord {
    int32_t lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    std::array<StoredPointList, 6> bands;
    friend bool operator==(const ReliefRecord&, const ReliefRecord&) = default;
};

// Limits the readers enforce beyond what is left in the file.
namespace MapLimits {
constexpr int32_t MaxArray = 50'000'000;
constexpr int32_t MaxLowerBound = 1'000'000;
constexpr int32_t ReliefRecords = 288;
constexpr int32_t GlobePoints = 560'000;  // the globe buffer holds indices 0..560000
constexpr int32_t PartPolygonPoints = 38'000;
constexpr int32_t FarSidePoints = 32'800;
constexpr int32_t ShoreRuns = 21;
constexpr int32_t ShoreRunPoints = 16'800;
}  // namespace MapLimits

// Line features (wr4ex, wbex).
void writeLineFeatureSet(RecordWriter& w, const LineFeatureSet& set);
LineFeatureSet readLineFeatureSet(RecordReader& r);

// Index files (wclR, wlR): an int32 n, then n records.
void writeCoastIndex(RecordWriter& w, const std::vector<CoastIndexRecord>& records);
std::vector<CoastIndexRecord> readCoastIndex(RecordReader& r);
// Checks every run of every part against a point file of pointCount points
// (allowing the island sign of the lake index when lakes is set); throws the
// reader's failure naming the record and part, and the file at fault: the
// index for a run it cannot hold, the point file for a run beyond its end.
void checkCoastIndexPoints(const std::vector<CoastIndexRecord>& records, int64_t pointCount, bool lakes,
                           const QString& indexSource, const QString& pointSource);

// Point files (wcl5ex, wl5ex): GeoPoints back to back; point k (k >= 1) at 8(k-1).
void writePointFile(RecordWriter& w, const std::vector<GeoPoint>& points);
std::vector<GeoPoint> readPointFile(RecordReader& r);

// Relief file (wrc5ex): exactly 288 records.
void writeRelief(RecordWriter& w, const std::vector<ReliefRecord>& records);
std::vector<ReliefRecord> readRelief(RecordReader& r);

// Binary globe coast list (wclsph3): one point list, points 0..count, lower
// bound 0, at most 560001 points.
void writeGlobeList(RecordWriter& w, const StoredPointList& list);
StoredPointList readGlobeList(RecordReader& r);

}  // namespace crv
