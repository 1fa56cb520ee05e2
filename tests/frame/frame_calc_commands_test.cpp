// The calculation menu in the frame: which items it enables when it opens,
// start and continue through the settings (a cancel leaves no continue
// marker and no window), the calculation window shown and prepared, the
// removal of warning points, and closing the frame while a run steps.
#include "frame_fixture.h"
#include "modal_answer.h"

#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "map/ui/map_window.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "frame/frame_command.h"
#include "frame/frame_task.h"
#include "frame/ui/calc_window_wiring.h"
#include "routecalc/calc_commands.h"
#include "routecalc/calc_markers.h"
#include "frame/not_yet_available.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "ships/ui/frmShipS.h"
#include "frame/ui/trip_manager_windows.h"
#include "testsupport.h"
#include "trip/trip_undo.h"
#include "trip_fixture.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QAction>
#include <QTest>
#include <QElapsedTimer>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <limits>

using namespace crv;
using crvtest::runEventsWhile;
using crvtest::FrameTest;
using crvtest::answerNextModal;
using crvtest::script;

namespace {

void makeTrip(int n)
{
    tripHeader = DocumentHeader{};
    tripHeader.count = int16_t(n);
    tripHeader.filePath = QStringLiteral("/trips/CALC.DAT");
    tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
    for (int i = 1; i <= n; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.name = QStringLiteral("WP %1").arg(i);
        w.number = int16_t(i);
        w.lon = float(-10 - 20 * i);
        w.lat = float(10 + i);
    }
}

class FrameCalcTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        routeCalc().reset();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        tripUndo().clear();
        routeCalc().reset();
        calcRunning = 0;
    }
    bool enabled(MDI1& f, const char* item) { return f.action(QString::fromLatin1(item))->isEnabled(); }
    frmberech* calcWindow(MDI1& f) { return qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech"))); }
    // Starts a run from the menu with its settings accepted and lets it step
    // until it pauses or ends; null when there is no calculation window.
    frmberech* startRunFromTheMenu(MDI1& f)
    {
        // The dialog shows the first waypoint's stock; the user enters the
        // stock the run starts with.
        answerNextModal<frmBerechnOpt>([](frmBerechnOpt& d) {
            d.txtBsb[0]->setText(singleToLocaleText(calcSettings.fuelStock));
            d.cmdBerechnen->click();
        });
        f.runMenuItem(QStringLiteral("mnuBerechStart"));
        frmberech* calc = calcWindow(f);
        if (!calc)
            return nullptr;
        calc->startCalculation();
        runEventsWhile([calc] { return calc->stepping(); });
        return calc;
    }
    // Resumes a run that waits at its stock limit and lets it run to its end.
    static void resumeRunToItsEnd(frmberech* calc)
    {
        calcSettings.stopAtLimit = 0;
        calc->startCalculation();
        runEventsWhile([calc] { return calc->runActive(); });
    }
};

}  // namespace

TEST_F(FrameCalcTest, DistancesRatesAndNoonPositionsRunFromTheMenu)
{
    MDI1& f = start();
    makeTrip(3);
    script().clear();
    f.runMenuItem(QStringLiteral("mnuBerechDist"));
    EXPECT_GT(tripWaypoints[3].cumDist, tripWaypoints[2].cumDist);
    EXPECT_GT(tripWaypoints[2].cumDist, 0.0f);
    EXPECT_TRUE(script().calls().empty());

    // Specific consumptions: the ship comes first (a cancel stops there);
    // the menu item and the dispatcher's code run the same command.
    auto asked = answerNextModal<frmShipS>([](frmShipS& d) { QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton); });
    f.runMenuItem(QStringLiteral("mnuBerechFuelC"));
    EXPECT_TRUE(*asked);
    script().clear();
    asked = answerNextModal<frmShipS>([](frmShipS& d) { QTest::mouseClick(d.cmdOk, Qt::LeftButton); });
    f.taskCom(CalcSpecificConsumption, 0);
    EXPECT_TRUE(*asked);
    // Without a start speed it says so.
    ASSERT_FALSE(script().calls().empty());
    EXPECT_EQ(script().calls().back().prompt, resText(1448));

    // Noon positions need a timetable that fits the trip.
    script().clear();
    f.runMenuItem(QStringLiteral("mnuBerechGetMP"));
    ASSERT_FALSE(script().calls().empty());
    EXPECT_FALSE(script().calls()[0].prompt.startsWith(notYetAvailableText(QString())));
    EXPECT_EQ(tripHeader.count, 3);
}

