// The command sweep (command_sweep.h) in the states a user meets beside the
// window on top, each reached the user's way, one program start per test
// (the states of one test follow each other); a state whose whole sweep
// takes long is swept in slices, each from a start of its own:
//
// - no trip: the program started without one; every pair.
// - an empty new trip: Datei > Neuer Trip anlegen, its properties
//   confirmed, a click on the map that places a waypoint and Abbrechen in
//   its dialog; every pair.
// - a trip opened from the command line, the trip manager never shown: the
//   Edit menu, its keys as typed, the map's popup and the toolbar, but the
//   commands that show the trip manager (Alles markieren, Markieren...,
//   Löschen..., the popup's marking items and Trip-Manager, the toolbar's
//   trip manager button): once shown, it cannot be taken back but by a new
//   start; the state is checked to hold after the sweep. Of those, Ctrl+A
//   typed comes last, as the state's first such command; the others are
//   the window states' (command_sweep_test.cpp, which start so as well),
//   and the marking tests' (fresh_state_commands_test.cpp) take Alles
//   markieren from the menu and the popup each from a start of its own.
//   Ansicht > Trip-Manager and the popup's Trip-Manager, which the window
//   states meet greyed or hidden (their typed Ctrl+A shows it first), come
//   each as the first such command of a start of its own.
// - rows marked in the trip manager, some (two rows by their number cells)
//   or all (Ctrl+A): the Edit menu, the trip manager's filters in
//   Extras, the popup, the toolbar and the Edit menu's keys as typed; the
//   other menus do not look at the marks, and the keys after their menu
//   opened are the window states' (they do not look at the marks either).
//   The toolbar's Davor is pressed, so that a paste goes before the
//   current row (after it in the window states).
// - rows hidden, rows 2 and 3 marked and hidden with Extras > Trip-Manager
//   > Markierung ausblenden: the trip manager's filters of that menu.
// - inserting before the current waypoint (the toolbar's button 46) in the
//   trip manager: the toolbar.
// - rows marked in the trip being inserted, two by their number cells in
//   the insert-from trip manager: the same pairs as the rows marked in the
//   trip manager.
// - every document window open behind the map (the trip manager, the trip
//   being inserted, the timetable and its fuel table): the Window menu and
//   the toolbar's window buttons.
// - the trip being inserted behind the map, then behind the trip manager:
//   the trip's saves, Speichern unter answered with a new file.
// - the program in English: every pair (the dialogs by their English
//   titles).
// - the globe, the trip manager shown once and the whole globe in the
//   window: the Karte menu, the popup, the toolbar and the keys; cut and
//   copy are left to the flat map (the sweep finds a waypoint on the screen
//   with the flat map's projection). A command that zoomed or moved the
//   globe is taken back with Ganze Karte; one that turned it cannot be.
// - two files on the recent timetables' list (one with a fuel table),
//   the other's timetable in front, then none open and the map in front:
//   their items, each judged by the file it names, the state made again
//   from the list after each.
// - the trip manager maximised with its title-bar button; the windows
//   tiled (Fenster > Nebeneinander); tiled, the timetable minimised and
//   restored with its title-bar buttons: the View and the Window menu, their keys and
//   the toolbar's window buttons, with the tool windows checked against
//   their ticks after each pair.
#include "command_sweep.h"

#include "core/file_command_state.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/MDI1.h"
#include "placedb/place_records.h"
#include "placedb/ui/frmDB.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using namespace crv;
using namespace crvtest;

namespace {

class StateSweep : public SweepStates {
protected:
    // The trip manager shown, then the trip of WESER.DAT inserted from its
    // file (Bearbeiten > Einfügen aus > Datei); the file's path.
    QString tripManagerAndInsertedTrip()
    {
        openTripManagerByMenu();
        const QString other = userFile(QStringLiteral("WESER.DAT"));
        writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}},
                  QString(), QStringLiteral("Weser"));
        insertTripManagerState(other);
        return other;
    }
};

