// The trip file commands: recent lists, the save question, open, save, save
// as, close, new trip and properties.
#include "core/file_command_state.h"
#include "core/message.h"
#include "core/settings_state.h"
#include "trip/file_menu.h"
#include "trip/recent_files.h"
#include "trip/save_prompt.h"
#include "trip/trip_open.h"
#include "trip/trip_properties.h"
#include "trip/trip_save.h"
#include "trip/trip_file_io.h"
#include "trip/trip_load.h"
#include "ships/ship_file.h"
#include "trip_commands_support.h"

using namespace crv;
using namespace triptest;
using Kind = ScriptedInteraction::Kind;

namespace {
// Fills the slots from the front and marks a slot visible when its text is not empty, so "" makes
// a gap. There is no bounds check: pass no more paths than the list has slots; the full lists here
// use 12.
RecentFileList listOf(std::initializer_list<const char*> paths)
{
    RecentFileList l;
    int i = 0;
    for (const char* p : paths) {
        l.paths[size_t(i)] = QString::fromLatin1(p);
        l.visible[size_t(i)] = *p != 0;
        ++i;
    }
    return l;
}
}  // namespace

// Each case pushes one path and compares the whole list, texts and visibility. Pushing "5" onto 0
// to 11 takes it out of the middle and puts it first, so 0 to 4 move down one place and 6 to 11
// stay. Pushing "new" moves all down and loses "11".
TEST(RecentFiles, PushRules)
{
    struct Case {
        const char* name;
        RecentFileList before;
        const char* path;
        RecentFileList after;
    } cases[] = {
        {"empty list", listOf({}), "/a", listOf({"/a"})},
        {"full list drops the oldest", listOf({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}), "new",
         listOf({"new", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})},
        {"entry 5 moves to the top", listOf({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}), "5",
         listOf({"5", "0", "1", "2", "3", "4", "6", "7", "8", "9", "10", "11"})},
        {"top entry stays", listOf({"/a", "/b"}), "/a", listOf({"/a", "/b"})},
        {"letter case counts on Linux", listOf({"/x/A.dat", "/x/b.dat"}), "/X/b.DAT",
         listOf({"/X/b.DAT", "/x/A.dat", "/x/b.dat"})},
        {"the same file by another spelling", listOf({"/x/A.dat", "/x/b.dat"}), "/x/./b.dat",
         listOf({"/x/./b.dat", "/x/A.dat"})},
    };
    // The reference is not const because pushRecentFile changes c.before in place; that changed
    // list is then held against c.after.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        pushRecentFile(QString::fromLatin1(c.path), c.before);
        EXPECT_EQ(c.before.paths, c.after.paths);
        EXPECT_EQ(c.before.visible, c.after.visible);
    }
    RecentFileList l = listOf({"", "/b"});
    refreshRecentMenus(l);
    EXPECT_FALSE(l.visible[0]);   // the placeholder shows although entry 1 is in use
    EXPECT_TRUE(l.visible[1]);
}

class SavePromptTest : public TripCommandTest {};

