// A printed table judged by place: the page's ruled lines (read from its
// picture) divide it into bands and cells, the words stand in the cells
// they were printed in, and each row of the window must stand in one band
// with each of its figures and names in its own column.
#pragma once

#include "pdf_page.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace crvtest {

// A band of a ruled table, from one horizontal line to the next, cut into
// cells by the vertical lines that cross it whole; each cell's words in
// reading order.
struct RuledBand {
    QStringList cells;
};

// The bands of the largest ruled table of a page, top to bottom.
std::vector<RuledBand> ruledBands(const PdfPage& page);

// The window's table as the user reads it: its rows of cells (the visible
// columns in order, the frozen ones first), `frozen` of which the printout
// repeats on every page a wide table takes.
struct WindowTable {
    std::vector<QStringList> rows;
    int frozen = 0;
};

// Every row of the window that no band of the pages shows with the same
// texts in the same columns, in words: the row, and for the band that
// stands in its place the cells that differ. Empty where every row stands
// whole in its place on some page (a table wider than a page is printed in
// slices of its columns, each with the frozen ones).
QStringList rowsOutOfPlace(const std::vector<PdfPage>& pages, const WindowTable& window);

}  // namespace crvtest
