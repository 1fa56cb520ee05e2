// The question before a place goes next to a waypoint that already is the
// same place: which neighbour is compared, exact positions, names in any
// case but with their blanks, the answers, and positions outside the trip.
#include "core/module1.h"
#include "core/strings.h"
#include "placedb/duplicate_check.h"
#include "testsupport.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace crv;

namespace {

// Fills waypoints 1 to n, each with its own name and longitude, so that a match can come from one
// waypoint only. For n = 3 there are six slots: 0 unused, 1 to 3 the trip, 4 the leftover and 5
// blank.
void tripOf(int n)
{
    tripHeader.count = int16_t(n);
    tripWaypoints.assign(size_t(n) + 3, TripWaypoint{});
    for (int i = 1; i <= n; ++i) {
        tripWaypoints[size_t(i)].name = QStringLiteral("Hamburg %1").arg(i);
        tripWaypoints[size_t(i)].lon = -9.9f - float(i);
        tripWaypoints[size_t(i)].lat = 53.5f;
    }
    // The slot behind the trip holds what an earlier, longer trip left.
    tripWaypoints[size_t(n) + 1].name = QStringLiteral("Ghost");
    tripWaypoints[size_t(n) + 1].lon = 1;
    tripWaypoints[size_t(n) + 1].lat = 53.5f;
}

}  // namespace

TEST(DuplicateCheck, ComparesTheWaypointAndItsNeighbourOnTheInsertionSide)
{
    tripOf(3);
    struct Case {
        const char* label;
        int index;
        // 0 inserts after the index, 1 before it. The call changes 0 to -1 and leaves 1 alone,
        // whether or not it asks.
        int16_t offset;
        QString name;
        float lon;
        bool asked;
        int16_t offsetAfter;
    };
    // Taken from the trip itself after tripOf has filled it, because positions are compared
    // exactly; a retyped decimal could differ in its last bit.
    const float lon2 = tripWaypoints[2].lon;
    const float lon3 = tripWaypoints[3].lon;
    // Both the indexed waypoint and its neighbour count. Index 1 with offset 0 compares 1 and 2,
    // so "HAMBURG 2" is asked about; index 2 with offset 1 compares 2 and 1, so "Hamburg 3" is
    // not. At either end of the trip only the indexed waypoint remains.
    const Case cases[] = {
        {"after 1, next is 2 in other capitals", 1, 0, "HAMBURG 2", lon2, true, -1},
        {"before 3, previous is 2", 3, 1, "hamburg 2", lon2, true, 1},
        {"after 2 itself", 2, 0, "Hamburg 2", lon2, true, -1},
        {"before 2 the neighbour is 1, not 3", 2, 1, "Hamburg 3", lon3, false, 1},
        {"last digit of the position differs", 1, 0, "Hamburg 2", std::nextafter(lon2, 0.f), false, -1},
        {"same position, other name", 1, 0, "Altona", lon2, false, -1},
        {"blanks are not removed", 1, 0, " Hamburg 2", lon2, false, -1},
        {"beyond the trip's last waypoint", 3, 0, "Hamburg 3", lon3, true, -1},
        {"the slot after the trip never counts", 3, 0, "Ghost", 1, false, -1},
        {"position 0 before the first", 1, 1, "Hamburg 1", tripWaypoints[1].lon, true, 1},
        {"index outside the trip", 9, 0, "Hamburg 3", lon3, false, -1},
        {"negative index", -5, 1, "Hamburg 1", tripWaypoints[1].lon, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Drops the recorded calls and also the answer left unused by a case that asked nothing.
        crvtest::script().clear();
        crvtest::script().push(0);
        int16_t offset = c.offset;
        // True in every case, since the scripted answer is yes and no question also means go on.
        // Only the number of recorded calls below tells the two apart.
        EXPECT_TRUE(confirmDuplicateInsert(QStringLiteral("dem Hafen X"), QStringLiteral(" Hafen"), c.index, offset,
                                           c.name, c.lon, 53.5f));
        EXPECT_EQ(offset, c.offsetAfter);
        EXPECT_EQ(crvtest::script().calls().size(), c.asked ? 1u : 0u);
    }
}

TEST(DuplicateCheck, OnlyYesGoesOn)
{
    tripOf(2);
    languageOffset = 0;
    struct Case {
        ScriptedInteraction::Answer answer;
        bool goOn;
    };
    // 0 is yes and 1 is no; -1 and an empty answer must count as no too.
    const Case cases[] = {{0, true}, {1, false}, {-1, false}, {std::monostate{}, false}};
    for (const Case& c : cases) {
        crvtest::script().clear();
        crvtest::script().push(c.answer);
        // Set anew for each answer, because the call writes to it.
        int16_t offset = 0;
        EXPECT_EQ(confirmDuplicateInsert(QStringLiteral("dem Hafen Hamburg 2"), QStringLiteral(" Hafen "), 1, offset,
                                         QStringLiteral("Hamburg 2"), tripWaypoints[2].lon, 53.5f),
                  c.goOn);
        // Must stop the test here, as the next line reads the first call.
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        const MessageRequest& m = crvtest::script().calls()[0].request;
        // The kind was passed as " Hafen " with blanks on both sides, yet the title has none in
        // front and a single one before "einfügen".
        EXPECT_EQ(m.title, QStringLiteral("Hafen einfügen"));
        EXPECT_EQ(m.kind, 1);
        EXPECT_TRUE(m.text.contains(QStringLiteral("dem Hafen Hamburg 2")));
    }
}
