/*
 * Computes the propulsion diagram of a ship in two forms: a construction of linked lines for
 * displacement, engine speed, speed and power, and a simple power curve with one marker. Figures
 * become diagram units through getAxisScale and are divided by the same scale for the readouts.
 * setWorkingPoint turns given figures into handle and slider positions, from which
 * constructWorkingPoint draws the lines and derives power and fuel. Both share WorkingPointState
 * and write into the ship record, and both repair the maxima first, because the scales divide by
 * them. placeSimpleMarker serves the simple form and leaves the handles alone.
 */
#include "ships/propulsion_model.h"

#include "core/ship_helpers.h"
#include "core/vb_numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace crv {

namespace {

// Converts in both directions: arctangents are divided by it, and angles are multiplied by it
// before the tangent.
constexpr double kRadPerDegree = 0.017453292;

// Zero, negative, infinite and NaN maxima are all refused, since each would spoil a scale that
// divides by it.
bool usableMaximum(float v) { return std::isfinite(v) && v > 0; }

// A value that fits a Single, or nothing.
bool finiteSingle(double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; }

// Keeps an angle in degrees within 0 to 89.999.
double clampAngle(double a)
{
    // Written as a negated test so that NaN, which fails every comparison, also ends up as 0.
    if (!(a >= 0))
        return 0;
    // Stopping short of 90 keeps the tangent positive and finite, so lines can be multiplied and
    // divided by it.
    return a >= 90 ? 89.999 : a;
}

// A typed or handed-in figure of the working point: not above 0 (or not a
// number) becomes half the maximum, above the maximum the maximum.
void correctFigure(float& v, float maximum)
{
    // With a maximum of 15, an input of 0 or NaN gives 7.5 and an input of 20 gives 15.
    if (!(v > 0))
        v = maximum * 0.5f;
    else if (v > maximum)
        v = maximum;
}

}  // namespace

// Rounds halves to the even number and then limits to the slider's range: 2.5 gives 2, and 130 on
// a slider up to 100 gives 100. A value that is not finite gives 0.
int sliderValue(double v, int lo, int hi)
{
    if (!std::isfinite(v))
        return 0;
    return int(std::clamp(roundHalfEven(v), double(lo), double(hi)));
}

// Replaces each unusable maximum with its default and reports whether any was replaced. Sound
// values are untouched, so repeated calls do no harm.
bool repairShipMaxima(ShipRecord& s)
{
    bool changed = false;
    auto repair = [&changed](float& v, float d) {
        if (!usableMaximum(v)) {
            v = d;
            changed = true;
        }
    };
    repair(s.maxPower, defaultMaxPower);
    repair(s.maxSpeed, defaultMaxSpeed);
    repair(s.maxRpm, defaultMaxRpm);
    repair(s.maxDisplacement, defaultMaxDisplacement);
    return changed;
}

// Fills only fields that are exactly 0 or empty. Negative or non-finite maxima pass through here;
// repairShipMaxima is the one that replaces those.
void fillShownShipDefaults(ShipRecord& s)
{
    if (s.maxPower == 0)
        s.maxPower = defaultMaxPower;
    if (s.name.isEmpty())
        s.name = QStringLiteral("MS Tarvik");
    if (s.sfc == 0)
        s.sfc = 160;
    if (s.maxSpeed == 0)
        s.maxSpeed = defaultMaxSpeed;
    if (s.maxRpm == 0)
        s.maxRpm = defaultMaxRpm;
    if (s.maxDisplacement == 0)
        s.maxDisplacement = defaultMaxDisplacement;
}

// Diagram units per unit of the figure: full displacement, engine speed or speed is 1000 units
// long, full power 1500. A maximum power of 3000 gives 0.5. The maxima must not be 0 here.
float getAxisScale(const ShipRecord& s, int axis)
{
    switch (axis) {
    case DisplacementAxis: return float(1000.0 / s.maxDisplacement);
    case EngineSpeedAxis: return float(1000.0 / s.maxRpm);
    case SpeedAxis: return float(1000.0 / s.maxSpeed);
    case PowerAxis: return float(1500.0 / s.maxPower);
    default: return 0;
    }
}

