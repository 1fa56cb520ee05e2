// The table printout's pages, printed into a PDF file: rows per page, the
// header on every page or on the first only, the footer with the last row,
// the new-page calls, cancelling and a handler that sets the next top.
#include "core/failure.h"
#include "core/module1.h"
#include "printing/output_surface.h"
#include "printing/table_print.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// A4, whole page, 1200 dpi: 297 mm = 16838 twips. With margins of 720 twips,
// a header row of 400 and body rows of 300 twips a page holds
// (16838 - 1440 - 400) / 300 = 49 rows under the header, 51 without it.
constexpr int rowsUnderHeader = 49;
constexpr int rowsWithoutHeader = 51;

struct PrintedPages {
    std::vector<int32_t> lastRows;  // lLastPrintedRow of each NewPage
    int pages = 0;
    std::vector<QString> text;      // per page
};

void setUpPrinter(QPrinter& printer, const QString& pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

void fillTable(clsTablePrint& t, int rows)
{
    auto font = std::make_shared<QFont>(QStringLiteral("Liberation Sans"));
    font->setPointSize(9);
    t.setCols(3);
    t.setRows(rows);
    t.setHeaderRows(1);
    t.setColWidth(-1, 2500);
    t.setMarginTop(720);
    t.setMarginBottom(720);
    t.setMarginLeft(720);
    t.setHeaderRowHeightMin(400);
    t.setRowHeightMin(300);
    t.setFontMatrix(-1, -1, font);
    t.setHeaderFont(-1, -1, font);
    t.setFooterFont(-1, font);
    t.setHeaderText(0, 0, QStringLiteral("HeadNo"));
    t.setHeaderText(0, 1, QStringLiteral("HeadName"));
    t.setFooterText(0, QStringLiteral("FootSum"));
    for (int r = 0; r < rows; ++r) {
        t.setTextMatrix(r, 0, QStringLiteral("Row%1").arg(r, 3, 10, QLatin1Char('0')));
        t.setTextMatrix(r, 1, QStringLiteral("Name %1").arg(r));
    }
}

// Prints the table and reads each page back.
PrintedPages print(clsTablePrint& t, const QString& pdf,
                   std::function<void(OutputSurface&, bool&, bool&, int32_t)> extra = {})
{
    PrintedPages result;
    {
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer, pdf);
        OutputSurface out(printer);
        t.NewPage = [&](OutputSurface*& surface, bool& topSet, bool& cancel, int32_t lastRow) {
            result.lastRows.push_back(lastRow);
            if (extra)
                extra(*surface, topSet, cancel, lastRow);
            if (!cancel)
                surface->newPage();
        };
        t.DrawTable(out, 0, 1);
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(infoText);
    result.pages = m.hasMatch() ? m.captured(1).toInt() : 0;
    for (int p = 1; p <= result.pages; ++p) {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"),
                     {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"), QString::number(p),
                      QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        reader.waitForFinished(30000);
        result.text.push_back(QString::fromUtf8(reader.readAllStandardOutput()));
    }
    return result;
}

// The body rows named on a page ("Row012" ...), in order.
std::vector<int> rowsOn(const QString& page)
{
    std::vector<int> rows;
    auto it = QRegularExpression(QStringLiteral("Row(\\d{3})")).globalMatch(page);
    while (it.hasNext())
        rows.push_back(it.next().captured(1).toInt());
    return rows;
}

class TablePages : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pdf() const { return dir.filePath(QStringLiteral("table.pdf")); }
};

}  // namespace

TEST_F(TablePages, HeaderOnTheFirstPageOnlyLeavesLaterPagesTheFullHeight)
{
    clsTablePrint t;
    fillTable(t, 500);
    const PrintedPages p = print(t, pdf());
    // A copy to look at.
    QFile::remove(QDir::temp().filePath(QStringLiteral("crv_table_pages.pdf")));
    QFile::copy(pdf(), QDir::temp().filePath(QStringLiteral("crv_table_pages.pdf")));
    // 49 + 8 x 51 = 457 rows on nine pages; the last 43 and the footer on page 10.
    ASSERT_EQ(p.pages, 10);
    std::vector<int32_t> want;
    for (int last = rowsUnderHeader - 1; last < 499; last += rowsWithoutHeader)
        want.push_back(last);
    EXPECT_EQ(p.lastRows, want);
    int next = 0;
    for (int page = 0; page < p.pages; ++page) {
        const std::vector<int> rows = rowsOn(p.text[size_t(page)]);
        ASSERT_FALSE(rows.empty()) << "page " << page + 1;
        EXPECT_EQ(rows.front(), next) << "page " << page + 1;
        EXPECT_EQ(int(rows.size()), rows.back() - rows.front() + 1);
        next = rows.back() + 1;
        EXPECT_EQ(p.text[size_t(page)].contains(QStringLiteral("HeadName")), page == 0) << "page " << page + 1;
        EXPECT_EQ(p.text[size_t(page)].contains(QStringLiteral("FootSum")), page == p.pages - 1) << "page " << page + 1;
    }
    EXPECT_EQ(next, 500);
    EXPECT_EQ(int(rowsOn(p.text[0]).size()), rowsUnderHeader);
    EXPECT_EQ(int(rowsOn(p.text[1]).size()), rowsWithoutHeader);
    EXPECT_EQ(t.headerBackColor(), clsTablePrint::standardHeaderColor);
}

