// The place database window in the frame: the city search of the Map menu
// shows the window and its city list; the reload of the database and the
// language switch rebuild its lists; what the window asks of the frame (the
// insert-before toggle, a route file opened for editing); the map popup's
// items for new places and geographic names; the info window's wiring.
#pragma once

#include <QString>

class QMdiSubWindow;

namespace crv {

class MDI1;
class frmDB;
class frmInfo;

void installDatabaseCommands(MDI1& frame);
void installDatabaseWindow(MDI1& frame, frmDB& db);
void installInfoWindow(MDI1& frame, frmInfo& info);
// The database window's sub-window: with atDesignSize the window inside it
// at its design size (the sub-window's frame takes its own room around it);
// always at least as large as the window's tab titles and buttons need in
// the language shown.
void fitDatabaseSubWindow(QMdiSubWindow& sw, bool atDesignSize);
// Opens a route file as the current trip: the open trip closed first (a
// cancelled save question keeps it and opens nothing), no recent-list
// entry, no lock, the trip manager shown.
void editRouteFileAsTrip(MDI1& frame, const QString& path);

}  // namespace crv
