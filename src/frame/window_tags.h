// The small values that windows hand each other through the main window
// while one opens another: which page the options dialog starts on, whose
// units it edits, and the like.
#pragma once

#include "ships/ship_dialog_mode.h"
#include "core/timetable_state.h"

#include <cstdint>

namespace crv {

// The page the options dialog opens first.
enum class OptionsPage : uint8_t { Default, Waypoints, Map, Printer };
// Whose units and density the options dialog changes.
enum class OptionsUnitsOf : uint8_t { None, Trip, InsertTrip };
// The map printout's page set-up question.
enum class MapPrintSetup : uint8_t { None, Asking, Dropped };

struct WindowTags {
    OptionsPage optionsPage = OptionsPage::Default;
    OptionsUnitsOf optionsUnitsOf = OptionsUnitsOf::None;
    // Resetting the warning points leaves the map as it is (the caller redraws).
    bool warningPointsWithoutRedraw = false;
    MapPrintSetup mapPrintSetup = MapPrintSetup::None;
    // The database place the map has just moved (its list row and file
    // follow).
    int32_t movedPlaceIndex = 0;
    // Where it stood before (put back when its file cannot be written).
    float movedPlaceLon = 0;
    float movedPlaceLat = 0;
    // The toolbar shows its large pictures.
    bool largeToolbarImages = false;
    // Who opens the ship type dialog (kept with its Extras menu item).
    ShipDialogMode selectShipMode = ShipDialogMode::None;
    // The view the timetable window shows (and the timetable menu checks).
    TimetableView timetableView = TimetableView::Table;
};

}  // namespace crv
