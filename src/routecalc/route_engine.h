// The route calculation engine: one run steps along the legs of the current
// trip between calcSettings.fromWp and calcSettings.toWp, forwards or
// backwards, in steps of calcSettings.distStep sea miles along each leg's
// great circle; it keeps account of distance and fuel, stores chosen points
// in the computed route (calcTrack), writes its results into each leg's end
// waypoint, and marks (and, when asked, inserts) warning and dead points.
//
// The engine is logic only. The calculation window drives it from the event
// loop in time slices:
//
//     RouteCalcEngine& e = routeCalc();
//     if (e.begin()) {                 // set-up; false: the run is impossible
//         // on a zero-interval timer, a few ms each:
//         CalcSliceResult r = e.runSlice(std::chrono::milliseconds(5));
//         // Stepping: call again; Paused: wait for resume();
//         // Finished / Cancelled / Failed: the run is over.
//     }
//
// A slice never runs the event loop. The window's buttons and keys act only
// through the flags below (requestPause, resume, requestCancel,
// requestContinue) and through calcSettings.distStep / stopMode, which the
// engine reads afresh at its checks. A slice entered while another one runs
// (a hook opened a modal dialog whose event loop fired the timer) returns
// Busy at once, so no step runs inside a dialog a step opened.
//
// What the user sees is the window's business: the engine keeps the figures
// of the labels in figures() (set at the steps they belong to, painted by the
// window at slice ends) and raises the hooks for everything else.
#pragma once

#include "core/geo/geo_point.h"
#include "core/module1.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace crv {

// The result of a run at one waypoint (index = waypoint number).
struct CalcLegResult {
    float specCons = 0;     // main-engine rate in force on the leg ending here
    float pointCount = 0;   // calcTrackCount when the leg ending here was done
    float secondRate = 0;   // auxiliary-engine rate in force on that leg
    friend bool operator==(const CalcLegResult&, const CalcLegResult&) = default;
};

// What a slice left the run in.
enum class CalcSliceResult {
    Idle,        // no run (never begun, or already over)
    Stepping,    // the budget ran out; call again
    Paused,      // waiting for resume() (pause, stop mode, a fuel limit point)
    Finished,    // the last leg is done
    Cancelled,   // ended on requestCancel()
    Failed,      // ended on an error (reported through hooks.errorReport)
    Busy,        // called while a slice runs; nothing done
};

// How a run ended, for the window's captions.
enum class CalcRunEnd { Finished, Cancelled, Failed };

// The colour state of the stock label.
enum class StockState : uint8_t { Normal, Warning, Dead };

// The figures of the calculation window's labels. Distances in sm / km,
// fuel in the display fuel unit, rates per display distance unit.
struct CalcFigures {
    int legStart = 0;           // lblanz: the waypoint where the leg starts
    QString fromName, toName;   // lblVon, lblnach
    double legSm = 0, legKm = 0;              // lblTD1*: the leg's length
    double legEndSm = 0, legEndKm = 0;        // lblGD1*: cumulative at the leg's end
    double coveredSm = 0, coveredKm = 0;      // lblTD2*: covered on this leg
    double totalSm = 0, totalKm = 0;          // lblGD2*: covered by the run
    double lon = 0, lat = 0;    // lblLänge, lblBreite: the current point (longitude wrapped)
    double course = 0;          // lblStartW: course over ground, degrees clockwise from north
    float distStep = 0;         // lblDsm
    double fuelUsed = 0;        // lblFuelc(0)
    double stock = 0;           // lblFuelc(1)
    StockState stockState = StockState::Normal;  // back colour of lblFuelc(1)
    double meRate = 0;          // lblFuelc(2)
    double airFigure = 0;       // lblAirc (km³)
    int runFrom = 0, runTo = 0; // the caption: the run's first and last waypoint, counting the points it inserted
};

// Groups of labels, as bits of RouteCalcEngine::takeChangedFigures().
namespace CalcLabels {
constexpr uint32_t LegNumber = 1;    // lblanz
constexpr uint32_t LegNames = 2;     // lblVon, lblnach
constexpr uint32_t LegLength = 4;    // lblTD1*, lblGD1*
constexpr uint32_t Position = 8;     // lblTD2*, lblGD2*, lblLänge, lblBreite, lblStartW, lblDsm
constexpr uint32_t Fuel = 16;        // lblFuelc(0), lblFuelc(1) and its colour
constexpr uint32_t Rate = 32;        // lblFuelc(2)
constexpr uint32_t Air = 64;         // lblAirc
constexpr uint32_t Range = 128;      // the window's caption
constexpr uint32_t All = 255;
}  // namespace CalcLabels

