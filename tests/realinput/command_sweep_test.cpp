// Every command as a user reaches it, in every window that can be the one on
// top: each item of the main menu and of that window's popup menu opened
// with the pointer and clicked, each toolbar button clicked and each menu
// key pressed, through the X server. For each the test notes the look the
// user saw before the click (the item enabled or greyed, as the open menu
// shows it) and what happened (a dialog that came up and was cancelled, the
// trip or the timetable changed and undone, a tick or a window toggled
// back), and holds the two together: an item shown enabled acts, on the
// window on top; one shown greyed does nothing. A few states are fixed for
// some windows (the trip's edit commands are greyed over the timetable, the
// toolbar follows the window on top).
//
// One program start per window state: each test reaches its window the way
// a user does and sweeps all commands there, undoing what each did before
// the next. The table of commands and outcomes goes to the test's output;
// CRV_SWEEP_ONLY (a pattern of item names and "button N") narrows a run to
// some commands. A window state takes about 40 s: the sweep runs in the
// normal build's suite, not under the sanitizers.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/twips.h"
#include "core/vb_dates.h"
#include "map/ui/map_window.h"
#include "frame/menu_tree.h"
#include "frame/ui/MDI1.h"
#include "fuel/fuel_computation.h"
#include "fuel/fuel_table.h"
#include "fuel/ui/frmFuelC.h"
#include "placedb/ui/frmDB.h"
#include "printing/ui/flex_grid_view.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/frmFpM.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <map>
#include <set>

using namespace crv;
using namespace crvtest;

