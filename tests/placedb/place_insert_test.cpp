// Inserting from the database into the trip: a place into an empty and a
// filled trip with the duplicate question and the waypoint dialog, a route
// file in order and reversed with its joins dropped, the unit question with
// each answer (closing it cancels), the trip's size limit, and the
// clipboard, selection, insert mode and trip buffer given back every time.
#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "placedb/place_database_state.h"
#include "placedb/place_hooks.h"
#include "placedb/place_insert.h"
#include "placedb/place_list_state.h"
#include "testsupport.h"
#include "trip/trip_text_format.h"
#include "trip/waypoint_insert.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// A fixture over the program's global state: SetUp fills the place database, the fixed list and
// the clipboard, the test sets up its trip, and expectGivenBack checks after an insertion that the
// borrowed state is back. SetUp does not open a trip, so a test calls openTrip or sets the count
// to -1 itself. Places, list entries and trip waypoints count from 1; the clipboard counts from 0.
class PlaceInsert : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProgramFolder(home.path());
        QDir(home.path()).mkpath(QStringLiteral("files"));
        languageOffset = 0;
        portDatabaseMode = -1;
        std::vector<QString> entries(45);
        entries[40] = QStringLiteral("Punkt");
        writeDefTxtFile(defTxtPath(), entries);
        // The same units and density that routeFile writes by default, so such a route goes in
        // without the unit question. A test that wants the question writes its route in "km".
        unitSettings.distUnit = QStringLiteral("sm");
        unitSettings.speedUnit = QStringLiteral("kn");
        unitSettings.fuelUnit = QStringLiteral("t");
        unitSettings.density = 0.9f;
        // Four slots for two places: slot 0 is unused and slot 3 lies beyond dbPlaceCount. Key 3
        // must therefore be refused by the count, because the vector itself would still hold it.
        dbPlaces.assign(4, PlaceRecord{});
        dbPlaceCount = 2;
        // The blanks around the name are deliberate: the waypoint must come out as "Hamburg",
        // without them.
        dbPlaces[1].city = QStringLiteral(" Hamburg ");
        dbPlaces[1].lon = -9.9666667f;
        dbPlaces[1].lat = 53.55f;
        dbPlaces[1].timeShift = 5.5f;
        // Written in unusual case so that the comparison with "Neuer Wegpunkt" must ignore case.
        // It is replaced by entry 40 of the file written above, "Punkt".
        dbPlaces[2].city = QStringLiteral("neuer WEGPUNKT");
        listPlaces.assign(2, PlaceListRecord{});
        listPlaceCount = 1;
        listPlaces[1].city = QStringLiteral("Cuxhaven");
        listPlaces[1].lon = -8.7f;
        listPlaces[1].lat = 53.87f;
        listPlaces[1].timeShift = -3;
        // The user's clipboard, which every insertion must give back.
        wpClipboard.assign(3, TripWaypoint{});
        wpClipboard[0].name = QStringLiteral("Mine 1");
        wpClipboard[1].name = QStringLiteral("Mine 2");
        // The upper bound is an index, not a count: elements 0 and 1 are in use, and the third is
        // spare.
        wpClipboardUBound = 1;
        userClipboard = wpClipboard;
    }
    void TearDown() override
    {
        // The hooks are global and some tests install lambdas that capture their own locals by
        // reference, so they must be gone before the next test runs.
        placeDatabaseHooks() = {};
        waypointInsertHooks() = {};
        resetPlaceDatabase();
        resetPlaceList();
        setProgramFolder({});
    }
    // Opens a trip of n waypoints T1..Tn at (i, 50); n = 0 is an open but empty trip, unlike a
    // count of -1, which means no trip.
    static void openTrip(int n)
    {
        tripHeader = DocumentHeader{};
        tripHeader.count = int16_t(n);
        tripHeader.distUnit = QStringLiteral("sm");
        tripWaypoints.assign(size_t(n) + 3, TripWaypoint{});
        for (int i = 1; i <= n; ++i) {
            tripWaypoints[size_t(i)].name = QStringLiteral("T%1").arg(i);
            tripWaypoints[size_t(i)].lon = float(i);
            tripWaypoints[size_t(i)].lat = 50;
        }
        // Waypoint 1 is current when there is one, so an insertion lands between T1 and T2. With n
        // = 0 the entry is 0, while selectionCount is still 1.
        selection[1] = int16_t(std::min(n, 1));
        selectionCount = 1;
    }
    static QStringList names()
    {
        QStringList s;
        for (int i = 1; i <= tripHeader.count; ++i)
            s << tripWaypoints[size_t(i)].name;
        return s;
    }
    // A route file of n waypoints R1..Rn at (10 + i, 60), in the given units.
    QString routeFile(int n, const QString& distUnit = QStringLiteral("sm"), int onFirst = 0)
    {
        DocumentHeader h;
        h.count = int16_t(n);
        h.title = QStringLiteral("Route");
        h.distUnit = distUnit;
        h.speedUnit = QStringLiteral("kn");
        h.fuelUnit = QStringLiteral("t");
        h.density = 0.9f;
        std::vector<TripWaypoint> w(size_t(n) + 1);
        for (int i = 1; i <= n; ++i) {
            w[size_t(i)].name = QStringLiteral("R%1").arg(i);
            w[size_t(i)].lon = float(10 + i);
            w[size_t(i)].lat = 60;
            // Kinds run 1, 2, 0, 1 and distances 10, 20, 30, 40, so a test can tell that R3
            // arrives with its stored kind 0 and distance 30.
            w[size_t(i)].kind = int16_t(i % 3);
            w[size_t(i)].cumDist = float(i * 10);
            w[size_t(i)].speed = 12;
        }
        // Puts R1 exactly on waypoint onFirst of the open trip to make a join. The trip has to be
        // opened before this call, since the position is read from tripWaypoints.
        if (onFirst > 0) {
            w[1].lon = tripWaypoints[size_t(onFirst)].lon;
            w[1].lat = tripWaypoints[size_t(onFirst)].lat;
        }
        // The name depends on n alone: a second call with the same n overwrites the first file,
        // and a test can look for "route2.dat" in a question.
        const QString path = home.filePath(QStringLiteral("route%1.dat").arg(n));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is flushed and closed when f goes out of scope on return, so the caller gets a
        // path that is ready to read.
        f.write(formatTripText(h, w, calcSettings, ShipRecord{}, mapView));
        return path;
    }
    // Checks what an insertion borrows: clipboard, insert mode, trip buffer and selection. Pass
    // the insert mode the test had set beforehand. The selection is checked only for lying within
    // the trip; tests that care about its exact value compare it themselves.
    void expectGivenBack(bool insertMode = false) const
    {
        EXPECT_EQ(wpClipboardUBound, 1);
        // Leaves this helper before the elements are indexed if the clipboard came back too short;
        // the calling test goes on.
        ASSERT_GE(wpClipboard.size(), 2u);
        EXPECT_EQ(wpClipboard[0], userClipboard[0]);
        EXPECT_EQ(wpClipboard[1], userClipboard[1]);
        EXPECT_EQ(mapInsertMode, insertMode);
        EXPECT_FALSE(tripBufferInUse);
        EXPECT_LE(selection[1], std::max<int16_t>(tripHeader.count, 0));
    }
    QTemporaryDir home;
    std::vector<TripWaypoint> userClipboard;
};

