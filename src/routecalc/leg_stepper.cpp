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
    start_ = start;
    end_ = end;
    usable_ = std::isfinite(start.lon) && std::isfinite(start.lat) && std::isfinite(end.lon) && std::isfinite(end.lat);
    a_ = toVector(usable_ ? start.lon : 0, usable_ ? start.lat : 0);
    b_ = toVector(usable_ ? end.lon : 0, usable_ ? end.lat : 0);
    p_ = a_;
    lengthRad_ = usable_ ? angleBetween(a_, b_) : 0.0;
    coveredRad_ = 0;
    atEnd_ = !usable_;
    arrival_ = towardsEnd(a_);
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

double LegStepper::courseOf(Vec3 p, Vec3 dir) const
{
    const double lat = latOf(p);
    const double lon = lonWestOf(p);
    const double c = std::atan2(dot(dir, eastAt(lon)), dot(dir, northAt(lon, lat))) / degToRad;
    return c < 0 ? c + 360.0 : c;
}

double LegStepper::course() const
{
    if (!usable_)
        return 0;
    return atEnd_ ? courseOf(p_, arrival_) : courseOf(p_, towardsEnd(p_));
}

bool LegStepper::advance(double sm, bool last)
{
    if (!usable_ || atEnd_)
        return true;
    const double ang = sm / calcSmPerRadian;
    const double remaining = lengthRad_ - coveredRad_;
    const Vec3 dir = towardsEnd(p_);
    if (last || !(ang < remaining)) {
        // The direction of travel carried to the end point.
        arrival_ = normalised(dir - dot(dir, b_) * b_);
        if (norm(arrival_) == 0)
            arrival_ = dir;
        p_ = b_;
        coveredRad_ = lengthRad_;
        atEnd_ = true;
        return true;
    }
    if (ang != stepRad_) {
        stepRad_ = ang;
        stepCos_ = std::cos(ang);
        stepSin_ = std::sin(ang);
    }
    p_ = normalised(stepCos_ * p_ + stepSin_ * dir);
    coveredRad_ += ang;
    return false;
}

GeoPoint LegStepper::position() const
{
    if (atEnd_ && usable_)
        return end_;
    if (!usable_)
        return start_;
    return toGeoPoint(p_);
}

double LegStepper::unwrappedLon() const
{
    const GeoPoint p = position();
    double d = double(p.lon) - double(start_.lon);
    if (!std::isfinite(d))
        return p.lon;
    d = std::remainder(d, 360.0);
    return double(start_.lon) + d;
}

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
