// The frame with its two trip managers: both instances, the edit items and
// the reverse button going to the active trip manager, the marking-mode
// buttons as one group, the column widths stored for the trip's save, and
// the waypoint list printed by the active trip manager.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/program_windows.h"
#include "frame/frame_task.h"
#include "frame/ui/trip_manager_windows.h"
#include "trip/trip_peers.h"
#include "trip/trip_text_format.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "tripmanager/ui/trip_status_bar.h"
#include "testsupport.h"
#include "trip_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QHeaderView>
#include <QTest>

using namespace crv;
using crvtest::FrameTest;
using crvtest::makeNamedTrip;
using crvtest::script;

namespace {

// The frame with both trip managers open: the trip of KIEL.DAT and the
// insert-from trip of OSLO.DAT.
class FrameTripManagerTest : public FrameTest {
protected:
    struct Windows {
        MDI1& frame;
        frmTrpM* main;
        frmTrpM* insert;
    };
    Windows openBoth(int mainCount, int insertCount)
    {
        MDI1& f = start();
        makeNamedTrip(tripHeader, tripWaypoints, mainCount, homeFile("KIEL.DAT"));
        makeNamedTrip(insertTripHeader, insertTripWaypoints, insertCount, homeFile("OSLO.DAT"));
        frmTrpM* insert = openTripManager(f, TripGridRole::InsertFromTrip);
        auto* main = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
        EXPECT_NE(main, nullptr);
        EXPECT_NE(insert, nullptr);
        return {f, main, insert};
    }
    static void activate(MDI1& f, const frmTrpM* tm) { f.mdiArea()->setActiveSubWindow(f.subWindowOf(tm->objectName())); }
    // A click on a row's number cell marks it (the marking mode at start).
    static void markRow(frmTrpM& tm, int row)
    {
        TripGridView* grid = tm.grid();
        grid->scrollTo(tm.model()->index(row - 1, int(TripGridColumn::Name)));
        const QPoint at(grid->verticalHeader()->width() / 2,
                        grid->rowViewportPosition(row - 1) + grid->rowHeight(row - 1) / 2);
        QTest::mouseClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

TEST_F(FrameTripManagerTest, BothTripManagersOpenAsChildrenAndTheEditItemsGoToTheActiveOne)
{
    auto [f, main, insert] = openBoth(4, 3);
    ASSERT_TRUE(main && insert);
    EXPECT_TRUE(f.action(QStringLiteral("mnufenst2"))->isVisible());
    EXPECT_EQ(openTripManager(f, TripGridRole::InsertFromTrip), insert);

    // The edit items change the trip of the active trip manager only.
    for (frmTrpM* tm : {main, insert}) {
        SCOPED_TRACE(tm->objectName().toStdString());
        frmTrpM* other = tm == main ? insert : main;
        const int otherCount = other->header().count;
        activate(f, tm);
        ASSERT_EQ(f.activeDocumentName(), tm->objectName());
        const int count = tm->header().count;
        const QString secondName = tm->waypoints()[2].name;
        tm->setCurrentCell(2, 1);
        markRow(*tm, 2);
        f.runMenuItem(QStringLiteral("mnuBearbCopy"));
        ASSERT_EQ(wpClipboardUBound, 0);
        EXPECT_EQ(wpClipboard[0].name, secondName);
        EXPECT_EQ(tm->header().count, count);
        script().clear();
        script().push(1);   // after the current row
        f.runMenuItem(QStringLiteral("mnuBearbEinf"));
        EXPECT_EQ(tm->header().count, count + 1);
        tm->unmarkAll();
        markRow(*tm, 3);
        f.runMenuItem(QStringLiteral("mnuBearbCut"));
        EXPECT_EQ(tm->header().count, count);
        tm->unmarkAll();
        markRow(*tm, 1);
        f.runMenuItem(QStringLiteral("mnuBearbDel"));
        EXPECT_EQ(tm->header().count, count - 1);
        EXPECT_EQ(other->header().count, otherCount);
        // Mark all and unmark all work on the active trip.
        f.runMenuItem(QStringLiteral("mnuBearbAll"));
        EXPECT_EQ(tm->markedCount(), tm->header().count);
        EXPECT_TRUE(f.toolbarButton(14)->isChecked());
        EXPECT_FALSE(f.toolbarButton(13)->isChecked());
        // The reverse button reverses the marked stretch.
        const QString firstName = tm->waypoints()[1].name;
        const int n = tm->header().count;
        f.toolbarButton(23)->trigger();
        EXPECT_EQ(tm->waypoints()[size_t(n)].name, firstName);
        f.runMenuItem(QStringLiteral("mnuBearbAllnot"));
        EXPECT_EQ(tm->markedCount(), 0);
        EXPECT_TRUE(f.toolbarButton(13)->isChecked());
        EXPECT_FALSE(f.toolbarButton(14)->isChecked());
    }
    // The other trip manager kept its marks apart.
    EXPECT_EQ(main->markedCount(), 0);

    // Without marks the reverse button reverses the clipboard.
    wpClipboard.assign(2, TripWaypoint{});
    wpClipboard[0].name = QStringLiteral("first");
    wpClipboard[1].name = QStringLiteral("second");
    wpClipboardUBound = 1;
    f.tlbC();  // as after a copy
    const int mainCount = main->header().count;
    f.toolbarButton(23)->trigger();
    EXPECT_EQ(wpClipboard[0].name, QStringLiteral("second"));
    EXPECT_EQ(main->header().count, mainCount);

}

TEST_F(FrameTest, MarkingModeButtonsAreOneGroupWithPositiveAtStart)
{
    MDI1& f = start();
    QAction* positive = f.toolbarButton(13);
    QAction* negative = f.toolbarButton(14);
    EXPECT_TRUE(positive->isChecked());
    EXPECT_FALSE(negative->isChecked());
    // The modes are a trip manager's.
    EXPECT_FALSE(negative->isEnabled());
    tripHeader.count = 0;
    tripWaypoints.assign(1, TripWaypoint{});
    ASSERT_TRUE(openTripManager(f, TripGridRole::MainTrip));
    activate(f, QStringLiteral("frmTrpM"));
    f.tlbC();
    ASSERT_TRUE(negative->isEnabled());
    negative->trigger();
    EXPECT_TRUE(negative->isChecked());
    EXPECT_FALSE(positive->isChecked());
    positive->trigger();
    EXPECT_TRUE(positive->isChecked());
    EXPECT_FALSE(negative->isChecked());
    // A click on the pressed one keeps it pressed: one of the two always is.
    positive->trigger();
    EXPECT_TRUE(positive->isChecked());
    EXPECT_FALSE(negative->isChecked());
}

TEST_F(FrameTripManagerTest, ColumnWidthsAreStoredForTheSaveOfEachTrip)
{
    auto [f, main, insert] = openBoth(3, 2);
    main->setColumnWidthTwips(2, 1500);
    insert->setColumnWidthTwips(3, 45000);
    f.commands.run(Command::StoreColumnWidths);
    EXPECT_EQ(tripHeader.colWidths[2], 1500);
    DocumentHeader copy = insertTripHeader;
    tripPeers().storeColumnWidths(true, copy);
    EXPECT_EQ(copy.colWidths[3], 30000);
    EXPECT_EQ(insertTripHeader.colWidths[3], 30000);
    EXPECT_EQ(insert->columnWidthTwips(3), 30000);
}

TEST_F(FrameTest, ClosingTheInsertFromTripManagerLetsItGoAndAllowsANewOne)
{
    MDI1& f = start();
    makeNamedTrip(tripHeader, tripWaypoints, 3, homeFile("KIEL.DAT"));
    makeNamedTrip(insertTripHeader, insertTripWaypoints, 2, homeFile("OSLO.DAT"));
    openTripManager(f, TripGridRole::InsertFromTrip);
    EXPECT_FALSE(f.action(QStringLiteral("mnuBearbEinfD"))->isEnabled());
    f.subWindowOf(QStringLiteral("insertTripManager"))->close();
    QApplication::processEvents();
    EXPECT_FALSE(isFormLoaded(QStringLiteral("insertTripManager")));
    EXPECT_EQ(insertTripHeader.count, -1);
    EXPECT_TRUE(f.action(QStringLiteral("mnuBearbEinfD"))->isEnabled());
    EXPECT_FALSE(f.action(QStringLiteral("mnufenst2"))->isVisible());
    makeNamedTrip(insertTripHeader, insertTripWaypoints, 5, homeFile("BERGEN.DAT"));
    frmTrpM* again = openTripManager(f, TripGridRole::InsertFromTrip);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->windowTitle().endsWith(QStringLiteral("BERGEN.DAT")));
    EXPECT_EQ(again->model()->rowCount(), 5);
}

// The File menu's waypoint-list print: the trip manager opens when it is not
// open yet and prints its trip into the file the print dialog names, all of
// it or its marked rows; with the insert-from trip manager active that trip
// prints instead. The marks stay; Cancel prints nothing.
TEST_F(FrameTripManagerTest, TheWaypointListIsPrintedByTheActiveTripManager)
{
    MDI1& f = start();
    // The text settings, where the print orientation is kept.
    writeDefTxtFile(homeFile("files/DefTxt.fil"), std::vector<QString>(42));
    makeNamedTrip(tripHeader, tripWaypoints, 40, homeFile("KIEL.DAT"));
    tripHeader.title = QStringLiteral("Kieler Woche");
    for (int i = 1; i <= 40; ++i)
        tripWaypoints[size_t(i)].name = QStringLiteral("Tonne%1").arg(i, 2, 10, QLatin1Char('0'));
    f.action(QStringLiteral("mnuViewTm"))->setEnabled(true);   // as an opened trip has it
    ASSERT_FALSE(isFormLoaded(QStringLiteral("frmTrpM")));

    script().clear();
    const QString mainList = homeFile("kiel.pdf");
    script().push(mainList);
    f.runMenuItem(QStringLiteral("mnuFilePrint"));
    auto* main = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
    ASSERT_NE(main, nullptr) << "the trip manager opened to print";
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].title, resText(2961));
    EXPECT_FALSE(script().calls()[0].printRequest.offerSelection) << "nothing is marked";
    // For looking at: CRV_SHOT_DIR=<folder> keeps the printout there.
    if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
        QFile::copy(mainList, QDir(shots).filePath(QStringLiteral("frame_trip_list.pdf")));
    const QString text = crvtest::pdfText(mainList);
    EXPECT_TRUE(text.contains(QStringLiteral("TRIP: Kieler Woche")));
    qsizetype last = -1;
    for (int i = 1; i <= 40; ++i) {
        SCOPED_TRACE(i);
        const qsizetype at = text.indexOf(tripWaypoints[size_t(i)].name);
        EXPECT_GT(at, last) << "every waypoint once, in order";
        last = at;
    }

