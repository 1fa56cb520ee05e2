// Label placement on a recording surface, where a text is 6 units per
// character wide and 12 high: the order of the positions, the edges and
// the top margin, overlaps (touching included), the reserved box with its
// spacing, the route test's fallback, the gap labels keep from each other
// on the screen and on paper, the clearance around a label's own symbol,
// the other points' circles it keeps clear of and the legs that run
// through a label, and the places left out where their names would lie on a
// leg or their symbols cover a label or another symbol; a port's name is
// set smaller or stands a little farther out, never over a circle; a
// waypoint's name stands nearer its own circle than any other, and the
// ports' names are placed first, alone where one finds no room, and left
// out rather than set far off; the line joining a name set apart crosses
// no leg, runs along none and keeps a gap off other circles and names.
#include "map/map_labels.h"
#include "map/recording_surface.h"

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSize>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace crv;

namespace {

// "abcd": 24 x 12.
LabelRequest request(float x, float y, bool centred = false)
{
    LabelRequest r;
    r.x = x;
    r.y = y;
    r.lineHeight = 12;
    r.text = QStringLiteral("abcd");
    r.centred = centred;
    return r;
}

PlacedLabel reserved(int l, int t, int r, int b)
{
    PlacedLabel p;
    p.box = QRect(QPoint(l, t), QPoint(r, b));
    return p;
}

}  // namespace

