// The edit menu as it opens over the map, a trip manager and the timetable,
// agreeing with the toolbar in every window; and its marking commands:
// select all, clear all marks, delete by kind and its undo.
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/change_notifier.h"
#include "core/settings_state.h"
#include "frame/frame_task.h"
#include "frame/ui/fuel_window_wiring.h"
#include "frame/ui/timetable_window_wiring.h"
#include "frame/ui/trip_manager_windows.h"
#include "frame_fixture.h"
#include "fuel_view_fixture.h"
#include "map/ui/map_window.h"
#include "timetable/timetable_windows.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <string>

using namespace crv;
using namespace crvtest;

namespace {

// A trip of the kinds given, waypoints named "WP1" .., none marked.
void openTrip(std::initializer_list<int> kinds)
{
    tripUndo().clear();
    tripHeader = DocumentHeader{};
    tripHeader.count = int16_t(kinds.size());
    tripWaypoints.assign(kinds.size() + 1, TripWaypoint{});
    int i = 1;
    for (int kind : kinds) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.name = QStringLiteral("WP%1").arg(i);
        w.number = int16_t(i);
        w.kind = int16_t(kind);
        w.lon = float(-i);
        w.lat = float(50 + i);
        ++i;
    }
    selection[1] = 1;
    selectionCount = 1;
    wpClipboard.clear();
    wpClipboardUBound = -1;
    mapView.editSelectedOnly = 0;
}

QAction* item(MDI1& f, const char* name) { return f.action(QString::fromUtf8(name)); }

void openEditMenu(MDI1& f) { emit f.menu(QStringLiteral("mnuBearb"))->aboutToShow(); }

void setItems(MDI1& f, std::initializer_list<const char*> names, bool on)
{
    for (const char* n : names)
        item(f, n)->setEnabled(on);
}

// The items the rules set, with the states to expect.
void expectItems(MDI1& f, std::initializer_list<std::pair<const char*, bool>> want)
{
    for (const auto& [name, on] : want)
        EXPECT_EQ(item(f, name)->isEnabled(), on) << name;
}

const std::initializer_list<const char*> kEditItems = {
    "mnuBearbCut", "mnuBearbCopy", "mnuBearbEinf", "mnuBearbDel", "mnuBearbSave", "mnuBearbWPe",
    "mnuBearbEinfD", "mnuBearbEinfDB", "mnuBearbeGPS", "mnuBearbselect", "mnuBearbAll", "mnuBearbDelDef",
    "mnuBearbAllnot", "mnuBearbWPeMM"};

// Shows the map's current-waypoint marker: the current waypoint is put in
// the middle of the map.
bool showMarker(MDI1& f)
{
    main* map = f.mapWindow();
    const GeoPoint middle = map->screenToGeo(float(map->width()) / 2, float(map->height()) / 2);
    tripWaypoints[1].lon = float(middle.lon);
    tripWaypoints[1].lat = float(middle.lat);
    map->showWpMarker();
    return map->waypointMarker().has_value();
}

}  // namespace

