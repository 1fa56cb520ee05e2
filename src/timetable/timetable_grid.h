// The timetable window's table and day-list views as grid records, built
// from timetableHeader and timetableLegs: texts in the current language,
// alignments, row colours, the date-line bands, row data (the port of a row,
// minus the port for a band), merged header cells and bands, fixed rows and
// columns and the column widths the header keeps for each view. Also the
// storing and defaulting of those widths and the calendar's day width keys.
#pragma once

#include "core/timetable_state.h"
#include "core/twips.h"
#include "printing/flex_grid.h"

#include <QString>
#include <array>
#include <vector>

namespace crv {

// Where each view keeps its widths in timetableHeader.colWidths.
constexpr int tableWidthSlot = 0;       // table columns 0 to 14
constexpr int graphicWidthSlot = 15;    // calendar's fixed columns 0 to 4
constexpr int graphicDayWidthSlot = 20; // every calendar day column
constexpr int dayListWidthSlot = 23;    // day-list columns 0 to 5
constexpr int tableColumns = 15;
constexpr int dayListColumns = 6;
// The widest a calendar day may be dragged.
constexpr int maxDayWidth = 20000;

// The widths the table and the day list take when the header holds none
// (twips). Each fits the widest text of its column in either language and
// under a German or an English locale: "Wed, 30 Sep 2026 23:59 LT",
// "Running Time", "Arrival / Departure", the day "30 Sep". The table's
// column 8 is one pixel (see setDefaultColumnWidths).
constexpr std::array<int16_t, tableColumns> tableDefaultWidths{492, 2500, 624, 400, 2400, 2400, 1104, 1020, 0,
                                                    800, 800, 800, 800, 1230, 1700};
constexpr std::array<int16_t, dayListColumns> dayListDefaultWidths{550, 700, 3500, 400, 1100, 1100};

// Row colours (0x00BBGGRR).
constexpr int32_t rowColourCalculated = 0xFFFFFF;
constexpr int32_t rowColourUncalculated = 0xDFDFFF;   // light red (255, 223, 223)
constexpr int32_t bandColourEastWest = 0x00FF00;      // green: crossing with dateLineDist >= 0
constexpr int32_t bandColourWestEast = 0x302BFF;      // red (255, 43, 48)
constexpr int32_t titleBackColour = 0xFF0000;         // blue (0, 0, 255)
constexpr int32_t titleForeColour = 0xFFFFFF;

// What the builders share with the window that shows their grid.
struct TimetableGridState {
    // The standard row height of the grid showing the view, in twips (the
    // day list's two-line rows are twice this).
    int minRowHeight = 255;
    // The last port row coloured as not calculated (0: none); cleared when
    // a whole table build ends.
    int uncalcFromLeg = 0;
};

// The leg number of the first port whose arriving leg is not calculated
// (rows from there on are light red), or count + 1 when every leg is.
int firstUncalculatedPort();

// The view widths in the header: each stored width of `view` below one
// pixel becomes its default (table column 8 exactly one pixel; table
// columns 9 to 12 only when the first leg has a river part).
void setDefaultColumnWidths(TimetableView view);
// Stores the widths a view shows (twips, one per grid column; 0 or less
// is not stored, more than maxStoredColumnWidth is stored capped), then
// defaults what is left below one pixel. The calendar stores its fixed
// columns and, from the first day column, its day width.
void storeColumnWidths(TimetableView view, const std::vector<int>& widths, int fixedCols);

// The calendar's day width after the plus or minus key: 5 % more or less
// (at least 20 twips), halves rounded to the even width; plus only below
// maxDayWidth, minus only above 20 and never below one pixel.
int dayWidthAfterKey(int width, bool plus);

// The text of a leg's date-line band.
QString getDateLineText(int leg);
// The minutes of an hours value, its whole minutes cut toward zero as the
// leg calculation counts them (12.2 gives 12, -1.5 gives -30); 0 for no number.
int getMinutesOfHours(double hours);
// Hours and minutes "h:mm" ("-1:30" for -1.5); empty for no number.
QString hoursMinutesText(double hours);

// The table view: header texts and alignments from the format string,
// widths from the header.
void setTableLayout(FlexGrid& g);
FlexGrid buildTableView(TimetableGridState& state);
// Fills one grid row for port `leg`: its port row, or its date-line band.
void fillTableRow(FlexGrid& g, int row, int leg, bool dateLineRow, TimetableGridState& state);
// Colours every port row of port `fromLeg` and later again from the
// timetable's calculated flags.
void recolourTableRows(FlexGrid& g, int fromLeg);

// The day list: title, description and column header rows, one row per port
// (two lines when arrival and departure fall on different dates), a band
// after every leg that crosses the date line.
FlexGrid buildDayListView(const TimetableGridState& state);
void fillDayListRow(FlexGrid& g, int row, int leg, bool dateLineRow, const TimetableGridState& state);

// The grid row that shows port `leg` (its port row), -1 when none.
int gridRowOfPort(const FlexGrid& g, int leg);

}  // namespace crv
