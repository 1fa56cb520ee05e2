// The sweep itself: each command reached on each surface in turn, the
// clipboard and the windows prepared for the pairs that need it.
#include "command_sweep.h"
#include "real_input.h"
#include "sweep_shared.h"

#include "command_keys.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/menu_tree.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <cstdio>

using namespace crv;

namespace crvtest {

namespace {

// The command the sweep leaves to the tests of its own subject: the exit
// ends the session.
bool endsSession(const QString& item)
{
    return item == QLatin1String("mnuFileEnd");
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

// A command whose effect is a tick or a pressed button: once more, it
// takes it back.
bool togglesSomething(const Want& w)
{
    if (!w.does.quiet.isEmpty())
        return false;
    for (const Mark& m : w.does.all)
        if (m.sign == Sign::Tick)
            return true;
    return false;
}

// The paste commands: judged with a clipboard that holds another waypoint
// than the current one.
bool isPaste(const QString& command)
{
    return command == QLatin1String("mnuBearbEinf") || command == QLatin1String("pkEinf") || command == QLatin1String("button 21");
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

}  // namespace

// A copy is judged with a clipboard that holds other waypoints than the
// ones it copies, a paste with one that holds another than the current
// waypoint (pasted before or after a copy of itself, the rows would read
// the same): where it holds them already, the user copies another waypoint
// on the map first (a click on it, Ctrl+C, a click back on the current
// one).
void CommandSweepTest::freshClipboard(const State& st, const QString& command, const Want& w)
{
    const TimeSpent count(prepareMs_);
    if (!(isCopy(command) || isPaste(command)) || w.look != Look::Enabled || wpClipboardUBound < 0 || flatMapView == 0)
        return;
    QStringList copied;
    if (isPaste(command)) {
        const QString manager = st.onTop == OnTop::InsertTripManager ? QStringLiteral("insertTripManager") : QStringLiteral("frmTrpM");
        const bool inserted = st.onTop == OnTop::InsertTripManager;
        const auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(manager));
        const int row = st.onTop == OnTop::TripManager || inserted ? (tm ? tm->currentRow() : 0) : selection[1];
        const DocumentHeader& h = inserted ? insertTripHeader : tripHeader;
        const std::vector<TripWaypoint>& wps = inserted ? insertTripWaypoints : tripWaypoints;
        if (row >= 1 && row <= h.count)
            copied << wps[size_t(row)].name;
    } else if (st.onTop == OnTop::TripManager) {
        for (int i = 1; i <= tripHeader.count; ++i)
            if (tripWaypoints[size_t(i)].selected)
                copied << tripWaypoints[size_t(i)].name;
    } else if (st.onTop == OnTop::InsertTripManager) {
        for (int i = 1; i <= insertTripHeader.count; ++i)
            if (insertTripWaypoints[size_t(i)].selected)
                copied << insertTripWaypoints[size_t(i)].name;
    } else {
        for (int k = 1; k <= selectionCount; ++k)
            copied << tripWaypoints[size_t(selection[size_t(k)])].name;
    }
    QStringList held;
    for (int i = 0; i <= wpClipboardUBound; ++i)
        held << wpClipboard[size_t(i)].name;
    if (held != copied || tripHeader.count < 2)
        return;
    if (st.markAgain && st.onTop == OnTop::TripManager) {
        // Rows marked: another row marked alone and copied, then the marks
        // as the state had them.
        auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("frmTrpM")));
        // A row the marks leave out, else the first alone.
        int other = 1;
        for (int i = tripHeader.count; i >= 1; --i)
            if (!copied.contains(tripWaypoints[size_t(i)].name))
                other = i;
        if (tm) {
            QAction* clear = frame->action(QStringLiteral("mnuBearbAllnot"));
            chooseWithPointer(clear, st);
            clickRowNumber(*tm, other);
            pressKey(QStringLiteral("ctrl+c"));
            settleAfterCommand();
            chooseWithPointer(clear, st);
            st.markAgain();
            untilStill();
        }
        return;
    }
    const int current = selectionCount > 0 ? selection[1] : 1;
    if (frame->activeDocumentName() != QLatin1String("main"))
        chooseMenuItem(QStringLiteral("mnuFenstK"));
    // Another waypoint that the map shows (no window over it).
    auto seen = [this](int i) {
        return i >= 1 && i <= tripHeader.count && map().rect().adjusted(20, 20, -20, -20).contains(waypointPixel(i))
            && widgetUnder(map().mapToGlobal(waypointPixel(i))) == &map();
    };
    auto find = [&] {
        int found = 0;
        for (int i = 1; i <= tripHeader.count && !found; ++i)
            if (i != current && seen(i) && !copied.contains(tripWaypoints[size_t(i)].name))
                found = i;
        return found;
    };
    int other = find();
    if (!other && frame->toolbarButton(42)->isEnabled()) {
        // None in sight (the map moved elsewhere): centred on the current
        // one, its neighbours come into sight.
        clickToolbar(42);
        settleAfterCommand();
        other = find();
    }
    if (other) {
        clickInto(&map(), waypointPixel(other));
        pressKey(QStringLiteral("ctrl+c"));
        if (seen(current))
            clickInto(&map(), waypointPixel(current));
    }
    settleAfterCommand();
    if (st.reassert && !(st.onTop == OnTop::Map && st.tool.isEmpty()))
        st.reassert();
    untilStill();
    QStringList now;
    for (int i = 0; i <= wpClipboardUBound; ++i)
        now << wpClipboard[size_t(i)].name;
    if (now == held)
        notes_ << command + QStringLiteral(": other waypoints could not be put on the clipboard before it");
}

