// The fuel table's grid: h:mm and date texts, the rows of one, two and many
// ports with their colours, row data and merges, totals summed from the
// unrounded figures and the durations as shown, one rule for a duration in
// every table, the marking of selected rows and the column widths of
// both views with the day-width keys.
#include "fuel/fuel_table.h"
#include "fuel_view_fixture.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "fuel/fuel_computation.h"
#include "timetable/leg_calculation.h"
#include "timetable/timetable_grid.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace crv;
using crvtest::FuelVoyage;
using crvtest::fuelVoyage;

TEST(FuelTexts, ClockCutsToWholeMinutesWithTheSignInFront)
{
    struct Case {
        double hours;
        const char* text;
        int minutes;
    };
    const Case cases[] = {
        {0, "0:00", 0},           {0.5, "0:30", 30},        {1.25, "1:15", 15},
        {3 - 0.1 / 60, "2:59", 59}, {-0.5, "-0:30", 30},     {-1.75, "-1:45", 45},
        {-0.001, "0:00", 0},       {100.0 + 59.6 / 60, "100:59", 59},
        {std::numeric_limits<double>::quiet_NaN(), "0:00", 0},
        {std::numeric_limits<double>::infinity(), "0:00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(clockText(c.hours), QString::fromLatin1(c.text));
        EXPECT_EQ(hoursToClock(c.hours), c.minutes);
    }
}

TEST(Durations, OneRuleWhereverASpanIsShown)
{
    // A span shows the whole minutes by which the leg calculation moves a
    // date: the timetable's table, the fuel table and the wizard's result
    // agree with each other and with the dates the span lies between.
    struct Case {
        double hours;
        const char* text;
    };
    const Case cases[] = {
        {369 + 8.6 / 60, "369:08"},       // the fuel table showed 369:09
        {float(369 + 8.6 / 60), "369:08"}, // as a leg stores it
        {12.2f, "12:12"},                 // a Single just below 12:12
        {3.1f, "3:06"},
        {1.0 - 0.4 / 60, "0:59"},
        {2.75, "2:45"},
        {100.0 + 59.6 / 60, "100:59"},
        {0.0001, "0:00"},
        {48, "48:00"},
    };
    const double departure = dateSerial(2026, 1, 10) + timeSerial(1, 45, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(hoursMinutesText(c.hours), text) << "timetable";
        EXPECT_EQ(clockText(c.hours), text) << "fuel table";
        const SailTimeParts p = sailTimeParts(c.hours);
        EXPECT_EQ(QStringLiteral("%1:%2").arg(p.totalHours).arg(p.minutes, 2, 10, QLatin1Char('0')), text)
            << "wizard";
        const HoursAndMinutes hm = splitHours(c.hours);
        EXPECT_EQ(QStringLiteral("%1:%2").arg(hm.hours).arg(hm.minutes, 2, 10, QLatin1Char('0')), text);
        const long long between = (dateToMsecs(addSpanHours(departure, c.hours)) - dateToMsecs(departure)) / 60000;
        EXPECT_EQ(between, spanWholeMinutes(c.hours)) << "the dates";
        EXPECT_EQ(QStringLiteral("%1:%2").arg(between / 60).arg(between % 60, 2, 10, QLatin1Char('0')), text);
    }
}

// Every whole-minute span up to 3000 h, kept as a Single as a leg keeps its
// sailing time (alone, and summed with its waits as the fuel rows sum it),
// shows its minutes and moves a date by them: a Single of 512 h and more
// lies further below its minute than a fixed allowance covers.
TEST(Durations, EveryWholeMinuteSpanKeptAsASingleShowsItsMinutes)
{
    const double departure = dateSerial(2024, 3, 1) + timeSerial(8, 0, 0);
    const float depWait = 1.5f;
    const float arrWait = 2.25f;
    int faults = 0;
    for (long long m = 0; m <= 3000 * 60 && faults < 10; ++m) {
        const QString text = QStringLiteral("%1:%2").arg(m / 60).arg(int(m % 60), 2, 10, QLatin1Char('0'));
        const float sail = float(double(m) / 60.0);
        const float leg = float(double(sail) + double(depWait) + double(arrWait));
        const long long legMinutes = m + 225;
        const long long between = (dateToMsecs(addSpanHours(departure, sail)) - dateToMsecs(departure)) / 60000;
        const bool right = spanWholeMinutes(sail) == m && hoursMinutesText(sail) == text && clockText(sail) == text
                           && sailTimeParts(sail).totalHours == m / 60 && sailTimeParts(sail).minutes == m % 60
                           && between == m && spanWholeMinutes(leg) == legMinutes;
        if (!right) {
            ++faults;
            ADD_FAILURE() << m << " min (" << text.toStdString() << "): timetable "
                          << hoursMinutesText(sail).toStdString() << ", fuel table " << clockText(sail).toStdString()
                          << ", moved by " << between << " min, with the waits " << spanWholeMinutes(leg) << " min";
        }
    }
    // A span with a fraction of a minute is still cut, short and long.
    const struct {
        double hours;
        const char* text;
    } cut[] = {{512 + 4.5 / 60, "512:04"}, {2999 + 59.5 / 60, "2999:59"}, {float(1000 + 30.6 / 60), "1000:30"},
               {7 + 41.54 / 60, "7:41"}};
    for (const auto& c : cut) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hoursMinutesText(c.hours), QString::fromLatin1(c.text));
        EXPECT_EQ(clockText(c.hours), QString::fromLatin1(c.text));
    }
}