    // Two rows marked in the open trip manager, the selection printed.
    tripWaypoints[7].selected = tripWaypoints[31].selected = true;
    main->refreshStatus();
    script().clear();
    ScriptedInteraction::PrintAnswer selection;
    selection.pdfFile = homeFile("marked.pdf");
    selection.selectionOnly = true;
    script().push(selection);
    f.runMenuItem(QStringLiteral("mnuFilePrint"));
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_TRUE(script().calls()[0].printRequest.offerSelection);
    const QString marked = crvtest::pdfText(selection.pdfFile);
    for (int i = 1; i <= 40; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(marked.contains(tripWaypoints[size_t(i)].name), i == 7 || i == 31);
    }
    EXPECT_TRUE(tripWaypoints[7].selected && tripWaypoints[31].selected);
    EXPECT_EQ(main->markedCount(), 2);

    makeNamedTrip(insertTripHeader, insertTripWaypoints, 3, homeFile("OSLO.DAT"));
    insertTripHeader.title = QStringLiteral("Oslofjord");
    frmTrpM* insert = openTripManager(f, TripGridRole::InsertFromTrip);
    activate(f, insert);
    ASSERT_EQ(f.activeDocumentName(), insert->objectName());
    script().clear();
    const QString insertList = homeFile("oslo.pdf");
    script().push(insertList);
    f.runMenuItem(QStringLiteral("mnuFilePrint"));
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].title, resText(2960));
    const QString insertText = crvtest::pdfText(insertList);
    EXPECT_TRUE(insertText.contains(QStringLiteral("TRIP: Oslofjord")));
    EXPECT_FALSE(insertText.contains(QStringLiteral("Kieler Woche")));

    script().clear();
    script().push(std::monostate{});
    f.runMenuItem(QStringLiteral("mnuFilePrint"));
    EXPECT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.pdf")}).size(), 3) << "Cancel prints nothing";
}

