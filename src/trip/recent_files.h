// The recent-file lists of trips and timetables (12 entries, 0 the most
// recent).
#pragma once

#include "core/file_command_state.h"

namespace crv {

// Puts `path` at the top: an entry for the same file (core/path_identity.h) moves up
// from its place, the entries above it move down one; a new path pushes every
// visible entry down and the last one drops out.
void pushRecentFile(const QString& path, RecentFileList& list);

// Shows the entries in use and hides the free ones. The placeholder item
// ("leer") is to be shown exactly when entry 0 is hidden.
void refreshRecentMenus(RecentFileList& list);

// Empties every path without hiding the items (dispatcher code 78).
void clearRecentPaths(RecentFileList& list);

}  // namespace crv
