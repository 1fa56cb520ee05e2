// A save that the file system refuses: the report says which operation on
// which file failed, and the status bar no longer claims the trip is being
// saved.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/failure.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "testsupport.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <vector>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

TEST_F(FrameTest, ARefusedSaveNamesTheOperationAndTheFileAndTheStatusTellsTheTruth)
{
    writeDefTxtFile(defTxtPath(), std::vector<QString>(42));
    const QString path = homeFile(QStringLiteral("test.dat"));
    ASSERT_NO_FATAL_FAILURE(writeKielOsloTrip(path));
    MDI1& f = start(path);
    ASSERT_EQ(tripHeader.count, 2);
    struct Case {
        const char* item;
        const char* chosen;   // the name Save As is given; none for Save
    } cases[] = {
        {"mnuFileTrpsave", nullptr},
        {"mnuFileTrpsaveas", "neu.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        tripHeader.modified = true;
        const QString target = c.chosen ? homeFile(QString::fromLatin1(c.chosen)) : path;
        // The folder may not be written: the new file cannot even be made.
        setSafeWriteFaultHook([](SafeWriteStage s) {
            if (s == SafeWriteStage::TempCreated)
                throw Failure(FailureNo::PermissionDenied, QStringLiteral("Permission denied"));
        });
        script().clear();
        if (c.chosen)
            script().push(target);
        script().push(2);   // Cancel in the error report
        f.action(QString::fromLatin1(c.item))->trigger();
        setSafeWriteFaultHook({});
        const auto& calls = script().calls();
        ASSERT_EQ(calls.size(), c.chosen ? 2u : 1u);
        const QString prompt = calls.back().prompt;
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("Fehler beim Speichern von ") + target)) << prompt.toStdString();
        EXPECT_TRUE(prompt.endsWith(QStringLiteral("Zugriff verweigert!"))) << prompt.toStdString();
        EXPECT_TRUE(tripHeader.modified);
        EXPECT_EQ(tripHeader.filePath, path);   // the trip keeps its own file
        EXPECT_FALSE(QFile::exists(homeFile(QStringLiteral("neu.dat"))));
        EXPECT_FALSE(f.statusPanel(1)->text().contains(QStringLiteral("gespeichert")))
            << f.statusPanel(1)->text().toStdString();
    }
}
