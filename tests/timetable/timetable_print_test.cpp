// The timetable printouts into PDF files: strips as the page width says,
// title, captions and units on every page, the calendar's strips with their
// status texts, the print dialog's orientation kept in the settings.
#include "core/def_txt.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_dates.h"
#include "printing/grid_export.h"
#include "printing/output_surface.h"
#include "printing/sheet_model.h"
#include "printing/table_print.h"
#include "testsupport.h"
#include "timetable/timetable_graphic_view.h"
#include "timetable/timetable_grid.h"
#include "timetable/timetable_print.h"
#include "timetable/ui/timetable_print_command.h"
#include "timetable_test_support.h"
#include "trip/trip_frame.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace crv;
using crvtest::script;

namespace {

// The pages of a PDF file as pdftotext lays them out.
QStringList timetablePdfPages(const QString& pdf)
{
    QStringList pages = crvtest::pdfText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

class StatusRecorder : public TripFrame {
public:
    QStringList texts;
    void setStatusText(const QString& text) override { texts << text; }
};

// A table view's grid as the window lays it out: captions in row 0, the
// leg number fixed, one row per port and a date-line band under port 3.
FlexGrid printedTableGrid(int ports)
{
    const int widths[15] = {492, 2500, 624, 400, 2100, 2100, 1104, 1020, 15, 800, 800, 800, 800, 996, 1476};
    const char* captions[15] = {"Nr.", "Name", "Zeitv.", "-", "Einlaufdatum", "Auslaufdatum", "Distanz", "Geschw.",
                                "Org.", "See", "See", "Revier", "Revier", "Fahrzeit", "Wartezeiten"};
    FlexGrid g(2 + ports + 1, 15);
    g.setFixedRows(2);
    g.setFixedCols(1);
    for (int c = 0; c < 15; ++c) {
        g.setColWidth(c, widths[c]);
        g.setText(0, c, QString::fromLatin1(captions[c]));
    }
    g.setColAlignment(0, flexCentreCentre);
    int row = 2;
    for (int p = 1; p <= ports; ++p, ++row) {
        g.setRowData(row, p);
        g.setText(row, 0, QString::number(p));
        g.setText(row, 1, QStringLiteral("Hafen-%1").arg(p, 3, 10, QLatin1Char('0')));
        for (int c = 2; c < 15; ++c)
            g.setText(row, c, QStringLiteral("z%1").arg(c));
        if (p == 3) {
            ++row;
            g.setRowData(row, -3);
            for (int c = 1; c < 15; ++c) {
                g.setText(row, c, QStringLiteral("Datumsgrenze"));
                g.setBackColor(row, c, dateLineWestColor);
            }
        }
    }
    return g;
}

struct PrintMoment {
    int y, mo, d, h, mi;
};

// A calendar of `ports` ports a day apart, starting on `start`.
GraphicView printedCalendar(int ports, PrintMoment start, int dayWidth, int daysInPort = 1)
{
    DocumentHeader h;
    h.count = int16_t(ports);
    h.colWidths[graphicDayWidthIndex] = int16_t(dayWidth);
    std::vector<ScheduleLeg> legs(size_t(ports) + 1);
    const double first = dateSerial(start.y, start.mo, start.d) + timeSerial(start.h, start.mi, 0);
    for (int i = 1; i <= ports; ++i) {
        ScheduleLeg& l = legs[size_t(i)];
        l.portName = QStringLiteral("Port-%1").arg(i);
        const double dep = first + (i - 1) * (daysInPort + 1.0);
        if (i < ports) {
            l.depYear = int16_t(dateYear(dep)), l.depMonth = int16_t(dateMonth(dep)), l.depDay = int16_t(dateDay(dep));
            l.depHour = int16_t(dateHour(dep)), l.depMinute = int16_t(dateMinute(dep));
            const double arr = dep + 1.0;
            l.arrYear = int16_t(dateYear(arr)), l.arrMonth = int16_t(dateMonth(arr)), l.arrDay = int16_t(dateDay(arr));
            l.arrHour = int16_t(dateHour(arr)), l.arrMinute = int16_t(dateMinute(arr));
            l.meanSpeed = 14;
        }
        l.legDist = 300;
    }
    legs[1].dateLineDist = -200;
    legs[1].dateLineTime = first + 0.5;
    return buildGraphicView(h, legs, true);
}

class TimetablePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setTripFrame(&status);
        script().clear();
        args.title = QStringLiteral("Nordlandreise");
        args.description = QStringLiteral("Sommer");
    }
    void TearDown() override
    {
        setTripFrame(nullptr);
        QLocale::setDefault(QLocale::c());
        languageOffset = 0;
    }
    QString pdf(const QString& name) const { return dir.filePath(name); }
    void setUpPrinter(QPrinter& printer, const QString& file, bool landscape)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    double pageWidth(QPrinter& printer) { return OutputSurface(printer).scaleWidth(); }

