// The route calculation's run: set-up, legs, steps, fuel accounting, fuel
// limit points, write-back and the end of a run, as a state machine that
// the calculation window drives in time slices.
#include "routecalc/route_engine.h"
#include "routecalc/calc_markers.h"

#include "core/program_wide.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/unit_settings.h"
#include "core/units.h"
#include "core/vb_numbers.h"
#include "routecalc/calc_trip_values.h"
#include "routecalc/leg_stepper.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

constexpr float separator = calcTrackSeparator;

using calc::isKm;

// A stored amount: cut to `perUnit` parts (Int, towards minus infinity).
float cut(double v, double perUnit)
{
    if (!std::isfinite(v))
        return 0;
    return float(std::floor(v * perUnit) / perUnit);
}

using calc::usable;

using calc::tripCount;

TripWaypoint* waypointAt(int i)
{
    if (i < 1 || i > tripCount())
        return nullptr;
    return &tripWaypoints[size_t(i)];
}

}  // namespace

double fuelToTonnesFactor()
{
    const std::optional<UnitFactors> u =
        unitFactors(unitSettings.density, unitSettings.speedUnit, unitSettings.speedUnit, unitSettings.distUnit,
                    unitSettings.distUnit, QStringLiteral("t"), unitSettings.fuelUnit);
    const double f = u ? u->fuel : 1.0;
    return std::isfinite(f) ? f : 1.0;
}

namespace {

// The main-engine rate of a waypoint's entry a/b; a b of 0 counts 1.
double entryRate(const TripWaypoint& w)
{
    const double b = usable(w.rateDist) == 0 ? 1.0 : usable(w.rateDist);
    return usable(w.meRate) / b;
}

// Makes room for index `i` in calcTrack, doubling its size.
void trackRoom(int64_t i)
{
    if (i < int64_t(calcTrack.size()))
        return;
    size_t n = std::max<size_t>(calcTrack.size(), 16);
    while (int64_t(n) <= i)
        n *= 2;
    calcTrack.resize(n);
}

void reserveTrack(int64_t points)
{
    const int64_t want = int64_t(std::max(calcTrackCount, 0)) + points + 1;
    if (want > int64_t(calcTrack.size()))
        calcTrack.resize(size_t(want));
}

}  // namespace

// The working values of one run.
struct RouteCalcEngine::Run {
    int direction = 1;
    bool newCalculation = true;   // start values at the first leg
    int from = 0, to = 0;         // the range; to grows with inserted points
    int legStart = 0;
    bool inLeg = false;           // a leg's steps are under way
    int legsDone = 0;
    LegStepper leg;
    int64_t n = 0, i = 0;
    double stepSm = 0, lastStepSm = 0;
    double legSm = 0, legKm = 0;
    double coveredSm = 0, coveredKm = 0;
    double cumSm = 0, cumKm = 0, cumLegSm = 0;
    double prevCoveredSm = 0, prevCoveredKm = 0;
    double stock = 0, fuelUsed = 0, meFuel = 0, aeFuel = 0, airFigure = 0;
    double meRate = 0, aeRate = 0;
    double fuelToTonnes = 1;
    bool km = false;
    int warnState = 0;
    float stepSeen = 0;
    int64_t stepCounter = 0;
    std::optional<GeoPoint> prevDrawn;
    bool firstPointOfRun = true;
    int portRef = 0;
    // The leg at legStart is to be run from its start (its end row was
    // taken out under it): the next step does not move on first.
    bool rerunLeg = false;
};

RouteCalcEngine& routeCalc() { return programWideRecord<RouteCalcEngine>(); }

void RouteCalcEngine::reset()
{
    // A run dropped this way ends like a cancelled one for the rest of the
    // program.
    if (running_)
        calcRunning = 0;
    *this = RouteCalcEngine();
}

uint32_t RouteCalcEngine::takeChangedFigures()
{
    const uint32_t c = changed_;
    changed_ = 0;
    return c;
}