// Noon positions go in through the waypoint clipboard, which the command
// lends and gives back: the trip manager's clipboard panel counts the two
// waypoints the user copied again afterwards, not the one record the
// insertions used (it read 1 while the clipboard held 2).
TEST_F(FrameCalcTest, NoonPositionsLeaveTheClipboardPanelCountingWhatTheClipboardHolds)
{
    MDI1& f = start();
    std::vector<QString> settings(42);
    settings[size_t(DefTxtEntry::NoonPositionName)] = QStringLiteral("Mittag");
    writeDefTxtFile(homeFile("files/DefTxt.fil"), settings);
    makeTrip(3);   // legs of about 1200 sm
    tripWaypoints[1].kind = DestinationPoint;
    tripWaypoints[3].kind = DestinationPoint;
    tripWaypoints[1].speed = 10;
    const double dist = getDistance(tripWaypoints[1].lon, tripWaypoints[1].lat, tripWaypoints[2].lon,
                                    tripWaypoints[2].lat) +
                        getDistance(tripWaypoints[2].lon, tripWaypoints[2].lat, tripWaypoints[3].lon,
                                    tripWaypoints[3].lat);
    timetableHeader = DocumentHeader{};
    timetableHeader.count = 2;
    timetableHeader.filePath = QStringLiteral("/trips/CALC.FPL");
    timetableLegs.assign(3, ScheduleLeg{});
    ScheduleLeg& leg = timetableLegs[1];
    leg.depYear = 2026, leg.depMonth = 1, leg.depDay = 1, leg.depHour = 8;
    leg.arrYear = 2026, leg.arrMonth = 1, leg.arrDay = 5, leg.arrHour = 12;   // 100 hours: four noons
    leg.calculated = -1;
    leg.meanSpeed = float(dist / 100);
    timetableLegs[2].legDist = float(dist);
    timetableLegs[2].calculated = -1;
    emit changeNotifier().tripReset();
    frmTrpM* tm = openTripManager(f, TripGridRole::MainTrip);
    ASSERT_NE(tm, nullptr);
    tripWaypoints[1].selected = tripWaypoints[2].selected = true;
    f.runMenuItem(QStringLiteral("mnuBearbCopy"));
    ASSERT_EQ(wpClipboardUBound, 1);
    ASSERT_EQ(tm->statusPanels()->panelText(5), QStringLiteral("2"));

    script().clear();
    f.runMenuItem(QStringLiteral("mnuBerechGetMP"));
    EXPECT_TRUE(script().calls().empty());
    int noon = 0;
    for (int i = 1; i <= tripHeader.count; ++i)
        noon += tripWaypoints[size_t(i)].kind == NoonPosition;
    ASSERT_EQ(noon, 4);
    ASSERT_EQ(tm->model()->rowCount(), 7);
    QApplication::processEvents();
    EXPECT_EQ(wpClipboardUBound, 1);
    EXPECT_EQ(wpClipboard[0].name, QStringLiteral("WP 1"));
    EXPECT_EQ(wpClipboard[1].name, QStringLiteral("WP 2"));
    EXPECT_EQ(tm->statusPanels()->panelText(5), QStringLiteral("2"));
}

TEST_F(FrameCalcTest, MenuStatesWhenItOpens)
{
    MDI1& f = start();
    struct Case {
        int count;
        int16_t running;
        int16_t trackValid;
        bool start, resume, reset, warnings;
    } cases[] = {
        {-1, 0, 0, false, false, true, false},
        {0, 0, 0, false, false, true, true},
        {1, 0, 0, false, false, true, true},
        {5, 0, 0, true, false, true, true},
        {5, 0, -1, true, true, true, true},
        // A run on (waiting, with Pause greyed): it goes on with its own
        // Fortfahren, not from the settings of a continued run.
        {5, -1, -1, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count * 10 + c.running);
        if (c.count < 0) {
            tripHeader = DocumentHeader{};
            tripWaypoints.assign(1, TripWaypoint{});
        } else {
            makeTrip(c.count);
        }
        calcRunning = c.running;
        calcTrackValid = c.trackValid;
        f.commands.run(Command::PrepareCalcMenu);
        EXPECT_EQ(enabled(f, "mnuBerechStart"), c.start);
        EXPECT_EQ(enabled(f, "mnuBerechDist"), c.start);
        EXPECT_EQ(enabled(f, "mnuBerechFuelC"), c.start);
        EXPECT_EQ(enabled(f, "mnuBerechWeiter"), c.resume);
        EXPECT_EQ(enabled(f, "mnuKartNeu"), c.reset);
        EXPECT_EQ(enabled(f, "mnuBerechResetWarnP"), c.warnings);
    }
    calcRunning = 0;
    calcTrackValid = 0;
}