    QTemporaryDir dir;
    StatusRecorder status;
    TimetablePrintArgs args;
};

}  // namespace

TEST_F(TimetablePrintTest, BarTextsHoldFieldsOfTenCharacters)
{
    EXPECT_EQ(cellBarText(600 / 1440.0, 960 / 1440.0), QStringLiteral(" .41666    .66666   "));
    EXPECT_EQ(cellBarText(-1, 1439 / 1440.0), QStringLiteral("-1         .9993    "));
    EXPECT_EQ(cellBarText(-1, 0), QStringLiteral("-1         0        "));
    EXPECT_EQ(cellBarText(0.5, -1), QStringLiteral(" .5       -1        "));
    EXPECT_EQ(dateLineBarText(3156991), QStringLiteral("-1        -1          3156991"));
    EXPECT_EQ(dateLineBarText(65280).size(), 27);
    const CellBar bar = parseCellBar(cellBarText(600 / 1440.0, 960 / 1440.0));
    EXPECT_DOUBLE_EQ(bar.start, 0.41666);
    EXPECT_DOUBLE_EQ(bar.end, 0.66666);
    EXPECT_EQ(parseCellBar(dateLineBarText(3156991)).color, 3156991);
}

TEST_F(TimetablePrintTest, TableStripsFollowThePageWidthAndEveryStripTakesAColumn)
{
    const FlexGrid g = printedTableGrid(3);
    // Fixed 492; room = 10000 - 1200 = 8800: 2500 + 624 + 400 + 2100 = 5624,
    // + 2100 = 7724, + 1104 = 8828 > 8800.
    auto strips = tableColumnStrips(g, 10000, 600, 600);
    ASSERT_GE(strips.size(), 2u);
    EXPECT_EQ(strips[0].cols, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(strips[1].cols.front(), 6);
    // A column that ends exactly at the room is taken.
    strips = tableColumnStrips(g, 492 + 5624 + 2100 + 1200, 600, 600);
    EXPECT_EQ(strips[0].cols.back(), 5);
    // Everything on one page.
    EXPECT_EQ(tableColumnStrips(g, 40000, 600, 600).size(), 1u);

    // A column wider than the page: every strip still takes one, cut.
    FlexGrid wide = printedTableGrid(2);
    wide.setColWidth(4, 30000);
    strips = tableColumnStrips(wide, 10000, 600, 600);
    size_t taken = 0;
    for (const ColumnStrip& s : strips) {
        ASSERT_FALSE(s.cols.empty());
        taken += s.cols.size();
        for (size_t i = 0; i < s.cols.size(); ++i) {
            if (s.cols[i] == 4) {
                EXPECT_EQ(s.widths[i], 8800 - 492);
            }
        }
    }
    EXPECT_EQ(taken, 14u);
    // Even when the fixed columns alone fill the page.
    wide.setColWidth(0, 20000);
    EXPECT_EQ(tableColumnStrips(wide, 10000, 600, 600).size(), 14u);
    // Hidden columns are not printed.
    wide.setColHidden(9, true);
    EXPECT_EQ(tableColumnStrips(wide, 10000, 600, 600).size(), 13u);
}

TEST_F(TimetablePrintTest, CalendarStripsRepeatThreeFixedColumnsAndAlwaysEnd)
{
    const GraphicView v = printedCalendar(20, {2007, 3, 7, 10, 0}, 276);
    // Fixed 1824 + 1512 + 1512 + 768 + 864 = 6480; later strips 4848.
    // Room 10000 - 1200 = 8800: strip 1 takes the (8800 - 6480) / 276 = 8
    // days it has room for, later strips (8800 - 4848) / 276 = 14 days,
    // wherever the weeks begin.
    const auto strips = graphicColumnStrips(v.grid, 10000, 600, 600);
    ASSERT_GE(strips.size(), 3u);
    EXPECT_EQ(strips[0].cols.size(), 8u);
    EXPECT_EQ(strips[0].cols.front(), 5);
    EXPECT_EQ(strips[1].cols.size(), 14u);
    EXPECT_EQ(strips[1].cols.front(), 13);
    EXPECT_EQ(strips[2].cols.front(), 27);
    // The first day does not fit beside five fixed columns: strip 1 holds
    // them alone, the days begin in strip 2.
    const auto narrow = graphicColumnStrips(v.grid, 6480 + 1200 + 100, 600, 600);
    EXPECT_TRUE(narrow[0].cols.empty());
    EXPECT_EQ(narrow[1].cols.front(), 5);
    // Days wider than the page: one day a strip, cut to the room.
    const GraphicView huge = printedCalendar(3, {2007, 3, 7, 10, 0}, 32767);
    const auto one = graphicColumnStrips(huge.grid, 10000, 600, 600);
    EXPECT_EQ(one.size(), size_t(1 + huge.calendar.days));
    EXPECT_EQ(one[1].widths[0], 8800 - 4848);
}

TEST_F(TimetablePrintTest, TablePrintoutRepeatsTitleCaptionsAndUnitsOnEveryPage)
{
    const FlexGrid g = printedTableGrid(120);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pdf(QStringLiteral("table.pdf")), false);
    const auto strips = tableColumnStrips(g, pageWidth(printer), 600, 600);
    ASSERT_EQ(strips.size(), 2u);
    ASSERT_TRUE(printTableView(printer, g, TimetableView::Table, args));

    const QStringList pages = timetablePdfPages(pdf(QStringLiteral("table.pdf")));
    ASSERT_GE(pages.size(), 4);   // two strips of two pages or more
    int secondStripAt = -1;
    for (int i = 0; i < pages.size(); ++i) {
        const QString page = pages[i].simplified();
        EXPECT_TRUE(page.contains(QStringLiteral("Fahrplan: Nordlandreise"))) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("Sommer"))) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("Nr."))) << i;
        const bool second = page.contains(QStringLiteral("Fahrzeit"));
        if (second && secondStripAt < 0)
            secondStripAt = i;
        if (!second) {
            EXPECT_TRUE(page.contains(QStringLiteral("Einlaufdatum"))) << i;
            EXPECT_TRUE(page.contains(QStringLiteral("(h)"))) << i;
        } else {
            EXPECT_FALSE(page.contains(QStringLiteral("Einlaufdatum"))) << i;
            EXPECT_TRUE(page.contains(QStringLiteral("(h:mm)"))) << i;
            EXPECT_TRUE(page.contains(QStringLiteral("Ein- / Auslaufen"))) << i;
            EXPECT_TRUE(page.contains(QStringLiteral("Dist. (sm)"))) << i;
        }
    }
    ASSERT_GT(secondStripAt, 0);
    // The strip split where the page width says: the last column of strip 1
    // on its pages, the first of strip 2 on the others.
    const int lastOfFirst = strips[0].cols.back();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("z%1").arg(lastOfFirst)));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("z%1").arg(strips[1].cols.front())));
    EXPECT_TRUE(pages[secondStripAt].contains(QStringLiteral("z%1").arg(strips[1].cols.front())));
    EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("Hafen-120")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Datumsgrenze")));
}

