// The way back: what a pair changed put back as a user does, or failed.
#include "command_sweep.h"
#include "real_input.h"
#include "sweep_shared.h"
#include "sweep_allowances.h"

#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/menu_tree.h"
#include "frame/ui/MDI1.h"

#include <QApplication>
#include <QFileInfo>
#include <QMap>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

using namespace crv;

namespace crvtest {

// Puts back what a command changed, as a user does: a tick or a pressed
// button toggled again the way it was toggled, a changed trip undone with
// the Edit menu's undo, marks cleared with its "Alle Markierungen
// aufheben", the map's view taken back with the map-view undo, the current
// waypoint clicked on the map again, the window reached again. What a user
// cannot bring back stays as the command left it (the next pairs are judged
// on the state as it stands) and is noted.
void CommandSweepTest::restore(const Seen& before, const State& st, const std::function<void()>& again, const QString& command)
{
    const TimeSpent count(restoreMs_);
    if (replacing_) {
        // After a command that replaced the trip the state is another one:
        // the next pairs are judged on it as it stands; where the state
        // opens its timetable again, it is made so and judged as after any
        // other pair.
        closeMenus();
        untilStill();
        if (!st.reopensTimetable) {
            unprepared_.reset();
            return;
        }
        timetableAgain(before, st, command);
    }
    Seen now = look(*frame, documentLog_);
    const bool tripChanged = now.trip != before.trip;
    windowsUnasked(unprepared_ ? *unprepared_ : before, now, st, command);
    if (now.ticks != before.ticks && again) {
        again();
        settleAfterCommand();
        closeMenus();
        now = look(*frame, documentLog_);
    }
    if (now.ticks != before.ticks) {
        // A tool window a command brought up (the database window for a
        // search, say): its View item unticks it again.
        const QStringList was = before.ticks.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const char* item : {"mnuViewDB", "mnuViewLitmap", "mnuViewInfo", "mnuViewBerstat"})
            if (was.contains(QLatin1String(item)) != now.ticks.split(QLatin1Char(',')).contains(QLatin1String(item)))
                chooseWithPointer(frame->action(QLatin1String(item)), st);
        // All geographic names ticked at once: none again at once.
        auto ticked = [](const QString& ticks, const char* item) {
            return ticks.split(QLatin1Char(',')).contains(QString::fromUtf8(item));
        };
        int geoBefore = 0, geoNow = 0;
        for (const char* item : kGeoNames) {
            geoBefore += ticked(before.ticks, item) ? 1 : 0;
            geoNow += ticked(now.ticks, item) ? 1 : 0;
        }
        if (geoBefore == 0 && geoNow == 10)
            chooseWithPointer(frame->action(QStringLiteral("mnuViewGeonall(1)")), st);
        else if (geoBefore == 10 && geoNow == 0)
            chooseWithPointer(frame->action(QStringLiteral("mnuViewGeonall(0)")), st);
        // Any other item of the menus ticked or unticked along: chosen again.
        now = look(*frame, documentLog_);
        for (const MenuItemDef& d : menuTree()) {
            QAction* a = frame->action(QString::fromUtf8(d.name));
            const std::vector<QMenu*> chain = a && a->isCheckable() ? menuChain(a) : std::vector<QMenu*>{};
            if (chain.empty() || chain.front()->objectName().startsWith(QLatin1String("pk"))
                || ticked(now.ticks, d.name) == ticked(before.ticks, d.name))
                continue;
            const QString kind = QString::fromUtf8(d.name);
            if (kind == QLatin1String("mKF") || kind.startsWith(QLatin1String("mnuKart")))
                continue;
            chooseWithPointer(a, st);
            now = look(*frame, documentLog_);
        }
        // Map kinds and button pairs: the one ticked before chosen again.
        for (const char* kind : {"mKF", "mnuKartRelief", "mnuKartEarth", "mnuKartEarthSlow"})
            if (was.contains(QLatin1String(kind)) && !now.ticks.split(QLatin1Char(',')).contains(QLatin1String(kind)))
                chooseWithPointer(frame->action(QLatin1String(kind)), st);
        for (int b : {13, 14, 46, 47, 37, 53}) {
            QAction* a = frame->toolbarButton(b);
            const bool pressedBefore = was.contains(QStringLiteral("button %1").arg(b));
            if (a && a->isChecked() != pressedBefore && a->isEnabled() && (pressedBefore || b == 37 || b == 53)) {
                clickToolbar(b);
                settleAfterCommand();
            }
        }
        now = look(*frame, documentLog_);
    }
    // The map measuring, or a copy of the current waypoint following the
    // pointer until a click places it: the right button on the map ends it.
    if (frame->mapWindow() && ((measureMode != 0 && !before.mode.contains(QLatin1String("measuring"))) || wpDragActive != 0)) {
        if (frame->activeDocumentName() != QLatin1String("main"))
            chooseMenuItem(QStringLiteral("mnuFenstK"));
        clickAt(&map(), openSeaOnMap(), 3);
        settleAfterCommand();
        closeMenus();
        now = look(*frame, documentLog_);
    }
    // The map in front with the keyboard: Fenster > Karte, and where a tool
    // window keeps the keyboard, a click on the map's title bar.
    auto withMapInFront = [this](const std::function<void()>& step) {
        const bool away = look(*frame, documentLog_).focus != QLatin1String("main");
        if (away) {
            chooseMenuItem(QStringLiteral("mnuFenstK"));
            if (look(*frame, documentLog_).focus != QLatin1String("main"))
                clickTitleBar(QStringLiteral("main"));
        }
        step();
        return away;
    };
    bool wentAway = false;
    // A table's view as it was: its popup's item over it (the menus tick the
    // view shown only as they open, so that the ticks do not tell it).
    for (int k = 0; k < 2 && now.views.size() == 2 && before.views.size() == 2; ++k) {
        const QChar was = before.views.at(k);
        if (was == now.views.at(k) || was == QLatin1Char('-') || now.views.at(k) == QLatin1Char('-'))
            continue;
        const QString window = k == 0 ? QStringLiteral("frmFpM") : QStringLiteral("frmFuelC");
        const State there = documentState({}, k == 0 ? OnTop::Timetable : OnTop::Fuel,
                                          k == 0 ? QStringLiteral("mnufenst3") : QStringLiteral("mnuFenst4"), window);
        there.reassert();
        chooseWithPointer(frame->action(was == QLatin1Char('S')   ? QStringLiteral("pkViewTabS")
                                        : was == QLatin1Char('G') ? QStringLiteral("pkViewGraf")
                                                                  : QStringLiteral("pkViewTab")),
                          there);
        wentAway = true;
    }
    // An undo or redo taken back with the opposite command.
    wentAway = historyBack(before, st) || wentAway;
    if (look(*frame, documentLog_).trip != before.trip) {
        // The Edit menu's undo, as often as the command recorded (not where
        // it recorded nothing); where the window on top keeps no history of
        // the trip, on the map.
        QAction* undo = frame->action(QStringLiteral("mnuBearbRück"));
        for (int i = 0; i < 3; ++i) {
            const Seen n = look(*frame, documentLog_);
            if (n.trip == before.trip || n.undoSteps <= 0)
                break;
            if (!chooseWithPointer(undo, st)) {
                wentAway = withMapInFront([&] { chooseWithPointer(undo, st); }) || wentAway;
            }
        }
        // Rows hidden by a filter are shown again, or hidden as the state
        // had them.
        if (look(*frame, documentLog_).trip != before.trip) {
            if (st.hideAgain)
                st.hideAgain();
            else
                chooseWithPointer(frame->action(QStringLiteral("mnuExtraTmAll")), st);
        }
    }
    const Seen marked = look(*frame, documentLog_);
    // The state's marks made again where it had some: of the trip, or of
    // the trip being inserted (its rows as they were).
    if (st.markAgain && ((marked.marks != before.marks && before.marks.contains(QLatin1Char('1')))
                         || (marked.insertMarks != before.insertMarks && marked.insertTrip == before.insertTrip
                             && before.insertMarks.contains(QLatin1Char('1'))))) {
        st.markAgain();
        settleAfterCommand();
        wentAway = true;
    }
    // The trip being inserted with other rows is made anew below (it keeps
    // no history): its marks are not cleared first, nor is the popup sought
    // over a manager the command left without rows (it opens none there).
    const bool insertMarksChanged = marked.insertMarks != before.insertMarks && marked.insertTrip == before.insertTrip;
    // Only marks that stand are cleared: rows gone or added change the
    // marks' count without marking any.
    if ((marked.marks != before.marks && !before.marks.contains(QLatin1Char('1')) && marked.marks.contains(QLatin1Char('1')))
        || (insertMarksChanged && !before.insertMarks.contains(QLatin1Char('1')) && marked.insertMarks.contains(QLatin1Char('1')))) {
        // Marks are cleared where they are shown: in the window on top, else
        // in the trip manager.
        // where it is greyed, with the popup's item of the window that shows
        // the marks.
        QAction* clear = frame->action(QStringLiteral("mnuBearbAllnot"));
        if (!chooseWithPointer(clear, st)) {
            const bool inserted = insertMarksChanged;
            const QString manager = inserted ? QStringLiteral("insertTripManager") : QStringLiteral("frmTrpM");
            if (frame->activeDocumentName() != manager) {
                chooseMenuItem(inserted ? QStringLiteral("mnufenst2") : QStringLiteral("mnuFenst1"));
                wentAway = true;
            }
            if (!chooseWithPointer(clear, st)) {
                State there;
                there.openPopup = tripManagerPopup(manager);
                chooseWithPointer(frame->action(QStringLiteral("pkBearbAllNot")), there);
            }
            if (look(*frame, documentLog_).marks != before.marks && !inserted) {
                // Marked before the trip manager was shown, the rows do not
                // count as marked: marking them all once more makes them.
                pressKey(QStringLiteral("ctrl+a"));
                settleAfterCommand();
                chooseWithPointer(clear, st);
            }
        }
    }
    now = look(*frame, documentLog_);
    if (now.trip != before.trip || now.marks != before.marks) {
        bool strong = false;
        notBroughtBack(st, command, QStringLiteral("the trip could not be brought back (%1)").arg(changes(before, now, &strong).join(QStringLiteral("; "))));
    }
    if ((now.insertTrip != before.insertTrip || now.insertMarks != before.insertMarks) && st.rebuild) {
        catcher_->leaveTo([](QWidget*) { return true; });
        st.rebuild();
        catcher_->leaveTo({});
        settleAfterCommand();
        now = look(*frame, documentLog_);
    }
    if (now.insertTrip != before.insertTrip || now.insertMarks != before.insertMarks) {
        bool strong = false;
        notBroughtBack(st, command, QStringLiteral("the trip being inserted could not be brought back (%1)")
                                        .arg(changes(before, now, &strong).join(QStringLiteral("; "))));
    }
    if (main* m = frame->mapWindow()) {
        // The map's view as it was: its own undo, on the map.
        if (now.mapShown != before.mapShown && now.ticks == before.ticks) {
            // After the map-view undo itself, its redo.
            const std::vector<int> buttons = command == QLatin1String("button 43") ? std::vector<int>{44, 43} : std::vector<int>{43, 44};
            wentAway = withMapInFront([&] {
                for (int b : buttons)
                    for (int i = 0; i < 3 && look(*frame, documentLog_).mapShown != before.mapShown
                                    && frame->toolbarButton(b)->isEnabled(); ++i) {
                        clickToolbar(b);
                        settleAfterCommand();
                    }
            }) || wentAway;
            if (look(*frame, documentLog_).mapShown != before.mapShown && st.viewAgain) {
                st.viewAgain();
                settleAfterCommand();
                wentAway = true;
            }
            const Seen v = look(*frame, documentLog_);
            if (v.mapShown != before.mapShown) {
                // The globe only turned, its size and place as they were: no
                // command turns it back to where it stood.
                crv::MapView turnedBack = v.view;
                turnedBack.globeAngleX = before.view.globeAngleX;
                turnedBack.globeAngleY = before.view.globeAngleY;
                turnedBack.globeAngleZ = before.view.globeAngleZ;
                turnedBack.globeMatrix = before.view.globeMatrix;
                const bool turned = !v.flat && v.flat == before.flat && turnedBack == before.view;
                notBroughtBack(st, command, turned ? QStringLiteral("the globe's turn could not be taken back")
                                                   : QStringLiteral("the map's view could not be taken back"));
            }
        }
        // The current waypoint: clicked on the map again, where it changed
        // or its marker vanished.
        const Seen n = look(*frame, documentLog_);
        const bool markerLost = before.marker && !n.marker;
        if ((n.selection != before.selection || markerLost) && savedCurrent_ >= 1 && savedCurrent_ <= tripHeader.count
            && n.trip == before.trip && flatMapView != 0) {
            // The map marks the current waypoint where it lies on the
            // picture it shows, and not while a calculation runs: a window
            // arrangement that made the map smaller may leave it beyond
            // the edge.
            const QPoint at = waypointPixel(savedCurrent_);
            const bool markerDue = calcRunning == 0 && at.x() > 0 && at.x() < m->width() && at.y() > 0 && at.y() < m->height();
            if (markerLost && n.selection == before.selection && markerDue)
                notBroughtBack(st, command, QStringLiteral("the current waypoint's marker vanished from the map"));
            wentAway = withMapInFront([&] { clickInto(m, waypointPixel(savedCurrent_)); }) || wentAway;
        }
    }
    // The map's insert mode, which a window taking the keyboard ends (the
    // trip manager shown): pressed again with the map in front.
    if (QAction* insert = frame->toolbarButton(53);
        insert && !insert->isChecked() && before.ticks.split(QLatin1Char(',')).contains(QLatin1String("button 53"))) {
        wentAway = withMapInFront([&] {
            clickToolbar(53);
            settleAfterCommand();
        }) || wentAway;
    }
    // The zoom tool the state keeps pressed over its tool window, released
    // by the command or on the way back (a click on the map with the tool on
    // ends it): the state reached again as it was entered, the tool pressed
    // over the map before the tool window is clicked into.
    if (QAction* zoom = frame->toolbarButton(37); st.zoomTool && st.reassert && zoom && !zoom->isChecked()
        && before.ticks.split(QLatin1Char(',')).contains(QLatin1String("button 37"))) {
        closeMenus();
        st.reassert();
        settleAfterCommand();
    }
    closeMenus();
    now = look(*frame, documentLog_);
    if (now.ticks != before.ticks) {
        bool strong = false;
        notBroughtBack(st, command, QStringLiteral("the ticks could not be brought back (%1)").arg(changes(before, now, &strong).first()));
    }
    if ((wentAway || now.active != before.active || now.focus != before.focus || (st.lost && st.lost())) && st.reassert) {
        st.reassert();
        settleAfterCommand();
    }
    untilStill();
    leftChanged(before, st, command, tripChanged);
    leftTimetable(before, st, command);
    historyKept(before, st, command);
    leftFiles(before, st, command);
    leftWindows(unprepared_ ? *unprepared_ : before, st, command);
    unprepared_.reset();
    toolFault_ = toolWindowFault();
}

