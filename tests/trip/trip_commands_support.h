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
#include "trip_test_support.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace triptest {

class RecordingFrame : public crv::TripFrame {
public:
    crv::ActiveWindow active = crv::ActiveWindow::Map;
    bool tripManagerLoaded = false;
    bool insertManagerLoaded = false;
    bool timetableLoaded = false;
    bool propertiesAnswer = false;           // editProperties confirms
    crv::DocumentHeader propertiesEdit;       // what the dialog changes (title, description, openMode)
    bool useEdit = false;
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
    void pushTimetableSnapshot() override { log << QStringLiteral("fpSnapshot"); }
    void showShipTypeCheck() override { log << QStringLiteral("shipCheck"); }
    void resetTripUndo() override { log << QStringLiteral("undoReset"); }
    void refreshDatabaseLists() override { log << QStringLiteral("dbLists"); }
    void arrangeStandard() override { log << QStringLiteral("arrange"); }
    void reloadTripManager() override { log << QStringLiteral("tmReload"); }
    void unloadTripManager(bool insert) override { log << (insert ? QStringLiteral("unloadInsertTm") : QStringLiteral("unloadTm")); }
    void printWaypointList(bool insert) override { log << (insert ? QStringLiteral("printInsert") : QStringLiteral("print")); }
    void setPrintEnabled(bool on) override { log << QStringLiteral("printEnabled=%1").arg(on); }
    void setPropertiesEnabled(bool on) override { log << QStringLiteral("propsEnabled=%1").arg(on); }
    bool routeSaveWrites = true;             // saveWholeTripAsRoute writes the route file
    bool saveWholeTripAsRoute(int entry) override
    {
        log << QStringLiteral("routeSave%1").arg(entry);
        return routeSaveWrites;
    }
    bool timetableOpens = false;             // openTimetableForRecovery succeeds
    bool openTimetableForRecovery(const QString&) override
    {
        log << QStringLiteral("fpOpen");
        return timetableOpens;
    }
    void saveTimetableAs() override { log << QStringLiteral("fpSaveAs"); }
    bool saveTimetableBackup(const QString& path) override
    {
        log << QStringLiteral("fpBackup");
        writeAll(path, "timetable");
        return true;
    }
    bool editProperties(crv::DocumentHeader& h) override
    {
        log << QStringLiteral("props");
        if (!propertiesAnswer) {
            h.title = QStringLiteral("@}\\@");
            return false;
        }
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
        crv::RecordWriter w;
        w.int16(42);
        for (int i = 0; i < 20; ++i)
            w.fixedText(QString(), 2);
        for (int i = 20; i < 42; ++i)
            w.fixedText(QString(), 500);
        writeAll(QDir(dir.path()).filePath(QStringLiteral("files/DefTxt.fil")), w.data());
        crv::setDefTxt(crv::DefTxtEntry::TripFolder, path(QStringLiteral("trips")));
        crv::setTripFrame(&frame);
    }
    void TearDown() override
    {
        crv::setTripFrame(nullptr);
        crv::setSafeWriteFaultHook({});
        crv::releaseAllDocumentLocks();
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // A trip file of n waypoints written directly.
    QString writeTrip(const QString& name, int n, uint32_t seed = 1)
    {
        crv::DocumentHeader h = sampleHeader(n);
        std::vector<crv::TripWaypoint> w = sampleWaypoints(n, seed, false);
        const QString p = path(name);
        writeAll(p, crv::formatTripText(h, w, {}, {}, {}));
        return p;
    }
    // Makes the current trip an opened trip of that file.
    void openAsCurrent(const QString& p, int n)
    {
        crv::tripHeader = sampleHeader(n);
        crv::tripHeader.filePath = p;
        crv::tripHeader.lockFileNo = crv::lockDocumentFile(p);
        crv::tripWaypoints = sampleWaypoints(n, 2, false);
        crv::tripWaypoints.resize(size_t(n) + 3);
    }

    QTemporaryDir dir;
    RecordingFrame frame;
};

}  // namespace triptest

namespace triptest {
inline bool samePathForTest(const QString& a, const QString& b)
{
    return QDir::cleanPath(crv::nativeToInternal(a)).compare(QDir::cleanPath(crv::nativeToInternal(b)),
                                                             Qt::CaseInsensitive) == 0;
}
}  // namespace triptest
