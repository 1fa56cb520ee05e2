// What the user sees of the program, as the sweep looks at it before and
// after each command, and what changed between two looks.
#include "command_sweep.h"
#include "real_input.h"
#include "sweep_outside.h"

#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "frame/menu_tree.h"
#include "frame/ui/MDI1.h"
#include "map/draw_surface.h"
#include "map/ui/map_window.h"
#include "fuel/ui/frmFuelC.h"
#include "placedb/place_database_state.h"
#include "placedb/ui/frmDB.h"
#include "timetable/ui/frmFpM.h"
#include "trip/snapshot_stack.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QByteArray>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QTableView>

#include <algorithm>
#include <cstdio>

using namespace crv;

namespace crvtest {

namespace {

// Splits a trip into three texts that can be compared apart: the returned one with the count and
// what the user gives, marks with a 1 or 0 per waypoint, and results with the computed figures.
// Waypoints count from 1, so element 0 of the vector is passed over, and the size check stops the
// loop when the header counts more waypoints than the vector holds.
QString rowsText(const DocumentHeader& h, const std::vector<TripWaypoint>& w, QString* marks, QString* results)
{
    // The count leads the text, so a trip without waypoints still gives "0:" and not an empty
    // string.
    QString s = QString::number(h.count) + QLatin1Char(':');
    marks->clear();
    results->clear();
    for (int i = 1; i <= h.count && size_t(i) < w.size(); ++i) {
        const TripWaypoint& p = w[size_t(i)];
        // What the trip manager's columns show of it, the mark aside: what
        // the user gives it, and apart what a calculation writes into it.
        QByteArray fields, computed;
        // Three fixed decimals make the text independent of float noise: a latitude of 54.0 is
        // written "54.000/", and a difference far below a thousandth does not show as a change.
        for (float v : {p.lon, p.lat, p.meRate, p.aeRate, p.speed, p.rateDist, p.bunker})
            fields += QByteArray::number(double(v), 'f', 3) + '/';
        // These figures go into results and stay out of the returned text. That is how changes()
        // can report a recalculation as "trip's results changed" while the trip itself compares
        // equal.
        for (float v : {p.fuelUsed, p.fuelStock, p.meFuel, p.aeFuel, p.portFuel, p.cumDist, p.portDist})
            computed += QByteArray::number(double(v), 'f', 3) + '/';
        *results += QString::fromLatin1(computed) + QLatin1Char(';');
        // The last call fills %4 and %5 together, the time shift and the joined figures, and the
        // semicolon closes the waypoint's record.
        s += QStringLiteral("%1/%2/%3/%4/%5;")
                 .arg(p.name)
                 .arg(p.kind)
                 .arg(p.hidden ? 1 : 0)
                 .arg(p.timeShift, QString::fromLatin1(fields));
        *marks += p.selected ? QLatin1Char('1') : QLatin1Char('0');
    }
    return s;
}

// A trip as the verdicts compare it.
SeenTrip seenTrip(const DocumentHeader& h, const std::vector<TripWaypoint>& w, QWidget* manager)
{
    SeenTrip t;
    t.title = h.title;
    t.path = h.filePath;
    // The rows lose the trip's counting from 1: waypoint i lands in rows[i - 1].
    for (int i = 1; i <= h.count && size_t(i) < w.size(); ++i) {
        const TripWaypoint& p = w[size_t(i)];
        // The values are matched to the row's fields by position, so a field added to or moved in
        // SeenRow has to be followed here and where look() fills the clipboard's rows.
        t.rows.push_back({p.name, p.kind, p.lon, p.lat, p.selected, p.hidden, p.cumDist, p.portDist, p.fuelUsed, p.fuelStock,
                          p.meFuel, p.aeFuel, p.portFuel, p.speed});
    }
    // Without a manager window the cast gives null and managerRow keeps its initial value.
    if (auto* tm = qobject_cast<frmTrpM*>(manager))
        t.managerRow = tm->currentRow();
    return t;
}

// A file as stored: its size and the time it was written ("none" where
// there is none).
QString fileStamp(const QString& path)
{
    // Size and time in milliseconds stand together, as in "2048:1700000000000", so a file
    // rewritten with the same length still gets another stamp by its later time.
    const QFileInfo fi(path);
    return fi.exists() ? QStringLiteral("%1:%2").arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch()) : QStringLiteral("none");
}

// Every grid of the windows shown: its current row and its top row; the
// windows' own toggle buttons and the trip managers' auto-centring.
void lookAtGrids(MDI1& f, Seen* s)
{
    QStringList pressed;
    for (QMdiSubWindow* sw : f.mdiArea()->subWindowList()) {
        QWidget* w = sw->widget();
        // Windows that are hidden or minimised add no entry, so a grid missing from the map means
        // that it was out of sight, not that its rows are unknown.
        if (!w || !sw->isVisible() || sw->isMinimized())
            continue;
        const QString window = w->objectName();
        const QList<QAbstractItemView*> views = w->findChildren<QAbstractItemView*>();
        for (qsizetype k = 0; k < views.size(); ++k) {
            QAbstractItemView* v = views[k];
            // Headers and lists are item views too and come back from findChildren, so they are
            // sorted out here. isVisibleTo(w) asks about the view within its window, which leaves
            // out a grid on a page that is not showing.
            if (!v->isVisibleTo(w) || !v->model() || qobject_cast<QHeaderView*>(v) || qobject_cast<QListView*>(v))
                continue;
            const auto* table = qobject_cast<QTableView*>(v);
            Seen::GridRows g;
            g.current = v->currentIndex().isValid() ? v->currentIndex().row() : -1;
            // Both ways give -1 when no row lies at the top of the view, as in an empty grid.
            g.top = table ? table->rowAt(0) : v->indexAt(QPoint(1, 1)).row();
            g.window = sw->size();
            // A view without a name is keyed by its place in the list of views found, as in
            // "frmDB/2". Skipped views count in that number, so a key does not shift when another
            // view of the window is hidden.
            s->grids[window + QLatin1Char('/') + (v->objectName().isEmpty() ? QString::number(k) : v->objectName())] = g;
        }
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isCheckable() && b->isChecked() && b->isVisibleTo(w))
                pressed << window + QLatin1Char('/') + b->objectName();
        if (const auto* tm = qobject_cast<frmTrpM*>(w); tm && tm->autoCentring())
            pressed << window + QStringLiteral("/auto-centring");
    }
    // Sorted, so that the text depends on which buttons are pressed and not on the order in which
    // the windows were created.
    pressed.sort();
    s->buttons = pressed.join(QLatin1Char(','));
}