// In a state with a history of steps, the steps an undo or a redo took are
// taken back with the opposite command of the Edit menu: the trip's over a
// window that undoes the trip (the state's, else the map), the timetable's
// over the state's table. Only where the stacks moved as a whole, from the
// one to the other: a command that recorded a step of its own is taken
// back as any other change of the trip (and its history made anew after).
bool CommandSweepTest::historyBack(const Seen& before, const State& st)
{
    if (st.steps.empty())
        return false;
    const bool tables = st.onTop == OnTop::Timetable || st.onTop == OnTop::Fuel;
    bool wentAway = false;
    for (const bool timetable : {false, true}) {
        for (int i = 0; i < 4; ++i) {
            const Seen now = look(*frame, documentLog_);
            const int undone = timetable ? before.fpUndoSteps - now.fpUndoSteps : before.undoSteps - now.undoSteps;
            const int redone = timetable ? before.fpRedoSteps - now.fpRedoSteps : before.redoSteps - now.redoSteps;
            if (undone == 0 || undone != -redone || (timetable && !tables))
                break;
            QAction* back = frame->action(undone > 0 ? QStringLiteral("mnuBearbWieder") : QStringLiteral("mnuBearbRück"));
            // The trip's steps over the map where the state's window keeps
            // no history of the trip (the trip being inserted).
            if (timetable != tables || (!timetable && st.onTop != OnTop::Map && st.onTop != OnTop::TripManager)) {
                if (frame->activeDocumentName() != QLatin1String("main"))
                    chooseMenuItem(QStringLiteral("mnuFenstK"));
                chooseWithPointer(back, mapState());
                wentAway = true;
            } else {
                if (stateWindowShown(st) && frame->activeDocumentName() != st.window && !st.window.isEmpty()) {
                    st.reassert();
                    wentAway = true;
                }
                chooseWithPointer(back, st);
            }
            settleAfterCommand();
            closeMenus();
        }
    }
    return wentAway;
}

