// The distance circle: its points checked against GeographicLib, and the
// command with its three centres, the radius question and its refusals.
#include "core/distance_circle.h"
#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/strings.h"
#include "testsupport.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace crv;
using Kind = ScriptedInteraction::Kind;

namespace {

// Flattening 0 makes the library's ellipsoid a sphere. Only angles are taken from it, so its
// radius in metres has no influence on the results.
const GeographicLib::Geodesic& oracleSphere()
{
    static const GeographicLib::Geodesic g(6371000, 0);
    return g;
}

// Arc (degrees) and initial course (degrees, clockwise from north) from a to b.
void oracle(GeoPoint a, GeoPoint b, double& arc, double& course)
{
    // The course on arrival; the library call demands a place for it, but the tests have no use
    // for it.
    double azi2 = 0;
    // GeoPoint counts longitude positive to the west (10 E is -10) and the library positive to the
    // east, hence the minus signs. The return value of Inverse() is the arc in degrees, not a
    // length.
    arc = oracleSphere().Inverse(a.lat, -a.lon, b.lat, -b.lon, course, azi2);
}

// Compares two courses across the jump at 180 degrees. The library may give -179.9999 where 180 is
// expected: the difference -359.9999 lies below -180, gains 360 and becomes 0.0001.
double courseDifference(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return std::fabs(d);
}

}  // namespace

TEST(DistanceCircle, EveryPointLiesAtTheRadius)
{
    // checkCourse is off for the two polar centres, which are checked for distance only: at a pole
    // itself each direction leads to the same compass point, so a course from there has no fixed
    // meaning.
    struct Case { const char* name; GeoPoint centre; double radius; bool checkCourse; };
    const Case cases[] = {
        {"54 N 10 E", {-10, 54}, 100, true},
        {"origin", {0, 0}, 600, true},
        {"zero meridian", {0, -35}, 250, true},
        {"date line", {180, -30}, 3000, true},
        {"west", {120, 20}, 1500, true},
        {"south", {-60, -70}, 800, true},
        {"around the north pole", {30, 89}, 200, false},
        {"south pole", {0, -90}, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GeoPoint> pts = computeDistanceCircle(c.centre.lon, c.centre.lat, c.radius);
        ASSERT_EQ(pts.size(), 361u);
        // Point 360 repeats point 0 exactly, so the outline closes without a gap; the loop below
        // therefore stops at 359.
        EXPECT_EQ(pts[360], pts[0]);
        // Radius in miles to an arc in degrees: 100 miles give about 1.6655. The tolerance below
        // is relative to it, about 0.00017 degrees for that circle and 0.005 for the one with 3000
        // miles.
        const double rho = c.radius / circleEarthRadiusSm * 180 / M_PI;
        for (int i = 0; i < 360; ++i) {
            double arc = 0, course = 0;
            oracle(c.centre, pts[static_cast<size_t>(i)], arc, course);
            ASSERT_NEAR(arc, rho, 1e-4 * rho) << "point " << i;
            // Point 0 due west, 90 due north, 180 due east, 270 due south.
            if (c.checkCourse) {
                ASSERT_LT(courseDifference(course, i - 90), 1e-3) << "point " << i;
            }
            // The range is open at -180 and closed at 180, so a point on the date line has just
            // one valid longitude.
            EXPECT_GT(pts[static_cast<size_t>(i)].lon, -180.0f);
            EXPECT_LE(pts[static_cast<size_t>(i)].lon, 180.0f);
        }
    }
}

TEST(DistanceCircle, HundredMilesAreAbout1Point665Degrees)
{
    const std::vector<GeoPoint> pts = computeDistanceCircle(-10, 54, 100);
    // Points 90 and 270 lie due north and due south, so the whole arc appears as a difference in
    // latitude and the longitude stays that of the centre.
    EXPECT_NEAR(pts[90].lon, -10.0f, 1e-5);
    EXPECT_NEAR(pts[90].lat - 54.0f, 1.6655, 5e-4);
    EXPECT_NEAR(pts[270].lat - 54.0f, -1.6655, 5e-4);
    // The program's own distance agrees.
    for (int i : {0, 45, 90, 200, 359})
        EXPECT_NEAR(getDistance(-10, 54, pts[i].lon, pts[i].lat), 100.0f, 0.01f) << i;
}

TEST(DistanceCircle, AroundAPoleTheLongitudesRunThroughAllValues)
{
    // The centre is 1 degree from the pole and the radius about 3.3 degrees, so the circle
    // encloses the pole and has to pass through all longitudes.
    const std::vector<GeoPoint> pts = computeDistanceCircle(30, 89, 200);
    // The limits start reversed, so the first point replaces both.
    float lo = 180, hi = -180;
    for (const GeoPoint& p : pts) {
        lo = std::min(lo, p.lon);
        hi = std::max(hi, p.lon);
    }
    EXPECT_LT(lo, -175.0f);
    EXPECT_GT(hi, 175.0f);
}

TEST(DistanceCircle, RadiusZeroRepeatsTheCentre)
{
    for (const GeoPoint& p : computeDistanceCircle(-10, 54, 0)) {
        // The comparison also fails on NaN, so a radius of zero must not end in an undefined
        // direction.
        EXPECT_FLOAT_EQ(p.lon, -10.0f);
        EXPECT_FLOAT_EQ(p.lat, 54.0f);
    }
}

namespace {

// Makes `p` the current waypoint of the given trip. Waypoints are numbered from 1: with a count of
// 2 the vector has three entries and entry 0 is a filler. The selection is shared by both trips,
// so the command's centre kind alone decides which list is read.
void setCurrentWaypoint(DocumentHeader& header, std::vector<TripWaypoint>& wps, GeoPoint p,
                        const QString& name)
{
    header.count = 2;
    wps.assign(3, TripWaypoint{});
    wps[2].lon = p.lon;
    wps[2].lat = p.lat;
    wps[2].name = name;
    selection[1] = 2;
    selectionCount = 1;
}

// As long as a real circle but with all its points alike, so a comparison shows whether a refused
// command has touched the stored points.
const std::vector<GeoPoint> oldCircle(361, GeoPoint{1, 2});

}  // namespace

TEST(DistanceCircle, AroundTheCurrentWaypoint)
{
    // The blanks around the name must be gone in the prompt below, where "Kiel" stands directly
    // between the line break and "ein".
    setCurrentWaypoint(tripHeader, tripWaypoints, {-10, 54}, QStringLiteral("  Kiel  "));
    crvtest::script().push(QStringLiteral("250"));
    ASSERT_TRUE(drawDistCircle(CircleAtTripWaypoint));
    ASSERT_EQ(distCirclePoints.size(), 361u);
    EXPECT_NEAR(getDistance(-10, 54, distCirclePoints[123].lon, distCirclePoints[123].lat), 250.0f, 0.02f);

    const auto& calls = crvtest::script().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Kind::Input);
    EXPECT_EQ(calls[0].title, QStringLiteral("Distanz - Radius"));
    EXPECT_EQ(calls[0].prompt, QStringLiteral("Geben Sie den Radius zum aktuellen Wegpunkt\nKiel ein.\nRadius (sm):"));
    EXPECT_EQ(selection[1], 2);
    EXPECT_EQ(selectionCount, 1);
}

