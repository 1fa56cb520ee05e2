// Round trips of the binary map records and refusal of bad counts and bounds.
#include "core/failure.h"
#include "map/map_records.h"

#include <gtest/gtest.h>
#include <functional>

using namespace crv;

namespace {

// The lower bound is the index that at() takes for the first item: with a bound of 1, at(1) gives
// the first item, with the default 0 the second. The tests below pick their elements by that rule.
template <typename T>
StoredArray<T> arr(std::vector<T> items, int32_t lower = 0)
{
    StoredArray<T> a;
    a.lowerBound = lower;
    a.items = std::move(items);
    return a;
}

// Two features, one filled and one default-constructed, whose line parts have different lengths,
// so a reader that mixes up bounds, counts or the order of the arrays gives back a set that
// compares unequal.
LineFeatureSet sampleRivers()
{
    LineFeatureSet set;
    set.reserved = 7;
    LineFeature f;
    f.lon1 = -15;
    f.lat1 = 60;
    f.lon2 = -30;
    f.lat2 = 45;
    // An array without dimensions is a state of its own, distinct from an empty one, and must come
    // back as such.
    f.spare.dimensioned = false;
    f.classes = arr<int16_t>({1, 4}, 1);
    // Longitudes and latitudes run in parallel and need equal counts; the refusal test breaks just
    // this pair.
    LinePart a{arr<float>({-20.5f, -21.f}, 1), arr<float>({50.f, 51.25f}, 1)};
    LinePart b{arr<float>({-16.f}, 1), arr<float>({59.f}, 1)};
    f.parts = arr<LinePart>({a, b}, 1);
    set.features = arr<LineFeature>({f, LineFeature{}}, 1);
    return set;
}

// The second part holds three runs in parallel arrays: starts, ends and cut flags. The highest end
// is 12, so 12 points suffice and 11 do not. The negative start -9 carries the island sign,
// accepted only when the check is told that these are lakes.
CoastIndexRecord sampleCoast()
{
    CoastIndexRecord rec{15, 60, 0, 45, {}};
    CoastIndexPart p{arr<int32_t>({1, 5, -9}), arr<int32_t>({5, 9, 12}), arr<int16_t>({0, 1, 0})};
    rec.parts = arr<CoastIndexPart>({CoastIndexPart{}, p}, 0);
    return rec;
}

// Runs one reader over the bytes and accepts either of the two failure numbers, so a caller does
// not learn which check refused. An exception of another type leaves the helper and fails the
// test.
void expectRefused(const QByteArray& bytes, const std::function<void(RecordReader&)>& read)
{
    RecordReader r(bytes, QStringLiteral("t"));
    try {
        read(r);
        // FAIL() records the failure and returns, which is why this helper must return void.
        FAIL() << "accepted";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.number() == FailureNo::LoadFromFileError || f.number() == FailureNo::InputPastEndOfFile)
            << f.number();
    }
}

}  // namespace

TEST(MapRecords, LineFeatureSetRoundTripKeepsBoundsAndUndimensionedArrays)
{
    RecordWriter w;
    writeLineFeatureSet(w, sampleRivers());
    RecordReader r(w.data());
    LineFeatureSet back = readLineFeatureSet(r);
    // Equal values alone would not show bytes left unread, so the end of the data is checked too.
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(back, sampleRivers());
    EXPECT_FALSE(back.features.at(1).spare.dimensioned);
    // Bounds of 1 throughout: the second part of the first feature, and its only latitude.
    EXPECT_EQ(back.features.at(1).parts.at(2).lats.at(1), 59.f);
}

TEST(MapRecords, CoastIndexRoundTripAndPointCheck)
{
    RecordWriter w;
    writeCoastIndex(w, {sampleCoast(), sampleCoast()});
    RecordReader r(w.data());
    auto back = readCoastIndex(r);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1], sampleCoast());
    const QString index = QStringLiteral("wlR"), points = QStringLiteral("wl5ex");
    EXPECT_NO_THROW(checkCoastIndexPoints(back, 12, true, index, points));
    // A run beyond the end names the point file that is too short; the
    // island sign outside the lakes names the index.
    const struct {
        int64_t count;
        bool lakes;
        const QString& blamed;
    } cases[] = {{11, true, points}, {12, false, index}};
    for (const auto& c : cases) {
        // The trace packs both inputs into one number: 111 is 11 points with lakes, 120 is 12
        // points without.
        SCOPED_TRACE(c.count * 10 + c.lakes);
        try {
            checkCoastIndexPoints(back, c.count, c.lakes, index, points);
            // Unlike FAIL(), this does not return, so the next case still runs.
            ADD_FAILURE() << "accepted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.object(), c.blamed);
        }
    }
}

