// State of the main window's file commands that several windows read: the
// two recent-file lists, the trip-buffer guard of the periodic backup, the
// open mode, the insert-from save mode, the current backup copies and the
// ship-check switch. Part of the shared module; resetModule1() resets it.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace crv {

// A recent-file list: entry 0 is the most recent. An entry is in use while
// its path, trimmed, is not empty; `visible` is the state of its menu item.
struct RecentFileList {
    static constexpr int size = 12;
    std::array<QString, size> paths;
    std::array<bool, size> visible{};
};

extern RecentFileList recentTrips;
extern RecentFileList recentTimetables;

// True while a command uses the trip file buffer (ioTripHeader,
// ioTripWaypoints); the periodic backup does not run meanwhile.
extern bool tripBufferInUse;

// How the next open runs.
enum class TripOpenMode : uint8_t {
    Dialog,            // with the file dialog
    GivenPath,         // the path already in tripHeader.filePath, without the dialog
    GivenPathNoRecent, // the same, and not into the recent list
};
extern TripOpenMode tripOpenMode;
// Set when the last open's file dialog was cancelled.
extern bool tripOpenCancelled;
// While set, Save As serves the insert-from trip.
extern bool insertSaveMode;
// The map insert mode (clicks on the map insert waypoints).
extern bool mapInsertMode;
// The waypoint dialog after a waypoint is inserted by map clicks: shown,
// shown with its box "do not show this dialog again", or skipped because
// that box was ticked during the present insert mode.
enum class MapInsertDialog : uint8_t { Show, OfferSkip, Skip };
extern MapInsertDialog mapInsertDialog;

// The ship-type check switch, numbered text setting 2 ("1" = on).
extern QString shipCheckSwitch;

// Periodic backup.
extern QString lastTripBackup;       // full path of the current trip backup, "" none
extern QString lastTimetableBackup;  // the same for the timetable
extern int backupInterval;           // seconds
extern double lastBackupTime;        // seconds since midnight of the last attempt
extern bool recoveryRunning;

void resetFileCommandState();

}  // namespace crv
