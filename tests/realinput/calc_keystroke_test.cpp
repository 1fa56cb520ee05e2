// The keys of the route calculation as a hand types them, through the X
// server: each key goes down, is held while the program works on, and comes
// up again. One keystroke is one action, typed on the calculation window
// and typed on the map, in each state of a run: prepared and not started,
// stepping, waiting at its warning point, in stop mode, ended. The window
// acts at a key's press (F11 at its release) and hands the release on to the
// map, which acted on the calculation's keys once more: F12 took two steps
// in stop mode, and a run started with F12 ran past its warning point when
// the key came up.
#include "calc_run_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace crv;
using namespace crvtest;

namespace {

// What the keys can change, as the window and the trip show it.
struct RunLook {
    float step = 0;
    int stopMode = 0;
    bool active = false;
    bool stepping = false;
    int track = 0;
    int rows = 0;
    QString start;
    bool startEnabled = false;
    uint32_t colour = 0;
};

enum class Where { CalcWindow, Map };

class CalcKeystrokeTest : public CalcRunFixture {
protected:
    // 50 legs of 2 degrees along 40 degrees north.
    void startOnCoastTrip() { startOnScreen(writeCoastTrip()); }

    // The run's settings: 1000 t on board, a limit of 300 t reached after
    // about 230 sm at 3 t per mile, steps of one mile.
    frmberech& prepareWarningRun()
    {
        return prepareRun([](frmBerechnOpt& d) {
            typeFuelLimit(d, QStringLiteral("1000"), QStringLiteral("300"), QStringLiteral("3"), QStringLiteral("1"));
        });
    }
    // 400 legs of some 9400 miles to and fro across the oceans, stepped a
    // ten-thousandth of a mile at a time (a hundredth from the second leg on
    // once Home or End was typed): the run is met while it steps.
    void startOnOceanTrip()
    {
        std::vector<TripPoint> points;
        for (int i = 0; i < 401; ++i)
            points.push_back({i % 2 ? "Ost" : "West", i % 2 ? -80.f : 80.f, 10.f});
        const QString path = userFile(QStringLiteral("OZEAN.DAT"));
        writeTrip(path, points);
        startOnScreen(path);
    }
    frmberech& prepareLongRun()
    {
        return prepareRun([](frmBerechnOpt& d) { typeOver(d.txtDistSchr, QStringLiteral("0.0001")); });
    }

    RunLook look(frmberech& calc) const
    {
        RunLook l;
        l.step = calcSettings.distStep;
        l.stopMode = calcSettings.stopMode;
        l.active = calc.runActive();
        l.stepping = calc.stepping();
        l.track = calcTrackCount;
        l.rows = tripHeader.count;
        l.start = calc.cmdStart()->text();
        l.startEnabled = calc.cmdStart()->isEnabled();
        l.colour = routeCalc().trackColor;
        return l;
    }

