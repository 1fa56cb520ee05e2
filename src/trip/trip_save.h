// Saving a trip: the save command and Save As, for the current trip and for
// the insert-from trip (the second trip shown in the second trip manager).
#pragma once

#include <QString>

namespace crv {

enum class SaveTarget { Trip, InsertTrip };

// The target the save command serves: the insert-from trip when its trip
// manager is active, or when no trip is open while it is loaded.
SaveTarget saveCommandTarget();
// The target Save As serves: the insert-from trip while it is open and its
// trip manager is active (or the insert-from save mode is on), the trip
// otherwise.
SaveTarget saveAsCommandTarget();

// The save command (menu, toolbar, dispatcher).
void saveTrip();
// Saves the given target; true only when its file was written (a cancelled
// Save As dialog or a failed write give false).
bool saveTripTarget(SaveTarget target);

// The Save As command.
void saveTripAs();
// Save As for the given target; true when the file was written. The dialog
// proposes `proposedPath` when it is given, else the target's own path, else
// (a recovered trip without a file) the header's proposal.
bool saveTripAsTarget(SaveTarget target, const QString& proposedPath = {});

// True when `path` is a restored backup copy (program folder + Temporary +
// "~$" name).
bool isBackupCopyPath(const QString& path);
// The path a restored backup copy proposes: its name without "~$" in the
// program folder.
QString backupOriginalPath(const QString& path);
// True when the folder of `path` is the folder of numbered text setting
// `entry` (24, 25 or 26).
bool isInRouteFolder(const QString& path, int entry);

}  // namespace crv
