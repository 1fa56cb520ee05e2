// The command state refresh: the toolbar's enabled states for every window
// kind and document state (the table below), the selection pair, the
// tooltips it sets, and random states that must never upset it.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/ui/trip_manager_windows.h"
#include "map/ui/map_window.h"
#include "trip/trip_undo.h"
#include "tripmanager/trip_manager_command.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <map>
#include <random>

using namespace crv;
using crvtest::FrameTest;

namespace {

enum Col { TM, INS, FP, FUEL, MAP, OTHER, NONE, COLS };
const char* const colNames[COLS] = {"trip manager", "insert-from", "timetable", "fuel", "map", "other", "none"};

// The enabled state of each button the refresh sets, by window kind:
// on/off, T trip open, W a trip with waypoints (one without cannot be
// saved), N2 two or more waypoints, C clipboard, CM clipboard
// or a mark of that window's trip, S selection, rows the trip manager's
// marked rows, kept unchanged, U undo of the window's history, view the
// map's view history.
struct Row {
    std::vector<int> buttons;
    const char* cell[COLS];
};
const Row stateTable[] = {
    {{2}, {"on", "on", "on", "on", "on", "on", "on"}},
    {{3, 4}, {"W", "off", "on", "on", "W", "W", "W"}},
    {{13, 14}, {"on", "on", "off", "off", "off", "kept", "kept"}},
    {{18, 19, 20}, {"rows", "rows", "off", "off", "S", "S", "S"}},
    {{21}, {"C", "C", "off", "off", "C", "C", "C"}},
    {{23}, {"CM", "CM", "off", "off", "C", "C", "C"}},
    {{26, 27}, {"U", "off", "U", "U", "U", "off", "off"}},
    {{30}, {"N2", "off", "off", "off", "N2", "N2", "N2"}},
    {{31}, {"T", "off", "T", "T", "T", "T", "T"}},
    {{37}, {"off", "off", "off", "off", "on", "kept", "kept"}},
    {{39, 40}, {"off", "off", "off", "off", "on", "off", "off"}},
    {{42}, {"on", "on", "off", "off", "S", "S", "S"}},
    {{43, 44}, {"off", "off", "off", "off", "view", "off", "off"}},
    {{50, 51}, {"T", "off", "off", "off", "T", "T", "T"}},
    {{52}, {"N2", "off", "off", "off", "N2", "N2", "N2"}},
    {{53}, {"off", "off", "off", "off", "T", "T", "T"}},
};
// What a running calculation disables on top.
const std::vector<int> lockedWhileCalculating = {2, 18, 19, 21, 26, 27, 30, 37, 50, 51, 52, 53};

struct State {
    const char* name;
    int count;      // -1 no trip
    bool clip = false;
    bool mark = false;
    bool select = false;
    bool calc = false;
};
const State states[] = {
    {"no trip", -1}, {"0 waypoints", 0}, {"1 waypoint", 1}, {"2 waypoints", 2},
    {"clipboard", 2, true}, {"marks", 2, false, true}, {"selection", 2, false, false, true},
    {"calculation", 2, true, true, true, true},
};

void applyState(const State& s)
{
    auto fill = [](DocumentHeader& h, std::vector<TripWaypoint>& w, int count, bool mark) {
        h = DocumentHeader{};
        h.count = int16_t(count);
        h.filePath = QStringLiteral("C:\\trips\\route.dat");
        w.assign(size_t(std::max(count, 0)) + 1, TripWaypoint{});
        for (int i = 1; i <= count; ++i)
            w[size_t(i)].lon = float(i);
        if (mark && count >= 1)
            w[1].selected = true;
    };
    fill(tripHeader, tripWaypoints, s.count, s.mark);
    fill(insertTripHeader, insertTripWaypoints, std::max(s.count, 0), s.mark);
    wpClipboardUBound = s.clip ? 0 : -1;
    selectionCount = s.select ? 1 : 0;
    selection[1] = 1;
    calcRunning = s.calc ? -1 : 0;
}

QWidget* standIn(MDI1& f, const QString& name)
{
    if (QMdiSubWindow* sw = f.subWindowOf(name))
        return sw->widget();
    for (QMdiSubWindow* sw : f.mdiArea()->subWindowList())
        if (sw->widget() && sw->widget()->objectName() == name)
            return sw->widget();
    auto* w = new QWidget;
    w->setObjectName(name);
    f.mdiArea()->addSubWindow(w)->show();
    return w;
}

void activateColumn(MDI1& f, Col c)
{
    QMdiArea* area = f.mdiArea();
    for (QMdiSubWindow* sw : area->subWindowList())
        sw->show();
    QWidget* w = nullptr;
    switch (c) {
    case TM: w = openTripManager(f, TripGridRole::MainTrip); break;
    case INS: w = openTripManager(f, TripGridRole::InsertFromTrip); break;
    case FP: w = standIn(f, QStringLiteral("frmFpM")); break;
    case FUEL: w = standIn(f, QStringLiteral("frmFuelC")); break;
    case MAP: w = f.childWindow(QStringLiteral("main")); break;
    case OTHER: w = standIn(f, QStringLiteral("frmStandIn")); break;
    case NONE: break;
    case COLS: break;
    }
    // The frame has the keyboard again (a dialog opened on the way may have
    // taken it), so that the window made active gets it too.
    if (!QApplication::activeWindow()) {
        f.activateWindow();
        QApplication::processEvents();
    }
    if (c == NONE) {
        for (QMdiSubWindow* sw : area->subWindowList())
            sw->hide();
        area->setActiveSubWindow(nullptr);
    } else {
        for (QMdiSubWindow* sw : area->subWindowList())
            if (sw->widget() == w)
                area->setActiveSubWindow(sw);
    }
    QApplication::processEvents();
}

}  // namespace

