// Tiling the document windows: every window keeps the least size it needs
// (its title, a trip manager's hints), none covers another, together they
// fill the area; windows that do not fit in one line go into more lines.
#include "frame/tile_places.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <algorithm>
#include <string>
#include <vector>

using namespace crv;

namespace {

struct TileCase {
    const char* name;
    QSize area;
    std::vector<QSize> least;
    bool sideBySide;
    int lines;  // lines of windows expected
};

std::string placeText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

}  // namespace

TEST(TilePlaces, EveryWindowHasItsLeastWithoutCoveringAnother)
{
    const QSize tm(391, 200), title(250, 120), wide(430, 120);
    const TileCase cases[] = {
        // A trip manager wider than an even share, the others share the rest.
        {"one line", {1600, 880}, {tm, title, title, title}, true, 1},
        // Five windows of 1,622 px together on 1,600: two lines, three and two.
        {"two lines", {1600, 880}, {tm, tm, title, title, {340, 120}}, true, 2},
        {"three lines", {900, 880}, {wide, wide, wide, wide, wide}, true, 3},
        {"one above another", {1600, 880}, {{200, 300}, {200, 300}, {200, 300}}, false, 2},
        // Lines too low for a window's height: one line more does not help.
        {"one a line", {1000, 880}, {{600, 400}, {600, 400}}, true, 2},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QRect> places = tilePlaces(c.area, c.least, c.sideBySide);
        ASSERT_EQ(places.size(), c.least.size());
        QRegion covered;
        std::vector<int> lineStarts;
        for (size_t i = 0; i < places.size(); ++i) {
            const QRect& p = places[i];
            SCOPED_TRACE(placeText(p));
            EXPECT_TRUE(QRect(QPoint(0, 0), c.area).contains(p));
            EXPECT_GE(p.width(), c.least[i].width());
            EXPECT_GE(p.height(), c.least[i].height());
            EXPECT_FALSE(covered.intersects(p)) << "window " << i << " covers another";
            covered += p;
            const int across = c.sideBySide ? p.y() : p.x();
            if (std::find(lineStarts.begin(), lineStarts.end(), across) == lineStarts.end())
                lineStarts.push_back(across);
        }
        EXPECT_EQ(covered, QRegion(QRect(QPoint(0, 0), c.area))) << "the area is not filled";
        EXPECT_EQ(int(lineStarts.size()), c.lines);
    }
}

// Where no number of lines gives every window its least, they stand in one
// line sharing it evenly, as the menu always tiled them.
TEST(TilePlaces, WindowsThatFitNoWayShareOneLineEvenly)
{
    const std::vector<QRect> places = tilePlaces({900, 600}, {{1000, 100}, {100, 100}, {100, 100}}, true);
    ASSERT_EQ(places.size(), 3U);
    EXPECT_EQ(places[0], QRect(0, 0, 300, 600));
    EXPECT_EQ(places[1], QRect(300, 0, 300, 600));
    EXPECT_EQ(places[2], QRect(600, 0, 300, 600));
    EXPECT_TRUE(tilePlaces({900, 600}, {}, true).empty());
}

// A window reaching into the small map's corner (240 x 160 at the lower
// right of a 1300 x 800 area) is cut back out of it the way that keeps more
// of the window, never below its least size; where neither cut leaves it
// that, it keeps its place.
TEST(TilePlaces, AWindowReachingTheSmallMapsCornerIsCutBackOutOfIt)
{
    const QRect corner(1060, 640, 240, 160);
    const struct {
        const char* name;
        QRect place;
        QSize least;
        QRect expected;
    } cases[] = {
        {"clear of it", {0, 0, 1060, 800}, {100, 100}, {0, 0, 1060, 800}},
        {"the lowest of one above another: narrowed", {0, 640, 1300, 160}, {250, 120}, {0, 640, 1060, 160}},
        {"the last of side by side: shortened", {1040, 0, 260, 800}, {100, 100}, {1040, 0, 260, 640}},
        {"more kept shortened", {700, 300, 600, 500}, {100, 100}, {700, 300, 600, 340}},
        {"more kept narrowed", {0, 560, 1300, 240}, {100, 100}, {0, 560, 1060, 240}},
        {"narrowed below its least: shortened", {900, 400, 400, 400}, {250, 120}, {900, 400, 400, 240}},
        {"neither cut leaves its least", {900, 600, 400, 200}, {250, 120}, {900, 600, 400, 200}},
        {"no small map", {0, 0, 1300, 800}, {100, 100}, {0, 0, 1300, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect room = std::string(c.name) == "no small map" ? QRect() : corner;
        const QRect cut = clearOfCorner(c.place, room, c.least);
        EXPECT_EQ(placeText(cut), placeText(c.expected));
    }
}
