// The fuel window and the timetable window after the fuel calculation as the
// user runs it: the header's columns lie where the body's columns lie (same
// left edge, same width, at every scroll position) and every text is whole
// at the default widths, in German and in English, after a first
// calculation, one over the open window scrolled to its end, a trip to the
// chart view and back, and one with the timetable's last column current.
#include "frame_fixture.h"
#include "grid_text_fit.h"

#include "core/geo/great_circle.h"
#include "core/settings_state.h"
#include "frame/frame_task.h"
#include "frame/ui/fuel_window_wiring.h"
#include "frame/ui/timetable_window_wiring.h"
#include "fuel/ui/frmFuelC.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/timetable_windows.h"
#include "timetable/ui/frmFpM.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace crv;
using crvtest::FrameTest;

namespace {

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

// The calculation from the calculation menu, answered with Calculate.
void runFuelCalculation(MDI1& f)
{
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmFuelcOpt*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->cmdBerechnen, Qt::LeftButton);
    });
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
