// The map window end to end on the test data folder: first picture, the
// commands, closing, resizing, position text, view undo and redo, the print
// prompt and held-key scrolling.
#include "map/key_repeat.h"
#include "map/map_data.h"
#include "map/map_projection.h"
#include "map/step_timer.h"
#include "map/ui/map_window.h"
#include "map_fixture.h"
#include "map_window_fixture.h"

#include "core/interaction.h"
#include "core/settings_state.h"
#include "settings/settings_files.h"
#include "testsupport.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <gtest/gtest.h>

using namespace crv;

namespace {

class MapWindowTest : public crvtest::MapWindowFixture {
protected:
    void installHooks() override { w.hooks.refreshToolbar = [this] { ++toolbarRefreshes; }; }

    int toolbarRefreshes = 0;
};

}  // namespace

TEST_F(MapWindowTest, LoadDrawsTheFirstMap)
{
    EXPECT_EQ(w.windowTitle(), QStringLiteral("leer"));
    ASSERT_FALSE(w.picture().isNull());
    EXPECT_EQ(w.picture().size(), QSize(1000, 500));
    EXPECT_EQ(mapView.scale, 600);
    // Island A (10..20 east, 0..10 north) in the land colour.
    QPoint a(int(mapView.scale + 11 * mapView.scale / 180.0), int(mapView.scale / 2 - 9 * mapView.scale / 180.0));
    EXPECT_EQ(w.picture().pixelColor(a), toQColor(screenMapStyle.landColor));
    EXPECT_FALSE(w.mapState().drawBusy);
    EXPECT_EQ(dateLine.size(), 2u);
}

// A map file that cannot be read is named in the report, and the map drawn
// before stays as it was.
TEST_F(MapWindowTest, AnUnreadableMapFileIsNamedAndTheMapKept)
{
    const QPoint a(int(mapView.scale + 11 * mapView.scale / 180.0), int(mapView.scale / 2 - 9 * mapView.scale / 180.0));
    // The outline points cut at a whole point: the index that names them is
    // intact, the point file is what lost its end.
    const struct {
        const char* file;
        bool truncate;  // else removed
    } cases[] = {{"wwgeon", true}, {"wr4ex", false}, {"wcl5ex", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        if (c.truncate) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes.left(bytes.size() / 16 * 8));
            f.close();
        } else {
            ASSERT_TRUE(f.remove());
        }
        crvtest::script().clear();
        crvtest::script().push(int(MsgBoxResult::Ok));
        w.loadMapData();
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        const QString prompt = crvtest::script().calls()[0].prompt;
        EXPECT_TRUE(prompt.contains(QString::fromLatin1(c.file))) << prompt.toStdString();
        EXPECT_FALSE(prompt.contains(QStringLiteral("*.*"))) << prompt.toStdString();
        EXPECT_EQ(w.picture().pixelColor(a), toQColor(screenMapStyle.landColor));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
    }
}

TEST_F(MapWindowTest, CommandsAndClosing)
{
    w.taskCom(99);  // unknown: nothing
    int closes = 0;
    w.hooks.closeTrip = [&] { ++closes; };
    QCloseEvent noTrip;
    QCoreApplication::sendEvent(&w, &noTrip);
    EXPECT_FALSE(noTrip.isAccepted());
    EXPECT_EQ(closes, 0);
    tripHeader.count = 2;
    QCloseEvent withTrip;
    QCoreApplication::sendEvent(&w, &withTrip);
    EXPECT_FALSE(withTrip.isAccepted());
    EXPECT_EQ(closes, 1);
}

TEST_F(MapWindowTest, PrintAsksFirstWithPlotPrinting)
{
    int printed = 0;
    w.hooks.printFlatMap = [&] { ++printed; };
    plotPrintOn = 1.0f;
    crvtest::script().push(int(MsgBoxResult::No));
    w.taskCom(MapTaskPrint);
    EXPECT_EQ(printed, 0);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(crvtest::script().calls()[0].title, QStringLiteral("Plott-Druck"));
    plotPrintOn = 0;
    w.taskCom(MapTaskPrint);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
}

