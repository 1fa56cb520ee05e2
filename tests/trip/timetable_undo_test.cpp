// Undo and redo of the timetable by snapshot files: the order of the
// snapshots, the limit of 41, the files left behind (none), damaged or
// missing snapshots, and two instances working in one program folder at once.
#include "core/settings_state.h"
#include "core/strings.h"
#include "testsupport.h"
#include "trip/document_lock.h"
#include "trip/snapshot_file.h"
#include "trip/timetable_undo.h"
#include "trip/undo_state.h"
#include "trip_commands_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

using namespace crv;
using namespace triptest;

namespace {

// A stand-in timetable: its whole state is one text. Its file is "TT", the
// length as 4 bytes and the text; anything else does not read.
QByteArray timetable;

// Writes the length in the machine's own byte order, which is enough because the same program
// reads it back. "start" becomes 2 + 4 + 5 = 11 bytes.
std::optional<QByteArray> saveStandIn()
{
    QByteArray b("TT");
    const quint32 n = quint32(timetable.size());
    b.append(reinterpret_cast<const char*>(&n), 4);
    return b + timetable;
}

// Assigns the timetable only after every check has passed, so a refused read leaves the old text.
// The stored length must match the rest exactly: 11 bytes need a length of 5, and neither a
// shorter nor a longer file gets through.
bool loadStandIn(const QByteArray& bytes)
{
    quint32 n = 0;
    if (bytes.size() < 6 || !bytes.startsWith("TT"))
        return false;
    std::memcpy(&n, bytes.constData() + 2, 4);
    if (qsizetype(n) != bytes.size() - 6)
        return false;
    timetable = bytes.mid(6);
    return true;
}

// Save and load are replaced together, since each understands only the other's format.
void installStandIn()
{
    timetableSnapshotIo().save = saveStandIn;
    timetableSnapshotIo().load = loadStandIn;
}

class SnapshotTest : public TripCommandTest {
protected:
    void SetUp() override
    {
        TripCommandTest::SetUp();
        installStandIn();
        frame.active = ActiveWindow::Timetable;
        timetable = "start";
        // The tooltip is compared with its German text, so the language is fixed here.
        languageOffset = 0;
    }
    void TearDown() override
    {
        // The stacks go first, while the folder they delete their files from still exists.
        clearTimetableUndo();
        timetableSnapshotIo() = {};
        TripCommandTest::TearDown();
    }
    QStringList snapshotFiles() const
    {
        return QDir(path(QStringLiteral("Temporary"))).entryList({QStringLiteral("*.urf")}, QDir::Files, QDir::Name);
    }
    // A change of the timetable as its windows make one: a snapshot first.
    void change(const QByteArray& to)
    {
        // A failed ASSERT returns from this helper only, so the text then stays unchanged and the
        // calling test runs on.
        ASSERT_TRUE(pushTimetableSnapshot());
        timetable = to;
    }
};

}  // namespace

TEST_F(SnapshotTest, UndoAllGivesTheFirstStateAndRedoAllTheLast)
{
    for (int i = 1; i <= 6; ++i)
        change("state " + QByteArray::number(i));
    // count() is the highest index, not the number of snapshots: six give 5 and one gives 0.
    // Whether a stack is empty must be asked with isEmpty(). Index 0 is the oldest.
    EXPECT_EQ(fpUndoFiles().count(), 5);
    EXPECT_EQ(QFileInfo(fpUndoFiles().path(0)).fileName(), QStringLiteral("URF001.urf"));
    for (int i = 5; i >= 0; --i) {
        // Cleared before each step, so the check below proves that undo itself marks the timetable
        // as modified.
        timetableHeader.modified = false;
        undoTimetable();
        EXPECT_EQ(timetable, i ? "state " + QByteArray::number(i) : QByteArray("start"));
        EXPECT_TRUE(timetableHeader.modified);
        EXPECT_EQ(snapshotFiles().size(), 6);   // one moves to the other side
    }
    undoTimetable();   // nothing left
    EXPECT_EQ(timetable, "start");
    EXPECT_TRUE(fpUndoFiles().isEmpty());
    for (int i = 1; i <= 6; ++i)
        redoTimetable();
    EXPECT_EQ(timetable, "state 6");
    EXPECT_TRUE(fpRedoFiles().isEmpty());
    EXPECT_EQ(snapshotFiles().size(), 6);

    // A change after two undo steps drops both redo snapshots and their files.
    undoTimetable();
    // Two undos leave four snapshots for undo and two for redo. The change adds one and drops the
    // two, which makes five files.
    undoTimetable();
    change("branch");
    EXPECT_TRUE(fpRedoFiles().isEmpty());
    EXPECT_EQ(snapshotFiles().size(), 5);
    // A command that ends without a change takes its snapshot back.
    ASSERT_TRUE(pushTimetableSnapshot());
    // With true the newest snapshot goes together with its file, so the count returns from six to
    // five without an undo.
    popSnapshot(fpUndoFiles(), true);
    EXPECT_EQ(snapshotFiles().size(), 5);
    // Closing the window (or opening a file) empties both and deletes every file.
    clearTimetableUndo();
    EXPECT_TRUE(snapshotFiles().isEmpty());
    EXPECT_TRUE(fpUndoFiles().isEmpty());
}

