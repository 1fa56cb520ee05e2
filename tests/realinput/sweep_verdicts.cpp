// The verdicts: the state in the table's terms, the outcome of a pair and
// whether it holds.
#include "command_sweep.h"
#include "sweep_shared.h"

#include "command_targets.h"
#include "sweep_allowances.h"
#include "sweep_outside.h"
#include "sweep_print_picture.h"
#include "testsupport.h"
#include "core/file_command_state.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/ship_record.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "frame/ui/MDI1.h"
#include "fuel/ui/frmFuelC.h"
#include "placedb/place_database_state.h"
#include "placedb/ui/frmDB.h"
#include "ships/ship_file.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFpM.h"
#include "trip/snapshot_stack.h"
#include "trip/trip_text_format.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>

#include <algorithm>
#include <set>

using namespace crv;

namespace crvtest {

namespace {

// Whether the timetable file holds a fuel table (a file that cannot be read
// holds none).
bool timetableFileHasFuel(const QString& path)
{
    // An empty path is turned away before any attempt to open it; callers pass the empty entries
    // of the recent list too.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // A damaged file may make the parser throw. The sweep only wants a yes or no, so this counts
    // as no fuel table.
    try {
        const QByteArray bytes = file.readAll();
        const TimetableFormat format = timetableFormatOf(bytes);
        // The old text format is ruled out first, so the binary parser never gets such a file; the
        // flag tells it which of the binary layouts to expect.
        return format != TimetableFormat::OldText
            && parseTimetableBinary(bytes, format == TimetableFormat::Version40, path).fuelHeader.count > 0;
    } catch (...) {
        return false;
    }
}

// The marked waypoints of a trip: how many of them are ports, and whether
// an unmarked one stands between two marked ones.
void readMarks(const std::vector<TripWaypoint>& w, int count, int* ports, bool* gapped)
{
    // Waypoints count from 1, so 0 means no marked one so far. With marks on 2, 3 and 5, the step
    // to 3 finds last = 2 and no gap, the step to 5 finds last = 3 < 4 and sets the gap. Both
    // results are added to what the caller passes in, so they must start at 0 and false.
    int last = 0;
    for (int i = 1; i <= count && size_t(i) < w.size(); ++i) {
        if (!w[size_t(i)].selected)
            continue;
        *gapped = *gapped || (last > 0 && last < i - 1);
        last = i;
        *ports += w[size_t(i)].kind == DestinationPoint ? 1 : 0;
    }
}

// The trip's edit commands: over the timetable and the fuel table they are
// greyed, and nowhere do they change the trip behind the window on top.
bool isTripEdit(const QString& item)
{
    // Built once and kept, as the judge asks for it again and again.
    static const std::set<QString> items = {
        QStringLiteral("mnuBearbCut"),  QStringLiteral("mnuBearbCopy"),   QStringLiteral("mnuBearbEinf"),
        QStringLiteral("mnuBearbDel"),  QStringLiteral("mnuBearbSave"),   QStringLiteral("mnuBearbWPe"),
        QStringLiteral("mnuBearbEinfD"), QStringLiteral("mnuBearbEinfDB"), QStringLiteral("mnuBearbselect"),
        QStringLiteral("mnuBearbAll"),  QStringLiteral("mnuBearbDelDef"), QStringLiteral("mnuBearbeGPS"),
        QStringLiteral("mnuBearbInv"),
    };
    if (items.count(item))
        return true;
    // Items with an index, such as "mnuBearbSelectI(2)", are not in the set by their full names,
    // so the part before the index decides.
    for (const char* prefix : {"mnuBearbDelDefI(", "mnuBearbSelectI(", "mnuBearbWPe", "mnuBearbSave"})
        if (item.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// A title as the table names it: the text, or a pattern where it begins
// with "^".
bool titleMatches(const QString& wanted, const QString& title)
{
    // A pattern is tied to the beginning of the title only: "^Save" also fits "Save as". A plain
    // text must equal the whole title, with the blanks round the wanted text dropped.
    if (wanted.startsWith(QLatin1Char('^')))
        return QRegularExpression(wanted).match(title).hasMatch();
    return wanted.trimmed() == title;
}

}  // namespace

// ---------------------------------------------------------------- the state in the table's terms

Facts CommandSweepTest::factsNow(const State& st) const
{
    // Some facts come from the state as the sweep set it up (`st`), the others are read from the
    // program as it stands now. Later steps rely on earlier ones: the current waypoint, the globe
    // and the recent trip are settled before the facts derived from them.
    Facts f;
    f.onTop = st.onTop;
    f.tool = st.tool;
    f.saveAsAnswered = st.savesAs;
    f.behindTool = frame->activeDocumentName();
    if (replacing_ || behind_) {
        // After a command that replaced the trip, or where another window
        // was brought in front of the state's, the window on top is the
        // one the user sees now.
        const QString active = frame->activeDocumentName();
        // Any other active window counts as the map, unless the state itself has a tool window on
        // top.
        f.onTop = active == QLatin1String("frmTrpM")             ? OnTop::TripManager
                  : active == QLatin1String("insertTripManager") ? OnTop::InsertTripManager
                  : active == QLatin1String("frmFpM")            ? OnTop::Timetable
                  : active == QLatin1String("frmFuelC")          ? OnTop::Fuel
                                                                 : st.onTop == OnTop::ToolWindow ? OnTop::ToolWindow
                                                                                                 : OnTop::Map;
    }
    // The calculation is the state's, not the program's running one, so a calculation that ends in
    // the meantime does not change what the table is asked.
    f.calc = st.calc;
    f.timetableFitsTrip = st.timetableFitsTrip;
    f.english = languageOffset != 0;
    f.trip = tripHeader.count;
    f.tripModified = tripHeader.modified != 0;
    f.tripLinked = !tripHeader.linkedPath.isEmpty();
    f.tripLinkedPath = tripHeader.linkedPath.trimmed();
    // The link is tested first, so an empty path is never looked up on the disk.
    f.linkedTimetableFound = f.tripLinked && QFileInfo::exists(f.tripLinkedPath);
    f.linkedTimetableFuel = f.tripLinked && timetableFileHasFuel(f.tripLinkedPath);
    f.tripFile = QFileInfo(tripHeader.filePath).fileName();
    f.insertFile = QFileInfo(insertTripHeader.filePath).fileName();
    f.timetableFile = QFileInfo(timetableHeader.filePath).fileName();
    // Entry 0 is no waypoint. The count and the list are kept apart in the program, so the loop is
    // bounded by both.
    for (int i = 1; i <= tripHeader.count && size_t(i) < tripWaypoints.size(); ++i) {
        const TripWaypoint& w = tripWaypoints[size_t(i)];
        f.marked += w.selected ? 1 : 0;
        f.hiddenRows += w.hidden ? 1 : 0;
        // A kind may belong to several groups; the set keeps each group once however many
        // waypoints fall into it.
        for (int g = 0; g < 7; ++g)
            if (inKindGroup(g, w.kind))
                f.kindGroups.insert(g);
        f.ports += w.kind == DestinationPoint ? 1 : 0;
        // One value other than zero in any waypoint, hidden ones included, clears this for the
        // whole trip.
        for (float v : {w.fuelUsed, w.fuelStock, w.meFuel, w.aeFuel, w.portFuel, w.cumDist, w.portDist})
            f.resultsEmpty = f.resultsEmpty && v == 0;
        if (i == 1) {
            // Both facts keep their defaults for a trip without waypoints.
            f.firstIsPort = w.kind == DestinationPoint;
            f.firstSpeedless = w.speed == 0;
        }
    }
    readMarks(tripWaypoints, tripHeader.count, &f.markedPorts, &f.marksGapped);
    readMarks(insertTripWaypoints, insertTripHeader.count, &f.insertMarkedPorts, &f.insertMarksGapped);
    f.insertTrip = insertTripHeader.count;
    f.insertModified = insertTripHeader.modified != 0;
    for (int i = 1; i <= insertTripHeader.count && size_t(i) < insertTripWaypoints.size(); ++i) {
        const TripWaypoint& w = insertTripWaypoints[size_t(i)];
        f.insertMarked += w.selected ? 1 : 0;
        for (int g = 0; g < 7; ++g)
            if (inKindGroup(g, w.kind))
                f.insertKindGroups.insert(g);
    }
    // The program keeps the highest index, not the number: a bound of 0 means one waypoint, -1
    // means none.
    f.clip = wpClipboardUBound + 1;
    // A selection counts where it names a waypoint of the trip.
    f.sel = selectionCount >= 1 && selection[1] >= 1 && selection[1] <= tripHeader.count ? selectionCount : 0;
    // Unlike the count above, this is taken as it stands even where it names no waypoint of the
    // trip, so the centring test below checks its range again.
    f.current = selectionCount > 0 ? selection[1] : 0;
    f.editSelectedOnly = mapView.editSelectedOnly != 0;
    // One marked waypoint among the selected ones is enough. Entries outside the trip are passed
    // over.
    for (int k = 1; k <= selectionCount && size_t(k) < selection.size(); ++k) {
        const int i = selection[size_t(k)];
        if (i >= 1 && i <= tripHeader.count && tripWaypoints[size_t(i)].selected)
            f.selectionMarked = true;
    }
    f.timetable = timetableHeader.count;
    f.fuel = fuelTableHeader.count;
    f.timetableLinked = !timetableHeader.linkedPath.isEmpty();
    f.timetableModified = timetableHeader.modified != 0;
    // The loop stops before the last entry: of three, entries 1 and 2 are asked. Any part of a
    // date that is zero, or a leg not calculated, makes the timetable count as not computed.
    for (int i = 1; i < timetableHeader.count && size_t(i) < timetableLegs.size(); ++i) {
        const ScheduleLeg& l = timetableLegs[size_t(i)];
        f.timetableComputed = f.timetableComputed && l.depYear && l.depMonth && l.depDay && l.arrYear && l.arrMonth
            && l.arrDay && l.calculated;
    }
    auto* fp = qobject_cast<frmFpM*>(frame->childWindow(QStringLiteral("frmFpM")));
    f.timetableWindow = fp && fp->isVisible();
    // The view is read even while the window is hidden; without a window the default stays.
    if (fp)
        f.timetableView = fp->view() == TimetableView::DayList ? 'S' : fp->view() == TimetableView::Graphic ? 'G' : 'T';
    auto* fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
    f.fuelWindow = fuel && fuel->isVisible();
    if (fuel)
        f.fuelView = fuel->view() == FuelView::Chart ? 'G' : 'T';
    auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("frmTrpM")));
    // That the manager exists and that it is visible are two facts, as a hidden one still has its
    // rows.
    f.tripManager = tm != nullptr;
    f.tripManagerShown = tm && tm->isVisible();
    // Over the trip manager its own row replaces the waypoint taken from the selection above, so
    // this must come after it.
    if (st.onTop == OnTop::TripManager && tm)
        f.current = tm->currentRow();
    auto shown = [this](const char* window) {
        QWidget* w = frame->childWindow(QString::fromLatin1(window));
        return w && w->isVisible();
    };
    f.database = shown("frmDB");
    f.smallMap = shown("litmap");
    f.info = shown("frmInfo");
    // The ticks are read apart from the windows' visibility because the two may rightly differ:
    // beside a maximised document window both of these are hidden while their ticks stay.
    f.smallMapTicked = frame->action(QStringLiteral("mnuViewLitmap"))->isChecked();
    f.infoTicked = frame->action(QStringLiteral("mnuViewInfo"))->isChecked();
    f.calcWindow = shown("frmberech");
    f.trackValid = calcTrackValid != 0;
    f.circle = distCirclePoints.size() == 361;
    // The stack must be known to hold something before its top is read. A top entry whose action
    // is not above zero counts as no step.
    f.undo = !tripUndo().undoStack().isEmpty() && tripUndo().undoStack().top().aktion > 0;
    f.redo = !tripUndo().redoStack().isEmpty() && tripUndo().redoStack().top().aktion > 0;
    f.fpUndo = fpUndoFiles().count() >= 0;
    f.fpRedo = fpRedoFiles().count() >= 0;
    // Without a map window the marker and the map's history keep their defaults.
    if (main* m = frame->mapWindow()) {
        f.marker = m->waypointMarker().has_value();
        f.mapUndo = m->getUndoRedoMapState(true);
        f.mapRedo = m->getUndoRedoMapState(false);
    }
    f.globe = flatMapView == 0;
    // Should more than one of these be checked, the last in this order is the one kept.
    for (const char* kind : {"mKF", "mnuKartRelief", "mnuKartEarth", "mnuKartEarthSlow"})
        if (frame->action(QString::fromLatin1(kind))->isChecked())
            f.mapKind = QString::fromLatin1(kind);
    if (main* m = frame->mapWindow())
        f.wholeMap = showsWholeMap(mapView, m->size(), !f.globe);
    // Only visible windows that are not tool windows count as documents.
    for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList())
        if (sw->isVisible() && sw->widget() && !MDI1::isToolWindowName(sw->widget()->objectName()))
            ++f.documents;
    // The current waypoint in the middle of the map (the flat map's pixel):
    // over the trip being inserted, the current row of its manager.
    if (main* m = frame->mapWindow(); m && !f.globe) {
        // Both ways of finding the current waypoint are measured against this pixel. Over the
        // globe the test is left out and the fact keeps its default.
        const QPoint middle(m->width() / 2, m->height() / 2);
        auto* insertManager = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("insertTripManager")));
        if (st.onTop == OnTop::InsertTripManager && insertManager) {
            const int row = insertManager->currentRow();
            if (row >= 1 && row <= insertTripHeader.count && size_t(row) < insertTripWaypoints.size()) {
                const TripWaypoint& w = insertTripWaypoints[size_t(row)];
                // The distance is the sum of both directions: 2 across and 2 down makes 4 and
                // still counts as centred, 3 and 2 does not. The margin leaves room for rounding
                // to whole pixels.
                f.centred = (mapPixel(w.lon, w.lat) - middle).manhattanLength() <= 4;
            }
        } else if (f.current >= 1 && f.current <= tripHeader.count) {
            f.centred = (waypointPixel(f.current) - middle).manhattanLength() <= 4;
        }
    }
    // A button the toolbar does not have counts as not pressed.
    auto pressed = [this](int b) { return frame->toolbarButton(b) && frame->toolbarButton(b)->isChecked(); };
    // In a state entered with the zoom tool pressed the tool is on for every
    // pair, as the user left it, whatever the button shows: a button the
    // program released under the user's hands is judged, not taken for the
    // state (once a command replaced the document, the state is what it is).
    f.zoomTool = pressed(37) || (st.zoomTool && !replacing_);
    f.insertMode = pressed(53);
    f.plus = pressed(13);
    f.before = pressed(46);
    // A number rather than a yes or no, so that none, some and all ten ticked can be told apart.
    for (const char* item : kGeoNames)
        f.geoNamesTicked += frame->action(QString::fromLatin1(item))->isChecked() ? 1 : 0;
    f.measuring = measureMode != 0;
    // The ship type the trip carries, as the ship type file holds it.
    const std::vector<ShipRecord> ships = readShipFile(homeFile(QStringLiteral("files/Ships.Fil")));
    // The name alone is not enough: a type whose power, speed or consumption differs from the
    // file's counts as unknown.
    auto onFile = [&ships](const ShipRecord& s) {
        return std::any_of(ships.begin(), ships.end(), [&s](const ShipRecord& ship) {
            return ship.name == s.name && ship.maxPower == s.maxPower && ship.maxSpeed == s.maxSpeed && ship.sfc == s.sfc;
        });
    };
    f.shipKnown = onFile(currentShip);
    f.recentTrip = !recentTrips.paths[0].trimmed().isEmpty();
    // A closed trip leaves its file's name behind, but shows no trip.
    f.recentIsShown = f.trip >= 0 && f.recentTrip && QFileInfo(recentTrips.paths[0].trimmed()) == QFileInfo(tripHeader.filePath);
    f.recentTimetable = !recentTimetables.paths[0].trimmed().isEmpty();
    f.recentTripFile = QFileInfo(recentTrips.paths[0].trimmed()).fileName();
    // The ship type the recent trip's file holds: the trip takes it as it
    // opens.
    if (QFile file(recentTrips.paths[0].trimmed()); f.recentTrip && file.open(QIODevice::ReadOnly)) {
        // A file that does not parse leaves the ship type as not known, and the remaining facts
        // are still gathered.
        try {
            ShipRecord saved;
            applyInfoFields(parseTripText(file.readAll(), DocumentHeader{}, file.fileName()).infoFields, &saved, nullptr);
            f.recentTripShipKnown = onFile(saved);
        } catch (...) {
        }
    }
    // Both lists grow together, empty entries included, so that the same index means the same
    // recent timetable in each.
    for (const QString& entry : recentTimetables.paths) {
        const QString path = entry.trimmed();
        f.recentTimetablePaths << path;
        f.recentTimetableFuel.push_back(timetableFileHasFuel(path));
    }
    // The printouts' texts.
    auto shownNames = [](const std::vector<TripWaypoint>& w, int count) {
        // Hidden waypoints are left out, while the counts above include them.
        QStringList names;
        for (int i = 1; i <= count && size_t(i) < w.size(); ++i)
            if (!w[size_t(i)].hidden)
                names << w[size_t(i)].name;
        return names;
    };
    f.tripTitle = tripHeader.title;
    f.tripNames = shownNames(tripWaypoints, tripHeader.count);
    f.insertTitle = insertTripHeader.title;
    f.insertNames = shownNames(insertTripWaypoints, insertTripHeader.count);
    f.timetableTitle = timetableHeader.title;
    f.placeChangedOnDisk = placeChangedOnDisk();
    for (int i = 1; i <= timetableHeader.count && size_t(i) < timetableLegs.size(); ++i)
        f.portNames << timetableLegs[size_t(i)].portName;
    return f;
}