    // The keyboard given to the calculation window (a click on its own
    // background) or to the map (a click on its title bar).
    void giveKeyboard(frmberech& calc, Where where)
    {
        if (where == Where::CalcWindow) {
            clickAt(&calc, backgroundOf(&calc));
            ASSERT_TRUE(waitUntil([&calc] { return calc.isAncestorOf(QApplication::focusWidget()) || calc.hasFocus(); }));
            ASSERT_TRUE(waitUntil([&calc] { return serverKeyboardIn(&calc); }));
        } else {
            QMdiSubWindow* sw = mapSubWindow();
            clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarLabel).center());
            ASSERT_TRUE(waitUntil([this] { return map().hasFocus(); })) << "the keyboard on the map";
            ASSERT_TRUE(waitUntil([this] { return serverKeyboardIn(&map()); }));
        }
    }

    // One keystroke: the key goes down, stays down until `heldUntil` holds
    // (or a moment passes), and comes up.
    static void keystroke(const QString& key, const std::function<bool()>& heldUntil = {})
    {
        ASSERT_TRUE(xdotool({QStringLiteral("keydown"), key}));
        programTookInput();
        if (heldUntil)
            EXPECT_TRUE(waitUntil(heldUntil, 30000)) << "while " << key.toStdString() << " was held";
        else
            letRun(200);
        ASSERT_TRUE(xdotool({QStringLiteral("keyup"), key}));
        programTookInput();
        letRun(200);
    }

    static const char* whereName(Where w) { return w == Where::CalcWindow ? "on the calculation window" : "on the map"; }

    // Everything but what a key may change stays: the looks compared field
    // by field, the track's length left out while the run steps.
    static void expectSameBut(const RunLook& a, const RunLook& b, bool stepOrStop, bool running)
    {
        if (!stepOrStop) {
            EXPECT_EQ(a.step, b.step) << "the distance step";
            EXPECT_EQ(a.stopMode, b.stopMode) << "the stop mode";
        }
        EXPECT_EQ(a.active, b.active) << "a run on";
        EXPECT_EQ(a.stepping, b.stepping) << "the run stepping";
        if (!running) {
            EXPECT_EQ(a.track, b.track) << "the track's points";
        }
        EXPECT_EQ(a.rows, b.rows) << "the trip's rows";
        EXPECT_EQ(a.start.toStdString(), b.start.toStdString()) << "the Start button";
        EXPECT_EQ(a.startEnabled, b.startEnabled) << "the Start button enabled";
    }

    // Home and End: one notch each; F11 twice (on, off again): the mode
    // flips once per keystroke; Pause, F10 and F do what they do once, or
    // nothing. The run's state stays as it was.
    void typeTheQuietKeys(frmberech& calc, Where where, bool running)
    {
        for (const char* key : {"Home", "End"}) {
            SCOPED_TRACE(key);
            const RunLook before = look(calc);
            keystroke(QString::fromLatin1(key));
            const RunLook after = look(calc);
            const float want = std::string(key) == "Home" ? distStepUp(before.step) : distStepDown(before.step);
            EXPECT_EQ(after.step, want) << "from " << before.step;
            expectSameBut(before, after, true, running);
        }
        // F: the track's colour, once, on the calculation window only (the
        // map has no F).
        {
            SCOPED_TRACE("F");
            const RunLook before = look(calc);
            keystroke(QStringLiteral("f"));
            const RunLook after = look(calc);
            EXPECT_EQ(after.colour != before.colour, where == Where::CalcWindow) << "the colour swapped";
            expectSameBut(before, after, false, running);
        }
    }

    // F11 from the stop mode off: on, and nothing else (`acts` false: no
    // run is on to take it from the map, nothing changes).
    void expectStopModeOn(frmberech& calc, bool acts)
    {
        SCOPED_TRACE("F11");
        const RunLook before = look(calc);
        ASSERT_EQ(before.stopMode, 0);
        keystroke(QStringLiteral("F11"));
        const RunLook after = look(calc);
        EXPECT_EQ(after.stopMode != 0, acts) << "the stop mode";
        expectSameBut(before, after, true, false);
    }

    void expectPauseKeysChangeNothing(frmberech& calc)
    {
        for (const char* key : {"Pause", "F10"}) {
            SCOPED_TRACE(key);
            const RunLook before = look(calc);
            keystroke(QString::fromLatin1(key));
            expectSameBut(before, look(calc), false, false);
        }
    }
};

}  // namespace

// Prepared, not started: the keys change only the step, the mode and the
// colour; F12 typed on the window starts the run, which stops at its
// warning point and still waits there after the key came up (the release
// used to continue it). On the map F12 starts nothing (no run is on).
TEST_F(CalcKeystrokeTest, NotStartedF12StartsOnceAndTheRunWaitsAtItsWarningPoint)
{
    startOnCoastTrip();
    frmberech& calc = prepareWarningRun();
    for (Where where : {Where::Map, Where::CalcWindow}) {
        SCOPED_TRACE(whereName(where));
        giveKeyboard(calc, where);
        typeTheQuietKeys(calc, where, false);
        if (where == Where::Map)
            expectStopModeOn(calc, false);
        expectPauseKeysChangeNothing(calc);
        const RunLook before = look(calc);
        SCOPED_TRACE("F12");
        // Held until the run waits at its warning point.
        keystroke(QStringLiteral("F12"), [&calc, where] { return where == Where::Map || (calc.runActive() && !calc.stepping()); });
        if (where == Where::Map) {
            expectSameBut(before, look(calc), false, false);
            continue;
        }
        ASSERT_TRUE(waitUntil([&calc] { return calc.runActive() && !calc.stepping(); }));
        const int rows = tripHeader.count;
        const int track = calcTrackCount;
        letRun(500);
        EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run waits at its warning point";
        EXPECT_EQ(rows, 52) << "the warning point went in";
        EXPECT_EQ(calcTrackCount, track) << "the run went on";
        EXPECT_TRUE(std::any_of(tripWaypoints.begin() + 1, tripWaypoints.begin() + tripHeader.count + 1,
                                [](const TripWaypoint& w) { return w.kind == WarningPoint; }));
        EXPECT_EQ(calc.cmdStart()->text(), resText(1312)) << "Fortfahren";
    }
    press(calc.cmdAbbrechen());
    EXPECT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
    tripHeader.modified = false;
    delete frame.data();
    letRun(50);

    // F11 on the prepared window: the stop mode on, nothing else; off again,
    // the window starts its run (leaving the stop mode goes on), once.
    startOnOceanTrip();
    frmberech& again = prepareLongRun();
    giveKeyboard(again, Where::CalcWindow);
    expectStopModeOn(again, true);
    SCOPED_TRACE("F11 again");
    keystroke(QStringLiteral("F11"));
    EXPECT_EQ(calcSettings.stopMode, 0);
    EXPECT_TRUE(waitUntil([&again] { return again.stepping(); })) << "the run started";
    press(again.cmdAbbrechen());
    EXPECT_TRUE(waitUntil([&again] { return !again.runActive(); }));
}

