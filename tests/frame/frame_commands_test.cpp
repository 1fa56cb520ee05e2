// The frame's commands: every menu item and toolbar button leads to a
// command or to the list of what is not available yet, which answers with a
// message in the chosen language; the dispatcher codes that call handlers
// directly; the popup's commands of the pointer and the current waypoint.
#include "frame_fixture.h"
#include "modal_answer.h"
#include "dialogs/ui/frmWpEing.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/change_notifier.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/menu_tree.h"
#include "frame/not_yet_available.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

QSet<QString> names(std::span<const char* const> list)
{
    QSet<QString> out;
    for (const char* n : list)
        out.insert(QString::fromUtf8(n));
    return out;
}

}  // namespace

TEST_F(FrameTest, EveryMenuItemAndToolbarButtonLeadsToACommandOrToTheNotYetAvailableList)
{
    MDI1& f = start();
    const QSet<QString> notYet = names(menuItemsNotYetAvailable());
    const QSet<QString> inert = names(menuItemsWithoutCommand());
    int items = 0;
    for (const MenuItemDef& d : menuTree()) {
        if (d.flags & (MenuFlag::Separator | MenuFlag::TopMenu | MenuFlag::Submenu))
            continue;
        const QString n = QString::fromUtf8(d.name);
        SCOPED_TRACE(n.toStdString());
        ++items;
        EXPECT_EQ(int(f.hasMenuHandler(n)) + int(notYet.contains(n)) + int(inert.contains(n)), 1);
    }
    EXPECT_GT(items, 190);
    for (const QString& n : notYet + inert)
        EXPECT_NE(findMenuItem(n), nullptr) << n.toStdString();

    // The toolbar's buttons run their routines (the dispatcher's table test).
    EXPECT_EQ(f.toolbarButtonNumbers().size(), 53);

    // Every command is installed by its window or waits in the list; none is both.
    for (std::size_t i = 0; i < commandCount; ++i) {
        const auto c = Command(i);
        SCOPED_TRACE(commandName(c));
        EXPECT_NE(f.commands.installed(c), isNotYetAvailable(c));
    }
}

TEST_F(FrameTest, WhatIsNotAvailableYetSaysSoInTheChosenLanguage)
{
    MDI1& f = start();
    script().clear();
    struct Case {
        const char* what;
        std::function<void()> run;
        QString de, en;
    };
    const Case cases[] = {
        {"menu item", [&] { f.runMenuItem(QStringLiteral("mnuBearbSuch")); }, QStringLiteral("Suchen"),
         QStringLiteral("Find")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int offset : {0, 3000}) {
            if (offset == 3000 && c.en.isEmpty())
                continue;
            languageOffset = offset;
            script().clear();
            c.run();
            ASSERT_EQ(script().calls().size(), 1u);
            const QString expected = notYetAvailableText(offset ? c.en : c.de);
            EXPECT_EQ(script().calls()[0].prompt, expected);
            EXPECT_TRUE(expected.startsWith(offset ? QStringLiteral("Not available yet: ")
                                                   : QStringLiteral("Noch nicht verfügbar: ")));
        }
    }
    languageOffset = 0;
    // A step nobody asked for by name (the toolbar's refresh) asks nothing.
    script().clear();
    f.commands.run(Command::RefreshCommandState);
    EXPECT_TRUE(script().calls().empty());
    // Once installed, the command runs instead of the report.
    int calendars = 0;
    f.commands.install(Command::ShowCalendar, [&] { ++calendars; });
    f.action(QStringLiteral("mnuExtraCal"))->trigger();
    EXPECT_EQ(calendars, 1);
    EXPECT_TRUE(script().calls().empty());
}

TEST_F(FrameTest, DispatcherCodesCallTheHandlerEvenWhileItsItemIsDisabled)
{
    MDI1& f = start();
    int newNames = 0, editNames = 0, newPlaces = 0, columns = 0;
    f.commands.install(Command::NewGeoNameAtPointer, [&] { ++newNames; });
    f.commands.install(Command::EditGeoNameAtPointer, [&] { ++editNames; });
    f.commands.install(Command::NewPlaceAtPointer, [&] { ++newPlaces; });
    f.commands.install(Command::ColumnChooser, [&] { ++columns; });
    for (const char* item : {"pkAktPnewGeoN", "pkAktPeditGeoN", "pkAktPnewDB", "mKF", "mnuExtraTmC"})
        f.action(QString::fromLatin1(item))->setEnabled(false);

    f.taskCom(NewGeoNameAtPointer, 0);
    f.taskCom(EditGeoNameAtPointer, 0);
    f.taskCom(NewPlaceAtPointer, 0);
    EXPECT_EQ(newNames, 1);
    // 16 edits the geographic name under the pointer, and there is none
    // here (the entry dialog's test edits one under it).
    EXPECT_EQ(editNames, 0);
    EXPECT_EQ(newPlaces, 1);

    flatMapView = 0;
    f.taskCom(FlatMap, 0);
    EXPECT_NE(flatMapView, 0);
    EXPECT_TRUE(f.action(QStringLiteral("mKF"))->isChecked());

    // 43 prepares the Extras menu (no trip manager: the item is disabled) and
    // chooses the columns all the same.
    f.taskCom(ExtrasThenColumns, 0);
    EXPECT_EQ(columns, 1);
    EXPECT_FALSE(f.action(QStringLiteral("mnuExtraTmC"))->isEnabled());
}

