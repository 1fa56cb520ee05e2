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
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>

#include <algorithm>
#include <vector>

namespace crv {

namespace {

// Runs an insert command; a failure is reported as a failed insertion into
// the trip's file.
void runInsert(const std::function<void()>& command)
{
    runFileCommand(3604, resText(3606) + tripHeader.filePath, command);
}

// The marks and the current waypoint as a new waypoint found them.
struct HeldAtInsert {
    int count = 0;
    std::vector<bool> marks;
    int current = 0;
};

HeldAtInsert heldAtInsert()
{
    HeldAtInsert h;
    h.count = tripHeader.count;
    for (int i = 1; i <= h.count && size_t(i) < tripWaypoints.size(); ++i)
        h.marks.push_back(tripWaypoints[size_t(i)].selected);
    h.current = selection.size() > 1 ? selection[1] : 0;
    return h;
}

// A new waypoint given up in its dialog is taken back whole: the marks
// and the current waypoint come back as the user left them.
void giveBackHeld(MDI1& f, const HeldAtInsert& h)
{
    if (tripHeader.count != h.count || h.count < 1)
        return;
    for (int i = 1; i <= h.count && size_t(i) < tripWaypoints.size(); ++i)
        tripWaypoints[size_t(i)].selected = h.marks[size_t(i - 1)];
    selectionCount = 1;
    selection[1] = int16_t(std::clamp(h.current, 1, h.count));
    if (auto* tm = programObjectAs<frmTrpM>(QStringLiteral("frmTrpM"))) {
        tm->tabRefr(false, true);
        int row = selection[1];
        tm->enterCellChanhge(row);
    }
    if (main* map = f.mapWindow())
        map->detail(0);
}

void insertNextToCurrent(MDI1& f, bool before)
{
    if (selectionCount < 1)
        return;
    const HeldAtInsert held = heldAtInsert();
    bool placedAtOnce = false;
    runInsert([&f, before, &placedAtOnce] {
        insertCopyOfCurrentWaypoint(before);
        // In the trip manager nobody points at the map: the map's click ends
        // the placing at once, where the copy stands, and opens its dialog.
        if (wpDragActive != 0 && f.activeDocumentName() == QLatin1String("frmTrpM") &&
            isFormLoaded(QStringLiteral("frmTrpM")))
            if (main* map = f.mapWindow()) {
                map->taskCom(MapTaskClick);
                placedAtOnce = true;
            }
    });
    // Its dialog cancelled, the copy went again.
    if (placedAtOnce && wpDragActive == 0 && tripHeader.count == held.count)
        giveBackHeld(f, held);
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
