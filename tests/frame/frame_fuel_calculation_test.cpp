// The fuel calculation from the calculation menu: the options dialog over a
// timetable that fits the trip, Calculate writing the rates into the trip's
// ports and opening the fuel window, and Cancel leaving everything closed;
// the fuel and timetable windows' headers over their columns and their texts
// whole after it.
#include "frame_fixture.h"
#include "grid_text_fit.h"

#include "core/geo/great_circle.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/ui/fuel_window_wiring.h"
#include "frame/ui/timetable_window_wiring.h"
#include "fuel/ui/frmFuelC.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "testsupport.h"
#include "timetable/ui/frmFpM.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace crv;
using crvtest::FrameTest;

namespace {

// The ship, generator and units the calculation's voyages sail with.
void fuelShipAndUnits()
{
    currentShip.maxPower = 20000;
    currentShip.maxSpeed = 20;
    currentShip.sfc = 200;
    generatorOptions.seaPower = 300;
    generatorOptions.efficiency = 0.9f;
    generatorOptions.specificConsumption = 200e-6f;
    unitSettings.fuelUnit = QStringLiteral("t");
    unitSettings.distUnit = QStringLiteral("sm");
    unitSettings.speedUnit = QStringLiteral("kn");
}

// Three ports 4 degrees apart on the equator, their timetable calculated.
void fuelCalculationVoyage()
{
    tripHeader = DocumentHeader{};
    tripHeader.count = 3;
    tripWaypoints.assign(4, TripWaypoint{});
    timetableHeader = DocumentHeader{};
    timetableHeader.count = 3;
    timetableHeader.filePath = QStringLiteral("Nordland.fpl");
    timetableLegs.assign(4, ScheduleLeg{});
    for (int i = 1; i <= 3; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.kind = DestinationPoint;
        w.lon = float(4 * i);
        w.name = QStringLiteral("Port %1").arg(i);
        ScheduleLeg& l = timetableLegs[size_t(i)];
        l.portName = w.name;
        l.legDist = i > 1 ? getDistance(float(4 * (i - 1)), 0, float(4 * i), 0) : 0;
        if (i < 3) {
            l.depYear = 2024, l.depMonth = 5, l.depDay = int16_t(2 * i), l.depHour = 8;
            l.arrYear = 2024, l.arrMonth = 5, l.arrDay = int16_t(2 * i + 1), l.arrHour = 8;
            l.sailHours = 24;
            l.meanSpeed = 10;
            l.calculated = -1;
        }
    }
    fuelShipAndUnits();
}

void pressInFuelDialog(bool calculate)
{
    QTimer::singleShot(0, [calculate] {
        auto* d = qobject_cast<frmFuelcOpt*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(calculate ? d->cmdBerechnen : d->cmdAbbrechen, Qt::LeftButton);
    });
}

// A voyage of several legs with waits at every port, 5 degrees apart on the
// equator, its timetable calculated.
void severalLegVoyage()
{
    const QStringList ports = {QStringLiteral("Hamburg"),   QStringLiteral("Rotterdam"),
                               QStringLiteral("Lissabon"),  QStringLiteral("Port Said"),
                               QStringLiteral("Colombo"),   QStringLiteral("Singapur")};
    const int n = int(ports.size());
    tripHeader = DocumentHeader{};
    tripHeader.count = int16_t(n);
    tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
    timetableHeader = DocumentHeader{};
    timetableHeader.count = int16_t(n);
    timetableHeader.filePath = QStringLiteral("Hamburg-Singapur.fpl");
    timetableLegs.assign(size_t(n) + 1, ScheduleLeg{});
    for (int i = 1; i <= n; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.kind = DestinationPoint;
        w.lon = float(5 * i);
        w.name = ports[i - 1];
        ScheduleLeg& l = timetableLegs[size_t(i)];
        l.portName = w.name;
        l.legDist = i > 1 ? getDistance(float(5 * (i - 1)), 0, float(5 * i), 0) : 0;
        if (i < n) {
            l.depYear = 2026, l.depMonth = 1, l.depDay = int16_t(3 * i), l.depHour = 8;
            l.arrYear = 2026, l.arrMonth = 1, l.arrDay = int16_t(3 * i + 2), l.arrHour = 1, l.arrMinute = 45;
            l.depWait = 1.5f;
            l.arrWait = 2.25f;
            l.sailHours = 41.75f;
            l.meanSpeed = 12;
            l.calculated = -1;
        }
    }
    fuelShipAndUnits();
}

// The calculation from the calculation menu, answered with Calculate.
void runFuelCalculation(MDI1& f)
{
    pressInFuelDialog(true);
    f.runMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    QApplication::processEvents();
}

// What is wrong with a grid as shown: a header column that does not lie over
// its body column, a text its cell cuts.
QStringList headerFaults(const FlexGridView& view)
{
    QStringList faults;
    const FlexGrid& g = view.gridModel()->grid();
    const QTableView* top = view.frozenPart(0);
    const QTableView* corner = view.frozenPart(2);
    if (!top) {
        faults << QStringLiteral("no frozen header");
        return faults;
    }
    for (int c = 0; c < g.cols(); ++c) {
        if (view.isColumnHidden(c)) {
            if (!top->isColumnHidden(c))
                faults << QStringLiteral("column %1 hidden in the body, shown in the header").arg(c);
            continue;
        }
        // A fixed column's body is the frozen left part, its header the
        // corner; the others scroll under the frozen top rows.
        const bool fixed = c < g.fixedCols() && corner && view.frozenPart(1);
        const QTableView* header = fixed ? corner : top;
        const QTableView* body = fixed ? view.frozenPart(1) : &view;
        const int bodyX = body->columnViewportPosition(c) + (fixed ? body->x() : 0) + body->viewport()->x();
        const int headX = header->columnViewportPosition(c) + header->x() + header->viewport()->x();
        if (header->isColumnHidden(c) || headX != bodyX || header->columnWidth(c) != body->columnWidth(c))
            faults << QStringLiteral("column %1: header at %2 width %3, body at %4 width %5")
                          .arg(c)
                          .arg(headX)
                          .arg(header->isColumnHidden(c) ? 0 : header->columnWidth(c))
                          .arg(bodyX)
                          .arg(body->columnWidth(c));
    }
    // Every text whole, header and body.
    faults << crvtest::cutTextLines(crvtest::cutTexts(const_cast<FlexGridView&>(view), g));
    return faults;
}

// The faults at every position of the horizontal scroll bar, as the user
// drags it; the bar ends where it began.
QStringList faultsWhileScrolling(FlexGridView& view)
{
    QStringList faults = headerFaults(view);
    QScrollBar* bar = view.horizontalScrollBar();
    const int start = bar->value();
    for (int v = 0; v <= bar->maximum() && faults.isEmpty(); v += 23) {
        bar->setValue(v);
        QApplication::processEvents();
        faults << headerFaults(view);
        if (!faults.isEmpty())
            faults.prepend(QStringLiteral("scrolled to %1 of %2:").arg(v).arg(bar->maximum()));
    }
    bar->setValue(start);
    QApplication::processEvents();
    return faults;
}

}  // namespace

