// Stepping along one leg on the program's sphere.
#include "routecalc/leg_stepper.h"

#include <cmath>

namespace crv {

using namespace sphere;

namespace {

Vec3 normalised(Vec3 v)
{
    const double n = norm(v);
    return n > 0 ? (1.0 / n) * v : v;
}

}  // namespace

void LegStepper::reset(GeoPoint start, GeoPoint end)
{
    if (start.lon == end.lon && start.lat == end.lat) {
        end.lon += 0.0001f;
        end.lat += 0.0001f;
    }
    end_ = end;
    usable_ = std::isfinite(start.lon) && std::isfinite(start.lat) && std::isfinite(end.lon) && std::isfinite(end.lat);
    a_ = toVector(usable_ ? start.lon : 0, usable_ ? start.lat : 0);
    b_ = toVector(usable_ ? end.lon : 0, usable_ ? end.lat : 0);
    p_ = a_;
    lengthRad_ = usable_ ? angleBetween(a_, b_) : 0.0;
    lonUnwrapped_ = usable_ ? start.lon : 0;
    course_ = 0;
    if (usable_)
        updateCourse(towardsEnd(p_));
}

Vec3 LegStepper::towardsEnd(Vec3 p) const
{
    // The great circle through p and the end; at the antipode of the end
    // every circle leads there: take the meridian (north, east at a pole).
    Vec3 t = b_ - dot(p, b_) * p;
    if (norm(t) < 1e-12) {
        const double lat = latOf(p);
        const double lon = lonWestOf(p);
        t = std::fabs(lat) > 89.9999999 ? eastAt(lon) : northAt(lon, lat);
        t = t - dot(p, t) * p;
    }
    return normalised(t);
}

void LegStepper::updateCourse(Vec3 dir)
{
    const double lat = latOf(p_);
    const double lon = lonWestOf(p_);
    const double c = std::atan2(dot(dir, eastAt(lon)), dot(dir, northAt(lon, lat))) / degToRad;
    course_ = c < 0 ? c + 360.0 : c;
}

bool LegStepper::advance(double sm, bool last)
{
    if (!usable_)
        return true;
    const double ang = sm / calcSmPerRadian;
    const double remaining = angleBetween(p_, b_);
    const Vec3 dir = towardsEnd(p_);
    Vec3 next;
    bool atEnd = last || !(ang < remaining);
    if (atEnd)
        next = b_;
    else
        next = normalised(std::cos(ang) * p_ + std::sin(ang) * dir);
    // The longitude as carried along: the change of the wrapped longitude,
    // taken the short way, added to the previous one.
    double d = lonWestOf(next) - lonWestOf(p_);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    lonUnwrapped_ += d;
    if (atEnd) {
        // The course it arrived on: from the point before towards the end.
        p_ = next;
        const Vec3 back = normalised(dir - dot(dir, p_) * p_);
        if (norm(back) > 0)
            updateCourse(back);
        // The end exactly as given (no drift of the conversion).
        lonUnwrapped_ = end_.lon + 360.0 * std::round((lonUnwrapped_ - end_.lon) / 360.0);
    } else {
        p_ = next;
        updateCourse(towardsEnd(p_));
    }
    return atEnd;
}

GeoPoint LegStepper::position() const
{
    if (p_.x == b_.x && p_.y == b_.y && p_.z == b_.z && usable_)
        return end_;
    return toGeoPoint(p_);
}

double LegStepper::lat() const { return position().lat; }

double LegStepper::coveredSm() const { return angleBetween(a_, p_) * calcSmPerRadian; }

int64_t LegStepper::stepCount(double legSm, double step, double& lastStep)
{
    lastStep = 0;
    if (!(legSm > 0) || !(step > 0))
        return 0;
    const double q = legSm / step;
    int64_t n = int64_t(std::floor(q));
    lastStep = step;
    if (float(n) < float(q)) {
        lastStep = legSm - step * double(n);
        ++n;
    } else if (n > 0 && legSm - step * double(n) > 0) {
        // The quotient is whole as a Single but not quite: the last step
        // takes the bit that is left as well.
        lastStep = step + (legSm - step * double(n));
    }
    if (n == 0) {
        n = 1;
        lastStep = legSm;
    }
    return n;
}

}  // namespace crv
