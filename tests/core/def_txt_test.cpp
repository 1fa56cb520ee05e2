// The numbered text settings file: reading and rewriting entries, folder
// entries with the program-folder macro, and missing or damaged files.
#include "core/def_txt.h"
#include "core/interaction.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace crv;

namespace {

qsizetype offsetOf(int i) { return i < 20 ? 2 + 2 * i : 42 + 500 * qsizetype(i - 20); }
int sizeOf(int i) { return i < 20 ? 2 : 500; }

// A settings file of 42 entries in files/deftxt.fil (spelt in lower case to
// show that the name is matched ignoring case).
class DefTxtFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("files")));
        setProgramFolder(dir.path());
        path = dir.path() + QStringLiteral("/files/deftxt.fil");
        RecordWriter w;
        w.int16(42);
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
        original = w.data();
        writeFile(original);
    }

    void writeFile(const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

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
    std::function<void()> beforeRetry;
    int boxes = 0;
    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        ScriptedInteraction::messageBox(prompt, style, title);
        if (++boxes == 1) {
            beforeRetry();
            return int(MsgBoxResult::Retry);
        }
        return int(MsgBoxResult::Cancel);
    }
};

}  // namespace

TEST_F(DefTxtFileTest, ReadsEntriesTrimmedAndExpanded)
{
    EXPECT_EQ(getDefTxt(DefTxtEntry::CalcLayout), QStringLiteral("1"));
    EXPECT_EQ(getDefTxt(DefTxtEntry::TimetableOrientation), QStringLiteral("2"));
    EXPECT_EQ(getDefTxt(DefTxtEntry::TripFolder), dir.path() + QStringLiteral("/Trips"));
    EXPECT_EQ(getDefTxt(DefTxtEntry::TimetableFolder), QStringLiteral("/data/timetables"));
    EXPECT_EQ(getDefTxt(DefTxtEntry::NoonPositionName), QStringLiteral("Mittag"));
    EXPECT_EQ(getDefTxt(0), QString());
    EXPECT_EQ(getDefTxt(-1), QString());
    EXPECT_EQ(getDefTxt(42), QString());
    EXPECT_TRUE(crvtest::script().calls().empty());
}

TEST_F(DefTxtFileTest, WritesOneFieldAndReadsItBack)
{
    const QString macro = QLatin1String(appPathMacro);
    const struct { int index; QString text; QString stored; QString read; } cases[] = {
        {9, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")},
        {5, QStringLiteral("landscape"), QStringLiteral("la"), QStringLiteral("la")},
        {3, QString(), QString(), QString()},
        {20, dir.path().toUpper() + QStringLiteral("\\Trips"), macro + QStringLiteral("\\Trips"),
         dir.path() + QStringLiteral("/Trips")},
        {26, QStringLiteral("   ") + dir.path() + QStringLiteral("/Routes  "), macro + QStringLiteral("/Routes"),
         dir.path() + QStringLiteral("/Routes")},
        {40, QStringLiteral("C:\\Prog\\x"), QStringLiteral("C:\\Prog\\x"), QStringLiteral("C:\\Prog\\x")},
        {41, QStringLiteral("  Noon  "), QStringLiteral("  Noon  "), QStringLiteral("Noon")},
        {41, QString(600, QLatin1Char('n')), QString(500, QLatin1Char('n')), QString(500, QLatin1Char('n'))},
    };
    for (const auto& c : cases) {
        writeFile(original);
        setDefTxt(int16_t(c.index), c.text);
        QByteArray expected = original;
        RecordWriter field;
        field.fixedText(c.stored, sizeOf(c.index));
        expected.replace(offsetOf(c.index), sizeOf(c.index), field.data());
        EXPECT_EQ(fileBytes(), expected) << c.index;
        EXPECT_EQ(getDefTxt(int16_t(c.index)), c.read) << c.index;
    }
    EXPECT_TRUE(crvtest::script().calls().empty());
    // The temporary file of the safe write is gone.
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/files")).entryList(QDir::Files).size(), 1);
}

TEST_F(DefTxtFileTest, IndexOutsideTheFileChangesNothing)
{
    setDefTxt(-1, QStringLiteral("x"));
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
    crvtest::script().pushAll({int(MsgBoxResult::Retry), int(MsgBoxResult::Cancel)});
    EXPECT_EQ(getDefTxt(DefTxtEntry::CalcLayout), QString());
    EXPECT_EQ(crvtest::script().calls().size(), 2u);
}

TEST_F(DefTxtFileTest, RetryReadsAgain)
{
    ASSERT_TRUE(QFile::remove(path));
    auto retry = std::make_unique<RetryOnce>();
    RetryOnce* r = retry.get();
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
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/files/DefTxt.fil")));
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
}

TEST_F(DefTxtFileTest, ShortFileIsReportedAndLeftAlone)
{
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
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    crvtest::script().push(int(MsgBoxResult::Cancel));
    setDefTxt(DefTxtEntry::NameAfterGeoName, QStringLiteral("X"));
    EXPECT_EQ(fileBytes(), original);
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
}
