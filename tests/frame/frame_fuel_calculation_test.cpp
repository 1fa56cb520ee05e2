// The fuel calculation from the calculation menu: the options dialog over a
// timetable that fits the trip, Calculate writing the rates into the trip's
// ports and opening the fuel window, and Cancel leaving everything closed.
#include "frame_fixture.h"

#include "core/geo/great_circle.h"
#include "core/settings_state.h"
#include "frame/ui/fuel_window_wiring.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace crv;
using crvtest::FrameTest;

namespace {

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

void pressInFuelDialog(bool calculate)
{
    QTimer::singleShot(0, [calculate] {
        auto* d = qobject_cast<frmFuelcOpt*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(calculate ? d->cmdBerechnen : d->cmdAbbrechen, Qt::LeftButton);
    });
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
