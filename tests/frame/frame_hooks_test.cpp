// After the program's own start-up, every member of every hook record
// through which the windows reach each other is plugged: a behaviour that
// works only where a test plugged its hook is not a behaviour of the
// program. Each record's list names all its members; a member added to a
// record later without being added here fails the build (the size check
// beside each list). The few members that stay empty by design are listed
// as optional, each with its reason.
#include "frame_fixture.h"

#include "core/distance_circle.h"
#include "core/program_windows.h"
#include "dialogs/marked_stretch.h"
#include "dialogs/points_between.h"
#include "dialogs/ui/FrmEig.h"
#include "frame/frame_task.h"
#include "frame/ui/trip_dialog_wiring.h"
#include "frame/ui/trip_edit_wiring.h"
#include "frame/ui/child_windows.h"
#include "frame/ui/trip_manager_windows.h"
#include "fuel/fuel_transfer.h"
#include "fuel/ui/frmFuelC.h"
#include "map/ui/map_window.h"
#include "map/ui/overview_map.h"
#include "placedb/place_hooks.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmInfo.h"
#include "printing/grid_export.h"
#include "routecalc/calc_commands.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "settings/ui/frmOption.h"
#include "ships/ui/frmShipS.h"
#include "testsupport.h"
#include "timetable/timetable_windows.h"
#include "timetable/ui/frmFP.h"
#include "timetable/ui/frmFpM.h"
#include "trip/edit_undo.h"
#include "trip/trip_peers.h"
#include "trip/trip_reset.h"
#include "trip/waypoint_insert.h"
#include "tripmanager/trip_row_dialog.h"
#include "tripmanager/trip_undo_seam.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_cell_editor.h"
#include "tripmanager/ui/trip_manager_hooks.h"
#include "fuel_view_fixture.h"

#include <QAction>
#include <array>
#include <functional>

using namespace crv;
using crvtest::FrameTest;

