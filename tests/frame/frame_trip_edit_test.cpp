// The trip managers' editing in the frame: the edit items and keys reach
// delete, cut, copy, paste and reverse; a double click or Space opens the
// cell editor over its cell (the frozen Name column too), Enter writes; the
// Name header's double click releases and freezes the column.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "frame/ui/trip_manager_windows.h"
#include "trip/trip_text_format.h"
#include "trip/trip_undo.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"
#include "testsupport.h"
#include "trip_fixture.h"
#include "trip/waypoint_insert.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

void makeTrip(int n, const QString& path) { crvtest::makeNamedTrip(tripHeader, tripWaypoints, n, path); }

QStringList names()
{
    QStringList list;
    for (int i = 1; i <= tripHeader.count; ++i)
        list << tripWaypoints[size_t(i)].name;
    return list;
}

class FrameTripEditTest : public FrameTest {
protected:
    frmTrpM& openMain(int n)
    {
        MDI1& f = start();
        frame_ = &f;
        makeTrip(n, homeFile("KIEL.DAT"));
        frmTrpM* tm = openTripManager(f, TripGridRole::MainTrip);
        f.mdiArea()->setActiveSubWindow(f.subWindowOf(tm->objectName()));
        QApplication::setActiveWindow(&f);
        tm->grid()->setFocus();
        QApplication::processEvents();
        return *tm;
    }
    static QLineEdit* txtEd(frmTrpM& tm) { return tm.findChild<QLineEdit*>(QStringLiteral("txtEd")); }
    MDI1* frame_ = nullptr;
};

}  // namespace

TEST_F(FrameTripEditTest, EditItemsDeleteCutCopyAndPasteTheMarkedWaypoints)
{
    frmTrpM& tm = openMain(5);
    MDI1& f = *frame_;
    tripWaypoints[2].selected = tripWaypoints[4].selected = true;
    f.runMenuItem(QStringLiteral("mnuBearbCut"));
    EXPECT_EQ(names(), QStringList({"WP 1", "WP 3", "WP 5"}));
    EXPECT_EQ(tm.model()->rowCount(), 3);
    EXPECT_EQ(wpClipboardUBound, 1);
    EXPECT_FALSE(tm.gridBusy());
    EXPECT_EQ(tripUndo().undoStack().top().aktion, int(UndoAction::Cut));

    // Paste after the current row 1.
    tm.setCurrentCell(1, 1);
    script().push(1);
    f.runMenuItem(QStringLiteral("mnuBearbEinf"));
    EXPECT_EQ(names(), QStringList({"WP 1", "WP 2", "WP 4", "WP 3", "WP 5"}));
    EXPECT_EQ(tm.model()->rowCount(), 5);
    EXPECT_EQ(tm.currentRow(), 1);

    // Reverse the stretch 2..3 with the toolbar button.
    tripWaypoints[2].selected = tripWaypoints[3].selected = true;
    f.toolbarButton(23)->trigger();
    EXPECT_EQ(names(), QStringList({"WP 1", "WP 4", "WP 2", "WP 3", "WP 5"}));
    EXPECT_TRUE(tripHeader.modified);

    // Delete them.
    f.runMenuItem(QStringLiteral("mnuBearbDel"));
    EXPECT_EQ(names(), QStringList({"WP 1", "WP 3", "WP 5"}));
    EXPECT_EQ(tm.model()->rowCount(), 3);

    // Nothing marked: the three buttons go off.
    f.runMenuItem(QStringLiteral("mnuBearbCopy"));
    EXPECT_FALSE(f.toolbarButton(20)->isEnabled());
}

