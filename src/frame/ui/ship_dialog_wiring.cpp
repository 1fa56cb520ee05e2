/*
 * Installs the ways into the ship type dialog. The two commands and the consumption calculation
 * first set selectShipMode in the frame's tags and then run the dialog with it; the calculation
 * settings instead want a number back. The hooks are shared and outlast the frame, so the lambdas
 * test a QPointer before they use it.
 */
#include "frame/ui/ship_dialog_wiring.h"

#include "core/module1.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "routecalc/calc_commands.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "ships/ui/frmShipS.h"

#include <QApplication>
#include <QPointer>

namespace crv {

void installShipTypeCommands(MDI1& frame)
{
    QPointer<MDI1> f(&frame);
    auto repaintMap = [f] {
        if (f)
            if (main* map = f->mapWindow())
                map->update();
    };
    ShipDialogHooks& h = shipDialogHooks();
    h.repaintMap = repaintMap;
    h.raiseMainWindow = [f] {
        if (f)
            f->raise();
    };

    frame.commands.install(Command::SelectShipType, [f] {
        if (!f)
            return;
        f->tags.selectShipMode = ShipDialogMode::None;
        runShipTypeDialog(f->tags.selectShipMode, f.data());
    });
    frame.commands.install(Command::ShipTypeCheck, [f, repaintMap] {
        if (!f)
            return;
        f->tags.selectShipMode = ShipDialogMode::ShipCheck;
        runShipTypeDialog(f->tags.selectShipMode, f.data());
        repaintMap();
    });
    // The calculation of specific consumptions asks for the ship type first.
    specificConsumptionHooks().chooseShipType = [f] {
        // False tells the calculation that no ship type was chosen, whether the frame is gone or
        // the user cancelled.
        if (!f)
            return false;
        f->tags.selectShipMode = ShipDialogMode::Calculate;
        runShipTypeDialog(f->tags.selectShipMode, f.data());
        return !actionCancelled;
    };
    // The "?" button of the calculation settings: the consumption per
    // nautical mile of the working point, taken over on OK.
    calcSettingsDialogHooks().askShipConsumption = [f]() -> std::optional<double> {
        if (!f)
            return std::nullopt;
        ShipDialogHooks& hooks = shipDialogHooks();
        // The hook is replaced for this one run and put back right after the dialog, before any
        // return, so that later openings find the earlier one.
        const auto kept = hooks.calcSettingsLoaded;
        hooks.calcSettingsLoaded = [] { return true; };
        std::optional<float> perNm;
        // The dialog's parent is the open modal window if there is one, so that it comes up above
        // that window and not behind it.
        const bool ok = runShipTypeDialog(f->tags.selectShipMode, QApplication::activeModalWidget()
                                                                      ? QApplication::activeModalWidget()
                                                                      : static_cast<QWidget*>(f.data()),
                                          {}, &perNm);
        hooks.calcSettingsLoaded = kept;
        // Both are needed: a confirmed dialog may still leave perNm empty.
        if (!ok || !perNm)
            return std::nullopt;
        return double(*perNm);
    };
    QObject::connect(&frame, &QObject::destroyed, [] {
        shipDialogHooks() = {};
        specificConsumptionHooks().chooseShipType = nullptr;
    });
}

}  // namespace crv
