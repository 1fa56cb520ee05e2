// The ending of a cell edit: what is written, when the undo entry and the
// modified flag are recorded, the range message with Retry and Cancel, and
// the editor's key filter.
#include "core/settings_state.h"
#include "core/strings.h"
#include "testsupport.h"
#include "trip_edit_fixture.h"
#include "tripmanager/trip_cell_edit.h"
#include "tripmanager/trip_grid_column.h"

using namespace crv;
using crvtest::script;
using Kind = CellEditEnd::Kind;
using Col = TripGridColumn;

namespace {

// Drives endCellEdit directly, without a widget. Each test sets the trip up through the fixture,
// queues an answer in script() for each message box it expects, ends an edit, and then compares
// tripWaypoints, tripHeader.modified, undo and the recorded calls. Rows are waypoint numbers
// counted from 1, so the default row 2 is the middle one of the usual three.
class CellEditTest : public crvtest::TripEditTest {
protected:
    // Ends an edit of main trip row 2 that opened with the cell's own text.
    CellEditEnd edit(Col column, const QString& text, int row = 2)
    {
        // The target and the opening text are fetched anew for each edit, before endCellEdit runs,
        // so the typed text is compared with what the cell holds at that moment and not with a
        // text from before an earlier write.
        const TripEditTarget t = mainTripTarget();
        return endCellEdit(t, row, int(column), text, cellEditorText(t, row, int(column)));
    }
};

}  // namespace

TEST_F(CellEditTest, BoundsAreStoredAndOutsideValuesAskRetryOrCancel)
{
    // One table serves both roads. For the cases with a message, answer is the reply queued for
    // the box and also the sign that exactly one box must appear.
    struct Case {
        Col column;
        const char* text;
        int answer;          // the range message's answer, 0 = no message expected
        Kind kind;
    };
    // The bounds belong to the range: 180 is written while 180.1 brings up the message, and 14 is
    // written while 14.25 does not pass. A text that is no number, such as "12a", or an empty
    // coordinate ends as WrongInput without any box, so those rows carry the answer 0.
    const Case cases[] = {
        {Col::Lon, "180", 0, Kind::Written},        {Col::Lon, "-180", 0, Kind::Written},
        {Col::Lat, "90", 0, Kind::Written},         {Col::Lat, "-90", 0, Kind::Written},
        {Col::TimeShift, "-13", 0, Kind::Written},  {Col::TimeShift, "14", 0, Kind::Written},
        {Col::TimeShift, "5.75", 0, Kind::Written}, {Col::Speed, "0", 0, Kind::Written},
        {Col::Lon, "180.1", int(MsgBoxResult::Retry), Kind::Retry},
        {Col::Lon, "180.1", int(MsgBoxResult::Cancel), Kind::Cancelled},
        {Col::TimeShift, "14.25", int(MsgBoxResult::Retry), Kind::Retry},
        {Col::TimeShift, "14.25", int(MsgBoxResult::Cancel), Kind::Cancelled},
        {Col::Speed, "-0.1", int(MsgBoxResult::Cancel), Kind::Cancelled},
        {Col::Lon, "", 0, Kind::WrongInput},        {Col::CumDist, "", 0, Kind::WrongInput},
        {Col::Bunker, "12a", 0, Kind::WrongInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << int(c.column) << " '" << c.text << "'");
        // The trip is built afresh for each case, because a written case leaves a changed waypoint
        // and a set modified flag behind, which would spoil the checks of the next one.
        makeMainTrip(3);
        // The speed must differ from 0 here: the case that types "0" expects Written, and typing
        // the value already held would end as NothingWritten.
        tripWaypoints[2].speed = 10;
        tripWaypoints[2].cumDist = 5;
        undo.clear();
        // Drops the boxes recorded for the previous case, so that the call count below belongs to
        // this case alone.
        script().clear();
        if (c.answer)
            script().push(c.answer);
        // The copy is taken after the speed and distance are set, so it is the exact state a
        // refused edit has to leave.
        const TripWaypoint before = tripWaypoints[2];
        const CellEditEnd end = edit(c.column, QString::fromLatin1(c.text));
        EXPECT_EQ(end.kind, c.kind);
        // positionChanged needs both a write and a coordinate column: a longitude of 180 sets it,
        // a speed of 0 or a refused 180.1 does not.
        EXPECT_EQ(end.positionChanged, c.kind == Kind::Written && (c.column == Col::Lon || c.column == Col::Lat));
        if (c.kind == Kind::Written) {
            EXPECT_NE(tripWaypoints[2], before);
            EXPECT_TRUE(tripHeader.modified);
            // An ASSERT, since the next lines read undo[0] and must not run on an empty list.
            ASSERT_EQ(undo.size(), 1u);
            EXPECT_EQ(undo[0].action, TripUndoAction::Change);
            // The entry names the changed row as a number closed by a semicolon, here row 2.
            EXPECT_EQ(undo[0].waypoints, QStringLiteral("2;"));
        } else {
            // Refused: waypoint, history and modified flag as they were.
            EXPECT_EQ(tripWaypoints[2], before);
            EXPECT_FALSE(tripHeader.modified);
            EXPECT_TRUE(undo.empty());
        }
        // Checked for every case, so a WrongInput or an accepted bound that opens a box fails too.
        // It also guards the access to calls()[0].
        ASSERT_EQ(script().calls().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            const auto& box = script().calls()[0];
            EXPECT_EQ(box.title, QStringLiteral("Eingabe"));
            // The style can carry more than the buttons, so the mask cuts out that part before the
            // comparison.
            EXPECT_EQ(box.style & MsgBox::ButtonsMask, MsgBox::RetryCancel);
            // Only the start is compared, because the end of the message names the range and
            // differs from column to column.
            EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Die Eingabe ist außerhalb des\r")));
        }
    }
}

