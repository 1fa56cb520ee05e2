// Input through the window system, as a user's hand makes it.
//
// The test program runs on an X server of its own (Xvfb, under a window
// manager as on a user's desktop), and the pointer and the keys are moved
// and pressed with xdotool. Its events travel through the X server like
// those of a real mouse and keyboard: the platform plugin reads them
// (QXcbConnection), hands them to the window they belong to
// (QWidgetWindow), which finds the widget under the pointer, grabs and
// activates as it does for a user. QTest's widget
// events are given straight to one widget and skip all of that: window
// activation, the mouse grab of a pressed button, the widget under the
// pointer, popups and modal windows blocking input, the click that becomes
// a double click.
//
// xdotool runs as a process of its own while this program's event loop
// keeps running, so that the program answers at once (a press that opens a
// modal window does not block the test); a modal window the program opens
// from an input event is answered by an action arranged before the input
// (whenModal), since the input's call returns only once that window closed.
#pragma once

#include <QImage>

class QAbstractItemView;
class QFileDialog;
#include <QRect>
#include <QSize>
#include <QPoint>
#include <QString>
#include <QStyle>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QScrollBar;
class QWidget;

namespace crvtest {

// ---- the display ----

// Starts Xvfb on a free display (1600 x 1000, 24 bit, no TCP, keys that do
// not repeat themselves) and points DISPLAY at it, with the xcb platform,
// and a window manager on it (openbox, with the tests' own configuration
// openbox_rc.xml), as a user's desktop has one; false (and why) when it
// could not. The server ends with the test program.
bool startOwnDisplay(QString* why);
// Ends the server started above, and its window manager.
void stopOwnDisplay();
// The window manager started, and ended, on its own: for a test that needs
// to see what the program does on a bare server, and says why.
bool startWindowManager(QString* why);
void stopWindowManager();
bool windowManagerRuns();
// The window manager's process stopped now and let go on after `ms`
// milliseconds, as on a machine too busy to run it for that long.
void holdWindowManager(int ms);
// The display's name (":N"), empty before it started.
QString ownDisplayName();

// ---- input ----

// How long the program runs after each input before the test goes on
// (30 ms unless set); returns the time set before. The input's events
// themselves are delivered before that in any case, however long the
// machine takes.
int setInputSettleTime(int ms);

// Runs xdotool with `args` while the event loop runs, then lets the
// program take the events; false when xdotool failed.
bool xdotool(const QStringList& args);

// The pointer moves to a point of a widget (its coordinates).
void pointerTo(const QWidget* w, QPoint at);
// The pointer moves there in `steps` even steps, each taken by the program
// before the next.
void pointerAlong(const QWidget* w, QPoint from, QPoint to, int steps);
// A button (1 left, 2 middle, 3 right) goes down or up where the pointer is
// (a press close to the previous one waits out the double-click time).
void buttonDown(int button = 1);
void buttonUp(int button = 1);
// A sub-window's frame dragged with the left button from a point of its
// edge or corner (the window's coordinates) to another, as a hand does it:
// the pointer comes onto the frame from inside the window and rests there
// until the window shows its resize cursor, since a window takes a press
// as a resize only once it has seen the pointer on its frame. False when
// the cursor never changed there (another window stands over that point).
bool dragFrameOf(QWidget* subWindow, QPoint from, QPoint to, int steps = 4);
// The pointer moves there and the button is clicked. A click close to the
// previous one waits out the double-click time first, so that two clicks
// of a test are never taken as one double click unless asked for.
void clickAt(const QWidget* w, QPoint at, int button = 1);
// A click there, and the hand goes on at once to `next` (a point of the
// screen), before the program has taken the click: the move comes while
// whatever the click closes still stands.
void clickAndMoveOn(const QWidget* w, QPoint at, QPoint next);
// Two quick clicks where the pointer is: a double click.
void doubleClickAt(const QWidget* w, QPoint at);

// A file dialog's list of files, or its details, whichever it shows;
// nothing while neither is shown.
QAbstractItemView* shownFileList(const QWidget* dialog);

// Into the folder `name` a file dialog lists, with a double click on it,
// as a user goes: the folder waited for in the list and the dialog then in
// it, each for up to `ms`. What went wrong, or an empty text.
QString intoListedFolder(QFileDialog* dialog, const QString& name, int ms);
// A key or a chord by its X name ("Escape", "Return", "ctrl+z").
void pressKey(const QString& keys);
// A text box's text replaced by the user's typing: a click into it, Ctrl+A,
// then `text` typed.
void typeOver(const QWidget* box, const QString& text);
// Whether the X server sends the keys to the window of `w` (it has the
// input focus there): what the program believes about its keyboard may run
// ahead of the server.
bool serverKeyboardIn(const QWidget* w);

// Where an arrow (QStyle::SC_ScrollBarAddLine or SubLine) of a scroll bar
// is, in its coordinates.
QPoint scrollBarArrow(QScrollBar* bar, QStyle::SubControl arrow);

// ---- the window manager ----

// The buttons of the title bar the window manager draws around a window.
enum class FrameButton { Minimise, Maximise, Close };
// Where that button of the window of `w` is on the screen; an empty
// rectangle when its title bar shows none.
QRect frameButton(const QWidget* w, FrameButton which);
// Where the window manager's title bar over the window of `w` draws its
// title (the strip between its icon and its buttons), on the screen; an
// empty rectangle when there is none.
QRect frameTitleRoom(const QWidget* w);
// Whether the X server shows the window of `a` above the window of `b`
// (the stacking of their window manager frames).
bool stackedAbove(const QWidget* a, const QWidget* b);
// Whether the X server shows the window of `w` (mapped, not minimised).
bool viewableOnServer(const QWidget* w);
// The program's widget at `global` on the screen, as QApplication::widgetAt
// finds it. That asks the X server which window stands there, a round trip
// for every point: a check sampling thousands of points spent most of its
// time there. Where only one of the program's shown windows (its frame
// included) holds the point, that one stands there, and the server is asked
// only where windows overlap, on a window manager's frame or where none of
// the program's windows is.
QWidget* widgetUnder(QPoint global);
// The size of the test server's screen: CRV_TEST_SCREEN ("1366x768")
// when set, else 1600 x 1000.
QSize startScreenSize();
// Where the window manager's frame around the window of `w` stands on the
// screen, title bar and borders included; an empty rectangle when the
// server shows none.
QRect frameOnServer(const QWidget* w);
// What the window manager lets the user do with the window of `w`, as it
// tells a task bar (_NET_WM_ALLOWED_ACTIONS without its prefix: "MINIMIZE",
// "MAXIMIZE_HORZ", "CLOSE", ...), sorted.
QStringList allowedActions(const QWidget* w);
// What the program asks the window manager to offer on the title bar of
// the window of `w` (its Motif window manager hints, which most window
// managers follow for the buttons they draw); nothing when it asks nothing.
struct TitleBarRequest {
    bool minimise;
    bool maximise;
};
std::optional<TitleBarRequest> titleBarRequest(const QWidget* w);
// Both of the above for the window of `w`, once the window manager has
// taken it; nothing offered when `w` went meanwhile.
struct TitleBarSeen {
    QStringList actions;
    std::optional<TitleBarRequest> asked;
};
TitleBarSeen titleBarOnceManaged(const QWidget* w);
// The window manager asked to minimise the window of `w`, as a task bar or
// a key of the desktop asks it (WM_CHANGE_STATE).
void askToMinimise(const QWidget* w);
// The window of `w` brought forward as a desktop's task bar does: asked of
// the window manager (_NET_ACTIVE_WINDOW).
void activateAsTaskBar(const QWidget* w);

// ---- waiting ----

// Lets events run until `done` holds, for at most `ms` milliseconds; true
// when it held. It returns as soon as `done` holds: the time only bounds a
// failure, and is long, since a loaded machine can take seconds for what
// takes milliseconds on an idle one.
bool waitUntil(const std::function<bool()>& done, int ms = 60000);
// Lets events run for `ms` milliseconds.
void letRun(int ms);
// Lets the program take the input sent so far (and what the X server did
// for it): returns once it has, however long a busy machine takes.
void programTookInput();

// Runs `act` once on the first modal window for which `match` holds (within
// `ms` milliseconds), from the event loop: the input that opens the window
// may be sent after this call. The action may send input itself. The time
// only bounds a window that never comes: a loaded machine may take long to
// show one.
void whenModal(const std::function<bool(QWidget*)>& match, const std::function<void(QWidget*)>& act,
               int ms = 120000);

// ---- where input went ----

// What the program made of the presses sent so far: how many the X server
// delivered to it, how many of them reached one of its widgets, and the
// last widget that took one.
struct PressesTaken {
    int delivered = 0;
    int taken = 0;
    QString lastTaker;
    int popupsShown = 0;   // shows and hides of popups (menus) noted so far
};
PressesTaken pressesTaken();
// For the message of a check that a click had no effect: what became of
// the presses since `before` (delivered by the server, taken by a widget),
// the popups shown and hidden meanwhile, the program's modal window, open
// popup, mouse grabber and active window,
// the pointer and the keyboard as the server has them, whether another
// client grabs the pointer, and the file the screen of this moment was
// saved to.
QString whereInputWent(const PressesTaken& before);

// ---- the screen ----

// What the screen shows (the root window), as the user sees it, once the
// program has drawn what it was asked to.
QImage screenShot();
// The part of the screen where the widget is.
QImage screenShotOf(const QWidget* w);
// The part of the screen in `r` (screen coordinates), as screenShot().copy(r)
// gives it (black beyond the screen's edge); only that part is fetched from
// the server.
QImage screenShotOf(const QRect& r);
// The distinct pictures the screen shows where the widget is, until
// `enough` holds for them (or `ms` have gone). They are looked at through
// a connection of the test's own from a thread of its own, at uneven gaps,
// while the program runs: a program that takes long for each step cannot
// set the rhythm of these looks, as it sets that of screenShot, which runs
// the program between its looks and so may look at the same point of each
// round of a program that repeats its steps.
std::vector<QImage> screenLooksOf(const QWidget* w, const std::function<bool(const std::vector<QImage>&)>& enough,
                                  int ms = 60000);

}  // namespace crvtest
