// The fuel window's views beside the toolkit's floor: the fuel rows of a
// timetable of 10000 ports computed and shown as the fuel table, and the
// chart of a one-year voyage of 100 ports, each built, shown by the grid
// view and rendered once in a 1600 x 900 viewport; the floor is a bare
// QTableView over a model of the same texts computed beforehand, reset,
// given the same widths and rendered once. Times are the median of 11 runs.
// Then the fuel window's rebuild after a dragged day column (limit 100 ms).
// Limits: each ratio 1.5. The last line, "ratio: R", is the larger ratio; the
// exit status is 1 when a limit is not met.
#include "bench_support.h"
#include "grid_floor_model.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "fuel/fuel_chart.h"
#include "fuel/fuel_computation.h"
#include "fuel/fuel_table.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/timetable_shift.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace crv;
using crvbench::Step;

namespace {

constexpr int runs = 11;
constexpr int viewWidth = 1600, viewHeight = 900;

// n ports, `hours` apart in all (a leg and a stay), from 4 January 2021.
FuelCalculationInput voyage(int n, double legHours, double stayHours)
{
    FuelCalculationInput in;
    in.count = n;
    in.legs.assign(size_t(n) + 1, ScheduleLeg{});
    double t = dateSerial(2021, 1, 4) + timeSerial(8, 0, 0);
    for (int i = 1; i <= n; ++i) {
        ScheduleLeg& l = in.legs[size_t(i)];
        l.portName = QStringLiteral("Port %1").arg(i);
        l.timeShift = float(i % 27 - 13);
        l.legDist = float(200 + (i * 37) % 500);
        if (i == n)
            break;
        setLegDeparture(l, t);
        l.sailHours = float(legHours);
        l.meanSpeed = float(l.legDist / legHours);
        l.depWait = 1, l.arrWait = 0.5f;
        t += legHours / 24.0;
        setLegArrival(l, t);
        t += stayHours / 24.0;
    }
    in.ship.maxPower = 20000, in.ship.maxSpeed = 20, in.ship.sfc = 200, in.ship.cylOilFeed = 1;
    in.generator.power = 400, in.generator.seaPower = 300, in.generator.reeferPower = 2;
    in.generator.efficiency = 0.9f, in.generator.specificConsumption = 200e-6f;
    in.generator.preRunHours = 1, in.generator.postRunHours = 0.5f, in.generator.extraValue = 1000;
    in.boiler.fuelRate = 0.5f, in.boiler.preRunHours = 2, in.boiler.postRunHours = 1;
    in.cells.assign(size_t(n) + 1, ReeferCells{QStringLiteral("20"), QStringLiteral("5")});
    return in;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FuelColumnWidths widths;
    widths.fill(1);
    ensureFuelColumnWidths(widths, FuelView::Table, 15);
    ensureFuelColumnWidths(widths, FuelView::Chart, 15);

    FlexGridModel model;
    FlexGridView view;
    view.setGridModel(&model);
    view.resize(viewWidth, viewHeight);
    view.show();
    QImage image(viewWidth, viewHeight, QImage::Format_RGB32);
    auto render = [&](QWidget& w) {
        image.fill(Qt::white);
        w.render(&image);
    };
    crvbench::FloorTable floor(viewWidth, viewHeight);
    QApplication::processEvents();
    auto floorStep = [&](const FlexGrid& g) { return floor.step(g, render); };

    // The table: 10000 ports computed, built, shown.
    const FuelCalculationInput big = voyage(10000, 30, 10);
    std::vector<FuelRow> bigRows = computeFuelRows(big);
    const FlexGrid bigTable = buildFuelTable(FuelViewInput{bigRows, big.count, big.legs, big.generator, big.boiler}, widths);
    if (qEnvironmentVariableIsSet("CRV_BENCH_PARTS")) {
        for (int k = 0; k < 3; ++k) {
            model.setGrid(FlexGrid{});
            QElapsedTimer t;
            t.start();
            std::vector<FuelRow> rows = computeFuelRows(big);
            const double c = t.nsecsElapsed() / 1e6;
            FlexGrid g = buildFuelTable(FuelViewInput{rows, big.count, big.legs, big.generator, big.boiler}, widths);
            const double b = t.nsecsElapsed() / 1e6;
            model.setGrid(std::move(g));
            const double s = t.nsecsElapsed() / 1e6;
            render(view);
            const double r = t.nsecsElapsed() / 1e6;
            std::printf("compute %.1f  build %.1f  setGrid %.1f  render %.1f\n", c, b - c, s - b, r - s);
        }
    }
    Step table{[&] { model.setGrid(FlexGrid{}); }, [&] {
        std::vector<FuelRow> rows = computeFuelRows(big);
        model.setGrid(buildFuelTable(FuelViewInput{rows, big.count, big.legs, big.generator, big.boiler}, widths));
        render(view);
    }};
    Step tableFloor = floorStep(bigTable);

    // The chart: 100 ports over a year.
    const FuelCalculationInput year = voyage(100, 60, 27.5);
    const std::vector<FuelRow> yearRows = computeFuelRows(year);
    const FuelViewInput yearIn{yearRows, year.count, year.legs, year.generator, year.boiler};
    const FuelChart yearChart = buildFuelChart(yearIn, widths, 15);
    std::printf("table: %d rows x %d columns; chart: %d rows x %d columns (%d days)\n", bigTable.rows(),
                bigTable.cols(), yearChart.grid.rows(), yearChart.grid.cols(), yearChart.calendar.days);
    if (qEnvironmentVariableIsSet("CRV_BENCH_PARTS")) {
        for (int k = 0; k < 3; ++k) {
            QElapsedTimer t;
            t.start();
            FlexGrid g = buildFuelChart(yearIn, widths, 15).grid;
            const double b = t.nsecsElapsed() / 1e6;
            model.setGrid(std::move(g));
            const double s = t.nsecsElapsed() / 1e6;
            render(view);
            const double r = t.nsecsElapsed() / 1e6;
            std::printf("chart build %.1f  setGrid %.1f  render %.1f\n", b, s - b, r - s);
        }
    }
    Step chart{[&] { model.setGrid(FlexGrid{}); }, [&] {
        model.setGrid(buildFuelChart(yearIn, widths, 15).grid);
        render(view);
    }};
    Step chartFloor = floorStep(yearChart.grid);
    crvbench::runInTurn({&tableFloor, &table, &chartFloor, &chart}, runs, 1);

    // The window: a day column dragged, every day column rebuilt.
    timetableLegs = year.legs;
    timetableHeader.count = int16_t(year.count);
    fuelRows = yearRows;
    fuelTableHeader.count = int16_t(year.count);
    generatorOptions = year.generator;
    boilerOptions = year.boiler;
    frmFuelC window{FuelWindowHooks{}};
    window.resize(viewWidth, viewHeight);
    window.show();
    window.load();
    window.setView(FuelView::Chart);
    window.tabRefrR();
    std::vector<double> drags;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        emit window.grid()->columnResized(fuelChartFixedCols + 3, 300 + 10 * i);
        render(window);
        drags.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double drag = crvbench::median(drags);

    const double tableMs = crvbench::median(table.times), tableFloorMs = crvbench::median(tableFloor.times);
    const double chartMs = crvbench::median(chart.times), chartFloorMs = crvbench::median(chartFloor.times);
    const double tableRatio = tableMs / std::max(tableFloorMs, 1e-3);
    const double chartRatio = chartMs / std::max(chartFloorMs, 1e-3);
    std::printf("%-44s %8.2f ms   floor %8.2f ms   ratio %.2f\n", "computation and table, 10000 ports", tableMs,
                tableFloorMs, tableRatio);
    std::printf("%-44s %8.2f ms   floor %8.2f ms   ratio %.2f\n", "chart of a year, 100 ports", chartMs, chartFloorMs,
                chartRatio);
    std::printf("%-44s %8.2f ms   (limit 100 ms)\n", "day column dragged: chart rebuilt", drag);
    const double worst = std::max(tableRatio, chartRatio);
    const bool met = worst <= 1.5 && drag <= 100;
    std::printf("limits: ratio 1.5, drag 100 ms: %s\n", met ? "met" : "NOT met");
    std::printf("ratio: %.2f\n", worst);
    return met ? 0 : 1;
}