namespace {

// One member of a hook record: whether it is plugged, and why it may stay
// empty (null: it must be plugged).
template <class R>
struct Member {
    // Filled from the member's spelling by the macros below, so a failure names the empty hook
    // itself.
    const char* name;
    // A plain function pointer rather than a std::function, which keeps Member usable in the
    // constexpr lists below. The lambdas of the macros convert to it because they capture nothing.
    bool (*plugged)(const R&);
    // The text is for the reader of the list and is not printed; expectPlugged looks only at
    // whether the pointer is null.
    const char* optionalBecause;
};

// HOOK(MapWindowHooks, closeTrip) gives the name "closeTrip" and a lambda that returns
// bool(r.closeTrip), true when the std::function holds a target. A member renamed or removed in
// its record stops the build at its entry here.
#define HOOK(R, m) Member<R>{#m, [](const R& r) { return bool(r.m); }, nullptr}
// Makes the same entry with a reason in place of the null pointer. It counts in the size check
// like the others and is passed over by expectPlugged.
#define OPTIONAL_HOOK(R, m, why) Member<R>{#m, [](const R& r) { return bool(r.m); }, why}

// The record holds exactly the listed members (plus `extraBytes` of data
// that is not a hook): a new member must be listed.
template <class R, size_t N>
constexpr bool listsEveryMember(const std::array<Member<R>, N>&, size_t extraBytes = 0)
{
    // Counts by size: std::function has the same size here whatever its signature, so three
    // entries demand a record of three such objects. The names are not compared, so list each
    // member once. Data of another type in the record has to be given as extraBytes.
    return sizeof(R) == N * sizeof(std::function<void()>) + extraBytes;
}

// R and N are deduced from the arguments, so handing over the list of another record does not
// compile. The hooks are tested for a target but not called, so nothing in the program changes.
template <class R, size_t N>
void expectPlugged(const char* record, const R& r, const std::array<Member<R>, N>& members)
{
    for (const Member<R>& m : members) {
        // An optional hook is not looked at in either state: empty is accepted, and so is plugged.
        if (m.optionalBecause)
            continue;
        // An expectation rather than an assertion, so one run reports the empty members of the
        // whole record together.
        EXPECT_TRUE(m.plugged(r)) << record << "::" << m.name << " is empty after the start-up";
    }
}

// std::to_array takes the length from the entries, so a new hook needs one more line and no number
// to change. The lists are constexpr because the static_assert after each one uses them at build
// time.
constexpr auto mapWindowHooks = std::to_array({
    HOOK(MapWindowHooks, refreshToolbar), HOOK(MapWindowHooks, closeTrip), HOOK(MapWindowHooks, setStatusText),
    HOOK(MapWindowHooks, drawGlobe), HOOK(MapWindowHooks, drawGlobeOverlays), HOOK(MapWindowHooks, zoomGlobe),
    HOOK(MapWindowHooks, printFlatMap), HOOK(MapWindowHooks, printGlobeMap), HOOK(MapWindowHooks, overviewChanged),
    HOOK(MapWindowHooks, hidePlace), HOOK(MapWindowHooks, showPopup), HOOK(MapWindowHooks, statusText),
    HOOK(MapWindowHooks, namedPlace), HOOK(MapWindowHooks, zoomToolPressed), HOOK(MapWindowHooks, frameTask),
    HOOK(MapWindowHooks, calculationKey), HOOK(MapWindowHooks, calculationOutputShown),
    HOOK(MapWindowHooks, moveDatabasePlace), HOOK(MapWindowHooks, askRotationSteps),
    HOOK(MapWindowHooks, stepGlobeRotation), HOOK(MapWindowHooks, showPointerPosition),
    HOOK(MapWindowHooks, insertMode), HOOK(MapWindowHooks, tripManagerActive), HOOK(MapWindowHooks, tripManagerLoaded),
    HOOK(MapWindowHooks, tripManagerEnterRow), HOOK(MapWindowHooks, tripManagerRefresh),
    HOOK(MapWindowHooks, tripManagerShowRow), HOOK(MapWindowHooks, tripManagerShowFollowing),
    HOOK(MapWindowHooks, showInInfoWindow),
    HOOK(MapWindowHooks, countryName), HOOK(MapWindowHooks, databaseWindowShown),
    HOOK(MapWindowHooks, selectDatabaseRow), HOOK(MapWindowHooks, insertBeforeCurrent),
    HOOK(MapWindowHooks, insertWaypoint), HOOK(MapWindowHooks, enableInsertMenu), HOOK(MapWindowHooks, enableTripViews),
    HOOK(MapWindowHooks, recordUndo), HOOK(MapWindowHooks, chooseWaypoints), HOOK(MapWindowHooks, waypointDialog),
    HOOK(MapWindowHooks, nearestGeoNameWithDistance), HOOK(MapWindowHooks, rebuildOverview),
    HOOK(MapWindowHooks, geoNamesChanged), HOOK(MapWindowHooks, setZoomTool),
});
// The list has 43 entries. A 44th member makes the record one std::function larger while the list
// still stands for 43, and the build stops with this message until an entry is added.
static_assert(listsEveryMember(mapWindowHooks), "a member of MapWindowHooks is missing from the list");

// The entries use the members' exact spelling, such as getPutHidenObj and DBViewP, since the macro
// turns the same token into the member access and the printed name.
constexpr auto placeDatabaseHookList = std::to_array({
    HOOK(PlaceDatabaseHooks, getPutHidenObj), HOOK(PlaceDatabaseHooks, killHidenObj),
    HOOK(PlaceDatabaseHooks, setNewGeoN), HOOK(PlaceDatabaseHooks, getPosInfoX), HOOK(PlaceDatabaseHooks, storeGeoName),
    HOOK(PlaceDatabaseHooks, nearestDatabasePlace), HOOK(PlaceDatabaseHooks, pointerPosition),
    HOOK(PlaceDatabaseHooks, hidePlace), HOOK(PlaceDatabaseHooks, infoWindowPrompt), HOOK(PlaceDatabaseHooks, DBViewP),
    HOOK(PlaceDatabaseHooks, detail), HOOK(PlaceDatabaseHooks, frmWpEing),
});
static_assert(listsEveryMember(placeDatabaseHookList), "a member of PlaceDatabaseHooks is missing from the list");

constexpr auto editUndoHookList = std::to_array({
    HOOK(EditUndoHooks, placingWaypoint), HOOK(EditUndoHooks, endPlacing), HOOK(EditUndoHooks, showFuelMarker),
});
static_assert(listsEveryMember(editUndoHookList), "a member of EditUndoHooks is missing from the list");

// The type is that of the handlers member inside tripPeers(), so the size check covers this record
// and not what else tripPeers() may hold.
constexpr auto tripPeerList = std::to_array({
    HOOK(TripPeerHandlers, takeOpenEdits), HOOK(TripPeerHandlers, hideFuelMarkers),
    HOOK(TripPeerHandlers, storeColumnWidths),
    HOOK(TripPeerHandlers, printWaypointList), HOOK(TripPeerHandlers, saveWholeTripAsRoute),
    HOOK(TripPeerHandlers, resetTripUndo), HOOK(TripPeerHandlers, showShipTypeCheck),
    HOOK(TripPeerHandlers, refreshDatabaseLists), HOOK(TripPeerHandlers, editProperties),
    HOOK(TripPeerHandlers, saveTimetableBackup), HOOK(TripPeerHandlers, openTimetableForRecovery),
    HOOK(TripPeerHandlers, saveRecoveredTimetable), HOOK(TripPeerHandlers, saveTimetable),
    HOOK(TripPeerHandlers, pushTimetableSnapshot), HOOK(TripPeerHandlers, timetablePropertiesChanged),
});
static_assert(listsEveryMember(tripPeerList), "a member of TripPeerHandlers is missing from the list");

constexpr auto tripResetHookList = std::to_array({
    HOOK(TripResetHooks, removeWarningPoints), HOOK(TripResetHooks, smallMapShown),
});
static_assert(listsEveryMember(tripResetHookList), "a member of TripResetHooks is missing from the list");

// A list of one entry still has its use: a second member in the record doubles its size and fails
// the check below.
constexpr auto waypointInsertHookList = std::to_array({
    HOOK(WaypointInsertHooks, chooseStackedWaypoint),
});
static_assert(listsEveryMember(waypointInsertHookList), "a member of WaypointInsertHooks is missing from the list");

constexpr auto fuelCalculationHookList = std::to_array({
    HOOK(FuelCalculationHooks, redrawTripManager), HOOK(FuelCalculationHooks, endMapInsertion),
    HOOK(FuelCalculationHooks, raiseMainWindow),
});
static_assert(listsEveryMember(fuelCalculationHookList), "a member of FuelCalculationHooks is missing from the list");

// Some names come back in other records, such as endMapInsertion in FuelCalculationHooks or
// raiseMainWindow in the option and ship dialog records. Each record has its own member, and
// plugging one does not fill its namesake.
constexpr auto calcSettingsHookList = std::to_array({
    HOOK(CalcSettingsDialogHooks, consumptionAt), HOOK(CalcSettingsDialogHooks, askShipConsumption),
    HOOK(CalcSettingsDialogHooks, resetTripResults), HOOK(CalcSettingsDialogHooks, refreshTripManager),
    HOOK(CalcSettingsDialogHooks, endMapInsertion), HOOK(CalcSettingsDialogHooks, raiseMainWindow),
});
static_assert(listsEveryMember(calcSettingsHookList), "a member of CalcSettingsDialogHooks is missing from the list");

constexpr auto specificConsumptionHookList = std::to_array({
    HOOK(SpecificConsumptionHooks, chooseShipType),
});
static_assert(listsEveryMember(specificConsumptionHookList),
              "a member of SpecificConsumptionHooks is missing from the list");

// This record belongs to the object behind routeCalc(), while CalcWindowHooks below belongs to a
// window. markRow stands in both and has to be plugged in both.
constexpr auto routeCalcHookList = std::to_array({
    HOOK(RouteCalcHooks, runStateChanged), HOOK(RouteCalcHooks, runEnded), HOOK(RouteCalcHooks, runPaused),
    HOOK(RouteCalcHooks, blinkerTarget), HOOK(RouteCalcHooks, centreMap), HOOK(RouteCalcHooks, keepMapView),
    HOOK(RouteCalcHooks, trackPoint), HOOK(RouteCalcHooks, markRow), HOOK(RouteCalcHooks, rowsWritten),
    HOOK(RouteCalcHooks, fuelLimit), HOOK(RouteCalcHooks, insertWarningPoint), HOOK(RouteCalcHooks, errorReport),
});
static_assert(listsEveryMember(routeCalcHookList), "a member of RouteCalcHooks is missing from the list");

constexpr auto calcWindowHookList = std::to_array({
    HOOK(CalcWindowHooks, statusText), HOOK(CalcWindowHooks, refreshCommandState), HOOK(CalcWindowHooks, hideWindow),
    HOOK(CalcWindowHooks, enableMapZoom), HOOK(CalcWindowHooks, placeWaypointMarker), HOOK(CalcWindowHooks, mapKey),
    HOOK(CalcWindowHooks, targetMarker), HOOK(CalcWindowHooks, resetTripResults),
    HOOK(CalcWindowHooks, specificConsumption), HOOK(CalcWindowHooks, frameArea), HOOK(CalcWindowHooks, placeWindow),
    HOOK(CalcWindowHooks, renderRow), HOOK(CalcWindowHooks, markRow),
});
static_assert(listsEveryMember(calcWindowHookList), "a member of CalcWindowHooks is missing from the list");

// Used for two windows in the test, the trip's manager and the one for inserting a trip. Each has
// a record of its own, so both must be plugged.
constexpr auto tripManagerHookList = std::to_array({
    HOOK(TripManagerHooks, menuItem), HOOK(TripManagerHooks, toolbarButton), HOOK(TripManagerHooks, activeWindowName),
    HOOK(TripManagerHooks, refreshCommandState), HOOK(TripManagerHooks, arrangeStandard),
    HOOK(TripManagerHooks, openColumnChooser), HOOK(TripManagerHooks, showPopup), HOOK(TripManagerHooks, unloaded),
});
static_assert(listsEveryMember(tripManagerHookList), "a member of TripManagerHooks is missing from the list");

// In contrast to TripManagerHooks, which is read from a window, this record comes from a free
// function and is checked before the test opens a trip manager.
constexpr auto tripManagerSeamList = std::to_array({
    HOOK(TripManagerSeams, editMarked), HOOK(TripManagerSeams, printTrip), HOOK(TripManagerSeams, saveMarkedStretch),
    HOOK(TripManagerSeams, cellKey), HOOK(TripManagerSeams, cellDoubleClicked),
});
static_assert(listsEveryMember(tripManagerSeamList), "a member of TripManagerSeams is missing from the list");

// Host is nested in the editor class and read from the editor object, so this list can be checked
// only after a trip manager with its editor is there.
constexpr auto cellEditorHostList = std::to_array({
    HOOK(TripCellEditor::Host, setKeyPreview), HOOK(TripCellEditor::Host, setHint),
    HOOK(TripCellEditor::Host, runHolds), HOOK(TripCellEditor::Host, setGridBusy), HOOK(TripCellEditor::Host, placeMarker),
    HOOK(TripCellEditor::Host, positionChanged), HOOK(TripCellEditor::Host, overlaysChanged),
    HOOK(TripCellEditor::Host, setDeleteEnabled), HOOK(TripCellEditor::Host, clearRangeMarking),
    HOOK(TripCellEditor::Host, refreshCommandState), HOOK(TripCellEditor::Host, renderRow),
    HOOK(TripCellEditor::Host, cellRect),
});
static_assert(listsEveryMember(cellEditorHostList), "a member of TripCellEditor::Host is missing from the list");

// Eleven hooks and one pointer. With a std::function of 32 bytes and pointers of 8 the record must
// have 11 * 32 + 8 = 360 bytes. The pointer is not in the list, so the test checks it separately.
constexpr auto tripEditWindowList = std::to_array({
    HOOK(TripEditWindow, currentRow), HOOK(TripEditWindow, makeCurrent), HOOK(TripEditWindow, forgetMarkerRow),
    HOOK(TripEditWindow, hideMarker), HOOK(TripEditWindow, setGridBusy), HOOK(TripEditWindow, refreshStatus),
    HOOK(TripEditWindow, redrawAll), HOOK(TripEditWindow, redrawMap), HOOK(TripEditWindow, redrawMapMarks),
    HOOK(TripEditWindow, enableButtons), HOOK(TripEditWindow, enableInsertItem),
});
// Beside the hooks, the record carries the window's table model.
static_assert(listsEveryMember(tripEditWindowList, sizeof(void*)), "a member of TripEditWindow is missing from the list");

// The test gets this record from stretchHooksFor() for one given trip manager, so the check covers
// what that function fills in.
constexpr auto stretchSaveHookList = std::to_array({
    HOOK(StretchSaveHooks, editProperties), HOOK(StretchSaveHooks, nothingMarked), HOOK(StretchSaveHooks, marksChanged),
    HOOK(StretchSaveHooks, routeFileWritten),
});
static_assert(listsEveryMember(stretchSaveHookList), "a member of StretchSaveHooks is missing from the list");

// The record is read from optionsDialogHooks() without opening the dialog: the start-up has to
// fill it before a user first asks for the options.
constexpr auto optionsHookList = std::to_array({
    HOOK(OptionsDialogHooks, saveSettings), HOOK(OptionsDialogHooks, saveStandardSettings),
    HOOK(OptionsDialogHooks, applyLanguage), HOOK(OptionsDialogHooks, refreshTripManager),
    HOOK(OptionsDialogHooks, renewOverviewPicture), HOOK(OptionsDialogHooks, redrawMap),
    HOOK(OptionsDialogHooks, enableMainWindows), HOOK(OptionsDialogHooks, raiseMainWindow),
    HOOK(OptionsDialogHooks, clearMapSelection), HOOK(OptionsDialogHooks, setViewSwitches),
    HOOK(OptionsDialogHooks, takeToolbarIconSize),
});
static_assert(listsEveryMember(optionsHookList), "a member of OptionsDialogHooks is missing from the list");

constexpr auto propertiesHookList = std::to_array({
    HOOK(PropertiesDialogHooks, context), HOOK(PropertiesDialogHooks, unitsPage),
    HOOK(PropertiesDialogHooks, timetablePorts),
});
static_assert(listsEveryMember(propertiesHookList), "a member of PropertiesDialogHooks is missing from the list");

constexpr auto pointsBetweenHookList = std::to_array({
    HOOK(PointsBetweenHooks, endMapDrag),
});
static_assert(listsEveryMember(pointsBetweenHookList), "a member of PointsBetweenHooks is missing from the list");

// Five members are counted by the size check, but just two must be plugged after the start-up. The
// three optional ones belong to callers that set them for the time they run the dialog.
constexpr auto shipDialogHookList = std::to_array({
    OPTIONAL_HOOK(ShipDialogHooks, timetableLeg, "set only while the leg wizard runs the dialog on its leg"),
    OPTIONAL_HOOK(ShipDialogHooks, wizardLoaded, "set only while the leg wizard runs the dialog on its leg"),
    OPTIONAL_HOOK(ShipDialogHooks, calcSettingsLoaded, "set only while the calculation settings run the dialog"),
    HOOK(ShipDialogHooks, repaintMap), HOOK(ShipDialogHooks, raiseMainWindow),
});
static_assert(listsEveryMember(shipDialogHookList), "a member of ShipDialogHooks is missing from the list");

constexpr auto legWizardHookList = std::to_array({
    HOOK(LegWizardHooks, pickDate), HOOK(LegWizardHooks, changeConsumption), HOOK(LegWizardHooks, tripSpeedsWritten),
});
static_assert(listsEveryMember(legWizardHookList), "a member of LegWizardHooks is missing from the list");

// These are the calls by which the rest of the program reaches the timetable and fuel windows.
// They must be plugged before either window exists, because show and showFuel are what open them;
// the test uses both for that.
constexpr auto timetableWindowList = std::to_array({
    HOOK(TimetableWindows, isLoaded), HOOK(TimetableWindows, show), HOOK(TimetableWindows, close),
    HOOK(TimetableWindows, refreshView), HOOK(TimetableWindows, storeColumnWidths), HOOK(TimetableWindows, print),
    HOOK(TimetableWindows, bringToFront), HOOK(TimetableWindows, setCaption), HOOK(TimetableWindows, currentRowData),
    HOOK(TimetableWindows, isFuelLoaded), HOOK(TimetableWindows, showFuel), HOOK(TimetableWindows, refreshFuel),
    HOOK(TimetableWindows, setFuelCaption), HOOK(TimetableWindows, closeFuel), HOOK(TimetableWindows, runLegWizard),
    HOOK(TimetableWindows, startFuelCalculation), HOOK(TimetableWindows, redrawMapOverlays),
    HOOK(TimetableWindows, arrangeStandard),
});
static_assert(listsEveryMember(timetableWindowList), "a member of TimetableWindows is missing from the list");

// The window's own record, the counterpart of TimetableWindows above. It is read from the window
// object, so it can be checked only once the window has been opened.
constexpr auto timetableWindowHookList = std::to_array({
    HOOK(FrmFpMHooks, view), HOOK(FrmFpMHooks, setView), HOOK(FrmFpMHooks, taskCom),
    HOOK(FrmFpMHooks, refreshCommandState), HOOK(FrmFpMHooks, setStatusText), HOOK(FrmFpMHooks, focusGained),
    HOOK(FrmFpMHooks, clearTripManagerMarkers), HOOK(FrmFpMHooks, showPopup), HOOK(FrmFpMHooks, isActive),
    HOOK(FrmFpMHooks, activate), HOOK(FrmFpMHooks, showWindowMenuItem), HOOK(FrmFpMHooks, hideWindowMenuItem),
    HOOK(FrmFpMHooks, unloadFuel), HOOK(FrmFpMHooks, restoreMap), HOOK(FrmFpMHooks, notAvailable),
});
static_assert(listsEveryMember(timetableWindowHookList), "a member of FrmFpMHooks is missing from the list");

// Read from the fuel window object in the same way. setMenuItem and unloaded have their place here
// beside the drawing and status hooks, so the record also has to be complete for the window's
// closing.
constexpr auto fuelWindowHookList = std::to_array({
    HOOK(FuelWindowHooks, setStatusText), HOOK(FuelWindowHooks, refreshCommandState),
    HOOK(FuelWindowHooks, endMapInsertion), HOOK(FuelWindowHooks, pushUndoSnapshot), HOOK(FuelWindowHooks, showPopup),
    HOOK(FuelWindowHooks, activeWindowName), HOOK(FuelWindowHooks, bringToFront), HOOK(FuelWindowHooks, restoreMap),
    HOOK(FuelWindowHooks, setMenuItem), HOOK(FuelWindowHooks, arrangeStandard), HOOK(FuelWindowHooks, unloaded),
});
static_assert(listsEveryMember(fuelWindowHookList), "a member of FuelWindowHooks is missing from the list");

// Plugged does not mean that a grid is there: with the fuel window closed, fuelGrid is still set
// and returns an empty optional. The check here is about the hook alone.
constexpr auto exportSourceList = std::to_array({
    HOOK(ExportGridSources, timetableGrid), HOOK(ExportGridSources, timetableView), HOOK(ExportGridSources, fuelGrid),
});
static_assert(listsEveryMember(exportSourceList), "a member of ExportGridSources is missing from the list");

// The hooks type is nested in the window class and read from the window object, so the test needs
// the window itself and not a program-wide accessor.
constexpr auto databaseWindowHookList = std::to_array({
    HOOK(frmDB::Hooks, insertBefore), HOOK(frmDB::Hooks, editRouteFile),
});
static_assert(listsEveryMember(databaseWindowHookList), "a member of frmDB::Hooks is missing from the list");

// Checked on the info window, which the test first has to bring up when its menu item is not
// ticked.
constexpr auto infoWindowHookList = std::to_array({
    HOOK(frmInfo::Hooks, countries), HOOK(frmInfo::Hooks, editPlace), HOOK(frmInfo::Hooks, editGeoName),
    HOOK(frmInfo::Hooks, resizedItself),
});
static_assert(listsEveryMember(infoWindowHookList), "a member of frmInfo::Hooks is missing from the list");

template <class T>
T* child(MDI1& f, const char* name)
{
    // Gives nullptr both when the child is of another class and when there is no child to cast, so
    // one ASSERT_NE at the caller covers the two cases.
    return qobject_cast<T*>(f.childWindow(QString::fromLatin1(name)));
}

}  // namespace

