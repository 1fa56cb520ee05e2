// The trip's waypoint limit: which insertions fit, and the message of one that
// does not.
#include "core/module1.h"
#include "core/strings.h"
#include "core/waypoint_limit.h"
#include "testsupport.h"

#include <gtest/gtest.h>
#include <limits>

using namespace crv;
using crvtest::script;

TEST(WaypointLimit, InsertionFitsUpToTheLimitAndNeverWraps)
{
    struct Case { int64_t count, k; bool fits; };
    // Reaching 20000 exactly still fits. A negative count is taken as 0: -1 with 20001 would add
    // up to 20000, yet it is refused. A negative k is refused as well. In the last case a plain
    // sum of count and k would overflow 64 bits.
    const Case cases[] = {
        {0, 0, true},          {0, 20000, true},     {0, 20001, false},
        {19990, 10, true},     {19990, 11, false},   {19999, 1, true},
        {20000, 0, true},      {20000, 1, false},    {-1, 20000, true},
        {-1, 20001, false},    {5, -1, false},       {32767, 32767, false},
        {1, std::numeric_limits<int32_t>::max(), false},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), false},
        {std::numeric_limits<int64_t>::max(), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " + " << c.k);
        EXPECT_EQ(waypointInsertionFits(c.count, c.k), c.fits);
    }
}

TEST(WaypointLimit, RefusedInsertionShowsTheLimitMessageInBothLanguages)
{
    // An insertion that fits is admitted without a message, so the single call counted below comes
    // from the refused one.
    EXPECT_TRUE(admitWaypointInsertion(19999, 1));
    EXPECT_TRUE(script().calls().empty());

    EXPECT_FALSE(admitWaypointInsertion(19999, 2));
    ASSERT_EQ(script().calls().size(), 1u);
    const auto& de = script().calls()[0];
    EXPECT_EQ(de.title, QStringLiteral("Einfügen"));
    // The mask takes the button choice out of the style, so an icon or other flags do not affect
    // the check.
    EXPECT_EQ(de.style & MsgBox::ButtonsMask, MsgBox::OkOnly);
    EXPECT_EQ(de.prompt, QStringLiteral("Sie haben versucht Ihre Reiseliste auf mehr als 20000.\r"
                                        "Wegpunkte zu erweitern! (maximal zulässig 20000)\r"
                                        "Versuchen Sie den Vorgang erneut mit weniger Positionen."));

    // An offset of 3000 selects the English texts. It is a global, so it is set back straight
    // after the call, before an ASSERT can leave the test and pass it on to others.
    languageOffset = 3000;
    EXPECT_FALSE(admitWaypointInsertion(20000, 1));
    languageOffset = 0;
    ASSERT_EQ(script().calls().size(), 2u);
    EXPECT_EQ(script().calls()[1].title, QStringLiteral("Insert"));
    EXPECT_EQ(script().calls()[1].prompt,
              QStringLiteral("You want to insert too much waypoints into your Trip! The maximum\r"
                             "number of waypoints is limited to 20000.\r"
                             "Retry this function with less waypoints again."));
}