TEST(DistanceCircle, AroundTheWaypointOfTheInsertedTrip)
{
    // Set before the command, because the prompt and the title are put together in the current
    // language when it asks.
    languageOffset = 3000;
    setCurrentWaypoint(insertTripHeader, insertTripWaypoints, {100, -20}, QStringLiteral("Callao"));
    crvtest::script().push(QStringLiteral("12,5"));  // either decimal separator
    ASSERT_TRUE(drawDistCircle(CircleAtInsertWaypoint));
    EXPECT_NEAR(getDistance(100, -20, distCirclePoints[0].lon, distCirclePoints[0].lat), 12.5f, 0.01f);
    EXPECT_EQ(crvtest::script().calls()[0].prompt,
              QStringLiteral("Enter the distance radius around the actual waypoint: \nCallao.\nRadius (sm):"));
    EXPECT_EQ(crvtest::script().calls()[0].title, QStringLiteral("Distance - Radius"));
}

TEST(DistanceCircle, AroundThePointer)
{
    crvtest::script().push(QStringLiteral("60"));
    ASSERT_TRUE(drawDistCircle(CircleAtPointer, {0, 0}));
    // One degree of arc is about 60.04 miles on this sphere. From a centre on the equator the
    // northern point's latitude is the arc itself, here about 0.9993 degrees.
    EXPECT_NEAR(distCirclePoints[90].lat, 60 / 60.0425, 1e-3);
    EXPECT_EQ(crvtest::script().calls()[0].prompt,
              QStringLiteral("Geben Sie den Radius zur aktuellen Position ein.\nRadius (sm):"));
}

TEST(DistanceCircle, WithoutACentreNothingIsAsked)
{
    distCirclePoints = oldCircle;
    // The pointer outside the globe.
    EXPECT_FALSE(drawDistCircle(CircleAtPointer, {noPointerPosition, 0}));
    // Without a position argument the pointer counts as being outside the globe.
    EXPECT_FALSE(drawDistCircle(CircleAtPointer));
    // An empty trip, no current waypoint, a current waypoint that is no longer there.
    EXPECT_FALSE(drawDistCircle(CircleAtTripWaypoint));
    setCurrentWaypoint(tripHeader, tripWaypoints, {1, 1}, "a");
    selectionCount = 0;
    EXPECT_FALSE(drawDistCircle(CircleAtTripWaypoint));
    selectionCount = 1;
    // The trip has two waypoints, so number 7 points past its end and must be refused before the
    // list is read.
    selection[1] = 7;
    EXPECT_FALSE(drawDistCircle(CircleAtTripWaypoint));
    // The inserted trip is empty although the trip is not.
    selection[1] = 2;
    EXPECT_FALSE(drawDistCircle(CircleAtInsertWaypoint));
    // A centre kind other than the three known ones is refused as well.
    EXPECT_FALSE(drawDistCircle(5));
    // No answers were queued and no calls recorded: each refusal comes before the radius question,
    // and the old circle is untouched.
    EXPECT_TRUE(crvtest::script().calls().empty());
    EXPECT_EQ(distCirclePoints, oldCircle);
}

