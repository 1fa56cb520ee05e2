// The open, save and save-as commands with the scripted user and a failure
// injected at each stage of the safe write; the new and update commands'
// cancels; the trip's linked timetable.
#include "core/def_txt.h"
#include "core/failure.h"
#include "core/file_command_state.h"
#include "core/file_io.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "testsupport.h"
#include "timetable/timetable_commands.h"
#include "timetable/timetable_document.h"
#include "timetable/timetable_windows.h"
#include "trip/document_lock.h"
#include "trip/timetable_undo.h"
#include "trip/trip_peers.h"
#include "timetable_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;
using crvtest::script;

namespace {

// A file that cannot be opened gives the same empty array as an empty one, so a comparison is only
// worth something against bytes read after a save known to have succeeded.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The commands under test take little or nothing as arguments: they work on global headers, legs
// and settings, and they talk to the user through the script. Each test therefore sets the
// globals, queues the answers in the order they will be asked for, runs the command, and then
// reads the globals and the recorded calls. What a test leaves behind would reach the next one,
// hence the resets in TearDown.
class TimetableCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installTimetableSnapshots();
    }
    void TearDown() override
    {
        // The hook is global and may throw. An ASSERT that fails returns from the test body at
        // once and can skip the test's own reset, so it is removed here as well.
        setSafeWriteFaultHook({});
        // TearDown runs before the fixture's members are destroyed, so the locks are let go while
        // the program folder still exists.
        releaseAllDocumentLocks();
        // The wizard callbacks capture locals of the test body by reference. Those are gone by
        // now, and a callback left installed would write through dangling references.
        timetableWindows() = TimetableWindows{};
        tripPeers().handlers = {};
        clearTimetableUndo();
    }
    QString path(const QString& name) const { return folder.path(name); }

    // An open, unsaved timetable of n ports.
    static void makeTimetable(int n)
    {
        // A fresh header also forgets the lock number without releasing that lock, so a test that
        // saved before must release the lock itself if it matters.
        timetableHeader = DocumentHeader{};
        timetableHeader.count = int16_t(n);
        timetableHeader.title = QStringLiteral("Plan");
        // Legs count from 1 and record 0 is only a filler: n = 3 gives four records, of which 1 to
        // 3 are ports.
        timetableLegs.assign(size_t(n) + 1, ScheduleLeg{});
        for (int i = 1; i <= n; ++i) {
            timetableLegs[size_t(i)].portNumber = int16_t(i);
            timetableLegs[size_t(i)].portName = QStringLiteral("Port %1").arg(i);
            // Each leg gets its own length, 10, 20, 30 and so on, so that records swapped or
            // shifted by a save and reload would show in a comparison.
            timetableLegs[size_t(i)].legDist = float(i * 10);
        }
        timetableHeader.modified = true;
    }

    timetabletest::ProgramFolder folder;
};

}  // namespace

TEST_F(TimetableCommandTest, SaveLocksAndOpenReadsItBack)
{
    makeTimetable(3);
    fuelTableHeader.count = 0;
    generatorOptions.mode = 3;
    const QString p = path(QStringLiteral("Timetables/a.FPL"));
    timetableHeader.filePath = p;
    ASSERT_TRUE(saveTimetable());
    EXPECT_FALSE(timetableHeader.modified);
    EXPECT_TRUE(isDocumentLockHeld(timetableHeader.lockFileNo));
    EXPECT_TRUE(isFileLockedByOther(p) || isDocumentLockHeld(timetableHeader.lockFileNo));
    // Copies record 0 and the three ports. The later comparison takes the same four records, so
    // spare ones at the end of the reloaded vector would not matter.
    const std::vector<ScheduleLeg> saved(timetableLegs.begin(), timetableLegs.begin() + 4);

    // A value unlike the saved 3, so that finding 3 after the open proves it was read from the
    // file and not merely left in memory.
    generatorOptions.mode = 9;
    timetableHeader.modified = false;
    // The file is reopened while this document still holds its lock. The open has to succeed all
    // the same, and must end with a lock held.
    EXPECT_EQ(openTimetable(p), TimetableOpenResult::Opened);
    EXPECT_EQ(timetableHeader.count, 3);
    EXPECT_EQ(std::vector<ScheduleLeg>(timetableLegs.begin(), timetableLegs.begin() + 4), saved);
    EXPECT_EQ(generatorOptions.mode, 3);   // the file's fuel part
    EXPECT_EQ(timetableHeader.filePath, p);
    EXPECT_TRUE(isDocumentLockHeld(timetableHeader.lockFileNo));
    EXPECT_EQ(recentTimetables.paths[0], p);
}

