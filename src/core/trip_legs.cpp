// Rebuilding the map's leg polylines after a change of the trip.
#include "core/trip_legs.h"

#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/progress.h"
#include "core/strings.h"

#include <algorithm>
#include <vector>

namespace crv {

namespace {

// The map's legs keep a point every 30 arc minutes.
constexpr float legDensity = 3.0f;

// Trips above this many waypoints show their rebuild in the progress bar.
constexpr int barThreshold = 300;

GeoPoint positionOf(const TripWaypoint& wp) { return {wp.lon, wp.lat}; }

// Whether a polyline runs from `from` to `to` (exact comparison of Singles).
// A polyline that cannot be read does not match.
bool runsBetween(const PointList& leg, GeoPoint from, GeoPoint to)
{
    if (leg.count < 1 || static_cast<size_t>(leg.count) >= leg.points.size())
        return false;
    return leg.points[1] == from && leg.points[static_cast<size_t>(leg.count)] == to;
}

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

}  // namespace

LegRebuildProgress legProgressFromService()
{
    LegRebuildProgress p;
    p.showBar = [] { progressService().show(); };
    p.setBarValue = [](int percent) { progressService().setValue(percent); };
    p.hideBar = [] { progressService().hide(); };
    p.setStatusText = [](const QString& text) { progressService().setText(text); };
    return p;
}

void rebuildTripLegs(const LegRebuildProgress& progress)
{
    const int count = tripHeader.count;
    if (count < 0) {
        tripLegs.clear();  // no trip, no legs
        return;
    }
    tripLegs.resize(static_cast<size_t>(count) + 1);
    std::vector<bool> settled(static_cast<size_t>(count) + 1, false);

    const bool withBar = count > barThreshold;
    if (withBar)
        call(progress.showBar);

    // Legs need both of their waypoints.
    const int lastLeg = std::min(count, static_cast<int>(tripWaypoints.size()) - 1);

    for (int i = 2; i <= count; ++i) {
        PointList& leg = tripLegs[static_cast<size_t>(i)];
        if (leg.points.size() < 3) {
            leg.points.resize(3);
            leg.count = 0;
        }
    }

    int shownPercent = 0;
    for (int i = 2; i <= lastLeg; ++i) {
        PointList& leg = tripLegs[static_cast<size_t>(i)];
        const GeoPoint from = positionOf(tripWaypoints[static_cast<size_t>(i) - 1]);
        const GeoPoint to = positionOf(tripWaypoints[static_cast<size_t>(i)]);

        if (!runsBetween(leg, from, to)) {
            // A polyline that only moved (waypoints inserted before it) goes to
            // every later slot whose ends it matches.
            for (int a = i; a <= lastLeg; ++a) {
                if (settled[static_cast<size_t>(a)])
                    continue;
                if (runsBetween(leg, positionOf(tripWaypoints[static_cast<size_t>(a) - 1]),
                                positionOf(tripWaypoints[static_cast<size_t>(a)]))) {
                    PointList& target = tripLegs[static_cast<size_t>(a)];
                    target.count = leg.count;
                    target.points.assign(leg.points.begin(), leg.points.begin() + leg.count + 1);
                    settled[static_cast<size_t>(a)] = true;
                }
            }
            const Track track = computeTrack(from.lon, from.lat, to.lon, to.lat, legDensity);
            leg.count = static_cast<int32_t>(track.points.size());
            leg.points.assign(1, GeoPoint{});
            leg.points.insert(leg.points.end(), track.points.begin(), track.points.end());
        }
        settled[static_cast<size_t>(i)] = true;

        const int percent = static_cast<int>(100.0 / count * i);
        if (percent != shownPercent) {
            shownPercent = percent;
            if (withBar) {
                if (progress.setBarValue)
                    progress.setBarValue(percent);
                if (progress.setStatusText)
                    progress.setStatusText(resText(3157));
            } else if (progress.setStatusText) {
                progress.setStatusText(resText(3157) + QString::number(percent) + QLatin1Char('%'));
            }
        }
    }

    call(progress.hideBar);
    if (progress.setStatusText)
        progress.setStatusText(QString());
}

}  // namespace crv
