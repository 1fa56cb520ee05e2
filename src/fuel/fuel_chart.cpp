/*
 * Turns a trip's legs and fuel rows into a grid of days with coloured bars, and reads dates and
 * tooltips back from that grid. buildFuelChart asks fuelChartCalendar for the span first, because
 * the number of days fixes the grid's width. It then writes the headings, the summary rows and the
 * port rows, colours the date-line days, and lays the bars with addFuelSpanBars last. The parts
 * share fixed offsets: port p sits in row p + 5 and day d, counted from 0, in column 7 + d, so a
 * changed offset has to change in the building and the reading functions alike.
 */
#include "fuel/fuel_chart.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "timetable/timetable_shift.h"

#include <QLatin1Char>

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// The generators' row is twice the standard row's height.
constexpr int32_t kChartRowTwips = 270;
constexpr int kChartTitleIds[5] = {2337, 2339, 2341, 2343, 2344};

QString chartMomentText(double t, bool ut)
{
    if (t == emptyDate)
        return QStringLiteral("N/A");
    return formatDate(t, dayMonthFormat + QLatin1Char(' ') + timeFormat) + (ut ? QStringLiteral(" UT") : QStringLiteral(" LT"));
}

// A run time beyond a hundred years moves nothing (no calendar shows it).
double movedByHours(double t, double hours)
{
    if (!std::isfinite(hours) || std::fabs(hours) > 876000.0)
        return t;
    // The shift is rounded to whole minutes, ties to the even one: -1.51 hours are -90.6 minutes
    // and move t back by 91.
    return addMinutes(t, int64_t(roundHalfEven(hours * 60.0)));
}

// The share of the cell's height left empty above a generator bar.
double loadTop(double kw, double scale)
{
    // A top of 1 leaves no height for the bar, and addFuelSpanBars then adds none.
    if (!std::isfinite(kw))
        return 1;
    // With a scale of 1000, 250 kW give 0.75, so the bar fills the lowest quarter of the cell. A
    // load above the scale is cut off at the full height, and a load of 0 gives no bar.
    return std::clamp(1.0 - kw / scale, 0.0, 1.0);
}

// Overwrites the background down to the last row, so where two calls meet in a column the later
// one wins.
void colourColumn(FlexGrid& g, int32_t col, int32_t firstRow, int32_t color)
{
    for (int32_t r = firstRow; r < g.rows(); ++r)
        g.setBackColor(r, col, color);
}

}  // namespace

std::optional<double> fuelChartDay(const FlexGrid& grid, const CalendarLayout& calendar, int32_t col)
{
    if (!calendar.hasStart || col < fuelChartFixedCols || col >= grid.cols())
        return std::nullopt;
    // Column 7 is the calendar's first day, so column 9 is two days after it.
    return addDays(calendar.start, col - fuelChartFixedCols);
}

std::optional<double> FuelChart::dayOfColumn(int32_t col) const { return fuelChartDay(grid, calendar, col); }

CalendarLayout fuelChartCalendar(const FuelViewInput& in, int* legsWithArrival)
{
    int n = 0;
    double lastArrival = emptyDate;
    // Leg i runs from port i to port i + 1, so the last port starts none. The count ends at the
    // first leg without an arrival, even if later legs have one: the bars need an unbroken run of
    // moments.
    for (int i = 1; i < in.count; ++i) {
        const double a = legArrival(fuelViewLeg(in, i));
        if (a == emptyDate)
            break;
        ++n;
        lastArrival = a;
    }
    // Written before the early return below, so the caller gets the number even when the calendar
    // has no start.
    if (legsWithArrival)
        *legsWithArrival = n;
    const double firstDeparture = legDeparture(fuelViewLeg(in, 1));
    if (n == 0 || firstDeparture == emptyDate)
        return CalendarLayout{};
    CalendarLayout c = CalendarLayout::spanning(firstDeparture, lastArrival);
    // Caps the grid at 520 * 7 = 3640 day columns. Port rows beyond that date keep their texts,
    // but their bars fall outside the calendar.
    c.days = std::min(c.days, fuelChartMaxWeeks * 7);
    return c;
}

void addFuelSpanBars(FlexGrid& g, const CalendarLayout& calendar, int32_t row, double from, double to, double top,
                     int32_t color)
{
    // Without this check a load of 0 would still add bars, only with no height.
    if (top >= 1)
        return;
    for (const StayPiece& p : stayPieces(calendar, from, to))
        g.addBar(row, fuelChartFixedCols + p.day, GridBar{p.start, p.end, top, color});
}

