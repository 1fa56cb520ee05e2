// Test entry point: one QApplication for every test of an executable, and the
// scripted user interaction installed before each test.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/program_wide.h"
#include "core/scripted_interaction.h"
#include "test_main.h"

namespace {

// A modal dialog that nobody answers would hang the test until the suite's
// time-out: after 30 seconds it fails the test and is closed.
class ModalWatchdog : public QObject {
public:
    ModalWatchdog()
    {
        timer_.setInterval(500);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { check(); });
        timer_.start();
    }

private:
    void check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seen_) {
            seen_ = modal;
            since_.start();
            return;
        }
        if (modal && since_.elapsed() > 30000) {
            ADD_FAILURE() << "a modal window stayed open unanswered: " << modal->metaObject()->className() << " "
                          << modal->windowTitle().toStdString();
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
            since_.start();
        }
    }
    QTimer timer_;
    QPointer<QWidget> seen_;
    QElapsedTimer since_;
};

class ResetEnvironment : public ::testing::EmptyTestEventListener {
    // A dialog a test waited for that never came is not answered in the
    // next test.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (QTimer* t : qApp->findChildren<QTimer*>(QStringLiteral("crvtest-modal-answer"), Qt::FindDirectChildrenOnly))
            delete t;
    }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        // Module1, the hook records the start-up plugs and the undo history:
        // every test starts from a program that has not started yet.
        crv::resetProgramWideState();
        crv::setUserInteraction(std::make_unique<crv::ScriptedInteraction>());
    }
};
}  // namespace

namespace crvtest {

std::function<void(int argc, char** argv)>& beforeApplication()
{
    static std::function<void(int, char**)> step;
    return step;
}

}  // namespace crvtest

int main(int argc, char** argv)
{
    if (const auto& step = crvtest::beforeApplication())
        step(argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetEnvironment);
    ModalWatchdog watchdog;
    return RUN_ALL_TESTS();
}
