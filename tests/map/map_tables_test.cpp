// The tables of the flat map: box culling against the visible window, the
// thinning step, river classes and widths, relief stride and dot width, the
// inner-water size test, grid steps and labels.
#include "map/flat_overlays.h"
#include "map/flat_renderer.h"
#include "map/line_features.h"
#include "map/visible_box.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace crv;

// Checks the functions that decide, from the view and its scale, what the flat map draws and how
// finely, widely or coloured. Rows of inputs and wanted results run through EXPECT, so one failing
// row does not hide the next. Many rows sit one unit either side of a limit, which makes a shifted
// limit fail. Longitudes count positive to the west, so a box's western side is the larger number.
// The one global changed here is Qt's default locale, put back in the same test.
TEST(WindowTest, BoxesAgainstTheWindowInclusiveAndAcrossTheMapEdge)
{
    // Window: relative longitudes 20 (west) to -30 (east), latitudes 50 to 10.
    VisibleBox win{20.f, 50.f, -30.f, 10.f};
    // Box corners are absolute degrees and cm is the central meridian subtracted from them: with
    // cm 15 the box 5 to -5 lies at -10 to -20, inside the window.
    struct Case { int lon1, lat1, lon2, lat2, cm; bool visible; const char* what; };
    for (Case c : {Case{20, 50, -30, 10, 0, true, "equal to the window"},
                   {0, 30, -10, 20, 0, true, "inside"},
                   {90, 80, -90, 0, 0, true, "covering"},
                   {50, 40, 35, 20, 0, false, "west of it"},
                   {-40, 40, -55, 20, 0, false, "east of it"},
                   {35, 40, 20, 20, 0, true, "touching its west edge"},
                   {0, 10, -10, -5, 0, true, "touching its bottom edge"},
                   {0, 70, -10, 55, 0, false, "north of it"},
                   {25, 45, 5, 40, 0, true, "overlapping the west edge"},
                   {20, 50, -30, 10, 360, true, "cm a whole turn on"},
                   {5, 30, -5, 20, 15, true, "cm 15"}}) {
        EXPECT_EQ(boxVisible(c.lon1, c.lat1, c.lon2, c.lat2, c.cm, win), c.visible) << c.what;
    }
    // A window at the map edge (relative 180 to 150) and boxes at or across it.
    VisibleBox edge{180.f, 10.f, 150.f, -10.f};
    // Relative longitudes must be compared modulo 360: -175 is also 185, so the box from -175 to
    // 180 touches the window's edge at 180, while -165 to -179 is 195 to 181 and misses it.
    struct Edge { int lon1, lon2, cm; bool visible; const char* what; };
    for (Edge c : {Edge{-175, 180, 0, true, "from 180 eastwards, touching the edge"},
                   {180, 165, 0, true, "ending at 180"},
                   {-165, -179, 0, false, "east of 180, apart from it"},
                   {185, 175, 0, true, "straddling 180"},
                   {5, -5, 180, true, "straddling cm + 180"},
                   {-100, -120, 0, false, "far east"}}) {
        EXPECT_EQ(boxVisible(c.lon1, 5, c.lon2, -5, c.cm, edge), c.visible) << c.what;
    }
}

TEST(WindowTest, VisibleBoxOfWorldAndZoomedViews)
{
    MapView v;
    v.scale = 800;
    VisibleBox b = computeVisibleBox(v, 1600, 900, 0);
    EXPECT_FLOAT_EQ(b.leftLon, 180);
    EXPECT_FLOAT_EQ(b.rightLon, -180);
    EXPECT_FLOAT_EQ(b.topLat, 90);
    EXPECT_FLOAT_EQ(b.bottomLat, -90);
    // The scale is the pixels for 180 degrees, here 10 per degree. Offset -900 puts the left edge
    // 90 degrees in from 180, at 90; 1000 pixels further on is -10.
    v.scale = 1800;
    v.offsetX = -900;
    v.offsetY = -450;
    b = computeVisibleBox(v, 1000, 500, 0);
    EXPECT_FLOAT_EQ(b.leftLon, 90);
    EXPECT_FLOAT_EQ(b.rightLon, -10);
    EXPECT_FLOAT_EQ(b.topLat, 45);
    EXPECT_FLOAT_EQ(b.bottomLat, -5);
}