// A point the run drew and stored.
struct CalcTrackPoint {
    GeoPoint point;                  // wrapped longitude, latitude
    std::optional<GeoPoint> joinFrom;  // the previous drawn point to join, none at a run's first
    int32_t trackIndex = 0;          // its index in calcTrack
};

// A warning (kind 3) or dead point (kind 4) the run passed, inserted or not.
struct CalcFuelLimitEvent {
    int16_t kind = WarningPoint;
    GeoPoint point;          // wrapped longitude, latitude
    float stockLimit = 0;    // calcSettings.stockLimit (warning marker's third field)
    bool inserted = false;   // the point went into the trip
};

// What the engine asks of the windows. Every hook is optional; a hook not
// installed does nothing (insertWarningPoint: see below).
struct RouteCalcHooks {
    // calcRunning changed (status bar text and toolbar: MDI1.tlbC).
    std::function<void()> runStateChanged;
    // The run ended; the window sets "Neu Starten" / "Schließen".
    std::function<void(CalcRunEnd)> runEnded;
    // The run paused itself (stop mode, a fuel limit point inserted): the
    // window enables Start and disables Pause as its Pause button does.
    std::function<void()> runPaused;
    // The leg's end, where the target blinker goes (calcSettings.targetBlinker).
    std::function<void(GeoPoint)> blinkerTarget;
    // Centre the map on a position (the run's first point, map following, limits).
    std::function<void(GeoPoint)> centreMap;
    // Keep the current map view for map undo (before the map moves).
    std::function<void()> keepMapView;
    // A point drawn and stored: the map and the small map draw it.
    std::function<void(const CalcTrackPoint&)> trackPoint;
    // The run's current trip manager row (its start, then each leg end).
    std::function<void(int row)> markRow;
    // Rows of the trip whose values the run wrote (write-back, bunker booked).
    std::function<void(int first, int last)> rowsWritten;
    // A warning or dead point: the map's pulsing markers main.shpL / tmrL.
    std::function<void(const CalcFuelLimitEvent&)> fuelLimit;
    // Inserts a warning or dead point before waypoint `point.number` (the
    // window adds its own steps, such as scrolling the trip manager, to
    // insertCalcPointDirectly). True when the point went in and the trip grew
    // by one. Not installed: insertCalcPointDirectly.
    std::function<bool(const TripWaypoint& point)> insertWarningPoint;
    // A failure that ended the run (text for the error report, operation
    // "Berechnen" and the trip's path).
    std::function<void(const QString& description)> errorReport;
};

class RouteCalcEngine {
public:
    RouteCalcHooks hooks;

    // ---- state that outlives a run (the calculation window's) ----
    // One entry per waypoint index, 0 unused.
    std::vector<CalcLegResult> legResults = std::vector<CalcLegResult>(1);
    // The continue marker and the waypoint where the leg being calculated
    // starts are calcMarkers() (routecalc/calc_markers.h): the run reads the
    // first and writes the second.
    // The range of the last new run; it follows inserted and removed points.
    int savedFromWp = 0, savedToWp = 0;
    // The colour the track is drawn in (passed on with each point).
    uint32_t trackColor = 0;

    // ---- a run ----
    // Set-up of a run with calcSettings as the dialog and prepareRun left
    // them (bad values are clamped first). False when the run is impossible
    // (fewer than 2 waypoints, an empty range): nothing changed but
    // calcRunning, which is 0. True: calcRunning is -1 and runSlice steps.
    // In continue mode (calcMarkers().continueAt set) a run after
    // requestContinue() takes distances, fuel and rates from the waypoint it
    // continues from.
    bool begin();
    // Steps until `budget` is spent, the run pauses or ends.
    CalcSliceResult runSlice(std::chrono::nanoseconds budget);
    // Steps at most `steps` steps (tests, benchmarks).
    CalcSliceResult runSteps(int64_t steps);
    // True from begin() until the run ends (also while paused).
    bool running() const { return running_; }
    bool paused() const { return running_ && pauseFlag_; }

