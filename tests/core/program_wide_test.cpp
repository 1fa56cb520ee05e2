// The program-wide records: one record per type, whichever way a caller
// reaches it, and the reset empties that one record the way it was given.
#include "core/program_wide.h"

#include <gtest/gtest.h>

#include <vector>

using namespace crv;

namespace {

// A record that holds something to give back: the emptying function counts
// what it gave back.
struct HeldHandles {
    std::vector<int> open;
    int givenBack = 0;
};
void giveBackHandles(HeldHandles& h)
{
    h.givenBack += int(h.open.size());
    h.open.clear();
}

// The same kind of record reached first by the plain call.
struct HeldHandlesPlainFirst {
    std::vector<int> open;
    int givenBack = 0;
};
void giveBackHandlesPlainFirst(HeldHandlesPlainFirst& h)
{
    h.givenBack += int(h.open.size());
    h.open.clear();
}

}  // namespace

TEST(ProgramWideRecord, OneRecordPerTypeWhicheverOverloadComesFirst)
{
    // The emptying call first, then a plain one: the same record, and the
    // reset gives its handles back rather than dropping them.
    HeldHandles& held = programWideRecord<HeldHandles>(giveBackHandles);
    EXPECT_EQ(&programWideRecord<HeldHandles>(), &held);
    programWideRecord<HeldHandles>().open = {3, 4};
    const int givenBefore = held.givenBack;
    resetProgramWideState();
    EXPECT_TRUE(held.open.empty());
    EXPECT_EQ(held.givenBack - givenBefore, 2);
    EXPECT_EQ(&programWideRecord<HeldHandles>(giveBackHandles), &held);

    // A plain call first, then the emptying one: still one record, and the
    // emptying function given later is the one the reset uses.
    HeldHandlesPlainFirst& plain = programWideRecord<HeldHandlesPlainFirst>();
    EXPECT_EQ(&programWideRecord<HeldHandlesPlainFirst>(giveBackHandlesPlainFirst), &plain);
    plain.open = {7};
    const int plainBefore = plain.givenBack;
    resetProgramWideState();
    EXPECT_TRUE(plain.open.empty());
    EXPECT_EQ(plain.givenBack - plainBefore, 1);
}

TEST(ProgramWideRecord, APlainRecordIsMadeAnewByTheReset)
{
    struct Remembered {
        int value = 5;
    };
    programWideRecord<Remembered>().value = 9;
    resetProgramWideState();
    EXPECT_EQ(programWideRecord<Remembered>().value, 5);
}
