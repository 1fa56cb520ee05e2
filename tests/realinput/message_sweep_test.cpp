// The command sweep (command_sweep.h) in states that make the commands ask
// or report otherwise than the window states do, each judged by the text
// the user reads in the message (and, where the program is in English, by
// the English text):
//
// - a port approach saved from the trip manager over marks of each kind:
//   several ports, a gap and no port, one port at the end of an unbroken
//   stretch (no question: its place in the database is asked for);
// - the trip being inserted changed (a row deleted) under its own
//   manager: Einfügen aus > Datei and Trip schließen there ask to save it;
// - the timetable (with its fuel table) of another trip, the program in
//   English: the calculations over it and the ship type question (the trip
//   saved with the timetable's ship type and opened again too);
// - a trip that names its timetable, the timetable not open yet, then open;
//   one whose timetable has a fuel table; one that names a file that is
//   not there: Fahrplan > Fahrplan öffnen (aus Trip) reads that file, or
//   asks for another.
//
// Each state runs only the commands it is made for, from the menu.
#include "command_sweep.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/ui/MDI1.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <initializer_list>
#include <set>

using namespace crv;
using namespace crvtest;

namespace {

class MessageSweep : public SweepStates {
protected:
    // The state runs these commands from the menu and nothing else.
    static void runsOnly(State& st, std::set<QString> commands)
    {
        st.runs = [commands = std::move(commands)](const QString& surface, const QString& command) {
            return surface == QLatin1String("menu") && commands.count(command) > 0;
        };
    }

    // The trip manager's marks cleared (Bearbeiten > Alle Markierungen
    // aufheben), then these rows marked by their number cells.
    void markOnly(frmTrpM& tm, std::initializer_list<int> rows)
    {
        chooseMenuItem(QStringLiteral("mnuFenst1"));
        bool any = false;
        for (int i = 1; i <= tripHeader.count; ++i)
            any = any || tripWaypoints[size_t(i)].selected;
        if (any) {
            chooseWithPointer(frame->action(QStringLiteral("mnuBearbAllnot")), tripManagerState());
            waitUntil([] {
                for (int i = 1; i <= tripHeader.count; ++i)
                    if (tripWaypoints[size_t(i)].selected)
                        return false;
                return true;
            });
        }
        for (int row : rows) {
            clickRowNumber(tm, row);
            waitUntil([row] { return tripWaypoints[size_t(row)].selected; });
        }
        letRun(100);
        for (int i = 1; i <= tripHeader.count; ++i)
            EXPECT_EQ(tripWaypoints[size_t(i)].selected, std::find(rows.begin(), rows.end(), i) != rows.end()) << "row " << i;
    }

    void sweepPortApproach(frmTrpM& tm, const QString& name, std::initializer_list<int> rows)
    {
        markOnly(tm, rows);
        State st = tripManagerState();
        st.name = name;
        runsOnly(st, {QStringLiteral("mnuBearbSavePort")});
        st.markAgain = [this, &tm, rows] { markOnly(tm, rows); };
        sweep(st);
    }

    // Over the map: Fahrplan öffnen (aus Trip) alone.
    void sweepLinkedOverMap(const QString& name)
    {
        State overMap = mapState();
        overMap.name = name;
        runsOnly(overMap, {QStringLiteral("mnuFpOPenConFP")});
        overMap.reassert();
        sweep(overMap);
    }
};

}  // namespace

// The Nordsee trip's ports are its first and its last waypoint.
TEST_F(MessageSweep, PortApproachQuestionsTheMarks)
{
    startWithTrip();
    frmTrpM& tm = openTripManagerByMenu();
    sweepPortApproach(tm, QStringLiteral("trip manager, rows 2 and 4 marked"), {2, 4});
    sweepPortApproach(tm, QStringLiteral("trip manager, rows 5 and 6 marked"), {5, 6});
    switchLanguage();
    ASSERT_NE(languageOffset, 0);
    sweepPortApproach(tm, QStringLiteral("trip manager, rows 2 and 4 marked, in English"), {2, 4});
    sweepPortApproach(tm, QStringLiteral("trip manager, rows 2 and 3 marked, in English"), {2, 3});
    sweepPortApproach(tm, QStringLiteral("trip manager, every row marked, in English"), {1, 2, 3, 4, 5, 6});
}