// The prompt's result is the index of the button: 0 saves, 1 goes on without saving, 2 cancels,
// and the close box gives -1. In this table the file is written and the modified mark cleared for
// 0 alone.
TEST_F(SavePromptTest, AnswersAndWhatTheyLeave)
{
    const QString p = writeTrip(QStringLiteral("trip.dat"), 3);
    struct Case {
        const char* name;
        ScriptedInteraction::Answer answer;
        int result;
        bool modifiedAfter;
        bool written;
    } cases[] = {
        {"Ja", 0, 0, false, true},
        {"Nein", 1, 1, true, false},
        {"Abbrechen", 2, 2, true, false},
        {"close box", std::monostate{}, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written afresh in each round because the "Ja" round overwrites it. The bytes
        // to compare with are read after that, not once before the loop.
        writeTrip(QStringLiteral("trip.dat"), 3);
        const QByteArray before = readAll(p);
        openAsCurrent(p, 3);
        // Makes the trip in memory differ from the file, so that a save shows up as changed bytes.
        tripWaypoints[1].name = QStringLiteral("changed");
        tripHeader.modified = true;
        // A non-zero selection makes the side effect visible: after a save it is 0, and for the
        // other answers it must still be 2.
        selectionCount = 2;
        crvtest::script().clear();
        crvtest::script().push(c.answer);
        askSaveChanges(PromptTrip, true);
        EXPECT_EQ(messageRequest.result, c.result);
        EXPECT_EQ(tripHeader.modified, c.modifiedAfter);
        EXPECT_EQ(readAll(p) != before, c.written);
        EXPECT_EQ(selectionCount, c.written ? 0 : 2);
        const auto& call = crvtest::script().calls().front();
        EXPECT_EQ(call.request.title, QStringLiteral("Speichern (Trip-Manager)"));
        // The message text is RTF: the name stands between the marks that switch bold and colour
        // on and off. The space after cf1 ends the control word and is not part of the name.
        EXPECT_TRUE(call.request.text.contains(QStringLiteral("\\b\\cf1 trip.dat\\b0\\cf0 ")));
        EXPECT_EQ(call.request.kind, 2);
        EXPECT_EQ(call.request.icon, 2);
        // The next round's openAsCurrent overwrites the lock number, so the lock has to go while
        // it is still known.
        releaseAllDocumentLocks();
    }
}

// The name is the file's whole, however long: the message keeps itself on
// the screen and breaks the name's line where it must.
TEST_F(SavePromptTest, TheFileNameIsShownWhole)
{
    for (const bool longName : {false, true}) {
        SCOPED_TRACE(longName);
        // The long name has 400 + 4 = 404 characters. No such file is created: the path is only
        // put in the header, and the answer 1 means that nothing is saved.
        const QString name = longName ? QString(400, u'x') + QStringLiteral(".dat") : QStringLiteral("kurz.dat");
        tripHeader = sampleHeader(2);
        tripHeader.filePath = path(name);
        tripHeader.modified = true;
        crvtest::script().clear();
        crvtest::script().push(1);
        askSaveChanges(PromptTrip, true);
        const QString text = crvtest::script().calls().front().request.text;
        // The opening mark is 7 characters long including its space, so adding 7 lands on the
        // first character of the name. The name then runs up to the closing mark.
        const qsizetype from = text.indexOf(QStringLiteral("\\b\\cf1 ")) + 7;
        const QString shown = text.mid(from, text.indexOf(QStringLiteral("\\b0\\cf0")) - from);
        EXPECT_EQ(shown, name);
    }
}

// The user pressed button 0, but the trip was not saved. The result must then read 2, as for
// "Abbrechen", so that a caller about to replace or close the trip stops instead of losing the
// changes.
TEST_F(SavePromptTest, JaWhoseSaveFailsStopsTheCaller)
{
    // An unnamed trip: "Ja" runs Save As, whose dialog is cancelled.
    tripHeader = sampleHeader(2);
    tripWaypoints = sampleWaypoints(2, 1, false);
    tripHeader.modified = true;
    // Answers are used up in the order of the questions: 0 for the save question, then the empty
    // answer that cancels the Save As dialog.
    crvtest::script().pushAll({0, std::monostate{}});
    askSaveChanges(PromptTrip, true);
    EXPECT_EQ(messageRequest.result, 2);
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_TRUE(savePromptStops());
    EXPECT_TRUE(crvtest::script().calls().front().request.text.contains(QStringLiteral("UNBEKANNT")));

    // A named trip whose write fails.
    const QString p = writeTrip(QStringLiteral("t.dat"), 2);
    openAsCurrent(p, 2);
    tripHeader.modified = true;
    // Breaks the write halfway through by throwing from the write's own stage hook. The hook stays
    // installed until TearDown removes it.
    setSafeWriteFaultHook([](SafeWriteStage s) {
        if (s == SafeWriteStage::HalfWritten)
            throw Failure(FailureNo::DiskFull, QStringLiteral("Disk full"));
    });
    crvtest::script().clear();
    // The second answer is for the message that reports the failed write; Cancel there gives up
    // the attempt.
    crvtest::script().pushAll({0, int(MsgBoxResult::Cancel)});
    askSaveChanges(PromptTrip, true);
    EXPECT_EQ(messageRequest.result, 2);
    EXPECT_TRUE(tripHeader.modified);
}

class OpenTest : public TripCommandTest {};

// Opening must not let go of the current trip until the new one has been read. Both ways of
// failing are therefore checked against the same things: the header, the lock and the recent list.
TEST_F(OpenTest, CancelOrBadFileKeepsTheTripItsPathAndLock)
{
    const QString mine = writeTrip(QStringLiteral("mine.dat"), 3);
    const QString bad = path(QStringLiteral("bad.dat"));
    writeAll(bad, "not a trip\r\n0\r\n");
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "bad file");
        openAsCurrent(mine, 3);
        // A copy of the whole header, taken after the lock was obtained, so the comparison below
        // also covers path and lock number.
        const DocumentHeader before = tripHeader;
        crvtest::script().clear();
        if (cancel)
            crvtest::script().push(std::monostate{});
        else
            crvtest::script().push(bad);
        openTrip();
        // The flag tells the two failures apart: it is set when the dialog was cancelled and stays
        // false when a file was chosen but could not be read.
        EXPECT_EQ(tripOpenCancelled, cancel);
        EXPECT_EQ(tripHeader, before);
        EXPECT_TRUE(isDocumentLockHeld(tripHeader.lockFileNo));
        EXPECT_EQ(documentLockPath(tripHeader.lockFileNo), mine);
        EXPECT_TRUE(recentTrips.paths[0].isEmpty());
        releaseAllDocumentLocks();
    }
}

