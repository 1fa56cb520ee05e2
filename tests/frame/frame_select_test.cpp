// Marking by kind group and saving the marked stretch through a trip
// manager, and editing the waypoints in hand from the popup: the select
// submenu's states, which trip the marks go to, which window saves, the
// several-waypoint and single edit through the waypoint dialog and their
// undo.
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/not_yet_available.h"
#include "frame/ui/edit_select_commands.h"
#include "frame/ui/trip_manager_windows.h"
#include "frame_fixture.h"
#include "modal_answer.h"
#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmWpEing.h"
#include "fuel_view_fixture.h"
#include "timetable/timetable_windows.h"
#include "testsupport.h"
#include "trip/edit_marked_waypoints.h"
#include "trip/trip_undo.h"
#include "tripmanager/trip_row_dialog.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_manager_hooks.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace crv;
using namespace crvtest;

namespace {

// The tests build their trips in memory, straight into the global headers and waypoint vectors
// that the frame's windows read, so a case needs no trip file. Waypoints count from 1 throughout,
// for the trips as for the marks and the selection.
class FrameSelectTest : public FrameTest {
protected:
    // The insert-from trip lives in globals that outlast the test, so it is emptied here, or a
    // later test in the same process would start with it.
    void TearDown() override
    {
        insertTripHeader = DocumentHeader{};
        insertTripWaypoints.clear();
        FrameTest::TearDown();
    }
    // A trip of the kinds given, waypoints "WP1" .., the marked ones by index.
    static void fill(DocumentHeader& h, std::vector<TripWaypoint>& w, std::initializer_list<int> kinds,
                     std::initializer_list<int> marked = {})
    {
        // Replacing the whole header also drops the file path and the modified mark an earlier
        // case may have left.
        h = DocumentHeader{};
        h.count = int16_t(kinds.size());
        // One slot more than there are kinds, because slot 0 stays unused: three kinds give four
        // elements, with the waypoints at 1 to 3.
        w.assign(kinds.size() + 1, TripWaypoint{});
        int i = 1;
        for (int kind : kinds) {
            w[size_t(i)].name = QStringLiteral("WP%1").arg(i);
            w[size_t(i)].number = int16_t(i);
            w[size_t(i)].kind = int16_t(kind);
            // The position follows from the index, WP2 lying at longitude -2 and latitude 52, so a
            // test can tell an edited coordinate from one left alone.
            w[size_t(i)].lon = float(-i);
            w[size_t(i)].lat = float(50 + i);
            w[size_t(i)].speed = 10;
            ++i;
        }
        // The indexes count from 1 and are not checked, so each must lie between 1 and the number
        // of kinds.
        for (int m : marked)
            w[size_t(m)].selected = true;
    }
    // Replaces the main trip without telling any window. A test with a trip manager already open
    // has to bring it up to date itself.
    static void openTrip(std::initializer_list<int> kinds, std::initializer_list<int> marked = {})
    {
        // Undo entries belong to the trip about to be replaced. Clearing them also lets a case
        // check that its own action added none.
        tripUndo().clear();
        fill(tripHeader, tripWaypoints, kinds, marked);
        selection[1] = 1;
        selectionCount = 1;
    }
    // Returns the marked indexes in ascending order, ready to compare with a literal list. A count
    // of 0 gives an empty list; slot 0 is not looked at.
    static std::vector<int> marks(const std::vector<TripWaypoint>& w, int count)
    {
        std::vector<int> m;
        for (int i = 1; i <= count; ++i)
            if (w[size_t(i)].selected)
                m.push_back(i);
        return m;
    }
    // Reads the item states as they stand and does not refresh them, so the submenu's aboutToShow
    // has to be emitted first.
    static std::vector<int> enabledSelectItems(MDI1& f)
    {
        std::vector<int> on;
        for (int g = 0; g < 7; ++g)
            if (f.action(QStringLiteral("mnuBearbSelectI(%1)").arg(g))->isEnabled())
                on.push_back(g);
        return on;
    }
};

}  // namespace

