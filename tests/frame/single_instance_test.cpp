// The single-instance guard: a second instance finds the first, and its
// activation request brings the first one's window to the front.
#include "frame/ui/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <thread>

using namespace crv;

TEST(SingleInstance, SecondInstanceFindsAndActivatesTheFirst)
{
    const QString key = QStringLiteral("crv-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance first(key);
    EXPECT_FALSE(first.otherInstanceRunning());
    EXPECT_TRUE(first.isListening());
    QWidget window;
    window.showMinimized();
    first.setActivationTarget(&window);
    int requests = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++requests; });

    SingleInstance second(key);
    EXPECT_TRUE(second.otherInstanceRunning());
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(second.activateRunningInstance());

    QElapsedTimer t;
    t.start();
    while (requests == 0 && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(window.isMinimized());
}

TEST(SingleInstance, GroupsAreOneUsersRunsOnOneProgramFolder)
{
    QTemporaryDir a, b;
    const QString keyA = SingleInstance::keyFor(QStringLiteral("anna"), a.path());
    EXPECT_EQ(keyA, SingleInstance::keyFor(QStringLiteral("anna"), a.path() + QStringLiteral("/./")));
    EXPECT_NE(keyA, SingleInstance::keyFor(QStringLiteral("anna"), b.path()));
    EXPECT_NE(keyA, SingleInstance::keyFor(QStringLiteral("bernd"), a.path()));
    EXPECT_LT(keyA.size(), 60);  // a socket name well inside the path limit

    // A run on another program folder is no running session of this one.
    SingleInstance onA(SingleInstance::keyFor(QStringLiteral("anna"), a.path()));
    SingleInstance onB(SingleInstance::keyFor(QStringLiteral("anna"), b.path()));
    EXPECT_FALSE(onA.otherInstanceRunning());
    EXPECT_FALSE(onB.otherInstanceRunning());
    SingleInstance againOnA(SingleInstance::keyFor(QStringLiteral("anna"), a.path()));
    EXPECT_TRUE(againOnA.otherInstanceRunning());
}

TEST(SingleInstance, TwoStartsAtTheSameMomentFindOneFirst)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const QString key = QStringLiteral("crv-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        std::latch ready(2), checked(2);
        std::atomic<int> firsts{0};
        auto run = [&] {
            SingleInstance me(key);
            ready.arrive_and_wait();
            if (!me.otherInstanceRunning())
                ++firsts;
            // Both stay alive until both have looked.
            checked.arrive_and_wait();
        };
        std::thread one(run), two(run);
        one.join();
        two.join();
        EXPECT_EQ(firsts.load(), 1);
    }
}

TEST(SingleInstance, TheGroupIsFreeAgainOnceTheFirstEnded)
{
    const QString key = QStringLiteral("crv-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        SingleInstance first(key);
        EXPECT_FALSE(first.otherInstanceRunning());
    }
    SingleInstance next(key);
    EXPECT_FALSE(next.otherInstanceRunning());
    EXPECT_TRUE(next.isListening());
}

TEST(SingleInstance, NoRunningInstanceMeansNothingToActivate)
{
    const QString key = QStringLiteral("crv-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance lone(key);
    EXPECT_FALSE(lone.activateRunningInstance());
}

#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/scripted_interaction.h"
#include "placedb/place_records.h"

#include <QDir>
#include <QFile>
#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"
#include "testsupport.h"

#include <QTemporaryDir>

namespace {

// A program folder of its own with an empty place list (which the start-up
// looks for) in it.
void programFolderWithNoPlaces(const QTemporaryDir& home)
{
    setProgramFolder(home.path());
    QDir(home.path()).mkpath(QStringLiteral("files"));
    RecordWriter places;
    writePlaceList(places, {});
    QFile sln(home.filePath(QStringLiteral("files/sln")));
    ASSERT_TRUE(sln.open(QIODevice::WriteOnly));
    sln.write(places.data());
}

}  // namespace

TEST(SingleInstance, StartUpAsksBeforeASecondSession)
{
    QTemporaryDir home;
    programFolderWithNoPlaces(home);
    const QString key = QStringLiteral("crv-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance running(key);
    ASSERT_FALSE(running.otherInstanceRunning());
    int requests = 0;
    QObject::connect(&running, &SingleInstance::activationRequested, [&] { ++requests; });

    // "NN": the running one comes to the front, the new one ends.
    SingleInstance second(key);
    crvtest::script().push(1);
    StartupResult r = startProgram(StartupOptions{QString(), &second, QString()});
    EXPECT_EQ(r.frame, nullptr);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    const auto& ask = crvtest::script().calls()[0].request;
    EXPECT_TRUE(ask.text.startsWith(QStringLiteral("Es ist bereits eine \\cf4\\b Corvanta")));
    EXPECT_EQ(ask.result, 1);
    QElapsedTimer t;
    t.start();
    while (requests == 0 && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(requests, 1);

    // "AA" ends the new one without activating; "JJ" starts a second session.
    SingleInstance third(key);
    crvtest::script().push(2);
    EXPECT_EQ(startProgram(StartupOptions{QString(), &third, QString()}).frame, nullptr);
    SingleInstance fourth(key);
    crvtest::script().push(0);
    r = startProgram(StartupOptions{QString(), &fourth, QString()});
    ASSERT_NE(r.frame, nullptr);
    delete r.frame;
}

#include "core/strings.h"
#include "settings/config_file.h"
#include "settings/settings_files.h"

// The program folder's settings name English: the question before a second
// session is English too (the start-up reads the language before it asks).
// It used to be German whatever the language.
TEST(SingleInstance, TheSecondSessionQuestionSpeaksTheLanguageOfTheSettings)
{
    QTemporaryDir home;
    programFolderWithNoPlaces(home);
    ConfigSettings english = defaultConfigSettings();
    english.languageOffset = 3000;
    QFile config(home.filePath(QStringLiteral("config.fil")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(encodeConfig(english));
    config.close();

    const QString key = QStringLiteral("crv-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance running(key);
    ASSERT_FALSE(running.otherInstanceRunning());
    SingleInstance second(key);
    crvtest::script().push(2);   // "AA": the new one ends
    EXPECT_EQ(startProgram(StartupOptions{QString(), &second, QString()}).frame, nullptr);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_TRUE(crvtest::script().calls()[0].request.text.startsWith(
        QStringLiteral("A \\cf4\\b Corvanta\\cf0\\b0  session is already running!")))
        << crvtest::script().calls()[0].request.text.toStdString();
    languageOffset = 0;
}
