// Noon positions: where they go against the oracle, the first noon of a
// departure before and at 12:00, existing positions, the speed checks, a
// timetable that cannot be walked, the waypoint limit, and the user's
// selection and clipboard kept.
#include "core/geo/great_circle.h"
#include "core/waypoint_limit.h"
#include "routecalc/calc_commands.h"
#include "routecalc_support.h"
#include "testsupport.h"

using namespace crv;
using namespace rctest;

namespace {

class NoonTest : public CalcTest {
protected:
    // Two ports on a meridian with `between` sea waypoints spread between
    // them, 4 degrees (about 240 sm) apart; one leg departing at `depHour`:
    // `depMinute` and sailing `hours` at the speed that covers the distance.
    std::vector<ScheduleLeg> setUp(int between, int depHour, int depMinute, int hours)
    {
        std::vector<GeoPoint> pts;
        for (int i = 0; i <= between + 1; ++i)
            pts.push_back({0, float(4.0 * i / (between + 1))});
        makeTrip(pts);
        const int n = tripHeader.count;
        tripWaypoints[1].kind = DestinationPoint;
        tripWaypoints[size_t(n)].kind = DestinationPoint;
        tripWaypoints[1].speed = 10;
        double dist = 0;
        for (int i = 1; i < n; ++i)
            dist += getDistance(tripWaypoints[i].lon, tripWaypoints[i].lat, tripWaypoints[i + 1].lon,
                                tripWaypoints[i + 1].lat);
        total = dist;
        timetableHeader.count = 2;
        std::vector<ScheduleLeg> legs(3);
        ScheduleLeg& l = legs[1];
        l.depYear = 2026;
        l.depMonth = 1;
        l.depDay = 1;
        l.depHour = int16_t(depHour);
        l.depMinute = int16_t(depMinute);
        const int arrMinutes = depHour * 60 + depMinute + hours * 60;
        l.arrYear = 2026;
        l.arrMonth = 1;
        l.arrDay = int16_t(1 + arrMinutes / 1440);
        l.arrHour = int16_t(arrMinutes % 1440 / 60);
        l.arrMinute = int16_t(arrMinutes % 60);
        l.calculated = -1;
        l.meanSpeed = float(dist / hours);
        legs[2].legDist = float(dist);
        legs[2].calculated = -1;
        return legs;
    }
    std::vector<int> noonIndices() const
    {
        std::vector<int> v;
        for (int i = 1; i <= tripHeader.count; ++i)
            if (tripWaypoints[size_t(i)].kind == NoonPosition)
                v.push_back(i);
        return v;
    }
    double total = 0;
};

}  // namespace

