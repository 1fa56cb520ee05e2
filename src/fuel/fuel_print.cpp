#include "fuel/fuel_print.h"

#include "core/strings.h"
#include "core/twips.h"
#include "printing/grid_bar.h"
#include "printing/heading_fit.h"
#include "printing/output_surface.h"
#include "printing/strip_groups.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace crv {

namespace {

constexpr int32_t kPrintWhite = 0xFFFFFF;
constexpr int32_t kDefaultColTwips = 960;

int32_t printedWidth(const FlexGrid& grid, const FuelPrintJob& job, int32_t c)
{
    if (grid.colHidden(c))
        return 0;
    if (c >= 0 && size_t(c) < job.colWidths.size())
        return std::max(0, job.colWidths[size_t(c)]);
    const int32_t w = grid.colWidth(c);
    return w > 0 ? w : kDefaultColTwips;
}

// The bar that fills a whole printed cell in a colour.
QString fillBar(int32_t color) { return QStringLiteral("-1        -1         ") + QString::number(color); }

FontRef printFont(bool bold)
{
    auto f = std::make_shared<QFont>(QStringLiteral("Arial"));
    f->setPointSize(9);
    f->setItalic(false);
    f->setBold(bold);
    return f;
}

// The job with every printed column at least as wide as its texts in the
// print fonts (the window measures its columns in its own, smaller font):
// the body texts, and in a column that has them the caption lines of header
// cells that are not merged with a neighbour.
FuelPrintJob fuelJobFittingTexts(const FlexGrid& grid, const FuelPrintJob& job, OutputSurface& out)
{
    FuelPrintJob wide = job;
    wide.colWidths.assign(size_t(std::max(grid.cols(), 0)), 0);
    const QFont before = out.font();
    const FontRef bold = printFont(true);
    const FontRef normal = printFont(false);
    const int32_t headerRows = std::min(grid.fixedRows(), 2);
    for (int32_t c = 0; c < grid.cols(); ++c) {
        int32_t width = printedWidth(grid, job, c);
        // A column the window keeps at one pixel is hidden there: it stays so.
        if (width > twipsPerPixel) {
            double widest = 0;
            out.setFont(c == 1 ? *bold : *normal);
            for (int32_t r = grid.fixedRows(); r < grid.rows(); ++r)
                widest = std::max(widest, out.textWidth(grid.text(r, c)));
            // Every caption line that is not merged with a neighbour fits
            // too (the chart's weekday names over its narrow day columns);
            // columns without any text keep their width.
            out.setFont(*bold);
            for (int32_t r = 0; r < headerRows; ++r) {
                const QString text = grid.text(r, c);
                const bool merged = (c > 0 && grid.text(r, c - 1) == text) ||
                                    (c + 1 < grid.cols() && grid.text(r, c + 1) == text);
                if (merged)
                    continue;
                for (const QString& line : text.split(QLatin1Char('\n')))
                    widest = std::max(widest, out.textWidth(line.trimmed()));
            }
            // The cell's text margin on both sides and a little air.
            const double needed = std::ceil(widest + 2 * 50 + 40);
            if (widest > 0 && needed > width)
                width = int32_t(needed);
        }
        wide.colWidths[size_t(c)] = width;
    }
    out.setFont(before);
    return wide;
}

}  // namespace

std::vector<std::pair<int32_t, int32_t>> fuelPrintSlices(const FlexGrid& grid, const FuelPrintJob& job)
{
    std::vector<std::pair<int32_t, int32_t>> slices;
    double fixed = job.leftMargin + job.rightMargin;
    for (int32_t c = 0; c < grid.fixedCols(); ++c)
        fixed += printedWidth(grid, job, c);
    int32_t start = grid.fixedCols();
    for (;;) {
        while (start < grid.cols() && printedWidth(grid, job, start) == 0)
            ++start;
        if (start >= grid.cols())
            break;
        double width = fixed;
        int32_t last = start - 1;
        for (int32_t c = start; c < grid.cols(); ++c) {
            width += printedWidth(grid, job, c);
            if (width > job.pageWidth)
                break;
            last = c;
        }
        // A column too wide for any page goes alone (clipped).
        if (last < start)
            last = start;
        // A group under one caption (an engine's columns, a calendar week)
        // goes whole onto the next slice rather than be split.
        last = int32_t(stripEndBeforeSplitGroup(size_t(start), size_t(last) + 1, size_t(grid.cols()),
                                                [&](size_t c) { return grid.text(0, int32_t(c)); })) - 1;
        slices.emplace_back(start, last);
        start = last + 1;
    }
    return slices;
}