TEST_F(FrameTripEditTest, DoubleClickAndSpaceOpenTheEditorAndEnterWrites)
{
    frmTrpM& tm = openMain(3);
    TripGridView* grid = tm.grid();
    QLineEdit* editor = txtEd(tm);
    ASSERT_NE(editor, nullptr);
    const QModelIndex lat = tm.model()->index(1, int(TripGridColumn::Lat));
    grid->scrollTo(lat);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(lat).center());
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), grid->visualRect(lat).translated(grid->viewport()->pos()));
    QTest::keyClicks(editor, QStringLiteral("45,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FLOAT_EQ(tripWaypoints[2].lat, 45.5f);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(tripUndo().undoStack().top().aktion, int(UndoAction::Change));

    // Escape gives the table the focus without scrolling it sideways.
    tm.setCurrentCell(1, int(TripGridColumn::Lat));
    const int sideways = grid->horizontalScrollBar()->value();
    QTest::keyClick(grid, Qt::Key_Space);
    ASSERT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), sideways);

    // Space on the frozen Name cell: the editor lies over the frozen column.
    tm.setCurrentCell(3, int(TripGridColumn::Name));
    QTest::keyClick(grid, Qt::Key_Space);
    ASSERT_TRUE(editor->isVisible());
    QTableView* frozen = grid->frozenView();
    const QModelIndex name = tm.model()->index(2, int(TripGridColumn::Name));
    EXPECT_EQ(editor->geometry(), frozen->visualRect(name).translated(frozen->viewport()->mapTo(grid, QPoint(0, 0))));
    EXPECT_EQ(editor->text(), QStringLiteral("WP 3"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(tripWaypoints[3].name, QStringLiteral("WP 3"));
}

// While the editor edits, its keys are its own: a Z typed into a name does
// not switch auto-centring, "+" and Shift mark nothing, and a range marking
// pending from the pointer is dropped. Every ending gives the window its
// keys back.
TEST_F(FrameTripEditTest, TheEditorsKeysDoNotReachTheWindowsKeys)
{
    frmTrpM& tm = openMain(4);
    TripGridView* grid = tm.grid();
    QLineEdit* editor = txtEd(tm);
    ASSERT_NE(editor, nullptr);
    // A press on a number cell, then Space opens the editor before the
    // release: the release marks nothing.
    QWidget* numbers = grid->verticalHeader()->viewport();
    const QPoint third(numbers->width() / 2, grid->rowViewportPosition(2) + grid->rowHeight(2) / 2);
    QTest::mousePress(numbers, Qt::LeftButton, {}, third);
    ASSERT_TRUE(tm.rangeMarking());
    QTest::keyClick(grid, Qt::Key_Space);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_FALSE(tm.rangeMarking());
    QTest::mouseRelease(numbers, Qt::LeftButton, {}, third);
    EXPECT_FALSE(tripWaypoints[3].selected);
    QTest::keyClick(editor, Qt::Key_Escape);

    struct Ending {
        const char* name;
        Qt::Key key;
        QString typed;
        QString stored;   // the name afterwards
    };
    const Ending endings[] = {
        {"written", Qt::Key_Return, QStringLiteral("Zeebrugge+"), QStringLiteral("Zeebrugge+")},
        {"escape", Qt::Key_Escape, QStringLiteral("Zwolle"), QStringLiteral("Zeebrugge+")},
        {"unchanged", Qt::Key_Return, QString(), QStringLiteral("Zeebrugge+")},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        tm.setCurrentCell(2, int(TripGridColumn::Name));
        QTest::keyClick(grid, Qt::Key_Space);
        ASSERT_TRUE(editor->isVisible());
        EXPECT_FALSE(tm.keyPreview());
        EXPECT_FALSE(tm.rangeMarking());
        const bool centring = tm.autoCentring();
        if (!e.typed.isEmpty()) {
            editor->selectAll();
            QTest::keyClicks(editor, e.typed);
        }
        QTest::keyPress(editor, Qt::Key_Shift);
        EXPECT_FALSE(tm.shiftDown());
        QTest::keyRelease(editor, Qt::Key_Shift);
        EXPECT_EQ(tm.autoCentring(), centring);
        EXPECT_EQ(tm.markedCount(), 0);
        QTest::keyClick(editor, e.key);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(tm.keyPreview());
        EXPECT_EQ(tripWaypoints[2].name, e.stored);
        EXPECT_FALSE(tripWaypoints[2].selected);
        // The window's Z works again.
        QTest::keyClick(grid, Qt::Key_Z);
        EXPECT_NE(tm.autoCentring(), centring);
    }
}

TEST_F(FrameTripEditTest, NameHeaderDoubleClickReleasesAndFreezesTheColumn)
{
    frmTrpM& tm = openMain(3);
    TripGridView* grid = tm.grid();
    ASSERT_TRUE(grid->nameFrozen());
    emit grid->horizontalHeader()->sectionDoubleClicked(int(TripGridColumn::Name));
    EXPECT_FALSE(grid->nameFrozen());
    EXPECT_FALSE(grid->frozenView()->isVisible());
    emit grid->horizontalHeader()->sectionDoubleClicked(int(TripGridColumn::Lon));
    EXPECT_FALSE(grid->nameFrozen());
    emit grid->horizontalHeader()->sectionDoubleClicked(int(TripGridColumn::Name));
    EXPECT_TRUE(grid->nameFrozen());
    EXPECT_TRUE(grid->frozenView()->isVisible());
}

// Pictures of an open editor over a figure and over the frozen Name column,
// saved when CRV_SHOT_DIR names a folder.
TEST_F(FrameTripEditTest, EditorScreenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    frmTrpM& tm = openMain(12);
    tripWaypoints[1].kind = DestinationPoint;
    tripWaypoints[4].selected = true;
    tm.tabRefr(false, false);
    tm.setCurrentCell(3, int(TripGridColumn::Lat));
    QTest::keyClick(tm.grid(), Qt::Key_Space);
    QTest::keyClicks(txtEd(tm), QStringLiteral("54"));
    QApplication::processEvents();
    tm.window()->grab().save(dir + QStringLiteral("/trip_editor_figure.png"));
    QTest::keyClick(txtEd(tm), Qt::Key_Escape);
    tm.setCurrentCell(1, int(TripGridColumn::Name));
    QTest::keyClick(tm.grid(), Qt::Key_Space);
    QApplication::processEvents();
    tm.window()->grab().save(dir + QStringLiteral("/trip_editor_name.png"));
    QTest::keyClick(txtEd(tm), Qt::Key_Escape);
}

// Waypoints inserted below the last visible row (a route from the place
// database, say) scroll the table to them; the frozen Name column scrolls
// along, so every name stays beside its own row.
TEST_F(FrameTripEditTest, TheNameColumnScrollsWithTheTableWhenWaypointsAreInsertedBelow)
{
    frmTrpM& tm = openMain(12);
    frame_->subWindowOf(tm.objectName())->resize(600, 320);   // room for about ten rows
    QApplication::processEvents();
    TripGridView* grid = tm.grid();
    ASSERT_EQ(grid->verticalScrollBar()->maximum(), 0) << "all twelve rows fit";
    wpClipboard.assign(15, TripWaypoint{});
    for (int k = 0; k < 13; ++k)
        wpClipboard[size_t(k)].name = QStringLiteral("R %1").arg(k + 1);
    wpClipboardUBound = 12;
    selection[1] = 12;
    selectionCount = 1;
    tm.setCurrentCell(12, 1);
    ASSERT_TRUE(waypeinF(false, true, true));
    QApplication::processEvents();
    ASSERT_EQ(tm.model()->rowCount(), 25);
    ASSERT_GT(grid->verticalScrollBar()->value(), 0) << "the table scrolled to the new rows";
    QTableView* frozen = grid->frozenView();
    EXPECT_EQ(frozen->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
    EXPECT_EQ(frozen->rowAt(0), grid->rowAt(0));
    EXPECT_EQ(frozen->rowViewportPosition(24), grid->rowViewportPosition(24));
}