// The globe's edges read from the screen where the user sees the map
// window: along its middle row and column, from each side inward, the
// first pixel that is not the map's plain background.
void readGlobeEdges(MDI1& f, const main& m, Seen& s)
{
    // The fixed pixel format lets the pixels be compared with the background as plain RGB numbers
    // below. If no picture could be taken, the four edges keep their initial values.
    const QImage shot = screenShotOf(&m).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        return;
    // The part of the map that is not covered, in the map's own coordinates. It starts as the
    // whole map and loses the rectangle of each visible window standing above it.
    QRegion seen(m.rect());
    bool above = false;
    QMdiSubWindow* own = f.subWindowOf(QStringLiteral("main"));
    // The list runs from bottom to top. The flag is set after the map's own window has been
    // handled, so that window is not subtracted from itself and the ones below it do not count as
    // covering it.
    for (QMdiSubWindow* w : f.mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
        if (above && w->isVisible() && !w->isMinimized())
            seen -= QRect(m.mapFrom(f.mdiArea()->viewport(), w->pos()), w->size());
        above = above || w == own;
    }
    // The mask drops the alpha byte, which would otherwise make equal colours compare as
    // different.
    const QRgb back = toQColor(screenMapStyle.backColor).rgb() & 0xFFFFFF;
    // From `from` by `step` to the first pixel of the globe.
    auto edge = [&](QPoint from, QPoint step) {
        // Three outcomes: the coordinate along the scan where the first other colour stands, -2
        // when another window covers the line before that, and -1 when the scan leaves the picture
        // having met nothing but background. The cover is tested first, so another window's pixels
        // are not taken for the globe.
        for (QPoint p = from; shot.valid(p); p += step) {
            if (!seen.contains(p))
                return -2;
            if ((shot.pixel(p) & 0xFFFFFF) != back)
                return step.x() != 0 ? p.x() : p.y();
        }
        return -1;
    };
    // In a picture of 800 x 600 the middle is (400, 300): the left edge is sought from (0, 300)
    // rightwards and the right edge from (799, 300) leftwards.
    const int midX = shot.width() / 2, midY = shot.height() / 2;
    s.globeLeft = edge(QPoint(0, midY), QPoint(1, 0));
    s.globeRight = edge(QPoint(shot.width() - 1, midY), QPoint(-1, 0));
    s.globeTop = edge(QPoint(midX, 0), QPoint(0, 1));
    s.globeBottom = edge(QPoint(midX, shot.height() - 1), QPoint(0, -1));
}

}  // namespace