namespace {

// ---------------------------------------------------------------- the table

// The kind of window on top, as far as the intended command states differ.
enum class OnTop { Map, TripManager, InsertTripManager, Timetable, Fuel, ToolWindow };

// What a (window, command) pair is meant to show; Either: the look may be
// either, only look and outcome must agree.
enum class Look { Either, Enabled, Greyed };

// How a pair went.
struct SweepRow {
    QString command;     // item name, "button N" or "key K"
    QString surface;     // menu, popup, toolbar, key
    QString look;        // "enabled", "greyed", "hidden", "skipped"
    QString happened;    // what the user saw happen
    QString fault;       // empty when the pair holds
};

// The commands the sweep leaves to the tests of their own subject: the exit
// ends the session; the timetable's edit dialog stays open on Escape, on
// its cancel and on a reject while its own question is pending, so that
// the sweep could not go on after it.
bool endsSession(const QString& item)
{
    static const std::set<QString> items = {QStringLiteral("mnuFileEnd"), QStringLiteral("mnuFPbearb")};
    return items.count(item) > 0;
}

// Commands that close or replace the open trip or timetable (the sweep runs
// them last: after them the window state is another).
bool replacesTrip(const QString& item)
{
    return item == QLatin1String("mnufileNew") || item == QLatin1String("mnufileClose")
        || item.startsWith(QLatin1String("mnuFileLastF(")) || item == QLatin1String("mnuFileOpenConTrip")
        || item == QLatin1String("mnuFpOpen") || item == QLatin1String("mnuFpNeu")
        || item.startsWith(QLatin1String("mnuFpLastF(")) || item == QLatin1String("mnuFpOPenConFP");
}

// Commands that may rightly leave everything as it was although enabled:
// an arrangement already in place, a window already in front, marks that
// are already clear, results that are already reset, a redraw.
bool mayBeQuiet(const QString& command)
{
    static const std::set<QString> items = {
        QStringLiteral("mnufenstStand"),  QStringLiteral("mnuFenstK"),     QStringLiteral("mnuFenst1"),
        QStringLiteral("mnufenst2"),      QStringLiteral("mnufenst3"),     QStringLiteral("mnuFenst4"),
        QStringLiteral("mnuBearbAllnot"), QStringLiteral("pkBearbAllNot"), QStringLiteral("mnuKartNeu"),
        QStringLiteral("mnuBerechResetWarnP"), QStringLiteral("mnuViewDC"),
        // Distances computed again and the database read again: the same.
        QStringLiteral("mnuBerechDist"), QStringLiteral("mnuExtraDBneu"),
        // The map kind already chosen, chosen again.
        QStringLiteral("mKF"),
        // Every row shown already; with no row marked, hiding the marked
        // ones shows them all and clears no mark.
        QStringLiteral("mnuExtraTmAll"), QStringLiteral("mnuExtraTmAllSel"),
        // The map view the history goes back to may be the one shown.
        QStringLiteral("button 43"), QStringLiteral("button 44"),
        // A window brought to the front (or given the keyboard) that may
        // stand there already.
        QStringLiteral("button 31"), QStringLiteral("button 32"), QStringLiteral("mnuBearbEinfDB"),
    };
    return items.count(command) > 0;
}

// The trip's edit commands: over the timetable and the fuel table they are
// greyed, and nowhere do they change the trip behind the window on top.
bool isTripEdit(const QString& item)
{
    static const std::set<QString> items = {
        QStringLiteral("mnuBearbCut"),  QStringLiteral("mnuBearbCopy"),   QStringLiteral("mnuBearbEinf"),
        QStringLiteral("mnuBearbDel"),  QStringLiteral("mnuBearbSave"),   QStringLiteral("mnuBearbWPe"),
        QStringLiteral("mnuBearbEinfD"), QStringLiteral("mnuBearbEinfDB"), QStringLiteral("mnuBearbselect"),
        QStringLiteral("mnuBearbAll"),  QStringLiteral("mnuBearbDelDef"), QStringLiteral("mnuBearbeGPS"),
        QStringLiteral("mnuBearbInv"),
    };
    if (items.count(item))
        return true;
    for (const char* prefix : {"mnuBearbDelDefI(", "mnuBearbSelectI(", "mnuBearbWPe", "mnuBearbSave"})
        if (item.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// The database window's commands, chosen while that window has the keyboard
// already (on its first page, for the city list): it stands where they
// bring it, and nothing more is to be seen.
bool databaseWindowThere(const QString& command, const QString& focus, const QString& tab)
{
    if (focus != QLatin1String("frmDB"))
        return false;
    if (command == QLatin1String("mnuKartSL"))
        return tab == QLatin1String("0");
    return command == QLatin1String("mnuBearbWPeSlVo") || command == QLatin1String("button 51");
}

// Keys that edit the text of a text field: where one has the keyboard (the
// database window's search box) they cut, copy, paste, select or delete its
// text, not the trip's waypoints.
bool editsText(const QKeySequence& key)
{
    for (QKeySequence::StandardKey k : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
                                        QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo,
                                        QKeySequence::Delete})
        if (QKeySequence::keyBindings(k).contains(key))
            return true;
    return false;
}

// ---------------------------------------------------------------- what the user sees

// The state a command may change, as far as a user sees it.
struct Seen {
    QString ticks;            // every ticked item and pressed button
    QString windows;          // the shown windows, where and how
    QString active;           // the window on top
    QString trip;             // the trip's waypoints, marks and count
    QString insertTrip;       // the trip being inserted
    QString history;          // the trip's undo and redo stacks
    QString choice;           // the selection and the clipboard
    QString timetable;        // the timetable and the fuel table
    QString mapShown;         // the map's view
    QString caption;          // the frame's caption
    QString status;           // status panel 1
    int questions = 0;        // file, print and folder dialogs asked for
    QString files;            // the trips' and the timetable's files as stored
    QString mode;             // the map's modes: measuring, zoom rectangle, turning globe
    QString tabs;             // the database window's tab
    QString focus;            // the window that has the keyboard
    // Kept to put back what the sweep's commands moved.
    MapView view;
    std::array<int16_t, 301> sel{};
    int16_t selCount = 0;
    DocumentHeader insertHeader;
    std::vector<TripWaypoint> insertWaypoints;
    bool marker = false;
    int clip = -1;
};

QString waypointsText(const DocumentHeader& h, const std::vector<TripWaypoint>& w)
{
    QString s = QString::number(h.count) + QLatin1Char(':');
    for (int i = 1; i <= h.count && size_t(i) < w.size(); ++i) {
        const TripWaypoint& p = w[size_t(i)];
        s += QStringLiteral("%1/%2/%3/%4/%5/%6/%7;")
                 .arg(p.name)
                 .arg(double(p.lon), 0, 'f', 4)
                 .arg(double(p.lat), 0, 'f', 4)
                 .arg(p.selected ? 1 : 0)
                 .arg(p.kind)
                 .arg(double(p.meRate), 0, 'f', 2)
                 .arg(p.hidden ? 1 : 0);
    }
    return s;
}

Seen look(MDI1& f)
{
    Seen s;
    QStringList ticks;
    for (const MenuItemDef& d : menuTree()) {
        QAction* a = f.action(QString::fromUtf8(d.name));
        if (a && a->isCheckable() && a->isChecked())
            ticks << a->objectName();
    }
    for (int b : f.toolbarButtonNumbers())
        if (QAction* a = f.toolbarButton(b); a && a->isCheckable() && a->isChecked())
            ticks << QStringLiteral("button %1").arg(b);
    ticks.sort();
    s.ticks = ticks.join(QLatin1Char(' '));
    QStringList windows;
    for (QMdiSubWindow* sw : f.mdiArea()->subWindowList()) {
        if (!sw->isVisible() || !sw->widget())
            continue;
        const QRect r = sw->geometry();
        windows << QStringLiteral("%1@%2,%3,%4x%5%6")
                       .arg(sw->widget()->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(sw->isMaximized() ? QStringLiteral(" max") : sw->isMinimized() ? QStringLiteral(" min") : QString());
    }
    windows.sort();
    s.windows = windows.join(QLatin1Char(' '));
    s.active = f.activeDocumentName();
    s.trip = waypointsText(tripHeader, tripWaypoints);
    s.insertTrip = waypointsText(insertTripHeader, insertTripWaypoints);
    s.history = QStringLiteral("%1/%2").arg(tripUndo().undoStack().count()).arg(tripUndo().redoStack().count());
    s.choice = QStringLiteral("sel %1 cur %2 clip %3").arg(selectionCount).arg(selectionCount > 0 ? selection[1] : 0).arg(wpClipboardUBound);
    for (int i = 0; i <= wpClipboardUBound && size_t(i) < wpClipboard.size(); ++i)
        s.choice += QLatin1Char(' ') + wpClipboard[size_t(i)].name;
    if (wpClipboardReversed)
        s.choice += QStringLiteral(" (reversed)");
    s.view = mapView;
    s.clip = wpClipboardUBound;
    if (distCirclePoints.size() > 1)
        s.mode += QStringLiteral("circle %1,%2 ").arg(double(distCirclePoints[1].lon), 0, 'f', 3).arg(double(distCirclePoints[1].lat), 0, 'f', 3);
    s.sel = selection;
    s.selCount = selectionCount;
    s.insertHeader = insertTripHeader;
    s.insertWaypoints = insertTripWaypoints;
    if (main* m = f.mapWindow()) {
        s.marker = m->waypointMarker().has_value();
        // A measurement started from a map point draws nothing before the
        // pointer moves: its mode tells that it runs.
        s.mode += QStringLiteral("%1%2%3").arg(measureMode != 0 ? "measuring " : "",
                                             m->zoomRectShown() ? "zoom rectangle " : "", m->globeRotating() ? "turning" : "");
    }
    if (auto* db = qobject_cast<frmDB*>(f.childWindow(QStringLiteral("frmDB"))))
        s.tabs = QString::number(db->currentTab());
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* sw = qobject_cast<QMdiSubWindow*>(w)) {
            s.focus = sw->widget() ? sw->widget()->objectName() : QString();
            break;
        }
    s.timetable = QStringLiteral("%1 legs, fuel %2").arg(timetableHeader.count).arg(fuelTableHeader.count);
    for (int i = 1; i <= timetableHeader.count && size_t(i) < timetableLegs.size(); ++i)
        s.timetable += QLatin1Char(';') + timetableLegs[size_t(i)].portName + QLatin1Char('/')
            + QString::number(timetableLegs[size_t(i)].timeShift) + timetableLegs[size_t(i)].option;
    s.mapShown = QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(mapView.centralMeridian)
                     .arg(mapView.scale)
                     .arg(mapView.offsetX)
                     .arg(mapView.offsetY)
                     .arg(flatMapView);
    s.caption = f.windowTitle();
    s.status = f.statusPanel(1) ? f.statusPanel(1)->text() : QString();
    s.questions = int(static_cast<ScriptedInteraction&>(userInteraction()).calls().size());
    for (const QString& path : {tripHeader.filePath, insertTripHeader.filePath, timetableHeader.filePath}) {
        const QFileInfo fi(path);
        if (!path.isEmpty() && fi.exists())
            s.files += QStringLiteral("%1:%2:%3;").arg(fi.fileName()).arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch());
    }
    return s;
}

// What changed between two looks, in the user's words; `strong` gets the
// changes a command makes (the status text alone is a weak sign).
QStringList changes(const Seen& a, const Seen& b, bool* strong)
{
    QStringList out;
    *strong = false;
    auto add = [&](bool changed, const QString& what, bool isStrong = true) {
        if (changed) {
            out << what;
            *strong = *strong || isStrong;
        }
    };
    if (a.ticks != b.ticks) {
        const QStringList before = a.ticks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList after = b.ticks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList d;
        for (const QString& t : after)
            if (!before.contains(t))
                d << QLatin1Char('+') + t;
        for (const QString& t : before)
            if (!after.contains(t))
                d << QLatin1Char('-') + t;
        out << QStringLiteral("ticks ") + d.join(QLatin1Char(' '));
        *strong = true;
    }
    add(a.active != b.active, QStringLiteral("on top %1 -> %2").arg(a.active, b.active));
    add(a.windows != b.windows, QStringLiteral("windows moved/shown"));
    add(a.trip != b.trip, QStringLiteral("trip changed"));
    add(a.insertTrip != b.insertTrip, QStringLiteral("inserted trip changed"));
    add(a.history != b.history, QStringLiteral("undo history %1 -> %2").arg(a.history, b.history));
    add(a.choice != b.choice, QStringLiteral("%1 -> %2").arg(a.choice.left(40), b.choice.left(40)));
    add(a.timetable != b.timetable, QStringLiteral("timetable changed"));
    add(a.mapShown != b.mapShown, QStringLiteral("map view changed"));
    add(a.caption != b.caption, QStringLiteral("caption \"%1\"").arg(b.caption));
    add(a.questions != b.questions, QStringLiteral("file/print dialog asked"));
    add(a.files != b.files, QStringLiteral("file written"));
    add(a.mode != b.mode, QStringLiteral("map mode \"%1\"").arg(b.mode.trimmed()));
    add(a.tabs != b.tabs, QStringLiteral("database tab %1").arg(b.tabs));
    add(a.focus != b.focus, QStringLiteral("keyboard to %1").arg(b.focus.isEmpty() ? QStringLiteral("the frame") : b.focus), false);
    add(a.status != b.status, QStringLiteral("status \"%1\"").arg(b.status.left(40)), false);
    return out;
}

// ---------------------------------------------------------------- modal windows

// Every modal window that comes up while the sweep clicks is noted and
// cancelled as a user does: Escape, then a cancelling button.
class ModalCatcher : public QObject {
public:
    // A timer does not fire again while its own handler runs: each depth of
    // windows (one brought up while another is answered) has a timer of its
    // own.
    ModalCatcher()
    {
        for (int depth = 0; depth < 5; ++depth) {
            auto t = std::make_unique<QTimer>();
            t->setInterval(20);
            QObject::connect(t.get(), &QTimer::timeout, this, [this, depth] { poll(depth); });
            timers_.push_back(std::move(t));
        }
        timers_[0]->start();
        clock_.start();
    }
    // What came up since the last call; the windows seen are forgotten
    // (the next dialog may be made where the last one was).
    QStringList take()
    {
        if (handling_.isEmpty())
            firstSeen_.clear();
        return std::exchange(seen_, {});
    }
    bool busy() const { return !handling_.isEmpty() || QApplication::activeModalWidget() != nullptr; }
    // Windows the test answers itself while the predicate is set.
    void leaveTo(std::function<bool(QWidget*)> test) { leave_ = std::move(test); }
    QStringList stuck() { return std::exchange(stuck_, {}); }

private:
    // Runs from the event loop, also inside the loop of a window that an
    // answer to another one brought up: each window is answered by one
    // call at a time.
    void poll(int depth)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed() || handling_.contains(modal)
            || depth + 1 >= int(timers_.size()) || (leave_ && leave_(modal)))
            return;
        handling_.append(modal);
        timers_[size_t(depth + 1)]->start();
        QPointer<QWidget> guard(modal);
        QString what = modal->windowTitle().trimmed();
        if (what.isEmpty())
            what = QString::fromLatin1(modal->metaObject()->className());
        if (!firstSeen_.contains(modal)) {
            seen_ << QStringLiteral("dialog \"%1\"").arg(what);
            firstSeen_.insert(modal, clock_.elapsed());
        }
        const qint64 age = clock_.elapsed() - firstSeen_.value(modal);
        letRun(40);
        if (guard && QApplication::activeModalWidget() == guard) {
            if (age < 1200) {
                pressKey(QStringLiteral("Escape"));
            } else {
                // Escape did not close it: its cancelling button.
                QAbstractButton* cancel = nullptr;
                for (QAbstractButton* b : guard->findChildren<QAbstractButton*>()) {
                    const QString t = b->text().remove(QLatin1Char('&'));
                    if (b->isVisible() && b->isEnabled()
                        && (t == QLatin1String("Abbrechen") || t == QLatin1String("Cancel") || t == QLatin1String("Nein")
                            || t == QLatin1String("No") || t == QLatin1String("Schließen") || t == QLatin1String("Close")))
                        cancel = b;
                }
                if (!stuck_.contains(what))
                    stuck_ << what;
                if (cancel && age < 2500)
                    clickAt(cancel, cancel->rect().center());
                else if (auto* d = qobject_cast<QDialog*>(guard.data()))
                    d->reject();
                else if (guard)
                    guard->close();
            }
        }
        timers_[size_t(depth + 1)]->stop();
        handling_.removeOne(modal);
    }

    std::vector<std::unique_ptr<QTimer>> timers_;
    QElapsedTimer clock_;
    QList<QWidget*> handling_;
    QHash<QWidget*, qint64> firstSeen_;
    QStringList seen_;
    QStringList stuck_;
    std::function<bool(QWidget*)> leave_;
};

