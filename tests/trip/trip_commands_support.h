// A recording main window for the trip command tests and a program folder
// with its numbered text settings.
#pragma once

#include "core/def_txt.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "testsupport.h"
#include "trip/document_lock.h"
#include "trip/safe_file_write.h"
#include "trip/trip_text_format.h"
#include "trip/trip_frame.h"
#include "trip/trip_peers.h"
#include "trip_test_support.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace triptest {

// The main window's part, and the other subsystems' part (installed as the
// trip peers by installPeers) recorded in one log.
class RecordingFrame : public crv::TripFrame {
public:
    // The handlers capture this frame by raw pointer and sit in the global peer table, so they
    // must be cleared before the frame is destroyed. TripCommandTest::TearDown does that by
    // assigning an empty handler set.
    void installPeers()
    {
        crv::TripPeerHandlers& p = crv::tripPeers().handlers;
        p.pushTimetableSnapshot = [this] { pushTimetableSnapshot(); };
        p.showShipTypeCheck = [this] { showShipTypeCheck(); };
        p.resetTripUndo = [this] { resetTripUndo(); };
        p.refreshDatabaseLists = [this] { refreshDatabaseLists(); };
        p.printWaypointList = [this](bool insert) { printWaypointList(insert); };
        p.saveWholeTripAsRoute = [this](int entry) { return saveWholeTripAsRoute(entry); };
        p.openTimetableForRecovery = [this](const QString& path) { return openTimetableForRecovery(path); };
        p.saveRecoveredTimetable = [this](const QString& path) { saveRecoveredTimetable(path); };
        p.saveTimetableBackup = [this](const QString& path) { return saveTimetableBackup(path); };
        p.editProperties = [this](crv::DocumentHeader& h) { return editProperties(h); };
    }

    crv::ActiveWindow active = crv::ActiveWindow::Map;
    bool tripManagerLoaded = false;
    bool insertManagerLoaded = false;
    bool timetableLoaded = false;
    bool propertiesAnswer = false;           // editProperties confirms
    crv::DocumentHeader propertiesEdit;       // what the dialog changes (title, description, openMode)
    bool useEdit = false;
    // Calls are appended in order, so a test can compare the whole list to prove that nothing else
    // ran. The map caption and the status text are kept as last values instead and leave no entry
    // here.
    QStringList log;
    QString mapCaptionText;
    QString status;

    crv::ActiveWindow activeWindow() const override { return active; }
    bool isTripManagerLoaded() const override { return tripManagerLoaded; }
    bool isInsertTripManagerLoaded() const override { return insertManagerLoaded; }
    bool isTimetableWindowLoaded() const override { return timetableLoaded; }
    void setMapCaption(const QString& c) override { mapCaptionText = c; }
    void setStatusText(const QString& t) override { status = t; }
    void bringMapToFront() override { log << QStringLiteral("mapToFront"); }
    void pushTimetableSnapshot() { log << QStringLiteral("fpSnapshot"); }
    void showShipTypeCheck() { log << QStringLiteral("shipCheck"); }
    void resetTripUndo() { log << QStringLiteral("undoReset"); }
    void refreshDatabaseLists() { log << QStringLiteral("dbLists"); }
    void arrangeStandard() override { log << QStringLiteral("arrange"); }
    void unloadTripManager(bool insert) override { log << (insert ? QStringLiteral("unloadInsertTm") : QStringLiteral("unloadTm")); }
    void printWaypointList(bool insert) { log << (insert ? QStringLiteral("printInsert") : QStringLiteral("print")); }
    // The bool is formatted as a number, so tests look for "printEnabled=0" or "printEnabled=1",
    // not for true or false.
    void setPrintEnabled(bool on) override { log << QStringLiteral("printEnabled=%1").arg(on); }
    void setPropertiesEnabled(bool on) override { log << QStringLiteral("propsEnabled=%1").arg(on); }
    void setInsertWaypointsEnabled(bool on) override { log << QStringLiteral("insertWpEnabled=%1").arg(on); }
    void setInsertFromFileEnabled(bool on) override { log << QStringLiteral("insertFromFileEnabled=%1").arg(on); }
    void setCloseEnabled(bool on) override { log << QStringLiteral("closeEnabled=%1").arg(on); }
    bool routeSaveWrites = true;             // saveWholeTripAsRoute writes the route file
    bool saveWholeTripAsRoute(int entry)
    {
        log << QStringLiteral("routeSave%1").arg(entry);
        return routeSaveWrites;
    }
    bool timetableOpens = false;             // openTimetableForRecovery succeeds
    // The path is ignored and no file is read: success depends on timetableOpens alone, which a
    // test sets before it starts the recovery.
    bool openTimetableForRecovery(const QString&)
    {
        log << QStringLiteral("fpOpen");
        return timetableOpens;
    }
    void saveRecoveredTimetable(const QString& path)
    {
        // Sets the path in the global timetable header, so a test can see which name a recovered
        // timetable ended up with.
        crv::timetableHeader.filePath = path;
        log << QStringLiteral("fpSaveAs");
    }
    bool saveTimetableBackup(const QString& path)
    {
        log << QStringLiteral("fpBackup");
        // Writes a real file, because the backup tests list the Temporary folder and expect the
        // timetable's copy in it.
        writeAll(path, "timetable");
        return true;
    }
    bool editProperties(crv::DocumentHeader& h)
    {
        log << QStringLiteral("props");
        // A refusal overwrites the title of the header it was handed before it returns false. A
        // caller that passes the live header must therefore put the title back itself.
        if (!propertiesAnswer) {
            h.title = QStringLiteral("@}\\@");
            return false;
        }
        // Without useEdit the dialog is confirmed but the header stays as it was. With it, three
        // fields are taken over; path, lock number and count are left alone.
        if (useEdit) {
            h.title = propertiesEdit.title;
            h.description = propertiesEdit.description;
            h.openMode = propertiesEdit.openMode;
        }
        return true;
    }
};

