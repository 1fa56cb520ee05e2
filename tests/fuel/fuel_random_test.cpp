// Random fuel tables, legs and options, bad values included (unset,
// inverted and far-apart dates, NaN, infinities, huge counts and widths),
// through the table, its marking, the chart, its tooltips and the printed
// slices: nothing reads out of range, every grid keeps its shape. Run
// under the sanitizers by the sanitizer build.
#include "fuel/fuel_chart.h"
#include "fuel/fuel_print.h"
#include "fuel/fuel_table.h"

#include "core/vb_dates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace crv;

namespace {

// Draws reproducible but hostile voyages from one seeded generator and pushes them through table,
// marking, chart and print slicing in that order. Small helpers mix ordinary figures with
// extremes, and the leg, row and option builders are made of them. Every draw advances the same
// generator, so adding, dropping or moving one changes all the values after it. The first test
// asserts mainly shape, leaving marking, refilling and tooltips to show faults by crashing or
// under a sanitizer. The second takes a single huge voyage with no random input and checks its row
// arithmetic at the far end.
struct FuelRandom {
    std::mt19937 rng;
    explicit FuelRandom(uint32_t seed) : rng(seed) {}

    // Both ends are included, and lo must not exceed hi.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    // Half the draws are ordinary, 0.00 to 1000.00 in hundredths. 3.0e38 lies just below the
    // largest float, so doubling it in float arithmetic overflows to infinity.
    float value()
    {
        switch (pick(0, 9)) {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return std::numeric_limits<float>::infinity() * (chance(50) ? 1 : -1);
        case 2: return 0;
        case 3: return -float(pick(1, 1000));
        case 4: return 3.0e38f;
        default: return float(pick(0, 100000)) / 100.0f;
        }
    }
    // Half the draws are real dates. Days stop at 28 so that they exist in every month, and the
    // minute of the day becomes a fraction: 720 / 1440.0 adds 0.5, which is noon.
    double date()
    {
        switch (pick(0, 7)) {
        case 0: return std::numeric_limits<double>::quiet_NaN();
        case 1: return 0;
        case 2: return emptyDate;
        case 3: return 1.0e300 * (chance(50) ? 1 : -1);
        default: return dateSerial(pick(1990, 2040), pick(1, 12), pick(1, 28)) + pick(0, 1439) / 1440.0;
        }
    }
    int16_t field(int lo, int hi) { return chance(10) ? int16_t(pick(-32768, 32767)) : int16_t(pick(lo, hi)); }

    ScheduleLeg leg(int k)
    {
        ScheduleLeg l;
        l.portName = chance(5) ? QString() : QStringLiteral("P%1").arg(k);
        // A skipped block leaves the date as ScheduleLeg initialises it. Of the filled dates about
        // four in ten (1 - 0.9^5) have at least one field drawn from the whole 16-bit range.
        if (!chance(10)) {
            l.depYear = field(2019, 2023), l.depMonth = field(1, 12), l.depDay = field(1, 28);
            l.depHour = field(0, 23), l.depMinute = field(0, 59);
        }
        if (!chance(10)) {
            l.arrYear = field(2019, 2023), l.arrMonth = field(1, 12), l.arrDay = field(1, 28);
            l.arrHour = field(0, 23), l.arrMinute = field(0, 59);
        }
        l.depUT = int16_t(pick(0, 1)), l.arrUT = int16_t(pick(0, 1));
        l.depWait = value(), l.arrWait = value(), l.legDist = value(), l.meanSpeed = value();
        l.sailHours = value(), l.timeShift = value();
        l.option = chance(10) ? QString() : QStringLiteral("ab ");
        if (chance(20)) {
            l.dateLineDist = pick(-5000, 5000);
            l.dateLineTime = date();
        }
        return l;
    }
    FuelRow row()
    {
        FuelRow r;
        // The four dates are drawn independently, so an arrival may precede its departure.
        r.departure = date(), r.arrival = date(), r.portFrom = date(), r.portTo = date();
        r.sailHours = value(), r.meTonsPerDay = value(), r.mePower = value(), r.cylinderOil = value();
        r.legHours = value(), r.aeSeaRate = value(), r.aePortRate = value(), r.coolingPower = value();
        r.boilerFuel = value(), r.portHours = value(), r.distance = value(), r.speed = value();
        // At the largest 32-bit count, adding one or doubling in int32_t would overflow.
        r.reefers = chance(10) ? std::numeric_limits<int32_t>::max() : pick(0, 500);
        r.portName = QStringLiteral("Row");
        return r;
    }
    FuelOptions options()
    {
        FuelOptions o;
        o.power = value(), o.seaPower = value(), o.reeferPower = value(), o.fuelRate = value();
        o.preRunHours = value(), o.postRunHours = value(), o.extraValue = value();
        o.efficiency = value(), o.specificConsumption = value();
        return o;
    }
};

}  // namespace

