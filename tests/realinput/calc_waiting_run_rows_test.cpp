// A run that waits at its warning point, and the commands a user gives
// then that take rows out of the trip or put rows in, through the X server:
// Berechnen > Warn-Positionen zurücksetzen takes the warning point out and
// the run goes on over the rows as they now are, every leg's distance
// written at its own row (checked against an independent geodesic library
// on the program's sphere); delete, cut, paste, undo and redo, typed on the
// map and in the trip manager or chosen from the menus, the trip manager's
// reverse, the database window's insert buttons and the noon positions are
// refused while the run waits.
#include "calc_voyage_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/ui/MDI1.h"
#include "placedb/ui/frmDB.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "timetable/timetable_file.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QFile>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <cmath>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class CalcWaitingRunRowsTest : public CalcVoyageFixture {};

}  // namespace

// Waiting at its warning point, Warn-Positionen zurücksetzen takes the
// point out: the main window's status bar and the trip manager count six
// waypoints at once, and Fortfahren writes each leg at its own row up to
// Jebel Ali. The run used to keep its leg numbers: every distance went one
// row late, Salalah kept 0 and the last leg was never computed.
TEST_F(CalcWaitingRunRowsTest, ResettingTheWarningPointsWhileTheRunWaitsKeepsEveryLegRight)
{
    startOnVoyage();
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    frmberech& calc = runToTheWarningPoint();
    ASSERT_EQ(statusText(2).toStdString(), "7");

    EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuBerechResetWarnP"))) << "offered while the run waits";
    EXPECT_EQ(tripHeader.count, 6);
    EXPECT_EQ(statusText(2).toStdString(), "6") << "the main window's waypoint count, at once";
    EXPECT_EQ(tm->statusPanels()->panelText(6).toStdString(), "6") << "the trip manager's";
    EXPECT_EQ(tm->model()->waypointCount(), 6);
    EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run still waits";
    EXPECT_EQ(calc.label(QStringLiteral("lblanz"))->text().toStdString(), "4") << "Pos.: the leg from Djibouti";

    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }, 60000));
    expectEveryLegRight();
    tripHeader.modified = false;
}