TEST_F(FrameTest, TheCalculationMenuComputesTheFuelAndOpensTheFuelWindow)
{
    MDI1& f = start();
    fuelCalculationVoyage();
    ASSERT_NE(f.action(QStringLiteral("mnuBerechBrennStCalc")), nullptr);
    ASSERT_TRUE(f.hasMenuHandler(QStringLiteral("mnuBerechBrennStCalc")));

    pressInFuelDialog(false);
    f.runMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    EXPECT_EQ(loadedFuelWindow(), nullptr);
    EXPECT_EQ(fuelTableHeader.count, -1);
    EXPECT_FALSE(actionCancelled);

    pressInFuelDialog(true);
    f.runMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    EXPECT_NE(loadedFuelWindow(), nullptr);
    EXPECT_EQ(fuelTableHeader.count, 3);
    EXPECT_GT(tripWaypoints[1].aeRate, 0.0f);
    EXPECT_TRUE(tripHeader.modified);
}

#include "core/twips.h"
#include "timetable/timetable_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

// The fuel window comes up at its own size, not squeezed to a few columns,
// and inside the frame: none of it lies below or beside the client area.
TEST_F(FrameTest, TheFuelWindowOpensWithinTheFrame)
{
    MDI1& f = start();
    f.setGeometry(QApplication::primaryScreen()->availableGeometry());
    f.showMaximized();
    QTest::qWait(200);
    fuelCalculationVoyage();
    timetableWindows().show();
    f.arrangeStandard();
    QApplication::processEvents();

    pressInFuelDialog(true);
    f.runMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    ASSERT_NE(loadedFuelWindow(), nullptr);
    QApplication::processEvents();
    QMdiSubWindow* fuel = f.subWindowOf(QStringLiteral("frmFuelC"));
    ASSERT_NE(fuel, nullptr);
    const QRect area = f.mdiArea()->viewport()->rect();
    EXPECT_GE(fuel->widget()->width(), twipsToPixels(7815) - 20);
    EXPECT_GE(fuel->widget()->height(), twipsToPixels(5490) - 40);
    EXPECT_TRUE(area.contains(fuel->geometry())) << fuel->geometry().x() << "," << fuel->geometry().y() << " "
                                                 << fuel->width() << "x" << fuel->height() << " in "
                                                 << area.width() << "x" << area.height();
}