TEST_F(OpenTest, OpenWithTheDialog)
{
    const QString a = writeTrip(QStringLiteral("a.dat"), 3);
    const QString b = writeTrip(QStringLiteral("b.dat"), 4);
    openAsCurrent(a, 3);
    crvtest::script().push(b);
    openTrip();
    // A single call means that the file dialog came up without a save question before it, as the
    // current trip has no unsaved changes.
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    const auto& dialog = crvtest::script().calls().front().fileRequest;
    EXPECT_EQ(dialog.title, QStringLiteral("Trip öffnen"));
    EXPECT_EQ(dialog.fileName, QStringLiteral("a.dat"));
    EXPECT_TRUE(samePathForTest(dialog.directory, dir.path()));
    EXPECT_EQ(tripHeader.filePath, b);
    EXPECT_EQ(tripHeader.count, 4);
    EXPECT_EQ(documentLockPath(tripHeader.lockFileNo), b);
    // The check also reports locks held by this instance, so false proves that the old trip's lock
    // was released when b.dat took its place.
    EXPECT_FALSE(isFileLockedByOther(a));
    EXPECT_EQ(recentTrips.paths[0], b);
    EXPECT_TRUE(frame.log.contains(QStringLiteral("arrange")));
}

TEST_F(OpenTest, DialogStartsFromTimetableTripOrRecentOrTripsFolder)
{
    const QString t = writeTrip(QStringLiteral("fp_trip.dat"), 2);
    // A count of -1 means that no trip is open. The dialog then takes its start from the trip
    // linked to the timetable, and with no timetable open from the newest recent entry.
    tripHeader.count = -1;
    timetableHeader.count = 3;
    timetableHeader.linkedPath = t;
    crvtest::script().push(std::monostate{});
    openTrip();
    EXPECT_EQ(crvtest::script().calls().back().fileRequest.fileName, QStringLiteral("fp_trip.dat"));

    timetableHeader.count = -1;
    // The folder "gone" does not exist. The dialog still proposes the name old.dat, but starts in
    // the trips folder instead.
    recentTrips.paths[0] = path(QStringLiteral("gone/old.dat"));
    crvtest::script().push(std::monostate{});
    openTrip();
    EXPECT_EQ(crvtest::script().calls().back().fileRequest.fileName, QStringLiteral("old.dat"));
    EXPECT_TRUE(samePathForTest(crvtest::script().calls().back().fileRequest.directory, path(QStringLiteral("trips"))));
}

TEST_F(OpenTest, ModesWithoutDialog)
{
    const QString r = writeTrip(QStringLiteral("route.dat"), 2);
    // The mode is a global that openTripPath reads, so it has to be set before the call.
    tripOpenMode = TripOpenMode::GivenPathNoRecent;
    openTripPath(r);
    EXPECT_TRUE(crvtest::script().calls().empty());
    EXPECT_EQ(tripHeader.filePath, r);
    EXPECT_TRUE(recentTrips.paths[0].isEmpty());   // kept out of the list

    // Set by hand so that the second half starts from the normal mode, whatever the first half
    // left behind.
    tripOpenMode = TripOpenMode::Dialog;
    const QString s = writeTrip(QStringLiteral("s.dat"), 2);
    recentTrips.paths[3] = s;
    recentTrips.visible[3] = true;
    // Opens the entry in slot 3 without a dialog and, unlike the mode above, moves its path to
    // slot 0.
    openRecentTrip(3);
    EXPECT_EQ(tripHeader.filePath, s);
    EXPECT_EQ(recentTrips.paths[0], s);
}

