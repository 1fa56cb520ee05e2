// Waypoints that lie close together, as a voyage from the North Sea to
// Singapore has them: the Dover Strait, the Suez Canal's northern end and
// the western approach to Singapore (longitudes west-positive). Their names
// are long beside their distances, so on a map of a whole passage they
// crowd each other.
#pragma once

#include "core/module1.h"
#include "core/trip_legs.h"

#include <QString>
#include <vector>

namespace crvtest {

struct PassagePoint {
    const char* name;
    float lon, lat;
    int16_t kind;
};

inline const std::vector<PassagePoint>& crowdedPassages()
{
    static const std::vector<PassagePoint> points{
        {"Off Beachy Head", -0.4f, 50.6f, 0},
        {"Off Dungeness", -1.05f, 50.75f, 0},
        {"Varne", -1.37f, 50.93f, 0},
        {"Off Cap Gris-Nez", -1.5f, 51.0f, 0},
        {"Sandettie", -1.8f, 51.16f, 0},
        {"Off Dunkerque", -2.1f, 51.3f, 0},
        {"West Hinder", -2.4f, 51.4f, 0},
        {"North Hinder", -2.6f, 51.65f, 0},
        {"Port Said fairway", -32.35f, 31.35f, 0},
        {"Port Said entrance", -32.315f, 31.275f, 5},
        {"Port Said", -32.31f, 31.25f, 5},
        {"Ras el Ish", -32.31f, 31.1f, 5},
        {"El Qantara", -32.315f, 30.85f, 5},
        {"Ballah", -32.345f, 30.72f, 5},
        {"Malacca Strait", -103.15f, 1.35f, 0},
        {"Off Tanjung Piai", -103.45f, 1.18f, 0},
        {"Phillip Channel west", -103.6f, 1.14f, 0},
        {"Off Raffles lighthouse", -103.74f, 1.15f, 0},
        {"South of Kusu Island", -103.87f, 1.2f, 0},
        {"Eastern anchorage", -103.87f, 1.24f, 5},
        {"Singapore", -103.84f, 1.26f, 1},
    };
    return points;
}

// Makes the passages the open trip, with its legs.
inline void openCrowdedTrip(const QString& title)
{
    const auto& points = crowdedPassages();
    crv::tripWaypoints.assign(points.size() + 1, crv::TripWaypoint{});
    for (size_t i = 0; i < points.size(); ++i) {
        crv::TripWaypoint& w = crv::tripWaypoints[i + 1];
        w.name = QString::fromLatin1(points[i].name);
        w.lon = points[i].lon;
        w.lat = points[i].lat;
        w.kind = points[i].kind;
    }
    crv::tripHeader.count = int16_t(points.size());
    crv::tripHeader.title = title;
    crv::rebuildTripLegs();
}

}  // namespace crvtest
