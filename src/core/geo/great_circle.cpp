// Great-circle distance and track points on the program's sphere.
#include "core/geo/great_circle.h"

#include "core/geo/sphere_vector.h"

#include <algorithm>
#include <cmath>

namespace crv {

using namespace sphere;

namespace {

// The distance converts radians with these literals...
constexpr double distRadPerDeg = 0.017453292519943278;
constexpr double distKmPerDeg = 111.19878382220553;
// ...and the track with these; they differ only in their last digits.
constexpr double trackRadPerDeg = 0.0174532925199433;
constexpr double trackKmPerDeg = 111.198783822206;
constexpr double kmPerSm = 1.852;

// One step of the track: one arc minute, in radians.
constexpr double stepAngle = degToRad / 60.0;

bool finite(float a, float b, float c, float d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Central angle in radians between two positions (0 for identical positions,
// pi for antipodal ones); NaN for non-finite input.
double centralAngle(float lon1, float lat1, float lon2, float lat2)
{
    if (!finite(lon1, lat1, lon2, lat2))
        return std::nan("");
    // The angle from the cross and dot products rather than the arc cosine of
    // the dot product alone: exact 0 for identical positions, exact pi for
    // antipodal ones and no loss of precision for short legs.
    return angleBetween(toVector(lon1, lat1), toVector(lon2, lat2));
}

// Sea miles of a central angle, as every distance converts it.
float seaMilesOfAngle(double angle) { return static_cast<float>(angle / distRadPerDeg * distKmPerDeg / kmPerSm); }

}  // namespace

double seaMilesPerRadian() { return 1.0 / distRadPerDeg * distKmPerDeg / kmPerSm; }

float getDistance(float lon1, float lat1, float lon2, float lat2)
{
    const double a = centralAngle(lon1, lat1, lon2, lat2);
    if (!std::isfinite(a))
        return 0.0f;
    return seaMilesOfAngle(a);
}

float DistanceWalk::to(float lon, float lat)
{
    const bool usable = std::isfinite(lon) && std::isfinite(lat);
    float d = 0;
    const Vec3 v = usable ? toVector(lon, lat) : Vec3{};
    if (usable && have_)
        d = seaMilesOfAngle(angleBetween({x_, y_, z_}, v));
    x_ = v.x;
    y_ = v.y;
    z_ = v.z;
    have_ = usable;
    return d;
}

int keepEveryStep(float dsm)
{
    if (dsm == everyArcMinute)
        return 1;
    if (!(dsm >= 0.001f))  // also NaN
        dsm = 0.01f;
    const float tenfold = dsm * 10.0f;
    // Halves round to even; a density below 0.05 would give 0 and keeps every
    // step instead.
    const double k = std::nearbyint(std::min(static_cast<double>(tenfold), 1.0e6));
    return std::max(1, static_cast<int>(k));
}

Track computeTrack(float lon1, float lat1, float lon2, float lat2, float dsm)
{
    Track track;
    const GeoPoint start{lon1, lat1};
    const GeoPoint end{lon2, lat2};
    track.points.push_back(start);

    // Legs shorter than 0.2 degree each way are drawn as one straight piece.
    if (dsm != everyArcMinute && std::fabs(lon1 - lon2) < 0.2f && std::fabs(lat1 - lat2) < 0.2f) {
        track.points.push_back(end);
        return track;
    }
    if (!finite(lon1, lat1, lon2, lat2)) {
        track.points.push_back(end);
        return track;
    }
    const int k = keepEveryStep(dsm);

    const Vec3 a = toVector(lon1, lat1);
    const Vec3 b = toVector(lon2, lat2);
    const double d = angleBetween(a, b);

    // Steps of one arc minute; the last covers the rest of the leg length in sm,
    // which counts 60.0425 to the degree, so the steps reach a little beyond
    // the end. The stepping ends with the first step that reaches the end.
    const double lengthSm = d / trackRadPerDeg * trackKmPerDeg / kmPerSm;
    int n = static_cast<int>(std::floor(lengthSm));
    if (lengthSm > n)
        ++n;
    track.steps = n;
    if (n == 0) {
        track.points.push_back(end);
        return track;
    }
    const double arcMinutes = d / stepAngle;
    const int lastStep = std::clamp(static_cast<int>(std::ceil(arcMinutes - 1e-9)), 1, n);

    // The direction of travel at the start. For antipodal positions every
    // great circle joins them; the track then leaves to the north.
    Vec3 w = b - dot(a, b) * a;
    double wn = norm(w);
    if (wn < 1e-12) {
        w = northAt(lon1, lat1);
        wn = norm(w);
    }
    const Vec3 dir = (1.0 / wn) * w;

    // Every k-th step is kept; the end takes the place of the last kept one.
    const int kept = lastStep / k;
    for (int j = 1; j < kept; ++j) {
        const double t = j * k * stepAngle;
        track.points.push_back(toGeoPoint(std::cos(t) * a + std::sin(t) * dir));
    }
    track.points.push_back(end);
    return track;
}

}  // namespace crv
