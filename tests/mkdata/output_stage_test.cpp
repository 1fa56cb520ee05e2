// The data tool's output folders: a run that stops leaves them as they
// were before it, never half new; a run that finishes puts its new folder
// in place whole, keeping what the folder held beside the tool's files.
#include "output_stage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>
#include <map>
#include <string>
#include <stdexcept>

using namespace mkdata;

namespace {

void writeStageFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Every file under `folder` with its bytes, and every folder, by relative path.
std::map<std::string, std::string> folderContents(const QString& folder)
{
    std::map<std::string, std::string> out;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QString rel = QDir(folder).relativeFilePath(path);
        out[rel.toStdString()] =
            it.fileInfo().isDir() ? "<folder>" : (f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "?");
    }
    return out;
}

QStringList stageNames(const std::map<std::string, std::string>& contents)
{
    QStringList names;
    for (const auto& [name, bytes] : contents)
        names << QString::fromStdString(name);
    return names;
}

// The project's tables copied to `tables`, with `table` holding `text`.
void copyTablesWith(const QString& tables, const QString& table, const QByteArray& text)
{
    QDir().mkpath(tables);
    for (const QString& name : QDir(QStringLiteral(CRV_DATA_TABLES)).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(CRV_DATA_TABLES)).filePath(name), tables + "/" + name));
    QFile::remove(tables + "/" + table);
    writeStageFile(tables + "/" + table, text);
}

// Starts the data tool on the crude shorelines: the run reaches the tables
// in a second. It takes Ctrl+C as a run started at a terminal does, also
// where the tests run as a background job, which ignores it.
void startDataTool(QProcess& tool, const QString& out, const QString& tables)
{
    tool.setChildProcessModifier([] {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    });
    tool.start(QStringLiteral(CRV_MKDATA),
               {"--out", out, "--tables", tables, "--resolution", "c", "--globe-resolution", "c"});
}

// The names in `folder`, joined by ", ".
std::string folderNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(", ").toStdString();
}

// A data folder an earlier run wrote, with the program folder inside it
// and a file of someone else's beside the tool's.
void writeEarlierRun(const QString& out)
{
    writeStageFile(out + "/wclR", "the earlier run's land index");
    writeStageFile(out + "/wwgeon", "the earlier run's names");
    writeStageFile(out + "/delivered/config.fil", "the earlier run's settings");
    writeStageFile(out + "/notes.txt", "kept beside the data");
}

}  // namespace

// The run writes into the new folder only; the folder stays as it was
// until commit, which swaps the new one in whole and leaves nothing
// beside it. A stage given up (the run stopped) takes its new folder away.
TEST(OutputStage, TheFolderChangesOnlyWhenTheRunCommits)
{
    QTemporaryDir base;
    const QString out = base.filePath("files");
    writeEarlierRun(out);
    const auto before = folderContents(out);
    {
        OutputStage stage(out);
        EXPECT_NE(stage.path(), out);
        writeStageFile(stage.path() + "/wclR", "half of a new land index");
        EXPECT_EQ(folderContents(out), before);
    }
    EXPECT_EQ(folderContents(out), before);
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"files"});

    OutputStage stage(out);
    // The new folder starts as the folder was.
    EXPECT_EQ(folderContents(stage.path()), before);
    writeStageFile(stage.path() + "/wclR", "the new land index");
    writeStageFile(stage.path() + "/wr4ex", "the new rivers");
    stage.commit();
    auto after = before;
    after["wclR"] = "the new land index";
    after["wr4ex"] = "the new rivers";
    EXPECT_EQ(folderContents(out), after);
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"files"});
}

// A run killed after moving the folder aside and before moving the new one
// in leaves no folder: the next run puts it back first; a run killed while
// writing leaves its new folder, which the next run clears.
TEST(OutputStage, ARunKilledHalfwayLeavesTheFolderForTheNextRun)
{
    QTemporaryDir base;
    const QString out = base.filePath("files");
    writeEarlierRun(out);
    const auto before = folderContents(out);
    ASSERT_TRUE(QDir().rename(out, base.filePath(".files.old")));
    writeStageFile(base.filePath(".files.new/wclR"), "half of a new land index");
    {
        OutputStage stage(out);
        EXPECT_EQ(folderContents(out), before);
        EXPECT_EQ(folderContents(stage.path()), before);
    }
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"files"});
}