TEST(MapRecords, ReliefAndGlobeListRoundTrip)
{
    std::vector<ReliefRecord> relief(288);
    relief[5].lon1 = 90;
    // The count must stay below the number of stored points, as it names the last index: 2 goes
    // with points 0 to 2. The globe list follows suit, and 3 with three points is refused further
    // down.
    relief[5].bands[0] = StoredPointList{2, arr<GeoPoint>({{0, 0}, {1.5f, 2}, {3, 4}})};
    relief[5].bands[1] = StoredPointList{-1, {false, 0, {}}};
    // Any negative count is a band without points, with or without an array.
    relief[5].bands[2] = StoredPointList{-7, {false, 0, {}}};
    relief[6].bands[4] = StoredPointList{-2, arr<GeoPoint>({{0, 0}})};
    RecordWriter w;
    writeRelief(w, relief);
    RecordReader r(w.data());
    EXPECT_EQ(readRelief(r), relief);

    StoredPointList globe{2, arr<GeoPoint>({{10, 20}, {999, 0}, {1000, 0}})};
    RecordWriter g;
    writeGlobeList(g, globe);
    RecordReader gr(g.data());
    EXPECT_EQ(readGlobeList(gr), globe);

    RecordWriter bad;
    // The writer itself insists on 288 records, so a short set is stopped before a file exists.
    EXPECT_THROW(writeRelief(bad, std::vector<ReliefRecord>(287)), Failure);
}

TEST(MapRecords, PointFileIsBareGeoPoints)
{
    RecordWriter w;
    writePointFile(w, {{1, 2}, {-3.5f, 4}});
    // Two points of two 4-byte floats make 16 bytes, with no count or header in front.
    EXPECT_EQ(w.size(), 16);
    RecordReader r(w.data());
    EXPECT_EQ(readPointFile(r), (std::vector<GeoPoint>{{1, 2}, {-3.5f, 4}}));
    // 12 bytes are one and a half points.
    expectRefused(w.data().left(12), [](RecordReader& rr) { readPointFile(rr); });
}

TEST(MapRecords, RefusesBadCountsAndBounds)
{
    auto lineSet = [](RecordReader& r) { readLineFeatureSet(r); };
    auto index = [](RecordReader& r) { readCoastIndex(r); };
    auto globeList = [](RecordReader& r) { readGlobeList(r); };
    auto relief = [](RecordReader& r) { readRelief(r); };

    {   // a feature count far beyond the file
        RecordWriter w;
        w.int16(0);
        w.arrayHeader1(1000000, 0);
        expectRefused(w.data(), lineSet);
    }
    {   // negative count, two dimensions
        RecordWriter w;
        w.int16(0);
        w.arrayHeader1(-1, 0);
        expectRefused(w.data(), lineSet);
        RecordWriter w2;
        w2.int16(0);
        w2.arrayHeader({{1, 0}, {1, 0}});
        expectRefused(w2.data(), lineSet);
    }
    {   // a line part whose latitudes are fewer than its longitudes
        LineFeatureSet s = sampleRivers();
        // The writer lets the unequal arrays through; it is the reader that has to compare their
        // sizes.
        s.features.at(1).parts.at(1).lats.items.pop_back();
        RecordWriter w;
        writeLineFeatureSet(w, s);
        expectRefused(w.data(), lineSet);
    }
    {   // index count beyond the file, negative count, run arrays of different sizes, truncated file
        RecordWriter w;
        w.int32(5);
        expectRefused(w.data(), index);
        RecordWriter n;
        n.int32(-1);
        expectRefused(n.data(), index);
        CoastIndexRecord rec = sampleCoast();
        // The parts start at 0 here, so at(1) is the filled part, left with two flags for three
        // runs.
        rec.parts.at(1).cutFlags.items.pop_back();
        RecordWriter d;
        writeCoastIndex(d, {rec});
        expectRefused(d.data(), index);
        RecordWriter t;
        writeCoastIndex(t, {sampleCoast()});
        expectRefused(t.data().chopped(1), index);
    }
    {   // globe list: count beyond its points, lower bound not 0, count above the globe buffer
        RecordWriter w;
        writeGlobeList(w, StoredPointList{3, arr<GeoPoint>({{1, 1}, {2, 2}, {3, 3}})});
        expectRefused(w.data(), globeList);
        RecordWriter lb;
        // A count of 0 fits the single point, which leaves the lower bound of 1 as the reason to
        // refuse.
        writeGlobeList(lb, StoredPointList{0, arr<GeoPoint>({{1, 1}}, 1)});
        expectRefused(lb.data(), globeList);
        RecordWriter big;
        big.int32(MapLimits::GlobePoints + 1);
        big.int16(0);
        expectRefused(big.data(), globeList);
    }
    {   // relief: a band count beyond its points; trailing bytes; too few records
        std::vector<ReliefRecord> rel(288);
        rel[3].bands[2] = StoredPointList{5, arr<GeoPoint>({{0, 0}, {1, 1}})};
        RecordWriter w;
        writeRelief(w, rel);
        expectRefused(w.data(), relief);
        RecordWriter ok;
        // 288 default records form a valid file, so the one byte added next is what makes it
        // unacceptable.
        writeRelief(ok, std::vector<ReliefRecord>(288));
        expectRefused(ok.data() + "x", relief);
        expectRefused(ok.data().left(ok.size() / 2), relief);
    }
}

