/*
 * Divides a stretch of the current trip into steps and inserts waypoints at the division points.
 * The bounds, distance and division functions work out the figures without changing anything; the
 * block builder then computes the new waypoints together with copies of the stretch's own. The
 * insertion takes the old waypoints out of the trip, lends the block to the shared waypoint
 * clipboard and lets the general insertion routine put it in. Trip, selection and clipboard are
 * global state, so the order of these steps matters, and a refused insertion is rolled back from
 * saved copies.
 */
#include "dialogs/points_between.h"
#include "core/program_wide.h"

#include "core/geo/great_circle.h"
#include "core/geo/sphere_vector.h"
#include "core/interaction.h"
#include "core/module1_helpers.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/waypoint_limit.h"
#include "core/window_state.h"
#include "trip/clipboard_loan.h"
#include "trip/trip_undo.h"
#include "trip/waypoint_insert.h"

#include <algorithm>
#include <cmath>

namespace crv {

PointsBetweenHooks& pointsBetweenHooks()
{
    return programWideRecord<PointsBetweenHooks>();
}

StretchBounds findStretchBounds(int current, bool toDestination, const DocumentHeader& header,
                                const std::vector<TripWaypoint>& waypoints)
{
    StretchBounds b;
    // Waypoints are numbered from 1 and record 0 is none of them, hence the size less one as the
    // upper limit.
    const int n = std::clamp<int>(header.count, 0, int(waypoints.size()) - 1);
    if (current < 1 || current > n)
        return b;
    if (toDestination) {
        // Both searches start beside the current waypoint, so it never counts as its own end, and
        // stop at the nearest hit.
        for (int i = current + 1; i <= n && b.next < 0; ++i)
            if (waypoints[size_t(i)].kind == DestinationPoint)
                b.next = i;
        for (int i = current - 1; i >= 1 && b.prev < 0; --i)
            if (waypoints[size_t(i)].kind == DestinationPoint)
                b.prev = i;
    } else {
        b.prev = current - 1 >= 1 ? current - 1 : -1;
        b.next = current + 1 <= n ? current + 1 : -1;
    }
    return b;
}

float stretchDistance(int from, int to, const std::vector<TripWaypoint>& waypoints)
{
    float sum = 0;
    // Stops at the end of the records if `to` lies beyond them; from >= to gives 0.
    for (int i = std::max(from + 1, 1); i <= to && i < int(waypoints.size()); ++i) {
        const TripWaypoint& a = waypoints[size_t(i - 1)];
        const TripWaypoint& b = waypoints[size_t(i)];
        sum += getDistance(a.lon, a.lat, b.lon, b.lat);
    }
    return sum;
}

std::optional<int> readDivisionBox(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 12)
        return std::nullopt;
    bool ok = false;
    const long long v = t.toLongLong(&ok);
    // "40000" is outside 16 bits and "12.5" is no integer: both give nullopt.
    if (!ok || v < -32768 || v > 32767)
        return std::nullopt;
    return int(v);
}

Division divideByStep(int step, float distance)
{
    Division d;
    d.step = step;
    if (step > 0 && float(step) < distance) {
        // Step 10 over 95.5 sm gives 9 steps. Step 1 over 120 sm still reports 120, but ok stays
        // false. Over exactly 100 sm step 10 gives 10, though the tenth falls on the end, where
        // buildStretchBlock places no point.
        d.count = int(std::floor(double(distance) / step));
        d.ok = d.count < 99;
    }
    return d;
}

Division divideByCount(int count, float distance)
{
    Division d;
    d.count = count;
    if (count > 0 && count < 99) {
        // n points cut the distance into n + 1 parts: 4 points over 103 sm give 103 / 5 = 20.6, so
        // step 20. A fifth point would then fit at 100 sm, which is what the maxPoints limit of
        // buildStretchBlock prevents. 4 points over 4 sm give step 0 and no OK.
        d.step = int(std::floor(double(distance) / (count + 1)));
        d.ok = d.step >= 1;
    }
    return d;
}

