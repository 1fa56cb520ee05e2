// The entry dialog and the info window in the frame: the map popup's items
// open the dialog in their modes, a geographic name stored through the
// dialog reaches the map, the info window follows the map and keeps its
// place while the program runs.
#include "frame_fixture.h"

#include "core/program_windows.h"
#include "core/module1.h"
#include "frame/frame_task.h"
#include "frame/ui/database_commands.h"
#include "map/ui/map_window.h"
#include "placedb/entry_rules.h"
#include "placedb/place_database_state.h"
#include "placedb/ui/frmDBn.h"
#include "placedb/ui/frmInfo.h"
#include "trip/document_lock.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>

using namespace crv;
using namespace crvtest;

TEST_F(FrameTest, MapPopupItemsOpenTheEntryDialogInTheirModes)
{
    MDI1& f = start();
    std::vector<EntryDialogMode> modes;
    entryDialogRunner() = [&](frmDBn& d) {
        modes.push_back(d.mode());
        EXPECT_FALSE(entryDialogTags().newItem.isEmpty());
        if (d.mode() == EntryDialogMode::NewGeoName) {
            d.Text1[0]->setText(QStringLiteral("Neue Bucht"));
            d.okClick();
        }
    };
    auto* map = qobject_cast<main*>(f.childWindow(QStringLiteral("main")));
    ASSERT_NE(map, nullptr);
    const int32_t names = int32_t(map->mapData().geoNames.size());
    f.taskCom(NewPlaceAtPointer, 0);
    EXPECT_EQ(dbPlaces.size(), size_t(dbPlaceCount) + 2);  // the spare for the new place
    f.taskCom(NewGeoNameAtPointer, 0);
    f.taskCom(EditGeoNameAtPointer, 0);
    EXPECT_EQ(modes, (std::vector<EntryDialogMode>{EntryDialogMode::NewPlaceAtMap, EntryDialogMode::NewGeoName,
                                                   EntryDialogMode::ChangeGeoName}));
    EXPECT_TRUE(entryDialogTags().newItem.isEmpty());
    // The new name went to the map's names.
    EXPECT_EQ(int32_t(map->mapData().geoNames.size()), names + 1);
    entryDialogRunner() = {};
    entryDialogTags() = {};
}

TEST_F(FrameTest, InfoWindowFollowsTheMapAndKeepsItsPlace)
{
    MDI1& f = start();
    QApplication::processEvents();
    QAction* item = f.action(QStringLiteral("mnuViewInfo"));
    if (item->isChecked())
        item->trigger();
    item->trigger();
    auto* info = programObjectAs<frmInfo>(WindowName::info);
    ASSERT_NE(info, nullptr);
    QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmInfo"));
    ASSERT_NE(sw, nullptr);
    // First at the right edge.
    QApplication::processEvents();
    EXPECT_EQ(sw->geometry().right() + 1, f.mdiArea()->viewport()->width());
    EXPECT_EQ(info->display(), frmInfo::Display::Prompt);
    auto* map = qobject_cast<main*>(f.childWindow(QStringLiteral("main")));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(bool(map->hooks.showInInfoWindow));
    map->hooks.showInInfoWindow(1, 8, false);
    EXPECT_EQ(info->display(), frmInfo::Display::GeoName);
    // Moved, closed and opened again: where it was.
    sw->move(20, 30);
    item->trigger();
    QApplication::processEvents();
    EXPECT_EQ(programObject(WindowName::info), nullptr);
    item->trigger();
    sw = f.subWindowOf(QStringLiteral("frmInfo"));
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->pos(), QPoint(20, 30));
}

TEST_F(FrameTest, ChangeOnARouteTabOpensTheRouteFileUnlocked)
{
    MDI1& f = start();
    const QString path = homeFile(QStringLiteral("route.dat"));
    writeKielOsloTrip(path);
    editRouteFileAsTrip(f, path);
    EXPECT_EQ(tripHeader.count, 2);
    EXPECT_EQ(tripHeader.filePath, path);
    EXPECT_EQ(tripHeader.lockFileNo, 0);
    EXPECT_FALSE(isFileLockedByOther(path));
    EXPECT_NE(f.subWindowOf(QStringLiteral("frmTrpM")), nullptr);
}