TEST_F(FrameTest, UnitConversionCodeConvertsTheTrip)
{
    MDI1& f = start();
    tripHeader.count = 1;
    tripWaypoints.assign(2, TripWaypoint{});
    tripWaypoints[1].cumDist = 100;
    tripHeader.distUnit = QStringLiteral("nm");
    tripHeader.speedUnit = unitSettings.speedUnit;
    tripHeader.fuelUnit = unitSettings.fuelUnit;
    tripHeader.density = unitSettings.density;
    unitSettings.distUnit = QStringLiteral("km");
    f.taskCom(ConvertTripUnits, 1);
    EXPECT_FLOAT_EQ(tripWaypoints[1].cumDist, 185.2f);
    // Units that cannot be converted leave the trip as it was.
    tripHeader.distUnit = QStringLiteral("furlong");
    f.taskCom(ConvertTripUnits, 1);
    EXPECT_FLOAT_EQ(tripWaypoints[1].cumDist, 185.2f);
}

TEST_F(FrameTest, LanguageCodeLetsEveryWindowRecaptionThenRefreshesTheToolbar)
{
    MDI1& f = start();
    QStringList order;
    QObject::connect(&changeNotifier(), &ChangeNotifier::languageChanged, &f, [&] {
        order << QStringLiteral("windows");
        EXPECT_EQ(f.action(QStringLiteral("mnuFileEnd"))->text(), QStringLiteral("&Exit"));
    });
    f.commands.install(Command::RefreshCommandState, [&] { order << QStringLiteral("toolbar"); });
    languageOffset = 3000;
    f.taskCom(ApplyLanguage, 0);
    EXPECT_EQ(order, (QStringList{QStringLiteral("windows"), QStringLiteral("toolbar")}));
    EXPECT_TRUE(f.statusPanel(1)->text().isEmpty());
}

TEST_F(FrameTest, RightClickOnTheMapOpensThePreparedPopup)
{
    MDI1& f = start();
    main* map = f.mapWindow();
    ASSERT_NE(map, nullptr);
    f.action(QStringLiteral("pkAktPeditGeoN"))->setEnabled(true);
    f.action(QStringLiteral("pkAktP"))->setEnabled(false);
    script().clear();
    const QPointF at(40, 30);
    QMouseEvent release(QEvent::MouseButtonRelease, at, map->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(map, &release);
    // The popup opens without waiting, through the interaction service.
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].kind, ScriptedInteraction::Kind::Popup);
    EXPECT_EQ(script().calls()[0].prompt, QStringLiteral("pk"));
    EXPECT_TRUE(f.action(QStringLiteral("pkAktP"))->isEnabled());
    // No geographic name under the pointer: the item to edit one is off.
    EXPECT_FALSE(f.action(QStringLiteral("pkAktPeditGeoN"))->isEnabled());
    // The click that follows the release was swallowed.
    EXPECT_FALSE(actionCancelled);

    // Over the map's one geographic name (at 0, 0) the item is on, away
    // from it off again.
    auto pointAt = [&](QPointF p) {
        QMouseEvent move(QEvent::MouseMove, p, map->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &move);
        f.taskCom(PreparePopupMenus, 0);
    };
    const QPointF name(mapView.scale + mapView.offsetX, mapView.scale / 2 + mapView.offsetY);
    pointAt(name);
    ASSERT_EQ(map->hovered().kind, HoverGeoName);
    EXPECT_TRUE(f.action(QStringLiteral("pkAktPeditGeoN"))->isEnabled());
    pointAt(name + QPointF(200, 100));
    EXPECT_FALSE(f.action(QStringLiteral("pkAktPeditGeoN"))->isEnabled());
}

