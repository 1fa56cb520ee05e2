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
