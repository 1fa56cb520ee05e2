// The periodic backup and the recovery after a crash.
#include "core/file_command_state.h"
#include "core/settings_state.h"
#include "trip/trip_backup.h"
#include "trip_commands_support.h"

#include <QDir>
#include <QFile>

using namespace crv;
using namespace triptest;

namespace {

class BackupTest : public TripCommandTest {
protected:
    void TearDown() override
    {
        deleteBackupCopies();
        TripCommandTest::TearDown();
    }
    QStringList temporary() const
    {
        return QDir(path(QStringLiteral("Temporary"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The first tick that is due: five minutes after the last one.
    void tick() { runBackup(lastBackupTime + 300); }
};

}  // namespace

TEST_F(BackupTest, TickWritesRenamesAndDropsBackups)
{
    const QString p = writeTrip(QStringLiteral("Ostsee.dat"), 2);
    openAsCurrent(p, 2);
    tripHeader.modified = true;
    tick();
    EXPECT_EQ(temporary(), QStringList{QStringLiteral("~$Ostsee.dat")});
    EXPECT_TRUE(samePathForTest(lastTripBackup, path(QStringLiteral("Temporary/~$Ostsee.dat"))));
    EXPECT_TRUE(tripHeader.modified);   // the tick changes nothing of the trip
    EXPECT_EQ(tripHeader.filePath, p);
    EXPECT_EQ(documentLockPath(tripHeader.lockFileNo), p);
    EXPECT_TRUE(isFileLockedByOther(lastTripBackup));   // held by this instance
    EXPECT_EQ(backupInterval, 300);

    // Not yet due: nothing happens.
    tripHeader.filePath = path(QStringLiteral("Neu.dat"));
    runBackup(lastBackupTime + 299);
    EXPECT_EQ(temporary(), QStringList{QStringLiteral("~$Ostsee.dat")});

    // Saved under a new name: the next due tick replaces the copy.
    tick();
    EXPECT_EQ(temporary(), QStringList{QStringLiteral("~$Neu.dat")});

    // One waypoint left: no backup, the old one goes.
    tripHeader.count = 1;
    tick();
    EXPECT_TRUE(temporary().isEmpty());
    EXPECT_TRUE(lastTripBackup.isEmpty());
}

TEST_F(BackupTest, UnnamedTripAndTimetable)
{
    tripHeader = sampleHeader(3);
    tripWaypoints = sampleWaypoints(3, 1, false);
    frame.timetableLoaded = true;
    timetableHeader.filePath = QStringLiteral("/fp/Plan.fpl");
    tick();
    tick();
    EXPECT_EQ(temporary(), (QStringList{QStringLiteral("~$Plan.fpl"), QStringLiteral("~$TRP001.dat")}));
    EXPECT_EQ(timetableHeader.filePath, QStringLiteral("/fp/Plan.fpl"));   // restored after the tick
    frame.timetableLoaded = false;
    tick();
    EXPECT_EQ(temporary(), QStringList{QStringLiteral("~$TRP001.dat")});
}

TEST_F(BackupTest, BusyBufferPostponesAndMidnightCounts)
{
    tripHeader = sampleHeader(2);
    tripWaypoints = sampleWaypoints(2, 1, false);
    lastBackupTime = 86000;
    tripBufferInUse = true;
    runBackup(100);   // after midnight: 500 s have passed
    EXPECT_EQ(frame.status, QStringLiteral("Sicherung nicht möglich"));
    EXPECT_EQ(backupInterval, 30);
    EXPECT_TRUE(temporary().isEmpty());
    tripBufferInUse = false;
    runBackup(160);
    EXPECT_EQ(temporary().size(), 1);
    EXPECT_EQ(backupInterval, 300);
}

TEST_F(BackupTest, AnotherInstancesCopyIsNeitherSharedNorOffered)
{
    // Another running instance holds its copy of the same trip locked.
    writeTrip(QStringLiteral("Temporary/~$Ostsee.dat"), 2);
    uint8_t foreign = lockDocumentFile(path(QStringLiteral("Temporary/~$Ostsee.dat")));
    const QByteArray theirs = readAll(path(QStringLiteral("Temporary/~$Ostsee.dat")));

    const QString p = writeTrip(QStringLiteral("Ostsee.dat"), 3, 7);
    openAsCurrent(p, 3);
    tick();
    EXPECT_EQ(readAll(path(QStringLiteral("Temporary/~$Ostsee.dat"))), theirs);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Temporary/~$Ostsee~2.dat"))));
    EXPECT_EQ(originalNameOfBackup(QStringLiteral("~$Ostsee~2.dat")), QStringLiteral("Ostsee.dat"));

    // A recovery in this instance offers none of the live copies.
    recoverBackups(0);
    EXPECT_TRUE(crvtest::script().calls().empty());
    deleteBackupCopies();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Temporary/~$Ostsee.dat"))));
    releaseDocumentLock(foreign);
}

TEST_F(BackupTest, RecoveryAnswers)
{
    struct Case {
        const char* name;
        ScriptedInteraction::Answer answer;
        bool kept;
        bool loaded;
    } cases[] = {
        {"close box keeps the copy", std::monostate{}, true, false},
        {"No deletes it", 1, false, false},
        {"Yes recovers it", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tripHeader = DocumentHeader{};
        writeTrip(QStringLiteral("Temporary/notes.txt"), 1);
        writeTrip(QStringLiteral("Temporary/~$Reise.TRP"), 4);
        writeAll(path(QStringLiteral("Temporary/URF001.urf")), "u");
        crvtest::script().clear();
        crvtest::script().push(c.answer);
        if (c.loaded)
            crvtest::script().push(std::monostate{});   // the Save As that follows is cancelled
        recoverBackups(0);
        const auto& calls = crvtest::script().calls();
        ASSERT_GE(calls.size(), 1u);
        EXPECT_TRUE(calls[0].request.text.contains(QStringLiteral("~$Reise.TRP")));
        EXPECT_EQ(calls[0].request.title, QStringLiteral("Datenwiederherstellung"));
        EXPECT_EQ(QFile::exists(path(QStringLiteral("Temporary/~$Reise.TRP"))), c.kept);
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("Temporary/notes.txt"))));   // other files stay
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Temporary/URF001.urf"))));
        if (c.loaded) {
            EXPECT_EQ(tripHeader.count, 4);
            EXPECT_TRUE(tripHeader.modified);
            EXPECT_TRUE(tripHeader.filePath.isEmpty());   // a later Save asks for a name
            EXPECT_EQ(tripHeader.lockFileNo, 0);
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(calls[1].fileRequest.fileName, QStringLiteral("Reise.TRP"));
            EXPECT_TRUE(samePathForTest(calls[1].fileRequest.directory, path(QStringLiteral("trips"))));
            EXPECT_TRUE(recentTrips.paths[0].isEmpty());
        } else {
            EXPECT_EQ(tripHeader.count, -1);
        }
        QFile::remove(path(QStringLiteral("Temporary/~$Reise.TRP")));
    }
}

TEST_F(BackupTest, TimetableCopyIsDeletedOnlyOnceItWasOpened)
{
    for (const bool opens : {false, true}) {
        SCOPED_TRACE(opens);
        writeAll(path(QStringLiteral("Temporary/~$Plan.fpl")), "timetable");
        frame.timetableOpens = opens;
        frame.log.clear();
        timetableHeader = DocumentHeader{};
        crvtest::script().clear();
        crvtest::script().push(0);   // Yes
        recoverBackups(0);
        EXPECT_TRUE(frame.log.contains(QStringLiteral("fpOpen")));
        EXPECT_EQ(QFile::exists(path(QStringLiteral("Temporary/~$Plan.fpl"))), !opens);
        EXPECT_EQ(frame.log.contains(QStringLiteral("fpSaveAs")), opens);
        EXPECT_EQ(timetableHeader.openMode, 0);
        if (!opens) {
            EXPECT_TRUE(timetableHeader.filePath.isEmpty());
        }
    }
}

TEST_F(BackupTest, TemporaryNamesAndSnapshotCleanup)
{
    EXPECT_EQ(getTempFileName(0), QStringLiteral("TRP001.dat"));
    writeAll(path(QStringLiteral("Temporary/FPL001.fpl")), "x");
    EXPECT_EQ(getTempFileName(1), QStringLiteral("FPL002.fpl"));
    EXPECT_EQ(getTempFileName(7), QStringLiteral("UnknownValue"));
    // Snapshots: the clean-up of a running instance removes only its own.
    writeAll(path(QStringLiteral("Temporary/URF001.urf")), "other instance");
    const QString mine = getTempFileName(2);
    EXPECT_EQ(mine, QStringLiteral("URF002.urf"));
    writeAll(path(QStringLiteral("Temporary/") + mine), "mine");
    recoverBackups(-1);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Temporary/URF001.urf"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Temporary/") + mine)));
}