TEST(LabelPlacement, PositionsEdgesAndOverlaps)
{
    struct Case {
        const char* what;
        LabelRequest req;
        std::vector<PlacedLabel> before;
        bool placed;
        QPointF at;
    };
    const Case cases[] = {
        {"centred: above the point", request(100, 100, true), {}, true, {88, 88}},
        {"beside: right and above", request(100, 100), {}, true, {100, 88}},
        {"centred above taken: centred below", request(100, 100, true), {reserved(80, 80, 120, 95)}, true, {88, 100}},
        {"touching the right edge of a box is a meeting", request(100, 100), {reserved(60, 80, 100, 90)}, true,
         {100, 100}},
        {"a box reaching above and below meets", request(100, 100), {reserved(110, 70, 115, 200)}, true,
         {76, 100}},
        {"near the top: below", request(100, 5), {}, true, {100, 5}},
        {"a top margin pushes below", request(100, 30), {}, true, {100, 30}},
        {"left edge: right of the point", request(2, 100, true), {}, true, {2, 88}},
        {"right edge: left of the point", request(390, 100), {}, true, {366, 100}},
        {"beyond the right edge: nothing", request(401, 100), {}, false, {}},
        {"beyond the bottom edge: nothing", request(100, 301), {}, false, {}},
        {"every position taken: nothing", request(100, 100, true), {reserved(70, 80, 130, 120)}, false, {}},
        {"halves go to the even neighbour", request(100.5f, 100.5f), {}, true, {100, 88}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s(400, 300);
        std::vector<PlacedLabel> labels = c.before;
        LabelRequest req = c.req;
        if (QLatin1String(c.what).startsWith(QLatin1String("a top margin")))
            req.top = 20;
        EXPECT_EQ(placeLabel(s, labels, req), c.placed);
        if (!c.placed) {
            EXPECT_TRUE(s.calls.empty());
            EXPECT_EQ(labels.size(), c.before.size());
            continue;
        }
        ASSERT_EQ(s.calls.size(), 1u);
        EXPECT_EQ(s.calls[0].fpoints[0], c.at);
        ASSERT_EQ(labels.size(), c.before.size() + 1);
        EXPECT_EQ(labels.back().box, QRect(c.at.toPoint(), c.at.toPoint() + QPoint(24, 12)));
    }
}

TEST(LabelPlacement, ReservedBoxFollowsTheSpacingAndASecondLabelGivesWay)
{
    RecordingSurface s(400, 300);
    std::vector<PlacedLabel> labels;
    LabelRequest req = request(100, 100);
    req.spacing = 2;
    req.ownerKind = 20;
    req.ownerIndex = 7;
    ASSERT_TRUE(placeLabel(s, labels, req));
    EXPECT_EQ(labels[0].box, QRect(QPoint(100, 88), QPoint(148, 112)));
    EXPECT_EQ(labels[0].ownerKind, 20);
    EXPECT_EQ(labels[0].ownerIndex, 7);

    // Below 1 the box still covers the whole text, so nothing is written over it.
    labels.clear();
    req.spacing = 0.5f;
    ASSERT_TRUE(placeLabel(s, labels, req));
    EXPECT_EQ(labels[0].box, QRect(QPoint(100, 88), QPoint(124, 100)));
    // A second label at the same point: every position touches the first.
    for (bool centred : {false, true}) {
        LabelRequest again = request(100, 100, centred);
        EXPECT_FALSE(placeLabel(s, labels, again));
    }
}

TEST(LabelPlacement, RouteTestTakesTheFirstFreePositionWhenAllCoverTheRoute)
{
    RecordingSurface s(400, 300);
    std::vector<PlacedLabel> labels;
    LabelRequest req = request(100, 100, true);
    std::vector<QRectF> asked;
    req.coversRoute = [&](const QRectF& box) {
        asked.push_back(box);
        return box.top() < 100;  // the route runs above the point
    };
    ASSERT_TRUE(placeLabel(s, labels, req));
    EXPECT_EQ(s.calls.back().fpoints[0], QPointF(88, 100));  // centred below

    // Everything covers the route and the last position is taken: the first
    // free position is used all the same.
    labels = {reserved(60, 86, 99, 96)};  // takes the positions above the point
    req.coversRoute = [](const QRectF&) { return true; };
    ASSERT_TRUE(placeLabel(s, labels, req));
    EXPECT_EQ(s.calls.back().fpoints[0], QPointF(88, 100));
}

// A label keeps a quarter of its line (3 units of 12) from the others, on
// the screen as on paper: a second "abcd" beside or below one placed at
// (100, 100), whose box is (100, 88) to (124, 100).
TEST(LabelPlacement, LabelsKeepAQuarterLineApart)
{
    struct Case {
        float x, y;
        bool placed;
        QPointF at;
    };
    const Case cases[] = {
        {125, 100, false, {}},         // touching on the right
        {127, 100, false, {}},         // two units between
        {128, 100, true, {128, 88}},   // three
        {100, 115, true, {100, 115}},  // above its point two units below the first: below it
        {100, 116, true, {100, 104}},  // three units below the first
    };
    for (bool paper : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (paper ? "paper " : "screen ") << c.x << "," << c.y);
            RecordingSurface s(400, 300, paper);
            std::vector<PlacedLabel> labels;
            ASSERT_TRUE(placeLabel(s, labels, request(100, 100)));
            EXPECT_EQ(placeLabel(s, labels, request(c.x, c.y)), c.placed);
            if (c.placed) {
                EXPECT_EQ(s.calls.back().fpoints[0], c.at);
            }
        }
}