// Divides the maximum by a rough number of ticks, rounds that and picks a round step from a
// ladder. The order of the comparisons matters, as the first match wins.
double tickStep(TickAxis axis, double maximum)
{
    auto c = [maximum](double divisor) { return roundHalfEven(maximum / divisor); };
    switch (axis) {
    case TickAxis::Speed: {
        // A maximum of 12 gives 2 and so steps of 2.5; 20 gives 4 and steps of 5; 50 gives 10 and
        // steps of 10.
        const double n = c(5);
        return n > 8 ? 10 : n < 3 ? 2.5 : 5;
    }
    case TickAxis::Power: {
        // A maximum of 3000 gives 429 and steps of 500; 10000 gives 1429 and steps of 1000.
        const double n = c(7);
        return n < 750 ? 500 : n < 1500 ? 1000 : n < 3500 ? 2000 : n < 7500 ? 5000 : n < 15000 ? 10000 : 20000;
    }
    case TickAxis::Displacement: {
        const double n = c(5);
        return n < 75     ? 10
               : n < 350  ? 100
               : n < 750  ? 500
               : n < 1500 ? 1000
               : n < 3500 ? 2000
               : n < 7500 ? 5000
               : n < 15000 ? 10000
                           : 20000;
    }
    case TickAxis::EngineSpeed: {
        const double n = c(5);
        return n > 100 ? 100 : n < 1.5 ? 1 : n < 3.5 ? 2 : n < 7.5 ? 5 : n < 15 ? 10 : 20;
    }
    }
    return 1;
}

// Ticks start at one step, not at 0. A step or maximum that is not positive and finite gives an
// empty list, which also keeps the loops below from running on.
std::vector<double> axisTicks(double step, double maximum)
{
    std::vector<double> ticks;
    if (!(step > 0) || !std::isfinite(step) || !(maximum > 0) || !std::isfinite(maximum))
        return ticks;
    // A step too fine for the axis grows tenfold until no more than maxTicks multiples fit.
    while (maximum / step > maxTicks)
        step *= 10;
    // Whole multiples of the step: the maximum is included when a multiple
    // meets it (2.5 kn steps reach 10 kn exactly).
    for (int k = 1; k <= maxTicks; ++k) {
        // Multiplied rather than added up, so rounding errors do not pile up; the small tolerance
        // below keeps a multiple that lands a hair above the maximum.
        const double t = k * step;
        if (t > maximum * (1 + 1e-12))
            break;
        ticks.push_back(t);
    }
    return ticks;
}

// Sample speeds for drawing a curve, from 0 in steps of 0.1. Above 100 the step grows instead, so
// that 250 is sampled every 0.25 and the list stays near a thousand points.
std::vector<double> curveSpeeds(double maxSpeed)
{
    std::vector<double> v;
    if (!(maxSpeed > 0) || !std::isfinite(maxSpeed))
        return v;
    // The small addend saves a step lost to rounding: 0.3 / 0.1 comes out just below 3 and would
    // otherwise be cut to 2.
    const int n = int(std::min(1000.0, std::floor(maxSpeed / 0.1 + 1e-9)));
    const double step = n >= 1000 ? maxSpeed / 1000 : 0.1;
    v.reserve(size_t(n) + 2);
    for (int i = 0; i <= n; ++i)
        v.push_back(i * step);
    // The curve must end at the maximum itself: for 12.34 the last regular sample is 12.3, and
    // 12.34 is added.
    if (v.back() < maxSpeed)
        v.push_back(maxSpeed);
    return v;
}

float getPowerAtSpeed(const ShipRecord& s, int exponentSlider, float workDisplacement, double v)
{
    // The exponent grows with slider and loading. Slider 50 at full displacement gives q = 0.5, an
    // exponent of 3 and a reference speed of 0.75 times the maximum; slider 0 gives a square law
    // that reaches full power at full speed.
    const double q = exponentSlider / 100.0 * double(workDisplacement) / double(s.maxDisplacement);
    const double e = (q + 1) * 2;
    const double b = (1 - q / 2) * double(s.maxSpeed);
    const double p = (double(s.maxPower) - s.minPower) / std::pow(b, e) * std::pow(v, e) + s.minPower;
    // The result is in diagram units, not in the unit of maxPower. Callers negate it for drawing
    // and divide by the power scale to get the figure back.
    const double units = p * double(getAxisScale(s, PowerAxis));
    return finiteSingle(units) ? float(units) : 0.0f;
}

