// The commands the main window runs but other windows provide: the map
// window's drawing and view steps, and the dialogs and steps of the
// subsystems that plug into the frame. Each is one value of `Command`; a
// window installs its handler for a value, so a command that does not exist
// cannot be installed. Running a command nobody installed goes to the one
// report of things not available yet (not_yet_available.h), never nowhere.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace crv {

// X(value, the string id of the text that names it to the user, or 0 for a
// step the user does not ask for by name)
#define CRV_FRAME_COMMANDS(X) \
    /* the map window */ \
    X(DrawBaseMap, 0) \
    X(RestoreMapPicture, 0) \
    X(DrawOverlays, 0) \
    X(RebuildTripLegs, 0) \
    X(ReloadMapKind, 0) \
    X(RememberMapView, 0) \
    X(PrintMap, 1204) \
    X(HideWaypointMarker, 0) \
    X(CentreFirstRunView, 0) \
    X(MeasureFromPointer, 1041) \
    X(MeasureFromWaypoint, 1046) \
    X(SaveMapPicture, 1203) \
    /* the small map */ \
    X(RebuildSmallMap, 0) \
    X(RenewSmallMapWorld, 0) \
    /* the globe */ \
    X(DrawGlobe, 0) \
    X(RotateGlobe, 1208) \
    X(GlobeRotationSteps, 3055) \
    /* the status bar, toolbar and tooltips */ \
    X(RefreshCommandState, 0) \
    /* opening logic of menus of other subsystems */ \
    X(PrepareEditMenu, 0) \
    X(PrepareCalcMenu, 0) \
    X(UpdateSelectMenu, 0) \
    X(SetViewMenuChecks, 0) \
    /* the place database window and its dialogs */ \
    X(ShowCityList, 1207) \
    X(RebuildDatabaseLists, 0) \
    X(PrepareHiddenPlaces, 0) \
    X(SaveHiddenPlaces, 0) \
    X(NewPlaceAtPointer, 1049) \
    X(StoreMovedPlace, 0) \
    /* names on the map */ \
    X(PrepareGeoNameEdit, 0) \
    X(EditGeoNameAtPointer, 1051) \
    X(NewGeoNameAtPointer, 1050) \
    /* the trip managers */ \
    X(ColumnChooser, 1228) \
    X(StoreColumnWidths, 0) \
    X(PrintWaypointList, 1069) \
    X(PrintInsertWaypointList, 1069) \
    /* editing and undo */ \
    X(ResetTripUndo, 0) \
    X(TrimLastUndo, 0) \
    X(ImportGpsData, 1107) \
    X(PointsBetweenDialog, 1033) \
    /* the route calculation */ \
    X(ResetTripResults, 0) \
    /* timetable and fuel table */ \
    X(ShowTimetable, 1122) \
    X(SaveTimetable, 1191) \
    X(PushTimetableSnapshot, 0) \
    X(ClearTimetableUndo, 0) \
    X(ShowTableView, 1017) \
    X(ShowDayListView, 1018) \
    X(ShowGraphicView, 1016) \
    X(PrintFuelTable, 0) \
    /* dialogs of the Extras menu and the ship types */ \
    X(OptionsDialog, 1222) \
    X(ShowCalendar, 1383) \
    X(SelectShipType, 1229) \
    X(ShipTypeCheck, 0) \
    X(PropertiesDialog, 1068) \
    /* the edit menu's reverse */ \
    X(ReverseClipboard, 1274)

enum class Command : uint8_t {
#define CRV_COMMAND_VALUE(value, item) value,
    CRV_FRAME_COMMANDS(CRV_COMMAND_VALUE)
#undef CRV_COMMAND_VALUE
};

#define CRV_COMMAND_COUNT(value, item) +1
constexpr std::size_t commandCount = 0 CRV_FRAME_COMMANDS(CRV_COMMAND_COUNT);
#undef CRV_COMMAND_COUNT

// The command's name in the code, e.g. "DrawBaseMap".
const char* commandName(Command c);
// The string id of the text naming the command to the user; 0 for a step
// the user does not ask for by name.
int commandCaptionId(Command c);

// The installed handlers of every command.
class CommandSet {
public:
    using Handler = std::function<void()>;
    // A handler of a command that is given what it works on (the column
    // chooser: the TripGridRole of the trip manager whose widths it edits).
    using ArgumentHandler = std::function<void(int)>;

    // Installs (or replaces) the handler; an empty handler uninstalls. A
    // handler without an argument ignores the one a caller gives.
    void install(Command c, Handler handler);
    void install(Command c, ArgumentHandler handler) { handlers_[std::size_t(c)] = std::move(handler); }
    void remove(Command c) { handlers_[std::size_t(c)] = nullptr; }
    bool installed(Command c) const { return bool(handlers_[std::size_t(c)]); }

    // Runs the handler with `argument`; a command nobody installed goes to
    // `notAvailable`.
    void run(Command c, int argument = 0) const;
    // Where a command without a handler is reported (the frame installs it).
    std::function<void(Command)> notAvailable;

private:
    std::array<ArgumentHandler, commandCount> handlers_{};
};

}  // namespace crv
