// Test entry point: one QApplication for every test of an executable, and the
// scripted user interaction installed before each test.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

#include "core/program_wide.h"
#include "core/scripted_interaction.h"
#include "test_main.h"

namespace {

// A modal dialog that nobody answers would hang the test until the suite's
// time-out: one that stays open a minute with no input reaching the
// program (no press, release, key or wheel) fails the test and is closed.
// A dialog a test is working through gets its clicks and keys however
// slowly a busy machine lets the test go, and a minute of quiet is far
// beyond the longest look at one page.
class ModalWatchdog : public QObject {
public:
    ModalWatchdog()
    {
        qApp->installEventFilter(this);
        timer_.setInterval(500);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { check(); });
        timer_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            since_.start();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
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
        if (modal && since_.elapsed() > 60000) {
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

// Puts back, around each test, what a test may leave behind: the program's
// own state (its reset), and of the process and the toolkit what the
// process had at its start, so that a test sees the same whether it runs
// alone or after others, in any order.
class ResetEnvironment : public ::testing::EmptyTestEventListener {
public:
    ResetEnvironment()
        : pointer_(QCursor::pos()), folder_(QDir::currentPath()),
          environment_(QProcessEnvironment::systemEnvironment()), locale_(QLocale())
    {
    }

private:
    // A dialog a test waited for that never came is not answered in the
    // next test.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (QTimer* t : qApp->findChildren<QTimer*>(QStringLiteral("crvtest-modal-answer"), Qt::FindDirectChildrenOnly))
            delete t;
    }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        // Before the first test nothing was left (a process of one test,
        // as the real-input tests run, keeps all its start-up set).
        if (std::exchange(started_, true))
            putBackProcess();
        // Module1, the records of every library (hooks the start-up plugs,
        // histories, held files and locks, what a window remembers): every
        // test starts from a program that has not started yet.
        crv::resetProgramWideState();
        crv::setUserInteraction(std::make_unique<crv::ScriptedInteraction>());
    }

    void putBackProcess()
    {
        // Windows the last test left open go (its own objects are gone by
        // now): the test starts with no window, active or modal.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget>& w : leftWindows())
            delete w.data();
        // The pointer where the process found it: a test's first move to
        // where the last test left the pointer is a move all the same.
        QCursor::setPos(pointer_);
        releaseButtonsAndKeys();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        QGuiApplication::clipboard()->clear();
        QLocale::setDefault(locale_);
        QDir::setCurrent(folder_);
        restoreEnvironment();
    }

    // A button or modifier key a test left held (a double click of QTest
    // presses without releasing, a key pressed with Ctrl leaves Ctrl held)
    // is held no more, for the toolkit and for QTest: the next test's moves
    // are no drags and carry no modifier. QTest notes the buttons its own
    // presses hold and does not tell them: every button is released, to a
    // window of its own that takes the release (a button not held is
    // released to no effect).
    static void releaseButtonsAndKeys()
    {
        struct Receiver : QWidget {
            void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
            void keyReleaseEvent(QKeyEvent* e) override { e->accept(); }
        } receiver;
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseRelease(&receiver, b);
        if (QGuiApplication::keyboardModifiers() != Qt::NoModifier)
            QTest::keyRelease(&receiver, Qt::Key_Shift, Qt::NoModifier);
    }
    static QList<QPointer<QWidget>> leftWindows()
    {
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            left.append(w);
        return left;
    }
    void restoreEnvironment() const
    {
        const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
        for (const QString& name : now.keys())
            if (!environment_.contains(name))
                qunsetenv(name.toLocal8Bit().constData());
        for (const QString& name : environment_.keys())
            if (!now.contains(name) || now.value(name) != environment_.value(name))
                qputenv(name.toLocal8Bit().constData(), environment_.value(name).toLocal8Bit());
    }

    const QPoint pointer_;
    const QString folder_;
    const QProcessEnvironment environment_;
    const QLocale locale_;
    bool started_ = false;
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