#include "map/geo_names_file.h"

TEST(GeoNamesFile, RoundTripAndRefusals)
{
    std::vector<GeoName> names{{"Atlantischer Ozean", 30, 10, 2}, {QString::fromUtf8("Öresund"), -12.7f, 55.9f, 40}};
    RecordWriter w;
    writeGeoNames(w, names);
    RecordReader r(w.data());
    EXPECT_EQ(readGeoNames(r), names);
    // The result is an index into the list: the name with code 2 is passed over and the one with
    // code 40 found.
    EXPECT_EQ(firstLargeScaleName(names), 1);
    RecordReader trailing(w.data() + "junk");
    EXPECT_EQ(readGeoNames(trailing).size(), 2u);  // bytes behind the last name are ignored
    RecordWriter big;
    big.int32(1000);
    RecordReader br(big.data());
    EXPECT_THROW(readGeoNames(br), Failure);
    RecordWriter neg;
    neg.int32(-1);
    RecordReader nr(neg.data());
    EXPECT_THROW(readGeoNames(nr), Failure);
    RecordWriter empty;
    EXPECT_THROW(writeGeoNames(empty, {}), Failure);
    EXPECT_TRUE(isGeoNameCode(63));
    // Codes do not form one unbroken range: 39 is refused although names with codes 2 and 40 are
    // stored above.
    EXPECT_FALSE(isGeoNameCode(39));
}

// Every cut of a valid file is refused with the reader's failure, never read
// past its end.
TEST(MapRecords, TruncatedFilesAreRefusedAtEveryLength)
{
    RecordWriter lines, index, relief, globe, names;
    writeLineFeatureSet(lines, sampleRivers());
    writeCoastIndex(index, {sampleCoast(), sampleCoast()});
    std::vector<ReliefRecord> rel(288);
    rel[7].bands[3] = StoredPointList{1, arr<GeoPoint>({{0, 0}, {1, 1}})};
    writeRelief(relief, rel);
    writeGlobeList(globe, StoredPointList{1, arr<GeoPoint>({{1, 1}, {1000, 0}})});
    writeGeoNames(names, {{"Nordsee", -3, 56, 4}, {"Kieler Bucht", -10.5f, 54.5f, 66}});
    // The bare point file is absent because it carries no count: cut to 8 of 16 bytes it would
    // still hold one whole point, with nothing to show the loss.
    const std::vector<std::pair<QByteArray, std::function<void(RecordReader&)>>> files{
        {lines.data(), [](RecordReader& r) { readLineFeatureSet(r); }},
        {index.data(), [](RecordReader& r) { readCoastIndex(r); }},
        {relief.data(), [](RecordReader& r) { readRelief(r); }},
        {globe.data(), [](RecordReader& r) { readGlobeList(r); }},
        {names.data(), [](RecordReader& r) { readGeoNames(r); }},
    };
    for (const auto& [bytes, read] : files) {
        // Starts at the empty file and stops one byte short of the full size.
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            RecordReader r(bytes.left(n));
            EXPECT_THROW(read(r), Failure) << "length " << n;
        }
        // The uncut bytes must read without a failure, otherwise the refusals above would prove
        // nothing about the cut.
        RecordReader whole(bytes);
        EXPECT_NO_THROW(read(whole));
    }
}