// The fuel window and the timetable window after the fuel calculation as the
// user runs it: the header's columns lie where the body's columns lie (same
// left edge, same width, at every scroll position) and every text is whole
// at the default widths, in German and in English, after a first
// calculation, one over the open window scrolled to its end, a trip to the
// chart view and back, and one with the timetable's last column current.
TEST_F(FrameTest, HeadersLieOverTheirColumnsAndTextsAreWholeAfterTheFuelCalculation)
{
    MDI1& f = start();
    severalLegVoyage();
    timetableWindows().show();
    f.arrangeStandard();
    QApplication::processEvents();

    // Both grids' scroll bars dragged to their right end.
    const auto scrollRight = [] {
        for (FlexGridView* g : {loadedFuelWindow()->grid(), timetableWindow()->grid()})
            g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        QApplication::processEvents();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"first calculation", [&] { runFuelCalculation(f); }},
        {"second calculation over the open window", [&] { runFuelCalculation(f); }},
        {"scrolled to the right", [&] { scrollRight(); }},
        {"calculation over the scrolled window", [&] { runFuelCalculation(f); }},
        {"timetable's last column clicked, then a calculation", [&] {
             FlexGridView* g = timetableWindow()->grid();
             g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
             QApplication::processEvents();
             const int last = g->gridModel()->grid().cols() - 1;
             const QRect r = g->visualRect(g->gridModel()->index(3, last));
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
             QApplication::processEvents();
             runFuelCalculation(f);
         }},
        {"chart view and back",
         [&] {
             activate(f, QStringLiteral("frmFuelC"));
             f.runMenuItem(QStringLiteral("pkViewGraf"));
             QApplication::processEvents();
             f.runMenuItem(QStringLiteral("pkViewTab"));
             QApplication::processEvents();
         }},
    };
    for (int language : {0, 3000}) {
        languageOffset = language;
        f.taskCom(ApplyLanguage, 0);
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(s.what) + (language ? " (English)" : " (German)"));
            s.act();
            frmFuelC* fuel = loadedFuelWindow();
            ASSERT_NE(fuel, nullptr);
            ASSERT_EQ(fuel->gridView(), FuelView::Table);
            EXPECT_EQ(faultsWhileScrolling(*fuel->grid()).join(u'\n').toStdString(), "");
            ASSERT_NE(timetableWindow(), nullptr);
            EXPECT_EQ(faultsWhileScrolling(*timetableWindow()->grid()).join(u'\n').toStdString(), "");
        }
    }
    languageOffset = 0;
}

