// The toolbar's dispatch: every button in every kind of window runs its
// routine (recorded by stand-ins), the preparing menu handler first, or is
// disabled when its precondition no longer holds; the map's buttons end
// with the frame in front. Random states with every button pressed.
#include "frame_fixture.h"

#include "core/file_command_state.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "frame/ui/toolbar_buttons.h"
#include "frame/ui/trip_manager_windows.h"
#include "testsupport.h"
#include "timetable/timetable_commands.h"
#include "timetable/timetable_windows.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QToolBar>
#include <random>
#include <string>
#include <vector>

using namespace crv;
using crvtest::FrameTest;

namespace {

enum DispatchKind { OnTM, OnINS, OnFP, OnFUEL, OnMAP, KINDS };
const char* const dispatchKindNames[KINDS] = {"trip manager", "insert-from", "timetable", "fuel", "map"};

// Puts a stand-in behind every routine; each call is written to the log by
// the routine's name (a trip manager's command as "tm" or "ins" and its code).
void recordRoutines(ToolbarRoutines& r, std::vector<std::string>& log)
{
    auto rec = [&log](const char* name) { return [&log, name] { log.emplace_back(name); }; };
    r.prepareFileMenu = rec("prepareFileMenu");
    r.openTrip = rec("openTrip");
    r.saveTrip = rec("saveTrip");
    r.saveTripAs = rec("saveTripAs");
    r.refreshTimetableMenu = rec("refreshTimetableMenu");
    r.saveTimetable = rec("saveTimetable");
    r.saveTimetableAs = rec("saveTimetableAs");
    r.openTimetable = [&log](const QString& proposed) {
        log.push_back("openTimetable(" + proposed.toStdString() + ")");
    };
    r.checkPrinter = [&log] {
        log.emplace_back("checkPrinter");
        return 0;
    };
    r.printMap = rec("printMap");
    r.printTimetable = rec("printTimetable");
    r.printFuelTable = rec("printFuelTable");
    r.tmMdi = [&log](TripGridRole role, int code) {
        log.push_back((role == TripGridRole::MainTrip ? "tm " : "ins ") + std::to_string(code));
    };
    r.updateEditMenu = rec("updateEditMenu");
    r.undoEdit = rec("undoEdit");
    r.redoEdit = rec("redoEdit");
    r.deleteWaypoints = rec("deleteWaypoints");
    r.cutWaypoints = rec("cutWaypoints");
    r.copyWaypoints = rec("copyWaypoints");
    r.pasteWaypoints = rec("pasteWaypoints");
    r.reverseClipboard = rec("reverseClipboard");
    r.insertWaypointBefore = rec("insertWaypointBefore");
    r.insertWaypointAfter = rec("insertWaypointAfter");
    r.insertWaypointFromDatabase = rec("insertWaypointFromDatabase");
    r.insertPointsBetween = rec("insertPointsBetween");
    r.startMapInsertMode = rec("startMapInsertMode");
    r.finishInsertMode = rec("finishInsertMode");
    r.updateCalcMenu = rec("updateCalcMenu");
    r.startRouteCalc = rec("startRouteCalc");
    r.showTripManager = rec("showTripManager");
    r.tripManagerToFront = rec("tripManagerToFront");
    r.timetableToFront = rec("timetableToFront");
    r.detail = [&log](int w) { log.push_back("detail " + std::to_string(w)); };
    r.mapTaskCom = [&log](int t) { log.push_back("mapTaskCom " + std::to_string(t)); };
    r.getZentrus = [&log](float lon, float lat) {
        log.push_back("getZentrus " + std::to_string(int(lon)) + " " + std::to_string(int(lat)));
    };
    r.frmKeyDo = [&log](bool up, int key, int shift) {
        log.push_back("frmKeyDo " + std::to_string(up) + " " + std::to_string(key) + " " + std::to_string(shift));
    };
    r.redoUndoMap = [&log](bool undo) { log.push_back(undo ? "redoUndoMap true" : "redoUndoMap false"); };
    r.zoomToolImage = [&log](bool pressed) { log.push_back(pressed ? "zoomTool on" : "zoomTool off"); };
    r.hourglass = [&log](bool busy) { log.push_back(busy ? "hourglass" : "pointer"); };
    r.raiseFrame = rec("raiseFrame");
}

std::string joined(const std::vector<std::string>& log)
{
    std::string out;
    for (const std::string& s : log)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

// A stand-in child window of a given name, loaded as far as the program
// knows.
QWidget* childStandIn(MDI1& f, const QString& name)
{
    for (QMdiSubWindow* sw : f.mdiArea()->subWindowList())
        if (sw->widget() && sw->widget()->objectName() == name) {
            sw->show();
            return sw->widget();
        }
    auto* w = new QWidget;
    w->setObjectName(name);
    f.mdiArea()->addSubWindow(w)->show();
    registerProgramObject(name, w);
    return w;
}

void activateKind(MDI1& f, DispatchKind k)
{
    QWidget* w = nullptr;
    switch (k) {
    case OnTM: w = openTripManager(f, TripGridRole::MainTrip); break;
    case OnINS: w = openTripManager(f, TripGridRole::InsertFromTrip); break;
    case OnFP: w = childStandIn(f, QStringLiteral("frmFpM")); break;
    case OnFUEL: w = childStandIn(f, QStringLiteral("frmFuelC")); break;
    case OnMAP: w = f.childWindow(QStringLiteral("main")); break;
    case KINDS: break;
    }
    for (QMdiSubWindow* sw : f.mdiArea()->subWindowList())
        if (sw->widget() == w) {
            sw->show();
            f.mdiArea()->setActiveSubWindow(sw);
        }
    QApplication::processEvents();
}

// A trip of two waypoints (the first at 10 E 54 N, the second at 20 W 30 S),
// the current row and the map's current waypoint on the second, nothing
// marked, the clipboard filled, the same trip being inserted.
void tripOfTwo()
{
    auto fill = [](DocumentHeader& h, std::vector<TripWaypoint>& w) {
        h = DocumentHeader{};
        h.count = 2;
        w.assign(3, TripWaypoint{});
        w[1].lon = -10;
        w[1].lat = 54;
        w[2].lon = 20;
        w[2].lat = -30;
    };
    fill(tripHeader, tripWaypoints);
    fill(insertTripHeader, insertTripWaypoints);
    selectionCount = 1;
    selection[1] = 2;
    wpClipboardUBound = 0;
    calcRunning = 0;
}

void clearState()
{
    tripHeader = DocumentHeader{};
    tripWaypoints.clear();
    insertTripHeader = DocumentHeader{};
    insertTripWaypoints.clear();
    selectionCount = 0;
    wpClipboardUBound = -1;
    timetableHeader = DocumentHeader{};
}

// Presses a button as the toolbar does: a check or group button changes its
// pressed state before the handler runs.
void pressButton(MDI1& f, int button)
{
    QAction* a = f.toolbarButton(button);
    a->setEnabled(true);
    a->trigger();
}

// What each button runs in each window kind, with the trip of two above
// (the map's column without its closing raiseFrame); "" runs nothing.
struct DispatchRow {
    int button;
    const char* run[KINDS];
};
const DispatchRow dispatchTable[] = {
    {2, {"openTrip", "openTrip", "openTimetable()", "openTimetable()", "openTrip"}},
    {3, {"prepareFileMenu, saveTrip", "prepareFileMenu, saveTrip", "refreshTimetableMenu, saveTimetable",
         "refreshTimetableMenu, saveTimetable", "prepareFileMenu, saveTrip"}},
    {4, {"prepareFileMenu, saveTripAs", "prepareFileMenu, saveTripAs", "refreshTimetableMenu, saveTimetableAs",
         "refreshTimetableMenu, saveTimetableAs", "prepareFileMenu, saveTripAs"}},
    {8, {"checkPrinter, tm 13", "checkPrinter, ins 13", "checkPrinter, printTimetable", "checkPrinter, printFuelTable",
         "checkPrinter, printMap"}},
    {13, {"tm 2", "ins 2", "", "", ""}},
    {14, {"tm 3", "ins 3", "", "", ""}},
    {18, {"tm 4", "ins 4", "", "", "deleteWaypoints"}},
    {19, {"tm 5", "ins 5", "", "", "cutWaypoints"}},
    {20, {"tm 6, detail 0", "ins 6", "", "", "copyWaypoints"}},
    {21, {"tm 7", "ins 7", "", "", "pasteWaypoints"}},
    {23, {"reverseClipboard", "reverseClipboard", "", "", "reverseClipboard"}},
    {26, {"updateEditMenu, undoEdit", "", "updateEditMenu, undoEdit", "updateEditMenu, undoEdit",
          "updateEditMenu, undoEdit"}},
    {27, {"updateEditMenu, redoEdit", "", "updateEditMenu, redoEdit", "updateEditMenu, redoEdit",
          "updateEditMenu, redoEdit"}},
    {37, {"", "", "", "", "zoomTool on"}},
    {39, {"", "", "", "", "frmKeyDo 0 33 0, frmKeyDo 1 33 0"}},
    {40, {"", "", "", "", "frmKeyDo 0 34 0, frmKeyDo 1 34 0"}},
    {42, {"mapTaskCom 10, getZentrus 20 -30", "mapTaskCom 10, getZentrus 20 -30", "", "",
          "mapTaskCom 10, getZentrus 20 -30"}},
    {43, {"", "", "", "", "hourglass, redoUndoMap true, pointer"}},
    {44, {"", "", "", "", "hourglass, redoUndoMap false, pointer"}},
    {46, {"", "", "", "", ""}},
    {47, {"", "", "", "", ""}},
    {50, {"insertWaypointAfter", "", "", "", "insertWaypointAfter"}},
    {51, {"insertWaypointFromDatabase", "", "", "", "insertWaypointFromDatabase"}},
    {52, {"insertPointsBetween", "", "", "", "insertPointsBetween"}},
    {53, {"", "", "", "", "startMapInsertMode"}},
};

class ToolbarDispatchTest : public FrameTest {
protected:
    void TearDown() override
    {
        clearState();
        FrameTest::TearDown();
    }
    MDI1& startRecorded()
    {
        MDI1& f = start();
        recordRoutines(f.toolbarRoutines, log);
        return f;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ToolbarDispatchTest, EveryButtonRunsItsRoutineInEveryKindOfWindow)
{
    MDI1& f = startRecorded();
    int rows = 0;
    for (int k = 0; k < KINDS; ++k) {
        activateKind(f, DispatchKind(k));
        ASSERT_EQ(int(f.activeWindowKind()), k) << dispatchKindNames[k];
        for (const DispatchRow& row : dispatchTable) {
            SCOPED_TRACE(std::string(dispatchKindNames[k]) + ", button " + std::to_string(row.button));
            tripOfTwo();
            f.toolbarButton(37)->setChecked(false);
            f.toolbarButton(53)->setChecked(false);
            f.toolbarButton(47)->setChecked(true);
            // The current row of a trip manager is the second waypoint.
            if (frmTrpM* tm = programObjectAs<frmTrpM>(
                    frmTrpM::windowName(k == OnINS ? TripGridRole::InsertFromTrip : TripGridRole::MainTrip)))
                if (k == OnTM || k == OnINS)
                    tm->setCurrentCell(2, 1);
            log.clear();
            pressButton(f, row.button);
            std::string want = row.run[k];
            if (k == OnMAP && row.button != 2)
                want += want.empty() ? "raiseFrame" : ", raiseFrame";
            EXPECT_EQ(joined(log), want);
            // Nothing was refused but the zoom tool in a trip manager.
            EXPECT_EQ(f.toolbarButton(row.button)->isEnabled(), !(row.button == 37 && (k == OnTM || k == OnINS)));
            ++rows;
        }
    }
    EXPECT_EQ(rows, int(std::size(dispatchTable)) * KINDS);
}

TEST_F(ToolbarDispatchTest, StaleStatesDisableTheButtonAndRunNothing)
{
    MDI1& f = startRecorded();
    struct Case {
        const char* what;
        DispatchKind kind;
        std::function<void()> state;
        int button;
        std::vector<int> disabled;
    };
    const Case cases[] = {
        {"delete without a selection", OnMAP, [] { selectionCount = 0; }, 18, {18, 19, 20}},
        {"cut without a selection", OnMAP, [] { selectionCount = 0; }, 19, {18, 19, 20}},
        {"copy without a selection", OnMAP, [] { selectionCount = 0; }, 20, {18, 19, 20}},
        {"paste with an empty clipboard", OnMAP, [] { wpClipboardUBound = -1; }, 21, {21}},
        {"centre on a stale selection", OnMAP, [] { selection[1] = 3; }, 42, {42}},
        {"centre on no waypoint", OnMAP, [] { selection[1] = 0; }, 42, {42}},
        {"centre without a selection", OnMAP, [] { selectionCount = 0; }, 42, {42}},
        {"insert without a trip", OnMAP, [] { tripHeader.count = -1; }, 50, {50}},
        {"database insert without a trip", OnMAP, [] { tripHeader.count = -1; }, 51, {51}},
        {"points between with one waypoint", OnMAP, [] { tripHeader.count = 1; }, 52, {52}},
        {"map insert without a trip", OnMAP, [] { tripHeader.count = -1; }, 53, {53}},
        {"zoom tool in a trip manager", OnTM, [] {}, 37, {37}},
        {"zoom tool in the insert-from manager", OnINS, [] {}, 37, {37}},
        {"calculation with one waypoint", OnTM, [] { tripHeader.count = 1; }, 30, {30}},
        {"calculation without a trip", OnFP, [] { tripHeader.count = -1; }, 30, {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activateKind(f, c.kind);
        tripOfTwo();
        c.state();
        f.toolbarButton(37)->setChecked(false);
        f.toolbarButton(53)->setChecked(false);
        log.clear();
        pressButton(f, c.button);
        for (const std::string& call : log)
            EXPECT_TRUE(call == "raiseFrame") << call;
        for (int b : c.disabled)
            EXPECT_FALSE(f.toolbarButton(b)->isEnabled()) << b;
        // A refused check button is released again.
        EXPECT_FALSE(f.toolbarButton(c.button)->isChecked());
    }
}

TEST_F(ToolbarDispatchTest, ConditionsOfTheTable)
{
    MDI1& f = startRecorded();
    auto run = [&](DispatchKind k, int button, const std::function<void()>& state = {}) {
        activateKind(f, k);
        tripOfTwo();
        if (state)
            state();
        log.clear();
        pressButton(f, button);
        return joined(log);
    };
    const auto mark = [] { tripWaypoints[1].selected = true; };
    const auto markInsert = [] { insertTripWaypoints[2].selected = true; };
    // Reverse: the marked rows of the manager's own trip, else the clipboard.
    EXPECT_EQ(run(OnTM, 23, mark), "tm 8");
    EXPECT_EQ(run(OnTM, 23, markInsert), "reverseClipboard");
    EXPECT_EQ(run(OnINS, 23, markInsert), "ins 8");
    EXPECT_EQ(run(OnMAP, 23, mark), "reverseClipboard, raiseFrame");
    // Insert before the current waypoint while 46 is pressed.
    f.toolbarButton(46)->setChecked(true);
    EXPECT_EQ(run(OnTM, 50), "insertWaypointBefore");
    EXPECT_EQ(run(OnMAP, 50), "insertWaypointBefore, raiseFrame");
    EXPECT_FALSE(f.toolbarButton(47)->isChecked());
    f.toolbarButton(47)->setChecked(true);
    EXPECT_FALSE(f.toolbarButton(46)->isChecked());
    // The zoom tool released hides the rectangle; the map insert released ends the mode.
    f.toolbarButton(37)->setChecked(true);
    EXPECT_EQ(run(OnMAP, 37), "zoomTool off, raiseFrame");
    f.toolbarButton(53)->setChecked(true);
    mapInsertDialog = MapInsertDialog::Skip;
    EXPECT_EQ(run(OnMAP, 53), "finishInsertMode, raiseFrame");
    EXPECT_EQ(mapInsertDialog, MapInsertDialog::Show);
    // A printer check that finds none stops the print.
    f.toolbarRoutines.checkPrinter = [this] {
        log.emplace_back("checkPrinter");
        return -1;
    };
    EXPECT_EQ(run(OnMAP, 8), "checkPrinter, raiseFrame");
    EXPECT_EQ(run(OnTM, 8), "checkPrinter");
    // An empty trip's manager records the view and leaves the map where it is.
    EXPECT_EQ(run(OnTM, 42, [] { tripHeader.count = 0; }), "mapTaskCom 10");

    // Stage 1, whatever the window.
    for (DispatchKind k : {OnTM, OnMAP, OnFP}) {
        SCOPED_TRACE(dispatchKindNames[k]);
        EXPECT_EQ(run(k, 30), "updateCalcMenu, startRouteCalc");
        EXPECT_EQ(run(k, 31), "tripManagerToFront");  // loaded by the trip manager column
        EXPECT_EQ(run(k, 32), "openTimetable()");
    }
    // The timetable window loaded with legs comes to the front; without
    // legs the open runs, proposing the trip's own timetable.
    EXPECT_EQ(run(OnFP, 32, [] { timetableHeader.count = 3; }), "timetableToFront");
    EXPECT_EQ(run(OnFP, 32, [] { timetableHeader.count = 0; }), "openTimetable()");
    const auto linked = [] {
        tripHeader.linkedPath = QStringLiteral(" C:\\plans\\own.FPL ");
        timetableHeader.count = -1;
        timetableHeader.filePath = QStringLiteral("C:\\plans\\open.FPL");
    };
    EXPECT_EQ(run(OnMAP, 32, linked), "openTimetable( C:\\plans\\own.FPL )");
    EXPECT_EQ(timetableHeader.filePath, QStringLiteral("C:\\plans\\open.FPL"));
    EXPECT_EQ(run(OnMAP, 32, [&] { linked(); tripHeader.count = 0; }), "openTimetable()");
    EXPECT_EQ(run(OnMAP, 32, [&] { linked(); tripHeader.linkedPath = QStringLiteral("   "); }), "openTimetable()");
}

// A tool window active (small map, calculation, database, info): the
// buttons act as in the map, whichever document window was active before;
// no window at all: as the map.
TEST_F(ToolbarDispatchTest, ToolWindowsAndNoWindow)
{
    MDI1& f = startRecorded();
    tripOfTwo();
    for (DispatchKind k : {OnTM, OnMAP}) {
        SCOPED_TRACE(dispatchKindNames[k]);
        activateKind(f, k);
        QMdiSubWindow* info = f.subWindowOf(QStringLiteral("frmInfo"));
        ASSERT_TRUE(info);
        info->show();
        f.mdiArea()->setActiveSubWindow(info);
        QApplication::processEvents();
        log.clear();
        pressButton(f, 18);
        EXPECT_EQ(joined(log), "deleteWaypoints, raiseFrame");
    }
    for (QMdiSubWindow* sw : f.mdiArea()->subWindowList())
        sw->hide();
    f.mdiArea()->setActiveSubWindow(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(f.activeWindowKind(), ActiveWindowKind::Map);
    log.clear();
    pressButton(f, 39);
    EXPECT_EQ(joined(log), "frmKeyDo 0 33 0, frmKeyDo 1 33 0, raiseFrame");
}

#include "core/file_io.h"
#include "trip/document_lock.h"

// The timetable button with a loaded, modified timetable and a trip that
// names another one: the save question saves the open timetable under its
// own path, and only the open dialog proposes the trip's.
TEST_F(ToolbarDispatchTest, TheTripsTimetableIsProposedWithoutTakingTheOpenOnesPath)
{
    MDI1& f = start();
    QDir(home.path()).mkpath(QStringLiteral("plans"));
    const QString own = homeFile(QStringLiteral("plans/open.FPL"));
    const QString linked = homeFile(QStringLiteral("plans/trip.FPL"));
    {
        QFile l(linked);
        ASSERT_TRUE(l.open(QIODevice::WriteOnly));
        l.write("the trip's timetable");
    }
    tripOfTwo();
    tripHeader.linkedPath = linked;
    timetableHeader = DocumentHeader{};
    timetableHeader.count = 2;
    timetableHeader.title = QStringLiteral("Plan");
    timetableHeader.filePath = own;
    timetableHeader.modified = true;
    timetableLegs.assign(3, ScheduleLeg{});
    for (int i = 1; i <= 2; ++i) {
        timetableLegs[size_t(i)].portNumber = int16_t(i);
        timetableLegs[size_t(i)].portName = QStringLiteral("Port %1").arg(i);
    }
    activateKind(f, OnMAP);
    crvtest::script().clear();
    crvtest::script().pushAll({0, std::monostate{}});  // save: yes; the open dialog: cancelled
    pressButton(f, 32);
    releaseAllDocumentLocks();

    QFile l(linked);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_EQ(l.readAll(), QByteArray("the trip's timetable"));
    EXPECT_TRUE(QFile::exists(own));
    const auto& calls = crvtest::script().calls();
    ASSERT_FALSE(calls.empty());
    const auto& dialog = calls.back();
    ASSERT_EQ(dialog.kind, ScriptedInteraction::Kind::OpenFile);
    EXPECT_EQ(dialog.fileRequest.fileName, QStringLiteral("trip.FPL"));
    EXPECT_EQ(QDir(dialog.fileRequest.directory), QDir(homeFile(QStringLiteral("plans"))));
}

// Random states (no trip to 20000 waypoints, arrays shorter than their
// headers, stale selections, clipboard, calculation running, every window
// kind and none) with every shown button pressed: nothing throws, a button
// whose precondition fails runs nothing and ends disabled, and the refresh
// afterwards keeps one of the selection pair pressed.
TEST_F(ToolbarDispatchTest, RandomStatesWithEveryButtonPressed)
{
    MDI1& f = startRecorded();
    std::mt19937 rng(4729);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const int kind = pick(0, KINDS);  // KINDS: no window at all
        if (kind == KINDS) {
            for (QMdiSubWindow* sw : f.mdiArea()->subWindowList())
                sw->hide();
            f.mdiArea()->setActiveSubWindow(nullptr);
        } else {
            activateKind(f, DispatchKind(kind));
        }
        const int count = pick(0, 5) == 0 ? -1 : pick(0, 3) == 0 ? pick(0, 20000) : pick(0, 40);
        tripHeader.count = int16_t(count);
        const int held = pick(0, 4) == 0 ? pick(0, std::max(count, 0)) : std::max(count, 0);
        tripWaypoints.assign(size_t(held) + 1, TripWaypoint{});
        if (held > 0 && pick(0, 2) == 0)
            tripWaypoints[size_t(pick(1, held))].selected = true;
        insertTripHeader.count = int16_t(pick(-1, 30));
        insertTripWaypoints.assign(size_t(pick(0, 10)), TripWaypoint{});
        selectionCount = int16_t(pick(-1, 400));
        selection[1] = int16_t(pick(-5, 30000));
        wpClipboardUBound = int16_t(pick(-1, 50));
        calcRunning = pick(0, 3) == 0 ? -1 : 0;
        timetableHeader.count = int16_t(pick(-1, 40));
        const bool map = f.activeWindowKind() == ActiveWindowKind::Map;
        const int current = selection[1];
        const bool validCurrent = selectionCount >= 1 && current >= 1 && current <= count && current <= held;
        for (const ToolbarButton& b : toolbarButtons()) {
            if (b.style == ToolbarStyle::Separator || b.style == ToolbarStyle::Hidden)
                continue;
            SCOPED_TRACE(b.index);
            log.clear();
            EXPECT_NO_THROW(pressButton(f, b.index));
            bool stale = b.index == 30 && count < 2;
            if (map) {
                switch (b.index) {
                case 18: case 19: case 20: stale = selectionCount < 1; break;
                case 21: stale = wpClipboardUBound < 0; break;
                case 42: stale = !validCurrent; break;
                case 50: case 51: case 53: stale = count < 0; break;
                case 52: stale = count < 2; break;
                default: break;
                }
            }
            if (stale) {
                EXPECT_FALSE(f.toolbarButton(b.index)->isEnabled());
                EXPECT_TRUE(log.empty() || joined(log) == "raiseFrame") << joined(log);
            }
        }
        f.tlbC();
        EXPECT_FALSE(f.toolbarButton(13)->isChecked() && f.toolbarButton(14)->isChecked());
        EXPECT_NE(f.toolbarButton(46)->isChecked(), f.toolbarButton(47)->isChecked());
    }
    calcRunning = 0;
}

// The two picture lists: 29 distinct pictures each at its size; the tag
// chooses the list; a missing picture leaves only its own button blank;
// switching sizes leaves enabled and pressed states alone.
TEST_F(ToolbarDispatchTest, EachButtonGetsItsPictureOfTheChosenSize)
{
    MDI1& f = start();
    for (int list : {0, 1}) {
        SCOPED_TRACE(list);
        const int size = list == 0 ? 24 : 16;
        ASSERT_EQ(f.imlG[size_t(list)].size(), toolbarImageCount);
        QSet<QByteArray> distinct;
        for (const QPixmap& pm : f.imlG[size_t(list)]) {
            ASSERT_FALSE(pm.isNull());
            EXPECT_EQ(pm.size(), QSize(size, size));
            const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
            distinct.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
        }
        EXPECT_EQ(distinct.size(), toolbarImageCount);
    }
    auto states = [&] {
        std::vector<std::pair<bool, bool>> out;
        for (int b = 1; b <= 53; ++b)
            out.emplace_back(f.toolbarButton(b)->isEnabled(), f.toolbarButton(b)->isChecked());
        return out;
    };
    auto pictured = [&](int button) { return !f.toolbarButton(button)->icon().isNull(); };
    const auto before = states();
    for (bool large : {true, false, true, true}) {
        f.tags.largeToolbarImages = large;
        f.setToolbarImages();
        EXPECT_EQ(f.findChild<QToolBar*>(QStringLiteral("tlbM"))->iconSize(), large ? QSize(24, 24) : QSize(16, 16));
        int withPicture = 0;
        for (const ToolbarButton& b : toolbarButtons()) {
            EXPECT_EQ(pictured(b.index), b.image != 0) << b.index;
            if (b.image) {
                ++withPicture;
                const QImage shown = f.toolbarButton(b.index)->icon().pixmap(large ? 24 : 16).toImage();
                EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
                          f.imlG[large ? 0 : 1][b.image - 1].toImage().convertToFormat(QImage::Format_ARGB32))
                    << b.index;
            }
        }
        EXPECT_EQ(withPicture, toolbarImageCount);
    }
    EXPECT_EQ(states(), before);
    // Picture 5 (button 9) missing from the small list: only button 9 goes blank.
    f.imlG[1][4] = QPixmap();
    f.tags.largeToolbarImages = false;
    f.setToolbarImages();
    EXPECT_FALSE(pictured(9));
    for (int b : {13, 14, 18, 42, 44, 53})
        EXPECT_TRUE(pictured(b)) << b;
}

// Pictures of the toolbar in both sizes with the map and with the trip
// manager active, for looking at. Runs only when CRV_SHOT_DIR names a folder.
TEST_F(ToolbarDispatchTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    MDI1& f = start();
    f.resize(1100, 600);
    tripOfTwo();
    tripWaypoints[1].selected = true;
    // A timetable of two ports in its window.
    timetableHeader = DocumentHeader{};
    timetableHeader.count = 2;
    timetableLegs.assign(3, ScheduleLeg{});
    for (int i = 1; i <= 2; ++i)
        timetableLegs[size_t(i)].portName = QStringLiteral("Port %1").arg(i);
    timetableWindows().show();
    QToolBar* bar = f.findChild<QToolBar*>(QStringLiteral("tlbM"));
    const char* const names[] = {"tripmanager", "", "timetable", "", "map"};
    for (bool large : {true, false}) {
        f.tags.largeToolbarImages = large;
        f.setToolbarImages();
        for (DispatchKind k : {OnMAP, OnTM, OnFP}) {
            if (k == OnFP) {
                for (QMdiSubWindow* sw : f.mdiArea()->subWindowList())
                    if (sw->widget() && sw->widget()->objectName() == QLatin1String("frmFpM"))
                        f.mdiArea()->setActiveSubWindow(sw);
                QApplication::processEvents();
            } else {
                activateKind(f, k);
            }
            f.tlbC();
            QApplication::processEvents();
            const QImage shot = bar->grab().toImage();
            shot.scaled(shot.size() * 2).save(
                QDir(dir).filePath(QStringLiteral("toolbar_%1_%2.png").arg(large ? 24 : 16).arg(names[k])));
        }
    }
    f.grab().save(QDir(dir).filePath(QStringLiteral("toolbar_frame.png")));
}

#include "settings/config_file.h"
#include "settings/settings_files.h"

// The stored size choice: "G" or "g" the large pictures, a blank or nothing
// the small ones.
TEST_F(ToolbarDispatchTest, TheStoredTagChoosesTheSize)
{
    const struct {
        const char* tag;
        int size;
    } cases[] = {{"G", 24}, {"g", 24}, {" ", 16}, {"", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        ConfigSettings s = defaultConfigSettings();
        s.toolbarIconSize = QString::fromLatin1(c.tag);
        QFile file(homeFile(QStringLiteral("config.fil")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encodeConfig(s));
        file.close();
        MDI1& f = start();
        EXPECT_EQ(f.findChild<QToolBar*>(QStringLiteral("tlbM"))->iconSize(), QSize(c.size, c.size));
        EXPECT_EQ(f.toolbarButton(2)->icon().availableSizes().value(0), QSize(c.size, c.size));
        frame.reset();
    }
}