// A leg of three weeks computed from its dates, 2024-03-01 08:00 to
// 2024-03-22 16:05: the timetable's sailing time and the fuel table's show
// the 512 h 5 min between the dates.
TEST(Durations, ALegOfThreeWeeksShowsTheMinutesBetweenItsDates)
{
    std::vector<ScheduleLeg> legs(3);
    legs[1].portName = QStringLiteral("Hamburg");
    legs[2].portName = QStringLiteral("Singapur");
    legs[1].depYear = 2024, legs[1].depMonth = 3, legs[1].depDay = 1, legs[1].depHour = 8;
    legs[1].arrYear = 2024, legs[1].arrMonth = 3, legs[1].arrDay = 22, legs[1].arrHour = 16, legs[1].arrMinute = 5;
    legs[2].legDist = 8300;
    legs[2].seaDist = 8300;
    const LegResult r = computeLeg(legs, 2, 1, {LegMode::ByArrival, false}, {});
    ASSERT_EQ(r.failure, LegFailure::None);
    ASSERT_TRUE(applyLegResult(legs, 2, 1, r));

    const DocumentHeader keptHeader = timetableHeader;
    const std::vector<ScheduleLeg> keptLegs = timetableLegs;
    timetableHeader = DocumentHeader{};
    timetableHeader.count = 2;
    timetableLegs = legs;
    TimetableGridState state;
    const FlexGrid timetable = buildTableView(state);
    timetableHeader = keptHeader;
    timetableLegs = keptLegs;
    EXPECT_EQ(timetable.text(2, 13), QStringLiteral("512:05 "));

    FuelVoyage v;
    v.legs = legs;
    v.count = 2;
    v.rows = buildFuelRows(legs, 2);
    const FlexGrid fuel = buildFuelTable(v.input(), FuelColumnWidths{});
    // The leg's row and the totals.
    QStringList sailing;
    for (int row = fuel.fixedRows(); row < fuel.rows(); ++row)
        if (!fuel.text(row, 5).isEmpty())
            sailing << fuel.text(row, 5);
    EXPECT_EQ(sailing, (QStringList{QStringLiteral("512:05 "), QStringLiteral("512:05 ")}));
}

