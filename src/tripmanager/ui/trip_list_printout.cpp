// Lays the trip manager's table out on the printer's pages, page by page,
// below a header of text lines.
#include "tripmanager/ui/trip_list_printout.h"

#include "core/error_report.h"
#include "core/failure.h"
#include "core/print_output.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/trip_header_lines.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace crv {

namespace {

constexpr int twipsPerInch = 1440;
constexpr int hiddenColumnTwips = 15;   // one screen pixel
const QColor fixedCellColour(224, 224, 224);
const QColor gridLineColour(160, 160, 160);

// Columns whose right-aligned figures get one blank of room before the
// cell's edge.
bool takesTrailingBlank(int column)
{
    return column >= int(TripGridColumn::CumDist) && column <= int(TripGridColumn::MeRate);
}

// The table in device pixels at full size, before it is scaled to the page.
struct TableLayout {
    struct Column {
        int modelColumn;
        double left;
        double width;
        // The header text centred; left-aligned when a word of it is wider
        // than the column, so that its start stays readable.
        Qt::Alignment headerAlignment = Qt::AlignCenter;
        // The header text broken into the lines it is drawn in.
        QString headerLines;
    };
    std::vector<Column> columns;
    double width = 0;
    double lineHeight = 0;
    double padX = 0;
    double padY = 0;
    double headerHeight = 0;
    QStringList headerTexts;

