// The in-cell editor on a table: typing through the key filter, the
// endings (write, wrong input, Retry, Cancel, Escape) and what each gives
// back to the window, Space and Enter on the table, and the dialog road.
#include "core/interaction.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "testsupport.h"
#include "trip_edit_fixture.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/trip_row_dialog.h"
#include "tripmanager/ui/trip_cell_editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace crv;
using crvtest::script;
using Col = TripGridColumn;

namespace {

// Puts a real TripCellEditor on a shown table with a main trip of three waypoints. The editor
// reports to its window through the Host callbacks, which here only store what they were told, so
// a test presses keys and then compares those members with the trip data, the undo list and the
// message boxes.
class CellEditorTest : public crvtest::TripEditTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, then the trip, because the model shows the trip's data and
        // the editor is built last on top of view and model.
        TripEditTest::SetUp();
        makeMainTrip(3);
        model = std::make_unique<TripGridModel>(TripGridRole::MainTrip);
        view = std::make_unique<QTableView>();
        view->setModel(model.get());
        view->resize(900, 300);
        view->show();
        // Key and focus handling depend on an active window, so the shown table is made the active
        // one.
        QApplication::setActiveWindow(view.get());
        TripCellEditor::Host host;
        // The callbacks capture this and write to the fixture, so the editor must not outlive it.
        host.setKeyPreview = [this](bool on) { keyPreview = on; };
        host.setHint = [this](const QString& t) { hint = t; };
        host.positionChanged = [this] { ++positionChanges; };
        host.overlaysChanged = [this] { ++overlayRedraws; };
        host.setDeleteEnabled = [this](bool on) { deleteEnabled = on; };
        editor = std::make_unique<TripCellEditor>(view.get(), model.get(), host);
    }
    void TearDown() override
    {
        // Reverse order of creation: the editor works with raw pointers to the view and the model,
        // and the view with one to the model.
        editor.reset();
        view.reset();
        model.reset();
        // A plugged dialog may hold references to local variables of a test that has already
        // ended, so it is taken out after each test.
        plugWaypointDialog({});
        TripEditTest::TearDown();
    }
    QLineEdit* txtEd() const { return editor->lineEdit(); }
    // Sends real key events one at a time, so every character passes the key filter, unlike
    // setText.
    void type(const char* keys) { QTest::keyClicks(txtEd(), QString::fromLatin1(keys)); }
    void press(Qt::Key key) { QTest::keyClick(txtEd(), key); }
    QColor highlight() const { return view->palette().color(QPalette::Highlight); }

    std::unique_ptr<TripGridModel> model;
    std::unique_ptr<QTableView> view;
    std::unique_ptr<TripCellEditor> editor;
    // Both flags start as true, the state without an open editor, so that switching them off is
    // visible.
    bool keyPreview = true;
    bool deleteEnabled = true;
    QString hint;
    int positionChanges = 0;
    int overlayRedraws = 0;
};

}  // namespace

TEST_F(CellEditorTest, TypedValueIsWrittenAndTheWindowGetsItsKeysBack)
{
    // The normal colour is noted before the editor opens, as opening changes the view's palette.
    const QColor normalHighlight = highlight();
    ASSERT_TRUE(editor->openEditor(2, int(Col::Lat)));
    EXPECT_TRUE(txtEd()->isVisible());
    EXPECT_EQ(txtEd()->text(), QStringLiteral("0"));
    EXPECT_EQ(txtEd()->selectedText(), QStringLiteral("0"));   // typing replaces it
    EXPECT_FALSE(keyPreview);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_NE(highlight(), normalHighlight);   // the edited row shows no highlight
    // The editor counts waypoints from 1 and the model counts rows from 0, so waypoint 2 is model
    // row 1.
    EXPECT_EQ(view->currentIndex(), model->index(1, int(Col::Lat)));
    // The letter is refused with the dialogs' message for a text that is
    // no number; Retry goes on with the text as it was.
    script().push(int(MsgBoxResult::Retry));
    // Step by step: "4" replaces the selected "0", "x" brings the message and is dropped, "5"
    // follows, the comma becomes a point and "2" ends it, which gives 45.2.
    type("4x5,2");
    ASSERT_EQ(script().calls().size(), 1u);
    // The message quotes the text as it would have read with the refused letter, "4x".
    EXPECT_EQ(script().calls()[0].prompt, resText(3925).arg(QStringLiteral("4x")));
    EXPECT_EQ(script().calls()[0].title, resText(3800));
    EXPECT_EQ(txtEd()->text(), QStringLiteral("45.2"));
    press(Qt::Key_Return);
    EXPECT_FLOAT_EQ(tripWaypoints[2].lat, 45.2f);
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_EQ(undo.size(), 1u);
    EXPECT_FALSE(editor->isEditing());
    EXPECT_FALSE(txtEd()->isVisible());
    EXPECT_TRUE(keyPreview);
    EXPECT_EQ(highlight(), normalHighlight);
    // One report for one written latitude; the window needs it since the waypoint has moved.
    EXPECT_EQ(positionChanges, 1);
    EXPECT_EQ(model->data(model->index(1, int(Col::Lat))).toString(), QStringLiteral("45.2"));
}

