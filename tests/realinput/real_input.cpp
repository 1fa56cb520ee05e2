#include "real_input.h"

#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <chrono>
#include <unistd.h>

namespace crvtest {

namespace {

pid_t serverPid = 0;
pid_t wmPid = 0;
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

void catchUpWithWindowManager();

// A press close to the previous one waits out the double-click time, so
// that two presses of a test are never taken as one double click unless
// asked for.
void beforePress(QPoint g)
{
    catchUpWithWindowManager();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    if (lastPressTime.isValid() && (g - lastPressAt).manhattanLength() <= distance * 2 + 4) {
        const qint64 left = interval + 50 - lastPressTime.elapsed();
        if (left > 0)
            letRun(int(left));
    }
    lastPressAt = g;
}

// The time of a press is taken once the server has handled it: the server
// stamps the press then, and on a loaded machine that can be well after
// the test asked for it; a wait counted from the asking could end too soon.
void pressHandled() { lastPressTime.start(); }

int settleMs = 30;

Display* inputDisplay();

// The mark the test sends after its input: a client message to a window
// of the program that nobody sees. The X server hands the program its
// events in the order it made them, so once the program has taken the
// mark, it has taken every event of the input before it, however long a
// loaded machine kept it from reading them.
struct SettleMark : QAbstractNativeEventFilter {
    xcb_window_t window = 0;
    xcb_atom_t type = 0;
    quint32 sent = 0;
    quint32 taken = 0;
    // The presses the X server delivered to the program, as core events or
    // as those of its input extension (`inputOpcode`), which the toolkit
    // takes the pointer through.
    // A press comes once for each device that reports it (the pointer and
    // the device it is made from): one press is one server time.
    int inputOpcode = -1;
    int presses = 0;
    quint32 lastPressTime = 0;
    void pressAt(quint32 time)
    {
        if (presses == 0 || time != lastPressTime)
            ++presses;
        lastPressTime = time;
    }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) == XCB_BUTTON_PRESS)
            pressAt(static_cast<const xcb_button_press_event_t*>(message)->time);
        if ((e->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto* g = static_cast<const xcb_ge_generic_event_t*>(message);
            // The extension's press: its time follows the device's number.
            constexpr int inputButtonPress = 4;
            if (g->extension == inputOpcode && g->event_type == inputButtonPress) {
                quint32 time = 0;
                std::memcpy(&time, static_cast<const char*>(message) + 12, sizeof time);
                pressAt(time);
            }
        }
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->window != window || m->type != type)
            return false;
        taken = std::max(taken, m->data.data32[0]);
        return true;
    }
};

QWindow* markWindow = nullptr;

// The presses that reached one of the program's widgets (the first widget
// each went to), and the last of them.
struct PressTakers : QObject {
    int taken = 0;
    QString last;
    const QEvent* lastEvent = nullptr;
    // The popups (menus) shown and hidden, in order: "+name" and "-name".
    QStringList popups;
    int popupEvents = 0;
    PressTakers() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->windowType() == Qt::Popup) {
            popups << (event->type() == QEvent::Show ? QStringLiteral("+") : QStringLiteral("-")) + watched->objectName();
            ++popupEvents;
            if (popups.size() > 40)
                popups.removeFirst();
        }
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            && event->spontaneous() && watched->isWidgetType() && event != lastEvent) {
            lastEvent = event;
            ++taken;
            last = QString::fromLatin1(watched->metaObject()->className()) + QStringLiteral(" '") + watched->objectName()
                + QLatin1Char('\'');
        }
        return false;
    }
};

PressTakers& pressTakers()
{
    static auto* takers = new PressTakers;
    return *takers;
}

void dropMarkWindow()
{
    delete markWindow;
    markWindow = nullptr;
}

