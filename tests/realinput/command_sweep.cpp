#include "command_sweep.h"

#include "command_keys.h"
#include "command_targets.h"

#include "sample_timetable.h"
#include "testsupport.h"

#include "core/file_command_state.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/ship_record.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "core/timetable_state.h"
#include "frame/menu_tree.h"
#include "frame/ui/MDI1.h"
#include "fuel/fuel_table.h"
#include "fuel/ui/frmFuelC.h"
#include "placedb/place_database_state.h"
#include "placedb/ui/frmDB.h"
#include "ships/ship_file.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/ui/frmFpM.h"
#include "trip/snapshot_stack.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

using namespace crv;

namespace crvtest {

namespace {

// The command the sweep leaves to the tests of its own subject: the exit
// ends the session.
bool endsSession(const QString& item)
{
    return item == QLatin1String("mnuFileEnd");
}

// The question a dialog asks when it is cancelled, whether its changes are
// to be dropped: the program's message window with the dialog's own title,
// over that dialog.
bool asksToDropChanges(QWidget* modal, const QList<QWidget*>& handling)
{
    auto* box = qobject_cast<frmAbf*>(modal);
    if (!box || handling.size() < 2 || handling[handling.size() - 2]->windowTitle() != box->windowTitle())
        return false;
    const QString text = box->rTxt->toPlainText();
    return text.contains(QStringLiteral("keine Änderungen übernommen"))
        || text.contains(QStringLiteral("changes will be taken over"));
}

// The paste question (the clipboard before or after the current waypoint
// or row) answered as the toolbar's Davor and Danach buttons stand, as the
// user who pressed one answers it: the rows are then seen where the paste
// puts them. Null for any other window, and where the map has no trip of
// waypoints to paste into (the paste would make a new trip, which the
// sweep could not take back).
QAbstractButton* pasteAnswer(QWidget* modal)
{
    auto* box = qobject_cast<frmAbf*>(modal);
    const QString title = modal->windowTitle().trimmed();
    if (!box || (title != QStringLiteral("Einfügen") && title != QLatin1String("Paste")) || !box->cmdF[0] || !box->cmdF[1])
        return nullptr;
    const QString first = box->cmdF[0]->text().remove(QLatin1Char('&'));
    if (first != QLatin1String("Davor") && first != QLatin1String("Before"))
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<MDI1*>(w)) {
            const QString active = frame->activeDocumentName();
            if (tripHeader.count < 1 && active != QLatin1String("frmTrpM") && active != QLatin1String("insertTripManager"))
                return nullptr;
            if (QAction* before = frame->toolbarButton(46))
                return box->cmdF[before->isChecked() ? 0 : 1];
        }
    return nullptr;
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

// Adds the time from its making to its end to a sum.
class TimeSpent {
public:
    explicit TimeSpent(qint64& sum) : sum_(sum) { clock_.start(); }
    ~TimeSpent() { sum_ += clock_.elapsed(); }

private:
    qint64& sum_;
    QElapsedTimer clock_;
};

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

// The copy and cut commands: judged with a clipboard that holds something
// else.
bool isCopy(const QString& command)
{
    return command == QLatin1String("mnuBearbCopy") || command == QLatin1String("pkCopy")
        || command == QLatin1String("button 20") || command == QLatin1String("mnuBearbCut")
        || command == QLatin1String("pkCut") || command == QLatin1String("button 19");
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

// A title as the table names it: the text, or a pattern where it begins
// with "^".
bool titleMatches(const QString& wanted, const QString& title)
{
    if (wanted.startsWith(QLatin1Char('^')))
        return QRegularExpression(wanted).match(title).hasMatch();
    return wanted.trimmed() == title;
}

QString rowsText(const DocumentHeader& h, const std::vector<TripWaypoint>& w, QString* marks, QString* results)
{
    QString s = QString::number(h.count) + QLatin1Char(':');
    marks->clear();
    results->clear();
    for (int i = 1; i <= h.count && size_t(i) < w.size(); ++i) {
        const TripWaypoint& p = w[size_t(i)];
        // What the trip manager's columns show of it, the mark aside: what
        // the user gives it, and apart what a calculation writes into it.
        QByteArray fields, computed;
        for (float v : {p.lon, p.lat, p.meRate, p.aeRate, p.speed, p.rateDist, p.bunker})
            fields += QByteArray::number(double(v), 'f', 3) + '/';
        for (float v : {p.fuelUsed, p.fuelStock, p.meFuel, p.aeFuel, p.portFuel, p.cumDist, p.portDist})
            computed += QByteArray::number(double(v), 'f', 3) + '/';
        *results += QString::fromLatin1(computed) + QLatin1Char(';');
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
    for (int i = 1; i <= h.count && size_t(i) < w.size(); ++i) {
        const TripWaypoint& p = w[size_t(i)];
        t.rows.push_back({p.name, p.kind, p.lon, p.lat, p.selected});
    }
    if (auto* tm = qobject_cast<frmTrpM*>(manager))
        t.managerRow = tm->currentRow();
    return t;
}

const char* const kGeoNames[] = {"mnuViewOceans",  "mnuViewSeas",           "mnuViewIslandNames", "mnuViewStreats",
                                 "mnuViewChannels", "mnuViewMarineChannels", "mnuViewGulfs",       "mnuViewFjords",
                                 "mnuViewBays",     "mnuViewNotes"};

}  // namespace

QString keyName(const QKeySequence& key)
{
    QString x = key.toString(QKeySequence::PortableText);
    x.replace(QLatin1String("Ctrl+"), QLatin1String("ctrl+"))
        .replace(QLatin1String("Shift+"), QLatin1String("shift+"))
        .replace(QLatin1String("Del"), QLatin1String("Delete"));
    // A letter by its own key, not the shifted one.
    if (x.size() >= 2 && x.at(x.size() - 2) == QLatin1Char('+') && x.back().isLetter())
        x = x.left(x.size() - 1) + x.back().toLower();
    return x;
}

// ---------------------------------------------------------------- what the user sees

Seen look(MDI1& f, const QString& documentLog)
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
    // The views' items tick the view on display when their menu opens:
    // the views are read from the windows instead (the timetable's as its
    // Fahrplan > Ansicht items name it, the fuel table's as "fuelView"),
    // not from items a menu has not set yet.
    const QStringList viewItems = {QStringLiteral("mnuFpViewTab"), QStringLiteral("mnuFpViewTabS"), QStringLiteral("mnuFpViewGraf"),
                                   QStringLiteral("pkViewTab"),    QStringLiteral("pkViewTabS"),    QStringLiteral("pkViewGraf")};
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
        s.shown << sw->widget()->objectName();
    }
    windows.sort();
    s.windows = windows.join(QLatin1Char(' '));
    s.active = f.activeDocumentName();
    s.trip = rowsText(tripHeader, tripWaypoints, &s.marks, &s.results);
    QString insertResults;
    s.insertTrip = rowsText(insertTripHeader, insertTripWaypoints, &s.insertMarks, &insertResults);
    s.mainTrip = seenTrip(tripHeader, tripWaypoints, f.childWindow(QStringLiteral("frmTrpM")));
    s.inserted = seenTrip(insertTripHeader, insertTripWaypoints, f.childWindow(QStringLiteral("insertTripManager")));
    s.history = QStringLiteral("%1/%2").arg(tripUndo().undoStack().count()).arg(tripUndo().redoStack().count());
    s.clipboard = QString::number(wpClipboardUBound + 1);
    for (int i = 0; i <= wpClipboardUBound && size_t(i) < wpClipboard.size(); ++i) {
        const TripWaypoint& p = wpClipboard[size_t(i)];
        s.clipboard += QLatin1Char(' ') + p.name;
        s.clip.push_back({p.name, p.kind, p.lon, p.lat, false});
    }
    s.clipReversed = wpClipboardReversed;
    if (wpClipboardReversed)
        s.clipboard += QStringLiteral(" (reversed)");
    s.selection = QStringLiteral("%1 at %2").arg(selectionCount).arg(selectionCount > 0 ? selection[1] : 0);
    s.current = selection.size() > 1 ? selection[1] : 0;
    for (int k = 1; k <= selectionCount && size_t(k) < selection.size(); ++k)
        if (selection[size_t(k)] >= 1 && selection[size_t(k)] <= tripHeader.count
            && std::find(s.chosen.begin(), s.chosen.end(), selection[size_t(k)]) == s.chosen.end())
            s.chosen.push_back(selection[size_t(k)]);
    s.marker = f.mapWindow() && f.mapWindow()->waypointMarker().has_value();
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
        if (const int row = db->currentSourceRow(0); row >= 0 && db->isVisible())
            for (int c = 0; c < db->model(0)->columnCount(); ++c)
                s.places += db->model(0)->cell(row, c) + QLatin1Char('|');
    }
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* sw = qobject_cast<QMdiSubWindow*>(w)) {
            s.focus = sw->widget() ? sw->widget()->objectName() : QString();
            break;
        }
    s.timetable = QStringLiteral("%1 legs, fuel %2").arg(timetableHeader.count).arg(fuelTableHeader.count);
    auto* fp = qobject_cast<frmFpM*>(f.childWindow(QStringLiteral("frmFpM")));
    auto* fuel = qobject_cast<frmFuelC*>(f.childWindow(QStringLiteral("frmFuelC")));
    s.views = QString(QChar(!fp                                         ? '-'
                            : fp->view() == TimetableView::DayList ? 'S'
                            : fp->view() == TimetableView::Graphic ? 'G'
                                                                   : 'T'))
        + QChar(!fuel ? '-' : fuel->view() == FuelView::Chart ? 'G' : 'T');
    for (int i = 1; i <= timetableHeader.count && size_t(i) < timetableLegs.size(); ++i) {
        s.timetable += QLatin1Char(';') + timetableLegs[size_t(i)].portName + QLatin1Char('/')
            + QString::number(timetableLegs[size_t(i)].timeShift) + timetableLegs[size_t(i)].option;
        s.timetablePorts << timetableLegs[size_t(i)].portName;
    }
    s.timetablePath = timetableHeader.filePath;
    s.view = mapView;
    s.flat = flatMapView != 0;
    if (main* m = f.mapWindow())
        s.mapSize = m->size();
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
        const QStringList before = a.ticks.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QStringList after = b.ticks.split(QLatin1Char(','), Qt::SkipEmptyParts);
        QStringList d;
        for (const QString& t : after)
            if (!before.contains(t))
                d << QLatin1Char('+') + t;
        for (const QString& t : before)
            if (!after.contains(t))
                d << QLatin1Char('-') + t;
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
    add(a.marks != b.marks, QStringLiteral("marks %1 -> %2").arg(a.marks, b.marks));
    add(a.insertTrip != b.insertTrip, QStringLiteral("inserted trip changed"));
    add(a.insertMarks != b.insertMarks, QStringLiteral("inserted marks %1 -> %2").arg(a.insertMarks, b.insertMarks));
    add(a.history != b.history, QStringLiteral("undo history %1 -> %2").arg(a.history, b.history));
    add(a.clipboard != b.clipboard, QStringLiteral("clipboard %1 -> %2").arg(a.clipboard.left(30), b.clipboard.left(30)));
    add(a.selection != b.selection, QStringLiteral("selection %1 -> %2").arg(a.selection, b.selection));
    add(a.timetable != b.timetable, QStringLiteral("timetable changed"));
    add(a.mapShown != b.mapShown, QStringLiteral("map view changed"));
    add(a.caption != b.caption, QStringLiteral("caption \"%1\"").arg(b.caption));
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
    return out;
}

