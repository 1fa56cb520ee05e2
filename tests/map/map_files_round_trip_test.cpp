// Seeded round trips of the map files' readers: the geographic names (which
// the program rewrites when names are edited), the hidden places, and the
// map data files with their writers (line features, coast indexes, point
// files, relief bands, the binary globe coast list). Every mutation
// of a written file is refused, or read into values that write back as the
// same values, and a second writing gives the same bytes. The readers of the
// files the program only reads and whose fixed columns hold fewer digits than
// a damaged file may (relief raster, fast globe list, date line) take or
// refuse their mutations without a fault.
#include "core/failure.h"
#include "core/record_codec.h"
#include "map/geo_names_file.h"
#include "map/globe_geometry.h"
#include "map/hidden_places.h"
#include "map/map_records.h"
#include "map/map_text_files.h"
#include "map/relief_raster.h"
#include "round_trip_mutation.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace crv;

namespace {

const QByteArray mapFileTokens[] = {QByteArray("\xff\xff", 2), QByteArray("\x00\x00", 2),
                                    QByteArray("\x01\x00", 2), QByteArray("\x02\x00", 2),
                                    QByteArray("\xff\xff\xff\x7f", 4), QByteArray("\x00\x00\x80\x7f", 4),
                                    "\xef\xbb\xbf", "\xc3\xa9", "\xff", "\r\n", "999", "1000", " -12.5", ","};

crvtest::ByteMutation mapFileMutation()
{
    crvtest::ByteMutation how;
    how.tokens = mapFileTokens;
    how.maxSlice = 80;
    // A count or bound becomes a small or an extreme value.
    how.formEdit = [](QByteArray& bytes, std::mt19937& r, qsizetype at) {
        if (bytes.size() >= at + 2)
            bytes.replace(at, 2, mapFileTokens[r() % 4]);
    };
    return how;
}

template <class Value>
QByteArray writtenBy(void (*write)(RecordWriter&, const Value&), const Value& v)
{
    RecordWriter w;
    write(w, v);
    return w.data();
}

std::vector<GeoName> sampleNames()
{
    return {{QStringLiteral("Nordsee"), -4.5f, 56.f, 3},
            {QStringLiteral("Golfe du Lion"), -4.f, 43.f, 5},
            {QString::fromUtf8("Балтийское море"), -20.f, 58.f, 40}};
}

LineFeatureSet sampleLines()
{
    LineFeatureSet s;
    LineFeature f;
    f.lon1 = -10, f.lat1 = 55, f.lon2 = 0, f.lat2 = 50;
    f.classes = StoredArray<int16_t>{true, 0, {1, 2}};
    LinePart p;
    p.lons = StoredArray<float>{true, 1, {1.5f, 2.5f, 3.f}};
    p.lats = StoredArray<float>{true, 1, {50.f, 51.f, 52.f}};
    f.parts = StoredArray<LinePart>{true, 0, {p, p}};
    f.spare.dimensioned = false;
    s.features = StoredArray<LineFeature>{true, 1, {f, f}};
    return s;
}

std::vector<CoastIndexRecord> sampleIndex()
{
    CoastIndexPart part;
    part.firstPoints = StoredArray<int32_t>{true, 1, {1, 5}};
    part.lastPoints = StoredArray<int32_t>{true, 1, {4, 9}};
    part.cutFlags = StoredArray<int16_t>{true, 1, {0, 1}};
    CoastIndexRecord r;
    r.lon1 = -5, r.lat1 = 60, r.lon2 = 5, r.lat2 = 50;
    r.parts = StoredArray<CoastIndexPart>{true, 1, {part}};
    return {r, r};
}

std::vector<GeoPoint> samplePoints()
{
    return {{1.f, 50.f}, {1.5f, 50.5f}, {999.f, 0.f}, {-3.25f, -45.125f}, {1000.f, 0.f}};
}

std::vector<ReliefRecord> sampleRelief()
{
    std::vector<ReliefRecord> records(size_t(MapLimits::ReliefRecords));
    records[0].bands[0].count = 2;
    records[0].bands[0].points = StoredArray<GeoPoint>{true, 0, {{1.f, 2.f}, {3.f, 4.f}, {5.f, 6.f}}};
    for (ReliefRecord& r : records)
        for (StoredPointList& b : r.bands)
            if (b.points.items.empty()) {
                b.count = -1;
                b.points.dimensioned = false;
            }
    return records;
}

StoredPointList sampleGlobe()
{
    StoredPointList l;
    l.count = 3;
    l.points = StoredArray<GeoPoint>{true, 0, {{1.f, 2.f}, {3.f, 4.f}, {999.f, 0.f}, {5.f, 6.f}}};
    return l;
}

}  // namespace