TEST_F(CellEditorTest, WrongInputKeepsTheEditorUntilEscape)
{
    const QColor normalHighlight = highlight();
    ASSERT_TRUE(editor->openEditor(2, int(Col::Lon)));
    // The whole text is selected on opening, so a single Backspace empties it, and an empty
    // longitude is wrong input.
    press(Qt::Key_Backspace);
    press(Qt::Key_Return);
    // Wrong input at the end of an edit is told through the hint and not by a message box, and the
    // editor stays open with the window's key preview still off.
    EXPECT_EQ(hint, QStringLiteral("Falsche Eingabe"));
    EXPECT_TRUE(editor->isEditing());
    EXPECT_TRUE(txtEd()->isVisible());
    EXPECT_FALSE(keyPreview);
    EXPECT_TRUE(undo.empty());
    EXPECT_FALSE(tripHeader.modified);
    press(Qt::Key_Escape);
    EXPECT_FALSE(editor->isEditing());
    EXPECT_TRUE(keyPreview);
    // Closing also has to clear the hint, or it would stay behind without an editor to explain it.
    EXPECT_TRUE(hint.isEmpty());
    EXPECT_EQ(highlight(), normalHighlight);
    EXPECT_FALSE(tripHeader.modified);
}

TEST_F(CellEditorTest, OutOfRangeRetryReturnsToTheEditorAndCancelCloses)
{
    ASSERT_TRUE(editor->openEditor(1, int(Col::TimeShift)));
    type("14");
    txtEd()->setText(QStringLiteral("14.25"));   // pasted text passes no key filter
    // Two answers for two attempts: Return gets Retry and keeps the editor open, Down then tries
    // to write the same 14.25 and gets Cancel.
    script().pushAll({int(MsgBoxResult::Retry), int(MsgBoxResult::Cancel)});
    press(Qt::Key_Return);
    EXPECT_TRUE(editor->isEditing());
    // After Retry the current cell must still be the edited one, not a neighbour.
    EXPECT_EQ(view->currentIndex(), model->index(0, int(Col::TimeShift)));
    press(Qt::Key_Down);
    EXPECT_FALSE(editor->isEditing());
    EXPECT_TRUE(keyPreview);
    EXPECT_EQ(script().calls().size(), 2u);
    // Six blanks are the stored form of an empty time shift, so the cell is as it was.
    EXPECT_EQ(tripWaypoints[1].timeShift, QStringLiteral("      "));
    EXPECT_TRUE(undo.empty());
    EXPECT_FALSE(tripHeader.modified);
}

TEST_F(CellEditorTest, EscapeAndUnchangedTextWriteNothing)
{
    ASSERT_TRUE(editor->openEditor(3, int(Col::Name)));
    type("Neu");
    press(Qt::Key_Escape);
    EXPECT_EQ(tripWaypoints[3].name, QStringLiteral("3"));
    ASSERT_TRUE(editor->openEditor(3, int(Col::Name)));
    // Up ends the edit as Return and Down do, but the text is still the one the cell opened with,
    // so it closes without a write.
    press(Qt::Key_Up);
    EXPECT_EQ(tripWaypoints[3].name, QStringLiteral("3"));
    EXPECT_TRUE(undo.empty());
    EXPECT_FALSE(tripHeader.modified);
    EXPECT_TRUE(keyPreview);
}

TEST_F(CellEditorTest, NameTakesEveryKeyAndFiguresOnlyNumbers)
{
    ASSERT_TRUE(editor->openEditor(1, int(Col::Name)));
    type("A-1/x.%");
    EXPECT_EQ(txtEd()->text(), QStringLiteral("A-1/x.%"));
    press(Qt::Key_Escape);
    EXPECT_TRUE(script().calls().empty()) << "the name takes letters without a word";
    // Each letter or sign refused with a message (Retry), the second "/"
    // without one.
    ASSERT_TRUE(editor->openEditor(1, int(Col::MeRate)));
    // Four answers for "a", "+", "%" and the apostrophe. The second slash is swallowed silently,
    // and the accepted keys 2, /, 3 and 4 leave "2/34".
    script().pushAll({int(MsgBoxResult::Retry), int(MsgBoxResult::Retry), int(MsgBoxResult::Retry),
                      int(MsgBoxResult::Retry)});
    type("a2/3/4+%'");
    EXPECT_EQ(txtEd()->text(), QStringLiteral("2/34"));
    EXPECT_EQ(script().calls().size(), 4u);
    press(Qt::Key_Escape);
    // Cancel in the message drops the edit: the cell stays as it was.
    const float lon = tripWaypoints[1].lon;
    ASSERT_TRUE(editor->openEditor(1, int(Col::Lon)));
    // Empties the script, so that the next box takes the Cancel queued below.
    script().clear();
    script().push(int(MsgBoxResult::Cancel));
    // "7" is accepted and "q" opens the message. Cancel closes the editor at once, and the "7" is
    // lost as well.
    type("7q");
    EXPECT_FALSE(editor->isEditing());
    EXPECT_FLOAT_EQ(tripWaypoints[1].lon, lon);
}