std::unique_ptr<clsTablePrint> fuelSliceTable(const FlexGrid& grid, const FuelPrintJob& job, int32_t firstCol,
                                              int32_t lastCol)
{
    // The printed columns: the fixed ones, then the slice; hidden ones left out.
    std::vector<int32_t> cols;
    for (int32_t c = 0; c < grid.fixedCols(); ++c)
        if (printedWidth(grid, job, c) > 0)
            cols.push_back(c);
    const size_t firstScrolling = cols.size();
    for (int32_t c = firstCol; c <= lastCol && c < grid.cols(); ++c)
        if (printedWidth(grid, job, c) > 0)
            cols.push_back(c);

    auto t = std::make_unique<clsTablePrint>();
    t->setCellBalken(-1, -1, QString());
    t->setCellXOffset(50);
    t->setCellYOffset(40);
    t->setCols(int32_t(std::max<size_t>(cols.size(), 1)));
    t->setRows(std::max(0, grid.rows() - grid.fixedRows()));
    t->setheaderBackColor(kPrintWhite);
    const FontRef bold = printFont(true);
    const FontRef normal = printFont(false);
    const FontRef scrolling = printFont(false);
    t->setHeaderRows(3);
    t->setHasFooter(false);
    if (t->Rows() > 0)
        t->setFontMatrix(-1, -1, normal);
    t->setHeaderFont(-1, -1, bold);
    t->setColAlignment(-1, 1);
    if (firstCol == grid.fixedCols() && firstScrolling < cols.size())
        t->setColAlignment(int32_t(firstScrolling), 0);
    t->setHeaderLineThickness(2);
    t->setMarginLeft(float(job.leftMargin));
    t->setMarginTop(float(job.topMargin));
    t->setPrintHeaderOnEveryPage(true);
    for (int r = 0; r < 3; ++r)
        t->setMergeHeaderRow(r, true);

    const QString heading = resText(2325) + job.title + QStringLiteral("\r\n") + job.description;
    const int32_t lastRow = grid.rows() - 1;
    for (size_t p = 0; p < cols.size(); ++p) {
        const int32_t c = cols[p];
        const bool fixed = p < firstScrolling;
        t->setMergeHeaderCol(int32_t(p), true);
        t->setHeaderText(0, int32_t(p), heading);
        t->setHeaderText(1, int32_t(p), grid.text(0, c));
        t->setHeaderText(2, int32_t(p), grid.fixedRows() > 1 ? grid.text(1, c) : QString());
        t->setColWidth(int32_t(p), float(printedWidth(grid, job, c)));
        for (int32_t r = grid.fixedRows(); r <= lastRow; ++r) {
            const int32_t body = r - grid.fixedRows();
            t->setTextMatrix(body, int32_t(p), grid.text(r, c));
            // A text the window shows in a colour (the chart's summary
            // labels in the colours of their bars) prints in it.
            if (const int32_t fore = grid.cell(r, c).foreColor; fore >= 0)
                t->setTextColor(body, int32_t(p), fore);
            int32_t color = grid.cell(r, fixed ? grid.fixedCols() : c).backColor;
            if (r == lastRow || color < 0)
                color = kPrintWhite;
            t->setCellBalken(body, int32_t(p), fillBar(color));
            // The chart's bars as the window draws them over the cell.
            if (const std::vector<GridBar>& bars = grid.bars(r, c); !bars.empty())
                t->setCellSpans(body, int32_t(p), bars);
            if (!fixed)
                t->setFontMatrix(body, int32_t(p), p == 1 ? bold : scrolling);
        }
    }
    return t;
}

int printFuelGrid(const FlexGrid& grid, const FuelPrintJob& windowJob, OutputSurface& out)
{
    const FuelPrintJob job = fuelJobFittingTexts(grid, windowJob, out);
    const auto slices = fuelPrintSlices(grid, job);
    int32_t fixedPrinted = 0;
    for (int32_t c = 0; c < grid.fixedCols(); ++c)
        fixedPrinted += printedWidth(grid, job, c) > 0 ? 1 : 0;
    int printed = 0;
    for (const auto& [first, last] : slices) {
        if (printed > 0)
            out.newPage();
        std::unique_ptr<clsTablePrint> t = fuelSliceTable(grid, job, first, last);
        // A caption over the columns the slice holds of its group (a week's
        // day or two at the slice's edge, a week wider than the page) on one
        // line, smaller where it has no room.
        fitRunCaptionsOnOneLine(out, *t, 1, fixedPrinted, t->Cols());
        t->NewPage = [](OutputSurface*& surface, bool&, bool&, int32_t) {
            if (surface && surface->isPrinter())
                surface->newPage();
        };
        t->DrawTable(out, 0, 1);
        ++printed;
    }
    return printed;
}

}  // namespace crv
