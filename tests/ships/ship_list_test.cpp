// The ship type list's names, the checks of a list read from the file and
// of typed figures, and a seeded round trip of mutated ship type files.
#include "core/failure.h"
#include "core/record_codec.h"
#include "ships/ship_file.h"
#include "ships/ship_list.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>

#include "round_trip_mutation.h"

using namespace crv;

namespace {

// Builds a record that passes checkShipFigures as it stands, so a test can spoil one member and
// know that this member caused the refusal. The negative wpResistance and speedChange are
// deliberate: both are valid figures, unlike a negative power or displacement.
ShipRecord namedShip(const QString& name, float power = 1000)
{
    ShipRecord s;
    s.name = name;
    s.sfc = 170;
    s.maxPower = power;
    s.maxSpeed = 14;
    s.maxRpm = 110;
    s.maxDisplacement = 9000;
    s.wpDisplacement = 8000;
    s.wpRpm = 100;
    s.wpSpeed = 12;
    s.wpResistance = -5;
    s.speedChange = -20;
    return s;
}

}  // namespace

TEST(ShipList, NamesCompareIgnoringCaseInTheirStoredForm)
{
    EXPECT_TRUE(sameShipName(QStringLiteral("Bulker"), QStringLiteral("bULKER")));
    EXPECT_TRUE(sameShipName(QStringLiteral("Fähre"), QStringLiteral("FÄHRE")));
    // Names the old code page cannot hold stay apart.
    EXPECT_FALSE(sameShipName(QStringLiteral("Schiff α"), QStringLiteral("Schiff β")));
    std::vector<ShipRecord> list{namedShip(QStringLiteral("A")), namedShip(QStringLiteral("Schiff α")),
                                 namedShip(QStringLiteral("Schiff β")), namedShip(QStringLiteral("C"))};
    // The search text differs from the stored name in the case of the Latin and of the Greek
    // letters, and must hit index 2, not the alpha name at index 1.
    EXPECT_EQ(findShipByName(list, QStringLiteral("schiff Β")), 2);
    EXPECT_EQ(findShipByName(list, QStringLiteral("D")), -1);
    EXPECT_TRUE(removeShipByName(list, QStringLiteral("SCHIFF α")));
    // Removal takes out only the matching entry and keeps the order of the others. The similar
    // beta name must survive.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, QStringLiteral("A"));
    EXPECT_EQ(list[1].name, QStringLiteral("Schiff β"));
    EXPECT_EQ(list[2].name, QStringLiteral("C"));
    EXPECT_FALSE(removeShipByName(list, QStringLiteral("x")));
}

