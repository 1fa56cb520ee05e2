// Readers and writers of the place files.
#include "placedb/place_records.h"

#include "core/failure.h"
#include "core/record_archive.h"

namespace crv {

namespace {

// Each record's fields in file order, once for reading and writing.
template <class Io, class P>
void visitPlace(Io& io, P& p)
{
    // The order of these calls is the file format. Moving, adding or dropping one changes reading
    // and writing together, and existing files no longer fit. Five empty texts and three 4-byte
    // numbers make the 22-byte minimum that readPlaceDatabase relies on.
    io(p.name);
    io(p.lon);
    io(p.lat);
    io(p.country);
    io(p.city);
    io(p.icao);
    io(p.description);
    io(p.timeShift);
}

// The order differs from PlaceRecord: city comes first and name near the end. The reserved fields
// are carried through as well, so a file that is read and saved keeps them.
template <class Io, class P>
void visitListPlace(Io& io, P& p)
{
    io(p.city);
    io(p.reservedText);
    io(p.reservedValue);
    io(p.lon);
    io(p.lat);
    io(p.kind);
    io(p.country);
    // Stored as exactly 2 characters, so the length is part of the format.
    io.fixedText(p.typeCode, 2);
    io(p.desc1);
    io(p.desc2);
    io(p.name);
    io(p.timeShift);
    io(p.parentIndex);
}

template <class Io, class C>
void visitCountry(Io& io, C& c)
{
    io(c.englishName);
    io(c.germanName);
    io(c.code);
}

// Generates the write and read functions for each record from its one visitor.
CRV_RECORD_IO(PlaceRecord, visitPlace, writePlace, readPlace)
CRV_RECORD_IO(PlaceListRecord, visitListPlace, writeListPlace, readListPlace)
CRV_RECORD_IO(CountryRecord, visitCountry, writeCountry, readCountry)

}  // namespace

CountryRecord readCountryRecord(RecordReader& r) { return readCountry(r); }

// The check comes before the first write, so a mismatch throws with nothing added to `w`.
void writePlaceDatabase(RecordWriter& w, const PlaceDatabase& db)
{
    // Places are elements 1..count, so the array needs count + 1 elements.
    if (db.count < 0 || db.count > PlaceLimits::MaxDatabasePlaces ||
        (db.count > 0 && db.count >= int64_t(db.elements.size())))
        throw Failure(FailureNo::InvalidCall, QStringLiteral("place count %1 does not match %2 elements")
                                                      .arg(db.count)
                                                      .arg(db.elements.size()));
    // An empty array is stored as dimension count 0, with no bounds and no records; the place
    // count still follows.
    if (db.elements.empty()) {
        w.int16(0);
    } else {
        // The header takes the number of elements, slot 0 and the spare included, not the place
        // count written at the end.
        w.arrayHeader1(int32_t(db.elements.size()), 0);
        for (const PlaceRecord& p : db.elements)
            writePlace(w, p);
    }
    w.int32(db.count);
}

PlaceDatabase readPlaceDatabase(RecordReader& r)
{
    PlaceDatabase db;
    int16_t dims = r.int16();
    if (dims == 1) {
        // The element count covers slot 0 and the spare element, which is why it may exceed the
        // place limit by 2. It is checked against the bytes left before memory is reserved: 1000
        // elements need at least 22004 bytes.
        int32_t e = r.int32();
        int32_t lower = r.int32();
        if (lower != 0)
            r.fail(QStringLiteral("place array lower bound %1, 0 expected").arg(lower));
        // Each place is at least 22 bytes; the count follows the array.
        if (e < 0 || e > PlaceLimits::MaxDatabasePlaces + 2 || qint64(e) * 22 + 4 > r.remaining())
            r.fail(QStringLiteral("place array of %1 elements does not fit the file").arg(e));
        db.elements.reserve(size_t(e));
        for (int32_t i = 0; i < e; ++i)
            db.elements.push_back(readPlace(r));
    } else if (dims != 0) {
        r.fail(QStringLiteral("place array has %1 dimensions").arg(dims));
    }
    db.count = r.int32();
    // Same rule as in writing: 5 stored elements allow a count of at most 4, and a count of 0 is
    // accepted without an array.
    if (db.count < 0 || db.count > PlaceLimits::MaxDatabasePlaces ||
        (db.count > 0 && db.count >= int64_t(db.elements.size())))
        r.fail(QStringLiteral("place count %1 does not match the %2 stored elements").arg(db.count).arg(db.elements.size()));
    return db;
}

void writePlaceList(RecordWriter& w, const std::vector<PlaceListRecord>& places)
{
    if (places.size() > size_t(PlaceLimits::MaxListPlaces))
        throw Failure(FailureNo::InvalidCall,
                      QStringLiteral("the place list holds at most %1 places").arg(PlaceLimits::MaxListPlaces));
    // Only real places are passed in and stored; the empty slot 0 belongs to the list in memory.
    w.int16(int16_t(places.size()));
    for (const PlaceListRecord& p : places)
        writeListPlace(w, p);
}

std::vector<PlaceListRecord> readPlaceList(RecordReader& r)
{
    int16_t n = r.int16();
    // Each record is at least 32 bytes. The list takes as many places as the
    // file counts below the save marker; the file's length bounds it too. A
    // parent index that names no place is kept as it is: the grid then shows
    // the plain city.
    if (n < 0 || n > PlaceLimits::MaxListPlaces || qint64(n) * 32 > r.remaining())
        r.fail(QStringLiteral("place list count %1 out of range").arg(n));
    std::vector<PlaceListRecord> places;
    places.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        places.push_back(readListPlace(r));
    return places;
}

void writeCountryTable(RecordWriter& w, const std::vector<CountryRecord>& countries)
{
    // The file stores the highest index, not the number of records: 200 records give 199. No
    // records would give -1, which the reader refuses, and 32768 give 32767, the most an int16_t
    // holds.
    if (countries.empty() || countries.size() > 32768)
        throw Failure(FailureNo::InvalidCall, QStringLiteral("a country table holds 1 to 32768 records"));
    w.int16(int16_t(countries.size() - 1));
    for (const CountryRecord& c : countries)
        writeCountry(w, c);
}

std::vector<CountryRecord> readCountryTable(RecordReader& r)
{
    int16_t n = r.int16();
    if (n < 0)
        r.fail(QStringLiteral("country count %1").arg(n));
    // A stored 0 therefore means one record.
    std::vector<CountryRecord> countries(size_t(n) + 1);
    for (CountryRecord& c : countries) {
        // Three empty texts take 6 bytes, the smallest record. The table keeps its full size of n
        // + 1 even when the file ends early, so indexes stay valid.
        if (r.remaining() < 6)
            break;  // records the file does not hold stay empty
        c = readCountry(r);
    }
    return countries;
}

void writeFlagFile(RecordWriter& w, const std::vector<QByteArray>& pictures)
{
    // A leading int16, then per picture an int32 and either dimension count 0 or a one-dimensional
    // byte array. The readers skip the two leading values without checking them.
    w.int16(0);
    for (const QByteArray& p : pictures) {
        w.int32(0);
        if (p.isEmpty()) {
            w.int16(0);
        } else {
            w.arrayHeader1(int32_t(p.size()), 0);
            w.raw(p);
        }
    }
}

namespace {

// One record of the flag file at the reader's position.
QByteArray readFlagPictureRecord(RecordReader& r)
{
    r.int32();
    int16_t dims = r.int16();
    if (dims == 0)
        return {};
    if (dims != 1)
        r.fail(QStringLiteral("flag picture array has %1 dimensions").arg(dims));
    int32_t n = r.int32();
    r.int32();
    // The length is compared with the bytes left before the picture is read.
    if (n < 0 || n > r.remaining())
        r.fail(QStringLiteral("flag picture of %1 bytes does not fit the file").arg(n));
    return r.raw(n);
}

}  // namespace

QByteArray readFlagPicture(RecordReader& r, int k)
{
    // An index out of range, a file that ends before record k and a stored empty picture all give
    // an empty result, so callers cannot tell them apart.
    if (k < 0 || k >= PlaceLimits::FlagRecordsMax)
        return {};
    r.int16();
    QByteArray picture;
    // Records vary in length, so the way to record k leads through all before it: k = 2 reads
    // three records and keeps the last.
    for (int i = 0; i <= k; ++i) {
        if (r.atEnd())
            return {};
        picture = readFlagPictureRecord(r);
    }
    return picture;
}

std::vector<QByteArray> readFlagFile(RecordReader& r)
{
    std::vector<QByteArray> pictures;
    r.int16();
    while (!r.atEnd()) {
        pictures.push_back(readFlagPictureRecord(r));
        // Tested after adding, so exactly FlagRecordsMax pictures are still accepted; one more
        // fails the read.
        if (pictures.size() > size_t(PlaceLimits::FlagRecordsMax))
            r.fail(QStringLiteral("too many flag pictures"));
    }
    return pictures;
}

}  // namespace crv