// A round trip on the program's own connection: once it returns, the
// server has handled all the program asked before.
void programRoundTrip()
{
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (xcb_connection_t* c = x11->connection())
            free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// The mark's window and filter, made on first use; null without an X
// server of the test's own.
SettleMark* settleMark()
{
    static SettleMark* mark = nullptr;
    if (mark || !qApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return mark;
    Display* d = inputDisplay();
    if (!d)
        return nullptr;
    markWindow = new QWindow;
    markWindow->setObjectName(QStringLiteral("crvtest-settle-mark"));
    markWindow->create();
    // The window exists on the server before the test sends it anything.
    programRoundTrip();
    mark = new SettleMark;
    mark->window = xcb_window_t(markWindow->winId());
    mark->type = xcb_atom_t(XInternAtom(d, "CRVTEST_SETTLE_MARK", False));
    int firstEvent = 0, firstError = 0;
    if (!XQueryExtension(d, "XInputExtension", &mark->inputOpcode, &firstEvent, &firstError))
        mark->inputOpcode = -1;
    qApp->installNativeEventFilter(mark);
    pressTakers();
    qAddPostRoutine(dropMarkWindow);
    return mark;
}

// The program takes what the X server sent: the mark follows the input
// and what the server did for the program's own requests so far (the
// windows it mapped, moved or raised, and their exposures), and the
// program runs until it has taken it (the events before it are delivered
// in the same pass), then a little longer for what they set off. Without
// the mark, the round trip on the program's own connection brings the
// events in ahead of its answer.
void settle()
{
    programRoundTrip();
    SettleMark* mark = settleMark();
    if (Display* d = mark ? inputDisplay() : nullptr) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = Window(mark->window);
        e.xclient.message_type = Atom(mark->type);
        e.xclient.format = 32;
        const quint32 mine = ++mark->sent;
        e.xclient.data.l[0] = long(mine);
        XSendEvent(d, Window(mark->window), False, NoEventMask, &e);
        XSync(d, False);
        waitUntil([mark, mine] { return mark->taken >= mine; }, 60000);
    }
    // What the input set off (a posted event, a timer run at once) is done
    // before the test goes on, however few passes the time below allows.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents(QEventLoop::AllEvents);
    letRun(settleMs);
}

// The test's own connection to the X server, through which the pointer
// and the keys are moved and pressed with the server's test extension (as
// xdotool does, without a process per step).
Display* inputDisplay()
{
    static Display* d = nullptr;
    if (!d && !displayName.isEmpty()) {
        d = XOpenDisplay(displayName.toLocal8Bit().constData());
        int event = 0, error = 0, major = 0, minor = 0;
        if (d && !XTestQueryExtension(d, &event, &error, &major, &minor)) {
            XCloseDisplay(d);
            d = nullptr;
        }
    }
    return d;
}

// Sends the window manager a request about a window, as a client of the
// desktop conventions does: a client message to the root window.
void askWindowManager(Display* d, Window about, Atom request, long first = 0, long second = 0)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = about;
    e.xclient.message_type = request;
    e.xclient.format = 32;
    e.xclient.data.l[0] = first;
    e.xclient.data.l[1] = second;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// Asks the window manager for something it answers on the server (the
// frame a window of the test's own would get) and waits for the answer:
// it has then handled every event the server sent it before, a press it
// held among them.
bool windowManagerRoundTrip(Display* d)
{
    static Window own = 0;
    static Atom request = 0, extents = 0;
    if (!own) {
        own = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
        XSelectInput(d, own, PropertyChangeMask);
        request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
        extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    }
    askWindowManager(d, own, request);
    XSync(d, False);
    // However long a busy machine keeps the window manager from running: a
    // press it still holds would otherwise reach the program after the
    // test's next input has been sent. Only a window manager that ended
    // answers nothing.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000 && windowManagerRuns()) {
        XEvent got{};
        while (XCheckTypedWindowEvent(d, own, PropertyNotify, &got))
            if (got.xproperty.atom == extents)
                return true;
        usleep(200);
    }
    return false;
}

// The window manager frames, unframes and moves the program's windows in
// its own time: a message box the program has just closed can still stand
// on the screen in its frame, and take a press meant for the window below
// it. Once the server has handled what the program asked, and the window
// manager has answered a request of the test's own, it has handled the
// events of those windows and done what it does for them.
void catchUpWithWindowManager()
{
    Display* d = inputDisplay();
    if (!d || !windowManagerRuns())
        return;
    programRoundTrip();
    windowManagerRoundTrip(d);
}

// Sends what was made and waits until the server has handled it.
// `presses`: the buttons pressed in it. The window manager takes a press
// on a window first (its click-to-focus holds the pointer until it lets
// the press through to the program); a round trip through it for each
// press lets them all through before the program is asked to have taken
// them.
void letPressesThrough(Display* d, int presses)
{
    XSync(d, False);
    if (presses > 0)
        pressHandled();
    for (int i = 0; i < presses && windowManagerRuns(); ++i)
        windowManagerRoundTrip(d);
}

// The same, and the input settles before the program is looked at.
void flushInput(Display* d, int presses = 0)
{
    letPressesThrough(d, presses);
    settle();
}