TEST_F(TimetableCommandTest, AFailedWriteKeepsFileLockAndFlags)
{
    makeTimetable(2);
    const QString p = path(QStringLiteral("Timetables/b.FPL"));
    timetableHeader.filePath = p;
    ASSERT_TRUE(saveTimetable());
    // The reference is taken after a good save: these bytes and this lock number must outlast
    // every failure below.
    const QByteArray before = fileBytes(p);
    const uint8_t lock = timetableHeader.lockFileNo;
    for (SafeWriteStage stage : {SafeWriteStage::TempCreated, SafeWriteStage::HalfWritten, SafeWriteStage::Written,
                                 SafeWriteStage::Flushed, SafeWriteStage::BeforeRename}) {
        SCOPED_TRACE(int(stage));
        // Drops the calls and answers of the previous stage, so each pass starts with an empty
        // script.
        script().clear();
        // Makes the new content differ from the file on disk; otherwise a write that went through
        // by mistake would leave the same bytes and pass unnoticed.
        timetableLegs[1].portName = QStringLiteral("changed");
        timetableHeader.modified = true;
        // Throws at the chosen stage only and lets the others pass, so the real write runs up to
        // that point. With HalfWritten, for instance, the call for TempCreated returns normally.
        setSafeWriteFaultHook([stage](SafeWriteStage s) {
            if (s == stage)
                throw Failure(FailureNo::DiskFull, QStringLiteral("disk full"));
        });
        script().push(2);   // the error report: give up
        EXPECT_FALSE(saveTimetable());
        setSafeWriteFaultHook({});
        EXPECT_EQ(fileBytes(p), before);
        EXPECT_TRUE(timetableHeader.modified);
        EXPECT_EQ(timetableHeader.lockFileNo, lock);
        EXPECT_TRUE(isDocumentLockHeld(lock));
        // Only b.FPL may remain in the folder: the temporary file has to be removed whichever
        // stage failed.
        EXPECT_EQ(QDir(path(QStringLiteral("Timetables"))).entryList(QDir::Files).size(), 1);
    }
}

TEST_F(TimetableCommandTest, ADamagedFileLeavesNoTimetableLockOrRecentEntry)
{
    const QString p = path(QStringLiteral("bad.FPL"));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The 23 characters of the signature are padded with blanks to 30, then four bytes follow and
    // the file ends. The beginning looks right, so the failure comes from what follows it.
    f.write(QByteArray("MERIDIANSCRIBER v41 BIN").leftJustified(30, ' ') + QByteArray("\xff\xff\x05\x00", 4));
    f.close();
    // These two stand for the user's state before the open. A load that wrote to the globals as it
    // read would have changed them by the time it failed.
    generatorOptions.mode = 5;
    currentShip.name = QStringLiteral("Mine");
    EXPECT_EQ(openTimetable(p), TimetableOpenResult::Failed);
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].title, resText(3599));
    EXPECT_TRUE(script().calls()[0].prompt.contains(resText(3615)));
    // A count of -1 means that no timetable is open, and lock number 0 that no lock is held.
    EXPECT_EQ(timetableHeader.count, -1);
    EXPECT_EQ(timetableHeader.lockFileNo, 0);
    EXPECT_FALSE(isFileLockedByOther(p));
    EXPECT_TRUE(recentTimetables.paths[0].isEmpty());
    EXPECT_EQ(generatorOptions.mode, 5);
    EXPECT_EQ(currentShip.name, QStringLiteral("Mine"));
}

