// The graphic view's grid: weeks from Monday, week labels, weekday row,
// Sunday and date-line colours, the year text, stay bars and the default
// layout.
#include "core/module1.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "timetable/timetable_graphic_view.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Year, month, day, hour and minute. They are plain ints so that the tables below can be written
// without casts; the setters narrow them to the 16-bit fields.
struct Moment {
    int y, mo, d, h, mi;
};

void depart(ScheduleLeg& l, Moment m)
{
    l.depYear = int16_t(m.y), l.depMonth = int16_t(m.mo), l.depDay = int16_t(m.d), l.depHour = int16_t(m.h),
    l.depMinute = int16_t(m.mi);
}
// The arrival belongs to the leg that ends in the port, so the leg passed here is that of the port
// before.
void arrive(ScheduleLeg& l, Moment m)
{
    l.arrYear = int16_t(m.y), l.arrMonth = int16_t(m.mo), l.arrDay = int16_t(m.d), l.arrHour = int16_t(m.h),
    l.arrMinute = int16_t(m.mi);
}

// A timetable of ports A, B, C, ...: stays[i] = {arrival at port i + 1
// (unused for port 1), departure from it (unused for the last)}.
struct Timetable {
    DocumentHeader header;
    // One element longer than the count, as element 0 is unused.
    std::vector<ScheduleLeg> legs;
};

// Turns a list of port stays into legs. stays counts from 0 and legs from 1, so B, the second
// port, has its stay in stays[1], its arrival in legs[1] and its departure in legs[2].
Timetable timetable(const std::vector<std::pair<Moment, Moment>>& stays)
{
    Timetable t;
    const int count = int(stays.size());
    t.header.count = int16_t(count);
    t.legs.resize(size_t(count) + 1);
    for (int i = 1; i <= count; ++i) {
        t.legs[size_t(i)].portName = QString(QChar(u'A' + i - 1));
        if (i > 1)
            arrive(t.legs[size_t(i) - 1], stays[size_t(i) - 1].first);
        // The last port gets no departure, so its fields keep their defaults.
        if (i < count)
            depart(t.legs[size_t(i)], stays[size_t(i) - 1].second);
        // The half in the factor makes rounding visible in the distance column: leg 2 has 201, leg
        // 3 has 301.5. The last leg gets a distance and a speed too, though the view shows only
        // its distance.
        t.legs[size_t(i)].legDist = 100.5f * float(i);
        t.legs[size_t(i)].meanSpeed = 12.5f;
    }
    return t;
}

// All fields zero is how a leg marks a date that is not set.
constexpr Moment none{0, 0, 0, 0, 0};

// Wednesday 7 March 2007 10:00 from A; B 9 March 08:00 to 20:00; C on
// Monday 12 March 06:00.
Timetable wednesdayStart()
{
    return timetable({{none, {2007, 3, 7, 10, 0}}, {{2007, 3, 9, 8, 0}, {2007, 3, 9, 20, 0}}, {{2007, 3, 12, 6, 0}, none}});
}

// A bar's first two numbers are its start and end as fractions of the day, so 10:00 is 600 / 1440.
std::vector<GridBar> barsOf(const FlexGrid& g, int r, int c) { return g.bars(r, c); }

// Locale and language offset are process-wide, so each test starts from the German locale and
// gives both back afterwards, even when an assertion ends it early.
class GraphicViewTest : public ::testing::Test {
protected:
    // The German locale supplies the decimal comma expected in "12,50".
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        languageOffset = 0;
    }
};

}  // namespace