// After the way back, the state's history as it was: where a command left
// it otherwise (a step of its own recorded and undone ends the redo steps
// the state had), the state makes it anew from where it stands; a history
// that stays otherwise fails the pair.
void CommandSweepTest::historyKept(const Seen& before, const State& st, const QString& command)
{
    if (st.steps.empty())
        return;
    Seen now = look(*frame, documentLog_);
    auto kept = [&before](const Seen& s) { return s.history == before.history && s.timetableHistory == before.timetableHistory; };
    if (kept(now))
        return;
    if (st.rebuild && now.trip == before.trip && now.timetable == before.timetable) {
        catcher_->leaveTo([](QWidget*) { return true; });
        st.rebuild();
        catcher_->leaveTo({});
        settleAfterCommand();
        closeMenus();
        backInState(st);
        now = look(*frame, documentLog_);
        if (kept(now)) {
            notes_ << command + QStringLiteral(": the history made anew");
            return;
        }
    }
    bool strong = false;
    notBroughtBack(st, command, QStringLiteral("the undo history could not be brought back (%1)").arg(changes(before, now, &strong).join(QStringLiteral("; "))));
}

// What stays changed once the trip, its marks, the ticks and the windows'
// front are back: the figures a calculation wrote into the trip's rows and
// the waypoints the clipboard holds. A trip a command changed and the Edit
// menu's undo took back has its figures as before; a command that changed
// the figures alone did so as its own work (a calculation), which no undo
// takes back. A copy or a cut fills the clipboard as its own work, turning
// it over is taken back by turning it over again; any other command that
// leaves the clipboard otherwise fails. A running calculation writes its
// figures as it goes: they are not compared while it runs.
void CommandSweepTest::leftChanged(const Seen& before, const State& st, const QString& command, bool tripChanged)
{
    Seen now = look(*frame, documentLog_);
    if (calcRunning == 0 && tripChanged && now.trip == before.trip && now.results != before.results) {
        const QStringList was = before.results.split(QLatin1Char(';'));
        const QStringList is = now.results.split(QLatin1Char(';'));
        QStringList rows;
        for (qsizetype i = 0; i < std::min(was.size(), is.size()); ++i)
            if (was.at(i) != is.at(i))
                rows << QString::number(i + 1);
        notBroughtBack(st, command, QStringLiteral("the trip's results were not brought back with it (rows %1)").arg(rows.join(QStringLiteral(", "))));
    }
    if (now.clipboard != before.clipboard && now.clipReversed != before.clipReversed
        && now.clipboard.section(QStringLiteral(" (reversed)"), 0, 0) == before.clipboard.section(QStringLiteral(" (reversed)"), 0, 0)) {
        // Turned over: Bearbeiten > Umkehren once more.
        if (chooseWithPointer(frame->action(QStringLiteral("mnuBearbInv")), st)) {
            settleAfterCommand();
            closeMenus();
            const Seen turned = look(*frame, documentLog_);
            if (st.markAgain && (turned.marks != before.marks || turned.insertMarks != before.insertMarks))
                st.markAgain();
            backInState(st);
            now = look(*frame, documentLog_);
        }
    }
    if (now.clipboard != before.clipboard && !isCopy(command))
        notBroughtBack(st, command, QStringLiteral("the clipboard stayed changed (%1 before, %2 now)").arg(before.clipboard, now.clipboard));
}