// ---------------------------------------------------------------- the fixture

class CommandSweepTest : public RealInputTest {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the sweep runs in the normal build: under the sanitizers it would take most of CI's time";
#endif
        RealInputTest::SetUp();
        // The sweep waits for what each command does itself; between the
        // steps of reaching it the program only takes the input.
        settleBefore_ = setInputSettleTime(2);
        clock_.start();
    }
    void TearDown() override
    {
        catcher_.reset();
        setInputSettleTime(settleBefore_);
        RealInputTest::TearDown();
    }
    int settleBefore_ = 30;
    bool titleSide_ = false;

    // Six waypoints across the North Sea, the map showing them.
    MDI1& startWithTrip()
    {
        const QString path = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(path, northSea());
        MDI1& f = startOnScreen(path);
        EXPECT_EQ(tripHeader.count, 6);
        return f;
    }
    static std::vector<TripPoint> northSea()
    {
        return {{"Elbe 1", -8.1f, 54.0f},       {"Helgoland", -7.9f, 54.2f}, {"Terschelling", -5.0f, 53.6f},
                {"Texel", -4.5f, 53.2f},        {"Maas", -3.6f, 52.1f},      {"Hoek", -4.1f, 52.0f}};
    }

    // A timetable of five ports, with its fuel part when asked, opened with
    // Fahrplan > Fahrplan öffnen (its file dialog answered).
    frmFpM& openTimetable(bool withFuel)
    {
        const TimetableFileContent c = sampleTimetable(5, withFuel);
        const QString path = userFile(QStringLiteral("SOMMER.FPL"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTimetableFile(c));
        file.close();
        scripted().push(path);
        chooseMenuItem(QStringLiteral("mnuFpOpen"));
        frmFpM* w = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (w = programObjectAs<frmFpM>(QStringLiteral("frmFpM"))) && w->isVisible(); }));
        if (!w)
            std::abort();
        letRun(150);
        return *w;
    }

    static ScriptedInteraction& scripted() { return static_cast<ScriptedInteraction&>(userInteraction()); }

    // ---- reaching a window ----

    // A point of a window's own background or of its content where a
    // click only activates it: the middle of its title bar.
    void clickTitleBar(const QString& window)
    {
        QMdiSubWindow* sw = frame->subWindowOf(window);
        ASSERT_NE(sw, nullptr) << window.toStdString();
        const QRect close = titleBarButton(sw, QStyle::SC_TitleBarLabel);
        clickAt(sw, close.isValid() ? close.center() : QPoint(sw->width() / 2, 10));
        letRun(80);
    }
    // A click into a widget of the window (a point of its content).
    void clickInto(QWidget* w, QPoint at)
    {
        clickAt(w, at);
        letRun(80);
    }

    // The right button on a window opens its popup.
    void openPopupAt(QWidget* w, QPoint at)
    {
        clickAt(w, at, 3);
    }

    // ---- the sweep ----

    struct State {
        QString name;
        OnTop onTop = OnTop::Map;
        // Brings the state back after a command moved the user elsewhere.
        std::function<void()> reassert;
        // True when a command took the state's window away (hid it).
        std::function<bool()> lost;
        // Opens the window's popup menu (none when unset).
        std::function<void()> openPopup;
        QString popupRoot;   // "pk" or "pk1"
    };

    // The chain of menus from the root (a menu of the menu bar or a popup
    // root) down to the menu that holds the item.
    std::vector<QMenu*> menuChain(QAction* item) const
    {
        std::vector<QMenu*> chain;
        QAction* a = item;
        for (int guard = 0; guard < 6; ++guard) {
            QMenu* holder = nullptr;
            // The frame's own menus (not the menu bar's overflow list).
            for (QObject* o : a->associatedObjects())
                if (auto* m = qobject_cast<QMenu*>(o); m && frame->menu(m->objectName()) == m)
                    holder = m;
            if (!holder)
                break;
            chain.insert(chain.begin(), holder);
            a = holder->menuAction();
        }
        return chain;
    }

    // Closes any menu still open.
    void closeMenus()
    {
        // Escape closes the innermost menu; the one below it is next.
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
            QWidget* open = QApplication::activePopupWidget();
            pressKey(QStringLiteral("Escape"));
            waitUntil([open] { return QApplication::activePopupWidget() != open; });
        }
        // A menu bar left in its keyboard mode gives its focus back.
        if (frame && frame->menuBar()->hasFocus())
            pressKey(QStringLiteral("Escape"));
    }

    // Opens the item's menus with the pointer, down to the item; the look
    // of the item as the open menu shows it. False (and `why`) when the
    // way is blocked: a greyed submenu, a hidden item.
    bool openTo(QAction* item, const State& st, QString* lookText, bool* enabled)
    {
        const std::vector<QMenu*> chain = menuChain(item);
        if (chain.empty()) {
            *lookText = QStringLiteral("not in a menu");
            return false;
        }
        QMenu* root = chain.front();
        QMenuBar* bar = frame->menuBar();
        if (bar->actions().contains(root->menuAction())) {
            // Its title clicked at one of two points further apart than a
            // double click's reach, so that the next opening of the same
            // menu need not wait out the double-click time.
            const QRect title = bar->actionGeometry(root->menuAction());
            titleSide_ = !titleSide_;
            clickAt(bar, QPoint(title.left() + title.width() * (titleSide_ ? 1 : 3) / 4, title.center().y()));
        } else {
            if (!st.openPopup) {
                *lookText = QStringLiteral("no popup here");
                return false;
            }
            st.openPopup();
            // The map lets a cancel of its popup swallow the next click of
            // the same gesture: a second right click opens it, after the
            // window is reached again.
            for (int again = 0; again < 2 && !waitUntil([root] { return root->isVisible(); }, 700); ++again) {
                if (again && st.reassert)
                    st.reassert();
                st.openPopup();
            }
        }
        if (!waitUntil([root] { return root->isVisible(); })) {
            *lookText = QStringLiteral("menu did not open");
            return false;
        }
        for (size_t i = 1; i < chain.size(); ++i) {
            QMenu* parent = chain[i - 1];
            QAction* sub = chain[i]->menuAction();
            if (!sub->isVisible()) {
                *lookText = QStringLiteral("hidden");
                return false;
            }
            if (!sub->isEnabled()) {
                *lookText = QStringLiteral("greyed");
                *enabled = false;
                // The greyed submenu clicked: nothing opens.
                clickAt(parent, parent->actionGeometry(sub).center());
                return false;
            }
            clickAt(parent, parent->actionGeometry(sub).center());
            QMenu* m = chain[i];
            if (!waitUntil([m] { return m->isVisible(); })) {
                *lookText = QStringLiteral("submenu did not open");
                return false;
            }
        }
        if (!item->isVisible()) {
            *lookText = QStringLiteral("hidden");
            return false;
        }
        *enabled = item->isEnabled();
        *lookText = *enabled ? QStringLiteral("enabled") : QStringLiteral("greyed");
        return true;
    }

    // Waits until the program is idle again after a command: no modal
    // window, no menu, the catcher done.
    void settleAfterCommand()
    {
        letRun(10);
        waitUntil([this] { return !catcher_->busy(); });
        letRun(5);
    }

    // What a command did, from the look with its menu open (or before its
    // button or key) to now. A command may take effect later than the
    // sweep looked (a timer of the program, a machine under load): where
    // the command is meant to do something and nothing is seen yet, the
    // sweep looks again for a while before it takes "nothing".
    struct Outcome {
        Seen after;
        QStringList happened;
        bool strong = false;
    };
    Outcome outcomeSince(const Seen& shown, bool meantToAct)
    {
        Outcome o;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            o.after = look(*frame);
            o.happened += catcher_->take();
            const bool dialog = !o.happened.isEmpty();
            QStringList seen = changes(shown, o.after, &o.strong);
            o.strong = o.strong || dialog;
            if (!meantToAct || o.strong || waited.elapsed() > 600) {
                o.happened += seen;
                break;
            }
            letRun(25);
            settleAfterCommand();
            closeMenus();
        }
        for (const QString& s : catcher_->stuck())
            o.happened << QStringLiteral("\"%1\" did not close on Escape").arg(s);
        return o;
    }

    // Waits until what the user sees stands still (a late effect of the
    // command before is not taken for one of the next).
    void untilStill()
    {
        Seen a = look(*frame);
        for (int i = 0; i < 20; ++i) {
            letRun(15);
            const Seen b = look(*frame);
            bool strong = false;
            if (changes(a, b, &strong).isEmpty())
                return;
            a = b;
        }
    }

    // Puts back what a command changed: a tick or a pressed button toggled
    // again the way it was toggled, a changed trip undone, the window
    // reached again.
    void restore(const Seen& before, const State& st, const std::function<void()>& again, const QString& command)
    {
        Seen now = look(*frame);
        if (now.ticks != before.ticks && again) {
            again();
            settleAfterCommand();
            closeMenus();
            now = look(*frame);
        }
        if (now.ticks != before.ticks) {
            // Map kinds and button pairs: the one ticked before chosen again.
            const QStringList was = before.ticks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const char* kind : {"mKF", "mnuKartRelief", "mnuKartEarth", "mnuKartEarthSlow"})
                if (was.contains(QLatin1String(kind)) && !now.ticks.split(QLatin1Char(' ')).contains(QLatin1String(kind))) {
                    QString t;
                    bool e = false;
                    if (openTo(frame->action(QLatin1String(kind)), st, &t, &e) && e)
                        clickAt(menuChain(frame->action(QLatin1String(kind))).back(),
                                menuChain(frame->action(QLatin1String(kind))).back()->actionGeometry(frame->action(QLatin1String(kind))).center());
                    settleAfterCommand();
                    closeMenus();
                }
            for (int b : {13, 14, 46, 47, 37, 53}) {
                QAction* a = frame->toolbarButton(b);
                const bool pressedBefore = was.contains(QStringLiteral("button %1").arg(b));
                if (a && a->isChecked() != pressedBefore && a->isEnabled() && (pressedBefore || b == 37 || b == 53)) {
                    clickToolbar(b);
                    settleAfterCommand();
                }
            }
            now = look(*frame);
        }
        // A copy of the current waypoint that follows the pointer until a
        // click places it: the right button takes it away again.
        if (main* m = frame->mapWindow(); m && wpDragActive != 0) {
            m->taskCom(MapTaskRightPress);
            settleAfterCommand();
        }
        if (now.trip != before.trip || now.insertTrip != before.insertTrip) {
            // The trip's own undo, as often as the command recorded.
            for (int i = 0; i < 3 && look(*frame).trip != before.trip && tripUndo().undoStack().top().aktion > 0; ++i) {
                frame->runMenuItem(QStringLiteral("mnuBearbRück"));
                settleAfterCommand();
            }
            // Rows hidden by a filter are shown again.
            if (look(*frame).trip != before.trip) {
                frame->runMenuItem(QStringLiteral("mnuExtraTmAll"));
                settleAfterCommand();
            }
            // Marks are no edit of the trip: they are cleared.
            if (look(*frame).trip != before.trip && !before.trip.contains(QLatin1String("/1/"))) {
                frame->action(QStringLiteral("mnuBearbAllnot"))->setEnabled(true);
                frame->runMenuItem(QStringLiteral("mnuBearbAllnot"));
                settleAfterCommand();
            }
            if (look(*frame).trip != before.trip)
                notes_ << command + QStringLiteral(": the trip could not be undone");
            // The trip being inserted has no undo: its waypoints and marks
            // as they were, shown again by its manager.
            auto* insertManager = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("insertTripManager")));
            if (look(*frame).insertTrip != before.insertTrip && insertManager && insertTripHeader.count >= 0) {
                insertTripHeader = before.insertHeader;
                insertTripWaypoints = before.insertWaypoints;
                insertManager->tabRefr(false, false);
                settleAfterCommand();
            }
        }
        closeMenus();
        now = look(*frame);
        if (main* m = frame->mapWindow()) {
            if (!before.mode.contains(QLatin1String("measuring")) && measureMode != 0) {
                m->cancelMeasurement();
                settleAfterCommand();
            }
            // The map's view and the current waypoint as they were.
            if (now.mapShown != before.mapShown && now.ticks == before.ticks) {
                mapView = before.view;
                frame->kartN(false, true);
                settleAfterCommand();
            }
            if (now.choice.left(20) != before.choice.left(20) && look(*frame).trip == before.trip) {
                selection = before.sel;
                selectionCount = before.selCount;
                if (before.marker)
                    m->showWpMarker();
                frame->tlbC();
                settleAfterCommand();
            }
        }
        now = look(*frame);
        if ((now.active != before.active || now.focus != before.focus || (st.lost && st.lost())) && st.reassert) {
            st.reassert();
            settleAfterCommand();
        }
        untilStill();
    }

    // Judges one pair from its look and what happened.
    QString judge(const State& st, const QString& command, bool enabled, bool strong, const QStringList& happened,
                  const Seen& before, const Seen& after, Look wanted)
    {
        if (wanted == Look::Greyed && enabled)
            return QStringLiteral("shown enabled, meant greyed over %1").arg(st.name);
        if (wanted == Look::Enabled && !enabled)
            return QStringLiteral("shown greyed, meant enabled over %1").arg(st.name);
        if (!enabled && strong)
            return QStringLiteral("shown greyed, acted: %1").arg(happened.join(QStringLiteral("; ")));
        const bool copyAgain = (command == QLatin1String("mnuBearbCopy") || command == QLatin1String("pkCopy")
                                || command == QLatin1String("button 20"))
            && before.clip >= 0;
        if (enabled && happened.isEmpty() && !mayBeQuiet(command) && !copyAgain
            && !databaseWindowThere(command, before.focus, before.tabs))
            return QStringLiteral("shown enabled, nothing happened");
        if (enabled && (st.onTop == OnTop::Timetable || st.onTop == OnTop::Fuel || st.onTop == OnTop::InsertTripManager)
            && before.trip != after.trip && (isTripEdit(command) || command.startsWith(QLatin1String("pk"))))
            return QStringLiteral("acted on the trip behind the window on top");
        return {};
    }

    // The look a window state is meant to give an item or button; Either
    // where it depends on more than the window.
    Look wantedLook(const State& st, const QString& command) const
    {
        const bool tableOnTop = st.onTop == OnTop::Timetable || st.onTop == OnTop::Fuel;
        if (tableOnTop && isTripEdit(command))
            return Look::Greyed;
        if (command.startsWith(QLatin1String("button "))) {
            const int b = command.mid(7).toInt();
            const bool trip = tripHeader.count >= 0;
            const bool two = tripHeader.count >= 2;
            const bool clip = wpClipboardUBound >= 0;
            const bool running = calcRunning != 0;
            auto on = [](bool b) { return b ? Look::Enabled : Look::Greyed; };
            if (b == 2)
                return on(!running);
            if (running && (b == 18 || b == 19 || b == 21 || b == 26 || b == 27 || b == 30 || b == 37 || b >= 50))
                return Look::Greyed;
            switch (st.onTop) {
            case OnTop::Timetable:
            case OnTop::Fuel:
                if (b == 3 || b == 4)
                    return Look::Enabled;
                if (b == 13 || b == 14 || b == 18 || b == 19 || b == 20 || b == 21 || b == 23 || b == 30 || b == 37
                    || b == 39 || b == 40 || b == 42 || b == 43 || b == 44 || b >= 50)
                    return Look::Greyed;
                if (b == 31)
                    return on(trip);
                break;
            case OnTop::TripManager:
                if (b == 13 || b == 14 || b == 42)
                    return Look::Enabled;
                if (b == 37 || b == 39 || b == 40 || b == 43 || b == 44 || b == 53)
                    return Look::Greyed;
                if (b == 3 || b == 4 || b == 31 || b == 50 || b == 51)
                    return on(trip);
                if (b == 30 || b == 52)
                    return on(two);
                if (b == 21)
                    return on(clip);
                break;
            case OnTop::InsertTripManager:
                if (b == 13 || b == 14 || b == 42)
                    return Look::Enabled;
                if (b == 3 || b == 4 || b == 26 || b == 27 || b == 30 || b == 31 || b == 37 || b == 39 || b == 40
                    || b == 43 || b == 44 || b >= 50)
                    return Look::Greyed;
                if (b == 21)
                    return on(clip);
                break;
            case OnTop::Map:
                if (b == 13 || b == 14)
                    return Look::Greyed;
                if (b == 37 || b == 39 || b == 40)
                    return Look::Enabled;
                [[fallthrough]];
            case OnTop::ToolWindow:
                if (b == 3 || b == 4 || b == 31 || b == 50 || b == 51 || b == 53)
                    return on(trip);
                if (b == 30 || b == 52)
                    return on(two);
                if (b == 21 || b == 23)
                    return on(clip);
                if (b == 18 || b == 19 || b == 20 || b == 42)
                    return on(selectionCount >= 1);
                break;
            }
        }
        return Look::Either;
    }

    void record(const State& st, SweepRow row)
    {
        printRow(row);
        if (!row.fault.isEmpty())
            ADD_FAILURE() << "window " << st.name.toStdString() << ", " << row.surface.toStdString() << " "
                          << row.command.toStdString() << ": " << row.fault.toStdString()
                          << (row.happened.isEmpty() ? std::string() : " (" + row.happened.toStdString() + ")");
        rows_.push_back(std::move(row));
    }

    // One menu item: opened with the pointer, its look read, clicked.
    void sweepItem(const State& st, QAction* item, const QString& surface)
    {
        const QString name = item->objectName();
        SweepRow row{name, surface, {}, {}, {}};
        if (endsSession(name)) {
            row.look = QStringLiteral("skipped");
            row.happened = name == QLatin1String("mnuFileEnd") ? QStringLiteral("ends the program")
                                                               : QStringLiteral("its dialog does not close for the sweep");
            printRow(row);
            rows_.push_back(row);
            return;
        }
        const Seen before = look(*frame);
        catcher_->take();
        bool enabled = false;
        QString lookText;
        const bool open = openTo(item, st, &lookText, &enabled);
        row.look = lookText;
        // What the user sees with the menu open; the click is judged from here.
        const Seen shown = look(*frame);
        if (open) {
            QMenu* holder = menuChain(item).back();
            clickAt(holder, holder->actionGeometry(item).center());
        }
        settleAfterCommand();
        closeMenus();
        const Outcome o = outcomeSince(shown, open && enabled && !mayBeQuiet(name));
        const Seen& after = o.after;
        const bool strong = o.strong;
        const QStringList& happened = o.happened;
        row.happened = happened.join(QStringLiteral("; "));
        if (lookText == QLatin1String("hidden") || lookText == QLatin1String("no popup here")) {
            printRow(row);
            rows_.push_back(row);
            return;
        }
        if (!open && lookText != QLatin1String("greyed")) {
            row.fault = QStringLiteral("could not be reached: ") + lookText;
            record(st, row);
            return;
        }
        row.fault = judge(st, name, enabled, strong, happened, shown, after, wantedLook(st, name));
        record(st, row);
        restore(before, st, item->isCheckable() && !mayBeQuiet(name) ? std::function<void()>([this, item, &st] {
            QString t;
            bool e = false;
            if (openTo(item, st, &t, &e) && e) {
                QMenu* holder = menuChain(item).back();
                clickAt(holder, holder->actionGeometry(item).center());
            }
        }) : std::function<void()>(), name);
    }

    // One toolbar button: its look, a click.
    void sweepButton(const State& st, int number)
    {
        QAction* a = frame->toolbarButton(number);
        QWidget* w = toolbarButtonWidget(number);
        if (!a || !w || !a->isVisible() || a->isSeparator() || !w->isVisible())
            return;
        SweepRow row{QStringLiteral("button %1").arg(number), QStringLiteral("toolbar"), {}, {}, {}};
        const Seen before = look(*frame);
        catcher_->take();
        const bool enabled = a->isEnabled();
        row.look = enabled ? QStringLiteral("enabled") : QStringLiteral("greyed");
        // A pressed button of a pair pressed again changes nothing.
        const bool pressedOfPair = a->isChecked() && (number == 13 || number == 14 || number == 46 || number == 47);
        clickAt(w, w->rect().center());
        settleAfterCommand();
        closeMenus();
        const Outcome o = outcomeSince(before, enabled && !pressedOfPair && !mayBeQuiet(row.command));
        const Seen& after = o.after;
        const bool strong = o.strong;
        const QStringList& happened = o.happened;
        row.happened = happened.join(QStringLiteral("; "));
        if (!pressedOfPair)
            row.fault = judge(st, row.command, enabled, strong, happened, before, after, wantedLook(st, row.command));
        else if (strong)
            row.fault = QStringLiteral("the pressed button pressed again acted");
        record(st, row);
        restore(before, st,
                a->isCheckable() && (number == 37 || number == 53) ? std::function<void()>([this, number] { clickToolbar(number); })
                                                                  : std::function<void()>(),
                row.command);
    }

    // One menu key: the look its item shows when its menu is opened (then
    // closed again), then the key pressed.
    void sweepKey(const State& st, QAction* item)
    {
        const QString name = item->objectName();
        const QKeySequence key = item->shortcut();
        if (key.isEmpty() || endsSession(name) || replacesTrip(name))
            return;
        SweepRow row{QStringLiteral("%1 (%2)").arg(key.toString(), name), QStringLiteral("key"), {}, {}, {}};
        const Seen before = look(*frame);
        bool enabled = false;
        QString lookText;
        const bool open = openTo(item, st, &lookText, &enabled);
        closeMenus();
        settleAfterCommand();
        row.look = lookText;
        if (!open && lookText != QLatin1String("greyed")) {
            printRow(row);
            rows_.push_back(row);
            return;
        }
        // The popup's keys work on the map only, through its own key handling.
        catcher_->take();
        QString x = key.toString(QKeySequence::PortableText);
        x.replace(QLatin1String("Ctrl+"), QLatin1String("ctrl+"))
            .replace(QLatin1String("Shift+"), QLatin1String("shift+"))
            .replace(QLatin1String("Del"), QLatin1String("Delete"));
        // A letter by its own key, not the shifted one.
        if (x.size() >= 2 && x.at(x.size() - 2) == QLatin1Char('+') && x.back().isLetter())
            x = x.left(x.size() - 1) + x.back().toLower();
        const Seen shown = look(*frame);
        const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        const bool toField = field && !field->isReadOnly() && editsText(key);
        pressKey(x);
        settleAfterCommand();
        closeMenus();
        const Outcome o = outcomeSince(shown, enabled && !mayBeQuiet(name) && !toField);
        const Seen& after = o.after;
        const bool strong = o.strong;
        const QStringList& happened = o.happened;
        const bool dialog = happened.filter(QRegularExpression(QStringLiteral("^dialog "))).size() > 0;
        row.happened = happened.join(QStringLiteral("; "));
        if (toField) {
            // The text field's own key: no pair of the menu's, and the trip,
            // the selection and the clipboard stay as they were.
            row.look = QStringLiteral("to ") + field->objectName();
            if (shown.trip != after.trip || shown.choice != after.choice || shown.history != after.history || dialog)
                row.fault = QStringLiteral("typed into %1, acted on the trip").arg(field->objectName());
        } else {
            row.fault = judge(st, name, enabled, strong, happened, shown, after, wantedLook(st, name));
        }
        record(st, row);
        restore(before, st,
                item->isCheckable() && !mayBeQuiet(name) ? std::function<void()>([x] { pressKey(x); }) : std::function<void()>(),
                row.command);
    }

    // Every command in the state: main menu, popup, toolbar, keys; the
    // commands that replace the trip last.
    void sweep(const State& st)
    {
        catcher_ = std::make_unique<ModalCatcher>();
        std::printf("\n=== command sweep: %s ===\n", qPrintable(st.name));
        rowClock_.start();
        rows_.clear();
        notes_.clear();
        closeMenus();
        std::vector<QAction*> items, last, popupItems, keyed;
        for (const MenuItemDef& d : menuTree()) {
            if (d.flags & (MenuFlag::TopMenu | MenuFlag::Separator | MenuFlag::Submenu))
                continue;
            QAction* a = frame->action(QString::fromUtf8(d.name));
            if (!a)
                continue;
            const std::vector<QMenu*> chain = menuChain(a);
            if (chain.empty())
                continue;
            const QString root = chain.front()->objectName();
            if (root == QLatin1String("pk") || root == QLatin1String("pk1")) {
                if (root == st.popupRoot)
                    popupItems.push_back(a);
                continue;
            }
            // Over the trip being inserted, inserting from another file
            // closes it first (its file dialog may then be cancelled).
            const bool replacesInserted = st.onTop == OnTop::InsertTripManager && a->objectName() == QLatin1String("mnuBearbEinfD");
            (replacesTrip(a->objectName()) || replacesInserted ? last : items).push_back(a);
            if (!a->shortcut().isEmpty())
                keyed.push_back(a);
        }
        const QString only = qEnvironmentVariable("CRV_SWEEP_ONLY");
        auto pick = [&only](std::vector<QAction*>& v) {
            if (only.isEmpty())
                return;
            const QRegularExpression re(only);
            std::erase_if(v, [&re](QAction* a) { return !re.match(a->objectName()).hasMatch(); });
        };
        pick(items);
        pick(last);
        pick(popupItems);
        pick(keyed);
        for (QAction* a : items)
            sweepItem(st, a, QStringLiteral("menu"));
        for (QAction* a : popupItems)
            sweepItem(st, a, QStringLiteral("popup"));
        QList<int> buttons = frame->toolbarButtonNumbers();
        std::sort(buttons.begin(), buttons.end());
        auto buttonPicked = [&only](int b) {
            return only.isEmpty() || QRegularExpression(only).match(QStringLiteral("button %1").arg(b)).hasMatch();
        };
        // Button 2 opens another document (over the timetable it closes the
        // open one before it asks): with the commands that replace one.
        for (int b : buttons)
            if (b != 2 && buttonPicked(b))
                sweepButton(st, b);
        for (QAction* a : keyed)
            sweepKey(st, a);
        if (buttonPicked(2))
            sweepButton(st, 2);
        for (QAction* a : last)
            sweepItem(st, a, QStringLiteral("menu"));
        printTable(st);
    }

    void printRow(const SweepRow& r)
    {
        std::printf("%-5s %-7s %-36s %-8s %4lld ms  %s%s\n", r.fault.isEmpty() ? "ok" : "FAIL", qPrintable(r.surface),
                    qPrintable(r.command), qPrintable(r.look), static_cast<long long>(rowClock_.restart()),
                    qPrintable(r.happened.left(110)), r.fault.isEmpty() ? "" : qPrintable(QStringLiteral("  <-- ") + r.fault));
        std::fflush(stdout);
    }

    void printTable(const State& st)
    {
        int pairs = 0, faults = 0, enabledCount = 0, greyed = 0, hidden = 0;
        for (const SweepRow& r : rows_) {
            if (r.look == QLatin1String("enabled"))
                ++enabledCount;
            else if (r.look == QLatin1String("greyed"))
                ++greyed;
            else
                ++hidden;
            if (r.look == QLatin1String("enabled") || r.look == QLatin1String("greyed"))
                ++pairs;
            if (!r.fault.isEmpty())
                ++faults;
        }
        for (const QString& n : notes_)
            std::printf("note: %s\n", qPrintable(n));
        std::printf("=== %s: %d pairs (%d enabled, %d greyed; %d hidden or skipped), %d failed, %.1f s ===\n",
                    qPrintable(st.name), pairs, enabledCount, greyed, hidden, faults, double(clock_.elapsed()) / 1000.0);
        std::fflush(stdout);
    }

    std::unique_ptr<ModalCatcher> catcher_;
    std::vector<SweepRow> rows_;
    QStringList notes_;
    QElapsedTimer clock_;
    QElapsedTimer rowClock_;
};

}  // namespace