TEST(DistanceCircle, CancelKeepsThePreviousCircle)
{
    distCirclePoints = oldCircle;
    crvtest::script().push(std::monostate{});
    EXPECT_FALSE(drawDistCircle(CircleAtPointer, {5, 5}));
    EXPECT_EQ(distCirclePoints, oldCircle);
}

TEST(DistanceCircle, InvalidRadiusIsRefused)
{
    distCirclePoints = oldCircle;
    auto& s = crvtest::script();
    // Answers alternate between the radius question and the message about a bad entry. Three bad
    // entries (no number, negative, above 10800) with a Retry each, then a valid one with blanks
    // around it: four questions and three messages make the seven calls.
    s.pushAll({QStringLiteral("abc"), static_cast<int>(MsgBoxResult::Retry),
               QStringLiteral("-5"), static_cast<int>(MsgBoxResult::Retry),
               QStringLiteral("10801"), static_cast<int>(MsgBoxResult::Retry),
               QStringLiteral(" 120 ")});
    ASSERT_TRUE(drawDistCircle(CircleAtPointer, {5, 5}));
    EXPECT_NEAR(getDistance(5, 5, distCirclePoints[10].lon, distCirclePoints[10].lat), 120.0f, 0.01f);
    const auto& calls = s.calls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[1].kind, Kind::MessageBox);
    EXPECT_EQ(calls[1].title, QStringLiteral("Eingabe"));
    EXPECT_EQ(calls[1].prompt, QStringLiteral("Die Eingabe ist außerhalb des\ngültigen Bereiches! (>0 / <10800)"));
    EXPECT_EQ(calls[1].style, MsgBox::RetryCancel | MsgBox::Exclamation);

    // Cancel in the message ends the command; the old circle stays.
    distCirclePoints = oldCircle;
    // Drops the recorded calls and any answer left over before the next run.
    s.clear();
    s.pushAll({QStringLiteral("-1"), static_cast<int>(MsgBoxResult::Cancel)});
    EXPECT_FALSE(drawDistCircle(CircleAtPointer, {5, 5}));
    EXPECT_EQ(distCirclePoints, oldCircle);
}

TEST(DistanceCircle, RadiusZeroIsAccepted)
{
    crvtest::script().push(QStringLiteral("0"));
    // Zero passes the range check, and the stored points then all lie on the centre.
    ASSERT_TRUE(drawDistCircle(CircleAtPointer, {-20, 30}));
    EXPECT_FLOAT_EQ(distCirclePoints[77].lat, 30.0f);
}

TEST(DistanceCircle, ThePluggedDialogGetsTheCentreAndGivesTheRadius)
{
    std::vector<TripWaypoint> shown;
    // Captured by reference below, so assigning a new value changes what the plugged dialog
    // answers next.
    std::optional<double> answer = 40;
    plugRadiusDialog([&](TripWaypoint& record) {
        shown.push_back(record);
        return answer;
    });
    setCurrentWaypoint(tripHeader, tripWaypoints, {-10, 54}, QStringLiteral("  Kiel  "));
    ASSERT_TRUE(drawDistCircle(CircleAtTripWaypoint));
    ASSERT_EQ(shown.size(), 1u);
    // The command fills the record before the dialog sees it: the centre goes into the position
    // and the question, without its radius line, into the name.
    EXPECT_EQ(shown[0].kind, -999);
    EXPECT_EQ(shown[0].speed, 100.0f);
    EXPECT_EQ(shown[0].lon, -10.0f);
    EXPECT_EQ(shown[0].lat, 54.0f);
    EXPECT_EQ(shown[0].name, QStringLiteral("Geben Sie den Radius zum aktuellen Wegpunkt\nKiel ein."));
    EXPECT_NEAR(getDistance(-10, 54, distCirclePoints[40].lon, distCirclePoints[40].lat), 40.0f, 0.02f);

    // A cancelled dialog, or a radius no circle takes, keeps the circle.
    const std::vector<GeoPoint> before = distCirclePoints;
    // An empty optional is the cancel. NaN needs its own case because it compares false with each
    // limit, so a check written as "too small or too large" would let it through.
    for (std::optional<double> a : {std::optional<double>(), std::optional<double>(-1.0),
                                    std::optional<double>(std::nan(""))}) {
        answer = a;
        EXPECT_FALSE(drawDistCircle(CircleAtPointer, {5, 5}));
        EXPECT_EQ(distCirclePoints, before);
    }
    // With a dialog plugged in, neither the radius question nor a message for the refused values
    // goes through the script.
    EXPECT_TRUE(crvtest::script().calls().empty());
    // Unplugged again because the lambda refers to local variables of this test, which are gone
    // once it ends.
    plugRadiusDialog({});
}
