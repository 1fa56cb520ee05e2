/*
 * Carries out edit menu commands that work on marked waypoints through a trip manager window. The
 * three save commands share one path, which puts a trip manager in front when the map is on top
 * and then passes it the code for the kind of save. Selecting by kind clears the old marks, sets
 * those of one group directly in the trip's waypoints and then has the manager refresh its table.
 */
#include "frame/ui/edit_select_commands.h"

#include "core/change_notifier.h"
#include "core/program_windows.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/toolbar_buttons.h"
#include "frame/ui/edit_menu_commands.h"
#include "frame/ui/trip_manager_windows.h"
#include "trip/edit_menu_state.h"
#include "tripmanager/trip_cell_edit.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_manager_hooks.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace crv {

namespace {

const QString kTripManagerWindow = QStringLiteral("frmTrpM");
const QString kInsertTripManagerWindow = QStringLiteral("insertTripManager");

void saveMarkedStretch(MDI1& f, TripManagerCommand code, const QString& item)
{
    // Over the map, and over a tool window clicked into, a trip manager is
    // brought to the front to save its marked waypoints.
    if (f.activeWindowKind() == ActiveWindowKind::Map) {
        // The main trip manager wins when both are loaded; with neither loaded the name stays
        // empty and the command ends below.
        const QString window = isFormLoaded(kTripManagerWindow) ? kTripManagerWindow
                               : isFormLoaded(kInsertTripManagerWindow) ? kInsertTripManagerWindow
                                                                  : QString();
        QMdiSubWindow* sw = window.isEmpty() ? nullptr : f.subWindowOf(window);
        if (!sw)
            return;
        // Has to come before activeTripManager is asked below, which would otherwise still find
        // the map on top.
        f.mdiArea()->setActiveSubWindow(sw);
    }
    // Only a trip manager saves its marked waypoints.
    if (frmTrpM* tm = activeTripManager(f)) {
        // The save is plugged in through this seam; while it is empty the user is told that the
        // chosen menu item is not available.
        if (tripManagerSeams().saveMarkedStretch)
            tm->tmMdi(code);
        else
            f.reportNotAvailable(item);
    }
    f.tlbC();
}

}  // namespace

void saveMarkedAs(MDI1& f)
{
    saveMarkedStretch(f, TripManagerCommand::SaveMarkedAsTrip, QStringLiteral("mnuBearbSaveAs"));
}

void saveMarkedAsPortApproach(MDI1& f)
{
    saveMarkedStretch(f, TripManagerCommand::SaveMarkedAsPortApproach, QStringLiteral("mnuBearbSavePort"));
}

void saveMarkedAsPassage(MDI1& f)
{
    saveMarkedStretch(f, TripManagerCommand::SaveMarkedAsPassage, QStringLiteral("mnuBearbSavePassage"));
}

void selectWaypointsOfKind(MDI1& f, int index)
{
    // If the insert-from manager is active but its object is not found, control falls through to
    // the window check further down, which ends the command.
    if (f.activeDocumentName() == kInsertTripManagerWindow) {
        if (auto* tm = programObjectAs<frmTrpM>(kInsertTripManagerWindow)) {
            tm->tmMdi(TripManagerCommand::UnmarkAll);
            const TripEditTarget target = insertTripTarget();
            markWaypointsOfKindGroup(target.header, target.waypoints, index);
            // The marks were written past the manager, so it has to refresh and count them again.
            tm->tabRefr(false, true);
            f.tlbC();
            return;
        }
    }
    if (f.activeDocumentName() == QLatin1String("main") && !isFormLoaded(kTripManagerWindow))
        f.taskCom(ShowTripManager, 0);
    auto* tm = programObjectAs<frmTrpM>(kTripManagerWindow);
    // Read again, because showing the manager may have changed the active window. Map and main
    // manager both pass; any other window ends the command with the marks untouched.
    const QString active = f.activeDocumentName();
    if (!tm || (active != QLatin1String("main") && active != kTripManagerWindow))
        return;
    tm->tmMdi(TripManagerCommand::UnmarkAll);
    markWaypointsOfKindGroup(tripHeader, tripWaypoints, index);
    // Setting marks directly in the waypoints does not go through the manager, so the change is
    // announced here.
    emit changeNotifier().selectionChanged();
    tm->tabRefr(false, true);
    tm->redrawMapMarks();
    f.tlbC();
}

void installEditSelectCommands(MDI1& frame)
{
    MDI1* f = &frame;
    frame.setMenuHandler(QStringLiteral("mnuBearbSaveAs"), [f] { saveMarkedAs(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbSavePort"), [f] { saveMarkedAsPortApproach(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbSavePassage"), [f] { saveMarkedAsPassage(*f); });
    for (int g = 0; g < waypointKindGroupCount; ++g)
        frame.setMenuHandler(QStringLiteral("mnuBearbSelectI(%1)").arg(g), [f, g] { selectWaypointsOfKind(*f, g); });
    // The select submenu offers the groups the trip holds.
    QObject::connect(frame.menu(QStringLiteral("mnuBearbselect")), &QMenu::aboutToShow, &frame,
                     [f] { updateSelectMenu(*f); });
}

}  // namespace crv
