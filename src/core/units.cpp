#include "core/units.h"

#include "core/failure.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"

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

// A conversion as a ratio num / den of two doubles, so that its inverse is
// den / num exactly (the stored factors 1.852 and 0.53996 are not inverses).
struct Ratio {
    double num = 1, den = 1;
    Ratio inverse() const { return {den, num}; }
    double value() const { return num / den; }
};

Ratio distanceRatio(const QString& newUnit, const QString& oldUnit)
{
    const bool newKm = is(newUnit, "km"), oldKm = is(oldUnit, "km");
    if (newKm == oldKm)
        return {};
    return oldKm ? Ratio{1000, 1852} : Ratio{1852, 1000};
}

Ratio speedRatio(const QString& newUnit, const QString& oldUnit)
{
    const bool newKmh = is(newUnit, "km/h"), oldKmh = is(oldUnit, "km/h");
    if (newKmh == oldKmh)
        return {};
    return oldKmh ? Ratio{1000, 1852} : Ratio{1852, 1000};
}

// By way of tonnes and cubic metres, with the density d in t/m3.
Ratio fuelRatio(double d, const QString& newUnit, const QString& oldUnit)
{
    const int from = fuelIndex(oldUnit), to = fuelIndex(newUnit);
    if (from == to)
        return {};
    // Each unit as an amount of tonnes: t 1, kg 1/1000, m3 d, l d/1000;
    // between two masses or two volumes the density drops out.
    if ((from < 2) == (to < 2))
        d = 1;
    const Ratio inTonnes[] = {{1, 1}, {1, 1000}, {d, 1}, {d, 1000}};
    const Ratio a = inTonnes[from], b = inTonnes[to];
    return {a.num * b.den, a.den * b.num};
}

// The value converted by a ratio: the float nearest the exact result, so
// that the inverse ratio gives the value back within one float step.
// Nothing when the result cannot stand for the value in the new unit: it
// does not fit a float, a value other than 0 would become 0, or the way
// back would miss the value by more than a step (a result below the normal
// floats keeps too few digits: 8.4E-45 t at a density of 4 is 2.8E-45 m3,
// which comes back as 1.12E-44 t). A value that is no number stays as it is.
std::optional<float> converted(float value, Ratio r)
{
    if (!std::isfinite(value))
        return value;
    const double exact = double(value) * r.num / r.den;
    if (!std::isfinite(exact) || std::fabs(exact) > FLT_MAX)
        return std::nullopt;
    const float result = float(exact);
    if (result == 0 && value != 0)
        return std::nullopt;
    const float back = float(double(result) * r.den / r.num);
    if (back != value && std::nextafter(value, back) != back)
        return std::nullopt;
    return result;
}

// The units of one conversion, by kind of value, as the user reads them.
struct UnitNames {
    QString fuelFrom, fuelTo, speedFrom, speedTo, distFrom, distTo;
    QString rateFrom() const { return fuelFrom.trimmed() + QLatin1Char('/') + distFrom.trimmed(); }
    QString rateTo() const { return fuelTo.trimmed() + QLatin1Char('/') + distTo.trimmed(); }
};

// A value the conversion cannot carry into the new unit: the whole
// conversion is refused with a message that names it ("3E+38" and "t").
[[noreturn]] void refuseValue(const QString& value, const QString& from, const QString& to)
{
    throw Failure(FailureNo::Overflow, resText(3992).arg(value, from.trimmed(), to.trimmed())).textForUser();
}

void convert(float& value, Ratio r, const QString& from, const QString& to)
{
    const std::optional<float> c = converted(value, r);
    if (!c)
        refuseValue(singleToLocaleText(value), from, to);
    value = *c;
}

// A consumption entry: a fuel amount per a distance.
struct RateEntry {
    float a = 0, b = 1;
};

// The entry a per b after a conversion: b becomes a whole number of at
// least 1 and a changes with it so that a / b stays the same consumption
// per distance. Nothing when a cannot follow (see converted()).
std::optional<RateEntry> rateConverted(RateEntry e, Ratio fuel, Ratio dist)
{
    const double scaledB = double(e.b) * dist.value();
    double whole = std::floor(scaledB + 1e-4);  // absorb float noise: 2.99999 stays 3
    if (whole < 1)
        whole = 1;
    if (!std::isfinite(scaledB) || whole > FLT_MAX)
        return std::nullopt;
    // a' = a * fuel / dist * whole / b, one ratio so that its inverse (the
    // same entry converted back, b whole both ways) gives a back.
    const std::optional<float> a = converted(e.a, {fuel.num * dist.den * whole, fuel.den * dist.num * double(e.b)});
    if (!a)
        return std::nullopt;
    return RateEntry{*a, float(whole)};
}

// Whether the consumption of an entry, converted from `from` into `to`,
// stays a normal float in every entry the conversions there and back can
// make of it. Each way stores it per a whole distance that a way back may
// make smaller (1000 km, 539 sm, 998 km, ...), so each way back starts from
// another entry than the one it came from: the consumption per one distance
// unit of either side must be at least twice the smallest normal float, and
// per the largest of those distances at most half the largest float. Below
// that a consumption keeps too few digits for the way back: 1E-45 t per
// 0.03 sm went into kg as 4.670948E-41 kg per 1 sm, which could not go back
// into t. The margins take the rounding of many ways there and back.
bool rateStaysNormal(RateEntry from, RateEntry to, Ratio fuel, Ratio dist)
{
    if (!std::isfinite(from.a))
        return true;   // no number: it stays as it is
    const double perFrom = double(from.a) / double(from.b);
    const double perTo = perFrom * fuel.value() / dist.value();
    const double backWhole = std::max(1.0, std::floor(double(to.b) / dist.value() + 1e-4));
    const double least = 2.0 * double(FLT_MIN), most = double(FLT_MAX) / 2;
    return perFrom >= least && perTo >= least && perTo * double(to.b) <= most && perFrom * backWhole <= most;
}