// The states whose whole sweep takes long, in six slices each.
class SlicedStateSweep : public SlicedSweep<6> {
protected:
    // The trip manager with rows 2 and 3 marked by their number cells, the
    // toolbar's Davor pressed; the pairs that look at the marks.
    State rowsMarkedState(frmTrpM& tm, const QString& name);
    void markTwo(frmTrpM& tm)
    {
        clickRowNumber(tm, 2);
        clickRowNumber(tm, 3);
        letRun(100);
    }
};

// The program in English: every pair, in eight slices.
class EnglishSweep : public SlicedSweep<8> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Slice, SlicedStateSweep, SlicedStateSweep::slices());
INSTANTIATE_TEST_SUITE_P(Slice, EnglishSweep, EnglishSweep::slices());

TEST_P(SlicedStateSweep, NoTrip)
{
    startOnScreen();
    ASSERT_EQ(tripHeader.count, -1);
    sweep(plainMapState(QStringLiteral("map, no trip")));
}

TEST_P(SlicedStateSweep, EmptyNewTrip)
{
    startOnScreen();
    ASSERT_TRUE(newTripConfirmed());
    // A click on the map places a waypoint; Abbrechen in its dialog takes
    // it back.
    const auto title = answerWaypointDialog(false);
    clickAt(&map(), QPoint(map().width() / 2, map().height() / 2));
    ASSERT_TRUE(waitUntil([title] { return !title->isEmpty() && modalTitle().isEmpty(); }));
    letRun(150);
    ASSERT_EQ(tripHeader.count, 0);
    sweep(plainMapState(QStringLiteral("map, an empty new trip")));
}

// The trip manager over a new trip without waypoints: the commands that mark
// and unmark, from the Edit menu and by its keys (the right button opens no
// popup over a trip without waypoints). Alles markieren is there as in
// every trip manager (it finds nothing to mark); there is no mark to clear.
TEST_F(StateSweep, TripManagerOfAnEmptyNewTrip)
{
    startOnScreen();
    ASSERT_TRUE(newTripConfirmed());
    openTripManagerByMenu();
    State st = tripManagerState();
    st.name = QStringLiteral("trip manager, an empty new trip");
    st.runs = [](const QString& surface, const QString& command) {
        return surface != QLatin1String("popup")
            && (command == QLatin1String("mnuBearbAll") || command == QLatin1String("mnuBearbAllnot"));
    };
    sweep(st);
    ASSERT_EQ(tripHeader.count, 0);
}

// The trip of the command line, the trip manager never shown: the Edit
// menu, its keys as typed, the map's popup and the toolbar, but the
// commands that show the trip manager; of those, Ctrl+A typed last.
TEST_F(StateSweep, TripFromTheCommandLine)
{
    startWithTrip();
    auto tripManagerShown = [this] { return frame->childWindow(QStringLiteral("frmTrpM")) != nullptr; };
    ASSERT_FALSE(tripManagerShown());
    static const QStringList showsTripManager = {QStringLiteral("mnuBearbAll"), QStringLiteral("mnuBearbDelDefI("),
                                                 QStringLiteral("mnuBearbSelectI("), QStringLiteral("pkBearbSelectI("),
                                                 QStringLiteral("pKBearbSelAll"), QStringLiteral("pkViewTm"),
                                                 QStringLiteral("button 31")};
    State st = mapState();
    st.name = QStringLiteral("map, the trip of the command line, the trip manager never shown");
    st.reassert();
    st.runs = [this](const QString& surface, const QString& command) {
        for (const QString& shows : showsTripManager)
            if (command == shows || (shows.endsWith(QLatin1Char('(')) && command.startsWith(shows)))
                return false;
        if (surface == QLatin1String("menu") || surface == QLatin1String("typed"))
            return menuOf(command) == QLatin1String("mnuBearb");
        return surface != QLatin1String("key");
    };
    sweep(st);
    EXPECT_FALSE(tripManagerShown()) << "a command of the state showed the trip manager";
    // The first of the commands that show it: Ctrl+A typed marks all through
    // the trip manager it brings up (its pair judges that it came up; the
    // way back closes it again).
    State marking = st;
    marking.name = QStringLiteral("map, the trip of the command line, Ctrl+A before the trip manager was shown");
    marking.runs = [](const QString& surface, const QString& command) {
        return surface == QLatin1String("typed") && command == QLatin1String("mnuBearbAll");
    };
    sweep(marking);
    ASSERT_EQ(rows_.size(), 1u);
    EXPECT_TRUE(rows_.front().happened.contains(QLatin1String("on top main -> frmTrpM"))) << rows_.front().happened.toStdString();
}