TEST_F(FrameTest, EditMenuStatesFollowTheActiveWindow)
{
    MDI1& f = start();
    f.resize(1100, 720);
    openTrip({DestinationPoint, SeaWaypoint, NoonPosition});
    activate(f, QStringLiteral("main"));
    f.tlbC();  // as after opening a trip

    {
        SCOPED_TRACE("map, marker hidden: the insertions from file, database and GPS, marking, and the toolbar's items");
        f.mapWindow()->hideWpMarker();
        setItems(f, kEditItems, false);
        openEditMenu(f);
        // A waypoint is current: cut and delete as their buttons; the trip's
        // waypoints can be marked and deleted by kind.
        expectItems(f, {{"mnuBearbEinfD", true}, {"mnuBearbEinfDB", true}, {"mnuBearbeGPS", true},
                        {"mnuBearbCut", true}, {"mnuBearbDel", true}, {"mnuBearbEinf", false},
                        {"mnuBearbselect", true}, {"mnuBearbAll", true}, {"mnuBearbDelDef", true}});
    }
    ASSERT_TRUE(showMarker(f)) << "the marker cannot be shown in this window";
    {
        SCOPED_TRACE("map, marker shown, empty clipboard");
        setItems(f, kEditItems, false);
        openEditMenu(f);
        expectItems(f, {{"mnuBearbCut", true}, {"mnuBearbCopy", true}, {"mnuBearbDel", true},
                        {"mnuBearbEinf", false}, {"mnuBearbSave", false}, {"mnuBearbWPeMM", true},
                        {"mnuBearbselect", true}, {"mnuBearbAll", true}, {"mnuBearbDelDef", true},
                        {"mnuBearbeGPS", true}});
        // Delete by kind offers the kinds the trip holds.
        expectItems(f, {{"mnuBearbDelDefI(0)", true}, {"mnuBearbDelDefI(1)", true}, {"mnuBearbDelDefI(2)", false},
                        {"mnuBearbDelDefI(3)", false}, {"mnuBearbDelDefI(5)", false},
                        {"mnuBearbDelDefI(6)", true}});
    }
    {
        SCOPED_TRACE("map, editing only inside the marks, none marked: nothing to edit at the current waypoint");
        mapView.editSelectedOnly = 1;
        wpClipboard.assign(1, TripWaypoint{});
        wpClipboardUBound = 0;
        f.tlbC();
        setItems(f, kEditItems, false);
        openEditMenu(f);
        expectItems(f, {{"mnuBearbCut", false}, {"mnuBearbEinf", false}, {"mnuBearbEinfD", false},
                        {"mnuBearbWPe", true}});
        tripWaypoints[1].selected = true;
        f.tlbC();  // as after marking
        openEditMenu(f);
        expectItems(f, {{"mnuBearbCut", true}, {"mnuBearbEinf", true}, {"mnuBearbEinfD", true}});
        tripWaypoints[1].selected = false;
        mapView.editSelectedOnly = 0;
        f.tlbC();
    }

    f.taskCom(ShowTripManager, 0);
    QWidget* tm = f.childWindow(QStringLiteral("frmTrpM"));
    ASSERT_TRUE(tm);
    activate(f, QStringLiteral("frmTrpM"));
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("frmTrpM"));
    {
        SCOPED_TRACE("trip manager: the toolbar's states");
        setItems(f, kEditItems, false);
        // Set after the window's own refresh: the menu copies what the buttons show.
        f.toolbarButton(18)->setEnabled(true);
        f.toolbarButton(19)->setEnabled(false);
        f.toolbarButton(20)->setEnabled(true);
        f.toolbarButton(21)->setEnabled(true);
        openEditMenu(f);
        expectItems(f, {{"mnuBearbDel", true}, {"mnuBearbCut", false}, {"mnuBearbCopy", true},
                        {"mnuBearbEinf", true}, {"mnuBearbSave", false}, {"mnuBearbAllnot", false},
                        {"mnuBearbWPe", true}, {"mnuBearbWPeMM", false}, {"mnuBearbEinfD", true},
                        {"mnuBearbAll", true}});
        f.toolbarButton(19)->setEnabled(true);
        openEditMenu(f);
        expectItems(f, {{"mnuBearbCut", true}, {"mnuBearbSave", true}, {"mnuBearbAllnot", false}});
        // Clearing the marks needs a marked row.
        tripWaypoints[1].selected = true;
        openEditMenu(f);
        expectItems(f, {{"mnuBearbAllnot", true}});
        tripWaypoints[1].selected = false;
    }
    {
        SCOPED_TRACE("trip manager, a cell being edited: no delete");
        auto* editor = tm->findChild<QWidget*>(QStringLiteral("txtEd"));
        if (!editor) {
            editor = new QLineEdit(tm);
            editor->setObjectName(QStringLiteral("txtEd"));
        }
        editor->show();
        f.toolbarButton(18)->setEnabled(true);
        openEditMenu(f);
        expectItems(f, {{"mnuBearbDel", false}});
        editor->hide();
        openEditMenu(f);
        expectItems(f, {{"mnuBearbDel", f.toolbarButton(18)->isEnabled()}});
    }

    auto* timetable = new QWidget;
    timetable->setObjectName(QStringLiteral("frmFpM"));
    f.mdiArea()->addSubWindow(timetable)->show();
    activate(f, QStringLiteral("frmFpM"));
    {
        SCOPED_TRACE("timetable: nothing that edits waypoints");
        setItems(f, kEditItems, true);
        openEditMenu(f);
        for (const char* n : kEditItems) {
            const QLatin1String name(n);
            if (name != QLatin1String("mnuBearbWPeMM")) {
                EXPECT_FALSE(item(f, n)->isEnabled()) << n;
            }
        }
    }
}

namespace {

// Whether the user can choose the item: it and every submenu it lies in are
// enabled.
bool choosable(MDI1& f, QAction* a)
{
    const QMenu* top = f.menu(QStringLiteral("mnuBearb"));
    while (a) {
        if (!a->isEnabled())
            return false;
        QAction* up = nullptr;
        for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o); m && m != top)
                up = m->menuAction();
        a = up;
    }
    return true;
}