TEST(ShipList, RenameSuffixes)
{
    const QStringList names{QStringLiteral("Bulker"), QStringLiteral("bulker (1)"), QStringLiteral("Coaster"),
                            QStringLiteral("Feeder")};
    struct Case {
        // Index of the entry being renamed. Its own present name does not count as taken.
        int except;
        const char* typed;
        const char* result;
    };
    // In the first case entry 2 is to become "BULKER". Entry 0 has that name and entry 1 has the
    // form with (1), both in other case, so the result is "BULKER (2)", with the letters kept as
    // typed. Entry 0 may take "bulker", since only its own name is in the way.
    const Case cases[] = {
        {2, "BULKER", "BULKER (2)"},  // taken twice, in any case
        {0, "bulker", "bulker"},      // its own name in another case
        {2, "Feeder", "Feeder (1)"},
        {3, "Tanker", "Tanker"},
        {1, "Bulker (1)", "Bulker (1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uniqueShipName(names, c.except, QString::fromUtf8(c.typed)), QString::fromUtf8(c.result)) << c.typed;
    // The limit is 32767 bytes of the stored text, not characters: 20000 alphas need 40000 bytes
    // and are refused, although their character count is well below the limit.
    EXPECT_TRUE(shipNameFits(QString(32767, QLatin1Char('x'))));
    EXPECT_FALSE(shipNameFits(QString(32768, QLatin1Char('x'))));
    EXPECT_FALSE(shipNameFits(QString(20000, QChar(0x3b1))));  // two bytes each in UTF-8
}

TEST(ShipList, FieldTexts)
{
    struct Case {
        int field;
        const char* text;
        // The one decimal separator accepted for this text. "1.5" is not a number when the
        // separator is a comma.
        QChar sep;
        FieldCheck check;
        float value;
    };
    const QChar comma(QLatin1Char(',')), point(QLatin1Char('.'));
    // The cases fix which answer wins when a text is wrong in more than one way. "1-2" is no
    // number, but its minus sign makes it OutOfRange. "1e39" is NotANumber, while a figure too
    // large for a float written in plain digits is OutOfRange. The tiny positive figure is
    // OutOfRange too, in a field that does not take 0. The largest float itself is still accepted.
    const Case cases[] = {
        {0, "171,5", comma, FieldCheck::Accepted, 171.5f},
        {0, "171.5", point, FieldCheck::Accepted, 171.5f},
        {0, " 12 ", point, FieldCheck::Accepted, 12},
        {0, "", point, FieldCheck::Empty, 0},
        {0, "   ", point, FieldCheck::Empty, 0},
        {0, "0", point, FieldCheck::OutOfRange, 0},
        {4, "0", point, FieldCheck::Accepted, 0},  // the minimum power may be 0
        {4, "-1", point, FieldCheck::OutOfRange, -1},
        {3, "0", point, FieldCheck::Accepted, 0},  // a four-stroke engine: no cylinder oil
        {3, "0,0", comma, FieldCheck::Accepted, 0},
        {3, "-0,5", comma, FieldCheck::OutOfRange, -0.5f},
        {2, "-3", comma, FieldCheck::OutOfRange, -3},
        // A sign inside or after the figure is refused as one in front is.
        {1, "1-2", point, FieldCheck::OutOfRange, 0},
        {3, "12-", point, FieldCheck::OutOfRange, 0},
        {4, "--1", point, FieldCheck::OutOfRange, 0},
        {1, "-", point, FieldCheck::OutOfRange, 0},
        {1, "1e39", point, FieldCheck::NotANumber, 0},
        {1, "nan", point, FieldCheck::NotANumber, 0},
        {1, "inf", point, FieldCheck::NotANumber, 0},
        {1, "1,2,3", comma, FieldCheck::NotANumber, 0},
        {1, "1.5", comma, FieldCheck::NotANumber, 0},
        {1, "12%", point, FieldCheck::NotANumber, 0},
        {1, "1'000", point, FieldCheck::NotANumber, 0},
        {1, "0.0000000000000000000000000000000000000000000001", point, FieldCheck::OutOfRange, 0},
        {5, "340282346638528859811704183484516925440", point, FieldCheck::Accepted, 3.40282347e38f},
        {5, "340282346638528859811704183484516925440000", point, FieldCheck::OutOfRange, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldEntry e = checkShipField(c.field, QString::fromUtf8(c.text), c.sep);
        EXPECT_EQ(e.check, c.check);
        // The value is compared for accepted texts only, so the figures given in the refused rows
        // are not checked.
        if (c.check == FieldCheck::Accepted) {
            EXPECT_EQ(e.value, c.value);
        }
    }
    // 500 digits.
    EXPECT_EQ(checkShipField(1, QString(500, QLatin1Char('9')), point).check, FieldCheck::OutOfRange);
}

TEST(ShipList, FiguresOfAReadListAreChecked)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<ShipRecord> good{namedShip(QStringLiteral("A")), namedShip(QStringLiteral("B"))};
    // The unspoiled list must pass first, otherwise the refusals below would prove nothing.
    EXPECT_NO_THROW(checkShipFigures(good, QStringLiteral("Ships.Fil")));
    // Each entry spoils one member with NaN, an infinity or a negative figure. NaN needs a check
    // of its own kind, because every ordered comparison with it is false and a plain "less than
    // zero" test would let it through.
    const std::function<void(ShipRecord&)> spoil[] = {
        [&](ShipRecord& s) { s.maxPower = nan; },
        [&](ShipRecord& s) { s.maxSpeed = inf; },
        [&](ShipRecord& s) { s.sfc = -1; },
        [&](ShipRecord& s) { s.maxDisplacement = -40000; },
        [&](ShipRecord& s) { s.wpResistance = nan; },
        [&](ShipRecord& s) { s.wpSpeed = -inf; },
        [&](ShipRecord& s) { s.powerExponent = -3; },
    };
    for (const auto& f : spoil) {
        // A fresh copy for each case, so that damage from one does not carry over into the next.
        std::vector<ShipRecord> list = good;
        f(list[1]);
        try {
            checkShipFigures(list, QStringLiteral("Ships.Fil"));
            ADD_FAILURE() << "accepted";
        } catch (const Failure& e) {
            EXPECT_EQ(e.object(), QStringLiteral("Ships.Fil"));
            // Only the second record is spoiled, so the message has to name "B" and not just the
            // file.
            EXPECT_TRUE(e.text().contains(QStringLiteral("\"B\"")));
        }
    }
}

// Every mutant of a ship type file is refused (the reader's checks and the
// figure checks the program applies to a read list), or reads as a list that
// writes back as the same list, and a second writing gives the same bytes.
TEST(ShipList, MutatedShipFilesAreRefusedOrReadTheSame)
{
    std::vector<QByteArray> seeds;
    seeds.push_back(serializeShipFile({namedShip(QStringLiteral("Feeder container ship 1700 TEU"), 12640),
                                       namedShip(QStringLiteral("Panamax bulk carrier 76000 dwt"), 9800),
                                       namedShip(QStringLiteral("River cruise ship 135 m"), 1600),
                                       namedShip(QStringLiteral("Coaster 3500 dwt"), 1800)}));
    seeds.push_back(serializeShipFile({namedShip(QStringLiteral("One"))}));
    // A very long name and one outside cp1252, so the mutations also reach a large name count and
    // a text the old code page cannot hold.
    seeds.push_back(serializeShipFile({namedShip(QString(3000, QLatin1Char('L'))), namedShip(QStringLiteral("Schiff α"))}));
    // The sizes are given where a token contains a zero byte, because a QByteArray made from a
    // plain literal ends at the first one: "\x01\x00" would shrink to a single byte.
    static const QByteArray tokens[] = {QByteArray("\xff\xff", 2), QByteArray("\x00\x00", 2), QByteArray("\x01\x00", 2),
                                        "\xef\xbb\xbf", "\xc3\xa9", "\xff"};
    crvtest::ByteMutation how;
    how.tokens = tokens;
    how.maxEdits = 4;
    // The upper index at the start of the file.
    how.formEdit = [](QByteArray& m, std::mt19937& r, qsizetype) {
        if (m.size() >= 4)
            m[int(r() % 4)] = char(r() & 0xFF);
    };
    crvtest::ReaderWriter<std::vector<ShipRecord>> rw;
    // Reading here means parsing and then checking the figures, in that order, and a Failure from
    // either leaves the lambda. A list that gets through both must hold at least one record.
    rw.read = [](const QByteArray& bytes) {
        std::vector<ShipRecord> read = parseShipFile(bytes, QStringLiteral("Ships.Fil"));
        checkShipFigures(read, QStringLiteral("Ships.Fil"));
        EXPECT_FALSE(read.empty());
        return std::optional(read);
    };
    rw.write = serializeShipFile;
    const crvtest::RoundTripCounts n = crvtest::runRoundTrips(seeds, how, 1612, 3000, rw);
    // Both outcomes must occur often. Without these bounds the test would also pass if the reader
    // refused every mutant, or if the mutations hardly ever did damage.
    EXPECT_GT(n.refused, 100);
    EXPECT_GT(n.accepted, 100);
}
