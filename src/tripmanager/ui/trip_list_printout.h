// The trip list on paper: a short header on every page (the trip's title,
// the page number and its description; the file path and the date on the
// first page only) and below it the trip manager's table, laid out from the
// table model with its texts, fonts and colours. The table's header row
// repeats on every page, a row is never split across pages, rows of height 0
// never appear, and a table wider than the page is scaled down as a whole.
// Marked rows print in their unmarked look; nothing of the trip or of the
// window is changed.
#pragma once

#include "tripmanager/trip_grid_column.h"

#include <QFont>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

class QPrinter;

namespace crv {

class TripGridModel;

struct TripListPrintout {
    QString title;         // after "TRIP: " on every page
    QString description;   // the second line of every page; empty: none
    QString filePath;      // the start of the third line, on page 1 only
    QString date;          // its end; empty: today in the short date format
    bool markedOnly = false;   // only the rows of marked waypoints
    // The table's column widths in twips; a column of one pixel (15 twips)
    // or less is left out.
    std::array<int16_t, tripGridColumnCount> columnWidths{};
    QFont font;            // the table's font
    // Margins in millimetres from the edges of the printable area. Printed
    // on both sides of the sheet, even pages swap left and right.
    double leftMm = 15, topMm = 15, rightMm = 10, bottomMm = 15;
    bool bothSides = false;
};

// The model rows the printout shows, in order: every row of a waypoint that
// has a height, or only those of marked waypoints.
QList<int> tripListRows(const TripGridModel& model, bool markedOnly);

// Prints the trip list. A failure of the printer (it cannot be opened, a new
// page fails) is reported as a printing failure; Retry repeats the step, any
// other answer abandons the job, and a PDF file begun for it is removed.
// Answers whether the printout was finished.
bool printTripList(QPrinter& printer, const TripGridModel& model, const TripListPrintout& printout);

}  // namespace crv