// Every submenu of `menu` that can be chosen holds an item that can.
void expectNoEmptySubmenu(QMenu* menu)
{
    for (QAction* a : menu->actions()) {
        QMenu* sub = a->menu();
        if (!sub || !a->isVisible())
            continue;
        bool offers = false;
        for (QAction* i : sub->actions())
            offers = offers || (!i->isSeparator() && i->isVisible() && i->isEnabled());
        if (a->isEnabled()) {
            EXPECT_TRUE(offers) << a->objectName().toStdString() << " opens on nothing";
        }
        expectNoEmptySubmenu(sub);
    }
}

}  // namespace

// Every toolbar button that runs what an edit menu item runs shows the same
// state as that item, whichever window is active and whatever the trip, the
// marks, the clipboard and a running calculation allow; a submenu with
// nothing to offer is greyed.
TEST_F(FrameTest, ButtonsAndTheirEditMenuItemsAgreeInEveryWindow)
{
    MDI1& f = start();
    f.resize(1100, 720);
    crvtest::installFuelVoyage(crvtest::fuelVoyage(3));
    ASSERT_NE(showTimetableWindow(f), nullptr);
    timetableWindows().showFuel();
    f.taskCom(ToggleDatabase, 0);

    const std::pair<int, const char*> twins[] = {
        {18, "mnuBearbDel"},     {19, "mnuBearbCut"},     {20, "mnuBearbCopy"},    {21, "mnuBearbEinf"},
        {23, "mnuBearbInv"},     {26, "mnuBearbRück"},    {27, "mnuBearbWieder"},  {50, "mnuBearbWPeN"},
        {50, "mnuBearbWPeV"},    {51, "mnuBearbWPeSlVo"}, {52, "mnuBearbWPeM"},    {53, "mnuBearbWPeMM"},
    };
    struct TripState {
        const char* name;
        int count;          // -1 no trip
        bool clip = false;  // a waypoint in the clipboard
        bool mark = false;  // waypoint 1 marked
        bool calc = false;  // a route calculation running
        bool onlyMarked = false;  // editing kept to the marked waypoints
    };
    const TripState tripStates[] = {
        {"no trip", -1},
        {"one waypoint", 1},
        {"three waypoints, a mark and the clipboard", 3, true, true},
        {"a calculation running", 3, true, true, true},
        {"editing kept to marks, the current waypoint unmarked", 3, true, true, false, true},
    };
    const char* const windows[] = {"main", "frmTrpM", "insertTripManager", "frmFpM", "frmFuelC", "frmDB"};
    for (const char* window : windows) {
        for (const TripState& t : tripStates) {
            SCOPED_TRACE(std::string(window) + ", " + t.name);
            const QString name = QString::fromLatin1(window);
            // A trip manager shows a trip.
            if (name == QLatin1String("frmTrpM") && t.count < 0)
                continue;
            openTrip({});
            tripHeader.count = int16_t(t.count);
            tripWaypoints.assign(size_t(std::max(t.count, 0)) + 1, TripWaypoint{});
            for (int i = 1; i <= t.count; ++i) {
                tripWaypoints[size_t(i)].name = QStringLiteral("WP%1").arg(i);
                tripWaypoints[size_t(i)].number = int16_t(i);
            }
            if (t.mark)
                tripWaypoints[1].selected = true;
            selection[1] = int16_t(t.count >= 2 ? 2 : 1);
            selectionCount = t.count >= 1 ? 1 : 0;
            if (t.clip) {
                wpClipboard.assign(1, TripWaypoint{});
                wpClipboardUBound = 0;
            }
            mapView.editSelectedOnly = t.onlyMarked;
            insertTripHeader = tripHeader;
            insertTripHeader.count = int16_t(std::max(t.count, 1));
            insertTripWaypoints.assign(size_t(insertTripHeader.count) + 1, TripWaypoint{});
            emit changeNotifier().tripReset();
            if (name == QLatin1String("frmTrpM"))
                openTripManager(f, TripGridRole::MainTrip);
            if (name == QLatin1String("insertTripManager"))
                openTripManager(f, TripGridRole::InsertFromTrip);
            activate(f, name);
            // The database window is a tool window of its own beside the documents.
            if (name == QLatin1String("frmDB"))
                ASSERT_EQ(f.refreshWindowKind(), RefreshWindowKind::Other);
            else
                ASSERT_EQ(f.activeDocumentName(), name);
            calcRunning = t.calc ? -1 : 0;
            f.tlbC();  // as every command ends
            openEditMenu(f);

            for (const auto& [button, name] : twins)
                EXPECT_EQ(choosable(f, item(f, name)), f.toolbarButton(button)->isEnabled())
                    << "button " << button << " and " << name;
            expectNoEmptySubmenu(f.menu(QStringLiteral("mnuBearb")));
            const bool tables = name == QLatin1String("frmFpM") || name == QLatin1String("frmFuelC");
            if (tables) {
                EXPECT_FALSE(item(f, "mnuBearbE")->isEnabled()) << "\"Einfügen aus...\" offers nothing here";
            }
            if (name == QLatin1String("frmTrpM")) {
                EXPECT_FALSE(choosable(f, item(f, "mnuBearbWPeMM"))) << "the map's insert tool is the map's, as button 53";
            }
        }
    }
    calcRunning = 0;
    mapView.editSelectedOnly = 0;
}