TEST_F(MapWindowTest, CentreAndPositionText)
{
    mapView.scale = 3000;
    w.getZentrus(-30.f, 20.f);
    GeoPoint mid = parsePositionText(w.getAMP(-1));
    EXPECT_NEAR(mid.lon, -30.f, 0.1);
    EXPECT_NEAR(mid.lat, 20.f, 0.1);
    EXPECT_EQ(w.getAMP(-1).size(), 30);
}

TEST_F(MapWindowTest, ViewUndoAndRedo)
{
    EXPECT_FALSE(w.getUndoRedoMapState(-1));
    w.redoUndoMap(-1);  // empty: only the toolbar is refreshed
    EXPECT_GE(toolbarRefreshes, 1);
    mapView.scale = 2000;
    w.getZentrus(10.f, 40.f);
    w.taskCom(MapTaskRememberView);
    w.taskCom(MapTaskRememberView);  // unchanged: one entry
    mapView.scale = 5000;
    w.getZentrus(-60.f, -20.f);
    EXPECT_TRUE(w.getUndoRedoMapState(-1));
    w.redoUndoMap(-1);
    EXPECT_EQ(mapView.scale, 2000);
    GeoPoint mid = parsePositionText(w.getAMP(-1));
    EXPECT_NEAR(mid.lon, 10.f, 0.2);
    EXPECT_NEAR(mid.lat, 40.f, 0.2);
    EXPECT_FALSE(w.getUndoRedoMapState(-1));
    EXPECT_TRUE(w.getUndoRedoMapState(0));
    w.redoUndoMap(0);
    EXPECT_EQ(mapView.scale, 5000);
    mid = parsePositionText(w.getAMP(-1));
    EXPECT_NEAR(mid.lon, -60.f, 0.2);
}

TEST_F(MapWindowTest, ResizeKeepsTheMapInTheWindow)
{
    mapView.scale = 400;
    mapView.offsetX = -50;
    mapView.offsetY = -20;
    w.resize(1000, 500);  // wider than the world picture (2S = 800)
    w.resize(1001, 501);
    EXPECT_EQ(mapView.offsetY, 0);
    EXPECT_GE(mapView.scale, 500);  // the redraw raised the scale to half the width
}

TEST_F(MapWindowTest, HeldKeysScrollAndEndOnKeyUp)
{
    mapView.scale = 1200;
    w.getZentrus(0.f, 0.f);
    GeoPoint before = parsePositionText(w.getAMP(-1));
    w.frmKeyDo(false, 37, 0);
    EXPECT_TRUE(w.keyRepeatRunning());
    w.repeatMapKey();
    GeoPoint after = parsePositionText(w.getAMP(-1));
    EXPECT_GT(after.lon, before.lon);  // the picture moved right: the middle lies further west
    w.frmKeyDo(true, 37, 0);
    EXPECT_FALSE(w.keyRepeatRunning());
    EXPECT_TRUE(w.getUndoRedoMapState(-1));  // the view before the series was remembered
}

TEST_F(MapWindowTest, MarkersOfTheCurrentWaypointAndTheCalculation)
{
    EXPECT_FALSE(w.waypointMarker().has_value());
    tripHeader.count = 2;
    tripWaypoints.assign(3, TripWaypoint{});
    tripWaypoints[2].lon = -15;
    tripWaypoints[2].lat = 5;
    selection[1] = 2;
    selectionCount = 1;
    w.taskCom(MapTaskShowWpMarker);
    ASSERT_TRUE(w.waypointMarker().has_value());
    ScreenPoint p = flatGeoToScreen(mapView, -15, 5);
    EXPECT_EQ(*w.waypointMarker(), QPointF(p.x, p.y));
    calcRunning = -1;
    w.taskCom(MapTaskShowWpMarker);
    EXPECT_FALSE(w.waypointMarker().has_value());
    calcRunning = 0;

    w.mapState().blinkTag = QStringLiteral(" 12.5     -3.25     ");
    w.detail(0);
    ASSERT_TRUE(w.calculationMarker().has_value());
    ScreenPoint b = flatGeoToScreen(mapView, 12.5f, -3.25f);
    EXPECT_EQ(*w.calculationMarker(), QPointF(b.x, b.y));
    w.mapState().blinkTag.clear();
    w.detail(0);
    EXPECT_FALSE(w.calculationMarker().has_value());
}

