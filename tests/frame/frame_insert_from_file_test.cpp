// Opening another trip file as the insert-from trip from the edit menu: the
// file dialog, the unit question and its four answers, the window and its
// window-menu item, the lock (tried from a second process), an open
// insert-from trip closed first, and the ways out that leave nothing behind.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "trip/document_lock.h"
#include "trip/trip_open.h"
#include "trip/trip_text_format.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <iostream>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;
using Kind = ScriptedInteraction::Kind;

namespace {

// Runs the edit menu's insert-from command in a real frame, with queued answers standing in for
// the user at the dialogs. A test writes a trip file, queues the answers in the order the
// questions will come, calls insertFrom() and then reads two things: the calls the script
// recorded, and the program's global state (insertTripHeader, insertTripWaypoints, the document
// locks, tripBufferInUse). SetUp opens a trip in sm, kn and t, so the units a test gives its own
// file decide whether the unit question appears. Globals and locks outlive a frame, which is why
// TearDown closes the insert-from window and releases the locks before the base class cleans up.
class InsertFromFileTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Written before start(), so the file is already there when the frame comes up.
        writeDefTxtFile(defTxtPath(), std::vector<QString>(42));
        MDI1& f = start();
        frame_ = &f;
        openTripPath(writeTrip(QStringLiteral("KIEL.DAT"), "sm", "kn", "t"));
        ASSERT_EQ(tripHeader.count, 3);
        // The settings get the same units as the open trip, so a difference can come only from the
        // file under test.
        unitSettings.distUnit = QStringLiteral("sm");
        unitSettings.speedUnit = QStringLiteral("kn");
        unitSettings.fuelUnit = QStringLiteral("t");
        unitSettings.density = 0.95f;
        // Drops what start-up and opening KIEL.DAT recorded, so that calls()[0] is the first
        // dialog of the command itself.
        script().clear();
    }
    void TearDown() override
    {
        // A changed insert-from trip is not saved on the way out.
        script().clear();
        // Answer 1 is "Nein" in the save question. It has to be queued before close(), because
        // closing a changed trip asks.
        script().pushAll({1, 1, 1});
        if (QMdiSubWindow* sw = frame_->subWindowOf(QStringLiteral("insertTripManager")))
            sw->close();
        // Events left over from the close run here, while the frame still exists.
        QApplication::processEvents();
        // Locks belong to the process, so one left over would still be held when the next test
        // opens its files.
        releaseAllDocumentLocks();
        FrameTest::TearDown();
    }

    // A trip file of three waypoints in the given units; 100 distance units
    // and a speed of 20 at each waypoint.
    QString writeTrip(const QString& name, const char* dist, const char* speed, const char* fuel)
    {
        DocumentHeader h;
        h.count = 3;
        h.distUnit = QString::fromLatin1(dist);
        h.speedUnit = QString::fromLatin1(speed);
        h.fuelUnit = QString::fromLatin1(fuel);
        h.density = 0.95f;
        std::copy(defaultTripColumnWidths.begin(), defaultTripColumnWidths.end(), h.colWidths.begin());
        // Waypoints count from 1: three of them need four elements, and element 0 stays unused.
        std::vector<TripWaypoint> w(4);
        for (int i = 1; i <= 3; ++i) {
            w[size_t(i)].name = QStringLiteral("B%1").arg(i);
            w[size_t(i)].lon = float(i);
            // The same distance stands at each waypoint instead of a growing sum, so a test can
            // check whichever index it likes against 100.
            w[size_t(i)].cumDist = 100;
            w[size_t(i)].speed = 20;
        }
        const QString path = homeFile(name);
        QFile file(path);
        // EXPECT and not ASSERT, because a googletest ASSERT returns without a value and would not
        // compile in a function that returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The local QFile closes when the function returns, so the text is on disk before the
        // caller hands the path to the program.
        file.write(formatTripText(h, w, CalcSettings{}, ShipRecord{}, MapView{}));
        return path;
    }
    void insertFrom() { frame_->runMenuItem(QStringLiteral("mnuBearbEinfD")); }
    bool insertManagerLoaded() const { return isFormLoaded(QStringLiteral("insertTripManager")); }
    QAction* windowItem() const { return frame_->action(QStringLiteral("mnufenst2")); }
    // The kinds of all recorded calls in order. Comparing the whole list also proves that no
    // further question was asked.
    std::vector<Kind> asked() const
    {
        std::vector<Kind> k;
        for (const auto& c : script().calls())
            k.push_back(c.kind);
        return k;
    }
    // Nothing of an insert-from trip is left.
    void expectNoInsertTrip(const QString& path)
    {
        // A count of -1 means that no trip is loaded; 0 would be a trip without waypoints.
        EXPECT_EQ(insertTripHeader.count, -1);
        EXPECT_FALSE(insertTripHeader.modified);
        EXPECT_EQ(insertTripHeader.lockFileNo, 0);
        EXPECT_FALSE(insertManagerLoaded());
        EXPECT_FALSE(windowItem()->isVisible());
        // Asked by path as well, since a lock number of 0 alone would not show that the file
        // itself is free again.
        EXPECT_FALSE(isFileLockedByOther(path));
        EXPECT_FALSE(tripBufferInUse);
        EXPECT_EQ(insertTripHeader.filePath, path);   // remembered for the next dialog
    }

    MDI1* frame_ = nullptr;
};

}  // namespace

