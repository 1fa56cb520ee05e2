// The end of a trip edit announces either the changed rows or, when the
// rows are not a stretch of the trip, the whole trip.
#include "core/change_notifier.h"
#include "core/module1.h"

#include <gtest/gtest.h>

using namespace crv;

TEST(ChangeNotifier, TripEditAnnouncesTheRowsOrTheWholeTrip)
{
    tripHeader.count = 5;
    ChangeNotifier n;
    QList<std::pair<int, int>> rows;
    int resets = 0;
    QObject::connect(&n, &ChangeNotifier::tripRowsChanged, [&](int a, int b) { rows.append({a, b}); });
    QObject::connect(&n, &ChangeNotifier::tripReset, [&] { ++resets; });
    struct Case {
        int first, last;
        bool asRows;
    };
    const Case cases[] = {{1, 5, true}, {3, 3, true}, {2, 4, true}, {0, 3, false},
                          {4, 6, false}, {4, 3, false}, {-1, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        rows.clear();
        resets = 0;
        n.tripEdited(c.first, c.last);
        if (c.asRows) {
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0], std::make_pair(c.first, c.last));
            EXPECT_EQ(resets, 0);
        } else {
            EXPECT_TRUE(rows.isEmpty());
            EXPECT_EQ(resets, 1);
        }
    }
}