TEST_F(OpenTest, ModifiedTripIsOfferedAndCancelStops)
{
    const QString a = writeTrip(QStringLiteral("a.dat"), 3);
    openAsCurrent(a, 3);
    tripHeader.modified = true;
    crvtest::script().push(2);   // Abbrechen
    openTrip();
    // One call, and that one a message, proves that the cancel stopped the command before the file
    // dialog opened.
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(crvtest::script().calls().front().kind, Kind::Message);
    EXPECT_EQ(tripHeader.filePath, a);
}

class SaveTest : public TripCommandTest {};

// An empty path makes Save act as Save As. The first attempt is cancelled and must leave path and
// modified mark alone and the shared buffer free; the second runs on that same state and succeeds.
TEST_F(SaveTest, NewTripGoesThroughSaveAs)
{
    tripHeader = sampleHeader(3);
    tripWaypoints = sampleWaypoints(3, 1, false);
    tripHeader.modified = true;
    crvtest::script().push(std::monostate{});   // cancelled: nothing changes
    saveTrip();
    EXPECT_TRUE(tripHeader.filePath.isEmpty());
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_FALSE(tripBufferInUse);

    const QString target = path(QStringLiteral("neu.dat"));
    crvtest::script().push(target);
    saveTrip();
    // The script was not cleared after the cancelled attempt, so the dialog of this save is the
    // last call, not the first.
    const auto& dialog = crvtest::script().calls().back().fileRequest;
    EXPECT_EQ(dialog.title, QStringLiteral("Trip speichern unter"));
    EXPECT_EQ(tripHeader.filePath, target);
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_EQ(documentLockPath(tripHeader.lockFileNo), target);
    EXPECT_EQ(recentTrips.paths[0], target);
    EXPECT_EQ(frame.mapCaptionText, target);
    // The program name and version at the start of the file are 15 + 1 + 3 = 19 characters long.
    EXPECT_EQ(readAll(target).left(19), QByteArray("MERIDIANSCRIBER v40"));
}

TEST_F(SaveTest, SaveKeepsTheFileLocked)
{
    const QString p = writeTrip(QStringLiteral("t.dat"), 3);
    openAsCurrent(p, 3);
    tripHeader.modified = true;
    saveTrip();
    EXPECT_FALSE(tripHeader.modified);
    // The save replaces the file on disk, yet afterwards the header's lock must again be one on
    // the same path.
    EXPECT_EQ(documentLockPath(tripHeader.lockFileNo), p);
    EXPECT_TRUE(crvtest::script().calls().empty());
}

TEST_F(SaveTest, FailedSaveAsKeepsTheOldPathAndLock)
{
    const QString p = writeTrip(QStringLiteral("t.dat"), 3);
    openAsCurrent(p, 3);
    tripHeader.modified = true;
    setSafeWriteFaultHook([](SafeWriteStage s) {
        // Fails at the last moment, when the content is written but has not yet taken the target's
        // name. That is why other.dat must not exist afterwards.
        if (s == SafeWriteStage::BeforeRename)
            throw Failure(FailureNo::DiskFull, QStringLiteral("Disk full"));
    });
    // The first answer is the target chosen in the dialog, the second dismisses the message about
    // the failed write.
    crvtest::script().pushAll({path(QStringLiteral("other.dat")), int(MsgBoxResult::Cancel)});
    saveTripAs();
    EXPECT_EQ(tripHeader.filePath, p);
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_EQ(documentLockPath(tripHeader.lockFileNo), p);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("other.dat"))));
}

// The trip has a path, but it is that of a backup copy, so Save must ask for a name instead of
// writing to it. The proposal drops the "~$" prefix and starts in the program folder rather than
// in Temporary.
TEST_F(SaveTest, RestoredBackupCopyProposesItsOwnName)
{
    const QString backup = path(QStringLiteral("Temporary/~$Ostsee.dat"));
    writeTrip(QStringLiteral("Temporary/~$Ostsee.dat"), 2);
    openAsCurrent(backup, 2);
    crvtest::script().push(std::monostate{});
    saveTrip();
    const auto& dialog = crvtest::script().calls().back().fileRequest;
    EXPECT_EQ(dialog.fileName, QStringLiteral("Ostsee.dat"));
    EXPECT_TRUE(samePathForTest(dialog.directory, dir.path()));
    EXPECT_EQ(tripHeader.filePath, backup);   // a cancel changes nothing
}

