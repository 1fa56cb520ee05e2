// Every command as a user reaches it, in every window that can be the one on
// top: each item of the main menu and of that window's popup menu opened
// with the pointer and clicked, each toolbar button clicked and each menu
// key pressed, through the X server; each pair judged against the table of
// what the command must do (command_effects.cpp): the item enabled or
// greyed as the state wants, and, enabled, the effect the table names seen
// (the dialog by its title, the document it acts on); greyed, nothing.
//
// One program start per window state: each test reaches its window the way
// a user does and sweeps all commands there (command_sweep.h), keys first
// as a user types them right after reaching the window, then the menus,
// the popup, the toolbar and the keys after their menu opened, bringing the
// state back after each command as a user does; the commands that replace
// the trip or the timetable come last. Left out everywhere: Datei > Beenden
// (it ends the session). Where the program is known to fail a pair, the table's list of
// known faults (command_effects.cpp) names it: the pair is reported, not
// failed. The table of commands and outcomes goes to the test's output, with
// the pairs by kind of command and the time a state took; CRV_SWEEP_ONLY (a
// pattern of item names and "button N") narrows a run to some commands, and
// CRV_SWEEP_FACTS prints the state's facts before each pair. A window state
// takes about 100 s, in ten slices of 5 to 20 s, each a start of its own,
// so that none comes near its time limit on a busy machine.
#include "command_sweep.h"

#include "core/module1.h"
#include "core/ui/frmAbf.h"
#include "frame/ui/MDI1.h"
#include "placedb/ui/frmDB.h"
#include "printing/ui/flex_grid_view.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "timetable/ui/frmFpM.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using namespace crv;
using namespace crvtest;

namespace {

// The whole sweep of one window state: every item of the menus, the popup,
// the toolbar and the menu keys, in ten slices.
class WindowSweep : public SlicedSweep<10> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Slice, WindowSweep, WindowSweep::slices());

// The map, brought to the front with Fenster > Karte.
TEST_P(WindowSweep, Map)
{
    startWithTrip();
    const State st = mapState();
    st.reassert();
    ASSERT_EQ(frame->activeDocumentName(), QStringLiteral("main"));
    sweep(st);
}

// The map again after the trip manager standing above it was closed with
// its close box: the window that comes back on top. The toolbar's Davor is
// pressed first, so that a paste and a new waypoint go before the current
// one here (after it in the other states), and the third waypoint is made
// the current one with a click, so that what a command does to the current
// waypoint is not what it would do to the first.
TEST_P(WindowSweep, MapAfterAWindowAboveItClosed)
{
    startWithTrip();
    openTripManagerByMenu();
    QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmTrpM"));
    ASSERT_NE(sw, nullptr);
    clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarCloseButton).center());
    ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("main"); }));
    letRun(150);
    clickToolbar(46);
    ASSERT_TRUE(waitUntil([this] { return frame->toolbarButton(46)->isChecked(); }));
    clickInto(&map(), waypointPixel(3));
    ASSERT_TRUE(waitUntil([] { return selectionCount >= 1 && selection[1] == 3; })) << "the third waypoint is current";
    State st = mapState();
    st.name = QStringLiteral("map (the trip manager above it closed, Davor pressed, the third waypoint current)");
    sweep(st);
}

// The trip manager, as Ansicht > Trip-Manager brings it up, with a row
// on the clipboard: the fourth marked by its number cell and copied (the
// copy takes its mark off), then a click on the first row's name makes
// that one the current row again, so that a paste puts the fourth after
// it (Danach is pressed).
TEST_P(WindowSweep, TripManager)
{
    startWithTrip();
    frmTrpM& tm = openTripManagerByMenu();
    clickRowNumber(tm, 4);
    ASSERT_TRUE(waitUntil([] { return tripWaypoints[4].selected; }));
    pressKey(QStringLiteral("ctrl+c"));
    ASSERT_TRUE(waitUntil([] { return wpClipboardUBound == 0 && !tripWaypoints[4].selected; }));
    QTableView* g = tm.grid();
    clickAt(g->viewport(), g->visualRect(g->model()->index(0, 3)).center());
    ASSERT_TRUE(waitUntil([&tm] { return tm.currentRow() == 1; })) << tm.currentRow();
    ASSERT_EQ(wpClipboard[0].name, tripWaypoints[4].name);
    ASSERT_TRUE(frame->toolbarButton(47)->isChecked()) << "Danach pressed";
    letRun(100);
    sweep(tripManagerState());
}

// The insert-from trip manager, as Bearbeiten > Einfügen aus > Datei brings
// it up once its file dialog is answered.
TEST_P(WindowSweep, InsertTripManager)
{
    startWithTrip();
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}},
              QString(), QStringLiteral("Weser"));
    sweep(insertTripManagerState(other));
}

// The timetable in each of its views: the table as Fahrplan öffnen brings
// it up (no click into it), the day list and the graphic table chosen with
// its popup.
TEST_P(WindowSweep, TimetableTable)
{
    startWithTrip();
    openSampleTimetable(false);
    sweep(timetableState(QStringLiteral("timetable (table, just opened)")));
}

TEST_P(WindowSweep, TimetableDayList)
{
    startWithTrip();
    openSampleTimetable(false);
    const State st = timetableState(QStringLiteral("timetable (day list)"));
    choosePopupItem(st, QStringLiteral("pkViewTabS"));
    sweep(st);
}

TEST_P(WindowSweep, TimetableGraphic)
{
    startWithTrip();
    openSampleTimetable(false);
    const State st = timetableState(QStringLiteral("timetable (graphic table)"));
    choosePopupItem(st, QStringLiteral("pkViewGraf"));
    sweep(st);
}