TEST_F(CellEditTest, RangeMessageNamesFourteenForTimeShiftsInEnglish)
{
    makeMainTrip(3);
    // The offset switches the texts to English; with 0 the other tests here get the German ones.
    languageOffset = 3000;
    script().push(int(MsgBoxResult::Cancel));
    edit(Col::TimeShift, QStringLiteral("-14"));
    // Set back before the checks: a failing ASSERT_EQ leaves the test at once, and a reset placed
    // after it would be skipped.
    languageOffset = 0;
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].title, QStringLiteral("Value Input"));
    EXPECT_EQ(script().calls()[0].prompt, QStringLiteral("The value Input is out of the \rvalid range! (-13 / +14)"));
}

// The undo entry has to be made before the waypoint is written. The names noted at the time of the
// call still read 1, 2, 3, while the trip itself already holds "Neu" in row 2; with the order
// turned round, undo would bring back the new name.
TEST_F(CellEditTest, UndoEntryHoldsTheWaypointBeforeTheChange)
{
    makeMainTrip(3);
    EXPECT_EQ(edit(Col::Name, QStringLiteral("Neu")).kind, Kind::Written);
    ASSERT_EQ(undo.size(), 1u);
    EXPECT_EQ(undo[0].namesAtCall, QStringList({"1", "2", "3"}));
    EXPECT_EQ(mainNames(), QStringList({"1", "Neu", "3"}));
}

