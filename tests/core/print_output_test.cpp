// The PDF file of a printout without a print queue: the proposed file lies
// in a folder that exists (the document's, the documents folder, the home
// folder, in that order), and a file that cannot be written gets the failure
// that names its cause and its folder or file, leaving nothing behind.
#include "core/failure.h"
#include "core/print_output.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace crv;

namespace {

// Makes a fresh folder the home folder (and the home of the desktop's
// folder settings) for the time of a test.
class PrintOutputHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome);
        if (savedConfig.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    QTemporaryDir home;
    QByteArray savedHome, savedConfig;
};

}  // namespace

TEST_F(PrintOutputHome, TheProposedFileLiesInAFolderThatExists)
{
    const QString trips = home.filePath(QStringLiteral("Reisen"));
    ASSERT_TRUE(QDir().mkpath(trips));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    struct Case {
        const char* what;
        QString document;
        bool documentsFolder;  // the user has a documents folder
        QString folder;
    } const cases[] = {
        {"beside the document", trips + QStringLiteral("/Ostsee.DAT"), false, trips},
        {"the document's folder gone, no documents folder: home", home.filePath(QStringLiteral("weg/Ostsee.DAT")),
         false, home.path()},
        {"no document, no documents folder: home", QString(), false, home.path()},
        {"no document: the documents folder", QString(), true, documents},
        {"the document's folder gone: the documents folder", home.filePath(QStringLiteral("weg/Ostsee.DAT")), true,
         documents},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.documentsFolder)
            ASSERT_TRUE(QDir().mkpath(documents));
        else
            QDir(documents).removeRecursively();
        const QString proposed = proposedPdfPath(c.document, QStringLiteral("Karte.pdf"));
        EXPECT_EQ(QFileInfo(proposed).absolutePath().toStdString(), QFileInfo(c.folder).absoluteFilePath().toStdString());
        EXPECT_EQ(QFileInfo(proposed).fileName(), QStringLiteral("Karte.pdf"));
    }
}

TEST_F(PrintOutputHome, AFileThatCannotBeWrittenNamesItsCause)
{
    const QString folderInTheWay = home.filePath(QStringLiteral("Karte.pdf"));
    ASSERT_TRUE(QDir().mkpath(folderInTheWay));
    const QString locked = home.filePath(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    struct Case {
        const char* what;
        QString path;
        int number;
        QString named;
        bool skipAsRoot;  // root writes into any folder
    } const cases[] = {
        {"a folder that does not exist", home.filePath(QStringLiteral("Documents/Karte.pdf")), FailureNo::PathNotFound,
         home.filePath(QStringLiteral("Documents")), false},
        {"two levels missing", home.filePath(QStringLiteral("a/b/Karte.pdf")), FailureNo::PathNotFound,
         home.filePath(QStringLiteral("a/b")), false},
        {"a folder in the file's place", folderInTheWay, FailureNo::PathFileAccessError, folderInTheWay, false},
        {"a folder that may not be written", locked + QStringLiteral("/Karte.pdf"), FailureNo::PermissionDenied,
         locked + QStringLiteral("/Karte.pdf"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.skipAsRoot && geteuid() == 0)
            continue;
        const Failure f = pdfOutputFailure(c.path);
        EXPECT_EQ(f.number(), c.number);
        EXPECT_TRUE(f.hasTextForUser());
        EXPECT_TRUE(f.text().endsWith(QStringLiteral(": ") + QDir::toNativeSeparators(c.named))) << f.text().toStdString();
        EXPECT_FALSE(QFileInfo(c.path).isFile()) << "nothing left behind";
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A printer that is not a file says so; a PDF file's failure is the file's.
    EXPECT_EQ(printerStartFailure(false, QString()).number(), FailureNo::DeviceUnavailable);
    EXPECT_EQ(printerStartFailure(true, home.filePath(QStringLiteral("x/y.pdf"))).number(), FailureNo::PathNotFound);
}
