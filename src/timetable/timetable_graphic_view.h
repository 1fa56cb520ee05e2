// The timetable's graphic view as a grid record: five fixed columns (port,
// arrival, departure, speed, distance) and one column per calendar day in
// whole weeks from Monday, the week labels and weekday names in two header
// rows, Sundays and date-line days coloured, and each port stay drawn as
// green bars across the day cells it covers.
#pragma once

#include "core/module1.h"
#include "printing/flex_grid.h"
#include "timetable/timetable_calendar.h"

#include <array>
#include <vector>

namespace crv {

// The calendar's layout in the grid.
constexpr int32_t graphicFixedCols = 5;
constexpr int32_t graphicFixedRows = 2;
// The width slots of the header: fixed columns 0 to 4 at 15 to 19, every
// day column at 20.
constexpr int graphicWidthIndex = 15;
constexpr int graphicDayWidthIndex = 20;
// The view's widths when the header holds none: fixed columns 0 to 4, then
// the day width (twips). A day is wide enough for the widest weekday name of
// either language ("We") with the cell's padding.
constexpr std::array<int16_t, 6> graphicDefaultWidths{1824, 1512, 1512, 768, 864, 360};

// Colours (0x00BBGGRR).
constexpr int32_t calendarSundayColor = 12632319;     // (255, 192, 192)
constexpr int32_t dateLineWestColor = 3156991;        // (255, 43, 48): dateLineDist negative
constexpr int32_t dateLineEastColor = 65280;          // (0, 255, 0): positive
constexpr int32_t stayBarColor = 49152;               // (0, 192, 0)

struct GraphicView {
    FlexGrid grid;
    // The days shown; calendar.start is the Monday of the first day column
    // (grid column 5). Without a start (the default layout) nothing is
    // placed by date.
    CalendarLayout calendar;
    // The width of the first day column as built (twips).
    int32_t dayWidthSeen = 0;
};

// Builds the calendar of ports 1 to header.count of `legs` (record i: the
// departure from port i and the arrival at port i + 1). `entering`: the view
// is entered from another view (its column titles come from the layout
// text), else rebuilt in place. Stored widths below one pixel
// (`twipsPerPixel`) take the view's defaults. Stays begun before the
// calendar show their days inside it; a stay without dates, or ending
// before it starts, draws nothing.
GraphicView buildGraphicView(const DocumentHeader& header, const std::vector<ScheduleLeg>& legs, bool entering,
                             int twipsPerPixel = 15);
// The same for the open timetable (timetableHeader, timetableLegs).
GraphicView buildGraphicView(bool entering, int twipsPerPixel = 15);

// The moments of a port's stay as the calendar draws it: from the arrival
// at port `port` (for port 1: midnight of its departure day) to the
// departure from it (for the last port: 23:59:59 of its arrival day).
struct PortStay {
    double arrival = 0;
    double departure = 0;
};
PortStay portStay(const std::vector<ScheduleLeg>& legs, int port, int count);

}  // namespace crv
