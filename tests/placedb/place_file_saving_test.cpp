// Saving and loading the place files: the working file is replaced through
// a temporary file under the name it has on disk (any case), a failed save
// keeps file and memory, a damaged working file is kept under a backup name
// and named to the user, and the hidden-place flags are saved before and
// read after a load.
#include "core/failure.h"
#include "core/file_io.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "placedb/place_database_state.h"
#include "placedb/place_hooks.h"
#include "placedb/place_list_state.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Builds the stored form, with a filler before the places and one spare after them. The longitudes
// 0.25, 0.5 and so on differ from place to place and are exact as floats, so they compare equal
// after a round trip.
PlaceDatabase databaseOf(std::vector<QString> cities)
{
    PlaceDatabase db;
    db.elements.emplace_back();
    for (const QString& c : cities) {
        PlaceRecord p;
        p.city = c;
        p.lon = float(db.elements.size()) / 4;
        db.elements.push_back(p);
    }
    db.elements.emplace_back();
    db.count = int32_t(cities.size());
    return db;
}

QByteArray bytesOf(const PlaceDatabase& db)
{
    RecordWriter w;
    writePlaceDatabase(w, db);
    return w.data();
}

// Fixture on a temporary program folder. Its helpers take file names exactly as given, so a test
// can choose the spelling on disk and see which one a save used.
class PlaceFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProgramFolder(home.path());
        QDir(home.path()).mkpath(QStringLiteral("files"));
        resetPlaceDatabase();
        resetPlaceList();
        portDatabaseMode = -1;
    }
    void TearDown() override
    {
        // Hooks first: they may refer to locals of a test that has ended, and a fault hook left in
        // place would make the saves of later tests fail.
        setSafeWriteFaultHook({});
        placeDatabaseHooks() = {};
        resetPlaceDatabase();
        resetPlaceList();
        setProgramFolder({});
    }
    QString file(const QString& name) const { return home.filePath(QStringLiteral("files/") + name); }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to the caller.
    QByteArray read(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Sorted by name, so that the result can be compared with a sorted list of expected names.
    QStringList filesOnDisk() const { return QDir(home.filePath(QStringLiteral("files"))).entryList(QDir::Files, QDir::Name); }
    QTemporaryDir home;
};

}  // namespace

TEST_F(PlaceFiles, SaveReplacesTheWorkingFileUnderItsOwnCaseAndNeverTheDeliveredOne)
{
    struct Case {
        int16_t mode;
        QString onDisk;  // the working file's name as it is spelt on disk ("" none)
        QString delivered;
        QString written;  // the file the save must replace or create
    };
    // A working file found on disk keeps its spelling, so "plN" is replaced as "plN" and no "pln"
    // appears beside it. Without one, the save creates the lower-case name of the mode, even where
    // the delivered file is in capitals.
    const Case cases[] = {
        {-1, "pln", "pl", "pln"},
        {-1, "PLN", "pl", "PLN"},
        {-1, "plN", "PL", "plN"},
        {-1, "", "pl", "pln"},
        {0, "APLN", "apl", "APLN"},
        {0, "", "APL", "apln"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.onDisk + QLatin1Char('/') + c.delivered).toStdString());
        for (const QString& f : filesOnDisk())
            QFile::remove(file(f));
        portDatabaseMode = c.mode;
        const QByteArray delivered = bytesOf(databaseOf({"Delivered"}));
        put(c.delivered, delivered);
        if (!c.onDisk.isEmpty())
            put(c.onDisk, bytesOf(databaseOf({"Working", "Old"})));
        loadPlaceDatabase();
        dbPlaces[1].city = QStringLiteral("Changed");
        savePlaceDatabase();
        EXPECT_EQ(read(c.delivered), delivered);
        QStringList expected{c.delivered, c.written};
        expected.sort();
        // The exact list also shows that no temporary file and no second spelling was left behind.
        EXPECT_EQ(filesOnDisk(), expected);
        // Memory is emptied first, so the changed city can only come from the file.
        resetPlaceDatabase();
        loadPlaceDatabase();
        EXPECT_EQ(dbPlaces[1].city, QStringLiteral("Changed"));
        // The array saved after a load holds the spare element too.
        RecordReader r(read(c.written));
        // One filler, the places and one spare: two places are stored as four elements, a single
        // delivered one as three.
        EXPECT_EQ(readPlaceDatabase(r).elements.size(), size_t(dbPlaceCount) + 2);
    }
}