TEST(ThinningStep, OutlinesAndLines)
{
    struct Case { int32_t s; bool printer; float plotOn, plotScale; int cap; int step; };
    // The step shrinks as the scale grows, stays between 1 and the cap, and is 1 for a scale of
    // zero or less. At 3000 the printer doubles 17 to 34, and a plot scale of 0.4 brings that down
    // to 6.
    for (Case c : {Case{3000, false, 0, 1, 45, 17}, {30000, false, 0, 1, 45, 2}, {100000, false, 0, 1, 45, 1},
                   {1, false, 0, 1, 45, 45},  // no overflow at scale 1
                   {0, false, 0, 1, 45, 1}, {-5, false, 0, 1, 45, 1}, {800, false, 0, 1, 45, 45},
                   {3000, true, 0, 1, 45, 34}, {1000, true, 0, 1, 45, 45}, {3000, true, 1, 0.4f, 45, 6},
                   {6000, false, 0, 1, 15, 8}, {3000, false, 0, 1, 15, 15}, {10000, true, 0, 1, 15, 10},
                   {2000, true, 0, 1, 15, 15}, {5000, true, 1, 0.4f, 15, 4}, {40000, true, 1, 0.4f, 15, 1}}) {
        EXPECT_EQ(thinningStep(c.s, c.printer, c.plotOn, c.plotScale, c.cap), c.step) << c.s << " " << c.printer;
    }
}

TEST(Rivers, ClassesAndWidthsByScale)
{
    struct Shown { int cls; int32_t hidden, shown; };
    // The limits are exclusive: class 2 is still hidden at 1800 and appears at 1801. Class 7
    // shares the limit of class 5.
    for (Shown c : {Shown{2, 1800, 1801}, {3, 4200, 4201}, {4, 9500, 9501}, {5, 15500, 15501}, {7, 15500, 15501}}) {
        EXPECT_FALSE(riverClassShown(c.cls, c.hidden)) << c.cls;
        EXPECT_TRUE(riverClassShown(c.cls, c.shown)) << c.cls;
    }
    EXPECT_TRUE(riverClassShown(1, 1));
    // Classes below 1 stay hidden even at a scale far above every limit in the table.
    EXPECT_FALSE(riverClassShown(0, 200000));
    EXPECT_FALSE(riverClassShown(-1, 200000));
    struct Width { int cls; int32_t s; int w; };
    for (Width c : {Width{1, 5000, 1}, {1, 5001, 2}, {1, 40000, 2}, {1, 40001, 3}, {1, 120000, 3}, {1, 120001, 4},
                    {2, 120001, 3}, {2, 40001, 2}, {2, 40000, 1}, {3, 120001, 2}, {3, 120000, 1}, {4, 200000, 1}}) {
        EXPECT_EQ(riverPenWidth(c.cls, c.s), c.w) << c.cls << " " << c.s;
    }
}

TEST(InnerWaters, SizeTestBySpanAndScale)
{
    struct Case { int64_t span; int32_t s; bool shown; };
    // The span must exceed the limit, which drops from 600 to 300 at scale 1600; from 5500 even a
    // span of 0 is shown.
    for (Case c : {Case{600, 1599, false}, {601, 1599, true}, {300, 1600, false}, {301, 1600, true},
                   {0, 5500, true}, {299, 5499, false}, {450, 1000, false}, {450, 2000, true}}) {
        EXPECT_EQ(innerWaterPartShown(c.span, c.s), c.shown) << c.span << " " << c.s;
    }
}

TEST(Graticule, StepsPhasesAndLabels)
{
    struct Step { int32_t s; float step; int factor; };
    for (Step c : {Step{100000, 0.5f, 10}, {40000, 1, 1}, {20000, 2, 1}, {8000, 5, 1}, {2000, 10, 1}, {1600, 30, 1}}) {
        GridStep g = gridStep(800, c.s);
        EXPECT_FLOAT_EQ(g.step, c.step) << c.s;
        EXPECT_EQ(g.labelFactor, c.factor) << c.s;
    }
    // The phase is what remains of the central meridian after whole grid steps: 45 with step 30
    // leaves 15.
    EXPECT_EQ(meridianPhase(0, 30), 0);
    EXPECT_EQ(meridianPhase(15, 10), 5);
    EXPECT_EQ(meridianPhase(45, 30), 15);
    QLocale saved;
    // The label's decimal sign follows the default locale, so the C locale is set to get the point
    // in 12.5.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(gridLabel(0, 1, true), QStringLiteral("0° W"));
    EXPECT_EQ(gridLabel(0, 1, false), QStringLiteral("0° N"));
    EXPECT_EQ(gridLabel(-30, 1, true), QStringLiteral("30° E"));
    EXPECT_EQ(gridLabel(-30, 1, false), QStringLiteral("30° S"));
    EXPECT_EQ(gridLabel(12.5f, 10, true), QStringLiteral("12.5° W"));
    QLocale::setDefault(saved);
}

TEST(WaypointNames, ColourIsAClampedTintPerChannel)
{
    // Red gains 208 and green 7, each stopping at 255, and blue is kept: 250 + 7 becomes 255
    // rather than spilling into the next channel.
    EXPECT_EQ(waypointNameColour(fromRgb(0, 0, 0)), fromRgb(208, 7, 0));
    EXPECT_EQ(waypointNameColour(fromRgb(220, 0, 0)), fromRgb(255, 7, 0));
    EXPECT_EQ(waypointNameColour(0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(waypointNameColour(fromRgb(10, 250, 99)), fromRgb(218, 255, 99));
}
