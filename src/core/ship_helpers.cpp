/*
 * Computes main-engine fuel per nautical mile with a simple and an extended model, searches the
 * simple one backwards for a speed, and compares and repairs ship records. Results of the models
 * pass through store(), which drops a value that cannot be used, so a failed step leaves the zero
 * set before it and the failure ends as a consumption of 0. getConsumptionPerMile() applies all
 * this to the shared currentShip; the other functions work on the record they are given.
 */
#include "core/ship_helpers.h"

#include "core/module1.h"

#include <cfloat>
#include <cmath>

namespace crv {

namespace {

constexpr double radPerDegree = 0.017453292;

// A computing step that cannot be done (division by zero, overflow, a
// negative base under a fractional power) leaves its target as it was.
bool store(float& target, double value)
{
    // A finite double such as 1e39 still does not fit a float, hence the second test.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return false;
    target = float(value);
    return true;
}

bool store(double& target, double value)
{
    if (!std::isfinite(value))
        return false;
    target = value;
    return true;
}

float simpleModel(const ShipRecord& s, double v)
{
    float power = 0;
    float result = 0;
    store(power, mainEnginePower(s, v));
    // kW times g/kWh gives g per hour, the million makes it tonnes, and the speed turns hours into
    // miles: 10000 kW at 180 g/kWh is 1.8 t/h, which at 20 kn is 0.09 t per mile.
    store(result, double(power) * s.sfc / 1000000.0 / v);
    return result;
}

// Turns v into an effective speed through the ratio of two tangents, then applies a power law to
// that speed. With no added resistance and no angle clamped, the terms cancel and the effective
// speed equals v up to rounding; resistance is what moves it away.
float extendedModel(const ShipRecord& s, double v)
{
    const double pMax = s.maxPower, pMin = s.minPower, vMax = s.maxSpeed;
    const double dMax = s.maxDisplacement, nMax = s.maxRpm;
    const double dW = s.wpDisplacement, nW = s.wpRpm, rW = s.wpResistance;

    // Angle of the engine-speed line at speed v.
    float a = 0;
    if (dMax * nMax <= 0)
        a = 90;
    else
        store(a, std::atan((nW * dW * vMax) / (v * nMax * dMax)) / radPerDegree);
    if (a < 0)
        a = 0;
    // The tangent grows without bound towards 90 degrees, so the angle stops just short of it.
    if (a >= 90)
        a = 89.999f;

    // Angle of the working point's engine speed, turned by the resistance.
    float b = 0;
    if (vMax <= 0) {
        b = 90;
    } else {
        double ratio = 0;
        if (store(ratio, nW / nMax))
            store(b, std::atan(ratio) / radPerDegree);
    }
    // Half the resistance percentage is added to the angle: 30 degrees with a resistance of 20
    // become 33.
    store(b, double(b) + double(b) * rW / 200.0);
    if (b < 0)
        b = 0;
    if (b >= 90)
        b = 89.999f;

    double r = 0;
    store(r, dW / dMax);
    // The exponent depends on how deeply the ship is loaded. A setting of 0 gives o = 0 and a
    // square law; a setting of 100 at full displacement gives o = 1 and an exponent of 4.
    const double o = double(s.powerExponent) / 100.0 * r;
    const double e = (o + 1) * 2;

    // If this stays 0, the division by it at the end is refused too and the result is 0.
    double vEff = 0;
    store(vEff, r * vMax * std::tan(b * radPerDegree) / std::tan(a * radPerDegree));

    float power = 0;
    store(power, (pMax - pMin) / std::pow((1 - o / 2) * vMax, e) * std::pow(vEff, e) + pMin);
    float result = 0;
    store(result, double(power) * s.sfc / 1000000.0 / vEff);
    return result;
}

}  // namespace

double mainEnginePower(const ShipRecord& ship, double v)
{
    const double pMax = ship.maxPower, pMin = ship.minPower, vMax = ship.maxSpeed;
    // With 20000 kW maximum, 2000 kW minimum and 20 kn, a speed of 10 kn gives 18000 / 8000 x 1000
    // + 2000 = 4250 kW. A zero maximum speed gives no finite value, so callers must check the
    // result.
    return (pMax - pMin) / std::pow(vMax, 3) * std::pow(v, 3) + pMin;
}

bool isSameShip(const ShipRecord& a, const ShipRecord& b)
{
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0
        && a.calcSpecCons == b.calcSpecCons
        && a.maxPower == b.maxPower
        && a.maxSpeed == b.maxSpeed
        && a.sfc == b.sfc
        && a.cylOilFeed == b.cylOilFeed
        && a.reservedInt == b.reservedInt
        && a.minPower == b.minPower
        && a.maxDisplacement == b.maxDisplacement
        && a.maxRpm == b.maxRpm;
}

void setShipDefaults(ShipRecord& s)
{
    s.spareValue1 = s.spareValue2 = s.spareValue3 = s.spareValue4 = s.spareValue5 = 0;
    s.spareInt1 = s.spareInt2 = s.spareInt3 = 0;
    // The maxima are repaired before the working point, which falls back to half of them: an
    // all-zero record gets 150 and 75 rpm, 25 and 12.5 kn.
    if (s.maxRpm <= 0 || s.maxRpm >= 20000)
        s.maxRpm = 150;
    if (s.maxSpeed <= 0 || s.maxSpeed >= 2000)
        s.maxSpeed = 25;
    if (s.maxDisplacement <= 0)
        s.maxDisplacement = 10000;
    if (s.wpResistance < -100 || s.wpResistance > 100)
        s.wpResistance = 0;
    if (s.wpRpm <= 0 || s.wpRpm >= 20000)
        s.wpRpm = s.maxRpm * 0.5f;
    if (s.wpSpeed <= 0 || s.wpSpeed >= 2000)
        s.wpSpeed = s.maxSpeed * 0.5f;
    if (s.wpDisplacement <= 0)
        s.wpDisplacement = s.maxDisplacement * 0.5f;
}

float consumptionPerMile(const ShipRecord& ship, float v, bool detailed)
{
    // Written as a negation so that a speed that is not a number also gives 0.
    if (!(v > 0))
        return 0;
    return detailed ? extendedModel(ship, v) : simpleModel(ship, v);
}

float speedForConsumption(const ShipRecord& ship, float consumption)
{
    if (!std::isfinite(consumption))
        return 0;
    // Downwards from 1000 kn in steps of 0.1 kn; the deviation shrinks while
    // the speed nears the wanted consumption and grows once past it. The
    // grid ends at 0.1 kn, so the search always ends.
    constexpr int topStep = 10000;  // 1000 kn
    float best = simpleModel(ship, topStep / 10.0);
    float bestSpeed = topStep / 10.0f;
    double bestDeviation = std::fabs(double(consumption) - best);
    // Where the model gives 0 at every speed, the deviation never grows and the loop would end at
    // 0.1 kn; this flag turns that into 0.
    bool anyConsumption = best != 0;
    for (int step = topStep - 1; step >= 1; --step) {
        const float v = float(step) / 10.0f;
        const float current = simpleModel(ship, v);
        anyConsumption = anyConsumption || current != 0;
        const double deviation = std::fabs(double(consumption) - current);
        // Equal deviations do not stop the search, so the lower speed wins a tie. A wanted
        // consumption above that at 1000 kn stops it at the first step and gives 1000.
        if (deviation > bestDeviation)
            break;
        bestDeviation = deviation;
        bestSpeed = v;
    }
    return anyConsumption ? bestSpeed : 0.0f;
}

float getConsumptionPerMile(float value, bool findSpeed, bool detailed)
{
    if (findSpeed)
        return speedForConsumption(currentShip, value);
    return consumptionPerMile(currentShip, value, detailed);
}

}  // namespace crv
