// The timetable window's views over a timetable of 400 ports across about
// two years (about 800 day columns) with date-line crossings, beside the
// toolkit's floor: a bare QTableView over a model of strings computed
// beforehand, of the same rows and columns. For each view (calendar, table,
// day list) it times, as the median of 11 runs, the build and first paint
// of a 1600 x 900 viewport (the grid record built, shown by the grid view,
// rendered once); for the calendar also a plus-key rebuild (the day width
// 5 % wider), for the table a one-row refill and the repaint of that row. Each time is printed beside its floor;
// then the time to print the calendar into a PDF file. Limits: each ratio
// 2, every rebuild 100 ms, a refill 5 ms. The last line, "ratio: R", is the
// largest ratio; the exit status is 1 when a limit is not met.
#include "bench_support.h"
#include "grid_floor_model.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/timetable_calendar.h"
#include "timetable/timetable_graphic_view.h"
#include "timetable/timetable_grid.h"
#include "timetable/timetable_print.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace crv;
using crvbench::Step;

namespace {

constexpr int ports = 400;
constexpr int runs = 11;
constexpr int viewWidth = 1600, viewHeight = 900;

void setMoment(ScheduleLeg& l, bool arrival, double t)
{
    const int16_t y = int16_t(dateYear(t)), mo = int16_t(dateMonth(t)), d = int16_t(dateDay(t));
    const int16_t h = int16_t(dateHour(t)), mi = int16_t(dateMinute(t));
    if (arrival)
        l.arrYear = y, l.arrMonth = mo, l.arrDay = d, l.arrHour = h, l.arrMinute = mi;
    else
        l.depYear = y, l.depMonth = mo, l.depDay = d, l.depHour = h, l.depMinute = mi;
}

// 400 ports from 4 January 2021: legs of 20 to 44 hours, stays of 4 to 22
// hours, every 25th leg crossing the date line; about 800 days in all.
void fillTimetable()
{
    timetableHeader = DocumentHeader{};
    timetableHeader.count = ports;
    timetableHeader.title = QStringLiteral("Benchmark");
    timetableHeader.description = QStringLiteral("400 ports");
    timetableLegs.assign(size_t(ports) + 1, ScheduleLeg{});
    double t = dateSerial(2021, 1, 4) + timeSerial(8, 0, 0);
    for (int i = 1; i <= ports; ++i) {
        ScheduleLeg& l = timetableLegs[size_t(i)];
        l.portName = QStringLiteral("Port %1").arg(i);
        l.portNumber = int16_t(i);
        l.option = QStringLiteral("   ");
        l.timeShift = float(i % 27 - 13);
        l.legDist = float(200 + (i * 37) % 500);
        l.seaDist = l.legDist;
        if (i == ports)
            break;
        setMoment(l, false, t);
        const double sail = (20.0 + (i * 7) % 25) / 24.0;
        l.meanSpeed = float(l.legDist / (sail * 24.0));
        l.sailHours = float(sail * 24.0);
        l.calculated = -1;
        if (i % 25 == 0) {
            l.dateLineDist = (i / 25) % 2 ? -120 : 140;
            l.dateLineTime = t + sail / 2;
        }
        t += sail;
        setMoment(l, true, t);
        t += (4.0 + (i * 5) % 19) / 24.0;
    }
}

// The floor's model: every cell's text computed beforehand.
struct Result {
    const char* name;
    double time;
    double floor;
    double limit;   // ms, 0: none
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fillTimetable();
    timetableHeader.colWidths[graphicDayWidthIndex] = graphicDefaultWidths[5];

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

    // What a changed row repaints: the band of the view the row takes.
    auto renderRow = [&](QTableView& v, int r) {
        const QPoint top = v.viewport()->mapTo(&v, QPoint(0, v.rowViewportPosition(r)));
        v.render(&image, top, QRegion(QRect(top, QSize(v.viewport()->width(), v.rowHeight(r)))));
    };

    crvbench::FloorTable floor(viewWidth, viewHeight);
    QApplication::processEvents();

    std::vector<Result> results;
    // The floor: the same number of rows and columns of precomputed texts,
    // the model reset, the columns given their widths and one render.
    auto floorStep = [&](const FlexGrid& g) { return floor.step(g, render); };