// Closing a trip closes its trip manager by the window's own close steps:
// the table's widths go into the trip, and a modified insert-from trip is
// asked about once, by the close command.
TEST_F(FrameTripManagerTest, ClosingATripClosesItsTripManagerByItsCloseSteps)
{
    auto [f, main, insert] = openBoth(3, 2);
    ASSERT_TRUE(main && insert);
    insertTripHeader.modified = true;
    activate(f, insert);
    script().clear();
    script().push(1);   // "Nein"
    f.runMenuItem(QStringLiteral("mnufileClose"));
    EXPECT_EQ(script().calls().size(), 1u) << "one question";
    QApplication::processEvents();
    EXPECT_FALSE(isFormLoaded(QStringLiteral("insertTripManager")));
    EXPECT_EQ(insertTripHeader.count, -1);
    EXPECT_FALSE(insertTripHeader.modified);
    EXPECT_TRUE(isFormLoaded(QStringLiteral("frmTrpM")));

    main->setColumnWidthTwips(2, 1500);
    activate(f, main);
    script().clear();
    f.runMenuItem(QStringLiteral("mnufileClose"));
    EXPECT_TRUE(script().calls().empty()) << "nothing modified, nothing asked";
    QApplication::processEvents();
    EXPECT_FALSE(isFormLoaded(QStringLiteral("frmTrpM")));
    EXPECT_EQ(tripHeader.count, -1);
    EXPECT_EQ(tripHeader.colWidths[2], 1500) << "the trip keeps the widths its table had";
}