TEST_F(CellEditTest, UnchangedTextWritesNothingAndNameCaseCounts)
{
    // end is the expected ending and stored the name expected afterwards, which for an unchanged
    // text is the old name without any typed blanks.
    struct Case { const char* name; int16_t kind; const char* typed; Kind end; const char* stored; };
    // Blanks around the name are cut before the comparison, so "  Kiel " counts as "Kiel". An
    // empty name is a valid entry and is written, unlike an empty longitude.
    const Case cases[] = {
        // The indented name of a sea waypoint opens unindented: leaving it is no change.
        {"Kiel", SeaWaypoint, "Kiel", Kind::NothingWritten, "Kiel"},
        {"Kiel", SeaWaypoint, "  Kiel ", Kind::NothingWritten, "Kiel"},
        {"Kiel", DestinationPoint, "Kiel", Kind::NothingWritten, "Kiel"},
        // A change of letter case is a change.
        {"Kiel", SeaWaypoint, "KIEL", Kind::Written, "KIEL"},
        {"Kiel", SeaWaypoint, "", Kind::Written, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        makeMainTrip(3);
        undo.clear();
        tripWaypoints[2].name = QString::fromUtf8(c.name);
        tripWaypoints[2].kind = c.kind;
        EXPECT_EQ(edit(Col::Name, QString::fromUtf8(c.typed)).kind, c.end);
        EXPECT_EQ(tripWaypoints[2].name, QString::fromUtf8(c.stored));
        EXPECT_EQ(undo.size(), c.end == Kind::Written ? 1u : 0u);
        EXPECT_EQ(tripHeader.modified, c.end == Kind::Written);
    }
}

// The comparison cannot rest on the text alone: "12,50" is read as 12.5, the value already held,
// and so neither an undo entry nor the modified flag may follow. 12.5 is exact as a float, so
// rounding plays no part.
TEST_F(CellEditTest, SameValueTypedDifferentlyIsNoChange)
{
    makeMainTrip(3);
    tripWaypoints[2].speed = 12.5f;
    EXPECT_EQ(edit(Col::Speed, QStringLiteral("12,50")).kind, Kind::NothingWritten);
    EXPECT_TRUE(undo.empty());
    EXPECT_FALSE(tripHeader.modified);
}

TEST_F(CellEditTest, TwoLineStockCellLeftAsItOpenedWritesNothing)
{
    makeMainTrip(3);
    // With this kind the stock cell shows two lines, the stock and the stock plus the bunkered
    // amount: 100 and 100 + 50 = 150.
    tripWaypoints[2].kind = DestinationPoint;
    tripWaypoints[2].fuelStock = 100;
    tripWaypoints[2].bunker = 50;
    const TripEditTarget t = mainTripTarget();
    const QString opening = cellEditorText(t, 2, int(Col::FuelStock));
    EXPECT_EQ(opening, QStringLiteral("100.00\n150.00"));
    // The opening text holds two figures and is not one number to be stored, so leaving it as it
    // is has to be recognised by comparing it with the opening text.
    EXPECT_EQ(endCellEdit(t, 2, int(Col::FuelStock), opening, opening).kind, Kind::NothingWritten);
    // The same opening text serves again, since the edit before wrote nothing. A single typed
    // figure replaces the stock.
    EXPECT_EQ(endCellEdit(t, 2, int(Col::FuelStock), QStringLiteral("80"), opening).kind, Kind::Written);
    EXPECT_FLOAT_EQ(tripWaypoints[2].fuelStock, 80);
}

TEST_F(CellEditTest, ColumnSevenAndFifteenThroughTheEditor)
{
    struct Case { Col column; const char* text; float meRate, rateDist; const char* timeShift; };
    // The consumption entry is a rate, a slash and a distance. A missing or zero distance becomes
    // 1, so "2/0" gives 2 per 1, while a missing rate keeps the old one, so "/5" turns 3 per 4
    // into 3 per 5. The time shift is stored with a point and filled with blanks to six
    // characters.
    const Case cases[] = {
        {Col::MeRate, "2/10", 2, 10, "      "}, {Col::MeRate, "2/", 2, 1, "      "},
        {Col::MeRate, "2/0", 2, 1, "      "},   {Col::MeRate, "/5", 3, 5, "      "},
        {Col::TimeShift, "-3,5", 3, 4, "-3.5  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        makeMainTrip(3);
        // 3 and 4 differ from the fallback distance 1, so a value that was kept can be told from
        // one that was filled in.
        tripWaypoints[2].meRate = 3;
        tripWaypoints[2].rateDist = 4;
        EXPECT_EQ(edit(c.column, QString::fromLatin1(c.text)).kind, Kind::Written);
        EXPECT_FLOAT_EQ(tripWaypoints[2].meRate, c.meRate);
        EXPECT_FLOAT_EQ(tripWaypoints[2].rateDist, c.rateDist);
        EXPECT_EQ(tripWaypoints[2].timeShift, QString::fromLatin1(c.timeShift));
    }
    // A negative rate is refused whole: neither a nor b changes.
    makeMainTrip(3);
    tripWaypoints[2].meRate = 3;
    tripWaypoints[2].rateDist = 4;
    script().push(int(MsgBoxResult::Cancel));
    EXPECT_EQ(edit(Col::MeRate, QStringLiteral("-1")).kind, Kind::Cancelled);
    EXPECT_FLOAT_EQ(tripWaypoints[2].meRate, 3);
    EXPECT_FLOAT_EQ(tripWaypoints[2].rateDist, 4);
    // Index 0 is right only because none of the accepted entries in the loop opens a box; the
    // script is not cleared in between.
    EXPECT_EQ(script().calls()[0].prompt, QStringLiteral("Die Eingabe ist außerhalb des\rgültigen Bereiches! (>0)"));
}

// The two trips keep separate modified flags, and only the main trip records undo entries. Writing
// to the insert-from trip must therefore leave both the main flag and the history alone.
TEST_F(CellEditTest, InsertFromTripIsMarkedModifiedWithoutUndo)
{
    makeMainTrip(3);
    makeInsertTrip(2);
    const TripEditTarget t = insertTripTarget();
    EXPECT_EQ(endCellEdit(t, 1, int(Col::Lat), QStringLiteral("45"), cellEditorText(t, 1, int(Col::Lat))).kind,
              Kind::Written);
    EXPECT_FLOAT_EQ(insertTripWaypoints[1].lat, 45);
    EXPECT_TRUE(insertTripHeader.modified);
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_TRUE(undo.empty());
}

// While a route calculation runs or waits, the main trip's cells the run
// reads or writes take nothing typed; the name, the speed and the time
// shift still do, and the insert-from trip is not held. With the run over
// every cell takes its value again.
TEST_F(CellEditTest, UnderARunTheCellsItStepsAlongTakeNothing)
{
    // Each text is valid for its column and differs from the cell, so without a run every edit
    // ends as Written. A Cancelled ending can then come only from the hold.
    const struct {
        Col column;
        const char* text;
        bool held;
    } cases[] = {
        {Col::Name, "Suez", false},     {Col::Lon, "12.5", true},       {Col::Lat, "-8", true},
        {Col::CumDist, "77", true},     {Col::PortDist, "77", true},    {Col::Speed, "14", false},
        {Col::MeRate, "3/2", true},     {Col::MeFuel, "5", true},       {Col::AeRate, "0.5", true},
        {Col::AeFuel, "5", true},       {Col::FuelUsed, "5", true},     {Col::FuelStock, "500", true},
        {Col::PortFuel, "4", true},     {Col::Bunker, "40", true},      {Col::TimeShift, "3", false},
    };
    for (const bool running : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (running ? "under a run, " : "no run, ") << "column " << int(c.column));
            makeMainTrip(3);
            makeInsertTrip(2);
            undo.clear();
            // -1 stands for a running calculation and 0 for none.
            calcRunning = running ? -1 : 0;
            const bool held = running && c.held;
            EXPECT_EQ(cellHeldByRun(mainTripTarget(), int(c.column)), held);
            EXPECT_FALSE(cellHeldByRun(insertTripTarget(), int(c.column))) << "the insert-from trip";
            const TripWaypoint before = tripWaypoints[2];
            EXPECT_EQ(edit(c.column, QString::fromLatin1(c.text)).kind, held ? Kind::Cancelled : Kind::Written);
            // Both directions in one check: a held cell must leave the waypoint equal, a free one
            // must change it.
            EXPECT_EQ(tripWaypoints[2] == before, held);
            EXPECT_EQ(tripHeader.modified, !held);
            EXPECT_EQ(undo.empty(), held);
            // Edited while calcRunning is still set, which shows that the run holds the main
            // trip's cells and not the columns as such.
            const TripEditTarget t = insertTripTarget();
            EXPECT_EQ(endCellEdit(t, 1, int(c.column), QString::fromLatin1(c.text), cellEditorText(t, 1, int(c.column))).kind,
                      Kind::Written);
        }
    }
    // calcRunning is shared state. The loops above use EXPECT only, so this line is reached even
    // after a failed check.
    calcRunning = 0;
}