TEST_F(TimetablePrintTest, LandscapeHoldsMoreColumnsThanPortrait)
{
    const FlexGrid g = printedTableGrid(5);
    QPrinter portrait(QPrinter::HighResolution), landscape(QPrinter::HighResolution);
    setUpPrinter(portrait, pdf(QStringLiteral("p.pdf")), false);
    setUpPrinter(landscape, pdf(QStringLiteral("l.pdf")), true);
    const auto p = tableColumnStrips(g, pageWidth(portrait), 600, 600);
    const auto l = tableColumnStrips(g, pageWidth(landscape), 600, 600);
    EXPECT_GT(l[0].cols.size(), p[0].cols.size());
    ASSERT_TRUE(printTableView(portrait, g, TimetableView::Table, args));
    ASSERT_TRUE(printTableView(landscape, g, TimetableView::Table, args));
    EXPECT_EQ(timetablePdfPages(pdf(QStringLiteral("p.pdf"))).size(), qsizetype(p.size()));
    EXPECT_EQ(timetablePdfPages(pdf(QStringLiteral("l.pdf"))).size(), qsizetype(l.size()));
}

TEST_F(TimetablePrintTest, DayListCaptionPairsPrintMergedWhateverThePointerLeftInThem)
{
    // The day list with its caption pairs emptied while the pointer was on
    // the caption row; the port column is too narrow for its caption alone.
    FlexGrid g(3 + 4, 6);
    g.setFixedRows(3);
    const int widths[6] = {550, 550, 500, 3000, 1100, 1100};
    const char* captions[6] = {"Tag", "", "Hafenplatz", "", "an", "ab"};
    for (int c = 0; c < 6; ++c) {
        g.setColWidth(c, widths[c]);
        g.setText(2, c, QString::fromLatin1(captions[c]));
    }
    for (int r = 3; r < 7; ++r) {
        g.setRowData(r, r - 2);
        g.setText(r, 3, QStringLiteral("Bergen"));
    }
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pdf(QStringLiteral("days.pdf")), false);
    ASSERT_TRUE(printTableView(printer, g, TimetableView::DayList, args));
    const QStringList pages = timetablePdfPages(pdf(QStringLiteral("days.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Hafenplatz")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Tag")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Fahrplan: Nordlandreise")));
}

