// The options dialog's rules without a window: paper sizes, unit buttons and
// captions, the number fields' filter and leave checks, and the printer
// profiles' working copy.
#include "core/failure.h"
#include "core/file_io.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/rtf.h"
#include "settings/options_apply.h"
#include "settings/options_rules.h"
#include "settings/printer_profiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

// Both directions are compared exactly, so the scales held by the code must be the same singles as
// these literals. 1.0001 and 0.75 lie beside or between entries and give no entry, rather than the
// nearest one.
TEST(OptionsRules, PlotScalesAndPaperSizes)
{
    const struct {
        float scale;
        // Empty means that no entry matches. Zero could not say so, as 0.4 really is entry 0.
        std::optional<int> entry;
    } cases[] = {{1.0f, 4}, {0.8f, 3}, {0.6f, 2}, {0.5f, 1}, {0.4f, 0}, {0.75f, {}}, {0.0f, {}}, {1.0001f, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(paperIndexOfPlotScale(c.scale), c.entry);
        if (c.entry) {
            EXPECT_EQ(plotScaleOfPaperIndex(*c.entry), c.scale);
        }
    }
    // -1 is Qt's index for no selection, so it has to give no scale instead of reaching outside
    // the list.
    EXPECT_EQ(plotScaleOfPaperIndex(-1), std::nullopt);
    EXPECT_EQ(paperSizeName(3), QStringLiteral("DIN A3"));
}

TEST(OptionsRules, UnitTextsSelectTheirButtonsIgnoringCase)
{
    EXPECT_EQ(distanceButtonOf(QStringLiteral("NM")), 3);
    EXPECT_EQ(distanceButtonOf(QStringLiteral("sm")), 1);
    EXPECT_EQ(distanceButtonOf(QStringLiteral("Km")), 0);
    EXPECT_EQ(distanceButtonOf(QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(speedButtonOf(QStringLiteral("KM/H")), 0);
    EXPECT_EQ(speedButtonOf(QStringLiteral("kn")), 1);
    EXPECT_EQ(fuelButtonOf(QStringLiteral("M3")), 3);
    EXPECT_EQ(fuelButtonOf(QStringLiteral("l")), 4);
    EXPECT_EQ(fuelButtonOf(QStringLiteral("")), std::nullopt);
    // Button to unit text and back must return the same button. Number 2 is left out of both
    // loops, so button numbers must not be taken for a gapless count.
    for (int b : {0, 1, 3})
        EXPECT_EQ(distanceButtonOf(distanceUnitOfButton(b)), b);
    for (int b : {0, 1, 3, 4})
        EXPECT_EQ(fuelButtonOf(fuelUnitOfButton(b)), b);
}

// A caption is the fuel button's text followed by the distance button's word. The text numbers do
// not follow the button order: fuel buttons 0, 1, 3 and 4 use 2740, 2739, 2741 and 2742, distance
// buttons 0, 1 and 3 use 2737, 2735 and 2736.
TEST(OptionsRules, FuelCaptionsEndInTheDistanceWordOfEitherLanguage)
{
    languageOffset = 0;
    EXPECT_EQ(fuelUnitCaption(1, 0), resText(2739) + resText(2737));
    EXPECT_EQ(fuelUnitCaption(4, 1), resText(2742) + resText(2735));
    // With no distance button chosen the caption is the fuel text alone.
    EXPECT_EQ(fuelUnitCaption(3, std::nullopt), resText(2741));
    languageOffset = 3000;
    // The expected texts are fetched by their full numbers: 2740 and 2736 plus the offset of 3000.
    EXPECT_EQ(fuelUnitCaption(0, 3), loadResString(5740) + loadResString(5736));
    // The offset is a global that outlives the test. The checks above are EXPECTs, which do not
    // leave the function, so this reset is reached even after one fails.
    languageOffset = 0;
}

// The question after a change of units, as the message dialog shows it: the
// trip's file name as it is written (the question is rich text), a name for
// a trip without a file, and in either language no line that starts with
// the end of the sentence before it.
TEST(OptionsRules, TheUnitQuestionNamesItsTripInEitherLanguage)
{
    // Braces are RTF's group marks, so the first name comes out whole only if it is escaped on its
    // way into the question. An empty `shown` stands for the trip without a file, where text 1374
    // is expected.
    const struct {
        const char* path;
        QString shown;
    } cases[] = {
        {"/data/Trips/Nord & Ost {2}.dat", QStringLiteral("Nord & Ost {2}.dat")},
        {"", QString()},
    };
    for (const int offset : {0, 3000}) {
        languageOffset = offset;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.path) + (offset ? " (English)" : " (German)"));
            DocumentHeader h;
            h.filePath = QString::fromUtf8(c.path);
            // The question is a fragment. The two frame pieces go before and after it, so that the
            // conversion to plain text gets a complete document.
            const QString text = rtfToPlainText(getRtfFrame(-1) + unitQuestionText(h) + getRtfFrame(0));
            EXPECT_TRUE(text.contains(c.shown.isEmpty() ? resText(1374) : c.shown)) << text.toStdString();
            // U+2028 counts as a line end too, beside the line feed and the carriage return. The
            // empty pieces that a CR LF pair leaves pass the check, and trimming catches a full
            // stop behind blanks.
            for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\n\\r\\x{2028}]"))))
                EXPECT_FALSE(line.trimmed().startsWith(QLatin1Char('.'))) << text.toStdString();
        }
    }
    languageOffset = 0;
}