TEST_F(FrameSelectTest, TheSelectSubmenuOffersTheGroupsTheTripHolds)
{
    MDI1& f = start();
    activate(f, QStringLiteral("main"));
    // One kind can enable two groups: a sea waypoint stands behind 1 and 4, a fairway waypoint
    // behind 1 and 5. That is why the second case expects 1 although the trip has no sea waypoint.
    struct Case {
        const char* name;
        std::initializer_list<int> kinds;
        std::vector<int> enabled;
    } cases[] = {
        {"ports and sea waypoints", {DestinationPoint, SeaWaypoint, DestinationPoint}, {0, 1, 4}},
        {"fairway but no sea waypoint", {DestinationPoint, FairwayWaypoint}, {0, 1, 5}},
        {"warning and dead points, noon", {WarningPoint, DeadPoint, NoonPosition, AuxiliaryWaypoint}, {2, 3, 6}},
        {"an empty trip", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTrip(c.kinds);
        // Stands in for opening the submenu. openTrip has just changed the trip behind the frame's
        // back, so the states are only worth reading after this signal.
        emit f.menu(QStringLiteral("mnuBearbselect"))->aboutToShow();
        EXPECT_EQ(enabledSelectItems(f), c.enabled);
    }
}

TEST_F(FrameSelectTest, AKindGroupIsMarkedAloneInTheTripManager)
{
    MDI1& f = start();
    struct Case {
        const char* name;
        std::initializer_list<int> kinds;
        std::initializer_list<int> marked;
        const char* item;
        std::vector<int> want;
    } cases[] = {
        {"ports: earlier marks go", {DestinationPoint, SeaWaypoint, SeaWaypoint, SeaWaypoint}, {2, 4},
         "mnuBearbSelectI(0)", {1}},
        {"waypoints: sea and fairway, not auxiliary", {SeaWaypoint, AuxiliaryWaypoint, FairwayWaypoint}, {},
         "mnuBearbSelectI(1)", {1, 3}},
        {"warning and dead points together", {WarningPoint, SeaWaypoint, DeadPoint}, {2}, "pkBearbSelectI(3)",
         {1, 3}},
        {"noon positions from the popup", {NoonPosition, SeaWaypoint, NoonPosition}, {}, "pkBearbSelectI(6)", {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left its trip manager open. It has to be gone, or the check that
        // choosing the item opens one would prove nothing.
        if (QWidget* tm = f.childWindow(QStringLiteral("frmTrpM")))
            tm->close();
        QApplication::processEvents();
        openTrip(c.kinds, c.marked);
        activate(f, QStringLiteral("main"));
        ASSERT_FALSE(isFormLoaded(QStringLiteral("frmTrpM")));
        f.runMenuItem(QString::fromLatin1(c.item));
        // Chosen on the map, the trip manager opens and shows the marks.
        EXPECT_TRUE(isFormLoaded(QStringLiteral("frmTrpM")));
        // The list must match exactly, so it also shows that earlier marks are dropped: in the
        // first case 2 and 4 were marked, and choosing the ports leaves 1 alone.
        EXPECT_EQ(marks(tripWaypoints, tripHeader.count), c.want);
    }
}

TEST_F(FrameSelectTest, TheInsertFromTripManagerMarksItsOwnTrip)
{
    MDI1& f = start();
    openTrip({DestinationPoint, DestinationPoint});
    fill(insertTripHeader, insertTripWaypoints, {SeaWaypoint, DestinationPoint, FairwayWaypoint}, {1});
    insertTripHeader.filePath = homeFile(QStringLiteral("OSLO.DAT"));
    ASSERT_TRUE(openTripManager(f, TripGridRole::InsertFromTrip));
    // Marked once the windows have loaded their trips.
    tripWaypoints[2].selected = true;
    insertTripWaypoints[1].selected = true;
    activate(f, QStringLiteral("insertTripManager"));
    ASSERT_EQ(f.activeDocumentName(), QStringLiteral("insertTripManager"));
    emit f.menu(QStringLiteral("mnuBearbselect"))->aboutToShow();
    // These groups can only come from the insert-from trip, with its sea waypoint, port and
    // fairway waypoint. The main trip holds two ports and would offer group 0 alone.
    EXPECT_EQ(enabledSelectItems(f), (std::vector<int>{0, 1, 4, 5}));
    f.runMenuItem(QStringLiteral("mnuBearbSelectI(5)"));
    EXPECT_EQ(marks(insertTripWaypoints, 3), (std::vector<int>{3}));
    EXPECT_EQ(marks(tripWaypoints, 2), (std::vector<int>{2})) << "the main trip's marks stay";
    // A group outside the seven only clears the marks.
    selectWaypointsOfKind(f, 9);
    EXPECT_TRUE(marks(insertTripWaypoints, 3).empty());
}

TEST_F(FrameSelectTest, TheMarkedStretchIsSavedByATripManagerOnly)
{
    MDI1& f = start();
    openTrip({DestinationPoint, SeaWaypoint, DestinationPoint}, {1, 2});
    // Each save that starts opens the properties of the new file (cancelled
    // here): which window was active, what kind of file, how many waypoints.
    struct Save {
        QString window, kind;
        int count;
    };
    std::vector<Save> saves;
    // Arms a watcher for the next properties dialog. It notes the active window and the new file's
    // header while the dialog is still open, then cancels, so no save is carried through.
    const auto watch = [&f, &saves] {
        return answerNextModal<FrmEig>(
            [&f, &saves](FrmEig& d) {
                saves.push_back({f.activeDocumentName(), propertiesHeader.filePath.left(6), propertiesHeader.count});
                QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton);
            },
            1500, false);
    };
    // The watcher is armed before the item runs, because a modal dialog holds up runMenuItem until
    // something answers it.
    const auto run = [&](const char* item) {
        auto answered = watch();
        f.runMenuItem(QString::fromLatin1(item));
        // The wait is longer than the 1500 given to the watcher, so an unused one has run out
        // before the next step and cannot catch that step's dialog.
        if (!*answered)
            QTest::qWait(1600);   // no dialog came
    };

    {
        SCOPED_TRACE("from the map with no trip manager: nothing");
        activate(f, QStringLiteral("main"));
        run("mnuBearbSaveAs");
        EXPECT_TRUE(saves.empty());
    }
    {
        SCOPED_TRACE("from the map with only the insert-from trip manager: it saves as a passage");
        fill(insertTripHeader, insertTripWaypoints, {SeaWaypoint, SeaWaypoint}, {1});
        insertTripHeader.filePath = homeFile(QStringLiteral("OSLO.DAT"));
        ASSERT_TRUE(openTripManager(f, TripGridRole::InsertFromTrip));
        insertTripWaypoints[1].selected = true;   // marked once the window has loaded its trip
        // The main trip manager is open as well by now. It is closed so that only the insert-from
        // one is left to take a save chosen on the map.
        f.childWindow(QStringLiteral("frmTrpM"))->close();
        QApplication::processEvents();
        ASSERT_FALSE(isFormLoaded(QStringLiteral("frmTrpM")));
        activate(f, QStringLiteral("main"));
        run("mnuBearbSavePassage");
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].window, QStringLiteral("insertTripManager"));
        EXPECT_EQ(saves[0].kind, QStringLiteral("/F8/?W"));
        // Only the marked waypoint goes into the new file: one of the trip's two.
        EXPECT_EQ(saves[0].count, 1);
        EXPECT_EQ(f.activeDocumentName(), QStringLiteral("insertTripManager"));
    }
    {
        SCOPED_TRACE("the main trip manager active: trip and port approach");
        f.taskCom(ShowTripManager, 0);
        tripWaypoints[1].selected = tripWaypoints[2].selected = true;   // marked in the loaded window
        activate(f, QStringLiteral("frmTrpM"));
        run("mnuBearbSaveAs");
        // Queued answers are used up in order, so leftovers must go before the three for the port
        // approach are added.
        script().clear();
        script().pushAll({0, 0, 0});   // the approach's port and direction confirmed
        run("mnuBearbSavePort");
        // The list runs on through the blocks: entry 0 is the passage from the block above, 1 and
        // 2 are the trip and the approach saved here.
        ASSERT_EQ(saves.size(), 3u);
        EXPECT_EQ(saves[1].window, QStringLiteral("frmTrpM"));
        EXPECT_EQ(saves[1].kind, resText(1375).left(6)) << "a new trip's proposed name";
        EXPECT_EQ(saves[1].count, 2);
        EXPECT_EQ(saves[2].window, QStringLiteral("frmTrpM"));
        EXPECT_EQ(saves[2].kind, QStringLiteral("/F8/?P"));
        EXPECT_EQ(saves[2].count, 2);
    }
    {
        SCOPED_TRACE("the timetable active: nothing");
        crvtest::installFuelVoyage(crvtest::fuelVoyage(3));
        timetableWindows().show();
        activate(f, QStringLiteral("frmFpM"));
        ASSERT_EQ(f.activeDocumentName(), QStringLiteral("frmFpM"));
        run("mnuBearbSaveAs");
        EXPECT_EQ(saves.size(), 3u);
    }
}