void RouteCalcEngine::tripReplaced()
{
    // A run on the trip that goes ends with it, as a cancelled one: paused,
    // it would wait for good on a trip that is no more, and the program
    // would go on refusing what it refuses during a run.
    if (running_)
        requestCancel();
    // The computed route belongs to the trip it was computed on: it is no
    // longer drawn, and a continued run finds nothing of it to join.
    calcTrackValid = 0;
    calcTrackCount = 0;
    calcTrack.clear();
    legResults.assign(1, CalcLegResult{});
    calcMarkers().continueAt = 0;
    calcMarkers().lastLegStart = 0;
}

void RouteCalcEngine::waypointsInserted(int at, int k)
{
    if (k <= 0 || at < 1)
        return;
    if (size_t(at) <= legResults.size())
        legResults.insert(legResults.begin() + std::min<size_t>(size_t(at), legResults.size()), size_t(k),
                          CalcLegResult{});
    if (savedFromWp >= at)
        savedFromWp += k;
    if (savedToWp >= at)
        savedToWp += k;
    if (calcMarkers().continueAt >= at)
        calcMarkers().continueAt += k;
    if (calcMarkers().lastLegStart >= at)
        calcMarkers().lastLegStart += k;
}

void RouteCalcEngine::waypointRemoved(int at)
{
    if (at < 1)
        return;
    if (running_ && run_)
        followRemovedRow(at);
    else
        followRemovedRowInFigures(at);
    if (size_t(at) < legResults.size())
        legResults.erase(legResults.begin() + at);
    if (savedFromWp >= at && savedFromWp > 1)
        --savedFromWp;
    if (savedToWp >= at && savedToWp > 1)
        --savedToWp;
    if (calcMarkers().continueAt > at)
        --calcMarkers().continueAt;
    if (calcMarkers().lastLegStart > at)
        --calcMarkers().lastLegStart;
}

namespace {

// A row index of the run after row `at` went: the rows behind it move up.
void rowRemoved(int& index, int at)
{
    if (index > at)
        --index;
}

}  // namespace

void RouteCalcEngine::followRemovedRow(int at)
{
    // The run goes on over the rows as they now are: its range, the leg it
    // is on and the port its distances count from keep naming the same
    // rows. Its results are written at the end row of each leg.
    Run& r = *run_;
    const auto followRange = [at](Run& x) {
        // The run's last row gone: it ends at the row before.
        if (x.direction > 0 ? x.to >= at && x.to > 1 : x.to > at)
            --x.to;
        if (x.direction > 0 ? x.from > at : x.from >= at && x.from > 1)
            --x.from;
        if (x.portRef > at || (x.portRef == at && x.direction > 0 && x.portRef > 1))
            --x.portRef;
    };
    if (legBegin_) {
        // The leg's start as it was when the leg began.
        rowRemoved(legBegin_->legStart, at);
        followRange(*legBegin_);
    }
    // On a leg, or standing at the end of the one just done.
    const bool onLeg = r.inLeg || (!r.rerunLeg && r.legsDone > 0);
    const int target = r.legStart + r.direction;
    if (onLeg && target == at && legBegin_) {
        // The row the leg heads for (or reached) went: the leg runs again
        // from its start to the row that now follows it.
        r = *legBegin_;
        r.rerunLeg = true;
    } else if (!onLeg) {
        // No leg under way: the next one starts at legStart.
        rowRemoved(r.legStart, at);
        followRange(r);
    } else {
        // On a leg, or at the end of one: its end row keeps its place among
        // the rows.
        int t = target;
        rowRemoved(t, at);
        r.legStart = t - r.direction;
        followRange(r);
    }
    figures_.legStart = r.legStart;
    figures_.runFrom = r.from;
    figures_.runTo = r.to;
    changed_ |= CalcLabels::LegNumber | CalcLabels::Range;
    calcMarkers().lastLegStart = int16_t(std::clamp(r.legStart, 0, int(INT16_MAX)));
}