// Row 2 of the trip being inserted marked and deleted (Bearbeiten >
// Löschen) in its manager.
TEST_F(MessageSweep, ChangedInsertedTripAsItsManagerCloses)
{
    startWithTrip();
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}}, QString(),
              QStringLiteral("Weser"));
    State st = insertTripManagerState(other);
    auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("insertTripManager")));
    ASSERT_NE(tm, nullptr);
    clickRowNumber(*tm, 2);
    ASSERT_TRUE(waitUntil([] { return insertTripHeader.count == 3 && insertTripWaypoints[2].selected; }));
    ASSERT_TRUE(chooseWithPointer(frame->action(QStringLiteral("mnuBearbDel")), st));
    ASSERT_TRUE(waitUntil([] { return insertTripHeader.count == 2 && insertTripHeader.modified; }));
    letRun(100);
    st.name = QStringLiteral("insert-from trip manager, its trip changed");
    runsOnly(st, {QStringLiteral("mnuBearbEinfD"), QStringLiteral("mnufileClose")});
    sweep(st);
    switchLanguage();
    ASSERT_NE(languageOffset, 0);
    st.name = QStringLiteral("insert-from trip manager, its trip changed, in English");
    sweep(st);
    EXPECT_EQ(insertTripHeader.count, 2) << "the changed trip stays open";
}

// The sample timetable with its fuel table, made for another trip than the
// Nordsee trip; its ship type is not on file. The trip is saved with that
// ship type (Datei > Speichern), so that opening it again asks about it.
TEST_F(MessageSweep, TimetableOfAnotherTripInEnglish)
{
    startWithTrip();
    switchLanguage();
    ASSERT_NE(languageOffset, 0);
    openSampleTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    const QString tripFile = tripHeader.filePath;
    const QDateTime saved = QFileInfo(tripFile).lastModified();
    letRun(1100);   // a save shows in the file's time
    chooseMenuItem(QStringLiteral("mnuFileTrpsave"));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(tripFile).lastModified() != saved && modalTitle().isEmpty(); }));
    chooseMenuItem(QStringLiteral("mnuFenst4"));
    State st = fuelState(QStringLiteral("fuel table, in English"));
    runsOnly(st, {QStringLiteral("mnuBerechBrennStCalc"), QStringLiteral("mnuBerechGetMP"), QStringLiteral("mnuBerechFuelC"),
                  QStringLiteral("mnuExtraSelectShip"), QStringLiteral("mnuFileLastF(0)")});
    sweep(st);
}

// The Nordsee trip saved with the sample timetable's file as its own;
// over the map with no timetable open, then over the trip manager with the
// timetable the first read open.
TEST_F(MessageSweep, TripNamingItsTimetable)
{
    const QString timetable = writeSampleTimetable(false);
    startWithTrip(timetable);
    ASSERT_EQ(QFileInfo(tripHeader.linkedPath), QFileInfo(timetable));
    ASSERT_LT(timetableHeader.count, 0);
    sweepLinkedOverMap(QStringLiteral("map, the trip naming its timetable"));
    EXPECT_EQ(QFileInfo(timetableHeader.filePath), QFileInfo(timetable));
    openTripManagerByMenu();
    State overManager = tripManagerState();
    overManager.name = QStringLiteral("trip manager, the trip naming its timetable, that timetable open");
    runsOnly(overManager, {QStringLiteral("mnuFpOPenConFP")});
    sweep(overManager);
}

// The same with the timetable's fuel table saved in its file: the fuel
// table comes up over it. Over the map.
TEST_F(MessageSweep, TripNamingItsTimetableWithItsFuelTable)
{
    const QString timetable = writeSampleTimetable(true);
    startWithTrip(timetable);
    sweepLinkedOverMap(QStringLiteral("map, the trip naming its timetable, which has a fuel table"));
    EXPECT_EQ(QFileInfo(timetableHeader.filePath), QFileInfo(timetable));
}

// The trip names a timetable file that is not there: the open dialog asks
// for another (the sweep cancels it).
TEST_F(MessageSweep, TripNamingAMissingTimetable)
{
    startWithTrip(userFile(QStringLiteral("FEHLT.FPL")));
    ASSERT_FALSE(tripHeader.linkedPath.isEmpty());
    sweepLinkedOverMap(QStringLiteral("map, the trip naming a timetable file that is not there"));
    EXPECT_LT(timetableHeader.count, 0) << "no timetable open";
}