TEST_F(NoonTest, PositionsWhereTheShipStandsAtNoon)
{
    struct Case {
        const char* name;
        int depHour, depMinute, hours;
        std::vector<double> atHours;   // hours after departure
    } cases[] = {
        {"departing 11:30, 36 hours", 11, 30, 36, {0.5, 24.5}},
        {"departing at 12:00: first noon a day later", 12, 0, 36, {24}},
        {"arriving at 12:00: none at the arrival", 12, 0, 24, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::vector<ScheduleLeg> legs = setUp(1, c.depHour, c.depMinute, c.hours);
        const double speed = legs[1].meanSpeed;
        selection[1] = 2;
        selection[2] = 3;
        selectionCount = 2;
        wpClipboard.assign(3, TripWaypoint{});
        wpClipboard[2].name = QStringLiteral("mine");
        wpClipboard[2].speed = 33;
        wpClipboardUBound = 2;
        ASSERT_TRUE(calcNoonPositions(legs));
        const std::vector<int> noon = noonIndices();
        ASSERT_EQ(noon.size(), c.atHours.size());
        for (size_t k = 0; k < noon.size(); ++k) {
            const TripWaypoint& w = tripWaypoints[size_t(noon[k])];
            // On the meridian, as far north as the ship sailed.
            const double sm = oracleSm({0, 0}, {w.lon, w.lat});
            EXPECT_NEAR(sm, c.atHours[k] * speed, 0.01) << k;
            EXPECT_NEAR(w.lon, 0, 1e-4);
            EXPECT_EQ(w.speed, 0);           // nothing taken from the clipboard
            EXPECT_EQ(w.rateDist, 1);
            EXPECT_EQ(w.timeShift, QStringLiteral("      "));
            EXPECT_TRUE(w.name.endsWith(k == 0 && c.depHour < 12 ? QStringLiteral("01.01.2026")
                                                                 : QStringLiteral("02.01.2026")))
                << w.name.toStdString();
        }
        // One undo entry for all of them, and the user's state put back.
        EXPECT_EQ(tripUndo().undoStack().count(), 1);
        EXPECT_EQ(tripUndo().undoStack().top().aktion, int(UndoAction::Paste));
        EXPECT_EQ(tripUndo().undoStack().top().lines.size(), noon.size());
        EXPECT_EQ(selectionCount, 2);
        EXPECT_EQ(selection[2], 3);
        EXPECT_EQ(wpClipboardUBound, 2);
        EXPECT_EQ(wpClipboard.size(), 3u);
        EXPECT_EQ(wpClipboard[2].name, QStringLiteral("mine"));
        TearDown();
    }
}

TEST_F(NoonTest, ExistingPositionsAreAskedAbout)
{
    std::vector<ScheduleLeg> legs = setUp(1, 11, 30, 36);
    ASSERT_TRUE(calcNoonPositions(legs));
    ASSERT_EQ(noonIndices().size(), 2u);
    const std::vector<TripWaypoint> before = tripWaypoints;
    crvtest::script().push(1);   // Cancel
    EXPECT_FALSE(calcNoonPositions(legs));
    EXPECT_EQ(tripWaypoints, before);
    crvtest::script().push(0);   // "Löschen": removed and computed anew
    EXPECT_TRUE(calcNoonPositions(legs));
    EXPECT_EQ(noonIndices().size(), 2u);
    EXPECT_EQ(tripHeader.count, 5);
}

TEST_F(NoonTest, NothingToWalk)
{
    struct Case {
        const char* name;
        float firstSpeed, meanSpeed;
        bool arrivalFirst;
        bool ok;
    } cases[] = {
        {"no start speed: the message", 0, -1, false, false},
        {"mean speed 0: no position, no hang", 10, 0, false, true},
        {"mean speed no number", 10, std::nanf(""), false, true},
        {"arrival before departure", 10, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<ScheduleLeg> legs = setUp(1, 11, 30, 36);
        tripWaypoints[1].speed = c.firstSpeed;
        if (c.meanSpeed >= 0 || std::isnan(c.meanSpeed))
            legs[1].meanSpeed = c.meanSpeed;
        if (c.arrivalFirst)
            std::swap(legs[1].depDay, legs[1].arrDay);
        crvtest::script().clear();
        EXPECT_EQ(calcNoonPositions(legs), c.ok);
        EXPECT_TRUE(noonIndices().empty());
        EXPECT_EQ(tripHeader.count, 3);
        EXPECT_EQ(crvtest::script().calls().size(), c.ok ? 0u : 1u);
        TearDown();
    }
}

TEST_F(NoonTest, TheWaypointLimitStopsTheWalk)
{
    std::vector<ScheduleLeg> legs = setUp(maxTripWaypoints - 3, 11, 30, 36);
    ASSERT_EQ(tripHeader.count, maxTripWaypoints - 1);
    ASSERT_TRUE(calcNoonPositions(legs));
    EXPECT_EQ(tripHeader.count, maxTripWaypoints);
    EXPECT_EQ(noonIndices().size(), 1u);
    int limitMessages = 0;
    for (const auto& call : crvtest::script().calls())
        limitMessages += call.title == resText(1500);
    EXPECT_EQ(limitMessages, 1);
    EXPECT_EQ(tripUndo().undoStack().top().lines.size(), 1u);
}

// On a river part the walk goes at the waypoints' own speed, which the trip
// holds in its unit: 18.52 km/h is walked as 10 kn, as 10 kn is, also when
// the trip's fuel unit is one that cannot be converted.
TEST_F(NoonTest, RiverPartsWalkTheTripsSpeedInKnots)
{
    struct Case {
        const char* unit;
        float speed;
        const char* fuelUnit;
        float density;
    } const cases[] = {
        {"kn", 10, "t", 0.95f},          {"km/h", 18.52f, "t", 0.95f}, {"KM/H", 18.52f, "m3", 0.95f},
        {"km/h", 18.52f, "gal", 0.95f}, {"km/h", 18.52f, "m3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2, density %3").arg(c.unit, c.fuelUnit).arg(c.density).toStdString());
        SetUp();
        // A port, a fairway waypoint, a port: the first segment is river.
        std::vector<ScheduleLeg> legs = setUp(1, 11, 30, 20);
        tripWaypoints[2].kind = FairwayWaypoint;
        tripWaypoints[1].speed = c.speed;
        tripHeader.speedUnit = QString::fromLatin1(c.unit);
        tripHeader.fuelUnit = QString::fromLatin1(c.fuelUnit);
        tripHeader.density = c.density;
        legs[1].riverSpeed = 10;
        legs[1].meanSpeed = 12;
        const UnitSettings shown = unitSettings;
        ASSERT_TRUE(calcNoonPositions(legs));
        const std::vector<int> noon = noonIndices();
        ASSERT_EQ(noon.size(), 1u);
        const TripWaypoint& w = tripWaypoints[size_t(noon[0])];
        // Half an hour after the departure at 11:30, at 10 kn.
        EXPECT_NEAR(oracleSm({0, 0}, {w.lon, w.lat}), 5, 0.01);
        EXPECT_EQ(unitSettings, shown);   // the factors as they were
        TearDown();
    }
}