void RouteCalcEngine::followRemovedRowInFigures(int at)
{
    // The figures of a run that is over name the rows as they now are, as
    // those of a run on do: its range, and the waypoint its last leg
    // started from (a removed point where the rest of a leg started gives
    // the leg's own start back).
    CalcFigures& f = figures_;
    if (f.legStart == 0 && f.runFrom == 0 && f.runTo == 0)
        return;
    if (f.legStart > at || (f.legStart == at && figuresDirection_ > 0 && f.legStart > 1))
        --f.legStart;
    if (figuresDirection_ > 0 ? f.runTo >= at && f.runTo > 1 : f.runTo > at)
        --f.runTo;
    if (figuresDirection_ > 0 ? f.runFrom > at : f.runFrom >= at && f.runFrom > 1)
        --f.runFrom;
    changed_ |= CalcLabels::LegNumber | CalcLabels::Range;
}

void RouteCalcEngine::requestCancel()
{
    cancelFlag_ = true;
    pauseFlag_ = false;
    if (running_ && !inSlice_)
        endRun(CalcRunEnd::Cancelled);
}

bool RouteCalcEngine::begin()
{
    if (running_)
        return true;
    cancelFlag_ = false;
    pauseFlag_ = false;
    const int count = tripCount();
    clampCalcSettings(count);
    if (count < 2 || calcSettings.fromWp >= calcSettings.toWp || calcSettings.toWp > count) {
        calcRunning = 0;
        continueRequest_ = false;
        return false;
    }
    run_ = std::make_shared<Run>();
    Run& r = *run_;
    r.fuelToTonnes = fuelToTonnesFactor();
    r.km = isKm(unitSettings.distUnit);
    r.stepSeen = calcSettings.distStep;
    r.direction = calcSettings.forward ? 1 : -1;
    figuresDirection_ = r.direction;
    r.from = calcSettings.fromWp;
    r.to = calcSettings.toWp;
    r.meRate = usable(calcSettings.specCons);
    r.aeRate = 0;
    if (legResults.size() < size_t(count) + 1)
        legResults.resize(size_t(count) + 1);
    if (calcSettings.moveChart && hooks.keepMapView)
        hooks.keepMapView();
    figures_ = CalcFigures{};
    figures_.distStep = calcSettings.distStep;
    figures_.legStart = 1;
    figures_.runFrom = r.from;
    figures_.runTo = r.to;
    changed_ = CalcLabels::All;

    // Room for the track; a run that follows an earlier one starts behind
    // a separator.
    const int64_t est = estimateTrackPoints(r.from, r.to) + 100;
    if (calcTrackCount > 0) {
        reserveTrack(est + 1);
        ++calcTrackCount;
        trackRoom(calcTrackCount);
        calcTrack[size_t(calcTrackCount)] = {separator, separator};
    } else {
        calcTrackCount = 0;
        calcTrack.assign(size_t(est) + 1, GeoPoint{});
    }

    running_ = true;
    calcRunning = -1;
    if (hooks.runStateChanged)
        hooks.runStateChanged();
    r.legStart = r.direction > 0 ? r.from : r.to;
    if (hooks.markRow)
        hooks.markRow(r.legStart);

    const bool continued = calcMarkers().continueAt != 0 && continueRequest_;
    continueRequest_ = false;
    if (calcMarkers().continueAt == 0) {
        savedFromWp = r.from;
        savedToWp = r.to;
    }
    r.newCalculation = !continued;
    r.portRef = r.legStart;
    if (continued)
        continuedSetUp();
    return true;
}

