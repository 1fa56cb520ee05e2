// The place database window's commands reached from the frame's menus: the
// city search of the Map menu shows the database window and its city list.
// They are the database window's; until its subsystem brings the window,
// they are installed beside its placeholder into the frame's menu.
#pragma once

namespace crv {

class MDI1;

void installDatabaseCommands(MDI1& frame);

}  // namespace crv
