// The table printout of a 5000-row, 15-column table into a PDF file beside a
// bare QPainter loop that draws the same cell boxes and texts on the same
// pages (the floor). Prints both medians and, last, `ratio: R` (limit 2; the
// exit status is 1 above it).
#include "bench_support.h"
#include "printing/output_surface.h"
#include "printing/table_print.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

using namespace crv;

namespace {

constexpr int kRows = 5000, kCols = 15;
// Twips, 1440 to the inch. Fifteen columns of 700 plus the left margin of 720 make 11220, which
// fits the roughly 16838 twips of a landscape A4 page.
constexpr double kColTwips = 700, kRowTwips = 300, kMargin = 720;

// Both sides take their texts from here, so they draw the same strings: row 2, column 3 gives
// "2.21".
QString cellText(int r, int c) { return QStringLiteral("%1.%2").arg(r).arg(c * 7); }

void setUp(QPrinter& printer, const QString& pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    // With the full page on, coordinates start at the paper's corner, so the margins are measured
    // from the paper's edge and not added to the printer's own.
    printer.setFullPage(true);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    auto font = std::make_shared<QFont>(QStringLiteral("Liberation Sans"));
    font->setPointSize(8);

    clsTablePrint table;
    table.setCols(kCols);
    table.setRows(kRows);
    table.setColWidth(-1, float(kColTwips));
    table.setMarginTop(float(kMargin));
    table.setMarginBottom(float(kMargin));
    table.setMarginLeft(float(kMargin));
    table.setRowHeightMin(float(kRowTwips));
    // The floor's headPx uses the same 400 twips; change both together, or the two page layouts
    // drift apart.
    table.setHeaderRowHeightMin(400);
    table.setPrintHeaderOnEveryPage(true);
    table.setFontMatrix(-1, -1, font);
    table.setHeaderFont(-1, -1, font);
    table.setFooterFont(-1, font);
    for (int c = 0; c < kCols; ++c) {
        table.setHeaderText(0, c, QStringLiteral("Col %1").arg(c));
        for (int r = 0; r < kRows; ++r)
            table.setTextMatrix(r, c, cellText(r, c));
    }

    crvbench::Step engine, floor;
    engine.work = [&] {
        QPrinter printer(QPrinter::HighResolution);
        setUp(printer, pdf);
        OutputSurface out(printer);
        // Starts the next page on the surface and leaves both flags as they came.
        table.NewPage = [](OutputSurface*& s, bool&, bool&, int32_t) { s->newPage(); };
        table.DrawTable(out, 0, 1);
    };
    floor.work = [&] {
        QPrinter printer(QPrinter::HighResolution);
        setUp(printer, pdf);
        // Declared after the printer, so it is destroyed first and ends the document while the
        // printer still exists.
        QPainter p(&printer);
        p.setFont(*font);
        // Device pixels per twip. At 1200 dots per inch this is 0.833, so a column is 583 pixels
        // wide and a header row 333 high, fractions cut off.
        const double px = printer.resolution() / 1440.0;
        const int colPx = int(kColTwips * px), rowPx = int(kRowTwips * px), headPx = int(400 * px);
        const int x0 = int(kMargin * px), top = int(kMargin * px);
        const int bottom = int(printer.height() - kMargin * px);
        int y = top;
        bool header = true;
        for (int r = 0; r < kRows; ++r) {
            if (header) {
                for (int c = 0; c < kCols; ++c) {
                    const QRect box(x0 + c * colPx, y, colPx, headPx);
                    p.fillRect(box, QColor(191, 234, 247));
                    p.drawRect(box);
                    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Col %1").arg(c));
                }
                y += headPx;
                header = false;
            }
            for (int c = 0; c < kCols; ++c) {
                const QRect box(x0 + c * colPx, y, colPx, rowPx);
                p.drawRect(box);
                p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, cellText(r, c));
            }
            y += rowPx;
            // Breaks when the next row would not fit whole above the bottom margin. The test for
            // remaining rows avoids a last page holding nothing, since the header is drawn at the
            // start of the next row's turn.
            if (y + rowPx > bottom && r + 1 < kRows) {
                printer.newPage();
                y = top;
                header = true;
            }
        }
    };
    crvbench::runInTurn({&engine, &floor}, 5, 1);
    const double e = crvbench::median(engine.times), f = crvbench::median(floor.times);
    std::printf("table printout, %d rows x %d columns into PDF: %.1f ms\n", kRows, kCols, e);
    std::printf("bare QPainter loop (floor):                      %.1f ms\n", f);
    const double ratio = e / f;
    std::printf("ratio: %.2f\n", ratio);
    return ratio <= 2.0 ? 0 : 1;
}
