/*
 * Points the shared fuel and timetable hooks at one frame and empties them when that frame is
 * destroyed, so that no lambda outlives the frame pointer it captured.
 */
#include "frame/ui/fuel_wiring.h"

#include "core/program_windows.h"
#include "frame/ui/MDI1.h"
#include "fuel/fuel_transfer.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "timetable/timetable_windows.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>

namespace crv {

void installFuelCommands(MDI1& frame)
{
    MDI1* f = &frame;
    frame.setMenuHandler(QStringLiteral("mnuBerechBrennStCalc"), [f] { openFuelCalculation(f); });
    timetableWindows().startFuelCalculation = [f] { openFuelCalculation(f); };
    FuelCalculationHooks& h = fuelCalculationHooks();
    h.redrawTripManager = [] {
        if (frmTrpM* tm = programObjectAs<frmTrpM>(WindowName::tripManager))
            tm->tabRefr(false, true);
    };
    h.endMapInsertion = [f] {
        // This item's visibility is the insertion state itself: the map's insertMode hook, set in
        // dockMapWindow, reads it, so hiding the item ends the mode.
        f->action(QStringLiteral("pknewFinish"))->setVisible(false);
        if (QAction* b = f->toolbarButton(53))
            b->setChecked(false);
    };
    h.raiseMainWindow = [f] {
        f->raise();
        f->activateWindow();
    };
    // The hooks name this frame: they go with it.
    QObject::connect(&frame, &QObject::destroyed, [] {
        fuelCalculationHooks() = {};
        timetableWindows().startFuelCalculation = nullptr;
    });
}

}  // namespace crv
