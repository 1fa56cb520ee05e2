// The layouts file of the calculation window: the delivered file, files that
// are missing, short or lie about their sizes, records in any order, unknown
// and repeated keys, keeping the window inside the frame, and random bytes.
#include "core/record_codec.h"
#include "routecalc/calc_window_layouts.h"
#include "round_trip_mutation.h"
#include "testsupport.h"

#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <random>

using namespace crv;

namespace {

QByteArray delivered() { return encodeCalcLayouts(deliveredCalcLayouts()); }

// The closing record of block b (0 or 1) with another window size.
QByteArray withWindowSize(QByteArray data, int block, int32_t width, int32_t height)
{
    const int at = ((block + 1) * calcLayoutBlockRecords - 1) * formLayoutEntryBytes + 8;
    RecordWriter w;
    w.int32(width);
    w.int32(height);
    data.replace(at, 8, w.data());
    return data;
}

// Element record e of block b with other numbers.
QByteArray withRecord(QByteArray data, int block, int e, int32_t left, int32_t top, int32_t width, int32_t height)
{
    RecordWriter w;
    for (int32_t v : {left, top, width, height})
        w.int32(v);
    data.replace((block * calcLayoutBlockRecords + e) * formLayoutEntryBytes, 16, w.data());
    return data;
}

QByteArray faultFile(const char* name) { return crvtest::readerFaultFile(QLatin1String(name)); }

}  // namespace

TEST(CalcWindowLayouts, DeliveredFileHoldsTwoCheckedBlocksNamingEveryElement)
{
    const QByteArray data = delivered();
    EXPECT_EQ(data.size(), 2 * 47 * 116);
    const auto layouts = decodeCalcLayouts(data);
    ASSERT_TRUE(layouts.has_value());
    for (const CalcWindowLayout& block : *layouts) {
        ASSERT_EQ(block.records.size(), 46u);
        QSet<int> named;
        for (const FormLayoutEntry& e : block.records) {
            const int i = calcWindowElementIndex(e.key);
            EXPECT_GE(i, 0) << e.key.toStdString();
            named.insert(i);
        }
        EXPECT_EQ(named.size(), 46);
    }
    EXPECT_GT((*layouts)[0].windowWidth, (*layouts)[1].windowWidth);
    EXPECT_GT((*layouts)[0].windowHeight, (*layouts)[1].windowHeight);
    // The key with an umlaut survives the file.
    EXPECT_GE(calcWindowElementIndex(QStringLiteral("  LBLLÄNGE ")), 0);
    EXPECT_EQ((*layouts)[0].records[32].key, QStringLiteral("lblLänge"));
}

