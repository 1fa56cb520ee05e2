// Several waypoints between two waypoints: the stretch and its division in
// the dialog, the new points against GeographicLib on the program's sphere,
// names, kinds, the fairway pass, the insertion, its undo and its refusals,
// and a seeded loop of random stretches.
#include "core/geo/great_circle.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/waypoint_clipboard.h"
#include "dialogs/points_between.h"
#include "dialogs/ui/frmMwpE.h"
#include "dialog_fixture.h"
#include "testsupport.h"
#include "trip/edit_undo.h"
#include "trip/trip_undo.h"

#include <GeographicLib/Geodesic.hpp>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

using namespace crv;

namespace {

// One waypoint of a test stretch in degrees. Longitudes count positive to the west, as the sign
// changes at the GeographicLib calls show, so a trip running east has falling values.
struct Spot {
    float lon;
    float lat;
    int16_t kind = SeaWaypoint;
};

// Builds a fresh viewed trip and resets the state that an insertion touches: undo history,
// selection and waypoint clipboard. Waypoints are named P1, P2 and so on, which lets tripNames
// show the order after an insertion.
void makeStretchTrip(const std::vector<Spot>& spots)
{
    tripHeader = DocumentHeader{};
    tripHeader.count = int16_t(spots.size());
    tripHeader.filePath = QStringLiteral("/tmp/stretch.dat");
    // Waypoints count from 1, so index 0 stays unused and two spare records follow the last one.
    tripWaypoints.assign(spots.size() + 3, TripWaypoint{});
    for (size_t i = 0; i < spots.size(); ++i) {
        TripWaypoint& w = tripWaypoints[i + 1];
        w.lon = spots[i].lon;
        w.lat = spots[i].lat;
        w.kind = spots[i].kind;
        w.number = int16_t(i + 1);
        w.name = QStringLiteral("P%1").arg(i + 1);
        w.speed = 10;
    }
    // The history must start empty, so that undoEdit takes back the insertion under test and a
    // refusal can be checked by an empty stack.
    tripUndo().clear();
    selection.fill(0);
    selection[1] = 1;
    selectionCount = 1;
    // A recognisable entry stands in for the user's own copy; the insertion tests check that it is
    // still there afterwards.
    wpClipboard = {TripWaypoint{}};
    wpClipboard[0].name = QStringLiteral("user's clipboard");
    wpClipboardUBound = 0;
    wpDragActive = 0;
}

// Sea miles of the program's sphere as metres on GeographicLib's sphere of
// 6371000 m: the same arc.
double smToOracleMetres(double sm)
{
    // Dividing by the sea miles per radian gives the angle, and the angle times the radius gives
    // metres. Comparing arcs this way keeps the two spheres' different radii out of the result.
    return sm / seaMilesPerRadian() * 6371000.0;
}

const GeographicLib::Geodesic& oracle()
{
    // A flattening of 0 makes the ellipsoid a sphere, so its geodesics are great circles like the
    // program's legs.
    static const GeographicLib::Geodesic g(6371000, 0);
    return g;
}

// The oracle's point at `sm` along the stretch's legs (east-positive inside).
std::pair<double, double> oraclePointAt(const std::vector<Spot>& spots, double sm)
{
    // Walks the legs and uses up the distance: with legs of 25.5 and 12.3, a distance of 30 leaves
    // 4.5 for the second leg.
    for (size_t i = 1; i < spots.size(); ++i) {
        double s12, azi1, azi2;
        // GeographicLib takes latitude first and longitude positive to the east, hence the swapped
        // order and the minus signs; the result is turned back in the same way.
        oracle().Inverse(spots[i - 1].lat, -spots[i - 1].lon, spots[i].lat, -spots[i].lon, s12, azi1, azi2);
        const double legSm = s12 / smToOracleMetres(1.0);
        // A distance equal to the leg's length goes on to the next leg with 0 left, which is the
        // same point on the sphere.
        if (sm < legSm) {
            double lat, lon;
            oracle().Direct(spots[i - 1].lat, -spots[i - 1].lon, azi1, smToOracleMetres(sm), lat, lon);
            return {-lon, lat};
        }
        sm -= legSm;
    }
    // A distance at or beyond the end of the stretch gives the last waypoint.
    return {spots.back().lon, spots.back().lat};
}

QString tripNames()
{
    QStringList names;
    for (int i = 1; i <= tripHeader.count; ++i)
        names << tripWaypoints[size_t(i)].name;
    return names.join(QLatin1Char(','));
}

// Distance in sea miles computed without the program's own great circle code, so an error there
// cannot hide itself in the comparison.
double smBetween(double lon1, double lat1, double lon2, double lat2)
{
    double s12;
    oracle().Inverse(lat1, -lon1, lat2, -lon2, s12);
    return s12 / smToOracleMetres(1.0);
}

}  // namespace

