// The fuel window's chart printed through the toolbar's print button, as a
// user prints it with the window maximised and with the windows tiled: the
// page shows in every day cell of every row the bars the window shows
// there (the generators, the boiler, the main engine, the port stays in
// their summary row and in each port's own row), each in its colour, and
// none where the window shows none.
#include "painted_text_look.h"
#include "pdf_page.h"
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/strings.h"
#include "fuel/fuel_chart.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/flex_grid.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

constexpr int kPageDpi = 150;

struct PageWord {
    QString text;
    QRectF box;   // pixels of the page picture
};

// Page 1 of the PDF as a picture and its words where they stand on it.
struct PrintedPage {
    QImage picture;
    std::vector<PageWord> words;
};

// Page n (from 1) of the PDF as a picture and its words where they stand.
PrintedPage readPage(const QString& pdf, const QString& folder, int n)
{
    PrintedPage page;
    const QString stem = folder + QStringLiteral("/fuel-chart-page");
    const QString number = QString::number(n);
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kPageDpi), QStringLiteral("-f"),
                                                   number, QStringLiteral("-l"), number,
                                                   QStringLiteral("-singlefile"), pdf, stem});
    // (Uncompressed: packing a page into a PNG and out again takes longer
    // than drawing it.)
    page.picture = QImage(stem + QStringLiteral(".ppm")).convertToFormat(QImage::Format_RGB32);
    QFile::remove(stem + QStringLiteral(".ppm"));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                          QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression wordTag(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const double k = kPageDpi / 72.0;
    for (auto it = wordTag.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        page.words.push_back({m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                              QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                                     QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k))});
    }
    return page;
}

PrintedPage readFirstPage(const QString& pdf, const QString& folder) { return readPage(pdf, folder, 1); }

int pageCount(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Where a cell's text stands on the page: the words of the printed line
// that begins with that text, as one box.
std::optional<QRectF> textBoxOnPage(const PrintedPage& page, const QString& text)
{
    const QStringList want = text.simplified().split(QLatin1Char(' '));
    for (const PageWord& start : page.words) {
        if (start.text != want.front())
            continue;
        std::vector<const PageWord*> line;
        for (const PageWord& w : page.words)
            if (std::abs(w.box.top() - start.box.top()) < 2)
                line.push_back(&w);
        std::sort(line.begin(), line.end(),
                  [](const PageWord* x, const PageWord* y) { return x->box.left() < y->box.left(); });
        if (line.front() != &start || line.size() < size_t(want.size()))
            continue;
        QRectF box;
        bool same = true;
        for (qsizetype i = 0; i < want.size(); ++i) {
            same = same && line[size_t(i)]->text == want[i];
            box = box.united(line[size_t(i)]->box);
        }
        if (same)
            return box;
    }
    return std::nullopt;
}

bool nearColour(QRgb px, int32_t bgr)
{
    const int r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    return std::abs(qRed(px) - r) < 40 && std::abs(qGreen(px) - g) < 40 && std::abs(qBlue(px) - b) < 40;
}

// How many pixels of the colour the rectangle of the page holds.
int pixelsOf(const QImage& picture, QRect area, int32_t bgr)
{
    area = area.intersected(picture.rect());
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += nearColour(picture.pixel(x, y), bgr);
    return n;
}

class FuelChartPrintTest : public SampleTimetableTest {
protected:
    frmFuelC& fuelWindow()
    {
        auto* w = qobject_cast<frmFuelC*>(frame->childWindow(QStringLiteral("frmFuelC")));
        if (!w)
            std::abort();
        return *w;
    }

    // The chart chosen as a user chooses it: the grid's popup (a click of
    // the right button on a cell), its view menu, then the chart's item.
    void showChart()
    {
        FlexGridView* grid = fuelWindow().grid();
        QWidget* cells = grid->viewport();
        clickAt(cells, QPoint(cells->width() / 3, cells->height() / 3), 3);
        QAction* chart = frame->action(QStringLiteral("pkViewGraf"));
        ASSERT_NE(chart, nullptr);
        const std::vector<QMenu*> chain = menusTo(chart);
        ASSERT_EQ(chain.size(), 2u) << "the popup and its view menu";
        ASSERT_TRUE(clickThrough(chain, chart));
        ASSERT_TRUE(waitUntil([this] { return fuelWindow().view() == FuelView::Chart; }));
        letRun(200);
    }

    // The sample timetable's fuel window in front, maximised, its chart
    // shown; a timetable of `ports` ports (the sample's five unless told).
    void openChart(int ports = 5)
    {
        const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
        writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
        startMaximised(trip);
        openTimetableFile(QStringLiteral("SOMMER.FPL"), sampleTimetable(ports, true));
        ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
        chooseMenuItem(QStringLiteral("mnuFenst4"));
        ASSERT_EQ(frame->activeDocumentName(), QStringLiteral("frmFuelC"));
        showChart();
    }

    // The fuel window maximised with its title bar's button.
    void maximise()
    {
        QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmFuelC"));
        clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
        ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
    }

    // The fuel window out of its maximised state and the windows tiled
    // (Fenster > Nebeneinander), the fuel window in front again.
    void tile()
    {
        QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmFuelC"));
        if (sw->isMaximized())
            clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
        ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
        chooseMenuItem(QStringLiteral("mnuFenstNeb"));
        chooseMenuItem(QStringLiteral("mnuFenst4"));
        ASSERT_TRUE(waitUntil([this, sw] {
            return !sw->isMaximized() && sw->width() < frame->mdiArea()->width() &&
                   frame->activeDocumentName() == QStringLiteral("frmFuelC");
        }));
    }

    // The chart printed with the toolbar's print button into the PDF file
    // (the print dialog answered with it, on an upright page when told).
    void printChart(const QString& pdf, bool upright = false)
    {
        ScriptedInteraction::PrintAnswer answer{pdf};
        if (upright)
            answer.landscape = false;
        static_cast<ScriptedInteraction&>(userInteraction()).push(answer);
        clickToolbar(8);
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0 && !QApplication::activeModalWidget(); }));
        letRun(200);
    }
};

}  // namespace