namespace {

using namespace sphere;

// The point `arc` radians from a towards b on their great circle; an
// antipodal pair follows a's meridian.
Vec3 alongGreatCircle(Vec3 a, Vec3 b, double arc, double lonWest, double lat)
{
    // Taking a's share out of b leaves the direction of travel at a, square to it. Its length goes
    // to zero when b is opposite a, and dividing by it would then give no usable direction.
    Vec3 u = b - dot(a, b) * a;
    double len = norm(u);
    if (len < 1e-12) {
        // Close to a pole the meridian gives no dependable north, so east is taken there.
        u = std::abs(lat) < 89.999999 ? northAt(lonWest, lat) : eastAt(lonWest);
        len = norm(u);
    }
    u = (1.0 / len) * u;
    // a and u are perpendicular unit vectors, so the result has unit length too: arc 0 gives a
    // itself.
    return std::cos(arc) * a + std::sin(arc) * u;
}

TripWaypoint newStretchPoint(Vec3 v, int n, bool auxiliary)
{
    TripWaypoint w;
    const GeoPoint g = toGeoPoint(v);
    w.lon = roundSingle(g.lon);
    w.lat = roundSingle(g.lat);
    w.kind = auxiliary ? AuxiliaryWaypoint : SeaWaypoint;
    // A blank separates name and number, except before a minus sign. The number counts the new
    // points of the whole block from 1.
    w.name = resText(auxiliary ? 2540 : 2532) + (n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n));
    w.bunker = 0;
    w.setTimeShift(QStringLiteral("      "));
    return w;
}

}  // namespace

StretchBlock buildStretchBlock(int first, int last, double step, bool auxiliary,
                               const std::vector<TripWaypoint>& waypoints, int maxPoints)
{
    StretchBlock block;
    std::vector<int> seaPoints;
    const double smPerRad = seaMilesPerRadian();
    double covered = 0;   // sm from F to the leg's start
    // j runs on across the legs, so the steps are measured along the whole stretch. With step 10
    // and legs of 15 and 12 sm, j = 2 doesn't fit the first leg (20 > 15) and lands 5 sm into the
    // second, where 20 - 15 = 5.
    int j = 1;
    for (int i = first + 1; i <= last; ++i) {
        const TripWaypoint& from = waypoints[size_t(i - 1)];
        const TripWaypoint& to = waypoints[size_t(i)];
        const Vec3 a = toVector(from.lon, from.lat);
        const Vec3 b = toVector(to.lon, to.lat);
        const double legSm = angleBetween(a, b) * smPerRad;
        // A step below 1 or a leg without a finite length gets no new points, but the leg's end is
        // still copied.
        if (step >= 1 && std::isfinite(legSm)) {
            while (maxPoints <= 0 || block.newPoints < maxPoints) {
                const double at = j * step - covered;
                if (at >= legSm - waypointClearance)
                    break;
                // A step that falls on the leg's start is used up without a point: with a first
                // leg of 20 sm and step 10, the second leg begins with at = 0, and the next point
                // comes at 10.
                if (at > waypointClearance) {
                    const Vec3 v = alongGreatCircle(a, b, at / smPerRad, from.lon, from.lat);
                    ++block.newPoints;
                    if (!auxiliary)
                        seaPoints.push_back(int(block.records.size()));
                    block.records.push_back(newStretchPoint(v, block.newPoints, auxiliary));
                }
                ++j;
            }
            covered += legSm;
        }
        // Noted before the push, so it is the index the copy is about to get.
        block.copiedPositions.push_back(int(block.records.size()));
        block.records.push_back(to);
    }
    // Sea waypoints beside a fairway waypoint become fairway waypoints, in
    // the order they were made.
    const int size = int(block.records.size());
    // A changed point counts as fairway for the next one, so the change runs on along consecutive
    // sea points after a fairway waypoint. Position 0 is left as it is, and position 1 looks only
    // at its successor.
    for (int p : seaPoints) {
        if (p == 0)
            continue;
        const auto fairway = [&](int q) {
            return q >= 0 && q < size && block.records[size_t(q)].kind == FairwayWaypoint;
        };
        const bool beside = p == 1 ? fairway(2) : fairway(p - 1) || fairway(p + 1);
        if (beside)
            block.records[size_t(p)].kind = FairwayWaypoint;
    }
    return block;
}

namespace {

bool samePlace(const TripWaypoint& a, const TripWaypoint& b)
{
    return a.lon == b.lon && a.lat == b.lat;
}

// Restores the clipboard (the windows that count it count the user's
// records again) and the busy state on every way out.
class StretchInsertState {
public:
    StretchInsertState() { setBusy(true); }
    ~StretchInsertState()
    {
        // Done before the busy state ends, so the user's records are back by the time the program
        // is free again.
        clipboard_.giveBack();
        setBusy(false);
    }
    // A copy would return the clipboard and end the busy state a second time.
    StretchInsertState(const StretchInsertState&) = delete;
    StretchInsertState& operator=(const StretchInsertState&) = delete;

private:
    ClipboardLoan clipboard_;
};

}  // namespace