double simplePower(const ShipRecord& s, double v) { return mainEnginePower(s, v); }

double simplePowerStep(double maxPower)
{
    // Below 5000 tickStep always yields 500, since even 4999 / 7 rounds to 714, under its first
    // limit of 750.
    return maxPower >= 5000 ? 5000 : tickStep(TickAxis::Power, maxPower);
}

// The four figures are references: corrected values go back to the caller. The maxima are repaired
// before the figures are checked against them, and the handles are placed only after both.
void setWorkingPoint(WorkingPointState& st, ShipRecord& ship, float& displacement, float& rpm,
                     float& resistance, float& speed, int targetLeg, float legDistance)
{
    st.targetLeg = targetLeg;
    st.legDistance = legDistance;
    repairShipMaxima(ship);
    correctFigure(displacement, ship.maxDisplacement);
    correctFigure(rpm, ship.maxRpm);
    if (!std::isfinite(resistance))
        resistance = 0;
    resistance = std::clamp(resistance, -100.0f, 100.0f);
    correctFigure(speed, ship.maxSpeed);

    st.workDisplacement = displacement;
    const float s0 = getAxisScale(ship, DisplacementAxis);
    const float s1 = getAxisScale(ship, EngineSpeedAxis);
    const float s2 = getAxisScale(ship, SpeedAxis);
    auto& h = st.handles;
    h[EngineSpeedHandle].limit = 1000;
    // The start position equals the position, so the handle counts as not moved;
    // constructWorkingPoint reads the direction of a displacement drag from their difference.
    h[EngineSpeedHandle].startPos = h[EngineSpeedHandle].pos = s1 * rpm;
    h[SpeedHandle].limit = 1000;
    h[SpeedHandle].startPos = h[SpeedHandle].pos = s2 * speed;
    h[DisplacementHandle].limit = 1000;
    // Displacement runs to the left and power upwards as negative coordinates, so half the maximum
    // displacement stands at -500.
    h[DisplacementHandle].startPos = h[DisplacementHandle].pos = -st.workDisplacement * s0;
    // The power at the new speed, with the exponent slider as it stands
    // before the ship's own exponent is set below.
    h[PowerHandle].limit = -1500;
    h[PowerHandle].startPos = h[PowerHandle].pos =
        -getPowerAtSpeed(ship, st.exponentSlider, st.workDisplacement, h[SpeedHandle].pos / s2);
    // The handles stand on their tracks whatever rounding did.
    h[EngineSpeedHandle].pos = h[EngineSpeedHandle].startPos = std::clamp(h[EngineSpeedHandle].pos, 0.0f, 1000.0f);
    h[SpeedHandle].pos = h[SpeedHandle].startPos = std::clamp(h[SpeedHandle].pos, 0.0f, 1000.0f);
    h[DisplacementHandle].pos = h[DisplacementHandle].startPos = std::clamp(h[DisplacementHandle].pos, -1000.0f, 0.0f);
    h[PowerHandle].pos = h[PowerHandle].startPos = std::clamp(h[PowerHandle].pos, -1500.0f, 0.0f);
    // Slider and resistance have opposite signs: a resistance of 20 puts the slider at -20.
    // constructWorkingPoint turns the sign back for its readout.
    st.resistSlider = sliderValue(-double(resistance), -100, 100);
    // Setting the slider runs its handler: the value is the accepted one.
    st.lastResist = float(st.resistSlider);
    st.speedChangeSlider = sliderValue(ship.speedChange, -50, 50);
    st.exponentSlider = sliderValue(ship.powerExponent, 0, 100);
}

// While the floor is active the slider may only stay or rise. constructWorkingPoint switches the
// floor on while it raises the slider, and off when it is done.
bool acceptResistSlider(WorkingPointState& st, int value)
{
    if (st.lastResist > float(value) && st.resistFloorActive == 1)
        return false;
    st.lastResist = float(value);
    return true;
}