// ---------------------------------------------------------------- modal windows

ModalCatcher::ModalCatcher()
{
    // A timer does not fire again while its own handler runs: each depth of
    // windows (one brought up while another is answered) has a timer of its
    // own.
    for (int depth = 0; depth < 5; ++depth) {
        auto t = std::make_unique<QTimer>();
        t->setInterval(20);
        QObject::connect(t.get(), &QTimer::timeout, this, [this, depth] { poll(depth); });
        timers_.push_back(std::move(t));
    }
    timers_[0]->start();
    clock_.start();
}

std::vector<SeenDialog> ModalCatcher::take()
{
    if (handling_.isEmpty())
        firstSeen_.clear();
    return std::exchange(seen_, {});
}

void ModalCatcher::poll(int depth)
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
    // The question a dialog asks when the catcher's Escape cancels it is the
    // catcher's own doing, not the command's: answered, not recorded.
    const bool dropQuestion = asksToDropChanges(modal, handling_);
    if (!firstSeen_.contains(modal) && !dropQuestion) {
        // A message box asks or reports; the program's own message window
        // is one as well.
        QString kind = QStringLiteral("dialog");
        if (qobject_cast<QMessageBox*>(modal) || qobject_cast<frmAbf*>(modal) || qobject_cast<QInputDialog*>(modal))
            kind = QStringLiteral("message");
        else if (qobject_cast<QFileDialog*>(modal))
            kind = QStringLiteral("file");
        else if (qobject_cast<QPrintDialog*>(modal))
            kind = QStringLiteral("print");
        QString text;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
        else if (auto* abf = qobject_cast<frmAbf*>(modal))
            text = abf->rTxt->toPlainText();
        seen_.push_back({kind, what, text.simplified().left(70)});
        firstSeen_.insert(modal, clock_.elapsed());
    }
    const qint64 age = clock_.elapsed() - firstSeen_.value(modal);
    letRun(40);
    if (guard && QApplication::activeModalWidget() == guard && dropQuestion) {
        // The Escape given to the dialog below asked, as its Abbrechen
        // does, whether to drop what was changed there: confirmed, so that
        // the dialog closes as cancelled.
        QPushButton* ok = static_cast<frmAbf*>(guard.data())->cmdF[0];
        clickAt(ok, ok->rect().center());
    } else if (guard && QApplication::activeModalWidget() == guard) {
        if (QAbstractButton* answer = age < 1200 ? pasteAnswer(guard) : nullptr) {
            clickAt(answer, answer->rect().center());
        } else if (age < 1200) {
            pressKey(QStringLiteral("Escape"));
        } else {
            // Escape did not close it: its cancelling button.
            QAbstractButton* cancel = nullptr;
            for (QAbstractButton* b : guard->findChildren<QAbstractButton*>()) {
                const QString t = b->text().remove(QLatin1Char('&'));
                if (b->isVisible() && b->isEnabled()
                    && (t == QLatin1String("Abbrechen") || t == QLatin1String("Cancel") || t == QLatin1String("Nein")
                        || t == QLatin1String("No") || t == QStringLiteral("Schließen") || t == QLatin1String("Close")))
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

// ---------------------------------------------------------------- the fixture

void CommandSweepTest::SetUp()
{
    RealInputTest::SetUp();
    setUserInteraction(std::make_unique<PrintingInteraction>());
    // The desktop's program that opens documents (the guides of the Help
    // menu) notes each document it is given; the guides stand in the
    // program folder as they stand beside an installed program.
    const QString bin = userFile(QStringLiteral("bin"));
    QDir().mkpath(bin);
    documentLog_ = userFile(QStringLiteral("opened.txt"));
    QFile opener(bin + QStringLiteral("/xdg-open"));
    if (opener.open(QIODevice::WriteOnly)) {
        opener.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(documentLog_).toUtf8());
        opener.close();
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    }
    qputenv("PATH", (bin + QLatin1Char(':') + qEnvironmentVariable("PATH")).toLocal8Bit());
    const QDir installed = QFileInfo(QStringLiteral(CRV_PROGRAM)).dir();
    QDir().mkpath(homeFile(QStringLiteral("help")));
    for (const QString& guide : installed.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        QFile::copy(installed.filePath(guide), homeFile(guide));
    for (const QString& page : QDir(installed.filePath(QStringLiteral("help"))).entryList(QDir::Files))
        QFile::copy(installed.filePath(QStringLiteral("help/") + page), homeFile(QStringLiteral("help/") + page));
    // The sweep waits for what each command does itself; between the
    // steps of reaching it the program only takes the input.
    settleBefore_ = setInputSettleTime(2);
    clock_.start();
}

void CommandSweepTest::TearDown()
{
    catcher_.reset();
    setInputSettleTime(settleBefore_);
    RealInputTest::TearDown();
}

MDI1& CommandSweepTest::startWithTrip()
{
    const QString path = userFile(QStringLiteral("NORDSEE.DAT"));
    // The view the trip was saved with: the North Sea, its waypoints apart.
    MapView view;
    view.scale = 6000;
    view.offsetX = -5500;
    view.offsetY = -808;
    writeTrip(path, northSea(), QString(), QStringLiteral("Nordsee"), QString(), view);
    MDI1& f = startOnScreen(path);
    EXPECT_EQ(tripHeader.count, 6);
    return f;
}

std::vector<TripPoint> CommandSweepTest::northSea()
{
    return {{"Elbe 1", -8.1f, 54.0f, DestinationPoint}, {"Helgoland", -7.9f, 54.2f}, {"Terschelling", -5.0f, 53.6f},
            {"Texel", -4.5f, 53.2f},  {"Maas", -3.6f, 52.1f}, {"Hoek", -4.1f, 52.0f, DestinationPoint}};
}

void CommandSweepTest::clickTitleBar(const QString& window)
{
    QMdiSubWindow* sw = frame->subWindowOf(window);
    ASSERT_NE(sw, nullptr) << window.toStdString();
    const QRect label = titleBarButton(sw, QStyle::SC_TitleBarLabel);
    clickAt(sw, label.isValid() ? label.center() : QPoint(sw->width() / 2, 10));
    letRun(80);
}

void CommandSweepTest::clickInto(QWidget* w, QPoint at)
{
    clickAt(w, at);
    letRun(80);
}

std::vector<QMenu*> CommandSweepTest::menuChain(QAction* item) const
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

QString CommandSweepTest::menuOf(const QString& item) const
{
    QAction* a = frame->action(item);
    const std::vector<QMenu*> chain = a ? menuChain(a) : std::vector<QMenu*>{};
    return chain.empty() ? QString() : chain.front()->objectName();
}

void CommandSweepTest::closeMenus()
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

bool CommandSweepTest::openTo(QAction* item, const State& st, QString* lookText, bool* enabled)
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
        // double click's reach, so that the next opening of the same menu
        // need not wait out the double-click time.
        const QRect title = bar->actionGeometry(root->menuAction());
        titleSide_ = !titleSide_;
        clickAt(bar, QPoint(title.left() + title.width() * (titleSide_ ? 1 : 3) / 4, title.center().y()));
    } else {
        if (!st.openPopup) {
            *lookText = QStringLiteral("no popup here");
            return false;
        }
        st.openPopup();
        // The map lets a cancel of its popup swallow the next click of the
        // same gesture: a second right click opens it, after the window is
        // reached again.
        for (int again = 0; again < 2 && !waitUntil([root] { return root->isVisible(); }, 700); ++again) {
            if (again && st.reassert)
                st.reassert();
            st.openPopup();
        }
        // Where the popup opened: the map's "here".
        if (frame->mapWindow())
            popupAt_ = map().mapFromGlobal(QCursor::pos());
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

bool CommandSweepTest::chooseWithPointer(QAction* item, const State& st)
{
    QString t;
    bool e = false;
    const bool open = openTo(item, st, &t, &e) && e;
    if (open) {
        QMenu* holder = menuChain(item).back();
        clickAt(holder, holder->actionGeometry(item).center());
    }
    settleAfterCommand();
    closeMenus();
    return open;
}

// ---------------------------------------------------------------- the state in the table's terms

Facts CommandSweepTest::factsNow(const State& st) const
{
    Facts f;
    f.onTop = st.onTop;
    f.tool = st.tool;
    f.behindTool = frame->activeDocumentName();
    if (replacing_ || behind_) {
        // After a command that replaced the trip, or where another window
        // was brought in front of the state's, the window on top is the
        // one the user sees now.
        const QString active = frame->activeDocumentName();
        f.onTop = active == QLatin1String("frmTrpM")             ? OnTop::TripManager
                  : active == QLatin1String("insertTripManager") ? OnTop::InsertTripManager
                  : active == QLatin1String("frmFpM")            ? OnTop::Timetable
                  : active == QLatin1String("frmFuelC")          ? OnTop::Fuel
                                                                 : st.onTop == OnTop::ToolWindow ? OnTop::ToolWindow
                                                                                                 : OnTop::Map;
    }
    f.calc = st.calc;
    f.timetableFitsTrip = st.timetableFitsTrip;
    f.english = languageOffset != 0;
    f.trip = tripHeader.count;
    f.tripModified = tripHeader.modified != 0;
    f.tripLinked = !tripHeader.linkedPath.isEmpty();
    f.tripFile = QFileInfo(tripHeader.filePath).fileName();
    f.insertFile = QFileInfo(insertTripHeader.filePath).fileName();
    f.timetableFile = QFileInfo(timetableHeader.filePath).fileName();
    for (int i = 1; i <= tripHeader.count && size_t(i) < tripWaypoints.size(); ++i) {
        const TripWaypoint& w = tripWaypoints[size_t(i)];
        f.marked += w.selected ? 1 : 0;
        f.hiddenRows += w.hidden ? 1 : 0;
        for (int g = 0; g < 7; ++g)
            if (inKindGroup(g, w.kind))
                f.kindGroups.insert(g);
        f.ports += w.kind == DestinationPoint ? 1 : 0;
        for (float v : {w.fuelUsed, w.fuelStock, w.meFuel, w.aeFuel, w.portFuel, w.cumDist, w.portDist})
            f.resultsEmpty = f.resultsEmpty && v == 0;
        if (i == 1)
            f.firstIsPort = w.kind == DestinationPoint;
    }
    f.insertTrip = insertTripHeader.count;
    f.insertModified = insertTripHeader.modified != 0;
    for (int i = 1; i <= insertTripHeader.count && size_t(i) < insertTripWaypoints.size(); ++i) {
        const TripWaypoint& w = insertTripWaypoints[size_t(i)];
        f.insertMarked += w.selected ? 1 : 0;
        for (int g = 0; g < 7; ++g)
            if (inKindGroup(g, w.kind))
                f.insertKindGroups.insert(g);
    }
    f.clip = wpClipboardUBound + 1;
    // A selection counts where it names a waypoint of the trip.
    f.sel = selectionCount >= 1 && selection[1] >= 1 && selection[1] <= tripHeader.count ? selectionCount : 0;
    f.current = selectionCount > 0 ? selection[1] : 0;
    f.editSelectedOnly = mapView.editSelectedOnly != 0;
    for (int k = 1; k <= selectionCount && size_t(k) < selection.size(); ++k) {
        const int i = selection[size_t(k)];
        if (i >= 1 && i <= tripHeader.count && tripWaypoints[size_t(i)].selected)
            f.selectionMarked = true;
    }
    f.timetable = timetableHeader.count;
    f.fuel = fuelTableHeader.count;
    f.timetableLinked = !timetableHeader.linkedPath.isEmpty();
    auto* fp = qobject_cast<frmFpM*>(frame->childWindow(QStringLiteral("frmFpM")));
    f.timetableWindow = fp && fp->isVisible();
    if (fp)
        f.timetableView = fp->view() == TimetableView::DayList ? 'S' : fp->view() == TimetableView::Graphic ? 'G' : 'T';
    auto* fuel = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
    f.fuelWindow = fuel && fuel->isVisible();
    if (fuel)
        f.fuelView = fuel->view() == FuelView::Chart ? 'G' : 'T';
    auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("frmTrpM")));
    f.tripManager = tm != nullptr;
    if (st.onTop == OnTop::TripManager && tm)
        f.current = tm->currentRow();
    auto shown = [this](const char* window) {
        QWidget* w = frame->childWindow(QString::fromLatin1(window));
        return w && w->isVisible();
    };
    f.database = shown("frmDB");
    f.smallMap = shown("litmap");
    f.info = shown("frmInfo");
    f.calcWindow = shown("frmberech");
    f.trackValid = calcTrackValid != 0;
    f.circle = distCirclePoints.size() == 361;
    f.undo = !tripUndo().undoStack().isEmpty() && tripUndo().undoStack().top().aktion > 0;
    f.redo = !tripUndo().redoStack().isEmpty() && tripUndo().redoStack().top().aktion > 0;
    f.fpUndo = fpUndoFiles().count() >= 0;
    f.fpRedo = fpRedoFiles().count() >= 0;
    if (main* m = frame->mapWindow()) {
        f.marker = m->waypointMarker().has_value();
        f.mapUndo = m->getUndoRedoMapState(true);
        f.mapRedo = m->getUndoRedoMapState(false);
    }
    f.globe = flatMapView == 0;
    for (const char* kind : {"mKF", "mnuKartRelief", "mnuKartEarth", "mnuKartEarthSlow"})
        if (frame->action(QString::fromLatin1(kind))->isChecked())
            f.mapKind = QString::fromLatin1(kind);
    if (main* m = frame->mapWindow())
        f.wholeMap = showsWholeMap(mapView, m->size(), !f.globe);
    for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList())
        if (sw->isVisible() && sw->widget() && !MDI1::isToolWindowName(sw->widget()->objectName()))
            ++f.documents;
    // The current waypoint in the middle of the map (the flat map's pixel):
    // over the trip being inserted, the current row of its manager.
    if (main* m = frame->mapWindow(); m && !f.globe) {
        const QPoint middle(m->width() / 2, m->height() / 2);
        auto* insertManager = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("insertTripManager")));
        if (st.onTop == OnTop::InsertTripManager && insertManager) {
            const int row = insertManager->currentRow();
            if (row >= 1 && row <= insertTripHeader.count && size_t(row) < insertTripWaypoints.size()) {
                const TripWaypoint& w = insertTripWaypoints[size_t(row)];
                f.centred = (mapPixel(w.lon, w.lat) - middle).manhattanLength() <= 4;
            }
        } else if (f.current >= 1 && f.current <= tripHeader.count) {
            f.centred = (waypointPixel(f.current) - middle).manhattanLength() <= 4;
        }
    }
    auto pressed = [this](int b) { return frame->toolbarButton(b) && frame->toolbarButton(b)->isChecked(); };
    f.zoomTool = pressed(37);
    f.insertMode = pressed(53);
    f.plus = pressed(13);
    f.before = pressed(46);
    for (const char* item : kGeoNames)
        f.geoNamesTicked += frame->action(QString::fromLatin1(item))->isChecked() ? 1 : 0;
    f.measuring = measureMode != 0;
    // The ship type the trip carries, as the ship type file holds it.
    f.shipKnown = false;
    for (const ShipRecord& ship : readShipFile(homeFile(QStringLiteral("files/Ships.Fil"))))
        f.shipKnown = f.shipKnown
            || (ship.name == currentShip.name && ship.maxPower == currentShip.maxPower && ship.maxSpeed == currentShip.maxSpeed
                && ship.sfc == currentShip.sfc);
    f.recentTrip = !recentTrips.paths[0].trimmed().isEmpty();
    f.recentIsShown = f.recentTrip && QFileInfo(recentTrips.paths[0].trimmed()) == QFileInfo(tripHeader.filePath);
    f.recentTimetable = !recentTimetables.paths[0].trimmed().isEmpty();
    // The printouts' texts.
    auto shownNames = [](const std::vector<TripWaypoint>& w, int count) {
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

// ---------------------------------------------------------------- one pair

void CommandSweepTest::settleAfterCommand()
{
    letRun(10);
    waitUntil([this] { return !catcher_->busy(); });
    letRun(5);
}

CommandSweepTest::Outcome CommandSweepTest::outcomeSince(const Seen& shown, const Want& w, bool meantToAct)
{
    // A command may take effect later than the sweep looked (a timer of the
    // program, a machine under load): where it is meant to act and its
    // effect is not seen yet, the sweep looks again for a while.
    Outcome o;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        o.after = look(*frame, documentLog_);
        const std::vector<SeenDialog> more = catcher_->take();
        o.dialogs.insert(o.dialogs.end(), more.begin(), more.end());
        o.happened = changes(shown, o.after, &o.strong);
        o.strong = o.strong || !o.dialogs.empty();
        bool all = !w.does.all.empty();
        for (const Mark& m : w.does.all)
            all = all && (m.mayPass || seenMark(m, shown, o));
        if (!meantToAct || all || waited.elapsed() > 600)
            break;
        letRun(25);
        settleAfterCommand();
        closeMenus();
    }
    QStringList dialogs;
    for (const SeenDialog& d : o.dialogs)
        dialogs << QStringLiteral("%1 \"%2\"%3").arg(d.kind, d.title, d.text.isEmpty() ? QString() : QStringLiteral(" (") + d.text + QLatin1Char(')'));
    o.happened = dialogs + o.happened;
    for (const QString& s : catcher_->stuck())
        o.happened << QStringLiteral("\"%1\" did not close on Escape").arg(s);
    return o;
}