#include "core/interaction.h"
#include "core/scripted_interaction.h"
#include "core/vb_numbers.h"
#include "modal_answer.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "trip/trip_undo.h"
#include "tripmanager/trip_grid_column.h"

#include <QLineEdit>
#include <iterator>

namespace {

// Three ports on the equator with sea waypoints between them, one 13 nm
// after the middle port, and a timetable that fits: a day in each port,
// generators running in port.
void portsWithSeaWaypoints()
{
    struct Point {
        const char* name;
        float lon;
        bool port;
    };
    const Point points[] = {{"Tokio", 0, true},          {"Uraga", -1, false},     {"Yokohama", -2, true},
                            {"Kannon Saki", -2.2167f, false}, {"Shiono Misaki", -3, false}, {"Kobe", -4, true}};
    const int n = int(std::size(points));
    tripHeader = DocumentHeader{};
    tripHeader.count = int16_t(n);
    tripHeader.filePath = QStringLiteral("Japan.dat");
    tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
    for (int i = 1; i <= n; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.name = QString::fromUtf8(points[i - 1].name);
        w.number = int16_t(i);
        w.lon = points[i - 1].lon;
        w.kind = points[i - 1].port ? DestinationPoint : SeaWaypoint;
    }
    timetableHeader = DocumentHeader{};
    timetableHeader.count = 3;
    timetableHeader.filePath = QStringLiteral("Japan.fpl");
    timetableLegs.assign(4, ScheduleLeg{});
    const int portAt[] = {0, 1, 3, 6};
    for (int p = 1; p <= 3; ++p) {
        ScheduleLeg& l = timetableLegs[size_t(p)];
        l.portName = tripWaypoints[size_t(portAt[p])].name;
        if (p > 1) {
            for (int k = portAt[p - 1]; k < portAt[p]; ++k)
                l.legDist += getDistance(tripWaypoints[size_t(k)].lon, 0, tripWaypoints[size_t(k + 1)].lon, 0);
        }
        if (p < 3) {
            l.depYear = 2024, l.depMonth = 5, l.depDay = int16_t(2 * p), l.depHour = 8;
            l.arrYear = 2024, l.arrMonth = 5, l.arrDay = int16_t(2 * p + 1), l.arrHour = 8;
            l.sailHours = 24;
            l.meanSpeed = 10;
            l.calculated = -1;
        }
    }
    fuelShipAndUnits();
    generatorOptions.power = 500;   // in port: 500 kW / 0.9 x 200 g/kWh = 0.111 t/h
}

class FuelIntoTripTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        routeCalc().reset();
        tripUndo().clear();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        tripUndo().clear();
        routeCalc().reset();
        calcRunning = 0;
    }
    // A route calculation from the menu with the fuel figures written back,
    // 1000 t on board and 0.03 t per nm for the main engine, stepped to its
    // end (or to its first pause with `stopAfterAStep`). With a stock limit
    // it watches the stock and stops at the warning row it sets.
    void calculateRoute(MDI1& f, bool stopAfterAStep = false, float stockLimit = 0)
    {
        calcSettings.fromWp = 1;
        calcSettings.toWp = tripHeader.count;
        calcSettings.forward = -1;
        calcSettings.distStep = 5;
        calcSettings.fuelCalc = -1;
        calcSettings.writeBack = -1;
        calcSettings.preferFromTrip = 0;
        calcSettings.specCons = 0.03f;
        calcSettings.fuelStock = 1000;
        calcSettings.limitMonitoring = stockLimit > 0 ? -1 : 0;
        calcSettings.stockLimit = stockLimit;
        calcSettings.stopAtLimit = stockLimit > 0 ? -1 : 0;
        calcSettings.stopMode = stopAfterAStep ? -1 : 0;
        crvtest::answerNextModal<frmBerechnOpt>([](frmBerechnOpt& d) {
            d.txtBsb[0]->setText(singleToLocaleText(calcSettings.fuelStock));
            d.cmdBerechnen->click();
        });
        f.runMenuItem(QStringLiteral("mnuBerechStart"));
        auto* calc = qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech")));
        ASSERT_NE(calc, nullptr);
        calc->startCalculation();
        crvtest::runEventsWhile([calc] { return calc->stepping(); });
        ASSERT_EQ(calc->runActive(), stopAfterAStep);
    }
    // Where the trip manager's stock column shows more fuel on board at a
    // waypoint than when the ship left the one before (no bunker taken).
    static QStringList stockRisesAtSea()
    {
        QStringList rises;
        const int column = int(TripGridColumn::FuelStock);
        auto figure = [](const QString& line) { return line.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
        for (int i = 1; i < tripHeader.count; ++i) {
            const QStringList here = tripGridCellText(tripWaypoints[size_t(i)], i, column).split(QLatin1Char('\n'));
            const QString next = tripGridCellText(tripWaypoints[size_t(i + 1)], i + 1, column);
            if (figure(next) > figure(here.last()) && !next.trimmed().isEmpty())
                rises << QStringLiteral("%1 leaves with %2, %3 shows %4")
                             .arg(tripWaypoints[size_t(i)].name, here.last(), tripWaypoints[size_t(i + 1)].name, next);
        }
        return rises;
    }
    static bool told(int text)
    {
        for (const auto& call : crvtest::script().calls())
            if (call.prompt == resText(text))
                return true;
        return false;
    }
};

}  // namespace

