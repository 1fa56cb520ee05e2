// The hidden places' flags: fitting to the place counts, removing a deleted
// place, hiding by place number, and the file read back or refused as a
// file without flags (with a seeded mutation loop over damaged files).
#include "core/record_codec.h"
#include "map/hidden_places.h"

#include <gtest/gtest.h>
#include <random>

using namespace crv;

namespace {

HiddenPlaces allShown(int dbCount, int listCount)
{
    HiddenPlaces h;
    fitHiddenPlaces(h, dbCount, listCount);
    return h;
}

}  // namespace

TEST(HiddenPlaces, FittingKeepsStoredFlagsAndShowsNewPlaces)
{
    HiddenPlaces h = allShown(100, 5);
    ASSERT_TRUE(hidePlaceFlag(h, 100));
    ASSERT_TRUE(hidePlaceFlag(h, -3));
    HiddenPlaces read = decodeHiddenPlaces(encodeHiddenPlaces(h));
    EXPECT_EQ(read, h);

    // The database grows from 100 to 101 places.
    fitHiddenPlaces(read, 101, 5);
    ASSERT_EQ(read.dbVisible.size(), 102u);
    EXPECT_FALSE(read.dbVisible[100]);
    EXPECT_TRUE(read.dbVisible[101]);
    EXPECT_FALSE(read.listVisible[3]);
    // It shrinks: the flags beyond are dropped.
    fitHiddenPlaces(read, 50, 2);
    EXPECT_EQ(read.dbVisible.size(), 51u);
    EXPECT_EQ(read.listVisible.size(), 3u);
    // No file: every place gets a shown flag.
    HiddenPlaces none = decodeHiddenPlaces({});
    fitHiddenPlaces(none, 3, 4);
    EXPECT_EQ(none, allShown(3, 4));
}

TEST(HiddenPlaces, DeletingHidingAndShowingByPlaceNumber)
{
    HiddenPlaces h = allShown(10, 10);
    for (int i : {6, 8, 10})
        hidePlaceFlag(h, i);
    // Place 5 of 10 deleted: the flags of 6..10 move to 5..9.
    ASSERT_TRUE(removeHiddenPlace(h, 5, 9, 10));
    ASSERT_EQ(h.dbVisible.size(), 10u);
    EXPECT_EQ(h.dbVisible, (std::vector<bool>{true, true, true, true, true, false, true, false, true, false}));

    // A list place is hidden by its negated index.
    EXPECT_TRUE(hidePlaceFlag(h, -7));
    EXPECT_FALSE(h.listVisible[7]);
    EXPECT_FALSE(placeShown(h, -7));
    EXPECT_TRUE(placeShown(h, -6));

    // Numbers beyond the arrays change nothing.
    const HiddenPlaces before = h;
    EXPECT_FALSE(hidePlaceFlag(h, 11));
    EXPECT_FALSE(hidePlaceFlag(h, -11));
    EXPECT_FALSE(removeHiddenPlace(h, 40, 9, 10));
    EXPECT_FALSE(removeHiddenPlace(h, -40, 9, 10));
    EXPECT_EQ(h, before);
    EXPECT_TRUE(placeShown(h, 500));

    EXPECT_TRUE(anyPlaceHidden(h));
    showAllPlaces(h);
    EXPECT_FALSE(anyPlaceHidden(h));
    EXPECT_EQ(h, allShown(9, 10));
}

TEST(HiddenPlaces, FileLayout)
{
    HiddenPlaces h;
    h.dbVisible = {true, false};
    const QByteArray b = encodeHiddenPlaces(h);
    // dims 1, count 2, lower bound 0, flags -1 and 0; then an empty array.
    const QByteArray expected = QByteArray::fromHex("0100" "02000000" "00000000" "ffff" "0000" "0000");
    EXPECT_EQ(b, expected);
}

TEST(HiddenPlaces, DamagedFilesReadAsNoFlags)
{
    const QByteArray good = encodeHiddenPlaces(allShown(20, 30));
    const QByteArray bad[] = {
        QByteArray::fromHex("0200" "02000000" "00000000" "ffffffff"),       // two dimensions
        QByteArray::fromHex("0100" "ffffff7f" "00000000" "ffff"),           // a count beyond the file
        QByteArray::fromHex("0100" "02000000" "05000000" "ffffffff" "0000"),  // not from 0
        good.left(good.size() - 1),                                          // cut short
    };
    for (const QByteArray& b : bad)
        EXPECT_EQ(decodeHiddenPlaces(b), HiddenPlaces{});

    std::mt19937 rng(1911);
    for (int t = 0; t < 5000; ++t) {
        QByteArray b = good;
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits && !b.isEmpty(); ++e) {
            const qsizetype at = qsizetype(rng() % uint32_t(b.size()));
            switch (rng() % 3) {
            case 0:
                b[at] = char(rng());
                break;
            case 1:
                b.truncate(at);
                break;
            default:
                b.insert(at, char(rng()));
                break;
            }
        }
        HiddenPlaces h = decodeHiddenPlaces(b);
        // Whatever is accepted fits within the file's size.
        EXPECT_LE(qsizetype(h.dbVisible.size() + h.listVisible.size()) * 2, b.size());
        fitHiddenPlaces(h, 20, 30);
        EXPECT_EQ(h.dbVisible.size(), 21u);
    }
}