// The data folder and the program folder, staged together where one lies
// inside the other (the build's program folder is the data folder's
// "delivered") and apart where they lie apart.
TEST(OutputStage, BothFoldersAreWrittenStagedWhereverTheyLie)
{
    const struct {
        const char* what;
        const char* out;
        const char* program;
    } cases[] = {
        {"the program folder inside the data folder", "files", "files/delivered"},
        {"the data folder inside the program folder", "program/files", "program"},
        {"apart", "files", "program"},
        {"no program folder", "files", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir base;
        const QString out = base.filePath(c.out);
        const QString program = *c.program ? base.filePath(c.program) : QString();
        writeStageFile(out + "/wclR", "old");
        if (!program.isEmpty())
            writeStageFile(program + "/config.fil", "old");
        const auto before = folderContents(base.path());
        for (const bool commit : {false, true}) {
            StagedFolders staged(out, program);
            writeStageFile(staged.out + "/wclR", "new");
            if (!program.isEmpty()) {
                writeStageFile(staged.program + "/config.fil", "new");
                writeStageFile(staged.program + "/Routen/A.dat", "new");
            }
            // Untouched until the run commits.
            EXPECT_EQ(folderContents(out)["wclR"], "old");
            if (!program.isEmpty()) {
                EXPECT_EQ(folderContents(program)["config.fil"], "old");
            }
            if (commit)
                staged.commit();
        }
        auto contents = folderContents(base.path());
        EXPECT_EQ(contents[std::string(c.out) + "/wclR"], "new");
        if (!program.isEmpty()) {
            EXPECT_EQ(contents[std::string(c.program) + "/config.fil"], "new");
            EXPECT_EQ(contents[std::string(c.program) + "/Routen/A.dat"], "new");
        }
        // Nothing beside the folders: every name but the new route folder was there before.
        QStringList added = stageNames(contents);
        for (const QString& name : stageNames(before))
            added.removeAll(name);
        added.removeAll(QString::fromUtf8(c.program) + "/Routen");
        added.removeAll(QString::fromUtf8(c.program) + "/Routen/A.dat");
        EXPECT_TRUE(added.isEmpty()) << added.join(", ").toStdString();
    }
}

// The tool stopped by a broken table leaves the data folder as the earlier
// run left it, also where it has written the coast files before (a broken
// table of geographic names): before, the run's land and lake files stood
// new beside the earlier run's others. The ship channels and canals are
// read before the coast files, whose lakes are drawn with them.
TEST(DataToolRun, AStoppedRunLeavesTheDataFolderAsItWas)
{
    const struct {
        const char* what;
        const char* table;
        QByteArray text;
        const char* says;
        bool afterTheCoast;  // stopped after it had written the coast files
    } cases[] = {
        {"a channel line without its bridge", "channels.txt", "= Channel\tfrom the sea\nA\t1\t2\nB\t1\t3\n",
         "channels.txt:1: a channel line has 2 fields separated by tabs where it needs 3", false},
        {"a canal's name that is no UTF-8", "ship_canals.txt", "= Canal de Mar\xe9\tx\nA\t1\t2\nB\t1\t3\n",
         "ship_canals.txt:1: the line is no valid UTF-8 text", false},
        {"a geographic name without its latitude", "geonames.txt", "2\t-30.0\tAtlantic Ocean\n",
         "geonames.txt, line 1: bad entry", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir base;
        const QString tables = base.filePath("tables"), out = base.filePath("files");
        copyTablesWith(tables, c.table, c.text);
        writeEarlierRun(out);
        const auto before = folderContents(out);
        QProcess tool;
        startDataTool(tool, out, tables);
        ASSERT_TRUE(tool.waitForFinished(120000));
        const QString said = QString::fromUtf8(tool.readAllStandardError());
        const QString wrote = QString::fromUtf8(tool.readAllStandardOutput());
        EXPECT_EQ(tool.exitCode(), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.says))) << said.toStdString();
        if (c.afterTheCoast) {
            EXPECT_TRUE(wrote.contains(QLatin1String("wclR"))) << "files written before it stopped: " << wrote.toStdString();
        }
        EXPECT_EQ(folderContents(out), before);
        EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList({"files", "tables"}));
    }
}

// A run stopped with Ctrl+C (SIGINT) or a kill (SIGTERM) while it writes
// leaves the data folder as it was and nothing beside it: before, its
// staged copy of the folder stood beside it until the next run. A run
// killed outright (SIGKILL) cannot clear up after itself; the next run
// clears its stage before anything else.
TEST(DataToolRun, AStoppedRunLeavesNoStagedCopyBehind)
{
    for (const int sig : {SIGINT, SIGTERM, SIGKILL}) {
        SCOPED_TRACE(sig);
        QTemporaryDir base;
        const QString tables = base.filePath("tables"), out = base.filePath("files");
        // The run holds still at the table of geographic names, a pipe
        // nobody writes into, after it has written the coast files and the
        // splash picture into its stage.
        copyTablesWith(tables, "geonames.txt", "");
        QFile::remove(tables + "/geonames.txt");
        ASSERT_EQ(mkfifo(QFile::encodeName(tables + "/geonames.txt").constData(), 0600), 0);
        writeEarlierRun(out);
        const auto before = folderContents(out);
        QProcess tool;
        startDataTool(tool, out, tables);
        ASSERT_TRUE(tool.waitForStarted(30000));
        const QString stagedSplash = base.filePath(".files.new/bm.jpg");
        for (int waited = 0; !QFileInfo::exists(stagedSplash) && waited < 1200; ++waited) {
            ASSERT_EQ(tool.state(), QProcess::Running) << tool.readAllStandardError().toStdString();
            QThread::msleep(100);
        }
        ASSERT_TRUE(QFileInfo::exists(stagedSplash)) << "the run wrote no stage to stop";
        ASSERT_EQ(::kill(pid_t(tool.processId()), sig), 0);
        ASSERT_TRUE(tool.waitForFinished(60000));
        // Ended by the signal, as a stopped program ends.
        EXPECT_EQ(tool.exitStatus(), QProcess::CrashExit) << tool.readAllStandardError().toStdString();
        EXPECT_EQ(folderContents(out), before);
        if (sig == SIGKILL) {
            EXPECT_EQ(folderNames(base.path()), ".files.new, files, tables");
            // The next run, stopped by a broken table (read before the
            // pipe), clears it.
            QFile::remove(tables + "/channels.txt");
            writeStageFile(tables + "/channels.txt", "= Channel\tfrom the sea\nA\t1\t2\nB\t1\t3\n");
            QProcess next;
            startDataTool(next, out, tables);
            ASSERT_TRUE(next.waitForFinished(120000));
            EXPECT_EQ(next.exitCode(), 1) << next.readAllStandardError().toStdString();
            EXPECT_EQ(folderContents(out), before);
        }
        EXPECT_EQ(folderNames(base.path()), "files, tables");
    }
}
