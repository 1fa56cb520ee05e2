// Stepping along one leg of a trip on the program's sphere: each step goes
// the given number of sea miles along the great circle aimed from the point
// just reached at the leg's end, and the last step lands on the end itself,
// so a leg always ends on its end waypoint whatever the step.
#pragma once

#include "core/geo/geo_point.h"
#include "core/geo/sphere_vector.h"

#include <cstdint>

namespace crv {

// Kilometres per degree of arc and per sea mile on the program's sphere.
constexpr double calcKmPerDegree = 111.19878382220553;
constexpr double calcKmPerSm = 1.852;
// Sea miles per radian of arc.
constexpr double calcSmPerRadian = calcKmPerDegree * 180.0 / 3.14159265358979323846 / calcKmPerSm;

class LegStepper {
public:
    // A leg from `start` to `end` (west-positive degrees). An end on the
    // start is moved 0.0001 degree west and north, so the leg has a length.
    // Positions that are no numbers give a leg of length 0.
    void reset(GeoPoint start, GeoPoint end);

    bool usable() const { return usable_; }
    GeoPoint end() const { return end_; }
    double lengthSm() const { return lengthRad_ * calcSmPerRadian; }
    double lengthKm() const { return lengthSm() * calcKmPerSm; }

    // Goes `sm` sea miles on towards the end (at most to the end); `last`
    // lands on the end. True when the point reached is the end.
    bool advance(double sm, bool last);

    // The current point, longitude within -180..180.
    GeoPoint position() const;
    // Its longitude as the run carries it, not wrapped (it passes 180 on a
    // leg across the date line the short way).
    double unwrappedLon() const { return lonUnwrapped_; }
    double lat() const;
    // Distance from the leg's start to the current point, in sm.
    double coveredSm() const;
    // Course over ground from the current point towards the end, degrees
    // clockwise from north (at the end: the course it arrived on).
    double course() const { return course_; }

    // The number of steps of `step` sm for a leg of `legSm` sm and the length
    // of the last one: every step is `step` long but the last, which is the
    // rest. 0 steps for a leg of no length.
    static int64_t stepCount(double legSm, double step, double& lastStep);

private:
    sphere::Vec3 towardsEnd(sphere::Vec3 p) const;
    void updateCourse(sphere::Vec3 dir);
    bool usable_ = false;
    sphere::Vec3 a_, b_, p_;
    GeoPoint end_;
    double lengthRad_ = 0;
    double lonUnwrapped_ = 0;
    double course_ = 0;
};

}  // namespace crv
