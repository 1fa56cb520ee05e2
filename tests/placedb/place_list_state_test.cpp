// Loading the fixed place list into the program's list: sized from the
// file's count, and a bad file leaves the loaded list alone.
#include "core/failure.h"
#include "core/record_codec.h"
#include "placedb/place_list_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Builds the bytes of a list file: a 16-bit count, then n records in the field order the loader
// reads.
QByteArray listOf(int n)
{
    RecordWriter w;
    w.int16(int16_t(n));
    for (int i = 1; i <= n; ++i) {
        // Written field by field: the writer keeps at most 677 places.
        w.text(QStringLiteral("Town %1").arg(i));
        w.text({});
        w.single(0);
        w.single(float(i) / 10);
        w.single(50);
        w.int16(1);
        w.text(QStringLiteral("Deutschland"));
        w.fixedText(QStringLiteral("V "), 2);
        w.text({});
        w.text({});
        w.text({});
        w.int16(1);
        // The parent index: the first town has none, and the others belong to town 1.
        w.int16(int16_t(i > 1 ? 1 : 0));
    }
    return w.data();
}

// Opening for writing only truncates, so a shorter list leaves no tail of a longer one behind. The
// file is closed on return, before the caller loads it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(PlaceListState, SizedFromTheFilesCount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sln"));
    // An empty list, a small one, the writer's limit, and a count beyond it that the loader must
    // still take.
    for (int n : {0, 3, 677, 700}) {
        writeBytes(path, listOf(n));
        loadPlaceList(path);
        EXPECT_EQ(listPlaceCount, n);
        // One slot more than the count, because places start at 1 and slot 0 stays empty; a count
        // of 0 gives a single slot.
        ASSERT_EQ(listPlaces.size(), size_t(n) + 1);
        EXPECT_TRUE(listPlaces[0].city.isEmpty());
        if (n > 0) {
            EXPECT_EQ(listPlaces[size_t(n)].city, QStringLiteral("Town %1").arg(n));
            EXPECT_EQ(listPlaces[size_t(n)].parentIndex, n > 1 ? 1 : 0);
        }
    }
    resetPlaceList();
}

TEST(PlaceListState, BadOrMissingFileKeepsTheLoadedList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sln"));
    writeBytes(path, listOf(5));
    loadPlaceList(path);
    ASSERT_EQ(listPlaceCount, 5);

    const QByteArray good = listOf(8);
    RecordWriter negative;
    negative.int16(-1);
    // Cut off in the last record, cut off inside the count, and a negative count. The first fails
    // only after seven whole towns, so a loader that filled the global list as it read would no
    // longer show 5.
    for (const QByteArray& bad : {good.chopped(3), good.left(1), negative.data()}) {
        writeBytes(path, bad);
        EXPECT_THROW(loadPlaceList(path), Failure);
        EXPECT_EQ(listPlaceCount, 5);
        EXPECT_EQ(listPlaces.size(), 6u);
    }
    // Caught by hand because the failure's number is checked as well as its type.
    try {
        loadPlaceList(dir.filePath(QStringLiteral("missing")));
        ADD_FAILURE() << "a missing list was accepted";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 53);
    }
    EXPECT_EQ(listPlaceCount, 5);
    resetPlaceList();
}