TEST_F(SnapshotTest, FortyOneSnapshotsAtMost)
{
    // The snapshots would hold "start" and "1" to "41", which is 42. The limit drops "start", so
    // "1" is the oldest and the highest index is 40.
    for (int i = 1; i <= 42; ++i)
        change(QByteArray::number(i));
    EXPECT_EQ(fpUndoFiles().count(), 40);
    EXPECT_EQ(snapshotFiles().size(), 41);
    EXPECT_FALSE(snapshotFiles().contains(QStringLiteral("URF001.urf")));   // the oldest went
    const UndoButtons b = currentUndoButtons();
    EXPECT_EQ(b.undo.tooltip, QStringLiteral("Rückgängig: Fahrplan Ändern (41 Aktionen)"));
    // A freed number is taken again.
    change("43");
    EXPECT_TRUE(snapshotFiles().contains(QStringLiteral("URF001.urf")));
    int undone = 0;
    while (!fpUndoFiles().isEmpty()) {
        undoTimetable();
        ++undone;
    }
    // Pushing "42" in the step to "43" dropped "1" as well, so 41 undos end at "2".
    EXPECT_EQ(undone, 41);
    EXPECT_EQ(timetable, "2");
}

TEST_F(SnapshotTest, DamagedOrMissingSnapshotsChangeNothing)
{
    struct Case {
        const char* name;
        // Deleting or replacing acts on the name, while the held file keeps its contents. Resizing
        // or writing in place changes the held file itself, so those rows cannot restore.
        std::function<void(const QString& file)> damage;
        bool restores;   // the snapshot still gives back what was kept
    } cases[] = {
        {"deleted: the held file still reads", [](const QString& f) { QFile::remove(f); }, true},
        {"replaced by another file of that name",
         [](const QString& f) {
             QFile::remove(f);
             writeAll(f, "someone else's");
         },
         true},
        {"truncated", [](const QString& f) { QFile(f).resize(3); }, false},
        {"random bytes of the same length",
         [](const QString& f) {
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.write(QByteArray(int(file.size()), '\x5a'));
         },
         false},
        {"grown", [](const QString& f) { QFile(f).resize(4096); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTimetableUndo();
        timetable = "kept";
        change("now");
        // The path is taken before the damage, because a successful undo moves the snapshot off
        // this stack.
        const QString file = fpUndoFiles().newest();
        c.damage(file);
        crvtest::script().clear();
        undoTimetable();
        if (c.restores) {
            EXPECT_EQ(timetable, "kept");
            EXPECT_TRUE(crvtest::script().calls().empty());
            // Index 0 on the redo side: the undo worked as usual and kept the state "now" for
            // redo.
            EXPECT_EQ(fpRedoFiles().count(), 0);
        } else {
            EXPECT_EQ(timetable, "now");
            ASSERT_EQ(crvtest::script().calls().size(), 1u);   // told once
            EXPECT_EQ(fpUndoFiles().count(), 0);               // stacks as they were
            EXPECT_TRUE(fpRedoFiles().isEmpty());
        }
        clearTimetableUndo();
        // Another file put under the name stays; nothing of ours is left.
        if (QFile::exists(file)) {
            EXPECT_EQ(readAll(file), QByteArray("someone else's"));
        }
        // Removes the foreign file, so the next row starts with an empty folder and no name
        // already taken.
        QFile::remove(file);
        EXPECT_TRUE(snapshotFiles().isEmpty());
    }

    // A timetable that does not read the snapshot back stays as it is.
    change("after");
    // Here the file is sound and only the reader refuses, which must end like damage: one message,
    // with stack and file kept. TearDown puts the reader back.
    timetableSnapshotIo().load = [](const QByteArray&) { return false; };
    crvtest::script().clear();
    redoTimetable();   // nothing to redo: no message
    undoTimetable();
    EXPECT_EQ(timetable, "after");
    EXPECT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_EQ(fpUndoFiles().count(), 0);
    EXPECT_EQ(snapshotFiles().size(), 1);
}

TEST_F(SnapshotTest, AFailedPushKeepsTheStacks)
{
    change("one");
    // Leaves one redo snapshot and an empty undo stack. A successful push would drop that redo
    // step, so a failing one must give up before it does.
    undoTimetable();
    ASSERT_EQ(fpRedoFiles().count(), 0);
    struct Case {
        const char* name;
        std::function<void()> breakIt, mend;
    } cases[] = {
        {"the timetable gives no bytes", [] { timetableSnapshotIo().save = [] { return std::optional<QByteArray>(); }; },
         [] { timetableSnapshotIo().save = saveStandIn; }},
        {"no working folder", [this] { QDir(dir.path()).rename(QStringLiteral("Temporary"), QStringLiteral("T2")); },
         [this] { QDir(dir.path()).rename(QStringLiteral("T2"), QStringLiteral("Temporary")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        crvtest::script().clear();
        EXPECT_FALSE(pushTimetableSnapshot());
        EXPECT_EQ(crvtest::script().calls().size(), 1u);
        EXPECT_TRUE(fpUndoFiles().isEmpty());
        EXPECT_EQ(fpRedoFiles().count(), 0);   // the redo step is still there
        // The files can be counted only after mending, since one row renames the folder they are
        // in.
        c.mend();
        EXPECT_EQ(snapshotFiles().size(), 1);
    }
    // Proves that the redo step survived both failures with its contents, not just its entry.
    redoTimetable();
    EXPECT_EQ(timetable, "one");
}

TEST_F(SnapshotTest, CleanUpSparesSnapshotsOthersHold)
{
    change("mine");
    writeAll(path(QStringLiteral("Temporary/URF002.urf")), "left by a crash");
    writeAll(path(QStringLiteral("Temporary/URF003.urf")), "held by another instance");
    // A lock taken directly plays the other instance; the clean-up looks at whether a file is
    // held, not at who wrote it.
    uint8_t otherLock = lockDocumentFile(path(QStringLiteral("Temporary/URF003.urf")));
    deleteUnheldSnapshotFiles();   // the start-up clean-up of another instance
    // 001 is held by the undo stack and 003 by the lock, so only the abandoned 002 goes, and its
    // number is free again.
    EXPECT_EQ(snapshotFiles(), (QStringList{QStringLiteral("URF001.urf"), QStringLiteral("URF003.urf")}));
    EXPECT_EQ(QFileInfo(reserveSnapshotFile()).fileName(), QStringLiteral("URF002.urf"));
    clearTimetableUndo();
    EXPECT_EQ(snapshotFiles(), QStringList{QStringLiteral("URF003.urf")});
    releaseDocumentLock(otherLock);
    // The stack is already empty, so this must do nothing and the text stays "mine".
    undoTimetable();
    EXPECT_EQ(timetable, "mine");
}

// One instance's part of the test below; runs only when started by it.
TEST(TimetableSnapshotInstance, PushUndoAndRedoTwoHundredTimes)
{
    const QByteArray folder = qgetenv("CRV_SNAPSHOT_HOME");
    // In an ordinary run the variable is not set and the test skips, so it does not work in a
    // folder nobody prepared.
    if (folder.isEmpty())
        GTEST_SKIP() << "started by TwoInstancesKeepTheirOwnSnapshots";
    const QByteArray me = qgetenv("CRV_SNAPSHOT_ID");
    setProgramFolder(QString::fromLocal8Bit(folder));
    installStandIn();
    timetable = me + " 0";
    for (int i = 1; i <= 200; ++i) {
        ASSERT_TRUE(pushTimetableSnapshot()) << i;
        timetable = me + ' ' + QByteArray::number(i);
        // At 3 the undo must give "2" and the redo "3" again. The instance name in the text would
        // expose a snapshot taken from the other process.
        if (i % 3 == 0) {
            undoTimetable();
            ASSERT_EQ(timetable, me + ' ' + QByteArray::number(i - 1));
            redoTimetable();
            ASSERT_EQ(timetable, me + ' ' + QByteArray::number(i));
        }
        QThread::yieldCurrentThread();
    }
    // From 199 down to 159 is 41 steps, the full depth of the stack; the loop after it goes the
    // same way back up to 200.
    for (int i = 199; i >= 159; --i) {
        undoTimetable();
        ASSERT_EQ(timetable, me + ' ' + QByteArray::number(i));
    }
    for (int i = 160; i <= 200; ++i) {
        redoTimetable();
        ASSERT_EQ(timetable, me + ' ' + QByteArray::number(i));
    }
    EXPECT_TRUE(crvtest::script().calls().empty());
    clearTimetableUndo();
    timetableSnapshotIo() = {};
}

TEST_F(SnapshotTest, TwoInstancesKeepTheirOwnSnapshots)
{
    std::vector<std::unique_ptr<QProcess>> instances;
    for (const char* id : {"A", "B"}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CRV_SNAPSHOT_HOME"), dir.path());
        env.insert(QStringLiteral("CRV_SNAPSHOT_ID"), QString::fromLatin1(id));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same test program again, limited to the single test above.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=TimetableSnapshotInstance.*")});
        ASSERT_TRUE(p->waitForStarted());
        instances.push_back(std::move(p));
    }
    // Meanwhile a third instance starts up again and again and cleans up.
    int cleanUps = 0;
    while (std::any_of(instances.begin(), instances.end(),
                       [](const auto& p) { return p->state() != QProcess::NotRunning; })) {
        // Runs while the others are creating files. A file that could be seen before it was held
        // would be deleted here, and its owner would then fail.
        deleteUnheldSnapshotFiles();
        ++cleanUps;
        // The short wait slows the loop and also lets QProcess notice the exit, as no event loop
        // is running.
        for (auto& p : instances)
            p->waitForFinished(5);
    }
    for (auto& p : instances) {
        const QByteArray out = p->readAll();
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        // The exit code is 0 for a skipped test too, so the summary line has to show that one
        // really ran.
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }
    EXPECT_GT(cleanUps, 0);
    EXPECT_TRUE(snapshotFiles().isEmpty());
}

TEST_F(SnapshotTest, RandomStepsAndDamageNeverLoseTheTimetable)
{
    // A fixed seed makes a failing round repeatable.
    std::mt19937 rng(2026);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const QByteArray before = timetable;
        switch (rng() % 6) {
        case 0:
        case 1: change("t" + QByteArray::number(round)); break;
        case 2: undoTimetable(); break;
        case 3: redoTimetable(); break;
        case 4: {   // damage a snapshot of either stack
            SnapshotStack& s = rng() % 2 ? fpUndoFiles() : fpRedoFiles();
            if (s.isEmpty())
                break;
            // count() is the highest index, so one is added to let the newest snapshot be hit as
            // well.
            const QString f = s.path(int(rng() % uint32_t(s.count() + 1)));
            QFile file(f);
            if (file.open(QIODevice::ReadWrite)) {
                QByteArray junk(int(rng() % 40), '\0');
                for (char& ch : junk)
                    ch = char(rng());
                // Up to 39 random bytes land at offset 0 to 7, and half of the time the file is
                // then cut or grown to at most 11 bytes.
                file.seek(qint64(rng() % 8));
                file.write(junk);
                if (rng() % 2)
                    file.resize(qint64(rng() % 12));
            }
            break;
        }
        // The stack may be empty here, so a pop must cope with that. It never changes the
        // timetable, whichever flag it gets.
        case 5: popSnapshot(rng() % 2 ? fpUndoFiles() : fpRedoFiles(), rng() % 2); break;
        }
        // The timetable is always one of the states it had, never garbage.
        ASSERT_TRUE(timetable == before || timetable == "start" || timetable.startsWith('t')) << timetable.toStdString();
        ASSERT_LE(fpUndoFiles().count(), 40);
    }
    // Damaged snapshots must be deleted like sound ones.
    clearTimetableUndo();
    EXPECT_TRUE(snapshotFiles().isEmpty());
}
