#include "frame/ui/edit_menu_commands.h"

#include "core/change_notifier.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/toolbar_buttons.h"
#include "frame/ui/trip_manager_windows.h"
#include "map/ui/map_window.h"
#include "trip/edit_menu_state.h"
#include "tripmanager/trip_cell_edit.h"
#include "tripmanager/trip_edit_commands.h"
#include "tripmanager/trip_manager_command.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <algorithm>
#include <array>

namespace crv {

namespace {

const QString kTripManager = QStringLiteral("frmTrpM");
const QString kInsertTripManager = QStringLiteral("insertTripManager");

bool isTripManagerName(const QString& name) { return name == kTripManager || name == kInsertTripManager; }

void setEnabled(MDI1& f, const QString& item, bool on)
{
    if (QAction* a = f.action(item))
        a->setEnabled(on);
}

bool isEnabled(const MDI1& f, const QString& item)
{
    const QAction* a = f.action(item);
    return a && a->isEnabled();
}

bool buttonEnabled(const MDI1& f, int button)
{
    const QAction* b = f.toolbarButton(button);
    return b && b->isEnabled();
}

QString indexed(const char* item, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(item)).arg(i); }

EditMenuInputs editMenuInputs(const MDI1& f)
{
    EditMenuInputs in;
    // By the window on top as the toolbar tells it: a tool window clicked
    // into counts as the map, whatever document stands behind it.
    switch (f.activeWindowKind()) {
    case ActiveWindowKind::TripManager:
    case ActiveWindowKind::InsertTripManager:
        in.window = EditMenuWindow::TripManager;
        if (QWidget* tm = activeTripManager(f))
            if (auto* editor = tm->findChild<QWidget*>(QStringLiteral("txtEd")))
                in.cellEditing = editor->isVisibleTo(tm);
        break;
    case ActiveWindowKind::Timetable:
    case ActiveWindowKind::Fuel: in.window = EditMenuWindow::Table; break;
    case ActiveWindowKind::Map: break;
    }
    const main* map = f.mapWindow();
    in.markerVisible = map && map->waypointMarker().has_value();
    in.tripOpen = tripHeader.count >= 0;
    in.editSelectedOnly = mapView.editSelectedOnly != 0;
    in.selectionMarked = selectionMarked();
    // The marks of the trip the marking commands act on: the inserted
    // trip's while its manager is active, else the main trip's.
    in.tripMarked = anyWaypointMarked(f.activeWindowKind() == ActiveWindowKind::InsertTripManager ? 2 : 1);
    in.waypoints = (f.activeWindowKind() == ActiveWindowKind::InsertTripManager ? insertTripHeader : tripHeader).count >= 1;
    in.calculating = calcRunning != 0;
    in.deleteButton = buttonEnabled(f, 18);
    in.cutButton = buttonEnabled(f, 19);
    in.copyButton = buttonEnabled(f, 20);
    in.pasteButton = buttonEnabled(f, 21);
    in.reverseButton = buttonEnabled(f, 23);
    in.undoButton = buttonEnabled(f, 26);
    in.redoButton = buttonEnabled(f, 27);
    in.insertButton = buttonEnabled(f, 50);
    in.databaseButton = buttonEnabled(f, 51);
    in.betweenButton = buttonEnabled(f, 52);
    in.mapInsertButton = buttonEnabled(f, 53);
    return in;
}

// The trip the marking commands act on: the insert-from trip while its
// manager is active, else the main trip.
TripEditTarget activeTarget(const MDI1& f)
{
    return f.activeWindowKind() == ActiveWindowKind::InsertTripManager ? insertTripTarget() : mainTripTarget();
}

// Sets every mark of the target's waypoints 1 .. count; the windows showing
// them follow.
void setAllMarks(const TripEditTarget& target, bool on)
{
    const int count = editableCount(target);
    for (int i = 1; i <= count; ++i)
        target.waypoints[std::size_t(i)].selected = on;
    if (target.mainTrip && count > 0) {
        emit changeNotifier().tripRowsChanged(1, count);
        emit changeNotifier().selectionChanged();
    }
}

// True when the menu holds an item that can be chosen: shown, enabled and
// no separator.
bool offersSomething(const QMenu* menu)
{
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible() && a->isEnabled())
            return true;
    return false;
}

}  // namespace

void greySubmenusWithNothingToOffer(QMenu* menu)
{
    if (!menu)
        return;
    const std::array<EditMenuItem, 22>& ruled = editMenuItems();
    for (QAction* a : menu->actions()) {
        QMenu* sub = a->menu();
        if (!sub)
            continue;
        greySubmenusWithNothingToOffer(sub);
        // A submenu the rules leave alone is there exactly when it offers
        // something; one the rules enable still needs an item to offer.
        const bool hasRule = std::any_of(ruled.begin(), ruled.end(), [a](const EditMenuItem& item) {
            return a->objectName() == QString::fromUtf8(item.name);
        });
        a->setEnabled((!hasRule || a->isEnabled()) && offersSomething(sub));
    }
}

void updateSelectMenu(MDI1& f)
{
    const TripEditTarget target = activeTarget(f);
    for (int g = 0; g < waypointKindGroupCount; ++g)
        setEnabled(f, indexed("mnuBearbSelectI", g), hasWaypointOfKindGroup(target.header, target.waypoints, g));
}