TEST_F(GraphicViewTest, AWednesdayStartShowsWholeWeeksFromTheMondayBefore)
{
    const Timetable t = wednesdayStart();
    const GraphicView v = buildGraphicView(t.header, t.legs, true);
    const FlexGrid& g = v.grid;
    // The last arrival on a Monday ends with that week's Sunday: two weeks.
    ASSERT_EQ(g.rows(), 5);
    // Five fixed columns come before the days, so a day's column is 5 plus its distance from the
    // first Monday. With 5 March in column 5, 7 March is column 7 and 12 March column 12.
    ASSERT_EQ(g.cols(), 5 + 14);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 5);
    ASSERT_TRUE(v.calendar.hasStart);
    EXPECT_EQ(v.calendar.start, dateSerial(2007, 3, 5));
    // The timetable brings no widths of its own, so the day columns take the default.
    EXPECT_EQ(v.dayWidthSeen, graphicDefaultWidths[5]);

    const char* weekdays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // Weeks start on Monday, so d % 7 == 6 is the Sunday. A back colour of -1 means the cell has
    // none of its own.
    for (int d = 0; d < 14; ++d) {
        EXPECT_EQ(g.text(1, 5 + d), QString::fromLatin1(weekdays[d % 7]));
        EXPECT_EQ(g.text(0, 5 + d), d < 7 ? QStringLiteral("KW 10") : QStringLiteral("KW 11"));
        EXPECT_EQ(g.colAlignment(5 + d), flexLeftBottom);
        for (int r = 2; r < 5; ++r)
            EXPECT_EQ(g.cell(r, 5 + d).backColor, d % 7 == 6 ? calendarSundayColor : -1) << r << " " << d;
    }
    // Each week's label is one merged cell.
    EXPECT_EQ(g.spanAt(0, 5), (GridSpan{0, 5, 1, 7}));
    // A span is given as row, column, rows and columns: the second week starts at column 12 and
    // covers seven days.
    EXPECT_EQ(g.spanAt(0, 12), (GridSpan{0, 12, 1, 7}));
    EXPECT_EQ(g.spanAt(1, 5).colSpan, 1);

    // Fixed columns.
    EXPECT_EQ(g.text(0, 0), QStringLiteral(" Hafen                          "));
    EXPECT_EQ(g.text(0, 4), QStringLiteral("   Distanz "));
    EXPECT_EQ(g.colAlignment(0), flexLeftCentre);
    EXPECT_EQ(g.colAlignment(3), flexRightCentre);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("Jahr: 2007"));
    EXPECT_EQ(g.text(1, 3), QStringLiteral("(kn) "));
    EXPECT_EQ(g.text(1, 4), QStringLiteral("(sm) "));
    EXPECT_EQ(g.text(2, 0), QStringLiteral("A"));
    // The first port is never arrived at, so its arrival cell is blank.
    EXPECT_EQ(g.text(2, 1), QString());
    EXPECT_EQ(g.text(2, 2), QStringLiteral("07.03. 10:00 LT"));
    EXPECT_EQ(g.text(2, 3), QStringLiteral("12,50"));
    EXPECT_EQ(g.text(3, 1), QStringLiteral("09.03. 08:00 LT"));
    EXPECT_EQ(g.text(3, 4), QStringLiteral("201"));   // 201.0
    EXPECT_EQ(g.text(4, 4), QStringLiteral("302"));   // 301.5 to the even 302
    EXPECT_EQ(g.text(4, 2), QString());               // the last port sails nowhere
    EXPECT_EQ(g.text(4, 3), QString());

    // Bars: A from midnight of its departure day, B within its day, C from
    // its arrival to the end of that day; the days at sea stay empty.
    EXPECT_EQ(barsOf(g, 2, 7), (std::vector<GridBar>{{0, 600 / 1440.0, 0, stayBarColor}}));
    EXPECT_EQ(barsOf(g, 3, 9), (std::vector<GridBar>{{480 / 1440.0, 1200 / 1440.0, 0, stayBarColor}}));
    // The last port has no departure, so its bar runs to 23:59, which is 1439 / 1440. A stay that
    // goes on into the next day ends at 1 instead.
    EXPECT_EQ(barsOf(g, 4, 12), (std::vector<GridBar>{{360 / 1440.0, 1439 / 1440.0, 0, stayBarColor}}));
    // Counting over the whole grid also finds bars in cells not looked at above.
    int barCells = 0;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            barCells += int(!g.bars(r, c).empty());
    EXPECT_EQ(barCells, 3);
}

TEST_F(GraphicViewTest, RebuiltInPlaceTheTitlesComeFromTheirOwnTextsInEitherLanguage)
{
    const Timetable t = wednesdayStart();
    // With false the titles are the short ones; the first layout, built with true, has them padded
    // with blanks.
    const GraphicView de = buildGraphicView(t.header, t.legs, false);
    EXPECT_EQ(de.grid.text(0, 0), QStringLiteral(" Hafen"));
    EXPECT_EQ(de.grid.text(0, 3), QStringLiteral("Speed "));
    EXPECT_EQ(de.grid.colAlignment(4), flexRightCentre);
    // The offset selects the language of the texts and must be set before the view is built.
    languageOffset = 3000;
    const GraphicView en = buildGraphicView(t.header, t.legs, false);
    EXPECT_EQ(en.grid.text(0, 0), QStringLiteral(" Port"));
    EXPECT_EQ(en.grid.text(0, 4), QStringLiteral("Distance "));
    EXPECT_EQ(en.grid.text(0, 5), QStringLiteral("CW 10"));
    EXPECT_EQ(en.grid.text(1, 11), QStringLiteral("Su"));
    EXPECT_EQ(en.grid.text(1, 1), QStringLiteral("Year: 2007"));
}