// ---------------------------------------------------------------- window states

namespace {

class SweepStates : public CommandSweepTest {
protected:
    // The map zoomed to the trip, so that its waypoints stand apart.
    void showTripHere()
    {
        mapView.scale = 6000;
        map().getZentrus(-6.0f, 53.3f);
        letRun(150);
    }

    // Ansicht > Trip-Manager.
    frmTrpM& openTripManager()
    {
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        EXPECT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("frmTrpM"); }));
        auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("frmTrpM")));
        if (!tm)
            std::abort();
        letRun(100);
        return *tm;
    }

    State mapState()
    {
        State st;
        st.name = QStringLiteral("map");
        st.onTop = OnTop::Map;
        // Fenster > Karte, then a click on the current waypoint gives the
        // map the keyboard.
        st.reassert = [this] {
            chooseMenuItem(QStringLiteral("mnuFenstK"));
            if (selectionCount >= 1 && !map().hasFocus())
                clickInto(&map(), waypointPixel(selection[1]));
        };
        st.popupRoot = QStringLiteral("pk");
        st.openPopup = [this] { openPopupAt(&map(), openSeaOnMap()); };
        return st;
    }

    // A point of the map that the user sees, away from the waypoints and
    // from the map's scrolling border: open sea north of the islands while
    // the map shows it, else the first such point of the window (an
    // arrangement may have made the map smaller or put a window over that
    // part).
    QPoint openSeaOnMap()
    {
        auto free = [this](QPoint p) {
            // Clear of the border where a press scrolls the map.
            if (!map().rect().adjusted(40, 40, -40, -40).contains(p))
                return false;
            if (QApplication::widgetAt(map().mapToGlobal(p)) != &map())
                return false;
            for (int i = 1; i <= tripHeader.count; ++i)
                if ((waypointPixel(i) - p).manhattanLength() < 40)
                    return false;
            return true;
        };
        const QPoint sea = mapPixel(-6.5f, 54.3f);
        if (free(sea))
            return sea;
        for (int y = 30; y < map().height(); y += 25)
            for (int x = 30; x < map().width(); x += 25)
                if (free(QPoint(x, y)))
                    return QPoint(x, y);
        return sea;
    }

    // The trip manager's popup: the right button on a row of its grid.
    std::function<void()> tripManagerPopup(const QString& window)
    {
        return [this, window] {
            auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(window));
            if (!tm)
                return;
            QTableView* g = tm->grid();
            openPopupAt(g->viewport(), g->visualRect(g->model()->index(1, 3)).center());
        };
    }
    // The timetable's and the fuel table's popup: the right button on the
    // middle of the grid.
    std::function<void()> gridPopup(const QString& window)
    {
        return [this, window] {
            FlexGridView* g = nullptr;
            if (auto* w = qobject_cast<frmFpM*>(frame->childWindow(window)))
                g = w->grid();
            else if (auto* w = qobject_cast<frmFuelC*>(frame->childWindow(window)))
                g = w->grid();
            if (g)
                openPopupAt(g->viewport(), g->viewport()->rect().center());
        };
    }

    // An item of the main menu chosen with the pointer, through its
    // submenus.
    void choose(const QString& item)
    {
        State none;
        choosePopupItem(none, item);
    }

    // An item of the window's popup chosen with the pointer.
    void choosePopupItem(const State& st, const QString& item)
    {
        QAction* a = frame->action(item);
        ASSERT_NE(a, nullptr);
        QString t;
        bool enabled = false;
        ASSERT_TRUE(openTo(a, st, &t, &enabled)) << item.toStdString() << ": " << t.toStdString();
        ASSERT_TRUE(enabled) << item.toStdString();
        QMenu* holder = menuChain(a).back();
        clickAt(holder, holder->actionGeometry(a).center());
        letRun(200);
    }

    State timetableState(const QString& name)
    {
        State st;
        st.name = name;
        st.onTop = OnTop::Timetable;
        st.reassert = [this] { chooseMenuItem(QStringLiteral("mnufenst3")); };
        st.popupRoot = QStringLiteral("pk1");
        st.openPopup = gridPopup(QStringLiteral("frmFpM"));
        return st;
    }
    State fuelState(const QString& name)
    {
        State st;
        st.name = name;
        st.onTop = OnTop::Fuel;
        st.reassert = [this] { chooseMenuItem(QStringLiteral("mnuFenst4")); };
        st.popupRoot = QStringLiteral("pk1");
        st.openPopup = gridPopup(QStringLiteral("frmFuelC"));
        return st;
    }
    // A tool window clicked into; the commands keep working on the map.
    State toolState(const QString& name, const QString& window, const std::function<void()>& clickIntoIt)
    {
        State st;
        st.name = name;
        st.onTop = OnTop::ToolWindow;
        st.reassert = clickIntoIt;
        st.lost = [this, window] {
            QWidget* w = frame->childWindow(window);
            return !w || !w->isVisible();
        };
        return st;
    }

};