TEST_F(FrameTest, CentreOnPointerAndOnWaypointGoBackWithTheMapUndo)
{
    MDI1& f = start();
    main* map = f.mapWindow();
    ASSERT_NE(map, nullptr);
    QCoreApplication::processEvents();
    // Zoomed in far enough that the map can move.
    mapView.scale = 4000;
    map->getZentrus(0.0f, 0.0f);
    const MapView before = mapView;
    const QPointF corner(map->width() * 0.25, map->height() * 0.25);
    map->setPointer(float(corner.x()), float(corner.y()));
    const GeoPoint target = parsePositionText(map->getAMP(0));

    f.runMenuItem(QStringLiteral("pkAktPZent"));
    const GeoPoint centre = parsePositionText(map->getAMP(-1));
    EXPECT_NEAR(centre.lon, target.lon, 0.5);
    EXPECT_NEAR(centre.lat, target.lat, 0.5);
    EXPECT_TRUE(map->getUndoRedoMapState(-1));
    map->redoUndoMap(-1);
    EXPECT_EQ(mapView.offsetX, before.offsetX);
    EXPECT_EQ(mapView.offsetY, before.offsetY);

    // The current waypoint, also through toolbar button 42.
    tripHeader.count = 2;
    tripWaypoints.assign(3, TripWaypoint{});
    tripWaypoints[2].lon = -10.0f;   // 10 degrees east
    tripWaypoints[2].lat = 54.0f;
    selectionCount = 1;
    selection[1] = 2;
    f.action(QStringLiteral("pkaktWPZent"))->setEnabled(true);
    f.tlbC();  // the new selection enables the button
    f.toolbarButton(42)->trigger();
    const GeoPoint onWaypoint = parsePositionText(map->getAMP(-1));
    EXPECT_NEAR(onWaypoint.lon, -10.0, 0.5);
    EXPECT_NEAR(onWaypoint.lat, 54.0, 0.5);
    map->redoUndoMap(-1);
    EXPECT_EQ(mapView.offsetX, before.offsetX);
}

