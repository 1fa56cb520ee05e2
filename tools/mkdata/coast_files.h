// The outline files: land (wclR + wcl5ex), inner waters (wlR + wl5ex) and the
// two globe coast lists (wclsph3 tiled, wcl thinned and untiled).
#pragma once

#include "shorelines.h"

#include <QString>
#include <vector>

namespace mkdata {

struct CoastStats {
    int landRecords = 0, landParts = 0, landPoints = 0;
    int lakeRecords = 0, lakeParts = 0, lakePoints = 0;
    int globeSlowPoints = 0, globeFastPoints = 0;
};

// Area of a ring in square kilometres (small rings; the sphere's scale at
// the ring's first latitude).
double areaKm2(const std::vector<LonLat>& ring);

// Whether the flat map's outlines hold the polygon: islets and ponds under
// half a square kilometre are left out.
bool onFlatMap(const ShorePolygon& polygon);

// A lake's shore as the flat map holds it: a point every 0.025 degree.
std::vector<LonLat> flatLakeRing(const std::vector<LonLat>& ring);

// The flat map's outlines come from `flat`, the globe's lists from `globe`
// (a coarser resolution keeps the slow globe within its 560001 points).
// The lakes of `flat` that `drawnAtEveryScale` marks (by number; way_lakes.h)
// get their shore points close enough for the map to draw them at every
// scale.
CoastStats writeCoastFiles(const std::vector<ShorePolygon>& flat, const std::vector<ShorePolygon>& globe,
                           const QString& outDir, const std::vector<bool>& drawnAtEveryScale = {});

}  // namespace mkdata
