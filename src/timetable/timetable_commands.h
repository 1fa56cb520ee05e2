// The timetable commands of the main window: open (with the open modes of
// the command line, the trip's link, the recovery and the undo), save (also
// as a backup copy), save as, print, new from the trip, update from the trip,
// edit in the leg wizard, properties, the recent timetables and the trip's
// linked timetable.
#pragma once

#include "core/timetable_state.h"

#include <QString>

namespace crv {

enum class TimetableOpenResult {
    Opened,
    Stopped,     // the old timetable stayed (its window or save question kept it)
    Cancelled,   // the open dialog was cancelled (the old timetable is closed)
    Failed,      // the file could not be read (reported; no timetable open)
};

// Opens a timetable. The path comes from the open mode in
// timetableHeader.openMode (the caller's; the file's is never taken over),
// else `givenPath` (a recent item), else the open dialog, which proposes
// `proposedPath` when one is given (the timetable's own path otherwise; the
// open timetable's path stays as it is for its save question). A damaged
// file shows the format message and leaves no timetable; fuel options, ship,
// recent list and locks stay as they were.
TimetableOpenResult openTimetable(const QString& givenPath = {}, const QString& proposedPath = {});

// Saves the timetable to its file: through a temporary file renamed over the
// target, then locked again. A blank path (or a restored backup copy's)
// goes to save as. On failure (reported) the old file, lock and flags stay.
bool saveTimetable();

enum class SaveAsResult { Saved, Cancelled, Failed };
SaveAsResult saveTimetableAs();
// A timetable recovered from a backup copy: it takes `proposedPath` as its
// path, its window, its fuel window and their Window-menu items name it,
// and Save As proposes it.
void saveRecoveredTimetable(const QString& proposedPath);

// Writes the timetable (with its fuel part) to `path` without touching the
// document's path, lock, flags or widths (the backup copies).
bool saveTimetableBackup(const QString& path);
// Opens a backup copy without a dialog; true when it was opened.
bool openTimetableForRecovery(const QString& path);

void printTimetable();

// The menu's new, update and edit commands and the properties.
void newTimetable();
void updateTimetableFromTrip();
// The update's question whether the trip (its file name) is the timetable's
// base.
QString timetableBaseQuestionText(const QString& tripFileName);
// True unless the leg wizard was cancelled (the timetable is then as before).
bool editTimetable();
void editTimetableProps();
void openRecentTimetable(int index);
// The trip's linked timetable (no dialog), then the question whether the
// trip is to name the opened timetable when it names another.
void openLinkedTimetable();

// The proposed path of a new timetable: the trip file's name with ".FPL" in
// place of its extension, in the timetables folder `folder`.
QString proposedTimetablePath(const QString& tripPath, const QString& folder);

// The enabled states of the timetable menu.
struct TimetableMenuState {
    bool openLinked = false, create = false, update = false, properties = false;
    bool documentItems = false;   // save, save as, edit, print, views, shift
    bool exportTimetable = false, exportFuel = false;
};
TimetableMenuState timetableMenuState(bool windowLoaded, bool fuelLoaded, TimetableView view);

}  // namespace crv
