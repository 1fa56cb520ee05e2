#include "real_input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crvtest {

namespace {

pid_t serverPid = 0;
QString displayName;

// Where the test put the pointer, and where and when its last press was.
QPoint pointerAt(-1000, -1000);
QPoint lastPressAt(-1000, -1000);
QElapsedTimer lastPressTime;

QPoint globalOf(const QWidget* w, QPoint at) { return w ? w->mapToGlobal(at) : at; }

QStringList moveArgs(QPoint g)
{
    pointerAt = g;
    return {QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y())};
}

// A press close to the previous one waits out the double-click time, so
// that two presses of a test are never taken as one double click unless
// asked for.
void beforePress(QPoint g)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    if (lastPressTime.isValid() && (g - lastPressAt).manhattanLength() <= distance * 2 + 4) {
        const qint64 left = interval + 50 - lastPressTime.elapsed();
        if (left > 0)
            letRun(int(left));
    }
    lastPressAt = g;
    lastPressTime.start();
}

// The program takes what the X server sent: the events of xdotool are on
// their way once it ended; a short run of the loop delivers them.
void settle() { letRun(30); }

}  // namespace

bool startOwnDisplay(QString* why)
{
    int fds[2];
    if (pipe(fds) != 0) {
        *why = QStringLiteral("no pipe");
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        *why = QStringLiteral("no process");
        return false;
    }
    if (pid == 0) {
        // The server ends with the test program, also when it is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        // -displayfd: the server takes the first free display and writes
        // its number, so that test programs run side by side.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) {
        if (poll(&p, 1, 200) > 0) {
            char c;
            const ssize_t n = read(fds[0], &c, 1);
            if (n <= 0 || c == '\n')
                break;
            number.push_back(c);
        }
    }
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        *why = QStringLiteral("Xvfb did not start (is it installed?)");
        return false;
    }
    serverPid = pid;
    displayName = QLatin1Char(':') + QString::fromStdString(number);
    qputenv("DISPLAY", displayName.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No settings of a desktop reach the test.
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("WAYLAND_DISPLAY");
    return true;
}

void stopOwnDisplay()
{
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
        serverPid = 0;
    }
}

QString ownDisplayName() { return displayName; }

bool xdotool(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(5000))
        return false;
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    settle();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void pointerTo(const QWidget* w, QPoint at) { xdotool(moveArgs(globalOf(w, at))); }

void pointerAlong(const QWidget* w, QPoint from, QPoint to, int steps)
{
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        pointerTo(w, from + (to - from) * i / steps);
}

void buttonDown(int button)
{
    beforePress(pointerAt);
    xdotool({QStringLiteral("mousedown"), QString::number(button)});
}

void buttonUp(int button) { xdotool({QStringLiteral("mouseup"), QString::number(button)}); }

void clickAt(const QWidget* w, QPoint at, int button)
{
    const QPoint g = globalOf(w, at);
    beforePress(g);
    QStringList args = moveArgs(g);
    args << QStringLiteral("click") << QString::number(button);
    xdotool(args);
}

void doubleClickAt(const QWidget* w, QPoint at)
{
    const QPoint g = globalOf(w, at);
    beforePress(g);
    QStringList args = moveArgs(g);
    args << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay")
         << QStringLiteral("60") << QStringLiteral("1");
    xdotool(args);
}

void pressKey(const QString& keys) { xdotool({QStringLiteral("key"), keys}); }

bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void letRun(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void whenModal(const std::function<bool(QWidget*)>& match, const std::function<void(QWidget*)>& act, int ms)
{
    auto timer = new QTimer(qApp);
    // Named so that the test entry point drops it when the test ends.
    timer->setObjectName(QStringLiteral("crvtest-modal-answer"));
    timer->setInterval(20);
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, match, act, since, ms] {
        QWidget* modal = QApplication::activeModalWidget();
        // The window is on the screen (mapped and drawn) before it is answered.
        if (modal && modal->windowHandle() && modal->windowHandle()->isExposed() && match(modal)) {
            // Stopped, not deleted while its slot runs: the test's end
            // deletes it.
            timer->stop();
            letRun(50);
            act(modal);
        } else if (since->elapsed() > ms) {
            timer->stop();
        }
    });
    timer->start();
}

QImage screenShot()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->grabWindow(0).toImage() : QImage();
}

QImage screenShotOf(const QWidget* w)
{
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    return screenShot().copy(r);
}

}  // namespace crvtest
