// Readers and writers of the binary map data records.
#include "map/map_records.h"

#include "core/failure.h"

namespace crv {

namespace {

template <typename T, typename WriteElem>
void writeArray(RecordWriter& w, const StoredArray<T>& a, WriteElem writeElem)
{
    if (!a.dimensioned) {
        w.int16(0);
        return;
    }
    w.arrayHeader1(a.count(), a.lowerBound);
    for (const T& item : a.items)
        writeElem(item);
}

// Reads a one-dimensional array header (or the 0 of an undimensioned array)
// and then its elements, each at least minElementSize bytes.
template <typename T, typename ReadElem>
StoredArray<T> readArray(RecordReader& r, int minElementSize, ReadElem readElem)
{
    StoredArray<T> a;
    int16_t dims = r.int16();
    if (dims == 0) {
        a.dimensioned = false;
        return a;
    }
    if (dims != 1)
        r.fail(QStringLiteral("array has %1 dimensions, 1 expected").arg(dims));
    int32_t count = r.int32();
    int32_t lower = r.int32();
    if (count < 0 || count > MapLimits::MaxArray)
        r.fail(QStringLiteral("array count %1 out of range").arg(count));
    if (lower < -MapLimits::MaxLowerBound || lower > MapLimits::MaxLowerBound)
        r.fail(QStringLiteral("array lower bound %1 out of range").arg(lower));
    if (qint64(count) * minElementSize > r.remaining())
        r.fail(QStringLiteral("array of %1 elements cannot fit in the %2 bytes left").arg(count).arg(r.remaining()));
    a.lowerBound = lower;
    a.items.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        a.items.push_back(readElem());
    return a;
}

void writeBox(RecordWriter& w, int32_t lon1, int32_t lat1, int32_t lon2, int32_t lat2)
{
    w.int32(lon1);
    w.int32(lat1);
    w.int32(lon2);
    w.int32(lat2);
}

template <typename Rec>
void readBox(RecordReader& r, Rec& rec)
{
    rec.lon1 = r.int32();
    rec.lat1 = r.int32();
    rec.lon2 = r.int32();
    rec.lat2 = r.int32();
}

void writeGeoPoint(RecordWriter& w, const GeoPoint& p)
{
    w.single(p.lon);
    w.single(p.lat);
}

GeoPoint readGeoPoint(RecordReader& r)
{
    GeoPoint p;
    p.lon = r.single();
    p.lat = r.single();
    return p;
}

template <typename A, typename B>
bool sameShape(const StoredArray<A>& a, const StoredArray<B>& b)
{
    return a.dimensioned == b.dimensioned && a.count() == b.count() && a.lowerBound == b.lowerBound;
}

void writeLinePart(RecordWriter& w, const LinePart& p)
{
    writeArray(w, p.lons, [&](float v) { w.single(v); });
    writeArray(w, p.lats, [&](float v) { w.single(v); });
}

LinePart readLinePart(RecordReader& r)
{
    LinePart p;
    p.lons = readArray<float>(r, 4, [&] { return r.single(); });
    p.lats = readArray<float>(r, 4, [&] { return r.single(); });
    if (!sameShape(p.lons, p.lats))
        r.fail(QStringLiteral("a line part has %1 longitudes but %2 latitudes").arg(p.lons.count()).arg(p.lats.count()));
    return p;
}

void writePointList(RecordWriter& w, const StoredPointList& list)
{
    w.int32(list.count);
    writeArray(w, list.points, [&](const GeoPoint& p) { writeGeoPoint(w, p); });
}

StoredPointList readPointList(RecordReader& r)
{
    StoredPointList list;
    list.count = r.int32();
    list.points = readArray<GeoPoint>(r, 8, [&] { return readGeoPoint(r); });
    return list;
}

}  // namespace

void writeLineFeatureSet(RecordWriter& w, const LineFeatureSet& set)
{
    w.int16(set.reserved);
    writeArray(w, set.features, [&](const LineFeature& f) {
        writeBox(w, f.lon1, f.lat1, f.lon2, f.lat2);
        writeArray(w, f.spare, [&](int16_t v) { w.int16(v); });
        writeArray(w, f.classes, [&](int16_t v) { w.int16(v); });
        writeArray(w, f.parts, [&](const LinePart& p) { writeLinePart(w, p); });
    });
}

LineFeatureSet readLineFeatureSet(RecordReader& r)
{
    LineFeatureSet set;
    set.reserved = r.int16();
    // A feature is at least its box and three undimensioned arrays.
    set.features = readArray<LineFeature>(r, 22, [&] {
        LineFeature f;
        readBox(r, f);
        f.spare = readArray<int16_t>(r, 2, [&] { return r.int16(); });
        f.classes = readArray<int16_t>(r, 2, [&] { return r.int16(); });
        f.parts = readArray<LinePart>(r, 4, [&] { return readLinePart(r); });
        return f;
    });
    return set;
}

void writeCoastIndex(RecordWriter& w, const std::vector<CoastIndexRecord>& records)
{
    w.int32(int32_t(records.size()));
    for (const CoastIndexRecord& rec : records) {
        writeBox(w, rec.lon1, rec.lat1, rec.lon2, rec.lat2);
        writeArray(w, rec.parts, [&](const CoastIndexPart& p) {
            writeArray(w, p.firstPoints, [&](int32_t v) { w.int32(v); });
            writeArray(w, p.lastPoints, [&](int32_t v) { w.int32(v); });
            writeArray(w, p.cutFlags, [&](int16_t v) { w.int16(v); });
        });
    }
}

std::vector<CoastIndexRecord> readCoastIndex(RecordReader& r)
{
    int32_t n = r.int32();
    // A record is at least its box and an undimensioned parts array.
    if (n < 0 || qint64(n) * 18 > r.remaining())
        r.fail(QStringLiteral("index count %1 does not fit the file").arg(n));
    std::vector<CoastIndexRecord> records;
    records.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        CoastIndexRecord rec;
        readBox(r, rec);
        rec.parts = readArray<CoastIndexPart>(r, 6, [&] {
            CoastIndexPart p;
            p.firstPoints = readArray<int32_t>(r, 4, [&] { return r.int32(); });
            p.lastPoints = readArray<int32_t>(r, 4, [&] { return r.int32(); });
            p.cutFlags = readArray<int16_t>(r, 2, [&] { return r.int16(); });
            if (!sameShape(p.firstPoints, p.lastPoints) || !sameShape(p.firstPoints, p.cutFlags))
                r.fail(QStringLiteral("the run arrays of a part differ in size"));
            return p;
        });
        records.push_back(std::move(rec));
    }
    return records;
}

