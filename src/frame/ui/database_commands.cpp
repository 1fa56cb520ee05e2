#include "frame/ui/database_commands.h"

#include "core/change_notifier.h"
#include "core/error_report.h"
#include "core/failure.h"
#include "core/interaction.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/strings.h"
#include "core/twips.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "placedb/db_grid_model.h"
#include "placedb/entry_rules.h"
#include "placedb/place_database_state.h"
#include "placedb/place_hooks.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmDBn.h"
#include "placedb/ui/frmInfo.h"
#include "trip/document_lock.h"

#include <QAction>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace crv {

namespace {

// Shows the entry dialog in the mode the tags give (a geographic name's
// index only when one is given); the main tag is emptied afterwards.
void openEntryDialogAs(frmDB& db, QWidget* parent, const QString& newItem, const QString& changeButton,
                       const std::optional<QString>& editGeoName)
{
    EntryDialogTags& tags = entryDialogTags();
    tags.newItem = newItem;
    tags.changeButton = changeButton;
    if (editGeoName)
        tags.editGeoName = *editGeoName;
    runEntryDialog(db, parent);
    tags.newItem.clear();
}

}  // namespace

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
    // The frame's texts are set before the window's own; the new captions
    // may need more room than the old.
    QObject::connect(&changeNotifier(), &ChangeNotifier::languageChanged, &db, [w, f] {
        if (!w)
            return;
        w->DBneu(-1);
        if (QMdiSubWindow* sw = f->subWindowOf(QStringLiteral("frmDB")))
            fitDatabaseSubWindow(*sw, false);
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
                w->emptyGeoNames();
            if (auto* info = programObjectAs<frmInfo>(WindowName::info))
                info->actualizeMe(0, 0, false, true);
        };
        // What the entry dialog and the info window ask of the map.
        QPointer<main> mp(map);
        PlaceDatabaseHooks& hooks = placeDatabaseHooks();
        hooks.storeGeoName = [mp](const QString& name, int code, float lon, float lat, int32_t insertPO,
                                  int32_t editIndex) {
            if (!mp)
                return;
            mp->editedGeoName = editIndex;
            mp->setNewGeoN(name, int16_t(code), lon, lat, insertPO);
        };
        hooks.nearestDatabasePlace = [mp](float lon, float lat) {
            bool ok = false;
            const int32_t i = mp ? mp->getNearestGeoN(lon, lat, true, false).trimmed().toInt(&ok) : 0;
            return ok && i >= 1 ? i : 1;
        };
        hooks.pointerPosition = [mp] { return mp ? mp->getAMP(0) : QString(); };
        hooks.detail = [mp] {
            if (mp)
                mp->detail(0);
        };
        hooks.hidePlace = [mp](int32_t n) {
            if (mp)
                mp->hidePlace(n);
        };
    }
    db.hooks.insertBefore = [f] {
        QAction* b = f->toolbarButton(46);
        return b && b->isChecked();
    };
    db.hooks.editRouteFile = [f](const QString& path) { editRouteFileAsTrip(*f, path); };
    // The map's popup items for new places and geographic names.
    frame.commands.install(Command::NewPlaceAtPointer, [f, w] {
        if (!w)
            return;
        if (dbPlaceCount >= PlaceLimits::MaxDatabasePlaces) {
            userInteraction().messageBox(resText(3970), MsgBox::OkOnly | MsgBox::Exclamation, resText(1785));
            return;
        }
        dbPlaces.resize(size_t(dbPlaceCount) + 2);
        w->setCurrentTab(0);
        openEntryDialogAs(*w, f, QStringLiteral("T"), QStringLiteral("E"), std::nullopt);
    });
    frame.commands.install(Command::NewGeoNameAtPointer, [f, w] {
        if (!w)
            return;
        openEntryDialogAs(*w, f, QStringLiteral("I"), QStringLiteral("E"), QString());
    });
    frame.commands.install(Command::EditGeoNameAtPointer, [f, w] {
        if (!w)
            return;
        const auto& info = placeDatabaseHooks().getPosInfoX;
        openEntryDialogAs(*w, f, QStringLiteral("I"), QString(), info ? info(-1).mid(470, 10) : QString());
    });
    // A place the map moved is saved and its row rewritten.
    frame.commands.install(Command::StoreMovedPlace, [f, w] {
        if (!w)
            return;
        const int32_t i = f->tags.movedPlaceIndex;
        try {
            w->setNewDBItem(i, true, false);
        } catch (const Failure& failure) {
            // The file keeps the old position, and so does the place.
            movePlace(i, f->tags.movedPlaceLon, f->tags.movedPlaceLat);
            if (const auto& detail = placeDatabaseHooks().detail)
                detail();
            showErrorReport(failure, resText(3610));
        }
    });
    // The info window follows the pointer and the clicks on the map; a saved
    // change of a place sends it back to its prompt.
    if (auto* map = qobject_cast<main*>(frame.childWindow(QStringLiteral("main")))) {
        map->hooks.showInInfoWindow = [](int32_t index, int16_t kind, bool clicked) {
            if (auto* info = programObjectAs<frmInfo>(WindowName::info))
                info->actualizeMe(index, kind, clicked, false);
        };
    }
    placeDatabaseHooks().infoWindowPrompt = [] {
        if (auto* info = programObjectAs<frmInfo>(WindowName::info))
            info->actualizeMe(0, 0, false, true);
    };
}