namespace {

bool takesAStepBack(const QString& command)
{
    const QString item = itemOfPair(command);
    return item == QLatin1String("mnuBearbRück") || item == QLatin1String("button 26");
}

// The document windows bottom to top, and each window's Window menu item.
QStringList documentsInOrder(const Seen& s)
{
    QStringList docs;
    for (const QString& w : s.shown)
        if (!MDI1::isToolWindowName(w))
            docs << w;
    return docs;
}

QString windowItemOf(const QString& window)
{
    static const std::pair<const char*, const char*> items[] = {{"main", "mnuFenstK"},
                                                                {"frmTrpM", "mnuFenst1"},
                                                                {"insertTripManager", "mnufenst2"},
                                                                {"frmFpM", "mnufenst3"},
                                                                {"frmFuelC", "mnuFenst4"}};
    for (const auto& [name, item] : items)
        if (window == QLatin1String(name))
            return QString::fromLatin1(item);
    return {};
}

QString fileStampNow(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() ? QStringLiteral("%1:%2").arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch()) : QString();
}

}  // namespace

// The timetable as it was: a change of its legs taken back with its own
// history, Bearbeiten > Rückgängig over it (after an undo, its redo); the
// tables' views were put back with their popups. What stays otherwise
// fails the pair.
void CommandSweepTest::leftTimetable(const Seen& before, const State& st, const QString& command)
{
    auto same = [&before](const Seen& s) {
        return s.timetable == before.timetable && s.timetablePorts == before.timetablePorts && s.timetablePath == before.timetablePath;
    };
    Seen now = look(*frame, documentLog_);
    const QWidget* table = frame->childWindow(QStringLiteral("frmFpM"));
    if (!same(now) && table && table->isVisible() && now.timetablePath == before.timetablePath) {
        const State there = documentState({}, OnTop::Timetable, QStringLiteral("mnufenst3"), QStringLiteral("frmFpM"));
        QAction* step = frame->action(takesAStepBack(command) ? QStringLiteral("mnuBearbWieder") : QStringLiteral("mnuBearbRück"));
        for (int i = 0; i < 3 && !same(look(*frame, documentLog_)); ++i) {
            there.reassert();
            if (!chooseWithPointer(step, there))
                break;
            settleAfterCommand();
        }
        closeMenus();
        backInState(st);
        now = look(*frame, documentLog_);
    }
    if (!same(now)) {
        QStringList legs;
        const QStringList was = before.timetable.split(QLatin1Char(';'));
        const QStringList is = now.timetable.split(QLatin1Char(';'));
        for (qsizetype i = 1; i < std::max(was.size(), is.size()); ++i)
            if (was.value(i) != is.value(i))
                legs << QStringLiteral("leg %1: %2 -> %3").arg(i).arg(was.value(i), is.value(i));
        if (now.timetablePath != before.timetablePath)
            legs.prepend(QStringLiteral("its file %1 -> %2").arg(before.timetablePath, now.timetablePath));
        if (was.value(0) != is.value(0))
            legs.prepend(QStringLiteral("%1 -> %2").arg(was.value(0), is.value(0)));
        notBroughtBack(st, command, QStringLiteral("the timetable stayed changed (%1)").arg(legs.join(QStringLiteral("; "))));
    }
    for (qsizetype k = 0; k < 2 && now.views.size() == 2 && before.views.size() == 2; ++k)
        if (now.views.at(k) != before.views.at(k) && now.views.at(k) != QLatin1Char('-') && before.views.at(k) != QLatin1Char('-'))
            notBroughtBack(st, command, QStringLiteral("the %1's view stayed changed (%2 before, %3 now)")
                                            .arg(k == 0 ? QStringLiteral("timetable") : QStringLiteral("fuel table"))
                                            .arg(before.views.at(k))
                                            .arg(now.views.at(k)));
}