// The trip of the command line, the trip manager never shown: Ansicht >
// Trip-Manager chosen with the pointer, or the map popup's Trip-Manager,
// brings it in front.
class TripManagerShownFirst : public SweepStates {
protected:
    void sweepFirst(const char* item)
    {
        startWithTrip();
        ASSERT_EQ(frame->childWindow(QStringLiteral("frmTrpM")), nullptr);
        State st = mapState();
        st.name = QStringLiteral("map, the trip of the command line, %1 before the trip manager was shown").arg(QLatin1String(item));
        st.reassert();
        st.runs = [item](const QString& surface, const QString& command) {
            return command == QLatin1String(item) && (surface == QLatin1String("menu") || surface == QLatin1String("popup"));
        };
        sweep(st);
        // Its pair judged that it came up; the way back closed it again.
        ASSERT_EQ(rows_.size(), 1u);
        EXPECT_EQ(rows_.front().look, QStringLiteral("enabled"));
        EXPECT_TRUE(rows_.front().happened.contains(QLatin1String("on top main -> frmTrpM"))) << rows_.front().happened.toStdString();
    }
};

TEST_F(TripManagerShownFirst, ByTheViewMenu) { sweepFirst("mnuViewTm"); }

TEST_F(TripManagerShownFirst, ByTheMapPopup) { sweepFirst("pkViewTm"); }

State SlicedStateSweep::rowsMarkedState(frmTrpM& tm, const QString& name)
{
    clickToolbar(46);
    EXPECT_TRUE(waitUntil([this] { return frame->toolbarButton(46)->isChecked(); }));
    State st = tripManagerState();
    st.name = name;
    st.runs = [this](const QString& surface, const QString& command) {
        if (surface == QLatin1String("menu"))
            return menuOf(command) == QLatin1String("mnuBearb") || command.startsWith(QLatin1String("mnuExtraTm"));
        if (surface == QLatin1String("typed"))
            return menuOf(command) == QLatin1String("mnuBearb");
        return surface != QLatin1String("key");
    };
    return st;
}

// Rows 2 and 3 marked in the trip manager by their number cells.
TEST_P(SlicedStateSweep, RowsMarked)
{
    startWithTrip();
    frmTrpM& tm = openTripManagerByMenu();
    State some = rowsMarkedState(tm, QStringLiteral("trip manager, rows 2 and 3 marked, Davor pressed"));
    markTwo(tm);
    ASSERT_TRUE(tripWaypoints[2].selected && tripWaypoints[3].selected && !tripWaypoints[1].selected);
    // The marks cleared in the trip manager, then the two rows marked again.
    some.markAgain = [this, &tm] {
        chooseMenuItem(QStringLiteral("mnuFenst1"));
        chooseWithPointer(frame->action(QStringLiteral("mnuBearbAllnot")), tripManagerState());
        markTwo(tm);
    };
    sweep(some);
}

// All rows marked: Ctrl+A in the trip manager.
TEST_P(SlicedStateSweep, AllRowsMarked)
{
    startWithTrip();
    frmTrpM& tm = openTripManagerByMenu();
    State all = rowsMarkedState(tm, QStringLiteral("trip manager, all rows marked, Davor pressed"));
    chooseMenuItem(QStringLiteral("mnuFenst1"));
    pressKey(QStringLiteral("ctrl+a"));
    letRun(150);
    ASSERT_EQ(tripHeader.count, 6);
    for (int i = 1; i <= tripHeader.count; ++i)
        ASSERT_TRUE(tripWaypoints[size_t(i)].selected) << i;
    all.markAgain = [this] {
        chooseMenuItem(QStringLiteral("mnuFenst1"));
        pressKey(QStringLiteral("ctrl+a"));
        letRun(100);
    };
    sweep(all);
}

