// The single-instance guard: a second instance finds the first, and its
// activation request brings the first one's window to the front.
#include "frame/ui/single_instance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>
#include <QWidget>
#include <gtest/gtest.h>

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

TEST(SingleInstance, NoRunningInstanceMeansNothingToActivate)
{
    const QString key = QStringLiteral("crv-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance lone(key);
    EXPECT_FALSE(lone.activateRunningInstance());
}

#include "core/program_folder.h"
#include "core/scripted_interaction.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"
#include "testsupport.h"

#include <QTemporaryDir>

TEST(SingleInstance, StartUpAsksBeforeASecondSession)
{
    QTemporaryDir home;
    setProgramFolder(home.path());
    const QString key = QStringLiteral("crv-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance running(key);
    ASSERT_FALSE(running.otherInstanceRunning());
    int requests = 0;
    QObject::connect(&running, &SingleInstance::activationRequested, [&] { ++requests; });

    // "NN": the running one comes to the front, the new one ends.
    SingleInstance second(key);
    crvtest::script().push(1);
    StartupResult r = startProgram(QString(), &second);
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
    EXPECT_EQ(startProgram(QString(), &third).frame, nullptr);
    SingleInstance fourth(key);
    crvtest::script().push(0);
    r = startProgram(QString(), &fourth);
    ASSERT_NE(r.frame, nullptr);
    delete r.frame;
}
