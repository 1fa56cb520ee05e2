// What a command changed beside its target, judged against what its row
// names: the trip's rows and marks, the trip being inserted, the clipboard,
// the current waypoint, every grid's current and top row, the windows' own
// buttons, the menus' ticks, the map's view and its history, the trip's
// and the timetable's undo history, the timetable, the settings, the
// recent lists and the place and ship files.
#include "sweep_outside.h"


#include <QMap>
#include <QRect>
#include <QRegularExpression>

#include "core/file_command_state.h"
#include "core/path_identity.h"
#include "command_targets.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace crvtest {

namespace {

bool rowNamesSign(const Want& w, std::initializer_list<Sign> signs)
{
    return std::any_of(w.does.all.begin(), w.does.all.end(), [signs](const Mark& m) {
        return std::find(signs.begin(), signs.end(), m.sign) != signs.end();
    });
}

bool rowNamesArg(const Want& w, Sign sign, const QString& arg)
{
    return std::any_of(w.does.all.begin(), w.does.all.end(), [&](const Mark& m) { return m.sign == sign && m.arg == arg; });
}

// The items the row's ticks name ("a|b", "all ticked: a|b").
QStringList tickItemsNamed(const Want& w)
{
    QStringList items;
    for (const Mark& m : w.does.all)
        if (m.sign == Sign::Tick) {
            const qsizetype colon = m.arg.indexOf(QLatin1String(": "));
            items += (colon >= 0 ? m.arg.mid(colon + 2) : m.arg).split(QLatin1Char('|'));
        }
    return items;
}

// The items of which one alone is ticked: ticking one takes the tick off
// the others (the marking mode, the side new waypoints go to, the places
// the map names, the map's kind, the tables' views).
const std::vector<QStringList>& oneOfGroups()
{
    static const std::vector<QStringList> groups = {
        {QStringLiteral("button 13"), QStringLiteral("button 14")},
        {QStringLiteral("button 46"), QStringLiteral("button 47")},
        {QStringLiteral("mnuViewTownAll"), QStringLiteral("mnuViewTownAllP"), QStringLiteral("mnuViewTownImP"), QStringLiteral("mnuViewTownAir")},
        {QStringLiteral("mKF"), QStringLiteral("mnuKartRelief"), QStringLiteral("mnuKartEarth"), QStringLiteral("mnuKartEarthSlow")},
        {QStringLiteral("mnuFpViewTab"), QStringLiteral("mnuFpViewTabS"), QStringLiteral("mnuFpViewGraf")},
        {QStringLiteral("fuelViewTab"), QStringLiteral("fuelViewGraf")},
    };
    return groups;
}

// A tick that goes with one the row names: another of its group.
bool tickGoesWith(const QString& item, const QStringList& named)
{
    for (const QStringList& g : oneOfGroups())
        if (g.contains(item) && std::any_of(named.begin(), named.end(), [&g](const QString& n) { return g.contains(n); }))
            return true;
    return false;
}


QStringList settingsNamesChanged(const Seen::Settings& a, const Seen::Settings& b)
{
    QStringList d;
    auto add = [&d](bool changed, const char* what) {
        if (changed)
            d << QString::fromLatin1(what);
    };
    add(!(a.units == b.units), "the units");
    add(!(a.calc == b.calc), "the calculation's settings");
    add(!(a.screenMap == b.screenMap), "the map's style");
    add(!(a.printMap == b.printMap), "the printed map's style");
    add(a.plotPrint != b.plotPrint || a.plotScale != b.plotScale, "the plot printing");
    add(!(a.timetableDefaults == b.timetableDefaults), "the timetable's defaults");
    add(a.placeKind != b.placeKind, "the kind of place database");
    add(a.language != b.language, "the language");
    return d;
}

// The settings a tick of the menus or a pressed toolbar button may change:
// none. The layers, names, views and map kinds are what the map shows, not
// settings; a tick that changed the units or a style would be a fault.
QStringList settingsATickMayChange(const QStringList& /*tickItems*/) { return {}; }

// A recent list as it must stand after a command that opened or wrote the
// file `path`: that file at the top, the others in their order behind it,
// as many as the list holds.
QStringList withFileOnTop(const QStringList& list, const QString& path)
{
    QStringList out{path};
    for (const QString& p : list)
        if (!crv::samePath(p, path))
            out << p;
    while (out.size() > crv::RecentFileList::size)
        out.removeLast();
    return out;
}

// The recent list after the command, judged: unchanged, or with one of the
// documents' own files (before or after the command) brought to the top.
bool recentListHolds(const QStringList& before, const QStringList& after, const QStringList& ownFiles)
{
    if (before == after)
        return true;
    return std::any_of(ownFiles.begin(), ownFiles.end(), [&](const QString& f) {
        return !f.trimmed().isEmpty() && withFileOnTop(before, f.trimmed()) == after;
    });
}

// The trip manager opened anew (it was not on the screen before) arranges
// the document windows in the standard way as it loads: where it came and
// the windows stand so, the arrangement is its own.
bool tripManagerArrangedAnew(const Seen& before, const Seen& after)
{
    return !before.shown.contains(QStringLiteral("frmTrpM")) && after.shown.contains(QStringLiteral("frmTrpM"))
        && arrangedAs(QStringLiteral("standard"), after).isEmpty();
}

// The window a grid's key names ("frmTrpM/grid" -> "frmTrpM").
QString gridWindow(const QString& key) { return key.left(key.indexOf(QLatin1Char('/'))); }

QString gridMoveText(const QString& key, const Seen::GridRows& a, const Seen::GridRows& b)
{
    QStringList d;
    if (a.current != b.current)
        d << QStringLiteral("current row %1 -> %2").arg(a.current + 1).arg(b.current + 1);
    if (a.top != b.top)
        d << QStringLiteral("top row %1 -> %2").arg(a.top + 1).arg(b.top + 1);
    return QStringLiteral("%1's %2").arg(key, d.join(QStringLiteral(", ")));
}

// A history that grew by one step of something that changed, the steps to
// redo gone; or one that did not move.
bool oneStepRecorded(int undoBefore, int undoAfter, int redoAfter, bool documentChanged)
{
    const int grew = undoAfter - undoBefore;
    return documentChanged && redoAfter == 0 && (grew == 1 || grew == 0);
}

// Marks only taken off (a copy takes them off the rows it copied).
bool marksOnlyTakenOff(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (b[i] == QLatin1Char('1') && a[i] != QLatin1Char('1'))
            return false;
    return true;
}

bool isUndo(const QString& c)
{
    return c == QStringLiteral("mnuBearbRück") || c == QLatin1String("button 26") || c.endsWith(QStringLiteral("(mnuBearbRück)"));
}
bool isRedo(const QString& c)
{
    return c == QLatin1String("mnuBearbWieder") || c == QLatin1String("button 27") || c.endsWith(QLatin1String("(mnuBearbWieder)"));
}

// Taking a run's warning points out of the trip (a command of the
// calculation's).
bool takesOutWarningPoints(const QString& c) { return c.contains(QLatin1String("mnuBerechResetWarnP")); }

}  // namespace