TEST(FuelRandom, TableChartAndPrintoutStayInShape)
{
    FuelRandom r(20261212);
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        const int n = r.chance(5) ? 0 : r.pick(1, 30);
        // The legs or the rows may be fewer than the ports.
        std::vector<ScheduleLeg> legs(size_t(r.chance(10) ? r.pick(0, n) : n + 1));
        // Ports count from 1 and entry 0 stays at its defaults, hence the n + 1 entries. A
        // shortened vector of 3 with n = 5 covers ports 1 and 2.
        for (size_t k = 1; k < legs.size(); ++k)
            legs[k] = r.leg(int(k));
        std::vector<FuelRow> rows(size_t(r.chance(10) ? r.pick(0, n) : n + 1));
        for (size_t k = 1; k < rows.size(); ++k)
            rows[k] = r.row();
        const FuelOptions generator = r.options();
        const FuelOptions boiler = r.options();
        const FuelViewInput in{rows, n, legs, generator, boiler};
        FuelColumnWidths widths;
        for (int16_t& w : widths)
            w = int16_t(r.chance(20) ? r.pick(-32768, 32767) : r.pick(0, 3000));

        FlexGrid table = buildFuelTable(in, widths);
        ASSERT_EQ(table.cols(), fuelTableCols);
        // Three header rows, n port rows, n - 1 leg rows between them, totals and marking: n = 3
        // gives 3 + 3 + 2 + 2 = 10. Without ports the headers stand alone.
        ASSERT_EQ(table.rows(), n > 0 ? 2 * n + 4 : 3);
        FuelMarking marking;
        // The marking state carries over, so each call starts from what the last one left. The two
        // rows may come in either order and up to five outside the grid.
        for (int i = 0; i < 4; ++i)
            markFuelTableRows(table, in, marking, r.pick(-5, table.rows() + 5), r.pick(-5, table.rows() + 5));
        // Ports 0 and n + 1 lie just outside the valid range.
        for (int p = 0; p <= n + 1; ++p)
            fillFuelTableRow(table, in, p);

        const double tpp = r.chance(10) ? 0 : 15;
        const FuelChart chart = buildFuelChart(in, widths, tpp);
        ASSERT_GE(chart.grid.cols(), fuelChartFixedCols + 7);
        ASSERT_LE(chart.grid.cols(), fuelChartFixedCols + fuelChartMaxWeeks * 7);
        // Days come in whole weeks after the fixed columns, at least one week even when no date is
        // usable.
        ASSERT_EQ((chart.grid.cols() - fuelChartFixedCols) % 7, 0);
        ASSERT_EQ(chart.grid.rows(), n + 6);
        for (int i = 0; i < 10; ++i)
            fuelChartToolTip(chart.grid, chart.calendar, r.pick(-2, chart.grid.rows() + 2),
                             r.pick(-2, chart.grid.cols() + 2));
        for (int32_t row = 0; row < chart.grid.rows(); ++row)
            for (int32_t col = fuelChartFixedCols; col < std::min(chart.grid.cols(), 60); ++col)
                for (const GridBar& b : chart.grid.bars(row, col)) {
                    // Start and end are fractions of the cell's width. NaN fails these comparisons
                    // too, so a bad date cannot slip through as a bar position.
                    ASSERT_TRUE(b.start >= 0 && b.start <= b.end && b.end <= 1) << row << " " << col;
                    ASSERT_TRUE(b.top >= 0 && b.top < 1);
                }

        FuelPrintJob job;
        job.pageWidth = r.chance(10) ? -100 : r.pick(0, 20000);
        // The widths are counted from the table, so they may not match the column count when the
        // chart is printed.
        if (r.chance(50))
            for (int c = 0; c < table.cols(); ++c)
                job.colWidths.push_back(r.pick(-10, 9000));
        const FlexGrid& printed = r.chance(50) ? table : chart.grid;
        const auto slices = fuelPrintSlices(printed, job);
        ASSERT_LE(slices.size(), size_t(printed.cols()));
        // An empty result is allowed here, and front() on an empty vector would be undefined.
        if (!slices.empty())
            fuelSliceTable(printed, job, slices.front().first, slices.front().second);
    }
}

TEST(FuelRandom, TwentyThousandPortsKeepTheirRows)
{
    // This gives 40004 rows, more than a signed 16-bit row number can hold.
    const int n = 20000;
    std::vector<ScheduleLeg> legs(size_t(n) + 1);
    std::vector<FuelRow> rows(size_t(n) + 1);
    for (int k = 1; k <= n; ++k)
        rows[size_t(k)].portName = QStringLiteral("Port %1").arg(k);
    const FuelOptions none;
    const FlexGrid g = buildFuelTable(FuelViewInput{rows, n, legs, none, none}, FuelColumnWidths{});
    ASSERT_EQ(g.rows(), 2 * n + 4);
    EXPECT_EQ(g.rowData(fuelPortRow(n)), n);
    EXPECT_EQ(g.text(fuelPortRow(n), 1), QStringLiteral("Port 20000"));
    // A leg row carries its port's number negated and follows that port's row. The last port has
    // no leg, so the check uses port n - 1.
    EXPECT_EQ(g.rowData(fuelPortRow(n - 1) + 1), -(n - 1));
    EXPECT_EQ(g.text(fuelMarkingRow(n), 1), QStringLiteral("Markierung"));
}
