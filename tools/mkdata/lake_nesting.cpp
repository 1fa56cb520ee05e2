// The polygon that holds another, found through a grid of whole degrees:
// each polygon of the level above is listed in the cells its box covers,
// and the inner polygon's first point is tested against the rings listed
// in its cell. The shore data never let two levels' shores touch, so any
// point of the inner ring lies inside its holder.
#include "lake_nesting.h"

#include "tiling.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace mkdata {

namespace {

struct HolderBox {
    double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
};

HolderBox boxOfRing(const std::vector<LonLat>& ring)
{
    HolderBox b;
    for (const LonLat& p : ring) {
        b.west = std::min(b.west, p.lon);
        b.east = std::max(b.east, p.lon);
        b.south = std::min(b.south, p.lat);
        b.north = std::max(b.north, p.lat);
    }
    return b;
}

// A ring's longitudes are continuous and may run past 180 degrees, so a
// point is looked up a turn either way as well.
constexpr double turnShifts[] = {0.0, 360.0, -360.0};

}  // namespace

std::vector<int> enclosingPolygons(const std::vector<ShorePolygon>& polygons, int level)
{
    std::vector<int> out(polygons.size(), -1);
    std::vector<HolderBox> boxes(polygons.size());
    std::map<std::pair<int, int>, std::vector<size_t>> grid;
    for (size_t i = 0; i < polygons.size(); ++i) {
        if (polygons[i].level != level - 1 || polygons[i].ring.empty())
            continue;
        const HolderBox b = boxes[i] = boxOfRing(polygons[i].ring);
        for (int x = int(std::floor(b.west)); x <= int(std::floor(b.east)); ++x)
            for (int y = int(std::floor(b.south)); y <= int(std::floor(b.north)); ++y)
                grid[{x, y}].push_back(i);
    }
    for (size_t i = 0; i < polygons.size(); ++i) {
        if (polygons[i].level != level || polygons[i].ring.empty())
            continue;
        const LonLat p = polygons[i].ring.front();
        for (double shift : turnShifts) {
            const double lon = p.lon + shift;
            const auto cell = grid.find({int(std::floor(lon)), int(std::floor(p.lat))});
            if (cell == grid.end())
                continue;
            for (size_t h : cell->second) {
                const HolderBox& b = boxes[h];
                if (lon >= b.west && lon <= b.east && p.lat >= b.south && p.lat <= b.north &&
                    insideRing(polygons[h].ring, lon, p.lat)) {
                    out[i] = int(h);
                    break;
                }
            }
            if (out[i] >= 0)
                break;
        }
    }
    return out;
}

}  // namespace mkdata
