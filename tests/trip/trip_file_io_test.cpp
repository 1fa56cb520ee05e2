// The reader and writer commands on real files: what they take into the
// program, what a bad file leaves behind, and a save that fails half way.
#include "core/failure.h"
#include "core/file_command_state.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "testsupport.h"
#include "trip/document_lock.h"
#include "trip/safe_file_write.h"
#include "trip/trip_file_io.h"
#include "trip/trip_load.h"
#include "trip/trip_text_format.h"
#include "trip_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace crv;
using namespace triptest;

namespace {

// Runs the trip reader and writer against real files in a temporary folder that stands in as the
// program folder. A save takes its header and waypoints from the shared ioTripHeader and
// ioTripWaypoints; LoadDat fills the same pair, while loadTrip goes on to replace the open trip in
// tripHeader and tripWaypoints. Tests therefore fill or reset these globals first, then check
// files, settings, locks and the scripted message boxes. SaveDat(false) locks the file it has
// written, whereas SaveDat(true) leaves the header's lock as it was.
class TripFileIo : public ::testing::Test {
protected:
    void SetUp() override { setProgramFolder(dir.path()); }
    void TearDown() override
    {
        // The fault hook is global and a failed ASSERT leaves a test early, so it is cleared here
        // too; otherwise it would break saves in later tests.
        setSafeWriteFaultHook({});
        // Covers the locks whose numbers a test no longer has or never got round to releasing.
        releaseAllDocumentLocks();
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Writes a trip of n waypoints through the writer and returns its path.
    QString saveSample(const QString& name, int n, uint32_t seed = 1)
    {
        ioTripHeader = sampleHeader(n);
        ioTripHeader.filePath = path(name);
        ioTripWaypoints = sampleWaypoints(n, seed, false);
        EXPECT_TRUE(SaveDat(true));
        return path(name);
    }
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would be
    // noticed.
    QStringList filesInDir() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(TripFileIo, SaveThenLoadWithEveryFlag)
{
    calcSettings.fuelStock = 750;
    currentShip.name = QStringLiteral("MS Nord");
    currentShip.maxSpeed = 16;
    mapView.scale = 4321;
    mapView.globeRadius = 250;
    ioTripHeader = sampleHeader(3);
    ioTripHeader.linkedPath = programFolder() + QStringLiteral("/fp/x.fpl");
    ioTripHeader.filePath = path(QStringLiteral("a.dat"));
    ioTripWaypoints = sampleWaypoints(3, 5, false);
    // The copy is needed because a successful save empties the buffer.
    const std::vector<TripWaypoint> written = ioTripWaypoints;
    ASSERT_TRUE(SaveDat(false));
    EXPECT_TRUE(isDocumentLockHeld(ioTripHeader.lockFileNo));
    // Emptied means cut down to two records, not to zero.
    EXPECT_EQ(ioTripWaypoints.size(), 2u);   // the buffer is emptied
    // The program folder is stored as its macro.
    EXPECT_TRUE(readAll(path(QStringLiteral("a.dat"))).contains("$$(AppPathTD)$$/fp/x.fpl"));
    EXPECT_TRUE(readAll(path(QStringLiteral("a.dat"))).endsWith("\r\n"));
    // Must come before the header is reset below, which would lose the lock number.
    releaseDocumentLock(ioTripHeader.lockFileNo);

    // Everything goes back to defaults, so the values checked after loading can only have come
    // from the file.
    calcSettings = CalcSettings{};
    currentShip = ShipRecord{};
    mapView = MapView{};
    ioTripHeader = DocumentHeader{};
    ioTripHeader.filePath = path(QStringLiteral("a.dat"));
    ASSERT_TRUE(LoadDat(true, true, true));
    EXPECT_EQ(ioTripHeader.count, 3);
    EXPECT_EQ(ioTripHeader.linkedPath, programFolder() + QStringLiteral("/fp/x.fpl"));
    EXPECT_EQ(ioTripWaypoints[2].name, written[2].name);
    EXPECT_EQ(calcSettings.fuelStock, 750);
    EXPECT_EQ(currentShip.name, QStringLiteral("MS Nord"));
    EXPECT_EQ(currentShip.maxSpeed, 16);
    EXPECT_EQ(mapView.scale, 4321);
    EXPECT_EQ(mapView.globeRadius, 250);
    EXPECT_TRUE(crvtest::script().calls().empty());
}

TEST_F(TripFileIo, ReadingWithoutFlagsLeavesSettingsAlone)
{
    const QString p = saveSample(QStringLiteral("b.dat"), 2);
    calcSettings.fuelStock = 1;
    currentShip.name = QStringLiteral("keep");
    mapView.scale = 99;
    for (int i = 0; i < 2; ++i) {
        ioTripHeader = DocumentHeader{};
        ioTripHeader.filePath = p;
        ASSERT_TRUE(LoadDat(false, false, false));
    }
    EXPECT_EQ(calcSettings.fuelStock, 1);
    EXPECT_EQ(currentShip.name, QStringLiteral("keep"));
    EXPECT_EQ(mapView.scale, 99);
}

TEST_F(TripFileIo, BadFilesChangeNothingAndSayWhy)
{
    // Four waypoints put "4," at the start of the count line, the text that the damaged variants
    // below replace.
    const QString good = saveSample(QStringLiteral("good.dat"), 4);
    const QByteArray goodBytes = readAll(good);
    // A fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    QByteArray randomBytes(4096, '\0');
    for (char& c : randomBytes)
        c = char(rng());
    // Each case copies goodBytes before replacing, since replace changes the array in place. The
    // counts 0 and 30000 are refused as a wrong format; a count of 9 over four saved waypoints
    // gets past that check and fails later, with the error report.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool wrongFormat;   // the wrong-format message; otherwise the error report
    } cases[] = {
        {"zero bytes", QByteArray(), true},
        {"random bytes", randomBytes, true},
        {"count 0", QByteArray(goodBytes).replace("\r\n4,", "\r\n0,"), true},
        {"count too large", QByteArray(goodBytes).replace("\r\n4,", "\r\n30000,"), true},
        {"count that lies", QByteArray(goodBytes).replace("\r\n4,", "\r\n9,"), false},
        {"truncated", goodBytes.left(goodBytes.size() / 2), false},
        {"wrong magic", "No trip at all\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString p = path(QStringLiteral("bad.dat"));
        writeAll(p, c.bytes);
        // The open trip and settings the reader must not touch.
        tripHeader = sampleHeader(2);
        tripHeader.filePath = good;
        tripHeader.lockFileNo = lockDocumentFile(good);
        tripWaypoints = sampleWaypoints(2, 9, false);
        const DocumentHeader tripBefore = tripHeader;
        const auto waypointsBefore = tripWaypoints;
        calcSettings.fuelStock = 12;
        currentShip.name = QStringLiteral("Alt");
        mapView.scale = 77;
        // Clears the prompts of the previous case, so that the single call expected below belongs
        // to this one.
        crvtest::script().clear();

        EXPECT_FALSE(loadTrip(p));
        EXPECT_EQ(tripHeader, tripBefore);
        EXPECT_EQ(tripWaypoints, waypointsBefore);
        EXPECT_TRUE(isDocumentLockHeld(tripHeader.lockFileNo));
        EXPECT_EQ(calcSettings.fuelStock, 12);
        EXPECT_EQ(currentShip.name, QStringLiteral("Alt"));
        EXPECT_EQ(mapView.scale, 77);
        // The refusal path has to give the buffer back as well, not just a load that succeeds.
        EXPECT_FALSE(tripBufferInUse);
        EXPECT_EQ(readAll(p), c.bytes);   // the file itself is never rewritten

        // An ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        const auto& call = crvtest::script().calls().front();
        EXPECT_TRUE(call.prompt.contains(p));
        if (c.wrongFormat) {
            EXPECT_EQ(call.title, QStringLiteral("Fehler"));
            EXPECT_TRUE(call.prompt.contains(QStringLiteral("falsches Dateiformat")));
        }
        // The next case locks the same good file again.
        releaseDocumentLock(tripHeader.lockFileNo);
    }
}

TEST_F(TripFileIo, MissingFileIsReportedAndRetried)
{
    ioTripHeader.filePath = path(QStringLiteral("none.dat"));
    // Retry once, then cancel.
    crvtest::script().pushAll({int(MsgBoxResult::Retry), int(MsgBoxResult::Cancel)});
    EXPECT_FALSE(LoadDat(false, false, false));
    // One prompt for each attempt: Retry leads to a second try that finds the file missing again,
    // and Cancel ends it with false.
    EXPECT_EQ(crvtest::script().calls().size(), 2u);
}

TEST_F(TripFileIo, SaveFailingAtAnyStageKeepsTheOldFileAndLock)
{
    const QString p = saveSample(QStringLiteral("keep.dat"), 3);
    const QByteArray before = readAll(p);
    for (SafeWriteStage stage : {SafeWriteStage::TempCreated, SafeWriteStage::HalfWritten, SafeWriteStage::Written,
                                 SafeWriteStage::Flushed, SafeWriteStage::BeforeRename}) {
        SCOPED_TRACE(int(stage));
        uint8_t oldLock = lockDocumentFile(p);
        ioTripHeader = sampleHeader(500);
        ioTripHeader.filePath = p;
        ioTripHeader.lockFileNo = oldLock;
        ioTripWaypoints = sampleWaypoints(500, 11, false);
        // Throws only at the stage under test, so the write really gets through the earlier stages
        // first. The stage is captured by value, as the hook is a stored function.
        setSafeWriteFaultHook([stage](SafeWriteStage s) {
            if (s == stage)
                throw Failure(FailureNo::DiskFull, QStringLiteral("Disk full"));
        });
        crvtest::script().clear();
        EXPECT_FALSE(SaveDat(false));
        setSafeWriteFaultHook({});
        EXPECT_EQ(readAll(p), before);
        EXPECT_EQ(filesInDir(), QStringList{QStringLiteral("keep.dat")});   // no temporary file left
        EXPECT_EQ(ioTripHeader.lockFileNo, oldLock);
        EXPECT_TRUE(isDocumentLockHeld(oldLock));
        // 500 waypoints plus the unused record at index 0, as waypoints are numbered from 1.
        EXPECT_EQ(ioTripWaypoints.size(), 501u);   // the buffer keeps its contents
        ASSERT_EQ(crvtest::script().calls().size(), 1u);   // the error report
        releaseDocumentLock(oldLock);
    }
    // Without a failure the same save goes through and relocks the new file.
    uint8_t oldLock = lockDocumentFile(p);
    // The buffer is not filled again: the failed saves kept its 500 waypoints, and this save
    // writes those.
    ioTripHeader.lockFileNo = oldLock;
    ASSERT_TRUE(SaveDat(false));
    // The save gives up the old lock and puts a new number in the header, so a number copied
    // before a save must not be used after it.
    EXPECT_FALSE(isDocumentLockHeld(oldLock));
    EXPECT_TRUE(isDocumentLockHeld(ioTripHeader.lockFileNo));
    EXPECT_EQ(documentLockPath(ioTripHeader.lockFileNo), p);
    EXPECT_TRUE(isFileLockedByOther(p));
    EXPECT_NE(readAll(p), before);
}

TEST_F(TripFileIo, FileLockedElsewhereIsNotOverwritten)
{
    const QString p = saveSample(QStringLiteral("other.dat"), 2);
    const QByteArray before = readAll(p);
    uint8_t foreign = lockDocumentFile(p);   // stands for another program's lock
    // Unlike in the failing saves above, the header is not handed the number of this lock, so the
    // save cannot take it for the document's own.
    ioTripHeader = sampleHeader(2);
    ioTripHeader.filePath = p;
    ioTripWaypoints = sampleWaypoints(2, 4, false);
    EXPECT_FALSE(SaveDat(false));
    EXPECT_EQ(readAll(p), before);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    releaseDocumentLock(foreign);
}

TEST_F(TripFileIo, BackupWriteLeavesTheLockAlone)
{
    const QString doc = saveSample(QStringLiteral("doc.dat"), 2);
    uint8_t lock = lockDocumentFile(doc);
    ioTripHeader = sampleHeader(2);
    // The header names the backup while still carrying the document's lock, so a save that
    // relocked would drop the lock on the open document.
    ioTripHeader.filePath = path(QStringLiteral("~$doc.dat"));
    ioTripHeader.lockFileNo = lock;
    ioTripWaypoints = sampleWaypoints(2, 4, false);
    ASSERT_TRUE(SaveDat(true));
    EXPECT_EQ(ioTripHeader.lockFileNo, lock);
    EXPECT_TRUE(isDocumentLockHeld(lock));
    EXPECT_FALSE(isFileLockedByOther(path(QStringLiteral("~$doc.dat"))));
}

TEST_F(TripFileIo, EmptyTripIsNotWrittenAsAnUnreadableFile)
{
    ioTripHeader = sampleHeader(0);
    ioTripHeader.filePath = path(QStringLiteral("empty.dat"));
    ioTripWaypoints.assign(2, TripWaypoint{});
    // The reader refuses a count of 0 as a wrong format, so the writer must refuse to produce such
    // a file.
    EXPECT_FALSE(SaveDat(true));
    EXPECT_FALSE(QFile::exists(ioTripHeader.filePath));
}

TEST_F(TripFileIo, LoadTripTakesTheTripOver)
{
    const QString p = saveSample(QStringLiteral("load.dat"), 3);
    // Make the last waypoint an empty sea point: it is dropped on loading.
    QByteArray bytes = readAll(p);
    // Parsed waypoints are numbered from 1, so index 3 is the last of the three.
    ParsedTrip parsed = parseTripText(bytes, {}, p);
    parsed.waypoints[3].lon = 0;
    parsed.waypoints[3].lat = 0;
    parsed.waypoints[3].kind = 0;
    writeAll(p, formatTripText(parsed.header, parsed.waypoints, {}, {}, {}));

    const QString old = saveSample(QStringLiteral("old.dat"), 2);
    tripHeader = sampleHeader(2);
    tripHeader.filePath = old;
    tripHeader.modified = true;
    tripHeader.lockFileNo = lockDocumentFile(old);
    // Set beforehand because loading must replace the program's unit with the loaded trip's,
    // checked below.
    unitSettings.fuelUnit = QStringLiteral("kg");

    ASSERT_TRUE(loadTrip(p));
    EXPECT_EQ(tripHeader.filePath, p);
    EXPECT_FALSE(tripHeader.modified);
    // Three waypoints were in the file; the empty sea point at the end is gone, leaving two.
    EXPECT_EQ(tripHeader.count, 2);
    EXPECT_FALSE(isFileLockedByOther(old));   // the old trip's lock is given up
    EXPECT_TRUE(isDocumentLockHeld(tripHeader.lockFileNo));
    EXPECT_EQ(documentLockPath(tripHeader.lockFileNo), p);
    EXPECT_EQ(unitSettings.fuelUnit, tripHeader.fuelUnit);
    EXPECT_EQ(selectionCount, 1);
    // The selection counts from 1 too: its first entry names waypoint 1.
    EXPECT_EQ(selection[1], 1);
    EXPECT_EQ(ioTripWaypoints.size(), 2u);
    EXPECT_FALSE(tripBufferInUse);
}

TEST_F(TripFileIo, ReadOnlyFilesAndLinks)
{
    const QString ro = saveSample(QStringLiteral("ro.dat"), 2);
    const QByteArray before = readAll(ro);
    QFile::setPermissions(ro, QFile::ReadOwner);
    ioTripHeader = sampleHeader(3);
    ioTripHeader.filePath = ro;
    ioTripWaypoints = sampleWaypoints(3, 2, false);
    if (!QFileInfo(ro).isWritable()) {   // root may write anything
        EXPECT_FALSE(SaveDat(true));
        EXPECT_EQ(readAll(ro), before);
    }
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner);

    // Saving through a link replaces the file it names and keeps the link.
    const QString real = saveSample(QStringLiteral("real.dat"), 2);
    const QString link = path(QStringLiteral("link.dat"));
    ASSERT_TRUE(QFile::link(real, link));
    ioTripHeader = sampleHeader(3);
    ioTripHeader.filePath = link;
    ioTripWaypoints = sampleWaypoints(3, 2, false);
    ASSERT_TRUE(SaveDat(false));
    // A rename onto the link's own path would have put a plain file in its place.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // real.dat was saved with two waypoints, so a count of 3 shows the new trip reached the link's
    // target.
    EXPECT_EQ(parseTripText(readAll(real), {}, real).header.count, 3);
}
