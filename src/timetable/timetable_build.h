// The timetable built from the trip: one record per port with the leg
// distances, the speeds of each leg as a whole and on its river and sea
// parts, the date-line crossing, the main-engine fuel of each leg and the
// template's values. Times stay empty; the leg wizard computes them.
#pragma once

#include "core/geo/geo_point.h"
#include "core/module1.h"
#include "core/settings_records.h"

#include <vector>

namespace crv {

// What one build reads.
struct TimetableBuildInput {
    const std::vector<TripWaypoint>* waypoints = nullptr;   // 1..count used
    int count = 0;
    float speedFactor = 1;       // trip speed unit to kn
    float fuelFactor = 1;        // trip fuel unit to t (with the trip's density)
    bool fuelPreCalculation = false;
    const ScheduleLeg* defaults = nullptr;            // the template, applied when its switch is 1
    const std::vector<GeoPoint>* dateLine = nullptr;  // west-positive, north to south
};

// The records 1..ports (element 0 unused) of the trip's ports in trip order;
// warning and dead points take no part. Mean, river and sea speeds are
// time-additive (distance over the sum of each stretch's length by its
// speed; stretches before the first speed of a leg go with the speed in
// effect at its port). Fewer than two ports: an empty list.
std::vector<ScheduleLeg> buildTimetableLegs(const TimetableBuildInput& in);

// The build command on the shared trip and timetable: its messages, the
// first waypoint made a port, the factors from the trip's units, the legs
// and timetableHeader.count. False (the timetable's legs left to the
// caller) when the trip is unsuitable or the user stops at a warning.
bool buildTimetable();

}  // namespace crv
