/*
 * Leads from the frame's commands and the trip manager windows to the trip dialogs, by filling the
 * command table, the dialogs' hooks and the trip manager's seams with lambdas.
 * installTripDialogCommands puts them in place and they keep the frame's plain address, so the
 * frame must outlive their use. The save of a marked stretch and the save of a whole trip as a
 * route meet in saveMarkedStretch, both with the hooks built by stretchHooksFor.
 */
#include "frame/ui/trip_dialog_wiring.h"

#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "core/strings.h"
#include "dialogs/marked_stretch.h"
#include "dialogs/points_between.h"
#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmGps.h"
#include "dialogs/ui/frmMwpE.h"
#include "map/ui/map_window.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "trip/trip_frame.h"
#include "trip/trip_peers.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_manager_hooks.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>

namespace crv {

StretchSaveHooks stretchHooksFor(MDI1& f, frmTrpM& tm)
{
    // QPointer turns null when its object is destroyed, so a hook that runs after the window or
    // the frame has closed finds null instead of a dangling address.
    QPointer<frmTrpM> window(&tm);
    QPointer<MDI1> frame(&f);
    StretchSaveHooks hooks;
    hooks.editProperties = [frame] { runPropertiesDialog(frame.data()); };
    hooks.nothingMarked = [frame] {
        if (!frame)
            return;
        for (int button : {19, 20, 18})
            if (QAction* b = frame->toolbarButton(button))
                b->setEnabled(false);
    };
    hooks.marksChanged = [window] {
        if (window)
            window->tabRefr(false, true);
    };
    hooks.routeFileWritten = [] { tripPeers().refreshDatabaseLists(); };
    return hooks;
}

namespace {


// A trip that lies in a route folder is saved as that route: all its
// waypoints marked and saved as a passage (25) or port approach (24).
bool saveTripAsRoute(MDI1& f, int folderSetting)
{
    if (!isFormLoaded(QStringLiteral("frmTrpM")))
        f.taskCom(ShowTripManager, 0);
    // Looked up anew after the command above, which may have had to create the window; without one
    // nothing can be marked and the save reports false.
    auto* tm = programObjectAs<frmTrpM>(QStringLiteral("frmTrpM"));
    if (!tm)
        return false;
    if (QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmTrpM")))
        f.mdiArea()->setActiveSubWindow(sw);
    tm->markAll();
    const bool written = saveMarkedStretch(
        folderSetting == 25 ? StretchSaveMode::Passage : StretchSaveMode::PortApproach, false, stretchHooksFor(f, *tm));
    // The marks go whether or not the file was written; only the result kept in `written` tells
    // the caller which it was.
    tm->unmarkAll();
    f.tlbC();
    return written;
}

}  // namespace

void installTripDialogCommands(MDI1& frame)
{
    MDI1* f = &frame;
    frame.commands.install(Command::PropertiesDialog, [f] { runPropertiesDialog(f); });
    PropertiesDialogHooks& props = propertiesDialogHooks();
    props.context = [] {
        PropertiesContext c;
        c.insertTripManagerLoaded = isFormLoaded(QStringLiteral("insertTripManager"));
        c.timetableWindowLoaded = isFormLoaded(QStringLiteral("frmFpM"));
        return c;
    };
    // "Häfen" of the timetable's properties: the ports of its legs.
    props.timetablePorts = [] {
        QStringList ports;
        // Legs count from 1, so entry 0 is passed over. The second bound guards a vector shorter
        // than the header says: with a count of 3 and a vector of size 3, entries 1 and 2 are
        // read. A count of 0 gives an empty list.
        for (int i = 1; i <= timetableHeader.count && size_t(i) < timetableLegs.size(); ++i)
            ports << timetableLegs[size_t(i)].portName;
        return ports;
    };
    // The options dialog's units page comes with the options dialog.
    props.unitsPage = [f] { f->commands.run(Command::OptionsDialog); };

    frame.commands.install(Command::PointsBetweenDialog, [f] { runPointsBetweenDialog(f); });
    pointsBetweenHooks().endMapDrag = [f] {
        if (main* map = f->mapWindow())
            map->taskCom(MapTaskRightPress);
    };

    // GPS fixes become the trip being inserted, shown in its trip manager.
    frame.commands.install(Command::ImportGpsData, [f] {
        // An import that reports false ends here, before any window is opened or given a new
        // caption.
        if (!runGpsImportDialog(f))
            return;
        if (!isFormLoaded(QStringLiteral("frmTrpM")))
            f->taskCom(ShowTripManager, 0);
        tripFrame().showInsertTripManager();
        tripFrame().setInsertTripManagerCaption(resText(1400));
        f->tlbC();
    });

    tripManagerSeams().saveMarkedStretch = [f](frmTrpM& tm, int mode) {
        // The mode arrives as a plain number and is held to 0 to 2 before the cast: -1 becomes 0
        // and 5 becomes 2.
        saveMarkedStretch(StretchSaveMode(std::clamp(mode, 0, 2)), tm.isInsertFromView(), stretchHooksFor(*f, tm));
    };
    tripPeers().handlers.saveWholeTripAsRoute = [f](int folderSetting) { return saveTripAsRoute(*f, folderSetting); };
}

}  // namespace crv