// The records fall into two kinds. Those behind free functions can be checked straight after the
// start, while those stored in a window need that window first, so the test opens the trip
// managers, the timetable window and the fuel window one after the other and checks each record as
// it becomes reachable. No hook is plugged by the test for good; what it takes out it puts back.
TEST_F(FrameTest, EveryHookRecordIsPluggedByTheStartUp)
{
    const QString trip = homeFile("KIEL.DAT");
    writeKielOsloTrip(trip);
    MDI1& f = start(trip);
    // Two waypoints show that the trip file was really loaded. The windows are then checked in the
    // state they have with an open trip.
    ASSERT_EQ(tripHeader.count, 2);

    // The windows that exist from the start.
    main* map = f.mapWindow();
    // The window is dereferenced in the next line, so the test has to end here if it is missing.
    // The same holds for the other windows below.
    ASSERT_NE(map, nullptr);
    expectPlugged("MapWindowHooks", map->hooks, mapWindowHooks);
    // Found by name although no calculation has been started, so its hooks must be in place before
    // the first run.
    auto* calc = child<frmberech>(f, "frmberech");
    ASSERT_NE(calc, nullptr);
    expectPlugged("CalcWindowHooks", calc->hooks, calcWindowHookList);
    auto* db = child<frmDB>(f, "frmDB");
    ASSERT_NE(db, nullptr);
    expectPlugged("frmDB::Hooks", db->hooks, databaseWindowHookList);
    // Triggered only while the item is not ticked, as triggering a checkable item that is on would
    // switch it off.
    if (!f.action(QStringLiteral("mnuViewInfo"))->isChecked())
        f.action(QStringLiteral("mnuViewInfo"))->trigger();
    auto* info = child<frmInfo>(f, "frmInfo");
    ASSERT_NE(info, nullptr);
    expectPlugged("frmInfo::Hooks", info->hooks, infoWindowHookList);
    auto* small = child<litmap>(f, "litmap");
    ASSERT_NE(small, nullptr);
    // These two callbacks are members of the overview map and not of a listed record. No size
    // check stands behind them, so a further one has to be added here by hand.
    EXPECT_TRUE(small->overview()->setStatusText);
    EXPECT_TRUE(small->overview()->setCaption);

    // The program-wide records.
    expectPlugged("PlaceDatabaseHooks", placeDatabaseHooks(), placeDatabaseHookList);
    expectPlugged("EditUndoHooks", editUndoHooks(), editUndoHookList);
    // tripPeers() returns more than the hooks, so the handlers record inside it is passed, the
    // type its list was written for.
    expectPlugged("TripPeerHandlers", tripPeers().handlers, tripPeerList);
    expectPlugged("TripResetHooks", tripResetHooks(), tripResetHookList);
    expectPlugged("WaypointInsertHooks", waypointInsertHooks(), waypointInsertHookList);
    expectPlugged("FuelCalculationHooks", fuelCalculationHooks(), fuelCalculationHookList);
    expectPlugged("CalcSettingsDialogHooks", calcSettingsDialogHooks(), calcSettingsHookList);
    expectPlugged("SpecificConsumptionHooks", specificConsumptionHooks(), specificConsumptionHookList);
    expectPlugged("RouteCalcHooks", routeCalc().hooks, routeCalcHookList);
    expectPlugged("TripManagerSeams", tripManagerSeams(), tripManagerSeamList);
    expectPlugged("OptionsDialogHooks", optionsDialogHooks(), optionsHookList);
    expectPlugged("PropertiesDialogHooks", propertiesDialogHooks(), propertiesHookList);
    expectPlugged("PointsBetweenHooks", pointsBetweenHooks(), pointsBetweenHookList);
    // The three optional members are skipped here, so the test passes whether or not they are
    // empty; repaintMap and raiseMainWindow are the ones it demands.
    expectPlugged("ShipDialogHooks", shipDialogHooks(), shipDialogHookList);
    expectPlugged("LegWizardHooks", legWizardHooks(), legWizardHookList);
    // Has to hold before the last part of the test, which opens both windows through show and
    // showFuel of this very record.
    expectPlugged("TimetableWindows", timetableWindows(), timetableWindowList);
    expectPlugged("ExportGridSources", exportGridSources(), exportSourceList);
    // This dialog can be asked directly whether it is plugged. The next two have no such question
    // in this test and are taken out and put back instead.
    EXPECT_TRUE(waypointDialogPlugged());
    // Plugging an empty dialog hands back the one that was there, which is how it can be looked
    // at. Until it is plugged again below, the program has no radius dialog, so nothing that might
    // ask for it may come in between.
    const RadiusDialog radius = plugRadiusDialog({});
    EXPECT_TRUE(radius) << "the distance circle's dialog is empty after the start-up";
    // Puts back what the start-up had plugged, so that the rest of the test runs on the program's
    // own state.
    plugRadiusDialog(radius);
    // The same exchange as for the radius dialog. The recorder has to be back in place before the
    // trip managers are opened below.
    const TripUndoRecorder recorder = plugTripUndoRecorder({});
    EXPECT_TRUE(recorder) << "the trip manager's undo recorder is empty after the start-up";
    plugTripUndoRecorder(recorder);

    // The frame's own.
    EXPECT_TRUE(f.reverseClipboard);
    // Single callbacks of the main window, named one by one. As with the overview map, no size
    // check reminds of a new one.
    EXPECT_TRUE(f.openTripCommand);
    EXPECT_TRUE(f.openTimetableCommand);
    EXPECT_TRUE(f.commands.notAvailable);
    const ToolbarRoutines& t = f.toolbarRoutines;
    // Name and state are written as pairs here instead of using the macros, and the bools are
    // worked out when the list is built. A failure prints the name, so the text and the member in
    // a pair must agree; the compiler does not compare them.
    for (const auto& [name, plugged] : std::initializer_list<std::pair<const char*, bool>>{
             {"prepareFileMenu", bool(t.prepareFileMenu)}, {"openTrip", bool(t.openTrip)},
             {"saveTrip", bool(t.saveTrip)}, {"saveTripAs", bool(t.saveTripAs)},
             {"refreshTimetableMenu", bool(t.refreshTimetableMenu)}, {"saveTimetable", bool(t.saveTimetable)},
             {"saveTimetableAs", bool(t.saveTimetableAs)}, {"openTimetable", bool(t.openTimetable)},
             {"checkPrinter", bool(t.checkPrinter)}, {"printMap", bool(t.printMap)},
             {"printTimetable", bool(t.printTimetable)}, {"printFuelTable", bool(t.printFuelTable)},
             {"tmMdi", bool(t.tmMdi)}, {"updateEditMenu", bool(t.updateEditMenu)}, {"undoEdit", bool(t.undoEdit)},
             {"redoEdit", bool(t.redoEdit)}, {"deleteWaypoints", bool(t.deleteWaypoints)},
             {"cutWaypoints", bool(t.cutWaypoints)}, {"copyWaypoints", bool(t.copyWaypoints)},
             {"pasteWaypoints", bool(t.pasteWaypoints)}, {"reverseClipboard", bool(t.reverseClipboard)},
             {"insertWaypointBefore", bool(t.insertWaypointBefore)}, {"insertWaypointAfter", bool(t.insertWaypointAfter)},
             {"insertWaypointFromDatabase", bool(t.insertWaypointFromDatabase)},
             {"insertPointsBetween", bool(t.insertPointsBetween)}, {"startMapInsertMode", bool(t.startMapInsertMode)},
             {"finishInsertMode", bool(t.finishInsertMode)}, {"updateCalcMenu", bool(t.updateCalcMenu)},
             {"startRouteCalc", bool(t.startRouteCalc)}, {"showTripManager", bool(t.showTripManager)},
             {"tripManagerToFront", bool(t.tripManagerToFront)}, {"timetableToFront", bool(t.timetableToFront)},
             {"detail", bool(t.detail)}, {"mapTaskCom", bool(t.mapTaskCom)}, {"getZentrus", bool(t.getZentrus)},
             {"frmKeyDo", bool(t.frmKeyDo)}, {"redoUndoMap", bool(t.redoUndoMap)},
             {"zoomToolImage", bool(t.zoomToolImage)}, {"hourglass", bool(t.hourglass)},
             {"raiseFrame", bool(t.raiseFrame)}})
        EXPECT_TRUE(plugged) << "ToolbarRoutines::" << name << " is empty after the start-up";
    // The 40 is the number of pairs above and is kept by hand. Raising it alone would satisfy the
    // build and leave the new member unchecked, so a pair and the number have to be added
    // together.
    static_assert(sizeof(ToolbarRoutines) == 40 * sizeof(std::function<void()>),
                  "a member of ToolbarRoutines is missing from the list");

    // The trip managers: the trip's and the one of a trip being inserted.
    f.taskCom(ShowTripManager, 0);
    // The window's name depends on the role of its grid, so it is asked for by role. The task
    // above must have opened the window before it can be found under that name.
    auto* tm = programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip));
    ASSERT_NE(tm, nullptr);
    expectPlugged("TripManagerHooks", tm->hooks(), tripManagerHookList);
    // The editor is a child object of the window and is found by its object name, so a changed
    // name would end the test here and not at the hooks.
    auto* editor = tm->findChild<TripCellEditor*>(QStringLiteral("tripCellEditor"));
    ASSERT_NE(editor, nullptr);
    expectPlugged("TripCellEditor::Host", editor->host(), cellEditorHostList);
    // Handed to tripEditWindowFor and not read afterwards; the test looks only at the record that
    // comes back. The variable stays in scope as long as that record is used.
    bool placeAnew = false;
    const TripEditWindow edit = tripEditWindowFor(f, *tm, placeAnew);
    // The model is the pointer that the size check counts as extra bytes. It is not a hook and has
    // no entry in the list, so it is checked here.
    EXPECT_NE(edit.model, nullptr);
    expectPlugged("TripEditWindow", edit, tripEditWindowList);
    // The record is passed straight from the call. It is needed only while expectPlugged runs, and
    // a temporary lives until the end of that statement.
    expectPlugged("StretchSaveHooks", stretchHooksFor(f, *tm), stretchSaveHookList);
    // A second manager with another role, opened while the first is still there. The same list
    // applies, and the label "(insert)" tells in a failure which of the two was incomplete.
    frmTrpM* insert = openTripManager(f, TripGridRole::InsertFromTrip);
    ASSERT_NE(insert, nullptr);
    expectPlugged("TripManagerHooks (insert)", insert->hooks(), tripManagerHookList);

    // The timetable and fuel windows.
    crvtest::installFuelVoyage(crvtest::fuelVoyage(3));
    // The voyage is installed before the window is shown, so the window opens on its data. Showing
    // it through the hook also proves that the plugged function does open a window, which the
    // check for a target above cannot tell.
    timetableWindows().show();
    auto* table = child<frmFpM>(f, "frmFpM");
    ASSERT_NE(table, nullptr);
    expectPlugged("FrmFpMHooks", table->hooks(), timetableWindowHookList);
    // The fuel window is opened last, on the same voyage and beside the open timetable window. Its
    // record exists only with the window, so the check follows the call.
    timetableWindows().showFuel();
    auto* fuel = child<frmFuelC>(f, "frmFuelC");
    ASSERT_NE(fuel, nullptr);
    expectPlugged("FuelWindowHooks", fuel->hooks(), fuelWindowHookList);
}