TEST_F(TimetablePrintTest, CalendarPrintsInStripsWithTheirStatusInTurn)
{
    // Six weeks at 300 twips a day: three strips on a portrait page.
    const GraphicView v = printedCalendar(20, {2007, 3, 7, 10, 0}, 300);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pdf(QStringLiteral("cal.pdf")), false);
    const auto strips = graphicColumnStrips(v.grid, pageWidth(printer), 600, 600);
    ASSERT_EQ(strips.size(), 3u);
    args.stripStarted = [this](int k, int n) {
        status.setStatusText(resText(2394) + QString::number(k) + QLatin1Char('/') + QString::number(n) +
                             QLatin1Char(')'));
    };
    ASSERT_TRUE(printGraphicView(printer, v.grid, args));
    EXPECT_EQ(status.texts, (QStringList{QStringLiteral("Fahrplan wird gedruckt (Seite 1/3)"),
                                         QStringLiteral("Fahrplan wird gedruckt (Seite 2/3)"),
                                         QStringLiteral("Fahrplan wird gedruckt (Seite 3/3)")}));
    const QStringList pages = timetablePdfPages(pdf(QStringLiteral("cal.pdf")));
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral("Fahrplan: Nordlandreise {3,}Sommer")))) << i;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Hafen"))) << i;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Auslaufen"))) << i;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Port-20"))) << i;
        // Speed and distance only beside the first strip.
        EXPECT_EQ(pages[i].contains(QStringLiteral("(sm)")), i == 0) << i;
        EXPECT_EQ(pages[i].contains(QStringLiteral("14,00")), i == 0) << i;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Mo"))) << i;
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("KW 10")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Jahr: 2007")));
    EXPECT_TRUE(pages[2].contains(v.grid.text(0, v.grid.cols() - 1)));
}

