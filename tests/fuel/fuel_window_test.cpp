// The fuel window offscreen: F11 and F12, the popup's chart code, the
// day-width keys and a dragged day column, the port-name editor with Enter,
// Escape and a change of case only, the marking of a range selected up or
// down, the printout through the print dialog, and closing together with the
// timetable window (whose save question may keep both open).
#include "fuel/ui/frmFuelC.h"
#include "fuel_view_fixture.h"

#include "core/def_txt.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "testsupport.h"
#include "timetable/timetable_windows.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Opens a loaded fuel window on a five-port voyage and records what it reports through its hooks:
// status texts in order, the number of undo snapshots and popups, and whether it was unloaded. The
// hooks write into the fixture, so TearDown destroys the window while these members still exist.
struct FuelWindowFixture : ::testing::Test {
    QStringList status;
    int undoSnapshots = 0;
    int popups = 0;
    bool unloaded = false;
    std::unique_ptr<frmFuelC> window;

    void SetUp() override
    {
        timetableWindows() = TimetableWindows{};
        crvtest::installFuelVoyage(crvtest::fuelVoyage(5));
        // A width of 1 shows which entries the window sets itself: load() turns entry 1 into 1980,
        // while entry 29, the day width, stays 1 until the chart is first shown.
        fuelTableHeader.colWidths.fill(1);
        FuelWindowHooks h;
        h.setStatusText = [this](const QString& t) { status << t; };
        h.pushUndoSnapshot = [this] { ++undoSnapshots; };
        h.showPopup = [this](const QPoint&) { ++popups; };
        h.unloaded = [this] { unloaded = true; };
        window = std::make_unique<frmFuelC>(h);
        window->resize(900, 500);
        window->show();
        window->load();
    }
    void TearDown() override
    {
        window.reset();
        timetableWindows() = TimetableWindows{};
    }
    const FlexGrid& grid() const { return window->model()->grid(); }
    // Selects column 1 from one row to the other, with toRow as the current cell, so select(6, 3)
    // stands for a range drawn upwards.
    void select(int fromRow, int toRow)
    {
        QItemSelectionModel* s = window->grid()->selectionModel();
        const QModelIndex a = window->model()->index(fromRow, 1);
        const QModelIndex b = window->model()->index(toRow, 1);
        // NoUpdate moves the current cell without touching the selection, and the range then
        // arrives in a single selection change.
        s->setCurrentIndex(b, QItemSelectionModel::NoUpdate);
        s->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
    }
    // The 5 is the port count from SetUp, so this holds only while that voyage is shown.
    QStringList markingRow() const
    {
        QStringList texts;
        for (int c = 0; c < fuelTableCols; ++c)
            texts << grid().text(fuelMarkingRow(5), c);
        return texts;
    }
};

}  // namespace

TEST_F(FuelWindowFixture, LoadShowsTheTableWithCaptionAndHint)
{
    EXPECT_TRUE(isFormLoaded(QStringLiteral("frmFuelC")));
    EXPECT_EQ(window->view(), FuelView::Table);
    EXPECT_EQ(window->gridView(), FuelView::Table);
    // Five ports give 14 rows. Port 1 is in row 3 and port 2 in row 5, with the leg between them
    // in row 4.
    EXPECT_EQ(grid().rows(), 2 * 5 + 4);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Brennstoff-Berechnung: Nordland.fpl"));
    // back() on an empty list is undefined, so the test stops here if no status text came.
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.back(), resText(2322));
    EXPECT_EQ(fuelTableHeader.colWidths[1], 1980);
    EXPECT_EQ(window->grid()->currentIndex().row(), 3);
}

