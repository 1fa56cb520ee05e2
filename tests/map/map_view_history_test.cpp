// Map-view undo and redo, and the held-key scrolling and zooming step.
#include "map/key_repeat.h"
#include "map/map_projection.h"
#include "map/map_view_history.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace crv;

namespace {
MapViewEntry at(float lon, float scale = 1000) { return {lon, 10.f, scale, false}; }
}  // namespace

TEST(MapViewHistory, PushesChangesOnlyAndKeeps51)
{
    MapViewHistory h;
    EXPECT_TRUE(h.remember(at(1)));
    EXPECT_FALSE(h.remember(at(1)));  // unchanged view
    EXPECT_EQ(h.undoCount(), 1);
    for (int i = 2; i <= 52; ++i)
        h.remember(at(float(i)));
    EXPECT_EQ(h.undoCount(), 51);
    EXPECT_EQ(h.undoEntries().front().lon, 2.f);  // the oldest was dropped
    EXPECT_EQ(h.undoEntries().back().lon, 52.f);
    // A view whose middle is off the globe is not stored.
    EXPECT_FALSE(h.remember({offMapLon, 0, 300, true}));
    // Nothing is stored while a view is applied, and undo is not offered.
    h.setApplying(true);
    EXPECT_FALSE(h.remember(at(99)));
    EXPECT_FALSE(h.canUndo());
    h.setApplying(false);
    EXPECT_TRUE(h.canUndo());
}

TEST(MapViewHistory, UndoRedoRoundTrip)
{
    MapViewHistory h;
    EXPECT_FALSE(h.undo(at(0)).has_value());
    EXPECT_FALSE(h.redo(at(0)).has_value());
    h.remember(at(1, 500));
    h.remember(at(2, 700));
    auto u = h.undo(at(3, 900));
    ASSERT_TRUE(u);
    EXPECT_EQ(*u, at(2, 700));
    EXPECT_TRUE(h.canRedo());
    auto r = h.redo(*u);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, at(3, 900));  // back to the view before the undo
    h.undo(*r);
    h.remember(at(8));
    EXPECT_FALSE(h.canRedo());  // a push empties the redo stack
    // Entries keep the kind of view they were made in.
    h.clear();
    h.remember({5, 5, 250, true});
    EXPECT_TRUE(h.undo(at(0))->globe);
}

TEST(KeyRepeat, ZoomStepsAboutTheMiddleUpToTheCeiling)
{
    MapView v;
    v.scale = 1200;
    v.offsetX = -600;
    v.offsetY = -300;
    KeyRepeatInput in;
    in.scrollKey = -MapKey::PageUp;
    in.size = QSize(1200, 600);
    GeoPoint mid = flatScreenToGeo(v, 600, 300);
    KeyRepeatOutcome out = keyRepeatStep(v, in);
    EXPECT_TRUE(out.zoom);
    EXPECT_EQ(out.scrollKey, MapKey::PageUp);  // the sign is removed
    EXPECT_EQ(v.scale, 1300);
    GeoPoint after = flatScreenToGeo(v, 600, 300);
    EXPECT_NEAR(after.lon, mid.lon, 0.2);
    EXPECT_NEAR(after.lat, mid.lat, 0.2);
    v.scale = 199000;
    keyRepeatStep(v, in);
    EXPECT_EQ(v.scale, flatZoomCeiling);
    // Zooming out until the world is narrower than the window.
    v.scale = 610;
    v.offsetX = -10;
    v.offsetY = 0;
    in.scrollKey = MapKey::PageDown;
    keyRepeatStep(v, in);
    EXPECT_EQ(v.scale, 559);
    EXPECT_EQ(v.offsetX, 1200 - 2 * 559);
}

TEST(KeyRepeat, ScrollingFlatView)
{
    MapView v;
    v.scale = 1200;
    v.offsetX = 0;
    v.offsetY = -100;
    v.scrollStep = 10;
    v.scrollStepAlt = 50;
    KeyRepeatInput in;
    in.scrollKey = -MapKey::Left;
    in.size = QSize(1000, 500);
    keyRepeatStep(v, in);
    // offsetX 0: the meridian moves by 15 degrees (S/12 pixels) first.
    EXPECT_EQ(v.centralMeridian, 15);
    EXPECT_EQ(v.offsetX, -100 + 12);
    in.shiftHeld = true;
    in.scrollKey = -MapKey::Down;
    keyRepeatStep(v, in);
    EXPECT_EQ(v.offsetY, -150);
    // Towards the pointer: at the middle nothing moves.
    in.scrollKey = MapKey::Right;
    in.pointer = QPointF(500, 250);
    MapView before = v;
    keyRepeatStep(v, in);
    EXPECT_EQ(v.offsetX, before.offsetX);
    EXPECT_EQ(v.offsetY, before.offsetY);
}

TEST(KeyRepeat, GlobeTurnsWrapAndZoomLimits)
{
    QLocale saved;
    QLocale::setDefault(QLocale::c());
    EXPECT_FLOAT_EQ(keyRepeatFactor(1, true), float((1.0 / 6 + 1) / 6));
    EXPECT_FLOAT_EQ(keyRepeatFactor(5, false), 10.f / 6.f);
    MapView v;
    v.globeAngleZ = 1;
    KeyRepeatInput in;
    in.globe = true;
    in.size = QSize(800, 600);
    in.scrollKey = MapKey::TurnZMinus;
    keyRepeatStep(v, in);
    EXPECT_NEAR(v.globeAngleZ, 359.3333f, 1e-3);
    for (int i = 0; i < 400; ++i) {
        in.scrollKey = MapKey::TurnYPlus;
        keyRepeatStep(v, in);
        ASSERT_GE(v.globeAngleY, 0.f);
        ASSERT_LT(v.globeAngleY, 360.f);
    }
    v.globeRadius = 5;
    v.globeMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    in.scrollKey = MapKey::PageDown;
    in.ceiling = globeZoomCeiling;
    keyRepeatStep(v, in);
    EXPECT_EQ(v.globeRadius, 1);
    v.globeRadius = 16370;
    in.scrollKey = MapKey::PageUp;
    keyRepeatStep(v, in);
    EXPECT_EQ(v.globeRadius, globeZoomCeiling);
    QLocale::setDefault(saved);
}