bool CommandSweepTest::seenMark(const Mark& m, const Seen& before, const Outcome& o) const
{
    const Seen& after = o.after;
    auto dialogOf = [&o](const char* kind, const QString& title) {
        for (const SeenDialog& d : o.dialogs)
            if (d.kind == QLatin1String(kind) && titleMatches(title, d.title))
                return true;
        return false;
    };
    auto asked = [&](const QString& what) {
        for (qsizetype i = before.asks.size(); i < after.asks.size(); ++i)
            if (after.asks[i] == what)
                return true;
        return false;
    };
    // A target the table names: what the command made of it.
    if (namesTarget(m))
        return targetMissed(m, before, after, popupAt_).isEmpty();
    switch (m.sign) {
    case Sign::Dialog: return dialogOf("dialog", m.arg);
    case Sign::Message: return dialogOf("message", m.arg);
    case Sign::AskFile: return asked(QStringLiteral("file:") + m.arg.trimmed()) || dialogOf("file", m.arg);
    case Sign::AskPrinter: return (asked(QStringLiteral("print:") + m.arg.trimmed()) || dialogOf("print", m.arg)) && printFault(m).isEmpty();
    case Sign::TripRows: return before.trip != after.trip || (before.results != after.results && calcRunning == 0);
    case Sign::InsertRows: return before.insertTrip != after.insertTrip;
    case Sign::Marks: return before.marks != after.marks;
    case Sign::InsertMarks: return before.insertMarks != after.insertMarks;
    case Sign::Clipboard: return before.clipboard != after.clipboard;
    case Sign::Selection: return before.selection != after.selection || before.trip != after.trip;
    case Sign::Tick: {
        const QStringList a = before.ticks.split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QStringList b = after.ticks.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& t : m.arg.split(QLatin1Char('|')))
            if (a.contains(t) != b.contains(t))
                return true;
        return false;
    }
    case Sign::Shown: return !before.shown.contains(m.arg) && after.shown.contains(m.arg);
    case Sign::Hidden: return before.shown.contains(m.arg) && !after.shown.contains(m.arg);
    case Sign::Front: return false;   // a target: above
    case Sign::Keyboard: return m.arg.split(QLatin1Char('|')).contains(after.focus);
    case Sign::MapView: return before.mapShown != after.mapShown;
    case Sign::MapMode: return before.mode != after.mode;
    case Sign::Timetable: return before.timetable != after.timetable;
    case Sign::Written: return before.files != after.files;
    case Sign::Arranged: return before.windows != after.windows;
    case Sign::Document:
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

QString CommandSweepTest::placeFile()
{
    // The working copy where the program made one, else the delivered file.
    const QString name = QStringLiteral("\\files\\") + placeDatabaseFileName();
    const QString working = programFile(name);
    return QFileInfo::exists(working) ? working : programFile(name.chopped(1));
}

bool CommandSweepTest::placeChangedOnDisk() const
{
    auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
    const int32_t place = db ? db->currentRowData(0) : 0;
    if (place < 1 || place > dbPlaceCount || size_t(place) >= dbPlaces.size())
        return false;
    // Read again only where it changed.
    const QString path = placeFile();
    const QFileInfo file(path);
    const QString stamp = QStringLiteral("%1 %2 %3").arg(path).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    if (stamp != placesStamp_) {
        placesOnDisk_ = {};
        try {
            RecordReader r(readWholeFile(path), path);
            placesOnDisk_ = readPlaceDatabase(r);
        } catch (...) {
        }
        placesStamp_ = stamp;
    }
    return place <= placesOnDisk_.count && size_t(place) < placesOnDisk_.elements.size()
        && !(placesOnDisk_.elements[size_t(place)] == dbPlaces[size_t(place)]);
}

void CommandSweepTest::printsInto(bool pair)
{
    pdf_ = pair ? userFile(QStringLiteral("print %1.pdf").arg(++prints_)) : QString();
    if (auto* answers = dynamic_cast<PrintingInteraction*>(&userInteraction()))
        answers->pdf = pdf_;
}

QString CommandSweepTest::printFault(const Mark& print) const
{
    const QString text = printedText().simplified();
    if (text.isEmpty())
        return QStringLiteral("nothing printed");
    for (const QString& s : print.shows)
        if (!text.contains(s.simplified()))
            return QStringLiteral("printed without \"%1\": \"%2 ...\"").arg(s, text.left(120));
    for (const QString& s : print.lacks)
        if (text.contains(s.simplified()))
            return QStringLiteral("printed \"%1\": \"%2 ...\"").arg(s, text.left(120));
    return {};
}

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

void CommandSweepTest::untilStill()
{
    Seen a = look(*frame, documentLog_);
    for (int i = 0; i < 20; ++i) {
        letRun(15);
        const Seen b = look(*frame, documentLog_);
        bool strong = false;
        if (changes(a, b, &strong).isEmpty())
            return;
        a = b;
    }
}

QString CommandSweepTest::judge(const State& st, const QString& command, const QString& lookText, const Want& w,
                                const Seen& before, const Outcome& o)
{
    if (!w.listed)
        return QStringLiteral("the table holds no row for it");
    const bool typed = lookText == QLatin1String("typed");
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
    if (!enabled) {
        if (o.strong)
            return QStringLiteral("%1, acted: %2").arg(typed ? QStringLiteral("meant to do nothing here") : QStringLiteral("shown ") + lookText, what);
        return {};
    }
    QStringList faults;
    if (!w.does.quiet.isEmpty()) {
        if (o.strong)
            faults << QStringLiteral("meant to do nothing here (%1)").arg(w.does.quiet);
    } else {
        QStringList missing;
        for (const Mark& m : w.does.all)
            if (!m.mayPass && !seenMark(m, before, o)) {
                const QString instead = targetMissed(m, before, o.after, popupAt_);
                missing << markText(m) + (instead.isEmpty() ? QString() : QStringLiteral(" (") + instead + QLatin1Char(')'));
            }
        if (!missing.isEmpty())
            faults << QStringLiteral("did not show %1").arg(missing.join(QStringLiteral(", ")));
        for (const Mark& m : w.does.all)
            if (m.sign == Sign::AskPrinter && !printFault(m).isEmpty())
                faults << printFault(m);
    }
    // A dialog or a message the table does not name: an error report, or
    // the wrong window.
    for (const SeenDialog& d : o.dialogs) {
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
    for (const QString& h : o.happened)
        if (h.endsWith(QLatin1String("did not close on Escape")))
            faults << h;
    if ((st.onTop == OnTop::Timetable || st.onTop == OnTop::Fuel || st.onTop == OnTop::InsertTripManager)
        && before.trip != o.after.trip && (isTripEdit(command) || command.startsWith(QLatin1String("pk"))))
        faults << QStringLiteral("acted on the trip behind the window on top");
    // The tool windows as their View items tick them.
    if (const QString tools = toolWindowFault(); !tools.isEmpty() && tools != toolFault_)
        faults << QStringLiteral("left the tool windows so: ") + tools;
    return faults.join(QStringLiteral("; "));
}

QString CommandSweepTest::toolWindowFault() const
{
    QStringList faults;
    const std::pair<const char*, const char*> tools[] = {
        {"mnuViewDB", "frmDB"}, {"mnuViewLitmap", "litmap"}, {"mnuViewInfo", "frmInfo"}, {"mnuViewBerstat", "frmberech"}};
    const QList<QMdiSubWindow*> stack = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    for (const auto& [item, window] : tools) {
        if (!frame->action(QString::fromLatin1(item))->isChecked())
            continue;
        QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(window));
        if (!sw || !sw->isVisible() || sw->isMinimized()) {
            faults << QStringLiteral("%1 is ticked but not shown").arg(QString::fromLatin1(item));
            continue;
        }
        // No document window stacked above it covers it.
        QRegion seen(sw->geometry());
        for (qsizetype k = stack.indexOf(sw) + 1; k >= 1 && k < stack.size(); ++k)
            if (stack[k]->isVisible() && stack[k]->widget() && !MDI1::isToolWindowName(stack[k]->widget()->objectName()))
                seen -= stack[k]->geometry();
        if (seen.isEmpty())
            faults << QStringLiteral("%1 is ticked but a document window covers it").arg(QString::fromLatin1(item));
    }
    return faults.join(QStringLiteral("; "));
}

void CommandSweepTest::record(const State& st, SweepRow row)
{
    const KnownFault* known = knownFault(st.name, row.surface + QLatin1Char(' ') + row.command, row.fault);
    if (!row.fault.isEmpty() && known) {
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
    rows_.push_back(std::move(row));
}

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
            && QApplication::widgetAt(map().mapToGlobal(waypointPixel(i))) == &map();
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
        chooseMenuItem(QString::fromLatin1(item));
        behind_ = waitUntil([this, window] { return frame->activeDocumentName() == QLatin1String(window); });
        untilStill();
        return;
    }
}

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
        // the next pairs are judged on it as it stands.
        closeMenus();
        untilStill();
        return;
    }
    Seen now = look(*frame, documentLog_);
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
    if (now.trip != before.trip) {
        // The Edit menu's undo, as often as the command recorded; where the
        // window on top keeps no history of the trip, on the map.
        QAction* undo = frame->action(QStringLiteral("mnuBearbRück"));
        for (int i = 0; i < 3 && look(*frame, documentLog_).trip != before.trip; ++i) {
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
    if ((marked.marks != before.marks && !before.marks.contains(QLatin1Char('1')))
        || (marked.insertMarks != before.insertMarks && !before.insertMarks.contains(QLatin1Char('1')))) {
        // Marks are cleared where they are shown: in the window on top, else
        // in the trip manager.
        // where it is greyed, with the popup's item of the window that shows
        // the marks.
        QAction* clear = frame->action(QStringLiteral("mnuBearbAllnot"));
        if (!chooseWithPointer(clear, st)) {
            const bool inserted = marked.insertMarks != before.insertMarks;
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
    if (now.insertTrip != before.insertTrip || now.insertMarks != before.insertMarks)
        notBroughtBack(st, command, QStringLiteral("the trip being inserted could not be brought back"));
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
            if (look(*frame, documentLog_).mapShown != before.mapShown)
                notBroughtBack(st, command, QStringLiteral("the map's view could not be taken back"));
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
    toolFault_ = toolWindowFault();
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
    sweepList_.clear();
    for (const auto* v : {&items, &last, &popupItems})
        for (QAction* a : *v)
            sweepList_.insert(a);
    // The keys first, right after the state was reached: as a user types
    // them, without their menu opened before.
    for (QAction* a : typed)
        sweepKey(st, a, true);
    for (QAction* a : items)
        sweepItem(st, a, QStringLiteral("menu"));
    for (QAction* a : popupItems)
        sweepItem(st, a, QStringLiteral("popup"));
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
            sweepButton(st, b);
    for (QAction* a : keyed)
        sweepKey(st, a, false);
    replacing_ = true;
    // The keys that replace the trip (Ctrl+N), typed in the state as it
    // stands, among the last pairs: after them the state is another one.
    for (QAction* a : typed)
        if (replacesTrip(a->objectName()))
            sweepKey(st, a, true, true);
    if (buttonPicked(2))
        sweepButton(st, 2);
    for (QAction* a : last)
        sweepItem(st, a, QStringLiteral("menu"));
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

// ---------------------------------------------------------------- the window states

void CommandSweepTest::clickRowNumber(frmTrpM& tm, int row)
{
    QHeaderView* h = tm.grid()->verticalHeader();
    clickAt(h->viewport(), QPoint(h->width() / 2, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2));
}

State CommandSweepTest::insertTripManagerState(const QString& file)
{
    auto insertFrom = [this, file] {
        scripted().push(file);
        choose(QStringLiteral("mnuBearbEinfD"));
        EXPECT_TRUE(waitUntil([this] {
            return frame->activeDocumentName() == QLatin1String("insertTripManager") && modalTitle().isEmpty();
        }));
        letRun(150);
    };
    insertFrom();
    State st = documentState(QStringLiteral("insert-from trip manager"), OnTop::InsertTripManager, QStringLiteral("mnufenst2"),
                             QStringLiteral("insertTripManager"));
    st.rebuild = [this, insertFrom] {
        // Its manager in front, the changed trip given up without saving:
        // the question its manager asks as it closes is answered No, while
        // the insertion is under way, however long a loaded machine takes.
        chooseMenuItem(QStringLiteral("mnufenst2"));
        auto underWay = std::make_shared<bool>(true);
        whenModal([underWay](QWidget* w) { return *underWay && qobject_cast<frmAbf*>(w) != nullptr; },
                  [](QWidget* w) {
                      QPushButton* no = static_cast<frmAbf*>(w)->cmdF[1];
                      clickAt(no, no->rect().center());
                  },
                  60000);
        insertFrom();
        *underWay = false;
    };
    return st;
}

frmTrpM& CommandSweepTest::openTripManagerByMenu()
{
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    EXPECT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("frmTrpM"); }));
    auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("frmTrpM")));
    if (!tm)
        std::abort();
    letRun(100);
    return *tm;
}