QString sweepPlaceFile()
{
    // The working copy where the program made one, else the delivered file.
    const QString name = QStringLiteral("\\files\\") + placeDatabaseFileName();
    const QString working = programFile(name);
    // The delivered file has the working copy's name without its last character. Its path is
    // returned without a check that it exists.
    return QFileInfo::exists(working) ? working : programFile(name.chopped(1));
}

// Writes a shortcut the way pressKey() is given its keys, as in "ctrl+o".
QString keyName(const QKeySequence& key)
{
    // The portable text is the same in every language of the desktop, so the replacements below
    // can rely on the English key names.
    QString x = key.toString(QKeySequence::PortableText);
    x.replace(QLatin1String("Ctrl+"), QLatin1String("ctrl+"))
        .replace(QLatin1String("Shift+"), QLatin1String("shift+"))
        .replace(QLatin1String("Del"), QLatin1String("Delete"));
    // A letter by its own key, not the shifted one.
    if (x.size() >= 2 && x.at(x.size() - 2) == QLatin1Char('+') && x.back().isLetter())
        x = x.left(x.size() - 1) + x.back().toLower();
    // Ctrl+Shift+S has become "ctrl+shift+s" and Ctrl+Del "ctrl+Delete". The last character is
    // lowered only when it is a letter right after a plus, so Ctrl+F5 keeps its F.
    return x;
}

// ---------------------------------------------------------------- what the user sees