TEST_F(TimetablePrintTest, CalendarPageShowsBarsSundaysAndTheDateLine)
{
    const GraphicView v = printedCalendar(4, {2007, 3, 7, 10, 0}, 400);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pdf(QStringLiteral("bars.pdf")), true);
    ASSERT_TRUE(printGraphicView(printer, v.grid, args));
    const QString stem = pdf(QStringLiteral("bars"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                 QStringLiteral("-singlefile"), pdf(QStringLiteral("bars.pdf")), stem}),
              0);
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int green = 0, red = 0, sunday = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            green += c == QColor(0, 255, 0);
            red += c == QColor(255, 43, 48);
            sunday += c == QColor(255, 192, 192);
        }
    EXPECT_GT(green, 20);
    EXPECT_GT(red, 20);
    EXPECT_GT(sunday, 20);
    if (!qEnvironmentVariableIsEmpty("CRV_SHOT_DIR"))
        page.save(qEnvironmentVariable("CRV_SHOT_DIR") + QStringLiteral("/timetable_calendar_print.png"));
}

TEST_F(TimetablePrintTest, LaterStripsContinueStaysBegunInEarlierOnes)
{
    // B lies in port from 6 to 25 March, across the first strip's end; C's
    // stay (23:59 to the end of its day) draws nothing to be seen.
    DocumentHeader h;
    h.count = 3;
    h.colWidths[graphicDayWidthIndex] = 300;
    std::vector<ScheduleLeg> legs(4);
    legs[1].depYear = 2007, legs[1].depMonth = 3, legs[1].depDay = 5, legs[1].depHour = 10;
    legs[1].arrYear = 2007, legs[1].arrMonth = 3, legs[1].arrDay = 6, legs[1].arrHour = 8;
    legs[2].depYear = 2007, legs[2].depMonth = 3, legs[2].depDay = 25, legs[2].depHour = 8;
    legs[2].arrYear = 2007, legs[2].arrMonth = 3, legs[2].arrDay = 26, legs[2].arrHour = 23, legs[2].arrMinute = 59;
    const GraphicView v = buildGraphicView(h, legs, true);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pdf(QStringLiteral("stay.pdf")), false);
    const auto strips = graphicColumnStrips(v.grid, pageWidth(printer), 600, 600);
    ASSERT_GE(strips.size(), 2u);
    ASSERT_LT(strips[0].cols.back(), 5 + 19);   // B's stay runs on past strip 1
    ASSERT_TRUE(printGraphicView(printer, v.grid, args));
    const QString stem = pdf(QStringLiteral("stay"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                                             pdf(QStringLiteral("stay.pdf")), stem}),
              0);
    for (int page = 1; page <= 2; ++page) {
        const QImage image(stem + QStringLiteral("-%1.png").arg(page));
        ASSERT_FALSE(image.isNull()) << page;
        int green = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                green += image.pixelColor(x, y) == QColor(0, 255, 0);
        EXPECT_GT(green, 50) << page;
    }
}

