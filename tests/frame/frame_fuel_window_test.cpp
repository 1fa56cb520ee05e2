// The fuel window in the main window: opened through the timetable's seam
// with its Window-menu item, the popup's view items and their check marks,
// a language change rebuilding it, the toolbar's print button, the grid
// handed to the spreadsheet export, and its item hidden when it closes.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/ui/fuel_window_wiring.h"
#include "frame/ui/timetable_window_wiring.h"
#include "fuel/ui/frmFuelC.h"
#include "printing/flex_grid_model.h"
#include "printing/grid_export.h"
#include "testsupport.h"
#include "timetable/timetable_windows.h"
#include "fuel_view_fixture.h"

#include <QAction>

using namespace crv;
using crvtest::FrameTest;

TEST_F(FrameTest, FuelWindowInTheMainWindow)
{
    MDI1& f = start();
    crvtest::installFuelVoyage(crvtest::fuelVoyage(4));
    ASSERT_TRUE(timetableWindows().showFuel);
    timetableWindows().showFuel();
    frmFuelC* w = loadedFuelWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(timetableWindows().fuelLoaded());
    QAction* item = f.action(QStringLiteral("mnuFenst4"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->text(), QStringLiteral("Brennstoff-Berechnung: Nordland.fpl"));
    activate(f, QStringLiteral("frmFuelC"));
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("frmFuelC"));

    // The popup's view items.
    f.runMenuItem(QStringLiteral("pkViewGraf"));
    EXPECT_EQ(w->gridView(), FuelView::Chart);
    f.taskCom(SetViewMenuChecks, 0);
    EXPECT_TRUE(f.action(QStringLiteral("pkViewGraf"))->isChecked());
    EXPECT_FALSE(f.action(QStringLiteral("pkViewTabS"))->isVisible());
    f.runMenuItem(QStringLiteral("pkViewTab"));
    EXPECT_EQ(w->gridView(), FuelView::Table);

    // A language change rebuilds the view in the new language.
    languageOffset = 3000;
    f.taskCom(ApplyLanguage, 0);
    EXPECT_EQ(w->model()->grid().text(fuelTotalsRow(4), 1), QStringLiteral("Total"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Fuel-Calculation: Nordland.fpl"));
    languageOffset = 0;
    f.taskCom(ApplyLanguage, 0);

    // The spreadsheet export reads the grid.
    ASSERT_TRUE(exportGridSources().fuelGrid);
    const std::optional<GridSnapshot> snap = exportGridSources().fuelGrid();
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->rows, 2 * 4 + 4);
    EXPECT_EQ(snap->text(3, 1), QStringLiteral("Port 1"));

    // The toolbar's print button prints the fuel table.
    writeDefTxtFile(homeFile("files/DefTxt.fil"), std::vector<QString>(42));
    const QString pdf = homeFile("fuel.pdf");
    crvtest::script().push(ScriptedInteraction::PrintAnswer{pdf});
    f.toolbarButton(8)->trigger();
    EXPECT_TRUE(crvtest::pdfText(pdf).contains(QStringLiteral("Fahrplan: Nordlandfahrt")));

    // Closing: the item goes, the table is discarded.
    QMdiSubWindow* sw = f.subWindowOf(QStringLiteral("frmFuelC"));
    ASSERT_NE(sw, nullptr);
    sw->close();
    QApplication::processEvents();
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(fuelTableHeader.count, -1);
    EXPECT_EQ(loadedFuelWindow(), nullptr);
    EXPECT_FALSE(exportGridSources().fuelGrid());
}

TEST_F(FrameTest, FuelAndTimetableWindowsCloseTogether)
{
    MDI1& f = start();
    crvtest::installFuelVoyage(crvtest::fuelVoyage(3));
    ASSERT_NE(showTimetableWindow(f), nullptr);
    timetableWindows().showFuel();
    ASSERT_NE(loadedFuelWindow(), nullptr);

    // The fuel table changed and the save question cancelled: both stay.
    fuelTableHeader.modified = true;
    crvtest::script().push(2);
    f.subWindowOf(QStringLiteral("frmFuelC"))->close();
    QApplication::processEvents();
    EXPECT_NE(loadedFuelWindow(), nullptr);
    EXPECT_NE(timetableWindow(), nullptr);
    EXPECT_EQ(fuelTableHeader.count, 3);

    // Answered No: the timetable window closes and takes the fuel window.
    crvtest::script().push(1);
    f.subWindowOf(QStringLiteral("frmFuelC"))->close();
    QApplication::processEvents();
    EXPECT_EQ(loadedFuelWindow(), nullptr);
    EXPECT_EQ(timetableWindow(), nullptr);
    EXPECT_EQ(fuelTableHeader.count, -1);

    // Closing the timetable window first closes the fuel window without a
    // second question.
    crvtest::installFuelVoyage(crvtest::fuelVoyage(3));
    showTimetableWindow(f);
    timetableWindows().showFuel();
    crvtest::script().clear();
    f.subWindowOf(QStringLiteral("frmFpM"))->close();
    QApplication::processEvents();
    EXPECT_EQ(loadedFuelWindow(), nullptr);
    EXPECT_EQ(timetableWindow(), nullptr);
    EXPECT_TRUE(crvtest::script().calls().empty());
}
