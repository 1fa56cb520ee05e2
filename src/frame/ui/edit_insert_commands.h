// The insert-waypoint commands of the edit menu, its popup twins, toolbar
// buttons 50 to 53 and frame tasks 30 to 32: a copy of the current waypoint
// before or after it, points between two waypoints, the map insert mode and
// the insertion from the place database.
#pragma once

namespace crv {

class MDI1;

void installEditInsertCommands(MDI1& frame);

// A copy of the current waypoint after (before) it, placed on the map by the
// next click; with the trip manager active it is placed at once where it is.
void insertWaypointAfter(MDI1& frame);
void insertWaypointBefore(MDI1& frame);
// Points between the current waypoint and another one, through their dialog.
void insertPointsBetween(MDI1& frame);
// Map insert mode on: clicks on the map insert waypoints until it is finished.
void startMapInsertMode(MDI1& frame);
// Brings up the place database window with the focus, to insert a place.
void insertWaypointFromDatabase(MDI1& frame);

}  // namespace crv