TEST_F(FrameTest, RefreshGivesEveryWindowKindAndStateItsButtons)
{
    MDI1& f = start();
    std::mt19937 rng(29);
    for (int c = 0; c < COLS; ++c) {
        activateColumn(f, Col(c));
        ASSERT_EQ(int(f.refreshWindowKind()), c) << colNames[c];
        for (const State& s : states) {
            SCOPED_TRACE(std::string(colNames[c]) + ", " + s.name);
            applyState(s);
            // The open trip managers count the marks of the trip put in
            // place, as they do whenever the program changes the marks.
            for (TripGridRole role : {TripGridRole::MainTrip, TripGridRole::InsertFromTrip})
                if (auto* tm = programObjectAs<frmTrpM>(frmTrpM::windowName(role)))
                    tm->tmMdi(TripManagerCommand::RefreshStatus);
            // Random prior states show what the refresh keeps.
            std::map<int, bool> prior;
            for (int b : f.toolbarButtonNumbers()) {
                prior[b] = rng() % 2;
                f.toolbarButton(b)->setEnabled(prior[b]);
            }
            f.toolbarButton(13)->setChecked(rng() % 2);
            f.toolbarButton(14)->setChecked(rng() % 2);
            const bool plusBefore = f.toolbarButton(13)->isChecked();
            const bool minusBefore = f.toolbarButton(14)->isChecked();
            f.tlbC();

            const bool trip = s.count >= 0;
            for (const Row& row : stateTable) {
                const std::string cell = row.cell[c];
                for (int b : row.buttons) {
                    QAction* a = f.toolbarButton(b);
                    if (!a)
                        continue;  // not on this toolbar
                    bool want = false;
                    if (cell == "on") want = true;
                    else if (cell == "off") want = false;
                    else if (cell == "T") want = trip;
                    else if (cell == "W") want = s.count >= 1;
                    else if (cell == "N2") want = s.count >= 2;
                    else if (cell == "C") want = s.clip;
                    else if (cell == "CM") want = s.clip || s.mark;
                    else if (cell == "S") want = s.select;
                    else if (cell == "U") want = false;  // the histories are empty
                    else if (cell == "kept") want = prior[b];
                    else if (cell == "view") want = f.mapWindow()->getUndoRedoMapState(b == 43);
                    else if (cell == "rows") want = f.action(QStringLiteral("mnuBearbDel"))->isEnabled();
                    if (s.calc && std::count(lockedWhileCalculating.begin(), lockedWhileCalculating.end(), b))
                        want = false;
                    // Over the trip manager, reversing marked rows would turn
                    // the legs under the run: only the clipboard may be.
                    if (s.calc && c == TM && b == 23 && s.mark)
                        want = false;
                    EXPECT_EQ(a->isEnabled(), want) << "button " << b;
                }
            }
            // The selection pair: never both pressed, 13 winning; neither
            // pressed stays so (the insert-from trip manager's unmarking mode).
            const bool plus = f.toolbarButton(13)->isChecked();
            const bool minus = f.toolbarButton(14)->isChecked();
            EXPECT_FALSE(plus && minus);
            EXPECT_EQ(plus, plusBefore);
            EXPECT_EQ(minus, minusBefore && !plusBefore);

            const bool timetable = c == FP || c == FUEL;
            EXPECT_EQ(f.toolbarButton(2)->toolTip(), resText(timetable ? 1286 : 1261));
            EXPECT_EQ(f.toolbarButton(3)->toolTip(), resText(timetable ? 1287 : 1262));
            EXPECT_EQ(f.toolbarButton(4)->toolTip(), resText(timetable ? 1288 : 1263));
            const bool markTip = (c == TM || c == INS) && s.mark && s.count >= 1;
            EXPECT_EQ(f.toolbarButton(23)->toolTip(), resText(markTip ? 1512 : 1510));
            if (c == TM || c == INS) {
                EXPECT_EQ(f.toolbarButton(8)->toolTip(), resText(1511) + QStringLiteral("route.dat"));
            }
            if (timetable) {
                EXPECT_EQ(f.toolbarButton(8)->toolTip(), resText(1513));
            }
            if (c == MAP) {
                EXPECT_EQ(f.toolbarButton(8)->toolTip(), resText(1514));
            }
            // Panel 2 counts the waypoints.
            EXPECT_EQ(f.statusPanel(2)->text(), QString::number(std::max(s.count, 0)));
            EXPECT_EQ(f.statusPanel(2)->toolTip(), trip ? resText(1293) + QStringLiteral("route.dat") : resText(1290));
        }
    }
    calcRunning = 0;
    selectionCount = 0;
    wpClipboardUBound = -1;
}

