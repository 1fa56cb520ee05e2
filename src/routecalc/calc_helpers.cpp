// Small computations the calculation window, its settings and the run
// share: safe settings, the distance step keys, the track estimate, the
// rate lookup and the insertion of a fuel limit point.
#include "routecalc/route_engine.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/geo/sphere_vector.h"
#include "routecalc/calc_trip_values.h"
#include "routecalc/leg_stepper.h"
#include "trip/clipboard_loan.h"
#include "trip/trip_undo.h"
#include "trip/waypoint_insert.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

using calc::tripCount;

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

float clampDistStep(float s)
{
    // Written as !(s > 0) so that NaN lands here with zero and the negatives and becomes 0.1;
    // infinity falls to the upper limit of 100. A step under 0.0001 is raised to 0.001, yet one
    // such as 0.0005 stays as it is.
    if (!(s > 0))
        return 0.1f;
    if (s < 0.0001f)
        return 0.001f;
    if (s > 100.0f)
        return 100.0f;
    return s;
}

void clampCalcSettings(int count)
{
    calcSettings.distStep = clampDistStep(calcSettings.distStep);
    calcSettings.specCons = finiteOr0(calcSettings.specCons);
    calcSettings.fuelStock = finiteOr0(calcSettings.fuelStock);
    calcSettings.stockLimit = finiteOr0(calcSettings.stockLimit);
    // Below 2 waypoints there is no leg to choose, so the range is left as it stands.
    if (count < 2)
        return;
    int from = calcSettings.fromWp, to = calcSettings.toWp;
    if (from < 1)
        from = 1;
    // The order of these steps matters. An end not past the start is moved behind it, then cut to
    // the trip, and last the start gives way: in a trip of 10, the range 10 to 10 becomes 10 to
    // 11, then 10 to 10, then 9 to 10. The result keeps 1 <= from < to <= count.
    if (from >= to)
        to = from + 1;
    if (to < 2 || to > count)
        to = count;
    if (from >= to)
        from = to - 1;
    calcSettings.fromWp = int16_t(from);
    calcSettings.toWp = int16_t(to);
}

float distStepUp(float s)
{
    if (!(s > 0) || !std::isfinite(s))
        return 0.1f;
    const double d = s;
    double r;
    // The surplus in 0.012 and 0.12 absorbs float error: 0.03 is held as slightly less, so adding
    // 0.01 would floor back to 0.03, while 0.042 floors to 0.04.
    if (s < 0.1f)
        r = std::floor((d + 0.012) * 100) / 100;
    else if (s < 1.0f)
        r = std::floor((d + 0.12) * 10) / 10;
    else
        r = std::floor(d + 1);
    return float(std::min(r, 100.0));
}

float distStepDown(float s)
{
    if (!(s > 0) || !std::isfinite(s))
        return 0.1f;
    const double d = s;
    double r;
    // Here 0.1 and 1 belong to the finer scale, so they step down to 0.09 and 0.9, while
    // distStepUp takes them to 0.2 and 2.
    if (s <= 0.1f)
        r = std::floor((d - 0.01) * 100) / 100;
    else if (s <= 1.0f)
        r = std::floor((d - 0.1) * 10) / 10;
    else
        r = std::max(1.0, std::floor(d - 1));   // 1.5 steps down to 1, not to nothing
    return float(std::clamp(r, 0.01, 100.0));
}

int64_t estimateTrackPoints(int from, int to)
{
    const int count = tripCount();
    from = std::max(from, 1);
    to = std::min(to, count);
    int64_t n = 0;
    for (int i = from; i < to; ++i) {
        const TripWaypoint& a = tripWaypoints[size_t(i)];
        const TripWaypoint& b = tripWaypoints[size_t(i + 1)];
        double sm = 0;
        if (std::isfinite(a.lon) && std::isfinite(a.lat) && std::isfinite(b.lon) && std::isfinite(b.lat))
            sm = sphere::angleBetween(sphere::toVector(a.lon, a.lat), sphere::toVector(b.lon, b.lat))
                * calcSmPerRadian;
        // A leg of 95 sm counts 9 + 5 = 14 points; one with an unusable position keeps sm at 0 and
        // counts 5.
        n += int64_t(std::floor(sm / 10)) + 5;
    }
    return n;
}

// Walks from trpPos against the direction of travel until a waypoint yields a rate above 0. The
// leg result goes first, the trip's own rate only with preferFromTrip. trpPos is also an output:
// it ends on the waypoint that gave the rate, or outside the trip when the settings' rate is
// returned.
float getZusTpm(int& trpPos)
{
    const auto& results = routeCalc().legResults;
    const int count = tripCount();
    while (trpPos >= 1 && trpPos <= count) {
        float r = size_t(trpPos) < results.size() ? results[size_t(trpPos)].specCons : 0.0f;
        if (!(r > 0) && calcSettings.preferFromTrip) {
            const TripWaypoint& w = tripWaypoints[size_t(trpPos)];
            const float b = std::isfinite(w.rateDist) && w.rateDist != 0 ? w.rateDist : 1.0f;
            r = w.meRate / b;
        }
        if (r > 0 && std::isfinite(r))
            return r;
        trpPos += calcSettings.forward ? -1 : 1;
    }
    return calcSettings.specCons;
}

bool insertCalcPointDirectly(const TripWaypoint& point)
{
    // Lend the clipboard and the selection to the insertion and put both
    // back on every way out; the selection's indices at or after the new
    // point then name the same waypoints as before.
    ClipboardLoan clipboard;
    struct Lent {
        std::array<int16_t, 301> sel = selection;
        int16_t selCount = selectionCount;
        int shiftFrom = 0;
        // shiftFrom is still 0 after a failed insertion, so the selection returns unchanged; after
        // an insertion at 4, a selection of 3 and 5 returns as 3 and 6.
        ~Lent()
        {
            if (shiftFrom > 0)
                for (int i = 1; i <= selCount && i < int(sel.size()); ++i)
                    if (sel[size_t(i)] >= shiftFrom)
                        ++sel[size_t(i)];
            selection = sel;
            selectionCount = selCount;
        }
    } lent;
    const int count = tripCount();
    const int at = std::clamp<int>(point.number, 1, std::max(1, count));
    wpClipboard.assign(1, point);
    wpClipboardUBound = 0;
    wpClipboardReversed = false;
    selectionCount = 1;
    selection[1] = int16_t(at);
    if (!waypeinF(true, false, true))
        return false;
    lent.shiftFrom = at;
    const int inserted[] = {at};
    recordTripEdit(UndoAction::Paste, inserted);
    return true;
}

}  // namespace crv