TEST_F(TablePages, HeaderOnEveryPage)
{
    clsTablePrint t;
    fillTable(t, 500);
    t.setPrintHeaderOnEveryPage(true);
    const PrintedPages p = print(t, pdf());
    ASSERT_EQ(p.pages, 11);  // 10 x 49 rows, then 10 rows and the footer
    for (int page = 0; page < p.pages; ++page) {
        EXPECT_TRUE(p.text[size_t(page)].contains(QStringLiteral("HeadName"))) << "page " << page + 1;
        EXPECT_EQ(int(rowsOn(p.text[size_t(page)]).size()), page < 10 ? rowsUnderHeader : 10);
    }
    ASSERT_EQ(p.lastRows.size(), 10u);
    EXPECT_EQ(p.lastRows.front(), 48);
    EXPECT_EQ(p.lastRows.back(), 489);
}

TEST_F(TablePages, TheFooterTakesTheLastRowAlongWhenItDoesNotFitBelowIt)
{
    clsTablePrint t;
    fillTable(t, 2 * rowsUnderHeader);  // the second page is full without the footer
    t.setPrintHeaderOnEveryPage(true);
    t.setFooterRowHeightMin(400);
    const PrintedPages p = print(t, pdf());
    ASSERT_EQ(p.pages, 3);
    EXPECT_EQ(p.lastRows, (std::vector<int32_t>{48, 96}));
    EXPECT_EQ(rowsOn(p.text[2]), std::vector<int>{97});
    EXPECT_TRUE(p.text[2].contains(QStringLiteral("FootSum")));
    EXPECT_FALSE(p.text[1].contains(QStringLiteral("FootSum")));
}

TEST_F(TablePages, CancelEndsAfterThePageAndASetTopIsKept)
{
    clsTablePrint t;
    fillTable(t, 500);
    PrintedPages p = print(t, pdf(), [](OutputSurface&, bool&, bool& cancel, int32_t) { cancel = true; });
    EXPECT_EQ(p.pages, 1);
    EXPECT_EQ(p.lastRows, std::vector<int32_t>{48});

    // The handler places the next page's top 3000 twips lower: page 2 holds
    // (16838 - 3720 - 720) / 300 = 41 rows; later pages start at the margin.
    int calls = 0;
    p = print(t, pdf(), [&](OutputSurface& out, bool& topSet, bool&, int32_t) {
        if (++calls == 1) {
            out.setCurrentY(720 + 3000);
            topSet = true;
        }
    });
    ASSERT_GE(p.lastRows.size(), 2u);
    EXPECT_EQ(p.lastRows[0], 48);
    EXPECT_EQ(p.lastRows[1], 48 + 41);
    EXPECT_EQ(p.lastRows[2], 48 + 41 + rowsWithoutHeader);
}

TEST_F(TablePages, StartRowsAndEmptyTables)
{
    struct Case {
        int rows, start, page;
        bool header, footer;
        size_t newPages;
    };
    const Case cases[] = {
        {0, 0, 1, true, true, 0},      // no body rows: header and footer on one page
        {10, 10, 1, true, true, 0},    // start past the end
        {10, 99, 1, true, true, 0},
        {10, -5, 1, true, true, 0},    // below 0 counts as 0
        {10, 0, 2, false, true, 0},    // a later start page draws no header
    };
    for (const auto& c : cases) {
        clsTablePrint t;
        fillTable(t, c.rows);
        std::vector<int32_t> calls;
        {
            QPrinter printer(QPrinter::HighResolution);
            setUpPrinter(printer, pdf());
            OutputSurface out(printer);
            t.NewPage = [&](OutputSurface*&, bool&, bool&, int32_t last) { calls.push_back(last); };
            t.DrawTable(out, c.start, c.page);
        }
        const QString text = crvtest::pdfText(pdf());
        EXPECT_EQ(text.contains(QStringLiteral("HeadName")), c.header) << c.rows << "/" << c.start;
        EXPECT_EQ(text.contains(QStringLiteral("FootSum")), c.footer) << c.rows << "/" << c.start;
        EXPECT_EQ(calls.size(), c.newPages) << c.rows << "/" << c.start;
        EXPECT_EQ(text.contains(QStringLiteral("Row000")), c.rows > 0 && c.start <= 0);
    }
}

TEST_F(TablePages, RowsPerPageEstimate)
{
    clsTablePrint t;
    fillTable(t, 20);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pdf());
    OutputSurface out(printer);
    EXPECT_EQ(t.CalcNumRowsPerPage(out, true, false), rowsUnderHeader);
    EXPECT_EQ(t.CalcNumRowsPerPage(out, false, false), rowsWithoutHeader);
    t.setRowHeightMin(0);
    t.setTextMatrix(-1, -1, QString());
    t.setFontMatrix(-1, -1, std::make_shared<QFont>());
    EXPECT_GT(t.CalcNumRowsPerPage(out, false), 0);  // a text height still counts
    // Rows without any height: failure 11, not an endless count.
    t.setRows(0);
    try {
        t.CalcNumRowsPerPage(out, true);
        ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), FailureNo::DivisionByZero);
    }
}

TEST_F(TablePages, NoPrinterDrawsNothingAndSaysSo)
{
    clsTablePrint t;
    fillTable(t, 5);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);  // a PDF printer without a file cannot print
    OutputSurface out(printer);
    bool called = false;
    t.NewPage = [&](OutputSurface*&, bool&, bool&, int32_t) { called = true; };
    t.DrawTable(out, 0, 1);
    EXPECT_EQ(printerReady, 0);
    EXPECT_FALSE(called);
    EXPECT_EQ(t.headerBackColor(), -1);  // not started
}