// Without marked rows the reverse button turns the waypoint clipboard round,
// and the trip managers' clipboard panel shows the order.
TEST_F(FrameTripManagerTest, TheReverseButtonWithoutMarksTurnsTheClipboardRound)
{
    auto [f, main, insert] = openBoth(3, 2);
    activate(f, main);
    wpClipboard.assign(3, TripWaypoint{});
    for (int k = 0; k < 3; ++k)
        wpClipboard[size_t(k)].name = QString(QChar('A' + k));
    wpClipboardUBound = 2;
    wpClipboardReversed = false;
    f.tlbC();  // as after a copy
    for (bool reversed : {true, false}) {
        SCOPED_TRACE(reversed);
        f.toolbarButton(23)->trigger();
        EXPECT_EQ(wpClipboardReversed, reversed);
        EXPECT_EQ(wpClipboard[0].name, reversed ? QStringLiteral("C") : QStringLiteral("A"));
        for (frmTrpM* tm : {main, insert})
            EXPECT_EQ(tm->statusPanels()->panelPicture(4), reversed ? 2 : 1);
    }
    EXPECT_EQ(main->markedCount(), 0);
    wpClipboard.clear();
    wpClipboardUBound = -1;
}

}  // namespace

#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmCols.h"
#include "frame/ui/dialog_wiring.h"
#include "modal_answer.h"
#include "trip/trip_file_io.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

// A trip without stored column widths opens the column chooser with the
// trip manager; the columns chosen there show at once, not an empty grid.
TEST_F(FrameTest, ColumnsChosenForATripWithoutWidthsShowAtOnce)
{
    MDI1& f = start();
    answerColumnChooser = false;
    makeNamedTrip(tripHeader, tripWaypoints, 3, homeFile("KIEL.DAT"));
    tripHeader.colWidths.fill(0);
    bool chooserShown = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmCols*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        chooserShown = true;
        for (int i : {1, 2, 3})
            d->lstC->item(i)->setCheckState(Qt::Checked);
        d->cmdOK->click();
    });
    frmTrpM* tm = openTripManager(f, TripGridRole::MainTrip);
    ASSERT_NE(tm, nullptr);
    EXPECT_TRUE(chooserShown);
    int shown = 0;
    for (int c = 0; c < tripGridColumnCount; ++c) {
        EXPECT_EQ(tm->columnWidthTwips(c), tripHeader.colWidths[size_t(c)]) << c;
        shown += tm->columnWidthTwips(c) > 15 ? 1 : 0;
    }
    EXPECT_GE(shown, 2);
}

