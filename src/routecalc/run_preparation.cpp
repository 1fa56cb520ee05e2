// Preparing a run, removing the fuel limit points of earlier runs and the
// undo entry of a start.
#include "routecalc/run_preparation.h"

#include "core/change_notifier.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "routecalc/calc_trip_values.h"
#include "routecalc/leg_stepper.h"
#include "routecalc/route_engine.h"
#include "routecalc/calc_markers.h"
#include "trip/trip_undo.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

using calc::tripCount;

using calc::usable;

using calc::isKm;

// Rounded to two decimals, halves away from zero.
float round2(double v) { return float(std::round(v * 100) / 100); }

}  // namespace

RunPreparation prepareRun()
{
    RouteCalcEngine& e = routeCalc();
    RunPreparation p;
    const int count = tripCount();
    p.legNumber = calcSettings.fromWp;
    if (calcSettings.fromWp > calcSettings.toWp) {
        std::swap(calcSettings.fromWp, calcSettings.toWp);
        calcSettings.forward = calcSettings.forward ? 0 : -1;
    }
    const int from = calcSettings.fromWp, to = calcSettings.toWp;
    const bool forward = calcSettings.forward != 0;
    p.possible = count > 1 && from < to && to <= count && from >= 1;
    p.captionFirst = forward ? from : to;
    p.captionLast = forward ? to : from;
    p.continueMode = calcMarkers().continueAt != 0;

    if (!p.continueMode) {
        e.legResults.assign(1, CalcLegResult{});
        if (count < 1)
            calcSettings.fromWp = 0;
        p.stock = calcSettings.fuelCalc ? calcSettings.fuelStock : 0;
        if (calcSettings.fuelCalc) {
            p.rate = calcSettings.specCons;
            if (calcSettings.preferFromTrip && calcSettings.fromWp > 0 && calcSettings.fromWp <= count) {
                const TripWaypoint& w = tripWaypoints[size_t(calcSettings.fromWp)];
                if (usable(w.meRate) != 0)
                    p.rate = float(usable(w.meRate) / (usable(w.rateDist) == 0 ? 1.0 : usable(w.rateDist)));
            }
        }
        if (p.possible) {
            const int a = forward ? from : to;
            const int b = forward ? from + 1 : to - 1;
            p.fromName = tripWaypoints[size_t(a)].name;
            p.toName = tripWaypoints[size_t(b)].name;
        }
        return p;
    }

    // Continue mode: the state of the trip at the waypoint the run goes on from.
    const int k = forward ? from : to;
    if (k >= 1 && k <= count) {
        if (e.legResults.size() <= size_t(k))
            e.legResults.resize(size_t(k) + 1);
        e.legResults[size_t(k)].specCons = calcSettings.specCons;
        TripWaypoint& w = tripWaypoints[size_t(k)];
        const double cum = usable(w.cumDist);
        p.hasDistances = true;
        p.cumSm = isKm(unitSettings.distUnit) ? cum / calcKmPerSm : cum;
        p.cumKm = isKm(unitSettings.distUnit) ? cum : cum * calcKmPerSm;
        if (calcSettings.fuelCalc) {
            p.fuelUsed = float(usable(w.fuelUsed));
            const float bunker = round2(usable(calcSettings.fuelStock) - usable(w.fuelStock));
            if (bunker != w.bunker) {
                w.bunker = bunker;
                tripHeader.modified = true;
                p.bookedRow = k;
                if (e.hooks.rowsWritten)
                    e.hooks.rowsWritten(k, k);
            }
            p.stock = calcSettings.fuelStock;
            p.airFigure = p.fuelUsed * 0.000014 * fuelToTonnesFactor();
            p.rate = e.legResults[size_t(k)].specCons;
        }
        // The computed route is cut back to where k was reached.
        const double pc = e.legResults[size_t(k)].pointCount;
        if (std::isfinite(pc) && pc >= 0)
            calcTrackCount = std::min<int32_t>(calcTrackCount, int32_t(std::lround(pc)));
    }
    removeCalcPoints();
    return p;
}

int removeCalcPoints()
{
    RouteCalcEngine& e = routeCalc();
    const int count = tripCount();
    if (count < 1)
        return 0;
    if (calcSettings.toWp > count)
        calcSettings.toWp = int16_t(count);
    const bool inRangeOnly = calcMarkers().continueAt != 0;
    std::vector<int> marked;
    for (int i = 1; i <= count; ++i) {
        const int16_t kind = tripWaypoints[size_t(i)].kind;
        if (kind != WarningPoint && kind != DeadPoint)
            continue;
        if (inRangeOnly && (i < calcSettings.fromWp || i > calcSettings.toWp))
            continue;
        marked.push_back(i);
    }
    if (marked.empty())
        return 0;
    // The removal is no edit of the user's: it records no undo entry. The
    // entries recorded while the points were in the trip count them in
    // their row numbers (the run's insertion of them among those), so undo
    // would put rows back beside new ones or take out the wrong rows: the
    // history goes.
    resetTripUndo();
    int from = calcSettings.fromWp, to = calcSettings.toWp;
    std::vector<TripWaypoint> kept;
    kept.reserve(tripWaypoints.size());
    kept.push_back(tripWaypoints.front());
    size_t m = 0;
    for (int i = 1; i <= count; ++i) {
        if (m < marked.size() && marked[m] == i) {
            ++m;
            if (from >= i)
                --from;
            if (to >= i)
                --to;
            continue;
        }
        kept.push_back(tripWaypoints[size_t(i)]);
    }
    // Removed from the highest down, so each index names the point as it stood.
    for (auto it = marked.rbegin(); it != marked.rend(); ++it)
        e.waypointRemoved(*it);
    const int n = int(kept.size()) - 1;
    kept.insert(kept.end(), tripWaypoints.begin() + count + 1, tripWaypoints.end());
    tripWaypoints = std::move(kept);
    for (int i = 1; i <= n; ++i)
        tripWaypoints[size_t(i)].number = int16_t(i);
    tripHeader.count = int16_t(n);
    if (from < 1)
        from = 1;
    if (to < 2 || to > n)
        to = n;
    calcSettings.fromWp = int16_t(from);
    calcSettings.toWp = int16_t(to);
    emit changeNotifier().tripReset();
    return int(marked.size());
}

bool recordCalculationStart()
{
    const int count = tripCount();
    const TripUndoEntry& top = tripUndo().undoStack().top();
    if (top.aktion == int(UndoAction::Calculation) && int(top.lines.size()) == count) {
        bool same = true;
        for (int i = 1; i <= count && same; ++i) {
            TripWaypoint w = tripWaypoints[size_t(i)];
            w.number = int16_t(i);
            w.selected = false;
            w.hidden = false;
            same = w == top.lines[size_t(i - 1)];
        }
        if (same)
            return false;
    }
    recordTripEdit(UndoAction::Calculation, {});
    tripHeader.modified = true;
    return true;
}

}  // namespace crv