// Installs a recording frame and a program folder with numbered text
// settings (entry 20 the trips folder) for each test.
class TripCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::setProgramFolder(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("files"));
        QDir(dir.path()).mkpath(QStringLiteral("trips"));
        QDir(dir.path()).mkpath(QStringLiteral("Temporary"));
        // Builds the settings file as a count followed by fixed-width texts: indices 0 to 19 have
        // width 2 and 20 to 41 have width 500. That makes 20 + 22 = 42 entries, which must match
        // the count written first. The folder entries need the wide slots.
        crv::RecordWriter w;
        w.int16(42);
        for (int i = 0; i < 20; ++i)
            w.fixedText(QString(), 2);
        for (int i = 20; i < 42; ++i)
            w.fixedText(QString(), 500);
        writeAll(QDir(dir.path()).filePath(QStringLiteral("files/DefTxt.fil")), w.data());
        // Filled in after the blank file has been written, and with a folder that was created
        // above, so commands that fall back to the trips folder find one that exists.
        crv::setDefTxt(crv::DefTxtEntry::TripFolder, path(QStringLiteral("trips")));
        crv::setTripFrame(&frame);
        frame.installPeers();
    }
    // Frame pointer, peer handlers, fault hook and locks are global and would outlive this
    // fixture. A fault hook left in place would break the saves of later tests. A derived fixture
    // that overrides this does its own clean-up first and then calls it.
    void TearDown() override
    {
        crv::setTripFrame(nullptr);
        crv::tripPeers().handlers = {};
        crv::setSafeWriteFaultHook({});
        crv::releaseAllDocumentLocks();
    }
    // Relative names may contain subfolders, but those must exist before a file is written there;
    // SetUp makes files, trips and Temporary.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // A trip file of n waypoints written directly.
    QString writeTrip(const QString& name, int n, uint32_t seed = 1)
    {
        // The text is formatted and written without the save command, so no lock is taken and the
        // current trip and the recent list stay untouched.
        crv::DocumentHeader h = sampleHeader(n);
        std::vector<crv::TripWaypoint> w = sampleWaypoints(n, seed, false);
        const QString p = path(name);
        writeAll(p, crv::formatTripText(h, w, {}, {}, {}));
        return p;
    }
    // Makes the current trip an opened trip of that file.
    void openAsCurrent(const QString& p, int n)
    {
        // Replaces the header without releasing a lock it may hold. Tests that call this in a loop
        // therefore release the locks at the end of each round.
        crv::tripHeader = sampleHeader(n);
        crv::tripHeader.filePath = p;
        crv::tripHeader.lockFileNo = crv::lockDocumentFile(p);
        // Uses seed 2, while writeTrip defaults to 1, so the trip in memory is not simply read
        // back from the file.
        crv::tripWaypoints = sampleWaypoints(n, 2, false);
        // Leaves spare elements behind the waypoints: for n = 3 the vector has 6 elements, while
        // the header's count still comes from sampleHeader(3).
        crv::tripWaypoints.resize(size_t(n) + 3);
    }

    QTemporaryDir dir;
    RecordingFrame frame;
};

}  // namespace triptest

namespace triptest {
// Compares spellings without looking at the disk. Cleaning drops "." parts and a trailing slash,
// so "pass/" equals "pass", and letter case is ignored.
inline bool samePathForTest(const QString& a, const QString& b)
{
    return QDir::cleanPath(crv::nativeToInternal(a)).compare(QDir::cleanPath(crv::nativeToInternal(b)),
                                                             Qt::CaseInsensitive) == 0;
}
}  // namespace triptest