// Extras > Trip-Manager (Spalten) over the open trip manager: the columns
// unticked there leave its grid at once, the next chooser shows them
// unticked (and its Abbrechen keeps them so), and a marked stretch saved
// meanwhile records the columns the grid shows, with the waypoints' own
// positions. The grid used to keep showing them: the next chooser took its
// widths back and the choice was lost, while the stretch's file said hidden.
TEST_F(FrameTest, ColumnsUntickedInTheChooserLeaveTheOpenGrid)
{
    const QString path = homeFile(QStringLiteral("Kiel.dat"));
    ASSERT_NO_FATAL_FAILURE(writeKielOsloTrip(path));
    MDI1& f = start(path);
    f.action(QStringLiteral("mnuViewTm"))->trigger();
    auto* tm = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
    ASSERT_NE(tm, nullptr);
    answerColumnChooser = false;
    const int lon = int(TripGridColumn::Lon);
    const int lat = int(TripGridColumn::Lat);
    const int name = int(TripGridColumn::Name);
    ASSERT_GT(tm->grid()->columnPixelWidth(lon), 1);
    ASSERT_GT(tm->grid()->columnPixelWidth(lat), 1);
    const int nameWidth = tm->grid()->columnPixelWidth(name);

    // The chooser as the Extras menu offers it; `answer` sees its list.
    const auto chooseColumns = [&](std::function<void(frmCols&)> answer) {
        emit f.menu(QStringLiteral("mnuExtra"))->aboutToShow();
        QAction* item = f.action(QStringLiteral("mnuExtraTmC"));
        ASSERT_TRUE(item->isEnabled());
        std::shared_ptr<bool> answered = crvtest::answerNextModal<frmCols>(answer);
        item->trigger();
        EXPECT_TRUE(*answered);
        QApplication::processEvents();
    };
    chooseColumns([&](frmCols& d) {
        for (int c : {lon, lat})
            d.lstC->item(c)->setCheckState(Qt::Unchecked);
        d.cmdOK->click();
    });
    EXPECT_EQ(tm->grid()->columnPixelWidth(lon), 0);
    EXPECT_EQ(tm->grid()->columnPixelWidth(lat), 0);
    EXPECT_EQ(tm->grid()->columnPixelWidth(name), nameWidth);

    std::vector<Qt::CheckState> shown;
    chooseColumns([&](frmCols& d) {
        for (int c = 0; c < d.lstC->count(); ++c)
            shown.push_back(d.lstC->item(c)->checkState());
        d.cmdAbbrechen->click();
    });
    ASSERT_EQ(shown.size(), size_t(tripGridColumnCount));
    EXPECT_EQ(shown[size_t(lon)], Qt::Unchecked);
    EXPECT_EQ(shown[size_t(lat)], Qt::Unchecked);
    EXPECT_EQ(shown[size_t(name)], Qt::Checked);
    EXPECT_EQ(tm->grid()->columnPixelWidth(lon), 0);
    EXPECT_EQ(tm->grid()->columnPixelWidth(lat), 0);

    // Both waypoints marked and saved as a trip of their own, into the
    // folder of other routes.
    writeDefTxtFile(homeFile(QStringLiteral("files/DefTxt.fil")), std::vector<QString>(42));
    setDefTxt(DefTxtEntry::OtherRouteFolder, home.path());
    setDefTxt(DefTxtEntry::TripFolder, home.path());
    activate(f, QStringLiteral("frmTrpM"));
    f.runMenuItem(QStringLiteral("mnuBearbAll"));
    ASSERT_TRUE(tripWaypoints[1].selected && tripWaypoints[2].selected);
    const QString stretch = homeFile(QStringLiteral("Stretch.dat"));
    script().clear();
    script().push(stretch);
    std::shared_ptr<bool> confirmed = crvtest::answerNextModal<FrmEig>([](FrmEig& d) { d.cmdOK->click(); });
    f.runMenuItem(QStringLiteral("mnuBearbSaveAs"));
    EXPECT_TRUE(*confirmed);
    DocumentHeader saved;
    std::vector<TripWaypoint> wps;
    ASSERT_TRUE(LoadDat(stretch, saved, wps, false, false, false));
    for (int c = 0; c < tripGridColumnCount; ++c)
        EXPECT_EQ(saved.colWidths[size_t(c)], tm->columnWidthTwips(c)) << "column " << c;
    ASSERT_EQ(saved.count, 2);
    for (int i : {1, 2}) {
        EXPECT_EQ(wps[size_t(i)].lon, tripWaypoints[size_t(i)].lon) << i;
        EXPECT_EQ(wps[size_t(i)].lat, tripWaypoints[size_t(i)].lat) << i;
    }
}

// The trip manager's own caption names the window; the Window menu's item
// names the trip.
TEST_F(FrameTest, TripManagerIsCaptionedTripManagerWithItsFileName)
{
    const QString path = homeFile(QStringLiteral("Kiel.dat"));
    ASSERT_NO_FATAL_FAILURE(writeKielOsloTrip(path));
    MDI1& f = start(path);
    ASSERT_EQ(tripHeader.count, 2);
    QAction* item = f.action(QStringLiteral("mnuViewTm"));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* tm = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->windowTitle(), QStringLiteral("Trip-Manager: Kiel.dat"));
    EXPECT_EQ(f.subWindowOf(QStringLiteral("frmTrpM"))->windowTitle(), QStringLiteral("Trip-Manager: Kiel.dat"));
    EXPECT_EQ(f.action(QStringLiteral("mnuFenst1"))->text(), QStringLiteral("Trip: Kiel.dat"));
    // A language switch keeps both.
    for (int offset : {3000, 0}) {
        languageOffset = offset;
        f.taskCom(ApplyLanguage, 0);
        EXPECT_EQ(tm->windowTitle(), QStringLiteral("Trip-Manager: Kiel.dat")) << offset;
        EXPECT_EQ(f.action(QStringLiteral("mnuFenst1"))->text(), QStringLiteral("Trip: Kiel.dat")) << offset;
    }
}