// A request for a single place. A positive key picks from dbPlaces and a negative one from
// listPlaces, so 1 is Hamburg and -1 is Cuxhaven. With before set it goes in front of the current
// waypoint instead of behind it.
DatabaseInsertRequest place(int32_t key, bool before = false)
{
    DatabaseInsertRequest q;
    q.tab = 0;
    q.rowData = key;
    q.before = before;
    return q;
}

}  // namespace

TEST_F(PlaceInsert, NoTripAndNoInsertModeDoesNothing)
{
    tripHeader.count = -1;
    EXPECT_EQ(insertFromDatabase(place(1)), InsertOutcome::NothingToDo);
    EXPECT_EQ(tripHeader.count, -1);
    EXPECT_TRUE(crvtest::script().calls().empty());
}

TEST_F(PlaceInsert, APlaceBecomesOneDestinationWaypoint)
{
    struct Case {
        const char* label;
        int32_t key;
        const char* name;
        float lon;
        const char* timeShift;
    };
    // The time shift is text padded with blanks to six characters, with the decimal sign of the
    // locale: 5.5 becomes "5,5" and three blanks.
    const Case cases[] = {
        {"database place, German time shift", 1, "Hamburg", -9.966667f, "5,5   "},
        {"list place", -1, "Cuxhaven", -8.7f, "-3    "},
        {"default name for Neuer Wegpunkt in any case", 2, "Punkt", 0, "0     "},
    };
    // The default locale holds for the whole process, so it is set back at the end of the test.
    QLocale::setDefault(QLocale(QLocale::German));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts without a trip again; otherwise the second place would join the first
        // and the count would be 2.
        tripHeader.count = -1;
        mapInsertMode = true;  // no trip, but the map insert mode is on
        EXPECT_EQ(insertFromDatabase(place(c.key)), InsertOutcome::Inserted);
        ASSERT_EQ(tripHeader.count, 1);
        const TripWaypoint& w = tripWaypoints[1];
        EXPECT_EQ(w.name, QString::fromUtf8(c.name));
        EXPECT_EQ(w.kind, DestinationPoint);
        EXPECT_FLOAT_EQ(w.lon, c.lon);
        EXPECT_EQ(w.timeShift, QString::fromUtf8(c.timeShift));
        EXPECT_EQ(w.speed, 0);
        expectGivenBack(true);
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(PlaceInsert, DuplicateQuestionAndWaypointDialogDecide)
{
    struct Case {
        const char* label;
        // The index of the button pressed, or -1 for a box closed without an answer, which must
        // count as a refusal.
        ScriptedInteraction::Answer duplicateAnswer;
        bool dialogOk;
        bool inserted;
    };
    const Case cases[] = {
        {"Ja", 0, true, true},
        {"Nein", 1, true, false},
        {"closed box", -1, true, false},
        {"Ja, then the dialog is cancelled", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        openTrip(2);
        // Waypoint 2, next to the insertion point after 1, is Hamburg.
        tripWaypoints[2].name = QStringLiteral("HAMBURG");
        // Same position as database place 1, and a name that differs only in case, which is enough
        // to raise the question.
        tripWaypoints[2].lon = -9.966667f;
        tripWaypoints[2].lat = 53.55f;
        crvtest::script().clear();
        crvtest::script().push(c.duplicateAnswer);
        int dialogs = 0;
        int shownNumber = 0;
        // The dialog edits the waypoint in place and its return value decides. The speed set here
        // must arrive in the trip, which shows that the edited waypoint is the one inserted.
        placeDatabaseHooks().frmWpEing = [&](TripWaypoint& w) {
            ++dialogs;
            shownNumber = w.number;
            w.speed = 14;
            return c.dialogOk;
        };
        const InsertOutcome r = insertFromDatabase(place(1));
        // The dialog names the new waypoint by the place it takes.
        if (dialogs > 0) {
            EXPECT_EQ(shownNumber, 2);
        }
        EXPECT_EQ(r, c.inserted ? InsertOutcome::Inserted : InsertOutcome::NotInserted);
        EXPECT_EQ(crvtest::script().calls().size(), 1u);
        // The new waypoint takes place 2 and pushes the old HAMBURG to place 3; in the refused
        // cases the trip stays as it was.
        EXPECT_EQ(names(), c.inserted ? (QStringList{"T1", "Hamburg", "HAMBURG"}) : (QStringList{"T1", "HAMBURG"}));
        if (c.inserted) {
            EXPECT_EQ(tripWaypoints[2].speed, 14);  // what the dialog returned
        }
        expectGivenBack();
    }
}

TEST_F(PlaceInsert, RouteFilesGoInInOrderOrReversedWithTheirJoinsDropped)
{
    openTrip(2);
    // R1 shares the position of T1, the waypoint it would follow, so it is dropped and the route
    // goes on with R2.
    const QString path = routeFile(4, QStringLiteral("sm"), 1);  // R1 lies on T1
    DatabaseInsertRequest q;
    q.tab = 1;
    q.path = path;
    EXPECT_EQ(insertFromDatabase(q), InsertOutcome::Inserted);
    EXPECT_EQ(names(), (QStringList{"T1", "R2", "R3", "R4", "T2"}));
    EXPECT_EQ(tripWaypoints[3].kind, 0);   // kinds and distances as stored
    EXPECT_FLOAT_EQ(tripWaypoints[3].cumDist, 30);
    expectGivenBack();

    // An empty trip has no neighbours to join, so all three waypoints go in, last one first.
    openTrip(0);
    q.reversed = true;
    q.path = routeFile(3);
    EXPECT_EQ(insertFromDatabase(q), InsertOutcome::Inserted);
    EXPECT_EQ(names(), (QStringList{"R3", "R2", "R1"}));
    expectGivenBack();
    EXPECT_TRUE(crvtest::script().calls().empty());
}

// Places and routes inserted one after another follow each other in the
// order they were inserted: the last waypoint inserted is the current one,
// also with no trip manager open.
TEST_F(PlaceInsert, EachInsertionFollowsTheOneBefore)
{
    // The selection moves with each insertion: Cuxhaven takes place 2, R1 and R2 take 3 and 4,
    // Hamburg takes 5, and T2 ends at 6. Had it stayed on T1, the later entries would stand in
    // front of the earlier ones.
    openTrip(2);
    EXPECT_EQ(insertFromDatabase(place(-1)), InsertOutcome::Inserted);   // Cuxhaven after T1
    EXPECT_EQ(selection[1], 2);
    DatabaseInsertRequest route;
    route.tab = 1;
    route.path = routeFile(2);
    EXPECT_EQ(insertFromDatabase(route), InsertOutcome::Inserted);
    EXPECT_EQ(selection[1], 4);
    EXPECT_EQ(insertFromDatabase(place(1)), InsertOutcome::Inserted);    // Hamburg after the route
    EXPECT_EQ(names(), (QStringList{"T1", "Cuxhaven", "R1", "R2", "Hamburg", "T2"}));
    EXPECT_EQ(selection[1], 5);
    EXPECT_EQ(selectionCount, 1);
    // Inserted in front of the current waypoint: the new one is current.
    EXPECT_EQ(insertFromDatabase(place(-1, true)), InsertOutcome::Inserted);
    EXPECT_EQ(tripWaypoints[5].name, QStringLiteral("Cuxhaven"));
    // Hamburg moved on to 6, so the unchanged number 5 now means the new waypoint.
    EXPECT_EQ(selection[1], 5);
}

// The questions are rich text: a place or file name with braces or a
// backslash comes out as it is written.
TEST_F(PlaceInsert, QuestionsShowPlaceAndFileNamesAsWritten)
{
    // Puts the first recorded question between the RTF frames and reads it back as plain text.
    // Without any question it gives an empty string, so the check fails instead of indexing an
    // empty list.
    const auto shown = [] {
        const auto& calls = crvtest::script().calls();
        return calls.empty() ? QString()
                             : rtfToPlainText(getRtfFrame(-1) + calls[0].request.text + getRtfFrame(0));
    };
    const QString odd = QStringLiteral("Kai {Nord}\\S\u00fcd");
    // The duplicate question, about a place the trip holds next to the
    // insertion point.
    openTrip(2);
    dbPlaces[1].city = odd;
    crvtest::script().clear();
    crvtest::script().push(1);
    TripWaypoint taken;
    placeDatabaseHooks().frmWpEing = [&taken](TripWaypoint& w) {
        taken = w;  // the waypoint the place becomes
        return false;
    };
    // A trial run to learn the name and position the program gives this place; the hook copies
    // them and cancels. Copied to T2 below, they make a sure duplicate for the second run.
    insertFromDatabase(place(1));
    tripWaypoints[2].name = taken.name;
    tripWaypoints[2].lon = taken.lon;
    tripWaypoints[2].lat = taken.lat;
    placeDatabaseHooks().frmWpEing = nullptr;
    // Forgets the trial run, so that calls()[0] is the question of the second one.
    crvtest::script().clear();
    crvtest::script().push(1);
    EXPECT_EQ(insertFromDatabase(place(1)), InsertOutcome::NotInserted);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_TRUE(shown().contains(odd)) << shown().toStdString();

    // The unit question, about a route file in other units.
    openTrip(0);
    const QString file = home.filePath(QStringLiteral("Elbe {2} & Co.dat"));
    // The "km" units raise the question, and the renamed file brings the braces into its text.
    ASSERT_TRUE(QFile::rename(routeFile(2, QStringLiteral("km")), file));
    crvtest::script().clear();
    crvtest::script().push(2);
    DatabaseInsertRequest q;
    q.tab = 3;
    q.path = file;
    EXPECT_EQ(insertFromDatabase(q), InsertOutcome::NotInserted);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_TRUE(shown().contains(QStringLiteral("Elbe {2} & Co.dat"))) << shown().toStdString();
    expectGivenBack();
}

TEST_F(PlaceInsert, TheUnitQuestionClosedCancels)
{
    struct Case {
        const char* label;
        ScriptedInteraction::Answer answer;
        bool inserted;
        float firstLonAfter;  // unchanged positions; distances tell the conversion
        float cumDist;
    };
    // Converting turns the 10 km of R1 into 10 / 1.852, about 5.4 nautical miles; keeping leaves
    // 10. The tolerance of 0.15 below still tells the two apart.
    const Case cases[] = {
        {"Umrechnen", 0, true, 11, 10 / 1.852f},
        {"Beibehalten", 1, true, 11, 10},
        {"Abbrechen", 2, false, 0, 0},
        {"closed", -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        openTrip(0);
        crvtest::script().clear();
        crvtest::script().push(c.answer);
        DatabaseInsertRequest q;
        q.tab = 3;
        q.path = routeFile(2, QStringLiteral("km"));
        EXPECT_EQ(insertFromDatabase(q), c.inserted ? InsertOutcome::Inserted : InsertOutcome::NotInserted);
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        const MessageRequest& m = crvtest::script().calls()[0].request;
        EXPECT_EQ(m.kind, 2);
        EXPECT_EQ(m.result, 2);  // the cancel button is the default
        EXPECT_TRUE(m.text.contains(QStringLiteral("route2.dat")));
        EXPECT_EQ(tripHeader.count, c.inserted ? 2 : 0);
        if (c.inserted) {
            EXPECT_FLOAT_EQ(tripWaypoints[1].lon, c.firstLonAfter);
            EXPECT_NEAR(tripWaypoints[1].cumDist, c.cumDist, 0.15);
        }
        expectGivenBack();
    }
}

TEST_F(PlaceInsert, ARouteThatWouldPassTheLimitIsRefusedWhole)
{
    // Two below the limit of 20000: three more waypoints would make 20001 and none of them may go
    // in, while two reach the limit exactly and are accepted.
    openTrip(19998);
    DatabaseInsertRequest q;
    q.tab = 2;
    q.path = routeFile(3);
    EXPECT_EQ(insertFromDatabase(q), InsertOutcome::NotInserted);
    EXPECT_EQ(tripHeader.count, 19998);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);  // the limit message
    expectGivenBack();
    q.path = routeFile(2);
    EXPECT_EQ(insertFromDatabase(q), InsertOutcome::Inserted);
    EXPECT_EQ(tripHeader.count, 20000);
    expectGivenBack();
}

TEST_F(PlaceInsert, UnreadableRoutesAndUnknownEntriesInsertNothing)
{
    openTrip(1);
    const QString bad = home.filePath(QStringLiteral("bad.dat"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\x02 not a trip");
    // Closed here so that the bytes are on disk before the insertion reads them.
    f.close();
    DatabaseInsertRequest q;
    q.tab = 1;
    q.path = bad;
    EXPECT_EQ(insertFromDatabase(q), InsertOutcome::NotInserted);
    expectGivenBack();
    // One past the database count, no place at all, one past the list, and the lowest 16-bit
    // value, whose negation does not fit 16 bits.
    for (int32_t key : {3, 0, -2, -32768}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(insertFromDatabase(place(key)), InsertOutcome::NotInserted);
        EXPECT_EQ(names(), QStringList{"T1"});
        expectGivenBack();
    }
    DatabaseInsertRequest geo;
    geo.tab = 4;
    geo.rowData = 7;
    EXPECT_EQ(insertFromDatabase(geo), InsertOutcome::NotInserted);  // no names known
    // Stands in for the source of geographic names: a line of 480 characters with the name at 100,
    // the longitude at 400 and the latitude at 430. Each replacement is as long as the stretch it
    // covers, so the columns do not shift.
    placeDatabaseHooks().getPosInfoX = [](int32_t i) {
        QString line(480, u' ');
        line.replace(100, 7, QStringLiteral("Nordsee"));
        line.replace(400, 8, QStringLiteral("-4.12345"));
        line.replace(430, 7, QStringLiteral("55.5432"));
        return i == 7 ? line : QString();
    };
    geo.name = QStringLiteral("Nordsee");
    EXPECT_EQ(insertFromDatabase(geo), InsertOutcome::Inserted);
    EXPECT_EQ(names(), (QStringList{"T1", "Nordsee"}));
    EXPECT_FLOAT_EQ(tripWaypoints[2].lon, -4.12345f);
    // This source gives no time shift, so the field is six blanks rather than the "0" of a place
    // without a shift.
    EXPECT_EQ(tripWaypoints[2].timeShift, QStringLiteral("      "));
    expectGivenBack();
}

TEST_F(PlaceInsert, ACancelledChoiceAmongStackedWaypointsKeepsTheSelection)
{
    openTrip(3);
    // Two waypoints are selected, so inserting in front of the current one first has to ask which
    // is meant.
    selection[1] = 2;
    selection[2] = 3;
    selectionCount = 2;
    QString prompt;
    waypointInsertHooks().chooseStackedWaypoint = [&prompt](const QString& p) {
        prompt = p;
        // An empty selection is how the choice reports that it was cancelled. The insertion must
        // then put back both the count and the entries it had before asking.
        selectionCount = 0;
    };
    EXPECT_EQ(insertFromDatabase(place(1, true)), InsertOutcome::NotInserted);
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("1")));
    EXPECT_TRUE(prompt.contains(resText(1494)));
    EXPECT_EQ(selectionCount, 2);
    EXPECT_EQ(selection[2], 3);
    EXPECT_EQ(tripHeader.count, 3);
    expectGivenBack();
}