TEST_F(FrameTest, RefreshKeepsThePrintTooltipInOtherWindowsAndDropsStaleSelections)
{
    MDI1& f = start();
    applyState({"2 waypoints", 2});
    activateColumn(f, MAP);
    f.toolbarButton(8)->setToolTip(QStringLiteral("earlier"));
    // A selection naming no waypoint of the trip leaves nothing to centre.
    for (int stale : {0, 3, -1, 20000}) {
        SCOPED_TRACE(stale);
        selectionCount = 1;
        selection[1] = int16_t(stale);
        f.tlbC();
        EXPECT_FALSE(f.toolbarButton(42)->isEnabled());
    }
    selection[1] = 2;
    f.tlbC();
    EXPECT_TRUE(f.toolbarButton(42)->isEnabled());
    activateColumn(f, OTHER);
    f.toolbarButton(8)->setToolTip(QStringLiteral("earlier"));
    f.tlbC();
    EXPECT_EQ(f.toolbarButton(8)->toolTip(), QStringLiteral("earlier"));
    selectionCount = 0;
}

TEST_F(FrameTest, MarksBeyondTheWaypointArrayAreNotSeen)
{
    start();
    tripHeader.count = 5;
    tripWaypoints.assign(3, TripWaypoint{});
    EXPECT_FALSE(anyWaypointMarked(1));
    tripWaypoints[2].selected = true;
    EXPECT_TRUE(anyWaypointMarked(1));
    tripHeader.count = 1;
    EXPECT_FALSE(anyWaypointMarked(1));
    insertTripHeader.count = 30000;
    insertTripWaypoints.clear();
    EXPECT_FALSE(anyWaypointMarked(2));
}

