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
    // Its longitude as the run carries it, not wrapped: the start's longitude
    // plus the change taken the short way (it passes 180 on a leg across the
    // date line).
    double unwrappedLon() const;
    // Distance from the leg's start to the current point, in sm: the sum of
    // the steps, every point lying on the leg's great circle.
    double coveredSm() const { return coveredRad_ * calcSmPerRadian; }
    // Course over ground from the current point towards the end, degrees
    // clockwise from north (at the end: the course it arrived on).
    double course() const;

    // The number of steps of `step` sm for a leg of `legSm` sm and the length
    // of the last one: every step is `step` long but the last, which is the
    // rest. 0 steps for a leg of no length.
    static int64_t stepCount(double legSm, double step, double& lastStep);

private:
    sphere::Vec3 towardsEnd(sphere::Vec3 p) const;
    double courseOf(sphere::Vec3 p, sphere::Vec3 dir) const;
    bool usable_ = false;
    bool atEnd_ = false;
    sphere::Vec3 a_, b_, p_;
    sphere::Vec3 arrival_;        // the direction of travel at the end
    GeoPoint start_, end_;
    double lengthRad_ = 0;
    double coveredRad_ = 0;
    double stepRad_ = -1, stepCos_ = 1, stepSin_ = 0;   // the last step's angle and its functions
};

}  // namespace crv