// A run that ends abnormally leaves the copy of a trip of any name; the next
// start offers it as a trip and proposes the trip's own name again, also
// when another instance's copy of a trip of the same name was there first
// and when the name looks like such a copy's.
TEST_F(BackupTest, CopyOfATripOfAnyNameIsOfferedAfterACrash)
{
    struct Case {
        const char* name;
        bool anotherInstance;   // another running instance holds its copy of the same name
    } cases[] = {
        {"Ostsee", false},      {"Reise.txt", false},  {"Route.fpl", false},   {"Route~2.dat", false},
        {"Route~2.dat", true},  {"Ostsee.dat", true},  {"v1.2~5", false},      {"v1.2~5", true},
        {"Plan.", true},        {".route", true},      {"Route~2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (c.anotherInstance ? " beside another instance" : ""));
        const QString name = QString::fromLatin1(c.name);
        const QString p = writeTrip(name, 3);
        uint8_t foreign = 0;
        QString theirs;
        if (c.anotherInstance) {
            // The other instance's copy: the one this program makes first.
            openAsCurrent(p, 3);
            tick();
            ASSERT_EQ(temporary().size(), 1);
            theirs = path(QStringLiteral("Temporary/") + temporary()[0]);
            const QByteArray written = readAll(theirs);
            deleteBackupCopies();
            releaseDocumentLock(tripHeader.lockFileNo);
            writeAll(theirs, written);
            foreign = lockDocumentFile(theirs);
            tripHeader = DocumentHeader{};
        }
        openAsCurrent(p, 3);
        tick();
        ASSERT_EQ(temporary().size(), c.anotherInstance ? 2 : 1);
        ASSERT_FALSE(lastTripBackup.isEmpty());
        const QString copy = lastTripBackup;
        // The crash: the copy stays as the tick wrote it, nothing holds it.
        const QByteArray written = readAll(copy);
        deleteBackupCopies();
        releaseDocumentLock(tripHeader.lockFileNo);
        writeAll(copy, written);
        tripHeader = DocumentHeader{};

        crvtest::script().clear();
        crvtest::script().push(0);                 // Yes, recover it
        crvtest::script().push(std::monostate{});  // the Save As that follows is cancelled
        recoverBackups(0);
        const auto& calls = crvtest::script().calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_TRUE(calls[0].request.text.contains(QStringLiteral("Sicherheitskopie des Trips")));
        EXPECT_EQ(calls[1].fileRequest.fileName, name);
        EXPECT_EQ(tripHeader.count, 3);
        EXPECT_FALSE(QFile::exists(copy));
        releaseDocumentLock(tripHeader.lockFileNo);
        releaseDocumentLock(foreign);
        if (!theirs.isEmpty())
            QFile::remove(theirs);
        tripHeader = DocumentHeader{};
    }
}
