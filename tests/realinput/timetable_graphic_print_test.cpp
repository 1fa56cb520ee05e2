// The timetable's calendar printed with the toolbar's print button at the
// day widths a user zooms it to with the minus and plus keys, from days too
// narrow for their weekday names to days wider than the page: every port's
// stay stands on the pages in the day the window shows it in, read back
// with pdftotext -bbox (the weekday names over the day columns, the ports'
// names at the start of their rows) and looked at with pdftoppm (the stay
// bars' green).
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/strings.h"
#include "core/twips.h"
#include "painted_text_look.h"
#include "pdf_page.h"
#include "printing/flex_grid.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/timetable_graphic_view.h"
#include "timetable/timetable_grid.h"
#include "timetable/ui/frmFpM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <optional>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

constexpr int calendarPageDpi = 100;

struct CalendarWord {
    QString text;
    QRectF box;   // pixels of the page picture
};

struct CalendarPage {
    QImage picture;
    std::vector<CalendarWord> words;
};

QString calendarTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<CalendarPage> readCalendarPages(const QString& pdf)
{
    std::vector<CalendarPage> pages;
    const QRegularExpression count(QStringLiteral("Pages:\\s+(\\d+)"));
    const int n = count.match(calendarTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
    static const QRegularExpression wordTag(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const double k = calendarPageDpi / 72.0;
    for (int i = 1; i <= n; ++i) {
        CalendarPage page;
        const QString number = QString::number(i);
        const QString stem = pdf + QStringLiteral("-") + number;
        calendarTool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QString::number(calendarPageDpi), QStringLiteral("-aa"), QStringLiteral("no"),
                      QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-f"), number, QStringLiteral("-l"),
                      number, QStringLiteral("-singlefile"), pdf, stem});
        // (Uncompressed: packing a page into a PNG and out again takes
        // longer than drawing it.)
        page.picture = QImage(stem + QStringLiteral(".ppm")).convertToFormat(QImage::Format_RGB32);
        QFile::remove(stem + QStringLiteral(".ppm"));
        const QString boxes = calendarTool(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
        for (auto it = wordTag.globalMatch(boxes); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            page.words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                                                        QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k))});
        }
        pages.push_back(page);
    }
    return pages;
}

// The printout draws the stays in the table printout's bar green.
bool stayGreen(QRgb px) { return qGreen(px) > 200 && qRed(px) < 80 && qBlue(px) < 80; }

class TimetableGraphicPrintTest : public SampleTimetableTest {
protected:
    // The program maximised with the sample timetable in its calendar
    // view, the keys going to the calendar (a click into a port's name).
    void showCalendar(frmFpM*& shown)
    {
        startMaximised();
        frmFpM& fp = openSampleTimetable(false);
        ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuFpViewGraf")));
        ASSERT_TRUE(waitUntil([&] { return fp.view() == TimetableView::Graphic; }));
        letRun(200);
        FlexGridView* grid = fp.grid();
        clickAt(grid->viewport(), grid->visualRect(grid->model()->index(3, 0)).center());
        letRun(100);
        shown = &fp;
    }

    const FlexGrid& calendar(frmFpM& fp) const { return fp.model().grid(); }

    // The weekday name of the day column in which the window draws the
    // stay of port i (empty when it draws none).
    static QString shownStayDay(const FlexGrid& g, int port)
    {
        for (int32_t c = graphicFixedCols; c < g.cols(); ++c)
            for (const GridBar& b : g.bars(port + 1, c))
                if (b.color == stayBarColor)
                    return g.text(1, c);
        return {};
    }

    // The weekday name over the green of port i's row on the pages, and
    // on how many pages that row holds green.
    static std::pair<QString, int> printedStayDay(const std::vector<CalendarPage>& pages, int port)
    {
        QString day;
        int pagesWithGreen = 0;
        const QString number = QString::number(port);
        for (const CalendarPage& page : pages) {
            // The row: the line of the words "Hafen" and the port's number.
            std::optional<QRectF> row;
            for (const CalendarWord& a : page.words)
                for (const CalendarWord& b : page.words)
                    if (a.text == QStringLiteral("Hafen") && b.text == number &&
                        std::abs(a.box.center().y() - b.box.center().y()) < 2 && b.box.left() > a.box.right() &&
                        b.box.left() - a.box.right() < 10)
                        row = a.box.united(b.box);
            if (!row)
                continue;
            double left = 1e9;
            int n = 0;
            for (int y = int(row->top()) + 1; y < int(row->bottom()); ++y)
                for (int x = int(row->right()); x < page.picture.width(); ++x)
                    if (stayGreen(page.picture.pixel(x, y))) {
                        left = std::min(left, double(x));
                        ++n;
                    }
            if (n == 0)
                continue;
            ++pagesWithGreen;
            // The day column the bar begins in: the weekday names stand at
            // the left of their columns, a cell's margin in, cut as on the
            // screen where the day is narrow (narrower days print none).
            // Every stay here begins at midnight.
            const double margin = 50.0 / 1440 * calendarPageDpi;
            double best = -1e9;
            for (const CalendarWord& w : page.words)
                for (int d = 0; d < 7; ++d)
                    if (resText(2347 + d).startsWith(w.text) && w.box.bottom() < row->top() &&
                        w.box.left() - margin <= left + margin && w.box.left() > best) {
                        best = w.box.left();
                        day = w.text;
                    }
        }
        return {day, pagesWithGreen};
    }
};

}  // namespace

