// The relief bands of the topographic flat map as a raster. The relief file's
// dots lie on the 5-minute grid of the depth data; loading puts the band of
// every dot into one world grid of 5-minute cells (one byte a cell), and a
// redraw paints each pixel of the picture in the colour of the cell under it.
// So the depth fields close at every scale, and a redraw costs one look-up
// per pixel however many dots the file holds. The painted picture is kept and
// blitted again while the view stays the same; so a grid paints for one
// thread at a time.
#pragma once

#include "map/draw_surface.h"
#include "map/map_projection.h"
#include "map/map_state.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace crv {

// The grid: 12 cells a degree, columns from longitude 0 westwards (west
// positive, 0 to 360), rows from the north pole southwards.
constexpr int reliefCellsPerDegree = 12;
constexpr int reliefGridColumns = 360 * reliefCellsPerDegree;
constexpr int reliefGridRows = 180 * reliefCellsPerDegree;
constexpr uint8_t noReliefBand = 0xFF;

// One record of the relief file: its bounding box (whole degrees, west
// positive: lon1 west, lat1 north, lon2 east, lat2 south), whether it holds
// any dot, and the grid cells its dots fall into: rows firstRow..lastRow and
// columnCount columns from firstColumn westwards, wrapping at 360 degrees.
struct ReliefRecordCells {
    int32_t lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    bool hasDots = false;
    int firstRow = 0, lastRow = -1;
    int firstColumn = 0, columnCount = 0;
};

// What one redraw needs to know of the view and the target.
struct ReliefView {
    int width = 0;  // pixels of the target
    int height = 0;
    int centralMeridian = 0;
    FlatProjection proj;
    VisibleBox window;
};

class ReliefGrid {
public:
    // Reads the relief file's bytes (288 records of six dot bands each). A
    // band's dots 1 to its count are used; a dot off the globe (latitude
    // beyond 90 degrees, longitude beyond 360 or not a number) is left out.
    // Throws the codec's failure naming `source` when the bytes do not hold
    // the 288 records; nothing is kept then.
    static ReliefGrid read(const QByteArray& bytes, const QString& source);

    bool empty() const { return records_.empty(); }
    // Records 0 to 287 of the file (record 0 is never drawn).
    const std::vector<ReliefRecordCells>& records() const { return records_; }
    // The band (0 darkest to 5 palest) of a cell, or noReliefBand.
    uint8_t band(int row, int column) const { return cells_[size_t(row) * reliefGridColumns + size_t(column)]; }
    // The cell of a position (west-positive longitude, any turn; latitude
    // -90..90).
    static int rowOf(double lat);
    static int columnOf(double lon);

    // The bands of records 1 to 287 that pass the window test, painted on
    // an ARGB picture of the view's size (transparent where no band lies),
    // record after record; after each painted record `stop` is asked, and
    // true ends the painting there. complete tells whether every record was
    // taken. With `keep` a complete picture is kept and returned again for
    // the same view without painting (the screen); without, nothing is kept
    // (a printed page).
    QImage picture(const ReliefView& view, const std::function<bool()>& stop, bool& complete, bool keep) const;

private:
    // Paints into img (the view's size); false when `stop` ended it.
    bool paint(const ReliefView& view, QImage& img, const std::function<bool()>& stop) const;

    std::vector<uint8_t> cells_;
    std::vector<ReliefRecordCells> records_;
    // The last complete picture and its view.
    mutable QImage picture_;
    mutable ReliefView pictureView_;
    mutable bool pictureKept_ = false;
};

// Reads and loads the relief file at `path` (failures as ReliefGrid::read,
// or the file's own when it cannot be read).
ReliefGrid loadReliefFile(const QString& path);

// The six band colours, darkest first (program colour values).
extern const uint32_t reliefBandColours[6];

}  // namespace crv