// The fuel table, brought to the front with its Fenster item, in its table
// and in its graphic view.
TEST_P(WindowSweep, FuelTable)
{
    startWithTrip();
    openSampleTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    chooseMenuItem(QStringLiteral("mnuFenst4"));
    ASSERT_EQ(frame->activeDocumentName(), QStringLiteral("frmFuelC"));
    sweep(fuelState(QStringLiteral("fuel table")));
}

TEST_P(WindowSweep, FuelGraphic)
{
    startWithTrip();
    openSampleTimetable(true);
    ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmFuelC")) != nullptr; }));
    chooseMenuItem(QStringLiteral("mnuFenst4"));
    const State st = fuelState(QStringLiteral("fuel table (graphic)"));
    choosePopupItem(st, QStringLiteral("pkViewGraf"));
    sweep(st);
}

// The calculation window, as the calculation settings answered with
// "Berechnen" bring it up.
TEST_P(WindowSweep, CalculationWindow)
{
    startWithTrip();
    bringUpCalculationWindow();
    letRun(150);
    sweep(toolState(QStringLiteral("calculation window"), QStringLiteral("frmberech"), [this] {
        QWidget* c = frame->childWindow(QStringLiteral("frmberech"));
        if (c && !c->isVisible()) {
            // Taken away (opening a trip hides it): brought up again as the
            // state began, the calculation settings answered with "Berechnen".
            auto settings = [](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; };
            if (catcher_)
                catcher_->leaveTo(settings);
            whenModal(settings, [](QWidget* w) {
                QPushButton* b = static_cast<frmBerechnOpt*>(w)->cmdBerechnen;
                clickAt(b, b->rect().center());
            });
            chooseMenuItem(QStringLiteral("mnuBerechStart"));
            waitUntil([c] { return c->isVisible() && modalTitle().isEmpty(); });
            if (catcher_)
                catcher_->leaveTo({});
        }
        if (c && c->isVisible())
            clickInto(c, backgroundOf(c));
    }));
}

// The database window, the small map and the info window, each clicked into.
TEST_P(WindowSweep, DatabaseWindow)
{
    startWithTrip();
    auto clickIntoIt = [this] {
        auto* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
        if (!db) {
            ADD_FAILURE() << "no database window to click into";
            return;
        }
        if (!db->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewDB"));
        QTableView* g = db->grid(0);
        clickInto(g->viewport(), g->visualRect(g->model()->index(2, 1)).center());
    };
    clickIntoIt();
    sweep(toolState(QStringLiteral("database window"), QStringLiteral("frmDB"), clickIntoIt));
}

TEST_P(WindowSweep, SmallMap)
{
    startWithTrip();
    auto clickIntoIt = [this] {
        QWidget* w = frame->childWindow(QStringLiteral("litmap"));
        if (w && !w->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewLitmap"));
        if (w)
            clickInto(w, QPoint(w->width() / 2, w->height() / 2));
    };
    clickIntoIt();
    // A click into the small map moves the map there and makes it the
    // window the commands act in.
    State st = toolState(QStringLiteral("small map"), QStringLiteral("litmap"), clickIntoIt);
    st.onTop = OnTop::Map;
    sweep(st);
}

// The info window is clicked into with the zoom tool pressed over the map
// before, as a user leaves it on while reading the info: every command is
// judged with the tool on. Where the tool was released on the way (a click
// on the map with the tool on ends it), the state is reached again the same
// way: Fenster > Karte, the tool pressed, the info window clicked into.
TEST_P(WindowSweep, InfoWindow)
{
    startWithTrip();
    auto clickIntoIt = [this] {
        QAction* zoom = frame->toolbarButton(37);
        if (!zoom->isChecked()) {
            chooseMenuItem(QStringLiteral("mnuFenstK"));
            clickToolbar(37);
            waitUntil([zoom] { return zoom->isChecked(); });
        }
        QWidget* w = frame->childWindow(QStringLiteral("frmInfo"));
        if (w && !w->isVisible())
            chooseMenuItem(QStringLiteral("mnuViewInfo"));
        if (w)
            clickInto(w, backgroundOf(w));
    };
    clickIntoIt();
    State st = toolState(QStringLiteral("info window (the zoom tool pressed over the map)"), QStringLiteral("frmInfo"), clickIntoIt);
    st.zoomTool = true;
    sweep(st);
}

// ---------------------------------------------------------------- keys taken twice

// Ctrl+W is the key of Ansicht > Strecke. Each sub-window's own title-bar
// menu used to claim it as well (for its close item, beside Ctrl+F4), so
// that while the map or the timetable had the keyboard the key was taken
// by two and did nothing at all.
TEST_F(SweepStates, CtrlWSwitchesTheTripsLegsWhateverWindowHasTheKeyboard)
{
    startWithTrip();
    mapState().reassert();
    ASSERT_TRUE(map().hasFocus());
    QAction* legs = frame->action(QStringLiteral("mnuViewWay"));
    const bool shown = legs->isChecked();
    pressKey(QStringLiteral("ctrl+w"));
    EXPECT_NE(legs->isChecked(), shown) << "on the map";
    pressKey(QStringLiteral("ctrl+w"));
    EXPECT_EQ(legs->isChecked(), shown) << "on the map, back";

    frmFpM& w = openSampleTimetable(false);
    clickAt(w.grid()->viewport(), w.grid()->viewport()->rect().center());
    pressKey(QStringLiteral("ctrl+w"));
    EXPECT_NE(legs->isChecked(), shown) << "on the timetable";
    EXPECT_TRUE(w.isVisible()) << "the timetable stays open";
}
