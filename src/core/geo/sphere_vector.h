// Unit vectors on the sphere: the small vector arithmetic behind the track
// and the distance circle. Positions go in and out as west-positive degrees;
// inside, the frame is right-handed with x towards (0 N, 0 E), z to the north
// pole and longitudes east-positive.
#pragma once

#include "core/geo/geo_point.h"

#include <cmath>
#include <numbers>

namespace crv::sphere {

constexpr double degToRad = std::numbers::pi / 180.0;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(Vec3 a) { return std::sqrt(dot(a, a)); }

// The unit vector of a position (west-positive longitude).
inline Vec3 toVector(double lonWest, double lat)
{
    const double lam = -lonWest * degToRad;
    const double phi = lat * degToRad;
    return {std::cos(phi) * std::cos(lam), std::cos(phi) * std::sin(lam), std::sin(phi)};
}

// Longitude (west-positive, above -180 up to 180) of a vector.
inline double lonWestOf(Vec3 v)
{
    double lon = -std::atan2(v.y, v.x) / degToRad;
    if (lon <= -180.0)
        lon += 360.0;
    if (lon > 180.0)
        lon -= 360.0;
    return lon == 0.0 ? 0.0 : lon;  // no negative zero
}

inline double latOf(Vec3 v) { return std::atan2(v.z, std::hypot(v.x, v.y)) / degToRad; }

inline GeoPoint toGeoPoint(Vec3 v)
{
    return {static_cast<float>(lonWestOf(v)), static_cast<float>(latOf(v))};
}

// The local north and east unit vectors at a position. At a pole they follow
// the position's meridian, so they are defined there too.
inline Vec3 northAt(double lonWest, double lat)
{
    const double lam = -lonWest * degToRad;
    const double phi = lat * degToRad;
    return {-std::sin(phi) * std::cos(lam), -std::sin(phi) * std::sin(lam), std::cos(phi)};
}

inline Vec3 eastAt(double lonWest)
{
    const double lam = -lonWest * degToRad;
    return {-std::sin(lam), std::cos(lam), 0.0};
}

// The angle in radians between two unit vectors, well conditioned for small
// and for nearly antipodal angles.
inline double angleBetween(Vec3 a, Vec3 b) { return std::atan2(norm(cross(a, b)), dot(a, b)); }

}  // namespace crv::sphere
