// The waypoints' names placed once and reused: a drawing that reads the same
// gets the last placement back, and any change of what the placement reads
// (the view, a name, a waypoint, a leg, the picture's size, the font, the
// device's measures, the labels placed before, a request's switches) gets a
// fresh one, the same as a placement without the cache.
#include "map/map_labels.h"
#include "map/placed_names_cache.h"
#include "map/recording_surface.h"

#include <QFont>
#include <QPointF>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace crv;

namespace {

// A trip's crowded stretch: four circles, three legs, two ports; a grid
// label placed before the names.
struct CachedNamesScene {
    int width = 400, height = 300;
    int charWidth = 6;   // how wide the device sets a letter
    std::vector<LabelSymbol> symbols;
    // The circles and legs the names must keep clear of. Once the scene is wired its jobs hold the
    // address of this member's circles, so the scene has to stay in place and alive while its jobs
    // are used.
    LabelObstacles keep;
    std::vector<PlacedLabel> before;
    std::vector<NameJob> jobs;
};

// Returns the scene unwired: pointers into a local scene could dangle once it is returned, so
// placeCachedScene() sets them when the scene has its final place.
CachedNamesScene cachedCrowdedScene()
{
    CachedNamesScene s;
    // The first three stand 30 pixels apart, while "Fehmarn" at 6 pixels a letter is 42 wide, so
    // the names compete for room.
    const QPointF at[] = {{100, 100}, {130, 104}, {160, 100}, {190, 140}};
    for (int i = 0; i < 4; ++i)
        s.keep.symbols.push_back({at[i], 4, i + 1});
    // Leg i runs from waypoint i to waypoint i + 1, so moving an inner waypoint means changing two
    // legs.
    for (int i = 0; i + 1 < 4; ++i)
        s.keep.legs.push_back({at[i], at[i + 1]});
    s.before.push_back({QRect(0, 0, 60, 12), 1, 5});
    const QString names[] = {QStringLiteral("Kiel"), QStringLiteral("Fehmarn"), QStringLiteral("Gedser"),
                             QStringLiteral("Rostock")};
    for (int i = 0; i < 4; ++i) {
        NameJob j;
        LabelRequest& r = j.req;
        r.x = float(at[i].x());
        r.y = float(at[i].y());
        r.lineHeight = 12;
        r.text = names[i];
        r.clearance = 4;
        r.ownerIndex = i + 1;
        r.ownerKind = 30;
        // The same number as the waypoint's circle got above, i + 1, which ties the name to its
        // own circle.
        r.ownSymbol = i + 1;
        r.besideOwn = true;
        j.font = QFont(QStringLiteral("Arial"));
        j.font.setPointSizeF(8);
        j.smallestPoints = 8;
        // The two ends of the trip are its ports.
        j.mustShow = i == 0 || i == 3;
        s.jobs.push_back(std::move(j));
    }
    return s;
}

// The jobs pointing at the scene's own circles and legs.
void wireCachedScene(CachedNamesScene& s)
{
    // Done anew at each placing, after a case has changed the scene, so cleared or added legs
    // reach the requests.
    for (NameJob& j : s.jobs) {
        keepOffLegs(j.req, s.keep);
        j.req.symbols = &s.keep.symbols;
    }
}

// Measures text by letter count alone and ignores the font. A font change therefore leaves all
// measures as they were and must be noticed from the job itself, while another charWidth changes
// the measures under an unchanged font.
class CacheMeasuringSurface : public RecordingSurface {
public:
    CacheMeasuringSurface(int w, int h, int charWidth) : RecordingSurface(w, h), charWidth_(charWidth) {}
    QSizeF textSize(const QString& text) override { return {double(charWidth_) * text.size(), 12.0}; }

private:
    int charWidth_;
};

// Both results of a placing. The label list is kept too, because a reused placement must leave it
// just as a fresh one does.
struct CachedPlacement {
    std::vector<PlacedName> names;
    std::vector<PlacedLabel> labels;
};

// Wires the scene and places its names; a null cache gives the plain placement that the cached
// ones are compared with.
CachedPlacement placeCachedScene(CachedNamesScene& s, PlacedNamesCache* cache)
{
    wireCachedScene(s);
    CacheMeasuringSurface target(s.width, s.height, s.charWidth);
    CachedPlacement p;
    // A copy, so the scene's own list stays as it was and the same scene can be placed again.
    p.labels = s.before;
    p.names = placeNamesReusing(cache, target, p.labels, s.jobs);
    return p;
}

// The size checks come first because the loops index both lists by the first one's length; a
// failed one leaves this helper only, not the calling test.
void expectSamePlacement(const CachedPlacement& a, const CachedPlacement& b)
{
    ASSERT_EQ(a.names.size(), b.names.size());
    for (size_t i = 0; i < a.names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.names[i].job, b.names[i].job);
        EXPECT_EQ(a.names[i].at, b.names[i].at);
        EXPECT_EQ(a.names[i].font, b.names[i].font);
        EXPECT_EQ(a.names[i].join, b.names[i].join);
    }
    ASSERT_EQ(a.labels.size(), b.labels.size());
    for (size_t i = 0; i < a.labels.size(); ++i) {
        EXPECT_EQ(a.labels[i].box, b.labels[i].box);
        EXPECT_EQ(a.labels[i].ownerIndex, b.labels[i].ownerIndex);
        EXPECT_EQ(a.labels[i].ownerKind, b.labels[i].ownerKind);
    }
}

}  // namespace