TEST(PointsBetweenDivision, TheBoxesRules)
{
    // By count: 100 sm by 3 steps gives 25; 98 is the largest count.
    EXPECT_EQ(divideByCount(3, 100.0f).step, 25);
    // A count of n points divides the stretch into n + 1 parts: 100 / (3 + 1) = 25.
    EXPECT_TRUE(divideByCount(3, 100.0f).ok);
    EXPECT_TRUE(divideByCount(98, 100.0f).ok);
    // 1000 sm would allow a step of 10, so it is the limit on the count that refuses here and not
    // a step that became too small.
    EXPECT_FALSE(divideByCount(99, 1000.0f).ok);
    EXPECT_FALSE(divideByCount(0, 100.0f).ok);
    // A step that comes out below 1 sm inserts nothing: OK stays off.
    EXPECT_EQ(divideByCount(3, 3.5f).step, 0);
    // 3.5 / 4 is 0.875, which is cut to 0.
    EXPECT_FALSE(divideByCount(3, 3.5f).ok);
    // By step: above 0, below the distance, fewer than 99 steps.
    EXPECT_TRUE(divideByStep(12, 12.9f).ok);
    // The step is compared with the exact distance: 13 is over 12.9, while 12 above is still below
    // it.
    EXPECT_FALSE(divideByStep(13, 12.9f).ok);
    EXPECT_FALSE(divideByStep(0, 12.9f).ok);
    EXPECT_FALSE(divideByStep(-5, 12.9f).ok);
    // 99.5 / 1 is not below 99 and is refused; a step of 2 gives 49.75 parts and passes.
    EXPECT_FALSE(divideByStep(1, 99.5f).ok);
    EXPECT_TRUE(divideByStep(2, 99.5f).ok);
    // The boxes read 16-bit integers only.
    for (const char* bad : {"", " ", "abc", "12a", "1.5", "40000", "-32769", "99999999999999999999"})
        EXPECT_FALSE(readDivisionBox(QString::fromUtf8(bad))) << bad;
    // Blanks around the number are accepted. Reading a box checks the 16-bit range alone, so
    // -32768 is read as a number and is turned down later by the division rules.
    EXPECT_EQ(readDivisionBox(QStringLiteral(" 32767 ")), 32767);
    EXPECT_EQ(readDivisionBox(QStringLiteral("-32768")), -32768);
}

using PointsBetweenDialog = crvtest::GermanDialogTest;