bool CommandSweepTest::stateWindowShown(const State& st) const
{
    if (!st.reassert || (st.lost && st.lost()))
        return false;
    if (st.window.isEmpty())
        return true;
    const QWidget* w = frame->childWindow(st.window);
    return w && w->isVisible();
}

// A later slice of a state's pairs starts where the copies among the pairs
// before it left the clipboard: the state's own copy, its key typed in the
// state as it stands.
void CommandSweepTest::copyAsBefore(const State& st)
{
    const Seen before = look(*frame, documentLog_);
    pressKey(QStringLiteral("ctrl+c"));
    settleAfterCommand();
    closeMenus();
    // The copy takes the marks off the rows it copied: the state's marks
    // made again, as after the copy's own pair.
    const Seen after = look(*frame, documentLog_);
    if (st.markAgain && (after.marks != before.marks || after.insertMarks != before.insertMarks))
        st.markAgain();
    backInState(st);
}

// A window's own item of the Window menu is judged with the window behind
// another one, as the user who brings it back finds it: the map brought in
// front with Fenster > Karte, over the map another document window with its
// item. Where no other window is shown, nothing is done (the pair is
// judged as one that changes nothing).
void CommandSweepTest::putBehind(const State& st, const QString& command)
{
    const TimeSpent count(prepareMs_);
    static const std::pair<const char*, const char*> items[] = {{"mnuFenstK", "main"},
                                                                {"mnuFenst1", "frmTrpM"},
                                                                {"mnufenst2", "insertTripManager"},
                                                                {"mnufenst3", "frmFpM"},
                                                                {"mnuFenst4", "frmFuelC"}};
    const QString active = frame->activeDocumentName();
    const auto own = std::find_if(std::begin(items), std::end(items), [&](const auto& i) {
        return command == QLatin1String(i.first) && active == QLatin1String(i.second);
    });
    if (st.onTop == OnTop::ToolWindow || own == std::end(items))
        return;
    for (const auto& [item, window] : items) {
        QWidget* w = frame->childWindow(QString::fromLatin1(window));
        if (QLatin1String(window) == active || !w || !w->isVisible())
            continue;
        unprepared_ = look(*frame, documentLog_);
        chooseMenuItem(QString::fromLatin1(item));
        behind_ = waitUntil([this, window] { return frame->activeDocumentName() == QLatin1String(window); });
        untilStill();
        return;
    }
}

// ---------------------------------------------------------------- the surfaces