// While the run waits at its warning point, the commands that take rows
// out or put rows in are refused, whichever way the user gives them: the
// keys typed on the map and in the trip manager's grid, the Edit menu's
// items and the noon positions drawn greyed. The trip keeps its rows, the
// run goes on to its end and every leg is right.
TEST_F(CalcWaitingRunRowsTest, RowCommandsWhileTheRunWaitsAreRefused)
{
    const QString path = userFile(QStringLiteral("SUEZ.DAT"));
    writeTrip(path, voyage());
    // A timetable of the voyage's six ports open, so that the noon positions
    // are offered when no run is on.
    TimetableFileContent timetable = sampleTimetable(6);
    timetable.header.linkedPath = path;
    const QString timetablePath = userFile(QStringLiteral("SUEZ.FPL"));
    {
        QFile file(timetablePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTimetableFile(timetable));
    }
    startOnScreen(path);
    static_cast<ScriptedInteraction&>(userInteraction()).push(timetablePath);
    chooseMenuItem(QStringLiteral("mnuFpOpen"));
    ASSERT_TRUE(waitUntil([] { return timetableHeader.count == 6; }));
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    // Rows 2 and 3 copied before the run, so that a paste has rows to put in.
    QHeaderView* numbers = tm->grid()->verticalHeader();
    for (int row : {2, 3})
        clickAt(numbers->viewport(), QPoint(numbers->width() / 2, numbers->sectionViewportPosition(row - 1) +
                                                                       numbers->sectionSize(row - 1) / 2));
    pressKey(QStringLiteral("ctrl+c"));
    ASSERT_TRUE(waitUntil([] { return wpClipboardUBound == 1; })) << "two rows copied";
    frmberech& calc = runToTheWarningPoint();
    const std::vector<QString> rows = rowNames();

    const char* keys[] = {"Delete", "ctrl+x", "ctrl+v", "shift+Insert", "ctrl+z", "ctrl+y"};
    for (const bool inTripManager : {false, true}) {
        SCOPED_TRACE(inTripManager ? "in the trip manager" : "on the map");
        if (inTripManager) {
            QHeaderView* n = tm->grid()->verticalHeader();
            clickAt(n->viewport(), QPoint(n->width() / 2, n->sectionViewportPosition(1) + n->sectionSize(1) / 2));
            ASSERT_TRUE(waitUntil([tm] { return serverKeyboardIn(tm->grid()); }));
        } else {
            chooseMenuItem(QStringLiteral("mnuFenstK"));
            QMdiSubWindow* sw = mapSubWindow();
            clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarLabel).center());
            ASSERT_TRUE(waitUntil([this] { return map().hasFocus() && serverKeyboardIn(&map()); }));
        }
        for (const char* key : keys) {
            SCOPED_TRACE(key);
            pressKey(QString::fromLatin1(key));
            letRun(200);
            EXPECT_TRUE(modalTitle().isEmpty()) << modalTitle().toStdString();
            EXPECT_EQ(rowNames(), rows) << "the trip's rows";
            EXPECT_TRUE(calc.runActive() && !calc.stepping()) << "the run waits";
        }
        if (inTripManager) {
            // The marked rows 2 and 3 are not turned round under the run:
            // the toolbar's reverse is greyed, and a click on it does nothing.
            QHeaderView* n = tm->grid()->verticalHeader();
            for (int row : {2, 3})
                if (!tripWaypoints[size_t(row)].selected)
                    clickAt(n->viewport(), QPoint(n->width() / 2, n->sectionViewportPosition(row - 1) +
                                                                      n->sectionSize(row - 1) / 2));
            ASSERT_TRUE(waitUntil([] { return tripWaypoints[2].selected && tripWaypoints[3].selected; }));
            letRun(200);
            EXPECT_FALSE(frame->toolbarButton(23)->isEnabled()) << "reverse";
            clickToolbar(23);
            letRun(200);
            EXPECT_EQ(rowNames(), rows) << "the trip's rows";
        }
    }
    // The menus draw the items greyed; a click on them does nothing.
    for (const char* item : {"mnuBearbDel", "mnuBearbCut", "mnuBearbEinf", "mnuBearbRück", "mnuBearbWieder",
                             "mnuBerechGetMP"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(chooseNestedItem(QString::fromUtf8(item))) << "drawn enabled";
        EXPECT_TRUE(modalTitle().isEmpty());
        EXPECT_EQ(rowNames(), rows);
    }
    for (int button : {18, 19, 21, 26, 27})
        EXPECT_FALSE(frame->toolbarButton(button)->isEnabled()) << "toolbar button " << button;
    {
        // The database window's own insert buttons, a place chosen in its
        // list: greyed, and a click on them puts nothing in.
        SCOPED_TRACE("the database window");
        chooseMenuItem(QStringLiteral("mnuViewDB"));
        frmDB* db = qobject_cast<frmDB*>(frame->childWindow(QStringLiteral("frmDB")));
        ASSERT_TRUE(waitUntil([db] { return db && db->isVisible(); }));
        letRun(200);
        QTableView* places = db->grid(0);
        ASSERT_GT(places->model()->rowCount(), 0);
        clickAt(places->viewport(), places->visualRect(places->model()->index(0, 0)).center());
        for (int b : {0, 1}) {
            EXPECT_FALSE(db->button(b)->isEnabled()) << "insert button " << b;
            clickAt(db->button(b), db->button(b)->rect().center());
            letRun(200);
            EXPECT_TRUE(modalTitle().isEmpty()) << modalTitle().toStdString();
            EXPECT_EQ(rowNames(), rows);
        }
    }

    // The run goes on; then the warning point goes, and each leg is right.
    press(calc.cmdStart());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive(); }, 60000));
    EXPECT_EQ(tripHeader.count, 7);
    EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuBerechResetWarnP")));
    EXPECT_EQ(tripHeader.count, 6);
    EXPECT_EQ(statusText(2).toStdString(), "6");
    for (size_t i = 0; i < voyage().size(); ++i) {
        SCOPED_TRACE(voyage()[i].name);
        EXPECT_NEAR(tripWaypoints[i + 1].cumDist, oracleCumulative()[i], 0.15);
    }
    tripHeader.modified = false;
}