// Edits both tables, makes each save fail at one stage after another, and compares files and
// memory with what they were. The last part saves the same edits without a fault, which shows that
// the failures left nothing that blocks a later save.
TEST_F(PlaceFiles, AFailedSaveKeepsFileAndPlacesAtEveryStage)
{
    const QByteArray dbBefore = bytesOf(databaseOf({"Kiel", "Bremen"}));
    put(QStringLiteral("PLN"), dbBefore);
    PlaceListRecord town;
    town.city = QStringLiteral("Town");
    town.typeCode = QStringLiteral("V ");
    RecordWriter lw;
    writePlaceList(lw, {town, town});
    const QByteArray listBefore = lw.data();
    put(QStringLiteral("SLN"), listBefore);
    loadPlaceDatabase();
    // The path is given in lower case with backslashes, and still has to find the file named SLN.
    loadPlaceList(programFile(QStringLiteral("\\files\\sln")));
    dbPlaces[2].city = QStringLiteral("Edited");
    listPlaces[1].city = QStringLiteral("Edited");
    // Copied after the edits, because a failed save must keep the user's unsaved changes too, not
    // just the places as loaded.
    const std::vector<PlaceRecord> dbMemory = dbPlaces;
    const std::vector<PlaceListRecord> listMemory = listPlaces;

    for (SafeWriteStage stage : {SafeWriteStage::TempCreated, SafeWriteStage::HalfWritten, SafeWriteStage::Written,
                                 SafeWriteStage::Flushed, SafeWriteStage::BeforeRename}) {
        SCOPED_TRACE(int(stage));
        // The hook is called at each stage and throws at the one under test, so the save breaks
        // off exactly there.
        setSafeWriteFaultHook([stage](SafeWriteStage s) {
            if (s == stage)
                throw Failure(FailureNo::DiskFull, QStringLiteral("injected"));
        });
        EXPECT_THROW(savePlaceDatabase(), Failure);
        EXPECT_THROW(savePlaceList(), Failure);
        EXPECT_EQ(read(QStringLiteral("PLN")), dbBefore);
        EXPECT_EQ(read(QStringLiteral("SLN")), listBefore);
        EXPECT_EQ(dbPlaces, dbMemory);
        EXPECT_EQ(listPlaces, listMemory);
        EXPECT_EQ(filesOnDisk(), (QStringList{"PLN", "SLN"}));  // no temporary file left
    }
    setSafeWriteFaultHook({});
    savePlaceDatabase();
    savePlaceList();
    EXPECT_EQ(filesOnDisk(), (QStringList{"PLN", "SLN"}));
    // The edit was still in memory, so only a reset and a fresh load prove that it reached the
    // file.
    resetPlaceDatabase();
    loadPlaceDatabase();
    EXPECT_EQ(dbPlaces[2].city, QStringLiteral("Edited"));
}