State CommandSweepTest::mapState()
{
    State st;
    st.name = QStringLiteral("map");
    st.onTop = OnTop::Map;
    // Fenster > Karte, then a click on the current waypoint gives the map
    // the keyboard.
    st.reassert = [this] {
        if (frame->activeDocumentName() != QLatin1String("main"))
            chooseMenuItem(QStringLiteral("mnuFenstK"));
        if (selectionCount >= 1 && !map().hasFocus() && flatMapView != 0)
            clickInto(&map(), waypointPixel(selection[1]));
        else if (!map().hasFocus())
            clickTitleBar(QStringLiteral("main"));
    };
    st.popupRoot = QStringLiteral("pk");
    st.openPopup = [this] { openPopupAt(&map(), openSeaOnMap()); };
    return st;
}

State CommandSweepTest::plainMapState(const QString& name)
{
    State st = mapState();
    st.name = name;
    st.reassert = [this] {
        if (frame->activeDocumentName() != QLatin1String("main"))
            chooseMenuItem(QStringLiteral("mnuFenstK"));
        if (!map().hasFocus())
            clickTitleBar(QStringLiteral("main"));
    };
    st.openPopup = [this] { openPopupAt(&map(), QPoint(map().width() / 2, map().height() / 3)); };
    return st;
}