Seen look(MDI1& f, const QString& documentLog)
{
    // Everything is gathered into one value that holds copies, so an earlier look stays as it was
    // while the program goes on. The texts are built in a settled order because changes() compares
    // them as wholes, and untilStill() waits until two looks in a row show no difference: a value
    // that drifts by itself would keep it waiting through all its rounds.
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
    // The views' items tick the view on display when their menu opens:
    // the views are read from the windows instead (the timetable's as its
    // Fahrplan > Ansicht items name it, the fuel table's as "fuelView"),
    // not from items a menu has not set yet.
    const QStringList viewItems = {QStringLiteral("mnuFpViewTab"), QStringLiteral("mnuFpViewTabS"), QStringLiteral("mnuFpViewGraf"),
                                   QStringLiteral("pkViewTab"),    QStringLiteral("pkViewTabS"),    QStringLiteral("pkViewGraf")};
    // Must come before the views are added below, since those may carry the same names as the menu
    // items removed here.
    ticks.removeIf([&viewItems](const QString& t) { return viewItems.contains(t); });
    if (const auto* fp = qobject_cast<frmFpM*>(f.childWindow(QStringLiteral("frmFpM"))))
        ticks << QStringLiteral("mnuFpView") + viewTickSuffix(fp->view() == TimetableView::Graphic ? 'G'
                                                             : fp->view() == TimetableView::DayList ? 'S'
                                                                                                     : 'T');
    if (const auto* fuel = qobject_cast<frmFuelC*>(f.childWindow(QStringLiteral("frmFuelC"))))
        ticks << QStringLiteral("fuelView") + viewTickSuffix(fuel->view() == FuelView::Chart ? 'G' : 'T');
    ticks.sort();
    s.ticks = ticks.join(QLatin1Char(','));
    QStringList windows;
    // Bottom to top, as they stand over each other.
    for (QMdiSubWindow* sw : f.mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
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
        // The names in shown keep the stacking order, while the list of places is sorted below. A
        // window merely raised therefore does not read as "windows moved/shown"; a change of the
        // active window is compared on its own.
        s.shown << sw->widget()->objectName();
    }
    windows.sort();
    s.windows = windows.join(QLatin1Char(' '));
    s.active = f.activeDocumentName();
    s.area = f.mdiArea()->viewport()->size();
    s.trip = rowsText(tripHeader, tripWaypoints, &s.marks, &s.results);
    // The inserted trip's computed figures are dropped from the texts; they remain in the rows
    // that seenTrip() collects.
    QString insertResults;
    s.insertTrip = rowsText(insertTripHeader, insertTripWaypoints, &s.insertMarks, &insertResults);
    s.mainTrip = seenTrip(tripHeader, tripWaypoints, f.childWindow(QStringLiteral("frmTrpM")));
    s.inserted = seenTrip(insertTripHeader, insertTripWaypoints, f.childWindow(QStringLiteral("insertTripManager")));
    // The trip's history by its steps, each by its kind and the records it
    // holds; the timetable's by its snapshots' contents (their files' names
    // change with each step taken and taken back).
    auto stepsOf = [](const TripUndoStack& stack) { return stack.isEmpty() ? 0 : stack.count(); };
    s.undoSteps = stepsOf(tripUndo().undoStack());
    s.redoSteps = stepsOf(tripUndo().redoStack());
    QByteArray held;
    // The undo stack comes first and a bar closes each stack, so a step that passes from undo to
    // redo alters the text although its records are the same.
    for (const TripUndoStack* stack : {&tripUndo().undoStack(), &tripUndo().redoStack()}) {
        for (int i = 0; i < stepsOf(*stack); ++i) {
            const TripUndoEntry& e = stack->at(i);
            // A step of kind 3 that holds the whole trip with the records a and b is written
            // "3w:a;b;".
            held += QByteArray::number(e.aktion) + (e.wholeTrip ? "w" : "") + ':';
            for (size_t k = 0; k < e.lines.size(); ++k)
                held += e.line(k).toUtf8() + ';';
        }
        held += '|';
    }
    // The records are shortened to a hash, with the counts in plain figures before it, so that a
    // message such as "undo history 3/0 ... -> 4/0 ..." stays readable.
    s.history = QStringLiteral("%1/%2 %3").arg(s.undoSteps).arg(s.redoSteps).arg(qHash(held), 8, 16, QLatin1Char('0'));
    s.fpUndoSteps = fpUndoFiles().count() + 1;
    s.fpRedoSteps = fpRedoFiles().count() + 1;
    QByteArray snapshots;
    for (const SnapshotStack* stack : {&fpUndoFiles(), &fpRedoFiles()}) {
        for (const QString& path : stack->paths()) {
            // The contents are read anew at each look. A snapshot that cannot be opened counts as
            // "unread", and the zero byte after each one keeps the contents "ab" and "c" apart
            // from "a" and "bc".
            QFile file(path);
            snapshots += file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unread");
            snapshots += '\0';
        }
        snapshots += '|';
    }
    s.timetableHistory = QStringLiteral("%1/%2 %3").arg(s.fpUndoSteps).arg(s.fpRedoSteps).arg(qHash(snapshots), 8, 16, QLatin1Char('0'));
    // wpClipboardUBound is the last index and the clipboard counts from 0: 2 stands for three
    // waypoints, -1 for an empty clipboard.
    s.clipboard = QString::number(wpClipboardUBound + 1);
    for (int i = 0; i <= wpClipboardUBound && size_t(i) < wpClipboard.size(); ++i) {
        const TripWaypoint& p = wpClipboard[size_t(i)];
        s.clipboard += QLatin1Char(' ') + p.name;
        // Pasted, a waypoint comes in as the clipboard holds it, unmarked.
        SeenRow r{p.name, p.kind, p.lon, p.lat, false};
        // The row was filled only as far as its mark, so the speed is set by name and the computed
        // figures keep their initial values.
        r.speed = p.speed;
        s.clip.push_back(r);
    }
    s.clipReversed = wpClipboardReversed;
    if (wpClipboardReversed)
        s.clipboard += QStringLiteral(" (reversed)");
    s.selection = QStringLiteral("%1 at %2").arg(selectionCount).arg(selectionCount > 0 ? selection[1] : 0);
    // Read whether or not selectionCount counts it, unlike the text above, which shows 0 when
    // nothing is selected.
    s.current = selection.size() > 1 ? selection[1] : 0;
    // Keeps the order of selection but leaves out numbers outside the trip and repeated ones: with
    // six waypoints, a selection of 3, 3, 9 gives just 3.
    for (int k = 1; k <= selectionCount && size_t(k) < selection.size(); ++k)
        if (selection[size_t(k)] >= 1 && selection[size_t(k)] <= tripHeader.count
            && std::find(s.chosen.begin(), s.chosen.end(), selection[size_t(k)]) == s.chosen.end())
            s.chosen.push_back(selection[size_t(k)]);
    s.marker = f.mapWindow() && f.mapWindow()->waypointMarker().has_value();
    // The point is read from element 1, so the list needs at least two elements before there is a
    // circle to report.
    if (distCirclePoints.size() > 1)
        s.mode += QStringLiteral("circle %1,%2 ").arg(double(distCirclePoints[1].lon), 0, 'f', 3).arg(double(distCirclePoints[1].lat), 0, 'f', 3);
    if (main* m = f.mapWindow()) {
        // A measurement started from a map point draws nothing before the
        // pointer moves: its mode tells that it runs.
        s.mode += QStringLiteral("%1%2%3").arg(measureMode != 0 ? "measuring " : "", m->zoomRectShown() ? "zoom rectangle " : "",
                                             m->globeRotating() ? "turning" : "");
    }
    if (auto* db = qobject_cast<frmDB*>(f.childWindow(QStringLiteral("frmDB")))) {
        s.tabs = QString::number(db->currentTab());
        // The place in hand is noted only while the window is visible and a row is current;
        // otherwise the text stays empty.
        if (const int row = db->currentSourceRow(0); row >= 0 && db->isVisible())
            for (int c = 0; c < db->model(0)->columnCount(); ++c)
                s.places += db->model(0)->cell(row, c) + QLatin1Char('|');
    }
    // Climbs from the widget with the keyboard to the window around it. With the keyboard in the
    // frame itself, or nowhere, the name stays empty, which changes() words as "the frame".
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* sw = qobject_cast<QMdiSubWindow*>(w)) {
            s.focus = sw->widget() ? sw->widget()->objectName() : QString();
            break;
        }
    s.timetable = QStringLiteral("%1 legs, fuel %2").arg(timetableHeader.count).arg(fuelTableHeader.count);
    auto* fp = qobject_cast<frmFpM*>(f.childWindow(QStringLiteral("frmFpM")));
    auto* fuel = qobject_cast<frmFuelC*>(f.childWindow(QStringLiteral("frmFuelC")));
    // Two letters, the timetable's view and then the fuel table's, with a dash for a window that
    // does not exist: "S-" is the day list without a fuel window, "TG" the table beside the fuel
    // chart.
    s.views = QString(QChar(!fp                                         ? '-'
                            : fp->view() == TimetableView::DayList ? 'S'
                            : fp->view() == TimetableView::Graphic ? 'G'
                                                                   : 'T'))
        + QChar(!fuel ? '-' : fuel->view() == FuelView::Chart ? 'G' : 'T');
    for (int i = 1; i <= timetableHeader.count && size_t(i) < timetableLegs.size(); ++i) {
        const ScheduleLeg& leg = timetableLegs[size_t(i)];
        // The port, its time shift and option, the departure and the
        // arrival as the table shows them, with the waits.
        s.timetable += QStringLiteral(";%1/%2%3/%4-%5-%6 %7:%8 %9/")
                           .arg(leg.portName)
                           .arg(double(leg.timeShift))
                           .arg(leg.option)
                           .arg(leg.depYear)
                           .arg(leg.depMonth)
                           .arg(leg.depDay)
                           .arg(leg.depHour)
                           .arg(leg.depMinute)
                           .arg(double(leg.depWait))
            + QStringLiteral("%1-%2-%3 %4:%5 %6").arg(leg.arrYear).arg(leg.arrMonth).arg(leg.arrDay).arg(leg.arrHour).arg(leg.arrMinute).arg(double(leg.arrWait));
        // This list counts from 0, so the port of leg 1 is its first entry.
        s.timetablePorts << leg.portName;
    }
    s.timetablePath = timetableHeader.filePath;
    for (const QString& path : recentTimetables.paths)
        if (!path.trimmed().isEmpty())
            s.recentTimetables << path.trimmed();
    s.view = mapView;
    s.flat = flatMapView != 0;
    if (main* m = f.mapWindow()) {
        s.mapSize = m->size();
        // A flat map has no globe to measure, so its edges keep their initial values and no
        // picture is taken.
        if (flatMapView == 0)
            readGlobeEdges(f, *m, s);
        s.viewUndos = m->viewHistory().undoEntries();
        s.viewRedos = m->viewHistory().redoEntries();
    }
    s.mapShown = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(mapView.centralMeridian)
                     .arg(mapView.scale)
                     .arg(mapView.offsetX)
                     .arg(mapView.offsetY)
                     .arg(flatMapView)
                     .arg(mapView.globeRadius)
                     .arg(double(mapView.globeAngleX))
                     .arg(double(mapView.globeAngleY));
    s.caption = f.windowTitle();
    s.status = f.statusPanel(1) ? f.statusPanel(1)->text() : QString();
    // The cast is unchecked: the interaction installed must be a ScriptedInteraction or derived
    // from it before look() is called.
    for (const ScriptedInteraction::Call& c : static_cast<ScriptedInteraction&>(userInteraction()).calls()) {
        if (c.kind == ScriptedInteraction::Kind::OpenFile || c.kind == ScriptedInteraction::Kind::SaveFile)
            s.asks << QStringLiteral("file:") + c.prompt.trimmed();
        else if (c.kind == ScriptedInteraction::Kind::Print)
            s.asks << QStringLiteral("print:") + c.printRequest.title.trimmed();
        else if (c.kind == ScriptedInteraction::Kind::OpenDocument)
            s.documents << c.prompt;
    }
    QFile log(documentLog);
    if (log.open(QIODevice::ReadOnly))
        s.documents += QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lookAtGrids(f, &s);
    // Matched by position, like the rows of a trip: the order has to follow the fields of the
    // settings' type.
    s.settings = {unitSettings,  calcSettings,      screenMapStyle, printMapStyle,   plotPrintOn,          plotScale,
                  timetableDefaults, generatorOptions, boilerOptions, portDatabaseMode, languageOffset};
    for (const QString& path : recentTrips.paths)
        if (!path.trimmed().isEmpty())
            s.recentTrips << path.trimmed();
    s.placeFileStamp = fileStamp(sweepPlaceFile());
    s.shipFileStamp = fileStamp(programFile(QStringLiteral("\\files\\Ships.Fil")));
    // A trip or timetable not yet saved has no path and is passed over. The stamps are kept twice,
    // joined in one text for the comparison and by full path for looking up a single file.
    for (const QString& path : {tripHeader.filePath, insertTripHeader.filePath, timetableHeader.filePath}) {
        const QFileInfo fi(path);
        if (!path.isEmpty() && fi.exists()) {
            const QString stamp = QStringLiteral("%1:%2").arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch());
            s.files += QStringLiteral("%1:%2;").arg(fi.fileName(), stamp);
            s.fileStamps[path] = stamp;
        }
    }
    return s;
}