TEST_F(GraphicViewTest, WeeksCarryTheIsoWeekOfTheirMonday)
{
    // From Monday 21 December 2020 to 11 January 2021: 52, 53, 1, 2.
    const Timetable t = timetable({{none, {2020, 12, 21, 9, 0}}, {{2021, 1, 11, 18, 0}, none}});
    const GraphicView v = buildGraphicView(t.header, t.legs, true);
    // 11 January 2021 is itself a Monday, so its whole week is added, up to Sunday 17 January:
    // four weeks or 28 days.
    ASSERT_EQ(v.grid.cols(), 5 + 28);
    // The week from 28 December keeps number 53 although it ends in January; the Monday of 4
    // January opens week 1.
    const int weeks[] = {52, 53, 1, 2};
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(v.grid.text(0, 5 + 7 * w), QStringLiteral("KW ") + QString::number(weeks[w]));
    EXPECT_EQ(v.grid.text(1, 1), QStringLiteral("Jahr: 2020/2021"));
}

TEST_F(GraphicViewTest, YearTextNamesBothYearsOfATimetableIntoTheNext)
{
    const Timetable within = timetable({{none, {2007, 12, 1, 9, 0}}, {{2007, 12, 20, 9, 0}, none}});
    EXPECT_EQ(buildGraphicView(within.header, within.legs, true).grid.text(1, 1), QStringLiteral("Jahr: 2007"));
    // Two-digit years compose as the timetable file means them.
    const Timetable over = timetable({{none, {7, 12, 20, 9, 0}}, {{7, 12, 28, 9, 0}, {7, 12, 29, 9, 0}}, {{8, 1, 3, 9, 0}, none}});
    // The years 7 and 8 stand for 2007 and 2008, and the text shows them in full.
    EXPECT_EQ(buildGraphicView(over.header, over.legs, true).grid.text(1, 1), QStringLiteral("Jahr: 2007/2008"));
}

TEST_F(GraphicViewTest, WithoutArrivalsOrFirstDepartureOneWeekNumberedZero)
{
    Timetable noArrivals = timetable({{none, {2007, 3, 7, 10, 0}}, {none, {2007, 3, 9, 20, 0}}, {none, none}});
    // Has all its arrivals but loses the first departure, so the calendar has no day to begin
    // with.
    Timetable noDeparture = wednesdayStart();
    noDeparture.legs[1].depYear = noDeparture.legs[1].depMonth = noDeparture.legs[1].depDay = 0;
    noDeparture.legs[1].depHour = noDeparture.legs[1].depMinute = 0;
    // A date-line crossing with a valid date is added to show that it colours no column when the
    // calendar has no start.
    noDeparture.legs[2].dateLineDist = -300;
    noDeparture.legs[2].dateLineTime = dateSerial(2007, 3, 10);
    for (const Timetable* t : {&noArrivals, &noDeparture}) {
        const GraphicView v = buildGraphicView(t->header, t->legs, true);
        EXPECT_FALSE(v.calendar.hasStart);
        ASSERT_EQ(v.grid.cols(), 12);
        EXPECT_EQ(v.grid.rows(), 5);
        // Without a start there is no Monday to take a week number from, so the label carries 0.
        EXPECT_EQ(v.grid.text(0, 5), QStringLiteral("KW 0"));
        EXPECT_EQ(v.grid.text(2, 0), QStringLiteral("A"));
        for (int r = 2; r < 5; ++r)
            for (int c = 5; c < 12; ++c) {
                EXPECT_TRUE(v.grid.bars(r, c).empty());
                EXPECT_EQ(v.grid.cell(r, c).backColor, c == 11 ? calendarSundayColor : -1);
            }
    }
    const FlexGrid g = buildGraphicView(noArrivals.header, noArrivals.legs, true).grid;
    // The date texts do not depend on the calendar: A's departure is shown although no day column
    // has a date.
    EXPECT_EQ(g.text(2, 2), QStringLiteral("07.03. 10:00 LT"));
    // Unset dates show nothing (not the day all-zero fields compose to).
    EXPECT_EQ(g.text(3, 1), QString());
    EXPECT_EQ(g.text(4, 1), QString());
    EXPECT_EQ(g.text(4, 0), QStringLiteral("C"));
}

