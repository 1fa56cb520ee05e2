// The fuel chart's calendar: its extent from the Monday of the first
// departure to the Sunday of the last arrival (one to 520 weeks), ISO weeks
// across a year end, the year text, Sunday and date-line colours, the port
// texts, the bars of the summary rows placed by the minute, and tooltips.
#include "fuel/fuel_chart.h"
#include "fuel_view_fixture.h"

#include "core/settings_state.h"
#include "core/vb_dates.h"
#include "timetable/timetable_shift.h"

#include <gtest/gtest.h>

using namespace crv;
using crvtest::FuelVoyage;
using crvtest::fuelVoyage;

namespace {

FuelColumnWidths chartWidths()
{
    FuelColumnWidths w;
    w.fill(1);
    ensureFuelColumnWidths(w, FuelView::Chart, 15);
    return w;
}

double at(int y, int m, int d, int h = 0, int n = 0) { return dateSerial(y, m, d) + timeSerial(h, n, 0); }

// Two ports: one leg from `departure` to `arrival`.
FuelVoyage oneLeg(double departure, double arrival)
{
    FuelVoyage v = fuelVoyage(2);
    setLegDeparture(v.legs[1], departure);
    setLegArrival(v.legs[1], arrival);
    v.rows[1].departure = departure;
    v.rows[1].arrival = arrival;
    return v;
}

}  // namespace

TEST(FuelChart, CalendarRunsFromTheFirstMondayToTheLastSunday)
{
    struct Case {
        double departure;
        double arrival;
        double firstMonday;
        int days;
    };
    const Case cases[] = {
        {at(2021, 3, 1, 8), at(2021, 3, 7, 23, 59), at(2021, 3, 1), 7},       // Monday to Sunday
        {at(2021, 3, 7, 23, 59), at(2021, 3, 8, 1), at(2021, 3, 1), 14},      // Sunday: six days back
        {at(2021, 3, 3), at(2021, 3, 15), at(2021, 3, 1), 21},                // next Monday: one week more
        {at(2021, 3, 3), at(2021, 2, 3), at(2021, 3, 1), 7},                  // inverted: one week
        {at(2000, 1, 3), at(2030, 1, 1), at(2000, 1, 3), 520 * 7},            // capped at 520 weeks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formatDate(c.departure, QStringLiteral("dd.mm.yyyy hh:nn")).toStdString());
        FuelVoyage v = oneLeg(c.departure, c.arrival);
        const FuelChart chart = buildFuelChart(v.input(), chartWidths(), 15);
        ASSERT_TRUE(chart.calendar.hasStart);
        EXPECT_EQ(chart.calendar.start, c.firstMonday);
        EXPECT_EQ(chart.grid.cols(), fuelChartFixedCols + c.days);
        EXPECT_EQ(chart.dayOfColumn(7), std::optional<double>(c.firstMonday));
        EXPECT_EQ(chart.grid.text(1, 7), QStringLiteral("Mo"));
        EXPECT_EQ(chart.grid.text(1, 13), QStringLiteral("So"));
    }
}

TEST(FuelChart, WithoutArrivalsOneWeekNumberedZero)
{
    FuelVoyage single = fuelVoyage(1);
    const FuelChart chart = buildFuelChart(single.input(), chartWidths(), 15);
    EXPECT_FALSE(chart.calendar.hasStart);
    EXPECT_EQ(chart.grid.cols(), fuelChartFixedCols + 7);
    EXPECT_EQ(chart.grid.rows(), 7);
    EXPECT_EQ(chart.grid.text(0, 7), QStringLiteral("KW 0"));
    EXPECT_EQ(chart.grid.text(6, 0), QStringLiteral("Port 1"));
    for (int c = 7; c < chart.grid.cols(); ++c)
        EXPECT_TRUE(chart.grid.bars(5, c).empty());

    FuelVoyage unsetFirst = fuelVoyage(3);
    ScheduleLeg& l = unsetFirst.legs[1];
    l.depYear = l.depMonth = l.depDay = l.depHour = l.depMinute = 0;
    EXPECT_FALSE(buildFuelChart(unsetFirst.input(), chartWidths(), 15).calendar.hasStart);
}