// Another timetable in place of the state's, or one where the state had
// none open: the state's (else the first of the list before) opened again
// with the item of the recent timetables that names its file, as a user
// takes it up again, which puts the list back in its order; where the
// state had none open, its window then closed with its close box. The
// list must stand as before, or the pair fails.
void CommandSweepTest::timetableAgain(const Seen& before, const State& st, const QString& command)
{
    auto recentNow = [this] { return look(*frame, documentLog_).recentTimetables; };
    auto noneOpen = [](const Seen& s) { return s.timetable.startsWith(QLatin1String("-1 legs")); };
    const bool hadNone = noneOpen(before);
    const QString wanted = hadNone ? before.recentTimetables.value(0) : before.timetablePath;
    const Seen now = look(*frame, documentLog_);
    const bool otherFile = !hadNone && QFileInfo(now.timetablePath) != QFileInfo(wanted);
    if (!wanted.isEmpty() && (otherFile || now.recentTimetables != before.recentTimetables)) {
        const qsizetype at = recentNow().indexOf(wanted);
        if (at < 0) {
            notBroughtBack(st, command, QStringLiteral("the recent timetables lost %1").arg(wanted));
            return;
        }
        if (chooseWithPointer(frame->action(QStringLiteral("mnuFpLastF(%1)").arg(at)), st))
            waitUntil([this, &wanted] {
                return QFileInfo(look(*frame, documentLog_).timetablePath) == QFileInfo(wanted)
                    && !QApplication::activeModalWidget();
            });
        untilStill();
    }
    if (QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmFpM")); hadNone && sw && sw->isVisible()) {
        chooseMenuItem(QStringLiteral("mnufenst3"));
        clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarCloseButton).center());
        waitUntil([this, &noneOpen] { return noneOpen(look(*frame, documentLog_)) && !QApplication::activeModalWidget(); });
        untilStill();
    }
    if (const QStringList list = recentNow(); list != before.recentTimetables)
        notBroughtBack(st, command, QStringLiteral("the recent timetables stayed changed (%1, were %2)")
                                        .arg(list.join(QLatin1Char(',')), before.recentTimetables.join(QLatin1Char(','))));
}

