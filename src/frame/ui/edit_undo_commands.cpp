/*
 * Connects undo, redo and the trip resets to the frame's menu and command table, and plugs the
 * frame into hooks that trip code calls. The work itself is done by free functions, so a menu item
 * and a command can share one of them.
 */
#include "frame/ui/edit_undo_commands.h"

#include "core/program_windows.h"
#include "placedb/ui/frmDB.h"

#include "core/menu_icons.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/trip_manager_windows.h"
#include "tripmanager/ui/frmTrpM.h"
#include "trip/edit_undo.h"
#include "trip/timetable_undo.h"
#include "trip/trip_reset.h"
#include "frame/frame_task.h"
#include "trip/trip_peers.h"
#include "tripmanager/trip_undo_seam.h"
#include "trip/trip_undo.h"
#include "trip/undo_state.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace crv {

void installEditUndoCommands(MDI1& frame)
{
    // The lambdas outlive this call, so they copy this pointer instead of referring to the
    // parameter; the frame must still be alive when they run.
    MDI1* f = &frame;
    frame.setMenuHandler(QStringLiteral("mnuBearbRück"), [] { undoEdit(); });
    frame.setMenuHandler(QStringLiteral("mnuBearbWieder"), [] { redoEdit(); });
    frame.commands.install(Command::TrimLastUndo, [] { trimLastUndo(); });
    frame.commands.install(Command::ResetTripUndo, [] { resetTripUndo(); });
    frame.commands.install(Command::ResetTripResults, [] { resetTripResults(); });
    frame.setMenuHandler(QStringLiteral("mnuKartNeu"), [] { resetTripResults(); });
    tripResetHooks().smallMapShown = [f] { return f->action(QStringLiteral("mnuViewLitmap"))->isChecked(); };
    // The handler is looked up at each call, not at installation, so one set later takes effect
    // without installing this hook again.
    tripResetHooks().removeWarningPoints = [f] {
        // Until the calculation brings its command, the points stay.
        if (f->hasMenuHandler(QStringLiteral("mnuBerechResetWarnP")))
            f->taskCom(ResetWarningPoints, 0);
    };
    frame.commands.install(Command::PushTimetableSnapshot, [] { pushTimetableSnapshot(); });
    frame.commands.install(Command::ClearTimetableUndo, [] { clearTimetableUndo(); });
    // Trip code calls this handler and the frame runs the command above; both end in the same
    // function.
    tripPeers().handlers.pushTimetableSnapshot = [] { pushTimetableSnapshot(); };
    // The trip manager's edits of the main trip are recorded here.
    plugTripUndoRecorder([](TripUndoAction action, const QString& waypoints) { undoR(int(action), waypoints); });
    // Which history the buttons show follows the active window.
    QObject::connect(frame.mdiArea(), &QMdiArea::subWindowActivated, &frame, [f] { f->tlbC(); });
}

}  // namespace crv