TEST(CalcWindowLayouts, BadFilesAreRefusedWhole)
{
    const QByteArray good = delivered();
    struct Case {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"missing", QByteArray()},
        {"one block", good.left(47 * 116)},
        {"one byte short", good.left(good.size() - 1)},
        {"46 records per block", good.left(2 * 46 * 116)},
        {"size 0 x 0", withWindowSize(good, 0, 0, 0)},
        {"negative width", withWindowSize(good, 1, -5000, 3000)},
        {"huge height", withWindowSize(good, 1, 5000, 2000000000)},
        // An element's position and size are checked like the window's: a
        // far edge beyond any number was the result.
        {"element far to the right", faultFile("fBerSets_rect_overflow.fil")},
        {"element left beyond the range", withRecord(good, 1, 5, -maxLayoutTwips - 1, 0, 10, 10)},
        {"element top beyond the range", withRecord(good, 0, 45, 0, maxLayoutTwips + 1, 10, 10)},
        {"element wider than any window", withRecord(good, 0, 2, 0, 0, maxLayoutTwips + 1, 10)},
        {"element height far below 0", withRecord(good, 1, 0, 0, 0, 10, -2147483647 - 1)},
        {"line end beyond the range", withRecord(good, 0, 21, 0, 0, 2147483647, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(decodeCalcLayouts(c.data).has_value());
    }
    // Bytes after the two blocks are never read; the range's own edges pass.
    EXPECT_TRUE(decodeCalcLayouts(good + QByteArray(500, 'x')).has_value());
    EXPECT_TRUE(decodeCalcLayouts(withRecord(good, 0, 7, -maxLayoutTwips, maxLayoutTwips, maxLayoutTwips, -1)));
}

TEST(CalcWindowLayouts, KeysReadBackAsTheyWereWritten)
{
    // A key of bytes behind the UTF-8 mark that are no UTF-8: read as the
    // cp1252 text it is, it writes back byte for byte (read as replacement
    // characters it was cut at the field's end and changed at every save).
    const QByteArray file = faultFile("fBerSets_key_utf8_cut.fil");
    const auto layouts = decodeCalcLayouts(file);
    ASSERT_TRUE(layouts.has_value());
    const QString key = (*layouts)[0].records[0].key;
    EXPECT_TRUE(key.startsWith(QString::fromUtf8("ï»¿ÿÿ"))) << key.toStdString();
    const QByteArray written = encodeCalcLayouts(*layouts);
    EXPECT_EQ(written, file.left(written.size()));
    const auto again = decodeCalcLayouts(written);
    ASSERT_TRUE(again.has_value());
    for (int b = 0; b < 2; ++b)
        EXPECT_EQ((*again)[size_t(b)], (*layouts)[size_t(b)]);
}

TEST(CalcWindowLayouts, RecordsInAnyOrderUnknownAndRepeatedKeys)
{
    auto layouts = deliveredCalcLayouts();
    CalcWindowLayout shuffled = layouts[0];
    std::mt19937 rng(7);
    std::shuffle(shuffled.records.begin(), shuffled.records.end(), rng);
    EXPECT_EQ(placementsOf(shuffled), placementsOf(layouts[0]));

    CalcWindowLayout odd = layouts[0];
    odd.records[3] = {10, 20, 30, 40, QStringLiteral("cmdNoSuchButton")};   // passed over
    odd.records[4] = {1500, 1500, 900, 300, QStringLiteral(" CMDSTART ")};   // the earlier cmdStart
    odd.records.push_back({3000, 3000, 600, 300, QStringLiteral("cmdStart")});  // a later one wins
    odd.records.push_back({0, 0, -10, 300, QStringLiteral("lblVon")});       // refused size
    const auto places = placementsOf(odd);
    const int start = calcWindowElementIndex(QStringLiteral("cmdStart"));
    const int pause = calcWindowElementIndex(QStringLiteral("cmdPause"));
    const int von = calcWindowElementIndex(QStringLiteral("lblVon"));
    EXPECT_EQ(places[size_t(start)], QRect(3000, 3000, 600, 300));
    EXPECT_FALSE(places[size_t(pause)].has_value());  // its record was replaced
    EXPECT_EQ(places[size_t(von)], placementsOf(layouts[0])[size_t(von)]);
    // A line keeps its ends.
    const int line = calcWindowElementIndex(QStringLiteral("Line10"));
    EXPECT_EQ(places[size_t(line)]->topLeft(), QPoint(60, 930));
}

TEST(CalcWindowLayouts, WindowStaysInsideTheFrameAtItsOwnSize)
{
    const QSize area(800, 600);
    const QSize screen(1600, 1000);
    struct Case {
        QRect window;
        QRect want;
    } cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},
        {{700, 100, 300, 200}, {500, 100, 300, 200}},   // right edges meet
        {{100, 500, 300, 200}, {100, 400, 300, 200}},
        {{-50, -900, 300, 200}, {0, 0, 300, 200}},
        {{200, 50, 1200, 200}, {0, 50, 1200, 200}},     // wider than the frame: at 0, its own width
        {{200, 50, 300, 700}, {200, 0, 300, 700}},      // taller: at the top, its own height
        {{200, 50, 2000, 1200}, {0, 0, 1600, 1000}},    // larger than the screen: cut to it
        {{2000000, 2000000, 300, 200}, {500, 400, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1,%2 %3x%4").arg(c.window.x()).arg(c.window.y()).arg(c.window.width()).arg(c.window.height()).toStdString());
        EXPECT_EQ(keepInsideFrame(c.window, area, screen), c.want);
    }
}

TEST(CalcWindowLayouts, RandomBytesNeverBreakTheReader)
{
    std::mt19937 rng(20261212);
    const QByteArray good = delivered();
    for (int round = 0; round < 300; ++round) {
        QByteArray data = good;
        const int changes = 1 + int(rng() % 40);
        for (int i = 0; i < changes; ++i)
            data[int(rng() % uint32_t(data.size()))] = char(rng() & 0xff);
        if (round % 3 == 0)
            data.truncate(int(rng() % uint32_t(data.size() + 1)));
        const auto layouts = decodeCalcLayouts(data);
        if (!layouts)
            continue;
        for (const CalcWindowLayout& block : *layouts) {
            EXPECT_GT(block.windowWidth, 0);
            EXPECT_LE(block.windowHeight, maxLayoutTwips);
            const auto places = placementsOf(block);
            for (size_t e = 0; e < places.size(); ++e)
                if (places[e] && !isLineKey(calcWindowElementKeys()[e])) {
                    EXPECT_TRUE(places[e]->width() >= 0 && places[e]->height() >= 0);
                }
        }
    }
}

// Mutations of the delivered layouts: each is refused whole, or read into
// layouts that write back as the same layouts, and a second writing gives the
// same bytes.
TEST(CalcWindowLayouts, MutatedFilesAreRefusedOrWrittenBackAsRead)
{
    static const QByteArray tokens[] = {QByteArray("\xff\xff\xff\x7f", 4), QByteArray("\x00\x00\x00\x80", 4),
                                        QByteArray("\x10\x27\x00\x00", 4), "\xef\xbb\xbf", "\xc3\xa9", "\xff",
                                        "Line17", "lblVon"};
    crvtest::ByteMutation how;
    how.tokens = tokens;
    how.maxEdits = 4;
    // A number of a record becomes an extreme one, in place.
    how.formEdit = [](QByteArray& b, std::mt19937& r, qsizetype at) {
        if (b.size() >= at + 4)
            b.replace(at, 4, tokens[r() % 3]);
    };
    using Layouts = std::array<CalcWindowLayout, 2>;
    crvtest::ReaderWriter<Layouts> rw;
    rw.read = [](const QByteArray& bytes) -> std::optional<Layouts> {
        auto layouts = decodeCalcLayouts(bytes);
        if (layouts)
            for (const CalcWindowLayout& block : *layouts)
                placementsOf(block);   // every record's rectangle is a number
        return layouts;
    };
    rw.write = encodeCalcLayouts;
    const crvtest::RoundTripCounts n = crvtest::runRoundTrips(
        {delivered(), faultFile("fBerSets_key_utf8_cut.fil")}, how, 116, 1000, rw);
    EXPECT_GT(n.accepted, 100);
    EXPECT_GT(n.refused, 100);
}