    // ---- the window's flags (read at the run's checks) ----
    void requestPause() { pauseFlag_ = running_; }
    void resume() { pauseFlag_ = false; }
    // Ends the run: at once when no slice is running (a paused run too),
    // else after the current step.
    void requestCancel();
    // The user pressed "Weiter": the run starts over at the continued-run
    // set-up (the Start button's tag "W").
    void requestContinue() { continueRequest_ = true; }
    bool pauseRequested() const { return pauseFlag_; }
    bool cancelRequested() const { return cancelFlag_; }

    // ---- the labels ----
    const CalcFigures& figures() const { return figures_; }
    // The label groups set since the last call (CalcLabels bits); cleared.
    uint32_t takeChangedFigures();

    // ---- the trip changed under the results ----
    // A trip was opened, created or closed: a run still on ends (as
    // cancelled), and the computed route, the results and the continue
    // marker go.
    void tripReplaced();
    // `k` waypoints were inserted at index `at` / removed from index `at`:
    // the results and the saved range move with their waypoints; a run on
    // (paused) goes on over the rows as they now are.
    void waypointsInserted(int at, int k);
    void waypointRemoved(int at);

    // The program's one engine; reset() puts it back to its start state
    // (no run, no results, no hooks).
    void reset();

private:
    struct Run;
    enum class StepOutcome { Stepped, LegEnded, Ended };
    CalcSliceResult slice(std::chrono::nanoseconds budget, int64_t maxSteps);
    StepOutcome step();
    void continuedSetUp();
    void startLeg();
    void stepOnce();
    void showPosition(GeoPoint p);
    void setStockState(StockState s);
    void checkFuelLimits();
    void fuelLimitPoint(int16_t kind, GeoPoint p);
    void endLeg();
    void endRun(CalcRunEnd how);
    void followRemovedRow(int at);
    void followRemovedRowInFigures(int at);
    CalcSliceResult lastEnd_ = CalcSliceResult::Idle;
    bool running_ = false;
    bool pauseFlag_ = false;
    bool cancelFlag_ = false;
    bool continueRequest_ = false;
    bool inSlice_ = false;
    CalcFigures figures_;
    // The direction of the run the figures belong to.
    int figuresDirection_ = 1;
    uint32_t changed_ = 0;
    std::shared_ptr<Run> run_;
    // The run as it stood when its current leg began.
    std::shared_ptr<Run> legBegin_;
};

RouteCalcEngine& routeCalc();

// ---- helpers the window and the commands share ----

// calcSettings made safe for a run: a distance step that is no number or
// not above 0 becomes 0.1, one below 0.0001 becomes 0.001, one above 100
// becomes 100; amounts that are no number become 0; the range is clamped to
// the trip as the Start button does (From at least 1, To within 2..count,
// From below To).
void clampCalcSettings(int count);
// The distance step part of it.
float clampDistStep(float s);

// The distance step after the Home (up) and End (down) keys: 0.01 steps
// below 0.1, 0.1 steps below 1, whole miles above; at most 100, at least
// 0.01.
float distStepUp(float s);
float distStepDown(float s);

// The number of track points to reserve for the legs from waypoint `from` to
// `to` of the current trip: Int(leg sm / 10) + 5 each; 0 for an empty range.
int64_t estimateTrackPoints(int from, int to);

// The main-engine rate that applies at waypoint `trpPos`: its legResults
// entry when above 0, else (preferFromTrip) the waypoint's meRate / rateDist
// (a rateDist of 0 counts 1); else the search steps towards where the run
// comes from (down forward, up backward); calcSettings.specCons outside
// the trip. `trpPos` is left where the search stopped.
float getZusTpm(int& trpPos);

// The factor from the display fuel unit to tonnes (1 when it cannot be
// computed); unitSettings stays as it was.
double fuelToTonnesFactor();

// Inserts a warning or dead point before waypoint `point.number` through the
// common insertion (within the waypoint limit, with its undo entry, the
// windows refreshed), lending it the waypoint clipboard and the selection
// and putting both back on every way out (selected indices at or after the
// new point move up by one). True when the point went in.
bool insertCalcPointDirectly(const TripWaypoint& point);

}  // namespace crv
