// The timetable window's table and day list as grid records: rows, texts,
// colours, bands, merged headers, widths kept per view and the calendar's
// day width keys.
#include "timetable/timetable_grid.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "timetable_test_support.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace crv;

namespace {

class TimetableGridTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override
    {
        languageOffset = 0;
        QLocale::setDefault(QLocale::c());
    }
    TimetableGridState state;
};

}  // namespace

TEST_F(TimetableGridTest, TableRowsOfFirstMiddleAndLastPort)
{
    timetabletest::sampleTimetable(3);
    timetableLegs[1].sailHours = 25.5f;
    timetableLegs[1].arrWait = 1.5f;
    timetableLegs[2].depWait = 0.25f;
    timetableLegs[2].depUT = -1;
    timetableLegs[2].depYear = 0, timetableLegs[2].depMonth = 0, timetableLegs[2].depDay = 0, timetableLegs[2].depHour = 0;
    const FlexGrid g = buildTableView(state);
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 1);
    // First port: no arrival, no waiting times.
    EXPECT_EQ(g.rowData(2), 1);
    EXPECT_EQ(g.text(2, 0), "1");
    EXPECT_EQ(g.text(2, 1), "Port 1");
    EXPECT_EQ(g.text(2, 4), "");
    EXPECT_EQ(g.text(2, 14), "");
    EXPECT_EQ(g.text(2, 5), "Thu, 01.03.2007 12:00 LT");
    EXPECT_EQ(g.text(2, 6), "100 ");
    EXPECT_EQ(g.text(2, 7), "12.50 ");
    EXPECT_EQ(g.text(2, 8), "12.5");
    EXPECT_EQ(g.text(2, 13), "25:30 ");
    // Middle: departure fields all 0 read "N/A"; waiting 1:30 / 0:15.
    EXPECT_EQ(g.text(3, 4), "Thu, 01.03.2007 20:00 LT");
    EXPECT_EQ(g.text(3, 5), "N/A");
    EXPECT_EQ(g.text(3, 14), "1:30 / 0:15");
    // Last port: its arrival and waiting times, nothing of a next leg.
    EXPECT_EQ(g.text(4, 4), "Fri, 02.03.2007 20:00 LT");
    for (int c = 5; c <= 13; ++c)
        EXPECT_EQ(g.text(4, c), "") << c;
    EXPECT_FALSE(g.text(4, 14).isEmpty());
    // Header: row 1 has its own units; equal header texts merge.
    EXPECT_EQ(g.text(1, 6), "(sm)");
    EXPECT_EQ(g.text(1, 13), "(h:mm)");
    EXPECT_EQ(g.spanAt(0, 1), (GridSpan{0, 1, 2, 1}));   // "Name" over both rows
    EXPECT_EQ(g.spanAt(0, 9), (GridSpan{0, 9, 1, 2}));   // "See" over two columns
    EXPECT_EQ(g.spanAt(0, 11), (GridSpan{0, 11, 1, 2})); // "Revier"
    // Equal data cells stay apart.
    EXPECT_EQ(g.spanAt(2, 7), (GridSpan{2, 7, 1, 1}));
    EXPECT_EQ(g.currentRow, 2);
    EXPECT_EQ(g.currentCol, 1);
}

TEST_F(TimetableGridTest, OnePortShowsNumberNameShiftAndOptionOnly)
{
    timetabletest::sampleTimetable(1);
    timetableLegs[1].option = QStringLiteral("R  ");
    const FlexGrid g = buildTableView(state);
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(2, 1), "Port 1");
    EXPECT_EQ(g.text(2, 2), "1");
    EXPECT_EQ(g.text(2, 3), "R  ");
    for (int c = 4; c < 15; ++c)
        EXPECT_EQ(g.text(2, c), "") << c;
}

