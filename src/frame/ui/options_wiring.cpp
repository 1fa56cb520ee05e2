/*
 * Connects the options dialog with the frame in both directions. The hooks are what the dialog
 * calls while it runs, to save settings, redraw or block windows; the installed command builds a
 * request from the frame's tags, runs the dialog and copies the results back into the tags. The
 * hooks are held outside the frame and can outlive it, so each lambda that needs the frame holds a
 * QPointer and tests it first.
 */
#include "frame/ui/options_wiring.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "dialogs/properties_layout.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "settings/ui/frmOption.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QPointer>

namespace crv {

namespace {

// The tab the full mode opens on: the waypoint settings 0, the map 1.
int startTabOf(OptionsPage page)
{
    return page == OptionsPage::Map ? int(OptionsTab::Map) : int(OptionsTab::General);
}

OptionsUnitsTarget unitsTargetOf(OptionsUnitsOf of)
{
    switch (of) {
    case OptionsUnitsOf::Trip: return OptionsUnitsTarget::Trip;
    case OptionsUnitsOf::InsertTrip: return OptionsUnitsTarget::InsertTrip;
    case OptionsUnitsOf::None: break;
    }
    return OptionsUnitsTarget::None;
}

}  // namespace

void installOptionsDialog(MDI1& frame)
{
    QPointer<MDI1> f(&frame);
    OptionsDialogHooks& h = optionsDialogHooks();
    h.saveSettings = [f] { if (f) f->taskCom(int(FrameTask::SaveSettings), 0); };
    h.saveStandardSettings = [f] { if (f) f->taskCom(int(FrameTask::SaveStandardSettings), 0); };
    h.applyLanguage = [f] { if (f) f->taskCom(int(FrameTask::ApplyLanguage), 0); };
    h.refreshTripManager = [](OptionsUnitsTarget target) {
        // Any target other than InsertTrip, None included, refreshes the main trip's window.
        const TripGridRole role =
            target == OptionsUnitsTarget::InsertTrip ? TripGridRole::InsertFromTrip : TripGridRole::MainTrip;
        if (auto* tm = programObjectAs<frmTrpM>(frmTrpM::windowName(role)))
            tm->tabRefr(false, true);
    };
    h.renewOverviewPicture = [f] { if (f) f->commands.run(Command::RenewSmallMapWorld); };
    h.redrawMap = [f] { if (f) f->kartN(false, true); };
    h.enableMainWindows = [f](bool on) {
        if (!f)
            return;
        if (main* map = f->mapWindow())
            map->setEnabled(on);
        QAction* small = f->action(WindowName::viewSmallMapItem);
        // Disabling always goes through, but enabling needs the menu item to be ticked, so an
        // overview map that is switched off stays disabled. A window that does not exist casts to
        // null and is skipped.
        if (QWidget* litmapWindow = qobject_cast<QWidget*>(programObject(WindowName::smallMap));
            litmapWindow && (!on || (small && small->isChecked())))
            litmapWindow->setEnabled(on);
    };
    h.raiseMainWindow = [f] {
        if (f) {
            f->raise();
            f->activateWindow();
        }
    };
    h.clearMapSelection = [f] {
        // The count is global and is reset even when the frame is gone; only the repaint needs the
        // map.
        selectionCount = 0;
        if (f)
            if (main* map = f->mapWindow())
                map->update();
    };
    h.setViewSwitches = [f](const std::array<bool, 9>& ticks) {
        if (f)
            f->setViewSwitches1(ticks);
    };
    h.takeToolbarIconSize = [f](bool large) {
        if (f)
            f->tags.largeToolbarImages = large;
    };

    frame.commands.install(Command::OptionsDialog, [f] {
        if (!f)
            return;
        OptionsRequest request;
        request.startTab = startTabOf(f->tags.optionsPage);
        request.unitsOf = unitsTargetOf(f->tags.optionsUnitsOf);
        // Open trip properties take precedence over a pending print setup, and their target
        // replaces the unitsOf taken from the tags above.
        if (isFormLoaded(QStringLiteral("FrmEig"))) {
            // The trip properties ask for the units of the trip they show.
            request.mode = OptionsOpenMode::Units;
            // The case does not matter: "EFD" selects the inserted trip just as "efd" does, and a
            // text that matches neither gives None.
            request.unitsOf = unitsPageTarget.compare(QLatin1String("efd"), Qt::CaseInsensitive) == 0
                                  ? OptionsUnitsTarget::InsertTrip
                              : unitsPageTarget.compare(QLatin1String("trp"), Qt::CaseInsensitive) == 0
                                  ? OptionsUnitsTarget::Trip
                                  : OptionsUnitsTarget::None;
        } else if (f->tags.mapPrintSetup == MapPrintSetup::Asking) {
            request.mode = OptionsOpenMode::MapPrintSetup;
        }
        request.largeToolbarImages = f->tags.largeToolbarImages;
        runOptionsDialog(request, f.data());
        // The dialog runs its own event loop, in which the frame may be destroyed, so the pointer
        // is tested again before the tags are written.
        if (!f)
            return;
        f->tags.largeToolbarImages = request.largeToolbarImages;
        if (request.printAbandoned)
            f->tags.mapPrintSetup = MapPrintSetup::Dropped;
    });
}

}  // namespace crv
