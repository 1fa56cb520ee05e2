// The printout of the fuel window's grid (table or chart) as a ruled table:
// the timetable's title over the grid's header rows, every body row with
// its cell colours and the chart's bars, in vertical slices as wide as the page that each repeat
// the fixed columns and start on a page of their own.
#pragma once

#include "printing/flex_grid.h"
#include "printing/table_print.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace crv {

class OutputSurface;

struct FuelPrintJob {
    QString title;
    QString description;
    // Twips.
    double leftMargin = 600;
    double topMargin = 700;
    double rightMargin = 600;
    double pageWidth = 0;
    // The widths the grid's columns show with (twips; a column without an
    // entry takes the record's width).
    std::vector<int32_t> colWidths;
};

// The scrolling columns of each slice, first and last: as many as fit
// beside the fixed columns and the margins; a column that does not fit
// even alone makes a slice of its own (printed clipped). Hidden columns
// (width 0) are never printed.
std::vector<std::pair<int32_t, int32_t>> fuelPrintSlices(const FlexGrid& grid, const FuelPrintJob& job);

// The table of one slice: three header rows (the document title across the
// page, the grid's two top rows), the body rows with their texts (in the
// grid's text colours), fills (a cell without a colour, and the whole last
// row, on white; the fixed columns in the colour of their row's first
// scrolling cell) and the chart's bars, each as the window draws it in its
// cell, bold headers and a bold printed column 1, centred columns but the
// first slice's first scrolling column, left-aligned.
std::unique_ptr<clsTablePrint> fuelSliceTable(const FlexGrid& grid, const FuelPrintJob& job, int32_t firstCol,
                                              int32_t lastCol);

// Prints every slice onto the surface, each from a new page; the number of
// slices. Failures of the table printout are thrown.
int printFuelGrid(const FlexGrid& grid, const FuelPrintJob& job, OutputSurface& out);

}  // namespace crv