TEST_F(FrameSelectTest, EditingTheWaypointsInHandTogether)
{
    MDI1& f = start();
    // The waypoint dialog as the user sees it: its caption, its header (the
    // waypoints it edits) and its name box.
    struct Shown {
        QString title, header, name;
    };
    std::vector<Shown> shown;
    // Notes what the dialog shows before fill runs, since fill ends by closing it. A hidden header
    // is noted as empty text, which is how a case recognises the single edit. fill is captured by
    // value because the watcher outlives this call.
    const auto answer = [&shown](std::function<void(frmWpEing&)> fill) {
        return answerNextModal<frmWpEing>([&shown, fill](frmWpEing& d) {
            shown.push_back({d.windowTitle(), d.lblT->isVisible() ? d.lblT->text() : QString(), d.txtN->text()});
            fill(d);
        });
    };
    // Real key strokes make the box report an edit by the user, which setText would not do in
    // full: it emits no textEdited. Selecting everything first makes the typed text replace the
    // old value.
    const auto typeIn = [](QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    {
        SCOPED_TRACE("marked rows of the trip manager: several-waypoint mode, one undo entry");
        openTrip({SeaWaypoint, SeaWaypoint, SeaWaypoint, SeaWaypoint, SeaWaypoint});
        f.taskCom(ShowTripManager, 0);
        activate(f, QStringLiteral("frmTrpM"));
        // Marked only after the trip manager has loaded the trip, as in the tests above.
        for (int i : {2, 3, 5})
            tripWaypoints[size_t(i)].selected = true;
        shown.clear();
        auto answered = answer([&](frmWpEing& d) {
            typeIn(d.txtS, QStringLiteral("12"));
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        f.runMenuItem(QStringLiteral("pkTmEig"));
        ASSERT_TRUE(*answered);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, resText(3070));
        EXPECT_TRUE(shown[0].header.contains(QStringLiteral("2, 3, 5"))) << shown[0].header.toStdString();
        // Rows 1 and 4 were not marked and keep their 10; rows 2, 3 and 5 take the 12.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(tripWaypoints[size_t(i)].speed, i == 1 || i == 4 ? 10.f : 12.f) << i;
        EXPECT_TRUE(tripHeader.modified);
        EXPECT_TRUE(f.action(QStringLiteral("mnuBearbRück"))->text().contains(getUndoActionName(1)));
        // A single undo has to bring back all three speeds, which shows that the edit went in as
        // one entry and not one for each waypoint.
        f.runMenuItem(QStringLiteral("mnuBearbRück"));
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(tripWaypoints[size_t(i)].speed, 10.f) << i;
    }
    {
        SCOPED_TRACE("no mark: the current row alone, cancelled");
        openTrip({SeaWaypoint, SeaWaypoint, SeaWaypoint});
        tripHeader.modified = false;
        activate(f, QStringLiteral("frmTrpM"));
        frmTrpM* tm = activeTripManager(f);
        ASSERT_TRUE(tm);
        // The window still stems from the case before, with five rows, while the trip now has
        // three, so tabRefr runs before row 2 is entered.
        tm->tabRefr(false, false);
        int row = 2;
        tm->enterCellChanhge(row);
        shown.clear();
        auto answered = answer([&](frmWpEing& d) {
            // A value is typed before cancelling, so that the unchanged speed of 10 shows it was
            // thrown away.
            typeIn(d.txtS, QStringLiteral("3"));
            QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton);
        });
        f.runMenuItem(QStringLiteral("pkTmEig"));
        ASSERT_TRUE(*answered);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].header.isEmpty()) << "single edit of the current row";
        EXPECT_EQ(shown[0].name, QStringLiteral("WP2"));
        EXPECT_EQ(tripWaypoints[2].speed, 10.f);
        EXPECT_FALSE(tripHeader.modified);
        EXPECT_TRUE(tripUndo().undoStack().isEmpty());
        EXPECT_FALSE(actionCancelled);
    }
    {
        SCOPED_TRACE("on the map: two stacked waypoints in selection order");
        openTrip({SeaWaypoint, SeaWaypoint, SeaWaypoint, SeaWaypoint});
        activate(f, QStringLiteral("main"));
        ASSERT_EQ(f.activeDocumentName(), QStringLiteral("main"));
        // The order 4, 2 is deliberately not ascending: the header must list the waypoints as
        // selected, not by index. No waypoint is marked, so the selection alone decides which ones
        // are edited.
        selection[1] = 4;
        selection[2] = 2;
        selectionCount = 2;
        shown.clear();
        auto answered = answer([&](frmWpEing& d) {
            d.cmbPort->setCurrentIndex(3);   // the list's fairway entry
            typeIn(d.txtB, QStringLiteral("60"));
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        f.runMenuItem(QStringLiteral("pkTmEig"));
        ASSERT_TRUE(*answered);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].header.contains(QStringLiteral("4, 2"))) << shown[0].header.toStdString();
        for (int i : {2, 4}) {
            EXPECT_EQ(tripWaypoints[size_t(i)].kind, FairwayWaypoint) << i;
            EXPECT_EQ(tripWaypoints[size_t(i)].lat, 60.f) << i;
            // Longitude was not typed, so each waypoint keeps its own, -2 and -4, while kind and
            // latitude become the same for both.
            EXPECT_EQ(tripWaypoints[size_t(i)].lon, float(-i)) << i;
        }
        EXPECT_EQ(tripWaypoints[1].kind, SeaWaypoint);
    }
}

