/*
 * Defines the file commands' shared state and puts it back to its starting values in one call. The
 * defaults stand both in the definitions and in resetFileCommandState, so a changed one, such as
 * the 300-second interval, must be changed in both places.
 */
#include "core/file_command_state.h"

namespace crv {

RecentFileList recentTrips;
RecentFileList recentTimetables;
bool tripBufferInUse = false;
TripOpenMode tripOpenMode = TripOpenMode::Dialog;
bool tripOpenCancelled = false;
bool insertSaveMode = false;
bool mapInsertMode = false;
MapInsertDialog mapInsertDialog = MapInsertDialog::Show;
QString shipCheckSwitch;
QString lastTripBackup;
QString lastTimetableBackup;
int backupInterval = 300;
double lastBackupTime = 0;
bool recoveryRunning = false;

void resetFileCommandState()
{
    // A fresh list clears the visible flags as well as the paths.
    recentTrips = RecentFileList{};
    recentTimetables = RecentFileList{};
    tripBufferInUse = false;
    tripOpenMode = TripOpenMode::Dialog;
    tripOpenCancelled = false;
    insertSaveMode = false;
    mapInsertMode = false;
    mapInsertDialog = MapInsertDialog::Show;
    shipCheckSwitch.clear();
    lastTripBackup.clear();
    lastTimetableBackup.clear();
    backupInterval = 300;
    lastBackupTime = 0;
    recoveryRunning = false;
}

}  // namespace crv