TEST(FuelTexts, NumbersAsTheProgramsPatternsWriteThem)
{
    const double cases[] = {0, -0.0, 0.125, 1.005, 2.5, -2.5, 0.0005, -0.0004, 999.9995, 9.9996, 0.05, 123456.7891,
                            1e14 + 0.5, 3e-300, -1e-5, 7.0e14, 0.45, 1.45, 2.675, 99999.95, 1e15, -4e16,
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    const QString patterns[] = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000")};
    auto check = [&](double v) {
        for (int d = 0; d < 4; ++d)
            for (QChar sep : {QLatin1Char('.'), QLatin1Char(',')})
                ASSERT_EQ(fuelNumberText(v, d, sep),
                          formatNumber(v, patterns[d], sep, sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',')))
                    << v << " " << d;
    };
    for (double v : cases)
        check(v);
    std::mt19937 rng(26);
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::pow(10.0, std::uniform_int_distribution<int>(-6, 14)(rng));
        check(std::uniform_real_distribution<double>(-1, 1)(rng) * magnitude);
        check(std::uniform_int_distribution<int>(-100000, 100000)(rng) / 2000.0);   // halves of the last digit
    }
}

TEST(FuelTexts, DatesShowWeekdayTimeAndTimeSystemOrNA)
{
    EXPECT_EQ(fuelDateText(emptyDate, false), QStringLiteral("N/A"));
    EXPECT_EQ(fuelDateText(emptyDate, true), QStringLiteral("N/A"));
    const double t = dateSerial(2021, 3, 1) + timeSerial(8, 5, 0);
    const QString lt = fuelDateText(t, false);
    EXPECT_TRUE(lt.endsWith(QStringLiteral("01.03.2021 08:05 LT"))) << lt.toStdString();
    EXPECT_TRUE(fuelDateText(t, true).endsWith(QStringLiteral(" UT")));
}

// The weekday is named in the program's language, whatever the system's
// locale: a German program on an English or C system shows "Mo", not "Mon".
TEST(FuelTexts, TheWeekdayIsInTheProgramsLanguageWhateverTheLocale)
{
    const QLocale before;
    const int offsetBefore = languageOffset;
    const double monday = dateSerial(2021, 3, 1) + timeSerial(8, 5, 0);
    const double sunday = dateSerial(2021, 3, 7) + timeSerial(23, 59, 0);
    struct Case {
        QLocale system;
        int offset;
        const char* monday;
        const char* sunday;
    } const cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 0, "Mo", "So"},
        {QLocale::c(), 0, "Mo", "So"},
        {QLocale(QLocale::German, QLocale::Germany), 0, "Mo", "So"},
        {QLocale(QLocale::German, QLocale::Germany), 3000, "Mon", "Sun"},
        {QLocale::c(), 3000, "Mon", "Sun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.system.name() + QLatin1Char(' ') + QString::number(c.offset)).toStdString());
        QLocale::setDefault(c.system);
        languageOffset = c.offset;
        EXPECT_EQ(fuelDateText(monday, false), QString::fromLatin1(c.monday) + QStringLiteral(", 01.03.2021 08:05 LT"));
        EXPECT_EQ(fuelDateText(sunday, true), QString::fromLatin1(c.sunday) + QStringLiteral(", 07.03.2021 23:59 UT"));
    }
    QLocale::setDefault(before);
    languageOffset = offsetBefore;
}