TEST_F(TimetableCommandTest, TheLinkedOpenFallsBackToTheDialogAndAsksOnlyAfterAnOpen)
{
    tripHeader.count = 3;
    tripHeader.linkedPath = path(QStringLiteral("missing.FPL"));
    // An empty variant answers a file dialog as Cancel does.
    script().push(std::monostate{});   // the open dialog: cancelled
    openLinkedTimetable();
    // The dialog is the only call: a linked file that does not exist brings no message of its own,
    // and after the cancel no question about the link follows.
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].kind, ScriptedInteraction::Kind::OpenFile);
    EXPECT_EQ(timetableHeader.openMode, 0.f);
    EXPECT_EQ(timetableHeader.count, -1);

    // Opened from the dialog another file than the trip names: the question.
    makeTimetable(2);
    const QString other = path(QStringLiteral("Timetables/other.FPL"));
    timetableHeader.filePath = other;
    ASSERT_TRUE(saveTimetable());
    // The save left the file locked. Releasing it lets the dialog's open start from a file nobody
    // holds.
    releaseDocumentLock(timetableHeader.lockFileNo);
    timetableHeader.modified = false;
    script().clear();
    // Answers are used up in order: the path goes to the file dialog, the 0 to the question
    // whether the trip should link to the opened file.
    script().pushAll({QString(other), 0});
    openLinkedTimetable();
    ASSERT_EQ(script().calls().size(), 2u);
    EXPECT_EQ(script().calls()[1].kind, ScriptedInteraction::Kind::Message);
    EXPECT_EQ(tripHeader.linkedPath, other);
    // The link is stored in the trip, so changing it makes the trip unsaved.
    EXPECT_TRUE(tripHeader.modified);
}

TEST_F(TimetableCommandTest, NewTimetableWhoseSaveIsCancelledStaysUnsavedAndTheTripKeepsItsLink)
{
    tripHeader.count = 3;
    tripHeader.filePath = QStringLiteral("/trips/nord.fahrt.dat");
    tripHeader.linkedPath = QStringLiteral("/old/link.FPL");
    tripWaypoints.assign(4, TripWaypoint{});
    for (int i = 1; i <= 3; ++i) {
        // Only destination points become ports. The sea waypoint in the middle is passed over,
        // which is why three waypoints give the two ports expected below.
        tripWaypoints[size_t(i)].kind = i == 2 ? SeaWaypoint : DestinationPoint;
        tripWaypoints[size_t(i)].lon = float(i);
        tripWaypoints[size_t(i)].speed = 12;
    }
    // Answers the properties window as confirmed; the command then goes on to the wizard and the
    // save dialog.
    tripPeers().handlers.editProperties = [](DocumentHeader&) { return true; };
    bool wizard = false;
    timetableWindows().runLegWizard = [&] { wizard = true; };
    script().push(std::monostate{});   // the save dialog: cancelled
    newTimetable();
    EXPECT_TRUE(wizard);
    EXPECT_EQ(currentLeg, 1);
    EXPECT_EQ(timetableHeader.count, 2);
    EXPECT_TRUE(timetableHeader.filePath.isEmpty());
    EXPECT_TRUE(timetableHeader.modified);
    EXPECT_TRUE(tripHeader.modified);
    // The two links are set at different times. The timetable points to its trip as soon as it is
    // built, but the trip keeps its old link until the timetable has a file, so a cancelled save
    // leaves it no path to a file that was never written.
    EXPECT_EQ(tripHeader.linkedPath, QStringLiteral("/old/link.FPL"));
    EXPECT_EQ(timetableHeader.linkedPath, QStringLiteral("/trips/nord.fahrt.dat"));
    const auto& calls = script().calls();
    ASSERT_FALSE(calls.empty());
    // Only the last extension is replaced: nord.fahrt.dat becomes nord.fahrt.FPL, not nord.FPL.
    EXPECT_EQ(calls.back().fileRequest.fileName, QStringLiteral("nord.fahrt.FPL"));
}

// Where Qt's file dialog would open: the request's folder and name as it
// joins them, made absolute.
QString dialogStart(const FileDialogRequest& r)
{
    // QDir::filePath returns an absolute file name unchanged and ignores the folder, so a request
    // that puts a whole path in its name is resolved here as well.
    return QFileInfo(QDir(r.directory).filePath(r.fileName)).absoluteFilePath();
}

