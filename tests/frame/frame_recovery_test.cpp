// A run that ends abnormally leaves the backup its own tick wrote; the next
// start offers it, whatever the trip's file is called and whatever its texts
// hold, and proposes the trip's own name again.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/module1.h"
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
        // The title bar names no file: the copy it was read from is gone.
        for (const QString& title : {again.childWindow(QStringLiteral("main"))->windowTitle(), again.windowTitle(),
                                     again.action(QStringLiteral("mnuFenstK"))->text()}) {
            EXPECT_FALSE(title.contains(QStringLiteral("Temporary"))) << title.toStdString();
            EXPECT_FALSE(title.contains(QStringLiteral("~$"))) << title.toStdString();
        }
        EXPECT_EQ(again.childWindow(QStringLiteral("main"))->windowTitle(), QStringLiteral("Unbekannt"));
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
