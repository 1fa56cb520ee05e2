// The printout of the fuel grid: slices as wide as the page that repeat the
// fixed columns (a column wider than the page alone), the fills of the
// printed cells, and a PDF read back with pdftotext.
#include "fuel/fuel_chart.h"
#include "fuel/fuel_print.h"
#include "fuel/fuel_table.h"
#include "fuel_view_fixture.h"

#include "core/strings.h"
#include "printing/output_surface.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

FuelColumnWidths tableWidths()
{
    FuelColumnWidths w;
    w.fill(1);
    ensureFuelColumnWidths(w, FuelView::Table, 15);
    ensureFuelColumnWidths(w, FuelView::Chart, 15);
    return w;
}

FuelPrintJob job(double pageWidth)
{
    FuelPrintJob j;
    j.title = QStringLiteral("Nordlandfahrt");
    j.description = QStringLiteral("Sommer 2021");
    j.pageWidth = pageWidth;
    return j;
}

int pdfPages(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString pdfPage(const QString& pdf, int page)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                               QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    reader.waitForFinished(30000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

}  // namespace

TEST(FuelPrint, SlicesRepeatTheFixedColumnsAndNeverStall)
{
    crvtest::FuelVoyage v = crvtest::fuelVoyage(3);
    const FlexGrid g = buildFuelTable(v.input(), tableWidths());
    // Everything on one wide page.
    EXPECT_EQ(fuelPrintSlices(g, job(40000)), (std::vector<std::pair<int32_t, int32_t>>{{1, 20}}));
    // A portrait page: 600 + 600 + 492 of fixed columns, then as many as fit.
    const auto slices = fuelPrintSlices(g, job(11906));
    ASSERT_GE(slices.size(), 2u);
    EXPECT_EQ(slices.front().first, 1);
    EXPECT_EQ(slices.back().second, 20);
    for (size_t i = 1; i < slices.size(); ++i)
        EXPECT_EQ(slices[i].first, slices[i - 1].second + 1);
    // A column wider than any page: a slice of its own, then on.
    FuelPrintJob narrow = job(4500);   // two columns of 1000 a slice
    narrow.colWidths.assign(21, 1000);
    narrow.colWidths[4] = 9000;
    const auto alone = fuelPrintSlices(g, narrow);
    EXPECT_NE(std::find(alone.begin(), alone.end(), std::pair<int32_t, int32_t>{4, 4}), alone.end());
    EXPECT_EQ(alone.back().second, 20);
    EXPECT_NE(std::find(alone.begin(), alone.end(), std::pair<int32_t, int32_t>{3, 3}), alone.end());
    EXPECT_NE(std::find(alone.begin(), alone.end(), std::pair<int32_t, int32_t>{5, 6}), alone.end());
    // The chart's hidden unit columns are left out.
    const FuelChart chart = buildFuelChart(v.input(), tableWidths(), 15);
    const auto chartSlices = fuelPrintSlices(chart.grid, job(40000));
    ASSERT_EQ(chartSlices.size(), 1u);
    EXPECT_EQ(fuelSliceTable(chart.grid, job(40000), 7, 13)->Cols(), 5 + 7);
}

TEST(FuelPrint, SliceTableTextsFillsAndFonts)
{
    crvtest::FuelVoyage v = crvtest::fuelVoyage(3);
    const FlexGrid g = buildFuelTable(v.input(), tableWidths());
    const auto first = fuelSliceTable(g, job(40000), 1, 20);
    EXPECT_EQ(first->Cols(), 21);
    EXPECT_EQ(first->Rows(), g.rows() - 3);
    EXPECT_EQ(first->HeaderRows(), 3);
    EXPECT_FALSE(first->HasFooter());
    EXPECT_EQ(first->HeaderText(0, 7), QStringLiteral("Fahrplan: Nordlandfahrt\r\nSommer 2021"));
    EXPECT_EQ(first->HeaderText(1, 1), g.text(0, 1));
    EXPECT_EQ(first->TextMatrix(0, 1), QStringLiteral("Port 1"));
    EXPECT_EQ(first->ColAlignment(1), 0);
    EXPECT_EQ(first->ColAlignment(2), 1);
    EXPECT_TRUE(first->FontMatrix(0, 1)->bold());
    EXPECT_FALSE(first->FontMatrix(0, 2)->bold());
    EXPECT_TRUE(first->HeaderFont(0, 3)->bold());
    // Port row fills; the fixed column takes its row's first scrolling
    // colour; the marking row (last) and uncoloured cells print white.
    EXPECT_EQ(parseCellBar(first->CellBalken(0, 3)).color, fuelPortColor);
    EXPECT_EQ(parseCellBar(first->CellBalken(1, 0)).color, fuelLegColor);
    EXPECT_EQ(parseCellBar(first->CellBalken(first->Rows() - 1, 5)).color, 0xFFFFFF);
    const CellBar whole = parseCellBar(first->CellBalken(0, 3));
    EXPECT_EQ(whole.start, -1);
    EXPECT_EQ(whole.end, -1);
    // A later slice: its first column centred and bold.
    const auto later = fuelSliceTable(g, job(40000), 5, 9);
    EXPECT_EQ(later->Cols(), 6);
    EXPECT_EQ(later->ColAlignment(1), 1);
    EXPECT_TRUE(later->FontMatrix(1, 1)->bold());
    EXPECT_EQ(later->TextMatrix(1, 1), g.text(4, 5));
    // The chart: no fill of its own prints white.
    const FuelChart chart = buildFuelChart(v.input(), tableWidths(), 15);
    const auto c = fuelSliceTable(chart.grid, job(40000), 7, 13);
    EXPECT_EQ(parseCellBar(c->CellBalken(4, 5)).color, 0xFFFFFF);
    EXPECT_EQ(parseCellBar(c->CellBalken(4, 11)).color, fuelSundayColor);
    EXPECT_FALSE(c->FontMatrix(0, 1)->bold());
    // The summary labels in the colours of their bars, the port stays and
    // the ports' names in black.
    EXPECT_EQ(c->TextColor(0, 0), fuelGeneratorColor);
    EXPECT_EQ(c->TextColor(1, 0), fuelBoilerColor);
    EXPECT_EQ(c->TextColor(2, 0), fuelEngineColor);
    EXPECT_EQ(c->TextColor(3, 0), 0);
    EXPECT_EQ(c->TextColor(4, 0), 0);
    // Its bars, each as the window draws it in its cell: every day cell of
    // the slice holds the grid's bars, none of them left out.
    int cellsWithBars = 0;
    for (int32_t r = chart.grid.fixedRows(); r < chart.grid.rows(); ++r)
        for (int32_t col = 7; col <= 13; ++col) {
            const auto& bars = chart.grid.bars(r, col);
            const auto& spans = c->CellSpans(r - chart.grid.fixedRows(), col - 2);
            EXPECT_EQ(spans, bars) << r << ", " << col;
            cellsWithBars += !bars.empty();
        }
    EXPECT_GT(cellsWithBars, 10);
}

TEST(FuelPrint, PdfShowsTitleTotalsAndSlices)
{
    crvtest::FuelVoyage v = crvtest::fuelVoyage(4);
    const FlexGrid g = buildFuelTable(v.input(), tableWidths());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fuel.pdf"));
    int slices = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        OutputSurface out(printer);
        FuelPrintJob j = job(printer.width() * 1440.0 / printer.logicalDpiX());
        slices = printFuelGrid(g, j, out);
        out.end();
    }
    ASSERT_GE(slices, 2);
    ASSERT_EQ(pdfPages(pdf), slices);
    for (int p = 1; p <= slices; ++p) {
        SCOPED_TRACE(p);
        const QString text = pdfPage(pdf, p);
        EXPECT_TRUE(text.contains(QStringLiteral("Fahrplan: Nordlandfahrt"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Sommer 2021")));
        EXPECT_TRUE(text.contains(QStringLiteral("Nr.")));   // the fixed column on every slice
    }
    const QString first = pdfPage(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Gesamt")));
    EXPECT_TRUE(first.contains(QStringLiteral("Port 3")));
    const QString all = pdfPage(pdf, slices);
    const int32_t totals = fuelTotalsRow(4);
    EXPECT_TRUE(all.contains(g.text(totals, 20))) << all.toStdString();
}

// Dates and captions that the window's columns hold only in its own font
// print whole: the printout widens what its fonts would cut.
TEST(FuelPrint, DatesAndCaptionsPrintWhole)
{
    crvtest::FuelVoyage v = crvtest::fuelVoyage(4);
    FlexGrid g = buildFuelTable(v.input(), tableWidths());
    const QString date = QStringLiteral("Mo., 19.01.2026 10:00 LT");
    for (int32_t r = g.fixedRows(); r < fuelTotalsRow(4); ++r) {
        if (!g.text(r, 4).trimmed().isEmpty())
            g.setText(r, 4, date);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fuel.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        OutputSurface out(printer);
        printFuelGrid(g, job(printer.width() * 1440.0 / printer.logicalDpiX()), out);
        out.end();
    }
    QString all;
    for (int p = 1; p <= pdfPages(pdf); ++p)
        all += pdfPage(pdf, p);
    EXPECT_TRUE(all.contains(date)) << all.toStdString();
    const QStringList waitCaption = g.text(1, 7).split(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(waitCaption.last().trimmed())) << g.text(1, 7).toStdString();
}

namespace {

// Prints the grid with the job and returns the text of all pages.
QString printedFuelText(const FlexGrid& g, FuelPrintJob j, QPageSize paper, bool landscape, const QString& pdf)
{
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(paper);
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        OutputSurface out(printer);
        if (j.pageWidth <= 0)
            j.pageWidth = printer.width() * 1440.0 / printer.logicalDpiX();
        printFuelGrid(g, j, out);
        out.end();
    }
    // With CRV_SHOT_DIR set the printout is kept to be looked at.
    if (!qEnvironmentVariableIsEmpty("CRV_SHOT_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("CRV_SHOT_DIR") + QStringLiteral("/fuel_") + QFileInfo(pdf).fileName());
    QString all;
    for (int p = 1; p <= pdfPages(pdf); ++p)
        all += pdfPage(pdf, p);
    return all;
}

}  // namespace

// The captions over several columns print whole: a slice does not split an
// engine's group of columns (its title cut to "Hauptmasc" where one column
// of it ends a slice), and the chart's weekday names fit their day columns
// at the default day width.
TEST(FuelPrint, GroupTitlesAndWeekdayNamesPrintWhole)
{
    crvtest::FuelVoyage v = crvtest::fuelVoyage(4);
    const FlexGrid table = buildFuelTable(v.input(), tableWidths());
    QTemporaryDir dir;
    // Columns of 1500 twips beside a number column of 600: a page of 17000
    // has room for columns 1 to 10, the first of the main engine's four.
    FuelPrintJob wide = job(17000);
    wide.colWidths.assign(fuelTableCols, 1500);
    wide.colWidths[0] = 600;
    const auto slices = fuelPrintSlices(table, wide);
    ASSERT_GE(slices.size(), 2u);
    EXPECT_EQ(slices[0], (std::pair<int32_t, int32_t>{1, 9}));
    for (size_t i = 0; i < slices.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_EQ(slices[i].first, slices[i - 1].second + 1);
        }
        const int32_t last = slices[i].second;
        if (last + 1 < table.cols()) {
            EXPECT_NE(table.text(0, last), table.text(0, last + 1));   // no group split
        }
    }
    const QString text = printedFuelText(table, wide, QPageSize(QPageSize::A3), true,
                                         dir.filePath(QStringLiteral("table.pdf")))
                             .simplified();
    for (int id : {3350, 3351, 3352})
        EXPECT_TRUE(text.contains(resText(id).simplified())) << id << "\n" << text.toStdString();

    const FuelChart chart = buildFuelChart(v.input(), tableWidths(), 15);
    ASSERT_EQ(chart.grid.colWidth(7), 360);   // the default day width
    QString days = printedFuelText(chart.grid, job(0), QPageSize(QPageSize::A4), true,
                                   dir.filePath(QStringLiteral("chart.pdf")));
    days.remove(QRegularExpression(QStringLiteral("\\s")));
    QString week;
    for (int id = 2347; id <= 2353; ++id)
        week += resText(id);
    EXPECT_TRUE(days.contains(week)) << days.toStdString();
}
