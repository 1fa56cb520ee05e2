// The undo and redo items of the main window: their states and captions
// follow the trip's history, and the menu, the toolbar and the dispatcher
// reach the undo commands.
#include "core/menu_icons.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame_fixture.h"
#include "trip/trip_undo.h"

#include <QAction>
#include <QDir>
#include <QMenu>

using namespace crv;
using namespace crvtest;

// Runs the undo history through a whole main window: edits are recorded with recordTripEdit, taken
// back and repeated, and the items' states and captions are read back. Trip, selection,
// languageOffset and history are program-wide state, so the tests set up what they need after
// start(). Waypoints count from 1 with slot 0 unused, hence vectors one longer than
// tripHeader.count.
TEST_F(FrameTest, UndoItemsFollowTheTripHistory)
{
    MDI1& f = start();
    tripUndo().clear();
    tripHeader.count = 3;
    tripWaypoints.assign(4, TripWaypoint{});
    for (int i = 1; i <= 3; ++i) {
        tripWaypoints[size_t(i)].name = QStringLiteral("WP%1").arg(i);
        tripWaypoints[size_t(i)].number = int16_t(i);
    }
    QAction* undo = f.action(QStringLiteral("mnuBearbRück"));
    QAction* redo = f.action(QStringLiteral("mnuBearbWieder"));
    // Button 26 must mirror the undo item and button 27 the redo item, so a refresh that reaches
    // only the menu or only the toolbar fails here.
    auto expectState = [&](bool undoOn, const char* undoText, bool redoOn, const char* redoText) {
        EXPECT_EQ(undo->isEnabled(), undoOn);
        EXPECT_EQ(f.toolbarButton(26)->isEnabled(), undoOn);
        EXPECT_EQ(undo->text(), QString::fromUtf8(undoText));
        EXPECT_EQ(f.toolbarButton(26)->toolTip(), QString::fromUtf8(undoText));
        EXPECT_EQ(redo->isEnabled(), redoOn);
        EXPECT_EQ(f.toolbarButton(27)->isEnabled(), redoOn);
        EXPECT_EQ(redo->text(), QString::fromUtf8(redoText));
        // The items keep their pictures under the new captions.
        EXPECT_TRUE(menuIcon(undo->text()).has_value());
        EXPECT_TRUE(menuIcon(redo->text()).has_value());
    };
    f.tlbC();
    expectState(false, "Rückgängig: nicht möglich", false, "Wiederholen: nicht möglich");

    // A cut of waypoint 2, recorded as the editing commands record it.
    recordTripEdit(UndoAction::Cut, std::vector<int>{2});
    // Recording comes before the erase, while waypoint 2 is still there for undo to bring back.
    // WP3 moves down into slot 2, and the count, kept apart from the vector, has to be lowered by
    // hand.
    tripWaypoints.erase(tripWaypoints.begin() + 2);
    tripHeader.count = 2;
    expectState(true, "Rückgängig: Trip Ausschneiden (1 Aktion)", false, "Wiederholen: nicht möglich");

    f.taskCom(UndoEdit, 0);
    EXPECT_EQ(tripHeader.count, 3);
    EXPECT_EQ(tripWaypoints[2].name, QStringLiteral("WP2"));
    expectState(false, "Rückgängig: nicht möglich", true, "Wiederholen: Trip Ausschneiden (1 Aktion)");

    f.runMenuItem(QStringLiteral("mnuBearbWieder"));
    EXPECT_EQ(tripHeader.count, 2);
    f.toolbarButton(26)->trigger();
    EXPECT_EQ(tripHeader.count, 3);

    // The dispatcher's trimming and the reset of a new trip.
    recordTripEdit(UndoAction::Paste, std::vector<int>{1, 2, 3});
    selection[0] = 1;
    selectionCount = 0;
    f.taskCom(TrimLastUndo, 0);
    EXPECT_EQ(tripUndo().undoStack().top().lines.size(), 2u);
    f.commands.run(Command::ResetTripUndo);
    expectState(false, "Rückgängig: nicht möglich", false, "Wiederholen: nicht möglich");

    languageOffset = 3000;
    f.taskCom(ApplyLanguage, 0);
    expectState(false, "Undo: not possible", false, "Redo: not possible");
    languageOffset = 0;
}

TEST_F(FrameTest, ResetOfTripResultsFromMenuAndDispatcher)
{
    MDI1& f = start();
    // The setup sits inside the loop because the first reset wipes the results that the second has
    // to find.
    for (const bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu);
        tripHeader.count = 2;
        tripWaypoints.assign(3, TripWaypoint{});
        // With forward at -1 waypoint 1 keeps its stock of 100, while waypoint 2 loses its 80 and
        // its distance of 12.
        tripWaypoints[1].fuelStock = 100;
        tripWaypoints[2].fuelStock = 80;
        tripWaypoints[2].cumDist = 12;
        calcSettings.forward = -1;
        // Both are switched on first, or the checks that the reset turns them off could pass
        // without it.
        f.action(QStringLiteral("pknewFinish"))->setVisible(true);
        f.toolbarButton(53)->setChecked(true);
        if (byMenu)
            f.runMenuItem(QStringLiteral("mnuKartNeu"));
        else
            f.taskCom(ResetTripResults, 0);
        EXPECT_EQ(tripWaypoints[1].fuelStock, 100);
        EXPECT_EQ(tripWaypoints[2].fuelStock, 0);
        EXPECT_EQ(tripWaypoints[2].cumDist, 0);
        EXPECT_FALSE(f.action(QStringLiteral("pknewFinish"))->isVisible());
        EXPECT_FALSE(f.toolbarButton(53)->isChecked());
    }
}

// The edit menu with undo and redo texts, in both languages, for looking at.
// Runs only when CRV_SHOT_DIR names a folder to write them to.
TEST_F(FrameTest, UndoMenuScreenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    MDI1& f = start();
    f.resize(1100, 720);
    tripUndo().clear();
    tripHeader.count = 3;
    tripWaypoints.assign(4, TripWaypoint{});
    recordTripEdit(UndoAction::Change, std::vector<int>{1});
    recordTripEdit(UndoAction::Cut, std::vector<int>{2});
    recordTripEdit(UndoAction::Paste, std::vector<int>{3});
    // One undo after three records leaves Change and Cut to undo and Paste to redo, so both items
    // have an action to name.
    f.taskCom(UndoEdit, 0);
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        f.taskCom(ApplyLanguage, 0);
        QMenu* m = f.menu(QStringLiteral("mnuBearb"));
        // popup() returns at once, where exec() would wait for the user, so the menu can be
        // grabbed while open.
        m->popup(QPoint(0, 0));
        m->adjustSize();
        m->grab().save(QDir(dir).filePath(QStringLiteral("undo_menu_%1.png").arg(offset ? "en" : "de")));
        m->hide();
        f.grab().save(QDir(dir).filePath(QStringLiteral("undo_frame_%1.png").arg(offset ? "en" : "de")));
    }
    languageOffset = 0;
    tripUndo().clear();
}