// Stepping: Home, End and F act once and the run steps on; Pause and F10
// pause it once (F12 then continues it once); F11 brings the stop mode, in
// which the run stops after its next step.
TEST_F(CalcKeystrokeTest, WhileTheRunStepsEachKeyActsOnce)
{
    startOnOceanTrip();
    frmberech& calc = prepareLongRun();
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return calc.stepping(); }));
    for (Where where : {Where::CalcWindow, Where::Map}) {
        SCOPED_TRACE(whereName(where));
        giveKeyboard(calc, where);
        typeTheQuietKeys(calc, where, true);
        EXPECT_TRUE(calc.stepping());
        for (const char* key : {"Pause", "F10"}) {
            SCOPED_TRACE(key);
            keystroke(QString::fromLatin1(key));
            ASSERT_TRUE(waitUntil([&calc] { return !calc.stepping(); })) << "paused";
            EXPECT_TRUE(calc.runActive());
            const int track = calcTrackCount;
            letRun(300);
            EXPECT_EQ(calcTrackCount, track) << "stays paused";
            // F12: on again, once; the key up leaves it stepping.
            keystroke(QStringLiteral("F12"));
            EXPECT_TRUE(waitUntil([&calc] { return calc.stepping(); })) << "F12 continued the run";
            EXPECT_EQ(calcSettings.stopMode, 0);
        }
        SCOPED_TRACE("F11");
        keystroke(QStringLiteral("F11"));
        EXPECT_NE(calcSettings.stopMode, 0) << "the stop mode on";
        ASSERT_TRUE(waitUntil([&calc] { return !calc.stepping(); })) << "the run stops after a step";
        // F11 again: off, and the run steps on.
        keystroke(QStringLiteral("F11"));
        EXPECT_EQ(calcSettings.stopMode, 0);
        EXPECT_TRUE(waitUntil([&calc] { return calc.stepping(); })) << "F11 let the run go on";
    }
    press(calc.cmdAbbrechen());
    EXPECT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
}

// In stop mode each F12 takes one step, as one click on Fortfahren does
// (it took two); Home, End and F act once; Pause and F10 change nothing.
TEST_F(CalcKeystrokeTest, InStopModeF12TakesOneStepAsFortfahrenDoes)
{
    startOnOceanTrip();
    frmberech& calc = prepareLongRun();
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return calc.stepping(); }));
    giveKeyboard(calc, Where::CalcWindow);
    keystroke(QStringLiteral("F11"));
    ASSERT_NE(calcSettings.stopMode, 0);
    ASSERT_TRUE(waitUntil([&calc] { return calc.runActive() && !calc.stepping(); }));
    // A click on Fortfahren: the step it takes.
    int track = calcTrackCount;
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.stepping() && calc.cmdStart()->isEnabled(); }));
    letRun(300);
    const int perClick = calcTrackCount - track;
    ASSERT_EQ(perClick, 1) << "one point per step in stop mode";
    for (Where where : {Where::CalcWindow, Where::Map}) {
        SCOPED_TRACE(whereName(where));
        giveKeyboard(calc, where);
        typeTheQuietKeys(calc, where, false);
        expectPauseKeysChangeNothing(calc);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "F12 number " << i + 1);
            track = calcTrackCount;
            // Held until the step is done and the run waits again (on the
            // map, where the release acts, a moment).
            keystroke(QStringLiteral("F12"), [&calc, track, where] {
                return where == Where::Map || (calcTrackCount > track && !calc.stepping());
            });
            ASSERT_TRUE(waitUntil([&calc] { return !calc.stepping(); }));
            letRun(200);
            EXPECT_EQ(calcTrackCount - track, perClick) << "steps taken";
            EXPECT_TRUE(calc.runActive());
            EXPECT_NE(calcSettings.stopMode, 0);
        }
    }
    press(calc.cmdAbbrechen());
    EXPECT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
}