void RouteCalcEngine::continuedSetUp()
{
    Run& r = *run_;
    if (calcSettings.toWp < calcSettings.fromWp)
        std::swap(calcSettings.fromWp, calcSettings.toWp);
    r.from = calcSettings.fromWp;
    r.to = calcSettings.toWp;
    figures_.runFrom = r.from;
    figures_.runTo = r.to;
    changed_ |= CalcLabels::Range;
    r.newCalculation = false;
    r.inLeg = false;
    r.coveredSm = r.coveredKm = 0;
    r.prevCoveredSm = r.prevCoveredKm = 0;
    const int s = r.direction > 0 ? r.from : r.to;
    r.legStart = s;
    const TripWaypoint* w = waypointAt(s);
    const double cum = w ? usable(w->cumDist) : 0;
    r.cumSm = r.km ? cum / calcKmPerSm : cum;
    r.cumKm = r.km ? cum : cum * calcKmPerSm;
    r.cumLegSm = r.cumSm;
    r.stock = w ? usable(w->fuelStock) : 0;
    r.fuelUsed = w ? usable(w->fuelUsed) : 0;
    r.meFuel = w ? usable(w->meFuel) : 0;
    r.aeFuel = w ? usable(w->aeFuel) : 0;
    r.airFigure = r.fuelUsed * 0.000014 * r.fuelToTonnes;
    const CalcLegResult lr = size_t(s) < legResults.size() ? legResults[size_t(s)] : CalcLegResult{};
    r.meRate = usable(lr.specCons) == 0 ? usable(calcSettings.specCons) : usable(lr.specCons);
    r.aeRate = usable(lr.secondRate);
    // The new track joins the old one: the last point before the separator.
    r.prevDrawn.reset();
    if (calcTrackCount >= 2 && size_t(calcTrackCount) < calcTrack.size()) {
        const GeoPoint p = calcTrack[size_t(calcTrackCount - 1)];
        if (p.lon != separator)
            r.prevDrawn = p;
    }
    // Port distances count from the last port passed on the way to s.
    r.portRef = r.direction > 0 ? 1 : tripCount();
    for (int k = s; k >= 1 && k <= tripCount(); k -= r.direction) {
        if (tripWaypoints[size_t(k)].kind == DestinationPoint) {
            r.portRef = k;
            break;
        }
    }
}

CalcSliceResult RouteCalcEngine::runSlice(std::chrono::nanoseconds budget)
{
    return slice(budget, -1);
}

CalcSliceResult RouteCalcEngine::runSteps(int64_t steps)
{
    return slice(std::chrono::nanoseconds::max(), steps);
}

CalcSliceResult RouteCalcEngine::slice(std::chrono::nanoseconds budget, int64_t maxSteps)
{
    if (inSlice_)
        return CalcSliceResult::Busy;
    if (!running_)
        return lastEnd_;
    if (cancelFlag_) {
        endRun(CalcRunEnd::Cancelled);
        return lastEnd_;
    }
    if (pauseFlag_)
        return CalcSliceResult::Paused;
    inSlice_ = true;
    const auto startTime = std::chrono::steady_clock::now();
    int64_t done = 0;
    CalcSliceResult result = CalcSliceResult::Stepping;
    try {
        for (;;) {
            const StepOutcome o = step();
            ++done;
            if (o == StepOutcome::Ended) {
                inSlice_ = false;
                endRun(CalcRunEnd::Finished);
                return lastEnd_;
            }
            if (cancelFlag_) {
                inSlice_ = false;
                endRun(CalcRunEnd::Cancelled);
                return lastEnd_;
            }
            if (pauseFlag_) {
                result = CalcSliceResult::Paused;
                break;
            }
            if (maxSteps >= 0 && done >= maxSteps)
                break;
            if ((done & 15) == 0 && std::chrono::steady_clock::now() - startTime >= budget)
                break;
        }
    } catch (const std::exception& e) {
        inSlice_ = false;
        if (hooks.errorReport)
            hooks.errorReport(QString::fromStdString(e.what()));
        endRun(CalcRunEnd::Failed);
        return lastEnd_;
    }
    inSlice_ = false;
    return result;
}