TEST_F(FrameTest, RandomStatesNeverUpsetTheRefresh)
{
    MDI1& f = start();
    std::mt19937 rng(2029);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        const int count = pick(0, 5) == 0 ? -1 : pick(0, 3) == 0 ? pick(0, 20000) : pick(0, 40);
        tripHeader.count = int16_t(count);
        // Sometimes the array is shorter than the header claims.
        const int held = pick(0, 4) == 0 ? pick(0, std::max(count, 0)) : std::max(count, 0);
        tripWaypoints.assign(size_t(held) + 1, TripWaypoint{});
        for (int i = 1; i <= held && pick(0, 3) == 0; ++i)
            tripWaypoints[size_t(pick(1, held))].selected = true;
        insertTripHeader.count = int16_t(pick(-1, 30));
        insertTripWaypoints.assign(size_t(pick(0, 10)), TripWaypoint{});
        selectionCount = int16_t(pick(-1, 400));
        for (int i = 0; i < 5; ++i)
            selection[size_t(pick(0, 300))] = int16_t(pick(-5, 30000));
        wpClipboardUBound = int16_t(pick(-1, 50));
        calcRunning = pick(0, 3) == 0 ? -1 : 0;
        activateColumn(f, Col(pick(0, COLS - 1)));
        f.tlbC();
        // The invariants of every state.
        EXPECT_FALSE(f.toolbarButton(13)->isChecked() && f.toolbarButton(14)->isChecked());
        EXPECT_TRUE(f.toolbarButton(2)->isEnabled() == (calcRunning == 0));
        EXPECT_EQ(f.action(QStringLiteral("mnuBearbRück"))->text(), f.toolbarButton(26)->toolTip());
        EXPECT_EQ(f.action(QStringLiteral("mnuBearbWieder"))->text(), f.toolbarButton(27)->toolTip());
        if (count < 0)
            for (int b : {3, 30, 31, 50, 51, 52, 53})
                if (f.refreshWindowKind() != RefreshWindowKind::Timetable &&
                    f.refreshWindowKind() != RefreshWindowKind::Fuel) {
                    EXPECT_FALSE(f.toolbarButton(b)->isEnabled()) << b;
                }
        if (selectionCount < 1 || selection[1] < 1 || selection[1] > count)
            if (f.refreshWindowKind() == RefreshWindowKind::Map) {
                EXPECT_FALSE(f.toolbarButton(42)->isEnabled());
            }
    }
    calcRunning = 0;
    selectionCount = 0;
    wpClipboardUBound = -1;
    tripHeader.count = -1;
    tripWaypoints.clear();
}

#include "core/file_command_state.h"

TEST_F(FrameTest, ARefusedCheckButtonIsReleasedAgain)
{
    MDI1& f = start();
    QAction* zoom = f.toolbarButton(37);
    QAction* insert = f.toolbarButton(53);
    ASSERT_TRUE(zoom && insert);
    // Zoom tool from a trip manager: refused, released.
    applyState({"2 waypoints", 2});
    activateColumn(f, TM);
    zoom->setEnabled(true);  // a state the refresh did not catch up with
    zoom->trigger();
    EXPECT_FALSE(zoom->isChecked());
    // Inserting on the map without a trip: refused, released, no mode.
    applyState({"no trip", -1});
    activateColumn(f, MAP);
    mapInsertMode = false;
    insert->setEnabled(true);
    insert->trigger();
    EXPECT_FALSE(insert->isChecked());
    EXPECT_FALSE(mapInsertMode);
    // With a trip on the map both work.
    applyState({"2 waypoints", 2});
    f.tlbC();
    ASSERT_TRUE(zoom->isEnabled() && insert->isEnabled());
    zoom->trigger();
    EXPECT_TRUE(zoom->isChecked());
    zoom->trigger();
    insert->trigger();
    EXPECT_TRUE(insert->isChecked());
    EXPECT_TRUE(mapInsertMode);
    insert->trigger();
    EXPECT_FALSE(mapInsertMode);
}

TEST_F(FrameTest, TheRefreshIsNotReEntered)
{
    MDI1& f = start();
    int runs = 0;
    // A step that asks for the refresh again is not answered from inside.
    f.commands.install(Command::RefreshCommandState, [&] {
        ++runs;
        f.tlbC();
    });
    f.tlbC();
    EXPECT_EQ(runs, 1);
    f.tlbC();
    EXPECT_EQ(runs, 2);
}

#include "core/menu_icons.h"
#include "frame/frame_task.h"