TEST_F(FuelWindowFixture, F11F12AndThePopupsChartCode)
{
    QTest::keyClick(window->grid(), Qt::Key_F12);
    EXPECT_EQ(window->view(), FuelView::Chart);
    EXPECT_EQ(window->gridView(), FuelView::Chart);
    EXPECT_EQ(grid().fixedCols(), fuelChartFixedCols);
    // The first showing of the chart replaces the 1 from SetUp with the default day width.
    EXPECT_EQ(fuelTableHeader.colWidths[29], 360);
    QTest::keyClick(window->grid(), Qt::Key_F12);   // the same view again
    EXPECT_EQ(window->gridView(), FuelView::Chart);
    QTest::keyClick(window->grid(), Qt::Key_F11);
    EXPECT_EQ(window->gridView(), FuelView::Table);
    // The popup's graphic item writes "gr": the chart, and the code reads
    // as the chart afterwards.
    window->setView(fuelViewFromCode(QStringLiteral("gr")));
    window->tabRefrR();
    EXPECT_EQ(window->gridView(), FuelView::Chart);
    // The code read back is "G" although "gr" was written, so both must stand for the chart.
    EXPECT_EQ(fuelViewCode(window->view()), QStringLiteral("G"));
    // Right button: the popup.
    QTest::mouseRelease(window->grid()->viewport(), Qt::RightButton, {}, QPoint(40, 40));
    // Only a release was sent, without a press, and it must ask for the popup exactly once.
    EXPECT_EQ(popups, 1);
}

TEST_F(FuelWindowFixture, DayWidthKeysAndADraggedDayColumn)
{
    QTest::keyClick(window->grid(), Qt::Key_Plus);   // table view: nothing
    EXPECT_EQ(fuelTableHeader.colWidths[29], 1);
    QTest::keyClick(window->grid(), Qt::Key_F12);
    QTest::keyClick(window->grid(), Qt::Key_Plus);
    EXPECT_EQ(fuelTableHeader.colWidths[29], 380);
    EXPECT_EQ(grid().colWidth(9), 380);
    // One key press changes the width by 20 twips: 360 went up to 380, and two steps down give
    // 340.
    QTest::keyClick(window->grid(), Qt::Key_Minus);
    QTest::keyClick(window->grid(), Qt::Key_Minus);
    EXPECT_EQ(fuelTableHeader.colWidths[29], 340);
    QTest::mouseMove(window->grid()->viewport(), QPoint(60, 60));
    // Over the chart the hint is the table's text followed by a second one.
    EXPECT_EQ(status.back(), resText(2322) + resText(2320));
    // A day column dragged to 25000 twips: every day column at 20000.
    emit window->grid()->columnResized(10, 25000);
    // The width is limited to 20000 and kept in the one entry that all day columns share.
    EXPECT_EQ(fuelTableHeader.colWidths[29], 20000);
    for (int c = fuelChartFixedCols; c < grid().cols(); ++c)
        EXPECT_EQ(grid().colWidth(c), 20000) << c;
    // Column 8 was not the one dragged, so this shows the view following the model. The view
    // measures in pixels, and 15 twips are one pixel at 96 dpi.
    EXPECT_NEAR(window->grid()->columnWidthTwips(8), 20000, 15);
}