// The whole sweep of one window state: every item of the menus, the popup,
// the toolbar and the menu keys.
class WindowSweep : public SweepStates {};

}  // namespace

// The map, brought to the front with Fenster > Karte.
TEST_F(WindowSweep, Map)
{
    startWithTrip();
    showTripHere();
    const State st = mapState();
    st.reassert();
    ASSERT_EQ(frame->activeDocumentName(), QStringLiteral("main"));
    sweep(st);
}

// The map again after the trip manager standing above it was closed with
// its close box: the window that comes back on top.
TEST_F(WindowSweep, MapAfterAWindowAboveItClosed)
{
    startWithTrip();
    showTripHere();
    openTripManager();
    QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmTrpM"));
    ASSERT_NE(sw, nullptr);
    clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarCloseButton).center());
    ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("main"); }));
    letRun(150);
    State st = mapState();
    st.name = QStringLiteral("map (the trip manager above it closed)");
    sweep(st);
}

// The trip manager, as Ansicht > Trip-Manager brings it up.
TEST_F(WindowSweep, TripManager)
{
    startWithTrip();
    showTripHere();
    openTripManager();
    State st;
    st.name = QStringLiteral("trip manager");
    st.onTop = OnTop::TripManager;
    st.reassert = [this] { chooseMenuItem(QStringLiteral("mnuFenst1")); };
    st.popupRoot = QStringLiteral("pk");
    st.openPopup = tripManagerPopup(QStringLiteral("frmTrpM"));
    sweep(st);
}

