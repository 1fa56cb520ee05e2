#include "frame/ui/database_commands.h"

#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"

#include <QAction>
#include <QMdiSubWindow>

namespace crv {

void installDatabaseCommands(MDI1& frame)
{
    MDI1* f = &frame;
    frame.setMenuHandler(QStringLiteral("mnuKartSL"), [f] {
        // The database window is shown (never hidden) before its city list.
        QMdiSubWindow* db = f->subWindowOf(QStringLiteral("frmDB"));
        if (db && !db->isVisible())
            f->taskCom(ToggleDatabase, 0);
        f->commands.run(Command::ShowCityList);
    });
}

}  // namespace crv
