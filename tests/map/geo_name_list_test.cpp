// The geographic names: storing in code order, the refused stores, the
// lists of the database window, the information line and the nearest name
// (against GeographicLib on the program's sphere).
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/geo_name_list.h"
#include "placedb/place_records.h"

#include <GeographicLib/Geodesic.hpp>
#include <QLocale>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>

using namespace crv;

namespace {

// Checks the geographic names as one list that edits, files and display share. Small lists are
// built in memory, changed by storeGeoName and compared with the expected order; the result is
// often written and read back to show that list and file agree. The display checks then work on
// plain lists: the sorted rows must lead back to the unsorted entries through their indices, and
// the nearest name must match an independent computation. The entries have to be given in
// ascending code order, since storing keeps that order.
std::vector<GeoName> namesWithCodes(std::initializer_list<int> codes)
{
    std::vector<GeoName> names;
    int i = 0;
    // Braced initialisers are evaluated left to right, so the counter has already moved on when
    // the coordinates are read: N0 lies at 1, 1 and N1 at 2, 2.
    for (int c : codes)
        names.push_back(GeoName{QStringLiteral("N%1").arg(i++), float(i), float(i), uint8_t(c)});
    return names;
}

QStringList namesOf(const std::vector<GeoName>& names)
{
    QStringList out;
    for (const GeoName& g : names)
        out << g.name;
    return out;
}

// The file as the map reads it back.
std::vector<GeoName> roundTrip(const std::vector<GeoName>& names)
{
    RecordWriter w;
    writeGeoNames(w, names);
    RecordReader r(w.data());
    return readGeoNames(r);
}

}  // namespace