TEST(MapWindowDateLine, MissingFileLeavesTheBuiltInLine)
{
    QTemporaryDir empty;
    EXPECT_TRUE(loadDateLineFile(empty.path()).empty());
}

TEST_F(MapWindowTest, UndoKeepsTheZoomOfTheOtherViewKindAndTheCeiling)
{
    // A flat view remembered above the ceiling comes back at the ceiling.
    mapView.scale = 250000;
    w.taskCom(MapTaskRememberView);
    mapView.scale = 1000;
    w.getZentrus(0.f, 0.f);
    w.redoUndoMap(-1);
    EXPECT_EQ(mapView.scale, flatZoomCeiling);

    // A flat view undone on the globe moves the globe, not its radius.
    mapView.scale = 3000;
    w.getZentrus(20.f, 10.f);
    w.taskCom(MapTaskRememberView);
    flatMapView = 0;
    mapView.globeRadius = 300;
    mapView.globeMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    w.redoUndoMap(-1);
    EXPECT_EQ(mapView.globeRadius, 300);
    EXPECT_NEAR(mapView.globeAngleX, 90.f - 10.f, 0.1);  // centred on the remembered middle
    flatMapView = -1;
}

TEST_F(MapWindowTest, PageUpKeyZoomsInStepByStepAndEachStepCanBeUndone)
{
    mapView.scale = 1200;
    w.getZentrus(0.f, 0.f);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    EXPECT_EQ(mapView.scale, 1300);  // the first step comes with the key
    EXPECT_TRUE(w.keyRepeatRunning());
    w.repeatMapKey();
    EXPECT_EQ(mapView.scale, 1408);  // 1200 -> 1300 -> 1408
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &release);
    EXPECT_FALSE(w.keyRepeatRunning());
    w.redoUndoMap(-1);
    EXPECT_EQ(mapView.scale, 1300);
    w.redoUndoMap(-1);
    EXPECT_EQ(mapView.scale, 1200);
}

