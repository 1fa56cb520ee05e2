// A save that the file system refuses: the report says which operation on
// which file failed, and the status bar no longer claims the trip is being
// saved.
#include "frame_fixture.h"

#include "core/failure.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "testsupport.h"

#include <QAction>
#include <QLabel>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

TEST_F(FrameTest, ARefusedSaveNamesTheOperationAndTheFileAndTheStatusTellsTheTruth)
{
    const QString path = homeFile(QStringLiteral("test.dat"));
    ASSERT_NO_FATAL_FAILURE(writeKielOsloTrip(path));
    MDI1& f = start(path);
    ASSERT_EQ(tripHeader.count, 2);
    tripHeader.modified = true;
    // The folder may not be written: the new file cannot even be made.
    setSafeWriteFaultHook([](SafeWriteStage s) {
        if (s == SafeWriteStage::TempCreated)
            throw Failure(FailureNo::PermissionDenied, QStringLiteral("Permission denied"));
    });
    script().clear();
    script().push(2);   // Cancel in the error report
    f.action(QStringLiteral("mnuFileTrpsave"))->trigger();
    setSafeWriteFaultHook({});
    ASSERT_EQ(script().calls().size(), 1u);
    const QString prompt = script().calls()[0].prompt;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Fehler beim Speichern von ") + path)) << prompt.toStdString();
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("Zugriff verweigert!"))) << prompt.toStdString();
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_FALSE(f.statusPanel(1)->text().contains(QStringLiteral("gespeichert"))) << f.statusPanel(1)->text().toStdString();
}
