// The program itself, started as a user starts it, on an X server of its
// own: a run ends with kill -9 and leaves copies of a trip and a timetable
// in its working folder, older than their files, which were saved later.
// The next start of the program offers the copies; taken with the keyboard
// (Return on its question and on its save dialog), each is saved under a
// new name beside its file, and the newer files stay as they were.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "timetable/timetable_file.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>

using namespace crvtest;

namespace {

class CrashCopyTest : public RealInputTest {
protected:
    void TearDown() override
    {
        for (QProcess* p : {&first, &second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        RealInputTest::TearDown();
    }

    // The program started on the test's program folder and display.
    void startProgram(QProcess& p, const QStringList& args = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANTA_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), ownDisplayName());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral(CRV_PROGRAM), args);
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    // The X window of the program's process whose title the pattern finds,
    // once it is on the screen; empty when none came within `ms`.
    static QString windowOf(const QProcess& p, const QString& pattern, int ms = 60000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && p.state() == QProcess::Running) {
            QProcess search;
            // Every condition must hold (xdotool takes any one by default).
            search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--all"),
                                                     QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                                     QString::number(p.processId()), QStringLiteral("--name"), pattern});
            search.waitForFinished(5000);
            const QString found = QString::fromLatin1(search.readAllStandardOutput()).trimmed();
            if (!found.isEmpty())
                return found.split(QLatin1Char('\n')).last();
            letRun(200);
        }
        return {};
    }

    // The window takes the keyboard (as a click on it gives it) and a key
    // goes to it through the X server.
    static void keyInto(const QString& window, const QString& key)
    {
        ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
        letRun(300);
        pressKey(key);
    }

    static QByteArray contentsOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void setModificationTime(const QString& path, const QDateTime& t)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
        ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
    }
    void writeTimetable(const QString& path, const QString& firstPort)
    {
        crv::TimetableFileContent c = sampleTimetable(3);
        c.legs[1].portName = firstPort;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(crv::formatTimetableFile(c));
    }

    QProcess first, second;
};

}  // namespace

TEST_F(CrashCopyTest, CopiesOlderThanTheirFilesAreSavedBesideThemAfterAKill)
{
    // A first run opens the trip; it is killed. Before it ends, its working
    // folder holds copies of the trip and of the timetable written an hour
    // ago, before the files got their later work.
    const QString trip = homeFile(QStringLiteral("Trips/Ostsee.dat"));
    const QString plan = homeFile(QStringLiteral("Timetables/Ostsee.fpl"));
    ASSERT_NO_FATAL_FAILURE(startProgram(first));
    ASSERT_FALSE(windowOf(first, QStringLiteral("^Corvanta v40")).isEmpty()) << "the first run shows its window";
    ASSERT_TRUE(QDir(homeFile(QStringLiteral("Trips"))).exists());
    ASSERT_TRUE(QDir().mkpath(homeFile(QStringLiteral("Temporary"))));
    ASSERT_TRUE(QDir().mkpath(homeFile(QStringLiteral("Timetables"))));
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_NO_FATAL_FAILURE(writeTrip(trip, {{"Kiel (neu)", -10.15f, 54.33f}, {"Gedser", -11.93f, 54.57f}}));
    ASSERT_NO_FATAL_FAILURE(writeTimetable(plan, QStringLiteral("Kiel (neu)")));
    const QString tripCopy = homeFile(QStringLiteral("Temporary/~$Ostsee.dat"));
    const QString planCopy = homeFile(QStringLiteral("Temporary/~$Ostsee.fpl"));
    ASSERT_NO_FATAL_FAILURE(
        writeTrip(tripCopy, {{"Kiel (Sicherheitskopie)", -10.15f, 54.33f}, {"Gedser", -11.93f, 54.57f}}));
    ASSERT_NO_FATAL_FAILURE(writeTimetable(planCopy, QStringLiteral("Kiel (Sicherheitskopie)")));
    for (const QString& copy : {tripCopy, planCopy})
        ASSERT_NO_FATAL_FAILURE(setModificationTime(copy, now.addSecs(-3600)));
    for (const QString& file : {trip, plan})
        ASSERT_NO_FATAL_FAILURE(setModificationTime(file, now.addSecs(-600)));
    const QByteArray tripBefore = contentsOf(trip), planBefore = contentsOf(plan);
    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(10000));
    ASSERT_EQ(first.exitStatus(), QProcess::CrashExit);

    // The next start asks about the trip's copy; Ja, then the save dialog
    // takes the name it proposes.
    ASSERT_NO_FATAL_FAILURE(startProgram(second));
    const struct Step {
        const char* saveTitle;
        QString proposed;
        QString newer;
    } steps[] = {
        {"Trip speichern unter", homeFile(QStringLiteral("Trips/Ostsee (2).dat")), trip},
        {"Fahrplan speichern unter", homeFile(QStringLiteral("Timetables/Ostsee (2).fpl")), plan},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.saveTitle);
        const QString question = windowOf(second, QStringLiteral("^Datenwiederherstellung$"));
        ASSERT_FALSE(question.isEmpty()) << "the copy is offered";
        ASSERT_NO_FATAL_FAILURE(keyInto(question, QStringLiteral("Return")));
        const QString save =
            windowOf(second, QStringLiteral("^") + QString::fromUtf8(s.saveTitle) + QStringLiteral("$"));
        ASSERT_FALSE(save.isEmpty()) << "the recovered copy is to be saved";
        ASSERT_NO_FATAL_FAILURE(keyInto(save, QStringLiteral("Return")));
        // The copy is written under the proposed new name; no question about
        // replacing a file comes.
        EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(s.proposed); })) << s.proposed.toStdString();
        EXPECT_TRUE(contentsOf(s.proposed).contains("Sicherheitskopie"));
        EXPECT_FALSE(contentsOf(s.newer).contains("Sicherheitskopie"));
    }
    EXPECT_EQ(contentsOf(trip), tripBefore);
    EXPECT_EQ(contentsOf(plan), planBefore);
    EXPECT_EQ(QFileInfo(trip).lastModified(), now.addSecs(-600));
    EXPECT_TRUE(QDir(homeFile(QStringLiteral("Temporary"))).entryList({QStringLiteral("~$*")}, QDir::Files).isEmpty());
}