// The key code of a key by its X name, and whether it needs Shift; 0 when
// the keyboard has no such key.
KeyCode keyCodeOf(Display* d, const QString& name, bool* shifted)
{
    *shifted = false;
    const KeySym sym = XStringToKeysym(name.toLatin1().constData());
    if (sym == NoSymbol)
        return 0;
    const KeyCode code = XKeysymToKeycode(d, sym);
    if (code == 0)
        return 0;
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(d, code, 1, &perCode);
    if (syms) {
        *shifted = perCode > 1 && syms[0] != sym && syms[1] == sym;
        XFree(syms);
    }
    return code;
}

KeyCode modifierCode(Display* d, const QString& name)
{
    const QString n = name.toLower();
    KeySym sym = NoSymbol;
    if (n == QLatin1String("ctrl") || n == QLatin1String("control"))
        sym = XK_Control_L;
    else if (n == QLatin1String("shift"))
        sym = XK_Shift_L;
    else if (n == QLatin1String("alt"))
        sym = XK_Alt_L;
    else if (n == QLatin1String("super"))
        sym = XK_Super_L;
    return sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
}

// In a process forked for the X server or its window manager: it ends with
// the test program, also when that is killed, and says nothing.
void quietChildOfTheTestProgram()
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
}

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
        close(fds[0]);
        quietChildOfTheTestProgram();
        const std::string fd = std::to_string(fds[1]);
        // -displayfd: the server takes the first free display and writes
        // its number, so that test programs run side by side. -r: no key
        // repeats itself; a typist kept from running between a key's press
        // and its release (a loaded machine) would otherwise type it twice.
        const std::string screen = std::to_string(startScreenSize().width()) + 'x'
                                   + std::to_string(startScreenSize().height()) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-r",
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
    // Nor the toolkit's settings of other test programs (the file dialogs'
    // recently visited folders, test folders long gone): the program's own
    // run keeps its own.
    static QTemporaryDir toolkitSettings;
    if (toolkitSettings.isValid())
        qputenv("XDG_CONFIG_HOME", toolkitSettings.path().toLocal8Bit());
    return startWindowManager(why);
}

bool startWindowManager(QString* why)
{
    if (wmPid > 0)
        return true;
    const pid_t pid = fork();
    if (pid < 0) {
        *why = QStringLiteral("no process for the window manager");
        return false;
    }
    if (pid == 0) {
        quietChildOfTheTestProgram();
        // The manager reads the locale's table of compose sequences (some
        // 6,000 lines) again at each change of the keyboard's mapping, and
        // xdotool changes it for each text it types: half the processor
        // time of a case that types much went there. The manager takes no
        // typed text in the tests, so its table is empty.
        setenv("XCOMPOSEFILE", "/dev/null", 1);
        // No session manager, no user's configuration: the tests' own.
        execlp("openbox", "openbox", "--sm-disable", "--config-file", CRV_WM_CONFIG, static_cast<char*>(nullptr));
        _exit(127);
    }
    wmPid = pid;
    // The manager is running once it has named its check window on the
    // root window (the desktop conventions' sign of a window manager).
    Display* d = XOpenDisplay(displayName.toLocal8Bit().constData());
    if (!d) {
        *why = QStringLiteral("no connection to the test's X server");
        return false;
    }
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    QElapsedTimer t;
    t.start();
    bool running = false;
    while (!running && t.elapsed() < 20000) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success
            && data && count == 1)
            running = true;
        if (data)
            XFree(data);
        if (!running) {
            if (waitpid(wmPid, nullptr, WNOHANG) == wmPid) {
                wmPid = 0;
                break;
            }
            usleep(20000);
        }
    }
    XCloseDisplay(d);
    if (!running) {
        stopWindowManager();
        *why = QStringLiteral("the window manager (openbox) did not start (is it installed?)");
        return false;
    }
    return true;
}

void stopWindowManager()
{
    if (wmPid > 0) {
        kill(wmPid, SIGTERM);
        waitpid(wmPid, nullptr, 0);
        wmPid = 0;
    }
}

bool windowManagerRuns()
{
    // A window manager that ended (killed with the test's load, say) runs no more.
    if (wmPid > 0 && waitpid(wmPid, nullptr, WNOHANG) == wmPid)
        wmPid = 0;
    return wmPid > 0;
}

void holdWindowManager(int ms)
{
    if (wmPid <= 0)
        return;
    const pid_t wm = wmPid;
    kill(wm, SIGSTOP);
    std::thread([wm, ms] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(wm, SIGCONT);
    }).detach();
}