TEST_F(SaveTest, RouteFilesAreNotKeptLocked)
{
    QDir(dir.path()).mkpath(QStringLiteral("routes/other"));
    // What makes a file a route is the folder it lies in, so the settings entry must name this
    // folder before the save runs.
    setDefTxt(DefTxtEntry::OtherRouteFolder, path(QStringLiteral("routes/other")));
    const QString p = writeTrip(QStringLiteral("routes/other/r.dat"), 2);
    openAsCurrent(p, 2);
    saveTrip();
    // openAsCurrent had locked the file; after the save the number is 0 and nobody holds the file.
    // For a trip outside the route folders the lock is kept instead.
    EXPECT_EQ(tripHeader.lockFileNo, 0);
    EXPECT_FALSE(isFileLockedByOther(p));
    EXPECT_TRUE(frame.log.contains(QStringLiteral("dbLists")));

    QDir(dir.path()).mkpath(QStringLiteral("routes/pass"));
    setDefTxt(DefTxtEntry::PassageFolder, path(QStringLiteral("routes/pass")));
    const QString q = writeTrip(QStringLiteral("routes/pass/q.dat"), 2);
    openAsCurrent(q, 2);
    tripHeader.modified = true;
    // Lets the route save report that nothing was written. The modified mark may be cleared only
    // when it reports success, as in the second attempt.
    frame.routeSaveWrites = false;
    saveTripAs();   // the route save is cancelled: the changes stay marked
    EXPECT_TRUE(frame.log.contains(QStringLiteral("routeSave25")));
    EXPECT_TRUE(tripHeader.modified);
    frame.routeSaveWrites = true;
    saveTripAs();   // no dialog: saved as a passage
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_TRUE(crvtest::script().calls().empty());
}

TEST_F(SaveTest, TargetsOfSaveAndSaveAs)
{
    const QString p = writeTrip(QStringLiteral("t.dat"), 2);
    const QString q = writeTrip(QStringLiteral("ins.dat"), 3);
    openAsCurrent(p, 2);
    insertTripHeader = sampleHeader(3);
    // The inserted trip gets a path but no lock, so the lock found after the save must have been
    // taken by the save itself.
    insertTripHeader.filePath = q;
    insertTripWaypoints = sampleWaypoints(3, 8, false);
    insertTripHeader.modified = true;
    frame.insertManagerLoaded = true;
    frame.active = ActiveWindow::InsertTripManager;
    EXPECT_EQ(saveCommandTarget(), SaveTarget::InsertTrip);
    saveTrip();
    EXPECT_FALSE(insertTripHeader.modified);
    EXPECT_EQ(documentLockPath(insertTripHeader.lockFileNo), q);

    frame.active = ActiveWindow::Map;
    EXPECT_EQ(saveCommandTarget(), SaveTarget::Trip);
    // With no trip open, Save falls back to the inserted trip although the map is the active
    // window.
    tripHeader.count = -1;
    EXPECT_EQ(saveCommandTarget(), SaveTarget::InsertTrip);

    // Save As serves the window the user works in: the inserted trip over
    // its manager, the trip over the map.
    EXPECT_EQ(saveAsCommandTarget(), SaveTarget::Trip);
    frame.active = ActiveWindow::InsertTripManager;
    EXPECT_EQ(saveAsCommandTarget(), SaveTarget::InsertTrip);
    frame.active = ActiveWindow::Map;

    // The insert-from save mode serves only an insert-from trip that is open.
    insertSaveMode = true;
    EXPECT_EQ(saveAsCommandTarget(), SaveTarget::InsertTrip);
    // Closes the inserted trip while the insert save mode is still on; Save As then goes back to
    // the trip.
    insertTripHeader.count = -1;
    EXPECT_EQ(saveAsCommandTarget(), SaveTarget::Trip);
}

class CloseNewTest : public TripCommandTest {};