State CommandSweepTest::documentState(const QString& name, OnTop onTop, const QString& windowItem, const QString& window)
{
    State st;
    st.name = name;
    st.onTop = onTop;
    // Its Window menu item brings it in front again; where it stands in
    // front without the keyboard, a click on its title bar gives it that.
    st.reassert = [this, windowItem, window] {
        if (frame->activeDocumentName() != window)
            chooseMenuItem(windowItem);
        if (look(*frame, documentLog_).focus != window)
            clickTitleBar(window);
    };
    const bool table = onTop == OnTop::Timetable || onTop == OnTop::Fuel;
    st.popupRoot = table ? QStringLiteral("pk1") : QStringLiteral("pk");
    st.openPopup = table ? gridPopup(window) : tripManagerPopup(window);
    return st;
}

State CommandSweepTest::tripManagerState()
{
    return documentState(QStringLiteral("trip manager"), OnTop::TripManager, QStringLiteral("mnuFenst1"), QStringLiteral("frmTrpM"));
}

// A point of the map that the user sees, away from the waypoints and from
// the map's scrolling border: open sea north of the islands while the map
// shows it, else the first such point of the window (an arrangement may
// have made the map smaller or put a window over that part).
QPoint CommandSweepTest::openSeaOnMap()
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

namespace {

// A point of a widget that the user sees (no window over it), near `at`
// where that one is covered.
QPoint seenPointOf(QWidget* w, QPoint at)
{
    auto seen = [w](QPoint p) {
        QWidget* under = QApplication::widgetAt(w->mapToGlobal(p));
        return under && (under == w || w->isAncestorOf(under));
    };
    if (seen(at))
        return at;
    for (int y = at.y() % 20 + 4; y < w->height() - 4; y += 20)
        for (int x = 10; x < w->width() - 10; x += 30)
            if (seen(QPoint(x, y)))
                return QPoint(x, y);
    return at;
}

}  // namespace