void stopOwnDisplay()
{
    stopWindowManager();
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
        serverPid = 0;
    }
}

QString ownDisplayName() { return displayName; }

int setInputSettleTime(int ms) { return std::exchange(settleMs, ms); }

bool xdotool(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(5000))
        return false;
    if (!waitUntil([&p] { return p.state() == QProcess::NotRunning; }, 60000)) {
        p.kill();
        p.waitForFinished(1000);
        return false;
    }
    settle();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The pointer moves to a point of the screen.
void moveTo(QPoint g)
{
    programRoundTrip();
    Display* d = inputDisplay();
    if (!d) {
        xdotool(moveArgs(g));
        return;
    }
    pointerAt = g;
    XTestFakeMotionEvent(d, -1, g.x(), g.y(), CurrentTime);
    flushInput(d);
}

void button(int number, bool down)
{
    programRoundTrip();
    Display* d = inputDisplay();
    if (!d) {
        xdotool({down ? QStringLiteral("mousedown") : QStringLiteral("mouseup"), QString::number(number)});
        if (down)
            pressHandled();
        return;
    }
    XTestFakeButtonEvent(d, unsigned(number), down ? True : False, CurrentTime);
    flushInput(d, down ? 1 : 0);
}

void pointerTo(const QWidget* w, QPoint at) { moveTo(globalOf(w, at)); }

void pointerAlong(const QWidget* w, QPoint from, QPoint to, int steps)
{
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        pointerTo(w, from + (to - from) * i / steps);
}

bool dragFrameOf(QWidget* subWindow, QPoint from, QPoint to, int steps)
{
    // Inside the window, towards its middle, then onto the frame.
    const QPoint middle = subWindow->rect().center();
    const QPoint inside(from.x() + (middle.x() > from.x() ? 12 : middle.x() < from.x() ? -12 : 0),
                        from.y() + (middle.y() > from.y() ? 12 : middle.y() < from.y() ? -12 : 0));
    pointerAlong(subWindow, inside, from, 3);
    const auto resizing = [subWindow] {
        const auto c = subWindow->cursor().shape();
        return c == Qt::SizeHorCursor || c == Qt::SizeVerCursor || c == Qt::SizeFDiagCursor || c == Qt::SizeBDiagCursor;
    };
    if (!waitUntil(resizing, 20000))
        return false;
    buttonDown(1);
    pointerAlong(subWindow, from, to, steps);
    buttonUp(1);
    return true;
}

void buttonDown(int number)
{
    beforePress(pointerAt);
    button(number, true);
}

void buttonUp(int number) { button(number, false); }

namespace {

// The pointer moves to g (a point of the screen) and the button is clicked
// there; with `next`, the hand goes on to that point at once, before the
// program has taken the click.
void clickThere(QPoint g, int number, std::optional<QPoint> next)
{
    beforePress(g);
    Display* d = inputDisplay();
    if (!d) {
        QStringList args = moveArgs(g);
        args << QStringLiteral("click") << QString::number(number);
        if (next)
            args << QStringLiteral("mousemove") << QString::number(next->x()) << QString::number(next->y());
        xdotool(args);
        pressHandled();
        if (next)
            pointerAt = *next;
        return;
    }
    // The move is taken before the press, as a hand's is. Press and
    // release go as one: a server kept from running between them would
    // otherwise make a long press of the click (a button that repeats).
    moveTo(g);
    XTestFakeButtonEvent(d, unsigned(number), True, CurrentTime);
    XTestFakeButtonEvent(d, unsigned(number), False, CurrentTime);
    if (!next) {
        flushInput(d, 1);
        return;
    }
    // The hand does not wait for the program to answer the click: the move
    // on follows once the window manager has let the press through (it
    // holds the pointer until then, and a move made meanwhile would carry
    // the press along with it), before the program is let run.
    letPressesThrough(d, 1);
    XTestFakeMotionEvent(d, -1, next->x(), next->y(), CurrentTime);
    pointerAt = *next;
    flushInput(d);
}

}  // namespace

void clickAt(const QWidget* w, QPoint at, int number) { clickThere(globalOf(w, at), number, std::nullopt); }

void clickAndMoveOn(const QWidget* w, QPoint at, QPoint next) { clickThere(globalOf(w, at), 1, next); }