void checkCoastIndexPoints(const std::vector<CoastIndexRecord>& records, int64_t pointCount, bool lakes,
                           const QString& source)
{
    auto bad = [&](size_t rec, int32_t part, const QString& what) {
        throw Failure(FailureNo::LoadFromFileError,
                      QStringLiteral("Index record %1, part %2: %3").arg(rec + 1).arg(part).arg(what), source);
    };
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& parts = records[i].parts;
        for (int32_t k = parts.lowerBound; k <= parts.upperBound(); ++k) {
            const CoastIndexPart& p = parts.at(k);
            for (int32_t j = 0; j < p.firstPoints.count(); ++j) {
                int64_t first = p.firstPoints.items[size_t(j)];
                int64_t last = p.lastPoints.items[size_t(j)];
                if (first < 0) {
                    if (!lakes)
                        bad(i, k, QStringLiteral("negative first point %1").arg(first));
                    first = -first;
                }
                if (last <= first)
                    continue;  // skipped by the renderers
                if (first < 1 || last > pointCount)
                    bad(i, k, QStringLiteral("run %1 to %2 outside the %3 points").arg(first).arg(last).arg(pointCount));
            }
        }
    }
}

void writePointFile(RecordWriter& w, const std::vector<GeoPoint>& points)
{
    for (const GeoPoint& p : points)
        writeGeoPoint(w, p);
}

std::vector<GeoPoint> readPointFile(RecordReader& r)
{
    if (r.remaining() % 8 != 0)
        r.fail(QStringLiteral("a point file of %1 bytes is not a whole number of points").arg(r.remaining()));
    std::vector<GeoPoint> points;
    points.reserve(size_t(r.remaining() / 8));
    while (!r.atEnd())
        points.push_back(readGeoPoint(r));
    return points;
}

void writeRelief(RecordWriter& w, const std::vector<ReliefRecord>& records)
{
    if (records.size() != size_t(MapLimits::ReliefRecords))
        throw Failure(FailureNo::InvalidCall, QStringLiteral("the relief file holds exactly 288 records"));
    for (const ReliefRecord& rec : records) {
        writeBox(w, rec.lon1, rec.lat1, rec.lon2, rec.lat2);
        for (const StoredPointList& band : rec.bands)
            writePointList(w, band);
    }
}

std::vector<ReliefRecord> readRelief(RecordReader& r)
{
    std::vector<ReliefRecord> records(size_t(MapLimits::ReliefRecords));
    for (ReliefRecord& rec : records) {
        readBox(r, rec);
        for (StoredPointList& band : rec.bands) {
            band = readPointList(r);
            // Points 1..count are drawn: a band must hold them. Any negative
            // count marks a band without points.
            if ((band.count > 0 && !band.points.has(band.count)) ||
                (band.count > 0 && !band.points.has(1)))
                r.fail(QStringLiteral("relief band count %1 does not match its %2 points")
                           .arg(band.count)
                           .arg(band.points.count()));
        }
    }
    if (!r.atEnd())
        r.fail(QStringLiteral("%1 bytes after the 288 relief records").arg(r.remaining()));
    return records;
}

void writeGlobeList(RecordWriter& w, const StoredPointList& list)
{
    writePointList(w, list);
}

StoredPointList readGlobeList(RecordReader& r)
{
    StoredPointList list = readPointList(r);
    if (list.points.dimensioned && list.points.lowerBound != 0)
        r.fail(QStringLiteral("globe list lower bound %1, 0 expected").arg(list.points.lowerBound));
    // Points 0..count are used.
    if (list.count < -1 || list.count > MapLimits::GlobePoints ||
        (list.count >= 0 && list.count >= list.points.count()))
        r.fail(QStringLiteral("globe list count %1 does not match its %2 points")
                   .arg(list.count)
                   .arg(list.points.count()));
    return list;
}

}  // namespace crv