TEST(PlacedNamesCache, AChangedInputPlacesAfreshAndAnUnchangedOneReusesTheLastPlacement)
{
    struct Case {
        const char* what;
        std::function<void(CachedNamesScene&)> change;   // none: nothing changes
    };
    // Moves names, circles and legs together, as a scrolled view would; the grid label stays where
    // it was.
    auto shiftAll = [](CachedNamesScene& s, float dx, float dy) {
        for (NameJob& j : s.jobs) {
            j.req.x += dx;
            j.req.y += dy;
        }
        for (LabelSymbol& c : s.keep.symbols)
            c.centre += QPointF(dx, dy);
        for (auto& leg : s.keep.legs)
            for (QPointF& p : leg)
                p += QPointF(dx, dy);
    };
    // Each case changes one thing against the primed scene. The smaller pictures cut off the last
    // waypoint at (190, 140): a width of 180 ends left of it, a height of 112 above it.
    const Case cases[] = {
        {"nothing changed", nullptr},
        {"the view moved", [&](CachedNamesScene& s) { shiftAll(s, 37, -21); }},
        {"a name renamed", [](CachedNamesScene& s) { s.jobs[1].req.text = QStringLiteral("Fehmarnbelt Ost"); }},
        {"a waypoint moved",
         [](CachedNamesScene& s) {
             // The waypoint's name, its circle, the end of leg 1 and the start of leg 2 all go
             // down by 9, from y 100 to 109, so the scene still fits together.
             s.jobs[2].req.y += 9;
             s.keep.symbols[2].centre += QPointF(0, 9);
             s.keep.legs[1][1] += QPointF(0, 9);
             s.keep.legs[2][0] += QPointF(0, 9);
         }},
        {"a leg added", [](CachedNamesScene& s) { s.keep.legs.push_back({QPointF(90, 80), QPointF(200, 90)}); }},
        {"the window resized", [](CachedNamesScene& s) { s.width = 180; }},
        {"the window made lower", [](CachedNamesScene& s) { s.height = 112; }},
        {"a larger font", [](CachedNamesScene& s) { s.jobs[0].font.setPointSizeF(9); }},
        {"another font family", [](CachedNamesScene& s) { s.jobs[3].font.setFamily(QStringLiteral("Courier")); }},
        {"a device that sets letters wider", [](CachedNamesScene& s) { s.charWidth = 7; }},
        {"a taller line", [](CachedNamesScene& s) { s.jobs[2].req.lineHeight = 14; }},
        {"a grid label moved", [](CachedNamesScene& s) { s.before[0].box.translate(0, 80); }},
        {"a circle grown", [](CachedNamesScene& s) { s.keep.symbols[1].radius = 6; }},
        {"more room round the circles", [](CachedNamesScene& s) { s.jobs[1].req.clearance = 7; }},
        {"a port no longer a port", [](CachedNamesScene& s) { s.jobs[3].mustShow = false; }},
        {"a smaller size allowed", [](CachedNamesScene& s) { s.jobs[0].smallestPoints = 6; }},
        {"the top margin", [](CachedNamesScene& s) { s.jobs[1].req.top = 98; }},
        {"the colour", [](CachedNamesScene& s) { s.jobs[1].req.colour = 255; }},
        {"the legs no longer kept off", [](CachedNamesScene& s) { s.keep.legs.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new cache for each case, so the counts below start from zero.
        PlacedNamesCache cache;
        CachedNamesScene first = cachedCrowdedScene();
        const CachedPlacement primed = placeCachedScene(first, &cache);
        ASSERT_EQ(cache.made(), 1);
        // Built separately from the first scene, so its circles and legs lie at other addresses:
        // the unchanged case is reused only if contents are compared, not pointers.
        CachedNamesScene next = cachedCrowdedScene();
        if (c.change)
            c.change(next);
        const CachedPlacement again = placeCachedScene(next, &cache);
        // The same as a placement of the scene without the cache.
        CachedNamesScene alone = cachedCrowdedScene();
        // The change is applied again to a scene of its own, so the comparison shares nothing with
        // the cached run.
        if (c.change)
            c.change(alone);
        expectSamePlacement(again, placeCachedScene(alone, nullptr));
        // The counts show a wrong reuse even where the change happens to leave the placement
        // alike. A changed scene makes 1 + 1 = 2 placements and reuses none; the unchanged one
        // makes 1 and reuses it once.
        EXPECT_EQ(cache.reused(), c.change ? 0 : 1);
        EXPECT_EQ(cache.made(), c.change ? 2 : 1);
    }
}

// Only the last placement is kept: going back to an earlier scene places
// it afresh, and drawing the same scene again reuses it.
TEST(PlacedNamesCache, TheLastPlacementIsKeptNotTheFirst)
{
    PlacedNamesCache cache;
    CachedNamesScene a = cachedCrowdedScene();
    CachedNamesScene b = cachedCrowdedScene();
    // One name is the only difference between the scenes: it grows from 4 letters to 13, or from
    // 24 to 78 pixels.
    b.jobs[0].req.text = QStringLiteral("Kiel-Holtenau");
    placeCachedScene(a, &cache);
    const CachedPlacement onB = placeCachedScene(b, &cache);
    const CachedPlacement backOnA = placeCachedScene(a, &cache);
    CachedNamesScene alone = cachedCrowdedScene();
    expectSamePlacement(backOnA, placeCachedScene(alone, nullptr));
    expectSamePlacement(placeCachedScene(b, &cache), onB);
    // The order a, b, a, b changes the scene at each step, so all four are made and none reused;
    // only the repeated b below finds its own placement still kept.
    EXPECT_EQ(cache.made(), 4);
    EXPECT_EQ(cache.reused(), 0);
    expectSamePlacement(placeCachedScene(b, &cache), onB);
    EXPECT_EQ(cache.made(), 4);
    EXPECT_EQ(cache.reused(), 1);
}
