// The trip manager's table model: cell texts, kind and mark styles, row
// lines, headers, change signals and rows outside the trip.
#include "core/change_notifier.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "tripmanager/trip_grid_model.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QLocale>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// The fixture restores only the default locale. The trip records are globals that outlive a test,
// so a test that reads a trip fills its header and waypoints first.
class TripGridModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cell texts follow the default locale. The expected texts have a decimal point, so they
        // would fail on a machine with a comma locale if this were not fixed.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // A main trip of `n` sea waypoints named "WP i".
    static void makeTrip(int n)
    {
        // The header count and the array are set together, since the model takes its rows from the
        // count and its texts from the array.
        tripHeader.count = int16_t(n);
        // Records are counted from 1 and element 0 is filler, so a trip of 3 needs 4 elements.
        tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
        for (int i = 1; i <= n; ++i)
            tripWaypoints[size_t(i)].name = QStringLiteral("WP %1").arg(i);
    }

    // `row` is a trip position from 1, while model indexes start at 0: row 2 reads index row 1.
    // Direct calls of m.index() in the tests use the index row.
    static QString text(const TripGridModel& m, int row, TripGridColumn c)
    {
        return m.data(m.index(row - 1, int(c))).toString();
    }
};

// The three fuel figures decide the stock cell. Its second line is stock - portFuel + bunker, so
// port(12.5f, 2, 10) gives 12.50 over 20.50.
TripWaypoint port(float stock, float portFuel, float bunker)
{
    TripWaypoint w;
    w.kind = DestinationPoint;
    w.name = QStringLiteral("Hamburg");
    w.fuelStock = stock;
    w.portFuel = portFuel;
    w.bunker = bunker;
    return w;
}