TEST_F(FrameTest, PopupForwardsMeasuringAndDrawsTheDistanceCircle)
{
    MDI1& f = start();
    main* map = f.mapWindow();
    ASSERT_NE(map, nullptr);
    // Measuring from the pointer starts and ends as the double click does.
    map->setPointer(map->width() / 2.0f, map->height() / 2.0f);
    f.runMenuItem(QStringLiteral("pkaktPkd"));
    EXPECT_EQ(measureMode, 1);
    script().push(int(MsgBoxResult::Ok));
    f.runMenuItem(QStringLiteral("pkaktPkd"));
    EXPECT_EQ(measureMode, 0);
    ASSERT_FALSE(script().calls().empty());
    EXPECT_EQ(script().calls().back().title, QStringLiteral("Distanz"));

    // The circle around the current waypoint: the View item is ticked.
    tripHeader.count = 1;
    tripWaypoints.assign(2, TripWaypoint{});
    tripWaypoints[1].lon = -10.0f;
    tripWaypoints[1].lat = 54.0f;
    selectionCount = 1;
    selection[1] = 1;
    EXPECT_FALSE(f.action(QStringLiteral("mnuViewDC"))->isChecked());
    // The radius in the waypoint dialog's radius use.
    auto radius = crvtest::answerNextModal<frmWpEing>([](frmWpEing& d) {
        d.txtS->setFocus();
        d.txtS->selectAll();
        QTest::keyClicks(d.txtS, QStringLiteral("100"));
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    f.runMenuItem(QStringLiteral("pkaktWpCircle"));
    EXPECT_TRUE(*radius);
    ASSERT_EQ(distCirclePoints.size(), 361u);
    EXPECT_NEAR(distCirclePoints[90].lat, 54.0 + 100.0 / 60.0, 0.05);
    EXPECT_TRUE(f.action(QStringLiteral("mnuViewDC"))->isChecked());
    EXPECT_EQ(selectionCount, 1);
    EXPECT_EQ(selection[1], 1);
    // Measuring from the current waypoint, as F5.
    f.runMenuItem(QStringLiteral("pkaktWPkd"));
    EXPECT_EQ(measureMode, 2);
    EXPECT_EQ(map->mapState().measureFrom.name, QStringLiteral("WP 0"));
    script().push(int(MsgBoxResult::Ok));
    f.runMenuItem(QStringLiteral("pkaktWPkd"));
    EXPECT_EQ(measureMode, 0);

    // Around the pointer; a cancelled question keeps the circle.
    map->setPointer(map->width() / 2.0f, map->height() / 2.0f);
    const std::vector<GeoPoint> kept = distCirclePoints;
    auto cancelled = crvtest::answerNextModal<frmWpEing>(
        [](frmWpEing& d) { QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton); });
    f.runMenuItem(QStringLiteral("pkaktPCircle"));
    EXPECT_TRUE(*cancelled);
    EXPECT_EQ(distCirclePoints.size(), kept.size());
    EXPECT_EQ(distCirclePoints[90].lat, kept[90].lat);
    auto fifty = crvtest::answerNextModal<frmWpEing>([](frmWpEing& d) {
        d.txtS->setFocus();
        d.txtS->selectAll();
        QTest::keyClicks(d.txtS, QStringLiteral("50"));
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    f.runMenuItem(QStringLiteral("pkaktPCircle"));
    EXPECT_TRUE(*fifty);
    EXPECT_NE(distCirclePoints[90].lat, kept[90].lat);

    // The view switches of the timetable popup do nothing without its windows.
    script().clear();
    for (const char* item : {"pkViewTab", "pkViewTabS", "pkViewGraf"})
        f.runMenuItem(QString::fromLatin1(item));
    EXPECT_TRUE(script().calls().empty());
}

TEST_F(FrameTest, LegRebuildOfALongTripMovesTheProgressBar)
{
    MDI1& f = start();
    QProgressBar* bar = f.progressBar();
    ASSERT_NE(bar, nullptr);
    struct ShowWatch : QObject {
        int shown = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show)
                ++shown;
            return false;
        }
    } watch;
    bar->installEventFilter(&watch);
    for (int count : {300, 301}) {
        SCOPED_TRACE(count);
        watch.shown = 0;
        tripHeader.count = int16_t(count);
        tripWaypoints.assign(size_t(count) + 1, TripWaypoint{});
        for (int i = 1; i <= count; ++i)
            tripWaypoints[size_t(i)].lon = float(i) / 10;
        tripLegs.clear();
        f.statusPanel(1)->setText(QStringLiteral("x"));
        f.kartN(false, false);
        EXPECT_EQ(watch.shown, count > 300 ? 1 : 0);
        if (count > 300) {
            EXPECT_EQ(bar->value(), 100);
        }
        EXPECT_FALSE(bar->isVisible());
        // The rebuild's notices gave the panel back what it showed (the
        // trip's title, as a rule).
        EXPECT_EQ(f.statusPanel(1)->text(), QStringLiteral("x"));
        EXPECT_EQ(tripLegs.size(), size_t(count) + 1);
    }
}

#include "core/file_command_state.h"
#include "frame/ui/child_windows.h"
#include "trip/file_menu.h"
#include "trip/trip_open.h"
#include "trip/trip_text_format.h"

TEST_F(FrameTest, OpeningAndClosingATripIsAnnouncedOnceAndTheWindowsFollow)
{
    MDI1& f = start();
    int resets = 0, baseMaps = 0, restored = 0, overlays = 0;
    QObject::connect(&changeNotifier(), &ChangeNotifier::tripReset, &f, [&] { ++resets; });
    f.commands.install(Command::DrawBaseMap, [&] { ++baseMaps; });
    f.commands.install(Command::RestoreMapPicture, [&] { ++restored; });
    f.commands.install(Command::DrawOverlays, [&] { ++overlays; });
    auto* small = qobject_cast<ChildWindow*>(f.childWindow(QStringLiteral("litmap")));
    ASSERT_NE(small, nullptr);
    const int smallBefore = small->refreshCount();

    DocumentHeader h;
    h.count = 3;
    std::vector<TripWaypoint> wps(4);
    for (int i = 1; i <= 3; ++i) {
        wps[size_t(i)].name = QStringLiteral("P%1").arg(i);
        wps[size_t(i)].lon = -10.0f - i;
        wps[size_t(i)].lat = 54.0f + i;
    }
    const QString path = homeFile(QStringLiteral("three.dat"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(formatTripText(h, wps, CalcSettings{}, ShipRecord{}, MapView{}));
    file.close();
    tripHeader.filePath = path;
    tripOpenMode = TripOpenMode::GivenPath;
    openTrip();
    tripOpenMode = TripOpenMode::Dialog;
    ASSERT_EQ(tripHeader.count, 3);
    EXPECT_EQ(resets, 1);
    // The map drew the new trip with its legs; the small map followed.
    EXPECT_GE(baseMaps, 1);
    EXPECT_EQ(tripLegs.size(), 4u);
    EXPECT_GT(tripLegs[3].count, 1);
    EXPECT_GT(small->refreshCount(), smallBefore);

    resets = baseMaps = restored = overlays = 0;
    closeTrip();
    EXPECT_EQ(tripHeader.count, -1);
    EXPECT_EQ(resets, 1);
    // Without a trip the saved picture comes back with the overlays.
    EXPECT_EQ(baseMaps, 0);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(overlays, 1);
}

TEST_F(FrameTest, LanguageAndOtherChangesReachTheWindowsThatShowThem)
{
    MDI1& f = start();
    f.taskCom(ShowTripManager, 0);
    auto refreshes = [&](const char* window) {
        auto* w = qobject_cast<ChildWindow*>(f.childWindow(QString::fromLatin1(window)));
        return w ? w->refreshCount() : -1;
    };
    // The trip manager, the database, the info and the calculation window
    // follow their changes themselves (tests/tripmanager, tests/placedb,
    // tests/routecalc).
    const char* windows[] = {"litmap"};
    struct Case {
        const char* change;
        std::function<void()> emitIt;
        QSet<QString> followers;
    };
    ChangeNotifier& n = changeNotifier();
    const Case cases[] = {
        {"language", [&] { f.taskCom(ApplyLanguage, 0); }, {}},
        {"rows", [&] { emit n.tripRowsChanged(1, 1); }, {QStringLiteral("litmap")}},
        {"selection", [&] { emit n.selectionChanged(); }, {}},
        {"view", [&] { emit n.viewChanged(); }, {QStringLiteral("litmap")}},
        {"settings", [&] { emit n.settingsChanged(); }, {}},
    };
    int overlays = 0;
    f.commands.install(Command::DrawOverlays, [&] { ++overlays; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        QMap<QString, int> before;
        for (const char* w : windows)
            before[QString::fromLatin1(w)] = refreshes(w);
        overlays = 0;
        c.emitIt();
        for (const char* w : windows) {
            SCOPED_TRACE(w);
            ASSERT_GE(before[QString::fromLatin1(w)], 0);
            EXPECT_EQ(refreshes(w) - before[QString::fromLatin1(w)], c.followers.contains(QString::fromLatin1(w)) ? 1 : 0);
        }
        // The map redraws its labels in a new language only.
        EXPECT_EQ(overlays, QLatin1String(c.change) == QLatin1String("language") ? 1 : 0);
    }
    // The database window captions itself anew in the language.
    languageOffset = 3000;
    f.taskCom(ApplyLanguage, 0);
    EXPECT_EQ(f.childWindow(QStringLiteral("frmDB"))->windowTitle(), QStringLiteral("Database"));
    if (auto* info = programObjectAs<frmInfo>(WindowName::info)) {
        EXPECT_EQ(info->cmdB[1]->text(), QStringLiteral("Close"));
    }
    languageOffset = 0;
}

TEST_F(FrameTest, CitySearchShowsTheDatabaseWindowAndItsCityList)
{
    MDI1& f = start();
    int lists = 0;
    f.commands.install(Command::ShowCityList, [&] { ++lists; });
    QMdiSubWindow* db = f.subWindowOf(QStringLiteral("frmDB"));
    ASSERT_NE(db, nullptr);
    ASSERT_FALSE(db->isVisible());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        f.action(QStringLiteral("mnuKartSL"))->trigger();
        EXPECT_TRUE(db->isVisible());
        EXPECT_TRUE(f.action(QStringLiteral("mnuViewDB"))->isChecked());
        EXPECT_EQ(lists, round);
    }
}

TEST(FrameCommandsDeathTest, AHandlerForAnItemTheMenuTreeLacksStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MDI1 f(MDI1::Options{});
            f.setMenuHandler(QStringLiteral("mnuFileTrpOpenn"), [] {});
        },
        "menu tree does not have");
}

TEST_F(FrameTest, PopupPreparationRunsTheEditAndCalculationMenusOpeningLogic)
{
    MDI1& f = start();
    int edits = 0, calcs = 0, geoNames = 0;
    f.commands.install(Command::PrepareEditMenu, [&] { ++edits; });
    f.commands.install(Command::PrepareCalcMenu, [&] { ++calcs; });
    f.taskCom(PreparePopupMenus, 0);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(calcs, 1);
    // The menus run the same logic when they open.
    emit f.menu(QStringLiteral("mnuBearb"))->aboutToShow();
    emit f.menu(QStringLiteral("mnuBerech"))->aboutToShow();
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(calcs, 2);
    // The names on the map enable the geographic-name item over a name.
    f.commands.install(Command::PrepareGeoNameEdit, [&] {
        ++geoNames;
        f.action(QStringLiteral("pkAktPeditGeoN"))->setEnabled(true);
    });
    f.taskCom(PreparePopupMenus, 0);
    EXPECT_EQ(geoNames, 1);
    EXPECT_TRUE(f.action(QStringLiteral("pkAktPeditGeoN"))->isEnabled());
}
