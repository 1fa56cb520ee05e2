// A seeded mutation loop over the place database, place list, country and
// route-head readers: every damaged file is read or refused with a Failure,
// never a crash (CI runs it under AddressSanitizer and UBSan). What a reader
// accepts writes back into a file that reads the same values.
#include "core/failure.h"
#include "core/record_codec.h"
#include "placedb/country_table.h"
#include "placedb/place_records.h"
#include "placedb/route_file_list.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>

#include "round_trip_mutation.h"

using namespace crv;

namespace {

const QByteArray placeTokens[] = {QByteArray("\xff\xff", 2), QByteArray("\x00\x00", 2), QByteArray("\xff\x7f", 2),
                                  QByteArray("\x00\x80", 2), QByteArray("\x01\x00", 2), QByteArray("\xbc\x7f", 2),
                                  "\r\n", ",", "MERIDIANSCRIBER v40", "\xef\xbb\xbf", "\xc3\xa9", "\xff"};

crvtest::ByteMutation placeMutation()
{
    crvtest::ByteMutation how;
    how.tokens = placeTokens;
    how.maxSlice = 100;
    // Two bytes (a count or a length) become one of the extreme values.
    how.formEdit = [](QByteArray& bytes, std::mt19937& r, qsizetype at) {
        if (bytes.size() >= 2)
            bytes.replace(at, 2, placeTokens[r() % 6]);
    };
    return how;
}

QByteArray mutate(const QByteArray& b, std::mt19937& rng)
{
    return crvtest::mutateBytes(b, rng, placeMutation());
}

QByteArray seedDatabase()
{
    PlaceDatabase db;
    db.elements.resize(4);
    db.elements[1].city = QStringLiteral("Hamburg");
    db.elements[1].country = QStringLiteral("D");
    db.elements[2].city = QStringLiteral("Kiel");
    db.elements[2].icao = QStringLiteral("EDHK");
    db.count = 2;
    RecordWriter w;
    writePlaceDatabase(w, db);
    return w.data();
}

QByteArray seedList()
{
    std::vector<PlaceListRecord> l(3);
    l[0].city = QStringLiteral("Altona");
    l[1].city = QStringLiteral("Wedel");
    l[1].parentIndex = 1;
    l[2].typeCode = QStringLiteral("FH");
    RecordWriter w;
    writePlaceList(w, l);
    return w.data();
}

QByteArray seedFlags()
{
    RecordWriter w;
    writeFlagFile(w, {QByteArray("\x89PNG\r\n\x1a\n....", 12), QByteArray(), QByteArray("BM\x10\x00\x00\x00", 6)});
    return w.data();
}

QByteArray seedCountries()
{
    RecordWriter w;
    writeCountryTable(w, {{"Germany", "Deutschland", "D"}, {"Denmark", "Dänemark", "DK"}});
    return w.data();
}

}  // namespace

TEST(PlaceReadersFuzz, DamagedFilesAreReadOrRefusedNeverCrash)
{
    std::mt19937 rng(20261212);
    QTemporaryDir dir;
    const QString countryPath = dir.filePath(QStringLiteral("countryCON.fil"));
    const QString routePath = dir.filePath(QStringLiteral("route.dat"));
    const QByteArray seeds[] = {seedCountries(),
                                "MERIDIANSCRIBER v40,UNIT\r\nTitle\r\nEA Elbe\r\nTT\r\n2,1\r\n1 x\r\n"};
    int accepted = 0;
    for (int round = 0; round < 1500; ++round) {
        const int kind = 2 + round % 2;
        const QByteArray bytes = mutate(seeds[kind - 2], rng);
        SCOPED_TRACE(round);
        try {
            switch (kind) {
            case 2: {
                QFile f(countryPath);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(bytes);
                f.close();
                EXPECT_GE(readCountryFile(countryPath).size(), 1u);
                ++accepted;
                break;
            }
            case 3: {
                QFile f(routePath);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(bytes);
                f.close();
                const RouteFileRow row = readRouteFileHead(1 + round % 3, routePath);
                EXPECT_FALSE(row.title.isEmpty());
                EXPECT_LE(row.description.size(), routeColumnChars);
                ++accepted;
                break;
            }
            }
        } catch (const Failure&) {
        }
    }
    EXPECT_GT(accepted, 500);
}

// The place database, the fixed place list, the country table and the flag
// file: every damaged file is refused, or read into places that write back
// as the same places, and a second writing gives the same bytes.
TEST(PlaceReadersFuzz, DamagedFilesAreRefusedOrWrittenBackAsRead)
{
    struct Reader {
        const char* name;
        std::function<crvtest::RoundTripCounts()> run;
    };
    const Reader readers[] = {
        {"place database",
         [] { return crvtest::runRoundTrips({seedDatabase()}, placeMutation(), 1, 1500,
                                            crvtest::recordReaderWriter(readPlaceDatabase, writePlaceDatabase)); }},
        {"place list",
         [] { return crvtest::runRoundTrips({seedList()}, placeMutation(), 2, 1500,
                                            crvtest::recordReaderWriter(readPlaceList, writePlaceList)); }},
        {"country table",
         [] { return crvtest::runRoundTrips({seedCountries()}, placeMutation(), 3, 1500,
                                            crvtest::recordReaderWriter(readCountryTable, writeCountryTable)); }},
        {"flag file",
         [] { return crvtest::runRoundTrips({seedFlags()}, placeMutation(), 4, 1500,
                                            crvtest::recordReaderWriter(readFlagFile, writeFlagFile)); }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        const crvtest::RoundTripCounts n = r.run();
        EXPECT_GT(n.accepted, 50);
        EXPECT_GT(n.refused, 50);
    }
}

// The flag file as the info window reads it: one record picked by index,
// its bytes decoded in memory. Damaged files give no picture or a refusal.
TEST(PlaceReadersFuzz, DamagedFlagFilesNeverCrashTheReaderOrTheDecoder)
{
    std::vector<QByteArray> pictures;
    for (const char* format : {"PNG", "BMP", "PNG"}) {
        QImage img(12, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        img.save(&b, format);
        pictures.push_back(bytes);
    }
    pictures.insert(pictures.begin() + 1, QByteArray());
    RecordWriter w;
    writeFlagFile(w, pictures);
    const QByteArray seed = w.data();
    {
        RecordReader r(seed);
        EXPECT_EQ(QImage::fromData(readFlagPicture(r, 2)).size(), QSize(12, 8));
    }
    std::mt19937 rng(20261213);
    int decoded = 0;
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE(round);
        const QByteArray bytes = mutate(seed, rng);
        const int k = round % 5 - 1;
        try {
            RecordReader r(bytes);
            const QImage img = QImage::fromData(readFlagPicture(r, k));
            decoded += !img.isNull();
        } catch (const Failure&) {
        }
    }
    EXPECT_GT(decoded, 0);
}