// The entry converted, or refused (named as it reads: "0,031 m3 / 1,1E-39
// sm") when the new units cannot hold it, or could not bring it back.
void convertRate(float& a, float& b, Ratio fuel, Ratio dist, const UnitNames& u)
{
    const std::optional<RateEntry> there = rateConverted({a, b}, fuel, dist);
    if (!there || !rateStaysNormal({a, b}, *there, fuel, dist))
        refuseValue(singleToLocaleText(a), u.fuelFrom.trimmed() + QStringLiteral(" / ") + singleToLocaleText(b) +
                                               QLatin1Char(' ') + u.distFrom.trimmed(),
                    u.rateTo());
    a = there->a;
    b = there->b;
}

void convertWaypoint(TripWaypoint& w, Ratio fuel, Ratio speed, Ratio dist, const UnitNames& u)
{
    convert(w.cumDist, dist, u.distFrom, u.distTo);
    convert(w.portDist, dist, u.distFrom, u.distTo);
    convert(w.speed, speed, u.speedFrom, u.speedTo);
    for (float* v : {&w.fuelUsed, &w.fuelStock, &w.bunker, &w.portFuel, &w.aeFuel, &w.meFuel, &w.aeRate})
        convert(*v, fuel, u.fuelFrom, u.fuelTo);
    if (w.meRate > 0) {
        float b = w.rateDist > 0 ? w.rateDist : 1.0f;
        float a = w.meRate;
        convertRate(a, b, fuel, dist, u);
        w.meRate = a;
        w.rateDist = b;
    }
}

// The trip's waypoints 1..last (and for the current trip the stock, the
// limit and the consumption of the calculation settings) in the new units.
// Every value is converted before any is stored: a value that cannot be
// converted refuses the whole conversion, and nothing changes.
void convertValues(int typf, std::vector<TripWaypoint>& waypoints, int last, Ratio fuel, Ratio speed, Ratio dist,
                   const UnitNames& u)
{
    CalcSettings settings = calcSettings;
    if (typf == 1) {
        convert(settings.fuelStock, fuel, u.fuelFrom, u.fuelTo);
        convert(settings.stockLimit, fuel, u.fuelFrom, u.fuelTo);
        convert(settings.specCons, {fuel.num * dist.den, fuel.den * dist.num}, u.rateFrom(), u.rateTo());
    }
    std::vector<TripWaypoint> result;
    if (last >= 1)
        result.assign(waypoints.begin() + 1, waypoints.begin() + last + 1);
    for (TripWaypoint& w : result)
        convertWaypoint(w, fuel, speed, dist, u);
    std::move(result.begin(), result.end(), waypoints.begin() + 1);
    calcSettings = settings;
}

// The three factors, or Failure naming the unit or density refused.
UnitFactors factorsOrRefuse(float density, const QString& speedNew, const QString& speedOld, const QString& distNew,
                            const QString& distOld, const QString& fuelNew, const QString& fuelOld)
{
    UnitFactors f;
    f.dist = distanceFactor(distNew, distOld);
    f.speed = speedFactor(speedNew, speedOld);
    f.fuel = fuelFactor(density, fuelNew, fuelOld);
    return f;
}

}  // namespace

std::optional<UnitFactors> unitFactors(float density, const QString& speedNew, const QString& speedOld,
                                       const QString& distNew, const QString& distOld, const QString& fuelNew,
                                       const QString& fuelOld)
{
    try {
        return factorsOrRefuse(density, speedNew, speedOld, distNew, distOld, fuelNew, fuelOld);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

void getUmrFak(float densityNew, float /*densityOld*/, const QString& speedNew, const QString& speedOld,
               const QString& distNew, const QString& distOld, const QString& fuelNew,
               const QString& fuelOld)
{
    // All three first, so that a refused pair changes none of them.
    const UnitFactors f = factorsOrRefuse(densityNew, speedNew, speedOld, distNew, distOld, fuelNew, fuelOld);
    unitSettings.distFactor = f.dist;
    unitSettings.speedFactor = f.speed;
    unitSettings.fuelFactor = f.fuel;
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

    const UnitSettings before = unitSettings;
    getUmrFak(unitSettings.density, header->density, unitSettings.speedUnit, header->speedUnit,
              unitSettings.distUnit, header->distUnit, unitSettings.fuelUnit, header->fuelUnit);
    // The values are converted by exact ratios of the same units; the
    // factors above check the units and stay in unitSettings.
    const Ratio fuel = fuelRatio(unitSettings.density, unitSettings.fuelUnit, header->fuelUnit);
    const Ratio speed = speedRatio(unitSettings.speedUnit, header->speedUnit);
    const Ratio dist = distanceRatio(unitSettings.distUnit, header->distUnit);

    const UnitNames u{header->fuelUnit, unitSettings.fuelUnit, header->speedUnit, unitSettings.speedUnit,
                      header->distUnit, unitSettings.distUnit};
    try {
        convertValues(typf, *waypoints, std::min<int>(header->count, int(waypoints->size()) - 1), fuel, speed, dist, u);
    } catch (const Failure&) {
        unitSettings = before;   // the factors as they were
        throw;
    }
}

}  // namespace crv