TEST(FuelTable, OnePortGivesHeaderPortTotalsAndMarkingRows)
{
    FuelVoyage v = fuelVoyage(1);
    const FlexGrid g = buildFuelTable(v.input(), FuelColumnWidths{});
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(g.cols(), fuelTableCols);
    EXPECT_EQ(g.fixedRows(), 3);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.rowData(3), 1);
    EXPECT_EQ(g.text(3, 1), QStringLiteral("Port 1"));
    EXPECT_EQ(g.text(3, 7), QStringLiteral("0:00 / 0:00"));
    EXPECT_EQ(g.text(3, 4), QString());   // no arrival before the first port
    EXPECT_EQ(g.text(4, 1), QStringLiteral("Gesamt"));
    EXPECT_EQ(g.text(5, 1), QStringLiteral("Markierung"));
    EXPECT_EQ(g.text(4, 5), QStringLiteral("0:00 "));
    EXPECT_EQ(g.text(4, 8), QStringLiteral("0 "));
    EXPECT_EQ(g.text(4, 12), QStringLiteral("0.0"));
    EXPECT_EQ(g.text(4, 13), QStringLiteral("0.00"));
    EXPECT_EQ(g.text(4, 16), QStringLiteral("0.000"));
    EXPECT_EQ(g.text(4, 17), QStringLiteral("0.00"));
    EXPECT_EQ(g.text(4, 20), QStringLiteral("0.000"));
    EXPECT_EQ(g.currentRow, 3);
    EXPECT_EQ(g.currentCol, 1);
}

TEST(FuelTable, TheWaitColumnNamesItsTwoTimesInTheOrderItShowsThem)
{
    // Port 2: the arrival wait of the leg before, then its own departure wait.
    FuelVoyage v = fuelVoyage(3);
    v.legs[1].arrWait = 2.0f;
    v.legs[2].depWait = 0.5f;
    const FlexGrid g = buildFuelTable(v.input(), FuelColumnWidths{});
    EXPECT_EQ(g.text(fuelPortRow(2), 7), QStringLiteral("2:00 / 0:30"));
    for (const int offset : {0, 3000}) {
        languageOffset = offset;
        const QString title = buildFuelTable(v.input(), FuelColumnWidths{}).text(0, 7);
        const QString first = offset ? QStringLiteral("Arrival") : QStringLiteral("Ein");
        const QString second = offset ? QStringLiteral("Depart") : QStringLiteral("Aus");
        EXPECT_GE(title.indexOf(first), 0) << qPrintable(title);
        EXPECT_GT(title.indexOf(second), title.indexOf(first)) << qPrintable(title);
    }
    languageOffset = 0;
}

TEST(FuelTable, RowsColoursRowDataAndMerges)
{
    FuelVoyage v = fuelVoyage(3);
    const FlexGrid g = buildFuelTable(v.input(), FuelColumnWidths{});
    ASSERT_EQ(g.rows(), 10);
    // Port rows 3, 5, 7; leg rows 4, 6; totals 8; marking 9.
    const int32_t data[] = {0, 0, 0, 1, -1, 2, -2, 3, 0, 0};
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(g.rowData(r), data[r]) << r;
    for (int c = 1; c < fuelTableCols; ++c) {
        EXPECT_EQ(g.cell(3, c).backColor, 0xCCFFC1) << c;   // (193, 255, 204)
        EXPECT_EQ(g.cell(4, c).backColor, 0xFFDBBD) << c;   // (189, 219, 255)
        EXPECT_EQ(g.cell(8, c).backColor, 0x86F9FF) << c;   // (255, 249, 134)
        EXPECT_EQ(g.cell(9, c).backColor, -1) << c;
    }
    EXPECT_EQ(g.cell(3, 0).backColor, -1);   // the fixed colour
    // Every cell centred but the port names, the totals' and the marking's
    // captions (left) and the number column of those two rows (general).
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < fuelTableCols; ++c) {
            const bool caption = c == 1 && (r == 3 || r == 5 || r == 7 || r >= 8);
            const int8_t want = caption ? flexLeftCentre : (c == 0 && r >= 8) ? flexGeneral : flexCentreCentre;
            EXPECT_EQ(g.effectiveAlignment(r, c), want) << r << "," << c;
        }
    // The port number covers its port row and leg row; the last port alone.
    EXPECT_EQ(g.spanAt(4, 0), (GridSpan{3, 0, 2, 1}));
    EXPECT_EQ(g.spanAt(7, 0), (GridSpan{7, 0, 1, 1}));
    // Titles of columns 0..9 fill the three header rows; the group names
    // cover their columns in row 0, each title rows 1 and 2.
    EXPECT_EQ(g.spanAt(1, 4), (GridSpan{0, 4, 3, 1}));
    EXPECT_EQ(g.spanAt(0, 12), (GridSpan{0, 10, 1, 4}));
    EXPECT_EQ(g.text(0, 14), QStringLiteral("Dieselgenerator  (A/E)"));
    EXPECT_EQ(g.spanAt(2, 15), (GridSpan{1, 15, 2, 1}));
    EXPECT_EQ(g.spanAt(0, 18), (GridSpan{0, 18, 1, 3}));
    // Only port 2 lies between two others: in-port figures there alone.
    EXPECT_TRUE(g.text(3, 6).isEmpty());
    EXPECT_TRUE(g.text(7, 16).isEmpty());
    EXPECT_EQ(g.text(5, 6), QStringLiteral("12:00 "));
    EXPECT_EQ(g.text(5, 18), QStringLiteral("15:00 "));   // boiler window: 2 h before, 1 h after
    EXPECT_EQ(g.text(5, 19), QStringLiteral("12.000"));
    EXPECT_EQ(g.text(5, 20), QStringLiteral("7.500"));
    // Leg row of port 1: departure, speed, sailing time, distance to port 2.
    EXPECT_TRUE(g.text(4, 4).endsWith(QStringLiteral("01.03.2021 08:00 UT")));
    EXPECT_EQ(g.text(4, 9), QStringLiteral("15.00 "));
    EXPECT_EQ(g.text(4, 5), QStringLiteral("36:00 "));
    EXPECT_EQ(g.text(4, 8), QStringLiteral("320 "));
    EXPECT_EQ(g.text(5, 7), QStringLiteral("0:15 / 0:30"));
    EXPECT_TRUE(g.text(5, 4).endsWith(QStringLiteral("02.03.2021 20:00 LT")));
}

