// Round trips of the place files and refusal of bad counts.
#include "core/failure.h"
#include "placedb/place_records.h"

#include <gtest/gtest.h>
#include <functional>

using namespace crv;

namespace {

PlaceRecord port(const char* city, float lon)
{
    PlaceRecord p;
    p.name = QString::fromUtf8("Région");
    p.lon = lon;
    p.lat = 53.5f;
    p.country = "DE";
    p.city = QString::fromUtf8(city);
    p.description = "UN/LOCODE DEHAM";
    p.timeShift = 5.5f;
    return p;
}

void expectRefused(const QByteArray& bytes, const std::function<void(RecordReader&)>& read)
{
    RecordReader r(bytes);
    EXPECT_THROW(read(r), Failure);
}

}  // namespace

TEST(PlaceRecords, DatabaseRoundTripWithSpareSlot)
{
    PlaceDatabase db{{PlaceRecord{}, port("Hamburg", -10), port("Kiel", -10.1f), PlaceRecord{}}, 2};
    RecordWriter w;
    writePlaceDatabase(w, db);
    RecordReader r(w.data());
    EXPECT_EQ(readPlaceDatabase(r), db);
    EXPECT_TRUE(r.atEnd());

    // An empty database: no dimensions, count 0.
    RecordWriter e;
    writePlaceDatabase(e, PlaceDatabase{});
    EXPECT_EQ(e.size(), 6);
    RecordReader er(e.data());
    EXPECT_EQ(readPlaceDatabase(er).count, 0);
}

TEST(PlaceRecords, DatabaseRefusesCountsBeyondItsElements)
{
    auto read = [](RecordReader& r) { readPlaceDatabase(r); };
    {   // count 3 with elements 0..2 only
        PlaceDatabase db{{PlaceRecord{}, port("A", 1), port("B", 2)}, 2};
        RecordWriter w;
        writePlaceDatabase(w, db);
        QByteArray bytes = w.data();
        bytes[bytes.size() - 4] = 3;
        expectRefused(bytes, read);
        expectRefused(w.data().chopped(5), read);  // truncated
    }
    {   // element count far beyond the file, negative, lower bound 1
        RecordWriter w;
        w.arrayHeader1(30000, 0);
        w.int32(1);
        expectRefused(w.data(), read);
        RecordWriter n;
        n.arrayHeader1(-1, 0);
        expectRefused(n.data(), read);
        RecordWriter lb;
        lb.arrayHeader1(0, 1);
        lb.int32(0);
        expectRefused(lb.data(), read);
    }
    RecordWriter w;
    EXPECT_THROW(writePlaceDatabase(w, PlaceDatabase{{PlaceRecord{}}, 1}), Failure);
}

TEST(PlaceRecords, PlaceListRoundTripAndLimits)
{
    PlaceListRecord a;
    a.city = "Hamburg";
    a.kind = 1;
    a.country = "Deutschland";
    a.typeCode = "FH";
    a.desc2 = "Elbe";
    a.timeShift = 1;
    PlaceListRecord b = a;
    b.city = "Cuxhaven";
    b.typeCode = "H ";
    b.parentIndex = 1;
    RecordWriter w;
    writePlaceList(w, {a, b});
    RecordReader r(w.data());
    auto back = readPlaceList(r);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1], b);

    RecordWriter big;
    big.int16(678);
    expectRefused(big.data(), [](RecordReader& rr) { readPlaceList(rr); });
    b.parentIndex = 5;  // no such slot: kept, the grid shows the plain city
    RecordWriter outside;
    writePlaceList(outside, {a, b});
    RecordReader ro(outside.data());
    EXPECT_EQ(readPlaceList(ro)[1].parentIndex, 5);
    RecordWriter tooMany;
    EXPECT_THROW(writePlaceList(tooMany, std::vector<PlaceListRecord>(32700)), Failure);
}

TEST(PlaceRecords, CountryTableAndFlags)
{
    std::vector<CountryRecord> c{{"Unknown", "Unbekannt", "XX"}, {"Germany", "Deutschland", "DE"}};
    RecordWriter w;
    writeCountryTable(w, c);
    RecordReader r(w.data());
    EXPECT_EQ(readCountryTable(r), c);
    // A table that announces more records than it holds: the rest are empty.
    RecordWriter s;
    s.int16(3);
    s.text("Germany");
    s.text("Deutschland");
    s.text("DE");
    RecordReader sr(s.data());
    auto short_ = readCountryTable(sr);
    ASSERT_EQ(short_.size(), 4u);
    EXPECT_EQ(short_[0].code, "DE");
    EXPECT_TRUE(short_[3].englishName.isEmpty());

    std::vector<QByteArray> flags{QByteArray("\x89PNG....", 8), QByteArray(), QByteArray("abc")};
    RecordWriter f;
    writeFlagFile(f, flags);
    RecordReader fr(f.data());
    EXPECT_EQ(readFlagFile(fr), flags);
    expectRefused(f.data().chopped(1), [](RecordReader& rr) { readFlagFile(rr); });
}

// Every cut of a valid file is refused, never read past its end (the country
// table, which reads missing records as empty ones, excepted).
TEST(PlaceRecords, TruncatedFilesAreRefusedAtEveryLength)
{
    RecordWriter db, list, flags;
    writePlaceDatabase(db, PlaceDatabase{{PlaceRecord{}, port("Hamburg", -10), PlaceRecord{}}, 1});
    PlaceListRecord p;
    p.city = "Kiel";
    p.typeCode = "FH";
    writePlaceList(list, {p, p});
    writeFlagFile(flags, {QByteArray("abcdef")});
    const std::vector<std::pair<QByteArray, std::function<void(RecordReader&)>>> files{
        {db.data(), [](RecordReader& r) { readPlaceDatabase(r); }},
        {list.data(), [](RecordReader& r) { readPlaceList(r); }},
    };
    for (const auto& [bytes, read] : files)
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            RecordReader r(bytes.left(n));
            EXPECT_THROW(read(r), Failure) << "length " << n;
        }
    // A flag file cut inside a picture is refused; cut between pictures it
    // simply holds fewer.
    for (qsizetype n = 3; n < flags.size(); ++n) {
        RecordReader r(flags.data().left(n));
        EXPECT_THROW(readFlagFile(r), Failure) << "length " << n;
    }
}