namespace {

void runEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

namespace {

// A clock the test steps by hand: the series' pace is then the program's
// own, whatever the machine's load.
class HandClock : public StepClock {
public:
    void started(StepTimer& timer, int ms) override { due_[&timer] = now_ + ms; }
    void stopped(StepTimer& timer) override { due_.erase(&timer); }
    // Lets `ms` milliseconds pass, firing every timer whose time comes, in
    // the order of their times.
    void advance(qint64 ms)
    {
        const qint64 until = now_ + ms;
        for (;;) {
            auto next = std::min_element(due_.begin(), due_.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
            if (next == due_.end() || next->second > until)
                break;
            StepTimer* timer = next->first;
            now_ = next->second;
            due_.erase(next);
            timer->fire();
        }
        now_ = until;
    }

private:
    qint64 now_ = 0;
    std::map<StepTimer*, qint64> due_;
};

// The zoom steps since the view of that scale: each zoom step is one entry
// of the map's view history, stepped back here.
int zoomStepsBackTo(main& w, int32_t scale)
{
    int steps = 0;
    while (mapView.scale != scale && steps < 100) {
        w.redoUndoMap(-1);
        ++steps;
    }
    return steps;
}

}  // namespace

TEST_F(MapWindowTest, ATapIsOneStepAndAHeldKeyRepeatsAtAPaceAPersonCanStop)
{
    HandClock clock;
    w.setKeyRepeatClock(&clock);
    const std::shared_ptr<void> back(nullptr, [this](void*) { w.setKeyRepeatClock(nullptr); });
    struct Case {
        Qt::Key key;
        int heldMs;
        int steps;  // the key-down's step, the one after the delay, then one a period
    };
    const Case cases[] = {
        {Qt::Key_PageUp, 80, 1},   // a quick tap
        {Qt::Key_PageDown, 80, 1},
        {Qt::Key_PageUp, keyRepeatDelayMs - 1, 1},
        {Qt::Key_PageUp, keyRepeatDelayMs, 2},
        {Qt::Key_PageUp, keyRepeatDelayMs + keyRepeatPeriodMs - 1, 2},
        {Qt::Key_PageUp, keyRepeatDelayMs + keyRepeatPeriodMs, 3},
        // Held for a second: a dozen steps, which a person can follow and
        // stop, far from the zoom ceiling.
        {Qt::Key_PageUp, 1000, 2 + (1000 - keyRepeatDelayMs) / keyRepeatPeriodMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " held " << c.heldMs << " ms");
        mapView.scale = 600;
        w.getZentrus(0.f, 0.f);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &press);
        clock.advance(c.heldMs);
        QCoreApplication::sendEvent(&w, &release);
        EXPECT_FALSE(w.keyRepeatRunning());
        clock.advance(2000);  // nothing follows the release
        if (c.key == Qt::Key_PageUp)
            EXPECT_GT(mapView.scale, 600);
        else
            EXPECT_LT(mapView.scale, 600);
        EXPECT_LT(mapView.scale, 5000);
        EXPECT_EQ(zoomStepsBackTo(w, 600), c.steps);
    }
}

TEST_F(MapWindowTest, KeyRepeatNeverOutrunsTheRedraw)
{
    // The globe's redraw is a hook: a slow one, with the time of each step.
    flatMapView = 0;
    std::vector<qint64> steps;
    QElapsedTimer clock;
    clock.start();
    w.hooks.drawGlobe = [&] {
        steps.push_back(clock.elapsed());
        const qint64 until = clock.elapsed() + 100;
        while (clock.elapsed() < until) {
        }
    };
    w.handleMapKeyDown(65, 0);  // turning the globe with A
    runEventsFor(1200);
    w.handleMapKeyUp(65, 0);
    flatMapView = -1;
    ASSERT_GE(steps.size(), 3u);
    for (size_t i = 2; i < steps.size(); ++i)
        EXPECT_GE(steps[i] - steps[i - 1], 100 + keyRepeatPeriodMs - 5) << i;
}

TEST_F(MapWindowTest, HeldArrowsPanTheirOwnWayWhereverThePointerIs)
{
    mapView.scale = 2400;
    w.getZentrus(0.f, 0.f);
    struct Case {
        int key;
        QPointF pointer;  // the pointer on the opposite side
        bool horizontal;
        int sign;         // the offset's change per step
    };
    const Case cases[] = {{MapKey::Right, {0, 250}, true, -1},
                          {MapKey::Left, {999, 250}, true, +1},
                          {MapKey::Down, {500, 0}, false, -1},
                          {MapKey::Up, {500, 499}, false, +1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        w.getZentrus(0.f, 0.f);
        w.setPointer(float(c.pointer.x()), float(c.pointer.y()));
        w.handleMapKeyDown(c.key, 0);
        for (int i = 0; i < 4; ++i) {
            const int32_t before = c.horizontal ? mapView.offsetX : mapView.offsetY;
            w.repeatMapKey();
            const int32_t after = c.horizontal ? mapView.offsetX : mapView.offsetY;
            EXPECT_EQ((after - before > 0) - (after - before < 0), c.sign) << "step " << i;
        }
        w.handleMapKeyUp(c.key, 0);
    }
}

TEST_F(MapWindowTest, AStoppedRepeatIsNotRestartedByTheKeyboardsOwnRepeats)
{
    mapView.scale = 1200;
    w.getZentrus(0.f, 0.f);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    ASSERT_TRUE(w.keyRepeatRunning());
    w.requestKeyRepeatStop();  // the pointer went over the toolbar
    w.repeatMapKey();
    EXPECT_FALSE(w.keyRepeatRunning());
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&w, &repeat);
    EXPECT_FALSE(w.keyRepeatRunning());
    // Pressed again, it starts a new series.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &release);
    QCoreApplication::sendEvent(&w, &press);
    EXPECT_TRUE(w.keyRepeatRunning());
    QCoreApplication::sendEvent(&w, &release);
}