TEST(FuelChart, IsoWeeksAndYearTextAcrossTheYearEnd)
{
    // Departure Wednesday 23 December 2020, arrival Tuesday 12 January 2021.
    FuelVoyage v = oneLeg(at(2020, 12, 23, 10), at(2021, 1, 12, 6));
    const FuelChart chart = buildFuelChart(v.input(), chartWidths(), 15);
    const FlexGrid& g = chart.grid;
    ASSERT_EQ(g.cols(), fuelChartFixedCols + 28);
    EXPECT_EQ(g.text(0, 7), QStringLiteral("KW 52"));
    EXPECT_EQ(g.text(0, 14), QStringLiteral("KW 53"));   // 2020 has 53 ISO weeks
    EXPECT_EQ(g.text(0, 21), QStringLiteral("KW 1"));
    EXPECT_EQ(g.text(0, 28), QStringLiteral("KW 2"));
    EXPECT_EQ(g.spanAt(0, 16), (GridSpan{0, 14, 1, 7}));
    EXPECT_EQ(g.text(1, 1), QStringLiteral("Jahr: 2020/2021"));
    // A voyage within one year: the year alone; March 2021 begins in week 9.
    FuelVoyage spring = fuelVoyage(3);
    const FuelChart s = buildFuelChart(spring.input(), chartWidths(), 15);
    EXPECT_EQ(s.grid.text(1, 1), QStringLiteral("Jahr: 2021"));
    EXPECT_EQ(s.grid.text(0, 7), QStringLiteral("KW 9"));
}

TEST(FuelChart, SundaysAndDateLineDaysAreColoured)
{
    FuelVoyage v = fuelVoyage(3);   // 1 March 2021 (Monday) to 5 March
    // A crossing west to east on Thursday 4 March, one east to west on the
    // Sunday.
    v.legs[2].dateLineDist = -120;
    v.legs[2].dateLineTime = at(2021, 3, 4, 3);
    v.legs[1].dateLineDist = 80;
    v.legs[1].dateLineTime = at(2021, 3, 7, 12);
    const FuelChart chart = buildFuelChart(v.input(), chartWidths(), 15);
    const FlexGrid& g = chart.grid;
    for (int r = 2; r < g.rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.cell(r, 7).backColor, -1);
        EXPECT_EQ(g.cell(r, 13).backColor, r >= 6 ? fuelDateLineEastWest : fuelSundayColor);
        EXPECT_EQ(g.cell(r, 10).backColor, r >= 6 ? fuelDateLineWestEast : -1);
    }
    EXPECT_EQ(g.cell(1, 13).backColor, -1);
}

TEST(FuelChart, PortRowsShowArrivalDepartureSpeedAndDistance)
{
    FuelVoyage v = fuelVoyage(3);
    const FuelChart chart = buildFuelChart(v.input(), chartWidths(), 15);
    const FlexGrid& g = chart.grid;
    ASSERT_EQ(g.rows(), 9);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 7);
    EXPECT_EQ(g.text(2, 0), QStringLiteral("Leistung A/E"));
    EXPECT_EQ(g.cell(2, 0).foreColor, fuelGeneratorColor);
    EXPECT_EQ(g.cell(4, 0).foreColor, fuelEngineColor);
    EXPECT_EQ(g.text(6, 0), QStringLiteral("Port 1"));
    EXPECT_TRUE(g.text(6, 1).isEmpty());
    EXPECT_EQ(g.text(6, 2), QStringLiteral("01.03. 08:00 UT"));
    EXPECT_EQ(g.text(6, 3), QStringLiteral("15.00"));
    EXPECT_TRUE(g.text(6, 4).isEmpty());
    EXPECT_EQ(g.text(7, 1), QStringLiteral("02.03. 20:00 LT"));
    EXPECT_EQ(g.text(7, 4), QStringLiteral("320.0"));
    EXPECT_TRUE(g.text(8, 2).isEmpty());
    EXPECT_TRUE(g.text(8, 3).isEmpty());
    EXPECT_EQ(g.colWidth(0), 1824);
    EXPECT_TRUE(g.colHidden(5));
    EXPECT_TRUE(g.colHidden(6));
    EXPECT_FALSE(g.colHidden(4));
    EXPECT_EQ(g.colWidth(7), 360);
    FuelColumnWidths narrow = chartWidths();
    narrow[fuelDayWidthEntry] = 40;   // under five pixels
    EXPECT_EQ(buildFuelChart(v.input(), narrow, 15).grid.colWidth(8), 370);
}