TEST_F(FuelWindowFixture, PortNameEditorTakesEnterDropsEscape)
{
    // A leg row or a figure: no editor.
    window->grid()->setCurrentIndex(window->model()->index(4, 1));
    QTest::keyClick(window->grid(), Qt::Key_Return);
    EXPECT_FALSE(window->editor()->isVisible());
    // Row 5 is a port row, but column 3 holds a figure, so the row alone does not decide whether
    // the editor opens.
    window->grid()->setCurrentIndex(window->model()->index(5, 3));
    QTest::keyClick(window->grid(), Qt::Key_Return);
    EXPECT_FALSE(window->editor()->isVisible());

    // Escape drops the edit.
    window->grid()->setCurrentIndex(window->model()->index(5, 1));
    QTest::keyClick(window->grid(), Qt::Key_Return);
    // The steps below type into the editor, so there is no point in going on without it.
    ASSERT_TRUE(window->editor()->isVisible());
    EXPECT_EQ(window->editor()->text(), QStringLiteral("Port 2"));
    window->editor()->setText(QStringLiteral("Bremen"));
    QTest::keyClick(window->editor(), Qt::Key_Escape);
    EXPECT_FALSE(window->editor()->isVisible());
    // Rows count from 1, so fuelRows[2] is port 2, shown in grid row 5.
    EXPECT_EQ(fuelRows[2].portName, QStringLiteral("Port 2"));
    EXPECT_FALSE(fuelTableHeader.modified);
    EXPECT_EQ(undoSnapshots, 0);

    // The name left as it was is no change: nothing is taken.
    QTest::keyClick(window->grid(), Qt::Key_Return);
    QTest::keyClick(window->editor(), Qt::Key_Return);
    EXPECT_FALSE(window->editor()->isVisible());
    EXPECT_EQ(fuelRows[2].portName, QStringLiteral("Port 2"));
    EXPECT_FALSE(fuelTableHeader.modified);
    EXPECT_EQ(undoSnapshots, 0);

    // A change of case only is a rename like any other.
    QTest::keyClick(window->grid(), Qt::Key_Return);
    window->editor()->setText(QStringLiteral("PORT 2"));
    QTest::keyClick(window->editor(), Qt::Key_Return);
    EXPECT_FALSE(window->editor()->isVisible());
    // A comparison that ignored case would take this for an unchanged name and keep "Port 2"
    // without a snapshot.
    EXPECT_EQ(fuelRows[2].portName, QStringLiteral("PORT 2"));
    EXPECT_EQ(grid().text(5, 1), QStringLiteral("PORT 2"));
    EXPECT_EQ(undoSnapshots, 1);

    // A new name: one snapshot first, the table's flag, the cell trimmed,
    // the totals unchanged.
    const QString totalsBefore = grid().text(fuelTotalsRow(5), 12);
    QTest::keyClick(window->grid(), Qt::Key_Return);
    window->editor()->setText(QStringLiteral("  Bremerhaven "));
    QTest::keyClick(window->editor(), Qt::Key_Return);
    // One snapshot for the change of case and one for this name; the dropped and the unchanged
    // edit added none.
    EXPECT_EQ(undoSnapshots, 2);
    EXPECT_TRUE(fuelTableHeader.modified);
    EXPECT_EQ(fuelRows[2].portName, QStringLiteral("Bremerhaven"));
    EXPECT_EQ(grid().text(5, 1), QStringLiteral("Bremerhaven"));
    EXPECT_EQ(grid().text(fuelTotalsRow(5), 12), totalsBefore);
    // In the chart no editor opens.
    QTest::keyClick(window->grid(), Qt::Key_F12);
    window->grid()->setCurrentIndex(window->model()->index(7, 1));
    QTest::keyClick(window->grid(), Qt::Key_Return);
    EXPECT_FALSE(window->editor()->isVisible());
}

TEST_F(FuelWindowFixture, MarkingUpAndDownIsEqualAndFollowsTheUserOnly)
{
    // Rows 3 to 6 cover ports 1 and 2 and the two leg rows 4 and 6.
    select(3, 6);
    const QStringList down = markingRow();
    EXPECT_FALSE(down[12].isEmpty());
    EXPECT_EQ(grid().cell(4, 5).backColor, fuelLegMarkColor);
    // A single row is no range: the marking row empties again, which also clears the ground for
    // the upward selection.
    select(6, 6);
    EXPECT_TRUE(markingRow()[12].isEmpty());
    select(6, 3);
    // The whole row is compared, so each column must come out the same in both directions.
    EXPECT_EQ(markingRow(), down);
    // A rebuild (the code moves the current cell) leaves the marking row empty.
    window->tabRefrR();
    EXPECT_TRUE(markingRow()[12].isEmpty());
    EXPECT_EQ(grid().cell(4, 5).backColor, fuelLegColor);
}