void doubleClickAt(const QWidget* w, QPoint at)
{
    const QPoint g = globalOf(w, at);
    beforePress(g);
    Display* d = inputDisplay();
    if (!d) {
        QStringList args = moveArgs(g);
        args << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay")
             << QStringLiteral("60") << QStringLiteral("1");
        xdotool(args);
        pressHandled();
        return;
    }
    // The four events go as one: the server stamps each when it handles
    // it, and one kept from running between the two presses for longer
    // than the double-click time (a loaded machine) would make two clicks
    // of them.
    moveTo(g);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    }
    flushInput(d, 2);
}

void pressKey(const QString& keys)
{
    programRoundTrip();
    Display* d = inputDisplay();
    const QStringList parts = keys.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    std::vector<KeyCode> held;
    bool known = d && !parts.isEmpty();
    for (qsizetype i = 0; known && i + 1 < parts.size(); ++i) {
        const KeyCode m = modifierCode(d, parts[i]);
        known = m != 0;
        held.push_back(m);
    }
    bool shifted = false;
    const KeyCode key = known ? keyCodeOf(d, parts.back(), &shifted) : 0;
    if (!key) {
        // A key this keyboard has no code for: xdotool maps one for it.
        xdotool({QStringLiteral("key"), keys});
        return;
    }
    if (shifted)
        held.push_back(XKeysymToKeycode(d, XK_Shift_L));
    for (KeyCode m : held)
        XTestFakeKeyEvent(d, m, True, CurrentTime);
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    for (auto m = held.rbegin(); m != held.rend(); ++m)
        XTestFakeKeyEvent(d, *m, False, CurrentTime);
    flushInput(d);
}

void typeOver(const QWidget* box, const QString& text)
{
    clickAt(box, box->rect().center());
    pressKey(QStringLiteral("ctrl+a"));
    xdotool({QStringLiteral("type"), QStringLiteral("--"), text});
}

bool serverKeyboardIn(const QWidget* w)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !w || !w->window()->windowHandle())
        return false;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const bool in = r && r->focus == xcb_window_t(w->window()->winId());
    free(r);
    return in;
}

namespace {

Window clientWindowOf(const QWidget* w)
{
    const QWidget* top = w ? w->window() : nullptr;
    return top && top->windowHandle() ? Window(top->winId()) : 0;
}

// The test's connection and the window `w` stands in on the server (0
// where either is missing), once the program's own requests so far are done.
struct OnServer {
    Display* d = nullptr;
    Window client = 0;
};

OnServer onServer(const QWidget* w)
{
    programRoundTrip();
    Display* d = inputDisplay();
    return {d, clientWindowOf(w)};
}

// The windows inside `w`, from the bottom of their stack to its top, with
// its parent and the root; false when the server did not answer.
bool treeOf(Display* d, Window w, std::vector<Window>& children, Window& parent, Window& root)
{
    Window* list = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root, &parent, &list, &count))
        return false;
    children.assign(list, list + count);
    if (list)
        XFree(list);
    return true;
}

// The window manager's frame around a client window: the child of the root
// window that holds it (the client itself on a bare server).
Window frameWindowOf(Display* d, Window client)
{
    std::vector<Window> children;
    for (Window at = client, parent = 0, root = 0; at; at = parent) {
        if (!treeOf(d, at, children, parent, root))
            return 0;
        if (parent == root)
            return at;
    }
    return 0;
}

// The viewable windows inside `w`, down to `depth` levels, with their
// places on the screen.
void viewableDescendants(Display* d, Window w, int depth, std::vector<std::pair<Window, QRect>>& out)
{
    std::vector<Window> children;
    Window root = 0, parent = 0;
    if (!treeOf(d, w, children, parent, root))
        return;
    for (Window c : children) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, c, &a) || a.map_state != IsViewable)
            continue;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(d, c, root, 0, 0, &x, &y, &child);
        out.emplace_back(c, QRect(x, y, a.width, a.height));
        if (depth > 1)
            viewableDescendants(d, c, depth - 1, out);
    }
}

// The windows the window manager's frame of `w` holds (its title bar and
// the bar's parts, on the root's pixels), and the top of `w` itself; none
// where `w` has no frame.
std::vector<std::pair<Window, QRect>> framePartsOf(const QWidget* w, int& clientTop)
{
    std::vector<std::pair<Window, QRect>> inside;
    const auto [d, client] = onServer(w);
    if (!d || !client)
        return inside;
    XSync(d, False);
    const Window frame = frameWindowOf(d, client);
    if (!frame || frame == client)
        return inside;
    int x = 0;
    Window child = 0;
    XTranslateCoordinates(d, client, DefaultRootWindow(d), 0, 0, &x, &clientTop, &child);
    viewableDescendants(d, frame, 3, inside);
    return inside;
}

}  // namespace

