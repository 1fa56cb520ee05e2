// The edit menu as it opens over the map, a trip manager and the timetable,
// and its marking commands: select all, clear all marks, delete by kind and
// its undo.
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "frame/frame_task.h"
#include "frame_fixture.h"
#include "map/ui/map_window.h"
#include "trip/trip_undo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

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

    {
        SCOPED_TRACE("map, marker hidden: only the insertions from file, database and GPS");
        f.mapWindow()->hideWpMarker();
        setItems(f, kEditItems, false);
        openEditMenu(f);
        expectItems(f, {{"mnuBearbEinfD", true}, {"mnuBearbEinfDB", true}, {"mnuBearbeGPS", true},
                        {"mnuBearbCut", false}, {"mnuBearbDel", false}, {"mnuBearbselect", false},
                        {"mnuBearbAll", false}});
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
        SCOPED_TRACE("map, editing only inside the marks, none marked: the edit items stay as they were");
        mapView.editSelectedOnly = 1;
        wpClipboard.assign(1, TripWaypoint{});
        wpClipboardUBound = 0;
        setItems(f, kEditItems, false);
        openEditMenu(f);
        expectItems(f, {{"mnuBearbCut", false}, {"mnuBearbEinf", false}, {"mnuBearbEinfD", false},
                        {"mnuBearbWPe", true}});
        tripWaypoints[1].selected = true;
        openEditMenu(f);
        expectItems(f, {{"mnuBearbCut", true}, {"mnuBearbEinf", true}, {"mnuBearbEinfD", true}});
        tripWaypoints[1].selected = false;
        mapView.editSelectedOnly = 0;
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
        expectItems(f, {{"mnuBearbCut", true}, {"mnuBearbSave", true}, {"mnuBearbAllnot", true}});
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
            if (name != QLatin1String("mnuBearbAllnot") && name != QLatin1String("mnuBearbWPeMM")) {
                EXPECT_FALSE(item(f, n)->isEnabled()) << n;
            }
        }
    }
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
