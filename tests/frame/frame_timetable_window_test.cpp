// The timetable window inside the main window: shown by the timetable
// commands' seam with its window menu item, switched by the popup's and the
// timetable menu's view items with their ticks, read by the spreadsheet
// export, re-captioned by the language switch and closed with its
// timetable, replaced by another timetable opened over it; and the column
// chooser of the Extras menu.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/module1.h"
#include "dialogs/ui/frmCols.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/ui/timetable_window_wiring.h"
#include "frame/ui/trip_manager_commands.h"
#include "printing/grid_export.h"
#include "printing/ui/flex_grid_view.h"
#include "testsupport.h"
#include "timetable/timetable_file.h"
#include "timetable/timetable_windows.h"
#include "timetable/ui/frmFpM.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

void threePortTimetable()
{
    timetableHeader.count = 3;
    timetableHeader.filePath = QStringLiteral("/tmp/Route.FPL");
    timetableLegs.assign(4, ScheduleLeg{});
    for (int i = 1; i <= 3; ++i)
        timetableLegs[size_t(i)].portName = QStringLiteral("Port %1").arg(i);
}

}  // namespace

TEST_F(FrameTest, TimetableWindowOpensSwitchesViewsAndCloses)
{
    MDI1& f = start();
    threePortTimetable();
    timetableWindows().show();
    frmFpM* w = timetableWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(isFormLoaded(QStringLiteral("frmFpM")));
    QAction* item = f.action(QStringLiteral("mnufenst3"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->text(), "Fahrplan: Route.FPL");
    activate(f, QStringLiteral("frmFpM"));

    // The popup's view items switch the view; the ticks follow it.
    f.runMenuItem(QStringLiteral("pkViewTabS"));
    EXPECT_EQ(f.tags.timetableView, TimetableView::DayList);
    EXPECT_EQ(w->model().grid().fixedRows(), 3);
    f.taskCom(SetViewMenuChecks, 0);
    EXPECT_TRUE(f.action(QStringLiteral("pkViewTabS"))->isChecked());
    EXPECT_FALSE(f.action(QStringLiteral("pkViewTab"))->isChecked());
    // The export reads the window's grid and its view code.
    const std::optional<GridSnapshot> snap = exportGridSources().timetableGrid();
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->rows, 3 + 3);
    EXPECT_EQ(snap->text(4, 2), "Port 2");
    EXPECT_EQ(exportGridSources().timetableView(), "S");
    f.runMenuItem(QStringLiteral("mnuFpViewGraf"));
    EXPECT_EQ(f.tags.timetableView, TimetableView::Graphic);
    EXPECT_EQ(w->model().grid().fixedCols(), 5);
    f.runMenuItem(QStringLiteral("mnuFpViewTab"));
    EXPECT_EQ(f.tags.timetableView, TimetableView::Table);

    // The language switch re-captions the window and rebuilds its view.
    languageOffset = 3000;
    f.taskCom(ApplyLanguage, 0);
    EXPECT_EQ(w->windowTitle(), "Schedule: Route.FPL");
    EXPECT_EQ(w->model().grid().text(0, 0), "No.");
    languageOffset = 0;
    f.taskCom(ApplyLanguage, 0);

    // The right button ticks the view and opens the frame's popup.
    script().clear();
    QTest::mouseClick(w->grid()->viewport(), Qt::RightButton, {}, QPoint(30, 30));
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].kind, ScriptedInteraction::Kind::Popup);
    EXPECT_EQ(script().calls()[0].prompt, "pk1");

    // Closing an unchanged timetable asks nothing and closes it.
    script().clear();
    timetableWindows().close();
    QApplication::processEvents();
    EXPECT_TRUE(script().calls().empty());
    EXPECT_FALSE(isFormLoaded(QStringLiteral("frmFpM")));
    EXPECT_EQ(timetableHeader.count, -1);
    EXPECT_FALSE(item->isVisible());
}