// The fuel calculation's transfer into a trip whose route calculation had
// worked out the stock with the rates before it: the port fuel and the
// generator rates now taken over make that stock stale. It is reset as
// the trip's reset does and the user told so, rather than shown rising at
// sea (the ship left Yokohama with the port fuel taken off, and the next
// waypoint showed the stock of the run before). Undo brings the figures
// back; a new run works the stock out with the new rates, falling all the
// way.
TEST_F(FuelIntoTripTest, TheStockNeverRisesAtSeaAfterTheConsumptionIsTakenOver)
{
    MDI1& f = start();
    portsWithSeaWaypoints();
    calculateRoute(f);
    ASSERT_GT(tripWaypoints[6].fuelUsed, 0.0f);
    ASSERT_LT(tripWaypoints[6].fuelStock, 1000.0f);
    ASSERT_TRUE(stockRisesAtSea().isEmpty());
    const std::vector<TripWaypoint> calculated = tripWaypoints;
    const int undoEntries = tripUndo().undoStack().count();
    const int trackCount = calcTrackCount;
    ASSERT_GT(trackCount, 0);

    crvtest::script().clear();
    crvtest::script().push(int(MsgBoxResult::Ok));
    runFuelCalculation(f);
    ASSERT_NE(loadedFuelWindow(), nullptr);
    ASSERT_GT(tripWaypoints[3].portFuel, 1.0f);
    EXPECT_EQ(stockRisesAtSea().join(u'\n').toStdString(), "");
    EXPECT_TRUE(told(3937));
    for (int i = 2; i <= tripHeader.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tripWaypoints[size_t(i)].fuelStock, 0.0f);
        EXPECT_EQ(tripWaypoints[size_t(i)].fuelUsed, 0.0f);
    }
    // The route stepped and its distances depend on no fuel rate: they stay.
    EXPECT_EQ(calcTrackCount, trackCount);
    for (int i = 1; i <= tripHeader.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tripWaypoints[size_t(i)].cumDist, calculated[size_t(i)].cumDist);
        EXPECT_EQ(tripWaypoints[size_t(i)].portDist, calculated[size_t(i)].portDist);
    }
    EXPECT_TRUE(tripHeader.modified);

    // Undo takes the transfer back with the figures it reset: the trip's
    // undo, over the map (the fuel window that came up undoes its table).
    activate(f, QStringLiteral("main"));
    f.runMenuItem(QStringLiteral("mnuBearbRück"));
    EXPECT_EQ(tripUndo().undoStack().count(), undoEntries);
    for (int i = 1; i <= tripHeader.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tripWaypoints[size_t(i)].fuelStock, calculated[size_t(i)].fuelStock);
        EXPECT_EQ(tripWaypoints[size_t(i)].aeRate, calculated[size_t(i)].aeRate);
        EXPECT_EQ(tripWaypoints[size_t(i)].portFuel, calculated[size_t(i)].portFuel);
    }
    f.runMenuItem(QStringLiteral("mnuBearbWieder"));
    ASSERT_GT(tripWaypoints[3].portFuel, 1.0f);

    // A new run with the rates taken over: the stock falls all the way,
    // by the port fuel at Yokohama too.
    calculateRoute(f);
    EXPECT_EQ(stockRisesAtSea().join(u'\n').toStdString(), "");
    EXPECT_LT(tripWaypoints[4].fuelStock, calculated[4].fuelStock - tripWaypoints[3].portFuel + 0.01f);

    // The same consumption taken over again changes nothing the stock
    // depends on: the figures stay and nobody is told.
    const std::vector<TripWaypoint> again = tripWaypoints;
    crvtest::script().clear();
    runFuelCalculation(f);
    EXPECT_FALSE(told(3937));
    EXPECT_EQ(crvtest::script().unanswered(), 0);
    for (int i = 1; i <= tripHeader.count; ++i)
        EXPECT_EQ(tripWaypoints[size_t(i)].fuelStock, again[size_t(i)].fuelStock) << i;
}