QRect frameButton(const QWidget* w, FrameButton which)
{
    int clientTop = 0;
    const std::vector<std::pair<Window, QRect>> inside = framePartsOf(w, clientTop);
    // The title bar's buttons are the small squares above the client; the
    // layout (openbox_rc.xml) puts minimise, maximise and close at its
    // right end, in that order.
    std::vector<QRect> buttons;
    for (const auto& [win, r] : inside)
        if (r.width() == r.height() && r.width() >= 6 && r.width() <= 48 && r.bottom() < clientTop)
            buttons.push_back(r);
    std::sort(buttons.begin(), buttons.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    if (buttons.size() < 3)
        return {};
    const size_t fromEnd = which == FrameButton::Minimise ? 3 : which == FrameButton::Maximise ? 2 : 1;
    return buttons[buttons.size() - fromEnd];
}

QRect frameTitleRoom(const QWidget* w)
{
    int clientTop = 0;
    const std::vector<std::pair<Window, QRect>> inside = framePartsOf(w, clientTop);
    // The title's own strip: the widest window above the client that is not
    // the whole title bar (which holds it and the buttons) and not a button.
    QRect bar, room;
    for (const auto& [win, r] : inside)
        if (r.bottom() < clientTop && r.width() > r.height() && r.width() > bar.width())
            bar = r;
    for (const auto& [win, r] : inside)
        if (r.bottom() < clientTop && r.width() > r.height() && r != bar && bar.contains(r) && r.width() > room.width())
            room = r;
    return room;
}

bool stackedAbove(const QWidget* a, const QWidget* b)
{
    programRoundTrip();
    Display* d = inputDisplay();
    if (!d)
        return false;
    XSync(d, False);
    const Window fa = frameWindowOf(d, clientWindowOf(a));
    const Window fb = frameWindowOf(d, clientWindowOf(b));
    std::vector<Window> stack;
    Window root = 0, parent = 0;
    if (!fa || !fb || !treeOf(d, DefaultRootWindow(d), stack, parent, root))
        return false;
    const auto ia = std::find(stack.begin(), stack.end(), fa);
    const auto ib = std::find(stack.begin(), stack.end(), fb);
    return ia != stack.end() && ib != stack.end() && ia > ib;
}

QWidget* widgetUnder(QPoint global)
{
    QWidget* only = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized() || !w->frameGeometry().contains(global))
            continue;
        if (only)
            return QApplication::widgetAt(global);
        only = w;
    }
    if (!only || !only->geometry().contains(global) || only->testAttribute(Qt::WA_TransparentForMouseEvents))
        return QApplication::widgetAt(global);
    QWidget* child = only->childAt(only->mapFromGlobal(global));
    return child ? child : only;
}

bool viewableOnServer(const QWidget* w)
{
    const auto [d, client] = onServer(w);
    XWindowAttributes a{};
    return d && client && XGetWindowAttributes(d, client, &a) && a.map_state == IsViewable;
}