// Builds all lines from the handles and sliders, then the readouts from the lines. The loop is
// normally left in its first round; it repeats only when the resistance has to be raised to fit
// the diagram.
WorkingPointPass constructWorkingPoint(WorkingPointState& st, ShipRecord& ship, float spriteWidthUnits)
{
    repairShipMaxima(ship);
    const double s0 = getAxisScale(ship, DisplacementAxis);
    const double s1 = getAxisScale(ship, EngineSpeedAxis);
    const double s2 = getAxisScale(ship, SpeedAxis);
    const double s3 = getAxisScale(ship, PowerAxis);
    auto& h = st.handles;
    auto& g = st.guideLines;
    const double D = st.workDisplacement;
    auto P = [&](double v) { return getPowerAtSpeed(ship, st.exponentSlider, st.workDisplacement, v); };
    // A result that does not fit a Single leaves the target as it was, which is 0 in a fresh pass.
    auto set = [](float& target, double v) {
        if (finiteSingle(v))
            target = float(v);
    };

    WorkingPointPass p;
    int raises = 0;
    for (;;) {
        st.resistFloorActive = raises > 0 ? 1 : 0;
        p = WorkingPointPass{};
        p.raises = raises;
        const int R = st.resistSlider;
        auto& wl = p.workLines;
        auto& rl = p.resistLines;

        set(wl[0].x1, -D * s0);
        // The level is the engine-speed position times the share of full displacement: position
        // 800 at half displacement gives 400.
        wl[0].x2 = wl[0].x1;
        set(wl[0].y2, h[EngineSpeedHandle].pos * D * s0 / 1000);
        st.rayCornerY = wl[0].y2;

        wl[1].x1 = wl[0].x1;
        // Who moves the speed depends on the drag. A dragged speed handle, or a hidden diagram,
        // keeps its own position; a displacement drag shifts it by the speed-change slider;
        // otherwise it follows the kept ray.
        if (st.visible && !h[SpeedHandle].dragging) {
            if (!h[DisplacementHandle].dragging) {
                // The speed on the kept speed ray at the new engine-speed level.
                const double x2 = double(g[1].x2) * wl[0].y2 / g[1].y2;
                if (finiteSingle(x2)) {
                    wl[1].x2 = float(x2);
                    h[SpeedHandle].pos = float(x2);
                }
            } else {
                const float moved = h[DisplacementHandle].pos - h[DisplacementHandle].startPos;
                const float sign = moved > 0 ? 1.0f : moved < 0 ? -1.0f : 0.0f;
                // Slider 10 shifts the speed by 2 units. Displacement positions are negative, so a
                // move towards 0, meaning less displacement, raises the speed when the slider is
                // positive.
                h[SpeedHandle].pos += float(st.speedChangeSlider) / 5000.0f * 1000.0f * sign;
                wl[1].x2 = h[SpeedHandle].pos;
            }
            h[SpeedHandle].pos = std::clamp(h[SpeedHandle].pos, 0.0f, h[SpeedHandle].limit);
        } else {
            wl[1].x2 = h[SpeedHandle].pos;
        }
        wl[1].y1 = wl[1].y2 = wl[0].y2;

        const float speedPos = h[SpeedHandle].pos;
        wl[2].x1 = wl[2].x2 = speedPos;
        wl[2].y1 = wl[0].y2;
        wl[2].y2 = -P(speedPos / s2);
        wl[3].x1 = speedPos;
        wl[3].x2 = -spriteWidthUnits / 2;
        wl[3].y1 = wl[3].y2 = wl[2].y2;

        g[0] = DiagramLine{0, -1000, 0, h[EngineSpeedHandle].pos};
        // The ray through the speed point is renewed only in these cases. In between it stays
        // fixed, so that changing the engine speed moves the speed along it.
        if (!st.visible || h[SpeedHandle].dragging || h[DisplacementHandle].dragging) {
            DiagramLine ray;
            const double v = speedPos > 0 ? double(speedPos) : 0.01;
            // Height of the ray at the right edge, x = 1000. Level 400 at speed position 500 gives
            // 800 and ends there; at position 200 it gives 2000, so the ray is cut at the top at x
            // = 500.
            const double yEdge = double(wl[0].y2) * 1000 / v;
            if (yEdge > 1000) {
                set(ray.x2, 1000 / double(wl[0].y2) * speedPos);
                ray.y2 = 1000;
            } else {
                set(ray.x2, 1000 / v * speedPos);
                set(ray.y2, yEdge);
            }
            g[1] = ray;
        }

        // Without resistance the corrected lines take over the regular ones, because the power
        // handle and the fuel figure below read them in either case.
        if (R == 0) {
            rl[2].x1 = rl[2].x2 = speedPos;
            rl[2].y2 = wl[2].y2;
            rl[3].y1 = rl[3].y2 = wl[2].y2;
            break;
        }

        // Resistance: the engine-speed line tilted by R / 200 of its angle.
        p.corrected = true;
        double a = std::atan(double(h[EngineSpeedHandle].pos) / 1000) / kRadPerDegree;
        // Position 1000 is an angle of 45 degrees; slider 20 takes off 4.5 and leaves 40.5. A
        // negative slider makes the line steeper.
        a = clampAngle(a - a * R / 200);
        const double tanA = std::tan(a * kRadPerDegree);
        rl[0].x2 = -1000;
        set(rl[0].y2, 1000 * tanA);
        if (rl[0].y2 > 1000) {
            rl[0].y2 = 1000;
            set(rl[0].x2, -1000 / tanA);
        }
        const double b = clampAngle(g[1].x2 > 0 ? std::atan(double(g[1].y2) / g[1].x2) / kRadPerDegree : 90);
        const double tanB = std::tan(b * kRadPerDegree);
        // Height of the tilted line at the present displacement, which replaces the regular level.
        double yR = -double(wl[0].x2) * tanA;
        if (yR > 1000) {
            // The tilted level leaves the diagram: less resistance, one
            // small step at a time, as long as the slider has room.
            if (st.resistSlider < 100) {
                // All lines depend on the slider, so the pass starts over after each step. The
                // slider stops at 100, which bounds the loop.
                ++st.resistSlider;
                ++raises;
                st.resistFloorActive = 1;
                if (!acceptResistSlider(st, st.resistSlider))
                    st.resistSlider = int(roundHalfEven(st.lastResist));
                continue;
            }
            // With the slider at its end, the level is cut at the edge of the diagram instead.
            yR = 1000;
        }
        if (!std::isfinite(yR))
            yR = 0;
        // The corrected speed is where the speed ray meets the new level, so a lower level means
        // less speed and, through P, less power.
        double xR = yR / tanB;
        if (!finiteSingle(xR))
            xR = 0;
        p.box = {QPointF(wl[0].x2, wl[0].y2), QPointF(wl[0].x2, yR), QPointF(xR, yR), QPointF(xR, wl[0].y2)};
        p.boxGreen = a * R / 200 > 0;
        rl[1].x2 = 1000;
        set(rl[1].y2, double(wl[0].y2) * 1000 / xR);
        if (!(rl[1].y2 <= 1000)) {
            rl[1].y2 = 1000;
            rl[1].x2 = 0;
            set(rl[1].x2, xR * 1000 / wl[0].y2);
        }
        rl[2].x1 = rl[2].x2 = float(xR);
        rl[2].y1 = wl[0].y2;
        rl[2].y2 = -P(xR / s2);
        rl[3].x1 = float(xR);
        rl[3].y1 = rl[3].y2 = rl[2].y2;
        rl[3].x2 = -spriteWidthUnits / 2;
        break;
    }
    st.resistFloorActive = 0;

    // The power handle stands just above the power line (16-pixel sprite).
    auto& power = h[PowerHandle];
    power.pos = std::clamp(p.resistLines[2].y2 - markerSize / 2.0f + 10.0f, power.limit, 0.0f);

    const int R = st.resistSlider;
    p.displacement = float(D);
    p.rpm = float(h[EngineSpeedHandle].pos / s1);
    p.speed = float(h[SpeedHandle].pos / s2);
    p.resistance = -R;
    p.powerRegular = float(-p.workLines[3].y1 / s3);
    p.powerReal = R != 0 ? float(-p.resistLines[3].y1 / s3) : p.powerRegular;
    // Fuel goes by the corrected speed. Power 3000 with an sfc of 160 gives 0.48 per hour, and at
    // speed 12 that is 0.04 per mile.
    const double vR = p.resistLines[2].x1 / s2;
    const double fuel = P(vR) / s3 * ship.sfc / 1000000.0 / vR;
    // At speed 0 the division above gives no usable number; the fuel then counts as invalid and is
    // stored as 0.
    p.fuelValid = vR > 0 && finiteSingle(fuel) && fuel >= 0;
    p.fuelPerNm = p.fuelValid ? float(fuel) : 0.0f;
    st.fuelPerNm = p.fuelPerNm;

    ship.wpRpm = p.rpm;
    ship.wpResistance = float(-R);
    // The ship keeps the regular speed, not the one corrected for resistance, which is stored
    // separately.
    ship.wpSpeed = p.speed;
    ship.wpDisplacement = float(D);
    return p;
}