// The insert-from trip manager, as Bearbeiten > Einfügen aus > Datei brings
// it up once its file dialog is answered.
TEST_F(WindowSweep, InsertTripManager)
{
    startWithTrip();
    showTripHere();
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}},
              QString(), QStringLiteral("Weser"));
    scripted().push(other);
    choose(QStringLiteral("mnuBearbEinfD"));
    ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("insertTripManager"); }));
    letRun(150);
    State st;
    st.name = QStringLiteral("insert-from trip manager");
    st.onTop = OnTop::InsertTripManager;
    st.reassert = [this] { chooseMenuItem(QStringLiteral("mnufenst2")); };
    st.popupRoot = QStringLiteral("pk");
    st.openPopup = tripManagerPopup(QStringLiteral("insertTripManager"));
    sweep(st);
}

// The timetable in each of its views: the table as Fahrplan öffnen brings
// it up (no click into it), the day list and the graphic table chosen with
// its popup.
TEST_F(WindowSweep, TimetableTable)
{
    startWithTrip();
    openTimetable(false);
    sweep(timetableState(QStringLiteral("timetable (table, just opened)")));
}

TEST_F(WindowSweep, TimetableDayList)
{
    startWithTrip();
    openTimetable(false);
    const State st = timetableState(QStringLiteral("timetable (day list)"));
    choosePopupItem(st, QStringLiteral("pkViewTabS"));
    sweep(st);
}