TEST(OptionsRules, NumberFieldsTakeDigitsOneSeparatorAndTheMinusSignForTheCheck)
{
    const QChar comma(','), point('.');
    // `inserted` is what the typed text becomes, not the whole field: a point typed after "1"
    // gives "," and not "1,". For the paste "1.5e3" the point turns into the comma and the e is
    // dropped, which leaves "1,53".
    const struct {
        OptionsField field;
        const char* before;
        const char* typed;
        const char* inserted;
    } cases[] = {
        {OptionsField::Positive, "1", ".", ","},        // the other separator becomes the locale's
        {OptionsField::Positive, "1,5", ",", ""},       // a second separator is refused
        {OptionsField::Positive, "", "a +e", ""},       // letters, blanks, signs
        {OptionsField::Positive, "", "-", "-"},         // a sign stands for the check to refuse
        {OptionsField::Positive, "1", "-", "-"},        // "1-" is named unreadable, never 1
        {OptionsField::Density, "", "1.5e3", "1,53"},   // the filter's part of a paste
        {OptionsField::UtcOffset, "5", "-", "-"},
        {OptionsField::UtcOffset, "-5", "-", "-"},      // "--5" is named unreadable
        {OptionsField::UtcOffset, "", "--3", "--3"},
        {OptionsField::Angle, "1", ",", ","},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(filterOptionsInput(c.field, QString::fromUtf8(c.before), QString::fromUtf8(c.typed), comma, point),
                  QString::fromUtf8(c.inserted));
    }
}