// The transfer changes only the generator
// rates and the port fuel of the trip's rows. What those rates make stale
// goes, with the message that says so: the consumption, the stock and the
// warning rows the run set where the stock ran low (a trip of 44 rows came
// back with 42). The trip manager's Dist. and P-P Dist. columns depend on
// no fuel rate and stay as they were; they used to be emptied with the
// rest, as "Trip Zurücksetzen" empties them.
TEST_F(FuelIntoTripTest, TheDistancesStayWhenTheStaleFuelFiguresAreReset)
{
    MDI1& f = start();
    portsWithSeaWaypoints();
    calculateRoute(f);
    ASSERT_EQ(tripHeader.count, 6);
    // A warning row the run set on the leg from Kannon Saki to Shiono
    // Misaki, as the calculation inserts it: its position, stock and distance.
    TripWaypoint warning;
    warning.name = QStringLiteral("Warnpunkt");
    warning.kind = WarningPoint;
    warning.lon = -2.6f;
    warning.number = 5;
    warning.cumDist = (tripWaypoints[4].cumDist + tripWaypoints[5].cumDist) / 2;
    warning.fuelStock = (tripWaypoints[4].fuelStock + tripWaypoints[5].fuelStock) / 2;
    warning.fuelUsed = 1000 - warning.fuelStock;
    tripWaypoints.insert(tripWaypoints.begin() + 5, warning);
    tripHeader.count = 7;
    for (int i = 6; i <= 7; ++i)
        tripWaypoints[size_t(i)].number = int16_t(i);

    // The Dist. and P-P Dist. columns as the trip manager shows them, by
    // the waypoints' names.
    auto distances = [] {
        QStringList shown;
        for (int i = 1; i <= tripHeader.count; ++i) {
            const TripWaypoint& w = tripWaypoints[size_t(i)];
            if (w.kind == WarningPoint)
                continue;
            shown << QStringLiteral("%1: %2 | %3")
                         .arg(w.name, tripGridCellText(w, i, int(TripGridColumn::CumDist)).trimmed(),
                              tripGridCellText(w, i, int(TripGridColumn::PortDist)).trimmed());
        }
        return shown;
    };
    const QStringList before = distances();
    ASSERT_FALSE(tripGridCellText(tripWaypoints[7], 7, int(TripGridColumn::CumDist)).trimmed().isEmpty());
    ASSERT_FALSE(tripGridCellText(tripWaypoints[3], 3, int(TripGridColumn::PortDist)).trimmed().isEmpty());
    const int trackCount = calcTrackCount;

    crvtest::script().clear();
    crvtest::script().push(int(MsgBoxResult::Ok));
    runFuelCalculation(f);
    ASSERT_NE(loadedFuelWindow(), nullptr);
    ASSERT_GT(tripWaypoints[3].portFuel, 1.0f);
    EXPECT_TRUE(told(3937));
    // The stale figures went: the warning row, the consumption and the
    // stock (but for the waypoint the calculation starts from).
    EXPECT_EQ(tripHeader.count, 6);
    for (int i = 1; i <= tripHeader.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(tripWaypoints[size_t(i)].kind, WarningPoint);
        EXPECT_EQ(tripWaypoints[size_t(i)].fuelUsed, 0.0f);
        EXPECT_EQ(tripWaypoints[size_t(i)].meFuel, 0.0f);
        EXPECT_EQ(tripWaypoints[size_t(i)].aeFuel, 0.0f);
        if (i > 1) {
            EXPECT_EQ(tripWaypoints[size_t(i)].fuelStock, 0.0f);
        }
    }
    // The distances and the route stepped stay.
    EXPECT_EQ(distances().join(u'\n').toStdString(), before.join(u'\n').toStdString());
    EXPECT_EQ(calcTrackCount, trackCount);
}

