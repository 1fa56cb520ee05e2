#include "timetable/trip_speed_writer.h"

#include "core/units.h"

#include <cmath>
#include <limits>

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

// v times the factor as a float; nullopt when it is no finite float.
std::optional<float> speedWriterScaled(float v, double factor)
{
    const double r = double(v) * factor;
    if (!std::isfinite(r) || std::fabs(r) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(r);
}

}  // namespace

TripUnitFactors tripUnitFactors(const DocumentHeader& trip)
{
    const float density = trip.density > 0 ? trip.density : 1.0f;
    const std::optional<UnitFactors> u = unitFactors(density, trip.speedUnit, QStringLiteral("kn"), trip.distUnit,
                                                     QStringLiteral("sm"), trip.fuelUnit, QStringLiteral("t"));
    if (!u)
        return {};
    TripUnitFactors f;
    f.speed = u->speed;
    f.rate = double(u->fuel) / double(u->dist);
    if (!std::isfinite(f.speed) || f.speed <= 0 || !std::isfinite(f.rate) || f.rate <= 0)
        return {};
    return f;
}

std::optional<std::vector<TripWaypoint>> tripWithTimetableSpeeds(const std::vector<ScheduleLeg>& legs, int legCount,
                                                                  const std::vector<TripWaypoint>& waypoints,
                                                                  int waypointCount, bool riverSpeedsToo,
                                                                  TripUnitFactors units)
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
    const auto setSpeed = [&](TripWaypoint& w, float knots) {
        if (const std::optional<float> v = speedWriterScaled(knots, units.speed))
            w.speed = *v;
    };
    // The rate a/b keeps its b (0 counts as 1, as its readers count it).
    const auto setRate = [&](TripWaypoint& w, float tonnesPerMile) {
        const double b = std::isfinite(w.rateDist) && w.rateDist > 0 ? double(w.rateDist) : 1.0;
        if (const std::optional<float> a = speedWriterScaled(tonnesPerMile, units.rate * b))
            w.meRate = *a;
    };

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
                        setSpeed(w, leg->riverSpeed);
                } else {
                    if (speedWriterPositive(leg->seaSpeed))
                        setSpeed(w, leg->seaSpeed);
                    if (speedWriterPositive(leg->seaFuelPerNm))
                        setRate(w, leg->seaFuelPerNm);
                }
            } else if (!(w.kind == DestinationPoint && j > 1) && speedWriterPositive(leg->meanSpeed)) {
                setSpeed(w, leg->meanSpeed);
            }
        }
        if (w.kind == DestinationPoint && j > 1) {
            if (kindAt(1) != DestinationPoint && !firstPortSeen)
                firstPortSeen = true;
            else
                ++d;
            if (const ScheduleLeg* next = legOf(d); next && next->riverParts == 0 && speedWriterPositive(next->meanSpeed))
                setSpeed(w, next->meanSpeed);
        }
    }
    return out;
}

}  // namespace crv