TEST(OptionsRules, LeaveChecksOfTheNumberFields)
{
    using K = OptionsLeave::Kind;
    // The rows sit on both sides of each limit. A UTC offset may run from -13 to 14. A density of
    // 0,4 or 1,2 already asks, while 0,41 and 1,19 pass. Angles are not refused but moved into 1
    // to 180, so 200 is accepted as 180 and 0,5 as 1.
    const struct {
        OptionsField field;
        const char* text;
        K kind;
        float value;
    } cases[] = {
        {OptionsField::UtcOffset, "-13", K::Accept, -13},
        {OptionsField::UtcOffset, "14", K::Accept, 14},   // UTC+14 is a real zone
        {OptionsField::UtcOffset, "5,75", K::Accept, 5.75f},
        {OptionsField::UtcOffset, "14,25", K::OutOfRange, 14.25f},
        {OptionsField::UtcOffset, "-14", K::OutOfRange, -14},
        {OptionsField::UtcOffset, "-", K::Unreadable, 0},
        {OptionsField::Positive, "0", K::OutOfRange, 0},
        {OptionsField::Positive, "0,01", K::Accept, 0.01f},
        {OptionsField::Positive, ",", K::Unreadable, 0},
        {OptionsField::Density, "0,4", K::AskLow, 0.4f},
        {OptionsField::Density, "0,41", K::Accept, 0.41f},
        {OptionsField::Density, "1,2", K::AskHigh, 1.2f},
        {OptionsField::Density, "1,19", K::Accept, 1.19f},
        {OptionsField::Density, "0", K::OutOfRange, 0},
        {OptionsField::Angle, "200", K::Accept, 180},
        {OptionsField::Angle, "0", K::Accept, 1},
        {OptionsField::Angle, "0,5", K::Accept, 1},
        {OptionsField::Angle, "", K::Unreadable, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // 7.5 is the stored value, and no row expects it. The empty angle field therefore has to
        // be unreadable here, unlike the blank Positive field below, which falls back to its
        // stored value.
        const OptionsLeave r = checkOptionsField(c.field, QString::fromUtf8(c.text), 7.5f);
        EXPECT_EQ(r.kind, c.kind);
        // The zeros in the unreadable rows are fillers. Out of range rows are compared, because
        // the number read is handed back with the refusal.
        if (c.kind != K::Unreadable) {
            EXPECT_FLOAT_EQ(r.value, c.value);
        }
    }
    // An empty field takes its stored value back.
    const OptionsLeave empty = checkOptionsField(OptionsField::Positive, QStringLiteral("  "), 2.5f);
    EXPECT_EQ(empty.kind, K::Accept);
    EXPECT_EQ(empty.value, 2.5f);
    // The check reads exponents even though the input filter drops the letter e. The same size of
    // number is too large for a UTC offset but passes as a positive value, which has no upper
    // limit at 1e30.
    EXPECT_EQ(checkOptionsField(OptionsField::UtcOffset, QStringLiteral("1e30"), 0).kind, K::OutOfRange);
    EXPECT_EQ(checkOptionsField(OptionsField::Positive, QStringLiteral("1E+30"), 0).kind, K::Accept);
}

TEST(OptionsRules, FieldsShowTheShortestTextThatReadsBackToTheSameSingle)
{
    for (float v : {1.2345678f, 0.1f, 3.0f, -5.5f, 0.86f, 1e-7f, 123456.7f}) {
        SCOPED_TRACE(v);
        // UtcOffset lets the negative value through. 123456.7 is far outside its range, so just
        // the value is compared and not the kind.
        const OptionsLeave r = checkOptionsField(OptionsField::UtcOffset, optionsNumberText(v), 0);
        EXPECT_EQ(r.value, v);
    }
    EXPECT_EQ(optionsNumberText(3.0f), QStringLiteral("3"));
}

TEST(OptionsRules, FontSizesRoundHalvesToEven)
{
    // 11.5 and 10.5 both lie halfway and go to the even neighbour, 12 and 10. Adding a half and
    // cutting would make 11 of the second.
    EXPECT_EQ(storedFontSize(11.5), 12);
    EXPECT_EQ(storedFontSize(10.5), 10);
    EXPECT_EQ(storedFontSize(8.4), 8);
    // Sizes too large for a 16-bit integer stop at its maximum instead of wrapping round.
    EXPECT_EQ(storedFontSize(1e9), 32767);
    // Red is the lowest byte and blue the third, the reverse of the usual RRGGBB notation.
    EXPECT_EQ(colorFromRgb(255, 0, 0), 0x000000FFu);
    EXPECT_EQ(blueOf(0x00FF0000u), 255);
}

TEST(OptionsRules, TabsOfEachMode)
{
    // Joins the numbers of the visible tabs. One digit per tab keeps the string unambiguous as
    // long as there are at most ten tabs.
    auto visible = [](OptionsOpenMode m, bool running) {
        QString s;
        for (int t = 0; t < optionsTabCount; ++t)
            if (optionsTabVisible(m, OptionsTab(t), running))
                s += QString::number(t);
        return s;
    };
    // The running flag takes away tab 4 in both the full and the units mode and changes nothing
    // else there.
    EXPECT_EQ(visible(OptionsOpenMode::Full, false), QStringLiteral("01234567"));
    EXPECT_EQ(visible(OptionsOpenMode::Full, true), QStringLiteral("0123567"));
    EXPECT_EQ(visible(OptionsOpenMode::Units, false), QStringLiteral("467"));
    EXPECT_EQ(visible(OptionsOpenMode::Units, true), QStringLiteral("67"));
    EXPECT_EQ(visible(OptionsOpenMode::MapPrintSetup, false), QStringLiteral("2"));
}

// ---------------------------------------------------------------- profiles

namespace {

// The unnamed namespace matters: printer_file_test.cpp has a helper of the same name, and the two
// must stay apart when linked into one program.
PrinterProfile profile(const char* name, int id, const char* font = "Arial")
{
    PrinterProfile p;
    p.name = QString::fromUtf8(name);
    p.style.profileId = int16_t(id);
    p.style.fontName = QString::fromUtf8(font);
    p.style.lineWidth = 1;
    return p;
}

}  // namespace

TEST(PrinterProfileCopy, NewProfilesTakeTheSmallestFreeIdentifier)
{
    PrinterProfileCopy c;
    c.assign({profile("A", 0), profile("B", 1), profile("C", 3)});
    EXPECT_EQ(c.freeId(), 2);
    c.assign({profile("A", 1), profile("B", 2)});
    EXPECT_EQ(c.freeId(), 0);
    // Starts at -1 so that the expected 0 proves that create wrote the identifier.
    int id = -1;
    EXPECT_EQ(c.create(QStringLiteral("  New one  "), MapStyle{}, &id), PrinterProfileCopy::NameResult::Done);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(c.profiles().back().name, QStringLiteral("New one"));
    EXPECT_TRUE(c.shouldWrite());
}

TEST(PrinterProfileCopy, NamesAreComparedTrimmedCutAndIgnoringCase)
{
    PrinterProfileCopy c;
    c.assign({profile("A3 Plotter", 0), profile("Laser", 1)});
    EXPECT_EQ(c.rename(1, QStringLiteral("a3 plotter ")), PrinterProfileCopy::NameResult::Taken);
    // A profile's own name does not count as taken, so changing just its case is allowed.
    EXPECT_EQ(c.rename(1, QStringLiteral("LASER")), PrinterProfileCopy::NameResult::Done);
    EXPECT_EQ(c.profiles()[1].name, QStringLiteral("LASER"));
    EXPECT_EQ(c.rename(1, QStringLiteral("   ")), PrinterProfileCopy::NameResult::Empty);

    // Two names that differ only beyond their 30 characters are one name.
    const QString base = QStringLiteral("Plotter of the third floor wes");  // 30 characters
    ASSERT_EQ(base.size(), 30);
    // Cut to 30 characters this is `base` itself. The next name differs only after the cut, so it
    // meets the stored one and is refused without adding an entry.
    EXPECT_EQ(c.create(base + QStringLiteral("t wing"), MapStyle{}), PrinterProfileCopy::NameResult::Done);
    EXPECT_EQ(c.profiles().back().name, base);
    EXPECT_EQ(c.create(base + QStringLiteral("t stairs"), MapStyle{}), PrinterProfileCopy::NameResult::Taken);
    EXPECT_EQ(c.count(), 3);
}

TEST(PrinterProfileCopy, TheLastProfileIsNeverDeleted)
{
    PrinterProfileCopy c;
    c.assign({profile("A", 4), profile("B", 7)});
    // The argument is the identifier, not the position: the list has two entries and the
    // identifiers are 4 and 7.
    EXPECT_TRUE(c.remove(4));
    EXPECT_EQ(c.count(), 1);
    EXPECT_FALSE(c.remove(7));
    EXPECT_EQ(c.count(), 1);
}

TEST(PrinterProfileCopy, LoadGivesRepeatedAndInvalidIdentifiersFreeOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("printers.fil");
    // Written byte by byte, as a damaged program could have left it.
    RecordWriter w;
    const PrinterProfile list[] = {profile("A", 2), profile("B", 2), profile("C", -5), profile("D", 0)};
    w.int16(4);
    for (const PrinterProfile& p : list) {
        w.fixedText(p.name, printerNameWidth);
        writeMapStyle(w, p.style);
    }
    writeFileSafely(path, w.data());

    PrinterProfileCopy c;
    const auto report = c.load(path);
    EXPECT_EQ(report.state, PrinterProfileCopy::LoadState::Read);
    // A keeps 2 as its first user. B repeats it and gets 1, not 0, because D further down already
    // holds 0. C has a negative number and gets 3, the next one free.
    EXPECT_EQ(report.renumbered, (QStringList{"B", "C"}));
    std::vector<int> ids;
    for (const PrinterProfile& p : c.profiles())
        ids.push_back(p.style.profileId);
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 3, 0}));
    // The repaired list can be written again.
    c.write(path);
    EXPECT_EQ(readPrinterFile(path).size(), 4u);
}