RouteCalcEngine::StepOutcome RouteCalcEngine::step()
{
    Run& r = *run_;
    if (!r.inLeg) {
        // The next leg, or the end of the run.
        const bool moveOn = r.legsDone > 0 && !r.rerunLeg;
        r.rerunLeg = false;
        if (r.direction > 0) {
            if (moveOn)
                ++r.legStart;
            if (r.legStart >= r.to || r.legStart > tripCount() - 1)
                return StepOutcome::Ended;
        } else {
            if (moveOn)
                --r.legStart;
            if (r.legStart <= r.from || r.legStart < 2)
                return StepOutcome::Ended;
        }
        // The trip lost waypoints under a paused run: nothing left to step.
        if (r.legStart < 1 || r.legStart > tripCount() || r.legStart + r.direction < 1
            || r.legStart + r.direction > tripCount())
            return StepOutcome::Ended;
        // The run as the leg begins, for a leg that has to run again.
        legBegin_ = std::make_shared<Run>(r);
        startLeg();
        if (r.n == 0) {
            endLeg();
            return StepOutcome::LegEnded;
        }
    }
    stepOnce();
    if (!r.inLeg)
        return StepOutcome::LegEnded;
    return StepOutcome::Stepped;
}

void RouteCalcEngine::startLeg()
{
    Run& r = *run_;
    TripWaypoint& ws = tripWaypoints[size_t(r.legStart)];
    if (r.newCalculation && r.legsDone == 0) {
        r.stock = calcSettings.fuelCalc ? usable(calcSettings.fuelStock) : 0;
        if (calcSettings.writeBack) {
            ws.cumDist = 0;
            ws.fuelUsed = 0;
            ws.aeFuel = 0;
            ws.meFuel = 0;
            ws.fuelStock = float(r.stock);
            if (hooks.rowsWritten)
                hooks.rowsWritten(r.legStart, r.legStart);
        }
        r.portRef = r.legStart;
    }
    // Rates of the leg.
    if (usable(ws.meRate) != 0 && calcSettings.preferFromTrip)
        r.meRate = entryRate(ws);
    if (usable(ws.aeRate) != 0)
        r.aeRate = usable(ws.aeRate);
    const TripWaypoint& we = tripWaypoints[size_t(r.legStart + r.direction)];
    calcMarkers().lastLegStart = r.legStart;
    // Bunker and port consumption of the start waypoint.
    if (usable(ws.bunker) != 0)
        r.stock += usable(ws.bunker);
    if (usable(ws.portFuel) != 0)
        r.stock -= usable(ws.portFuel);

    r.leg.reset({ws.lon, ws.lat}, {we.lon, we.lat});
    if (calcSettings.targetBlinker && hooks.blinkerTarget)
        hooks.blinkerTarget(r.leg.end());
    r.legSm = r.leg.lengthSm();
    r.legKm = r.leg.lengthKm();
    // A step changed by the keys takes effect here.
    if (r.stepSeen != calcSettings.distStep) {
        calcSettings.distStep = clampDistStep(calcSettings.distStep);
        reserveTrack((r.direction > 0 ? estimateTrackPoints(r.legStart, r.to)
                                       : estimateTrackPoints(r.from, r.legStart))
                     + 100);
        r.stepSeen = calcSettings.distStep;
    }
    r.stepSm = r.stepSeen;
    r.n = LegStepper::stepCount(r.legSm, r.stepSm, r.lastStepSm);
    r.i = 0;
    r.coveredSm = r.coveredKm = 0;
    r.inLeg = r.n > 0;

    figures_.legStart = r.legStart;
    figures_.fromName = ws.name;
    figures_.toName = we.name;
    figures_.legSm = r.legSm;
    figures_.legKm = r.legKm;
    figures_.legEndSm = r.cumLegSm + r.legSm;
    figures_.legEndKm = (r.cumLegSm + r.legSm) * calcKmPerSm;
    figures_.meRate = calcSettings.fuelCalc ? r.meRate : 0;
    changed_ |= CalcLabels::LegNumber | CalcLabels::LegNames | CalcLabels::LegLength | CalcLabels::Rate;
}

