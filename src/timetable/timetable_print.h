// The printouts of the timetable window's views, read from their grid
// records: the table and the day list, and the graphic calendar. A grid
// wider than the page prints in column strips, each repeating the fixed
// columns and starting on a new page; rows that do not fit a page go on on
// the next with the header rows repeated.
#pragma once

#include "core/timetable_state.h"
#include "printing/flex_grid.h"

#include <QString>

class QPrinter;

#include <cstdint>
#include <functional>
#include <vector>

namespace crv {


// What the print command hands to a printout (twips).
struct TimetablePrintArgs {
    int leftMargin = 600;
    int topMargin = 700;
    int rightMargin = 600;   // narrows the width strips may fill
    QString title;
    QString description;
    // Called before each strip of the calendar with its number and the
    // number of strips (the status text); may be empty.
    std::function<void(int strip, int strips)> stripStarted;
};

// One column strip: the grid's columns it prints after its fixed ones, and
// their printed widths (a column wider than the page is cut to the room
// beside the fixed columns).
struct ColumnStrip {
    std::vector<int32_t> cols;
    std::vector<double> widths;
};

// The strips of the table or day list on a page `pageWidth` wide: the
// fixed columns on every strip and as many further columns as fit; every
// strip takes at least one. Hidden columns and those without width are not
// printed.
std::vector<ColumnStrip> tableColumnStrips(const FlexGrid& g, double pageWidth, int leftMargin, int rightMargin);
// The calendar's strips: the first beside all five fixed columns (it may
// hold none when the first day does not fit beside them), the later ones
// beside the first three, each taking at least one day.
std::vector<ColumnStrip> graphicColumnStrips(const FlexGrid& g, double pageWidth, int leftMargin, int rightMargin);

// The bar text of a stay in a cell: start and end in fields of 10 characters
// ("-1" for the cell's edge, else the fraction cut to five decimals as
// " .41666"); no colour, so the bar is drawn green.
QString cellBarText(double start, double end);
// The bar of a date-line day or band over the whole cell.
QString dateLineBarText(int32_t color);

// Prints the table view or the day list (`view`) of grid `g` as one
// document on the printer, set up and not yet begun. False when nothing was
// printed: no printer (the user was told), or a failure, which was reported
// and discarded the document.
bool printTableView(QPrinter& printer, const FlexGrid& g, TimetableView view, const TimetablePrintArgs& args);
// Prints the graphic calendar's grid likewise.
bool printGraphicView(QPrinter& printer, const FlexGrid& g, const TimetablePrintArgs& args);

}  // namespace crv