PointsBetweenResult insertPointsAlongStretch(int current, int first, int last, int step, bool auxiliary,
                                             int maxPoints)
{
    const int n = std::clamp<int>(tripHeader.count, 0, int(tripWaypoints.size()) - 1);
    // Leaves the current waypoint as the sole selection, whatever the insertion did to it.
    const auto leave = [current] {
        selection[1] = int16_t(current);
        selectionCount = 1;
        wpDragIndex = 0;
    };
    if (first < 1 || last > n || first >= last) {
        leave();
        return PointsBetweenResult::NothingToInsert;
    }
    if (last - first > maxStretchWaypoints) {
        userInteraction().messageBox(resText(3978), MsgBox::OkOnly | MsgBox::Exclamation, resText(3604));
        return PointsBetweenResult::Refused;
    }
    // Everything is computed before the trip changes.
    StretchBlock block = buildStretchBlock(first, last, step, auxiliary, tripWaypoints, maxPoints);
    // A block of copies alone would just rewrite the stretch.
    if (block.newPoints == 0) {
        leave();
        return PointsBetweenResult::NothingToInsert;
    }
    // Only the new points add to the trip's size, as the copies replace waypoints that are taken
    // out.
    if (!admitWaypointInsertion(n, block.newPoints))
        return PointsBetweenResult::Refused;

    // Created after the early exits; from here on each return restores the clipboard and the busy
    // state through its destructor.
    StretchInsertState state;
    if (wpDragActive != 0 && pointsBetweenHooks().endMapDrag)
        pointsBetweenHooks().endMapDrag();
    wpDragIndex = 0;

    // Copies at either end of the block that the insertion would take for
    // repeats of their neighbours stay in the trip instead.
    int keepFront = 0;
    // The first copy is compared with waypoint `first`, the next with the one just kept, and so
    // on; the back is handled likewise against the waypoint after `last`. At least one record
    // stays in the block. With first 3, last 5 and one copy kept in front, the block follows
    // waypoint 4 and replaces 5 alone.
    int keepBack = 0;
    const auto isCopy = [&](int pos) {
        return std::find(block.copiedPositions.begin(), block.copiedPositions.end(), pos) !=
               block.copiedPositions.end();
    };
    while (int(block.records.size()) - keepFront - keepBack > 1 && isCopy(keepFront) &&
           samePlace(block.records[size_t(keepFront)], tripWaypoints[size_t(first + keepFront)]))
        ++keepFront;
    while (int(block.records.size()) - keepFront - keepBack > 1 && last + 1 <= n &&
           isCopy(int(block.records.size()) - 1 - keepBack) &&
           samePlace(block.records[block.records.size() - 1 - size_t(keepBack)],
                     tripWaypoints[size_t(last + 1 - keepBack)]))
        ++keepBack;
    const int from = first + keepFront;           // the block follows this waypoint
    const int to = last - keepBack;                // the last waypoint replaced
    std::vector<TripWaypoint> records(block.records.begin() + keepFront, block.records.end() - keepBack);
    // Positions shifted to the shortened block, since the undo trimming needs them as inserted.
    std::vector<int> copied;
    for (int p : block.copiedPositions)
        if (p >= keepFront && p < int(block.records.size()) - keepBack)
            copied.push_back(p - keepFront);

    // Taken before the first change to the trip, for the way back if the insertion is refused.
    const DocumentHeader savedHeader = tripHeader;
    const std::vector<TripWaypoint> savedTrip = tripWaypoints;

    // The stretch's waypoints after `from` go; the kept ones lose marks and
    // hidden flags.
    std::vector<TripWaypoint> kept;
    kept.reserve(tripWaypoints.size());
    kept.push_back(tripWaypoints[0]);
    for (int i = 1; i <= n; ++i) {
        if (i > from && i <= to)
            continue;
        TripWaypoint w = tripWaypoints[size_t(i)];
        w.selected = false;
        w.hidden = false;
        kept.push_back(std::move(w));
    }
    // Records beyond the counted waypoints are carried over unchanged.
    kept.insert(kept.end(), tripWaypoints.begin() + n + 1, tripWaypoints.end());
    tripWaypoints = std::move(kept);
    tripHeader.count = int16_t(n - (to - from));

    wpClipboard = std::move(records);
    wpClipboardUBound = int16_t(wpClipboard.size() - 1);
    std::fill(selection.begin() + 1, selection.end(), int16_t(0));
    // The selection tells the insertion where to go: the block follows this waypoint. leave() sets
    // it back to the current one afterwards.
    selection[1] = int16_t(from);
    selectionCount = 1;
    if (!waypeinF(false, true, true)) {
        tripHeader = savedHeader;
        tripWaypoints = savedTrip;
        leave();
        return PointsBetweenResult::Refused;
    }
    // The undo entry keeps the new waypoints only: undo removes them and
    // leaves the stretch's own waypoints where they are.
    if (!copied.empty())
        tripUndo().trimLast(copied);
    leave();
    return PointsBetweenResult::Inserted;
}

}  // namespace crv
