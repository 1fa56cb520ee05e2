#include "core/units.h"

#include "core/failure.h"
#include "core/module1.h"
#include "core/settings_state.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace crv {

namespace {

bool is(const QString& unit, const char* name)
{
    return unit.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool isNauticalMiles(const QString& u) { return is(u, "sm") || is(u, "nm"); }

[[noreturn]] void refuse(const QString& text)
{
    throw Failure(FailureNo::InvalidCall, text);
}

float distanceFactor(const QString& newUnit, const QString& oldUnit)
{
    const bool newNm = isNauticalMiles(newUnit), newKm = is(newUnit, "km");
    if (!newNm && !newKm)
        refuse(QStringLiteral("Unknown distance unit \"%1\"").arg(newUnit));
    if (isNauticalMiles(oldUnit))
        return newNm ? 1.0f : 1.852f;
    if (is(oldUnit, "km"))
        return newKm ? 1.0f : 0.53996f;
    refuse(QStringLiteral("Unknown distance unit \"%1\"").arg(oldUnit));
}

float speedFactor(const QString& newUnit, const QString& oldUnit)
{
    const bool newKn = is(newUnit, "kn"), newKmh = is(newUnit, "km/h");
    if (!newKn && !newKmh)
        refuse(QStringLiteral("Unknown speed unit \"%1\"").arg(newUnit));
    if (is(oldUnit, "kn"))
        return newKn ? 1.0f : 1.852f;
    if (is(oldUnit, "km/h"))
        return newKmh ? 1.0f : 0.53996f;
    refuse(QStringLiteral("Unknown speed unit \"%1\"").arg(oldUnit));
}

// Index of a fuel unit: 0 t, 1 kg, 2 m3, 3 l.
int fuelIndex(const QString& unit)
{
    static const char* const names[] = {"t", "kg", "m3", "l"};
    for (int i = 0; i < 4; ++i)
        if (is(unit, names[i]))
            return i;
    refuse(QStringLiteral("Unknown fuel unit \"%1\"").arg(unit));
}

float fuelFactor(float density, const QString& newUnit, const QString& oldUnit)
{
    const int from = fuelIndex(oldUnit), to = fuelIndex(newUnit);
    const bool fromMass = from < 2, toMass = to < 2;
    const double d = density;
    if (fromMass != toMass && !(d > 0 && std::isfinite(d)))
        refuse(QStringLiteral("Invalid fuel density %1").arg(double(density)));
    // Amount in the new unit per amount in the old one, by way of tonnes.
    static const double tonnesPerMassUnit[] = {1, 0.001};
    static const double cubicMetresPerVolumeUnit[] = {1, 0.001};
    if (fromMass && toMass)
        return from == to ? 1.0f : (from == 0 ? 1000.0f : 0.001f);
    if (!fromMass && !toMass)
        return from == to ? 1.0f : (from == 2 ? 1000.0f : 0.001f);
    if (fromMass)  // mass to volume: m3 = t / d
        return float(tonnesPerMassUnit[from] / d / cubicMetresPerVolumeUnit[to - 2]);
    return float(cubicMetresPerVolumeUnit[from - 2] * d / tonnesPerMassUnit[to]);  // volume to mass
}

// Multiplies a value by a factor; a result a float cannot hold leaves the
// value as it was.
void scale(float& value, double factor)
{
    const double r = double(value) * factor;
    if (std::isfinite(r) && std::fabs(r) <= FLT_MAX)
        value = float(r);
}

// The consumption entry a per b after a conversion: b becomes a whole
// number of at least 1 and a changes with it so that a / b stays the same
// consumption per distance.
void normaliseRate(float& a, float& b)
{
    const double ratio = double(a) / double(b);
    double whole = std::floor(double(b) + 1e-4);  // absorb float noise: 2.99999 stays 3
    if (whole < 1)
        whole = 1;
    const double newA = ratio * whole;
    if (!std::isfinite(newA) || std::fabs(newA) > FLT_MAX || whole > FLT_MAX)
        return;
    a = float(newA);
    b = float(whole);
}

void convertWaypoint(TripWaypoint& w, double fuel, double speed, double dist)
{
    const double cum = std::floor(dist * double(w.cumDist) * 10.0) / 10.0;
    if (std::isfinite(cum) && std::fabs(cum) <= FLT_MAX)
        w.cumDist = float(cum);
    scale(w.speed, speed);
    for (float* v : {&w.fuelUsed, &w.fuelStock, &w.bunker, &w.portFuel, &w.aeFuel, &w.meFuel, &w.aeRate})
        scale(*v, fuel);
    if (w.meRate > 0) {
        float a = w.meRate;
        float b = w.rateDist > 0 ? w.rateDist : 1.0f;
        scale(a, fuel);
        scale(b, dist);
        if (a > 0 && b > 0) {
            normaliseRate(a, b);
            w.meRate = a;
            w.rateDist = b;
        }
    }
}

}  // namespace

void getUmrFak(float densityNew, float /*densityOld*/, const QString& speedNew, const QString& speedOld,
               const QString& distNew, const QString& distOld, const QString& fuelNew,
               const QString& fuelOld)
{
    // All three first, so that a refused pair changes none of them.
    const float dist = distanceFactor(distNew, distOld);
    const float speed = speedFactor(speedNew, speedOld);
    const float fuel = fuelFactor(densityNew, fuelNew, fuelOld);
    unitSettings.distFactor = dist;
    unitSettings.speedFactor = speed;
    unitSettings.fuelFactor = fuel;
}

void convertTripUnits(int typf)
{
    DocumentHeader* header = nullptr;
    std::vector<TripWaypoint>* waypoints = nullptr;
    switch (typf) {
    case 1: header = &tripHeader; waypoints = &tripWaypoints; break;
    case 2: header = &insertTripHeader; waypoints = &insertTripWaypoints; break;
    case 3: header = &ioTripHeader; waypoints = &ioTripWaypoints; break;
    default: return;
    }

    getUmrFak(unitSettings.density, header->density, unitSettings.speedUnit, header->speedUnit,
              unitSettings.distUnit, header->distUnit, unitSettings.fuelUnit, header->fuelUnit);
    const double fuel = unitSettings.fuelFactor;
    const double speed = unitSettings.speedFactor;
    const double dist = unitSettings.distFactor;

    if (typf == 1) {
        scale(calcSettings.fuelStock, fuel);
        scale(calcSettings.stockLimit, fuel);
        scale(calcSettings.specCons, fuel / dist);
    }
    const int last = std::min<int>(header->count, int(waypoints->size()) - 1);
    for (int i = 1; i <= last; ++i)
        convertWaypoint((*waypoints)[size_t(i)], fuel, speed, dist);
}

}  // namespace crv
