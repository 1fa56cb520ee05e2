// Two starts of the program at the same moment on a new program folder: one
// becomes the running session, the other asks about a second one; neither
// reads a folder that is still being filled.
#include "frame_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <array>
#include <memory>

using crvtest::FrameTest;

namespace {

// Copies a folder and everything in it.
bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& e : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(e.fileName());
        if (e.isDir() ? !copyTree(e.absoluteFilePath(), target) : !QFile::copy(e.absoluteFilePath(), target))
            return false;
    }
    return true;
}

struct Start {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString output;
    bool decided() const
    {
        return output.contains(QStringLiteral("STARTED\n")) || output.contains(QStringLiteral("ENDED\n"));
    }
};

}  // namespace

TEST_F(FrameTest, TwoStartsAtTheSameMomentOnANewFolderGiveOneSessionAndOneQuestion)
{
    // The data folder the program came with: the fixture's small data, the
    // delivered settings and a large file that takes a while to copy (as a
    // slow disk would), copied before the fixed place list.
    const QString installed = homeFile(QStringLiteral("files"));
    ASSERT_TRUE(copyTree(QStringLiteral(CRV_DATA_FILES_DIR "/delivered"), installed + QStringLiteral("/delivered")));
    {
        QFile padding(installed + QStringLiteral("/padding"));
        ASSERT_TRUE(padding.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 20, 'x');
        for (int i = 0; i < 192; ++i)
            ASSERT_EQ(padding.write(block), block.size());
    }
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        QTemporaryDir programHome;
        const QString stop = homeFile(QStringLiteral("stop%1").arg(round));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANTA_HOME"), programHome.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        std::array<Start, 2> starts;
        for (Start& s : starts) {
            s.process->setProcessEnvironment(env);
            s.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        }
        for (Start& s : starts)
            s.process->start(QStringLiteral(CRV_STARTUP_PROBE), {installed, stop});
        const bool bothDecided = crvtest::runEventsWhile(
            [&] {
                for (Start& s : starts)
                    s.output += QString::fromUtf8(s.process->readAllStandardOutput());
                return !(starts[0].decided() && starts[1].decided());
            },
            120000);
        // Both have looked for the other: the running one may go.
        QFile(stop).open(QIODevice::WriteOnly);
        for (Start& s : starts) {
            if (s.process->state() != QProcess::NotRunning) {
                EXPECT_TRUE(s.process->waitForFinished(60000));
            }
            s.output += QString::fromUtf8(s.process->readAllStandardOutput());
        }
        ASSERT_TRUE(bothDecided) << starts[0].output.toStdString() << "\n--\n" << starts[1].output.toStdString();
        const int first = starts[0].output.contains(QStringLiteral("STARTED\n")) ? 0 : 1;
        const QString running = starts[size_t(first)].output;
        const QString second = starts[size_t(1 - first)].output;
        // One session, started without a question.
        EXPECT_EQ(running, QStringLiteral("STARTED\n"));
        // The other asked about a second session (answered "closed": it
        // ended) and nothing else.
        EXPECT_TRUE(second.startsWith(QStringLiteral("ASKED Es ist bereits eine"))) << second.toStdString();
        EXPECT_EQ(second.count(QStringLiteral("ASKED")), 1) << second.toStdString();
        EXPECT_TRUE(second.endsWith(QStringLiteral("ENDED\n"))) << second.toStdString();
        // The folder is whole.
        const QDir prepared(programHome.path());
        EXPECT_EQ(QFileInfo(prepared.filePath(QStringLiteral("files/padding"))).size(), 192 << 20);
        EXPECT_TRUE(QFileInfo::exists(prepared.filePath(QStringLiteral("files/sln"))));
        EXPECT_TRUE(QFileInfo::exists(prepared.filePath(QStringLiteral("config.fil"))));
    }
}