TEST_F(WindowSweep, TimetableGraphic)
{
    startWithTrip();
    openTimetable(false);
    const State st = timetableState(QStringLiteral("timetable (graphic table)"));
    choosePopupItem(st, QStringLiteral("pkViewGraf"));
    sweep(st);
}

// The fuel table, brought to the front with its Fenster item, in its table
// and in its graphic view.
TEST_F(WindowSweep, FuelTable)
{
    startWithTrip();
    openTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    chooseMenuItem(QStringLiteral("mnuFenst4"));
    ASSERT_EQ(frame->activeDocumentName(), QStringLiteral("frmFuelC"));
    sweep(fuelState(QStringLiteral("fuel table")));
}

TEST_F(WindowSweep, FuelGraphic)
{
    startWithTrip();
    openTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    chooseMenuItem(QStringLiteral("mnuFenst4"));
    const State st = fuelState(QStringLiteral("fuel table (graphic)"));
    choosePopupItem(st, QStringLiteral("pkViewGraf"));
    sweep(st);
}

// The calculation window, as the calculation settings answered with
// "Berechnen" bring it up.
TEST_F(WindowSweep, CalculationWindow)
{
    startWithTrip();
    showTripHere();
    whenModal([](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; },
              [](QWidget* w) {
                  QPushButton* b = static_cast<frmBerechnOpt*>(w)->cmdBerechnen;
                  clickAt(b, b->rect().center());
              });
    chooseMenuItem(QStringLiteral("mnuBerechStart"));
    ASSERT_TRUE(waitUntil([this] {
        QWidget* c = frame->childWindow(QStringLiteral("frmberech"));
        return c && c->isVisible() && modalTitle().isEmpty();
    }));
    letRun(150);
    sweep(toolState(QStringLiteral("calculation window"), QStringLiteral("frmberech"), [this] {
        QWidget* c = frame->childWindow(QStringLiteral("frmberech"));
        if (c && !c->isVisible()) {
            // Taken away (opening a trip hides it): brought up again as the
            // state began, the calculation settings answered with "Berechnen".
            auto settings = [](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; };
            if (catcher_)
                catcher_->leaveTo(settings);
            whenModal(settings, [](QWidget* w) {
                QPushButton* b = static_cast<frmBerechnOpt*>(w)->cmdBerechnen;
                clickAt(b, b->rect().center());
            });
            chooseMenuItem(QStringLiteral("mnuBerechStart"));
            waitUntil([c] { return c->isVisible() && modalTitle().isEmpty(); });
            if (catcher_)
                catcher_->leaveTo({});
        }
        if (c && c->isVisible())
            clickInto(c, backgroundOf(c));
    }));
}

// The database window, the small map and the info window, each clicked into.
TEST_F(WindowSweep, DatabaseWindow)
{
    startWithTrip();
    showTripHere();
    auto clickIntoIt = [this] {
        auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
        if (!db)
            return;
        if (!db->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewDB"));
        QTableView* g = db->grid(0);
        clickInto(g->viewport(), g->visualRect(g->model()->index(2, 1)).center());
    };
    clickIntoIt();
    sweep(toolState(QStringLiteral("database window"), QStringLiteral("frmDB"), clickIntoIt));
}

TEST_F(WindowSweep, SmallMap)
{
    startWithTrip();
    showTripHere();
    auto clickIntoIt = [this] {
        QWidget* w = frame->childWindow(QStringLiteral("litmap"));
        if (w && !w->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewLitmap"));
        if (w)
            clickInto(w, QPoint(w->width() / 2, w->height() / 2));
    };
    clickIntoIt();
    sweep(toolState(QStringLiteral("small map"), QStringLiteral("litmap"), clickIntoIt));
}

TEST_F(WindowSweep, InfoWindow)
{
    startWithTrip();
    showTripHere();
    auto clickIntoIt = [this] {
        QWidget* w = frame->childWindow(QStringLiteral("frmInfo"));
        if (w && !w->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewInfo"));
        if (w)
            clickInto(w, backgroundOf(w));
    };
    clickIntoIt();
    sweep(toolState(QStringLiteral("info window"), QStringLiteral("frmInfo"), clickIntoIt));
}

// ---------------------------------------------------------------- the grids

namespace {

// The grids as a user's hand moves them: scrolled with their scroll bars
// (arrows and pages), their windows resized, their views switched and the
// language switched; after each step the headers stand over their own
// columns, the frozen parts stay whole above what scrolls under them (the
// screen shows there what they draw), the timetable's columns keep the
// widths their record gives, and the trip manager's red number cell stands
// on the current row.
class GridSweep : public SweepStates {
protected:
    // What is wrong with a grid as it stands now; empty when it is right.
    QStringList gridFaults(QTableView* v, const QString& step)
    {
        QStringList faults;
        letRun(60);
        auto fault = [&](const QString& what) { faults << step + QStringLiteral(": ") + what; };
        QHeaderView* h = v->horizontalHeader();
        if (h->isVisible())
            for (int c = 0; c < v->model()->columnCount(); ++c) {
                if (v->isColumnHidden(c) || v->columnWidth(c) == 0)
                    continue;
                if (h->sectionViewportPosition(c) != v->columnViewportPosition(c) || h->sectionSize(c) != v->columnWidth(c))
                    fault(QStringLiteral("the header of column %1 stands at %2 (%3 wide) over its column at %4 (%5 wide)")
                              .arg(c)
                              .arg(h->sectionViewportPosition(c))
                              .arg(h->sectionSize(c))
                              .arg(v->columnViewportPosition(c))
                              .arg(v->columnWidth(c)));
            }
        // The frozen parts: their columns as wide as the scrolling part's,
        // and on the screen nothing over them.
        const QImage screen = screenShot();
        for (QTableView* part : v->findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!part->isVisible() || part->width() < 4 || part->height() < 4)
                continue;
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (!part->isColumnHidden(c) && !v->isColumnHidden(c) && part->columnWidth(c) != v->columnWidth(c))
                    fault(QStringLiteral("column %1 is %2 wide in a frozen part, %3 in the grid")
                              .arg(c)
                              .arg(part->columnWidth(c))
                              .arg(v->columnWidth(c)));
            const QImage drawn = part->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect r(part->mapToGlobal(QPoint(0, 0)), part->size());
            const QImage shown = screen.copy(r).convertToFormat(QImage::Format_RGB32);
            if (drawn.size() != shown.size())
                continue;
            // The parts stacked above this one (a corner over the frozen rows
            // and columns) cover it by design.
            QList<QRect> above;
            const QObjectList siblings = v->children();
            for (qsizetype k = siblings.indexOf(part) + 1; k < siblings.size(); ++k)
                if (auto* other = qobject_cast<QTableView*>(siblings[k]); other && other->isVisible())
                    above << QRect(other->mapToGlobal(QPoint(0, 0)) - r.topLeft(), other->size());
            // Only where the part can be seen: inside its window, and not
            // under a window stacked above that one.
            QRegion seen(QRect(QPoint(0, 0), part->size()));
            for (QWidget* w = part->parentWidget(); w && w != frame; w = w->parentWidget())
                seen &= QRect(w->mapToGlobal(QPoint(0, 0)) - r.topLeft(), w->size());
            QMdiSubWindow* own = nullptr;
            for (QWidget* w = part; w && !own; w = w->parentWidget())
                own = qobject_cast<QMdiSubWindow*>(w);
            if (own) {
                const QList<QMdiSubWindow*> stack = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
                for (qsizetype k = stack.indexOf(own) + 1; k >= 1 && k < stack.size(); ++k)
                    if (stack[k]->isVisible())
                        seen -= QRect(stack[k]->mapToGlobal(QPoint(0, 0)) - r.topLeft(), stack[k]->size());
                seen &= QRect(own->mapToGlobal(QPoint(0, 0)) - r.topLeft(), own->size());
            }
            int differ = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixel(x, y) == drawn.pixel(x, y) || !seen.contains(QPoint(x, y)))
                        continue;
                    bool covered = false;
                    for (const QRect& a : std::as_const(above))
                        covered = covered || a.contains(x, y);
                    if (!covered)
                        ++differ;
                }
            if (differ > shown.width() * shown.height() / 100) {
                fault(QStringLiteral("%1 of %2 pixels of a frozen part (%3x%4 at %5,%6) show something else than it draws")
                          .arg(differ)
                          .arg(shown.width() * shown.height())
                          .arg(r.width())
                          .arg(r.height())
                          .arg(r.x())
                          .arg(r.y()));
            }
        }
        // A timetable's or fuel table's columns as wide as their record says.
        if (auto* fg = qobject_cast<FlexGridView*>(v); fg && fg->gridModel()) {
            const FlexGrid& g = fg->gridModel()->grid();
            const int standard = twipsToPixels(FlexGridView::defaultColWidthTwips);
            QStringList wrong;
            for (int c = 0; c < g.cols(); ++c) {
                if (g.colHidden(c) || fg->isColumnHidden(c))
                    continue;
                const int want = g.colWidth(c) > 0 ? twipsToPixels(g.colWidth(c)) : standard;
                if (fg->columnWidth(c) != want)
                    wrong << QStringLiteral("%1: %2 not %3").arg(c).arg(fg->columnWidth(c)).arg(want);
            }
            if (!wrong.isEmpty())
                fault(QStringLiteral("columns shown in other widths than their record gives (%1)").arg(wrong.join(QStringLiteral(", "))));
        }
        // The trip manager's red number cell on its current row.
        if (auto* tg = qobject_cast<TripGridView*>(v)) {
            for (QWidget* p = tg->parentWidget(); p; p = p->parentWidget())
                if (auto* tm = qobject_cast<frmTrpM*>(p)) {
                    if (tg->rowHeader()->markerRow() + 1 != tm->currentRow())
                        fault(QStringLiteral("the red number cell stands on row %1, the current row is %2")
                                  .arg(tg->rowHeader()->markerRow() + 1)
                                  .arg(tm->currentRow()));
                    break;
                }
        }
        return faults;
    }

    // Clicks on a scroll bar: `arrows` times its far arrow, then once into
    // its page area.
    void scrollWithBar(QScrollBar* sb, int arrows)
    {
        if (!sb || !sb->isVisible())
            return;
        const bool horizontal = sb->orientation() == Qt::Horizontal;
        const QPoint farArrow = horizontal ? QPoint(sb->width() - 6, sb->height() / 2) : QPoint(sb->width() / 2, sb->height() - 6);
        for (int i = 0; i < arrows; ++i)
            clickAt(sb, farArrow);
        const QPoint page = horizontal ? QPoint(sb->width() * 3 / 4, sb->height() / 2) : QPoint(sb->width() / 2, sb->height() * 3 / 4);
        clickAt(sb, page);
    }

    // The window's lower right corner dragged by (dx, dy).
    void dragCorner(QMdiSubWindow* sw, int dx, int dy)
    {
        const QPoint corner(sw->width() - 2, sw->height() - 2);
        pointerTo(sw, corner);
        buttonDown();
        pointerAlong(sw, corner, corner + QPoint(dx, dy), 4);
        buttonUp();
        letRun(150);
    }

    // The language switched by a double click right of the status bar's
    // last panel.
    void switchLanguage()
    {
        QLabel* last = frame->statusPanel(6);
        QWidget* bar = last->parentWidget();
        const QRect p6 = last->geometry();
        doubleClickAt(bar, QPoint(p6.right() + 12, p6.center().y()));
        letRun(300);
    }

    // Scroll, resize and the language on one grid, with the checks after
    // each step; `grid` finds the grid anew (a view switch may make one).
    QStringList sweepGrid(const QString& window, const std::function<QTableView*()>& grid, const QString& name)
    {
        QStringList faults;
        auto check = [&](const QString& step) {
            if (QTableView* v = grid())
                faults += gridFaults(v, name + QStringLiteral(", ") + step);
        };
        check(QStringLiteral("as shown"));
        if (QTableView* v = grid())
            scrollWithBar(v->horizontalScrollBar(), 3);
        check(QStringLiteral("scrolled right with the scroll bar"));
        if (QTableView* v = grid())
            scrollWithBar(v->verticalScrollBar(), 2);
        check(QStringLiteral("scrolled down with the scroll bar"));
        if (QMdiSubWindow* sw = frame->subWindowOf(window); sw && !sw->isMaximized()) {
            dragCorner(sw, -140, -70);
            check(QStringLiteral("made smaller"));
            dragCorner(sw, 140, 70);
            check(QStringLiteral("made larger again"));
        }
        switchLanguage();
        check(QStringLiteral("in English"));
        switchLanguage();
        check(QStringLiteral("in German again"));
        return faults;
    }

    void report(const QString& title, const QStringList& faults)
    {
        std::printf("\n=== grid sweep: %s: %d faults, %.1f s ===\n", qPrintable(title), int(faults.size()),
                    double(clock_.elapsed()) / 1000.0);
        for (const QString& f : faults) {
            std::printf("FAIL  %s\n", qPrintable(f));
            ADD_FAILURE() << f.toStdString();
        }
        std::fflush(stdout);
    }
};

}  // namespace