void CommandSweepTest::sweepItem(const State& st, QAction* item, const QString& surface)
{
    const QString name = item->objectName();
    if (done_.contains(name))
        return;
    SweepRow row{name, surface, {}, {}, {}};
    if (endsSession(name)) {
        row.look = QStringLiteral("skipped");
        row.happened = name == QLatin1String("mnuFileEnd") ? QStringLiteral("ends the program")
                                                           : QStringLiteral("its dialog does not close for the sweep");
        printRow(row);
        rows_.push_back(row);
        return;
    }
    Want w = wantOf(factsNow(st), name);
    freshClipboard(st, name, w);
    putBehind(st, name);
    const Facts f = factsNow(st);
    behind_ = false;
    w = wantOf(f, name);
    keepForRestore();
    const Seen before = look(*frame, documentLog_);
    catcher_->take();
    printsInto(true);
    bool enabled = false;
    QString lookText;
    const bool open = openTo(item, st, &lookText, &enabled);
    row.look = lookText;
    // The hidden items of the open menu are read as it shows them now.
    const std::vector<QMenu*> chain = menuChain(item);
    if (!chain.empty() && chain.back()->isVisible())
        for (QAction* a : chain.back()->actions())
            if (a != item && !a->isVisible() && !a->isSeparator() && !a->menu() && sweepList_.contains(a)
                && !done_.contains(a->objectName())) {
                done_ << a->objectName();
                SweepRow hidden{a->objectName(), surface, QStringLiteral("hidden"), {}, {}};
                const Want hw = wantOf(f, a->objectName());
                if (hw.listed && hw.look != Look::Hidden && hw.look != Look::Either)
                    hidden.fault = QStringLiteral("hidden, meant %1 over %2")
                                       .arg(hw.look == Look::Enabled ? QStringLiteral("enabled") : QStringLiteral("greyed"), st.name);
                record(st, hidden);
            }
    // What the user sees with the menu open; the click is judged from here.
    const Seen shown = look(*frame, documentLog_);
    if (open) {
        QMenu* holder = chain.back();
        clickAt(holder, holder->actionGeometry(item).center());
    }
    settleAfterCommand();
    closeMenus();
    if (lookText == QLatin1String("no popup here")) {
        printsInto(false);
        printRow(row);
        rows_.push_back(row);
        return;
    }
    if (!open && lookText != QLatin1String("greyed") && lookText != QLatin1String("hidden")) {
        printsInto(false);
        row.fault = QStringLiteral("could not be reached: ") + lookText;
        record(st, row);
        return;
    }
    const Outcome o = outcomeSince(shown, w, open && enabled && w.does.quiet.isEmpty());
    row.happened = o.happened.join(QStringLiteral("; "));
    row.fault = judge(st, name, lookText, w, shown, o);
    printsInto(false);
    record(st, row);
    const bool toggles = togglesSomething(w);
    pairWant_ = w;
    restore(before, st, toggles ? std::function<void()>([this, item, &st] { chooseWithPointer(item, st); }) : std::function<void()>(), name);
}

void CommandSweepTest::sweepButton(const State& st, int number)
{
    QAction* a = frame->toolbarButton(number);
    QWidget* bw = toolbarButtonWidget(number);
    if (!a || !bw || !a->isVisible() || a->isSeparator() || !bw->isVisible())
        return;
    SweepRow row{QStringLiteral("button %1").arg(number), QStringLiteral("toolbar"), {}, {}, {}};
    Want w = wantOf(factsNow(st), row.command);
    freshClipboard(st, row.command, w);
    w = wantOf(factsNow(st), row.command);
    keepForRestore();
    const Seen before = look(*frame, documentLog_);
    catcher_->take();
    const bool enabled = a->isEnabled();
    row.look = enabled ? QStringLiteral("enabled") : QStringLiteral("greyed");
    printsInto(true);
    clickAt(bw, bw->rect().center());
    settleAfterCommand();
    closeMenus();
    const Outcome o = outcomeSince(before, w, enabled && w.does.quiet.isEmpty());
    row.happened = o.happened.join(QStringLiteral("; "));
    row.fault = judge(st, row.command, row.look, w, before, o);
    printsInto(false);
    record(st, row);
    pairWant_ = w;
    restore(before, st,
            a->isCheckable() && (number == 37 || number == 53) ? std::function<void()>([this, number] { clickToolbar(number); })
                                                              : std::function<void()>(),
            row.command);
}

