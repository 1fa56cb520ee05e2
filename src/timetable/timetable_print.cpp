#include "timetable/timetable_print.h"

#include "core/error_report.h"
#include "core/module1_helpers.h"
#include "core/print_output.h"
#include "core/strings.h"
#include "core/twips.h"
#include "printing/heading_fit.h"
#include "printing/output_surface.h"
#include "printing/table_print.h"
#include "timetable/timetable_graphic_view.h"

#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace crv {

namespace {

// The narrowest a lone column wider than the page is cut to (twips).
constexpr double minCutWidth = 240;

bool printedColumn(const FlexGrid& g, int32_t c) { return !g.colHidden(c) && g.colWidth(c) > 0; }

std::vector<int32_t> printedColumns(const FlexGrid& g, int32_t from, int32_t to)
{
    std::vector<int32_t> cols;
    for (int32_t c = std::max(0, from); c < std::min(to, g.cols()); ++c) {
        if (printedColumn(g, c))
            cols.push_back(c);
    }
    return cols;
}

double widthOf(const FlexGrid& g, const std::vector<int32_t>& cols)
{
    double w = 0;
    for (int32_t c : cols)
        w += g.colWidth(c);
    return w;
}

// Fills strips greedily from `next` on: each takes the columns that fit
// beside `fixedWidth` within `room`; a strip that would stay empty takes
// one column cut to the room left (unless `mayStayEmpty`).
ColumnStrip fillStrip(const FlexGrid& g, const std::vector<int32_t>& cols, size_t& next, double fixedWidth,
                      double room, bool mayStayEmpty)
{
    ColumnStrip s;
    double width = fixedWidth;
    while (next < cols.size()) {
        const double w = g.colWidth(cols[next]);
        if (width + w > room) {
            if (!s.cols.empty() || mayStayEmpty)
                break;
            s.cols.push_back(cols[next]);
            s.widths.push_back(std::min(w, std::max(room - fixedWidth, minCutWidth)));
            ++next;
            break;
        }
        width += w;
        s.cols.push_back(cols[next]);
        s.widths.push_back(w);
        ++next;
    }
    return s;
}

// A number of a bar text: "-1", or the fraction cut to five decimals with a
// leading blank and no 0 before the point (" .41666", " 1", " 0").
QString barNumber(double v)
{
    if (v == -1)
        return QStringLiteral("-1");
    const double cut = std::floor(std::clamp(v, 0.0, 1.0) * 100000.0) / 100000.0;
    QString t = QString::number(cut, 'f', 5);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    if (t.startsWith(QStringLiteral("0.")))
        t.remove(0, 1);
    return QLatin1Char(' ') + t;
}

FontRef arialFont(double points, bool bold)
{
    auto f = std::make_shared<QFont>(QStringLiteral("Arial"));
    f->setPointSizeF(points);
    f->setBold(bold);
    f->setItalic(false);
    return f;
}

int32_t printAlignment(int8_t gridAlignment)
{
    if (gridAlignment >= flexCentreTop && gridAlignment <= flexCentreBottom)
        return 1;
    if (gridAlignment >= flexRightTop && gridAlignment <= flexRightBottom)
        return 2;
    return 0;
}

// The units row of the table view by grid column.
QString tableUnitsText(int32_t gridCol)
{
    switch (gridCol) {
    case 2: return QStringLiteral(" (h) ");
    case 6: return QStringLiteral(" (sm) ");
    case 7:
    case 8: return QStringLiteral(" (kn) ");
    case 9:
    case 11: return resText(2372) + QStringLiteral("  (sm)");
    case 10:
    case 12: return resText(2373) + QStringLiteral("  (kn)");
    case 13: return QStringLiteral(" (h:mm) ");
    case 14: return resText(2370);
    default: return QString();
    }
}

// The page handler of every strip: a new sheet on the printer.
void newPrinterPage(clsTablePrint& t)
{
    t.NewPage = [](OutputSurface*& out, bool&, bool&, int32_t) {
        if (out && out->isPrinter())
            out->newPage();
    };
}

// Runs a printout on its own document; a failure discards the document and
// is reported.
template <typename F>
bool runPrintout(QPrinter& printer, F&& body)
{
    OutputSurface out(printer);
    if (checkPrinterResult(out.ready()) != 0)
        return false;
    try {
        if (!out.begin())
            throw printerStartFailure(printer.outputFormat() == QPrinter::PdfFormat, printer.outputFileName());
        body(out);
        out.end();
        return true;
    } catch (...) {
        printer.abort();
        out.end();
        reportException(std::current_exception(), 3631, resText(3633));
        return false;
    }
}

// The font of a body cell of grid column c in the table printout.
FontRef tableCellFont(const FlexGrid& g, int32_t c, bool dayList, const FontRef& fontA, const FontRef& fontB,
                      const FontRef& fontC)
{
    if (c < g.fixedCols())
        return fontA;
    const bool strong = dayList ? c == 2 : c == 1;
    return strong ? (dayList ? fontA : fontB) : (dayList ? fontC : fontA);
}

// Widens the printed columns whose body texts would be cut in the
// printout's fonts (the window's columns are measured in its own, smaller
// font); the date-line bands span their row and are left aside.
void widenToPrintedTexts(OutputSurface& out, FlexGrid& g, bool dayList, const FontRef& fontA, const FontRef& fontB,
                         const FontRef& fontC)
{
    const QFont before = out.font();
    for (int32_t c = 0; c < g.cols(); ++c) {
        // A column the window keeps at one pixel is hidden there: it stays so.
        if (!printedColumn(g, c) || g.colWidth(c) <= twipsPerPixel)
            continue;
        out.setFont(*tableCellFont(g, c, dayList, fontA, fontB, fontC));
        double widest = 0;
        for (int32_t r = g.fixedRows(); r < g.rows(); ++r) {
            if (!g.rowHidden(r) && g.rowData(r) >= 0)
                widest = std::max(widest, out.textWidth(g.text(r, c)));
        }
        // The cell's text margin on both sides and a little air.
        const double needed = std::ceil(widest + 2 * 50 + 40);
        if (widest > 0 && needed > g.colWidth(c))
            g.setColWidth(c, int32_t(needed));
    }
    out.setFont(before);
}

// Widens the printed columns whose caption (and, in the table view, units
// text) the header's font would cut. A caption merged over a pair of
// columns is left to the merged header row, which takes more lines.
void widenToCaptions(OutputSurface& out, FlexGrid& g, const std::vector<QString>& captions, const FontRef& captionFont,
                     const FontRef& unitsFont, bool withUnits)
{
    const QFont before = out.font();
    for (int32_t c = 0; c < g.cols(); ++c) {
        if (!printedColumn(g, c) || g.colWidth(c) <= twipsPerPixel)
            continue;
        const QString& caption = captions[size_t(c)];
        const bool merged = (c > 0 && captions[size_t(c - 1)] == caption) ||
                            (c + 1 < g.cols() && captions[size_t(c + 1)] == caption);
        double widest = 0;
        if (!merged) {
            out.setFont(*captionFont);
            widest = out.textWidth(caption);
        }
        if (withUnits) {
            out.setFont(*unitsFont);
            widest = std::max(widest, out.textWidth(tableUnitsText(c)));
        }
        const double needed = std::ceil(widest + 2 * 50 + 40);
        if (widest > 0 && needed > g.colWidth(c))
            g.setColWidth(c, int32_t(needed));
    }
    out.setFont(before);
}

// Widens the calendar's fixed columns (port, arrival, departure, speed,
// distance) whose caption or texts the printout's fonts would cut: the
// window's columns are measured in its own font and may be narrowed by
// the user. The fixed columns still leave a day's room on the page. The
// blanks that pad a caption on the right take no room.
void widenCalendarColumns(OutputSurface& out, FlexGrid& g, double room, const FontRef& regular, const FontRef& bold)
{
    const QFont before = out.font();
    const int32_t fixedCols = std::min(g.cols(), graphicFixedCols);
    const std::vector<int32_t> days = printedColumns(g, graphicFixedCols, g.cols());
    const double day = days.empty() ? 0.0 : g.colWidth(days.front());
    for (int32_t c = 0; c < fixedCols; ++c) {
        if (!printedColumn(g, c) || g.colWidth(c) <= twipsPerPixel)
            continue;
        const auto shown = [&](int32_t r) {
            QString text = g.text(r, c);
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            return out.textWidth(text);
        };
        out.setFont(*bold);
        double widest = shown(0);
        out.setFont(c == 0 ? *bold : *regular);
        for (int32_t r = 1; r < g.rows(); ++r)
            widest = std::max(widest, shown(r));
        const double others = widthOf(g, printedColumns(g, 0, fixedCols)) - g.colWidth(c);
        const double needed = std::min(std::ceil(widest + 2 * 50 + 40), std::floor(room - others - day));
        if (widest > 0 && needed > g.colWidth(c))
            g.setColWidth(c, int32_t(needed));
    }
    out.setFont(before);
}

void printTableStrips(OutputSurface& out, const FlexGrid& windowGrid, bool dayList, const TimetablePrintArgs& args)
{
    const FontRef fontA = dayList ? arialFont(9, true) : arialFont(9, false);
    const FontRef fontB = dayList ? arialFont(10, true) : arialFont(9, true);
    const FontRef fontC = dayList ? arialFont(9, false) : arialFont(6, false);
    FlexGrid g = windowGrid;
    // The grid's caption row, with the day list's pairs always merged (the
    // window empties one of each pair while the pointer is on them).
    const int32_t captionRow = dayList ? 2 : 0;
    std::vector<QString> captions(size_t(std::max(g.cols(), 0)));
    for (int32_t c = 0; c < g.cols(); ++c)
        captions[size_t(c)] = g.text(captionRow, c);
    if (dayList && captions.size() >= 4) {
        captions[1] = captions[0];
        captions[3] = captions[2];
    }
    widenToPrintedTexts(out, g, dayList, fontA, fontB, fontC);
    widenToCaptions(out, g, captions, dayList ? fontA : fontB, fontC, !dayList);
    const std::vector<ColumnStrip> strips =
        tableColumnStrips(g, out.scaleWidth(), args.leftMargin, args.rightMargin);
    const std::vector<int32_t> fixed = printedColumns(g, 0, g.fixedCols());
    std::vector<int32_t> bodyRows;
    for (int32_t r = g.fixedRows(); r < g.rows(); ++r) {
        if (!g.rowHidden(r))
            bodyRows.push_back(r);
    }

    const int32_t headerRows = dayList ? 3 : 4;

    for (size_t k = 0; k < strips.size(); ++k) {
        const ColumnStrip& strip = strips[k];
        clsTablePrint t;
        newPrinterPage(t);
        t.setCellXOffset(50);
        t.setCellYOffset(40);
        t.setHasFooter(false);
        t.setHeaderRows(headerRows);
        t.setCols(std::max<int32_t>(1, int32_t(fixed.size() + strip.cols.size())));
        t.setRows(int32_t(bodyRows.size()));
        t.setFontMatrix(-1, -1, fontC);
        t.setHeaderFont(0, -1, fontB);
        t.setHeaderFont(1, -1, dayList ? fontA : fontB);
        t.setHeaderFont(2, -1, dayList ? fontA : fontB);
        if (!dayList)
            t.setHeaderFont(3, -1, fontC);
        t.setHeaderLineThickness(2);
        t.setMarginLeft(float(args.leftMargin));
        t.setMarginTop(float(args.topMargin));
        t.setPrintHeaderOnEveryPage(true);

        const QString titleText = resText(2325) + args.title;
        auto header = [&](int32_t p, int32_t gridCol) {
            t.setHeaderText(0, p, titleText);
            t.setHeaderText(1, p, args.description);
            t.setHeaderText(2, p, captions[size_t(gridCol)]);
        };
        int32_t p = 0;
        for (int32_t c : fixed) {
            header(p, c);
            t.setColWidth(p, float(g.colWidth(c)));
            t.setColAlignment(p, printAlignment(g.colAlignment(c)));
            for (size_t b = 0; b < bodyRows.size(); ++b) {
                t.setTextMatrix(int32_t(b), p, g.text(bodyRows[b], c));
                t.setFontMatrix(int32_t(b), p, fontA);
            }
            ++p;
        }
        for (size_t i = 0; i < strip.cols.size(); ++i, ++p) {
            const int32_t c = strip.cols[i];
            header(p, c);
            t.setColWidth(p, float(strip.widths[i]));
            t.setColAlignment(p, 0);
            for (size_t b = 0; b < bodyRows.size(); ++b) {
                const int32_t r = bodyRows[b];
                t.setTextMatrix(int32_t(b), p, g.text(r, c));
                t.setFontMatrix(int32_t(b), p, tableCellFont(g, c, dayList, fontA, fontB, fontC));
                if (g.rowData(r) < 0) {
                    t.setMergeRow(int32_t(b), true);
                    t.setFontMatrix(int32_t(b), p, dayList ? fontC : fontA);
                    const int32_t band = g.cell(r, c).backColor == dateLineWestColor ? dateLineWestColor
                                                                                     : dateLineEastColor;
                    t.setCellBalken(int32_t(b), p, dateLineBarText(band));
                }
            }
            if (!dayList)
                t.setHeaderText(3, p, tableUnitsText(c));
        }
        t.setMergeHeaderRow(0, true);
        t.setMergeHeaderRow(1, true);
        if (dayList)
            t.setMergeHeaderRow(2, true);
        t.DrawTable(out, 0, 1);
        if (k + 1 < strips.size())
            out.newPage();
    }
}

void printGraphicStrips(OutputSurface& out, const FlexGrid& windowGrid, const TimetablePrintArgs& args)
{
    const FontRef small = arialFont(5, false);
    const FontRef regular = arialFont(9, false);
    const FontRef bold = arialFont(9, true);
    FlexGrid g = windowGrid;
    widenCalendarColumns(out, g, out.scaleWidth() - args.leftMargin - args.rightMargin, regular, bold);
    const std::vector<ColumnStrip> strips =
        graphicColumnStrips(g, out.scaleWidth(), args.leftMargin, args.rightMargin);
    const QString titleLine = resText(2325) + args.title + QStringLiteral("     ") + args.description;
    const int32_t bodyRows = std::max(0, g.rows() - 1);
    const int32_t firstPortRow = graphicFixedRows;

    for (size_t k = 0; k < strips.size(); ++k) {
        if (args.stripStarted)
            args.stripStarted(int(k) + 1, int(strips.size()));
        const ColumnStrip& strip = strips[k];
        const std::vector<int32_t> fixed = printedColumns(g, 0, k == 0 ? graphicFixedCols : 3);
        clsTablePrint t;
        newPrinterPage(t);
        t.setCellXOffset(50);
        t.setCellYOffset(50);
        t.setHasFooter(false);
        t.setHeaderRows(2);
        t.setCols(std::max<int32_t>(1, int32_t(fixed.size() + strip.cols.size())));
        t.setRows(bodyRows);
        t.setFontMatrix(-1, -1, small);
        t.setHeaderFont(0, -1, bold);
        t.setHeaderFont(1, -1, bold);
        t.setHeaderLineThickness(2);
        t.setMarginLeft(float(args.leftMargin));
        t.setMarginTop(float(args.topMargin));
        t.setPrintHeaderOnEveryPage(true);

        int32_t p = 0;
        for (int32_t c : fixed) {
            t.setColAlignment(p, c == 0 ? 0 : (c <= 2 ? 1 : 2));
            t.setHeaderText(0, p, titleLine);
            t.setHeaderText(1, p, g.text(0, c));
            t.setColWidth(p, float(g.colWidth(c)));
            for (int32_t r = 1; r < g.rows(); ++r) {
                t.setTextMatrix(r - 1, p, g.text(r, c));
                t.setFontMatrix(r - 1, p, c == 0 ? bold : regular);
            }
            ++p;
        }
        for (size_t i = 0; i < strip.cols.size(); ++i, ++p) {
            const int32_t c = strip.cols[i];
            t.setHeaderText(0, p, titleLine);
            t.setHeaderText(1, p, g.text(0, c));
            t.setColAlignment(p, 0);
            t.setColWidth(p, float(strip.widths[i]));
            if (bodyRows > 0) {
                t.setTextMatrix(0, p, g.text(1, c));
                t.setFontMatrix(0, p, small);
            }
            const int32_t mark = g.cell(firstPortRow, c).backColor;
            if (mark == dateLineEastColor || mark == dateLineWestColor) {
                for (int32_t b = 0; b < bodyRows; ++b)
                    t.setCellBalken(b, p, dateLineBarText(mark));
            }
            // The stays as the view drew them; a stay bar takes the place of
            // the date-line mark.
            for (int32_t r = firstPortRow; r < g.rows(); ++r) {
                const auto& bars = g.bars(r, c);
                if (!bars.empty())
                    t.setCellBalken(r - 1, p, cellBarText(bars.back().start <= 0 ? -1 : bars.back().start,
                                                          bars.back().end >= 1 ? -1 : bars.back().end));
            }
        }
        // Each week's heading on one line over the days of it this strip holds.
        fitRunCaptionsOnOneLine(out, t, 1, int32_t(fixed.size()), p);
        t.setMergeHeaderRow(0, true);
        t.setMergeHeaderRow(1, true);
        t.DrawTable(out, 0, 1);
        if (k + 1 < strips.size())
            out.newPage();
    }
}

}  // namespace

