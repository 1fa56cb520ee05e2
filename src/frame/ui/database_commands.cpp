#include "frame/ui/database_commands.h"

#include "core/change_notifier.h"
#include "core/interaction.h"
#include "core/strings.h"
#include "core/twips.h"
#include "frame/frame_task.h"
#include "frame/not_yet_available.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "placedb/db_grid_model.h"
#include "placedb/ui/frmDB.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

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

void installDatabaseWindow(MDI1& frame, frmDB& db)
{
    MDI1* f = &frame;
    QPointer<frmDB> w(&db);
    frame.commands.install(Command::RebuildDatabaseLists, [w] {
        if (w)
            w->DBneu(0);
    });
    frame.commands.install(Command::ShowCityList, [w] {
        if (w)
            w->showCityList();
    });
    // The frame's texts are set before the window's own.
    QObject::connect(&changeNotifier(), &ChangeNotifier::languageChanged, &db, [w] {
        if (w)
            w->DBneu(-1);
    });
    // A click on a place of the map selects its row; the map names countries
    // through the window's table.
    if (auto* map = qobject_cast<main*>(frame.childWindow(QStringLiteral("main")))) {
        map->hooks.selectDatabaseRow = [w](int index) {
            if (w)
                w->setRow(index, 0, false, false);
        };
        map->hooks.countryName = [w](const QString& country) {
            return w ? w->countries().setlandName(country, languageOffset > 0) : country;
        };
        // A stored geographic name empties the names grid (its indices may
        // have moved) and the info window.
        map->hooks.geoNamesChanged = [w, map] {
            if (w)
                w->model(4)->setRows({});
            if (map->hooks.showInInfoWindow)
                map->hooks.showInInfoWindow(0, 0, false);
        };
    }
    db.hooks.insertBefore = [f] {
        QAction* b = f->toolbarButton(46);
        return b && b->isChecked();
    };
    // Change, new and delete open the entry dialog, which is still to come.
    db.hooks.entryCommand = [w](int button) {
        if (w)
            userInteraction().messageBox(notYetAvailableText(w->button(button)->text().simplified()),
                                         MsgBox::OkOnly | MsgBox::Information, resText(1000));
    };
}

}  // namespace crv
