// Whether a harbour lies at the water the flat map shows: within a quay's
// reach of the coast data's water, or by a river or canal line the map
// draws, for the harbours up the rivers and canals the coast data does not
// hold. The World Port Index puts some harbours off it (Yokohama 4 km
// inland, west of its bay); the project's other sources of a harbour's
// position are the UN/LOCODE point and the port row of a delivered approach.
#pragma once

#include "coast_water.h"
#include "river_lines.h"
#include "sea_reach.h"

#include <QString>
#include <optional>
#include <vector>

namespace mkdata {

constexpr double quayReachKm = 3;
// A large or medium harbour of the Index lies nearer to the water the map
// shows: a voyage's last leg to it crosses no more land than this.
constexpr double largeHarbourReachKm = 1;
// A large or medium harbour stands within this of the water the map draws
// at its closest scale (the coast's water or a drawn line), as near as the
// coast data's own resolution lets a quay lie: a voyage's last leg to it
// ends at the water a user sees.
constexpr double drawnWaterReachKm = 0.2;

class HarbourWater {
public:
    // The objects must outlive this one; where the sea reaches over both
    // is worked out here.
    HarbourWater(const CoastWater& coast, const RiverLines& rivers)
        : coast_(coast), rivers_(rivers), reach_(coast, rivers)
    {
    }

    const CoastWater& coast() const { return coast_; }
    const RiverLines& rivers() const { return rivers_; }
    const SeaReach& reach() const { return reach_; }

    // Within `reachKm` (quayReachKm unless given) of the coast's water or
    // riverReachKm of a drawn line.
    bool atTheWater(LonLat p, double reachKm = quayReachKm) const;
    // On the coast's water (or its shore) or within riverReachKm of a drawn
    // line: where a leg can end without crossing land.
    bool onTheWater(LonLat p) const;
    // How far the point lies from both: "4.4 km from the coast's water,
    // 1.6 km from a river or canal line", "... no river or canal line within
    // 5 km", "on the coast's water".
    QString distanceText(LonLat p) const;
    // Within drawnWaterReachKm of the coast's water or of a drawn line.
    bool byDrawnWater(LonLat p) const;
    // How far the point lies from the nearest water the map draws, the
    // coast's or a line (up to `reachKm`, else infinite).
    double kmToDrawnWater(LonLat p, double reachKm) const;
    // The point of the water the sea reaches (SeaReach) nearest to `p`
    // within `halfLon` and `halfLat` degrees east-west and north-south of
    // it: a shore of open water (taken a few metres out onto the water
    // where that lies straight on) or a drawn line the sea reaches. None
    // when no such water lies in the box.
    std::optional<LonLat> openWaterWithin(LonLat p, double halfLon, double halfLat) const;

private:
    const CoastWater& coast_;
    const RiverLines& rivers_;
    SeaReach reach_;
};

// The port row of a delivered approach (data/routes.txt).
struct ApproachPort {
    QString route;  // the approach's title
    QString name;  // the row's name: "Hamburg port limit at Tinsdal"
    LonLat at;
};

}  // namespace mkdata