TEST_F(TimetableGridTest, DateLineBandsFollowTheirPort)
{
    timetabletest::sampleTimetable(5);
    timetableLegs[3].dateLineDist = 240;
    timetableLegs[4].dateLineDist = -80;
    timetableLegs[4].calculated = 0;
    const FlexGrid g = buildTableView(state);
    ASSERT_EQ(g.rows(), 2 + 5 + 2);
    EXPECT_EQ(g.rowData(4), 3);
    EXPECT_EQ(g.rowData(5), -3);
    EXPECT_EQ(g.text(5, 0), "3");
    EXPECT_EQ(g.cell(5, 1).backColor, bandColourEastWest);
    EXPECT_EQ(g.spanAt(5, 1), (GridSpan{5, 1, 1, 14}));
    EXPECT_TRUE(g.text(5, 1).contains("OST - WEST Richtung nach 240 sm  (+1 Tag)")) << g.text(5, 1).toStdString();
    EXPECT_EQ(g.rowData(7), -4);
    EXPECT_EQ(g.cell(7, 3).backColor, bandColourWestEast);
    EXPECT_EQ(g.text(7, 1), "Überschreiten der Datumsgrenze in WEST - OST Richtung nach 80 sm  (-1 Tag)");
    // Calculated, but without the time of the crossing: no day named.
    timetableLegs[3].dateLineTime = 0;
    EXPECT_EQ(getDateLineText(3).toStdString(), "Überschreiten der Datumsgrenze in OST - WEST Richtung nach 240 sm  (+1 Tag)");
    timetableLegs[3].arrUT = -1;
    timetableLegs[3].dateLineTime = 39145.5;   // 4 March 2007
    longDateFormat = QStringLiteral("dd.mm.yyyy");
    EXPECT_EQ(getDateLineText(3).toStdString(), "Überschreiten der Datumsgrenze am 04.03.2007 UT  in OST - WEST Richtung nach 240 sm  (+1 Tag)");
}

TEST_F(TimetableGridTest, RowsAreLightRedFromTheFirstUncalculatedArrival)
{
    timetabletest::sampleTimetable(6);
    timetableLegs[3].calculated = 0;   // the leg arriving at port 4
    timetableLegs[5].calculated = -1;
    const FlexGrid g = buildTableView(state);
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(g.cell(1 + p, 5).backColor, p >= 4 ? rowColourUncalculated : rowColourCalculated) << p;
    EXPECT_EQ(g.cell(2, 0).backColor, -1);   // the fixed column keeps its colour
    EXPECT_EQ(state.uncalcFromLeg, 0);        // a whole build ends with none
    // A refill takes the colour from the timetable, not from earlier fills;
    // a recolour from an edited port on follows the flags.
    FlexGrid h = g;
    timetableLegs[3].calculated = -1;
    fillTableRow(h, 5, 4, false, state);
    EXPECT_EQ(h.cell(5, 5).backColor, rowColourCalculated);
    timetableLegs[1].calculated = 0;
    recolourTableRows(h, 2);
    for (int p = 2; p <= 6; ++p)
        EXPECT_EQ(h.cell(1 + p, 5).backColor, p >= 2 ? rowColourUncalculated : rowColourCalculated) << p;
}

TEST_F(TimetableGridTest, GermanLocaleTextsAndEnglishHeaders)
{
    timetabletest::sampleTimetable(2);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    timetableLegs[1].timeShift = -3.5f;
    FlexGrid g = buildTableView(state);
    EXPECT_EQ(g.text(2, 8), "12,5");
    EXPECT_EQ(g.text(2, 7), "12,50 ");
    EXPECT_EQ(g.text(2, 2), "-3,5");
    EXPECT_EQ(g.text(0, 4), "Einlaufdatum");
    EXPECT_EQ(g.text(1, 14), "Ein- / Auslaufen");
    languageOffset = 3000;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    g = buildTableView(state);
    EXPECT_EQ(g.text(0, 4), "Date of Arrival");
    EXPECT_EQ(g.text(1, 14), "Arrival / Departure");
    EXPECT_EQ(g.text(2, 5).left(5), "Thu, ");
    EXPECT_EQ(g.colAlignment(1), flexLeftCentre);
    EXPECT_EQ(g.colAlignment(6), flexRightCentre);
}