// A clearance keeps each position that far from the point on both axes:
// right above, right below, left below, left above, and centred above and
// below.
TEST(LabelPlacement, ClearanceKeepsTheLabelOffItsSymbol)
{
    struct Case {
        const char* what;
        bool centred;
        std::vector<PlacedLabel> before;
        QPointF at;
    };
    const Case cases[] = {
        {"right above", false, {}, {104, 84}},
        {"right below", false, {reserved(104, 84, 128, 96)}, {104, 104}},
        {"left below", false, {reserved(104, 80, 140, 130)}, {72, 104}},
        {"left above", false, {reserved(60, 100, 140, 130), reserved(104, 60, 140, 96)}, {72, 84}},
        {"centred above", true, {}, {88, 84}},
        {"centred below", true, {reserved(88, 84, 112, 96)}, {88, 104}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s(400, 300);
        std::vector<PlacedLabel> labels = c.before;
        LabelRequest req = request(100, 100, c.centred);
        req.clearance = 4;
        ASSERT_TRUE(placeLabel(s, labels, req));
        EXPECT_EQ(s.calls.back().fpoints[0], c.at);
    }
}

// The circles of other points are never covered: a position whose box
// comes nearer to a circle's rim than half the gap (1.5 units) is refused,
// the label's own circle is left to the clearance.
TEST(LabelPlacement, ALabelKeepsClearOfTheCirclesOfOtherPoints)
{
    struct Case {
        const char* what;
        std::vector<LabelSymbol> symbols;
        bool placed;
        QPointF at;
    };
    const Case cases[] = {
        {"its own circle only", {{{100, 100}, 4, 1}}, true, {104, 84}},
        {"another's circle in the first position", {{{112, 92}, 3, 2}}, true, {104, 104}},
        {"another's circle beside it, nearer than half the gap", {{{131, 90}, 2, 2}}, true, {104, 104}},
        {"another's circle beyond half the gap", {{{132, 90}, 2, 2}}, true, {104, 84}},
        {"a circle in every position", {{{116, 90}, 2, 2}, {{116, 110}, 2, 3}, {{84, 110}, 2, 4}, {{84, 90}, 2, 5}},
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s(400, 300);
        std::vector<PlacedLabel> labels;
        LabelRequest req = request(100, 100);
        req.clearance = 4;
        req.symbols = &c.symbols;
        req.ownSymbol = 1;
        EXPECT_EQ(placeLabel(s, labels, req), c.placed);
        if (c.placed)
            EXPECT_EQ(s.calls.back().fpoints[0], c.at);
        else
            EXPECT_TRUE(labels.empty());
    }
}

namespace {

// A recording surface whose texts grow with the font: "abcd" is 24 x 12 in
// 8 points.
class SizedTextSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    void setFont(const QFont& font) override
    {
        points_ = font.pointSizeF();
        RecordingSurface::setFont(font);
    }
    QSizeF textSize(const QString& text) override { return {0.75 * points_ * text.size(), 1.5 * points_}; }

private:
    double points_ = 8;
};

}  // namespace

// A name that must not be left out (a port's) and finds no room at its size
// is set smaller, down to the smallest size allowed; where circles that
// overlap crowd every corner close to its point it stands farther out. It
// never reaches into another circle nor a label placed before, and is left
// out only where no room remains.
TEST(LabelPlacement, ANameWithoutRoomIsSetSmallerOrFartherOutNeverOverACircle)
{
    const std::vector<LabelSymbol> overlapping{{{105, 95}, 2, 2}, {{105, 105}, 2, 3}, {{95, 105}, 2, 4}, {{95, 95}, 2, 5}};
    struct Case {
        const char* what;
        QSize surface;
        QPointF point;
        float top;
        float clearance;
        const std::vector<LabelSymbol>* symbols;
        std::vector<PlacedLabel> before;
        double smallest;
        bool placed;
        QPointF at;
        double points;
    };
    const Case cases[] = {
        {"room at its size", {400, 300}, {100, 100}, 0, 0, nullptr, {}, 6, true, {100, 88}, 8},
        {"a line too high above and below: a size smaller", {200, 61}, {50, 50}, 40, 0, nullptr, {}, 6, true,
         {50, 50}, 7.2},
        {"no smaller than allowed", {200, 61}, {50, 50}, 40, 0, nullptr, {}, 7.8, false, {}, 0},
        {"overlapping circles: farther out", {400, 300}, {100, 100}, 0, 4, &overlapping, {}, 8, true, {108, 80}, 8},
        {"farther out, never over a label", {400, 300}, {100, 100}, 0, 4, &overlapping, {reserved(106, 78, 134, 94)},
         8, true, {108, 108}, 8},
        {"no room anywhere", {20, 20}, {10, 10}, 0, 4, &overlapping, {}, 4, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SizedTextSurface s(c.surface.width(), c.surface.height());
        std::vector<PlacedLabel> labels = c.before;
        LabelRequest req = request(float(c.point.x()), float(c.point.y()));
        req.top = c.top;
        req.clearance = c.clearance;
        req.symbols = c.symbols;
        req.ownSymbol = 1;
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        ASSERT_EQ(placeLabelShrinking(s, labels, req, font, c.smallest), c.placed);
        if (!c.placed) {
            EXPECT_EQ(labels.size(), c.before.size());
            continue;
        }
        ASSERT_FALSE(s.calls.empty());
        EXPECT_EQ(s.calls.back().fpoints[0], c.at);
        EXPECT_NEAR(font.pointSizeF(), c.points, 1e-6);
        // The reserved box has the size the text has in that font.
        EXPECT_EQ(labels.back().box.width() - 1, std::lround(0.75 * c.points * 4));
    }
}

// A port's name (one that must be shown) whose every position straight out
// from its point is taken (names placed before above it, below it on the
// right and all along its left) stands beside its point shifted down,
// between the names above and below, rather than be left out; a name that
// may be left out is.
TEST(LabelPlacement, APortsNameCrowdedStraightOutStandsBesideItsPointShifted)
{
    const std::vector<PlacedLabel> before = {reserved(0, 0, 400, 87), reserved(104, 88, 200, 97),
                                             reserved(104, 118, 200, 130), reserved(0, 88, 96, 300),
                                             reserved(97, 131, 400, 300)};
    for (const bool must : {true, false}) {
        SCOPED_TRACE(must ? "a port's name" : "a name at sea");
        SizedTextSurface s(400, 300);
        std::vector<PlacedLabel> labels = before;
        LabelRequest req = request(100, 100);
        req.clearance = 4;
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        ASSERT_EQ(placeLabelShrinking(s, labels, req, font, 8, must), must);
        if (!must)
            continue;
        EXPECT_EQ(labels.back().box.topLeft(), QPoint(104, 102));
    }
}

// A leg covers a label when it runs through the label's inside, whether or
// not one of its points lies there; along an edge, through a corner or
// ending at the label's own point it does not.
TEST(LabelPlacement, ALegCoversALabelWhereItRunsThroughIt)
{
    const QRectF box(QPointF(100, 88), QPointF(124, 100));
    struct Case {
        const char* what;
        std::vector<std::vector<QPointF>> lines;
        bool crosses;
    };
    const Case cases[] = {
        {"through, both ends outside", {{{90, 80}, {130, 105}}}, true},
        {"a point inside", {{{110, 95}}}, true},
        {"a later segment through", {{{0, 0}, {50, 50}, {150, 140}}}, true},
        {"along the top edge", {{{90, 88}, {130, 88}}}, false},
        {"through a corner", {{{90, 90}, {110, 110}}}, false},
        {"ending at the corner", {{{60, 130}, {100, 100}}}, false},
        {"beside it", {{{90, 80}, {90, 120}}}, false},
        {"a point on the edge", {{{100, 95}}}, false},
        {"no lines", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(polylinesCrossBox(c.lines, box), c.crosses);
    }

    // Two legs meet at the point: the one up to the right runs through the
    // first position, so the name goes right below, where the leg from the
    // lower left only touches its corner.
    RecordingSurface s(400, 300);
    std::vector<PlacedLabel> labels;
    const std::vector<std::vector<QPointF>> legs{{{60, 130}, {100, 100}, {160, 60}}};
    LabelRequest req = request(100, 100);
    req.coversRoute = [&legs](const QRectF& b) { return polylinesCrossBox(legs, b); };
    ASSERT_TRUE(placeLabel(s, labels, req));
    EXPECT_EQ(s.calls.back().fpoints[0], QPointF(100, 100));
}

// A label that refuses the route is left out where every free position lies
// on a leg, and takes a free position off the legs where there is one; a
// label with a symbol of its own at the point is placed only where that
// symbol (radius 3 at (100, 100)) keeps half the gap (1.5 units) from the
// labels placed before and from the other symbols.
TEST(LabelPlacement, APlaceIsLeftOutWhereItsNameWouldLieOnALegOrItsSymbolCoverSomething)
{
    const std::vector<std::vector<QPointF>> acrossAbove{{{80, 94}, {140, 94}}};
    const std::vector<std::vector<QPointF>> acrossBoth{{{50, 94}, {150, 94}}, {{50, 106}, {150, 106}}};
    struct Case {
        const char* what;
        const std::vector<std::vector<QPointF>>* legs;
        std::vector<PlacedLabel> before;
        std::vector<LabelSymbol> symbols;
        bool placed;
        QPointF at;
    };
    const Case cases[] = {
        {"nothing in the way", nullptr, {}, {}, true, {100, 88}},
        {"a leg through the positions above", &acrossAbove, {}, {}, true, {100, 100}},
        {"legs through every position", &acrossBoth, {}, {}, false, {}},
        {"a name placed before just clear of the symbol", nullptr, {reserved(105, 103, 140, 115)}, {}, true, {76, 100}},
        {"a name placed before under the symbol", nullptr, {reserved(104, 102, 140, 115)}, {}, false, {}},
        {"a name placed before through the point", nullptr, {reserved(60, 96, 99, 104)}, {}, false, {}},
        {"a circle touching the symbol", nullptr, {}, {{{106, 100}, 2, 7}}, false, {}},
        {"a circle clear of the symbol, in the first position", nullptr, {}, {{{112, 94}, 1, 7}}, true, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s(400, 300);
        std::vector<PlacedLabel> labels = c.before;
        LabelRequest req = request(100, 100);
        LabelObstacles keep;
        if (c.legs)
            keep.legs = *c.legs;
        refuseLegs(req, keep);
        req.symbols = &c.symbols;
        req.markRadius = 3;
        EXPECT_EQ(placeLabel(s, labels, req), c.placed);
        if (c.placed)
            EXPECT_EQ(s.calls.back().fpoints[0], c.at);
        else
            EXPECT_EQ(labels.size(), c.before.size());
    }
}

// A waypoint's name is read as the name of the circle nearest to its middle
// line: a position where another circle (not one overlapping its own)
// stands nearer is refused, as the first one is here with a circle left of
// its middle (the name would read as that circle's); circles overlapping
// its own do not count.
TEST(LabelPlacement, ANameStandsNearerItsOwnCircleThanAnyOther)
{
    struct Case {
        const char* what;
        std::vector<LabelSymbol> symbols;
        QPointF at;
    };
    const Case cases[] = {
        {"no other circle", {{{100, 100}, 4, 1}}, {104, 84}},
        {"another circle beside the first position's middle", {{{100, 100}, 4, 1}, {{96, 90}, 2, 2}}, {104, 104}},
        {"that circle overlapping its own", {{{100, 100}, 4, 1}, {{98, 95}, 2, 2}}, {104, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s(400, 300);
        std::vector<PlacedLabel> labels;
        LabelRequest req = request(100, 100);
        req.clearance = 4;
        req.symbols = &c.symbols;
        req.ownSymbol = 1;
        req.besideOwn = true;
        ASSERT_TRUE(placeLabel(s, labels, req));
        EXPECT_EQ(s.calls.back().fpoints[0], c.at);
    }
}

// Names placed together: those that must be shown first, each in turn first
// where one finds no room; where one still finds none, no other is placed.
TEST(LabelPlacement, NamesThatMustBeShownComeFirstAndAloneWhereOneFindsNoRoom)
{
    RecordingSurface s(400, 300);
    const std::vector<LabelSymbol> symbols = {{{100, 100}, 4, 1}, {{200, 100}, 4, 2}, {{300, 100}, 4, 3}};
    auto job = [&](float x, int owner, bool must) {
        NameJob j;
        j.req = request(x, 100);
        j.req.clearance = 4;
        j.req.symbols = &symbols;
        j.req.ownSymbol = owner;
        j.req.ownerIndex = owner;
        j.req.besideOwn = true;
        j.font.setPointSizeF(8);
        j.smallestPoints = 8;
        j.mustShow = must;
        return j;
    };
    {
        SCOPED_TRACE("room for all");
        std::vector<PlacedLabel> labels;
        const std::vector<NameJob> jobs = {job(300, 3, false), job(100, 1, true), job(200, 2, true)};
        const std::vector<PlacedName> placed = placeNamesMustShowFirst(s, labels, jobs);
        ASSERT_EQ(placed.size(), 3u);
        EXPECT_EQ(placed[0].job, 1u);
        EXPECT_EQ(placed[1].job, 2u);
        EXPECT_EQ(placed[2].job, 0u);
        EXPECT_EQ(labels.size(), 3u);
    }
    {
        SCOPED_TRACE("a name that must be shown finds no room: the other is left out");
        // Labels already placed fill the picture but for the first name's
        // room, right above its point.
        std::vector<PlacedLabel> labels = {reserved(0, 0, 400, 79), reserved(0, 101, 400, 300), reserved(0, 80, 99, 100),
                                           reserved(133, 80, 400, 100)};
        const std::vector<NameJob> jobs = {job(300, 3, false), job(100, 1, true), job(200, 2, true)};
        const std::vector<PlacedName> placed = placeNamesMustShowFirst(s, labels, jobs);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].job, 1u);
        EXPECT_EQ(labels.size(), 5u);
    }
}

// A port's name that finds room only two lines out, to the right of its
// point (names placed before fill the rest and leave a narrow way along
// the point's level), is joined to its circle by a line from the circle's
// rim to just short of the name, through that way. Where a name placed
// before stands in the way (every other way shut), or a leg runs across
// the way, the name is left out: a name set apart is never left without
// its line, and its line crosses nothing.
TEST(LabelPlacement, ANameSetApartIsJoinedToItsCircleByALineThatCrossesNoOtherName)
{
    const std::vector<LabelSymbol> symbols = {{{100, 100}, 4, 1}};
    const std::vector<PlacedLabel> around = {reserved(0, 0, 400, 69),   reserved(0, 131, 400, 300),
                                             reserved(0, 70, 95, 130),  reserved(96, 70, 120, 95),
                                             reserved(96, 105, 120, 130)};
    struct Case {
        const char* what;
        std::vector<PlacedLabel> inTheWay;
        LabelObstacles legs;
        bool joined;
    };
    // (`joined`: its line through the narrow way crosses nothing.)
    const Case cases[] = {{"a free way", {}, {}, true},
                          {"a name in the way", {reserved(110, 98, 112, 102)}, {}, false},
                          {"a leg across the way", {}, {{}, {{{112, 90}, {113, 110}}}, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s(400, 300);
        std::vector<PlacedLabel> labels = around;
        labels.insert(labels.end(), c.inTheWay.begin(), c.inTheWay.end());
        const std::vector<PlacedLabel> before = labels;
        NameJob j;
        j.req = request(100, 100);
        j.req.clearance = 4;
        j.req.symbols = &symbols;
        j.req.ownSymbol = 1;
        j.req.ownerIndex = 1;
        j.req.besideOwn = true;
        j.font.setPointSizeF(8);
        j.smallestPoints = 8;
        j.mustShow = true;
        keepOffLegs(j.req, c.legs);
        const std::vector<PlacedName> placed = placeNamesMustShowFirst(s, labels, {j});
        if (!c.joined) {
            EXPECT_TRUE(placed.empty()) << "left out";
            EXPECT_EQ(labels.size(), before.size());
            continue;
        }
        ASSERT_EQ(placed.size(), 1u);
        const QRect box = labels.back().box;
        ASSERT_TRUE(placed[0].join.has_value());
        const QLineF line = *placed[0].join;
        EXPECT_GE(box.left(), 123) << "two lines out, right of the point";
        EXPECT_NEAR(line.p1().x(), 104, 0.01) << "from its circle's rim";
        EXPECT_NEAR(line.p1().y(), 100, 0.01);
        EXPECT_LT(line.p2().x(), box.left());
        EXPECT_GT(line.p2().x(), box.left() - 3);
        EXPECT_LT(QLineF(line.p2(), QPointF(std::clamp(line.p2().x(), double(box.left()), double(box.right())),
                                            std::clamp(line.p2().y(), double(box.top()), double(box.bottom()))))
                      .length(),
                  3)
            << "to just short of its name";
        EXPECT_FALSE(polylinesCrossBox({{line.p1(), line.p2()}}, QRectF(box))) << "short of its own name";
        for (const PlacedLabel& p : before)
            EXPECT_FALSE(polylinesCrossBox({{line.p1(), line.p2()}}, QRectF(p.box).adjusted(-1, -1, 1, 1)));
        // Drawn from the rim of a smaller circle (the page's), it reaches the
        // same end.
        const QLineF drawn = joinFrom(QPointF(100, 100), 2, line);
        EXPECT_NEAR(drawn.p1().x(), 102, 0.01);
        EXPECT_EQ(drawn.p2(), line.p2());
    }
}

// Eleven ports whose circles crowd a stretch of a few circles' widths (a
// voyage seen whole on a small globe): the names placed stand clear of each
// other, each nearer its own circle than any other, no farther out than two
// lines past its corners, and those set apart are joined to their circles
// by lines from the rim to just short of the name that run through no other
// name; the ports with no such room are left out rather than set far off,
// and so is every name at sea.
TEST(LabelPlacement, NamesOfACrowdedStretchStandNearTheirCirclesOrAreLeftOut)
{
    RecordingSurface s(400, 300);
    std::vector<LabelSymbol> symbols;
    for (int k = 1; k <= 11; ++k)
        symbols.push_back({{170.0 + 7 * k, 180.0 - 4 * k + ((k * 5) % 3)}, 3, k});
    std::vector<NameJob> jobs;
    for (const LabelSymbol& c : symbols) {
        NameJob j;
        j.req = request(float(c.centre.x()), float(c.centre.y()));
        j.req.text = QStringLiteral("abcdefghijkl");
        j.req.clearance = 3;
        j.req.symbols = &symbols;
        j.req.ownSymbol = c.owner;
        j.req.ownerIndex = c.owner;
        j.req.besideOwn = true;
        j.font.setPointSizeF(8);
        j.smallestPoints = 8;
        j.mustShow = c.owner != 6;
        jobs.push_back(j);
    }
    std::vector<PlacedLabel> labels;
    const std::vector<PlacedName> placed = placeNamesMustShowFirst(s, labels, jobs);
    ASSERT_EQ(labels.size(), placed.size());
    EXPECT_GE(placed.size(), 3u) << "the ends of the stretch are named";
    EXPECT_LT(placed.size(), jobs.size() - 1) << "the crowded middle is left out";
    const float corners = 1.5f * 3 + 12 / 4.f;
    for (const PlacedName& n : placed) {
        const LabelSymbol& own = symbols[n.job];
        SCOPED_TRACE("port " + std::to_string(own.owner));
        EXPECT_NE(own.owner, 6) << "no name at sea while a port is left out";
        const QRectF box(n.at, QSizeF(72, 12));
        for (const PlacedLabel& other : labels)
            if (other.ownerIndex != own.owner) {
                EXPECT_FALSE(QRectF(other.box).adjusted(-2, -2, 2, 2).intersects(box)) << "clear of every other name";
            }
        auto distance = [&box](QPointF p) {
            return std::hypot(std::max({box.left() - p.x(), 0.0, p.x() - box.right()}),
                              std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()}));
        };
        auto middleLine = [&box](QPointF p) {
            return std::hypot(std::max({box.left() - p.x(), 0.0, p.x() - box.right()}), p.y() - box.center().y());
        };
        EXPECT_LE(distance(own.centre), 3 + 3 + 2 * 12 + 1) << "two lines out at most";
        for (const LabelSymbol& c : symbols)
            if (c.owner != own.owner && QLineF(c.centre, own.centre).length() >= 6) {
                EXPECT_GE(middleLine(c.centre) + 1, middleLine(own.centre)) << "nearer port " << c.owner;
            }
        if (!n.join) {
            EXPECT_LE(distance(own.centre), corners + 1) << "beside its circle where no line joins it";
            continue;
        }
        const QLineF line = *n.join;
        EXPECT_NEAR(QLineF(own.centre, line.p1()).length(), 3, 0.01) << "from the rim of its own circle";
        EXPECT_LT(distance(line.p2()), 3) << "to just short of its name";
        for (const PlacedLabel& other : labels)
            if (other.ownerIndex != own.owner) {
                EXPECT_FALSE(polylinesCrossBox({{line.p1(), line.p2()}}, QRectF(other.box)))
                    << "the line runs through port " << other.ownerIndex << "'s name";
            }
    }
}

// A name read by its line (its corners 30 units out, right above first):
// the line must not cross a leg nor run along one, where the eye cannot
// tell the two apart, and keeps a gap off other circles and names; the name
// then takes the next corner, right below.
TEST(LabelPlacement, ALineJoiningANameRunsAlongNoLegAndKeepsOffOtherCirclesAndNames)
{
    struct Case {
        const char* what;
        std::vector<std::vector<QPointF>> legs;
        std::vector<LabelSymbol> others;
        std::vector<PlacedLabel> names;
        bool aboveRight;
    };
    // The line to the corner right above runs from (102.8, 97.2) to about
    // (129, 71), up and to the right.
    const Case cases[] = {
        {"nothing beside the way", {}, {}, {}, true},
        {"a leg crossing the way", {{{100, 80}, {130, 86}}}, {}, {}, false},
        {"a leg along the way", {{{100, 100}, {126, 74}, {200, 100}}}, {}, {}, false},
        {"a leg just beside the way", {{{104, 100}, {130, 74}, {200, 100}}}, {}, {}, false},
        {"a circle 2 units beside the way", {}, {{{120.2, 88.2}, 4, 2}}, {}, false},
        {"a circle well clear of the way", {}, {{{124.5, 92.5}, 4, 2}}, {}, true},
        {"a name a unit beside the way", {}, {}, {reserved(118, 86, 140, 92)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s(400, 300);
        std::vector<LabelSymbol> symbols = {{{100, 100}, 4, 1}};
        symbols.insert(symbols.end(), c.others.begin(), c.others.end());
        LabelObstacles keep;
        keep.legs = c.legs;
        std::vector<QLineF> joins;
        LabelRequest r = request(100, 100);
        r.clearance = 30;
        r.symbols = &symbols;
        r.ownSymbol = 1;
        r.ownerIndex = 1;
        r.joins = &joins;
        r.joinBeyond = 10;
        keepOffLegs(r, keep);
        std::vector<PlacedLabel> labels = c.names;
        ASSERT_TRUE(placeLabel(s, labels, r));
        ASSERT_EQ(joins.size(), 1u) << "joined by a line";
        const QRect box = labels.back().box;
        if (c.aboveRight) {
            EXPECT_EQ(box.topLeft(), QPoint(130, 58)) << "right above";
        } else {
            EXPECT_EQ(box.topLeft(), QPoint(130, 130)) << "right below";
        }
    }
}