void RouteCalcEngine::stepOnce()
{
    Run& r = *run_;
    ++r.i;
    ++r.stepCounter;
    const bool lastByCount = r.i >= r.n;
    const bool atEnd = r.leg.advance(lastByCount ? r.lastStepSm : r.stepSm, lastByCount);
    if (atEnd)
        r.i = r.n;
    const bool lastStep = r.i >= r.n;
    r.coveredSm = lastStep ? r.legSm : r.leg.coveredSm();
    r.coveredKm = r.coveredSm * calcKmPerSm;
    // The position is worked out only for the steps that show or store it.
    std::optional<GeoPoint> pointCache;
    auto point = [&] {
        if (!pointCache)
            pointCache = r.leg.position();
        return *pointCache;
    };

    if (r.firstPointOfRun) {
        r.firstPointOfRun = false;
        if (calcSettings.moveChart && hooks.centreMap)
            hooks.centreMap(point());
    }
    // Which points are drawn and stored.
    const bool stopMode = calcSettings.stopMode != 0;
    const double every = 15.0 / double(r.stepSeen);
    const bool draw = !r.prevDrawn || double(r.stepCounter) >= every || lastStep || stopMode || r.i == 1;
    if (draw) {
        r.stepCounter = 0;
        calcTrackValid = -1;
        ++calcTrackCount;
        trackRoom(calcTrackCount);
        const GeoPoint p = point();
        calcTrack[size_t(calcTrackCount)] = p;
        if (hooks.trackPoint)
            hooks.trackPoint(CalcTrackPoint{p, r.prevDrawn, calcTrackCount});
        r.prevDrawn = p;
        if (calcSettings.moveChart && hooks.centreMap)
            hooks.centreMap(point());
    }
    // Fuel of the step.
    if (calcSettings.fuelCalc) {
        const double d = r.km ? r.coveredKm - r.prevCoveredKm : r.coveredSm - r.prevCoveredSm;
        r.meFuel += d * r.meRate;
        r.aeFuel += d * r.aeRate;
        r.stock -= d * r.meRate + d * r.aeRate;
        r.fuelUsed += d * r.meRate + d * r.aeRate;
        r.airFigure = r.fuelUsed * 0.000014 * r.fuelToTonnes;
    }
    if (r.i % 10 == 0 || stopMode || lastStep)
        showPosition(point());
    if (lastStep) {
        r.prevCoveredSm = r.prevCoveredKm = 0;
    } else {
        r.prevCoveredSm = r.coveredSm;
        r.prevCoveredKm = r.coveredKm;
    }
    if (calcSettings.fuelCalc)
        checkFuelLimits();
    // The limit state at a bunker or port waypoint.
    if (const TripWaypoint* ws = waypointAt(r.legStart)) {
        for (const float v : {ws->bunker, ws->portFuel}) {
            if (usable(v) == 0)
                continue;
            if (usable(calcSettings.stockLimit) < r.stock) {
                r.warnState = 0;
                setStockState(StockState::Normal);
            } else if (r.stock > 0) {
                r.warnState = 1;
                setStockState(StockState::Warning);
            }
        }
    }
    if (lastStep) {
        r.inLeg = false;
        endLeg();
    }
    if (stopMode && running_) {
        pauseFlag_ = true;
        if (hooks.runPaused)
            hooks.runPaused();
    }
    if (continueRequest_ && calcMarkers().continueAt != 0) {
        continueRequest_ = false;
        continuedSetUp();
    }
}

