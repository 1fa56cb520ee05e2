// Joins the binned shoreline segments end to end into whole closed polygons.
#pragma once

#include "gshhg_bins.h"

#include <QStringList>
#include <vector>

namespace mkdata {

struct ShorePolygon {
    int level = 0;  // 1 land, 2 lake, 3 island in a lake, 4 pond in such an island
    std::vector<LonLat> ring;  // continuous longitudes; not repeating its first point
    bool aroundPole = false;  // closed over the south pole (Antarctica)
};

// Levels 1 to 4; Antarctica by its ice front. Segments that do not close
// are reported in `warnings` and left out.
std::vector<ShorePolygon> assembleShorelines(const BinnedFile& file, QStringList& warnings);

}  // namespace mkdata