TEST_F(CellEditorTest, SpaceOpensTheEditorOnDataCellsOnly)
{
    view->setCurrentIndex(model->index(1, int(Col::Speed)));
    EXPECT_TRUE(editor->tableKeyPressed(Qt::Key_Space));
    EXPECT_TRUE(editor->isEditing());
    EXPECT_EQ(editor->editRow(), 2);
    EXPECT_EQ(editor->editColumn(), int(Col::Speed));
    press(Qt::Key_Escape);

    // Column 0 holds the waypoint number, which cannot be edited.
    view->setCurrentIndex(model->index(1, 0));
    editor->tableKeyPressed(Qt::Key_Space);
    EXPECT_FALSE(editor->isEditing());
    // A hidden column offers no place for the editor, so opening must fail although the column
    // itself is editable.
    view->setColumnHidden(int(Col::AeRate), true);
    EXPECT_FALSE(editor->openEditor(1, int(Col::AeRate)));
    EXPECT_FALSE(editor->openEditor(4, int(Col::Name)));   // no such waypoint
    // false tells the caller that the key was not used here.
    EXPECT_FALSE(editor->tableKeyPressed(Qt::Key_A));
}

TEST_F(CellEditorTest, DialogRoadByDoubleClickAndEnter)
{
    int shown = 0;
    // Takes the place of the dialog: it counts its calls, changes the waypoint it is handed and
    // returns true, which accepts the change.
    plugWaypointDialog([&](TripWaypoint& r) {
        ++shown;
        r.name = QStringLiteral("Dialog");
        return true;
    });
    editor->cellDoubleClicked(2, int(Col::Number));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(tripWaypoints[2].name, QStringLiteral("Dialog"));
    EXPECT_EQ(overlayRedraws, 1);
    // The name is stored as "Dialog"; the three leading blanks belong to the display of this
    // waypoint.
    EXPECT_EQ(model->data(model->index(1, int(Col::Name))).toString(), QStringLiteral("   Dialog"));

    view->setCurrentIndex(model->index(0, int(Col::Lon)));
    calcRunning = -1;
    // The key counts as handled even though no dialog comes up while the calculation runs.
    EXPECT_TRUE(editor->tableKeyPressed(Qt::Key_Return));
    EXPECT_EQ(shown, 1);   // not during a route calculation
    calcRunning = 0;
    editor->tableKeyPressed(Qt::Key_Enter);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(tripWaypoints[1].name, QStringLiteral("Dialog"));

    // A double click elsewhere opens the editor.
    editor->cellDoubleClicked(3, int(Col::Speed));
    EXPECT_TRUE(editor->isEditing());
    press(Qt::Key_Escape);
}

TEST_F(CellEditorTest, LeavingTheEditorForAnotherWidgetEndsTheEdit)
{
    ASSERT_TRUE(editor->openEditor(1, int(Col::Speed)));
    type("12");
    view->setFocus(Qt::MouseFocusReason);
    // The change of focus needs a moment in the event loop before the editor can react to it.
    QTest::qWait(20);
    // Some platforms do not hand focus to test windows; the edit could not end this way there, so
    // the test is skipped instead of failing.
    if (txtEd()->hasFocus())
        GTEST_SKIP() << "the platform gives no focus";
    EXPECT_FALSE(editor->isEditing());
    EXPECT_FLOAT_EQ(tripWaypoints[1].speed, 12);
    EXPECT_TRUE(keyPreview);
}

TEST_F(CellEditorTest, EditorLiesOverItsCellAndFollowsAScroll)
{
    const QModelIndex cell = model->index(2, int(Col::TimeShift));
    ASSERT_TRUE(editor->openEditor(3, int(Col::TimeShift)));
    // visualRect counts from the viewport, which lies behind the headers, while the line edit is
    // placed in the table itself, hence the shift. As a lambda it yields the cell's present place
    // after each scroll.
    auto placeOfCell = [&] { return view->visualRect(cell).translated(view->viewport()->pos()); };
    EXPECT_EQ(txtEd()->geometry(), placeOfCell());
    // Column 15 lies far to the right. Going back to the left edge moves the cell if the table had
    // been scrolled to it, and the editor has to move along without ending the edit.
    view->horizontalScrollBar()->setValue(0);
    EXPECT_EQ(txtEd()->geometry(), placeOfCell());
    EXPECT_TRUE(editor->isEditing());
    press(Qt::Key_Escape);
}