// Rows 2 and 3 hidden: marked, then Extras > Trip-Manager > Markierung
// ausblenden, which clears the marks. The trip manager's filters there.
TEST_F(StateSweep, RowsHidden)
{
    startWithTrip();
    frmTrpM& tm = openTripManagerByMenu();
    clickToolbar(46);
    ASSERT_TRUE(waitUntil([this] { return frame->toolbarButton(46)->isChecked(); }));
    auto hideTwo = [this, &tm] {
        chooseMenuItem(QStringLiteral("mnuFenst1"));
        chooseWithPointer(frame->action(QStringLiteral("mnuExtraTmAll")), tripManagerState());
        chooseWithPointer(frame->action(QStringLiteral("mnuBearbAllnot")), tripManagerState());
        clickRowNumber(tm, 2);
        clickRowNumber(tm, 3);
        letRun(100);
        chooseWithPointer(frame->action(QStringLiteral("mnuExtraTmAllSel")), tripManagerState());
    };
    hideTwo();
    for (int i = 1; i <= tripHeader.count; ++i) {
        ASSERT_EQ(tripWaypoints[size_t(i)].hidden, i == 2 || i == 3) << i;
        ASSERT_FALSE(tripWaypoints[size_t(i)].selected) << i;
    }
    State hidden = tripManagerState();
    hidden.name = QStringLiteral("trip manager, rows 2 and 3 hidden");
    hidden.runs = [](const QString& surface, const QString& command) {
        return surface == QLatin1String("menu") && command.startsWith(QLatin1String("mnuExtraTm"));
    };
    hidden.hideAgain = hideTwo;
    sweep(hidden);
}

// Inserting before the current waypoint: the toolbar's button 46 pressed
// in the trip manager (47, after it, is pressed from the start). The
// toolbar: 47 takes the insertion back after the current waypoint, and the
// waypoint inserted (button 50) takes the current one's number.
TEST_F(StateSweep, InsertingBeforeTheCurrentWaypoint)
{
    startWithTrip();
    frmTrpM& tm = openTripManagerByMenu();
    clickAt(tm.grid()->viewport(), tm.grid()->visualRect(tm.grid()->model()->index(2, 3)).center());
    clickToolbar(46);
    letRun(100);
    ASSERT_TRUE(frame->toolbarButton(46)->isChecked());
    ASSERT_FALSE(frame->toolbarButton(47)->isChecked());
    State st = tripManagerState();
    st.name = QStringLiteral("trip manager, inserting before the current waypoint");
    st.runs = [](const QString& surface, const QString&) { return surface == QLatin1String("toolbar"); };
    sweep(st);
}

// Rows marked in the trip being inserted: two by their number cells in the
// insert-from trip manager, as in the trip manager above.
TEST_P(SlicedStateSweep, InsertedRowsMarked)
{
    startWithTrip();
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}},
              QString(), QStringLiteral("Weser"));
    State st = insertTripManagerState(other);
    auto markTwo = [this] {
        auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("insertTripManager")));
        ASSERT_NE(tm, nullptr);
        const auto marked = [](int i) { return insertTripHeader.count >= 3 && insertTripWaypoints[size_t(i)].selected; };
        for (int row : {2, 3})
            if (!marked(row)) {
                clickRowNumber(*tm, row);
                waitUntil([&] { return marked(row); });
            }
        letRun(100);
    };
    markTwo();
    ASSERT_TRUE(insertTripWaypoints[2].selected && insertTripWaypoints[3].selected && !insertTripWaypoints[1].selected);
    st.name = QStringLiteral("insert-from trip manager, rows 2 and 3 marked");
    st.runs = [this](const QString& surface, const QString& command) {
        if (surface == QLatin1String("menu"))
            return menuOf(command) == QLatin1String("mnuBearb") || command.startsWith(QLatin1String("mnuExtraTm"));
        if (surface == QLatin1String("typed"))
            return menuOf(command) == QLatin1String("mnuBearb");
        return surface != QLatin1String("key");
    };
    const auto rebuild = st.rebuild;
    st.rebuild = [rebuild, markTwo] {
        rebuild();
        markTwo();
    };
    st.markAgain = [this, markTwo] {
        chooseMenuItem(QStringLiteral("mnufenst2"));
        chooseWithPointer(frame->action(QStringLiteral("mnuBearbAllnot")),
                          documentState({}, OnTop::InsertTripManager, QStringLiteral("mnufenst2"), QStringLiteral("insertTripManager")));
        waitUntil([] {
            for (int i = 1; i <= insertTripHeader.count; ++i)
                if (insertTripWaypoints[size_t(i)].selected)
                    return false;
            return true;
        });
        markTwo();
    };
    sweep(st);
}