TEST_F(GridSweep, TripManager)
{
    startWithTrip();
    frmTrpM* tm = &openTripManager();
    // Row 3 clicked, then the trip opened again (Ctrl+O, its dialog
    // answered): the red number cell goes where the current waypoint is.
    QStringList faults;
    clickAt(tm->grid()->viewport(), tm->grid()->visualRect(tm->grid()->model()->index(2, 3)).center());
    faults += gridFaults(tm->grid(), QStringLiteral("trip manager, row 3 clicked"));
    scripted().push(tripHeader.filePath);
    pressKey(QStringLiteral("ctrl+o"));
    letRun(300);
    faults += gridFaults(tm->grid(), QStringLiteral("trip manager, the trip opened again"));
    faults += sweepGrid(QStringLiteral("frmTrpM"), [tm] { return static_cast<QTableView*>(tm->grid()); },
                        QStringLiteral("trip manager"));
    report(QStringLiteral("trip manager"), faults);
}

TEST_F(GridSweep, DatabaseList)
{
    startWithTrip();
    auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
    ASSERT_NE(db, nullptr);
    if (!db->isVisible())
        chooseMenuItem(QStringLiteral("mnuViewDB"));
    QTableView* g = db->grid(0);
    clickAt(g->viewport(), g->visualRect(g->model()->index(2, 1)).center());
    report(QStringLiteral("database list"), sweepGrid(QStringLiteral("frmDB"), [g] { return g; }, QStringLiteral("database list")));
}

TEST_F(GridSweep, TimetableViews)
{
    startWithTrip();
    frmFpM& w = openTimetable(false);
    const State st = timetableState(QStringLiteral("timetable"));
    auto grid = [&w] { return static_cast<QTableView*>(w.grid()); };
    QStringList faults = sweepGrid(QStringLiteral("frmFpM"), grid, QStringLiteral("timetable (table)"));
    // Each view after each other one, chosen with the popup.
    const std::pair<const char*, const char*> views[] = {{"pkViewGraf", "graphic table"}, {"pkViewTabS", "day list"},
                                                         {"pkViewTab", "table"},          {"pkViewTabS", "day list"},
                                                         {"pkViewGraf", "graphic table"}, {"pkViewTab", "table"}};
    QString before = QStringLiteral("table");
    for (const auto& [item, name] : views) {
        choosePopupItem(st, QString::fromLatin1(item));
        EXPECT_TRUE(frame->action(QString::fromLatin1(item))->isChecked()) << item << " ticked after its choice";
        const QString step = QStringLiteral("timetable (%1 after %2)").arg(QString::fromLatin1(name), before);
        faults += gridFaults(w.grid(), step);
        before = QString::fromLatin1(name);
    }
    faults += sweepGrid(QStringLiteral("frmFpM"), grid, QStringLiteral("timetable (table again)"));
    report(QStringLiteral("timetable views"), faults);
}

TEST_F(GridSweep, FuelTable)
{
    startWithTrip();
    openTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    chooseMenuItem(QStringLiteral("mnuFenst4"));
    auto* fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
    ASSERT_NE(fuel, nullptr);
    const State st = fuelState(QStringLiteral("fuel table"));
    auto grid = [fuel] { return static_cast<QTableView*>(fuel->grid()); };
    QStringList faults = sweepGrid(QStringLiteral("frmFuelC"), grid, QStringLiteral("fuel table"));
    choosePopupItem(st, QStringLiteral("pkViewGraf"));
    faults += sweepGrid(QStringLiteral("frmFuelC"), grid, QStringLiteral("fuel table (graphic after table)"));
    choosePopupItem(st, QStringLiteral("pkViewTab"));
    faults += gridFaults(fuel->grid(), QStringLiteral("fuel table (table after graphic)"));
    report(QStringLiteral("fuel table"), faults);
}

// ---------------------------------------------------------------- keys taken twice

// Ctrl+W is the key of Ansicht > Strecke. Each sub-window's own title-bar
// menu used to claim it as well (for its close item, beside Ctrl+F4), so
// that while the map or the timetable had the keyboard the key was taken
// by two and did nothing at all.
TEST_F(SweepStates, CtrlWSwitchesTheTripsLegsWhateverWindowHasTheKeyboard)
{
    startWithTrip();
    showTripHere();
    mapState().reassert();
    ASSERT_TRUE(map().hasFocus());
    QAction* legs = frame->action(QStringLiteral("mnuViewWay"));
    const bool shown = legs->isChecked();
    pressKey(QStringLiteral("ctrl+w"));
    EXPECT_NE(legs->isChecked(), shown) << "on the map";
    pressKey(QStringLiteral("ctrl+w"));
    EXPECT_EQ(legs->isChecked(), shown) << "on the map, back";

    frmFpM& w = openTimetable(false);
    clickAt(w.grid()->viewport(), w.grid()->viewport()->rect().center());
    pressKey(QStringLiteral("ctrl+w"));
    EXPECT_NE(legs->isChecked(), shown) << "on the timetable";
    EXPECT_TRUE(w.isVisible()) << "the timetable stays open";
}