TEST_F(FrameSelectTest, SelectAndInsertSubmenuScreenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    MDI1& f = start();
    f.resize(1100, 720);
    openTrip({DestinationPoint, SeaWaypoint, FairwayWaypoint, NoonPosition});
    activate(f, QStringLiteral("main"));
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        // The offset is only a global number; the frame's texts follow it once applyLanguage has
        // run.
        f.applyLanguage();
        const QString lang = offset ? QStringLiteral("en") : QStringLiteral("de");
        QMenu* edit = f.menu(QStringLiteral("mnuBearb"));
        edit->popup(f.mapToGlobal(QPoint(60, 40)));
        QApplication::processEvents();
        // Enabled by hand once the edit menu is open, so that the picture does not depend on the
        // state the frame gave the item.
        f.action(QStringLiteral("mnuBearbWPe"))->setEnabled(true);
        for (const char* name : {"mnuBearbselect", "mnuBearbWPe"}) {
            QMenu* m = f.menu(QString::fromLatin1(name));
            m->popup(f.mapToGlobal(QPoint(320, 160)));
            QApplication::processEvents();
            m->grab().save(QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(QString::fromLatin1(name), lang)));
            m->hide();
        }
        edit->hide();
    }
    // The language offset is global too and would otherwise stay English after this test.
    languageOffset = 0;
    f.applyLanguage();
}