void CommandSweepTest::sweepKey(const State& st, QAction* item, bool typed, bool last)
{
    const QString name = item->objectName();
    // The key the menus list for the item, whatever the item carries.
    const QKeySequence key = commandKey(name);
    if (key.isEmpty() || endsSession(name) || (replacesTrip(name) && !last))
        return;
    SweepRow row{QStringLiteral("%1 (%2)").arg(key.toString(), name), typed ? QStringLiteral("typed") : QStringLiteral("key"),
                 {}, {}, {}};
    Want w = wantOf(factsNow(st), name);
    freshClipboard(st, name, w);
    w = wantOf(factsNow(st), name);
    keepForRestore();
    const Seen before = look(*frame, documentLog_);
    QString lookText = QStringLiteral("typed");
    if (!typed) {
        // The look its item shows when its menu is opened (then closed
        // again), then the key.
        bool enabled = false;
        openTo(item, st, &lookText, &enabled);
        closeMenus();
        settleAfterCommand();
    }
    row.look = lookText;
    // A key of the map's popup acts where the pointer stands on the map:
    // where the popup opened, or the open sea its table speaks of.
    const std::vector<QMenu*> chain = menuChain(item);
    if (!chain.empty() && chain.front()->objectName() == QLatin1String("pk") && frame->mapWindow())
        pointerTo(&map(), typed || popupAt_.isNull() ? openSeaOnMap() : popupAt_);
    catcher_->take();
    const QString x = keyName(key);
    const Seen shown = look(*frame, documentLog_);
    const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const bool toField = field && !field->isReadOnly() && editsText(key);
    printsInto(true);
    pressKey(x);
    settleAfterCommand();
    closeMenus();
    const bool meant = (typed ? w.look == Look::Enabled : lookText == QLatin1String("enabled"));
    const Outcome o = outcomeSince(shown, w, meant && w.does.quiet.isEmpty() && !toField);
    row.happened = o.happened.join(QStringLiteral("; "));
    if (toField) {
        // The text field's own key: no pair of the menu's, and the trip,
        // the marks and the clipboard stay as they were.
        row.look = QStringLiteral("to ") + field->objectName();
        if (shown.trip != o.after.trip || shown.marks != o.after.marks || shown.clipboard != o.after.clipboard
            || shown.history != o.after.history || !o.dialogs.empty())
            row.fault = QStringLiteral("typed into %1, acted on the trip").arg(field->objectName());
    } else {
        row.fault = judge(st, name, lookText, w, shown, o);
    }
    printsInto(false);
    // The item shows its key in the menu: the one the menus list.
    if (item->shortcut() != key) {
        const QString wrong = QStringLiteral("the item carries the key \"%1\"").arg(item->shortcut().toString());
        row.fault = row.fault.isEmpty() ? wrong : row.fault + QStringLiteral("; ") + wrong;
    }
    record(st, row);
    pairWant_ = toField ? Want{} : w;
    // The key again; where it does not toggle back, its item.
    restore(before, st,
            togglesSomething(w) ? std::function<void()>([this, x, item, &st, before] {
                pressKey(x);
                settleAfterCommand();
                if (look(*frame, documentLog_).ticks != before.ticks)
                    chooseWithPointer(item, st);
            })
                                                          : std::function<void()>(),
            row.command);
}