// Looks once, or again and again where an effect is still to come, and collects what happened
// since `shown`. It only gathers; whether that is right is left to judge. The marks are tested
// with the same seenMark that judge uses, so the waiting ends exactly when judge would find
// nothing missing.
CommandSweepTest::Outcome CommandSweepTest::outcomeSince(const Seen& shown, const Want& w, bool meantToAct)
{
    // A command may take effect later than the sweep looked (a timer of the
    // program, a machine under load): where it is meant to act and its
    // effect is not seen yet, the sweep looks again for a while.
    Outcome o;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Each round takes a fresh look and compares it with the same starting look, so a slow
        // change is measured in full. Dialogs are added up instead, as one caught in an early
        // round may be gone in the next.
        o.after = look(*frame, documentLog_);
        const std::vector<SeenDialog> more = catcher_->take();
        o.dialogs.insert(o.dialogs.end(), more.begin(), more.end());
        o.happened = changes(shown, o.after, &o.strong);
        // A dialog is an effect even where the looks before and after are equal.
        o.strong = o.strong || !o.dialogs.empty();
        // A row without marks never counts as complete, so a command meant to act without any is
        // watched for the whole time. Marks that may pass do not hold up the end.
        bool all = !w.does.all.empty();
        for (const Mark& m : w.does.all)
            all = all && (m.mayPass || seenMark(m, shown, o));
        // A command not meant to act gets one look only. The others end with their last mark or
        // once more than 600 ms have gone by, whichever is first.
        if (!meantToAct || all || waited.elapsed() > 600)
            break;
        // The program needs its event loop to run for timers and repaints to take effect. Menus
        // are closed again so that the next look does not find one open.
        letRun(25);
        settleAfterCommand();
        closeMenus();
    }
    QStringList dialogs;
    for (const SeenDialog& d : o.dialogs)
        dialogs << QStringLiteral("%1 \"%2\"%3").arg(d.kind, d.title, d.text.isEmpty() ? QString() : QStringLiteral(" (") + d.text + QLatin1Char(')'));
    // The dialogs stand before the changes. The words for a dialog that stayed open are matched by
    // their ending in judge, so both places must be changed together.
    o.happened = dialogs + o.happened;
    for (const QString& s : catcher_->stuck())
        o.happened << QStringLiteral("\"%1\" did not close on Escape").arg(s);
    return o;
}

