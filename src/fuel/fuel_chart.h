// The fuel chart: a calendar of whole weeks (one column per day, weeks from
// Monday titled with their ISO week, weekday names, Sundays and date-line
// days coloured) beside fixed columns with every port's arrival, departure,
// speed and distance, and four summary rows above the ports whose bars show
// when the generators run (at the height of their load), when the boiler
// and the main engine run and when the ship lies in port.
#pragma once

#include "fuel/fuel_table.h"
#include "printing/flex_grid.h"
#include "timetable/timetable_calendar.h"

#include <QString>

#include <optional>

namespace crv {

constexpr int fuelChartFixedCols = 7;
constexpr int fuelChartFixedRows = 2;
constexpr int fuelChartFirstPortRow = 6;   // port p in row p + 5
constexpr int32_t fuelChartMaxWeeks = 520;

// Colours (0x00BBGGRR).
constexpr int32_t fuelSundayColor = 0xC0C0FF;        // (255, 192, 192)
constexpr int32_t fuelDateLineWestEast = 0x302BFF;   // (255, 43, 48)
constexpr int32_t fuelDateLineEastWest = 0x00FF00;   // (0, 255, 0)
constexpr int32_t fuelGeneratorColor = 0x0B49EE;     // (238, 73, 11)
constexpr int32_t fuelBoilerColor = 0xEE0DEE;        // (238, 13, 238)
constexpr int32_t fuelEngineColor = 0xFF0000;        // (0, 0, 255)
constexpr int32_t fuelStayColor = 0x00C000;          // (0, 192, 0)

// The chart and what the window needs to read it back: the calendar (the
// first day column's Monday, or none) and the day width it was built with.
struct FuelChart {
    FlexGrid grid;
    CalendarLayout calendar;
    int32_t dayWidth = 0;
    std::optional<double> dayOfColumn(int32_t col) const;
};

// The date a day column of the chart shows (midnight), or nothing for other
// columns and a calendar without a start.
std::optional<double> fuelChartDay(const FlexGrid& grid, const CalendarLayout& calendar, int32_t col);

// Builds the chart with the widths of entries 22..29 (a day width narrower
// than five pixels shows 370 twips). Ports beyond what the grid holds keep
// no row.
FuelChart buildFuelChart(const FuelViewInput& in, const FuelColumnWidths& widths, double twipsPerPixel);

// The calendar the chart spans: from the Monday of the first departure to
// the Sunday of the week of the last arrival of the leading legs that have
// one, at most 520 weeks; one week without a start when there is no such
// arrival or no first departure. `legsWithArrival` receives their number.
CalendarLayout fuelChartCalendar(const FuelViewInput& in, int* legsWithArrival = nullptr);

// Adds the bars of a span from `from` to `to` to row `row`, one per day it
// touches (fractions of the day by whole minutes), filled from `top` (a
// fraction of the cell's height) down. A span that ends before it starts,
// or whose days lie outside the calendar, adds nothing.
void addFuelSpanBars(FlexGrid& grid, const CalendarLayout& calendar, int32_t row, double from, double to, double top,
                     int32_t color);

// The tooltip of a chart cell: a fixed column's text (with " kn" or " sm"
// in the two unit columns), the calendar week over a week's columns, the
// long date of any other day cell.
QString fuelChartToolTip(const FlexGrid& grid, const CalendarLayout& calendar, int32_t row, int32_t col);

}  // namespace crv