// Every document window open behind the map: the trip manager, the trip
// being inserted, the timetable and its fuel table, then Fenster > Karte.
// The Window menu and the toolbar's window buttons bring each in front.
TEST_F(StateSweep, EveryDocumentBehindTheMap)
{
    startWithTrip();
    tripManagerAndInsertedTrip();
    openSampleTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    State st = mapState();
    st.name = QStringLiteral("map, every document window behind it");
    st.reassert();
    ASSERT_EQ(frame->activeDocumentName(), QStringLiteral("main"));
    st.runs = [this](const QString& surface, const QString& command) {
        if (surface == QLatin1String("toolbar"))
            return command == QLatin1String("button 31") || command == QLatin1String("button 32");
        return surface == QLatin1String("menu") && menuOf(command) == QLatin1String("mnuFenst");
    };
    sweep(st);
}

// Two timetables opened one after the other with Fahrplan > Fahrplan
// öffnen, their file dialogs answered: first one of three ports with its
// fuel table, then the sample of five ports. The recent timetables list
// both, the sample first: each item opens the timetable of the file it
// names, the other one's fuel table coming in front over it; the items
// below them stay hidden. Swept with the sample in front, then with the
// map in front and no timetable open (the sample's window closed with its
// close box), where the first item shows a timetable that none showed
// before. After each the way back opens the sample again with its item,
// which puts the list back in its order (and closes its window again
// where none was open).
TEST_F(StateSweep, TwoRecentTimetables)
{
    startWithTrip();
    TimetableFileContent other = sampleTimetable(3, true);
    other.header.title = QStringLiteral("Winter");
    openTimetableFile(QStringLiteral("WINTER.FPL"), other);
    const QString winter = userFile(QStringLiteral("WINTER.FPL"));
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    openSampleTimetable(false);
    const QString sample = userFile(QStringLiteral("SOMMER.FPL"));
    ASSERT_EQ(timetableHeader.filePath, sample);
    ASSERT_EQ(recentTimetables.paths[0].trimmed(), sample);
    ASSERT_EQ(recentTimetables.paths[1].trimmed(), winter);
    auto recentItems = [](State st, const QString& name) {
        st.name = name;
        st.reopensTimetable = true;
        st.runs = [](const QString& surface, const QString& command) {
            return surface == QLatin1String("menu") && command.startsWith(QLatin1String("mnuFpLast"));
        };
        st.reassert();
        return st;
    };
    sweep(recentItems(timetableState({}), QStringLiteral("timetable, two recent timetables")));
    EXPECT_EQ(timetableHeader.filePath, sample);

    QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmFpM"));
    ASSERT_NE(sw, nullptr);
    clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarCloseButton).center());
    ASSERT_TRUE(waitUntil([] { return timetableHeader.count < 0 && !QApplication::activeModalWidget(); }));
    letRun(150);
    sweep(recentItems(mapState(), QStringLiteral("map, two recent timetables, none open")));
    EXPECT_LT(timetableHeader.count, 0) << "no timetable open";
    EXPECT_EQ(recentTimetables.paths[0].trimmed(), sample);
}