void installInfoWindow(MDI1& frame, frmInfo& info)
{
    MDI1* f = &frame;
    info.hooks.countries = [f]() -> const CountryTable* {
        auto* db = qobject_cast<frmDB*>(f->childWindow(QStringLiteral("frmDB")));
        return db ? &db->countries() : nullptr;
    };
    info.hooks.editPlace = [f](int32_t index) {
        if (auto* db = qobject_cast<frmDB*>(f->childWindow(QStringLiteral("frmDB"))))
            db->setRow(index, 0, true, true);
    };
    info.hooks.editGeoName = [f](const QString& indexText) {
        auto* db = qobject_cast<frmDB*>(f->childWindow(QStringLiteral("frmDB")));
        if (!db)
            return;
        openEntryDialogAs(*db, f, QStringLiteral("I"), QString(), indexText);
    };
    // Grown taller for a long name, it keeps its buttons clear of the small
    // map and of the document windows' title bars (once its frame has
    // taken the new size).
    QPointer<frmInfo> window(&info);
    info.hooks.resizedItself = [f, window] {
        QTimer::singleShot(0, f, [f, window] {
            if (window)
                f->keepInfoWindowClear();
        });
    };
}

void fitDatabaseSubWindow(QMdiSubWindow& sw, bool atDesignSize)
{
    QSize size = sw.size();
    if (atDesignSize) {
        sw.ensurePolished();
        size = QSize(twipsToPixels(9975), twipsToPixels(3240)) + (sw.size() - sw.contentsRect().size());
    }
    if (QWidget* w = sw.widget(); w && w->layout())
        w->layout()->activate();
    sw.resize(size.expandedTo(sw.minimumSizeHint()));
}

void editRouteFileAsTrip(MDI1& frame, const QString& path)
{
    if (tripHeader.count >= 0)
        frame.taskCom(CloseTrip, 3);
    // The user kept the trip open (cancelled the save question).
    if (tripHeader.count != -1)
        return;
    tripHeader.filePath = path;
    frame.taskCom(OpenTrip, 3);
    // The route file stays free for other programs while it is edited.
    releaseDocumentLock(tripHeader.lockFileNo);
    if (tripHeader.count > 0)
        frame.taskCom(ShowTripManager, 0);
    const bool widths = std::any_of(tripHeader.colWidths.begin() + 1, tripHeader.colWidths.end(),
                                    [](int16_t w) { return w > 0; });
    if (!widths) {
        frame.taskCom(ExtrasThenColumns, 0);
        frame.taskCom(ArrangeStandard, 0);
    }
}

}  // namespace crv
