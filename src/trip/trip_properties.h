// The properties command: edits the header of the document that belongs to
// the active window (the trip, the insert-from trip or the timetable) in the
// properties dialog, and keeps the route type code of a port approach or
// passage at the head of its description.
#pragma once

#include <QString>

namespace crv {

// The text the dialog leaves as the title when it was cancelled.
inline const QString propertiesCancelledTitle = QStringLiteral("@}\\@");

// The 3-character type code of index `typeIndex` for a route in the folder of
// setting `folderEntry` (24 port approaches, 25 passages); "" for none.
QString routeTypeCode(int folderEntry, int typeIndex);

// The properties of the document of the active window.
void editTripProps();
// The properties of the trip whatever window is active (a new trip's header,
// also with a timetable window in front).
void editNewTripProps();

}  // namespace crv