    double rowHeight(int lines) const { return lines * lineHeight + 2 * padY; }
};

// The text of a cell as the printout draws it, with the trailing blank of
// the figure columns.
QString printedCellText(const TripGridModel& model, int row, int column)
{
    QString text = model.data(model.index(row, column), Qt::DisplayRole).toString();
    if (takesTrailingBlank(column) && !text.isEmpty())
        text += QLatin1Char(' ');
    return text;
}

QFont printedCellFont(const TripGridModel& model, const TripListPrintout& printout, int row, int column)
{
    return tripCellFont(printout.font, model.data(model.index(row, column), Qt::FontRole));
}

// The widest line of a cell's text in its printed font (device pixels), as
// the painter that draws it measures it: a family the system lacks may be
// replaced by another there than in metrics made for the printer alone.
double cellTextWidth(QPainter& p, const TripGridModel& model, const TripListPrintout& printout, int row, int column)
{
    const QString text = printedCellText(model, row, column);
    if (text.isEmpty())
        return 0;
    p.setFont(printedCellFont(model, printout, row, column));
    const QFontMetricsF fm(p.font(), p.device());
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

TableLayout layoutTable(QPainter& p, const TripGridModel& model, const TripListPrintout& printout, QPrinter& printer)
{
    TableLayout t;
    const double dpi = printer.resolution();
    std::array<int16_t, tripGridColumnCount> widths = printout.columnWidths;
    if (std::none_of(widths.begin(), widths.end(), [](int16_t w) { return w > hiddenColumnTwips; }))
        widths.fill(1000);   // no column left to show: every column at one width
    for (int c = 0; c < tripGridColumnCount; ++c) {
        if (widths[size_t(c)] <= hiddenColumnTwips)
            continue;
        const double w = widths[size_t(c)] * dpi / twipsPerInch;
        t.columns.push_back({c, t.width, w, Qt::AlignCenter, QString()});
        t.width += w;
    }
    const QFontMetricsF fm(printout.font, &printer);
    t.lineHeight = fm.height();
    t.padX = fm.averageCharWidth() * 0.4;
    t.padY = fm.height() * 0.12;
    for (int c = 0; c < tripGridColumnCount; ++c)
        t.headerTexts << model.headerData(c, Qt::Horizontal).toString();
    // A column the window shows narrower than its texts in the printout's
    // font grows to hold them: every cell text and each word of its caption
    // as written for the narrow column ("Time-" and "Shift": the caption
    // wraps at its blanks, and a word joined for a wider column breaks where
    // it was written broken). The table is scaled to the page as a whole
    // afterwards.
    const QStringList writtenHeaders = model.headerTexts();
    const QList<int> rows = tripListRows(model, printout.markedOnly);
    t.width = 0;
    for (auto& col : t.columns) {
        double widest = 0;
        for (const QString& word : writtenHeaders.value(col.modelColumn).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
        for (int row : rows)
            widest = std::max(widest, cellTextWidth(p, model, printout, row, col.modelColumn));
        col.left = t.width;
        col.width = std::max(col.width, std::ceil(widest + 2 * t.padX + 1));
        t.width += col.width;
    }
    double header = t.lineHeight;
    for (auto& col : t.columns) {
        const QRectF box(0, 0, std::max(1.0, col.width - 2 * t.padX), 1e6);
        col.headerLines = tripHeaderLines(fm, t.headerTexts.value(col.modelColumn), box.width()).join(QLatin1Char('\n'));
        const QRectF needed = fm.boundingRect(box, Qt::AlignHCenter, col.headerLines);
        header = std::max(header, needed.height());
        if (needed.width() > box.width())
            col.headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    t.headerHeight = header + 2 * t.padY;
    return t;
}

// One page: where its table goes and which rows it holds.
struct Page {
    QRectF tableRect;        // device pixels on the page
    bool mirrored = false;   // an even page printed on the back of a sheet
    std::vector<int> rows;
};

class TripListPrinter {
public:
    TripListPrinter(QPrinter& printer, const TripGridModel& model, const TripListPrintout& printout)
        : printer_(printer), model_(model), out_(printout), dpi_(printer.resolution())
    {
    }

    bool print();

private:
    double mm(double millimetres) const { return std::round(millimetres * dpi_ / 25.4); }
    QRectF tableRect(int pageNumber, bool mirrored) const;
    bool isMirrored(int pageNumber) const { return out_.bothSides && pageNumber % 2 == 0; }
    std::vector<Page> paginate(const TableLayout& t, double scale) const;
    void drawHeaderLines(QPainter& p, int pageNumber, bool mirrored) const;
    void drawTable(QPainter& p, const TableLayout& t, double scale, const Page& page) const;
    void drawCell(QPainter& p, const TableLayout& t, const QRectF& cell, int row, int column) const;
    // Runs a printer step; on failure reports it, Retry repeats it. False
    // when the job is to be abandoned.
    template <class F>
    bool step(F&& f) const
    {
        return runWithRetry(3631, QString(), std::forward<F>(f));
    }
    Failure printerFailure() const;
    void abandon(QPainter& p);

    QPrinter& printer_;
    const TripGridModel& model_;
    const TripListPrintout& out_;
    double dpi_;
};

QRectF TripListPrinter::tableRect(int pageNumber, bool mirrored) const
{
    const double left = mm(mirrored ? out_.rightMm : out_.leftMm);
    const double right = printer_.width() - mm(mirrored ? out_.leftMm : out_.rightMm);
    // The first page carries a third header line, so its table starts lower.
    const double top = pageNumber == 1 ? mm(23) : mm(out_.topMm + 3);
    const double bottom = printer_.height() - mm(out_.bottomMm);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

std::vector<Page> TripListPrinter::paginate(const TableLayout& t, double scale) const
{
    std::vector<Page> pages;
    const QList<int> rows = tripListRows(model_, out_.markedOnly);
    auto newPage = [&] {
        Page page;
        page.mirrored = isMirrored(int(pages.size()) + 1);
        page.tableRect = tableRect(int(pages.size()) + 1, page.mirrored);
        pages.push_back(page);
    };
    newPage();
    double y = t.headerHeight;
    for (int row : rows) {
        const double h = t.rowHeight(model_.rowLines(row + 1));
        const double room = pages.back().tableRect.height() / scale;
        // A row that does not fit goes whole onto the next page; a page
        // takes at least one row, however small the paper.
        if (y + h > room && !pages.back().rows.empty()) {
            newPage();
            y = t.headerHeight;
        }
        pages.back().rows.push_back(row);
        y += h;
    }
    return pages;
}

void TripListPrinter::drawHeaderLines(QPainter& p, int pageNumber, bool mirrored) const
{
    const double left = mm(mirrored ? out_.rightMm : out_.leftMm);
    const double rightMargin = mm(mirrored ? out_.leftMm : out_.rightMm);
    // Each line's text hangs from its distance to the top of the page. A
    // text longer than the room up to `right` is set smaller, so that it
    // stands whole on the page.
    auto line = [&](QFont font, double x, double topMm, const QString& text, double right) {
        const double width = QFontMetricsF(font, &printer_).horizontalAdvance(text);
        if (width > right - x && right > x)
            font.setPointSizeF(font.pointSizeF() * (right - x) / width * 0.98);
        p.setFont(font);
        p.drawText(QPointF(x, mm(topMm) + QFontMetricsF(font, &printer_).ascent()), text);
    };
    const QFont titleFont(QStringLiteral("Arial"), 10, QFont::Bold);
    const QFont textFont(QStringLiteral("Arial"), 9);
    p.setPen(Qt::black);
    const QString pageText = resText(2941) + QString::number(pageNumber);
    const double pageWidth = QFontMetricsF(textFont, &printer_).horizontalAdvance(pageText);
    const double pageLeft = printer_.width() - rightMargin - pageWidth;
    const double lineEnd = printer_.width() - rightMargin;
    line(titleFont, left, 10, resText(2940) + out_.title, pageLeft - mm(3));
    line(textFont, pageLeft, 10, pageText, lineEnd);
    if (!out_.description.isEmpty())
        line(textFont, left, 14, out_.description, lineEnd);
    if (pageNumber == 1) {
        const QString date = out_.date.isEmpty()
            ? formatDate(dateFromDateTime(QDateTime::currentDateTime()), shortDateFormat)
            : out_.date;
        line(textFont, left, 18, out_.filePath + QStringLiteral("    ") + date, lineEnd);
    }
}

void TripListPrinter::drawCell(QPainter& p, const TableLayout& t, const QRectF& cell, int row, int column) const
{
    const QModelIndex index = model_.index(row, column);
    const bool numberColumn = column == int(TripGridColumn::Number);
    const QVariant back = model_.data(index, TripGridModel::UnmarkedBackgroundRole);
    if (numberColumn)
        p.fillRect(cell, fixedCellColour);
    else if (back.canConvert<QColor>())
        p.fillRect(cell, back.value<QColor>());
    const QVariant fore = model_.data(index, TripGridModel::UnmarkedForegroundRole);
    p.setPen(fore.canConvert<QColor>() ? fore.value<QColor>() : QColor(Qt::black));
    p.setFont(printedCellFont(model_, out_, row, column));
    const QString text = printedCellText(model_, row, column);
    const auto alignment = Qt::Alignment(model_.data(index, Qt::TextAlignmentRole).toInt());
    p.save();
    p.setClipRect(cell);
    p.drawText(cell.adjusted(t.padX, t.padY, -t.padX, -t.padY), int(alignment), text);
    p.restore();
}

void TripListPrinter::drawTable(QPainter& p, const TableLayout& t, double scale, const Page& page) const
{
    p.save();
    p.translate(page.tableRect.topLeft());
    p.scale(scale, scale);
    QPen gridPen(gridLineColour);
    gridPen.setWidthF(mm(0.1) / scale);

    // The header row.
    p.setFont(out_.font);
    for (const auto& col : t.columns) {
        const QRectF cell(col.left, 0, col.width, t.headerHeight);
        p.fillRect(cell, fixedCellColour);
        p.setPen(Qt::black);
        p.save();
        p.setClipRect(cell);
        p.drawText(cell.adjusted(t.padX, t.padY, -t.padX, -t.padY), int(col.headerAlignment), col.headerLines);
        p.restore();
    }
    double y = t.headerHeight;
    std::vector<double> lines{0, y};
    for (int row : page.rows) {
        const double h = t.rowHeight(model_.rowLines(row + 1));
        for (const auto& col : t.columns)
            drawCell(p, t, QRectF(col.left, y, col.width, h), row, col.modelColumn);
        y += h;
        lines.push_back(y);
    }
    p.setPen(gridPen);
    for (double ly : lines)
        p.drawLine(QPointF(0, ly), QPointF(t.width, ly));
    p.drawLine(QPointF(0, 0), QPointF(0, y));
    for (const auto& col : t.columns)
        p.drawLine(QPointF(col.left + col.width, 0), QPointF(col.left + col.width, y));
    p.restore();
}

Failure TripListPrinter::printerFailure() const
{
    return printerStartFailure(printer_.outputFormat() == QPrinter::PdfFormat, printer_.outputFileName());
}

void TripListPrinter::abandon(QPainter& p)
{
    printer_.abort();
    if (p.isActive())
        p.end();
    // A half-written printout is no printout.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

bool TripListPrinter::print()
{
    QPainter p;
    if (!step([&] {
            if (!p.begin(&printer_))
                throw printerFailure();
        }))
        return false;
    const TableLayout table = layoutTable(p, model_, out_, printer_);
    const double room = std::min(tableRect(1, false).width(), tableRect(2, true).width());
    const double scale = table.width > room ? room / table.width : 1.0;
    const std::vector<Page> pages = paginate(table, scale);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !step([&] {
                if (!printer_.newPage())
                    throw printerFailure();
            })) {
            abandon(p);
            return false;
        }
        drawHeaderLines(p, int(i) + 1, pages[i].mirrored);
        drawTable(p, table, scale, pages[i]);
    }
    if (!p.end()) {
        reportException(std::make_exception_ptr(printerFailure()), 3631, QString());
        abandon(p);
        return false;
    }
    return true;
}

}  // namespace

QList<int> tripListRows(const TripGridModel& model, bool markedOnly)
{
    QList<int> rows;
    const auto& waypoints = model.waypoints();
    const int count = model.waypointCount();
    if (count == 0)
        return {0};   // an empty trip's one blank row
    for (int i = 1; i <= count && size_t(i) < waypoints.size(); ++i) {
        if (model.rowLines(i) == 0)
            continue;
        if (markedOnly && !waypoints[size_t(i)].selected)
            continue;
        rows << i - 1;
    }
    return rows;
}

bool printTripList(QPrinter& printer, const TripGridModel& model, const TripListPrintout& printout)
{
    return TripListPrinter(printer, model, printout).print();
}

}  // namespace crv