// The Extras menu's column chooser works on the trip's widths: OK writes
// them back, Cancel leaves them.
TEST_F(FrameTest, ColumnChooserWritesTheTripWidthsOnOk)
{
    MDI1& f = start();
    answerColumnChooser = false;
    tripHeader.colWidths.fill(600);
    for (bool ok : {false, true}) {
        QTimer::singleShot(0, [ok] {
            auto* d = qobject_cast<frmCols*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->lstC->item(2)->setCheckState(Qt::Unchecked);
            (ok ? d->cmdOK : d->cmdAbbrechen)->click();
        });
        f.taskCom(ChooseColumns, 0);
        EXPECT_EQ(tripHeader.colWidths[2], ok ? 0 : 600);
        EXPECT_EQ(actionCancelled, !ok);
    }
    EXPECT_EQ(tripHeader.colWidths[3], 600);
}

// A timetable opened while another one is shown replaces the window: the
// old window, deleted after the new one came up, leaves the new one known
// to the program, so the timetable menu's print and the window's save
// question still find it.
TEST_F(FrameTest, ATimetableOpenedOverAnotherKeepsItsWindowKnown)
{
    MDI1& f = start();
    writeDefTxtFile(homeFile(QStringLiteral("files/DefTxt.fil")), std::vector<QString>(42));
    const QStringList files{homeFile(QStringLiteral("First.FPL")), homeFile(QStringLiteral("Second.FPL"))};
    for (const QString& path : files) {
        TimetableFileContent c;
        c.header.count = 2;
        c.header.title = QFileInfo(path).baseName();
        c.legs.assign(3, ScheduleLeg{});
        c.legs[1].portName = QStringLiteral("Hamburg");
        c.legs[2].portName = QStringLiteral("Rotterdam");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(formatTimetableFile(c));
    }
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        script().clear();
        script().push(path);
        f.runMenuItem(QStringLiteral("mnuFpOpen"));
        // The replaced window goes when the event loop next runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_EQ(timetableHeader.filePath, path);
        frmFpM* w = timetableWindow();
        ASSERT_NE(w, nullptr) << "the shown timetable window is not known to the program";
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(timetableWindows().timetableLoaded());

        const QString pdf = homeFile(QFileInfo(path).baseName() + QStringLiteral(".pdf"));
        ScriptedInteraction::PrintAnswer answer;
        answer.pdfFile = pdf;
        script().clear();
        script().push(answer);
        f.runMenuItem(QStringLiteral("mnuFPprint"));
        EXPECT_EQ(script().calls().size(), 1u) << "the print dialog is not asked";
        EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    }
}

// A timetable saved after a fuel calculation opens unchanged: opening
// another one next asks nothing about saving it.
TEST_F(FrameTest, ATimetableWithItsFuelTableOpensUnchanged)
{
    MDI1& f = start();
    writeDefTxtFile(homeFile(QStringLiteral("files/DefTxt.fil")), std::vector<QString>(42));
    TimetableFileContent c;
    c.header.count = 2;
    c.header.title = QStringLiteral("Nordsee");
    c.legs.assign(3, ScheduleLeg{});
    c.legs[1].portName = QStringLiteral("Hamburg");
    c.legs[2].portName = QStringLiteral("Rotterdam");
    c.hasFuelPart = true;
    c.fuelHeader.count = 2;
    // The fuel table's flag as the calculation leaves it when the save
    // writes the file.
    c.fuelHeader.modified = true;
    c.fuelRows.assign(3, FuelRow{});
    c.fuelRows[1].portName = QStringLiteral("Hamburg");
    c.fuelRows[2].portName = QStringLiteral("Rotterdam");
    const QString path = homeFile(QStringLiteral("Nordsee.FPL"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(formatTimetableFile(c));
    file.close();

    script().clear();
    script().push(path);
    f.runMenuItem(QStringLiteral("mnuFpOpen"));
    ASSERT_EQ(timetableHeader.filePath, path);
    ASSERT_EQ(fuelTableHeader.count, 2);
    EXPECT_FALSE(timetableChangesUnsaved());

    // The next open goes straight to its file dialog (answered with Cancel).
    script().clear();
    script().push(QString());
    f.runMenuItem(QStringLiteral("mnuFpOpen"));
    ASSERT_EQ(script().calls().size(), 1u) << script().calls().front().prompt.toStdString();
    EXPECT_EQ(script().calls().front().kind, ScriptedInteraction::Kind::OpenFile);
}
