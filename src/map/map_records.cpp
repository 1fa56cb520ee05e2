// Readers and writers of the binary map data records.
#include "map/map_records.h"

#include "core/failure.h"
#include "core/record_archive.h"

namespace crv {

namespace {

// A stored array's header (or the 0 of an undimensioned array) and its
// elements, each through elem(io, item). The reader refuses counts and bounds
// the data cannot hold; each element is at least minElementSize bytes.
template <typename T, typename Elem>
void visitArray(RecordWriting& io, const StoredArray<T>& a, int, Elem elem)
{
    RecordWriter& w = io.writer();
    // An undimensioned array is two zero bytes, with neither count nor lower bound. The minimum
    // sizes passed to the reader count on these 2 bytes.
    if (!a.dimensioned) {
        w.int16(0);
        return;
    }
    w.arrayHeader1(a.count(), a.lowerBound);
    for (const T& item : a.items)
        elem(io, item);
}

template <typename T, typename Elem>
void visitArray(RecordReading& io, StoredArray<T>& a, int minElementSize, Elem elem)
{
    RecordReader& r = io.reader();
    // Starts from a fresh array, so that nothing of an earlier content survives when the record is
    // reused.
    a = StoredArray<T>{};
    int16_t dims = r.int16();
    if (dims == 0) {
        a.dimensioned = false;
        return;
    }
    if (dims != 1)
        r.fail(QStringLiteral("array has %1 dimensions, 1 expected").arg(dims));
    int32_t count = r.int32();
    int32_t lower = r.int32();
    if (count < 0 || count > MapLimits::MaxArray)
        r.fail(QStringLiteral("array count %1 out of range").arg(count));
    if (lower < -MapLimits::MaxLowerBound || lower > MapLimits::MaxLowerBound)
        r.fail(QStringLiteral("array lower bound %1 out of range").arg(lower));
    // Tested before the resize, so that a damaged count fails here and not in a huge allocation.
    // The product is taken in 64 bits: 1000 elements of 4 bytes need 4000 bytes left.
    if (qint64(count) * minElementSize > r.remaining())
        r.fail(QStringLiteral("array of %1 elements cannot fit in the %2 bytes left").arg(count).arg(r.remaining()));
    a.lowerBound = lower;
    a.items.resize(size_t(count));
    for (T& item : a.items)
        elem(io, item);
}

// An element that is one field.
constexpr auto field = [](auto& io, auto& v) { io(v); };

// Compares the lower bound as well as the count, because arrays that belong together are used with
// one common index.
template <typename A, typename B>
bool sameShape(const StoredArray<A>& a, const StoredArray<B>& b)
{
    return a.dimensioned == b.dimensioned && a.count() == b.count() && a.lowerBound == b.lowerBound;
}

// Each record's fields in file order, once for reading and writing; the
// reader's checks between fields follow `Io::reading`.

template <class Io, class R>
void visitBox(Io& io, R& rec)
{
    // Four values of 4 bytes. These 16 bytes are part of the minimum sizes 22 and 18 used for
    // whole records below.
    io(rec.lon1);
    io(rec.lat1);
    io(rec.lon2);
    io(rec.lat2);
}

// Longitude comes first. A point takes 8 bytes, the size by which readPointFile divides the file.
template <class Io, class P>
void visitGeoPoint(Io& io, P& p)
{
    io(p.lon);
    io(p.lat);
}

template <class Io, class P>
void visitLinePart(Io& io, P& p)
{
    // Longitudes and latitudes are stored as two separate arrays, so a point is a pair with the
    // same index; the shape check keeps every longitude paired.
    visitArray(io, p.lons, 4, field);
    visitArray(io, p.lats, 4, field);
    if constexpr (Io::reading)
        if (!sameShape(p.lons, p.lats))
            io.reader().fail(QStringLiteral("a line part has %1 longitudes but %2 latitudes")
                                 .arg(p.lons.count())
                                 .arg(p.lats.count()));
}

template <class Io, class F>
void visitLineFeature(Io& io, F& f)
{
    visitBox(io, f);
    visitArray(io, f.spare, 2, field);
    visitArray(io, f.classes, 2, field);
    // The smallest part is two undimensioned arrays, 2 + 2 = 4 bytes.
    visitArray(io, f.parts, 4, [](auto& io2, auto& p) { visitLinePart(io2, p); });
}

template <class Io, class S>
void visitLineFeatureSet(Io& io, S& set)
{
    // Carried through reading and writing unchanged, which also keeps the features at their place
    // in the file.
    io(set.reserved);
    // A feature is at least its box and three undimensioned arrays.
    visitArray(io, set.features, 22, [](auto& io2, auto& f) { visitLineFeature(io2, f); });
}

template <class Io, class P>
void visitCoastIndexPart(Io& io, P& p)
{
    // One run is spread over the three arrays at the same index. checkCoastIndexPoints relies on
    // the equal sizes tested below when it walks the runs by the first array's count alone.
    visitArray(io, p.firstPoints, 4, field);
    visitArray(io, p.lastPoints, 4, field);
    visitArray(io, p.cutFlags, 2, field);
    if constexpr (Io::reading)
        if (!sameShape(p.firstPoints, p.lastPoints) || !sameShape(p.firstPoints, p.cutFlags))
            io.reader().fail(QStringLiteral("the run arrays of a part differ in size"));
}

template <class Io, class R>
void visitCoastIndexRecord(Io& io, R& rec)
{
    visitBox(io, rec);
    // The smallest part is three undimensioned arrays, 3 * 2 = 6 bytes.
    visitArray(io, rec.parts, 6, [](auto& io2, auto& p) { visitCoastIndexPart(io2, p); });
}

template <class Io, class L>
void visitPointList(Io& io, L& list)
{
    // This count is stored apart from the array's own and may differ from it. The check is left to
    // the users of the list, since relief bands use points 1..count and the globe list 0..count.
    io(list.count);
    visitArray(io, list.points, 8, [](auto& io2, auto& p) { visitGeoPoint(io2, p); });
}

template <class Io, class R>
void visitReliefRecord(Io& io, R& rec)
{
    visitBox(io, rec);
    // The number of bands comes from the record type; the file holds no count for them.
    for (auto& band : rec.bands) {
        visitPointList(io, band);
        // Points 1..count are drawn: a band must hold them. Any negative
        // count marks a band without points.
        if constexpr (Io::reading)
            if ((band.count > 0 && !band.points.has(band.count)) || (band.count > 0 && !band.points.has(1)))
                io.reader().fail(QStringLiteral("relief band count %1 does not match its %2 points")
                                     .arg(band.count)
                                     .arg(band.points.count()));
    }
}

// Each line makes a write and a read function from one visitor, so a change of field order in a
// visitor changes both directions together.
CRV_RECORD_IO(LineFeatureSet, visitLineFeatureSet, writeLineFeatureSetRecord, readLineFeatureSetRecord)
CRV_RECORD_IO(CoastIndexRecord, visitCoastIndexRecord, writeCoastIndexRecord, readCoastIndexRecord)
CRV_RECORD_IO(GeoPoint, visitGeoPoint, writeGeoPoint, readGeoPoint)
CRV_RECORD_IO(StoredPointList, visitPointList, writePointList, readPointList)
CRV_RECORD_IO(ReliefRecord, visitReliefRecord, writeReliefRecord, readReliefRecord)

}  // namespace

void writeLineFeatureSet(RecordWriter& w, const LineFeatureSet& set) { writeLineFeatureSetRecord(w, set); }

// Reads one set and stops behind it; bytes that follow are not looked at here.
LineFeatureSet readLineFeatureSet(RecordReader& r) { return readLineFeatureSetRecord(r); }

void writeCoastIndex(RecordWriter& w, const std::vector<CoastIndexRecord>& records)
{
    // A plain 32-bit count, not an array header: there is no dimension word and no lower bound,
    // and readCoastIndex expects just that.
    w.int32(int32_t(records.size()));
    for (const CoastIndexRecord& rec : records)
        writeCoastIndexRecord(w, rec);
}

std::vector<CoastIndexRecord> readCoastIndex(RecordReader& r)
{
    int32_t n = r.int32();
    // A record is at least its box and an undimensioned parts array.
    if (n < 0 || qint64(n) * 18 > r.remaining())
        r.fail(QStringLiteral("index count %1 does not fit the file").arg(n));
    // The check above also limits this reservation: with 1800 bytes left, at most 100 records
    // pass.
    std::vector<CoastIndexRecord> records;
    records.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        records.push_back(readCoastIndexRecord(r));
    return records;
}

// Kept apart from reading because it needs the length of the point file. It throws at the first
// run that does not fit and names the index or the point file as the source, depending on which
// one is at fault.
void checkCoastIndexPoints(const std::vector<CoastIndexRecord>& records, int64_t pointCount, bool lakes,
                           const QString& indexSource, const QString& pointSource)
{
    // Records are counted from 1 in the messages, parts by their stored index.
    auto where = [](size_t rec, int32_t part) { return QStringLiteral("Index record %1, part %2").arg(rec + 1).arg(part); };
    auto badIndex = [&](size_t rec, int32_t part, const QString& what) {
        throw Failure(FailureNo::LoadFromFileError, where(rec, part) + QStringLiteral(": ") + what, indexSource);
    };
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& parts = records[i].parts;
        for (int32_t k = parts.lowerBound; k <= parts.upperBound(); ++k) {
            const CoastIndexPart& p = parts.at(k);
            for (int32_t j = 0; j < p.firstPoints.count(); ++j) {
                int64_t first = p.firstPoints.items[size_t(j)];
                int64_t last = p.lastPoints.items[size_t(j)];
                // In a lake index a first point may carry a minus sign, and the range is tested on
                // its magnitude: -120 to 150 is checked as 120 to 150. Elsewhere a negative number
                // is an error.
                if (first < 0) {
                    if (!lakes)
                        badIndex(i, k, QStringLiteral("negative first point %1").arg(first));
                    first = -first;
                }
                // Stands before the range tests, so that an empty run such as 0 to 0 passes
                // instead of failing as a start before point 1.
                if (last <= first)
                    continue;  // skipped by the renderers
                // Points are numbered from 1, so a run may end at pointCount itself.
                if (first < 1)
                    badIndex(i, k, QStringLiteral("run %1 to %2 starts before the first point").arg(first).arg(last));
                // A run beyond the end: the point file is shorter than its
                // index says (cut short, or replaced by another one).
                if (last > pointCount)
                    throw Failure(FailureNo::LoadFromFileError,
                                  QStringLiteral("the file holds %1 points; %2 needs points %3 to %4")
                                      .arg(pointCount)
                                      .arg(where(i, k))
                                      .arg(first)
                                      .arg(last),
                                  pointSource);
            }
        }
    }
}

void writePointFile(RecordWriter& w, const std::vector<GeoPoint>& points)
{
    // No count is written; the reader takes the number of points from the file's length, so
    // nothing else may follow them.
    for (const GeoPoint& p : points)
        writeGeoPoint(w, p);
}

std::vector<GeoPoint> readPointFile(RecordReader& r)
{
    // 24 bytes are three points, while 20 bytes are refused before any point is read.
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
    // The file stores no record count, so a wrong number must be stopped before the first byte is
    // written; readRelief could not tell where the records end.
    if (records.size() != size_t(MapLimits::ReliefRecords))
        throw Failure(FailureNo::InvalidCall, QStringLiteral("the relief file holds exactly 288 records"));
    for (const ReliefRecord& rec : records)
        writeReliefRecord(w, rec);
}

std::vector<ReliefRecord> readRelief(RecordReader& r)
{
    std::vector<ReliefRecord> records(static_cast<size_t>(MapLimits::ReliefRecords));
    for (ReliefRecord& rec : records)
        rec = readReliefRecord(r);
    // Bytes left over mean a file of another layout, even though all the records could be read.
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
    // Points are used from index 0, so a dimensioned array has to start there. An undimensioned
    // one passes here, but then only a count of -1 gets through the next test.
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