std::function<void()> CommandSweepTest::tripManagerPopup(const QString& window)
{
    return [this, window] {
        auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(window));
        if (!tm)
            return;
        // On the current row, so that opening the popup moves nothing.
        QTableView* g = tm->grid();
        const int row = g->currentIndex().isValid() ? g->currentIndex().row() : 1;
        openPopupAt(g->viewport(), seenPointOf(g->viewport(), g->visualRect(g->model()->index(row, 3)).center()));
    };
}

std::function<void()> CommandSweepTest::gridPopup(const QString& window)
{
    return [this, window] {
        FlexGridView* g = nullptr;
        if (auto* w = qobject_cast<frmFpM*>(frame->childWindow(window)))
            g = w->grid();
        else if (auto* w = qobject_cast<frmFuelC*>(frame->childWindow(window)))
            g = w->grid();
        if (g)
            openPopupAt(g->viewport(), seenPointOf(g->viewport(), g->viewport()->rect().center()));
    };
}

void CommandSweepTest::choose(const QString& item)
{
    State none;
    choosePopupItem(none, item);
}

void CommandSweepTest::choosePopupItem(const State& st, const QString& item)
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

State CommandSweepTest::timetableState(const QString& name)
{
    return documentState(name, OnTop::Timetable, QStringLiteral("mnufenst3"), QStringLiteral("frmFpM"));
}

State CommandSweepTest::fuelState(const QString& name)
{
    return documentState(name, OnTop::Fuel, QStringLiteral("mnuFenst4"), QStringLiteral("frmFuelC"));
}

State CommandSweepTest::toolState(const QString& name, const QString& window, const std::function<void()>& clickIntoIt)
{
    State st;
    st.name = name;
    st.onTop = OnTop::ToolWindow;
    st.tool = window;
    st.reassert = clickIntoIt;
    st.lost = [this, window] {
        QWidget* w = frame->childWindow(window);
        return !w || !w->isVisible();
    };
    return st;
}

}  // namespace crvtest
