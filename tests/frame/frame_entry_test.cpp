// The entry dialog and the info window in the frame: the map popup's items
// open the dialog in their modes, a geographic name stored through the
// dialog reaches the map, the info window follows the map and keeps its
// place while the program runs.
#include "frame_fixture.h"

#include "core/program_windows.h"
#include "core/failure.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "frame/frame_task.h"
#include "frame/ui/database_commands.h"
#include "map/hovered_object.h"
#include "map/ui/map_window.h"
#include "placedb/entry_rules.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "core/settings_state.h"
#include "placedb/place_records.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmDBn.h"
#include "placedb/ui/frmInfo.h"
#include "testsupport.h"
#include "trip/document_lock.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <functional>
#include <tuple>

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
    // The name under the pointer is edited (Ctrl+F2); away from any name
    // nothing opens.
    auto pointAt = [&](QPointF p) {
        QMouseEvent move(QEvent::MouseMove, p, map->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &move);
    };
    const QPointF name(mapView.scale + mapView.offsetX, mapView.scale / 2 + mapView.offsetY);   // the map's name at 0, 0
    pointAt(name + QPointF(200, 100));
    ASSERT_NE(map->hovered().kind, HoverGeoName);
    f.taskCom(EditGeoNameAtPointer, 0);
    EXPECT_EQ(modes.size(), 2u) << "no geographic name under the pointer";
    pointAt(name);
    ASSERT_EQ(map->hovered().kind, HoverGeoName);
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

    // A changed trip whose save question is cancelled stays; nothing opens.
    const QString other = homeFile(QStringLiteral("other.dat"));
    writeKielOsloTrip(other);
    tripHeader.modified = true;
    script().clear();
    script().push(2);   // the save question: "Abbrechen"
    editRouteFileAsTrip(f, other);
    EXPECT_EQ(tripHeader.filePath, path);
    EXPECT_EQ(tripHeader.count, 2);
    tripHeader.modified = false;
}

// A picture of the info window in front of the map, for looking at. Runs
// only when CRV_SHOT_DIR names a folder to write it to.
TEST_F(FrameTest, InfoWindowScreenshot)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    MDI1& f = start();
    f.resize(1000, 700);
    QApplication::processEvents();
    QAction* item = f.action(QStringLiteral("mnuViewInfo"));
    if (!item->isChecked())
        item->trigger();
    QApplication::processEvents();
    if (auto* info = programObjectAs<frmInfo>(WindowName::info))
        info->actualizeMe(1, 8, true, false);
    QApplication::processEvents();
    f.grab().save(QDir(dir).filePath(QStringLiteral("frame_info.png")));
}

TEST_F(FrameTest, AMovedPlaceWhoseFileCannotBeWrittenGoesBack)
{
    MDI1& f = start();
    dbPlaces.assign(3, PlaceRecord{});
    dbPlaceCount = 1;
    dbPlaces[1].city = QStringLiteral("Kiel");
    dbPlaces[1].lon = -10.1f;
    dbPlaces[1].lat = 54.3f;
    auto* map = qobject_cast<main*>(f.childWindow(QStringLiteral("main")));
    ASSERT_NE(map, nullptr);
    setSafeWriteFaultHook([](SafeWriteStage s) {
        if (s == SafeWriteStage::Written)
            throw Failure(FailureNo::DiskFull, QStringLiteral("injected"));
    });
    script().clear();
    script().push(int(MsgBoxResult::Ok));
    map->hooks.moveDatabasePlace(1, -11.f, 55.f);
    setSafeWriteFaultHook({});
    EXPECT_FLOAT_EQ(dbPlaces[1].lon, -10.1f);
    EXPECT_FLOAT_EQ(dbPlaces[1].lat, 54.3f);
    EXPECT_EQ(script().calls().size(), 1u);  // the error report
    // Written: the place stays where it was moved.
    script().clear();
    script().push(int(MsgBoxResult::Ok));  // its row is not in the grid: "Error in DB"
    map->hooks.moveDatabasePlace(1, -11.f, 55.f);
    EXPECT_FLOAT_EQ(dbPlaces[1].lon, -11.f);
}

