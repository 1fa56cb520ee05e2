// The command sweep's states around a route calculation: the long trip it
// runs on, a run started and paused with the calculation window's own
// buttons, and which pairs such a state runs.
#pragma once

#include "calc_run_fixture.h"
#include "command_sweep.h"

#include "core/module1.h"
#include "frame/ui/MDI1.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"

#include <QPushButton>
#include <functional>
#include <vector>

namespace crvtest {

class CalcStateSweep : public SweepStates {
protected:
    // The North Sea trip and its view, the oceans after it.
    void startWithLongTrip()
    {
        std::vector<TripPoint> points = northSea();
        for (int i = 0; i < 144; ++i)
            points.push_back({i % 2 ? "Ost" : "West", i % 2 ? -80.f : 80.f, 10.f});
        const QString path = userFile(QStringLiteral("LANG.DAT"));
        crv::MapView view;
        view.scale = 6000;
        view.offsetX = -5500;
        view.offsetY = -808;
        writeTrip(path, points, QString(), QStringLiteral("Lang"), QString(), view);
        startOnScreen(path);
        ASSERT_EQ(crv::tripHeader.count, int(points.size()));
    }

    // Berechnen > Start with the pointer, its settings set by `settings`
    // and answered with "Berechnen"; the run started with Start.
    crv::frmberech& startRun(const std::function<void(crv::frmBerechnOpt&)>& settings)
    {
        crv::frmberech* calc = &bringUpCalculationWindow(settings);
        CalcRunFixture::press(calc->cmdStart());
        EXPECT_TRUE(waitUntil([calc] { return calc->runActive(); }));
        return *calc;
    }

    // A run that steps a ten-thousandth of a mile at a time.
    crv::frmberech& startFineRun()
    {
        return startRun([](crv::frmBerechnOpt& d) { typeOver(d.txtDistSchr, QStringLiteral("0.0001")); });
    }

    // The run paused by its Pause button.
    void pause(crv::frmberech& calc)
    {
        CalcRunFixture::press(calc.cmdPause());
        ASSERT_TRUE(waitUntil([&calc] { return !calc.stepping() && calc.runActive(); }));
    }

    // The commands that replace or close the trip (they end a run).
    static bool replacesTheTrip(const QString& command)
    {
        return command == QLatin1String("mnufileNew") || command == QLatin1String("mnufileClose")
            || command.startsWith(QLatin1String("mnuFileLastF(")) || command == QLatin1String("mnuFileOpenConTrip")
            || command == QLatin1String("button 2");
    }

    State calcState(const QString& name, Calc calc, bool running)
    {
        State st = mapState();
        st.name = name;
        st.calc = calc;
        st.runs = [this, running](const QString& surface, const QString& command) {
            const QString menu = menuOf(command);
            if (surface == QLatin1String("key") || replacesTheTrip(command) || command.startsWith(QLatin1String("mnuBearbDelDefI(")))
                return false;
            if (surface == QLatin1String("popup"))
                return running;
            const bool ownMenus = menu == QLatin1String("mnuBerech") || menu == QLatin1String("mnuKart")
                || (running ? menu == QLatin1String("mnuBearb") || menu == QLatin1String("mnuFile")
                            : menu == QLatin1String("mnuView"));
            if (surface == QLatin1String("menu") || surface == QLatin1String("typed"))
                return ownMenus;
            return true;
        };
        return st;
    }
};

}  // namespace crvtest