void RouteCalcEngine::showPosition(GeoPoint p)
{
    const Run& r = *run_;
    figures_.coveredSm = r.coveredSm;
    figures_.coveredKm = r.coveredKm;
    figures_.totalSm = r.cumSm + r.coveredSm;
    figures_.totalKm = r.cumKm + r.coveredKm;
    figures_.lon = p.lon;
    figures_.lat = p.lat;
    figures_.course = r.leg.course();
    figures_.distStep = calcSettings.distStep;
    changed_ |= CalcLabels::Position;
    if (calcSettings.fuelCalc) {
        figures_.fuelUsed = r.fuelUsed;
        figures_.stock = r.stock;
        changed_ |= CalcLabels::Fuel;
    }
}

void RouteCalcEngine::setStockState(StockState s)
{
    figures_.stockState = s;
    changed_ |= CalcLabels::Fuel;
}

void RouteCalcEngine::checkFuelLimits()
{
    Run& r = *run_;
    const double limit = usable(calcSettings.stockLimit);
    if (!calcSettings.limitMonitoring)
        return;
    // Below the limit: a warning point. With a limit of 0 the tank running
    // dry is the only event: the dead point still comes.
    if (r.warnState == 0 && ((limit > 0 && limit > r.stock) || (limit <= 0 && r.stock < 0))) {
        r.warnState = 1;
        if (limit > 0)
            fuelLimitPoint(WarningPoint, r.leg.position());
    }
    if (r.warnState == 1 && r.stock < 0) {
        r.warnState = 2;
        fuelLimitPoint(DeadPoint, r.leg.position());
    }
}

void RouteCalcEngine::fuelLimitPoint(int16_t kind, GeoPoint p)
{
    Run& r = *run_;
    // The window stops on the point: it shows where it lies, the course and
    // the distance run there, also when the figures of this step were not
    // due (the run's first steps).
    showPosition(p);
    figures_.fuelUsed = r.fuelUsed;
    figures_.stock = r.stock;
    setStockState(kind == WarningPoint ? StockState::Warning : StockState::Dead);
    CalcFuelLimitEvent ev;
    ev.kind = kind;
    ev.point = p;
    ev.stockLimit = float(usable(calcSettings.stockLimit));
    if (calcSettings.stopAtLimit) {
        TripWaypoint w;
        w.lon = p.lon;
        w.lat = p.lat;
        w.name = resText(1592) + (kind == WarningPoint ? singleToLocaleText(ev.stockLimit) : QStringLiteral("0"))
            + unitSettings.fuelUnit + resText(1593);
        w.kind = kind;
        w.fuelStock = cut(r.stock, 100);
        w.fuelUsed = cut(r.fuelUsed, 100);
        w.cumDist = r.km ? cut(r.cumKm + r.coveredKm, 10) : cut(r.cumSm + r.coveredSm, 10);
        w.setTimeShift(QString());
        w.number = int16_t(r.direction > 0 ? r.legStart + 1 : r.legStart);
        const int at = w.number;
        const int before = tripCount();
        const bool inserted =
            hooks.insertWarningPoint ? hooks.insertWarningPoint(w) : insertCalcPointDirectly(w);
        ev.inserted = inserted && tripCount() == before + 1;
        if (ev.inserted) {
            // The results, the saved range and this run follow the new point.
            waypointsInserted(at, 1);
            if (legBegin_) {
                Run& b = *legBegin_;
                if (b.legStart >= at)
                    ++b.legStart;
                ++b.to;
                if (b.portRef >= at)
                    ++b.portRef;
            }
            ++r.to;
            if (r.direction > 0)
                ++r.legStart;
            if (r.portRef >= at)
                ++r.portRef;
            calcMarkers().lastLegStart = r.legStart;
            // The window counts the point: the rest of the leg starts at it
            // (forward), and the run ends one waypoint further on.
            figures_.legStart = r.legStart;
            figures_.runFrom = r.from;
            figures_.runTo = r.to;
            changed_ |= CalcLabels::LegNumber | CalcLabels::Range;
        }
        pauseFlag_ = true;
        if (hooks.runPaused)
            hooks.runPaused();
    }
    if (hooks.keepMapView)
        hooks.keepMapView();
    if (hooks.centreMap)
        hooks.centreMap(p);
    if (hooks.fuelLimit)
        hooks.fuelLimit(ev);
}

