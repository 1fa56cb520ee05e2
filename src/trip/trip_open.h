// Opening a trip: the File menu's open command (with the file dialog, or a
// given path without it), the recent-trip items and the open of the trip
// that the timetable names.
#pragma once

#include <QString>

namespace crv {

// The open command. With a tripOpenMode of a given path it opens the path
// in tripHeader.filePath without the dialog (and, when so set, not into the
// recent list); otherwise it asks with the file dialog. A modified trip is offered
// for saving first. The trip in memory keeps its path and lock until a new
// file has been read: a cancelled dialog (tripOpenCancelled) or a bad file
// changes nothing.
void openTrip();
// Opens `path` without the dialog, in the current tripOpenMode (GivenPath
// when it is Dialog).
void openTripPath(const QString& path);

// The click of recent-trip item `index` (0 to 11).
void openRecentTrip(int index);

// Opens the trip the timetable names, and offers to link the timetable to
// the trip that ends up loaded when they differ.
void openTripFromTimetable();

}  // namespace crv
