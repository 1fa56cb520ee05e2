// A timetable the real-input tests open through the Fahrplan menu: ports
// "Hafen 1" ... "Hafen n" from 1 March 2007 12:00, a leg of 36 hours from
// each port at 15 kn and 12 hours in the next, with its fuel part when asked.
#pragma once

#include "realinput_fixture.h"

#include "core/geo/great_circle.h"
#include "core/interaction.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/vb_dates.h"
#include "fuel/fuel_computation.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/frmFpM.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <cstdlib>
#include <functional>

namespace crvtest {

inline void addSampleFuelPart(crv::TimetableFileContent& c);

inline crv::TimetableFileContent sampleTimetable(int ports, bool withFuel = false)
{
    using namespace crv;
    TimetableFileContent c;
    c.header.count = int16_t(ports);
    c.header.title = QStringLiteral("Sommer");
    c.legs.assign(size_t(ports + 1), ScheduleLeg{});
    double t = dateSerial(2007, 3, 1) + timeSerial(12, 0, 0);
    for (int i = 1; i <= ports; ++i) {
        ScheduleLeg& l = c.legs[size_t(i)];
        l.portName = QStringLiteral("Hafen %1").arg(i);
        l.timeShift = 1;
        l.calculated = -1;
        if (i > 1)
            l.legDist = l.seaDist = float(300 + 10 * i);
        if (i == ports)
            break;
        setLegDeparture(l, t);
        setLegArrival(l, t + 1.5);
        l.meanSpeed = l.tripSpeed = l.seaSpeed = 15.f;
        l.sailHours = 36;
        t += 2;
    }
    if (withFuel)
        addSampleFuelPart(c);
    return c;
}

// The fuel part of a timetable's legs, computed as the program computes it
// for the sample's ship, generator and boiler.
inline void addSampleFuelPart(crv::TimetableFileContent& c)
{
    using namespace crv;
    const int ports = c.header.count;
    FuelCalculationInput in;
    in.legs = c.legs;
    in.count = ports;
    in.ship.maxPower = 20000;
    in.ship.maxSpeed = 20;
    in.ship.sfc = 200;
    in.ship.cylOilFeed = 1;
    in.generator.power = 400;
    in.generator.seaPower = 300;
    in.generator.efficiency = 0.9f;
    in.generator.specificConsumption = 200e-6f;
    in.boiler.fuelRate = 0.5f;
    in.cells.assign(size_t(ports + 1), ReeferCells{});
    c.hasFuelPart = true;
    c.fuelRows = computeFuelRows(in);
    c.fuelHeader.count = int16_t(ports);
    c.generatorOptions = in.generator;
    c.boilerOptions = in.boiler;
    c.ship = in.ship;
}

// The tests that open a timetable in the running program, the sample of
// five ports among them: Fahrplan > Fahrplan öffnen chosen with the
// pointer, its file dialog answered with the file written into the user's
// folder.
class SampleTimetableTest : public RealInputTest {
protected:
    // The timetable written into the user's folder under the name; its path.
    QString writeTimetableFile(const QString& name, const crv::TimetableFileContent& c)
    {
        const QString path = userFile(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(crv::formatTimetableFile(c));
        return path;
    }

    // The sample timetable of five ports written into the user's folder;
    // its path.
    QString writeSampleTimetable(bool withFuel)
    {
        return writeTimetableFile(QStringLiteral("SOMMER.FPL"), sampleTimetable(5, withFuel));
    }

    crv::frmFpM& openTimetableFile(const QString& name, const crv::TimetableFileContent& c)
    {
        const QString path = writeTimetableFile(name, c);
        static_cast<crv::ScriptedInteraction&>(crv::userInteraction()).push(path);
        chooseMenuItem(QStringLiteral("mnuFpOpen"));
        // Read from the file (another one may have stood open before).
        crv::frmFpM* w = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            return (w = crv::programObjectAs<crv::frmFpM>(QStringLiteral("frmFpM"))) && w->isVisible()
                && crv::timetableHeader.filePath == path && !QApplication::activeModalWidget();
        }));
        if (!w)
            std::abort();
        letRun(200);
        return *w;
    }
    // Three ports of the Baltic and a timetable of the same legs, with its
    // fuel part: the fuel calculation takes the timetable as fitting. The
    // frame stands in the tests' usual size, or maximised as the program
    // starts.
    void startWithFittingTimetable(bool maximised = false)
    {
        const std::vector<TripPoint> ports = {{"Kiel", -10.15f, 54.33f, crv::DestinationPoint},
                                              {"Gedser", -11.93f, 54.57f, crv::DestinationPoint},
                                              {"Sassnitz", -13.64f, 54.51f, crv::DestinationPoint}};
        const QString trip = userFile(QStringLiteral("OSTSEE.DAT"));
        writeTrip(trip, ports);
        crv::TimetableFileContent c = sampleTimetable(3, true);
        for (size_t i = 1; i < ports.size(); ++i)
            c.legs[i + 1].legDist = c.legs[i + 1].seaDist =
                crv::getDistance(ports[i - 1].lon, ports[i - 1].lat, ports[i].lon, ports[i].lat);
        const QString timetable = writeTimetableFile(QStringLiteral("OSTSEE.FPL"), c);
        if (maximised)
            startMaximised(trip);
        else
            startOnScreen(trip);
        static_cast<crv::ScriptedInteraction&>(crv::userInteraction()).push(timetable);
        chooseMenuItem(QStringLiteral("mnuFpOpen"));
        ASSERT_TRUE(waitUntil([] {
            auto* w = crv::programObjectAs<crv::frmFpM>(QStringLiteral("frmFpM"));
            return w && w->isVisible();
        }));
        letRun(100);
    }

    // The main trip manager shown and in front of the other windows.
    void tripManagerInFront()
    {
        crv::frmTrpM* tm = showMainTripManager();
        ASSERT_NE(tm, nullptr);
        frame->mdiArea()->setActiveSubWindow(frame->subWindowOf(crv::frmTrpM::windowName(crv::TripGridRole::MainTrip)));
        ASSERT_TRUE(waitUntil([this] {
            return frame->activeDocumentName() == crv::frmTrpM::windowName(crv::TripGridRole::MainTrip);
        }));
    }

    // The fuel calculation opened from the Berechnen menu and left again
    // once its reefer grid shows: what `judge` found on its dialog, and
    // whether the grid was shown.
    QStringList judgedFuelCalculation(const std::function<QStringList(QWidget*)>& judge, bool& looked)
    {
        QStringList faults;
        looked = false;
        crvtest::whenModal([](QWidget* w) { return qobject_cast<crv::frmFuelcOpt*>(w) != nullptr; },
                           [&](QWidget* w) {
                               auto* grid = w->findChild<QTableView*>(QStringLiteral("mRC"));
                               if (grid && waitUntil([grid] { return grid->isVisible(); })) {
                                   looked = true;
                                   faults = judge(w);
                               }
                               static_cast<QDialog*>(w)->reject();
                           });
        chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
        EXPECT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
        return faults;
    }

    crv::frmFpM& openSampleTimetable(bool withFuel)
    {
        return openTimetableFile(QStringLiteral("SOMMER.FPL"), sampleTimetable(5, withFuel));
    }
};

}  // namespace crvtest