TEST(FuelTable, UnsetDatesShowNA)
{
    FuelVoyage v = fuelVoyage(3);
    ScheduleLeg& l = v.legs[1];
    l.depYear = l.depMonth = l.depDay = l.depHour = l.depMinute = 0;
    l.arrYear = l.arrMonth = l.arrDay = l.arrHour = l.arrMinute = 0;
    const FlexGrid g = buildFuelTable(v.input(), FuelColumnWidths{});
    EXPECT_EQ(g.text(4, 4), QStringLiteral("N/A"));
    EXPECT_EQ(g.text(5, 4), QStringLiteral("N/A"));
}

TEST(FuelTable, NumbersUseTheLocalesSeparator)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FuelVoyage v = fuelVoyage(3);
    const FlexGrid g = buildFuelTable(v.input(), FuelColumnWidths{});
    QLocale::setDefault(before);
    EXPECT_EQ(g.text(4, 9), QStringLiteral("15,00 "));
    EXPECT_EQ(g.text(5, 20), QStringLiteral("7,500"));
    EXPECT_EQ(g.text(3, 2), QStringLiteral("1"));
    EXPECT_EQ(g.text(7, 2), QStringLiteral("-5,5"));
}

TEST(FuelTable, TotalsAddUnroundedFiguresAndShownDurations)
{
    FuelVoyage v = fuelVoyage(11);
    for (int p = 1; p < 11; ++p)
        v.rows[size_t(p)].cylinderOil = 0.004f;
    const FlexGrid g = buildFuelTable(v.input(), FuelColumnWidths{});
    const int32_t totals = fuelTotalsRow(11);
    EXPECT_EQ(g.text(4, 13), QStringLiteral("0.00"));       // one leg shows 0.00
    EXPECT_EQ(g.text(totals, 13), QStringLiteral("0.04"));  // ten legs 0.04, not 0.00
    EXPECT_EQ(g.text(totals, 5), QStringLiteral("360:00 "));
    // Sailing times of 1:00 and some seconds: the total is the sum of the
    // ten 1:00 shown, in the table and in the marking of all rows.
    for (int p = 1; p < 11; ++p)
        v.legs[size_t(p)].sailHours = float(1.0 + 0.6 / 60);
    FlexGrid h = buildFuelTable(v.input(), FuelColumnWidths{});
    EXPECT_EQ(h.text(4, 5), QStringLiteral("1:00 "));
    EXPECT_EQ(h.text(totals, 5), QStringLiteral("10:00 "));
    EXPECT_EQ(clockText(fuelTableRowSums(h, v.input(), 3, totals - 1).sailHours), QStringLiteral("10:00"));
}

