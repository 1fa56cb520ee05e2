// The fuel table as a grid: one row per port (its arrival, waits and stay in
// port) and one per leg (departure, sailing time, distance, speed, main
// engine, cylinder oil, generators at sea), under three header rows, with a
// totals row and a marking row that sums the rows the user selects. Also the
// texts the fuel window's views share (h:mm, dates) and the column widths
// both views keep in the fuel table's header.
#pragma once

#include "core/settings_records.h"
#include "fuel/fuel_computation.h"
#include "core/timetable_state.h"
#include "printing/flex_grid.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace crv {

// The fuel window's view: "T" (any case) the table, any other code the chart.
enum class FuelView : uint8_t { Table, Chart };
FuelView fuelViewFromCode(const QString& code);
QString fuelViewCode(FuelView view);

// What the fuel views read: the rows 1..count, the timetable's legs (record
// k for port k; missing records count as empty) and both option records.
struct FuelViewInput {
    const std::vector<FuelRow>& rows;
    int count;
    const std::vector<ScheduleLeg>& legs;
    const FuelOptions& generator;
    const FuelOptions& boiler;
};
// The open timetable's fuel table (fuelRows, fuelTableHeader.count, the
// timetable's legs and the two option records).
FuelViewInput currentFuelViewInput();
// Record k of the legs, or an empty record when there is none.
const ScheduleLeg& fuelViewLeg(const FuelViewInput& in, int k);

// The minutes of a span in hours after rounding it to whole minutes (0 to
// 59, without sign); 0 for a span that is not a finite number.
int hoursToClock(double hours);
// The span as h:mm, rounded to whole minutes first, a sign in front:
// 2.9999 h gives "3:00", -0.5 h gives "-0:30".
QString clockText(double hours);
// The number patterns "0", "0.0", "0.00" and "0.000" (decimals 0 to 3) as
// formatNumber writes them: 15 significant digits rounded half away from
// zero, the given decimal separator; without reading a pattern per number.
QString fuelNumberText(double v, int decimals, QChar decimalSep);
// A date and time as the fuel table shows them: weekday, short date, time
// and " UT" or " LT"; "N/A" for the empty date.
QString fuelDateText(double date, bool ut);

// ---- column widths (twips) kept in fuelTableHeader.colWidths
// Entries 0..20 the table's columns, 22..28 the chart's fixed columns, 29
// the chart's day width.
using FuelColumnWidths = std::array<int16_t, 31>;
constexpr int fuelChartWidthBase = 22;
constexpr int fuelDayWidthEntry = 29;
constexpr int fuelMaxDayWidth = 20000;
// Gives every entry of the view's range narrower than one pixel its default.
void ensureFuelColumnWidths(FuelColumnWidths& widths, FuelView view, double twipsPerPixel);
// Takes the widths a grid of that view holds (table: columns 0..20; chart:
// the fixed columns and the first day column) into the entries; a width
// below 1 or above 32767 keeps its entry. Then the defaults as above.
void storeFuelColumnWidths(FuelColumnWidths& widths, FuelView gridView, const std::vector<int32_t>& gridWidths,
                           int fixedCols, double twipsPerPixel);
// The day width the chart shows for a stored entry: 370 when it is narrower
// than five pixels.
int shownDayWidth(int stored, double twipsPerPixel);
// The day width after the minus and the plus key: 20 twips or 5 per cent
// (rounded, a half to the even neighbour) from the width shown; minus stops
// at five pixels, plus at 20000 twips (a width already beyond is kept).
int dayWidthMinus(int stored, double twipsPerPixel);
int dayWidthPlus(int stored, double twipsPerPixel);

// ---- the table
constexpr int fuelTableCols = 21;
constexpr int fuelTableFixedRows = 3;
// Colours of the table's rows (0x00BBGGRR); the marking looks for these.
constexpr int32_t fuelPortColor = 0xCCFFC1;      // (193, 255, 204)
constexpr int32_t fuelLegColor = 0xFFDBBD;       // (189, 219, 255)
constexpr int32_t fuelTotalsColor = 0x86F9FF;    // (255, 249, 134)
constexpr int32_t fuelPortMarkColor = 0x7AED74;  // (116, 237, 122)
constexpr int32_t fuelLegMarkColor = 0xEDB46D;   // (109, 180, 237)

// Rows of a table of n ports: port p in row 2p + 1, its leg in row 2p + 2,
// the totals in row 2n + 2 and the marking row last (2n + 3).
inline int32_t fuelPortRow(int p) { return 2 * int32_t(p) + 1; }
inline int32_t fuelTotalsRow(int n) { return 2 * int32_t(n) + 2; }
inline int32_t fuelMarkingRow(int n) { return 2 * int32_t(n) + 3; }

// The whole table with the widths of entries 0..20. The current cell is
// row 3, column 1.
FlexGrid buildFuelTable(const FuelViewInput& in, const FuelColumnWidths& widths);
// Writes the port row of p and, for p below the count, its leg row.
void fillFuelTableRow(FlexGrid& grid, const FuelViewInput& in, int p);

// The sums of the summed columns (5, 6, 8, 12, 13, 16, 17, 18, 20) over the
// data rows from `fromRow` to `toRow` (either order; rows outside the data
// rows count as the nearest data row), from the unrounded figures.
FuelTotals fuelTableRowSums(const FlexGrid& grid, const FuelViewInput& in, int32_t fromRow, int32_t toRow);
// Writes sums into a row (the totals' formats: h:mm and a blank, "0" and a
// blank, "0.0", "0.00", "0.000").
void writeFuelSums(FlexGrid& grid, int32_t row, const FuelTotals& sums);

// The marking of the rows the user selected, from the current row to the
// selection's end. Returns the rows whose cells changed (all data rows and
// the marking row), or false when nothing changed.
struct FuelMarking {
    int32_t lastSpan = 0;
    bool shown = false;
};
bool markFuelTableRows(FlexGrid& grid, const FuelViewInput& in, FuelMarking& state, int32_t currentRow,
                       int32_t selectionEndRow);

}  // namespace crv