TEST_F(PointsBetweenDialog, TheStretchAndTheDivisionBoxes)
{
    // P1 port, P2..P4 sea, P5 port, P6 sea: 100 sm from P1 to P5 along the
    // equator.
    const float deg = float(100.0 / 4 / (seaMilesPerRadian() * 3.14159265358979 / 180.0));
    // The waypoints lie 25 sm apart. The ports at 1 and 5 bound the stretch, and P6 behind the
    // second port leaves a waypoint from which one can only go back.
    makeStretchTrip({{0, 0, DestinationPoint}, {-deg, 0}, {-2 * deg, 0}, {-3 * deg, 0}, {-4 * deg, 0, DestinationPoint},
                     {-5 * deg, 0}});
    {
        SCOPED_TRACE("the first waypoint: forward only");
        selection[1] = 1;
        // The dialog takes its start waypoint from the selection when it is constructed, so each
        // block sets the selection first.
        frmMwpE d;
        EXPECT_EQ(d.stretchDirection(), 1);
        // Nothing lies before the first waypoint, so there is no other direction to switch to.
        EXPECT_FALSE(d.cmdW->isEnabled());
        EXPECT_EQ(d.cmdW->text(), resText(2550) + resText(2530));
        // With ports as bounds the stretch skips P2 to P4 and ends at P5.
        EXPECT_EQ(d.bounds().next, 5);
        EXPECT_EQ(d.lblD->text(), QStringLiteral("100"));
        EXPECT_EQ(d.lblN0->text(), QStringLiteral(" 1 P1"));
        EXPECT_EQ(d.lblN1->text(), QStringLiteral(" 5 P5"));
        EXPECT_EQ(d.txtD->text(), QStringLiteral("50"));
        EXPECT_EQ(d.txtA->text(), QStringLiteral("2"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        // By count: 3 shows 25; 98 allowed, 99 not.
        d.optE1->click();
        d.txtA->setText(QStringLiteral("3"));
        EXPECT_EQ(d.txtD->text(), QStringLiteral("25"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        d.txtA->setText(QStringLiteral("98"));
        EXPECT_EQ(d.txtD->text(), QStringLiteral("1"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        d.txtA->setText(QStringLiteral("99"));
        EXPECT_FALSE(d.cmdOK->isEnabled());
        // By step: a step as long as the stretch, 0, empty or pasted junk.
        d.optE0->click();
        // setText puts the whole text in at once, as pasting does, whereas the key clicks further
        // down go through the filter for single keys. The OK button has to be right in both cases.
        for (const char* bad : {"100", "0", "", "40000", "7x"}) {
            d.txtD->setText(QString::fromUtf8(bad));
            EXPECT_FALSE(d.cmdOK->isEnabled()) << bad;
        }
        d.txtD->setText(QStringLiteral("30"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        // 100 / 30 is 3.33, and the count box shows the whole part.
        EXPECT_EQ(d.txtA->text(), QStringLiteral("3"));
        // Typed letters never reach the box; a minus sign stands, so that
        // "1-2" or "-1" is no step and OK stays greyed (never a step of 12).
        d.txtD->clear();
        // The letter, the comma and the dot are dropped one by one, so the two digits left in the
        // box join to 12.
        QTest::keyClicks(d.txtD, QStringLiteral("1a,.2"));
        EXPECT_EQ(d.txtD->text(), QStringLiteral("12"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        for (const char* typed : {"1-2", "-1"}) {
            d.txtD->clear();
            QTest::keyClicks(d.txtD, QString::fromLatin1(typed));
            EXPECT_EQ(d.txtD->text(), QString::fromLatin1(typed));
            EXPECT_FALSE(d.cmdOK->isEnabled()) << typed;
        }
    }
    {
        SCOPED_TRACE("the last waypoint: backward only, to the previous port");
        selection[1] = 6;
        frmMwpE d;
        EXPECT_EQ(d.stretchDirection(), -1);
        EXPECT_FALSE(d.cmdW->isEnabled());
        EXPECT_EQ(d.cmdW->text(), resText(2551) + resText(2530));
        EXPECT_EQ(d.bounds().prev, 5);
    }
    {
        SCOPED_TRACE("between: the direction button switches");
        // P3 has a port on either side, each 50 sm away, so both directions are open.
        selection[1] = 3;
        frmMwpE d;
        EXPECT_TRUE(d.cmdW->isEnabled());
        EXPECT_EQ(d.lblD->text(), QStringLiteral("50"));
        d.cmdW->click();
        EXPECT_EQ(d.stretchDirection(), -1);
        EXPECT_EQ(d.cmdW->text(), resText(2551) + resText(2530));
        EXPECT_EQ(d.lblN1->text(), QStringLiteral(" 1 P1"));
        // Switching off the ports as bounds keeps the direction: going back from P3, the end moves
        // from P1 at 50 sm to P2 at 25 sm.
        d.chkOpt0->click();   // the neighbours
        EXPECT_EQ(d.lblN1->text(), QStringLiteral(" 2 P2"));
        EXPECT_EQ(d.lblD->text(), QStringLiteral("25"));
        EXPECT_EQ(d.cmdW->text(), resText(2551) + resText(2532));
    }
    {
        SCOPED_TRACE("no destination point: the neighbours for good");
        // Without a port in the trip there is nothing to bound a stretch by ports, so the box is
        // off and greyed, and the neighbours 1 and 3 of waypoint 2 are taken.
        for (auto& w : tripWaypoints)
            w.kind = SeaWaypoint;
        selection[1] = 2;
        frmMwpE d;
        EXPECT_FALSE(d.chkOpt0->isChecked());
        EXPECT_FALSE(d.chkOpt0->isEnabled());
        EXPECT_EQ(d.bounds().prev, 1);
        EXPECT_EQ(d.bounds().next, 3);
    }
    {
        SCOPED_TRACE("12.9 sm shows 12 and a step of 12 is taken");
        makeStretchTrip({{0, 0}, {-float(12.9 / (seaMilesPerRadian() * 3.14159265358979 / 180.0)), 0}});
        frmMwpE d;
        // The label cuts the decimals and does not round to 13. The step is checked against the
        // exact 12.9, which is why 12 is still allowed although the label shows the same number.
        EXPECT_EQ(d.lblD->text(), QStringLiteral("12"));
        d.txtD->setText(QStringLiteral("12"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
    }
    {
        SCOPED_TRACE("Cancel and the close box");
        for (int how = 0; how < 2; ++how) {
            // A cancelled dialog leaves -1 here, so the value is set back before each round;
            // otherwise the second round would pass on the result of the first.
            selectionCount = 1;
            frmMwpE d;
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            // Escape is sent to the text box, which has the focus in normal use; it has to reach
            // the dialog from there.
            if (how == 0)
                QTest::keyClick(d.txtD, Qt::Key_Escape);
            else
                d.close();
            EXPECT_EQ(selectionCount, -1);
        }
    }
}

TEST_F(PointsBetweenDialog, ACountGivesThatManyPointsAndNoneOnTheEnd)
{
    // 100.00001 sm on the equator, divided by a count of 3: three points 25 sm
    // apart, none at the 100 sm that lies a hair before the end waypoint.
    makeStretchTrip({{0, 0}, {-1.665486f, 0}});
    // Makes sure that the float coordinates really put the end past 100 sm. If they came out at or
    // below it, the case under test would not arise.
    ASSERT_GT(stretchDistance(1, 2, tripWaypoints), 100.0f);
    // Kept now because the insertion moves the end waypoint from index 2 to index 5.
    const float endLon = tripWaypoints[2].lon;
    frmMwpE d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Clicks near the left edge, on the round indicator, because the widget can be wider than its
    // text and a click in the middle may then miss.
    QTest::mouseClick(d.optE1, Qt::LeftButton, {}, QPoint(5, d.optE1->height() / 2));
    ASSERT_TRUE(d.txtA->isEnabled());
    d.txtA->setFocus();
    // Selects the start value so that the typed 3 replaces it instead of being added to its
    // digits.
    d.txtA->selectAll();
    QTest::keyClicks(d.txtA, QStringLiteral("3"));
    EXPECT_EQ(d.txtD->text(), QStringLiteral("25"));
    ASSERT_TRUE(d.cmdOK->isEnabled());
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    // 100.00001 sm hold a little over four steps of 25, so stepping alone would set a fourth point
    // almost on P2. The count of 3 has to give 2 + 3 = 5 waypoints.
    ASSERT_EQ(tripHeader.count, 5) << tripNames().toStdString();
    EXPECT_EQ(tripNames().toStdString(), "P1,Hilfswegpunkt  1,Hilfswegpunkt  2,Hilfswegpunkt  3,P2");
    for (int i = 2; i <= 4; ++i) {
        const TripWaypoint& w = tripWaypoints[size_t(i)];
        // New point number i - 1 stands at index i because P1 keeps index 1, so index 2 is
        // expected at 25 sm and index 4 at 75 sm.
        EXPECT_NEAR(smBetween(0, 0, w.lon, w.lat), 25.0 * (i - 1), 0.01) << i;
        EXPECT_GT(smBetween(w.lon, w.lat, endLon, 0), 24.9) << i;
    }
}

TEST(PointsBetweenGeneration, NoPointWithinARoundingOfAWaypoint)
{
    // The names come from the language resources. These tests run without the dialog fixture, so
    // they choose German themselves.
    languageOffset = 0;
    const double smPerDeg = seaMilesPerRadian() * 3.14159265358979 / 180.0;
    struct Case {
        const char* what;
        std::vector<double> legsSm;   // along the equator
        int step;
        // Upper limit for the new points; 0 means none.
        int maxPoints;
        int expected;
    };
    // With legs of 50.00001 and 50 and a step of 25, the marks at 50 and 100 fall on waypoints and
    // are left out, so the points at 25 and 75 remain. At 100.02 the mark at 100 is 0.02 sm from
    // the end, far enough to count as a fourth point.
    const Case cases[] = {
        {"a hair over four steps, by step", {100.00001}, 25, 0, 3},
        {"a hair over four steps, by a count of 3", {100.00001}, 25, 3, 3},
        {"a hair under four steps", {99.99999}, 25, 0, 3},
        {"a hundredth of a mile over four steps", {100.02}, 25, 0, 4},
        {"a count below what the step allows", {100.4}, 25, 2, 2},
        {"a step that ends a hair past the middle waypoint", {50.00001, 50}, 25, 0, 2},
        {"a step that ends a hair before the middle waypoint", {49.99999, 50}, 25, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Spot> spots = {{0, 0}};
        double at = 0;
        for (double leg : c.legsSm) {
            // Positions are summed from the start, since the legs follow one another along the
            // equator.
            at += leg;
            spots.push_back({-float(at / smPerDeg), 0});
        }
        makeStretchTrip(spots);
        const StretchBlock b =
            buildStretchBlock(1, int(spots.size()), c.step, true, tripWaypoints, c.maxPoints);
        EXPECT_EQ(b.newPoints, c.expected);
        for (size_t p = 0; p < b.records.size(); ++p) {
            // copiedPositions holds the indexes of the records that copy existing waypoints. They
            // lie on a spot by nature, so the clearance is checked for the new points alone.
            if (std::find(b.copiedPositions.begin(), b.copiedPositions.end(), int(p)) != b.copiedPositions.end())
                continue;
            for (const Spot& s : spots)
                EXPECT_GT(smBetween(b.records[p].lon, b.records[p].lat, s.lon, s.lat), waypointClearance)
                    << b.records[p].name.toStdString();
        }
    }
}

TEST(PointsBetweenGeneration, NewPointsLieAtTheStepMultiplesOnTheGreatCircles)
{
    languageOffset = 0;
    struct Case {
        const char* what;
        std::vector<Spot> spots;
        int step;
    };
    // The meridian case turns back south after 14 degrees. The high latitude case joins two
    // opposite meridians, so its great circle runs over the pole. In the last case the first legs
    // are about 2 sm long, so one step of 9 has to pass over several waypoints.
    const Case cases[] = {
        {"equator", {{0, 0}, {-3, 0}}, 10},
        {"meridian", {{-7, 10}, {-7, 14}, {-7, 12.5f}}, 7},
        {"across the date line", {{175, 50}, {-170, 52}, {-160, 40}}, 25},
        {"high latitudes", {{-20, 80}, {160, 80}}, 33},
        {"short legs under the step", {{0, 50}, {-0.05f, 50}, {-0.1f, 50}, {-2, 51}}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeStretchTrip(c.spots);
        const StretchBlock b = buildStretchBlock(1, int(c.spots.size()), c.step, false, tripWaypoints);
        double total = 0;
        for (size_t i = 1; i < c.spots.size(); ++i)
            total += smBetween(c.spots[i - 1].lon, c.spots[i - 1].lat, c.spots[i].lon, c.spots[i].lat);
        // A stretch of 95 with a step of 10 holds ceil(9.5) - 1 = 9 points inside it. One more or
        // less is allowed, because rounding can put the last mark on either side of the clearance.
        const int expected = int(std::ceil(total / c.step)) - 1;
        EXPECT_NEAR(b.newPoints, expected, 1);
        // j counts new points while p counts records, copies included; names and distances follow
        // j.
        int j = 0;
        for (size_t p = 0; p < b.records.size(); ++p) {
            if (std::find(b.copiedPositions.begin(), b.copiedPositions.end(), int(p)) != b.copiedPositions.end())
                continue;
            ++j;
            const TripWaypoint& w = b.records[p];
            // The distance runs from the start of the whole stretch and does not begin again at a
            // waypoint, so point j belongs at j times the step.
            const auto [lon, lat] = oraclePointAt(c.spots, double(j) * c.step);
            EXPECT_LT(smBetween(w.lon, w.lat, lon, lat), 0.05) << "point " << j;
            // A point computed across the date line must be brought back into the range from -180
            // to 180.
            EXPECT_GE(w.lon, -180.0f);
            EXPECT_LE(w.lon, 180.0f);
            EXPECT_EQ(w.name, QStringLiteral("Wegpunkt %1").arg(j));
            EXPECT_EQ(w.kind, SeaWaypoint);
            for (const Spot& s : c.spots)
                EXPECT_GT(smBetween(w.lon, w.lat, s.lon, s.lat), 1e-4) << "never on a waypoint";
        }
        EXPECT_EQ(j, b.newPoints);
        // The block starts behind the first waypoint, so it holds one copy fewer than there are
        // spots, and its last record is the copy of the end waypoint.
        ASSERT_EQ(b.copiedPositions.size(), c.spots.size() - 1);
        EXPECT_EQ(b.copiedPositions.back(), int(b.records.size()) - 1);
    }
}

TEST(PointsBetweenGeneration, NamesKindsAndTheFairwayPass)
{
    languageOffset = 0;
    // Legs of 25.5 and 12.3 sm on the equator; the middle waypoint a fairway
    // waypoint.
    const double smPerDeg = seaMilesPerRadian() * 3.14159265358979 / 180.0;
    makeStretchTrip({{0, 0}, {-float(25.5 / smPerDeg), 0, FairwayWaypoint}, {-float(37.8 / smPerDeg), 0}});
    const StretchBlock sea = buildStretchBlock(1, 3, 10, false, tripWaypoints);
    // 10 and 20 on the first leg, 30 on the second.
    ASSERT_EQ(sea.records.size(), 5u);
    // The records run: 10 sm, 20 sm, copy of P2 at 25.5 sm, 30 sm, copy of P3 at 37.8 sm.
    EXPECT_EQ(sea.copiedPositions, (std::vector<int>{2, 4}));
    EXPECT_EQ(sea.records[0].kind, SeaWaypoint) << "position 0 is never changed";
    EXPECT_EQ(sea.records[1].kind, FairwayWaypoint) << "before the fairway waypoint";
    EXPECT_EQ(sea.records[3].kind, FairwayWaypoint) << "after it";
    EXPECT_EQ(sea.records[3].name, QStringLiteral("Wegpunkt 3")) << "the numbers run on across legs";
    EXPECT_EQ(sea.records[2].name, QStringLiteral("P2"));
    EXPECT_EQ(sea.records[0].timeShift, QStringLiteral("      "));

    // With auxiliary points requested, records 1 and 3 still lie next to the fairway waypoint but
    // stay auxiliary: the fairway pass does not change them.
    const StretchBlock aux = buildStretchBlock(1, 3, 10, true, tripWaypoints);
    ASSERT_EQ(aux.newPoints, 3);
    for (int p : {0, 1, 3}) {
        EXPECT_EQ(aux.records[size_t(p)].kind, AuxiliaryWaypoint);
        EXPECT_TRUE(aux.records[size_t(p)].name.startsWith(QStringLiteral("Hilfswegpunkt  ")));
    }
    languageOffset = 3000;
    EXPECT_EQ(buildStretchBlock(1, 3, 10, false, tripWaypoints).records[0].name, QStringLiteral("Waypoint 1"));
    // The offset is global, so German is restored for the tests that follow.
    languageOffset = 0;
}

TEST(PointsBetweenInsertion, OneUndoStepRemovesExactlyTheNewPoints)
{
    languageOffset = 0;
    const std::vector<Spot> spots = {{0, 0, DestinationPoint}, {-0.5f, 0}, {-1, 0}, {-1.5f, 0, DestinationPoint},
                                     {-2, 0}};
    // The stretch is the same in both directions; what differs is the end at which the current
    // waypoint stands. The points have to come out alike.
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        makeStretchTrip(spots);
        // One mark inside the stretch and one hidden waypoint behind it: after the insertion
        // neither flag may be left on any waypoint of the trip.
        tripWaypoints[2].selected = true;
        tripWaypoints[5].hidden = true;
        const std::vector<TripWaypoint> before = tripWaypoints;
        const int current = direction == 1 ? 1 : 4;
        const auto r = insertPointsAlongStretch(current, 1, 4, 25, false);
        ASSERT_EQ(r, PointsBetweenResult::Inserted);
        // Three legs of 30 sm with a step of 25: points at 25, 50 and 75 sm.
        ASSERT_EQ(tripHeader.count, 8);
        // 25 falls into the first leg up to 30, 50 into the second up to 60 and 75 into the third
        // up to 90, so each leg gets one point.
        EXPECT_EQ(tripNames().toStdString(), "P1,Wegpunkt 1,P2,Wegpunkt 2,P3,Wegpunkt 3,P4,P5");
        for (int i = 1; i <= 8; ++i) {
            EXPECT_FALSE(tripWaypoints[size_t(i)].selected);
            EXPECT_FALSE(tripWaypoints[size_t(i)].hidden);
            EXPECT_EQ(tripWaypoints[size_t(i)].number, i);
        }
        // The selection keeps the position passed in: going backward it stays 4, although the
        // former waypoint 4 now stands at 7.
        EXPECT_EQ(selection[1], current);
        EXPECT_EQ(selectionCount, 1);
        ASSERT_EQ(wpClipboardUBound, 0);
        EXPECT_EQ(wpClipboard[0].name, QStringLiteral("user's clipboard"));
        EXPECT_TRUE(tripHeader.modified);

        // A single call has to take back the whole insertion, however many points it added.
        undoEdit();
        ASSERT_EQ(tripHeader.count, 5);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(tripWaypoints[size_t(i)].name, before[size_t(i)].name);
            EXPECT_EQ(tripWaypoints[size_t(i)].lon, before[size_t(i)].lon);
        }
    }
}

TEST(PointsBetweenInsertion, RefusalsLeaveTheTripAsItWas)
{
    languageOffset = 0;
    {
        SCOPED_TRACE("the waypoint limit");
        // Two waypoints below the limit, so there is room for two more. The first leg is widened
        // to one degree, about 60 sm, which at a step of 10 calls for more than that.
        std::vector<Spot> spots(size_t(maxTripWaypoints) - 2);
        for (size_t i = 0; i < spots.size(); ++i)
            spots[i] = {-float(i) * 0.001f, 0};
        spots[1] = {-1, 0};
        makeStretchTrip(spots);
        const std::vector<TripWaypoint> before = tripWaypoints;
        crvtest::script().clear();
        // The refusal shows a message, which needs an answer here; the call count below makes sure
        // that it comes once.
        crvtest::script().push(int(MsgBoxResult::Ok));
        EXPECT_EQ(insertPointsAlongStretch(1, 1, 2, 10, false), PointsBetweenResult::Refused);
        EXPECT_EQ(tripHeader.count, maxTripWaypoints - 2);
        // Compares whole records, so a changed mark, number or name would be noticed as well as a
        // moved waypoint.
        EXPECT_EQ(tripWaypoints, before);
        EXPECT_EQ(crvtest::script().calls().size(), 1u);
        // A refused insertion must not leave an undo step behind, or the next undo would appear to
        // do nothing.
        EXPECT_TRUE(tripUndo().undoStack().isEmpty());
        EXPECT_EQ(wpClipboard[0].name, QStringLiteral("user's clipboard"));
    }
    {
        SCOPED_TRACE("more than 300 waypoints in the stretch");
        std::vector<Spot> spots(305);
        for (size_t i = 0; i < spots.size(); ++i)
            spots[i] = {-float(i) * 0.5f, 0};
        makeStretchTrip(spots);
        const std::vector<TripWaypoint> before = tripWaypoints;
        crvtest::script().clear();
        crvtest::script().push(int(MsgBoxResult::Ok));
        EXPECT_EQ(insertPointsAlongStretch(1, 1, 303, 10, false), PointsBetweenResult::Refused);
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_EQ(crvtest::script().calls()[0].prompt, resText(3978));
        EXPECT_EQ(tripWaypoints, before);
        // From 1 to 301 the block copies 300 waypoints, and this is still accepted. The long step
        // keeps the number of new points low.
        EXPECT_EQ(insertPointsAlongStretch(1, 1, 301, 100, false), PointsBetweenResult::Inserted);
    }
}

TEST(PointsBetweenInsertion, StackedNeighboursAreNeverLost)
{
    languageOffset = 0;
    // F+1 on F, and L+1 on L: the insertion must not take them for repeats.
    makeStretchTrip({{0, 0}, {0, 0}, {-1, 0}, {-1, 0}});
    // The stretch runs from P1 to P3, about 60 sm, which takes points at 25 and 50. P2 has the
    // same position as P1 and P4 the same as P3, yet all four have to remain in the trip.
    ASSERT_EQ(insertPointsAlongStretch(1, 1, 3, 25, false), PointsBetweenResult::Inserted);
    EXPECT_EQ(tripNames().toStdString(), "P1,P2,Wegpunkt 1,Wegpunkt 2,P3,P4");
    undoEdit();
    EXPECT_EQ(tripNames().toStdString(), "P1,P2,P3,P4");
}

TEST(PointsBetweenLoop, RandomStretchesInsertAndUndoCleanly)
{
    languageOffset = 0;
    // A fixed seed repeats the same stretches on each run, and the traced round number tells which
    // one failed.
    std::mt19937 rng(20261212);
    std::uniform_real_distribution<float> lon(-180, 180), lat(-85, 85), near(-3, 3);
    std::uniform_int_distribution<int> legs(1, 8), step(1, 400), kind(0, 5);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<Spot> spots;
        // Gives 2 to 11 waypoints: 1 to 8 legs, plus one, plus up to two more depending on the
        // round.
        const int n = legs(rng) + 1 + (round % 3);
        float x = lon(rng), y = lat(rng);
        for (int i = 0; i < n; ++i) {
            // Mostly close legs, some across the date line, some repeated.
            if (round % 7 == 0 && i == 1)
                x = x > 0 ? -179.5f : 179.5f;
            else if (round % 11 != 0 || i % 2)
                x = std::clamp(x + near(rng), -180.0f, 180.0f), y = std::clamp(y + near(rng), -89.0f, 89.0f);
            // The kind is drawn from 0 to 5, so about one waypoint in six becomes a fairway
            // waypoint.
            spots.push_back({x, y, int16_t(kind(rng) == 5 ? FairwayWaypoint : SeaWaypoint)});
        }
        makeStretchTrip(spots);
        // Odd rounds start at waypoint 2, so that waypoints before the stretch are covered too.
        // With two waypoints this would leave no leg, hence the condition.
        const int first = 1 + round % 2 * (n > 2 ? 1 : 0);
        const int last = n;
        const int s = step(rng);
        // The block is built alone first; its number of new points then says what the insertion
        // with the same arguments has to return.
        const StretchBlock b = buildStretchBlock(first, last, s, round % 5 == 0, tripWaypoints);
        ASSERT_EQ(int(b.copiedPositions.size()), last - first);
        for (const TripWaypoint& w : b.records) {
            ASSERT_TRUE(std::isfinite(w.lon) && std::isfinite(w.lat));
            ASSERT_GE(w.lon, -180.0f);
            ASSERT_LE(w.lon, 180.0f);
            ASSERT_LE(std::abs(w.lat), 90.0f);
        }
        const std::vector<TripWaypoint> before = tripWaypoints;
        const auto r = insertPointsAlongStretch(first, first, last, s, round % 5 == 0);
        // A step longer than the stretch gives no points. The trip must then be unchanged, and the
        // round ends here because there is no insertion to undo.
        if (b.newPoints == 0) {
            EXPECT_EQ(r, PointsBetweenResult::NothingToInsert);
            EXPECT_EQ(tripWaypoints, before);
            continue;
        }
        ASSERT_EQ(r, PointsBetweenResult::Inserted);
        ASSERT_EQ(tripHeader.count, n + b.newPoints);
        undoEdit();
        ASSERT_EQ(tripHeader.count, n);
        // Name and exact longitude together show that each waypoint is back in its old place.
        for (int i = 1; i <= n; ++i) {
            ASSERT_EQ(tripWaypoints[size_t(i)].lon, before[size_t(i)].lon);
            ASSERT_EQ(tripWaypoints[size_t(i)].name, before[size_t(i)].name);
        }
    }
}