TEST_F(TimetableGridTest, HoursAndMinutesWithoutFloatNoise)
{
    struct Case {
        double hours;
        int minutes;
        const char* text;
    } cases[] = {{12.2f, 12, "12:12"}, {3.1f, 6, "3:06"}, {1.5, 30, "1:30"}, {25.5, 30, "25:30"},
                 {-1.5, -30, "-1:30"}, {-0.25, -15, "-0:15"}, {0, 0, "0:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(getMinutesOfHours(c.hours), c.minutes) << c.hours;
        EXPECT_EQ(hoursMinutesText(c.hours), c.text) << c.hours;
    }
    EXPECT_EQ(getMinutesOfHours(std::nan("")), 0);
    EXPECT_EQ(hoursMinutesText(std::numeric_limits<double>::infinity()), "");
}

TEST_F(TimetableGridTest, DefaultAndStoredWidths)
{
    timetabletest::sampleTimetable(3);
    timetableHeader.colWidths.fill(0);
    timetableHeader.colWidths[8] = 15;   // one pixel stays
    setDefaultColumnWidths(TimetableView::Table);
    EXPECT_EQ(timetableHeader.colWidths[14], tableDefaultWidths[14]);
    EXPECT_EQ(timetableHeader.colWidths[1], 2500);
    EXPECT_EQ(timetableHeader.colWidths[8], 15);
    // No river part on the first leg: the sea and river columns keep 0 and
    // stay hidden.
    for (int i = 9; i <= 12; ++i)
        EXPECT_EQ(timetableHeader.colWidths[size_t(i)], 0) << i;
    FlexGrid g = buildTableView(state);
    EXPECT_TRUE(g.colHidden(9));
    EXPECT_FALSE(g.colHidden(8));
    timetableLegs[1].riverSpeed = 6;
    setDefaultColumnWidths(TimetableView::Table);
    EXPECT_EQ(timetableHeader.colWidths[9], 800);
    // Storing: 0 keeps the stored width, a wide one is capped, never wraps.
    std::vector<int> shown(15, 1000);
    shown[2] = 0;
    shown[3] = 40000;
    timetableHeader.colWidths[2] = 700;
    storeColumnWidths(TimetableView::Table, shown, 1);
    EXPECT_EQ(timetableHeader.colWidths[2], 700);
    EXPECT_EQ(timetableHeader.colWidths[3], maxStoredColumnWidth);
    // The day list keeps slots 23 to 28, the calendar 15 to 20.
    storeColumnWidths(TimetableView::DayList, {600, 0, 3000, 400, 1100, 1200}, 0);
    EXPECT_EQ(timetableHeader.colWidths[23], 600);
    EXPECT_EQ(timetableHeader.colWidths[24], dayListDefaultWidths[1]);   // defaulted
    EXPECT_EQ(timetableHeader.colWidths[28], 1200);
    storeColumnWidths(TimetableView::Graphic, {1000, 1000, 1000, 1000, 1000, 330, 330, 999}, 5);
    EXPECT_EQ(timetableHeader.colWidths[19], 1000);
    EXPECT_EQ(timetableHeader.colWidths[20], 330);
    EXPECT_EQ(timetableHeader.colWidths[21], 0);
}

TEST_F(TimetableGridTest, DayWidthKeys)
{
    struct Case {
        int width;
        bool plus;
        int after;
    } cases[] = {{400, false, 380}, {399, false, 379}, {1000, false, 950}, {21, false, 15}, {35, false, 15},
                 {20, false, 20}, {15, false, 15}, {19999, true, 20999}, {20000, true, 20000},
                 {276, true, 296}, {1000, true, 1050}, {410, true, 430}};
    for (const Case& c : cases)
        EXPECT_EQ(dayWidthAfterKey(c.width, c.plus), c.after) << c.width << (c.plus ? " +" : " -");
}

TEST_F(TimetableGridTest, DayListRowsTitleAndTwoLineRows)
{
    timetabletest::sampleTimetable(4);
    timetableHeader.title = QStringLiteral("   ");
    timetableHeader.description = QStringLiteral("Winter");
    // Port 2 arrives 22:00 and leaves 06:00 the next day.
    timetableLegs[1].arrDay = 1, timetableLegs[1].arrHour = 22;
    timetableLegs[2].depDay = 2, timetableLegs[2].depHour = 6;
    // Port 3 arrives on 5 March 2007 and leaves on 5 March 2008.
    timetableLegs[2].arrDay = 5, timetableLegs[2].arrHour = 8;
    timetableLegs[3].depYear = 2008, timetableLegs[3].depDay = 5, timetableLegs[3].depHour = 9;
    timetableLegs[3].dateLineDist = -12;
    state.minRowHeight = 240;
    const FlexGrid g = buildDayListView(state);
    ASSERT_EQ(g.rows(), 3 + 4 + 1);
    EXPECT_EQ(g.fixedRows(), 3);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_TRUE(g.rowHidden(0));
    EXPECT_FALSE(g.rowHidden(1));
    EXPECT_EQ(g.text(1, 0), "Winter ");
    EXPECT_EQ(g.cell(1, 3).backColor, titleBackColour);
    EXPECT_EQ(g.spanAt(1, 0), (GridSpan{1, 0, 1, 6}));
    // Caption pairs merged.
    EXPECT_EQ(g.spanAt(2, 0), (GridSpan{2, 0, 1, 2}));
    EXPECT_EQ(g.spanAt(2, 2), (GridSpan{2, 2, 1, 2}));
    EXPECT_EQ(g.text(2, 4), "an");
    // First port: its departure only.
    EXPECT_EQ(g.text(3, 0), " Thu");
    EXPECT_EQ(g.text(3, 1), "01.03.");
    EXPECT_EQ(g.text(3, 4), "");
    EXPECT_EQ(g.text(3, 5), "12:00");
    // Port 2: two lines.
    EXPECT_EQ(g.rowHeight(4), 480);
    EXPECT_EQ(g.text(4, 0), " Thu\r\n Fri");
    EXPECT_EQ(g.text(4, 1), "01.03.\r\n02.03.");
    EXPECT_EQ(g.text(4, 2), "Port 2\r\n");
    EXPECT_EQ(g.text(4, 4), "22:00\r\n");
    EXPECT_EQ(g.text(4, 5), "\r\n06:00");
    // Port 3: the same day and month a year apart is another day.
    EXPECT_EQ(g.text(5, 1), "05.03.\r\n05.03.");
    // Its band follows with the negative port number, red.
    EXPECT_EQ(g.rowData(6), -3);
    EXPECT_EQ(g.cell(6, 0).backColor, bandColourWestEast);
    EXPECT_EQ(g.spanAt(6, 0), (GridSpan{6, 0, 1, 6}));
    // Last port: its arrival's day, no departure.
    EXPECT_EQ(g.rowData(7), 4);
    EXPECT_EQ(g.text(7, 1), "03.03.");
    EXPECT_EQ(g.text(7, 5), "");
    EXPECT_EQ(g.currentRow, 3);
}

TEST_F(TimetableGridTest, DayListOfOnePortAndEnglishHeaders)
{
    timetabletest::sampleTimetable(1);
    timetableHeader.title = QStringLiteral("Cruise");
    languageOffset = 3000;
    const FlexGrid g = buildDayListView(state);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_FALSE(g.rowHidden(0));
    EXPECT_EQ(g.cell(0, 0).fontSize, 11.0f);
    EXPECT_EQ(g.text(2, 0), "Day");
    EXPECT_EQ(g.text(2, 2), "Port");
    // Arrival and departure in English too, not the German "an" and "ab".
    EXPECT_EQ(g.text(2, 4), "arr");
    EXPECT_EQ(g.text(2, 5), "dep");
    EXPECT_EQ(g.text(3, 2), "Port 1");
    EXPECT_EQ(g.text(3, 0), "");
    EXPECT_EQ(g.text(3, 4), "");
}

#include "timetable/leg_calculation.h"

// The sailing time column agrees with the arrival that the leg calculation
// derives from the same sailing time (both cut to the minute), also when the
// time lies just below a whole minute; a Single's noise costs no minute.
TEST_F(TimetableGridTest, SailingTimeAgreesWithTheComputedArrival)
{
    struct Case {
        float dist, speed;
        const char* text;
    } const cases[] = {
        {3370.4f, 15, "224:41 "},   // 224 h 41.6 min
        {2082.6f, 15, "138:50 "},   // 138 h 50.4 min
        {152.5f, 12.5f, "12:12 "},  // 12.2 h
        {3370.5f, 15, "224:42 "},   // 224.7 h
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        timetabletest::sampleTimetable(2);
        timetableLegs[1].meanSpeed = c.speed;
        timetableLegs[1].arrUT = -1;
        timetableLegs[1].depUT = -1;
        timetableLegs[2].legDist = c.dist;
        timetableLegs[2].seaDist = c.dist;
        ASSERT_TRUE(applyLegResult(timetableLegs, 2, 1,
                                   computeLeg(timetableLegs, 2, 1, {LegMode::BySpeed, false}, FuelPerMile{})));
        const ScheduleLeg& l = timetableLegs[1];
        const int minutes = int((QDateTime(QDate(l.arrYear, l.arrMonth, l.arrDay), QTime(l.arrHour, l.arrMinute)).toSecsSinceEpoch() -
                                 QDateTime(QDate(l.depYear, l.depMonth, l.depDay), QTime(l.depHour, l.depMinute)).toSecsSinceEpoch()) /
                                60);
        const FlexGrid g = buildTableView(state);
        EXPECT_EQ(g.text(2, 13), QStringLiteral("%1:%2 ").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(g.text(2, 13), QString::fromLatin1(c.text));
    }
}