TEST_F(FrameTest, UndoCaptionsFollowTheLanguageAndKeepOnePictureEach)
{
    MDI1& f = start();
    activateColumn(f, MAP);
    tripUndo().clear();
    tripHeader.count = 4;
    tripWaypoints.assign(5, TripWaypoint{});
    for (int cut : {2, 2}) {
        recordTripEdit(UndoAction::Cut, std::vector<int>{cut});
        tripWaypoints.erase(tripWaypoints.begin() + cut);
        --tripHeader.count;
    }
    QAction* undo = f.action(QStringLiteral("mnuBearbRück"));
    QAction* redo = f.action(QStringLiteral("mnuBearbWieder"));
    const int pictures = menuIconCount();
    struct Step {
        int offset;
        const char* undoText;
        const char* redoText;
    } steps[] = {{0, "Rückgängig: Trip Ausschneiden (2 Aktionen)", "Wiederholen: nicht möglich"},
                 {3000, "Undo: Trip Cut (2 Actions)", "Redo: not possible"},
                 {3000, "Undo: Trip Cut (2 Actions)", "Redo: not possible"},
                 {0, "Rückgängig: Trip Ausschneiden (2 Aktionen)", "Wiederholen: nicht möglich"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.offset);
        languageOffset = s.offset;
        f.taskCom(ApplyLanguage, 0);
        f.tlbC();
        f.tlbC();
        EXPECT_EQ(f.toolbarButton(26)->toolTip(), QString::fromUtf8(s.undoText));
        EXPECT_EQ(undo->text(), QString::fromUtf8(s.undoText));
        EXPECT_EQ(f.toolbarButton(27)->toolTip(), QString::fromUtf8(s.redoText));
        EXPECT_EQ(redo->text(), QString::fromUtf8(s.redoText));
        EXPECT_EQ(menuIcon(undo->text())->first, 150);
        EXPECT_EQ(menuIcon(redo->text())->first, 152);
        EXPECT_EQ(menuIconCount(), pictures);
    }
    languageOffset = 0;
    tripUndo().clear();
}

#include "map/map_projection.h"

TEST_F(FrameTest, CentringFromATripManagerTakesItsCurrentRowsWaypoint)
{
    MDI1& f = start();
    main* map = f.mapWindow();
    ASSERT_TRUE(map);
    applyState({"2 waypoints", 2});
    tripWaypoints[1].lon = -10.0f;  // 10 degrees east
    tripWaypoints[1].lat = 54.0f;
    insertTripHeader.count = 2;
    insertTripWaypoints.assign(3, TripWaypoint{});
    insertTripWaypoints[2].lon = 5.0f;  // 5 degrees west
    insertTripWaypoints[2].lat = -30.0f;
    selectionCount = 1;
    selection[1] = 1;  // the main trip's current waypoint
    frmTrpM* insert = openTripManager(f, TripGridRole::InsertFromTrip);
    ASSERT_TRUE(insert);
    activate(f, QStringLiteral("insertTripManager"));
    insert->setCurrentCell(2, 1);
    f.tlbC();
    ASSERT_TRUE(f.toolbarButton(42)->isEnabled());
    f.toolbarButton(42)->trigger();
    // The insert-from trip's row 2, not the main trip's current waypoint.
    const GeoPoint centre = parsePositionText(map->getAMP(-1));
    EXPECT_NEAR(centre.lat, -30.0, 0.5);
    // An empty trip leaves the map where it is.
    insertTripHeader.count = 0;
    insertTripWaypoints.assign(1, TripWaypoint{});
    const MapView before = mapView;
    f.toolbarButton(42)->trigger();
    EXPECT_EQ(mapView.offsetX, before.offsetX);
    EXPECT_EQ(mapView.offsetY, before.offsetY);
    selectionCount = 0;
}

#include <QElapsedTimer>
#include <QStyleOptionTitleBar>
#include <QTest>

