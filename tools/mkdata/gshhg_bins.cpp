// Decoding of the binned GSHHG files. Each bin holds segments whose points
// are 16-bit offsets (0..65535 over the bin's size) from the bin's south-west
// corner; bins are numbered row by row from the north-west.
#include "gshhg_bins.h"

#include <netcdf.h>
#include <stdexcept>
#include <string>

namespace mkdata {

namespace {

// Reads a binned netCDF file and flattens it into one list of segments with points in degrees. A
// small handle owns the open file, and its helpers fetch whole variables by name, turning a
// library error into an exception that carries the path. The reader loads the arrays first, then
// walks the bins, following each bin's index to its segments and each segment's index to its
// points.
struct NcFile {
    int id = -1;
    QString path;
    explicit NcFile(const QString& p) : path(p)
    {
        check(nc_open(p.toLocal8Bit().constData(), NC_NOWRITE, &id), "open");
    }
    ~NcFile()
    {
        if (id >= 0)
            nc_close(id);
    }
    void check(int status, const char* what) const
    {
        if (status != NC_NOERR)
            throw std::runtime_error(path.toStdString() + ": " + what + ": " + nc_strerror(status));
    }
    // Has room for a single dimension id, so it suits one-dimensional variables only.
    size_t length(const char* var) const
    {
        int v = 0, dim = 0;
        check(nc_inq_varid(id, var, &v), var);
        check(nc_inq_vardimid(id, v, &dim), var);
        size_t n = 0;
        check(nc_inq_dimlen(id, dim, &n), var);
        return n;
    }
    bool has(const char* var) const
    {
        int v = 0;
        return nc_inq_varid(id, var, &v) == NC_NOERR;
    }
    std::vector<int> ints(const char* var) const
    {
        std::vector<int> out(length(var));
        int v = 0;
        check(nc_inq_varid(id, var, &v), var);
        if (!out.empty())
            check(nc_get_var_int(id, v, out.data()), var);
        return out;
    }
    std::vector<short> shorts(const char* var) const
    {
        std::vector<short> out(length(var));
        int v = 0;
        check(nc_inq_varid(id, var, &v), var);
        if (!out.empty())
            check(nc_get_var_short(id, v, out.data()), var);
        return out;
    }
};

}  // namespace

// Segments come out bin by bin, so those of one bin stay adjacent. An index beyond its array
// throws rather than giving a partial result.
BinnedFile readBinnedFile(const QString& path)
{
    NcFile nc(path);
    BinnedFile f;
    f.binSizeMinutes = nc.ints("Bin_size_in_minutes").at(0);
    f.binsX = nc.ints("N_bins_in_360_longitude_range").at(0);
    f.binsY = nc.ints("N_bins_in_180_degree_latitude_range").at(0);
    const auto firstSeg = nc.ints("Id_of_first_segment_in_a_bin");
    const auto segCount = nc.shorts("N_segments_in_a_bin");
    // Shorelines pack count, level, entry and exit into one word; rivers and
    // borders store the count and the level apiece.
    const bool lines = !nc.has("Embedded_npts_levels_exit_entry_for_a_segment");
    std::vector<int> info, lineCount, lineLevel;
    if (lines) {
        // Counts are unsigned 16-bit values read as signed: a stored -1 means 65535 points.
        for (short v : nc.shorts("N_points_for_a_segment"))
            lineCount.push_back(uint16_t(v));
        for (short v : nc.shorts("Hierarchial_level_of_a_segment"))
            lineLevel.push_back(v);
        // The zeros are placeholders; the size matters, as the range check on info below also
        // guards lineCount.
        info.resize(lineCount.size());
    } else {
        info = nc.ints("Embedded_npts_levels_exit_entry_for_a_segment");
    }
    const auto firstPoint = nc.ints("Id_of_first_point_in_a_segment");
    const auto dx = nc.shorts("Relative_longitude_from_SW_corner_of_bin");
    const auto dy = nc.shorts("Relative_latitude_from_SW_corner_of_bin");
    std::vector<short> ant;
    if (nc.has("Embedded_ANT_flag")) {
        std::vector<int> a = nc.ints("Embedded_ANT_flag");
        ant.assign(a.begin(), a.end());
    }
    const double size = f.binSizeMinutes / 60.0;
    const size_t bins = size_t(f.binsX) * size_t(f.binsY);
    if (firstSeg.size() < bins || segCount.size() < bins)
        throw std::runtime_error(path.toStdString() + ": bin arrays too short");
    for (size_t b = 0; b < bins; ++b) {
        // With 600-minute bins, 36 to a row, bin 37 is column 1 of row 1: its corner lies at
        // longitude 10, latitude 90 - 2 * 10 = 70.
        const double lonSW = double(b % size_t(f.binsX)) * size;
        const double latSW = 90.0 - double(b / size_t(f.binsX) + 1) * size;
        for (int k = 0; k < segCount[b]; ++k) {
            const size_t s = size_t(firstSeg[b]) + size_t(k);
            if (s >= info.size() || s >= firstPoint.size())
                throw std::runtime_error(path.toStdString() + ": segment index out of range");
            BinSegment seg;
            // From the low end: three bits exit, three entry, three level, the rest the point
            // count. 5204 = 10 * 512 + 1 * 64 + 2 * 8 + 4 gives 10 points, level 1, entry 2, exit
            // 4. Unsigned keeps the shift from dragging in a sign bit.
            const unsigned v = unsigned(info[s]);
            seg.level = int((v >> 6) & 7);
            seg.entry = int((v >> 3) & 7);
            seg.exit = int(v & 7);
            seg.bin = int(b);
            seg.antFlag = s < ant.size() ? ant[s] : 0;
            size_t n = v >> 9;
            if (lines) {
                if (s >= lineLevel.size())
                    throw std::runtime_error(path.toStdString() + ": segment index out of range");
                seg.level = lineLevel[s];
                seg.entry = seg.exit = 0;
                n = size_t(lineCount[s]);
            }
            const size_t p0 = size_t(firstPoint[s]);
            // Checked once for the whole run, so the loop below can index freely.
            if (p0 + n > dx.size() || p0 + n > dy.size())
                throw std::runtime_error(path.toStdString() + ": point index out of range");
            seg.points.reserve(n);
            for (size_t i = 0; i < n; ++i) {
                // The cast undoes the signed read, else offsets past 32767 would fall outside the
                // bin. Dividing by 65535 puts the largest offset exactly on the far edge, where
                // the next bin begins. Longitudes are left running from 0 to 360.
                seg.points.push_back({lonSW + double(uint16_t(dx[p0 + i])) * size / 65535.0,
                                      latSW + double(uint16_t(dy[p0 + i])) * size / 65535.0});
            }
            f.segments.push_back(std::move(seg));
        }
    }
    return f;
}

}  // namespace mkdata
