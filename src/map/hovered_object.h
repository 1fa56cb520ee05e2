// The object under the map pointer: what it is (a place of the database or
// of the fixed list, a waypoint, a fuel marker, a geographic name) and where
// it stands in its collection. The pointer tracking writes it at every move;
// clicks, keys, measuring and the info window read it.
#pragma once

#include <cstdint>

namespace crv {

// The kinds of hovered objects.
enum HoverKind : int16_t {
    HoverNothing = 0,
    HoverDatabasePlace = 1,  // index into dbPlaces, from 1
    HoverListPlace = 2,      // index into listPlaces, from 1, stored negated
    HoverWaypoint = 3,       // waypoint index, from 1
    HoverFuelStock = 4,      // the fuel-stock marker, index 0
    HoverFuelOut = 5,        // the fuel-out marker, index 0
    HoverGeoName = 8,        // index into the geographic names, from 0
};

struct HoveredObject {
    int32_t index = 0;
    int16_t kind = HoverNothing;

    bool isPlace() const { return index != 0 && (kind == HoverDatabasePlace || kind == HoverListPlace); }
    friend bool operator==(const HoveredObject&, const HoveredObject&) = default;
};

}  // namespace crv