// Closes the same trip twice. The cancel must leave it open and locked, so that the second attempt
// still has a modified trip to ask about.
TEST_F(CloseNewTest, CloseReleasesOrCancelKeeps)
{
    const QString p = writeTrip(QStringLiteral("t.dat"), 3);
    openAsCurrent(p, 3);
    tripHeader.modified = true;
    crvtest::script().push(2);
    closeTrip();
    EXPECT_EQ(tripHeader.count, 3);
    EXPECT_TRUE(isDocumentLockHeld(tripHeader.lockFileNo));

    crvtest::script().push(1);   // Nein
    closeTrip();
    // Closed is expressed by the count of -1 together with lock number 0, not by an empty path;
    // code that tests for an open trip must look at the count.
    EXPECT_EQ(tripHeader.count, -1);
    EXPECT_EQ(tripHeader.lockFileNo, 0);
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_FALSE(isFileLockedByOther(p));
    EXPECT_EQ(tripHeader.filePath, p);   // the header keeps its texts
    EXPECT_EQ(frame.mapCaptionText, QStringLiteral("leer"));
}

// The nine flags are compared by position. A count of 0 leaves the last six off, and 5 waypoints
// turn on the last five. The fourth is on only in the last case, where the timetable window is
// active and the timetable has a linked trip.
TEST_F(CloseNewTest, FileMenuRules)
{
    tripHeader.count = 0;
    EXPECT_EQ(prepareFileMenu(), (FileMenuState{true, true, true, false, false, false, false, false, false}));
    tripHeader.count = 5;
    EXPECT_EQ(prepareFileMenu(), (FileMenuState{true, true, true, false, true, true, true, true, true}));
    frame.active = ActiveWindow::Timetable;
    timetableHeader.count = 2;
    timetableHeader.linkedPath = QStringLiteral("/x.dat");
    EXPECT_EQ(prepareFileMenu(), (FileMenuState{true, true, true, true, true, false, false, false, true}));
}

TEST_F(CloseNewTest, NewTripStartsEmptyAndUnlocked)
{
    const QString p = writeTrip(QStringLiteral("t.dat"), 3);
    openAsCurrent(p, 3);
    // The file stays locked by openAsCurrent, so this also shows that starting anew releases the
    // old lock and empties the path.
    tripHeader.count = 0;   // an open trip without waypoints is set up afresh
    // Values set just before the call, so the unit found in the new header can be traced to the
    // settings.
    unitSettings.fuelUnit = QStringLiteral("m3");
    unitSettings.density = 0.8f;
    newTrip();
    EXPECT_EQ(tripHeader.count, 0);
    EXPECT_TRUE(tripHeader.filePath.isEmpty());
    EXPECT_EQ(tripHeader.lockFileNo, 0);
    EXPECT_FALSE(isFileLockedByOther(p));
    EXPECT_EQ(tripHeader.fuelUnit, QStringLiteral("m3"));
    EXPECT_TRUE(mapInsertMode);
    EXPECT_EQ(frame.mapCaptionText, QStringLiteral("Unbekannt"));
    EXPECT_TRUE(frame.log.contains(QStringLiteral("props")));   // properties opened at once
    EXPECT_FALSE(tripHeader.modified);                           // cancelled there
}

// A trip in the passage folder is a route, and its description carries a code in front: the dialog
// returns "Brunsbüttel" and the header ends up with "C  Brunsbüttel". The linked path becomes the
// folder, and the file's lock survives the edit.
TEST_F(CloseNewTest, PropertiesOfARouteGetTheTypeCode)
{
    QDir(dir.path()).mkpath(QStringLiteral("pass"));
    setDefTxt(DefTxtEntry::PassageFolder, path(QStringLiteral("pass")));
    const QString p = writeTrip(QStringLiteral("pass/kanal.dat"), 2);
    openAsCurrent(p, 2);
    frame.propertiesAnswer = true;
    frame.useEdit = true;
    frame.propertiesEdit.title = QStringLiteral("Kiel-Kanal");
    frame.propertiesEdit.description = QStringLiteral("Brunsbüttel");
    frame.propertiesEdit.openMode = 2;
    editTripProps();
    EXPECT_EQ(tripHeader.description, QStringLiteral("C  Brunsbüttel"));
    EXPECT_TRUE(samePathForTest(tripHeader.linkedPath, path(QStringLiteral("pass/"))));
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_EQ(documentLockPath(tripHeader.lockFileNo), p);

    // Cancel changes nothing; an empty trip outside the insert mode has no properties.
    tripHeader.modified = false;
    frame.propertiesAnswer = false;
    editTripProps();
    EXPECT_FALSE(tripHeader.modified);
    tripHeader.count = 0;
    frame.log.clear();
    editTripProps();
    // The whole log is compared: the command switches the menu entry off and never reaches the
    // dialog, which would have logged "props".
    EXPECT_EQ(frame.log, QStringList{QStringLiteral("propsEnabled=0")});

    // The timetable's properties from the timetable window: one undo step,
    // and the timetable window stays the active one.
    frame.active = ActiveWindow::Timetable;
    // useEdit is still on from above, so the new title reaches the timetable's header this time.
    frame.propertiesAnswer = true;
    frame.propertiesEdit.title = QStringLiteral("Fahrplan Nord");
    timetableHeader.count = 3;
    frame.log.clear();
    editTripProps();
    EXPECT_EQ(timetableHeader.title, QStringLiteral("Fahrplan Nord"));
    EXPECT_TRUE(timetableHeader.modified);
    // The exact list allows one snapshot after the dialog and nothing else; bringing the map to
    // the front would add an entry and fail.
    EXPECT_EQ(frame.log, (QStringList{QStringLiteral("props"), QStringLiteral("fpSnapshot")}));
}

