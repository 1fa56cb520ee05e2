#include "frame/ui/edit_insert_commands.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/edit_menu_commands.h"
#include "map/ui/map_window.h"
#include "trip/file_command_helpers.h"
#include "trip/insert_waypoint_commands.h"

#include <QAction>

namespace crv {

namespace {

// Runs an insert command; a failure is reported as a failed insertion into
// the trip's file.
void runInsert(const std::function<void()>& command)
{
    runFileCommand(3604, resText(3606) + tripHeader.filePath, command);
}

void insertNextToCurrent(MDI1& f, bool before)
{
    if (selectionCount < 1)
        return;
    runInsert([&f, before] {
        insertCopyOfCurrentWaypoint(before);
        // In the trip manager nobody points at the map: the map's click ends
        // the placing at once, where the copy stands, and opens its dialog.
        if (wpDragActive != 0 && f.activeDocumentName() == QLatin1String("frmTrpM") &&
            isFormLoaded(QStringLiteral("frmTrpM")))
            if (main* map = f.mapWindow())
                map->taskCom(MapTaskClick);
    });
    f.tlbC();
}

}  // namespace

void insertWaypointAfter(MDI1& f) { insertNextToCurrent(f, false); }
void insertWaypointBefore(MDI1& f) { insertNextToCurrent(f, true); }

void insertPointsBetween(MDI1& f)
{
    runInsert([&f] {
        insertPointsBetweenWaypoints([&f] {
            const bool available = f.commands.installed(Command::PointsBetweenDialog);
            f.commands.run(Command::PointsBetweenDialog);
            // Reported as not available: the selection comes back whole.
            if (!available)
                selectionCount = -1;
        });
    });
}

void startMapInsertMode(MDI1& f)
{
    // Also shows the waypoint dialog of map inserts again after the user
    // chose to skip it.
    crv::startMapInsertMode();
    f.tlbC();
}

void insertWaypointFromDatabase(MDI1& f)
{
    const QAction* shown = f.action(QStringLiteral("mnuViewDB"));
    if (!shown || !shown->isChecked())
        f.taskCom(ToggleDatabase, 0);
    // Now shown, the database window takes the focus.
    insertFromDatabase(f);
}

void installEditInsertCommands(MDI1& frame)
{
    MDI1* f = &frame;
    frame.setMenuHandler(QStringLiteral("mnuBearbWPeN"), [f] { insertWaypointAfter(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbWPeV"), [f] { insertWaypointBefore(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbWPeM"), [f] { insertPointsBetween(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbWPeMM"), [f] { startMapInsertMode(*f); });
    frame.setMenuHandler(QStringLiteral("mnuBearbWPeSlVo"), [f] { insertWaypointFromDatabase(*f); });
}

}  // namespace crv