TEST_F(TimetableCommandTest, TheSaveDialogOpensInTheTimetablesFolder)
{
    // The delivered setting names the folder with a "\\" after the program
    // folder's macro.
    setDefTxt(DefTxtEntry::TimetableFolder, QStringLiteral("$$(AppPathTD)$$\\Timetables"));
    const QString timetables = QFileInfo(path(QStringLiteral("Timetables"))).absoluteFilePath();
    {
        SCOPED_TRACE("a new timetable");
        tripHeader.count = 3;
        tripHeader.filePath = QStringLiteral("/trips/kiel.dat");
        tripWaypoints.assign(4, TripWaypoint{});
        for (int i = 1; i <= 3; ++i) {
            tripWaypoints[size_t(i)].kind = DestinationPoint;
            tripWaypoints[size_t(i)].lon = float(i);
            tripWaypoints[size_t(i)].speed = 12;
        }
        tripPeers().handlers.editProperties = [](DocumentHeader&) { return true; };
        timetableWindows().runLegWizard = [] {};
        script().push(std::monostate{});   // the save dialog: cancelled
        newTimetable();
        const auto& calls = script().calls();
        ASSERT_FALSE(calls.empty());
        ASSERT_EQ(calls.back().kind, ScriptedInteraction::Kind::SaveFile);
        const FileDialogRequest& r = calls.back().fileRequest;
        // Outside Windows a backslash is an ordinary character in a file name, so one left in the
        // setting would name a folder that does not exist.
        EXPECT_FALSE(r.directory.contains(QLatin1Char('\\'))) << r.directory.toStdString();
        EXPECT_EQ(dialogStart(r).toStdString(), (timetables + QStringLiteral("/kiel.FPL")).toStdString());
        // The cancelled save left an unsaved timetable open; it is closed before the second case
        // sets up its own.
        clearTimetable();
    }
    {
        SCOPED_TRACE("a restored backup copy");
        makeTimetable(2);
        // A backup copy must not be proposed under its own path: the "~$" goes from the name and
        // the Temporary folder from the path, which leaves kiel.FPL in the program folder.
        timetableHeader.filePath = path(QStringLiteral("Temporary/~$kiel.FPL"));
        script().clear();
        script().push(std::monostate{});
        EXPECT_EQ(saveTimetableAs(), SaveAsResult::Cancelled);
        ASSERT_EQ(script().calls().size(), 1u);
        const FileDialogRequest& r = script().calls()[0].fileRequest;
        EXPECT_EQ(dialogStart(r).toStdString(),
                  (QFileInfo(folder.dir.path()).absoluteFilePath() + QStringLiteral("/kiel.FPL")).toStdString());
        EXPECT_FALSE((r.directory + r.fileName).contains(QLatin1Char('\\')));
    }
}

TEST_F(TimetableCommandTest, ProposedPaths)
{
    // The dot in the folder a.b is not taken for an extension, and backslashes in the result
    // become slashes.
    EXPECT_EQ(proposedTimetablePath(QStringLiteral("C:\\a.b\\nord.fahrt.dat"), QStringLiteral("D:\\fp")),
              QStringLiteral("D:/fp/nord.fahrt.FPL"));
    // A name without an extension gets none added, and a folder already ending in a separator does
    // not get a second one.
    EXPECT_EQ(proposedTimetablePath(QStringLiteral("C:\\a.b\\nord"), QStringLiteral("D:\\fp\\")),
              QStringLiteral("D:/fp/nord"));
    // Without a trip path only the folder remains, with its closing slash and an empty name.
    EXPECT_EQ(proposedTimetablePath(QString(), QStringLiteral("D:\\fp")), QStringLiteral("D:/fp/"));
    EXPECT_EQ(proposedTimetablePath(QStringLiteral("/t/kiel.dat"), QStringLiteral("/p/Timetables")),
              QStringLiteral("/p/Timetables/kiel.FPL"));
}

TEST_F(TimetableCommandTest, UpdateCancelledWithoutATripRemovesItsSnapshot)
{
    makeTimetable(3);
    tripHeader.count = -1;
    // Compared with the count before the command rather than with zero, so the check does not
    // depend on snapshots already there.
    const int before = fpUndoFiles().count();
    script().push(2);
    updateTimetableFromTrip();
    EXPECT_EQ(fpUndoFiles().count(), before);
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(timetableHeader.count, 3);
}

TEST_F(TimetableCommandTest, TheUpdateQuestionNamesTheTripAsWritten)
{
    // The question is rich text: braces and an ampersand in the trip's file
    // name come out as written.
    makeTimetable(3);
    tripHeader.count = -1;
    timetableHeader.linkedPath = QStringLiteral("/x/Nord {A3} & Co.dat");
    script().push(2);
    updateTimetableFromTrip();
    ASSERT_EQ(script().calls().size(), 1u);
    // The prompt is only a fragment of RTF, so the opening and closing frames make it a whole
    // document before it is converted. Braces group text in RTF; unescaped, those around A3 would
    // vanish from the plain text.
    const QString shown = rtfToPlainText(getRtfFrame(-1) + script().calls()[0].prompt + getRtfFrame(0));
    EXPECT_TRUE(shown.contains(QStringLiteral("Nord {A3} & Co.dat"))) << shown.toStdString();
    EXPECT_EQ(timetableHeader.count, 3);
}