TEST_F(CellEditTest, RowsOutsideTheTripWriteNothing)
{
    makeMainTrip(3);
    // 0 and -1 lie below the first row, 4 is the first one past a trip of three, and 32767 is the
    // largest 16-bit value.
    for (int row : {0, -1, 4, 32767}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(edit(Col::Name, QStringLiteral("x"), row).kind, Kind::NothingWritten);
        EXPECT_EQ(cellEditorText(mainTripTarget(), row, 1), QString());
    }
    tripHeader.count = 10;   // a count beyond the array
    // Row 8 lies within the count of 10 but has no waypoint behind it, so a check against the
    // count alone would let it through.
    EXPECT_EQ(edit(Col::Name, QStringLiteral("x"), 8).kind, Kind::NothingWritten);
    EXPECT_TRUE(undo.empty());
}

TEST_F(CellEditTest, KeyFilterPassesNumbersOnly)
{
    // Columns are plain numbers here, since the filter takes an int; 7 is the consumption entry
    // and 15 the time shift.
    struct Case { int column; const char* text; char key; char result; };   // result 0 = swallowed
    // A comma is turned into the set decimal mark, and a second mark, minus or slash is swallowed.
    // The filter sees the text but not the cursor, so "12" still accepts a minus; should it end up
    // behind the figures, the parser refuses "12-" later.
    const Case cases[] = {
        {1, "", 'x', 'x'},    {1, "", '%', '%'},    {2, "", '5', '5'},    {2, "", 'x', 0},
        {2, "", '%', 0},      {2, "", '\'', 0},     {2, "", '+', 0},      {2, "1", '.', '.'},
        {2, "1", ',', '.'},   {2, "1.5", '.', 0},   {2, "1.5", ',', 0},   {2, "12", '-', '-'},
        {2, " -12", '-', 0},  {7, "2", '/', '/'},   {7, "2/", '/', 0},    {6, "2", '/', 0},
        {15, "", '-', '-'},   {15, "3", '+', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " '" << c.text << "' + " << c.key);
        // The result is the character to insert, which may differ from the key, or no value when
        // the key is swallowed.
        const auto r = filterCellKey(c.column, QString::fromLatin1(c.text), QLatin1Char(c.key));
        if (c.result) {
            EXPECT_EQ(r, QChar(QLatin1Char(c.result)));
        } else {
            EXPECT_FALSE(r);
        }
    }
    // A German decimal mark: "." becomes ",".
    decimalSep = QStringLiteral(",");
    altDecimalSep = QStringLiteral(".");
    EXPECT_EQ(filterCellKey(3, QStringLiteral("5"), QLatin1Char('.')), QChar(QLatin1Char(',')));
    EXPECT_FALSE(filterCellKey(3, QStringLiteral("5,1"), QLatin1Char('.')));
}