TEST_F(TripGridModelTest, SeaWaypointWithZerosShowsIndexNamePositionAndEmptyFigures)
{
    makeTrip(3);
    tripWaypoints[2].setTimeShift(QStringLiteral("+2"));
    TripGridModel m(TripGridRole::MainTrip);
    // The tester checks the model's contract on construction and again on its signals. In Fatal
    // mode a breach aborts the run instead of failing one expectation.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), 16);
    EXPECT_EQ(text(m, 2, TripGridColumn::Number), "2");
    // The three blanks indent a sea waypoint's name; a port's name has none, as KindAndMarkStyles
    // checks.
    EXPECT_EQ(text(m, 2, TripGridColumn::Name), "   WP 2");
    // Zero is shown for a position but blank for the figures checked in the loop below.
    EXPECT_EQ(text(m, 2, TripGridColumn::Lon), "0");
    EXPECT_EQ(text(m, 2, TripGridColumn::Lat), "0");
    // The loop relies on the enum values from CumDist to Bunker being consecutive column numbers.
    // Index row 1 is trip row 2.
    for (int c = int(TripGridColumn::CumDist); c <= int(TripGridColumn::Bunker); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(m.data(m.index(1, c)).toString(), QString());
    }
    // The time shift is padded on the right with four blanks.
    EXPECT_EQ(text(m, 2, TripGridColumn::TimeShift), "+2    ");
    EXPECT_EQ(m.data(m.index(1, 0), TripGridModel::RowLinesRole).toInt(), 1);
    // The mask drops the vertical flags, so only the horizontal part of the alignment is compared.
    EXPECT_EQ(m.data(m.index(1, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(m.data(m.index(1, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(m.data(m.index(1, 4), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST_F(TripGridModelTest, FiguresUseTheirDigitPatterns)
{
    // tripGridCellText works on a bare record, so this test needs neither a trip nor a model.
    TripWaypoint w;
    w.lon = -8.125f;
    w.lat = 53.5f;
    // Values halfway between two steps show the higher one: 0.05 becomes 0.1, 12.345 becomes 12.35
    // and 0.000125 becomes 0.00013.
    w.cumDist = 1234.56f;
    w.portDist = 0.05f;
    w.speed = 12.345f;
    w.meRate = 0.25f;
    // The rate distance has no column of its own. It follows the M/E rate after a slash and
    // without padded decimals: 2 gives "/2", 2.5 gives "/2.5" in an English locale.
    w.rateDist = 2;
    w.meFuel = 3.005f;
    w.aeRate = 0.000125f;
    w.aeFuel = 1.5f;
    // Only zero blanks a figure; a negative value is shown with its sign.
    w.fuelUsed = -2;
    w.portFuel = 7;
    struct Case {
        TripGridColumn column;
        const char* expected;
    } cases[] = {
        {TripGridColumn::Lon, "-8.125"},        {TripGridColumn::Lat, "53.5"},
        {TripGridColumn::CumDist, "1234.6"},    {TripGridColumn::PortDist, "0.1"},
        {TripGridColumn::Speed, "12.35"},       {TripGridColumn::MeRate, "0.2500/2"},
        {TripGridColumn::AeRate, "0.00013"},    {TripGridColumn::AeFuel, "1.500"},
        {TripGridColumn::FuelUsed, "-2.00"},    {TripGridColumn::PortFuel, "7.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.column));
        EXPECT_EQ(tripGridCellText(w, 1, int(c.column)), QString::fromUtf8(c.expected));
    }
    // rateDist is still 2 here, so an empty text proves that the rate alone decides whether the
    // cell is filled.
    w.meRate = 0;
    EXPECT_EQ(tripGridCellText(w, 1, int(TripGridColumn::MeRate)), QString()) << "meRate 0 hides the rate distance";

    // Both numbers in the rate cell must follow the locale, hence two commas in "0,2500/2,5".
    // TearDown sets the default locale back even if an expectation fails.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    w.meRate = 0.25f;
    w.rateDist = 2.5f;
    EXPECT_EQ(tripGridCellText(w, 1, int(TripGridColumn::MeRate)), "0,2500/2,5");
    EXPECT_EQ(tripGridCellText(w, 1, int(TripGridColumn::Lat)), "53,5");
}

TEST_F(TripGridModelTest, StockCellBunkerAndRowLines)
{
    struct Case {
        const char* what;
        TripWaypoint w;
        const char* stock;
        const char* portFuel;
        // Bunker is shown with its sign, a plus included, unlike port fuel; zero is blank.
        const char* bunker;
        // The row's line count must agree with the number of lines in the stock text, or the
        // second line would have no room.
        int lines;
    } cases[] = {
        {"port with a second stock line", port(12.5f, 2, 10), "12.50\n20.50", "2.00", "+10.00", 2},
        {"stock 0: no second line", port(0, 2, 10), "", "2.00", "+10.00", 1},
        {"bunker -3 alone", port(5, 0, -3), "5.00\n2.00", "", "-3.00", 2},
        {"bunker -3 with port fuel 3 sums to 0", port(5, 3, -3), "5.00", "3.00", "-3.00", 1},
        {"port fuel only", port(4, 1.5f, 0), "4.00\n2.50", "1.50", "", 2},
    };
    // 6 - 1 + 0 leaves 5, a second line on a waypoint that is not a port.
    TripWaypoint seaLine = port(6, 1, 0);
    seaLine.kind = SeaWaypoint;
    // One row more than there are cases holds the sea waypoint. Case i sits in record i + 1, as
    // record 0 is filler.
    makeTrip(int(std::size(cases)) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        tripWaypoints[i + 1] = cases[i].w;
    tripWaypoints[std::size(cases) + 1] = seaLine;
    TripGridModel m(TripGridRole::MainTrip);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const int row = int(i) + 1;
        EXPECT_EQ(text(m, row, TripGridColumn::FuelStock), QString::fromUtf8(cases[i].stock));
        EXPECT_EQ(text(m, row, TripGridColumn::PortFuel), QString::fromUtf8(cases[i].portFuel));
        EXPECT_EQ(text(m, row, TripGridColumn::Bunker), QString::fromUtf8(cases[i].bunker));
        EXPECT_EQ(m.rowLines(row), cases[i].lines);
    }
    EXPECT_EQ(m.rowLines(int(std::size(cases)) + 1), 2) << "any kind gets the second line";
}

TEST_F(TripGridModelTest, KindAndMarkStyles)
{
    const QColor selBack(10, 20, 30);
    const QColor selFore(200, 210, 220);
    // A default QColor is invalid, and so is the one taken from an empty QVariant. Comparing with
    // it therefore checks that the model returns no colour.
    const QColor none;
    // A mark replaces both colours of the kind but leaves its font and indent: a marked warning
    // point keeps Arial Black. Kinds without a style of their own (7, -1, 99) look like a sea
    // waypoint.
    struct Case {
        int16_t kind;
        bool marked;
        const char* name;
        const char* font;
        QColor back;
        QColor fore;
    } cases[] = {
        {SeaWaypoint, false, "   N", "Arial", none, none},
        {DestinationPoint, false, "N", "Arial Black", QColor(193, 255, 204), none},
        {AuxiliaryWaypoint, false, "   N", "Arial", none, QColor(128, 128, 128)},
        {WarningPoint, false, "N", "Arial Black", QColor(255, 255, 0), none},
        {DeadPoint, false, "N", "Arial Black", QColor(254, 66, 61), none},
        {FairwayWaypoint, false, "   N", "Arial", QColor(229, 229, 229), none},
        {NoonPosition, false, "   N", "Arial", none, QColor(128, 128, 128)},
        {7, false, "   N", "Arial", none, none},
        {-1, false, "   N", "Arial", none, none},
        {WarningPoint, true, "N", "Arial Black", selBack, selFore},
        {NoonPosition, true, "   N", "Arial", selBack, selFore},
        {99, true, "   N", "Arial", selBack, selFore},
    };
    makeTrip(int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        tripWaypoints[i + 1].name = QStringLiteral("N");
        tripWaypoints[i + 1].kind = cases[i].kind;
        tripWaypoints[i + 1].selected = cases[i].marked;
    }
    TripGridModel m(TripGridRole::MainTrip);
    // The model gets the mark colours from its owner. Values that no kind uses show that they were
    // passed through.
    m.setSelectionColours(selBack, selFore);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.marked ? " marked" : ""));
        const int row = int(i);
        EXPECT_EQ(m.data(m.index(row, 1)).toString(), QString::fromUtf8(c.name));
        EXPECT_EQ(m.data(m.index(row, 1), Qt::FontRole).value<QFont>().family(), QString::fromUtf8(c.font));
        // The position column returns no font, so the view's own font applies there; the kind's
        // font belongs to the name.
        EXPECT_FALSE(m.data(m.index(row, 2), Qt::FontRole).isValid());
        // Column 0 is left out here because it follows other rules, checked after the loop.
        for (int col = 1; col < 16; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(m.data(m.index(row, col), Qt::BackgroundRole).value<QColor>(), c.back);
            EXPECT_EQ(m.data(m.index(row, col), Qt::ForegroundRole).value<QColor>(), c.fore);
        }
        EXPECT_FALSE(m.data(m.index(row, 0), Qt::BackgroundRole).isValid()) << "column 0 keeps the fixed colours";
        EXPECT_FALSE(m.data(m.index(row, 0), Qt::ForegroundRole).isValid());
    }
}

TEST_F(TripGridModelTest, HiddenRowHasNoLinesUntilItsFlagIsCleared)
{
    makeTrip(2);
    tripWaypoints[1] = port(12.5f, 2, 10);
    // Row 1 would have two lines and row 2 one, so both counts must come back once the flags are
    // cleared.
    tripWaypoints[1].hidden = true;
    tripWaypoints[2].hidden = true;
    TripGridModel m(TripGridRole::MainTrip);
    EXPECT_EQ(m.rowLines(1), 0);
    EXPECT_EQ(m.rowLines(2), 0);
    EXPECT_EQ(text(m, 1, TripGridColumn::FuelStock), "12.50\n20.50") << "a hidden row keeps its texts";
    // The flags are cleared straight in the records, with no reset of the model: rowLines must
    // follow the record's present state.
    tripWaypoints[1].hidden = false;
    tripWaypoints[2].hidden = false;
    // The spy starts after the flags are changed, so it counts only what setTabRow emits.
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // setTabRow announces the row and returns the index of its name cell, here position 1 and
    // index row 0.
    EXPECT_EQ(m.setTabRow(1), m.index(0, 1));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m.rowLines(1), 2);
    EXPECT_EQ(m.rowLines(2), 1);
}

TEST_F(TripGridModelTest, RowsFollowTheCountAndNeverReadBeyondTheArray)
{
    // The row count is the header count but at least 1, so an empty trip still has a blank row.
    // Texts also need a record: an array of 3 holds records 1 and 2, so with a count of 5 rows 3
    // to 5 stay blank.
    struct Case {
        const char* what;
        int16_t count;
        size_t arraySize;
        int rows;
        int lastShown;   // the last row with texts
    } cases[] = {
        {"empty trip", 0, 2, 1, 0},
        {"no trip", -1, 2, 1, 0},
        {"one waypoint", 1, 2, 1, 1},
        {"count above the array", 5, 3, 5, 2},
        {"array larger than the count", 2, 10, 2, 2},
        {"array without any record", 3, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tripHeader.count = c.count;
        tripWaypoints.assign(c.arraySize, TripWaypoint{});
        // Element 0 and records past the count get a name too. If the model read one of them for a
        // blank row, its text would give it away.
        for (auto& w : tripWaypoints)
            w.name = QStringLiteral("X");
        TripGridModel m(TripGridRole::MainTrip);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(m.rowCount(), c.rows);
        for (int row = 1; row <= m.rowCount(); ++row) {
            SCOPED_TRACE(row);
            const bool shown = row <= c.lastShown;
            EXPECT_EQ(!text(m, row, TripGridColumn::Name).isEmpty(), shown);
            EXPECT_EQ(!text(m, row, TripGridColumn::Number).isEmpty(), shown);
            // The vertical header follows the same limit as the cells: no number without a record.
            EXPECT_EQ(m.headerData(row - 1, Qt::Vertical).toString(), shown ? QString::number(row) : QString());
            // A row that exists in the model but has no record cannot become the current one, so
            // the returned index is invalid.
            EXPECT_EQ(m.setTabRow(row).isValid(), shown);
        }
        if (c.count <= 0) {
            EXPECT_EQ(m.rowLines(1), 1) << "the blank row of an empty trip is a plain row";
        }
    }
}

TEST_F(TripGridModelTest, SetTabRowOutsideTheTripRendersNothing)
{
    makeTrip(4);
    TripGridModel m(TripGridRole::MainTrip);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // The positions next to both ends of the trip are tried along with the limits of a 16-bit
    // integer.
    for (int trpPos : {0, -1, 5, 99, 32767, -32768}) {
        SCOPED_TRACE(trpPos);
        EXPECT_FALSE(m.setTabRow(trpPos).isValid());
        // Outside the trip the line count is 0, as for a hidden row.
        EXPECT_EQ(m.rowLines(trpPos), 0);
    }
    EXPECT_EQ(changed.count(), 0);
    const QModelIndex current = m.setTabRow(4);
    EXPECT_EQ(current, m.index(3, int(TripGridColumn::Name)));
    // ASSERT, because the next lines read the first recorded signal and would fail on an empty
    // list.
    ASSERT_EQ(changed.count(), 1);
    // The signal spans columns 0 to 15, so the whole row is redrawn and not just the name cell.
    EXPECT_EQ(changed[0][0].toModelIndex(), m.index(3, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), m.index(3, 15));
}

TEST_F(TripGridModelTest, OneChangeSignalPerContiguousStretch)
{
    makeTrip(20);
    TripGridModel m(TripGridRole::MainTrip);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // Turns the recorded signals into pairs of trip rows, counted from 1, and checks that each
    // spans all columns. It empties the spy, so each call sees only the signals since the last
    // one.
    auto stretches = [&] {
        QList<std::pair<int, int>> out;
        for (const auto& args : changed) {
            EXPECT_EQ(args[0].toModelIndex().column(), 0);
            EXPECT_EQ(args[1].toModelIndex().column(), 15);
            out.append({args[0].toModelIndex().row() + 1, args[1].toModelIndex().row() + 1});
        }
        changed.clear();
        return out;
    };
    using Stretches = QList<std::pair<int, int>>;
    // Order and duplicates must not matter. Sorted, the list is 3 4 5 7 8 9 20, and the gaps after
    // 5 and 9 split it into three signals.
    m.rowsChanged(QList<int>{7, 3, 4, 5, 9, 8, 5, 20});
    EXPECT_EQ(stretches(), (Stretches{{3, 5}, {7, 9}, {20, 20}}));
    // Rows outside 1 to 20 are dropped before the stretches are formed, which leaves 1 and 2.
    m.rowsChanged(QList<int>{-4, 0, 1, 2, 21, 40});
    EXPECT_EQ(stretches(), (Stretches{{1, 2}}));
    m.rowsChanged(QList<int>{});
    EXPECT_EQ(stretches(), Stretches{});
    // A range is cut to the trip: 15 to 30 becomes 15 to 20. A range wholly outside it, as in the
    // next two calls, emits nothing.
    m.rowsChanged(15, 30);
    EXPECT_EQ(stretches(), (Stretches{{15, 20}}));
    m.rowsChanged(25, 30);
    m.rowsChanged(-5, 0);
    EXPECT_EQ(stretches(), Stretches{});
    // Bounds in the wrong order are swapped.
    m.rowsChanged(6, 2);
    EXPECT_EQ(stretches(), (Stretches{{2, 6}}));
}

// A run's results change the cells from the cumulated distance to the last
// column, over the rows of the trip only.
TEST_F(TripGridModelTest, ResultsChangeTheFiguresColumnsOfTheRowsOfTheTrip)
{
    makeTrip(20);
    TripGridModel m(TripGridRole::MainTrip);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    struct Case {
        int first, last;
        QList<int> expected;   // first row, last row; empty: no change
    };
    // Rows follow the rules of rowsChanged: 18 to 25 is cut at 20, 6 to 2 is swapped, and ranges
    // outside the trip give no signal.
    const Case cases[] = {{4, 4, {4, 4}}, {18, 25, {18, 20}}, {6, 2, {2, 6}}, {21, 30, {}}, {-3, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        // The spy is shared by the cases, so it is emptied before each call.
        changed.clear();
        m.resultsChanged(c.first, c.last);
        if (c.expected.isEmpty()) {
            EXPECT_EQ(changed.count(), 0);
            continue;
        }
        ASSERT_EQ(changed.count(), 1);
        const QModelIndex a = changed[0][0].toModelIndex(), b = changed[0][1].toModelIndex();
        // The columns before the cumulated distance, such as name and position, hold no results
        // and stay out of the signal.
        EXPECT_EQ(a.column(), int(TripGridColumn::CumDist));
        EXPECT_EQ(b.column(), tripGridColumnCount - 1);
        EXPECT_EQ(a.row() + 1, c.expected[0]);
        EXPECT_EQ(b.row() + 1, c.expected[1]);
    }
}

TEST_F(TripGridModelTest, MarksComeFromTheRecordsFlags)
{
    makeTrip(3);
    TripGridModel m(TripGridRole::MainTrip);
    m.setSelectionColours(Qt::darkBlue, Qt::white);
    EXPECT_FALSE(m.data(m.index(1, 5), Qt::BackgroundRole).isValid());
    // The mark is set in the record alone. rowsChanged then announces the row, and the model is
    // never told which rows are marked.
    tripWaypoints[2].selected = true;
    m.rowsChanged(2, 2);
    EXPECT_EQ(m.data(m.index(1, 5), Qt::BackgroundRole).value<QColor>(), QColor(Qt::darkBlue));
    EXPECT_EQ(m.data(m.index(1, 5), Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
}

TEST_F(TripGridModelTest, HeaderTextsInBothLanguagesWithTheInstancesUnits)
{
    // The two trips get different units, so a model that took its captions from the wrong source
    // would show them. The main trip reads unitSettings, the other one its own header.
    unitSettings.distUnit = QStringLiteral("sm");
    unitSettings.speedUnit = QStringLiteral("kn");
    unitSettings.fuelUnit = QStringLiteral("t");
    insertTripHeader.distUnit = QStringLiteral("km");
    insertTripHeader.speedUnit = QStringLiteral("km/h");
    insertTripHeader.fuelUnit = QStringLiteral("m3");
    // The raw captions keep their padding blanks, so the comparison needs the exact number.
    const QString blanks39(39, QLatin1Char(' '));
    const QStringList german{
        "Nr.   ", "Name" + blanks39, QString::fromUtf8("Länge         "), "Breite       ",
        "Dist. (sm) ", "P-P Dist. (sm) ", "Speed (kn)", "Verbr. M/E (t/sm)", "Verbrauch M/E (t)",
        "Verbr. A/E (t/sm)", "Verbrauch A/E (t)", "Verbrauch (t)", "Bestand (t)",
        "Verbrauch  Hafen (t) ", "Bunker (t) ", "Zeit- vers."};
    const QStringList english{
        "No.   ", "Name" + blanks39, "Longitude     ", "Latitude     ",
        "Dist. (km) ", "P-P Dist. (km) ", "Speed (km/h)", "Fuel-C M/E (m3/km)", "Fuel-Cons. M/E (m3)",
        "Fuel-C A/E (m3/km)", "Fuel-Cons. A/E (m3)", "Fuel-Cons. (m3)", "Quantity (m3)",
        "Fuel-Cons.  Port (m3) ", "Bunker (m3) ", "Time- Shift"};
    TripGridModel main(TripGridRole::MainTrip);
    TripGridModel insert(TripGridRole::InsertFromTrip);
    // The offset chooses the language, 0 German and 3000 English. It is set after the models are
    // built, so captions must be made when asked for.
    languageOffset = 0;
    EXPECT_EQ(main.headerTexts(), german);
    // The header shows the word broken for the narrow column whole, to be
    // broken again with its hyphen only where the column is too narrow.
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(main.headerData(c, Qt::Horizontal).toString(), german[c]);
    // "Zeit- vers." is one word with a break, so its hyphen becomes a soft one that shows only at
    // a line end. In "Time- Shift" the hyphen belongs to the word, and just the blank goes.
    EXPECT_EQ(main.headerData(15, Qt::Horizontal).toString(), QStringLiteral("Zeit\u00ADvers."));
    languageOffset = 3000;
    EXPECT_EQ(insert.headerTexts(), english);
    EXPECT_EQ(insert.headerData(15, Qt::Horizontal).toString(), QStringLiteral("Time-Shift"));
    QSignalSpy headers(&insert, &QAbstractItemModel::headerDataChanged);
    insert.headersChanged();
    EXPECT_EQ(headers.count(), 1);
}

TEST_F(TripGridModelTest, InsertFromInstanceShowsTheInsertFromTrip)
{
    // The main trip has 5 rows and the other 2, so the row count alone tells which one the model
    // reads.
    makeTrip(5);
    insertTripHeader.count = 2;
    insertTripWaypoints.assign(3, TripWaypoint{});
    insertTripWaypoints[2].name = QStringLiteral("Other");
    insertTripWaypoints[2].kind = DeadPoint;
    TripGridModel m(TripGridRole::InsertFromTrip);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(text(m, 2, TripGridColumn::Name), "Other");
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    // The count changes first and tripReset follows, so views that ask again during the reset get
    // the new number of rows.
    insertTripHeader.count = 1;
    m.tripReset();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(m.rowCount(), 1);
}

TEST_F(TripGridModelTest, FollowsTheNotifierForItsOwnTrip)
{
    makeTrip(4);
    insertTripHeader.count = 2;
    insertTripWaypoints.assign(3, TripWaypoint{});
    ChangeNotifier notifier;
    TripGridModel main(TripGridRole::MainTrip);
    TripGridModel insert(TripGridRole::InsertFromTrip);
    // Both models follow the same notifier, so the insert model must itself ignore the row and
    // reset signals.
    main.followChanges(notifier);
    insert.followChanges(notifier);
    QSignalSpy mainRows(&main, &QAbstractItemModel::dataChanged);
    QSignalSpy insertRows(&insert, &QAbstractItemModel::dataChanged);
    QSignalSpy mainReset(&main, &QAbstractItemModel::modelReset);
    QSignalSpy insertReset(&insert, &QAbstractItemModel::modelReset);
    QSignalSpy insertHeaders(&insert, &QAbstractItemModel::headerDataChanged);
    // The range 2 to 9 is cut to the trip's 4 rows, giving index rows 1 to 3.
    emit notifier.tripRowsChanged(2, 9);
    ASSERT_EQ(mainRows.count(), 1);
    EXPECT_EQ(mainRows[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(mainRows[0][1].toModelIndex().row(), 3);
    tripHeader.count = 3;
    emit notifier.tripReset();
    EXPECT_EQ(mainReset.count(), 1);
    EXPECT_EQ(main.rowCount(), 3);
    // Captions hold both words and units, so a change of language and one of settings each renew
    // the headers, in the insert model too.
    emit notifier.languageChanged();
    emit notifier.settingsChanged();
    EXPECT_EQ(insertHeaders.count(), 2);
    EXPECT_EQ(insertRows.count(), 0) << "the notifier speaks of the main trip only";
    EXPECT_EQ(insertReset.count(), 0);
}

}  // namespace
