// The numbered text settings file: reading and rewriting entries, folder
// entries with the program-folder macro, and missing or damaged files.
#include "core/def_txt.h"
#include "core/failure.h"
#include "core/interaction.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/strings.h"
#include "round_trip_mutation.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace crv;

namespace {

// The file starts with a two-byte entry count, then entries 0 to 19 take 2 bytes each and entries
// from 20 on 500 bytes each. Entry 5 lies at 2 + 10 = 12, entry 20 at 42 and entry 41 at 42 + 500
// * 21 = 10542, so the 42 entries end at 11042. sizeOf must keep the same split at 20.
qsizetype offsetOf(int i) { return i < 20 ? 2 + 2 * i : 42 + 500 * qsizetype(i - 20); }
int sizeOf(int i) { return i < 20 ? 2 : 500; }

// A settings file of 42 entries in files/deftxt.fil (spelt in lower case to
// show that the name is matched ignoring case).
class DefTxtFileTest : public ::testing::Test {
protected:
    // A failed ASSERT here is fatal, so gtest skips the test body instead of running it without a
    // settings file.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("files")));
        // Entries with the program-folder macro expand to this folder, so the expected paths below
        // are built from dir.path().
        setProgramFolder(dir.path());
        path = dir.path() + QStringLiteral("/files/deftxt.fil");
        RecordWriter w;
        w.int16(42);
        // Fields are appended one after another, so the entries have to be written in index order
        // and at their exact sizes, or offsetOf points into the wrong field. An index the switch
        // does not name becomes an empty field.
        for (int i = 0; i < 42; ++i) {
            QString v;
            switch (i) {
            case 1: v = QStringLiteral("1"); break;
            case 5: v = QStringLiteral("2"); break;
            case 20: v = QStringLiteral("$$(AppPathTD)$$\\Trips"); break;
            case 21: v = QStringLiteral("/data/timetables"); break;
            case 40: v = QStringLiteral("WP"); break;
            case 41: v = QStringLiteral("Mittag"); break;
            default: break;
            }
            w.fixedText(v, sizeOf(i));
        }
        // The untouched bytes are kept as the baseline: tests compare the file with them to show
        // that a refused write changed nothing, and write them back to start afresh.
        original = w.data();
        writeFile(original);
    }

    // Returns void because ASSERT_TRUE can only be used in a function without a result. Truncate
    // matters when a shorter file, such as the cut one, replaces a longer one.
    void writeFile(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // A file that cannot be opened reads as empty, which differs from every non-empty expectation,
    // so a vanished file fails the comparison.
    QByteArray fileBytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
    QByteArray original;
};

// Answers every message box by calling a hook and returning Retry once.
class RetryOnce : public ScriptedInteraction {
public:
    // Must be set before the first box appears, since calling an empty std::function throws.
    std::function<void()> beforeRetry;
    int boxes = 0;
    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        // The base class still gets the call, but its answer is dropped; the count of boxes
        // decides what is returned.
        ScriptedInteraction::messageBox(prompt, style, title);
        if (++boxes == 1) {
            beforeRetry();
            return int(MsgBoxResult::Retry);
        }
        // Cancel from the second box on, so a retry that fails again ends instead of asking
        // forever.
        return int(MsgBoxResult::Cancel);
    }
};

}  // namespace

TEST_F(DefTxtFileTest, ReadsEntriesTrimmedAndExpanded)
{
    EXPECT_EQ(getDefTxt(DefTxtEntry::CalcLayout), QStringLiteral("1"));
    EXPECT_EQ(getDefTxt(DefTxtEntry::TimetableOrientation), QStringLiteral("2"));
    // The stored text is the macro followed by a backslash and Trips; reading puts in the program
    // folder and turns the backslash into a slash.
    EXPECT_EQ(getDefTxt(DefTxtEntry::TripFolder), dir.path() + QStringLiteral("/Trips"));
    EXPECT_EQ(getDefTxt(DefTxtEntry::TimetableFolder), QStringLiteral("/data/timetables"));
    EXPECT_EQ(getDefTxt(DefTxtEntry::NoonPositionName), QStringLiteral("Mittag"));
    // Entry 0 exists but is blank, while -1 and 42 lie outside the 42 entries. All three read as
    // empty, and none of them may raise a message box.
    EXPECT_EQ(getDefTxt(0), QString());
    EXPECT_EQ(getDefTxt(-1), QString());
    EXPECT_EQ(getDefTxt(42), QString());
    EXPECT_TRUE(crvtest::script().calls().empty());
}