void updateEditMenu(MDI1& f)
{
    EditMenuStates states;
    for (const EditMenuItem& item : editMenuItems())
        states.*item.state = isEnabled(f, QString::fromUtf8(item.name));
    states = updatedEditMenuStates(states, editMenuInputs(f));
    for (const EditMenuItem& item : editMenuItems())
        setEnabled(f, QString::fromUtf8(item.name), states.*item.state);
    if (states.selectByKind)
        updateDeleteByKindMenu(f);
    greySubmenusWithNothingToOffer(f.menu(QStringLiteral("mnuBearb")));
}

void updateDeleteByKindMenu(MDI1& f)
{
    setEnabled(f, QStringLiteral("mnuBearbselect"), true);
    f.commands.run(Command::UpdateSelectMenu);
    for (int g = 0; g < waypointKindGroupCount; ++g)
        setEnabled(f, indexed("mnuBearbDelDefI", g), isEnabled(f, indexed("mnuBearbSelectI", g)));
}

void selectAllWaypoints(MDI1& f)
{
    if (!isFormLoaded(kTripManager))
        f.taskCom(ShowTripManager, 0);
    // The trip manager marks its rows itself: its count of marked rows, the
    // marking mode and the commands on marked rows follow. Over the map the
    // trip's own manager marks the trip.
    frmTrpM* tm = activeTripManager(f);
    if (!tm)
        tm = programObjectAs<frmTrpM>(kTripManager);
    if (tm)
        tm->tmMdi(TripManagerCommand::MarkAll);
    else
        setAllMarks(activeTarget(f), true);
    f.tlbC();
}

void clearMainTripMarks(MDI1& f)
{
    setAllMarks(mainTripTarget(), false);
    // The trip manager counts the marks again.
    if (auto* tm = programObjectAs<frmTrpM>(kTripManager))
        tm->tabRefr(false, true);
    if (main* map = f.mapWindow())
        map->detail(0);
    if (QAction* plus = f.toolbarButton(13))
        plus->setChecked(true);
    if (QAction* minus = f.toolbarButton(14))
        minus->setChecked(false);
    f.tlbC();
}

void clearWaypointMarks(MDI1& f)
{
    const QString active = f.activeDocumentName();
    if (isTripManagerName(active)) {
        setAllMarks(activeTarget(f), false);
    } else if (active == QLatin1String("main")) {
        clearMainTripMarks(f);
        return;
    }
    f.tlbC();
}

void deleteWaypointsOfKind(MDI1& f, int group)
{
    if (group < 0 || group >= waypointKindGroupCount)
        return;
    if (!isFormLoaded(kTripManager))
        f.taskCom(ShowTripManager, 0);
    const bool insertTrip = f.activeDocumentName() == kInsertTripManager && isFormLoaded(kInsertTripManager);
    if (!insertTrip)
        if (QMdiSubWindow* sw = f.subWindowOf(kTripManager))
            f.mdiArea()->setActiveSubWindow(sw);
    const TripEditTarget target = insertTrip ? insertTripTarget() : mainTripTarget();
    // The trip manager's delete removes the marked rows as one undoable
    // deletion and keeps its current row and the map's marker in the trip.
    if (markWaypointsOfKindGroup(target.header, target.waypoints, group) > 0)
        if (auto* tm = programObjectAs<frmTrpM>(insertTrip ? kInsertTripManager : kTripManager))
            tm->tmMdi(TripManagerCommand::DeleteMarked);
    setAllMarks(target, false);
    f.tlbC();
}

void insertFromDatabase(MDI1& f)
{
    const QAction* shown = f.action(QStringLiteral("mnuViewDB"));
    if (shown && shown->isChecked()) {
        if (QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmDB")))
            f.mdiArea()->setActiveSubWindow(sw);
        else if (QWidget* db = f.childWindow(QStringLiteral("frmDB")))
            db->activateWindow();
    } else {
        f.taskCom(ToggleDatabase, 0);
    }
}

void insertFromGpsData(MDI1& f)
{
    // The GPS import window reports itself as not available until it exists.
    f.commands.run(Command::ImportGpsData);
}

void installEditMenuCommands(MDI1& frame)
{
    MDI1* f = &frame;
    frame.commands.install(Command::PrepareEditMenu, [f] { updateEditMenu(*f); });
    frame.commands.install(Command::UpdateSelectMenu, [f] { updateSelectMenu(*f); });
    QObject::connect(frame.menu(QStringLiteral("mnuBearbDelDef")), &QMenu::aboutToShow, &frame,
                     [f] { updateDeleteByKindMenu(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbAll"), [f] { selectAllWaypoints(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbAllnot"), [f] { clearWaypointMarks(*f); });
    for (int g = 0; g < waypointKindGroupCount; ++g)
        frame.setMenuHandler(indexed("mnuBearbDelDefI", g), [f, g] { deleteWaypointsOfKind(*f, g); });
    // The menu's reverse does what the toolbar's reverse button does.
    frame.setMenuHandler(QStringLiteral("mnuBearbInv"), [f] { f->commands.run(Command::ReverseClipboard); });
    frame.setMenuHandler(QStringLiteral("mnuBearbEinfDB"), [f] { insertFromDatabase(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbeGPS"), [f] { insertFromGpsData(*f); });
}

}  // namespace crv