FuelChart buildFuelChart(const FuelViewInput& in, const FuelColumnWidths& widths, double twipsPerPixel)
{
    FuelChart chart;
    FlexGrid& g = chart.grid;
    // A negative count is taken as 0, which leaves the headings and summary rows standing and
    // keeps the row number below valid.
    const int count = std::max(0, in.count);
    int n = 0;
    chart.calendar = fuelChartCalendar(in, &n);
    const CalendarLayout& cal = chart.calendar;
    chart.dayWidth = shownDayWidth(widths[fuelDayWidthEntry], twipsPerPixel);

    const int32_t days = cal.days;
    // Two heading rows and four summary rows come before the ports: 5 ports make 11 rows, the last
    // port in row 10.
    g.resize(count + 6, fuelChartFixedCols + days);
    g.setFixedRows(fuelChartFixedRows);
    g.setFixedCols(fuelChartFixedCols);
    g.fontName = QStringLiteral("Arial");
    g.fontPointSize = 9;
    // Columns 5 and 6 hold the units of the tooltips and stay hidden.
    for (int c = 0; c < fuelChartFixedCols; ++c)
        g.setColWidth(c, widths[size_t(fuelChartWidthBase + c)]);
    g.setColHidden(5, true);
    g.setColHidden(6, true);
    for (int c = 0; c < 5; ++c) {
        g.setText(0, c, resText(kChartTitleIds[c]));
        g.setColAlignment(c, c < 3 ? flexLeftCentre : flexRightCentre);
    }
    g.setText(1, 5, QStringLiteral("(kn) "));
    g.setText(1, 6, QStringLiteral("(sm) "));

    // Weeks: the calendar week over its seven days, the weekday names, the
    // Sunday coloured down the whole table.
    for (int32_t c = fuelChartFixedCols; c < g.cols(); ++c) {
        g.setColWidth(c, chart.dayWidth);
        g.setColAlignment(c, flexLeftBottom);
    }
    const QString weekTitle = resText(2345);
    for (int32_t w = 0; w < cal.weeks(); ++w) {
        const int32_t first = fuelChartFixedCols + 7 * w;
        const QString title = weekTitle + QString::number(cal.weekNumber(w));
        for (int d = 0; d < 7 && first + d < g.cols(); ++d) {
            // Each day cell of the week gets the title, not just the first one under the span,
            // because fuelChartToolTip reads the text of the very cell it is asked about.
            g.setText(0, first + d, title);
            g.setText(1, first + d, resText(2347 + d));
            g.setAlignment(0, first + d, flexCentreCentre);
            g.setAlignment(1, first + d, flexCentreCentre);
        }
        g.addSpan(GridSpan{0, first, 1, std::min(7, g.cols() - first)});
        // Weeks start on Monday, so the seventh column is the Sunday. Colouring starts at row 2 to
        // leave both heading rows as they are.
        if (first + 6 < g.cols())
            colourColumn(g, first + 6, 2, fuelSundayColor);
    }

    // Summary rows.
    const int summaryIds[4] = {3305, 3306, 3307, 3308};
    const int32_t summaryColors[4] = {fuelGeneratorColor, fuelBoilerColor, fuelEngineColor, -1};
    for (int i = 0; i < 4; ++i) {
        g.setText(2 + i, 0, resText(summaryIds[i]));
        g.setForeColor(2 + i, 0, summaryColors[i]);
    }
    g.setRowHeight(2, 2 * kChartRowTwips);

    // Port rows.
    CalendarYears years;
    const ScheduleLeg& first = fuelViewLeg(in, 1);
    const double firstDeparture = legDeparture(first);
    // Without a first departure the year comes from the leg record itself, so the heading over the
    // arrivals still has a year to begin with.
    years.first = firstDeparture == emptyDate ? first.depYear : dateYear(firstDeparture);
    for (int p = 1; p <= count; ++p) {
        const int32_t row = p + 5;
        const ScheduleLeg& leg = fuelViewLeg(in, p);
        g.setText(row, 0, leg.portName);
        // A port's arrival is held by the leg before it, while the distance sailed to reach it is
        // held by its own record. The first port therefore shows neither.
        if (p >= 2) {
            const ScheduleLeg& before = fuelViewLeg(in, p - 1);
            const double arrival = legArrival(before);
            if (arrival != emptyDate)
                years.see(dateYear(arrival));
            g.setText(row, 1, chartMomentText(arrival, before.arrUT != 0));
            g.setText(row, 4, formatNumber(leg.legDist, QStringLiteral("0.0")));
        }
        // No leg leaves the last port, so its departure and speed cells stay blank.
        if (p < count) {
            g.setText(row, 2, chartMomentText(legDeparture(leg), leg.depUT != 0));
            g.setText(row, 3, formatNumber(leg.meanSpeed, QStringLiteral("0.00")));
        }
    }
    if (count > 1)
        g.setText(1, 1, years.text(resText(2356)));

    // Date-line days in every port row, over the Sunday colour.
    for (int p = 1; p <= count && cal.hasStart; ++p) {
        const ScheduleLeg& leg = fuelViewLeg(in, p);
        // The negated comparison also skips a time that is not a number, which must not reach
        // dayIndex.
        if (leg.dateLineDist == 0 || !(std::floor(leg.dateLineTime) > 0))
            continue;
        const int64_t day = cal.dayIndex(leg.dateLineTime);
        if (day < 0 || day >= days)
            continue;
        const int32_t color = leg.dateLineDist < 0 ? fuelDateLineWestEast : fuelDateLineEastWest;
        colourColumn(g, fuelChartFixedCols + int32_t(day), fuelChartFirstPortRow, color);
    }

    // Bars: port stays (own row and row 5), then for each leg the main
    // engine, the boiler in port, the generators at sea and in port.
    const int m = count == n + 1 ? count : n;
    const FuelOptions& gen = in.generator;
    // The load that fills the generators' row. The fallback of 1 avoids a division by zero in
    // loadTop; any load of 1 kW or more then fills the cell.
    const double scale = gen.extraValue > 0 ? double(gen.extraValue) : 1.0;
    // m takes in the last port only when every leg has an arrival. With 5 ports and 4 arrivals it
    // is 5; with 2 arrivals it is 2, and stays and legs are drawn for ports 1 and 2 alone.
    for (int p = 1; p <= m; ++p) {
        // The first port has no arrival, so its stay starts at midnight of the departure day.
        const double start = p == 1 ? dateOnly(legDeparture(first)) : legArrival(fuelViewLeg(in, p - 1));
        // The last port has no departure, so its stay runs to 23:59:59 of the arrival day; 86399
        // is one second short of a full day, which keeps the bar out of the next one.
        const double end = p == count ? addSeconds(dateOnly(legArrival(fuelViewLeg(in, p - 1))), 86399)
                                      : legDeparture(fuelViewLeg(in, p));
        if (p == 1 && p == count)
            continue;   // a single port has no arrival to end its stay
        addFuelSpanBars(g, cal, p + 5, start, end, 0, fuelStayColor);
        addFuelSpanBars(g, cal, 5, start, end, 0, fuelStayColor);
    }
    for (int p = 1; p <= m && p < count; ++p) {
        // The rows may be fewer than the ports, for they come in separately from the count; the
        // bars end where the rows do.
        if (size_t(p) >= in.rows.size())
            break;
        const FuelRow& r = in.rows[size_t(p)];
        const ScheduleLeg& leg = fuelViewLeg(in, p);
        addFuelSpanBars(g, cal, 4, r.departure, r.arrival, 0, fuelEngineColor);
        // The first port has no stay between two legs. The moments are drawn as the row holds
        // them, with no boiler run hours added here, since computeFuelRows already moves them.
        if (p > 1)
            addFuelSpanBars(g, cal, 3, r.portFrom, r.portTo, 0, fuelBoilerColor);
        // The cooling load is added to the sea load as well as to the port load: with a scale of
        // 1000, 200 kW of cooling and 300 kW at sea give a top of 0.5.
        const double cooling = double(gen.reeferPower) * r.reefers + double(r.coolingPower);
        addFuelSpanBars(g, cal, 2, movedByHours(legDeparture(leg), -double(gen.preRunHours)),
                        movedByHours(legArrival(leg), double(gen.postRunHours)), loadTop(cooling + gen.seaPower, scale),
                        fuelGeneratorColor);
        if (p > 1)
            addFuelSpanBars(g, cal, 2, movedByHours(legArrival(fuelViewLeg(in, p - 1)), -double(gen.preRunHours)),
                            movedByHours(legDeparture(leg), double(gen.postRunHours)), loadTop(cooling + gen.power, scale),
                            fuelGeneratorColor);
    }
    // Without ports the grid has rows 0 to 5 only, so row 5 is taken instead of the missing row 6.
    g.currentRow = std::min(fuelChartFirstPortRow, g.rows() - 1);
    g.currentCol = 0;
    return chart;
}

QString fuelChartToolTip(const FlexGrid& g, const CalendarLayout& calendar, int32_t row, int32_t col)
{
    if (!g.inside(row, col))
        return {};
    const QString text = g.text(row, col);
    if (col < fuelChartFixedCols) {
        if (col == fuelChartFixedCols - 1)
            return text + QStringLiteral(" sm");
        if (col == fuelChartFixedCols - 2)
            return text + QStringLiteral(" kn");
        return text;
    }
    // The first two characters of the title give way to resText(2346), so a text shorter than that
    // yields no tooltip.
    if (row == 0)
        return text.size() < 2 ? QString() : resText(2346) + text.mid(2);
    // This serves the weekday row, the summary rows and the port rows alike; a calendar without a
    // start yields an empty text.
    const std::optional<double> day = fuelChartDay(g, calendar, col);
    return day ? formatDate(*day, longDateFormat) : QString();
}

}  // namespace crv