TEST(FuelTable, MarkingSumsTheSelectedRowsUpOrDown)
{
    FuelVoyage v = fuelVoyage(5);
    FlexGrid g = buildFuelTable(v.input(), FuelColumnWidths{});
    const int32_t marking = fuelMarkingRow(5);
    const int32_t totals = fuelTotalsRow(5);
    FuelMarking state;
    // A single cell moved: nothing to do.
    EXPECT_FALSE(markFuelTableRows(g, v.input(), state, 3, 3));

    // Rows 3..5: port 1, its leg, port 2.
    ASSERT_TRUE(markFuelTableRows(g, v.input(), state, 3, 5));
    EXPECT_TRUE(state.shown);
    EXPECT_EQ(g.cell(3, 4).backColor, fuelPortMarkColor);
    EXPECT_EQ(g.cell(4, 4).backColor, fuelLegMarkColor);
    EXPECT_EQ(g.cell(6, 4).backColor, fuelLegColor);
    EXPECT_EQ(g.cell(3, 0).backColor, -1);
    EXPECT_EQ(g.text(marking, 5), g.text(4, 5));    // the leg's sailing time
    EXPECT_EQ(g.text(marking, 8), g.text(4, 8));
    EXPECT_EQ(g.text(marking, 6), g.text(5, 6));    // port 2's stay
    EXPECT_EQ(g.text(marking, 20), g.text(5, 20));
    QStringList down;
    for (int c = 0; c < fuelTableCols; ++c)
        down << g.text(marking, c);

    // The same rows upwards give the same sums.
    markFuelTableRows(g, v.input(), state, 3, 3);
    ASSERT_TRUE(markFuelTableRows(g, v.input(), state, 5, 3));
    QStringList up;
    for (int c = 0; c < fuelTableCols; ++c)
        up << g.text(marking, c);
    EXPECT_EQ(up, down);

    // From the first port past the end of the table: the totals, while the
    // totals and marking rows keep their colours.
    ASSERT_TRUE(markFuelTableRows(g, v.input(), state, 3, marking + 5));
    for (int c : {5, 6, 8, 12, 13, 16, 17, 18, 20})
        EXPECT_EQ(g.text(marking, c), g.text(totals, c)) << c;
    EXPECT_EQ(g.cell(totals, 3).backColor, fuelTotalsColor);
    EXPECT_EQ(g.cell(marking, 3).backColor, -1);

    // Collapsed to one cell: empty sums, normal colours.
    ASSERT_TRUE(markFuelTableRows(g, v.input(), state, 6, 6));
    EXPECT_FALSE(state.shown);
    EXPECT_TRUE(g.text(marking, 12).isEmpty());
    EXPECT_EQ(g.text(marking, 1), QStringLiteral("Markierung"));
    EXPECT_EQ(g.cell(3, 4).backColor, fuelPortColor);
    EXPECT_EQ(g.cell(4, 4).backColor, fuelLegColor);
}