// The page is judged cell by cell against the window's grid: a day cell
// where the window draws a bar of some width holds that bar's colour on
// the page, a cell without bars holds none of the four colours. Before,
// the page showed the summary rows and the ports' rows empty, as if
// nothing had run.
TEST_F(FuelChartPrintTest, PageShowsTheBarsOfTheWindowMaximisedAndTiled)
{
    ASSERT_NO_FATAL_FAILURE(openChart());

    const struct {
        const char* name;
        std::function<void()> arrange;
    } arrangements[] = {
        {"maximised", [this] { maximise(); }},
        {"tiled", [this] { tile(); }},
    };
    for (const auto& a : arrangements) {
        SCOPED_TRACE(a.name);
        a.arrange();
        letRun(300);
        ASSERT_EQ(fuelWindow().view(), FuelView::Chart);
        const FlexGrid& g = fuelWindow().grid()->gridModel()->grid();
        ASSERT_GT(g.rows(), fuelChartFirstPortRow + 4);

        const QString pdf = userFile(QStringLiteral("chart %1.pdf").arg(QLatin1String(a.name)));
        printChart(pdf);
        const PrintedPage page = readFirstPage(pdf, userFolder.path());
        ASSERT_FALSE(page.picture.isNull());

        // Where each row stands: the printed line that begins with the
        // text of its first column (the leftmost column of the page).
        const auto rowBand = [&](int32_t row) -> std::optional<std::pair<double, double>> {
            if (const auto box = textBoxOnPage(page, g.text(row, 0)))
                return std::make_pair(box->top(), box->bottom());
            return std::nullopt;
        };
        // Where each day column stands: the weekday names of the second
        // header row, in calendar order from the chart's first day.
        std::vector<double> dayCentres;
        {
            std::vector<const PageWord*> names;
            for (const PageWord& w : page.words)
                for (int d = 0; d < 7; ++d)
                    if (w.text == resText(2347 + d))
                        names.push_back(&w);
            std::sort(names.begin(), names.end(), [](const PageWord* x, const PageWord* y) {
                return x->box.center().x() < y->box.center().x();
            });
            for (const PageWord* w : names)
                dayCentres.push_back(w->box.center().x());
        }
        ASSERT_GE(dayCentres.size(), 7u) << "the page shows the chart's days";
        const double step = (dayCentres.back() - dayCentres.front()) / double(dayCentres.size() - 1);

        const int32_t colours[] = {fuelGeneratorColor, fuelBoilerColor, fuelEngineColor, fuelStayColor};
        int barsSeen = 0;
        for (int32_t row = 2; row < g.rows(); ++row) {
            const auto band = rowBand(row);
            ASSERT_TRUE(band) << "row " << row << " (" << g.text(row, 0).toStdString() << ") is printed";
            SCOPED_TRACE(g.text(row, 0).toStdString());
            for (size_t d = 0; d < dayCentres.size(); ++d) {
                const int32_t col = fuelChartFixedCols + int32_t(d);
                if (col >= g.cols())
                    break;
                // The inner part of the day cell: clear of its rules.
                const QRect cell(int(dayCentres[d] - step / 2 + 3), int(band->first), int(step - 6),
                                 int(band->second - band->first));
                std::map<int32_t, double> shown;   // colour -> widest bar of it
                for (const GridBar& b : g.bars(row, col))
                    shown[b.color] = std::max(shown[b.color], b.end - b.start);
                for (int32_t colour : colours) {
                    const int printed = pixelsOf(page.picture, cell, colour);
                    const auto it = shown.find(colour);
                    if (it == shown.end()) {
                        EXPECT_EQ(printed, 0) << "day " << d << ": a bar the window does not show, colour " << colour;
                    } else if (it->second >= 0.15) {
                        EXPECT_GT(printed, 0) << "day " << d << ": the window's bar of colour " << colour
                                              << " is missing";
                        ++barsSeen;
                    }
                }
            }
        }
        EXPECT_GT(barsSeen, 20) << "the chart's bars were judged";
    }
}

