#include "timetable/trip_speed_writer.h"

#include <cmath>

namespace crv {

namespace {

bool speedWriterPositive(float v)
{
    return std::isfinite(v) && v > 0;
}

bool speedWriterPortOrFairway(int16_t kind)
{
    return kind == DestinationPoint || kind == FairwayWaypoint;
}

}  // namespace

std::optional<std::vector<TripWaypoint>> tripWithTimetableSpeeds(const std::vector<ScheduleLeg>& legs, int legCount,
                                                                  const std::vector<TripWaypoint>& waypoints,
                                                                  int waypointCount, bool riverSpeedsToo)
{
    if (legCount < 2 || size_t(legCount) >= legs.size() + 1 || waypointCount < 1 ||
        size_t(waypointCount) >= waypoints.size() + 1)
        return std::nullopt;
    std::vector<TripWaypoint> out = waypoints;
    // The leg that departs from the port of record d, when it was computed.
    const auto legOf = [&](int d) -> const ScheduleLeg* {
        if (d < 1 || d > legCount - 1 || size_t(d) >= legs.size())
            return nullptr;
        const ScheduleLeg& l = legs[size_t(d)];
        return l.calculated != 0 ? &l : nullptr;
    };
    const auto kindAt = [&](int j) { return out[size_t(j)].kind; };

    int d = 1;
    bool firstPortSeen = false;
    for (int j = 1; j <= waypointCount - 1; ++j) {
        TripWaypoint& w = out[size_t(j)];
        if (const ScheduleLeg* leg = legOf(d)) {
            if (leg->riverParts != 0) {
                const bool river = w.kind == FairwayWaypoint ||
                                   (w.kind == DestinationPoint && kindAt(j + 1) == FairwayWaypoint) ||
                                   (j > 1 && (w.kind == WarningPoint || w.kind == DeadPoint) &&
                                    speedWriterPortOrFairway(kindAt(j - 1)) && speedWriterPortOrFairway(kindAt(j + 1)));
                if (river) {
                    if (riverSpeedsToo && speedWriterPositive(leg->riverSpeed))
                        w.speed = leg->riverSpeed;
                } else {
                    if (speedWriterPositive(leg->seaSpeed))
                        w.speed = leg->seaSpeed;
                    if (speedWriterPositive(leg->seaFuelPerNm))
                        w.meRate = leg->seaFuelPerNm;
                }
            } else if (!(w.kind == DestinationPoint && j > 1) && speedWriterPositive(leg->meanSpeed)) {
                w.speed = leg->meanSpeed;
            }
        }
        if (w.kind == DestinationPoint && j > 1) {
            if (kindAt(1) != DestinationPoint && !firstPortSeen)
                firstPortSeen = true;
            else
                ++d;
            if (const ScheduleLeg* next = legOf(d); next && next->riverParts == 0 && speedWriterPositive(next->meanSpeed))
                w.speed = next->meanSpeed;
        }
    }
    return out;
}

}  // namespace crv