TEST_F(GraphicViewTest, TheCalendarEndsWithTheFirstLegWithoutArrival)
{
    // Four ports; the leg from C to D has no arrival yet.
    const Timetable t = timetable({{none, {2007, 3, 7, 10, 0}},
                                   {{2007, 3, 9, 8, 0}, {2007, 3, 9, 20, 0}},
                                   {{2007, 3, 20, 6, 0}, {2007, 3, 21, 6, 0}},
                                   {none, none}});
    const GraphicView v = buildGraphicView(t.header, t.legs, true);
    // The last arrival known in sequence is Tuesday 20 March, so the calendar runs from Monday 5
    // March to Sunday 25 March, three weeks.
    EXPECT_EQ(v.grid.cols(), 5 + 21);
    EXPECT_EQ(v.grid.rows(), 6);
    EXPECT_EQ(v.grid.text(5, 0), QStringLiteral("D"));
    // Ports A and B get their bars; C (whose stay is known) and D do not.
    EXPECT_FALSE(v.grid.bars(2, 7).empty());
    EXPECT_FALSE(v.grid.bars(3, 9).empty());
    // Rows 4 and 5 are C and D. All their day columns are searched, so a bar on a wrong day is
    // found as well.
    for (int c = 5; c < v.grid.cols(); ++c) {
        EXPECT_TRUE(v.grid.bars(4, c).empty());
        EXPECT_TRUE(v.grid.bars(5, c).empty());
    }
}

TEST_F(GraphicViewTest, StaysOverMidnightAndOverSeveralDaysFillTheirDays)
{
    const Timetable t = timetable({{none, {2007, 3, 5, 6, 0}},
                                   {{2007, 3, 5, 22, 0}, {2007, 3, 6, 6, 0}},
                                   {{2007, 3, 6, 12, 0}, {2007, 3, 9, 12, 0}},
                                   {{2007, 3, 10, 0, 0}, none}});
    const FlexGrid g = buildGraphicView(t.header, t.legs, true).grid;
    // B's stay from 22:00 to 06:00 is split at midnight: 1320 / 1440 to the end of 5 March, then 0
    // to 360 / 1440 on 6 March.
    EXPECT_EQ(barsOf(g, 3, 5), (std::vector<GridBar>{{1320 / 1440.0, 1, 0, stayBarColor}}));
    EXPECT_EQ(barsOf(g, 3, 6), (std::vector<GridBar>{{0, 360 / 1440.0, 0, stayBarColor}}));
    EXPECT_EQ(barsOf(g, 4, 6), (std::vector<GridBar>{{0.5, 1, 0, stayBarColor}}));
    // Days lying wholly within C's stay, here 7 and 8 March, are filled from 0 to 1.
    EXPECT_EQ(barsOf(g, 4, 7), (std::vector<GridBar>{{0, 1, 0, stayBarColor}}));
    EXPECT_EQ(barsOf(g, 4, 8), (std::vector<GridBar>{{0, 1, 0, stayBarColor}}));
    EXPECT_EQ(barsOf(g, 4, 9), (std::vector<GridBar>{{0, 0.5, 0, stayBarColor}}));
    // C sailed at noon on 9 March, so its row is empty on the next day.
    EXPECT_TRUE(g.bars(4, 10).empty());
}