// The chart's summary labels name their bars in the bars' colours (the
// generators, the boiler, the main engine; the port stays in black), and
// the page shows each label as the window shows it: on every page of the
// printout, with the window maximised and tiled, at the day width the
// chart opens with and after the plus key has widened its days over more
// pages. Before, the page printed every label in black.
TEST_F(FuelChartPrintTest, SummaryLabelsPrintInTheColoursTheWindowShows)
{
    ASSERT_NO_FATAL_FAILURE(openChart());

    const int32_t black = 0x000000;
    const struct {
        int32_t row;
        int32_t colour;
    } labels[] = {{2, fuelGeneratorColor}, {3, fuelBoilerColor}, {4, fuelEngineColor}, {5, black}};
    const int32_t colours[] = {fuelGeneratorColor, fuelBoilerColor, fuelEngineColor};
    // A label holds pixels of its own colour and none of the others'.
    const auto judge = [&](const QImage& picture, const QRect& box, int32_t colour) {
        for (int32_t other : colours) {
            if (other != colour) {
                EXPECT_EQ(pixelsOf(picture, box, other), 0) << "a pixel of colour " << other;
            }
        }
        EXPECT_GT(pixelsOf(picture, box, colour), 3) << "no pixel of colour " << colour;
    };

    const struct {
        const char* name;
        bool maximised;
        int plusKeys;
    } cases[] = {{"maximised", true, 0}, {"tiled", false, 0}, {"tiled, days widened", false, 25},
                 {"maximised, days widened", true, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const bool maximised = frame->subWindowOf(QStringLiteral("frmFuelC"))->isMaximized();
        if (k.maximised && !maximised) {
            ASSERT_NO_FATAL_FAILURE(maximise());
        } else if (!k.maximised && maximised) {
            ASSERT_NO_FATAL_FAILURE(tile());
        }
        FlexGridView* grid = fuelWindow().grid();
        if (k.plusKeys > 0) {
            clickAt(grid->viewport(), QPoint(grid->viewport()->width() / 2, grid->viewport()->height() / 2));
            const int before = fuelWindow().grid()->gridModel()->grid().colWidth(fuelChartFixedCols);
            for (int i = 0; i < k.plusKeys; ++i)
                pressKey(QStringLiteral("plus"));
            ASSERT_TRUE(waitUntil([&] {
                return fuelWindow().grid()->gridModel()->grid().colWidth(fuelChartFixedCols) > before * 3 / 2;
            }));
        }
        letRun(300);
        ASSERT_EQ(fuelWindow().view(), FuelView::Chart);
        const FlexGrid& g = fuelWindow().grid()->gridModel()->grid();

        // The window: each label's cell in its colour.
        const QImage screen = screenShotOf(grid);
        for (const auto& l : labels) {
            SCOPED_TRACE(g.text(l.row, 0).toStdString());
            EXPECT_EQ(g.cell(l.row, 0).foreColor, l.colour == black ? -1 : l.colour);
            const QRect cell = grid->cellRect(l.row, 0).adjusted(1, 1, -1, -1);
            ASSERT_FALSE(cell.isEmpty());
            judge(screen, cell, l.colour);
        }

        // The page: every page's labels as the window shows them.
        const QString pdf = userFile(QStringLiteral("labels %1.pdf").arg(QLatin1String(k.name)));
        printChart(pdf);
        const int pages = pageCount(pdf);
        ASSERT_GE(pages, 1);
        if (k.plusKeys > 0) {
            EXPECT_GE(pages, 2) << "the widened days print over more than one page";
        }
        for (int n = 1; n <= pages; ++n) {
            SCOPED_TRACE("page " + std::to_string(n));
            const PrintedPage page = readPage(pdf, userFolder.path(), n);
            ASSERT_FALSE(page.picture.isNull());
            for (const auto& l : labels) {
                SCOPED_TRACE(g.text(l.row, 0).toStdString());
                const auto box = textBoxOnPage(page, g.text(l.row, 0));
                ASSERT_TRUE(box) << "the label is printed";
                judge(page.picture, box->toAlignedRect(), l.colour);
            }
        }
    }
}

// A voyage of six weeks, its chart printed on upright pages in German
// and in English at each step of the plus key until a week is wider than
// a page, so that pages hold two days of a week or its last day alone: every week's heading ("KW 10", "CW 10") stands on
// one line over the days a page holds of it, whole, read back with
// pdftotext -bbox and judged on the page's picture. Such a heading used to
// break over two or three lines.
TEST_F(FuelChartPrintTest, EveryWeeksHeadingStandsOnOneLine)
{
    ASSERT_NO_FATAL_FAILURE(openChart(20));
    ASSERT_NO_FATAL_FAILURE(maximise());
    FlexGridView* grid = fuelWindow().grid();
    const auto dayWidth = [this] { return fuelWindow().grid()->gridModel()->grid().colWidth(fuelChartFixedCols); };
    int printed = 0;
    // Upright pages, the days widened by the plus key one step at a time
    // from a width where the pages hold whole weeks until a week is wider
    // than what a page holds beside the fixed columns, then to a day more
    // than a seventh of it: the pages split a week into five days and two,
    // six and one.
    const auto plusKey = [&] {
        clickAt(grid->viewport(), QPoint(grid->viewport()->width() / 2, grid->viewport()->height() / 2));
        const int before = dayWidth();
        pressKey(QStringLiteral("plus"));
        return waitUntil([&] { return dayWidth() > before; });
    };
    while (dayWidth() < 480)
        ASSERT_TRUE(plusKey()) << "the plus key widens the days";
    for (;;) {
        for (int language = 0; language < 2; ++language) {
            if (language == 1)
                switchLanguage();
            const QString prefix = resText(2345).trimmed();
            ASSERT_TRUE(waitUntil([&] {
                return fuelWindow().grid()->gridModel()->grid().text(0, fuelChartFixedCols).startsWith(prefix);
            }));
            letRun(200);
            SCOPED_TRACE(prefix.toStdString() + ", day width " + std::to_string(dayWidth()) + " twips");
            const QString pdf = userFile(QStringLiteral("weeks %1.pdf").arg(++printed));
            printChart(pdf, true);
            // For a look by eye: the printout into CRV_SHOT_DIR when it names a folder.
            if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
                QFile::copy(pdf, QDir(dir).filePath(QStringLiteral("fuel ") + QFileInfo(pdf).fileName()));
            const int pages = pageCount(pdf);
            EXPECT_GE(pages, 3) << "the voyage's chart spans several pages";
            int headings = 0;
            for (int n = 1; n <= pages; ++n) {
                SCOPED_TRACE("page " + std::to_string(n));
                const PdfPage page = readPdfPage(pdf, 100, n);
                ASSERT_FALSE(page.image.isNull());
                const QStringList faults = weekHeadingFaults(page, prefix, headings);
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            }
            EXPECT_GE(headings, 6) << "the pages show the weeks' headings";
        }
        if (dayWidth() >= 700)
            break;
        ASSERT_TRUE(plusKey()) << "the plus key widens the days";
    }
}
