// The end of the program: the save questions for every modified document, or
// the exit confirmation when nothing is modified, then the settings written
// and the backup copies removed. The windows it needs are reached through
// ExitHost so the whole flow runs (and is tested) without a window.
#pragma once

#include <QString>

namespace crv {

class ExitHost {
public:
    virtual ~ExitHost() = default;
    // Ends the map insert mode (hides its popup item, releases its button).
    virtual void finishInsertMode() = 0;
    virtual bool insertTripManagerLoaded() const = 0;
    // The save question for a document (1 trip, 2 insert-from trip,
    // 3 timetable); returns 0 Ja, 1 Nein, 2 Abbrechen, -1 closed.
    virtual int askSaveChanges(int kind, bool clearSelection) = 0;
    // Writes the settings files at exit.
    virtual void saveSettingsAtExit() = 0;
    // Deletes the backup copies and the timetable's undo snapshots made in
    // this run; a copy already gone is no failure.
    virtual void deleteBackups() = 0;
};

enum class ExitDecision { Cancelled, End };

// Runs the questions, and when the exit goes through writes the settings and
// deletes the backups.
ExitDecision runExitProgram(ExitHost& host);

// The exit confirmation alone; true for "Beenden".
bool confirmExit();

}  // namespace crv