void RouteCalcEngine::endLeg()
{
    Run& r = *run_;
    r.cumSm += r.coveredSm;
    r.cumKm += r.coveredKm;
    r.cumLegSm += r.legSm;
    ++r.legsDone;
    const int e = r.legStart + r.direction;
    if (calcSettings.writeBack) {
        if (TripWaypoint* we = waypointAt(e)) {
            we->cumDist = r.km ? cut(r.cumLegSm * calcKmPerSm, 10) : cut(r.cumLegSm, 10);
            if (calcSettings.fuelCalc) {
                we->meFuel = cut(r.meFuel, 100);
                we->aeFuel = cut(r.aeFuel, 100);
                we->fuelUsed = cut(r.fuelUsed, 100);
                we->fuelStock = cut(r.stock, 100);
            }
            const int runEnd = r.direction > 0 ? r.to : r.from;
            if (e == runEnd || we->kind == DestinationPoint) {
                if (TripWaypoint* wp = waypointAt(r.portRef)) {
                    wp->portDist = we->cumDist - wp->cumDist;
                    if (hooks.rowsWritten)
                        hooks.rowsWritten(r.portRef, r.portRef);
                }
                r.portRef = e;
            } else {
                we->portDist = 0;
            }
            tripHeader.modified = true;
            if (hooks.rowsWritten)
                hooks.rowsWritten(e, e);
        }
    }
    if (e >= 1) {
        if (legResults.size() <= size_t(e))
            legResults.resize(size_t(e) + 1);
        legResults[size_t(e)] = {float(r.meRate), float(calcTrackCount), float(r.aeRate)};
    }
    if (hooks.markRow)
        hooks.markRow(e);
    figures_.legSm = r.legSm;
    figures_.legKm = r.legKm;
    figures_.legEndSm = r.cumLegSm;
    figures_.legEndKm = r.cumLegSm * calcKmPerSm;
    figures_.coveredSm = r.coveredSm;
    figures_.coveredKm = r.coveredKm;
    figures_.totalSm = r.cumSm;
    figures_.totalKm = r.cumKm;
    const GeoPoint p = r.leg.position();
    figures_.lon = r.leg.unwrappedLon();
    figures_.lat = p.lat;
    figures_.course = r.leg.course();
    figures_.distStep = calcSettings.distStep;
    figures_.airFigure = r.airFigure;
    changed_ |= CalcLabels::LegLength | CalcLabels::Position | CalcLabels::Air;
    if (calcSettings.fuelCalc) {
        figures_.fuelUsed = r.fuelUsed;
        figures_.stock = r.stock;
        changed_ |= CalcLabels::Fuel;
    }
}

void RouteCalcEngine::endRun(CalcRunEnd how)
{
    if (!running_)
        return;
    running_ = false;
    pauseFlag_ = false;
    continueRequest_ = false;
    calcRunning = 0;
    lastEnd_ = how == CalcRunEnd::Finished ? CalcSliceResult::Finished
        : how == CalcRunEnd::Cancelled     ? CalcSliceResult::Cancelled
                                           : CalcSliceResult::Failed;
    calcMarkers().continueAt = 0;
    if (savedFromWp > 0 && savedToWp > 0) {
        calcSettings.fromWp = int16_t(std::clamp(savedFromWp, 0, int(INT16_MAX)));
        calcSettings.toWp = int16_t(std::clamp(savedToWp, 0, int(INT16_MAX)));
    }
    run_.reset();
    legBegin_.reset();
    if (hooks.runStateChanged)
        hooks.runStateChanged();
    if (hooks.runEnded)
        hooks.runEnded(how);
}

}  // namespace crv
