// The relief file: 288 records, one per 15-degree cell, each with six bands
// of sea-floor dots from deep (band 0, darkest) to shallow (band 5, palest),
// as a nautical chart shades its depths:
//   band 0  deeper than 6000 m   trenches and the deepest basins
//   band 1  4000 to 6000 m       abyssal plains
//   band 2  2000 to 4000 m       lower slope and rise
//   band 3  1000 to 2000 m       continental slope
//   band 4   200 to 1000 m       upper slope
//   band 5     0 to  200 m       continental shelf
// Dots lie on ETOPO5's own grid of 1/12 degree. That spacing fits the
// map's dot sizes: from scale 2100 to 5999 the map draws every dot 3 pixels
// wide, and 1/12 degree is at most 2.8 pixels there; from 6000 on the dots
// grow to 4 and 5 pixels while the spacing stays below that, so the bands
// always close into fields. At the smallest scales the renderer takes only
// every second to sixth dot of a band, so the dots of a band are stored in a
// fixed shuffled order: every n-th of them is then an even sprinkling over
// the band's area (in grid order they would fall into the same columns and
// draw stripes).
// The renderer never draws record 0; it holds the cell with the fewest sea
// dots, one in the interior of Antarctica.
#include "relief_file.h"

#include "map/map_records.h"
#include "output.h"
#include "tiling.h"

#include <netcdf.h>
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace mkdata {

namespace {

constexpr double Step = 1.0 / 12;

int bandOf(float depth)
{
    if (!(depth < 0))
        return -1;
    if (depth < -6000)
        return 0;
    if (depth < -4000)
        return 1;
    if (depth < -2000)
        return 2;
    if (depth < -1000)
        return 3;
    if (depth < -200)
        return 4;
    return 5;
}

struct Grid {
    std::vector<double> x, y;
    std::vector<float> z;
    float at(double lonE, double lat) const
    {
        // Nearest sample; x is periodic, both axes evenly spaced.
        const double dx = (x.back() - x.front()) / double(x.size() - 1);
        const double dy = (y.back() - y.front()) / double(y.size() - 1);
        double lx = lonE - x.front();
        lx -= 360.0 * std::floor(lx / 360.0);
        long ix = std::lround(lx / dx) % long(x.size());
        long iy = std::lround((lat - y.front()) / dy);
        iy = std::clamp(iy, 0L, long(y.size()) - 1);
        return z[size_t(iy) * x.size() + size_t(ix)];
    }
};

Grid readGrid(const QString& path)
{
    int id = -1;
    auto check = [&](int s, const char* what) {
        if (s != NC_NOERR)
            throw std::runtime_error(path.toStdString() + ": " + what + ": " + nc_strerror(s));
    };
    check(nc_open(path.toLocal8Bit().constData(), NC_NOWRITE, &id), "open");
    Grid g;
    try {
        int vx, vy, vz, dim;
        size_t nx, ny;
        check(nc_inq_varid(id, "ETOPO05_X", &vx), "ETOPO05_X");
        check(nc_inq_varid(id, "ETOPO05_Y", &vy), "ETOPO05_Y");
        check(nc_inq_varid(id, "ROSE", &vz), "ROSE");
        check(nc_inq_vardimid(id, vx, &dim), "x dim");
        check(nc_inq_dimlen(id, dim, &nx), "x len");
        check(nc_inq_vardimid(id, vy, &dim), "y dim");
        check(nc_inq_dimlen(id, dim, &ny), "y len");
        g.x.resize(nx);
        g.y.resize(ny);
        g.z.resize(nx * ny);
        check(nc_get_var_double(id, vx, g.x.data()), "x");
        check(nc_get_var_double(id, vy, g.y.data()), "y");
        check(nc_get_var_float(id, vz, g.z.data()), "ROSE");
    } catch (...) {
        nc_close(id);
        throw;
    }
    nc_close(id);
    if (g.x.size() < 2 || g.y.size() < 2)
        throw std::runtime_error(path.toStdString() + ": grid too small");
    return g;
}

// Shuffles in place with a fixed seed (64-bit linear congruential steps), so
// the same grid always gives the same file.
void shuffleFixed(std::vector<crv::GeoPoint>& v, uint64_t seed)
{
    uint64_t state = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    for (size_t i = v.size(); i > 1; --i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const size_t j = size_t((state >> 33) % i);
        std::swap(v[i - 1], v[j]);
    }
}

}  // namespace

ReliefStats writeReliefFile(const QString& etopoPath, const QString& outDir)
{
    const Grid grid = readGrid(etopoPath);
    const int cells = CellRows * CellCols;
    std::vector<crv::ReliefRecord> byCell(static_cast<size_t>(cells));
    std::vector<int> seaDots(static_cast<size_t>(cells), 0);
    const int n = int(CellSize / Step);
    for (int cell = 0; cell < cells; ++cell) {
        crv::ReliefRecord& rec = byCell[size_t(cell)];
        const double w = cellWest(cell), north = cellNorth(cell);
        rec.lon1 = int32_t(-w);
        rec.lat1 = int32_t(north);
        rec.lon2 = int32_t(-(w + CellSize));
        rec.lat2 = int32_t(north - CellSize);
        std::vector<std::vector<crv::GeoPoint>> bands(6);
        for (int r = 0; r < n; ++r) {
            const double lat = north - (r + 0.5) * Step;
            for (int c = 0; c < n; ++c) {
                const double lon = w + (c + 0.5) * Step;
                int b = bandOf(grid.at(lon, lat));
                if (b < 0)
                    continue;
                bands[size_t(b)].push_back({float(-lon), float(lat)});
                ++seaDots[size_t(cell)];
            }
        }
        for (int b = 0; b < 6; ++b) {
            crv::StoredPointList& list = rec.bands[size_t(b)];
            if (bands[size_t(b)].empty()) {
                list.count = -1;
                list.points.dimensioned = false;
                continue;
            }
            shuffleFixed(bands[size_t(b)], uint64_t(cell) * 8 + uint64_t(b));
            list.count = int32_t(bands[size_t(b)].size());
            list.points.items.push_back({0, 0});  // index 0 is never drawn
            list.points.items.insert(list.points.items.end(), bands[size_t(b)].begin(), bands[size_t(b)].end());
        }
    }
    ReliefStats st;
    // The hidden cell: the first with the fewest sea dots.
    for (int cell = 0; cell < cells; ++cell)
        if (seaDots[size_t(cell)] < seaDots[size_t(st.hiddenCell)])
            st.hiddenCell = cell;
    std::vector<crv::ReliefRecord> records;
    records.push_back(byCell[size_t(st.hiddenCell)]);
    for (int cell = 0; cell < cells; ++cell)
        if (cell != st.hiddenCell)
            records.push_back(byCell[size_t(cell)]);
    for (size_t i = 1; i < records.size(); ++i)
        for (int b = 0; b < 6; ++b) {
            int c = std::max(0, records[i].bands[size_t(b)].count);
            st.bandPoints[b] += c;
            st.points += c;
        }
    crv::RecordWriter wr;
    crv::writeRelief(wr, records);
    writeOutputFile(outDir, "wrc5ex", wr.data());
    return st;
}

}  // namespace mkdata