TEST(FuelChart, BarsArePlacedByTheMinute)
{
    FlexGrid g(8, fuelChartFixedCols + 14);
    const CalendarLayout cal = CalendarLayout::spanning(at(2021, 3, 1), at(2021, 3, 14));
    // One day: from x(10:00) to x(16:00).
    addFuelSpanBars(g, cal, 6, at(2021, 3, 2, 10), at(2021, 3, 2, 16), 0, fuelStayColor);
    ASSERT_EQ(g.bars(6, 8).size(), 1u);
    EXPECT_EQ(g.bars(6, 8)[0], (GridBar{600 / 1440.0, 960 / 1440.0, 0, fuelStayColor}));
    // Over three midnights: partial, two whole days, partial.
    addFuelSpanBars(g, cal, 5, at(2021, 3, 3, 18), at(2021, 3, 6, 6), 0.25, fuelGeneratorColor);
    EXPECT_EQ(g.bars(5, 9)[0], (GridBar{0.75, 1, 0.25, fuelGeneratorColor}));
    EXPECT_EQ(g.bars(5, 10)[0], (GridBar{0, 1, 0.25, fuelGeneratorColor}));
    EXPECT_EQ(g.bars(5, 11)[0], (GridBar{0, 1, 0.25, fuelGeneratorColor}));
    EXPECT_EQ(g.bars(5, 12)[0], (GridBar{0, 0.25, 0.25, fuelGeneratorColor}));
    EXPECT_TRUE(g.bars(5, 13).empty());
    // Backward, outside the calendar or with no height: nothing.
    addFuelSpanBars(g, cal, 4, at(2021, 3, 5), at(2021, 3, 4), 0, fuelEngineColor);
    addFuelSpanBars(g, cal, 4, at(2021, 4, 5), at(2021, 4, 6), 0, fuelEngineColor);
    addFuelSpanBars(g, cal, 4, at(2021, 3, 5), at(2021, 3, 6), 1, fuelEngineColor);
    for (int c = 0; c < g.cols(); ++c)
        EXPECT_TRUE(g.bars(4, c).empty());
}

TEST(FuelChart, SummaryRowsCarryTheVoyagesBars)
{
    FuelVoyage v = fuelVoyage(3);
    const FuelChart chart = buildFuelChart(v.input(), chartWidths(), 15);
    const FlexGrid& g = chart.grid;
    // Port 1's stay starts at the left edge of its departure day.
    ASSERT_FALSE(g.bars(6, 7).empty());
    EXPECT_EQ(g.bars(6, 7)[0].start, 0);
    EXPECT_EQ(g.bars(6, 7)[0].end, 8 * 60 / 1440.0);
    EXPECT_EQ(g.bars(5, 7), g.bars(6, 7));
    // The last port's stay ends at 23:59 of its arrival day (Thursday).
    const GridBar last = g.bars(8, 10).back();
    EXPECT_EQ(last.end, 1439 / 1440.0);
    // The main engine runs from 08:00 on Monday; the boiler only in port 2.
    EXPECT_EQ(g.bars(4, 7)[0].start, 8 * 60 / 1440.0);
    EXPECT_TRUE(g.bars(3, 7).empty());
    EXPECT_FALSE(g.bars(3, 9).empty());
    // Generators at sea: 300 kW + 10 reefers of 2 kW + 5 kW on a scale of
    // 1000 kW leave 67.5 per cent of the cell empty; they start 1 h before
    // the departure.
    const GridBar sea = g.bars(2, 7).front();
    EXPECT_DOUBLE_EQ(sea.top, 1 - 325 / 1000.0);
    EXPECT_EQ(sea.start, 7 * 60 / 1440.0);
    // A load at or above the scale fills the cell.
    v.generator.extraValue = 100;
    EXPECT_EQ(buildFuelChart(v.input(), chartWidths(), 15).grid.bars(2, 7).front().top, 0);
}

TEST(FuelChart, ToolTips)
{
    FuelVoyage v = fuelVoyage(3);
    const FuelChart chart = buildFuelChart(v.input(), chartWidths(), 15);
    EXPECT_EQ(fuelChartToolTip(chart.grid, chart.calendar, 6, 0), QStringLiteral("Port 1"));
    EXPECT_EQ(fuelChartToolTip(chart.grid, chart.calendar, 6, 5), QStringLiteral(" kn"));
    EXPECT_EQ(fuelChartToolTip(chart.grid, chart.calendar, 1, 6), QStringLiteral("(sm)  sm"));
    EXPECT_EQ(fuelChartToolTip(chart.grid, chart.calendar, 0, 9), QStringLiteral("Kalenderwoche 9"));
    EXPECT_EQ(fuelChartToolTip(chart.grid, chart.calendar, 7, 8), formatDate(at(2021, 3, 2), longDateFormat));
}