// The files the state's documents stand in, as stored: a command that
// saves nothing leaves them as they were, a save writes the one of the
// document it names (its verdict judged what it wrote), a save under a new
// name leaves the file the document stood in as it was. A file written
// cannot be taken back: the pair fails. A document that stands in another
// file now fails it too, unless the table of lasting changes says why.
void CommandSweepTest::leftFiles(const Seen& before, const State& st, const QString& command)
{
    const Seen now = look(*frame, documentLog_);
    const std::pair<QString, std::pair<QString, QString>> documents[] = {
        {QStringLiteral("trip"), {before.mainTrip.path, now.mainTrip.path}},
        {QStringLiteral("inserted trip"), {before.inserted.path, now.inserted.path}},
        {QStringLiteral("timetable"), {before.timetablePath, now.timetablePath}}};
    QStringList saves, moved;
    for (const auto& [document, paths] : documents) {
        const bool named = std::any_of(pairWant_.does.all.begin(), pairWant_.does.all.end(),
                                       [&document](const Mark& m) { return m.sign == Sign::Written && m.arg == document; });
        if (paths.first != paths.second && !paths.first.isEmpty() && !paths.second.isEmpty())
            moved << QStringLiteral("the %1 stands in another file (%2 -> %3)").arg(document, paths.first, paths.second);
        else if (named)
            saves << paths.first;
    }
    QStringList written;
    for (auto it = before.fileStamps.begin(); it != before.fileStamps.end(); ++it) {
        const QString stamp = fileStampNow(it.key());
        if (stamp.isEmpty())
            written << QStringLiteral("%1 deleted").arg(it.key());
        else if (stamp != it.value() && !saves.contains(it.key()))
            written << QStringLiteral("%1 written").arg(it.key());
    }
    if (!written.isEmpty())
        notBroughtBack(st, command, QStringLiteral("the documents' files stayed changed (%1)").arg(written.join(QStringLiteral(", "))));
    for (const QString& m : moved)
        notBroughtBack(st, command, m);
}

// A command whose row names no window (none it shows, hides, brings in
// front or arranges, no tool window it ticks) leaves the windows where
// they stood, over each other in their order, and the window in front in
// front: where it did otherwise, the
// pair fails (the way back puts them back all the same).
void CommandSweepTest::windowsUnasked(const Seen& before, const Seen& after, const State& st, const QString& command)
{
    if (pairWant_.look != Look::Enabled && pairWant_.look != Look::Either)
        return;
    if (!pairWant_.does.quiet.isEmpty() || pairWant_.does.all.empty())
        return;   // the verdict fails any strong change of these
    for (const Mark& m : pairWant_.does.all)
        if (m.sign == Sign::Front || m.sign == Sign::Shown || m.sign == Sign::Hidden || m.sign == Sign::Keyboard
            || m.sign == Sign::Arranged || m.sign == Sign::Tick)
            return;
    QStringList left;
    if (after.active != before.active && !before.active.isEmpty())
        left << QStringLiteral("brought %1 in front of %2").arg(after.active, before.active);
    if (after.windows != before.windows)
        left << QStringLiteral("left the windows %1 (were %2)").arg(after.windows, before.windows);
    else if (documentsInOrder(after) != documentsInOrder(before))
        left << QStringLiteral("stacked the windows %1 (were %2)")
                    .arg(documentsInOrder(after).join(QLatin1Char('<')), documentsInOrder(before).join(QLatin1Char('<')));
    if (!left.isEmpty())
        record(st, SweepRow{command, QStringLiteral("restore"), QStringLiteral("after"), {},
                            left.join(QStringLiteral("; ")) + QStringLiteral(", which its row names nothing of")});
}

