// Saving and opening trips without losing anything: the default extension,
// the existing file's own name, one path rule with case on Linux (recent
// list, backups), names in messages, an empty trip, a file another program
// changed, failure texts in the chosen language.
#include "core/error_report.h"
#include "core/file_command_state.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "trip/file_menu.h"
#include "trip/recent_files.h"
#include "trip/save_prompt.h"
#include "trip/trip_backup.h"
#include "trip/trip_file_io.h"
#include "trip/trip_load.h"
#include "trip/trip_save.h"
#include "trip_commands_support.h"

#include <QDir>
#include <QFile>
#include <QThread>

using namespace crv;
using namespace triptest;

namespace {

// Drives the commands that save, back up, open and close trips against real files in a temporary
// folder, and checks what ends up on disk and what the user is asked. A test sets up the trip in
// shared globals such as tripHeader and tripWaypoints, pushes the dialog answers onto the script,
// runs one command, then examines the globals, the recorded calls and the files. Answers must be
// pushed before the command that asks for them. The globals outlive a test, so the teardown puts
// the language back and removes backup copies before the base class does its part.
class SaveRulesTest : public TripCommandTest {
protected:
    void TearDown() override
    {
        // Reset here and not at the end of the tests that change it, because a failed ASSERT
        // leaves a test body early.
        languageOffset = 0;
        deleteBackupCopies();
        TripCommandTest::TearDown();
    }
    QStringList temporary() const
    {
        // Sorted by name, so a test can compare the whole list at once and notice a leftover copy
        // as well as an absent one. A folder that does not exist also gives an empty list.
        return QDir(path(QStringLiteral("Temporary"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Searches from the newest call backwards and gives nullptr when no call of that kind was
    // made. The pointer leads into the script's own record, so use it before the script is
    // cleared.
    const ScriptedInteraction::Call* lastCall(ScriptedInteraction::Kind kind) const
    {
        const auto& calls = crvtest::script().calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->kind == kind)
                return &*it;
        return nullptr;
    }
};

}  // namespace

TEST_F(SaveRulesTest, SaveAsAddsTheTripExtension)
{
    // A bare dot at the end counts as no extension: "Nord." becomes "Nord.dat", not "Nord..dat".
    const struct { const char* typed; const char* written; } cases[] = {
        {"trips/Ostsee", "trips/Ostsee.dat"},
        {"trips/Nord.", "trips/Nord.dat"},
        {"trips/Ems.trp", "trips/Ems.trp"},   // a typed extension stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        tripHeader = sampleHeader(2);
        tripWaypoints = sampleWaypoints(2, 1, false);
        crvtest::script().clear();
        crvtest::script().push(path(QString::fromUtf8(c.typed)));
        saveTripAs();
        EXPECT_EQ(tripHeader.filePath, path(QString::fromUtf8(c.written)));
        EXPECT_TRUE(QFile::exists(path(QString::fromUtf8(c.written))));
        EXPECT_EQ(recentTrips.paths[0], path(QString::fromUtf8(c.written)));
        // The next round saves under another name and should start without a lock held from this
        // one.
        releaseAllDocumentLocks();
    }
}

TEST_F(SaveRulesTest, SaveAsProposesTheExistingFilesOwnName)
{
    writeTrip(QStringLiteral("trips/northsea.dat"), 2);
    tripHeader = sampleHeader(2);
    tripWaypoints = sampleWaypoints(2, 1, false);
    // The header spells the extension differently from the file on disk. The dialog has to propose
    // the spelling on disk, or saving would create a second file beside the first on a file system
    // that respects case.
    tripHeader.filePath = path(QStringLiteral("trips/northsea.DAT"));
    // The answer carries no file name; what the dialog was asked to show is all that matters here.
    crvtest::script().push(std::monostate{});
    saveTripAs();
    const auto* dialog = lastCall(ScriptedInteraction::Kind::SaveFile);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileRequest.fileName, QStringLiteral("northsea.dat"));
    EXPECT_EQ(dialog->fileRequest.defaultSuffix, QStringLiteral("dat"));
}

TEST_F(SaveRulesTest, EmptyTripIsRefusedBeforeAnyDialog)
{
    for (const int offset : {0, 3000}) {
        SCOPED_TRACE(offset);
        languageOffset = offset;
        for (const bool saveAs : {false, true}) {
            tripHeader = sampleHeader(0);
            // Records are present although the header counts none, so the refusal has to go by the
            // count and not by the size of the vector.
            tripWaypoints.assign(3, TripWaypoint{});
            crvtest::script().clear();
            crvtest::script().push(int(MsgBoxResult::Ok));
            if (saveAs)
                saveTripAs();
            else
                saveTrip();
            const auto& calls = crvtest::script().calls();
            // Exactly one call means that no file dialog came before or after the message. It is
            // an ASSERT because the next lines index the list.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].kind, ScriptedInteraction::Kind::MessageBox);
            EXPECT_EQ(calls[0].prompt, resText(3967));
            // The refusal is an ordinary message and must not turn up worded as an internal error.
            EXPECT_FALSE(calls[0].prompt.contains(QStringLiteral("Interner")));
        }
    }
}

TEST_F(SaveRulesTest, RecentListKeepsTripsThatDifferOnlyInCase)
{
    recentTrips = RecentFileList{};
    const QString cyrillic = path(QString::fromUtf8("Рейсы/Балтика.dat"));
    pushRecentFile(path(QStringLiteral("Trip.dat")), recentTrips);
    pushRecentFile(path(QStringLiteral("trip.dat")), recentTrips);
    pushRecentFile(cyrillic, recentTrips);
    // Before this push the list reads Балтика, trip.dat, Trip.dat. The push removes the last entry
    // and puts its own spelling in front, which leaves three entries and an empty fourth place.
    pushRecentFile(path(QStringLiteral("./Trip.dat")), recentTrips);   // the same file as the first
    EXPECT_EQ(recentTrips.paths[0], path(QStringLiteral("./Trip.dat")));
    EXPECT_EQ(recentTrips.paths[1], cyrillic);
    EXPECT_EQ(recentTrips.paths[2], path(QStringLiteral("trip.dat")));
    EXPECT_TRUE(recentTrips.paths[3].isEmpty());
}

TEST_F(SaveRulesTest, BackupsOfTripsThatDifferOnlyInCaseAreBothCleanedUp)
{
    // Two folders, so that the trips are separate files whose bare names, the part the backup name
    // is made from, differ in case alone.
    QDir(dir.path()).mkpath(QStringLiteral("x"));
    QDir(dir.path()).mkpath(QStringLiteral("y"));
    const QString upper = writeTrip(QStringLiteral("x/Kiel.dat"), 2);
    const QString lower = writeTrip(QStringLiteral("y/kiel.dat"), 2);
    openAsCurrent(upper, 2);
    // The time passed in lies 300 beyond the last backup, so the run does not depend on the real
    // clock.
    runBackup(lastBackupTime + 300);
    EXPECT_EQ(temporary(), QStringList{QStringLiteral("~$Kiel.dat")});
    releaseDocumentLock(tripHeader.lockFileNo);
    openAsCurrent(lower, 2);
    runBackup(lastBackupTime + 300);
    // An exact comparison: the copy of Kiel.dat must be gone by now, although its name equals the
    // new one when case is ignored.
    EXPECT_EQ(temporary(), QStringList{QStringLiteral("~$kiel.dat")});
    deleteBackupCopies();   // normal exit
    EXPECT_TRUE(temporary().isEmpty()) << temporary().join(u' ').toStdString();
}

TEST_F(SaveRulesTest, NamesInMessagesKeepBracesAndBackslashes)
{
    const QString p = writeTrip(QStringLiteral("Ostsee {alt}.dat"), 2);
    tripHeader = sampleHeader(2);
    tripHeader.filePath = p;
    tripHeader.modified = true;
    crvtest::script().push(1);
    askSaveChanges(PromptTrip, true);
    const QString text = crvtest::script().calls().front().request.text;
    // Braces reach the message text with a backslash in front, so "{alt}" arrives as "\{alt\}" and
    // can be shown as part of the name.
    EXPECT_TRUE(text.contains(QStringLiteral("Ostsee \\{alt\\}.dat"))) << text.toStdString();
}

TEST_F(SaveRulesTest, TripChangedOnDiskByAnotherProgramIsReplacedOnlyWhenTheUserAgrees)
{
    const QString p = writeTrip(QStringLiteral("trips/shared.dat"), 3);
    ASSERT_TRUE(loadTrip(p));
    releaseDocumentLock(tripHeader.lockFileNo);   // as when another program had it first

    // Unchanged on disk: saved without a question.
    tripHeader.modified = true;
    saveTrip();
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_TRUE(crvtest::script().calls().empty());
    releaseDocumentLock(tripHeader.lockFileNo);

    // Another program writes its own version.
    const QByteArray theirs = formatTripText(sampleHeader(2), sampleWaypoints(2, 9, false), {}, {}, {});
    writeAll(p, theirs);
    tripHeader.modified = true;
    crvtest::script().push(1);   // "Nein"
    saveTrip();
    EXPECT_EQ(readAll(p), theirs);
    // A declined save leaves the trip marked as modified; otherwise the edits could be dropped
    // later without a question.
    EXPECT_TRUE(tripHeader.modified);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_TRUE(crvtest::script().calls()[0].request.text.contains(resText(3968)));

    crvtest::script().clear();
    crvtest::script().push(0);   // "Ja"
    saveTrip();
    EXPECT_NE(readAll(p), theirs);
    EXPECT_FALSE(tripHeader.modified);
    // Saving must also renew what the program remembers of the file, or its own write would look
    // like a foreign change at the next save.
    EXPECT_FALSE(tripFileChangedOnDisk(p));
}

TEST_F(SaveRulesTest, FailureTextsComeInTheChosenLanguage)
{
    for (const int offset : {0, 3000}) {
        SCOPED_TRACE(offset);
        languageOffset = offset;
        crvtest::script().clear();
        crvtest::script().push(int(MsgBoxResult::Cancel));
        reportException(std::make_exception_ptr(Failure(FailureNo::InputPastEndOfFile,
                                                        QStringLiteral("Input past end of file (line 7)"))),
                        3600, QStringLiteral("t.dat"));
        const QString prompt = crvtest::script().calls().back().prompt;
        EXPECT_TRUE(prompt.contains(resText(3955))) << prompt.toStdString();
        // The English detail of the failure may appear with offset 3000 alone; with offset 0 the
        // message has to do without it.
        EXPECT_EQ(prompt.contains(QStringLiteral("Input past end of file")), offset == 3000);

        // A file another holder keeps locked.
        const QString p = writeTrip(QStringLiteral("locked.dat"), 2);
        // The lock's number stays in this local variable and does not go into tripHeader, so
        // saveTrip meets a lock that is not the trip's own.
        uint8_t theirs = lockDocumentFile(p);
        tripHeader = sampleHeader(2);
        tripWaypoints = sampleWaypoints(2, 1, false);
        tripHeader.filePath = p;
        crvtest::script().clear();
        crvtest::script().push(int(MsgBoxResult::Cancel));
        saveTrip();
        ASSERT_FALSE(crvtest::script().calls().empty());
        EXPECT_TRUE(crvtest::script().calls().back().prompt.contains(resText(3966)))
            << crvtest::script().calls().back().prompt.toStdString();
        // Released within the loop, because the second round writes and locks the same file again.
        releaseDocumentLock(theirs);
    }
}

TEST_F(SaveRulesTest, SaveQuestionThatClearsTheSelectionDisablesInsertingWaypoints)
{
    const QString p = writeTrip(QStringLiteral("trip.dat"), 3);
    openAsCurrent(p, 3);
    tripHeader.modified = true;
    // Saving clears the selection as a side effect, and the menu has to follow: the frame must be
    // told, not just the counter set to 0.
    selectionCount = 2;
    crvtest::script().push(0);   // "Ja"
    askSaveChanges(PromptTrip, true);
    EXPECT_EQ(selectionCount, 0);
    EXPECT_TRUE(frame.log.contains(QStringLiteral("insertWpEnabled=0"))) << frame.log.join(u' ').toStdString();
}

TEST_F(SaveRulesTest, ClosingTheInsertFromTripRestoresTheEditAndFileItems)
{
    for (const bool tripManager : {true, false}) {
        SCOPED_TRACE(tripManager);
        const QString q = writeTrip(QStringLiteral("ins.dat"), 3);
        insertTripHeader = sampleHeader(3);
        insertTripHeader.filePath = q;
        insertTripWaypoints = sampleWaypoints(3, 8, false);
        frame.insertManagerLoaded = true;
        frame.tripManagerLoaded = tripManager;
        frame.active = ActiveWindow::InsertTripManager;
        frame.log.clear();
        closeTrip();
        // A count of -1 marks that no trip is loaded for inserting, as distinct from an empty one
        // with count 0.
        EXPECT_EQ(insertTripHeader.count, -1);
        // The two items depend on whether a trip window remains: with one, inserting from a file
        // becomes possible again; without one, nothing is left to close.
        EXPECT_EQ(frame.log.contains(QStringLiteral("insertFromFileEnabled=1")), tripManager);
        EXPECT_EQ(frame.log.contains(QStringLiteral("closeEnabled=0")), !tripManager);
    }
}

TEST_F(SaveRulesTest, TripWithForeignTextsRoundTripsThroughItsFile)
{
    // "Ł" does not exist in cp1252, which forces the file into UTF-8 and explains the mark
    // expected at its start.
    const QString kai = QString::fromUtf8("Łeba Süd – Kai €");
    QDir(dir.path()).mkpath(QString::fromUtf8("Рейсы"));
    tripHeader = sampleHeader(3);
    tripHeader.title = kai;
    tripWaypoints = sampleWaypoints(3, 1, false);
    // Three waypoints need records 0 to 3; the two beyond them are spare and must not reach the
    // file.
    tripWaypoints.resize(6);
    tripWaypoints[2].name = kai;
    const QString p = path(QString::fromUtf8("Рейсы/Балтика"));
    crvtest::script().push(p);
    saveTripAs();
    ASSERT_EQ(tripHeader.filePath, p + QStringLiteral(".dat"));
    EXPECT_TRUE(readAll(tripHeader.filePath).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(recentTrips.paths[0], tripHeader.filePath);
    releaseAllDocumentLocks();

    const QString saved = tripHeader.filePath;
    // Wiped before loading, so the title and name compared below can only have come from the file.
    // The path was copied first because it is lost here.
    tripHeader = DocumentHeader{};
    tripWaypoints.assign(2, TripWaypoint{});
    ASSERT_TRUE(loadTrip(saved));
    EXPECT_EQ(tripHeader.title, kai);
    EXPECT_EQ(tripWaypoints[2].name, kai);
}