std::vector<ShownWindowPlace> shownWindowPlaces(const QString& windows)
{
    std::vector<ShownWindowPlace> out;
    static const QRegularExpression one(QStringLiteral("^(\\w+)@(-?\\d+),(-?\\d+),(\\d+)x(\\d+)$"));
    const QStringList parts = windows.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QRegularExpressionMatch m = one.match(parts[i]);
        if (!m.hasMatch())
            continue;
        const QString state = i + 1 < parts.size() && (parts[i + 1] == QLatin1String("max") || parts[i + 1] == QLatin1String("min"))
                                  ? parts[i + 1]
                                  : QString();
        out.push_back({m.captured(1), QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt()), state});
    }
    return out;
}

QStringList ticksToggled(const QString& a, const QString& b)
{
    const QStringList before = a.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList after = b.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList d;
    for (const QString& t : after)
        if (!before.contains(t))
            d << QLatin1Char('+') + t;
    for (const QString& t : before)
        if (!after.contains(t))
            d << QLatin1Char('-') + t;
    return d;
}

QStringList quietChanges(const Seen& a, const Seen& b)
{
    QStringList out;
    for (auto it = a.grids.begin(); it != a.grids.end(); ++it) {
        const auto now = b.grids.constFind(it.key());
        if (now != b.grids.constEnd() && (now->current != it->current || now->top != it->top))
            out << gridMoveText(it.key(), *it, *now);
    }
    if (a.buttons != b.buttons)
        out << QStringLiteral("buttons %1").arg(ticksToggled(a.buttons, b.buttons).join(QLatin1Char(' ')));
    for (const QString& s : settingsNamesChanged(a.settings, b.settings))
        out << s + QStringLiteral(" changed");
    if (a.recentTrips != b.recentTrips)
        out << QStringLiteral("recent trips %1").arg(b.recentTrips.join(QLatin1Char(',')));
    if (a.recentTimetables != b.recentTimetables)
        out << QStringLiteral("recent timetables %1").arg(b.recentTimetables.join(QLatin1Char(',')));
    if (a.placeFileStamp != b.placeFileStamp)
        out << QStringLiteral("place file written");
    if (a.shipFileStamp != b.shipFileStamp)
        out << QStringLiteral("ship type file written");
    if (a.viewUndos != b.viewUndos || a.viewRedos != b.viewRedos)
        out << QStringLiteral("map view history %1/%2 -> %3/%4")
                   .arg(a.viewUndos.size())
                   .arg(a.viewRedos.size())
                   .arg(b.viewUndos.size())
                   .arg(b.viewRedos.size());
    return out;
}

