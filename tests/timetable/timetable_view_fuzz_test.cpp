// Seeded random timetables of bad values through the calendar's builder and
// both printouts into PDF files: nothing crashes or reads out of range (run
// it in a build configured with -DCRV_SANITIZE=ON), the grid has the rows
// and columns the timetable asks for, and the strips cover every column once.
#include "core/module1.h"
#include "core/settings_state.h"
#include "printing/output_surface.h"
#include "random_timetable.h"
#include "testsupport.h"
#include "timetable/timetable_graphic_view.h"
#include "timetable/timetable_grid.h"
#include "timetable/timetable_print.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace crv;

namespace {

// The columns of the strips, in order, after the fixed ones.
std::vector<int32_t> stripColumns(const std::vector<ColumnStrip>& strips)
{
    std::vector<int32_t> all;
    for (const ColumnStrip& s : strips) {
        EXPECT_EQ(s.cols.size(), s.widths.size());
        all.insert(all.end(), s.cols.begin(), s.cols.end());
    }
    return all;
}

std::vector<int32_t> printedRange(const FlexGrid& g, int32_t from)
{
    std::vector<int32_t> cols;
    for (int32_t c = from; c < g.cols(); ++c) {
        if (!g.colHidden(c) && g.colWidth(c) > 0)
            cols.push_back(c);
    }
    return cols;
}

// A grid of the table's or day list's kind with random sizes, widths, row
// data and texts.
FlexGrid randomTableGrid(timetabletest::RandomTimetableMaker& m)
{
    const int rows = m.pick(30), cols = m.pick(18);
    FlexGrid g(rows, cols);
    g.setFixedRows(m.pick(5));
    g.setFixedCols(m.pick(3));
    const int32_t widths[] = {-5, 0, 15, 800, 2500, 32767, 100000};
    for (int32_t c = 0; c < cols; ++c) {
        g.setColWidth(c, widths[m.pick(7)]);
        g.setColHidden(c, m.chance(10));
        g.setColAlignment(c, int8_t(m.pick(12) - 1));
    }
    for (int32_t r = 0; r < rows; ++r) {
        g.setRowData(r, m.pick(9) - 4);
        g.setRowHidden(r, m.chance(5));
        for (int32_t c = 0; c < cols; ++c) {
            g.setText(r, c, m.name());
            if (m.chance(10))
                g.setBackColor(r, c, m.chance(50) ? dateLineWestColor : 0x123456);
        }
    }
    return g;
}

}  // namespace

// Under the sanitizers most of the time goes into Qt's PDF writer, not the
// program's code: every timetable is built and cut into strips, every
// fourth is printed.
#if defined(__SANITIZE_ADDRESS__)
constexpr int printEvery = 4;
#else
constexpr int printEvery = 1;
#endif

// The forty timetables of one random sequence, in four shares of ten, each
// share a test of its own: every share builds the sequence from its start
// (so that each timetable is the same whichever share runs) and prints only
// its own ten.
class TimetableViewFuzz : public ::testing::TestWithParam<int> {};

constexpr int fuzzRunsPerShare = 10;

TEST_P(TimetableViewFuzz, RandomTimetablesBuildAndPrint)
{
    const int firstRun = GetParam() * fuzzRunsPerShare;
    const int endRun = firstRun + fuzzRunsPerShare;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    timetabletest::RandomTimetableMaker m(24024);
    int printed = 0;
    for (int run = 0; run < endRun; ++run) {
        SCOPED_TRACE(run);
        const timetabletest::RandomTimetable t = m.make();
        const GraphicView v = buildGraphicView(t.header, t.legs, m.chance(50));
        const FlexGrid& g = v.grid;
        const int count = std::clamp<int>(t.header.count, 0, int(t.legs.size()) - 1);
        ASSERT_EQ(g.rows(), count + 2);
        ASSERT_GE(g.cols(), 5 + CalendarLayout::minDays);
        ASSERT_LE(g.cols(), 5 + CalendarLayout::maxDays);
        EXPECT_EQ(v.dayWidthSeen, g.colWidth(5));
        for (int32_t r = 0; r < g.rows(); ++r)
            for (int32_t c = 0; c < g.cols(); ++c)
                for (const GridBar& b : g.bars(r, c)) {
                    EXPECT_GE(b.start, 0);
                    EXPECT_LE(b.start, b.end);
                    EXPECT_LE(b.end, 1);
                    EXPECT_GE(r, 2);
                    EXPECT_GE(c, 5);
                }

        for (double page : {11500.0, 16000.0, 3000.0}) {
            const auto strips = graphicColumnStrips(g, page, 600, 600);
            EXPECT_EQ(stripColumns(strips), printedRange(g, 5));
        }
        const auto strips = graphicColumnStrips(g, 11500, 600, 600);
        if (strips.size() > 12)
            continue;   // printing a hundred pages proves nothing more
        const bool print = run >= firstRun && run % printEvery == 0;
        TimetablePrintArgs args;
        args.title = t.header.title;
        args.description = t.header.description;
        // The printout widens fixed columns whose texts its fonts would
        // cut, so it may take more strips than the window's widths give.
        int seen = 0, announced = -1;
        args.stripStarted = [&](int k, int n) {
            EXPECT_EQ(k, ++seen);
            if (announced < 0)
                announced = n;
            EXPECT_EQ(n, announced);
            EXPECT_GE(n, int(strips.size()));
        };
        if (print) {
            const QString file = dir.filePath(QStringLiteral("g%1.pdf").arg(run));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPageSize(QPageSize(QPageSize::A4));
            EXPECT_TRUE(printGraphicView(printer, g, args));
            EXPECT_EQ(seen, announced);
            ++printed;
        }

        const FlexGrid table = randomTableGrid(m);
        for (double page : {11500.0, 2000.0}) {
            EXPECT_EQ(stripColumns(tableColumnStrips(table, page, 600, 600)), printedRange(table, table.fixedCols()));
        }
        // The window's own table and day list of the same timetable, as
        // the reader hands it over (a record for every port).
        timetableHeader = t.header;
        timetableLegs = t.legs;
        timetableLegs.resize(std::max<size_t>(timetableLegs.size(), size_t(std::max<int>(t.header.count, 1)) + 1));
        TimetableGridState state;
        setDefaultColumnWidths(TimetableView::Table);
        setDefaultColumnWidths(TimetableView::DayList);
        const FlexGrid windowTable = buildTableView(state);
        const FlexGrid windowDays = buildDayListView(state);
        for (TimetableView view : {TimetableView::Table, TimetableView::DayList}) {
            if (!print)
                break;
            QPrinter tablePrinter(QPrinter::HighResolution);
            tablePrinter.setOutputFormat(QPrinter::PdfFormat);
            tablePrinter.setOutputFileName(dir.filePath(QStringLiteral("t%1.pdf").arg(run)));
            EXPECT_TRUE(printTableView(tablePrinter, table, view, args));
            EXPECT_TRUE(printTableView(tablePrinter, g, view, args));
            EXPECT_TRUE(printTableView(tablePrinter, view == TimetableView::Table ? windowTable : windowDays, view, args));
        }
    }
    EXPECT_GT(printed, 0) << "every share prints some of its timetables";
    EXPECT_EQ(crvtest::script().calls().size(), 0u);   // nothing failed to be reported
}

INSTANTIATE_TEST_SUITE_P(Shares, TimetableViewFuzz, ::testing::Range(0, 4));