// Pixels per unit of speed, with a margin on both sides given as a share of the maximum. Width
// 600, maximum 20 and margin 0.1 give 600 / 24 = 25.
double simpleKx(const ShipRecord& s, const WorkingPointState& st, double width)
{
    return width / (double(s.maxSpeed) * (1 + 2 * double(st.marginX)));
}

double simpleKy(const ShipRecord& s, const WorkingPointState& st, double height)
{
    return height / (double(s.maxPower) * (1 + 2 * double(st.marginY)));
}

float simpleMarkerStart(const ShipRecord& s, const WorkingPointState& st, double width)
{
    const double kx = simpleKx(s, st, width);
    // Centres the marker on half the maximum speed; half its size is taken off because the
    // position is its left edge.
    const double x = (s.maxSpeed / 2.0 + double(s.maxSpeed) * st.marginX) * kx - markerSize / 2.0;
    return finiteSingle(x) ? float(x) : 0.0f;
}

SimpleMarker placeSimpleMarker(WorkingPointState& st, ShipRecord& ship, double width, double height)
{
    repairShipMaxima(ship);
    const double kx = simpleKx(ship, st, width);
    const double ky = simpleKy(ship, st, height);
    SimpleMarker m;
    m.top = float((1 + double(st.marginY)) * ship.maxPower * ky + 8);
    const double half = markerSize / 2.0;
    // Left edges of the marker at speed 0 and at full speed. Limiting to them keeps the speed
    // derived below between 0 and the maximum.
    const double lo = double(ship.maxSpeed) * st.marginX * kx - half;
    const double hi = (1 + double(st.marginX)) * ship.maxSpeed * kx - half;
    if (!std::isfinite(st.markerX))
        st.markerX = float(lo);
    st.markerX = float(std::clamp(double(st.markerX), lo, hi));
    m.left = st.markerX;
    // Reverses the placing: half a marker is added, the margin removed, and the pixels divided by
    // the scale.
    m.speed = (st.markerX + half - double(ship.maxSpeed) * st.marginX * kx) / kx;
    m.power = simplePower(ship, m.speed);

    // The working point stays as it was handed in; its fuel per mile is the
    // cubic law's at its speed.
    const float s1 = getAxisScale(ship, EngineSpeedAxis);
    const float s2 = getAxisScale(ship, SpeedAxis);
    ship.wpRpm = st.handles[EngineSpeedHandle].pos / s1;
    ship.wpResistance = float(-st.resistSlider);
    ship.wpSpeed = st.handles[SpeedHandle].pos / s2;
    ship.wpDisplacement = st.workDisplacement;
    // Uses the working point's speed and not the marker's, so sliding the marker does not alter
    // the fuel figure.
    const float fuel = consumptionPerMile(ship, ship.wpSpeed, false);
    st.fuelPerNm = std::isfinite(fuel) ? fuel : 0.0f;
    return m;
}

QString readoutNumber(double v, const QString& pattern)
{
    // A figure that could not be computed shows as a hyphen instead of being formatted.
    if (!std::isfinite(v))
        return QStringLiteral("-");
    return formatNumber(v, pattern);
}

}  // namespace crv