TEST_F(DefTxtFileTest, WritesOneFieldAndReadsItBack)
{
    const QString macro = QLatin1String(appPathMacro);
    // Each case gives the text passed in, the text the field must hold and the text read back. In
    // entries 20, 24 and 26 a leading program folder is stored as the macro, found even in upper
    // case and behind blanks. Entries 40 and 41 are stored as given, backslashes and outer blanks
    // included, and lose the blanks only on reading. The 500 letters fill their field exactly.
    const struct { int index; QString text; QString stored; QString read; } cases[] = {
        {9, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")},
        {3, QString(), QString(), QString()},
        {20, dir.path().toUpper() + QStringLiteral("\\Trips"), macro + QStringLiteral("\\Trips"),
         dir.path() + QStringLiteral("/Trips")},
        {26, QStringLiteral("   ") + dir.path() + QStringLiteral("/Routes  "), macro + QStringLiteral("/Routes"),
         dir.path() + QStringLiteral("/Routes")},
        {40, QStringLiteral("C:\\Prog\\x"), QStringLiteral("C:\\Prog\\x"), QStringLiteral("C:\\Prog\\x")},
        {41, QStringLiteral("  Noon  "), QStringLiteral("  Noon  "), QStringLiteral("Noon")},
        {41, QString(500, QLatin1Char('n')), QString(500, QLatin1Char('n')), QString(500, QLatin1Char('n'))},
        // cp1252 lacks these: the mark and UTF-8 are written, and read back.
        {41, QStringLiteral("Полдень"), QStringLiteral("Полдень"), QStringLiteral("Полдень")},
        {24, dir.path() + QStringLiteral("/Подходы"), macro + QStringLiteral("/Подходы"),
         dir.path() + QStringLiteral("/Подходы")},
    };
    for (const auto& c : cases) {
        writeFile(original);
        setDefTxt(int16_t(c.index), c.text);
        QByteArray expected = original;
        RecordWriter field;
        field.fixedText(c.stored, sizeOf(c.index));
        // Only the one field is swapped in the baseline, so comparing whole files also proves that
        // the count and the other 41 entries kept their bytes.
        expected.replace(offsetOf(c.index), sizeOf(c.index), field.data());
        EXPECT_EQ(fileBytes(), expected) << c.index;
        EXPECT_EQ(getDefTxt(int16_t(c.index)), c.read) << c.index;
    }
    EXPECT_TRUE(crvtest::script().calls().empty());
    // The temporary file of the safe write is gone.
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/files")).entryList(QDir::Files).size(), 1);
}

// The two default names, a new waypoint's and an inserted noon position's,
// as the delivered file holds them (the built-in names of the other
// language) read as the built-in names of the language in use; a name of
// the user's own, and a built-in name in another entry, read as stored.
// The English program used to name a new waypoint "Neuer Wegpunkt".
TEST_F(DefTxtFileTest, BuiltInDefaultNamesReadInTheLanguageInUse)
{
    const struct {
        int index;
        const char* stored;
        int language;
        const char* read;
    } cases[] = {
        {40, "Neuer Wegpunkt", 3000, "New Waypoint"},
        {41, "Mittags-Position", 3000, "Noon Position"},
        {40, "New Waypoint", 0, "Neuer Wegpunkt"},
        {41, "Noon Position", 0, "Mittags-Position"},
        {40, "Neuer Wegpunkt", 0, "Neuer Wegpunkt"},
        {41, "Noon Position", 3000, "Noon Position"},
        {40, "WP", 3000, "WP"},
        {40, "neuer wegpunkt", 3000, "neuer wegpunkt"},
        {40, "Neuer Wegpunkt 2", 3000, "Neuer Wegpunkt 2"},
        {41, "Neuer Wegpunkt", 3000, "Neuer Wegpunkt"},
        {40, "Mittags-Position", 3000, "Mittags-Position"},
        {25, "Neuer Wegpunkt", 3000, "Neuer Wegpunkt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.stored << " " << c.language);
        // Every case is stored under offset 0, so a difference in the text read comes from the
        // language set afterwards.
        languageOffset = 0;
        setDefTxt(int16_t(c.index), QString::fromUtf8(c.stored));
        languageOffset = c.language;
        EXPECT_EQ(getDefTxt(int16_t(c.index)), QString::fromUtf8(c.read));
        // Reading changes nothing stored.
        languageOffset = 0;
        // Looks at the raw field, since getDefTxt would translate the name again and hide a
        // changed file. The names are plain ASCII, so decoding them as UTF-8 is exact, and trimmed
        // takes off the padding.
        EXPECT_EQ(QString::fromUtf8(fileBytes().mid(offsetOf(c.index), sizeOf(c.index))).trimmed(),
                  QString::fromUtf8(c.stored));
    }
    // The offset is a global, so it is put back for the tests that follow.
    languageOffset = 0;
    EXPECT_TRUE(crvtest::script().calls().empty());
}

// A text its field cannot hold whole is reported and the file stays as it
// was; it used to be cut silently.
TEST_F(DefTxtFileTest, TextsTheFieldCannotHoldAreRefusedNotCut)
{
    // The limit counts bytes, not characters: the 251 letters of the last case would pass a check
    // against 500 characters but need 505 bytes.
    const struct { int index; QString text; } cases[] = {
        {5, QStringLiteral("landscape")},
        {41, QString(501, QLatin1Char('n'))},
        {41, QString(251, QChar(u'Ж'))},   // 3 + 502 bytes as UTF-8
    };
    for (const auto& c : cases) {
        // Drops the calls of the case before, so that exactly one box is counted for each case.
        crvtest::script().clear();
        crvtest::script().push(int(MsgBoxResult::Ok));
        setDefTxt(int16_t(c.index), c.text);
        EXPECT_EQ(fileBytes(), original) << c.index;
        ASSERT_EQ(crvtest::script().calls().size(), 1u) << c.index;
        // The message has to name the size of the field, 2 for entry 5 and 500 for entry 41.
        EXPECT_TRUE(crvtest::script().calls()[0].prompt.contains(QString::number(sizeOf(c.index)))) << c.index;
    }
}

TEST_F(DefTxtFileTest, IndexOutsideTheFileChangesNothing)
{
    setDefTxt(-1, QStringLiteral("x"));
    // 42 is the first index past the end. Its field would start at 11042, just where the file
    // stops, so an unchecked write would lengthen the file.
    setDefTxt(42, QStringLiteral("x"));
    EXPECT_EQ(fileBytes(), original);
    EXPECT_TRUE(crvtest::script().calls().empty());
}

TEST_F(DefTxtFileTest, MissingFileIsReportedAndReadsEmpty)
{
    ASSERT_TRUE(QFile::remove(path));
    crvtest::script().push(int(MsgBoxResult::Cancel));
    EXPECT_EQ(getDefTxt(DefTxtEntry::CalcLayout), QString());
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    const auto& call = crvtest::script().calls()[0];
    EXPECT_EQ(call.kind, ScriptedInteraction::Kind::MessageBox);
    EXPECT_EQ(call.style & MsgBox::ButtonsMask, MsgBox::RetryCancel);

    crvtest::script().clear();
    // Retry with the file still missing leads to a second box, and Cancel there gives the empty
    // text: two boxes in all.
    crvtest::script().pushAll({int(MsgBoxResult::Retry), int(MsgBoxResult::Cancel)});
    EXPECT_EQ(getDefTxt(DefTxtEntry::CalcLayout), QString());
    EXPECT_EQ(crvtest::script().calls().size(), 2u);
}

TEST_F(DefTxtFileTest, RetryReadsAgain)
{
    ASSERT_TRUE(QFile::remove(path));
    auto retry = std::make_unique<RetryOnce>();
    // The unique_ptr is moved away below, so this plain pointer is the only way left to set the
    // hook and read the count. It does not own the object.
    RetryOnce* r = retry.get();
    // The file comes back while the first box is open, so the second attempt finds it and no
    // further box is needed.
    r->beforeRetry = [this] { writeFile(original); };
    setUserInteraction(std::move(retry));
    EXPECT_EQ(getDefTxt(DefTxtEntry::CalcLayout), QStringLiteral("1"));
    EXPECT_EQ(r->boxes, 1);
}

TEST_F(DefTxtFileTest, WritingWithoutTheFileCreatesNothing)
{
    ASSERT_TRUE(QFile::remove(path));
    crvtest::script().push(int(MsgBoxResult::Cancel));
    setDefTxt(DefTxtEntry::NameAfterGeoName, QStringLiteral("X"));
    EXPECT_FALSE(QFileInfo::exists(path));
    // The other spelling is checked too, because on a case-sensitive file system a new file could
    // appear under that name without path existing.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/files/DefTxt.fil")));
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
}

TEST_F(DefTxtFileTest, ShortFileIsReportedAndLeftAlone)
{
    // The 100 bytes hold the count, all twenty short entries and 58 bytes of entry 20. Entry 5 at
    // offset 12 still reads without a box, while entry 41 at 10542 is reported although the count
    // includes it.
    const QByteArray cut = original.left(100);  // count 42, but entry 20 on are missing
    writeFile(cut);
    EXPECT_EQ(getDefTxt(DefTxtEntry::TimetableOrientation), QStringLiteral("2"));
    EXPECT_TRUE(crvtest::script().calls().empty());

    crvtest::script().pushAll({int(MsgBoxResult::Cancel), int(MsgBoxResult::Cancel)});
    EXPECT_EQ(getDefTxt(DefTxtEntry::NoonPositionName), QString());
    setDefTxt(DefTxtEntry::NoonPositionName, QStringLiteral("Noon"));
    EXPECT_EQ(crvtest::script().calls().size(), 2u);
    EXPECT_EQ(fileBytes(), cut);
}

TEST_F(DefTxtFileTest, EmptyFileIsReported)
{
    writeFile(QByteArray());
    crvtest::script().push(int(MsgBoxResult::Cancel));
    EXPECT_EQ(getDefTxt(DefTxtEntry::CalcLayout), QString());
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
}

TEST_F(DefTxtFileTest, ReadOnlyFileIsNotReplaced)
{
    // On POSIX systems renaming a new file over this one needs rights on the folder only, so the
    // file's own permission has to be respected for the write to be refused.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    crvtest::script().push(int(MsgBoxResult::Cancel));
    setDefTxt(DefTxtEntry::NameAfterGeoName, QStringLiteral("X"));
    EXPECT_EQ(fileBytes(), original);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
}

TEST_F(DefTxtFileTest, WholeFileWriterGivesTheStoredLayout)
{
    std::vector<QString> entries(42);
    entries[1] = QStringLiteral("1");
    entries[5] = QStringLiteral("2");
    entries[20] = QStringLiteral("$$(AppPathTD)$$\\Trips");
    entries[21] = QStringLiteral("/data/timetables");
    entries[40] = QStringLiteral("WP");
    entries[41] = QStringLiteral("Mittag");
    // The entries are passed as they are stored, macro included, and must give the very bytes the
    // fixture wrote field by field.
    EXPECT_EQ(serializeDefTxt(entries), original);

    entries[41] = QStringLiteral("Mittags-Position");
    entries[9] = QStringLiteral("X");
    writeDefTxtFile(path, entries);
    EXPECT_EQ(getDefTxt(DefTxtEntry::NoonPositionName), QStringLiteral("Mittags-Position"));
    EXPECT_EQ(getDefTxt(DefTxtEntry::NameAfterGeoName), QStringLiteral("X"));
    EXPECT_EQ(getDefTxt(DefTxtEntry::TripFolder), dir.path() + QStringLiteral("/Trips"));
    EXPECT_EQ(fileBytes().size(), 42 + 22 * 500);
}

TEST_F(DefTxtFileTest, WholeFileWriterRefusesWhatItWouldCut)
{
    const struct { int index; QString text; } cases[] = {
        {5, QStringLiteral("123")},
        {20, QString(501, QLatin1Char('f'))},
        {41, QString(501, QChar(0x20AC))},  // one byte each in cp1252
    };
    for (const auto& c : cases) {
        std::vector<QString> entries(42);
        entries[size_t(c.index)] = c.text;
        // The exception has to come before the file is touched, as the comparison after it shows.
        EXPECT_THROW(writeDefTxtFile(path, entries), Failure) << c.index;
        EXPECT_EQ(fileBytes(), original) << c.index;
    }
    std::vector<QString> fits(42);
    // 500 euro signs fit exactly at one byte each; counted as UTF-8 they would take 1500 bytes and
    // be refused.
    fits[41] = QString(500, QChar(0x20AC));
    EXPECT_EQ(serializeDefTxt(fits).size(), 42 + 22 * 500);
    // The count is stored as a signed 16-bit number, at most 32767, so 40000 entries cannot be
    // written even though all are empty.
    EXPECT_THROW(serializeDefTxt(std::vector<QString>(40000)), Failure);
}

// Mutations of the settings file: a file the reader refuses is reported and
// stays as it was; entries read from any other file, written back entry by
// entry, read the same, and writing them again changes no byte.
TEST_F(DefTxtFileTest, MutatedFilesAreRefusedOrWrittenBackAsRead)
{
    // formEdit picks one of the first two tokens to overwrite the count, so these must stay first
    // and two bytes long. Tokens with a zero byte need their length given, as a plain literal
    // would end there. Being static, the array can be used in the lambda without a capture.
    static const QByteArray tokens[] = {QByteArray("\x2a\x00", 2), QByteArray("\xff\x7f", 2), "\xef\xbb\xbf",
                                        "\xc3\xa9", "\xd0\x96", "\xff", QByteArray("\x00", 1), "$$(AppPathTD)$$",
                                        "   "};
    crvtest::ByteMutation how;
    how.tokens = tokens;
    how.maxEdits = 4;
    // The entry count at the start.
    how.formEdit = [](QByteArray& b, std::mt19937& r, qsizetype) {
        if (b.size() >= 2)
            b.replace(0, 2, tokens[r() % 2]);
    };
    // Seeds of the fixture's file and one with texts cp1252 lacks.
    QByteArray foreign = original;
    for (int index : {24, 41}) {
        RecordWriter field;
        field.fixedText(QString::fromUtf8("Подходы ï»¿"), sizeOf(index));
        // Each replacement is as long as its field, so the later entries keep their offsets.
        foreign.replace(offsetOf(index), sizeOf(index), field.data());
    }
    crvtest::ReaderWriter<std::vector<QString>> rw;
    rw.read = [this](const QByteArray& bytes) -> std::optional<std::vector<QString>> {
        writeFile(bytes);
        crvtest::script().clear();
        RecordReader r(bytes);
        // A file under two bytes has no count and is taken as 0. A huge count is held to 44, which
        // still asks for two entries past the usual 42 without thousands of reads.
        const int count = bytes.size() >= 2 ? std::min<int>(r.int16(), 44) : 0;
        std::vector<QString> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back(getDefTxt(int16_t(i)));
        // One box for any entry refuses the whole file. With a count of zero or less the loop
        // reads nothing, so the file is put with the refused ones here.
        if (!crvtest::script().calls().empty() || count <= 0) {
            EXPECT_EQ(fileBytes(), bytes);   // reported, and left as it was
            return std::nullopt;
        }
        return entries;
    };
    rw.write = [this](const std::vector<QString>& entries) {
        for (size_t i = 0; i < entries.size(); ++i)
            setDefTxt(int16_t(i), entries[i]);
        // A text that came out of a field has to fit into it again, so no write may be refused.
        EXPECT_TRUE(crvtest::script().calls().empty());
        return fileBytes();
    };
    const crvtest::RoundTripCounts n = crvtest::runRoundTrips({original, foreign}, how, 42, 60, rw);
    // Both outcomes must occur often enough; otherwise the test could pass with nearly all
    // mutations refused, or nearly all accepted, and check only one side.
    EXPECT_GT(n.accepted, 10);
    EXPECT_GT(n.refused, 10);
}