TEST_F(FrameCalcTest, StartAndContinueGoThroughTheSettings)
{
    MDI1& f = start();
    makeTrip(6);
    calcSettings.fromWp = 1;
    calcSettings.toWp = 6;
    calcSettings.forward = -1;
    calcSettings.distStep = 10;
    QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmberech"));
    ASSERT_NE(sw, nullptr);
    frmberech* calc = calcWindow(f);
    ASSERT_NE(calc, nullptr);

    // Cancelled settings: nothing shown, no continue marker left.
    auto asked = answerNextModal<frmBerechnOpt>([](frmBerechnOpt& d) { d.cmdAbbrechen->click(); });
    calcMarkers().lastLegStart = 4;
    f.runMenuItem(QStringLiteral("mnuBerechWeiter"));
    EXPECT_TRUE(*asked);
    EXPECT_EQ(calcMarkers().continueAt, 0);
    EXPECT_FALSE(actionCancelled);
    EXPECT_FALSE(sw->isVisible());

    asked = answerNextModal<frmBerechnOpt>([](frmBerechnOpt& d) { d.cmdBerechnen->click(); });
    f.runMenuItem(QStringLiteral("mnuBerechStart"));
    EXPECT_TRUE(*asked);
    EXPECT_TRUE(sw->isVisible());
    EXPECT_TRUE(f.action(QStringLiteral("mnuViewBerstat"))->isChecked());
    EXPECT_TRUE(calc->cmdStart()->isEnabled());
    EXPECT_TRUE(calc->windowTitle().startsWith(QStringLiteral("CALC.DAT (1-6)")));

    // A run, then closing the frame while it steps.
    calcSettings.distStep = 0.001f;
    calc->startCalculation();
    ASSERT_TRUE(calc->runActive());
    QApplication::processEvents();
    f.commands.run(Command::PrepareCalcMenu);
    EXPECT_FALSE(enabled(f, "mnuBerechStart"));
    EXPECT_FALSE(enabled(f, "mnuBerechWeiter"));   // Pause is enabled: a run steps
    frame.reset();
    EXPECT_EQ(calcRunning, 0);
    EXPECT_FALSE(routeCalc().running());
}

TEST_F(FrameCalcTest, ResettingWarningPointsRemovesThemAndHidesTheMarkers)
{
    MDI1& f = start();
    makeTrip(12);
    tripWaypoints[5].kind = WarningPoint;
    tripWaypoints[8].kind = DeadPoint;
    calcSettings.fromWp = 3;
    calcSettings.toWp = 12;
    f.runMenuItem(QStringLiteral("mnuBerechResetWarnP"));
    EXPECT_EQ(tripHeader.count, 10);
    EXPECT_EQ(calcSettings.fromWp, 3);
    EXPECT_EQ(calcSettings.toWp, 10);
    for (int i = 1; i <= tripHeader.count; ++i)
        EXPECT_LT(tripWaypoints[size_t(i)].kind, WarningPoint);
    // The frame's code 60 removes them without a redraw and clears its flag.
    tripWaypoints[4].kind = WarningPoint;
    f.taskCom(ResetWarningPoints, 0);
    EXPECT_EQ(tripHeader.count, 9);
    EXPECT_FALSE(f.tags.warningPointsWithoutRedraw);
}

