// The held-key scrolling, zooming and turning step.
#include "map/key_repeat.h"

#include "map/map_projection.h"

#include <QLocale>
#include <cmath>
#include <cstdlib>

namespace crv {

// Turns one step of a held-key series into changes written straight into the view. keyRepeatStep
// takes a negative key code as a direct step, gets the factor from keyRepeatFactor (10/6 for a
// direct step, growing with the count otherwise) and lets the bare code choose between zooming,
// moving and turning. The flat map changes through scale, offsets and central meridian, the globe
// through radius, centre and angles. Nothing is kept between steps, so the caller has to supply
// the count and act on the returned flags.
float keyRepeatFactor(int count, bool direct)
{
    if (!direct)
        return 10.f / 6.f;
    double n = std::pow(double(count), 1.5);
    // The count is passed through the locale's number text and read back with
    // a point: where the decimal separator is not a point only the whole part
    // survives.
    if (QLocale().decimalPoint() != QLatin1Char('.'))
        n = std::floor(n);
    // Count 1 gives about 0.19, count 4 about 0.39 and count 9 about 0.92.
    return float((n / 6.0 + 1.0) / 6.0);
}

namespace {

float wrapAngle(float a)
{
    // Only one turn is added or taken, so the angle passed in must lie within a turn of the range:
    // 359 + 2 gives 1.
    if (a >= 360.f)
        a -= 360.f;
    if (a < 0.f)
        a += 360.f;
    return a;
}

}  // namespace

KeyRepeatOutcome keyRepeatStep(MapView& v, const KeyRepeatInput& in)
{
    KeyRepeatOutcome out;
    const bool direct = in.scrollKey < 0;
    // Keys move the view their own way on every step; only the mouse at the
    // edge steers the view towards the pointer.
    const bool ownDirection = direct || in.keyboard;
    const int key = std::abs(in.scrollKey);
    out.scrollKey = key;
    const double w = in.size.width(), h = in.size.height();
    const int step = in.shiftHeld ? v.scrollStepAlt : roundEven(v.scrollStep * 1.2);
    const int g = in.shiftHeld ? roundEven(v.scrollStepAlt / 2.0) : v.scrollStep;
    const int globeStep = roundEven(g / 3.0);
    float factor = keyRepeatFactor(in.count, direct);
    const double px = in.pointer.x(), py = in.pointer.y();

    switch (key) {
    case MapKey::PageUp:
    case MapKey::PageDown: {
        out.zoom = true;
        out.moved = true;
        // The factor goes into a twelfth power below: 1.5 to the 12th is about 130 units of
        // radius, while an uncapped direct step would give about 129,000.
        if (factor > 0.5f)
            factor = 0.5f;
        const bool zoomIn = key == MapKey::PageUp;
        if (!in.globe) {
            double s0 = v.scale > 0 ? v.scale : 1;
            int32_t s = roundEven(zoomIn ? s0 + s0 / 12 : s0 - s0 / 12);
            if (s > in.ceiling)
                s = in.ceiling;
            if (s < 1)
                s = 1;
            v.scale = s;
            // Keeps the place in the window's middle: with width 800, offset -600 and scale 1200
            // to 1300, the offset becomes -683.
            v.offsetX = roundEven(s / s0 * (v.offsetX - w / 2) + w / 2);
            v.offsetY = roundEven(s / s0 * (v.offsetY - h / 2) + h / 2);
            if (v.offsetX > 0)
                v.offsetX = 0;
            if (v.offsetY > 0)
                v.offsetY = 0;
            // The map is 2 * scale wide and scale high. This limit comes after the one at 0 and
            // wins when the map is narrower than the window, which sets its right edge on the
            // window's.
            if (w - 2.0 * s > v.offsetX)
                v.offsetX = roundEven(w - 2.0 * s);
            if (h - double(s) > v.offsetY)
                v.offsetY = roundEven(h - double(s));
        } else {
            // Must be read before the radius changes, as this place is put back in the middle
            // afterwards.
            GeoPoint c = globeScreenToGeo(v, float(w / 2), float(h / 2));
            double dr = std::pow(double(factor) + 1.0, 12.0);
            int32_t r = roundEven(zoomIn ? v.globeRadius + dr : v.globeRadius - dr);
            if (r > in.ceiling)
                r = in.ceiling;
            if (r < 1)
                r = 1;
            v.globeRadius = r;
            if (c.lon != offMapLon) {
                ScreenPoint p = globeGeoToScreen(v, c.lon, c.lat, false);
                v.globeCenterX = roundEven(w / 2 - p.x);
                v.globeCenterY = roundEven(h / 2 - p.y);
            }
        }
        break;
    }
    case MapKey::Left:
    case MapKey::Up:
    case MapKey::Right:
    case MapKey::Down: {
        out.moved = true;
        if (!in.globe) {
            const double s = v.scale > 0 ? v.scale : 1;
            if (v.offsetX == 0) {
                // Scale spans 180 degrees, so the offset of -scale/12 makes up for 15 degrees of
                // meridian and opens room on the left. The 30 degrees, for a map that fits the
                // width and a pointer left of the middle, leave a real move of 15.
                bool far = !ownDirection && w - 2 * s >= 0 && -(px - w / 2) / w * step > 0;
                v.centralMeridian = int16_t(v.centralMeridian + (far ? 30 : 15));
                v.offsetX = roundEven(-s / 12);
            }
            if (ownDirection) {
                if (key == MapKey::Left)
                    v.offsetX += step;
                else if (key == MapKey::Up)
                    v.offsetY += step;
                else if (key == MapKey::Right)
                    v.offsetX -= step;
                else
                    v.offsetY -= step;
            } else {
                // The move grows with the pointer's distance from the middle, up to half a step at
                // the edge: step 60 at x = 0 adds 30.
                v.offsetX = roundEven(v.offsetX - (px - w / 2) / w * step);
                v.offsetY = roundEven(v.offsetY - (py - h / 2) / h * step);
            }
        } else if (ownDirection) {
            if (key == MapKey::Left)
                v.globeCenterX += globeStep;
            else if (key == MapKey::Up)
                v.globeCenterY += globeStep;
            else if (key == MapKey::Right)
                v.globeCenterX -= globeStep;
            else
                v.globeCenterY -= globeStep;
        } else {
            v.globeCenterX = roundEven(v.globeCenterX - (px - w / 2) / w * step);
            v.globeCenterY = roundEven(v.globeCenterY - (py - h / 2) / h * step);
        }
        break;
    }
    case MapKey::TurnYPlus:
        v.globeAngleY = wrapAngle(v.globeAngleY + factor);
        out.moved = out.globeTurned = true;
        break;
    case MapKey::TurnYMinus:
        v.globeAngleY = wrapAngle(v.globeAngleY - factor);
        out.moved = out.globeTurned = true;
        break;
    case MapKey::TurnXPlus:
        v.globeAngleX = wrapAngle(v.globeAngleX + factor);
        out.moved = out.globeTurned = true;
        break;
    case MapKey::TurnXMinus:
        v.globeAngleX = wrapAngle(v.globeAngleX - factor);
        out.moved = out.globeTurned = true;
        break;
    case MapKey::TurnZPlus:
        v.globeAngleZ = wrapAngle(v.globeAngleZ + factor);
        out.moved = out.globeTurned = true;
        break;
    case MapKey::TurnZMinus:
        v.globeAngleZ = wrapAngle(v.globeAngleZ - factor);
        out.moved = out.globeTurned = true;
        break;
    default:
        break;
    }
    return out;
}

}  // namespace crv