QString changedOutsideTarget(const Want& w, const Seen& before, const Seen& after, const PairKind& pair)
{
    auto named = [&w](std::initializer_list<Sign> signs) { return rowNamesSign(w, signs); };
    const bool tables = named({Sign::Timetable}) && !named({Sign::TripRows});
    QStringList outside;
    // A trip opened again from its file (its history the mark) may come
    // back otherwise than it stood.
    const bool tripRowsNamed = named({Sign::TripRows, Sign::History});
    const bool rowsChanged = before.trip != after.trip || before.results != after.results;
    if (before.trip != after.trip && !tripRowsNamed)
        outside << QStringLiteral("the trip's rows (%1 -> %2)").arg(before.trip.left(160), after.trip.left(160));
    else if (before.results != after.results && !pair.calculating && !tripRowsNamed)
        outside << QStringLiteral("the trip's results");
    if (before.insertTrip != after.insertTrip && !named({Sign::InsertRows}))
        outside << QStringLiteral("the inserted trip's rows (%1 -> %2)").arg(before.insertTrip.left(160), after.insertTrip.left(160));
    if (before.clipboard != after.clipboard && !named({Sign::Clipboard}))
        outside << QStringLiteral("the clipboard (%1 -> %2)").arg(before.clipboard, after.clipboard);
    // The settings and the files of places and ship types: no command of
    // the menus changes them without a dialog the sweep cancels, and a tick
    // only those its item is for.
    // The calculation's first and last waypoint follow rows taken out.
    QStringList settings = settingsNamesChanged(before.settings, after.settings);
    if (named({Sign::TripRows}) && before.mainTrip.rows.size() != after.mainTrip.rows.size())
        settings.removeAll(QStringLiteral("the calculation's settings"));
    // A trip read from its file brings its fuel figures for the
    // calculation.
    if (pair.replacing)
        settings.removeAll(QStringLiteral("the calculation's settings"));
    for (const QString& mayChange : settingsATickMayChange(tickItemsNamed(w)))
        settings.removeAll(mayChange);
    if (!settings.isEmpty())
        outside << settings.join(QStringLiteral(", "));
    if (before.placeFileStamp != after.placeFileStamp)
        outside << QStringLiteral("the place file (written)");
    if (before.shipFileStamp != after.shipFileStamp)
        outside << QStringLiteral("the ship type file (written)");
    // The recent lists change only as the command's own document asks: its
    // file (as it stood before or stands after) at the top, nothing else.
    const bool tripFileNamed = pair.replacing || named({Sign::Written, Sign::History}) || rowNamesArg(w, Sign::TripRows, QString())
        || rowNamesArg(w, Sign::TripRows, QStringLiteral("closed"));
    if (before.recentTrips != after.recentTrips
        && !(tripFileNamed && recentListHolds(before.recentTrips, after.recentTrips, {before.mainTrip.path, after.mainTrip.path})))
        outside << QStringLiteral("the recent trips (%1 -> %2)").arg(before.recentTrips.join(QLatin1Char(',')), after.recentTrips.join(QLatin1Char(',')));
    if (before.recentTimetables != after.recentTimetables
        && !((pair.replacing || named({Sign::Timetable, Sign::Written}))
             && recentListHolds(before.recentTimetables, after.recentTimetables, {before.timetablePath, after.timetablePath})))
        outside << QStringLiteral("the recent timetables (%1 -> %2)")
                       .arg(before.recentTimetables.join(QLatin1Char(',')), after.recentTimetables.join(QLatin1Char(',')));
    // The windows' places and sizes, maximised or minimised: only an
    // arrangement moves every one. A window the command shows or brings in
    // front may change its own (a minimised one comes back); where one stood
    // maximised, the maximised state goes over to the window on top; a
    // window area of another size (a bar shown or hidden) moves them all.
    if (!named({Sign::Arranged}) && !pair.replacing && before.area == after.area && !tripManagerArrangedAnew(before, after)) {
        QMap<QString, ShownWindowPlace> a, b;
        for (const ShownWindowPlace& p : shownWindowPlaces(before.windows))
            a.insert(p.name, p);
        for (const ShownWindowPlace& p : shownWindowPlaces(after.windows))
            b.insert(p.name, p);
        QStringList broughtIn;
        for (const Mark& m : w.does.all)
            if (m.sign == Sign::Front || m.sign == Sign::Shown || m.sign == Sign::Keyboard)
                broughtIn += m.arg.split(QLatin1Char('|'));
        const bool maximisedBefore = std::any_of(a.begin(), a.end(), [](const ShownWindowPlace& p) { return p.state == QLatin1String("max"); });
        // The small map shown keeps the document windows out of its corner.
        const bool smallMapComes = rowNamesArg(w, Sign::Shown, QStringLiteral("litmap"));
        QStringList moved;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto now = b.constFind(it.key());
            if (now == b.constEnd() || (now->at == it->at && now->state == it->state) || broughtIn.contains(it.key()))
                continue;
            if (maximisedBefore && (it->state == QLatin1String("max") || now->state == QLatin1String("max")))
                continue;
            if (smallMapComes && now->state == it->state && it->at.contains(now->at))
                continue;
            auto text = [](const ShownWindowPlace& p) {
                return QStringLiteral("%1,%2 %3x%4%5")
                    .arg(p.at.x())
                    .arg(p.at.y())
                    .arg(p.at.width())
                    .arg(p.at.height())
                    .arg(p.state.isEmpty() ? QString() : QLatin1Char(' ') + p.state);
            };
            moved << QStringLiteral("%1 %2 -> %3").arg(it.key(), text(*it), text(*now));
        }
        if (!moved.isEmpty())
            outside << QStringLiteral("the windows' places (%1)").arg(moved.join(QStringLiteral(", ")));
    }
    // A command that replaces the trip or the timetable brings the other
    // document's marks, current row, view and history with it.
    if (pair.replacing) {
        if (outside.isEmpty())
            return {};
        return QStringLiteral("changed outside its target: ") + outside.join(QStringLiteral(", "));
    }
    // The marks: a row's target judges them where it names the rows.
    if (before.marks != after.marks && !named({Sign::Marks, Sign::TripRows, Sign::History})
        && !(named({Sign::Clipboard}) && marksOnlyTakenOff(before.marks, after.marks)))
        outside << QStringLiteral("the marks (%1 -> %2)").arg(before.marks, after.marks);
    if (before.insertMarks != after.insertMarks && !named({Sign::InsertMarks, Sign::InsertRows})
        && !(named({Sign::Clipboard}) && marksOnlyTakenOff(before.insertMarks, after.insertMarks)))
        outside << QStringLiteral("the inserted trip's marks (%1 -> %2)").arg(before.insertMarks, after.insertMarks);
    const bool currentNamed = named({Sign::Selection, Sign::TripRows, Sign::History});
    if (before.selection != after.selection && !currentNamed)
        outside << QStringLiteral("the current waypoint (%1 -> %2)").arg(before.selection, after.selection);
    // Every grid shown before and after: its current row and its top row.
    // The top row may follow the current one, and a window made smaller or
    // larger.
    for (auto it = before.grids.begin(); it != before.grids.end(); ++it) {
        const auto now = after.grids.constFind(it.key());
        if (now == after.grids.constEnd() || (now->current == it->current && now->top == it->top))
            continue;
        const QString window = gridWindow(it.key());
        bool mayMove = false;
        if (window == QLatin1String("frmTrpM"))
            mayMove = currentNamed || named({Sign::Marks});
        else if (window == QLatin1String("insertTripManager"))
            mayMove = named({Sign::InsertRows, Sign::InsertMarks});
        else if (window == QLatin1String("frmFpM") || window == QLatin1String("frmFuelC"))
            mayMove = named({Sign::Timetable, Sign::Tick});
        else if (window == QLatin1String("frmDB"))
            mayMove = named({Sign::Places});
        const bool topOnly = now->current == it->current;
        if (!mayMove && !(topOnly && now->window != it->window))
            outside << gridMoveText(it.key(), *it, *now);
    }
    if (before.buttons != after.buttons && !named({Sign::Tick}))
        outside << QStringLiteral("the windows' buttons (%1)").arg(ticksToggled(before.buttons, after.buttons).join(QLatin1Char(' ')));
    // The menus' ticks and the toolbar's pressed buttons the row does not
    // name (the waypoint names' tick follows the map's setting as the View
    // menu is prepared).
    // The map's insert mode (button 53) ends as a trip manager takes the
    // focus and as a trip is opened, saved or replaced.
    const bool managerComes = std::any_of(w.does.all.begin(), w.does.all.end(), [](const Mark& m) {
        return (m.sign == Sign::Front || m.sign == Sign::Shown || m.sign == Sign::Keyboard)
            && (m.arg.contains(QLatin1String("frmTrpM")) || m.arg.contains(QLatin1String("insertTripManager")));
    });
    const bool insertModeEnds = managerComes || named({Sign::AskFile, Sign::Written, Sign::TripRows});
    // A change of the marks sets the marking mode back to "+".
    const bool markingModeMoves = named({Sign::Marks, Sign::InsertMarks, Sign::TripRows, Sign::InsertRows});
    QStringList ticks;
    const QStringList namedTicks = tickItemsNamed(w);
    for (const QString& t : ticksToggled(before.ticks, after.ticks))
        if (!namedTicks.contains(t.mid(1)) && !tickGoesWith(t.mid(1), namedTicks) && t.mid(1) != QLatin1String("mnuViewWaypCaption")
            && !(t == QLatin1String("-button 53") && insertModeEnds)
            && !(markingModeMoves && (t.mid(1) == QLatin1String("button 13") || t.mid(1) == QLatin1String("button 14"))))
            ticks << t;
    if (!ticks.isEmpty())
        outside << QStringLiteral("the ticks (%1)").arg(ticks.join(QLatin1Char(' ')));
    // The map's view and the views its undo and redo bring back.
    if ((before.mapShown != after.mapShown || before.viewUndos != after.viewUndos || before.viewRedos != after.viewRedos)
        && !named({Sign::MapView}))
        outside << QStringLiteral("the map's view (%1 -> %2, views to undo %3 -> %4, to redo %5 -> %6)")
                       .arg(before.mapShown, after.mapShown)
                       .arg(before.viewUndos.size())
                       .arg(after.viewUndos.size())
                       .arg(before.viewRedos.size())
                       .arg(after.viewRedos.size());
    // The trip's undo history: undo and redo take one step across; an edit
    // records at most one step of what it changed; nothing else moves it.
    if (before.history != after.history) {
        bool holds = named({Sign::History});
        if (!holds && !tables && (isUndo(pair.command) || isRedo(pair.command)))
            holds = after.undoSteps - before.undoSteps == (isUndo(pair.command) ? -1 : 1)
                && after.redoSteps - before.redoSteps == (isUndo(pair.command) ? 1 : -1);
        else if (!holds && (rowNamesArg(w, Sign::TripRows, QStringLiteral("the results reset")) || takesOutWarningPoints(pair.command)))
            // Warning points taken out leave no step that counts the rows
            // right, and a step that would change nothing goes.
            holds = after.undoSteps <= before.undoSteps && after.redoSteps <= before.redoSteps;
        else if (!holds && named({Sign::TripRows}))
            holds = oneStepRecorded(before.undoSteps, after.undoSteps, after.redoSteps, rowsChanged);
        if (!holds)
            outside << QStringLiteral("the trip's undo history (%1 -> %2)").arg(before.history, after.history);
    }
    if (before.timetableHistory != after.timetableHistory) {
        bool holds = false;
        if (tables && (isUndo(pair.command) || isRedo(pair.command)))
            holds = after.fpUndoSteps - before.fpUndoSteps == (isUndo(pair.command) ? -1 : 1)
                && after.fpRedoSteps - before.fpRedoSteps == (isUndo(pair.command) ? 1 : -1);
        else if (named({Sign::Timetable}))
            holds = oneStepRecorded(before.fpUndoSteps, after.fpUndoSteps, after.fpRedoSteps - 1, before.timetable != after.timetable);
        if (!holds)
            outside << QStringLiteral("the timetable's undo history (%1 -> %2)").arg(before.timetableHistory, after.timetableHistory);
    }
    // The timetable's legs and times and its fuel options, and the recent
    // lists.
    if (before.timetable != after.timetable && !named({Sign::Timetable}))
        outside << QStringLiteral("the timetable (%1 -> %2)").arg(before.timetable.left(120), after.timetable.left(120));
    if ((!(before.settings.generators == after.settings.generators) || !(before.settings.boiler == after.settings.boiler))
        && !named({Sign::Timetable}))
        outside << QStringLiteral("the fuel options");
    if (outside.isEmpty())
        return {};
    return QStringLiteral("changed outside its target: ") + outside.join(QStringLiteral(", "));
}

}  // namespace crvtest