// The run's row in the trip manager is light blue and goes back to its own
// colours when the run ends; a warning point the run inserts is brought into
// sight when the grid is not following the run, with the user's selection
// and clipboard as they were.
TEST_F(FrameCalcTest, TheRunMarksItsRowAndShowsTheWarningPointItInserts)
{
    MDI1& f = start();
    f.resize(1200, 700);
    crvtest::makeNamedTrip(tripHeader, tripWaypoints, 80, homeFile("CALC.DAT"));   // legs of about 67 sm
    frmTrpM* tm = openTripManager(f, TripGridRole::MainTrip);
    ASSERT_NE(tm, nullptr);
    tm->setCurrentCell(1, 1);
    QApplication::processEvents();
    calcSettings.fromWp = 1;
    calcSettings.toWp = 80;
    calcSettings.forward = -1;
    calcSettings.distStep = 1;
    calcSettings.fuelCalc = -1;
    calcSettings.writeBack = -1;
    calcSettings.specCons = 0.03f;
    calcSettings.fuelStock = 230;   // the warning at 130 t / 0.03 = 4333 sm, on leg 65
    calcSettings.stockLimit = 100;
    calcSettings.limitMonitoring = -1;
    calcSettings.stopAtLimit = -1;
    calcSettings.scrollTripManager = 0;
    selectionCount = 2;
    selection[1] = 2;
    selection[2] = 70;
    wpClipboard.assign(1, TripWaypoint{});
    wpClipboard[0].name = QStringLiteral("kept");
    wpClipboardUBound = 0;
    // The run pauses itself after inserting the warning point.
    frmberech* calc = startRunFromTheMenu(f);
    ASSERT_NE(calc, nullptr);
    ASSERT_TRUE(calc->runActive());
    ASSERT_EQ(tripHeader.count, 81);
    int warning = 0;
    for (int i = 1; i <= tripHeader.count; ++i)
        if (tripWaypoints[size_t(i)].kind == WarningPoint)
            warning = i;
    EXPECT_GE(warning, 60);
    EXPECT_LE(warning, 70);
    QApplication::processEvents();
    QTableView* g = tm->grid();
    const int y = g->rowViewportPosition(warning - 1);
    EXPECT_GE(y, 0);
    EXPECT_LE(y + g->rowHeight(warning - 1), g->viewport()->height());
    EXPECT_EQ(selectionCount, 2);
    EXPECT_EQ(selection[1], 2);
    EXPECT_EQ(selection[2], 71);   // after the new point: the same waypoint
    EXPECT_EQ(wpClipboardUBound, 0);
    EXPECT_EQ(wpClipboard[0].name, QStringLiteral("kept"));

    const int row = calc->markedRow();
    EXPECT_GT(row, 50);
    EXPECT_EQ(tm->model()->runRow(), row);
    const QModelIndex cell = tm->model()->index(row - 1, 2);
    EXPECT_EQ(tm->model()->data(cell, Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 255));
    EXPECT_EQ(tm->model()->data(cell, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_NE(tm->model()->data(cell, TripGridModel::UnmarkedBackgroundRole).value<QColor>(), QColor(192, 192, 255));

    // Resumed to its end: the row takes its own colours again.
    resumeRunToItsEnd(calc);
    EXPECT_FALSE(calc->runActive());
    EXPECT_EQ(tm->model()->runRow(), 0);
    EXPECT_NE(tm->model()->data(tm->model()->index(row - 1, 2), Qt::BackgroundRole).value<QColor>(),
              QColor(192, 192, 255));
}

// Two runs that each stop at the stock limit: the second one's settings
// reset the trip (as they come ticked), which takes the first run's warning
// point out without an undo entry. Undo then steps back through the second
// run alone; it used to go on and put the first run's warning row back
// beside the second one's (81 rows came back as 82, the warning row twice).
TEST_F(FrameCalcTest, UndoAfterASecondRunNeverPutsTheFirstRunsWarningPointBack)
{
    MDI1& f = start();
    crvtest::makeNamedTrip(tripHeader, tripWaypoints, 80, homeFile("CALC.DAT"));   // legs of about 67 sm
    calcSettings.fromWp = 1;
    calcSettings.toWp = 80;
    calcSettings.forward = -1;
    calcSettings.distStep = 1;
    calcSettings.fuelCalc = -1;
    calcSettings.writeBack = -1;
    calcSettings.specCons = 0.03f;
    calcSettings.stockLimit = 100;
    calcSettings.limitMonitoring = -1;
    const auto warningRows = [] {
        int n = 0;
        for (int i = 1; i <= tripHeader.count; ++i)
            n += tripWaypoints[size_t(i)].kind == WarningPoint;
        return n;
    };
    for (const float stock : {230.0f, 240.0f}) {
        SCOPED_TRACE(stock);
        calcSettings.fuelStock = stock;
        calcSettings.stopAtLimit = -1;
        frmberech* calc = startRunFromTheMenu(f);
        ASSERT_NE(calc, nullptr);
        ASSERT_TRUE(calc->runActive());
        resumeRunToItsEnd(calc);
        ASSERT_EQ(tripHeader.count, 81);
        ASSERT_EQ(warningRows(), 1);
    }
    // Undo as often as it is offered.
    activate(f, QStringLiteral("main"));
    for (int step = 1; f.action(QStringLiteral("mnuBearbRück"))->isEnabled() && step <= 30; ++step) {
        f.runMenuItem(QStringLiteral("mnuBearbRück"));
        SCOPED_TRACE(step);
        ASSERT_LE(tripHeader.count, 81);
        ASSERT_LE(warningRows(), 1);
    }
    EXPECT_FALSE(f.action(QStringLiteral("mnuBearbRück"))->isEnabled());
    EXPECT_EQ(tripHeader.count, 80);
    EXPECT_EQ(warningRows(), 0);
}

// In the frame the settings dialog's consumption box of a continued run shows
// the rate that applies at the continue waypoint: its own result, else the
// nearest one before it in the run's direction.
TEST_F(FrameCalcTest, TheContinuedRunsConsumptionBoxShowsTheRateInForce)
{
    start();
    makeTrip(6);
    calcSettings.forward = -1;
    calcSettings.specCons = 0.5f;
    calcSettings.preferFromTrip = 0;
    routeCalc().legResults.assign(7, CalcLegResult{});
    routeCalc().legResults[2].specCons = 0.04f;
    routeCalc().legResults[4].specCons = 0.07f;
    for (const auto& [at, rate] : {std::pair{4, 0.07f}, {5, 0.07f}, {3, 0.04f}}) {
        SCOPED_TRACE(at);
        calcMarkers().continueAt = int16_t(at);
        frmBerechnOpt d;
        EXPECT_EQ(d.txtBrennstoffV->text(), singleToLocaleText(rate));
    }
}

// A run that fails goes to the error report (operation "Berechnen", the
// trip's path); the window waits at the calculation settings' place after its load.
TEST_F(FrameCalcTest, AFailedRunIsReportedAndTheWindowTakesItsStoredPlace)
{
    MDI1& f = start();
    f.resize(1200, 800);
    QApplication::processEvents();
    makeTrip(3);
    ASSERT_TRUE(routeCalc().hooks.errorReport);
    crvtest::script().push(1);
    routeCalc().hooks.errorReport(QStringLiteral("kaputt"));
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_TRUE(crvtest::script().calls()[0].prompt.contains(QStringLiteral("kaputt")));

    frmberech* calc = calcWindow(f);
    QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmberech"));
    ASSERT_TRUE(calc && sw);
    calcSettings.windowLeft = 1500;   // 100 pixels
    calcSettings.windowTop = 750;
    installCalcWindow(f, *calc);
    EXPECT_EQ(sw->pos(), QPoint(100, 50));
    // Far outside or no number: inside the frame.
    calcSettings.windowLeft = 1e30f;
    calcSettings.windowTop = std::numeric_limits<float>::quiet_NaN();
    installCalcWindow(f, *calc);
    const QSize area = f.mdiArea()->viewport()->size();
    EXPECT_LE(sw->geometry().right(), area.width());
    EXPECT_EQ(sw->y(), 0);
}

// Pictures of the frame with the map, the small map and the calculation
// window (CRV_SHOT_DIR), for a person to look at: mid-run with the stock on
// yellow, and after a run across the date line.
TEST_F(FrameCalcTest, ScreenshotOfARunAcrossTheDateLine)
{
    const char* dir = getenv("CRV_SHOT_DIR");
    if (!dir)
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    MDI1& f = start();
    f.resize(1400, 900);
    makeTrip(3);
    tripWaypoints[1].lon = -150;   // west-positive: 150 E
    tripWaypoints[1].lat = 35;
    tripWaypoints[2].lon = 170;    // 170 W, across the date line
    tripWaypoints[2].lat = 45;
    tripWaypoints[3].lon = 125;
    tripWaypoints[3].lat = 40;
    emit changeNotifier().tripReset();
    // The legs and the computed track shown, as the View menu's items say.
    for (const char* item : {"mnuViewBerWay", "mnuViewWay", "mnuViewNet"})
        f.action(QString::fromLatin1(item))->setChecked(true);
    f.commands.run(Command::DrawBaseMap);
    for (const char* w : {"main", "litmap"})
        if (QMdiSubWindow* sw = f.subWindowOf(QString::fromLatin1(w)))
            sw->show();
    calcSettings.fromWp = 1;
    calcSettings.toWp = 3;
    calcSettings.forward = -1;
    calcSettings.distStep = 0.2f;
    calcSettings.fuelCalc = -1;
    calcSettings.fuelStock = 200;
    calcSettings.stockLimit = 100;   // the warning at 3333 sm, on the second leg
    calcSettings.limitMonitoring = -1;
    calcSettings.stopAtLimit = -1;   // the run inserts the warning point and waits there
    calcSettings.specCons = 0.03f;
    calcSettings.targetBlinker = -1;
    calcSettings.moveChart = -1;
    frmberech* calc = startRunFromTheMenu(f);
    ASSERT_NE(calc, nullptr);
    EXPECT_TRUE(calc->runActive());
    EXPECT_EQ(routeCalc().figures().stockState, StockState::Warning);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    f.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/calc_window_mid_run_warning.png"));
    resumeRunToItsEnd(calc);
    // The map over the date line.
    if (main* map = programObjectAs<main>(WindowName::map))
        map->getZentrus(-175, 40);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    f.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/calc_window_in_frame.png"));
}
