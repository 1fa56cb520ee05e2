// A run that ends abnormally leaves the backup its own tick wrote; the next
// start offers it, whatever the trip's file is called and whatever its texts
// hold, and proposes the trip's own name again.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/scripted_interaction.h"
#include "trip/document_lock.h"
#include "trip/trip_backup.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <vector>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

class RecoveryTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The settings name the trips folder.
        QDir(home.path()).mkpath(QStringLiteral("trips"));
        std::vector<QString> entries(42);
        entries[size_t(DefTxtEntry::TripFolder)] = homeFile(QStringLiteral("trips"));
        writeDefTxtFile(defTxtPath(), entries);
    }
    void TearDown() override
    {
        setBackupClock({});
        FrameTest::TearDown();
    }
    // The program's own backup tick, due by its clock (ten minutes after
    // midnight: five minutes after the start's time 0).
    void backupTick(MDI1& f)
    {
        setBackupClock([] { return 600.0; });
        auto* timer = f.findChild<QTimer*>(QStringLiteral("tmBackupSavings"));
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isActive());
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    }
    // The run ends abnormally: no exit, every file stays as it is, what the
    // process held (its locks, what it knew of its files) goes.
    void crash()
    {
        frame.reset();
        releaseAllDocumentLocks();
        resetFileCommandState();
    }
    QStringList temporary() const
    {
        return QDir(homeFile(QStringLiteral("Temporary"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

}  // namespace

TEST_F(RecoveryTest, TheTicksCopyOfATripOfAnyNameAndTextIsOfferedAtTheNextStart)
{
    struct Case {
        const char* file;
        const char* port;   // a name outside cp1252 makes the file UTF-8
    } cases[] = {
        {"Bosporus", "Rumeli Kavağı"},
        {"Reise.txt", "Gdańsk"},
        {"Route~2.dat", "Kiel"},   // "~2" is the trip's own
        {"Ostsee.dat", "Kiel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString name = QString::fromUtf8(c.file);
        const QString trip = homeFile(QStringLiteral("trips/") + name);
        ASSERT_NO_FATAL_FAILURE(crvtest::writePortToPortTrip(trip, QStringLiteral("Reise"), {c.port, -29.0f, 41.2f},
                                                    {"Istanbul", -28.97f, 41.0f}));
        MDI1& f = start();
        script().clear();
        script().push(trip);
        f.action(QStringLiteral("mnuFileTrpOpen"))->trigger();
        ASSERT_EQ(tripHeader.count, 2);
        ASSERT_NO_FATAL_FAILURE(backupTick(f));
        ASSERT_EQ(temporary().size(), 1) << temporary().join(QLatin1Char(' ')).toStdString();
        const QString copy = temporary()[0];
        crash();

        script().clear();
        script().push(0);                  // Yes, recover it
        script().push(std::monostate{});   // the Save As that follows is cancelled
        MDI1& again = start();
        const auto& calls = script().calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_TRUE(calls[0].request.text.contains(QStringLiteral("Sicherheitskopie des Trips")));
        EXPECT_TRUE(calls[0].request.text.contains(copy));
        EXPECT_EQ(calls[1].fileRequest.fileName, name);   // the trip's own name, in the trips folder
        ASSERT_EQ(tripHeader.count, 2);
        EXPECT_EQ(tripWaypoints[1].name.trimmed(), QString::fromUtf8(c.port));
        EXPECT_TRUE(tripHeader.modified);
        EXPECT_TRUE(temporary().isEmpty());
        // The title bar names no copy (it is gone), but the name the trip is
        // proposed under.
        for (const QString& title : {again.childWindow(QStringLiteral("main"))->windowTitle(), again.windowTitle(),
                                     again.action(QStringLiteral("mnuFenstK"))->text()}) {
            EXPECT_FALSE(title.contains(QStringLiteral("Temporary"))) << title.toStdString();
            EXPECT_FALSE(title.contains(QStringLiteral("~$"))) << title.toStdString();
        }
        EXPECT_EQ(getFileName(again.childWindow(QStringLiteral("main"))->windowTitle()), name);
        tripHeader.modified = false;
        crash();
    }
}

// A trip's copy goes when the trip is saved or closed: after a crash later
// in the run the next start offers no copy of it. The copy of a trip saved
// after its tick used to stay in the folder until the next due tick, so that
// a crash before that tick had the older copy offered over the newer file,
// and a click on Ja proposed to save it over that file.
TEST_F(RecoveryTest, ASavedOrClosedTripLeavesNoCopyForTheNextStart)
{
    const QString a = homeFile(QStringLiteral("trips/Ostsee.dat"));
    const QString b = homeFile(QStringLiteral("trips/Nordsee.dat"));
    ASSERT_NO_FATAL_FAILURE(
        crvtest::writePortToPortTrip(a, QStringLiteral("Ostsee"), {"Kiel", -10.15f, 54.33f}, {"Gedser", -11.93f, 54.57f}));
    ASSERT_NO_FATAL_FAILURE(crvtest::writePortToPortTrip(b, QStringLiteral("Nordsee"), {"Cuxhaven", -8.7f, 53.87f},
                                                         {"Helgoland", -7.89f, 54.18f}));
    const struct Way {
        const char* name;
        const char* item;
        int saveQuestion;   // the answer to the save question: 0 Ja, 1 Nein, -1 none asked
    } ways[] = {
        {"saved", "mnuFileTrpsave", -1},
        {"closed without saving", "mnufileClose", 1},
        {"another trip opened, the changes saved", "mnuFileTrpOpen", 0},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        MDI1& f = start();
        script().clear();
        script().push(a);
        f.action(QStringLiteral("mnuFileTrpOpen"))->trigger();
        ASSERT_EQ(tripHeader.filePath, a);
        tripWaypoints[1].name = QStringLiteral("Kiel-Holtenau");
        tripHeader.modified = true;
        ASSERT_NO_FATAL_FAILURE(backupTick(f));
        ASSERT_EQ(temporary(), QStringList{QStringLiteral("~$Ostsee.dat")});

        script().clear();
        if (way.saveQuestion >= 0)
            script().push(way.saveQuestion);
        if (QString::fromLatin1(way.item) == QStringLiteral("mnuFileTrpOpen"))
            script().push(b);
        f.action(QString::fromLatin1(way.item))->trigger();
        EXPECT_TRUE(temporary().isEmpty()) << temporary().join(QLatin1Char(' ')).toStdString();
        crash();

        script().clear();
        start();
        EXPECT_TRUE(script().calls().empty()) << "no copy offered at the next start";
        tripHeader.modified = false;
        crash();
    }
}

#include "core/settings_state.h"
#include "timetable/timetable_file.h"
#include "trip/trip_text_format.h"

#include <QDateTime>
#include <optional>

namespace {

enum class RecoveredDoc { Trip, Timetable };

// A trip or timetable file whose first port is `port`.
void writeRecoveredDocument(RecoveredDoc kind, const QString& path, const char* port)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    if (kind == RecoveredDoc::Timetable) {
        TimetableFileContent t;
        t.header.count = 2;
        t.header.title = QStringLiteral("Ostsee");
        t.legs.assign(3, ScheduleLeg{});
        t.legs[1].portName = QString::fromUtf8(port);
        t.legs[2].portName = QStringLiteral("Gedser");
        file.write(formatTimetableFile(t));
        return;
    }
    DocumentHeader h;
    h.count = 2;
    h.title = QStringLiteral("Ostsee");
    std::vector<TripWaypoint> wps(3);
    wps[1].name = QString::fromUtf8(port);
    wps[1].lon = -10.15f;
    wps[1].lat = 54.33f;
    wps[2].name = QStringLiteral("Gedser");
    wps[2].lon = -11.93f;
    wps[2].lat = 54.57f;
    wps[1].kind = wps[2].kind = DestinationPoint;
    file.write(formatTripText(h, wps, CalcSettings{}, ShipRecord{}, MapView{}));
}

void setFileModified(const QString& path, const QDateTime& t)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime)) << path.toStdString();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A copy older than the file of its document (the file was saved after the
// copy was written: by another run, or after the tick by a run that then
// ended abnormally) holds earlier work. The start still offers it, with the
// time of the copy and of the file and the file's place, but the recovered
// document is proposed under a name of its own beside the file, and neither
// the proposal nor a later save puts the copy over the newer file. The file
// is found where the document folder holds it or where the recent list
// names it. A copy newer than its file is offered as before.
TEST_F(RecoveryTest, ACopyOlderThanItsFileIsNeverProposedOverIt)
{
    QDir(home.path()).mkpath(QStringLiteral("plans"));
    QDir(home.path()).mkpath(QStringLiteral("elsewhere"));
    std::vector<QString> entries(42);
    entries[size_t(DefTxtEntry::TripFolder)] = homeFile(QStringLiteral("trips"));
    entries[size_t(DefTxtEntry::TimetableFolder)] = homeFile(QStringLiteral("plans"));
    writeDefTxtFile(defTxtPath(), entries);

    const QDateTime copyTime(QDate(2026, 3, 14), QTime(10, 11, 12));
    const QDateTime later(QDate(2026, 3, 14), QTime(10, 41, 53));
    const QDateTime earlier(QDate(2026, 3, 14), QTime(9, 5, 7));
    enum class Where { Folder, Recent, RecentAndOlderInFolder, OlderInFolder, Nowhere };
    const struct Case {
        const char* what;
        Where where;
        bool taken;              // a "(2)" name lies in the folder already
        const char* proposed;    // the name Save As proposes
    } cases[] = {
        {"newer file in the document folder", Where::Folder, false, "Ostsee (2)"},
        {"newer file in the folder, (2) taken", Where::Folder, true, "Ostsee (3)"},
        {"newer file named in the recent list", Where::Recent, false, "Ostsee (2)"},
        {"newer file in the recent list, older one in the folder", Where::RecentAndOlderInFolder, false, "Ostsee (2)"},
        {"only an older file", Where::OlderInFolder, false, "Ostsee"},
        {"no file", Where::Nowhere, false, "Ostsee"},
    };
    for (RecoveredDoc kind : {RecoveredDoc::Trip, RecoveredDoc::Timetable}) {
        const bool trip = kind == RecoveredDoc::Trip;
        const QString ext = trip ? QStringLiteral(".dat") : QStringLiteral(".fpl");
        const QString folder = homeFile(trip ? QStringLiteral("trips") : QStringLiteral("plans"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(trip ? "trip: " : "timetable: ") + c.what);
            for (const QString& dir : {folder, homeFile(QStringLiteral("elsewhere"))})
                for (const QString& n : QDir(dir).entryList(QDir::Files))
                    QFile::remove(QDir(dir).filePath(n));
            QFile::remove(homeFile(QStringLiteral("config.fil")));
            const QString inFolder = folder + QStringLiteral("/Ostsee") + ext;
            const QString inRecent = homeFile(QStringLiteral("elsewhere/Ostsee") + ext);
            if (c.where == Where::Recent || c.where == Where::RecentAndOlderInFolder) {
                // An earlier run had the file in its recent list.
                MDI1& f = start();
                (trip ? recentTrips : recentTimetables).paths[1] = inRecent;
                script().clear();
                script().push(0);   // the exit confirmed
                ASSERT_TRUE(f.exitProgram());
                frame.reset();
            }
            QDir(home.path()).mkpath(QStringLiteral("Temporary"));

            const QString copy = homeFile(QStringLiteral("Temporary/~$Ostsee") + ext);
            ASSERT_NO_FATAL_FAILURE(writeRecoveredDocument(kind, copy, "Kiel (Sicherheitskopie)"));
            ASSERT_NO_FATAL_FAILURE(setFileModified(copy, copyTime));
            QString newer;
            if (c.where == Where::Folder)
                newer = inFolder;
            if (c.where == Where::Recent || c.where == Where::RecentAndOlderInFolder)
                newer = inRecent;
            if (!newer.isEmpty()) {
                ASSERT_NO_FATAL_FAILURE(writeRecoveredDocument(kind, newer, "Kiel (neu)"));
                ASSERT_NO_FATAL_FAILURE(setFileModified(newer, later));
            }
            if (c.where == Where::RecentAndOlderInFolder || c.where == Where::OlderInFolder) {
                ASSERT_NO_FATAL_FAILURE(writeRecoveredDocument(kind, inFolder, "Kiel (alt)"));
                ASSERT_NO_FATAL_FAILURE(setFileModified(inFolder, earlier));
            }
            if (c.taken) {
                ASSERT_NO_FATAL_FAILURE(writeRecoveredDocument(kind, folder + QStringLiteral("/Ostsee (2)") + ext, "Kiel (2)"));
            }
            const QByteArray newerBefore = newer.isEmpty() ? QByteArray() : fileBytes(newer);

            script().clear();
            script().push(0);                  // Ja, recover it
            script().push(std::monostate{});   // the Save As that follows is cancelled
            MDI1& f = start();
            const auto& calls = script().calls();
            ASSERT_EQ(calls.size(), 2u);
            const QString text = calls[0].request.text;
            EXPECT_TRUE(text.contains(trip ? QStringLiteral("Sicherheitskopie des Trips")
                                           : QStringLiteral("Sicherheitskopie des Fahrplans")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("~$Ostsee") + ext)) << text.toStdString();
            if (newer.isEmpty()) {
                EXPECT_TRUE(text.contains(QStringLiteral("nicht mehr"))) << text.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("älter"))) << text.toStdString();
            } else {
                // Both times, to the second, and the file it stands for.
                EXPECT_TRUE(text.contains(QStringLiteral("älter als die Datei"))) << text.toStdString();
                EXPECT_TRUE(text.contains(newer)) << text.toStdString();
                EXPECT_TRUE(text.contains(QStringLiteral("10:11:12"))) << text.toStdString();
                EXPECT_TRUE(text.contains(QStringLiteral("10:41:53"))) << text.toStdString();
            }
            EXPECT_EQ(calls[1].kind, ScriptedInteraction::Kind::SaveFile);
            EXPECT_EQ(calls[1].fileRequest.fileName, QString::fromUtf8(c.proposed) + ext);
            EXPECT_EQ(QDir(calls[1].fileRequest.directory).absolutePath(), QDir(folder).absolutePath());

            // The copy is open, changed, and its save goes to no newer file.
            if (trip) {
                ASSERT_EQ(tripHeader.count, 2);
                EXPECT_EQ(tripWaypoints[1].name.trimmed(), QStringLiteral("Kiel (Sicherheitskopie)"));
                EXPECT_TRUE(tripHeader.modified);
            } else {
                ASSERT_EQ(timetableHeader.count, 2);
                EXPECT_TRUE(timetableHeader.modified);
            }
            // The timetable's window and its Window-menu item name it as it
            // is proposed, not as the copy that is gone.
            const QString planCaption = QStringLiteral("Fahrplan: ") + QString::fromUtf8(c.proposed) + ext;
            if (!trip) {
                EXPECT_EQ(f.childWindow(QStringLiteral("frmFpM"))->windowTitle(), planCaption);
                EXPECT_EQ(f.action(QStringLiteral("mnufenst3"))->text(), planCaption);
            }
            script().clear();
            script().push(std::monostate{});   // a Save As dialog, if one comes, is cancelled
            QAction* save = f.action(trip ? QStringLiteral("mnuFileTrpsave") : QStringLiteral("mnuFPsave"));
            ASSERT_TRUE(save->isEnabled());
            save->trigger();
            if (trip) {
                // The trip has no file: Save asks for one, proposing the same
                // name in the same folder as the dialog cancelled at the start.
                ASSERT_EQ(script().calls().size(), 1u);
                EXPECT_EQ(script().calls()[0].kind, ScriptedInteraction::Kind::SaveFile);
                EXPECT_EQ(script().calls()[0].fileRequest.fileName, QString::fromUtf8(c.proposed) + ext);
                EXPECT_EQ(QDir(script().calls()[0].fileRequest.directory).absolutePath(), QDir(folder).absolutePath());
            } else {
                // The timetable is saved under the name proposed, which its
                // window and Window-menu item go on naming.
                EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + QString::fromUtf8(c.proposed) + ext));
                EXPECT_EQ(f.childWindow(QStringLiteral("frmFpM"))->windowTitle(), planCaption);
                EXPECT_EQ(f.action(QStringLiteral("mnufenst3"))->text(), planCaption);
            }
            if (!newer.isEmpty()) {
                EXPECT_EQ(fileBytes(newer), newerBefore) << "the newer file stays as it was";
                EXPECT_EQ(QFileInfo(newer).lastModified(), later);
                if (c.where == Where::RecentAndOlderInFolder) {
                    EXPECT_EQ(QFileInfo(inFolder).lastModified(), earlier);
                }
            }
            tripHeader.modified = false;
            timetableHeader.modified = false;
            crash();
        }
    }
}