TEST_F(FrameTest, DeleteByKindIsOneUndoableDeletion)
{
    MDI1& f = start();
    openTrip({DestinationPoint, NoonPosition, SeaWaypoint, NoonPosition, DestinationPoint});
    const std::vector<TripWaypoint> before = tripWaypoints;
    selection[1] = 4;
    f.runMenuItem(QStringLiteral("mnuBearbDelDefI(6)"));

    ASSERT_EQ(tripHeader.count, 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(tripWaypoints[size_t(i)].kind, NoonPosition);
        EXPECT_EQ(tripWaypoints[size_t(i)].number, i);
        EXPECT_FALSE(tripWaypoints[size_t(i)].selected);
    }
    EXPECT_EQ(tripWaypoints[3].name, QStringLiteral("WP5"));
    EXPECT_TRUE(tripHeader.modified);
    // The current waypoint stays inside the shorter trip.
    EXPECT_GE(selection[1], 1);
    EXPECT_LE(selection[1], 3);
    EXPECT_TRUE(isFormLoaded(QStringLiteral("frmTrpM")));

    // Ctrl+Z gives the noon positions back at their places.
    QAction* undo = item(f, "mnuBearbRück");
    EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    ASSERT_EQ(tripHeader.count, 5);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tripWaypoints[size_t(i)].name, before[size_t(i)].name);
        EXPECT_EQ(tripWaypoints[size_t(i)].kind, before[size_t(i)].kind);
        EXPECT_EQ(tripWaypoints[size_t(i)].lon, before[size_t(i)].lon);
    }

    // A kind the trip does not hold changes nothing and records nothing.
    tripUndo().clear();
    f.runMenuItem(QStringLiteral("mnuBearbDelDefI(3)"));
    EXPECT_EQ(tripHeader.count, 5);
    f.tlbC();
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(FrameTest, SelectAllAndClearMarksFromTheMap)
{
    MDI1& f = start();
    openTrip({DestinationPoint, SeaWaypoint, DestinationPoint});
    activate(f, QStringLiteral("main"));
    // Select all with the map active marks the main trip's rows.
    f.runMenuItem(QStringLiteral("mnuBearbAll"));
    EXPECT_TRUE(isFormLoaded(QStringLiteral("frmTrpM")));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(tripWaypoints[size_t(i)].selected) << i;

    // Clearing them from the map also puts the marking mode back to "+".
    activate(f, QStringLiteral("main"));
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("main"));
    f.toolbarButton(13)->setChecked(false);
    f.toolbarButton(14)->setChecked(true);
    f.runMenuItem(QStringLiteral("mnuBearbAllnot"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(tripWaypoints[size_t(i)].selected) << i;
    EXPECT_TRUE(f.toolbarButton(13)->isChecked());
    EXPECT_FALSE(f.toolbarButton(14)->isChecked());
}

TEST_F(FrameTest, EditMenuScreenshot)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    MDI1& f = start();
    f.resize(1100, 720);
    openTrip({DestinationPoint, SeaWaypoint, NoonPosition});
    activate(f, QStringLiteral("main"));
    showMarker(f);
    QMenu* m = f.menu(QStringLiteral("mnuBearb"));
    m->popup(f.mapToGlobal(QPoint(60, 40)));
    QApplication::processEvents();
    m->grab().save(QDir(dir).filePath(QStringLiteral("edit_menu_map.png")));
    QMenu* kinds = f.menu(QStringLiteral("mnuBearbDelDef"));
    kinds->popup(f.mapToGlobal(QPoint(300, 140)));
    QApplication::processEvents();
    kinds->grab().save(QDir(dir).filePath(QStringLiteral("edit_menu_delete_by_kind.png")));
    kinds->hide();
    m->hide();
}