// A route calculation that stops at its stock limit sets a warning row; the
// fuel calculation then takes a consumption over that makes its stock
// stale, and the reset takes the warning row out. The transfer is one undo
// step: undo brings the trip back as it was, the warning row and the stock
// included, and the run's own steps stay behind it. Taking the row out used
// to empty the history ("Rückgängig: nicht möglich").
TEST_F(FuelIntoTripTest, OneUndoBringsBackTheWarningRowTheTransferTookOut)
{
    MDI1& f = start();
    portsWithSeaWaypoints();
    calculateRoute(f, true, 995);   // paused after its first step
    auto* calc = qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech")));
    ASSERT_NE(calc, nullptr);
    // On to the warning row it sets after 5 t, where it waits; then to its end.
    calcSettings.stopMode = 0;
    for (const int16_t stopAtLimit : {int16_t(-1), int16_t(0)}) {
        calcSettings.stopAtLimit = stopAtLimit;
        if (calc->runActive()) {
            calc->startCalculation();
            crvtest::runEventsWhile([calc] { return calc->stepping(); });
        }
    }
    ASSERT_FALSE(calc->runActive());
    ASSERT_EQ(calcRunning, 0);
    ASSERT_EQ(tripHeader.count, 7);
    const auto warningRow = [] {
        for (int i = 1; i <= tripHeader.count; ++i)
            if (tripWaypoints[size_t(i)].kind == WarningPoint)
                return i;
        return 0;
    };
    ASSERT_GT(warningRow(), 0);
    const std::vector<TripWaypoint> calculated(tripWaypoints.begin(), tripWaypoints.begin() + 8);
    activate(f, QStringLiteral("main"));
    QAction* undo = f.toolbarButton(26);
    // The trip's history as the undo button and the stacks show it.
    const auto history = [undo, &warningRow] {
        return QStringLiteral("the undo button %1 (\"%2\"), %3 undo and %4 redo steps, %5 waypoints, the warning row %6")
            .arg(undo->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("greyed"), undo->toolTip())
            .arg(tripUndo().undoStack().count())
            .arg(tripUndo().redoStack().count())
            .arg(tripHeader.count)
            .arg(warningRow())
            .toStdString();
    };
    ASSERT_TRUE(undo->isEnabled()) << "after the run to its end, over the map, the run's steps are not undoable: " << history();
    const int stepsBefore = tripUndo().undoStack().count();

    crvtest::script().clear();
    crvtest::script().push(int(MsgBoxResult::Ok));
    runFuelCalculation(f);
    ASSERT_TRUE(told(3937));
    ASSERT_EQ(tripHeader.count, 6);
    ASSERT_EQ(warningRow(), 0);

    // Over the map the undo button offers the transfer, one step more.
    activate(f, QStringLiteral("main"));
    ASSERT_TRUE(undo->isEnabled()) << "after the transfer took the warning row out, over the map, it is not undoable: "
                                   << history();
    EXPECT_TRUE(undo->toolTip().contains(getUndoActionName(int(UndoAction::Calculation)))) << undo->toolTip().toStdString();
    EXPECT_EQ(tripUndo().undoStack().count(), stepsBefore + 1);
    undo->trigger();
    ASSERT_EQ(tripHeader.count, 7);
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        TripWaypoint now = tripWaypoints[size_t(i)];
        TripWaypoint then = calculated[size_t(i)];
        now.selected = then.selected = false;
        EXPECT_EQ(now, then);
    }
    // Redo takes the transfer again; undo it once more, and the run's own
    // steps follow it back to the trip the run started from.
    f.toolbarButton(27)->trigger();
    EXPECT_EQ(tripHeader.count, 6);
    EXPECT_EQ(warningRow(), 0);
    undo->trigger();
    EXPECT_EQ(tripHeader.count, 7);
    EXPECT_GT(warningRow(), 0);
    EXPECT_EQ(tripUndo().undoStack().count(), stepsBefore);
    int undone = 0;
    for (; undone < 10 && undo->isEnabled(); ++undone)
        undo->trigger();
    EXPECT_FALSE(undo->isEnabled()) << "after the transfer and " << undone
                                    << " more undos the run's steps should all be taken back: " << history();
    EXPECT_EQ(tripHeader.count, 6);
    EXPECT_EQ(warningRow(), 0);
    EXPECT_EQ(tripWaypoints[6].name, QStringLiteral("Kobe"));
    EXPECT_EQ(tripWaypoints[6].fuelStock, 0.0f);
}

// While a route calculation runs (here paused after a step) the rates stay
// as they are: the fuel table is made and shown, the trip and its figures
// are left alone, and the user is told why.
TEST_F(FuelIntoTripTest, NoConsumptionIsTakenOverUnderARunningRouteCalculation)
{
    MDI1& f = start();
    portsWithSeaWaypoints();
    calculateRoute(f, true);
    ASSERT_NE(calcRunning, 0);
    const std::vector<TripWaypoint> before = tripWaypoints;
    crvtest::script().clear();
    crvtest::script().push(int(MsgBoxResult::Ok));
    runFuelCalculation(f);
    EXPECT_TRUE(told(3938));
    EXPECT_NE(loadedFuelWindow(), nullptr);
    EXPECT_EQ(tripWaypoints, before);
    EXPECT_EQ(tripHeader.count, 6);

    // The run goes on to its end.
    auto* calc = qobject_cast<frmberech*>(f.childWindow(QStringLiteral("frmberech")));
    ASSERT_NE(calc, nullptr);
    calcSettings.stopMode = 0;
    calc->startCalculation();
    crvtest::runEventsWhile([calc] { return calc->runActive(); });
    EXPECT_EQ(calcRunning, 0);
}
