// The periodic backup of the open trip and timetable into the working folder
// "Temporary" beside the program, and the recovery of backups that a run
// which did not end normally left there.
//
// A trip backup is "~$" + the trip's file name (unnamed trips get a numbered
// name, normally "TRP001.dat"). The instance that writes a trip backup keeps
// it locked, so a second running instance never offers, overwrites or
// deletes it: when the name is taken by another instance's locked copy, the
// backup gets "~2", "~3", ... before its extension. Recovery tells trip and
// timetable copies apart by what they hold, so a document of any name (with
// or without an extension) is found again.
#pragma once

#include <QString>
#include <functional>

namespace crv {

// The working folder (program folder + "/Temporary").
QString workingFolder();

// A free name (without folder) in the working folder: "TRP001.dat" (kind 0),
// "FPL001.fpl" (kind 1) or "URF001.urf" (kind 2, a timetable undo snapshot,
// created and held by this instance, see snapshot_file.h; empty when none
// could be created); "UnknownValue" for other kinds.
QString getTempFileName(int kind);

// The backup timer's tick; `nowSeconds` is the time of day in seconds.
void runBackup(double nowSeconds);
// The same with the time of day of the backup clock.
void runBackupTick();
// The backup clock: the time of day in seconds. The system's clock unless
// another is set (an empty function puts the system's clock back).
void setBackupClock(std::function<double()> timeOfDay);

// cleanUpOnly 0 (start-up): offers the first trip backup and the first
// timetable backup for recovery, then deletes the undo snapshot files that no
// running instance holds. Any other value only deletes this instance's undo
// snapshot files.
void recoverBackups(int cleanUpOnly);

// The trip file name a backup copy stands for: "~$" and an instance number
// taken off ("~$Ostsee~2.dat" -> "Ostsee.dat").
QString originalNameOfBackup(const QString& backupFileName);

// Deletes this instance's backup copies (normal exit).
void deleteBackupCopies();
// Deletes this instance's copy of the trip, or of the timetable: the
// document was saved or closed, and a copy left behind would stand for an
// older state of it at the next start.
void dropTripBackup();
void dropTimetableBackup();

}  // namespace crv