// Whether one mark of the row came true. Marks that name a target are decided by targetMissed, the
// rest by comparing one part of the two looks. File and print marks also open what was written, so
// a dialog that came up is not enough for them.
bool CommandSweepTest::seenMark(const Mark& m, const Seen& before, const Outcome& o) const
{
    const Seen& after = o.after;
    // A dialog of several pages shows the page the mark names first; a
    // message the text it names, as far as the sweep keeps it.
    auto dialogOf = [&o, &m](const char* kind, const QString& title) {
        // The text is cut to the length the catcher keeps before it is compared, otherwise a long
        // message could never match. A mark that names no text is decided by kind and title alone.
        for (const SeenDialog& d : o.dialogs)
            if (d.kind == QLatin1String(kind) && titleMatches(title, d.title)
                && std::all_of(m.shows.begin(), m.shows.end(),
                               [&d](const QString& text) { return d.text == text.simplified().left(kShownText); }))
                return true;
        return false;
    };
    auto asked = [&](const QString& what) {
        // The list of questions only grows, so the new ones begin at the old size: with 3 before
        // and 5 after, entries 3 and 4 belong to this command.
        for (qsizetype i = before.asks.size(); i < after.asks.size(); ++i)
            if (after.asks[i] == what)
                return true;
        return false;
    };
    // A target the table names: what the command made of it.
    if (namesTarget(m))
        return targetMissed(m, before, after, popupAt_).isEmpty();
    // Only marks without a named target get here, so for most signs any difference in that part of
    // the look will do.
    switch (m.sign) {
    case Sign::Dialog: return dialogOf("dialog", m.arg);
    case Sign::Message: return dialogOf("message", m.arg);
    case Sign::AskFile:
        // An export's workbook, read back: it holds what the export names.
        return (asked(QStringLiteral("file:") + m.arg.trimmed()) || dialogOf("file", m.arg))
            && ((m.shows.isEmpty() && m.lacks.isEmpty()) || sheetFault(m).isEmpty());
    // Unlike an export, a printout is read even where the mark names no text, so an empty page
    // does not count as printed.
    case Sign::AskPrinter: return (asked(QStringLiteral("print:") + m.arg.trimmed()) || dialogOf("print", m.arg)) && printFault(m).isEmpty();
    // A running calculation writes results into the trip by itself, so changed results count for
    // the command only once none is running. Changed rows count either way.
    case Sign::TripRows: return before.trip != after.trip || (before.results != after.results && calcRunning == 0);
    case Sign::InsertRows: return before.insertTrip != after.insertTrip;
    case Sign::Marks: return before.marks != after.marks;
    case Sign::InsertMarks: return before.insertMarks != after.insertMarks;
    case Sign::Clipboard: return before.clipboard != after.clipboard;
    // The selection may keep its number while other waypoints move under it, so a changed trip
    // counts too.
    case Sign::Selection: return before.selection != after.selection || before.trip != after.trip;
    case Sign::Tick: {
        const QStringList a = before.ticks.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QStringList b = after.ticks.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The argument may list several items with "|" between them; one of them switched on or
        // off is enough.
        for (const QString& t : m.arg.split(QLatin1Char('|')))
            if (a.contains(t) != b.contains(t))
                return true;
        return false;
    }
    // The window must have been absent before: one that was already shown does not prove that the
    // command did anything.
    case Sign::Shown: return !before.shown.contains(m.arg) && after.shown.contains(m.arg);
    case Sign::Hidden: return before.shown.contains(m.arg) && !after.shown.contains(m.arg);
    case Sign::Front: return false;   // a target: above
    // Where the keyboard was before does not matter, so a command that leaves it in the right
    // window passes.
    case Sign::Keyboard: return m.arg.split(QLatin1Char('|')).contains(after.focus);
    case Sign::MapView: return before.mapShown != after.mapShown;
    case Sign::MapMode: return before.mode != after.mode;
    case Sign::Timetable: return before.timetable != after.timetable;
    case Sign::Written: return before.files != after.files;
    case Sign::Arranged: return before.windows != after.windows;
    case Sign::Document:
        // Documents that were open before are skipped, so one already open under that name does
        // not count as opened.
        for (qsizetype i = before.documents.size(); i < after.documents.size(); ++i)
            if (after.documents[i].contains(m.arg))
                return true;
        return false;
    case Sign::Status: return before.status != after.status;
    case Sign::Caption: return before.caption != after.caption;
    case Sign::History: return before.history != after.history;
    case Sign::Places: return before.places != after.places;
    }
    return false;
}