// A recovered trip whose first Save As was cancelled has no file, and keeps
// what it is proposed under: the save question at the exit offers the same
// name in the same folder (it used to offer an empty name in the program
// folder), a crash before it is saved leaves a copy of that name, which the
// next start proposes again, and its trip manager and the save question
// name it as the map does.
TEST_F(RecoveryTest, ARecoveredTripKeepsItsProposalUntilItIsSaved)
{
    const QString copy = homeFile(QStringLiteral("Temporary/~$Ostsee.dat"));
    const QString folder = homeFile(QStringLiteral("trips"));
    QDir(home.path()).mkpath(QStringLiteral("Temporary"));
    ASSERT_NO_FATAL_FAILURE(writeRecoveredDocument(RecoveredDoc::Trip, copy, "Kiel (Sicherheitskopie)"));
    ASSERT_NO_FATAL_FAILURE(writeRecoveredDocument(RecoveredDoc::Trip, folder + QStringLiteral("/Ostsee.dat"), "Kiel (neu)"));
    ASSERT_NO_FATAL_FAILURE(setFileModified(copy, QDateTime::currentDateTime().addSecs(-3600)));
    const QString proposed = QStringLiteral("Ostsee (2).dat");

    for (const bool secondStart : {false, true}) {
        SCOPED_TRACE(secondStart ? "the copy the tick left" : "the copy of the first run");
        script().clear();
        script().push(0);                  // Ja, recover it
        script().push(std::monostate{});   // Escape in its Save As
        MDI1& f = start();
        ASSERT_EQ(script().calls().size(), 2u);
        EXPECT_EQ(script().calls()[1].fileRequest.fileName, proposed);
        ASSERT_EQ(tripHeader.count, 2);
        EXPECT_TRUE(tripHeader.filePath.isEmpty());

        f.action(QStringLiteral("mnuViewTm"))->trigger();
        QWidget* tm = f.childWindow(QStringLiteral("frmTrpM"));
        ASSERT_NE(tm, nullptr);
        EXPECT_EQ(tm->windowTitle(), QStringLiteral("Trip-Manager: ") + proposed);

        // The save question at the exit: Ja, then the dialog, cancelled.
        script().clear();
        script().push(0);
        script().push(std::monostate{});
        EXPECT_FALSE(f.exitProgram());
        const auto& calls = script().calls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_TRUE(calls.front().request.text.contains(proposed)) << calls.front().request.text.toStdString();
        EXPECT_EQ(calls.back().kind, ScriptedInteraction::Kind::SaveFile);
        EXPECT_EQ(calls.back().fileRequest.fileName, proposed);
        EXPECT_EQ(QDir(calls.back().fileRequest.directory).absolutePath(), QDir(folder).absolutePath());

        // The tick's copy of the unsaved trip bears that name; after a
        // crash the next start offers it.
        ASSERT_NO_FATAL_FAILURE(backupTick(f));
        EXPECT_EQ(temporary(), QStringList{QStringLiteral("~$") + proposed});
        crash();
    }
}
