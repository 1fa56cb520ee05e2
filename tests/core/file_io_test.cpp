// The one whole-file reader and safe writer: a write that fails anywhere
// (a real full disk, or a failure injected at each stage) keeps the old file
// whole, leaves no temporary file and says why.
#include "core/failure.h"
#include "core/file_io.h"
#include "file_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Runs the writer and the reader on files in a temporary directory that goes away with its test.
// The two write tests put down known contents, make later writes fail, by a limit on the file size
// or by a hook that throws at a chosen stage, and compare contents and directory listing with what
// stood before. The last test gives the reader paths it cannot read as files, then a cap on the
// size.
class FileIo : public ::testing::Test {
protected:
    // The hook outlives the test body, so a test that ends early would leave later writes
    // throwing.
    void TearDown() override { setSafeWriteFaultHook({}); }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Hidden files are listed too, so a leftover temporary file with a leading dot also shows.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(FileIo, FullDiskKeepsTheOldFileAndReportsIt)
{
    const QString p = path(QStringLiteral("config.fil"));
    const QByteArray old(3000, 'o');
    writeFileSafely(p, old);
    for (const qsizetype size : {qsizetype(4096), qsizetype(4097), qsizetype(100000)}) {
        SCOPED_TRACE(size);
        int number = 0;
        {
            // The limit ends with this block, before the old contents are read back or written
            // again.
            crvtest::FileSizeLimit limit(4096);
            try {
                writeFileSafely(p, QByteArray(size, 'n'));
            } catch (const Failure& f) {
                number = f.number();
            }
        }
        if (size <= 4096) {
            EXPECT_EQ(number, 0);   // exactly what fits is written
            // The write that fitted replaced the 3000 bytes; the next sizes are compared against
            // them.
            writeFileSafely(p, old);
            continue;
        }
        EXPECT_EQ(number, FailureNo::DiskFull);
        EXPECT_EQ(readWholeFile(p), old);
        EXPECT_EQ(files(), QStringList{QStringLiteral("config.fil")});
    }
}

TEST_F(FileIo, FailureAtAnyStageKeepsTheOldFile)
{
    const QString p = path(QStringLiteral("Ships.Fil"));
    writeFileSafely(p, "old");
    // Leaves out reading by others, so the check at the end can tell kept permissions from wider
    // ones.
    QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
    for (SafeWriteStage stage : {SafeWriteStage::TempCreated, SafeWriteStage::HalfWritten, SafeWriteStage::Written,
                                 SafeWriteStage::Flushed, SafeWriteStage::BeforeRename}) {
        SCOPED_TRACE(int(stage));
        setSafeWriteFaultHook([stage](SafeWriteStage s) {
            if (s == stage)
                throw Failure(FailureNo::DiskFull, QStringLiteral("Disk full"));
        });
        EXPECT_THROW(writeFileSafely(p, "new contents"), Failure);
        EXPECT_EQ(readWholeFile(p), QByteArray("old"));
        EXPECT_EQ(files(), QStringList{QStringLiteral("Ships.Fil")});
    }
    // The hook for the last stage is still set and would make the next write throw.
    setSafeWriteFaultHook({});
    writeFileSafely(p, "new");
    EXPECT_EQ(readWholeFile(p), QByteArray("new"));
    // Qt may report further bits for the current user, so only these three are compared.
    EXPECT_EQ(QFile::permissions(p) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther),
              QFile::ReadOwner | QFile::WriteOwner);   // the old file's permissions
}

TEST_F(FileIo, ReaderFailuresAndTheCap)
{
    const struct { const char* what; QString path; int number; } cases[] = {
        {"missing", path(QStringLiteral("none.fil")), FailureNo::FileNotFound},
        {"folder", dir.path(), FailureNo::PathFileAccessError},
        {"missing folder", path(QStringLiteral("no/x.fil")), FailureNo::FileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            readWholeFile(c.path);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), c.number);
            EXPECT_EQ(f.object(), c.path);
        }
    }
    writeFileSafely(path(QStringLiteral("big")), QByteArray(1000, 'x'));
    EXPECT_EQ(readWholeFile(path(QStringLiteral("big")), 10).size(), 11);   // one more tells "too large"
    EXPECT_EQ(readWholeFile(path(QStringLiteral("big"))).size(), 1000);
}