TEST_F(TimetablePrintTest, PrintCommandKeepsTheChosenOrientationAndCancelChangesNothing)
{
    timetabletest::ProgramFolder folder;
    timetableHeader.title = QStringLiteral("Nordlandreise");
    const FlexGrid g = printedTableGrid(3);

    // Cancel: nothing printed, the entry as it was, no status text.
    setDefTxt(DefTxtEntry::TimetableOrientation, QStringLiteral("1"));
    script().push(std::monostate{});
    fpPrint(g, TimetableView::Table);
    EXPECT_EQ(getDefTxt(DefTxtEntry::TimetableOrientation), QStringLiteral("1"));
    EXPECT_TRUE(status.texts.isEmpty());
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].printRequest.title, QStringLiteral("Fahrplan drucken "));
    EXPECT_FALSE(script().calls()[0].printRequest.landscape);

    // Without a kept orientation: landscape for the table and the calendar,
    // portrait for the day list; the choice is kept.
    struct Case {
        TimetableView view;
        bool preset;
        std::optional<bool> chosen;
        const char* kept;
    } cases[] = {
        {TimetableView::Table, true, std::nullopt, "2"},
        {TimetableView::DayList, false, std::nullopt, "1"},
        {TimetableView::Graphic, true, false, "1"},
    };
    for (const Case& c : cases) {
        setDefTxt(DefTxtEntry::TimetableOrientation, QStringLiteral("x"));
        script().clear();
        status.texts.clear();
        const QString file = pdf(QStringLiteral("cmd.pdf"));
        QFile::remove(file);
        script().push(ScriptedInteraction::PrintAnswer{file, false, c.chosen, false});
        const GraphicView cal = printedCalendar(3, {2007, 3, 7, 10, 0}, 276);
        fpPrint(c.view == TimetableView::Graphic ? cal.grid : g, c.view);
        ASSERT_EQ(script().calls().size(), 1u);
        EXPECT_EQ(script().calls()[0].printRequest.landscape, c.preset);
        EXPECT_EQ(getDefTxt(DefTxtEntry::TimetableOrientation), QString::fromLatin1(c.kept));
        EXPECT_TRUE(crvtest::pdfText(file).contains(QStringLiteral("Fahrplan: Nordlandreise")));
        ASSERT_FALSE(status.texts.isEmpty());
        EXPECT_EQ(status.texts.front(), QStringLiteral("Druckvorgang läuft..."));
        EXPECT_EQ(status.texts.back(), QString());
        if (c.view == TimetableView::Graphic) {
            EXPECT_TRUE(status.texts.contains(QStringLiteral("Fahrplan wird gedruckt (Seite 1/1)")));
        }
    }
}

// Arrival and departure texts as the window writes them do not fit the
// window's date columns in the print font: the printout widens what would be
// cut, so every date keeps its "LT" or "UT".
TEST_F(TimetablePrintTest, DatesPrintWholeWhereTheWindowsColumnIsTooNarrow)
{
    FlexGrid g = printedTableGrid(3);
    g.setText(2, 5, QStringLiteral("Mo., 19.01.2026 10:00 LT"));
    g.setText(3, 4, QStringLiteral("So., 18.01.2026 21:41 LT"));
    g.setText(3, 5, QStringLiteral("Mo., 26.01.2026 08:00 UT"));
    g.setText(4, 4, QStringLiteral("Mi., 28.01.2026 23:59 LT"));
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pdf(QStringLiteral("dates.pdf")), false);
    ASSERT_TRUE(printTableView(printer, g, TimetableView::Table, args));
    const QString text = timetablePdfPages(pdf(QStringLiteral("dates.pdf"))).join(QString());
    for (const char* date : {"19.01.2026 10:00 LT", "18.01.2026 21:41 LT", "26.01.2026 08:00 UT",
                             "28.01.2026 23:59 LT"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(date))) << date;
    // Short texts keep the window's widths: the strips are as before.
    EXPECT_TRUE(text.contains(QStringLiteral("Hafen-003")));
    // A column the window hides at one pixel stays hidden.
    EXPECT_FALSE(text.contains(QStringLiteral("z8"))) << text.toStdString();
}