QString CommandSweepTest::placeFile() { return sweepPlaceFile(); }

// Compares the database window's current place as the program holds it with the record of the same
// number in the file. It is asked with every set of facts, so the parsed file is kept and read
// again only when its stamp changes.
bool CommandSweepTest::placeChangedOnDisk() const
{
    auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
    // Places count from 1, so the 0 used without a database window is refused by the range check
    // below.
    const int32_t place = db ? db->currentRowData(0) : 0;
    if (place < 1 || place > dbPlaceCount || size_t(place) >= dbPlaces.size())
        return false;
    // Read again only where it changed.
    const QString path = placeFile();
    const QFileInfo file(path);
    // Path, size and time of change together; a difference in one of them is enough to read the
    // file again.
    const QString stamp = QStringLiteral("%1 %2 %3").arg(path).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    if (stamp != placesStamp_) {
        // Emptied first, so that a failed read does not leave the former file's places to compare
        // with.
        placesOnDisk_ = {};
        try {
            RecordReader r(readWholeFile(path), path);
            placesOnDisk_ = readPlaceDatabase(r);
        } catch (...) {
        }
        // Set after a failed read as well: the same broken file is not tried again until it
        // changes.
        placesStamp_ = stamp;
    }
    // A place the file does not hold, such as one just added, is not reported as changed.
    return place <= placesOnDisk_.count && size_t(place) < placesOnDisk_.elements.size()
        && !(placesOnDisk_.elements[size_t(place)] == dbPlaces[size_t(place)]);
}