TEST_F(PlaceFiles, ALongListRoundTripsAndAParentOutsideTheListIsNoReasonToRefuseIt)
{
    std::vector<PlaceListRecord> places(700);
    for (size_t i = 0; i < places.size(); ++i) {
        places[i].city = QStringLiteral("Town %1").arg(i + 1);
        places[i].typeCode = QStringLiteral("H ");
        // Record i of the file becomes listPlaces[i + 1], so the two parents outside the list turn
        // up below at 6 (9999) and 7 (-3). The others are 0, 1 or 2.
        places[i].parentIndex = int16_t(i == 5 ? 9999 : i == 6 ? -3 : i % 3);
    }
    RecordWriter w;
    writePlaceList(w, places);
    put(QStringLiteral("sln"), w.data());
    loadPlaceList(programFile(QStringLiteral("\\files\\sln")));
    ASSERT_EQ(listPlaceCount, 700);
    // 700 places and the unused element 0.
    ASSERT_EQ(listPlaces.size(), 701u);
    EXPECT_EQ(listPlaces[700].city, QStringLiteral("Town 700"));
    EXPECT_EQ(listPlaces[6].parentIndex, 9999);
    listPlaces[700].city = QStringLiteral("Last");
    savePlaceList();
    resetPlaceList();
    loadPlaceList(programFile(QStringLiteral("\\files\\sln")));
    ASSERT_EQ(listPlaceCount, 700);
    EXPECT_EQ(listPlaces[700].city, QStringLiteral("Last"));
    EXPECT_EQ(listPlaces[7].parentIndex, -3);

    // The count stops below the save marker.
    RecordWriter big;
    EXPECT_THROW(writePlaceList(big, std::vector<PlaceListRecord>(32700)), Failure);
    RecordWriter marker;
    // Written by hand, since writePlaceList refuses this count. Sixteen zero words follow for each
    // record, 1,046,400 bytes in all, so the reader finds data behind the count.
    marker.int16(32700);
    for (int i = 0; i < 32700; ++i)
        for (int k = 0; k < 16; ++k)
            marker.int16(0);
    RecordReader r(marker.data());
    EXPECT_THROW(readPlaceList(r), Failure);
}

// Follows a damaged working file through a load, a save and a second load, and then damages both
// files to see that memory survives when there is nothing left to fall back on.
TEST_F(PlaceFiles, ADamagedWorkingFileIsKeptAndNamedBeforeTheDeliveredOneIsRead)
{
    languageOffset = 0;
    const QByteArray damaged = bytesOf(databaseOf({"Mine", "Also mine"})).chopped(3);
    put(QStringLiteral("Pln"), damaged);
    put(QStringLiteral("pl"), bytesOf(databaseOf({"Delivered"})));
    // The first backup name is already taken, so the new backup has to move on to "Pln.damaged2"
    // and leave the older one as it is.
    put(QStringLiteral("Pln.damaged"), "older backup");
    loadPlaceDatabase();
    EXPECT_EQ(dbPlaceCount, 1);
    EXPECT_EQ(dbPlaces[1].city, QStringLiteral("Delivered"));
    EXPECT_EQ(read(QStringLiteral("Pln.damaged2")), damaged);
    EXPECT_EQ(read(QStringLiteral("Pln.damaged")), QByteArray("older backup"));
    // Exactly one message is expected, and it has to give both the damaged file and its backup,
    // spelt as they are on disk.
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    const QString told = crvtest::script().calls()[0].prompt;
    EXPECT_TRUE(told.contains(QStringLiteral("Pln"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Pln.damaged2"))) << told.toStdString();
    // The next save writes a new working file; the backup stays.
    savePlaceDatabase();
    EXPECT_EQ(read(QStringLiteral("Pln.damaged2")), damaged);
    // The recorded message is cleared so that the check below sees only what the second load says;
    // it must stay quiet, as the working file is readable again.
    crvtest::script().clear();
    resetPlaceDatabase();
    loadPlaceDatabase();
    EXPECT_EQ(dbPlaces[1].city, QStringLiteral("Delivered"));
    EXPECT_TRUE(crvtest::script().calls().empty());

    // Both files bad: nothing in memory changes and the failure goes on.
    put(QStringLiteral("pln"), damaged);
    put(QStringLiteral("pl"), "xx");
    const std::vector<PlaceRecord> kept = dbPlaces;
    EXPECT_THROW(loadPlaceDatabase(), Failure);
    EXPECT_EQ(dbPlaces, kept);
    EXPECT_EQ(dbPlaceCount, 1);
}

// The hook notes the place count at each call, which reveals the order: 0 means that the load has
// not yet filled the table, 3 that it has.
TEST_F(PlaceFiles, HiddenPlaceFlagsAreSavedBeforeAndReadAfterTheLoad)
{
    put(QStringLiteral("pln"), bytesOf(databaseOf({"A", "B", "C"})));
    std::vector<std::pair<bool, int>> calls;  // (save, dbPlaceCount at the call)
    placeDatabaseHooks().getPutHidenObj = [&calls](bool save) { calls.emplace_back(save, dbPlaceCount); };
    loadPlaceDatabase();
    EXPECT_EQ(calls, (std::vector<std::pair<bool, int>>{{true, 0}, {false, 3}}));
}