// The trip being inserted stands open in its trip manager behind the map,
// then behind the trip manager: Speichern and Speichern unter (the File
// menu's items, Ctrl+S, the toolbar's buttons 3 and 4) save the trip of
// the window in front, the program's own, and leave the inserted trip's
// file as it is. Speichern unter is answered with a new file; each is
// judged by the file it wrote, read back.
TEST_F(StateSweep, SavingWithTheInsertedTripBehind)
{
    startWithTrip();
    const QString other = tripManagerAndInsertedTrip();
    auto saving = [this](State st, const QString& name) {
        st.name = name;
        st.savesAs = true;
        st.runs = [](const QString& surface, const QString& command) {
            if (surface == QLatin1String("toolbar"))
                return command == QLatin1String("button 3") || command == QLatin1String("button 4");
            if (surface == QLatin1String("popup"))
                return false;
            return command == QLatin1String("mnuFileTrpsave") || (surface == QLatin1String("menu") && command == QLatin1String("mnuFileTrpsaveas"));
        };
        st.reassert();
        return st;
    };
    const State overMap = saving(mapState(), QStringLiteral("map, saving, the trip being inserted behind it"));
    ASSERT_EQ(frame->activeDocumentName(), QStringLiteral("main"));
    ASSERT_GE(insertTripHeader.count, 1);
    sweep(overMap);
    const State overManager = saving(tripManagerState(), QStringLiteral("trip manager, saving, the trip being inserted behind it"));
    ASSERT_EQ(frame->activeDocumentName(), QStringLiteral("frmTrpM"));
    sweep(overManager);
    EXPECT_EQ(insertTripHeader.filePath, other) << "the trip being inserted stays in its own file";
}

TEST_P(EnglishSweep, English)
{
    startWithTrip();
    switchLanguage();
    ASSERT_NE(languageOffset, 0);
    // The fourth waypoint made the current one with a click: what a command
    // does to the current waypoint is not what it would do to the first.
    clickInto(&map(), waypointPixel(4));
    ASSERT_TRUE(waitUntil([] { return selectionCount >= 1 && selection[1] == 4; })) << "the fourth waypoint is current";
    State st = mapState();
    st.name = QStringLiteral("map, in English, the fourth waypoint current");
    st.reassert();
    sweep(st);
}

TEST_P(SlicedStateSweep, Globe)
{
    startWithTrip();
    // The trip manager shown once, so that the map has the size it keeps
    // (the arrangement that first shows it makes the map smaller for good).
    openTripManagerByMenu();
    chooseMenuItem(QStringLiteral("mnuFenstK"));
    ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("main"); }));
    chooseMenuItem(QStringLiteral("mnuKartEarth"));
    ASSERT_TRUE(waitUntil([] { return flatMapView == 0; }));
    letRun(200);
    State st = plainMapState(QStringLiteral("map, the globe"));
    // The popup over the globe, a third of its radius above its middle
    // (where the map's window or the view moved it).
    st.openPopup = [this] {
        const QPoint at(mapView.globeCenterX, mapView.globeCenterY - mapView.globeRadius / 3);
        openPopupAt(&map(), map().rect().adjusted(20, 20, -20, -20).contains(at) ? at : QPoint(map().width() / 2, map().height() / 3));
    };
    st.reassert();
    // The whole globe in the window as it stands: the view a user brings
    // back with Ganze Karte after a command zoomed or moved it.
    untilStill();
    chooseMenuItem(QStringLiteral("mnuKartVollb"));
    untilStill();
    st.viewAgain = [this] { chooseMenuItem(QStringLiteral("mnuKartVollb")); };
    st.runs = [this](const QString& surface, const QString& command) {
        const bool cutOrCopy = command == QLatin1String("mnuBearbCut") || command == QLatin1String("mnuBearbCopy")
            || command == QLatin1String("pkCut") || command == QLatin1String("pkCopy") || command == QLatin1String("button 19")
            || command == QLatin1String("button 20");
        if (cutOrCopy)
            return false;
        if (surface == QLatin1String("menu"))
            return menuOf(command) == QLatin1String("mnuKart");
        return true;
    };
    sweep(st);
}

// The window arrangements a user makes with the title-bar buttons and the
// Window menu: the View and the Window menu, their keys and the toolbar's
// window buttons, with the tool windows checked against their ticks after
// each pair.
class ArrangedSweep : public SweepStates {
protected:
    State arranged(State st, const QString& name)
    {
        st.name = name;
        st.runs = [this](const QString& surface, const QString& command) {
            if (surface == QLatin1String("popup"))
                return false;
            if (surface == QLatin1String("toolbar"))
                return command == QLatin1String("button 31") || command == QLatin1String("button 32");
            const QString menu = menuOf(command);
            return menu == QLatin1String("mnuView") || menu == QLatin1String("mnuFenst");
        };
        return st;
    }
    // The trip manager, then the windows side by side (Fenster >
    // Nebeneinander).
    void tile()
    {
        openTripManagerByMenu();
        chooseMenuItem(QStringLiteral("mnuFenstNeb"));
        letRun(150);
    }
};