// Puts each difference between two looks into words. A weak difference is listed but does not set
// strong, so a caller can tell a command's effect from something that merely came along; an empty
// list means that nothing compared here differs.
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
        // Each toggled tick comes with one character in front of its name, which mid(1) takes off
        // before the name is compared.
        const QStringList d = ticksToggled(a.ticks, b.ticks);
        // The tick of the waypoint names follows the map's setting when the
        // View menu is prepared: alone, it is no command's effect.
        const bool namesOnly = d.size() == 1 && d.front().mid(1) == QLatin1String("mnuViewWaypCaption");
        add(true, QStringLiteral("ticks ") + d.join(QLatin1Char(' ')), !namesOnly);
    }
    add(a.active != b.active, QStringLiteral("on top %1 -> %2").arg(a.active, b.active));
    add(a.windows != b.windows, QStringLiteral("windows moved/shown"));
    add(a.trip != b.trip, QStringLiteral("trip changed"));
    // A calculation that steps writes its results on its own.
    add(a.results != b.results && a.trip == b.trip, QStringLiteral("trip's results changed"), calcRunning == 0);
    // The marks are compared apart from the trip, so marking the second of six waypoints reads
    // "marks 000000 -> 010000" and not as a changed trip.
    add(a.marks != b.marks, QStringLiteral("marks %1 -> %2").arg(a.marks, b.marks));
    add(a.insertTrip != b.insertTrip, QStringLiteral("inserted trip changed"));
    add(a.insertMarks != b.insertMarks, QStringLiteral("inserted marks %1 -> %2").arg(a.insertMarks, b.insertMarks));
    add(a.history != b.history, QStringLiteral("undo history %1 -> %2").arg(a.history, b.history));
    add(a.timetableHistory != b.timetableHistory,
        QStringLiteral("timetable's undo history %1 -> %2").arg(a.timetableHistory, b.timetableHistory));
    // The cut to 30 characters shortens the message; the comparison takes the full texts.
    add(a.clipboard != b.clipboard, QStringLiteral("clipboard %1 -> %2").arg(a.clipboard.left(30), b.clipboard.left(30)));
    add(a.selection != b.selection, QStringLiteral("selection %1 -> %2").arg(a.selection, b.selection));
    add(a.timetable != b.timetable, QStringLiteral("timetable changed"));
    add(a.mapShown != b.mapShown, QStringLiteral("map view changed"));
    add(a.caption != b.caption, QStringLiteral("caption \"%1\"").arg(b.caption));
    // The questions are a growing list, so those beyond the earlier look's length are the new
    // ones: with two before and three after, entry 2 is reported.
    for (qsizetype i = a.asks.size(); i < b.asks.size(); ++i)
        add(true, QStringLiteral("asked ") + b.asks[i]);
    for (qsizetype i = a.documents.size(); i < b.documents.size(); ++i)
        add(true, QStringLiteral("opened ") + b.documents[i]);
    add(a.files != b.files, QStringLiteral("file written"));
    add(a.mode != b.mode, QStringLiteral("map mode \"%1\"").arg(b.mode.trimmed()));
    add(a.tabs != b.tabs, QStringLiteral("database tab %1").arg(b.tabs));
    // The place in hand follows the database window's clicks and searches:
    // alone, it is no command's effect.
    add(a.places != b.places, QStringLiteral("database place \"%1\"").arg(b.places), false);
    add(a.focus != b.focus, QStringLiteral("keyboard to %1").arg(b.focus.isEmpty() ? QStringLiteral("the frame") : b.focus), false);
    add(a.status != b.status, QStringLiteral("status \"%1\"").arg(b.status.left(40)), false);
    // The differences found by quietChanges() come last and count as strong, since add() is called
    // without its third argument.
    for (const QString& q : quietChanges(a, b))
        add(true, q);
    return out;
}

}  // namespace crvtest