// Strips take as many days as the page holds, wherever a week begins: a
// week split over two strips carries its label over its days on both, in
// lines within those days where it needs them, never cut ("KW 5" for
// KW 53).
TEST_F(TimetablePrintTest, CalendarStripsFillThePageAndASplitWeekKeepsItsLabel)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString file = pdf(QStringLiteral("weeks.pdf"));
    setUpPrinter(printer, file, true);
    const double room = pageWidth(printer) - 1200;
    const int dayWidth = 300;
    // Fixed columns wide enough for their texts in the print's fonts, the
    // port's caption padded with blanks as the layout gives it: the printout
    // keeps their widths.
    const int fixedWidths[graphicFixedCols] = {1824, 2000, 2000, 900, 900};
    const int fixedFirst = 1824 + 2000 + 2000 + 900 + 900, fixedLater = 1824 + 2000 + 2000;
    // The days a strip holds beside the five fixed columns (the first) and
    // beside the three (the later ones).
    const int firstDays = int((room - fixedFirst) / dayWidth), laterDays = int((room - fixedLater) / dayWidth);
    ASSERT_NE(laterDays % 7, 0);
    // The first strip end that falls two days into a week ...
    int end = firstDays;
    for (int k = 0; k < 7 && end % 7 != 2; ++k)
        end += laterDays;
    ASSERT_EQ(end % 7, 2);
    // ... put on Tuesday 29 December 2020, two days into week 53; ports
    // fifteen days apart, so that every strip is one page.
    const double monday = dateSerial(2020, 12, 28) - (end - 2);
    const int ports = (end + 21) / 15 + 2;
    GraphicView v = printedCalendar(ports, {dateYear(monday), dateMonth(monday), dateDay(monday), 10, 0}, dayWidth, 14);
    for (int c = 0; c < graphicFixedCols; ++c)
        v.grid.setColWidth(c, fixedWidths[c]);
    const QString week53 = resText(2345) + QStringLiteral("53");
    QStringList labels;
    for (int32_t c = graphicFixedCols; c < v.grid.cols(); ++c)
        labels << v.grid.text(0, c);

    const auto strips = graphicColumnStrips(v.grid, pageWidth(printer), 600, 600);
    ASSERT_GE(strips.size(), 3u);
    size_t split = 0;
    for (size_t k = 0; k < strips.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(strips[k].cols.empty());
        EXPECT_EQ(strips[k].cols.front(), k == 0 ? graphicFixedCols : strips[k - 1].cols.back() + 1);   // no day left out
        if (k + 1 < strips.size()) {
            EXPECT_EQ(int(strips[k].cols.size()), k == 0 ? firstDays : laterDays);   // the page is full
        }
        if (v.grid.text(0, strips[k].cols.back()) == week53 && k + 1 < strips.size())
            split = k;
    }
    EXPECT_EQ(strips.back().cols.back(), v.grid.cols() - 1);
    ASSERT_EQ(strips[split].cols.back() + 1, graphicFixedCols + end);
    ASSERT_EQ(v.grid.text(0, strips[split + 1].cols.front()), week53);

    ASSERT_TRUE(printGraphicView(printer, v.grid, args));
    if (!qEnvironmentVariableIsEmpty("CRV_SHOT_DIR"))
        QFile::copy(file, qEnvironmentVariable("CRV_SHOT_DIR") + QStringLiteral("/timetable_weeks.pdf"));
    const QStringList pages = timetablePdfPages(file);
    ASSERT_EQ(pages.size(), qsizetype(strips.size()));
    // Week 53 heads its days on both pages, whole or as "KW" over "53".
    for (size_t k : {split, split + 1}) {
        const QStringList words = pages[qsizetype(k)].split(QRegularExpression(QStringLiteral("\\s+")));
        EXPECT_TRUE(words.contains(QStringLiteral("53"))) << k << pages[qsizetype(k)].toStdString();
    }
    // Every label printed in one line is one the calendar shows.
    const QRegularExpression week(QRegularExpression::escape(resText(2345)) + QStringLiteral("\\d+"));
    for (auto it = week.globalMatch(pages.join(QString())); it.hasNext();) {
        const QString label = it.next().captured(0);
        EXPECT_TRUE(labels.contains(label)) << label.toStdString();
    }
}