void CommandSweepTest::sweep(const State& st)
{
    catcher_ = std::make_unique<ModalCatcher>();
    std::printf("\n=== command sweep: %s ===\n", qPrintable(st.name));
    rowClock_.start();
    stateClock_.start();
    rows_.clear();
    notes_.clear();
    done_.clear();
    savesAs_ = st.savesAs;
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
            // The map popup's keys act at the pointer on the map.
            if (root == st.popupRoot && root == QLatin1String("pk") && !commandKey(a->objectName()).isEmpty())
                keyed.push_back(a);
            continue;
        }
        // Over the trip being inserted, inserting from another file closes
        // it first (its file dialog may then be cancelled).
        const bool replacesInserted = st.onTop == OnTop::InsertTripManager && a->objectName() == QLatin1String("mnuBearbEinfD");
        (replacesTrip(a->objectName()) || replacesInserted ? last : items).push_back(a);
        if (!commandKey(a->objectName()).isEmpty())
            keyed.push_back(a);
    }
    // The standard arrangement after the other three, so that it has
    // windows to move and leaves them where the state had them.
    const auto standard = std::find_if(items.begin(), items.end(),
                                       [](QAction* a) { return a->objectName() == QLatin1String("mnufenstStand"); });
    const auto lastArrangement = std::find_if(items.begin(), items.end(),
                                              [](QAction* a) { return a->objectName() == QStringLiteral("mnufenstübei"); });
    if (standard != items.end() && lastArrangement != items.end() && standard < lastArrangement)
        std::rotate(standard, standard + 1, lastArrangement + 1);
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
    // The state's own choice of pairs.
    std::vector<QAction*> typed = keyed;
    if (st.runs) {
        auto runsOn = [&st](const char* surface) {
            return [&st, surface](QAction* a) { return !st.runs(QString::fromLatin1(surface), a->objectName()); };
        };
        std::erase_if(items, runsOn("menu"));
        std::erase_if(last, runsOn("menu"));
        std::erase_if(popupItems, runsOn("popup"));
        std::erase_if(typed, runsOn("typed"));
        std::erase_if(keyed, runsOn("key"));
    }
    // The tool windows as the state shows them.
    toolFault_ = toolWindowFault();
    if (!toolFault_.isEmpty())
        record(st, SweepRow{QStringLiteral("tool windows"), QStringLiteral("state"), QStringLiteral("shown"), {}, toolFault_});
    // The zoom tool as the state was entered: pressed over the map, it
    // stays pressed over the tool window clicked into after.
    if (st.zoomTool && !frame->toolbarButton(37)->isChecked())
        record(st, SweepRow{QStringLiteral("button 37"), QStringLiteral("state"), QStringLiteral("released"), {},
                            QStringLiteral("the zoom tool pressed over the map was released as %1 was clicked into").arg(st.tool)});
    sweepList_.clear();
    for (const auto* v : {&items, &last, &popupItems})
        for (QAction* a : *v)
            sweepList_.insert(a);
    // The pairs in the order they run. The keys first, right after the
    // state was reached: as a user types them, without their menu opened
    // before.
    struct Pair {
        QString command;
        std::function<void()> run;
    };
    std::vector<Pair> pairs;
    for (QAction* a : typed)
        pairs.push_back({a->objectName(), [this, &st, a] { sweepKey(st, a, true); }});
    for (QAction* a : items)
        pairs.push_back({a->objectName(), [this, &st, a] { sweepItem(st, a, QStringLiteral("menu")); }});
    for (QAction* a : popupItems)
        pairs.push_back({a->objectName(), [this, &st, a] { sweepItem(st, a, QStringLiteral("popup")); }});
    QList<int> buttons = frame->toolbarButtonNumbers();
    std::sort(buttons.begin(), buttons.end());
    auto buttonPicked = [&only, &st](int b) {
        const QString name = QStringLiteral("button %1").arg(b);
        return (only.isEmpty() || QRegularExpression(only).match(name).hasMatch()) && (!st.runs || st.runs(QStringLiteral("toolbar"), name));
    };
    // Button 2 opens another document (over the timetable it closes the
    // open one before it asks): with the commands that replace one.
    for (int b : buttons)
        if (b != 2 && buttonPicked(b))
            pairs.push_back({QStringLiteral("button %1").arg(b), [this, &st, b] { sweepButton(st, b); }});
    for (QAction* a : keyed)
        pairs.push_back({a->objectName(), [this, &st, a] { sweepKey(st, a, false); }});
    // The commands that end the state (they close or replace the trip or
    // the timetable) come last, each judged with the state's own window in
    // front again where it is still there: a command on the document acts
    // on the document of the window the user sees. A new trip brings the
    // map in front with a trip of its own: it comes after the others, its
    // key typed last of all; button 2 (Öffnen, which over the timetable
    // closes it before it asks) before it, after the menus' other items.
    auto ends = [this, &st, &pairs](const QString& command, std::function<void()> pair) {
        pairs.push_back({command, [this, &st, pair = std::move(pair)] {
                             replacing_ = true;
                             if (stateWindowShown(st)) {
                                 st.reassert();
                                 untilStill();
                             }
                             pair();
                         }});
    };
    auto makesNewTrip = [](QAction* a) { return a->objectName() == QLatin1String("mnufileNew"); };
    for (QAction* a : last)
        if (!makesNewTrip(a))
            ends(a->objectName(), [this, &st, a] { sweepItem(st, a, QStringLiteral("menu")); });
    if (buttonPicked(2))
        ends(QStringLiteral("button 2"), [this, &st] { sweepButton(st, 2); });
    for (QAction* a : last)
        if (makesNewTrip(a))
            ends(a->objectName(), [this, &st, a] { sweepItem(st, a, QStringLiteral("menu")); });
    for (QAction* a : typed)
        if (replacesTrip(a->objectName()))
            ends(a->objectName(), [this, &st, a] { sweepKey(st, a, true, true); });
    // A state swept in slices runs its own slice of the pairs, from a start
    // of its own; a later slice first copies as the pairs before it did, so
    // that its pastes find the clipboard they would have found.
    const size_t from = pairs.size() * size_t(slice_) / size_t(slices_);
    const size_t to = pairs.size() * size_t(slice_ + 1) / size_t(slices_);
    if (slices_ > 1) {
        std::printf("--- slice %d of %d: pairs %zu to %zu of %zu\n", slice_ + 1, slices_, from + 1, to, pairs.size());
        if (std::any_of(pairs.begin(), pairs.begin() + std::ptrdiff_t(from), [](const Pair& p) { return isCopy(p.command); }))
            copyAsBefore(st);
    }
    for (size_t i = from; i < to; ++i)
        pairs[i].run();
    replacing_ = false;
    printTable(st);
}