    // Calendar: build and first paint, and the plus key's rebuild.
    const GraphicView calendar = buildGraphicView(true);
    std::printf("calendar: %d rows x %d columns (%d days)\n", calendar.grid.rows(), calendar.grid.cols(),
                calendar.calendar.days);
    Step buildCalendar{[&] { model.setGrid(FlexGrid{}); }, [&] {
        GraphicView v = buildGraphicView(true);
        model.setGrid(std::move(v.grid));
        render(view);
    }};
    int16_t& dayWidth = timetableHeader.colWidths[graphicDayWidthIndex];
    Step plusKey{[&] { dayWidth = 276; }, [&] {
        dayWidth = int16_t(std::lround(dayWidth * 1.05));
        GraphicView v = buildGraphicView(false);
        model.setGrid(std::move(v.grid));
        render(view);
    }};
    // The calendar's build alone (the grid record, no widget).
    Step builderOnly{{}, [&] { GraphicView v = buildGraphicView(true); }};
    Step calendarFloor = floorStep(calendar.grid);
    crvbench::runInTurn({&calendarFloor, &buildCalendar, &plusKey, &builderOnly}, runs, 1);
    std::printf("calendar grid record alone: %.2f ms\n", crvbench::median(builderOnly.times));
    const double calFloor = crvbench::median(calendarFloor.times);
    results.push_back({"calendar build and first paint", crvbench::median(buildCalendar.times), calFloor, 100});
    results.push_back({"calendar plus-key rebuild", crvbench::median(plusKey.times), calFloor, 100});

    // The table and the day list: build and first paint.
    TimetableGridState state;
    setDefaultColumnWidths(TimetableView::Table);
    setDefaultColumnWidths(TimetableView::DayList);
    const FlexGrid table = buildTableView(state);
    const FlexGrid dayList = buildDayListView(state);
    std::printf("table: %d rows x %d columns; day list: %d rows x %d columns\n", table.rows(), table.cols(),
                dayList.rows(), dayList.cols());
    Step buildTable{[&] { model.setGrid(FlexGrid{}); }, [&] {
        model.setGrid(buildTableView(state));
        render(view);
    }};
    Step tableFloor = floorStep(table);
    Step buildDays{[&] { model.setGrid(FlexGrid{}); }, [&] {
        model.setGrid(buildDayListView(state));
        render(view);
    }};
    Step daysFloor = floorStep(dayList);
    crvbench::runInTurn({&tableFloor, &buildTable, &daysFloor, &buildDays}, runs, 1);
    results.push_back({"table build and first paint", crvbench::median(buildTable.times),
                       crvbench::median(tableFloor.times), 100});
    results.push_back({"day list build and first paint", crvbench::median(buildDays.times),
                       crvbench::median(daysFloor.times), 100});

    // One row of the table filled again (an edit in the middle of the view)
    // and painted, beside the bare view's row changed and painted.
    const int port = 15;
    const int row = gridRowOfPort(table, port);
    int round = 0;
    Step refill{[&] {
        model.setGrid(table);
        view.scrollTo(model.index(row, 1), QAbstractItemView::PositionAtCenter);
        render(view);
        timetableLegs[size_t(port)].portName = QStringLiteral("Port %1 (%2)").arg(port).arg(++round);
    }, [&] {
        fillTableRow(model.edit(), row, port, false, state);
        model.rowsChanged(row, row);
        renderRow(view, row);
    }};
    Step refillFloor{[&] {
        floor.model.fill(table);
        floor.view.scrollTo(floor.model.index(row, 1), QAbstractItemView::PositionAtCenter);
        render(floor.view);
        floor.model.cells[size_t(row) * size_t(floor.model.cols) + 1] = QStringLiteral("Port %1 [%2]").arg(port).arg(++round);
    }, [&] {
        floor.model.rowChanged(row);
        renderRow(floor.view, row);
    }};
    crvbench::runInTurn({&refillFloor, &refill}, runs, 1);
    results.push_back({"table one-row refill", crvbench::median(refill.times), crvbench::median(refillFloor.times), 5});

    // The calendar printed into a PDF file.
    QTemporaryDir dir;
    QElapsedTimer printTimer;
    printTimer.start();
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("calendar.pdf")));
        printer.setPageOrientation(QPageLayout::Landscape);
        TimetablePrintArgs args;
        args.title = timetableHeader.title;
        args.description = timetableHeader.description;
        printGraphicView(printer, calendar.grid, args);
    }
    const double printMs = double(printTimer.nsecsElapsed()) / 1e6;

    double worst = 0;
    bool withinLimits = true;
    for (const Result& r : results) {
        const double ratio = r.time / std::max(r.floor, 1e-3);
        worst = std::max(worst, ratio);
        const bool over = r.limit > 0 && r.time > r.limit;
        withinLimits = withinLimits && !over;
        std::printf("%-34s %8.2f ms   floor %8.2f ms   ratio %.2f%s\n", r.name, r.time, r.floor, ratio,
                    over ? "   (over the limit)" : "");
    }
    std::printf("calendar printed into PDF: %.0f ms\n", printMs);
    const bool met = withinLimits && worst <= 2;
    std::printf("limits: ratio 2, rebuild 100 ms, refill 5 ms: %s\n", met ? "met" : "NOT met");
    std::printf("ratio: %.2f\n", worst);
    return met ? 0 : 1;
}
