// A printed table judged by place: the page's ruled lines (read from its
// picture) divide it into bands and cells, the words stand in the cells
// they were printed in, and each row of the window must stand in one band
// with each of its figures and names in its own column.
#pragma once

#include "pdf_page.h"

#include "printing/grid_bar.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace crvtest {

// A band of a ruled table, from one horizontal line to the next, cut into
// cells by the vertical lines that cross it whole; each cell's words in
// reading order.
struct RuledBand {
    QStringList cells;
    std::vector<QRect> places;   // each cell's inside, pixels of the page's picture
};

// The bands of the largest ruled table of a page, top to bottom.
std::vector<RuledBand> ruledBands(const PdfPage& page);

// The window's table as the user reads it: its rows of cells (the visible
// columns in order, the frozen ones first), `frozen` of which the printout
// repeats on every page a wide table takes.
struct WindowTable {
    std::vector<QStringList> rows;
    int frozen = 0;
    // A chart's bars by row and column (empty for a table without bars).
    std::vector<std::vector<std::vector<crv::GridBar>>> bars;
};

// Where the window's rows stand on the pages: each band that shows a row,
// the window column of each of its cells and the cells' places; which
// cells of each row were found; for a row not found, the band that stood
// in its place.
struct PlacedRow {
    size_t page = 0;
    size_t row = 0;
    std::vector<int> windowColumns;
    std::vector<QRect> places;
};
struct TablePlacement {
    std::vector<PlacedRow> rows;
    std::vector<std::vector<bool>> found;
    std::map<size_t, QString> misses;
    QStringList faults;
};
TablePlacement placeRows(const std::vector<PdfPage>& pages, const WindowTable& window);

// Every row of the window that no band of the pages shows with the same
// texts in the same columns, in words: the row, and for the band that
// stands in its place the cells that differ. Empty where every row stands
// whole in its place on some page (a table wider than a page is printed in
// slices of its columns, each with the frozen ones).
QStringList rowsOutOfPlace(const std::vector<PdfPage>& pages, const WindowTable& window);

// Every bar of the window's chart that its row's band on the pages does not
// show in the same cell, in the same hue, over the same part of its width
// and from the same height (two pixels' slack), and every bar a page shows
// that the window does not, in words.
QStringList barsOutOfPlace(const std::vector<PdfPage>& pages, const WindowTable& window);

}  // namespace crvtest