QRect frameOnServer(const QWidget* w)
{
    const auto [d, client] = onServer(w);
    if (!d || !client)
        return {};
    XSync(d, False);
    const Window frame = frameWindowOf(d, client);
    XWindowAttributes a{};
    if (!frame || !XGetWindowAttributes(d, frame, &a))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, frame, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    // The border the server draws around the frame window counts too.
    return QRect(x - a.border_width, y - a.border_width, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
}

QStringList allowedActions(const QWidget* w)
{
    const auto [d, client] = onServer(w);
    if (!d || !client)
        return {};
    XSync(d, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QStringList names;
    if (XGetWindowProperty(d, client, XInternAtom(d, "_NET_WM_ALLOWED_ACTIONS", False), 0, 64, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success && data && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            if (char* name = XGetAtomName(d, atoms[i])) {
                names << QString::fromLatin1(name).remove(QStringLiteral("_NET_WM_ACTION_"));
                XFree(name);
            }
    }
    if (data)
        XFree(data);
    names.sort();
    return names;
}

std::optional<TitleBarRequest> titleBarRequest(const QWidget* w)
{
    const auto [d, client] = onServer(w);
    if (!d || !client)
        return std::nullopt;
    XSync(d, False);
    const Atom hints = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<TitleBarRequest> r;
    if (XGetWindowProperty(d, client, hints, 0, 5, False, AnyPropertyType, &type, &format, &count, &after, &data)
            == Success && data && format == 32 && count >= 3) {
        // Flags, functions, decorations (Motif's window manager hints).
        const auto* v = reinterpret_cast<const unsigned long*>(data);
        const bool functions = v[0] & 1, decorations = v[0] & 2;
        const bool allFunctions = !functions || (v[1] & 1);
        const bool allDecorations = !decorations || (v[2] & 1);
        r = TitleBarRequest{allFunctions || (v[1] & 8) || allDecorations || (v[2] & 32),
                            allFunctions || (v[1] & 16) || allDecorations || (v[2] & 64)};
    }
    if (data)
        XFree(data);
    return r;
}

TitleBarSeen titleBarOnceManaged(const QWidget* w)
{
    QPointer<const QWidget> d(w);
    waitUntil([d] { return !d || !allowedActions(d).isEmpty(); }, 10000);
    if (!d)
        return {};
    return {allowedActions(d), titleBarRequest(d)};
}

void askToMinimise(const QWidget* w)
{
    const auto [d, client] = onServer(w);
    if (!d || !client)
        return;
    askWindowManager(d, client, XInternAtom(d, "WM_CHANGE_STATE", False), IconicState);
    flushInput(d);
}

void activateAsTaskBar(const QWidget* w)
{
    const auto [d, client] = onServer(w);
    if (!d || !client)
        return;
    // Source 2: asked by a pager or task bar, as the user's.
    askWindowManager(d, client, XInternAtom(d, "_NET_ACTIVE_WINDOW", False), 2, CurrentTime);
    flushInput(d);
}

namespace {

// One pass of the event loop: what is pending runs; when nothing is, the
// loop sleeps until an event comes or the tick below wakes it, so that a
// waiting test leaves the processor to the X server and the other programs
// of a loaded machine instead of spinning.
struct LoopTick {
    QTimer tick;
    LoopTick() { tick.start(5); }
    void pass() { QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); }
};

}  // namespace

bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    LoopTick loop;
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        loop.pass();
    }
    return true;
}

void programTookInput() { settle(); }

void letRun(int ms)
{
    QElapsedTimer t;
    t.start();
    LoopTick loop;
    while (t.elapsed() < ms)
        loop.pass();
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
            // What the program asked of the server for its window (its
            // focus among others) is done before the input comes.
            programRoundTrip();
            letRun(50);
            act(modal);
        } else if (since->elapsed() > ms) {
            timer->stop();
        }
    });
    timer->start();
}

QPoint scrollBarArrow(QScrollBar* bar, QStyle::SubControl arrow)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, arrow, bar).center();
}

QImage screenShot()
{
    // What the program was asked to show is drawn and on the screen.
    settle();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->grabWindow(0).toImage() : QImage();
}

QImage screenShotOf(const QWidget* w) { return screenShotOf(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())); }

QImage screenShotOf(const QRect& r)
{
    settle();
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return QImage();
    // A picture of the whole screen costs the server and the test tens of
    // milliseconds each; a widget's part, next to nothing.
    if (r.isNull())
        return screenShot();  // as copy() of a null rectangle gives it
    const QRect on = r.intersected(s->geometry());
    if (on == r)
        return s->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    // Partly or wholly off the screen: the part on it in place, the rest
    // black (0), as a copy beyond an image's edge leaves it.
    const QImage part = on.isEmpty() ? QImage() : s->grabWindow(0, on.x(), on.y(), on.width(), on.height()).toImage();
    QImage out(r.size(), part.isNull() ? QImage::Format_RGB32 : part.format());
    out.fill(0);
    if (!part.isNull())
        for (int y = 0; y < part.height(); ++y)
            std::copy_n(part.constScanLine(y), part.width() * (part.depth() / 8),
                        out.scanLine(on.y() - r.y() + y) + (on.x() - r.x()) * (out.depth() / 8));
    return out;
}

PressesTaken pressesTaken()
{
    const SettleMark* mark = settleMark();
    return {mark ? mark->presses : 0, pressTakers().taken, pressTakers().last, pressTakers().popupEvents};
}

namespace {

QString describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("none");
    const QString title = w->windowTitle().isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(w->windowTitle());
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" '") + w->objectName() + QLatin1Char('\'')
        + title;
}