// Waiting at its warning point: Home, End, F and F11 act once and the run
// waits on; Pause and F10 change nothing; F12 in the stop mode takes one
// step; F11 again lets the run go on, to its dead point.
TEST_F(CalcKeystrokeTest, AtTheWarningPointEachKeyActsOnce)
{
    for (Where where : {Where::CalcWindow, Where::Map}) {
        SCOPED_TRACE(whereName(where));
        startOnCoastTrip();
        frmberech& calc = prepareWarningRun();
        press(calc.cmdStart());
        ASSERT_TRUE(waitUntil([&calc] { return calc.runActive() && !calc.stepping(); }, 60000));
        ASSERT_EQ(tripHeader.count, 52) << "the warning point went in";
        giveKeyboard(calc, where);
        typeTheQuietKeys(calc, where, false);
        expectPauseKeysChangeNothing(calc);
        expectStopModeOn(calc, true);
        {
            // F12 in the stop mode: one step, and the run waits again.
            SCOPED_TRACE("F12");
            const int track = calcTrackCount;
            keystroke(QStringLiteral("F12"), [&calc, track, where] {
                return where == Where::Map || (calcTrackCount > track && !calc.stepping());
            });
            ASSERT_TRUE(waitUntil([&calc] { return !calc.stepping(); }));
            letRun(200);
            EXPECT_EQ(calcTrackCount, track + 1) << "one step";
            EXPECT_TRUE(calc.runActive() && !calc.stepping());
        }
        // F11 off: the run goes on, to its dead point.
        SCOPED_TRACE("F11 again");
        keystroke(QStringLiteral("F11"));
        EXPECT_EQ(calcSettings.stopMode, 0);
        EXPECT_TRUE(waitUntil([&calc] { return tripHeader.count == 53 && !calc.stepping(); }, 60000))
            << "the run went on to its dead point";
        EXPECT_TRUE(calc.runActive());
        press(calc.cmdAbbrechen());
        EXPECT_TRUE(waitUntil([&calc] { return !calc.runActive(); }));
        tripHeader.modified = false;
        delete frame.data();
        letRun(50);
    }
}

// Ended: Home, End, F and F11 (on the window; on the map no run takes it)
// act once; Pause and F10 change nothing; F12
// on the window starts the run again, once, which runs to its end; on the
// map it does nothing (no run is on).
TEST_F(CalcKeystrokeTest, AfterTheRunsEndEachKeyActsOnce)
{
    const QString path = userFile(QStringLiteral("KURZ.DAT"));
    writeTrip(path, {{"West", 12.f, 40.f}, {"Ost", 10.f, 40.f}, {"Nord", 10.f, 42.f}});
    startOnScreen(path);
    frmberech& calc = prepareRun([](frmBerechnOpt& d) { typeOver(d.txtDistSchr, QStringLiteral("1")); });
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive() && calc.cmdStart()->text() == resText(1311); }, 60000));
    const int points = calcTrackCount;
    for (Where where : {Where::Map, Where::CalcWindow}) {
        SCOPED_TRACE(whereName(where));
        giveKeyboard(calc, where);
        typeTheQuietKeys(calc, where, false);
        expectPauseKeysChangeNothing(calc);
        expectStopModeOn(calc, where == Where::CalcWindow);
        if (where == Where::CalcWindow) {
            // Off again: nothing starts ("Neu Starten" waits for its click).
            SCOPED_TRACE("F11 again");
            const RunLook before = look(calc);
            keystroke(QStringLiteral("F11"));
            EXPECT_EQ(calcSettings.stopMode, 0);
            expectSameBut(before, look(calc), true, false);
        }
        SCOPED_TRACE("F12");
        const RunLook before = look(calc);
        // The run is over before any look after the key could meet it: the
        // Start button counts it.
        const RunStarts starts(calc.cmdStart());
        keystroke(QStringLiteral("F12"));
        ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }, 60000));
        if (where == Where::Map) {
            EXPECT_EQ(starts.count(), 0) << "runs started";
            expectSameBut(before, look(calc), false, false);
            continue;
        }
        EXPECT_EQ(starts.count(), 1) << "runs started";
        EXPECT_EQ(calc.cmdStart()->text(), resText(1311)) << "ended again";
        EXPECT_EQ(calcTrackCount, points) << "one new run's points";
    }
}