std::vector<ColumnStrip> tableColumnStrips(const FlexGrid& g, double pageWidth, int leftMargin, int rightMargin)
{
    const double room = pageWidth - leftMargin - rightMargin;
    const double fixedWidth = widthOf(g, printedColumns(g, 0, g.fixedCols()));
    const std::vector<int32_t> cols = printedColumns(g, g.fixedCols(), g.cols());
    std::vector<ColumnStrip> strips;
    size_t next = 0;
    do {
        strips.push_back(fillStrip(g, cols, next, fixedWidth, room, false));
    } while (next < cols.size());
    return strips;
}

std::vector<ColumnStrip> graphicColumnStrips(const FlexGrid& g, double pageWidth, int leftMargin, int rightMargin)
{
    const double room = pageWidth - leftMargin - rightMargin;
    const std::vector<int32_t> days = printedColumns(g, graphicFixedCols, g.cols());
    std::vector<ColumnStrip> strips;
    size_t next = 0;
    // Each strip takes day after day while they fit; a week that runs on
    // into the next strip carries its label over the days of either.
    strips.push_back(fillStrip(g, days, next, widthOf(g, printedColumns(g, 0, graphicFixedCols)), room, true));
    const double laterFixed = widthOf(g, printedColumns(g, 0, 3));
    while (next < days.size())
        strips.push_back(fillStrip(g, days, next, laterFixed, room, false));
    return strips;
}

QString cellBarText(double start, double end)
{
    return barNumber(start).leftJustified(10, QLatin1Char(' ')) + barNumber(end).leftJustified(10, QLatin1Char(' '));
}

QString dateLineBarText(int32_t color)
{
    return QStringLiteral("-1        -1         ") + QLatin1Char(' ') + QString::number(color);
}

bool printTableView(QPrinter& printer, const FlexGrid& g, TimetableView view, const TimetablePrintArgs& args)
{
    return runPrintout(printer, [&](OutputSurface& out) {
        printTableStrips(out, g, view == TimetableView::DayList, args);
    });
}

bool printGraphicView(QPrinter& printer, const FlexGrid& g, const TimetablePrintArgs& args)
{
    return runPrintout(printer, [&](OutputSurface& out) { printGraphicStrips(out, g, args); });
}

}  // namespace crv