// From the first day width down to the narrowest and up past a page's
// width, printed at each of those zoom steps: each of the five ports'
// stays is on one page, in the weekday the window shows it in (where the
// page has room for the weekday names).
TEST_F(TimetableGraphicPrintTest, EveryPortsStayStandsInItsDayAtEveryZoomStep)
{
    frmFpM* shown = nullptr;
    ASSERT_NO_FATAL_FAILURE(showCalendar(shown));
    frmFpM& fp = *shown;

    const auto dayWidth = [] { return int(timetableHeader.colWidths[graphicDayWidthSlot]); };
    // Each step: the key and how often it is pressed before the printout
    // (fewer where the width stops at its narrowest): the first width, a
    // narrower one, the narrowest (one pixel and a half), then wider up to
    // days wider than the page.
    const struct {
        const char* key;
        int presses;
    } steps[] = {{"minus", 0}, {"minus", 6}, {"minus", 30}, {"plus", 25}, {"plus", 40}, {"plus", 30}};
    int printed = 0;
    for (const auto& s : steps) {
        for (int i = 0; i < s.presses; ++i) {
            const int before = dayWidth();
            pressKey(QString::fromLatin1(s.key));
            if (!waitUntil([&] { return dayWidth() != before; }, 3000))
                break;
        }
        letRun(200);
        SCOPED_TRACE("day width " + std::to_string(dayWidth()) + " twips");
        const FlexGrid& g = calendar(fp);
        ASSERT_EQ(g.colWidth(graphicFixedCols), dayWidth()) << "the window shows the day width";

        const QString pdf = userFile(QStringLiteral("calendar %1.pdf").arg(++printed));
        static_cast<ScriptedInteraction&>(userInteraction()).push(ScriptedInteraction::PrintAnswer{pdf});
        clickToolbar(8);
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0 && !QApplication::activeModalWidget(); }));
        letRun(100);
        const std::vector<CalendarPage> pages = readCalendarPages(pdf);
        ASSERT_FALSE(pages.empty());
        bool namesPrinted = false;
        for (int port = 1; port <= timetableHeader.count; ++port) {
            SCOPED_TRACE("Hafen " + std::to_string(port));
            const QString shown = shownStayDay(g, port);
            ASSERT_FALSE(shown.isEmpty()) << "the window shows the stay";
            const auto [day, pagesWithGreen] = printedStayDay(pages, port);
            // A day of less than three pixels shows its bars neither on
            // the screen nor on the page.
            if (dayWidth() < 3 * twipsPerPixel)
                continue;
            EXPECT_EQ(pagesWithGreen, 1) << "the stay is printed, on one page";
            if (!day.isEmpty()) {
                EXPECT_TRUE(shown.startsWith(day)) << "the stay is printed in the window's day " << shown.toStdString()
                                                   << ", not under " << day.toStdString();
                namesPrinted = true;
            }
        }
        // Where the days are wide enough the weekday names judged the days.
        if (dayWidth() >= 300) {
            EXPECT_TRUE(namesPrinted) << "the page shows the weekday names";
        }
    }
    EXPECT_GT(dayWidth(), 11906) << "the last days were wider than the page";
}

// The calendar printed in German and in English at the day width it opens
// with and narrower, down to the narrowest: every week's heading ("KW 10",
// "CW 10") stands on one line over its days, whole, also over the day or
// two of a week that a page's strip begins or ends with, read back with
// pdftotext -bbox and judged on the page's picture. Such a heading used to
// break over two or three lines, the header rows growing with it.
TEST_F(TimetableGraphicPrintTest, EveryWeeksHeadingStandsOnOneLine)
{
    frmFpM* shown = nullptr;
    ASSERT_NO_FATAL_FAILURE(showCalendar(shown));
    frmFpM& fp = *shown;
    const auto dayWidth = [] { return int(timetableHeader.colWidths[graphicDayWidthSlot]); };
    bool english = false;
    int printed = 0;
    for (const int presses : {0, 3, 4, 30}) {
        for (int i = 0; i < presses; ++i) {
            const int before = dayWidth();
            pressKey(QStringLiteral("minus"));
            if (!waitUntil([&] { return dayWidth() != before; }, 3000))
                break;
        }
        for (int language = 0; language < 2; ++language) {
            if (language == 1) {
                switchLanguage();
                english = !english;
            }
            const QString prefix = resText(2345).trimmed();
            ASSERT_TRUE(waitUntil([&] { return calendar(fp).text(0, graphicFixedCols).startsWith(prefix); }));
            letRun(100);
            SCOPED_TRACE((english ? "English, day width " : "German, day width ") + std::to_string(dayWidth()) + " twips");
            const QString pdf = userFile(QStringLiteral("weeks %1.pdf").arg(++printed));
            static_cast<ScriptedInteraction&>(userInteraction()).push(ScriptedInteraction::PrintAnswer{pdf});
            clickToolbar(8);
            ASSERT_TRUE(waitUntil(
                [&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0 && !QApplication::activeModalWidget(); }));
            letRun(100);
            // For a look by eye: the printout into CRV_SHOT_DIR when it names a folder.
            if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
                QFile::copy(pdf, QDir(dir).filePath(QFileInfo(pdf).fileName()));
            const int pages = pdfPageCount(pdf);
            ASSERT_GT(pages, 0);
            int headings = 0;
            for (int n = 1; n <= pages; ++n) {
                SCOPED_TRACE("page " + std::to_string(n));
                const PdfPage page = readPdfPage(pdf, calendarPageDpi, n);
                const QStringList faults = weekHeadingFaults(page, prefix, headings);
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            }
            // A week too narrow for its number shows no heading.
            if (7 * dayWidth() >= 1200) {
                EXPECT_GT(headings, 0) << "the pages show the weeks' headings";
            }
        }
    }
}
