// Loading the place database of the chosen kind: the working file first,
// the delivered one when that cannot be read, the places kept on failure.
#include "core/failure.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "placedb/place_database_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

PlaceRecord place(const char* city)
{
    PlaceRecord p;
    p.city = QString::fromUtf8(city);
    return p;
}

// A database whose stored array has `spare` unused elements after the places.
QByteArray database(std::vector<const char*> cities, int spare = 1)
{
    PlaceDatabase db;
    // Element 0 is a filler, since places count from 1.
    db.elements.push_back(PlaceRecord{});
    for (const char* c : cities)
        db.elements.push_back(place(c));
    for (int i = 0; i < spare; ++i)
        db.elements.push_back(PlaceRecord{});
    // The count covers the places alone: one city and five spares are stored as seven elements
    // with a count of 1.
    db.count = int32_t(cities.size());
    RecordWriter w;
    writePlaceDatabase(w, db);
    return w.data();
}

// The database under test is global, so it is reset both before and after each test, and the
// program folder points to a temporary one that vanishes with the fixture.
class PlaceDatabaseState : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProgramFolder(home.path());
        QDir(home.path()).mkpath(QStringLiteral("files"));
        resetPlaceDatabase();
    }
    void TearDown() override
    {
        resetPlaceDatabase();
        setProgramFolder({});
    }
    // The file is closed when f goes out of scope, so its bytes are on disk before the caller
    // loads it.
    void put(const char* name, const QByteArray& bytes)
    {
        QFile f(home.filePath(QStringLiteral("files/") + QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir home;
};

}  // namespace

TEST_F(PlaceDatabaseState, WorkingFileFirstThenTheDeliveredOne)
{
    struct Case {
        int16_t mode;
        std::vector<std::pair<const char*, QByteArray>> files;
        QString first;   // city of place 1
        int count;
    };
    // With its last four bytes gone the file ends inside the stored array, so reading it fails
    // part way.
    const QByteArray bad = database({"Broken"}).chopped(4);
    // Mode -1 reads pln and then pl, mode 0 apln and then apl. The airport case also has a port
    // file beside it, which must not be picked up. The last case stores seven elements, of which
    // three remain: the filler, the place and one spare.
    const Case cases[] = {
        {-1, {{"pl", database({"Delivered"})}, {"pln", database({"Working", "Second"})}}, "Working", 2},
        {-1, {{"pl", database({"Delivered"})}}, "Delivered", 1},
        {-1, {{"pl", database({"Delivered"})}, {"pln", bad}}, "Delivered", 1},
        {0, {{"apl", database({"Airport"})}, {"pl", database({"Port"})}}, "Airport", 1},
        {0, {{"apln", database({"Edited"}, 5)}}, "Edited", 1},
    };
    for (const Case& c : cases) {
        // Files left from the case before could otherwise be loaded in place of a missing one.
        QDir(home.filePath(QStringLiteral("files"))).removeRecursively();
        QDir(home.path()).mkpath(QStringLiteral("files"));
        for (const auto& [name, bytes] : c.files)
            put(name, bytes);
        portDatabaseMode = c.mode;
        loadPlaceDatabase();
        EXPECT_EQ(dbPlaceCount, c.count) << c.first.toStdString();
        // The places and one spare element, however many the file stored.
        ASSERT_EQ(dbPlaces.size(), size_t(c.count) + 2);
        EXPECT_EQ(dbPlaces[1].city, c.first);
        EXPECT_TRUE(dbPlaces.back().city.isEmpty());
    }
    portDatabaseMode = -1;
}

TEST_F(PlaceDatabaseState, NeitherFileReadableKeepsThePlaces)
{
    portDatabaseMode = -1;
    put("pln", database({"Kiel", "Hamburg"}));
    loadPlaceDatabase();
    ASSERT_EQ(dbPlaceCount, 2);
    QFile::remove(home.filePath(QStringLiteral("files/pln")));
    try {
        loadPlaceDatabase();
        ADD_FAILURE() << "a missing database was accepted";
    } catch (const Failure& f) {
        // The failure is caught by hand because its number matters here, which EXPECT_THROW would
        // not check.
        EXPECT_EQ(f.number(), 53);
    }
    // Now a file is there but ends after seven bytes: a second way to fail, with the same demand
    // on the places in memory.
    put("pl", database({"Broken"}).left(7));
    EXPECT_THROW(loadPlaceDatabase(), Failure);
    EXPECT_EQ(dbPlaceCount, 2);
    EXPECT_EQ(dbPlaces[2].city, QStringLiteral("Hamburg"));
}

TEST(PlaceMove, OnlyAPlaceOfThePresentDatabaseMoves)
{
    resetPlaceDatabase();
    // Two places and the spare element; the array may hold more than the count.
    dbPlaces.assign(5, PlaceRecord{});
    dbPlaceCount = 2;
    struct Case {
        int32_t index;
        bool moves;
    };
    // Indexes 3 and 4 lie inside the array of five but beyond the count of 2, so a check against
    // the array size alone would let them through.
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{0, false}, Case{-1, false}, Case{3, false},
                          Case{4, false}, Case{40000, false}}) {
        SCOPED_TRACE(c.index);
        const std::vector<PlaceRecord> before = dbPlaces;
        EXPECT_EQ(movePlace(c.index, -12.5f, 33.25f), c.moves);
        if (c.moves) {
            EXPECT_EQ(dbPlaces[size_t(c.index)].lon, -12.5f);
            EXPECT_EQ(dbPlaces[size_t(c.index)].lat, 33.25f);
            // Undone so that each case starts from the same places.
            dbPlaces = before;
        } else {
            EXPECT_EQ(dbPlaces, before);
        }
    }
    // A database that shrank since the place was armed.
    dbPlaceCount = 2;
    // Now the array ends at index 1 while the count still says 2. Index 2 passes the count, so the
    // array size has to be checked as well.
    dbPlaces.resize(2);
    EXPECT_FALSE(movePlace(2, 1.f, 1.f));
    resetPlaceDatabase();
}