TEST_F(TimetableCommandTest, MenuStates)
{
    // A trip without waypoints offers neither a new timetable nor the linked one, although a link
    // is set.
    tripHeader.count = 0;
    tripHeader.linkedPath = QStringLiteral("x");
    TimetableMenuState s = timetableMenuState(false, false, TimetableView::Table);
    EXPECT_FALSE(s.create);
    EXPECT_FALSE(s.openLinked);
    EXPECT_FALSE(s.documentItems);
    EXPECT_FALSE(s.properties);
    tripHeader.count = 2;
    makeTimetable(1);
    s = timetableMenuState(true, false, TimetableView::Graphic);
    EXPECT_TRUE(s.openLinked);
    EXPECT_FALSE(s.update);   // one port only
    EXPECT_TRUE(s.documentItems);
    EXPECT_FALSE(s.exportTimetable);
    // Export depends on the view: the same document that refuses it in the graphic view allows it
    // in the view with the code "s".
    EXPECT_TRUE(timetableMenuState(true, false, timetableViewFromCode(QStringLiteral("s"))).exportTimetable);
}

TEST_F(TimetableCommandTest, UpdateCarriesTheUsersTimesByPortName)
{
    // The old timetable: Hamburg, Rotterdam, Lisboa with their dates.
    makeTimetable(3);
    const char* oldNames[] = {"", "Hamburg", "Rotterdam", "Lisboa"};
    for (int i = 1; i <= 3; ++i) {
        timetableLegs[size_t(i)].portName = QString::fromLatin1(oldNames[i]);
        // Departure days become 11, 12, 13 and arrival days 21, 22, 23, so each carried date shows
        // which old port it came from.
        timetableLegs[size_t(i)].depDay = int16_t(10 + i);
        timetableLegs[size_t(i)].arrDay = int16_t(20 + i);
        timetableLegs[size_t(i)].calculated = -1;
        // A figure the new route would not give, so finding it after the update would mean an old
        // computed value was carried over.
        timetableLegs[size_t(i)].sailHours = 99;
    }
    // The trip now calls at Antwerp between Hamburg and Rotterdam.
    const char* names[] = {"", "Hamburg", "Antwerpen", "Rotterdam", "Lisboa"};
    tripHeader.count = 4;
    tripHeader.filePath = path(QStringLiteral("trip.dat"));
    tripWaypoints.assign(5, TripWaypoint{});
    for (int i = 1; i <= 4; ++i) {
        tripWaypoints[size_t(i)].kind = DestinationPoint;
        tripWaypoints[size_t(i)].name = QString::fromLatin1(names[i]);
        tripWaypoints[size_t(i)].lon = float(i);
        tripWaypoints[size_t(i)].speed = 12;
    }
    int wizardRuns = 0;
    timetableWindows().runLegWizard = [&] { ++wizardRuns; };
    script().push(0);   // take the current trip
    updateTimetableFromTrip();
    EXPECT_EQ(wizardRuns, 1);
    ASSERT_EQ(timetableHeader.count, 4);
    EXPECT_EQ(timetableLegs[1].depDay, 11);   // Hamburg
    EXPECT_EQ(timetableLegs[2].depDay, 0);    // Antwerpen: new, built values
    // Matched by name, not by position: Rotterdam moves from record 2 to 3 and keeps its day 12.
    // By position, record 3 would have received Lisboa's 13.
    EXPECT_EQ(timetableLegs[3].depDay, 12);   // Rotterdam
    EXPECT_EQ(timetableLegs[4].arrDay, 23);   // Lisboa, the last record: times carried...
    EXPECT_EQ(timetableLegs[4].sailHours, 0.f);   // ...but not its computed values
    EXPECT_EQ(timetableLegs[4].calculated, 0);
    EXPECT_TRUE(timetableHeader.modified);
    EXPECT_EQ(timetableHeader.linkedPath, tripHeader.filePath);

    // Cancelled in the wizard: everything as before the update.
    const std::vector<ScheduleLeg> before(timetableLegs.begin(), timetableLegs.begin() + 5);
    const DocumentHeader header = timetableHeader;
    // Another port name makes the rebuilt timetable differ from the present one, so an incomplete
    // restore would show.
    tripWaypoints[2].name = QStringLiteral("Gent");
    // The wizard reports a cancel by setting the count to -1; the update must then bring back both
    // the header and the legs.
    timetableWindows().runLegWizard = [] { timetableHeader.count = -1; };
    script().push(0);
    updateTimetableFromTrip();
    EXPECT_EQ(timetableHeader, header);
    EXPECT_EQ(std::vector<ScheduleLeg>(timetableLegs.begin(), timetableLegs.begin() + 5), before);
    EXPECT_FALSE(actionCancelled);
}

