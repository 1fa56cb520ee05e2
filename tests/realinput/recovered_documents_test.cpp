// The trip and the timetable a run left as copies in the working folder,
// recovered at the next start as a user does it through the X server:
// Return on each question, Escape in each save dialog that follows. The
// documents keep the names they are proposed under: the timetable's window
// and its Window-menu item name it (they used to name the deleted copy
// "~$..." even after Fahrplan speichern wrote the file), and Ctrl+S on the
// trip proposes its name and folder again (it used to propose an empty name
// in the program folder).
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/ui/frmAbf.h"
#include "frame/ui/MDI1.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFpM.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class RecoveredDocumentsTest : public RealInputTest {
protected:
    // Every modal window while it runs: the program's questions answered
    // with Return, its save dialogs with Escape, what each proposed noted.
    void answerDialogs()
    {
        answering_.setInterval(50);
        QObject::connect(&answering_, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            // Answered once it is on the screen; a key
            // that a slow machine delivered before the window took it is
            // pressed again (the answer is noted once).
            if (!m || !m->windowHandle() || !m->windowHandle()->isExposed())
                return;
            const bool again = m == handled_;
            if (again && pressedAt_.elapsed() < 1500)
                return;
            handled_ = m;
            pressedAt_.start();
            if (auto* d = qobject_cast<QFileDialog*>(m)) {
                if (!again)
                    proposed << QDir::cleanPath(d->selectedFiles().value(0));
                pressKey(QStringLiteral("Escape"));
            } else {
                if (!again) {
                    asked << m->windowTitle();
                    if (auto* message = qobject_cast<frmAbf*>(m))
                        told << message->rTxt->toPlainText();
                }
                pressKey(QStringLiteral("Return"));
            }
        });
        answering_.start();
    }
    QStringList asked;      // the questions' titles
    QStringList told;       // the program's messages' texts
    QStringList proposed;   // the paths the save dialogs proposed

private:
    QTimer answering_;
    QPointer<QWidget> handled_;
    QElapsedTimer pressedAt_;
};

}  // namespace

TEST_F(RecoveredDocumentsTest, RecoveredDocumentsKeepTheNamesTheyAreProposedUnder)
{
    // A first run prepares the program folder, with its trips and
    // timetables folders, and ends.
    startOnScreen();
    delete frame.data();
    letRun(50);
    setUserInteraction(std::make_unique<RealFileDialogsInteraction>());
    const QString trips = QDir::cleanPath(homeFile(QStringLiteral("Trips")));
    const QString plans = QDir::cleanPath(homeFile(QStringLiteral("Timetables")));
    ASSERT_TRUE(QDir(trips).exists());
    ASSERT_TRUE(QDir(plans).exists());
    // The copies a run killed later left; the trip's file was saved after
    // its copy was written, so the copy goes to a name of its own.
    ASSERT_TRUE(QDir().mkpath(homeFile(QStringLiteral("Temporary"))));
    const QString tripCopy = homeFile(QStringLiteral("Temporary/~$Ostsee.dat"));
    writeTrip(tripCopy, {{"Kiel (Sicherheitskopie)", -10.15f, 54.33f}, {"Gedser", -11.93f, 54.57f}});
    writeTrip(trips + QStringLiteral("/Ostsee.dat"), {{"Kiel (neu)", -10.15f, 54.33f}, {"Gedser", -11.93f, 54.57f}});
    {
        QFile copy(tripCopy);
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    QFile planCopy(homeFile(QStringLiteral("Temporary/~$Sommer.fpl")));
    ASSERT_TRUE(planCopy.open(QIODevice::WriteOnly));
    planCopy.write(formatTimetableFile(sampleTimetable(3)));
    planCopy.close();

    answerDialogs();
    MDI1& f = startOnScreen({}, QSize(1600, 1000));
    ASSERT_TRUE(waitUntil([this] { return proposed.size() == 2 && !QApplication::activeModalWidget(); }))
        << asked.join(u',').toStdString() << " / " << proposed.join(u',').toStdString();
    EXPECT_EQ(asked.join(u',').toStdString(), "Datenwiederherstellung,Datenwiederherstellung");
    EXPECT_EQ(proposed.join(u',').toStdString(),
              (trips + QStringLiteral("/Ostsee (2).dat,") + plans + QStringLiteral("/Sommer.fpl")).toStdString());
    ASSERT_EQ(tripHeader.count, 2);
    ASSERT_EQ(timetableHeader.count, 3);

    // The timetable's window and its item in the Window menu.
    auto* plan = programObjectAs<frmFpM>(QStringLiteral("frmFpM"));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->windowTitle().toStdString(), "Fahrplan: Sommer.fpl");
    EXPECT_EQ(f.action(QStringLiteral("mnufenst3"))->text().toStdString(), "Fahrplan: Sommer.fpl");

    // Ctrl+S with the map in front: the trip's save dialog proposes the
    // same name in the same folder.
    chooseMenuItem(QStringLiteral("mnuFenstK"));
    ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("main"); }));
    pressKey(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(waitUntil([this] { return proposed.size() == 3 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(proposed.value(2).toStdString(), (trips + QStringLiteral("/Ostsee (2).dat")).toStdString());

    // Fahrplan speichern writes the timetable's file; its window and item
    // go on naming it.
    chooseMenuItem(QStringLiteral("mnufenst3"));
    ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("frmFpM"); }));
    chooseMenuItem(QStringLiteral("mnuFPsave"));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(plans + QStringLiteral("/Sommer.fpl")); }));
    EXPECT_EQ(plan->windowTitle().toStdString(), "Fahrplan: Sommer.fpl");
    EXPECT_EQ(f.action(QStringLiteral("mnufenst3"))->text().toStdString(), "Fahrplan: Sommer.fpl");
    EXPECT_FALSE(timetableHeader.modified);
    tripHeader.modified = false;
}