// "Bearbeiten" in the info window opens the entry dialog for the place it
// shows, a place of the fixed list included, also while the database window
// is closed and its grid does not list the fixed list.
TEST_F(FrameTest, InfoWindowsEditOpensTheEntryDialogForAPlaceOfTheFixedList)
{
    MDI1& f = start();
    listPlaces.assign(3, PlaceListRecord{});
    listPlaceCount = 2;
    listPlaces[1].city = QStringLiteral("Altona");
    listPlaces[1].country = QStringLiteral("D");
    listPlaces[2].city = QStringLiteral("Wedel");
    listPlaces[2].country = QStringLiteral("D");
    unitSettings.dbListOption = 0;
    ASSERT_FALSE(f.action(QStringLiteral("mnuViewDB"))->isChecked());
    QAction* item = f.action(QStringLiteral("mnuViewInfo"));
    if (!item->isChecked())
        item->trigger();
    auto* info = programObjectAs<frmInfo>(WindowName::info);
    ASSERT_NE(info, nullptr);
    QApplication::processEvents();
    info->actualizeMe(-2, 2, true, false);   // Wedel, as a click on the map shows it
    ASSERT_TRUE(info->cmdB[0]->isEnabled());

    std::vector<EntryDialogMode> modes;
    QString city;
    entryDialogRunner() = [&](frmDBn& d) {
        modes.push_back(d.mode());
        city = d.Text1[0]->text();
    };
    QTest::mouseClick(info->cmdB[0], Qt::LeftButton);
    entryDialogRunner() = {};
    EXPECT_EQ(modes, std::vector<EntryDialogMode>{EntryDialogMode::ChangeListPlace});
    EXPECT_EQ(city, QStringLiteral("Wedel"));
    unitSettings.dbListOption = 0;
    resetPlaceList();
}