TEST(FuelTable, RowsOutsideTheMarkingAreWrittenOnlyWhenRead)
{
    // A long table writes a row's texts when the row is first shown; a
    // marking near the top must not write the rest, and a row written late
    // looks as it would have looked at once.
    FuelVoyage v = fuelVoyage(40);
    FlexGrid g = buildFuelTable(v.input(), FuelColumnWidths{});
    const int32_t far = fuelPortRow(30);
    EXPECT_TRUE(g.rowDeferred(far));
    EXPECT_EQ(g.rowData(far), 30);
    EXPECT_EQ(g.rowData(far + 1), -30);
    FuelMarking state;
    ASSERT_TRUE(markFuelTableRows(g, v.input(), state, 3, 6));
    ASSERT_TRUE(markFuelTableRows(g, v.input(), state, 3, 3));
    EXPECT_TRUE(g.rowDeferred(far));
    EXPECT_EQ(g.cell(far, 4).backColor, fuelPortColor);
    EXPECT_EQ(g.cell(far + 1, 4).backColor, fuelLegColor);
    EXPECT_EQ(g.effectiveAlignment(far, 1), flexLeftCentre);
    EXPECT_EQ(g.text(far, 0), QStringLiteral("30"));
    EXPECT_EQ(g.text(far, 1), v.rows[30].portName);

    // Refilling a port gives the texts the table showed.
    FlexGrid refilled = buildFuelTable(v.input(), FuelColumnWidths{});
    fillFuelTableRow(refilled, v.input(), 30);
    for (int c = 0; c < fuelTableCols; ++c) {
        EXPECT_EQ(refilled.text(far, c), g.text(far, c)) << c;
        EXPECT_EQ(refilled.text(far + 1, c), g.text(far + 1, c)) << c;
    }
}

TEST(FuelWidths, DefaultsPerViewAndStoring)
{
    FuelColumnWidths w;
    w.fill(1);
    ensureFuelColumnWidths(w, FuelView::Table, 15);
    EXPECT_EQ(w[0], 492);
    EXPECT_EQ(w[20], 1080);
    EXPECT_EQ(w[22], 1);   // the chart's entries wait for the chart
    ensureFuelColumnWidths(w, FuelView::Chart, 15);
    EXPECT_EQ(w[22], 1824);
    EXPECT_EQ(w[29], 360);
    EXPECT_EQ(w[21], 1);
    EXPECT_EQ(w[30], 1);

    // The table's grid: widths 0 and beyond 32767 keep their entries.
    std::vector<int32_t> grid(21, 700);
    grid[3] = 0;
    grid[4] = 40000;
    storeFuelColumnWidths(w, FuelView::Table, grid, 1, 15);
    EXPECT_EQ(w[0], 700);
    EXPECT_EQ(w[3], 420);
    EXPECT_EQ(w[4], 2400);
    EXPECT_EQ(w[22], 1824);
    // The chart's grid: fixed columns 0..6 and the first day column.
    std::vector<int32_t> chart = {1000, 1001, 1002, 1003, 1004, 0, 0, 555, 999};
    storeFuelColumnWidths(w, FuelView::Chart, chart, 7, 15);
    EXPECT_EQ(w[22], 1000);
    EXPECT_EQ(w[26], 1004);
    EXPECT_EQ(w[27], 864);
    EXPECT_EQ(w[29], 555);
    EXPECT_EQ(w[0], 700);
}

TEST(FuelWidths, DayWidthKeys)
{
    struct Case {
        int stored;
        int minus;
        int plus;
    };
    const Case cases[] = {
        {410, 390, 430},            // 5 per cent, 20.5 rounded to 20
        {399, 379, 419},            // below 400: 20 twips
        {19999, 18999, 20999},      // plus once beyond the top, then no more
        {20999, 19949, 20999},
        {90, 75, 110},              // minus stops at five pixels
        {75, 75, 95},
        {21, 350, 390},             // narrower than five pixels shows 370
        {0, 350, 390},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(dayWidthMinus(c.stored, 15), c.minus);
        EXPECT_EQ(dayWidthPlus(c.stored, 15), c.plus);
    }
    EXPECT_EQ(shownDayWidth(74, 15), 370);
    EXPECT_EQ(shownDayWidth(75, 15), 75);
}