// The small map and the info window, shown by the start-up, by the frame
// taking its size or from the View menu, leave the map the active window
// with its zoom buttons.
TEST_F(FrameTest, ShownToolWindowsLeaveTheMapActive)
{
    MDI1& f = start();
    for (const char* item : {"", "mnuViewLitmap", "mnuViewInfo"}) {
        SCOPED_TRACE(item);
        if (*item) {
            QAction* view = f.action(QString::fromLatin1(item));
            if (view->isChecked())
                view->trigger();
            view->trigger();
            ASSERT_TRUE(view->isChecked());
        }
        crvtest::runEventsFor(300);
        EXPECT_EQ(f.refreshWindowKind(), RefreshWindowKind::Map);
        EXPECT_TRUE(f.toolbarButton(39)->isEnabled());
        EXPECT_TRUE(f.toolbarButton(40)->isEnabled());
    }
    EXPECT_TRUE(f.subWindowOf(QStringLiteral("litmap"))->isVisible());
    EXPECT_TRUE(f.subWindowOf(QStringLiteral("frmInfo"))->isVisible());
}

// The small map, the calculation, database and info windows are windows of
// their own: made active by a click on their title bar, after the map or a
// trip manager, they get the buttons of the other windows (no zoom, no
// undo, the selection pair, zoom tool and print tooltip left as they were).
TEST_F(FrameTest, ToolWindowsGetTheOtherWindowsButtons)
{
    MDI1& f = start();
    applyState({"selection", 2, false, false, true});
    tripUndo().clear();
    recordTripEdit(UndoAction::Cut, std::vector<int>{1});
    const struct {
        const char* window;
        const char* viewItem;
    } tools[] = {{"litmap", "mnuViewLitmap"}, {"frmInfo", "mnuViewInfo"}, {"frmberech", "mnuViewBerstat"},
                 {"frmDB", "mnuViewDB"}};
    for (const auto& tool : tools) {
        for (Col before : {MAP, TM}) {
            SCOPED_TRACE(std::string(tool.window) + " after the " + colNames[before]);
            activateColumn(f, before);
            QAction* view = f.action(QString::fromLatin1(tool.viewItem));
            ASSERT_TRUE(view);
            if (!view->isChecked())
                view->trigger();
            activateColumn(f, before);
            ASSERT_EQ(int(f.refreshWindowKind()), int(before));
            ASSERT_TRUE(f.toolbarButton(26)->isEnabled());  // the trip's cut can be undone there
            // What the other windows keep, set apart from what either
            // document window gives.
            f.toolbarButton(37)->setEnabled(before == TM);
            f.toolbarButton(13)->setEnabled(before == MAP);
            f.toolbarButton(8)->setToolTip(QStringLiteral("earlier"));

            QMdiSubWindow* sw = f.subWindowOf(QString::fromLatin1(tool.window));
            ASSERT_TRUE(sw && sw->isVisible());
            QStyleOptionTitleBar opt;
            opt.initFrom(sw);
            const int bar = sw->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sw);
            QTest::mouseClick(sw, Qt::LeftButton, {}, QPoint(sw->width() / 3, 4 + bar / 2));
            QApplication::processEvents();
            ASSERT_EQ(f.mdiArea()->activeSubWindow(), sw);

            EXPECT_EQ(f.refreshWindowKind(), RefreshWindowKind::Other);
            EXPECT_EQ(f.activeWindowKind(), ActiveWindowKind::Map);
            const std::pair<std::vector<int>, bool> wanted[] = {
                {{2, 3, 4, 18, 19, 20, 30, 31, 42, 50, 51, 52, 53}, true},
                {{21, 23, 26, 27, 39, 40, 43, 44}, false},
                {{37}, before == TM},
                {{13}, before == MAP},
            };
            for (const auto& [buttons, on] : wanted)
                for (int b : buttons)
                    EXPECT_EQ(f.toolbarButton(b)->isEnabled(), on) << "button " << b;
            EXPECT_EQ(f.toolbarButton(26)->toolTip(), resText(1505) + resText(1504));
            EXPECT_EQ(f.action(QStringLiteral("mnuBearbRück"))->text(), resText(1505) + resText(1504));
            EXPECT_EQ(f.toolbarButton(8)->toolTip(), QStringLiteral("earlier"));
            EXPECT_EQ(f.toolbarButton(2)->toolTip(), resText(1261));
        }
    }
    tripUndo().clear();
    selectionCount = 0;
}