TEST(GeoNameStore, StoresBehindEqualCodesAndReplacesByReinserting)
{
    struct Case {
        const char* what;
        std::initializer_list<int> codes;
        int code;
        // Either one of the store kinds or the index of the entry to replace. In the last case 3
        // drops N3 with its code 50, and the new entry is filed behind N1, the end of the group
        // with code 4.
        int32_t insertPO;
        QStringList expected;
    };
    const Case cases[] = {
        {"insert 40 between the second 40 and the 50", {2, 4, 40, 40, 50}, 40, geoNameInsert,
         {"N0", "N1", "N2", "N3", "new", "N4"}},
        {"a code above all goes to the end", {2, 4, 40}, 60, geoNameInsert, {"N0", "N1", "N2", "new"}},
        {"a code below all goes first", {2, 4}, 1, geoNameInsert, {"new", "N0", "N1"}},
        {"replacing 3 with its own code moves it behind its group", {2, 40, 40, 40, 40, 50}, 40, 1,
         {"N0", "N2", "N3", "N4", "new", "N5"}},
        {"replacing with another code moves it to that group", {2, 4, 40, 50}, 4, 3, {"N0", "N1", "new", "N2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto names = namesWithCodes(c.codes);
        // The blanks around the name must be gone in the stored entry. The edited index is -1
        // because only a delete reads its target from there; a replace takes it from insertPO.
        ASSERT_TRUE(storeGeoName(names, QStringLiteral("  new "), c.code, 5.f, 6.f, c.insertPO, -1));
        EXPECT_EQ(namesOf(names), c.expected);
        // The file holds exactly the list, in order.
        EXPECT_EQ(roundTrip(names), names);
    }
}

TEST(GeoNameStore, DeletesTheEditedNameAndRefusesWhatCannotBeStored)
{
    auto names = namesWithCodes({2, 4, 40});
    ASSERT_TRUE(storeGeoName(names, QString(), 0, 0, 0, geoNameDelete, 1));
    EXPECT_EQ(namesOf(names), (QStringList{"N0", "N2"}));

    struct Refused {
        const char* what;
        int code;
        int32_t insertPO;
        int32_t edited;
    };
    // The list is down to two names here, so index 2 is the first one beyond its end. The codes
    // 256 and -1 would turn into 0 and 255 if they were simply narrowed to the stored byte.
    const Refused refused[] = {
        {"delete without an edited name", 0, geoNameDelete, -1},
        {"delete of an index beyond the list", 0, geoNameDelete, 2},
        {"replace beyond the list", 4, 2, -1},
        {"an unknown store kind", 4, -5, -1},
        {"a code beyond a byte", 256, geoNameInsert, -1},
        {"a negative code", -1, geoNameInsert, -1},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        // A refusal must leave the list untouched, so the whole entries are compared and not just
        // their names.
        auto before = names;
        EXPECT_FALSE(storeGeoName(names, QStringLiteral("x"), r.code, 0, 0, r.insertPO, r.edited));
        EXPECT_EQ(names, before);
    }
    // The last name stays: the file cannot hold an empty list.
    auto one = namesWithCodes({2});
    EXPECT_FALSE(storeGeoName(one, QString(), 0, 0, 0, geoNameDelete, 0));
    EXPECT_EQ(one.size(), 1u);
}

TEST(GeoNameStore, FileBehindTheLastRecordIsIgnored)
{
    auto names = namesWithCodes({2, 4, 40});
    RecordWriter longer;
    writeGeoNames(longer, names);
    ASSERT_TRUE(storeGeoName(names, QString(), 0, 0, 0, geoNameDelete, 0));
    RecordWriter shorter;
    writeGeoNames(shorter, names);
    // Old bytes left behind a shorter list are not read.
    QByteArray file = shorter.data() + longer.data().mid(shorter.size());
    RecordReader r(file);
    EXPECT_EQ(readGeoNames(r), names);
    // Offsets: U, then the first record's length, name, lon, lat and code.
    const QByteArray& b = shorter.data();
    // The leading number is the highest index, not the count: two names remain, so it is 1.
    EXPECT_EQ(qFromLittleEndian<int32_t>(b.constData()), 1);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(b.constData() + 4), 2);
    EXPECT_EQ(b.mid(6, 2), QByteArray("N1"));
    // The code follows 4 bytes of index, 2 of length, 2 of name and two 4-byte coordinates, at
    // offset 16.
    EXPECT_EQ(uint8_t(b[6 + 2 + 8]), 4);
}

TEST(GeoNameLists, SearchAndCategoryListsSortByNameAndKeepIndices)
{
    // The language offset is global and decides which text resText returns, so it is set before
    // the category word is looked up.
    languageOffset = 0;
    std::vector<GeoName> names = {
        {QStringLiteral("Nordsee"), 0, 0, 4},       {QStringLiteral("Bosporus"), 0, 0, 16},
        {QStringLiteral("Dardanellen"), 0, 0, 40},  {QStringLiteral("Ostsee"), 0, 0, 50},
        {QStringLiteral("Öresund"), 0, 0, 60},      {QStringLiteral("Kanal"), 0, 0, 42},
    };
    // The search ignores case and matches inside the name. Rows are sorted by name, but each index
    // still points into the unsorted list: Ostsee is row 1 and entry 3.
    auto rows = geoNamesContaining(names, QStringLiteral("SEE"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Nordsee"));
    EXPECT_EQ(rows[0].index, 0);
    EXPECT_EQ(rows[1].index, 3);

    // The category word is matched without regard to case. Kanal with code 42 stays out although
    // 40 and 60 belong, so a category is a set of codes and not a range.
    rows = geoNamesOfCategory(names, resText(1151).toUpper());  // "Meeresstrassen": 16, 40, 60
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Bosporus"));
    EXPECT_EQ(rows[1].name, QStringLiteral("Dardanellen"));
    EXPECT_EQ(rows[2].index, 4);
    EXPECT_TRUE(geoNamesOfCategory(names, QString()).empty());
    EXPECT_TRUE(geoNamesOfCategory(names, QStringLiteral("Berge")).empty());
}

TEST(GeoNameLists, InfoLineColumns)
{
    std::vector<GeoName> names = {{QStringLiteral("Nordsee"), -3.25f, 56.5f, 4},
                                  {QString(400, QLatin1Char('x')), 1, 2, 7}};
    for (int lang : {0, 3000}) {
        languageOffset = lang;
        const QString line = geoNameInfoLine(names, 0);
        ASSERT_EQ(line.size(), 480);
        EXPECT_EQ(line.mid(0, 100).trimmed(), resText(3236));
        EXPECT_EQ(line.mid(100, 300).trimmed(), QStringLiteral("Nordsee"));
        // The number is written in the user's locale, perhaps with a decimal comma, so it is
        // parsed with the same locale instead of being compared as text.
        EXPECT_FLOAT_EQ(QLocale().toFloat(line.mid(400, 30).trimmed()), -3.25f);
        EXPECT_FLOAT_EQ(QLocale().toFloat(line.mid(430, 30).trimmed()), 56.5f);
        EXPECT_EQ(line.mid(460, 10).trimmed(), QStringLiteral("4"));
        EXPECT_EQ(line.mid(470, 10).trimmed(), QStringLiteral("0"));
    }
    // Put back because the offset is global and would otherwise reach the tests that run later.
    languageOffset = 0;
    // A long name is cut to its columns; a code without category leaves the
    // word blank.
    const QString line = geoNameInfoLine(names, 1);
    ASSERT_EQ(line.size(), 480);
    EXPECT_TRUE(line.left(100).trimmed().isEmpty());
    EXPECT_EQ(line.mid(100, 300), QString(300, QLatin1Char('x')));
    // An index beyond the list: only the index.
    const QString none = geoNameInfoLine(names, 7);
    ASSERT_EQ(none.size(), 480);
    EXPECT_TRUE(none.left(470).trimmed().isEmpty());
    EXPECT_EQ(none.mid(470).trimmed(), QStringLiteral("7"));
}

TEST(GeoNameNearest, AgreesWithGeographicLibAndTakesTheLowerIndexOnTies)
{
    // With a flattening of 0 the geodesic is the great circle on a sphere of this radius.
    const GeographicLib::Geodesic sphere(6371221.0, 0);
    std::mt19937 rng(19);
    std::uniform_real_distribution<float> lon(-180, 180), lat(-80, 80);
    std::vector<GeoName> names;
    for (int i = 0; i < 200; ++i)
        names.push_back({QStringLiteral("n%1").arg(i), lon(rng), lat(rng), 4});
    for (int t = 0; t < 50; ++t) {
        const float qLon = lon(rng), qLat = lat(rng);
        int best = -1;
        double bestM = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            double m = 0;
            // West-positive longitudes: negate for the oracle.
            sphere.Inverse(qLat, -qLon, names[i].lat, -names[i].lon, m);
            // A later name wins only if it is more than a metre nearer, so rounding cannot upset
            // the rule that the lower index wins a tie.
            if (best < 0 || m < bestM - 1.0) {
                best = int(i);
                bestM = m;
            }
        }
        EXPECT_EQ(nearestGeoName(names, qLon, qLat), best);
    }
    // All three lie one degree from the query, so the first must be returned.
    std::vector<GeoName> tie = {{"a", 1, 0, 4}, {"b", -1, 0, 4}, {"c", 1, 0, 4}};
    EXPECT_EQ(nearestGeoName(tie, 0, 0), 0);
    EXPECT_EQ(nearestGeoName({}, 0, 0), -1);

    std::vector<PlaceRecord> places(4);
    places[1].lon = 10;
    places[2].lon = 1;
    places[3].lon = 1;
    // Places count from 1: records 2 and 3 are equally near and the lower one wins, while a count
    // of 0 gives 0.
    EXPECT_EQ(nearestDatabasePlace(places, 3, 0, 0), 2);
    EXPECT_EQ(nearestDatabasePlace(places, 0, 0, 0), 0);
    EXPECT_EQ(nearestDatabasePlace(places, 9, 0, 0), 2);  // a count beyond the records
}

TEST(GeoNameNearest, DistanceInTheDistanceUnit)
{
    // Ten sea miles north of the name: one sixth of a degree of arc is
    // 10.007 sm on the program's sphere, so take the latitude for 10 sm.
    const float tenSm = float(10.0 / (111.19878382220553 / 1.852));
    const GeoName g{QStringLiteral("Helgoland"), 0, 0, 10};
    // 10 sm are 18.52 km, shown rounded to 19. The unit is recognised in either case but printed
    // as it was passed.
    EXPECT_EQ(nameWithDistance(g, 0, tenSm, QStringLiteral("km")), QStringLiteral("Helgoland (19km)"));
    EXPECT_EQ(nameWithDistance(g, 0, tenSm, QStringLiteral("KM")), QStringLiteral("Helgoland (19KM)"));
    EXPECT_EQ(nameWithDistance(g, 0, tenSm, QStringLiteral("sm")), QStringLiteral("Helgoland (10sm)"));
}

TEST(GeoNameStore, RandomStoresAlwaysWriteAFileTheReaderTakes)
{
    std::mt19937 rng(1910);
    std::vector<GeoName> names = {{QStringLiteral("Start"), 0, 0, 4}};
    const QString pieces[] = {QStringLiteral("Öresund"), QStringLiteral(" "), QString(), QStringLiteral("€"),
                              QStringLiteral("Sea of \"Japan\""), QString(300, QLatin1Char('x'))};
    for (int t = 0; t < 3000; ++t) {
        const int kind = int(rng() % 4);
        const int upper = int(names.size()) - 1;
        // Replacement indices run from -1 to one past the last entry, so both sides of the valid
        // range are tried.
        const int32_t insertPO = kind == 0 ? geoNameDelete : kind == 1 ? int32_t(rng() % uint32_t(upper + 3)) - 1
                                                                      : geoNameInsert;
        // Codes from -20 to 279 overshoot the byte at both ends.
        const int code = int(rng() % 300) - 20;
        const auto before = names;
        const bool stored = storeGeoName(names, pieces[rng() % 6] + pieces[rng() % 6], code, float(rng() % 360) - 180,
                                         float(rng() % 180) - 90, insertPO, int32_t(rng() % uint32_t(upper + 2)));
        if (!stored) {
            ASSERT_EQ(names, before);
            continue;
        }
        // Deletes come up often enough to reach a single name, and that last one has to be
        // refused.
        ASSERT_FALSE(names.empty());
        ASSERT_TRUE(std::is_sorted(names.begin(), names.end(),
                                   [](const GeoName& a, const GeoName& b) { return a.code < b.code; }));
        // The pieces include letters beyond ASCII, quotes, blanks and long runs, so whatever was
        // accepted must already be in a form that the file gives back unchanged.
        ASSERT_EQ(roundTrip(names), names);
    }
}