// One km file goes through all four answers in turn. Each round must end with no insert-from trip,
// or the next insertFrom() would first have to deal with the old one.
TEST_F(InsertFromFileTest, TheUnitQuestionsAnswersConvertKeepOrLeaveNothing)
{
    // "{Nord}" shows that the name is text in the rich-text question.
    const QString path = writeTrip(QStringLiteral("KM{Nord}.DAT"), "km", "km/h", "t");
    // The open trip as text, taken once before the rounds. Comparing it after each insert shows
    // that reading a second trip leaves the first one untouched, whatever the answer.
    const QByteArray current = formatTripText(tripHeader, tripWaypoints, {}, {}, {});
    struct Case {
        const char* name;
        int answer;
        bool opened;
        bool converted;
    } cases[] = {
        {"Umrechnen", 0, true, true},
        {"Beibehalten", 1, true, false},
        {"Abbrechen", 2, false, false},
        {"closed: like Abbrechen", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script().clear();
        // The path answers the file dialog and the number the unit question, in the order they
        // appear.
        script().pushAll({path, c.answer});
        insertFrom();
        ASSERT_EQ(asked(), (std::vector<Kind>{Kind::OpenFile, Kind::Message}));
        const FileDialogRequest& dialog = script().calls()[0].fileRequest;
        EXPECT_EQ(dialog.title, QStringLiteral("Einfügen aus"));
        const MessageRequest& q = script().calls()[1].request;
        // Braces open and close groups in rich text, so the name must carry them as \{ and \}. The
        // codes around it switch colour and bold on and off again.
        EXPECT_TRUE(q.text.startsWith(resText(1416) + QStringLiteral("\\cf1\\b KM\\{Nord\\}.DAT\\cf0\\b0 ")))
            << q.text.toStdString();
        EXPECT_TRUE(rtfToPlainText(q.text).startsWith(QStringLiteral("Der Trip KM{Nord}.DAT hat eine andere")));
        EXPECT_EQ(q.caption0, QStringLiteral("Umrechnen"));
        EXPECT_EQ(q.caption1, QStringLiteral("Beibehalten"));
        EXPECT_EQ(q.caption2, QStringLiteral("Abbrechen"));
        // The result already set in the request picks the button by index: 2 is the third caption,
        // "Abbrechen".
        EXPECT_EQ(q.result, 2);   // the focus on Cancel
        EXPECT_EQ(q.title, resText(1420));
        EXPECT_FALSE(tripBufferInUse);
        EXPECT_EQ(formatTripText(tripHeader, tripWaypoints, {}, {}, {}), current);

        if (!c.opened) {
            // Cancelling must undo everything except the remembered path, which
            // expectNoInsertTrip() checks too.
            expectNoInsertTrip(path);
            continue;
        }
        ASSERT_EQ(insertTripHeader.count, 3);
        EXPECT_EQ(insertTripWaypoints[3].name, QStringLiteral("B3"));
        EXPECT_TRUE(insertManagerLoaded());
        EXPECT_TRUE(windowItem()->isVisible());
        EXPECT_EQ(windowItem()->text(), QStringLiteral("KM{Nord}.DAT (Einfügen aus Datei)"));
        EXPECT_EQ(frame_->childWindow(QStringLiteral("insertTripManager"))->windowTitle(),
                  QStringLiteral("Einfügen aus: KM{Nord}.DAT"));
        EXPECT_TRUE(isDocumentLockHeld(insertTripHeader.lockFileNo));
        EXPECT_EQ(documentLockPath(insertTripHeader.lockFileNo), path);
        // Converting counts as a change because the values now differ from the file; keeping the
        // units does not.
        EXPECT_EQ(insertTripHeader.modified, c.converted);
        if (c.converted) {
            EXPECT_EQ(insertTripHeader.distUnit, QStringLiteral("sm"));
            EXPECT_EQ(insertTripHeader.speedUnit, QStringLiteral("kn"));
            // 100 / 1.852 is about 53.9957, so a distance rounded to 54 or cut to 53 would fail
            // here.
            EXPECT_FLOAT_EQ(insertTripWaypoints[1].cumDist, 100 / 1.852f);   // 100 km, not cut
            EXPECT_NEAR(insertTripWaypoints[1].speed, 20 / 1.852, 1e-4);
        } else {
            EXPECT_EQ(insertTripHeader.distUnit, QStringLiteral("km"));
            EXPECT_EQ(insertTripWaypoints[1].cumDist, 100.f);
            EXPECT_EQ(insertTripWaypoints[1].speed, 20.f);
        }
        // Closed again (a converted trip asks to be saved: "Nein").
        script().clear();
        // Queued in both cases, but a trip kept in its own units closes without a question and
        // leaves the answer unused; the call count below tells the two apart.
        script().push(1);
        frame_->subWindowOf(QStringLiteral("insertTripManager"))->close();
        QApplication::processEvents();
        EXPECT_EQ(script().calls().size(), c.converted ? 1u : 0u);
        EXPECT_EQ(insertTripHeader.count, -1);
        EXPECT_FALSE(isDocumentLockHeld(insertTripHeader.lockFileNo));
        EXPECT_FALSE(isFileLockedByOther(path));
    }
}

// Units are compared without regard to case: "SM" against "sm" raises no question. The header
// keeps the file's own spelling, and nothing is marked as changed.
TEST_F(InsertFromFileTest, TheSameUnitsInAnotherCaseAskNothing)
{
    const QString path = writeTrip(QStringLiteral("SAME.TRP"), "SM", "KN", "T");
    script().push(path);
    insertFrom();
    EXPECT_EQ(asked(), std::vector<Kind>{Kind::OpenFile});
    ASSERT_EQ(insertTripHeader.count, 3);
    EXPECT_FALSE(insertTripHeader.modified);
    EXPECT_EQ(insertTripHeader.distUnit, QStringLiteral("SM"));
    EXPECT_EQ(insertTripWaypoints[2].cumDist, 100.f);
}

TEST_F(InsertFromFileTest, ACancelledDialogOrABadFileLeavesNoInsertTrip)
{
    const QString bad = homeFile(QStringLiteral("BAD.DAT"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no trip at all\n");
    // Closed by hand because the program reads the file while this QFile object is still in scope.
    file.close();
    script().push(bad);
    insertFrom();
    // A lower bound, so the test does not depend on how many messages the reader's report takes.
    EXPECT_GE(script().calls().size(), 2u);   // the dialog and the reader's report
    expectNoInsertTrip(bad);

    // The next dialog starts from the remembered file.
    script().clear();
    // An empty std::monostate is the answer for a cancelled file dialog.
    script().push(std::monostate{});
    insertFrom();
    ASSERT_EQ(asked(), std::vector<Kind>{Kind::OpenFile});
    EXPECT_EQ(script().calls()[0].fileRequest.fileName, QStringLiteral("BAD.DAT"));
    // Compared as QDir and not as text, so a different spelling of the same folder does not
    // matter.
    EXPECT_EQ(QDir(script().calls()[0].fileRequest.directory), QDir(home.path()));
    expectNoInsertTrip(bad);
}

TEST_F(InsertFromFileTest, AChangedInsertTripIsOfferedForSavingFirstAndCancelKeepsIt)
{
    // The first file differs in its distance unit, so answer 0 converts it and leaves it changed.
    // The second matches the open trip and will open without a unit question.
    const QString first = writeTrip(QStringLiteral("FIRST.DAT"), "km", "kn", "t");
    const QString second = writeTrip(QStringLiteral("SECOND.DAT"), "sm", "kn", "t");
    script().pushAll({first, 0});
    insertFrom();
    ASSERT_TRUE(insertTripHeader.modified);

    // Cancel in the save question: the old insert-from trip stays, nothing else is asked.
    script().clear();
    // In the save question 1 is "Nein" and 2 is Cancel.
    script().push(2);
    insertFrom();
    EXPECT_EQ(asked(), std::vector<Kind>{Kind::Message});
    EXPECT_TRUE(insertManagerLoaded());
    EXPECT_EQ(insertTripHeader.filePath, first);
    EXPECT_TRUE(isDocumentLockHeld(insertTripHeader.lockFileNo));

    // "Nein": the old one goes without being saved and the new one comes.
    const QByteArray firstBytes = [&] {
        QFile f(first);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    script().clear();
    // The save answer comes before the path, because the old trip is dealt with before the file
    // dialog opens.
    script().pushAll({1, second});
    insertFrom();
    QApplication::processEvents();
    EXPECT_EQ(asked(), (std::vector<Kind>{Kind::Message, Kind::OpenFile}));
    EXPECT_EQ(insertTripHeader.filePath, second);
    EXPECT_FALSE(isFileLockedByOther(first));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), firstBytes);
    EXPECT_TRUE(insertManagerLoaded());
}

TEST_F(InsertFromFileTest, AFileLockedElsewhereIsReportedAndTheConvertedTripIsNeverWritten)
{
    const QString path = writeTrip(QStringLiteral("HELD.DAT"), "km", "kn", "t");
    const QByteArray bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The test holds the lock itself, so the program's own attempt on the same path has to fail.
    uint8_t other = lockDocumentFile(path);
    // Converted (so changed), then the lock fails: the report, answered Cancel.
    script().pushAll({path, 0, int(MsgBoxResult::Cancel)});
    insertFrom();
    // The order shows that the lock is tried after the unit question, when the values in memory
    // are already converted.
    ASSERT_EQ(asked(), (std::vector<Kind>{Kind::OpenFile, Kind::Message, Kind::MessageBox}));
    // Released before the check, since expectNoInsertTrip() expects the path to be free.
    releaseDocumentLock(other);
    expectNoInsertTrip(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

TEST_F(InsertFromFileTest, TheOpenTripsOwnFileIsNamedAsAlreadyOpenWithoutARetry)
{
    // The open trip holds KIEL.DAT; inserting from it is told once, plainly.
    const QString own = tripHeader.filePath;
    // The file has the open trip's units, so no unit question comes between the dialog and the
    // report.
    script().pushAll({own, int(MsgBoxResult::Ok)});
    insertFrom();
    ASSERT_EQ(asked(), (std::vector<Kind>{Kind::OpenFile, Kind::MessageBox}));
    const auto& box = script().calls()[1];
    EXPECT_TRUE(box.prompt.startsWith(resText(3950))) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("KIEL.DAT")));
    // The low four bits of a message box style choose the buttons; masking them leaves icon flags
    // out of the comparison.
    EXPECT_EQ(box.style & 0xF, int(MsgBox::OkOnly));
    EXPECT_EQ(insertTripHeader.count, -1);
    EXPECT_FALSE(insertManagerLoaded());
    EXPECT_EQ(tripHeader.count, 3);
    EXPECT_TRUE(isDocumentLockHeld(tripHeader.lockFileNo));
    EXPECT_FALSE(tripBufferInUse);
}

TEST_F(InsertFromFileTest, UnitsThatCannotBeConvertedAreReportedAndNothingIsTakenOver)
{
    // "Umrechnen" for a file whose fuel unit the program does not know: the
    // values are never labelled with units they were not converted into.
    const QString path = writeTrip(QStringLiteral("ODD.DAT"), "km", "kn", "barrels");
    // Distance could be converted from km, but the fuel unit cannot. One failing unit must reject
    // the whole trip, not leave it half converted.
    script().pushAll({path, 0, int(MsgBoxResult::Cancel)});
    insertFrom();
    ASSERT_EQ(asked(), (std::vector<Kind>{Kind::OpenFile, Kind::Message, Kind::MessageBox}));
    expectNoInsertTrip(path);
}

// Started by the next test in a second process: tries to lock the file.
TEST(InsertTripLockProbe, TriesToLockTheFile)
{
    const QString path = qEnvironmentVariable("CRV_LOCK_PROBE");
    // In an ordinary run the variable is not set and the probe is skipped.
    if (path.isEmpty())
        GTEST_SKIP() << "started by TheOpenInsertTripIsLockedForOtherProcesses";
    try {
        uint8_t lock = lockDocumentFile(path);
        releaseDocumentLock(lock);
        // The printed words are the probe's answer to the parent, which searches the output for
        // them; change both sides together.
        std::cout << "probe: locked" << std::endl;
    } catch (const Failure& f) {
        std::cout << "probe: refused " << f.number() << std::endl;
    }
}

TEST_F(InsertFromFileTest, TheOpenInsertTripIsLockedForOtherProcesses)
{
    const QString path = writeTrip(QStringLiteral("SHARED.DAT"), "sm", "kn", "t");
    // Starts this same test program again, filtered to the probe, and turns its output into one
    // word.
    const auto probe = [&] {
        QProcess p;
        // The child gets the whole environment plus the path, so it runs under the same settings
        // as its parent.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CRV_LOCK_PROBE"), path);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=InsertTripLockProbe.*")});
        EXPECT_TRUE(p.waitForFinished(60000));
        const QByteArray out = p.readAll();
        if (out.contains("probe: locked"))
            return QStringLiteral("locked");
        if (out.contains("probe: refused 70"))
            return QStringLiteral("refused");
        // Any other output is returned as it is, so a failing comparison shows what the child
        // really said.
        return QString::fromLocal8Bit(out);
    };
    script().push(path);
    insertFrom();
    ASSERT_TRUE(insertManagerLoaded());
    EXPECT_EQ(probe(), QStringLiteral("refused"));
    frame_->subWindowOf(QStringLiteral("insertTripManager"))->close();
    QApplication::processEvents();
    // The same probe after closing: the refusal came from the open trip, and its lock went with
    // the window.
    EXPECT_EQ(probe(), QStringLiteral("locked"));
}

// The unit question in both languages, for looking at. Runs only when
// CRV_SHOT_DIR names a folder to write the pictures to.
TEST_F(InsertFromFileTest, UnitQuestionScreenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    const QString path = writeTrip(QStringLiteral("Bergen-Tromsø {Nord}.DAT"), "km", "km/h", "t");
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        script().clear();
        // Answer 2 cancels, so no insert-from trip is left to raise a save question in the second
        // language's round.
        script().pushAll({path, 2});
        insertFrom();
        ASSERT_EQ(script().calls().size(), 2u);
        // The scripted run only records the request, so a real dialog is built from it here for
        // the picture.
        frmAbf question(script().calls()[1].request);
        question.show();
        QApplication::processEvents();
        EXPECT_TRUE(question.grab().save(
            QDir(dir).filePath(QStringLiteral("unit_question_%1.png").arg(offset ? "en" : "de"))));
    }
    languageOffset = 0;
}
