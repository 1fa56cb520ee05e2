// A route calculation over a voyage of six ports from Piraeus through the
// Suez Canal and the Red Sea to Jebel Ali, prepared as a user prepares it,
// and the oracle of its legs: the great-circle distances of an independent
// geodesic library on the program's sphere. The run can be taken to the
// warning point it puts between Djibouti and Salalah, where it waits.
#pragma once

#include "calc_run_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "tripmanager/ui/frmTrpM.h"

#include <GeographicLib/Geodesic.hpp>
#include <QString>
#include <cstddef>
#include <vector>

namespace crvtest {

class CalcVoyageFixture : public CalcRunFixture {
protected:
    // The voyage's ports (longitude west positive).
    static const std::vector<TripPoint>& voyage()
    {
        static const std::vector<TripPoint> ports = {
            {"Piraeus", -23.62f, 37.94f, crv::DestinationPoint},  {"Suez", -32.55f, 29.93f, crv::DestinationPoint},
            {"Jeddah", -39.15f, 21.48f, crv::DestinationPoint},   {"Djibouti", -43.14f, 11.60f, crv::DestinationPoint},
            {"Salalah", -54.00f, 16.94f, crv::DestinationPoint},  {"Jebel Ali", -55.03f, 25.01f, crv::DestinationPoint},
        };
        return ports;
    }

    // The great-circle distance in sm on the program's sphere.
    static double oracleSm(const TripPoint& a, const TripPoint& b)
    {
        static const GeographicLib::Geodesic sphere(6371221.0, 0.0);
        double s12 = 0;
        sphere.Inverse(a.lat, -double(a.lon), b.lat, -double(b.lon), s12);
        return s12 / 1852.0;
    }

    // The cumulative distance of each port from Piraeus (index 0 = Piraeus).
    static std::vector<double> oracleCumulative()
    {
        std::vector<double> cum(1, 0.0);
        for (size_t i = 1; i < voyage().size(); ++i)
            cum.push_back(cum.back() + oracleSm(voyage()[i - 1], voyage()[i]));
        return cum;
    }

    // The voyage written into a trip file and the program started on it.
    void startOnVoyage()
    {
        const QString path = userFile(QStringLiteral("SUEZ.DAT"));
        writeTrip(path, voyage());
        startOnScreen(path);
    }

    // The run started with its button; returns once it waits at the
    // warning point it put between Djibouti and Salalah. `perSm`: the
    // trip's distance unit in sea miles' terms (1.852 for km).
    crv::frmberech& runToTheWarningPoint(double perSm = 1.0)
    {
        const std::vector<double> cum = oracleCumulative();
        // 700 of 1000 t used half way from Djibouti to Salalah.
        const double at = (cum[3] + cum[4]) / 2 * perSm;
        const QString rate = QString::number(700 / at, 'f', 6);
        crv::frmberech& calc = prepareRun([rate](crv::frmBerechnOpt& d) {
            typeFuelLimit(d, QStringLiteral("1000"), QStringLiteral("300"), rate, QStringLiteral("1"));
        });
        press(calc.cmdStart());
        EXPECT_TRUE(waitUntil([&calc] { return calc.runActive() && !calc.stepping(); }, 60000));
        EXPECT_EQ(crv::tripHeader.count, 7) << "the warning point went in";
        EXPECT_EQ(crv::tripWaypoints[5].kind, crv::WarningPoint) << "between Djibouti and Salalah";
        return calc;
    }

    // Every port's distance from Piraeus as the run wrote it, against the
    // oracle's sums (in km with a `perSm` of 1.852).
    static void expectEveryLegRight(double perSm = 1.0)
    {
        const std::vector<double> cum = oracleCumulative();
        ASSERT_EQ(crv::tripHeader.count, int(voyage().size()));
        for (size_t i = 0; i < voyage().size(); ++i) {
            const crv::TripWaypoint& w = crv::tripWaypoints[i + 1];
            SCOPED_TRACE(voyage()[i].name);
            EXPECT_EQ(w.name.toStdString(), voyage()[i].name);
            EXPECT_NEAR(w.cumDist, cum[i] * perSm, 0.15 * perSm) << "its distance from Piraeus";
        }
    }

    static std::vector<QString> rowNames()
    {
        std::vector<QString> names;
        for (int i = 1; i <= crv::tripHeader.count; ++i)
            names.push_back(crv::tripWaypoints[size_t(i)].name);
        return names;
    }
};

}  // namespace crvtest