// The windows as the state had them: each moved or resized window dragged
// back by its title bar and its lower right corner (a maximised one
// maximised again with its title-bar button), the document windows brought
// in front again in the order they stood, bottom to top (each with its
// item of the Window menu), the state's window in front; a window shown or
// hidden otherwise, or one that stays elsewhere, fails the pair.
void CommandSweepTest::leftWindows(const Seen& before, const State& st, const QString& command)
{
    Seen now = look(*frame, documentLog_);
    const QStringList wanted = documentsInOrder(before);
    // The small map or the info window hidden beside a maximised trip
    // manager, timetable or fuel window, their ticks kept, comes back over
    // it when its View item is chosen twice (unticked, then ticked again):
    // the maximised window restored with its button in the menu bar and
    // maximised again hides it as before.
    const auto hiddenTool = [](const Seen& s, const char* window) {
        return !s.windows.contains(QLatin1String(window) + QLatin1Char('@'));
    };
    for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList()) {
        if (!sw->isVisible() || !sw->isMaximized() || !sw->widget() || !MDI1::reportsWindowState(sw->widget()->objectName()))
            continue;
        if ((hiddenTool(before, "litmap") && !hiddenTool(now, "litmap")) ||
            (hiddenTool(before, "frmInfo") && !hiddenTool(now, "frmInfo"))) {
            clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
            waitUntil([sw] { return !sw->isMaximized(); }, 3000);
            clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
            waitUntil([sw] { return sw->isMaximized(); }, 3000);
            untilStill();
            now = look(*frame, documentLog_);
        }
        break;
    }
    // A document window a command brought up (the trip manager shown for
    // its list or its marks): closed again with its close box, where its
    // trip is as it was (a trip that stayed changed was noted, and its
    // window stays with it). The window below it takes the keyboard as it
    // goes, not the state's window: that one is brought back after, as a
    // user clicks into it again.
    const bool tripsBack = now.trip == before.trip && now.insertTrip == before.insertTrip;
    bool closed = false;
    for (const QString& name : documentsInOrder(now))
        if (tripsBack && !wanted.contains(name) && name != QLatin1String("main"))
            if (QMdiSubWindow* sw = frame->subWindowOf(name); sw && sw->isVisible() && !sw->isMaximized()) {
                if (const QString item = windowItemOf(name); !item.isEmpty())
                    chooseMenuItem(item);
                // Closed, the window may be gone.
                const QPointer<QMdiSubWindow> closing(sw);
                clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarCloseButton).center());
                waitUntil([closing] { return !closing || !closing->isVisible(); }, 3000);
                untilStill();
                now = look(*frame, documentLog_);
                closed = true;
            }
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    // Beside a maximised trip manager, timetable or fuel window the small
    // map and the info window stood hidden, their ticks kept: they go again
    // once that window is maximised again below.
    static const QRegularExpression maximisedReporting(QStringLiteral("(frmTrpM|insertTripManager|frmFpM|frmFuelC)@\\S+ max"));
    QStringList nowShown = now.shown;
    if (maximisedReporting.match(before.windows).hasMatch())
        nowShown.removeIf([&before](const QString& n) {
            return (n == QLatin1String("litmap") || n == QLatin1String("frmInfo")) && !before.shown.contains(n);
        });
    const bool sameWindows = sorted(nowShown) == sorted(before.shown);
    auto putOrderBack = [&] {
        // The longest run from the bottom that still stands in its order
        // stays; the windows above it in front one by one.
        const QStringList order = documentsInOrder(look(*frame, documentLog_));
        qsizetype kept = 0;
        for (qsizetype i = 0; i < order.size() && kept < wanted.size(); ++i)
            if (order.at(i) == wanted.at(kept))
                ++kept;
        for (qsizetype i = kept; i < wanted.size(); ++i)
            if (const QString item = windowItemOf(wanted.at(i)); !item.isEmpty())
                chooseMenuItem(item);
    };
    bool touched = false;
    if (sameWindows && now.windows != before.windows) {
        // The arrangement of the Window menu that gives back their places,
        // as a user picks the one that made them; where none does, each
        // window dragged back.
        for (const char* arrangement : {"mnufenstStand", "mnuFenstNeb", "mnufenstübei", "mnuFenstÜbla"}) {
            chooseMenuItem(QString::fromUtf8(arrangement));
            untilStill();
            touched = true;
            if (look(*frame, documentLog_).windows == before.windows)
                break;
        }
    }
    if (sameWindows && look(*frame, documentLog_).windows != before.windows) {
        // Bottom to top as they stood, each in front first so that its
        // title bar and corner are free.
        static const QRegularExpression placed(QStringLiteral("(\\S+)@(-?\\d+),(-?\\d+),(\\d+)x(\\d+)( max| min)?"));
        QMap<QString, QRegularExpressionMatch> places;
        for (auto it = placed.globalMatch(before.windows); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            places[m.captured(1)] = m;
        }
        for (const QString& name : before.shown) {
            const QRegularExpressionMatch m = places.value(name);
            QMdiSubWindow* sw = frame->subWindowOf(name);
            if (!m.hasMatch() || !sw || !sw->isVisible())
                continue;
            const QRect was(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
            const bool maxWas = m.captured(6) == QLatin1String(" max"), minWas = m.captured(6) == QLatin1String(" min");
            if (sw->isMaximized() == maxWas && sw->isMinimized() == minWas && (maxWas || sw->geometry() == was))
                continue;
            if (minWas || sw->isMinimized())
                continue;   // left to fail
            touched = true;
            if (const QString item = windowItemOf(name); !item.isEmpty())
                chooseMenuItem(item);
            if (maxWas != sw->isMaximized()) {
                clickAt(sw, titleBarButton(sw, maxWas ? QStyle::SC_TitleBarMaxButton : QStyle::SC_TitleBarNormalButton).center());
                waitUntil([sw, maxWas] { return sw->isMaximized() == maxWas; }, 3000);
            }
            if (maxWas)
                continue;
            // Dragged by its title bar (left of its buttons), then by its
            // lower right corner.
            auto drag = [](QPoint from, QPoint to, const std::function<bool()>& there) {
                pointerTo(nullptr, from);
                buttonDown();
                pointerAlong(nullptr, from, to, 6);
                buttonUp();
                waitUntil(there, 3000);
            };
            auto move = [&] {
                if (sw->pos() == was.topLeft())
                    return;
                const QPoint grip = sw->mapToGlobal(QPoint(sw->width() / 3, sw->contentsMargins().top() / 2 + 1));
                drag(grip, grip + (was.topLeft() - sw->pos()), [sw, was] { return sw->pos() == was.topLeft(); });
            };
            // The frame's lower right corner; where a window inside covers
            // it (the small map in the map's corner), the right and the
            // lower edge each where the frame shows.
            auto frameAt = [sw](std::initializer_list<QPoint> points) {
                for (const QPoint& p : points)
                    if (widgetUnder(sw->mapToGlobal(p)) == sw)
                        return std::optional<QPoint>(sw->mapToGlobal(p));
                return std::optional<QPoint>();
            };
            auto resize = [&] {
                if (sw->size() == was.size())
                    return;
                const int w = sw->width(), h = sw->height();
                const QPoint by(was.width() - w, was.height() - h);
                if (const auto corner = frameAt({QPoint(w - 2, h - 2)})) {
                    drag(*corner, *corner + by, [sw, was] { return sw->size() == was.size(); });
                    return;
                }
                if (const auto right = frameAt({QPoint(w - 2, h / 2), QPoint(w - 2, h / 4), QPoint(w - 2, 3 * h / 4)}); right && by.x() != 0)
                    drag(*right, *right + QPoint(by.x(), 0), [sw, was] { return sw->width() == was.width(); });
                if (const auto lower = frameAt({QPoint(w / 2, h - 2), QPoint(w / 4, h - 2), QPoint(3 * w / 4, h - 2)}); lower && by.y() != 0)
                    drag(*lower, *lower + QPoint(0, by.y()), [sw, was] { return sw->height() == was.height(); });
            };
            // The corner is grabbed where the window area shows it: where
            // it lies beyond, the window is first dragged to the area's
            // top left corner.
            const QRect area = frame->mdiArea()->viewport()->rect();
            if (sw->size() != was.size() && !area.contains(QRect(sw->pos(), was.size().expandedTo(sw->size())))) {
                const QPoint grip = sw->mapToGlobal(QPoint(sw->width() / 3, sw->contentsMargins().top() / 2 + 1));
                drag(grip, grip - sw->pos(), [sw] { return sw->pos() == QPoint(0, 0); });
            }
            resize();
            move();
        }
    }
    if (touched || closed || (sameWindows && documentsInOrder(now) != wanted)) {
        putOrderBack();
        backInState(st);
        now = look(*frame, documentLog_);
    }
    QStringList left;
    if (documentsInOrder(now) != wanted)
        left << QStringLiteral("the windows stand %1, were %2")
                    .arg(documentsInOrder(now).join(QLatin1Char('<')), wanted.join(QLatin1Char('<')));
    if (now.windows != before.windows) {
        const QStringList was = before.windows.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList is = now.windows.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList moved, gone;
        for (const QString& w : is)
            if (!was.contains(w))
                moved << w;
        for (const QString& w : was)
            if (!is.contains(w))
                gone << w;
        left << QStringLiteral("windows now %1, were %2").arg(moved.join(QLatin1Char(' ')), gone.join(QLatin1Char(' ')));
    }
    if (now.active != before.active)
        left << QStringLiteral("%1 in front, was %2").arg(now.active, before.active);
    if (!left.isEmpty())
        notBroughtBack(st, command, QStringLiteral("the windows stayed changed (%1)").arg(left.join(QStringLiteral("; "))));
}

void CommandSweepTest::notBroughtBack(const State& st, const QString& command, const QString& change)
{
    if (const LastingChange* lasting = lastingChange(st.name, command, change)) {
        notes_ << QStringLiteral("%1: %2, as it must (%3)").arg(command, change, QString::fromUtf8(lasting->why));
        return;
    }
    // A pair of its own after the command's: what the user sees changed for
    // good.
    record(st, SweepRow{command, QStringLiteral("restore"), QStringLiteral("after"), {}, change});
}

void CommandSweepTest::keepForRestore() { savedCurrent_ = selectionCount > 0 ? selection[1] : 0; }

}  // namespace crvtest