// The trip manager maximised by its title-bar button.
TEST_F(ArrangedSweep, TripManagerMaximised)
{
    startWithTrip();
    openTripManagerByMenu();
    QMdiSubWindow* tmWindow = frame->subWindowOf(QStringLiteral("frmTrpM"));
    ASSERT_NE(tmWindow, nullptr);
    clickAt(tmWindow, titleBarButton(tmWindow, QStyle::SC_TitleBarMaxButton).center());
    ASSERT_TRUE(waitUntil([tmWindow] { return tmWindow->isMaximized(); }));
    letRun(150);
    sweep(arranged(tripManagerState(), QStringLiteral("trip manager, maximised")));
}

// The windows side by side, the map in front.
TEST_F(ArrangedSweep, WindowsTiled)
{
    startWithTrip();
    tile();
    State tiled = arranged(mapState(), QStringLiteral("map, the windows tiled"));
    tiled.reassert();
    sweep(tiled);
}

// The windows side by side, then the timetable opened, minimised and
// restored with its title-bar buttons.
TEST_F(ArrangedSweep, TimetableMinimisedAndRestored)
{
    startWithTrip();
    tile();
    openSampleTimetable(false);
    QMdiSubWindow* fp = frame->subWindowOf(QStringLiteral("frmFpM"));
    ASSERT_NE(fp, nullptr);
    clickAt(fp, titleBarButton(fp, QStyle::SC_TitleBarMinButton).center());
    ASSERT_TRUE(waitUntil([fp] { return fp->isMinimized(); }));
    letRun(150);
    clickAt(fp, titleBarButton(fp, QStyle::SC_TitleBarNormalButton).center());
    ASSERT_TRUE(waitUntil([fp] { return !fp->isMinimized(); }));
    letRun(150);
    sweep(arranged(timetableState(QString()), QStringLiteral("timetable, minimised and restored")));
}

// The place file changed on disk while the program runs, as a user changes
// it elsewhere (another copy of the program, a tool): the place the
// database window's list has in hand given another time shift and name in
// the file the program reads. Extras > Datenbank neu laden reads it again,
// and the list shows the place as the file now has it; the other commands
// do not look at the file (the database window's state takes them).
TEST_F(StateSweep, PlaceFileChangedElsewhere)
{
    startWithTrip();
    auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
    ASSERT_NE(db, nullptr);
    auto clickIntoIt = [this, db] {
        if (!db->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewDB"));
        QTableView* g = db->grid(0);
        clickInto(g->viewport(), g->visualRect(g->model()->index(2, 1)).center());
    };
    clickIntoIt();
    const int32_t place = db->currentRowData(0);
    ASSERT_GE(place, 1) << "a place of the database in hand";
    {
        const QString path = placeFile();
        RecordReader r(readWholeFile(path), path);
        PlaceDatabase places = readPlaceDatabase(r);
        ASSERT_LT(size_t(place), places.elements.size());
        PlaceRecord& p = places.elements[size_t(place)];
        p.timeShift += 1;
        p.name += QStringLiteral(" Reede");
        RecordWriter w;
        writePlaceDatabase(w, places);
        writeFileSafely(path, w.data());
    }
    ASSERT_TRUE(placeChangedOnDisk());
    State st = toolState(QStringLiteral("database window, its place changed in the place file elsewhere"), QStringLiteral("frmDB"),
                         clickIntoIt);
    st.runs = [](const QString& surface, const QString& command) {
        return surface == QLatin1String("menu") && command == QLatin1String("mnuExtraDBneu");
    };
    sweep(st);
    EXPECT_FALSE(placeChangedOnDisk()) << "the program holds the place as the file has it";
}
