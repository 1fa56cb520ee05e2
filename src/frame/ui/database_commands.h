// The place database window in the frame: the city search of the Map menu
// shows the window and its city list; the reload of the database and the
// language switch rebuild its lists; what the window asks of the frame (the
// insert-before toggle, the entry commands still to come).
#pragma once

namespace crv {

class MDI1;
class frmDB;

void installDatabaseCommands(MDI1& frame);
void installDatabaseWindow(MDI1& frame, frmDB& db);

}  // namespace crv
