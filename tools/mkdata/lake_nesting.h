// Which polygon of the shore data holds another. The levels nest: a lake
// lies on land, an island in a lake, a pond on such an island, each
// polygon inside exactly one polygon of the level above it.
#pragma once

#include "shorelines.h"

#include <vector>

namespace mkdata {

// For each polygon of `level`, the index (into `polygons`) of the polygon
// of the level above that holds it; -1 for polygons of other levels and
// where none of them does.
std::vector<int> enclosingPolygons(const std::vector<ShorePolygon>& polygons, int level);

}  // namespace mkdata