TEST_F(TimetableCommandTest, AnUnsavedFuelTableIsAskedAboutBeforeAnotherTimetableOpens)
{
    makeTimetable(3);
    const QString p = path(QStringLiteral("Timetables/fuel.FPL"));
    timetableHeader.filePath = p;
    fuelTableHeader.count = 3;
    // Rows count from 1 like the legs, so three ports need four rows.
    fuelRows.assign(4, FuelRow{});
    ASSERT_TRUE(saveTimetable());
    fuelTableHeader.modified = true;   // a port renamed in the fuel table, the timetable itself unchanged
    // The save has just cleared the timetable's own flag, so the answer can only come from the
    // fuel table.
    EXPECT_TRUE(timetableChangesUnsaved());
    script().clear();
    script().push(2);   // Cancel
    // A cancel at the question is reported as Stopped, apart from Failed, and leaves the fuel
    // table and its flag as they were.
    EXPECT_EQ(openTimetable(p), TimetableOpenResult::Stopped);
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].kind, ScriptedInteraction::Kind::Message);
    EXPECT_TRUE(fuelTableHeader.modified);
    EXPECT_EQ(fuelTableHeader.count, 3);
    fuelTableHeader.count = -1;   // a closed fuel table's flag counts no more
    EXPECT_FALSE(timetableChangesUnsaved());
}

#include "core/vb_dates.h"

// An update that keeps a computed leg across the date line keeps its crossing
// time too: a leg still marked computed never shows a crossing at the zero
// date.
TEST_F(TimetableCommandTest, UpdateKeepsTheDateLineCrossingOfAnUnchangedLeg)
{
    makeTimetable(2);
    timetableLegs[1].portName = QStringLiteral("Eastport");
    timetableLegs[2].portName = QStringLiteral("Westport");
    tripHeader.count = 2;
    tripHeader.filePath = path(QStringLiteral("pacific.dat"));
    tripWaypoints.assign(3, TripWaypoint{});
    tripWaypoints[1].name = QStringLiteral("Eastport");
    tripWaypoints[1].lon = 170;    // west-positive: 170 W
    tripWaypoints[1].lat = 20;
    tripWaypoints[2].name = QStringLiteral("Westport");
    // From 170 W to 170 E the short way is 20 degrees across the date line, not 340 the other way
    // round, so this leg must get a crossing.
    tripWaypoints[2].lon = -170;   // 170 E
    tripWaypoints[2].lat = 20;
    for (int i = 1; i <= 2; ++i) {
        tripWaypoints[size_t(i)].kind = DestinationPoint;
        tripWaypoints[size_t(i)].speed = 12;
    }
    timetableWindows().runLegWizard = [] {};
    script().push(0);
    // The first update gives the legs the values built from this trip, so the second one finds leg
    // 1 unchanged and may keep what was computed for it.
    updateTimetableFromTrip();
    ASSERT_EQ(timetableHeader.count, 2);
    ASSERT_NE(timetableLegs[1].dateLineDist, 0);

    // The leg computed, its crossing stored; then the same trip again.
    ScheduleLeg& leg = timetableLegs[1];
    leg.depYear = 2024, leg.depMonth = 6, leg.depDay = 1, leg.depHour = 8;
    leg.arrYear = 2024, leg.arrMonth = 6, leg.arrDay = 3, leg.arrHour = 10;
    // Agrees with the dates: from 1 June 08:00 to 3 June 10:00 is 50 hours.
    leg.sailHours = 50;
    leg.meanSpeed = 12;
    leg.calculated = -1;
    // Day number plus fraction of a day, 2 June 04:30, which lies between departure and arrival.
    const double crossing = dateSerial(2024, 6, 2) + timeSerial(4, 30, 0);
    leg.dateLineTime = crossing;
    script().push(0);
    updateTimetableFromTrip();
    ASSERT_EQ(timetableHeader.count, 2);
    EXPECT_NE(timetableLegs[1].calculated, 0);
    // An exact comparison is right here, as the stored time has to be kept and not computed again.
    EXPECT_EQ(timetableLegs[1].dateLineTime, crossing);
}