void CommandSweepTest::printRow(const SweepRow& r)
{
    if (qEnvironmentVariableIsSet("CRV_SWEEP_FACTS")) {
        const Facts f = factsNow(State{});
        std::printf("      facts: tm %d run %d zoom %d trip %d sel %d cur %d marker %d clip %d marks %d ins %d active %s\n", int(f.tripManager), int(calcRunning), f.zoomTool, f.trip, f.sel, f.current,
                    f.marker, f.clip, f.marked, f.insertTrip, qPrintable(frame->activeDocumentName()));
    }
    std::printf("%-5s %-7s %-36s %-8s %4lld ms  %s%s\n", r.known ? "known" : r.fault.isEmpty() ? "ok" : "FAIL",
                qPrintable(r.surface), qPrintable(r.command), qPrintable(r.look), static_cast<long long>(rowClock_.restart()),
                qPrintable(r.happened.left(110)), r.fault.isEmpty() ? "" : qPrintable(QStringLiteral("  <-- ") + r.fault));
    std::fflush(stdout);
}

void CommandSweepTest::printTable(const State& st)
{
    // By kind of command: the menus' items, the popup's, the toolbar's
    // buttons, the keys after their menu opened and the keys as typed.
    struct Count {
        int pairs = 0, failed = 0, known = 0;
    };
    std::map<QString, Count> kinds;
    int enabledCount = 0, greyed = 0, hidden = 0;
    for (const SweepRow& r : rows_) {
        const bool pair = r.look == QLatin1String("enabled") || r.look == QLatin1String("greyed")
            || r.look == QLatin1String("typed") || r.look == QLatin1String("hidden");
        if (r.look == QLatin1String("enabled"))
            ++enabledCount;
        else if (r.look == QLatin1String("greyed"))
            ++greyed;
        else if (r.look != QLatin1String("typed"))
            ++hidden;
        Count& c = kinds[r.surface];
        c.pairs += pair ? 1 : 0;
        c.failed += !r.fault.isEmpty() && !r.known ? 1 : 0;
        c.known += r.known ? 1 : 0;
    }
    for (const QString& n : notes_)
        std::printf("note: %s\n", qPrintable(n));
    QStringList byKind;
    int pairs = 0, failed = 0, known = 0;
    for (const auto& [kind, c] : kinds) {
        byKind << QStringLiteral("%1 %2/%3/%4").arg(kind).arg(c.pairs).arg(c.failed).arg(c.known);
        pairs += c.pairs;
        failed += c.failed;
        known += c.known;
    }
    std::printf("=== %s: %d pairs (%d enabled, %d greyed, %d hidden or skipped), %d failed, %d known faults, %.1f s"
                " (sweep %.1f s, of it %.1f s bringing the state back, %.1f s filling the clipboard) ===\n"
                "=== by kind (pairs/failed/known): %s ===\n",
                qPrintable(st.name), pairs, enabledCount, greyed, hidden, failed, known, double(clock_.elapsed()) / 1000.0,
                double(stateClock_.elapsed()) / 1000.0, double(restoreMs_) / 1000.0, double(prepareMs_) / 1000.0,
                qPrintable(byKind.join(QStringLiteral(", "))));
    std::fflush(stdout);
}

}  // namespace crvtest