// "Bearbeiten" in the info window reaches a place that a filter of the
// database window hides: the country list chosen for another country, or a
// search filter for another name, and the window closed again. The place's
// row becomes current, every place is shown again and the entry dialog
// opens on the place.
TEST_F(FrameTest, InfoWindowsEditReachesAPlaceThatAFilterOfTheDatabaseWindowHides)
{
    // A country table and a port database of three places.
    crv::RecordWriter countries;
    countries.int16(1);
    for (auto [en, de, code] : {std::tuple{"Germany", "Deutschland", "DE"}, {"France", "Frankreich", "FR"}}) {
        countries.text(QString::fromUtf8(en));
        countries.text(QString::fromUtf8(de));
        countries.text(QString::fromUtf8(code));
    }
    crv::PlaceDatabase db{std::vector<PlaceRecord>(4), 3};
    const struct {
        const char* city;
        const char* country;
        float lon, lat;
    } places[] = {
        {"Hamburg", "DE", -9.97f, 53.55f}, {"Brest", "FR", 4.49f, 48.39f}, {"Marseille", "FR", -5.37f, 43.3f}};
    for (int i = 0; i < 3; ++i) {
        db.elements[size_t(i + 1)].city = QString::fromUtf8(places[i].city);
        db.elements[size_t(i + 1)].country = QString::fromUtf8(places[i].country);
        db.elements[size_t(i + 1)].lon = places[i].lon;
        db.elements[size_t(i + 1)].lat = places[i].lat;
    }
    crv::RecordWriter pl;
    crv::writePlaceDatabase(pl, db);
    for (const auto& [name, bytes] : {std::pair{"files/countryCON.fil", countries.data()}, {"files/pl", pl.data()}}) {
        QFile f(homeFile(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    MDI1& f = start();
    ASSERT_EQ(dbPlaceCount, 3);
    ASSERT_EQ(dbPlaces[1].city, QStringLiteral("Hamburg"));
    auto* window = qobject_cast<frmDB*>(f.childWindow(QStringLiteral("frmDB")));
    ASSERT_NE(window, nullptr);
    QAction* viewDb = f.action(QStringLiteral("mnuViewDB"));
    QAction* viewInfo = f.action(QStringLiteral("mnuViewInfo"));
    if (!viewInfo->isChecked())
        viewInfo->trigger();
    auto* info = programObjectAs<frmInfo>(WindowName::info);
    ASSERT_NE(info, nullptr);
    auto* map = qobject_cast<main*>(f.childWindow(QStringLiteral("main")));
    ASSERT_NE(map, nullptr);

    const struct {
        const char* filter;
        std::function<void()> apply;
    } filters[] = {
        {"the country list on Frankreich",
         [&] {
             // Typed into the closed list, as the keyboard chooses an entry.
             QComboBox* list = window->filterList(0);
             list->setFocus();
             QTest::keyClicks(list, QStringLiteral("Frank"));
             QApplication::processEvents();
             ASSERT_EQ(list->currentText(), QStringLiteral("Frankreich"));
         }},
        {"a search filter for Brest",
         [&] {
             QTest::mouseClick(window->button(5), Qt::LeftButton);  // the search mode
             QLineEdit* box = window->searchBox(0);
             box->clear();
             QTest::keyClicks(box, QStringLiteral("Brest"));
             QTest::keyClick(box, Qt::Key_Return);
             QApplication::processEvents();
         }},
    };
    for (const auto& filter : filters) {
        SCOPED_TRACE(filter.filter);
        if (!viewDb->isChecked())
            viewDb->trigger();
        QApplication::processEvents();
        window->setCurrentTab(0);
        filter.apply();
        ASSERT_LT(window->visibleRows(0), 3) << "the filter hides Hamburg";
        viewDb->trigger();  // closed again
        QApplication::processEvents();

        // The map shows Hamburg in the info window, as its click on the place does.
        map->hooks.showInInfoWindow(1, 1, true);
        ASSERT_EQ(info->display(), frmInfo::Display::Place);
        ASSERT_TRUE(info->cmdB[0]->isEnabled());
        std::vector<EntryDialogMode> modes;
        QString city;
        entryDialogRunner() = [&](frmDBn& d) {
            modes.push_back(d.mode());
            city = d.Text1[0]->text();
        };
        QTest::mouseClick(info->cmdB[0], Qt::LeftButton);
        entryDialogRunner() = {};
        EXPECT_EQ(modes, std::vector<EntryDialogMode>{EntryDialogMode::ChangePlace});
        EXPECT_EQ(city, QStringLiteral("Hamburg"));
        EXPECT_EQ(window->currentRowData(0), 1);
        EXPECT_EQ(window->visibleRows(0), 3);
        EXPECT_EQ(window->filterList(0)->currentIndex(), 0);
        EXPECT_FALSE(window->searchMode());
    }
}

// The entry dialog opens with every box at the start of its text: a place's
// long description shows its first words, as it is read, not its last.
TEST_F(FrameTest, TheEntryDialogShowsTheStartOfALongDescription)
{
    MDI1& f = start();
    dbPlaces.assign(3, PlaceRecord{});
    dbPlaceCount = 1;
    dbPlaces[1].city = QStringLiteral("Rotterdam");
    dbPlaces[1].country = QStringLiteral("NL");
    dbPlaces[1].description =
        QStringLiteral("UN/LOCODE NLRTM, UN/LOCODE NLVLA, UN/LOCODE NLBOT, World Port Index 28270, Maasvlakte and Europoort");
    dbPlaces[1].lon = -4.1f;
    dbPlaces[1].lat = 51.95f;
    int opened = 0;
    entryDialogRunner() = [&opened](frmDBn& d) {
        ++opened;
        d.show();
        QApplication::processEvents();
        QLineEdit* description = d.Text1[2];
        ASSERT_TRUE(description->isVisible());
        EXPECT_EQ(description->text(), dbPlaces[1].description);
        EXPECT_EQ(description->cursorPosition(), 0);
        // Its first character stands at the box's left edge.
        const QRect cursor = description->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_LT(cursor.left(), 8) << "the box shows its text from " << cursor.left();
        d.reject();
    };
    f.taskCom(NewPlaceAtPointer, 0);   // the nearest place, Rotterdam, is its template
    entryDialogRunner() = {};
    EXPECT_EQ(opened, 1);
}