// An empty trip is not printed, the entry is switched off instead. With the insert manager loaded
// and active, the inserted list is printed even though the trip is empty.
TEST_F(CloseNewTest, PrintWaypointList)
{
    tripHeader.count = 0;
    printWaypointList();
    EXPECT_EQ(frame.log, QStringList{QStringLiteral("printEnabled=0")});
    frame.log.clear();
    frame.insertManagerLoaded = true;
    frame.active = ActiveWindow::InsertTripManager;
    printWaypointList();
    EXPECT_EQ(frame.log, QStringList{QStringLiteral("printInsert")});
}

TEST_F(OpenTest, ShipTypeCheckAfterLoading)
{
    const QString p = writeTrip(QStringLiteral("s.dat"), 2);   // its ship is the empty record
    struct Case {
        const char* name;
        const char* setting;
        bool shipFile;        // a ship file that knows the trip's ship
        bool dialog;
    } cases[] = {
        {"switched off", "0", false, false},
        {"no number", "", false, false},
        {"on, ship file unreadable", "1", false, true},
        {"on, ship known", "1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the ship file of an earlier round, so that a case without one really finds none.
        QFile::remove(path(QStringLiteral("files/Ships.Fil")));
        if (c.shipFile) {
            // A default record equals the ship that the sample trip carries, so this one entry is
            // enough to make it known.
            ShipRecord known;
            writeShipFile(path(QStringLiteral("files/Ships.Fil")), {known});
        }
        // The setting is kept as text, so content that is no number has to be handled too; it
        // counts as switched off.
        shipCheckSwitch = QString::fromLatin1(c.setting);
        frame.log.clear();
        ASSERT_TRUE(loadTrip(p));
        EXPECT_EQ(frame.log.contains(QStringLiteral("shipCheck")), c.dialog);
        releaseAllDocumentLocks();
        // The locks are gone at this point, so the number is cleared as well; otherwise the next
        // load would start with a header that points to a released lock.
        tripHeader.lockFileNo = 0;
    }
}

// Waypoints are counted from 1, so with a count of 1 the name sits in element 1. This test uses no
// fixture: it fills the globals itself and needs neither a frame nor a folder.
TEST(WaypointLines, SavedLineOfATrip)
{
    tripHeader.count = 1;
    tripWaypoints.assign(3, TripWaypoint{});
    tripWaypoints[1].name = QStringLiteral("A,B");
    insertTripWaypoints.assign(2, TripWaypoint{});
    insertTripWaypoints[1].name = QStringLiteral("Ins");
    // The line separates its fields by commas, so a comma inside a name is turned into a
    // semicolon: "A,B" appears as ",A;B,".
    EXPECT_TRUE(setSavedDatP(false, 1).contains(QStringLiteral(",A;B,")));
    EXPECT_TRUE(setSavedDatP(true, 1).contains(QStringLiteral(",Ins,")));
    // An index outside the vector, here 7 with 3 elements and then -1, gives an empty line instead
    // of reading out of bounds.
    EXPECT_TRUE(setSavedDatP(false, 7).isEmpty());
    EXPECT_TRUE(setSavedDatP(false, -1).isEmpty());
    // The replacement is made in the line alone; the waypoint keeps its own name.
    EXPECT_EQ(tripWaypoints[1].name, QStringLiteral("A,B"));
}
