// Helpers of the route calculation tests: trips built from positions, the
// settings of a run, running the engine to its end, and the oracle, an
// independent geodesic library on the program's sphere.
#pragma once

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "routecalc/calc_markers.h"
#include "routecalc/route_engine.h"
#include "trip/trip_undo.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace rctest {

// The program's sphere: 111.19878382220553 km per degree.
inline const GeographicLib::Geodesic& oracle()
{
    static const GeographicLib::Geodesic g(6371221.0, 0.0);
    return g;
}

// Oracle distance in sm between two west-positive positions.
inline double oracleSm(crv::GeoPoint a, crv::GeoPoint b)
{
    double s12 = 0;
    oracle().Inverse(a.lat, -double(a.lon), b.lat, -double(b.lon), s12);
    return s12 / 1852.0;
}

// The point `sm` sea miles from a along the great circle to b.
inline crv::GeoPoint oracleAlong(crv::GeoPoint a, crv::GeoPoint b, double sm)
{
    double s12, azi1, azi2;
    oracle().Inverse(a.lat, -double(a.lon), b.lat, -double(b.lon), s12, azi1, azi2);
    double lat, lon;
    oracle().Direct(a.lat, -double(a.lon), azi1, sm * 1852.0, lat, lon);
    return {float(-lon), float(lat)};
}

// Cut to `perUnit` parts, as the run stores figures.
inline double cut(double v, double perUnit) { return std::floor(v * perUnit) / perUnit; }

// A current trip through the given positions (west-positive), named P1..Pn.
inline void makeTrip(const std::vector<crv::GeoPoint>& pts)
{
    crv::tripWaypoints.assign(pts.size() + 1, crv::TripWaypoint{});
    for (size_t i = 0; i < pts.size(); ++i) {
        crv::TripWaypoint& w = crv::tripWaypoints[i + 1];
        w.lon = pts[i].lon;
        w.lat = pts[i].lat;
        w.name = QStringLiteral("P%1").arg(i + 1);
        w.number = int16_t(i + 1);
    }
    crv::tripHeader = crv::DocumentHeader{};
    crv::tripHeader.count = int16_t(pts.size());
    crv::tripHeader.filePath = QStringLiteral("/tmp/route.dat");
}

// The worked trip: along a meridian, two ordinary legs, one across the
// date line and one back south-east.
inline std::vector<crv::GeoPoint> workedTrip()
{
    return {{10, 0}, {10, 10}, {60, 30}, {179, 40}, {-179, 42}, {-150, 20}};
}

// Settings of a whole-trip run with fuel accounting and write-back.
inline void standardSettings(int count, bool forward = true)
{
    crv::calcSettings = crv::CalcSettings{};
    crv::calcSettings.distStep = 0.5f;
    crv::calcSettings.forward = forward ? -1 : 0;
    crv::calcSettings.fromWp = 1;
    crv::calcSettings.toWp = int16_t(count);
    crv::calcSettings.fuelCalc = -1;
    crv::calcSettings.writeBack = -1;
    crv::calcSettings.specCons = 0.05f;
    crv::calcSettings.fuelStock = 3000;
    crv::calcSettings.stockLimit = 300;
    crv::unitSettings.distUnit = QStringLiteral("sm");
    crv::unitSettings.fuelUnit = QStringLiteral("t");
    crv::unitSettings.speedUnit = QStringLiteral("kn");
    crv::unitSettings.density = 0.9f;
}

// Runs the engine until the run is over; a pause is resumed at once (up to
// `resumes` times). The last slice's result.
inline crv::CalcSliceResult runToEnd(int resumes = 100)
{
    crv::RouteCalcEngine& e = crv::routeCalc();
    for (int guard = 0; guard < 100000; ++guard) {
        const crv::CalcSliceResult r = e.runSteps(1 << 20);
        if (r == crv::CalcSliceResult::Paused) {
            if (resumes-- <= 0)
                return r;
            e.resume();
            continue;
        }
        if (r != crv::CalcSliceResult::Stepping)
            return r;
    }
    return crv::CalcSliceResult::Stepping;
}

class CalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::routeCalc().reset();
        crv::calcMarkers() = {};
        crv::tripUndo().clear();
        crv::languageOffset = 0;
        crv::calcTrack.clear();
        crv::calcTrackCount = 0;
    }
    void TearDown() override
    {
        crv::routeCalc().reset();
        crv::calcMarkers() = {};
        crv::tripUndo().clear();
    }
};

}  // namespace rctest
