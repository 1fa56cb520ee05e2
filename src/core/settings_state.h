// The settings that live in memory from start to exit, read from the
// settings files at start-up and written back at exit: the map view and
// styles, calculation and unit settings, fuel options, the timetable header
// and template, and the start-up values of the locale. Part of the shared
// module; resetSettingsState() is called by resetModule1().
#pragma once

#include "core/module1.h"
#include "core/settings_records.h"
#include "core/timetable_state.h"

#include <QString>

namespace crv {

extern int16_t portDatabaseMode;   // -1 port and city database, 0 airports
extern int16_t flatMapView;        // -1 flat map, 0 globe
extern MapView mapView;
extern MapStyle screenMapStyle;
extern MapStyle printMapStyle;
extern CalcSettings calcSettings;
extern UnitSettings unitSettings;
extern float plotPrintOn;          // 1.0 plot printing on, 0 off
extern float plotScale;
extern DocumentHeader timetableHeader;
extern DocumentHeader fuelTableHeader;
extern ScheduleLeg timetableDefaults;
extern FuelOptions generatorOptions;
extern FuelOptions boilerOptions;

// Start-up state.
extern int16_t startingUp;         // -1 while the main window loads
extern int16_t firstStart;         // -1 on the first run of the program
extern int16_t wpClipboardUBound;  // -1 = the waypoint clipboard is empty
// The program's own waypoint clipboard (not the system clipboard): records
// 0 .. wpClipboardUBound, unmarked and unhidden, in trip order unless
// wpClipboardReversed. Cut and copy replace it, pastes leave it as it is.
extern std::vector<TripWaypoint> wpClipboard;
extern bool wpClipboardReversed;   // the clipboard's order has been reversed

// The computed route.
extern int16_t calcTrackValid;     // -1 while a computed route may be drawn
extern int16_t calcRunning;        // -1 while the route calculation runs
extern int32_t calcTrackCount;    // points 1..count of calcTrack in use

// Map interaction states the menus read.
extern int16_t wpDragActive; // -1 while a waypoint follows the pointer
extern int16_t measureMode;        // distance measuring, 0 = off

// Formats taken from the locale at start-up (the all-zero date they show as
// empty is emptyDate, core/timetable_state.h).
extern QString decimalSep;
extern QString altDecimalSep;
extern QString longDateFormat;
extern QString shortDateFormat;
extern QString dayMonthFormat;
extern QString timeFormat;

// The open timetable, or the fuel table that travels with it, holds changes
// not saved yet.
inline bool timetableChangesUnsaved()
{
    return timetableHeader.modified || (fuelTableHeader.count >= 0 && fuelTableHeader.modified);
}

void resetSettingsState();

}  // namespace crv