TEST(MapFilesRoundTrip, DamagedFilesAreRefusedOrWrittenBackAsRead)
{
    struct Reader {
        const char* name;
        int rounds;
        std::function<crvtest::RoundTripCounts(int)> run;
    };
    const auto how = mapFileMutation();
    const Reader readers[] = {
        {"geographic names", 2000,
         [&](int n) {
             return crvtest::runRoundTrips({writtenBy(writeGeoNames, sampleNames())}, how, 11, n,
                                           crvtest::recordReaderWriter(readGeoNames, writeGeoNames));
         }},
        {"line features", 1500,
         [&](int n) {
             return crvtest::runRoundTrips({writtenBy(writeLineFeatureSet, sampleLines())}, how, 12, n,
                                           crvtest::recordReaderWriter(readLineFeatureSet, writeLineFeatureSet));
         }},
        {"coast index", 1500,
         [&](int n) {
             return crvtest::runRoundTrips({writtenBy(writeCoastIndex, sampleIndex())}, how, 13, n,
                                           crvtest::recordReaderWriter(readCoastIndex, writeCoastIndex));
         }},
        {"point file", 1500,
         [&](int n) {
             return crvtest::runRoundTrips({writtenBy(writePointFile, samplePoints())}, how, 14, n,
                                           crvtest::recordReaderWriter(readPointFile, writePointFile));
         }},
        {"relief", 300,
         [&](int n) {
             return crvtest::runRoundTrips({writtenBy(writeRelief, sampleRelief())}, how, 15, n,
                                           crvtest::recordReaderWriter(readRelief, writeRelief));
         }},
        {"globe list", 1500,
         [&](int n) {
             return crvtest::runRoundTrips({writtenBy(writeGlobeList, sampleGlobe())}, how, 16, n,
                                           crvtest::recordReaderWriter(readGlobeList, writeGlobeList));
         }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        const crvtest::RoundTripCounts n = r.run(r.rounds);
        EXPECT_GT(n.accepted, r.rounds / 50);
    }
}

// The hidden places: a damaged file reads as no flags (everything shown),
// which is refused in effect; flags it does read write back the same.
TEST(MapFilesRoundTrip, HiddenPlaces)
{
    HiddenPlaces h;
    h.dbVisible.assign(21, true);
    h.listVisible.assign(31, true);
    h.dbVisible[3] = false;
    h.listVisible[7] = false;
    crvtest::ReaderWriter<HiddenPlaces> rw;
    rw.read = [](const QByteArray& b) -> std::optional<HiddenPlaces> {
        bool ok = false;
        HiddenPlaces read = decodeHiddenPlaces(b, &ok);
        if (!ok) {
            EXPECT_EQ(read, HiddenPlaces{});
            return std::nullopt;
        }
        return read;
    };
    rw.write = encodeHiddenPlaces;
    const crvtest::RoundTripCounts n = crvtest::runRoundTrips({encodeHiddenPlaces(h)}, mapFileMutation(), 19, 3000, rw);
    EXPECT_GT(n.accepted, 100);
    EXPECT_GT(n.refused, 100);
}

// The files the program only reads and whose fixed columns hold fewer digits
// than a damaged file may: the relief as the map reads it into its raster,
// the fast globe's coast list and the date line. Each mutation is refused
// with a Failure or taken without a fault, every point a number.
TEST(MapFilesRoundTrip, ReadOnlyFilesTakeOrRefuseDamagedFiles)
{
    const crvtest::ByteMutation how = mapFileMutation();
    std::mt19937 rng(20);
    const QByteArray relief = writtenBy(writeRelief, sampleRelief());
    int taken = 0;
    for (int round = 0; round < 300; ++round) {
        try {
            ReliefGrid::read(crvtest::mutateBytes(relief, rng, how), QStringLiteral("wrc5ex"));
            ++taken;
        } catch (const Failure&) {
        }
    }
    EXPECT_GT(taken, 10);
    const QByteArray texts[] = {writeGlobeText(samplePoints()), writeDateLine(samplePoints())};
    for (int round = 0; round < 3000; ++round) {
        const QByteArray bytes = crvtest::mutateBytes(texts[round % 2], rng, how);
        try {
            if (round % 2) {
                // A point off the globe was taken into the line to draw.
                for (const GeoPoint& p : readDateLine(bytes))
                    ASSERT_TRUE(std::fabs(p.lon) <= 360.f && std::fabs(p.lat) <= 90.001f) << round;
            } else {
                // The globe's coast leaves out points off the globe: every
                // point it keeps is a position on the sphere.
                for (const GlobeVector& v : buildGlobeCoast(readGlobeText(bytes), false).points)
                    ASSERT_NEAR(std::hypot(v[0], v[1], v[2]), 1.0, 1e-5) << round;
            }
        } catch (const Failure&) {
        }
    }
}