// The date-line row as the window builds it stands merged over the scrolling
// columns of each strip; its sentence is longer than the first strip of a
// portrait page. Every strip prints it whole, word after word (in lines
// within the strip where it needs them), in German and English, on a
// portrait and a landscape page.
TEST_F(TimetablePrintTest, TheDateLineRowsSentenceStandsWholeOnEveryStrip)
{
    timetabletest::sampleTimetable(4);
    ScheduleLeg& crossing = timetableLegs[2];
    crossing.dateLineDist = -37;
    crossing.dateLineTime = dateSerial(2007, 3, 2) + timeSerial(15, 30, 0);
    const auto words = [](const QString& text) {
        return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    };
    for (const int language : {0, 3000}) {
        for (const bool landscape : {false, true}) {
            SCOPED_TRACE(std::string(language ? "English" : "German") + (landscape ? ", landscape" : ", portrait"));
            crvtest::useShotLanguage(language);
            longDateFormat = longDateMask(QLocale());
            TimetableGridState state;
            const FlexGrid g = buildTableView(state);
            int row = -1;
            for (int r = g.fixedRows(); r < g.rows(); ++r)
                if (g.rowData(r) == -2)
                    row = r;
            ASSERT_GT(row, 0);
            const QString sentence = getDateLineText(2);
            ASSERT_EQ(g.text(row, 1), sentence);

            QPrinter printer(QPrinter::HighResolution);
            const QString file = pdf(QStringLiteral("dateline_%1_%2.pdf").arg(language).arg(landscape));
            setUpPrinter(printer, file, landscape);
            const auto strips = tableColumnStrips(g, pageWidth(printer), 600, 600);
            ASSERT_TRUE(printTableView(printer, g, TimetableView::Table, args));
            const QStringList pages = timetablePdfPages(file);
            ASSERT_EQ(pages.size(), qsizetype(strips.size()));
            for (int i = 0; i < pages.size(); ++i) {
                // The sentence's words in their order among the page's words
                // (the leg number beside the row may stand between them).
                const QStringList page = words(pages[i]);
                const QStringList wanted = words(sentence);
                qsizetype at = 0;
                for (const QString& w : page)
                    if (at < wanted.size() && w == wanted[at])
                        ++at;
                EXPECT_EQ(at, wanted.size()) << "strip " << i + 1 << " ends the sentence after \""
                                             << wanted.mid(0, at).join(u' ').toStdString() << "\"\n"
                                             << pages[i].toStdString();
            }
        }
    }
    crvtest::useShotLanguage(0);
    longDateFormat.clear();
}

// The table's column captions in English, as the window's grid holds them,
// on the printed page and in the workbook: a word broken for a narrow
// column reads whole on one line ("Time-Shift", not "Time- Shift").
TEST_F(TimetablePrintTest, EnglishCaptionsShowNoBreakHyphenInsideALine)
{
    languageOffset = 3000;
    timetabletest::sampleTimetable(3);
    TimetableGridState state;
    const FlexGrid g = buildTableView(state);
    static const QRegularExpression brokenInside(QStringLiteral("\\w- +(?!u\\.|und\\b|oder\\b|bzw\\.|and\\b|or\\b)\\w"),
                                                 QRegularExpression::UseUnicodePropertiesOption);
    QStringList captions;
    for (int c = 0; c < 15; ++c)
        captions << g.text(0, c);
    ASSERT_TRUE(captions.contains(QStringLiteral("Time-Shift"))) << captions.join(QLatin1Char('|')).toStdString();

    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pdf(QStringLiteral("english.pdf")), true);
    ASSERT_TRUE(printTableView(printer, g, TimetableView::Table, args));
    const QString page = timetablePdfPages(pdf(QStringLiteral("english.pdf"))).join(QLatin1Char('\n'));
    EXPECT_TRUE(page.contains(QStringLiteral("Time-Shift"))) << page.toStdString();
    for (const QString& line : page.split(QLatin1Char('\n')))
        EXPECT_FALSE(brokenInside.match(line).hasMatch()) << line.toStdString();

    GridSnapshot snap;
    snap.resize(g.rows(), g.cols());
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            snap.setText(r, c, g.text(r, c));
    const SheetModel sheet = buildSheet(snap, ExcelExportMode::TimetableTable, QStringLiteral("Sommer"));
    QStringList cells;
    sheet.forEachValue([&cells](int32_t, int32_t, const SheetValue& v) { cells << v.text; });
    EXPECT_TRUE(cells.contains(QStringLiteral("Time-Shift"))) << cells.join(QLatin1Char('|')).toStdString();
    for (const QString& cell : cells)
        EXPECT_FALSE(brokenInside.match(cell).hasMatch()) << cell.toStdString();
}