TEST_F(FuelWindowFixture, ClosingGoesWithTheTimetableWindow)
{
    // A timetable window whose save question the user cancels: both stay.
    bool timetableOpen = true;
    bool cancelQuestion = true;
    int asked = 0;
    TimetableWindows& w = timetableWindows();
    w.isLoaded = [&] { return timetableOpen; };
    // Plays the timetable window. close returns nothing, so a cancelled question shows only in
    // isLoaded still answering true.
    w.close = [&] {
        ++asked;
        if (cancelQuestion)
            return;
        // This runs inside the fuel window's own close(), so unloading has to cope with being
        // entered a second time before the outer call has finished.
        window->unloadWindow(true);   // the closing timetable window closes the fuel window in turn
        timetableOpen = false;
    };
    EXPECT_FALSE(window->close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(isFormLoaded(QStringLiteral("frmFuelC")));
    // A cancelled close must leave the table's records as they were, not just the window.
    EXPECT_EQ(fuelTableHeader.count, 5);
    EXPECT_FALSE(unloaded);

    cancelQuestion = false;
    EXPECT_TRUE(window->close());
    // One more question, not two: the nested unload must not ask the timetable window again.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(isFormLoaded(QStringLiteral("frmFuelC")));
    // Closing resets the shared records too: the count becomes -1 and the rows shrink to entry 0
    // and one blank row at index 1.
    EXPECT_EQ(fuelTableHeader.count, -1);
    EXPECT_FALSE(fuelTableHeader.modified);
    EXPECT_EQ(fuelRows.size(), 2u);
    EXPECT_EQ(fuelRows[1], FuelRow{});
}

TEST_F(FuelWindowFixture, PrintsThroughTheDialogInLandscapeByDefault)
{
    QTemporaryDir dir;
    // The print settings are read and written below the program folder, so a temporary one keeps
    // the test away from real settings.
    setProgramFolder(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("files"));
    // All entries are blank, so no orientation is stored and landscape has to come from the
    // default.
    writeDefTxtFile(dir.filePath(QStringLiteral("files/DefTxt.fil")), std::vector<QString>(42));
    const QString pdf = dir.filePath(QStringLiteral("fuel.pdf"));
    // The answer must be queued before fpPrint() asks for it; it sends the printout to a PDF file
    // whose text can be read back.
    crvtest::script().push(ScriptedInteraction::PrintAnswer{pdf});
    // A cell other than the one load() chooses, so that the check at the end proves printing puts
    // the user's cell back.
    window->grid()->setCurrentIndex(window->model()->index(7, 2));
    window->fpPrint();
    const auto& calls = crvtest::script().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().kind, ScriptedInteraction::Kind::Print);
    EXPECT_EQ(calls.back().printRequest.title, resText(2390));
    EXPECT_TRUE(calls.back().printRequest.landscape);
    // The orientation used is written back to the settings, where the entry was blank before.
    EXPECT_EQ(getDefTxt(DefTxtEntry::FuelTableOrientation), QStringLiteral("2"));
    const QString text = crvtest::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Fahrplan: Nordlandfahrt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Gesamt")));
    EXPECT_EQ(status.back(), QString());
    // Printing must leave the grid painting again, or the window would look frozen afterwards.
    EXPECT_TRUE(window->grid()->updatesEnabled());
    EXPECT_EQ(window->grid()->currentIndex(), window->model()->index(7, 2));
    // The picture is an extra for looking at; no check depends on it or on pdftoppm being
    // installed.
    if (const QByteArray shots = qgetenv("CRV_FUEL_SHOTS"); !shots.isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                    QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("fuel_print"))});
}

TEST_F(FuelWindowFixture, Screenshots)
{
    const QByteArray shots = qgetenv("CRV_FUEL_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "CRV_FUEL_SHOTS names the folder for the pictures";
    const QDir folder(QString::fromLocal8Bit(shots));
    // Selected so that the picture also shows the marking.
    select(5, 8);
    window->grab().save(folder.filePath(QStringLiteral("fuel_table.png")));
    // Replaces the records under the open window; the change to the chart then rebuilds the grid
    // from them. Departures are two days apart, so leg 7 leaves on 1 January and the chart spans
    // the turn of the year.
    crvtest::installFuelVoyage(crvtest::fuelVoyage(8, QDate(2020, 12, 20)));
    QTest::keyClick(window->grid(), Qt::Key_F12);
    // Six steps of 20 widen the days from 360 to 480 twips.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(window->grid(), Qt::Key_Plus);
    window->resize(1400, 420);
    window->grab().save(folder.filePath(QStringLiteral("fuel_chart.png")));
    // The same in English.
    languageOffset = 3000;
    // Texts already in the grid keep their language until it is rebuilt.
    window->tabRefrR();
    window->grab().save(folder.filePath(QStringLiteral("fuel_chart_en.png")));
    QTest::keyClick(window->grid(), Qt::Key_F11);
    window->grab().save(folder.filePath(QStringLiteral("fuel_table_en.png")));
    // This fixture's TearDown does not reset the language, so later tests would otherwise get
    // English texts.
    languageOffset = 0;
}