TEST_F(GraphicViewTest, ADateLineDayIsColouredOverItsSundayAndKeepsItsBar)
{
    // The crossing falls on Sunday 11 March, when B lies in port.
    Timetable t = timetable({{none, {2007, 3, 7, 10, 0}}, {{2007, 3, 10, 8, 0}, {2007, 3, 12, 20, 0}}, {{2007, 3, 16, 6, 0}, none}});
    // The sign of the distance chooses the colour: negative gives the west colour, positive the
    // east one.
    t.legs[1].dateLineDist = -500;
    // The added quarter is 06:00. The time of day does not matter for the column, as the whole day
    // is coloured: 11 March is column 11.
    t.legs[1].dateLineTime = dateSerial(2007, 3, 11) + 0.25;
    t.legs[2].dateLineDist = 700;
    t.legs[2].dateLineTime = dateSerial(2007, 3, 14) + 0.5;
    const FlexGrid g = buildGraphicView(t.header, t.legs, true).grid;
    // The colour runs through all port rows, not only the row of the leg that crosses, and on
    // column 11 it replaces the Sunday colour.
    for (int r = 2; r < 5; ++r) {
        EXPECT_EQ(g.cell(r, 11).backColor, dateLineWestColor);
        EXPECT_EQ(g.cell(r, 14).backColor, dateLineEastColor);
    }
    // The header rows keep their own look.
    EXPECT_EQ(g.cell(0, 11).backColor, -1);
    EXPECT_EQ(barsOf(g, 3, 11), (std::vector<GridBar>{{0, 1, 0, stayBarColor}}));
}

TEST_F(GraphicViewTest, StoredWidthsAreUsedAndThoseBelowOnePixelDefaulted)
{
    Timetable t = wednesdayStart();
    // Clears all widths to zero, so only the slots set below are stored. Slots 15 to 19 belong to
    // the five fixed columns and slot 20 to the days.
    t.header.colWidths = {};
    t.header.colWidths[15] = 3000;
    t.header.colWidths[16] = 14;
    t.header.colWidths[17] = -5;
    t.header.colWidths[20] = 500;
    const GraphicView v = buildGraphicView(t.header, t.legs, true);
    EXPECT_EQ(v.grid.colWidth(0), 3000);
    // Slot 16 holds 14, less than a pixel, and slot 17 a negative width; both columns fall back to
    // the default of 1512, and the unset column 3 to 768.
    EXPECT_EQ(v.grid.colWidth(1), 1512);
    EXPECT_EQ(v.grid.colWidth(2), 1512);
    EXPECT_EQ(v.grid.colWidth(3), 768);
    // One stored width serves all day columns, so the last of the 14 days, column 18, has it too.
    EXPECT_EQ(v.grid.colWidth(18), 500);
    EXPECT_EQ(v.dayWidthSeen, 500);
}

TEST_F(GraphicViewTest, DayCountIsNeitherSixteenBitsNorBelowOneWeek)
{
    // Forty years: more days than 16 bits hold; the calendar stops at ten.
    const Timetable longOne = timetable({{none, {2000, 1, 3, 9, 0}}, {{2040, 1, 3, 9, 0}, none}});
    const GraphicView l = buildGraphicView(longOne.header, longOne.legs, true);
    EXPECT_EQ(l.grid.cols(), 5 + CalendarLayout::maxDays);
    // The last day has the same week label as the day five columns before it, so the limit does
    // not cut the calendar off in the first days of a week.
    EXPECT_EQ(l.grid.text(0, 5 + CalendarLayout::maxDays - 1), l.grid.text(0, 5 + CalendarLayout::maxDays - 6));
    // An arrival before the departure: one week, the stay drawn nowhere.
    const Timetable back = timetable({{none, {2007, 3, 7, 10, 0}}, {{2007, 2, 1, 9, 0}, none}});
    // The span would be negative here. The calendar still starts on 5 March and keeps its one
    // week, and A's bar is drawn on 7 March.
    const GraphicView b = buildGraphicView(back.header, back.legs, true);
    EXPECT_EQ(b.grid.cols(), 12);
    EXPECT_TRUE(b.calendar.hasStart);
    for (int c = 5; c < 12; ++c)
        EXPECT_TRUE(b.grid.bars(3, c).empty());
    EXPECT_FALSE(b.grid.bars(2, 7).empty());
}

TEST_F(GraphicViewTest, CountsOfNoneAndOnePortAndShortRecords)
{
    DocumentHeader h;
    // Room for the filler and one leg only, so a count of 5 claims more legs than there are.
    std::vector<ScheduleLeg> legs(2);
    for (int count : {-1, 0, 1, 5}) {
        h.count = int16_t(count);
        const GraphicView v = buildGraphicView(h, legs, true);
        EXPECT_EQ(v.grid.cols(), 12);
        // The port rows follow the smaller of count and legs present, and a negative count gives
        // none: -1 and 0 leave the two header rows, 1 and 5 add one row.
        EXPECT_EQ(v.grid.rows(), 2 + std::clamp(count, 0, 1));
        EXPECT_FALSE(v.calendar.hasStart);
    }
}