// A trip recovered at the start, its Save As cancelled: the map's title, the
// Window menu, the trip manager's title and the save question of Trip
// schließen name the trip by the name its Save As proposes. They used to
// say "Unbekannt", and the question "UNBEKANNT", while Save As proposed
// "Ostsee.dat".
TEST_F(RecoveredDocumentsTest, ARecoveredTripNotYetSavedGoesByItsOwnName)
{
    startOnScreen();
    delete frame.data();
    letRun(50);
    setUserInteraction(std::make_unique<RealFileDialogsInteraction>());
    const QString trips = QDir::cleanPath(homeFile(QStringLiteral("Trips")));
    ASSERT_TRUE(QDir().mkpath(homeFile(QStringLiteral("Temporary"))));
    writeTrip(homeFile(QStringLiteral("Temporary/~$Ostsee.dat")),
              {{"Kiel", -10.15f, 54.33f}, {"Gedser", -11.93f, 54.57f}});

    answerDialogs();
    MDI1& f = startOnScreen();
    ASSERT_TRUE(waitUntil([this] { return proposed.size() == 1 && !QApplication::activeModalWidget(); }))
        << asked.join(u',').toStdString();
    EXPECT_EQ(proposed.value(0).toStdString(), (trips + QStringLiteral("/Ostsee.dat")).toStdString());
    ASSERT_EQ(tripHeader.count, 2);
    ASSERT_TRUE(tripHeader.modified);

    EXPECT_EQ(QDir::cleanPath(mapSubWindow()->windowTitle()).toStdString(),
              (trips + QStringLiteral("/Ostsee.dat")).toStdString());
    EXPECT_EQ(f.action(QStringLiteral("mnuFenstK"))->text().toStdString(), "Karte: Ostsee.dat");
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    QMdiSubWindow* tm = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tm = f.subWindowOf(QStringLiteral("frmTrpM"))) && tm->isVisible(); }));
    EXPECT_EQ(tm->windowTitle().toStdString(), "Trip-Manager: Ostsee.dat");
    EXPECT_EQ(f.action(QStringLiteral("mnuFenst1"))->text().toStdString(), "Trip: Ostsee.dat");

    // Trip schließen: the question names the trip; its Ja runs Save As,
    // which proposes the same name, and Escape there keeps the trip open.
    chooseMenuItem(QStringLiteral("mnufileClose"));
    ASSERT_TRUE(waitUntil([this] { return proposed.size() == 2 && !QApplication::activeModalWidget(); }))
        << asked.join(u',').toStdString();
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(asked.value(1), resText(1517));
    EXPECT_TRUE(told.value(1).contains(QStringLiteral("Ostsee.dat"))) << told.value(1).toStdString();
    EXPECT_FALSE(told.value(1).contains(resText(1374))) << told.value(1).toStdString();
    EXPECT_EQ(proposed.value(1).toStdString(), (trips + QStringLiteral("/Ostsee.dat")).toStdString());
    EXPECT_EQ(tripHeader.count, 2) << "the trip stays open";
    tripHeader.modified = false;
}
