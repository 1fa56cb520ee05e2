// The main window's toolbar: its 53 buttons in toolbar order with their
// styles, start states, pictures and tooltips, the kind of the active child
// window the buttons are dispatched by, and the routines they run.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

namespace crv {

enum class TripGridRole;

enum class ToolbarStyle : uint8_t {
    Plain,      // a click runs a command
    Check,      // each click presses or releases it
    Group,      // pressing one of a pair releases the other
    Separator,  // a gap, never clicked
    Hidden,     // keeps the numbers of the others in place; never shown
};

// One button of the toolbar, addressed by its index 1 to 53.
struct ToolbarButton {
    int index;
    ToolbarStyle style;
    bool enabled;        // at load, before the first refresh
    bool pressed;
    int image;           // 1 to 29 in either picture list; 0 none
    int tipId;           // the string of its tooltip in the chosen language; 0 none
    const char* fixedTip;  // a tooltip that stays as it is (UTF-8); null none
};

// All 53 buttons, ordered by index (which is also the toolbar order).
std::span<const ToolbarButton> toolbarButtons();
const ToolbarButton* findToolbarButton(int index);
constexpr int toolbarImageCount = 29;

// The kind of the active child window the buttons are dispatched by: the
// trip managers told apart by instance, the timetable and fuel windows by
// name, the map and every other child (small map, calculation, database,
// info) as the map, and so no child at all.
enum class ActiveWindowKind : uint8_t { TripManager, InsertTripManager, Timetable, Fuel, Map };

// The routines the toolbar's buttons run, one member each. The frame fills
// them with its commands; a test may put stand-ins in their place.
struct ToolbarRoutines {
    // File and timetable menus: prepared, then their item's command.
    std::function<void()> prepareFileMenu, openTrip, saveTrip, saveTripAs;
    std::function<void()> refreshTimetableMenu, saveTimetable, saveTimetableAs;
    // The open dialog of a timetable, proposing `proposedPath` (empty: the
    // open timetable's own path) without changing any document's path.
    std::function<void(const QString& proposedPath)> openTimetable;
    // 0 when a printer is installed (otherwise it has told the user).
    std::function<int()> checkPrinter;
    std::function<void()> printMap, printTimetable, printFuelTable;
    // A trip manager's own command (one of TripManagerCommand).
    std::function<void(TripGridRole role, int code)> tmMdi;
    // Edit menu: prepared, then its commands.
    std::function<void()> updateEditMenu, undoEdit, redoEdit;
    std::function<void()> deleteWaypoints, cutWaypoints, copyWaypoints, pasteWaypoints, reverseClipboard;
    std::function<void()> insertWaypointBefore, insertWaypointAfter, insertWaypointFromDatabase, insertPointsBetween;
    std::function<void()> startMapInsertMode, finishInsertMode;
    // Calculation menu: prepared, then the start of a route calculation.
    std::function<void()> updateCalcMenu, startRouteCalc;
    // The windows: the trip manager shown (loaded when needed), a loaded
    // trip manager or timetable window brought to the front.
    std::function<void()> showTripManager, tripManagerToFront, timetableToFront;
    // The map window: its overlays, its command dispatcher, its centring,
    // its keys, its view history.
    std::function<void(int onlyWpCircle)> detail;
    std::function<void(int task)> mapTaskCom;
    std::function<void(float lon, float lat)> getZentrus;
    std::function<void(bool keyUp, int keyCode, int shift)> frmKeyDo;
    std::function<void(bool undo)> redoUndoMap;
    // The zoom tool's pointer on the map; released, its rectangle hidden.
    std::function<void(bool pressed)> zoomToolImage;
    // The hourglass on (true) or the default pointer back.
    std::function<void(bool busy)> hourglass;
    // The main window brought to the front of the desktop's windows.
    std::function<void()> raiseFrame;
};

}  // namespace crv