// Gives the next pair its own output files, or clears the paths where no pair is about to run. It
// must be called before the command, because printFault and sheetFault read whatever these paths
// name.
void CommandSweepTest::printsInto(bool pair)
{
    // The number goes up here and the next names reuse it, so this line must stay first. The
    // seventh pair gets "print 7.pdf", "export 7.xlsx" and, where the state saves under a new
    // name, "SAVED7.DAT".
    pdf_ = pair ? userFile(QStringLiteral("print %1.pdf").arg(++prints_)) : QString();
    sheet_ = pair ? userFile(QStringLiteral("export %1.xlsx").arg(prints_)) : QString();
    // A workbook left by an earlier run would otherwise pass for this pair's, as sheetFault takes
    // an existing file for a written one.
    if (!sheet_.isEmpty())
        QFile::remove(sheet_);
    const QString tripAs = pair && savesAs_ ? userFile(QStringLiteral("SAVED%1.DAT").arg(prints_)) : QString();
    if (!tripAs.isEmpty())
        QFile::remove(tripAs);
    if (auto* answers = dynamic_cast<PrintingInteraction*>(&userInteraction())) {
        answers->pdf = pdf_;
        answers->sheet = sheet_;
        answers->tripAs = tripAs;
    }
}

// A workbook is a zip archive of XML, so its texts can be read without a spreadsheet library.
// Returns the first thing wrong in words, or nothing where all wanted texts are there and none of
// the unwanted.
QString CommandSweepTest::sheetFault(const Mark& save) const
{
    if (sheet_.isEmpty() || !QFileInfo::exists(sheet_))
        return QStringLiteral("no workbook written");
    // The workbook's texts: its shared strings and the cells of its sheets.
    QString text;
    for (const QString& part : {QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/worksheets/*.xml")}) {
        QProcess unzip;
        // With -p the parts go to standard output and nothing is unpacked onto the disk; unzip
        // resolves the pattern for the sheets itself.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), sheet_, part});
        unzip.waitForFinished(20000);
        text += QString::fromUtf8(unzip.readAllStandardOutput());
    }
    // Each tag becomes a blank, not nothing, so that neighbouring cells do not run together:
    // "<t>Kiel</t><t>Oslo</t>" ends up as "Kiel Oslo". This must come before the entities are
    // resolved, or a "<" belonging to a cell's text would be taken for the start of a tag.
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    text.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The wanted texts are simplified in the same way, so line breaks and double blanks make no
    // difference.
    text = text.simplified();
    for (const QString& s : save.shows)
        if (!text.contains(s.simplified()))
            return QStringLiteral("the workbook lacks \"%1\": \"%2 ...\"").arg(s, text.left(160));
    for (const QString& s : save.lacks)
        if (text.contains(s.simplified()))
            return QStringLiteral("the workbook holds \"%1\": \"%2 ...\"").arg(s, text.left(160));
    return {};
}

// Checks a printout in two steps, first its text, then, where the mark names a window, its colours
// against that window. Returns the first fault found. It is called several times for one pair,
// which is why the text and the rendered pages are kept.
QString CommandSweepTest::printFault(const Mark& print) const
{
    // This call also brings printedStamp_ up to date, which the picture below relies on, so it
    // must come first even for a mark that names no text.
    const QString text = printedText().simplified();
    if (text.isEmpty())
        return QStringLiteral("nothing printed");
    for (const QString& s : print.shows)
        if (!text.contains(s.simplified()))
            return QStringLiteral("printed without \"%1\": \"%2 ...\"").arg(s, text.left(120));
    for (const QString& s : print.lacks)
        if (text.contains(s.simplified()))
            return QStringLiteral("printed \"%1\": \"%2 ...\"").arg(s, text.left(120));
    // The bars, lines and coloured names the window shows, on the page.
    if (QWidget* window = print.picture.isEmpty() ? nullptr : frame->childWindow(print.picture)) {
        // The window is drawn as it looks now, after the command, so it must still show what was
        // printed.
        const HueShares screen = hueShares(window->grab().toImage());
        // Rendering the pages is slow, so it is done once for each printout; the text's stamp
        // tells whether the kept picture belongs to this one.
        if (printedStamp_ != pictureStamp_) {
            printedPicture_ = printedHues(pdf_, QFileInfo(pdf_).absolutePath());
            pictureStamp_ = printedStamp_;
        }
        const QString missing = coloursMissing(screen, printedPicture_);
        if (!missing.isEmpty())
            return QStringLiteral("printed without the colours %1 shows: %2").arg(print.picture, missing);
    }
    return {};
}

// The text of the pair's PDF, or empty where there is none. It is extracted again only when the
// file's size or time differs from the last reading.
QString CommandSweepTest::printedText() const
{
    const QFileInfo file(pdf_);
    if (pdf_.isEmpty() || !file.exists())
        return {};
    const QString stamp = QStringLiteral("%1 %2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    if (stamp != printedStamp_) {
        // Ligatures as their letters ("ff" for the one glyph a font draws).
        printed_ = pdfText(pdf_).normalized(QString::NormalizationForm_KC);
        printedStamp_ = stamp;
    }
    return printed_;
}

// The words for a mark that was not seen, as judge lists them after "did not show".
QString markText(const Mark& m)
{
    // A change, or the target the argument names.
    auto arg = [&m](const QString& what) { return m.arg.isEmpty() ? what + QStringLiteral(" changed") : what + QStringLiteral(": ") + m.arg; };
    switch (m.sign) {
    case Sign::Dialog:
        return QStringLiteral("the dialog \"%1\"").arg(m.arg)
            + (m.shows.isEmpty() ? QString() : QStringLiteral(" on its page \"%1\"").arg(m.shows.join(QLatin1Char(' '))));
    case Sign::Message:
        return QStringLiteral("the message \"%1\"").arg(m.arg)
            + (m.shows.isEmpty() ? QString() : QStringLiteral(" reading \"%1\"").arg(m.shows.join(QLatin1Char(' '))));
    case Sign::AskFile: return QStringLiteral("the file dialog \"%1\"").arg(m.arg);
    case Sign::AskPrinter: return QStringLiteral("the print dialog \"%1\" printing its document").arg(m.arg);
    case Sign::TripRows: return arg(QStringLiteral("the trip's waypoints"));
    case Sign::InsertRows: return arg(QStringLiteral("the inserted trip's waypoints"));
    case Sign::Marks: return arg(QStringLiteral("the trip's marks"));
    case Sign::InsertMarks: return arg(QStringLiteral("the inserted trip's marks"));
    case Sign::Clipboard: return arg(QStringLiteral("the clipboard's waypoints"));
    case Sign::Selection: return QStringLiteral("the current waypoint changed");
    case Sign::Tick: return QStringLiteral("the tick of %1 toggled").arg(m.arg);
    case Sign::Shown: return QStringLiteral("%1 shown").arg(m.arg);
    case Sign::Hidden: return QStringLiteral("%1 hidden").arg(m.arg);
    case Sign::Front: return QStringLiteral("%1 brought in front with the keys").arg(m.arg);
    case Sign::Keyboard: return QStringLiteral("the keyboard with %1").arg(m.arg);
    case Sign::MapView: return arg(QStringLiteral("the map's view"));
    case Sign::MapMode: return QStringLiteral("the map's mode changed");
    case Sign::Timetable: return arg(QStringLiteral("the timetable"));
    case Sign::Written: return m.arg.isEmpty() ? QStringLiteral("a file written") : QStringLiteral("the %1's file written").arg(m.arg);
    case Sign::Arranged: return m.arg.isEmpty() ? QStringLiteral("the windows moved") : QStringLiteral("the windows arranged ") + m.arg;
    case Sign::Document: return QStringLiteral("the document %1 opened").arg(m.arg);
    case Sign::Status: return QStringLiteral("the status bar's text changed");
    case Sign::Caption: return QStringLiteral("the frame's caption changed");
    case Sign::History: return QStringLiteral("the trip's undo history changed");
    case Sign::Places: return QStringLiteral("the database window's place changed");
    }
    return {};
}

// Judges a pair in stages: is there a row, does the item look as meant, did a greyed or hidden
// item stay without effect, and for an enabled one, did it do what the row names and nothing else.
// The early stages return at once because the later ones make no sense without them; from there on
// all faults are collected. An empty result means the pair holds.
QString CommandSweepTest::judge(const State& st, const QString& command, const QString& lookText, const Want& w,
                                const Seen& before, const Outcome& o)
{
    if (!w.listed)
        return QStringLiteral("the table holds no row for it");
    const bool typed = lookText == QLatin1String("typed");
    // Stays empty where the row accepts either look, and the comparison below is then left out.
    const QString wanted = w.look == Look::Enabled ? QStringLiteral("enabled")
                           : w.look == Look::Greyed ? QStringLiteral("greyed")
                           : w.look == Look::Hidden ? QStringLiteral("hidden")
                                                    : QString();
    if (!typed && !wanted.isEmpty() && lookText != wanted)
        return QStringLiteral("shown %1, meant %2 over %3").arg(lookText, wanted, st.name);
    // A typed key acts where its item is meant enabled.
    const bool enabled = typed ? w.look == Look::Enabled || (w.look == Look::Either && o.strong)
                               : lookText == QLatin1String("enabled");
    const QString what = o.happened.join(QStringLiteral("; "));
    // Only strong changes count against an item that should do nothing; lesser ones in the look
    // are let pass.
    if (!enabled) {
        if (o.strong)
            return QStringLiteral("%1, acted: %2").arg(typed ? QStringLiteral("meant to do nothing here") : QStringLiteral("shown ") + lookText, what);
        return {};
    }
    QStringList faults;
    // The row may say that an enabled item does nothing here and why. Then only a strong effect is
    // a fault, and there are no marks to look for.
    if (!w.does.quiet.isEmpty()) {
        if (o.strong)
            faults << QStringLiteral("meant to do nothing here (%1)").arg(w.does.quiet);
    } else {
        QStringList missing;
        for (const Mark& m : w.does.all)
            if (!m.mayPass && !seenMark(m, before, o)) {
                // What the command did to the target instead, where that can be told, is put in
                // brackets behind the missing mark.
                const QString instead = targetMissed(m, before, o.after, popupAt_);
                missing << markText(m) + (instead.isEmpty() ? QString() : QStringLiteral(" (") + instead + QLatin1Char(')'));
            }
        if (!missing.isEmpty())
            faults << QStringLiteral("did not show %1").arg(missing.join(QStringLiteral(", ")));
        // A calculation counts both when it is running now and when the state was set up with one,
        // as it may have ended since and still have written into the trip.
        const PairKind pair{command, calcRunning != 0 || st.calc != Calc::None, replacing_};
        if (const QString outside = changedOutsideTarget(w, before, o.after, pair); !outside.isEmpty())
            faults << outside;
        // Such a fault has already made seenMark fail above; here its reason is added, which the
        // mark's own words do not give.
        for (const Mark& m : w.does.all)
            if (m.sign == Sign::AskPrinter && !printFault(m).isEmpty())
                faults << printFault(m);
            else if (m.sign == Sign::AskFile && !(m.shows.isEmpty() && m.lacks.isEmpty()) && !sheetFault(m).isEmpty())
                faults << sheetFault(m);
    }
    // A dialog or a message the table does not name: an error report, or
    // the wrong window.
    for (const SeenDialog& d : o.dialogs) {
        // Title and kind must both fit: a message that bears the title of the expected dialog is
        // still reported.
        bool named = false;
        for (const Mark& m : w.does.all)
            named = named
                || (titleMatches(m.arg, d.title)
                    && ((m.sign == Sign::Dialog && d.kind == QLatin1String("dialog"))
                        || (m.sign == Sign::Message && d.kind == QLatin1String("message"))
                        || (m.sign == Sign::AskFile && d.kind == QLatin1String("file"))
                        || (m.sign == Sign::AskPrinter && d.kind == QLatin1String("print"))));
        if (!named)
            faults << QStringLiteral("showed the %1 \"%2\"").arg(d.kind, d.title);
    }
    // Found by the ending that outcomeSince writes; such a dialog is a fault even where the row
    // expects it to appear.
    for (const QString& h : o.happened)
        if (h.endsWith(QLatin1String("did not close on Escape")))
            faults << h;
    // With one of these windows on top, the trip's rows must stay as they were under an edit
    // command or a popup item whose name begins with "pk".
    if ((st.onTop == OnTop::Timetable || st.onTop == OnTop::Fuel || st.onTop == OnTop::InsertTripManager)
        && before.trip != o.after.trip && (isTripEdit(command) || command.startsWith(QLatin1String("pk"))))
        faults << QStringLiteral("acted on the trip behind the window on top");
    if (const QString steps = historyMissed(st, command, before, o.after); !steps.isEmpty())
        faults << steps;
    // The tool windows as their View items tick them.
    if (const QString tools = toolWindowFault(); !tools.isEmpty() && tools != toolFault_)
        faults << QStringLiteral("left the tool windows so: ") + tools;
    return faults.join(QStringLiteral("; "));
}

// Undo and redo where the state has steps to take: one press takes exactly
// one step of the history of the window on top (the trip's, the
// timetable's over the tables), back or forth, and leaves the other
// document as it was. Where there is no step to take, the look judges them.
QString CommandSweepTest::historyMissed(const State& st, const QString& command, const Seen& before, const Seen& after) const
{
    // The menu item and the toolbar button are the same command and are judged alike.
    const bool undo = command == QStringLiteral("mnuBearbRück") || command == QLatin1String("button 26");
    const bool redo = command == QLatin1String("mnuBearbWieder") || command == QLatin1String("button 27");
    if (st.steps.empty() || !(undo || redo) || replacing_ || behind_)
        return {};
    const bool tables = st.onTop == OnTop::Timetable || st.onTop == OnTop::Fuel;
    const QString document = tables ? QStringLiteral("timetable") : QStringLiteral("trip");
    // Finds a look among the state's steps, counted from 0. One that matches none gets the number
    // of steps, so with four steps 0 to 3 are real and 4 means unknown.
    const auto at = [&st](const QString& shown) { return int(std::find(st.steps.begin(), st.steps.end(), shown) - st.steps.begin()); };
    const int from = at(tables ? before.timetable : before.trip);
    const int to = from + (undo ? -1 : 1);
    const int steps = int(st.steps.size());
    // From an unknown place no right target can be worked out, so this is reported by itself.
    if (from >= steps)
        return QStringLiteral("the %1 stood at none of the state's steps before it").arg(document);
    // At either end there is nothing to take: of four steps, undo from 0 would lead to -1 and redo
    // from 3 to 4.
    if (to < 0 || to >= steps)
        return {};
    QStringList faults;
    const int now = at(tables ? after.timetable : after.trip);
    auto stepName = [steps](int k) {
        // The last number is one less than the count, since step 0 is the starting point: four
        // steps are named up to "step 3 of 3".
        return k >= steps ? QStringLiteral("none of the state's steps") : QStringLiteral("step %1 of %2").arg(k).arg(steps - 1);
    };
    if (now != to)
        faults << QStringLiteral("meant the %1 of %2, brought %3").arg(document, stepName(to), stepName(now));
    // The stacks moved by one step, from the one to the other.
    const int undoMoved = tables ? after.fpUndoSteps - before.fpUndoSteps : after.undoSteps - before.undoSteps;
    const int redoMoved = tables ? after.fpRedoSteps - before.fpRedoSteps : after.redoSteps - before.redoSteps;
    // An undo takes one from its own stack and adds one to the other: 3 undo and 0 redo steps
    // become 2 and 1, a move of -1 and 1. This also catches a press that brings the right content
    // but leaves the stacks wrong.
    if (undoMoved != (undo ? -1 : 1) || redoMoved != (undo ? 1 : -1))
        faults << QStringLiteral("the %1's history moved by %2 undo and %3 redo steps").arg(document).arg(undoMoved).arg(redoMoved);
    // The history is compared as well as the rows, because a step recorded for the trip would only
    // show at a later undo.
    if (tables && (before.trip != after.trip || before.history != after.history))
        faults << QStringLiteral("acted on the trip behind the timetable");
    if (!tables && (before.timetable != after.timetable || before.timetableHistory != after.timetableHistory))
        faults << QStringLiteral("acted on the timetable, not the trip");
    return faults.join(QStringLiteral("; "));
}

// Goes through the tool windows whose View items are ticked and names each that the user cannot
// see: absent, hidden, minimised or wholly covered. A window shown without its tick is not looked
// at here.
QString CommandSweepTest::toolWindowFault() const
{
    QStringList faults;
    const std::pair<const char*, const char*> tools[] = {
        {"mnuViewDB", "frmDB"}, {"mnuViewLitmap", "litmap"}, {"mnuViewInfo", "frmInfo"}, {"mnuViewBerstat", "frmberech"}};
    // In this order the topmost window comes last, so everything after a window's own index lies
    // above it.
    const QList<QMdiSubWindow*> stack = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    // A maximised trip manager, timetable or fuel window hides the small
    // map and the info window, their ticks kept.
    bool maximised = false;
    for (QMdiSubWindow* sw : stack)
        maximised = maximised || (sw->isVisible() && sw->isMaximized() && sw->widget() &&
                                  MDI1::reportsWindowState(sw->widget()->objectName()));
    for (const auto& [item, window] : tools) {
        if (!frame->action(QString::fromLatin1(item))->isChecked())
            continue;
        QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(window));
        const bool hidesBesideMaximised = QLatin1String(window) == QLatin1String("litmap") ||
                                          QLatin1String(window) == QLatin1String("frmInfo");
        // Only these two are excused, and only while hidden; if one is visible all the same, it
        // goes through the checks below like the others.
        if (maximised && hidesBesideMaximised && !(sw && sw->isVisible()))
            continue;
        if (!sw || !sw->isVisible() || sw->isMinimized()) {
            faults << QStringLiteral("%1 is ticked but not shown").arg(QString::fromLatin1(item));
            continue;
        }
        // No document window stacked above it covers it.
        QRegion seen(sw->geometry());
        // A window missing from the list has index -1, so k begins at 0 and the test k >= 1 ends
        // the loop before anything is taken away. Other tool windows above it are not counted as
        // covering it.
        for (qsizetype k = stack.indexOf(sw) + 1; k >= 1 && k < stack.size(); ++k)
            if (stack[k]->isVisible() && stack[k]->widget() && !MDI1::isToolWindowName(stack[k]->widget()->objectName()))
                seen -= stack[k]->geometry();
        // Any remaining strip is enough: a window counts as covered only when the documents above
        // it leave nothing of its rectangle.
        if (seen.isEmpty())
            faults << QStringLiteral("%1 is ticked but a document window covers it").arg(QString::fromLatin1(item));
    }
    return faults.join(QStringLiteral("; "));
}

// Files the judged pair: sets known faults apart, prints the row, fails the test for a new fault
// and keeps the row for later. The check goes on after a failure, so one run reports all pairs.
void CommandSweepTest::record(const State& st, SweepRow row)
{
    // Asked first with the fault that was seen. Where there was none, it is asked again with an
    // empty fault, to learn whether one was expected for this pair; hidden items are left out, as
    // they could not have shown it.
    const KnownFault* known = knownFault(st.name, row.surface + QLatin1Char(' ') + row.command, row.fault);
    if (!row.fault.isEmpty() && known) {
        // The flag keeps the row from failing the test below, while its text still carries the
        // fault as it was seen this time.
        row.known = true;
        row.fault = QStringLiteral("known: %1 (%2)").arg(QString::fromUtf8(known->fault), row.fault);
    } else if (row.fault.isEmpty() && (known = knownFault(st.name, row.surface + QLatin1Char(' ') + row.command, {}))
               && row.look != QLatin1String("hidden")) {
        // Noted once a state.
        if (notes_.filter(QString::fromUtf8(known->fault)).isEmpty())
            notes_ << QStringLiteral("the known fault \"%1\" was not seen (%2 ...)").arg(QString::fromUtf8(known->fault), row.command);
    }
    printRow(row);
    if (!row.fault.isEmpty() && !row.known)
        ADD_FAILURE() << "window " << st.name.toStdString() << ", " << row.surface.toStdString() << " "
                      << row.command.toStdString() << ": " << row.fault.toStdString()
                      << (row.happened.isEmpty() ? std::string() : " (" + row.happened.toStdString() + ")");
    // Moved away only here, since the printing and the failure text above still read the row.
    rows_.push_back(std::move(row));
}

}  // namespace crvtest
