#include "frame/ui/edit_marked_commands.h"

#include "core/program_windows.h"
#include "frame/ui/MDI1.h"
#include "trip/edit_marked_waypoints.h"
#include "tripmanager/trip_cell_edit.h"
#include "tripmanager/trip_row_dialog.h"
#include "tripmanager/ui/frmTrpM.h"

namespace crv {

void editMarkedWaypoints(MDI1& f)
{
    // The main trip's waypoints in hand in the active window.
    const QString active = f.activeDocumentName();
    auto* tm = programObjectAs<frmTrpM>(QStringLiteral("frmTrpM"));
    std::vector<int> list;
    if (active == QLatin1String("frmTrpM") && tm)
        list = markedWaypointList(tm->currentRow());
    else if (active == QLatin1String("main"))
        list = selectedWaypointList();
    // The waypoints a run steps along keep their positions and kinds.
    if (list.empty() || rowHeldByRun(mainTripTarget()))
        return;
    if (!waypointDialogPlugged()) {
        f.reportNotAvailable(QStringLiteral("pkTmEig"));
        return;
    }
    if (list.size() == 1) {
        const int row = list.front();
        if (editRowInDialog(mainTripTarget(), row).written) {
            if (tm)
                tm->setTabRow(row);
            f.kartN(true, false);
        }
    } else {
        if (!editSeveralWaypoints(list, showWaypointDialog))
            return;
        if (tm)
            tm->tabRefr(false, true);
        // Moved waypoints take their legs with them on the map, and new
        // names or kinds show on it at once.
        f.kartN(true, false);
    }
    f.tlbC();
}

void installEditMarkedCommands(MDI1& frame)
{
    MDI1* f = &frame;
    frame.setMenuHandler(QStringLiteral("pkTmEig"), [f] { editMarkedWaypoints(*f); });
}

}  // namespace crv