// The program's top-level widget whose window is `x` on the server, or the
// window's number.
QString describeServerWindow(Window x)
{
    if (x == 0)
        return QStringLiteral("none");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() && Window(w->winId()) == x)
            return describe(w);
    return QStringLiteral("window 0x%1 (not the program's)").arg(qulonglong(x), 0, 16);
}

}  // namespace

QString whereInputWent(const PressesTaken& before)
{
    const PressesTaken now = pressesTaken();
    QStringList parts;
    const int taken = now.taken - before.taken;
    parts << QStringLiteral("presses since: %1 delivered to the program by the X server, %2 taken by its widgets%3")
                 .arg(now.delivered - before.delivered)
                 .arg(taken)
                 .arg(taken > 0 ? QStringLiteral(" (the last by %1)").arg(now.lastTaker) : QString());
    const QStringList& popups = pressTakers().popups;
    const QStringList since = popups.mid(std::clamp<qsizetype>(popups.size() - (now.popupsShown - before.popupsShown), 0, popups.size()));
    parts << QStringLiteral("popups shown and hidden since: ") + (since.isEmpty() ? QStringLiteral("none") : since.join(u' '));
    parts << QStringLiteral("modal window: ") + describe(QApplication::activeModalWidget());
    parts << QStringLiteral("popup: ") + describe(QApplication::activePopupWidget());
    parts << QStringLiteral("mouse grabber: ") + describe(QWidget::mouseGrabber());
    parts << QStringLiteral("active window: ") + describe(QApplication::activeWindow());
    if (Display* d = inputDisplay()) {
        Window root = 0, child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &wx, &wy, &mask);
        parts << QStringLiteral("pointer at %1, %2 over %3 (buttons held 0x%4)")
                     .arg(x)
                     .arg(y)
                     .arg(describe(widgetUnder(QPoint(x, y))))
                     .arg(mask >> 8, 0, 16);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        parts << QStringLiteral("keyboard in ") + describeServerWindow(focus);
        // Whether another client holds the pointer: a grab of the test's own
        // is refused then (and let go at once otherwise).
        const int grab = XGrabPointer(d, DefaultRootWindow(d), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0L, 0L,
                                      CurrentTime);
        if (grab == GrabSuccess)
            XUngrabPointer(d, CurrentTime);
        XSync(d, False);
        parts << (grab == AlreadyGrabbed ? QStringLiteral("the pointer is grabbed by another client")
                  : grab == GrabFrozen   ? QStringLiteral("the pointer is frozen by another client's grab")
                                         : QStringLiteral("no other client grabs the pointer"));
    }
    static int shots = 0;
    const QString shot = QDir::temp().filePath(
        QStringLiteral("crvtest-input-%1-%2.png").arg(QCoreApplication::applicationPid()).arg(++shots));
    parts << (screenShot().save(shot) ? QStringLiteral("the screen saved to ") + shot : QStringLiteral("no screenshot"));
    return parts.join(QStringLiteral("; "));
}

}  // namespace crvtest

namespace crvtest {

QSize startScreenSize()
{
    const QStringList asked = qEnvironmentVariable("CRV_TEST_SCREEN").split(u'x');
    const QSize size(asked.value(0).toInt(), asked.value(1).toInt());
    return size.width() >= 640 && size.height() >= 480 ? size : QSize(1600, 1000);
}


QAbstractItemView* shownFileList(const QWidget* dialog)
{
    QAbstractItemView* list = nullptr;
    for (const char* name : {"listView", "treeView"})
        if (auto* v = dialog->findChild<QAbstractItemView*>(QLatin1String(name)); v && v->isVisible())
            list = v;
    return list;
}

QString intoListedFolder(QFileDialog* dialog, const QString& name, int ms)
{
    QAbstractItemView* list = nullptr;
    QModelIndex at;
    waitUntil([&] {
        list = shownFileList(dialog);
        if (!list || !list->model())
            return false;
        const QModelIndexList hits = list->model()->match(list->model()->index(0, 0, list->rootIndex()),
                                                          Qt::DisplayRole, name, 1, Qt::MatchExactly);
        at = hits.isEmpty() ? QModelIndex() : hits.first();
        return at.isValid();
    }, ms);
    if (!at.isValid())
        return QStringLiteral("the folder '%1' is not listed").arg(name);
    doubleClickAt(list->viewport(), list->visualRect(at).center());
    if (!waitUntil([dialog, &name] { return QDir(dialog->directory().absolutePath()).dirName() == name; }, ms))
        return QStringLiteral("a double click did not open '%1'").arg(name);
    return {};
}

}  // namespace crvtest