TEST(PrinterProfileCopy, AMissingOrDamagedFileIsWrittenOnlyWhenTheUserCreatedAProfile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("printers.fil");
    PrinterProfileCopy c;
    EXPECT_EQ(c.load(path).state, PrinterProfileCopy::LoadState::Missing);
    EXPECT_FALSE(c.shouldWrite());

    // The length is given because the second byte is zero and would end a C string. The count
    // reads as 5, but the 7 bytes after it do not even fill one name.
    writeFileSafely(path, QByteArray("\x05\x00garbage", 9));
    const auto report = c.load(path);
    EXPECT_EQ(report.state, PrinterProfileCopy::LoadState::Damaged);
    EXPECT_FALSE(report.problem.isEmpty());
    EXPECT_TRUE(c.empty());
    EXPECT_FALSE(c.shouldWrite());
    EXPECT_EQ(c.create(QStringLiteral("Mine"), MapStyle{}), PrinterProfileCopy::NameResult::Done);
    EXPECT_TRUE(c.shouldWrite());
}

// The sum is 2 for the count, then 30 for the name, 66 for the style's fixed part and the font
// name: 2 + 101 + 107 = 210.
TEST(PrinterProfileCopy, TwoProfilesOfFontNamesFiveAndElevenLongMake210Bytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("printers.fil");
    PrinterProfileCopy c;
    c.assign({profile("One", 0, "Arial"), profile("Two", 1, "Courier New")});
    c.write(path);
    EXPECT_EQ(readWholeFile(path).size(), 210);
}
