// The insert-waypoint commands as the user reaches them: toolbar buttons 50
// to 53, the edit menu and the frame's tasks; insert-after with the trip
// manager active places the copy at once through the map's click; the map
// insert mode; points between two waypoints while their dialog is missing;
// a run of insertions from the edit menu.
#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "frame/frame_task.h"
#include "frame/not_yet_available.h"
#include "frame_fixture.h"
#include "modal_answer.h"
#include "dialogs/ui/frmMwpE.h"
#include "dialogs/ui/frmWpEing.h"
#include "core/vb_numbers.h"
#include "map/ui/map_window.h"
#include "testsupport.h"
#include "trip/trip_undo.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <tuple>

using namespace crv;
using namespace crvtest;

namespace {

class FrameInsertTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        std::vector<QString> entries(42);
        entries[size_t(DefTxtEntry::WaypointName)] = QStringLiteral("WP");
        writeDefTxtFile(defTxtPath(), entries);
    }
    void TearDown() override
    {
        wpDragActive = 0;
        wpDragIndex = 0;
        mapInsertMode = false;
        mapInsertDialog = MapInsertDialog::Show;
        FrameTest::TearDown();
    }
    // A trip of n waypoints "A", "B", ..., the second one current.
    static void openTrip(int n)
    {
        tripUndo().clear();
        tripHeader = DocumentHeader{};
        tripHeader.count = int16_t(n);
        tripWaypoints.assign(size_t(n) + 1, TripWaypoint{});
        for (int i = 1; i <= n; ++i) {
            TripWaypoint& w = tripWaypoints[size_t(i)];
            w.name = QString(QChar(u'A' + i - 1));
            w.number = int16_t(i);
            w.lon = float(-10 - i);
            w.lat = float(54 + i);
            w.kind = DestinationPoint;
        }
        selection[1] = 2;
        selectionCount = 1;
        wpClipboard.clear();
        wpClipboardUBound = -1;
        wpDragActive = 0;
        wpDragIndex = 0;
    }
    static QString names()
    {
        QStringList s;
        for (int i = 1; i <= tripHeader.count; ++i)
            s << tripWaypoints[size_t(i)].name;
        return s.join(u',');
    }
};

}  // namespace

TEST_F(FrameInsertTest, ButtonsMenuAndTasksReachTheInsertCommands)
{
    MDI1& f = start();
    activate(f, QStringLiteral("main"));
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* want;
    } cases[] = {
        {"button 50: after", [&] { f.toolbarButton(50)->trigger(); }, "A,B,WP,C"},
        {"button 50 with 46 down: before",
         [&] {
             QAction* b46 = f.toolbarButton(46);
             b46->setCheckable(true);
             b46->setChecked(true);
             f.toolbarButton(50)->trigger();
             b46->setChecked(false);
             b46->setCheckable(false);
         },
         "A,WP,B,C"},
        {"menu: after", [&] { f.runMenuItem(QStringLiteral("mnuBearbWPeN")); }, "A,B,WP,C"},
        {"menu: before", [&] { f.runMenuItem(QStringLiteral("mnuBearbWPeV")); }, "A,WP,B,C"},
        {"popup: after", [&] { f.runMenuItem(QStringLiteral("pkWPeN")); }, "A,B,WP,C"},
        {"task 30: after", [&] { f.taskCom(InsertWaypointAfter, 0); }, "A,B,WP,C"},
        {"task 32: before", [&] { f.taskCom(InsertWaypointBefore, 0); }, "A,WP,B,C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTrip(3);
        f.tlbC();  // as after opening a trip
        c.run();
        EXPECT_EQ(names(), QString::fromLatin1(c.want));
        // On the map the copy follows the pointer until the next click.
        EXPECT_NE(wpDragActive, 0);
        EXPECT_EQ(tripWaypoints[size_t(wpDragIndex)].name, QStringLiteral("WP"));
        EXPECT_EQ(selection[1], wpDragIndex);
    }

    // Button 51 and task 31: the database window comes up.
    for (const auto& run : {std::function<void()>([&] { f.toolbarButton(51)->trigger(); }),
                            std::function<void()>([&] { f.taskCom(InsertWaypointFromDatabase, 0); })}) {
        if (f.action(QStringLiteral("mnuViewDB"))->isChecked())
            f.taskCom(ToggleDatabase, 0);
        ASSERT_FALSE(f.subWindowOf(QStringLiteral("frmDB"))->isVisible());
        run();
        EXPECT_TRUE(f.action(QStringLiteral("mnuViewDB"))->isChecked());
        EXPECT_TRUE(f.subWindowOf(QStringLiteral("frmDB"))->isVisible());
    }

    // Button 52: the dialog of points between two waypoints.
    openTrip(3);
    auto shown = answerNextModal<frmMwpE>([](frmMwpE& d) { QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton); });
    f.toolbarButton(52)->setEnabled(true);
    f.toolbarButton(52)->trigger();
    EXPECT_TRUE(*shown);
    EXPECT_EQ(tripHeader.count, 3);

    // Button 53: the map insert mode, on and off; switching it on shows the
    // waypoint dialog of map inserts again.
    mapInsertDialog = MapInsertDialog::Skip;
    f.toolbarButton(53)->trigger();
    EXPECT_TRUE(f.toolbarButton(53)->isChecked());
    EXPECT_TRUE(mapInsertMode);
    EXPECT_EQ(mapInsertDialog, MapInsertDialog::Show);
    EXPECT_TRUE(f.action(QStringLiteral("pknewFinish"))->isVisible());
    f.toolbarButton(53)->trigger();
    EXPECT_FALSE(f.toolbarButton(53)->isChecked());
    EXPECT_FALSE(mapInsertMode);
    EXPECT_FALSE(f.action(QStringLiteral("pknewFinish"))->isVisible());
    f.runMenuItem(QStringLiteral("mnuBearbWPeMM"));
    EXPECT_TRUE(f.toolbarButton(53)->isChecked());
    f.runMenuItem(QStringLiteral("pknewFinish"));
    EXPECT_FALSE(f.toolbarButton(53)->isChecked());
}

TEST_F(FrameInsertTest, InTheTripManagerTheCopyIsPlacedAtOnce)
{
    MDI1& f = start();
    main* map = f.mapWindow();
    ASSERT_TRUE(map);
    struct Case {
        const char* name;
        MapInsertDialog dialog;
        bool cancel;
        const char* want;
        int dialogs;
    } cases[] = {
        {"dialog confirmed", MapInsertDialog::Show, false, "A,B,Hafen,C", 1},
        {"dialog cancelled: the copy goes again", MapInsertDialog::Show, true, "A,B,C", 1},
        {"dialog skipped", MapInsertDialog::Skip, false, "A,B,WP,C", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openTrip(3);
        f.taskCom(ShowTripManager, 0);
        activate(f, QStringLiteral("frmTrpM"));
        ASSERT_EQ(f.activeDocumentName(), QStringLiteral("frmTrpM"));
        mapInsertDialog = c.dialog;
        QString shownLon;
        auto answered = answerNextModal<frmWpEing>(
            [&](frmWpEing& d) {
                shownLon = d.txtL->text();
                if (c.cancel) {
                    QTest::mouseClick(d.cmdAbbrechen, Qt::LeftButton);
                } else {
                    d.txtN->setFocus();
                    d.txtN->selectAll();
                    QTest::keyClicks(d.txtN, QStringLiteral("Hafen"));
                    QTest::mouseClick(d.cmdOk, Qt::LeftButton);
                }
            },
            c.dialogs ? 10000 : 300, c.dialogs > 0);
        f.runMenuItem(QStringLiteral("mnuBearbWPeN"));
        if (!c.dialogs)
            QTest::qWait(400);
        EXPECT_EQ(names(), QString::fromLatin1(c.want));
        EXPECT_EQ(*answered, c.dialogs == 1);
        EXPECT_EQ(wpDragActive, 0) << "the placing has ended";
        if (c.dialogs) {
            EXPECT_EQ(shownLon, singleToLocaleText(tripWaypoints[2].lon)) << "at the current waypoint's position";
        }
        // A kept copy is one undo entry that takes it out again.
        EXPECT_EQ(tripUndo().undoStack().isEmpty(), c.cancel);
        if (!c.cancel) {
            f.runMenuItem(QStringLiteral("mnuBearbRück"));
            EXPECT_EQ(names(), QStringLiteral("A,B,C"));
        }
        actionCancelled = false;
        // The next case's trip comes with a trip manager of its own.
        f.subWindowOf(QStringLiteral("frmTrpM"))->close();
        QApplication::processEvents();
    }
}

TEST_F(FrameInsertTest, TheWaypointLimitChangesNothing)
{
    MDI1& f = start();
    activate(f, QStringLiteral("main"));
    {
        SCOPED_TRACE("a full trip");
        openTrip(maxTripWaypoints);
        wpClipboard.assign(3, TripWaypoint{});
        wpClipboard[2].name = QStringLiteral("kept");
        wpClipboardUBound = 2;
        script().clear();
        f.runMenuItem(QStringLiteral("mnuBearbWPeN"));
        EXPECT_EQ(tripHeader.count, maxTripWaypoints);
        EXPECT_EQ(wpDragActive, 0);
        EXPECT_EQ(wpDragIndex, 0);
        ASSERT_EQ(script().calls().size(), 1u) << "the limit message";
        EXPECT_EQ(wpClipboardUBound, 2);
        ASSERT_EQ(wpClipboard.size(), 3u);
        EXPECT_EQ(wpClipboard[2].name, QStringLiteral("kept"));
    }
}

TEST_F(FrameInsertTest, TwoClicksInInsertModeInsertAWaypointUndoneAsOne)
{
    MDI1& f = start();
    f.resize(1100, 720);
    main* map = f.mapWindow();
    ASSERT_TRUE(map);
    activate(f, QStringLiteral("main"));
    openTrip(2);
    f.kartN(false, false);
    f.tlbC();
    auto answered = answerNextModal<frmWpEing>([](frmWpEing& d) {
        d.txtN->setFocus();
        d.txtN->selectAll();
        QTest::keyClicks(d.txtN, QStringLiteral("Reede"));
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
    });
    auto send = [map](QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, pos, map->mapToGlobal(pos), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &e);
    };
    auto click = [&](QPointF pos) {
        send(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    };
    f.toolbarButton(53)->trigger();
    ASSERT_TRUE(mapInsertMode);
    const QPointF first(map->width() * 0.3, map->height() * 0.3), drop(map->width() * 0.6, map->height() * 0.7);
    click(first);
    ASSERT_EQ(tripHeader.count, 3) << "the first click inserts the copy";
    EXPECT_EQ(wpDragIndex, 3);
    EXPECT_NE(wpDragActive, 0);
    // The position under the pointer when it drops (the view may move
    // afterwards, when the frame settles).
    const GeoPoint at = map->screenToGeo(float(drop.x()), float(drop.y()));
    click(drop);
    EXPECT_EQ(wpDragActive, 0);
    EXPECT_TRUE(*answered);
    EXPECT_EQ(names(), QStringLiteral("A,B,Reede"));
    EXPECT_NEAR(tripWaypoints[3].lon, at.lon, 0.5);
    EXPECT_NEAR(tripWaypoints[3].lat, at.lat, 0.5);
    // One undo entry takes the new waypoint out again.
    f.runMenuItem(QStringLiteral("mnuBearbRück"));
    EXPECT_EQ(names(), QStringLiteral("A,B"));
    EXPECT_TRUE(tripUndo().undoStack().isEmpty());
}

// A run of insertions after the current waypoint from the edit menu comes
// out in the order made, each new waypoint the current one; in the trip
// manager the rows stay where they are under the pointer while the new row
// is in view, and the grid moves by a row only to keep it in view.
TEST_F(FrameInsertTest, ARunOfInsertionsFromTheEditMenuComesOutInOrder)
{
    MDI1& f = start();
    openTrip(40);
    f.taskCom(ShowTripManager, 0);
    activate(f, QStringLiteral("frmTrpM"));
    auto* tm = qobject_cast<frmTrpM*>(f.childWindow(QStringLiteral("frmTrpM")));
    ASSERT_NE(tm, nullptr);
    f.subWindowOf(QStringLiteral("frmTrpM"))->resize(500, 400);
    QApplication::processEvents();
    TripGridView* grid = tm->grid();
    const int shown = grid->viewport()->height() / grid->rowHeight(0);
    ASSERT_GE(shown, 6) << "the grid shows too few rows for this test";
    // Row 20 made current by a click, the view scrolled so that a few rows
    // are left below it.
    grid->scrollTo(tm->model()->index(19, 2), QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(tm->model()->index(19, 2)).center());
    ASSERT_EQ(tm->currentRow(), 20);
    ASSERT_EQ(selection[1], 20);
    // The last row shown whole.
    int lastShown = 20;
    while (grid->viewport()->rect().contains(grid->visualRect(tm->model()->index(lastShown, 2))))
        ++lastShown;
    QStringList want = names().split(u',');
    for (int k = 1; k <= lastShown - 20 + 2; ++k) {
        SCOPED_TRACE(k);
        const QString name = QStringLiteral("N%1").arg(k);
        auto answered = answerNextModal<frmWpEing>([&](frmWpEing& d) {
            d.txtN->setFocus();
            d.txtN->selectAll();
            QTest::keyClicks(d.txtN, name);
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        const int top = grid->rowAt(0);
        f.runMenuItem(QStringLiteral("mnuBearbWPeN"));
        QApplication::processEvents();
        ASSERT_TRUE(*answered);
        want.insert(20 + k - 1, name);
        EXPECT_EQ(names(), want.join(u','));
        EXPECT_EQ(tm->currentRow(), 20 + k);
        EXPECT_EQ(tm->markerRow(), 20 + k) << "the red number";
        EXPECT_EQ(selection[1], 20 + k);
        // The new row is in view; the rows moved only if it would not have been.
        const QRect row = grid->visualRect(tm->model()->index(20 + k - 1, 2));
        EXPECT_TRUE(grid->viewport()->rect().contains(row)) << "the current row is out of view";
        EXPECT_EQ(grid->rowAt(0), 20 + k <= lastShown ? top : top + 1);
    }

    // With the map active (no trip manager in front) the run is in order too.
    f.subWindowOf(QStringLiteral("frmTrpM"))->close();
    QApplication::processEvents();
    openTrip(3);
    activate(f, QStringLiteral("main"));
    main* map = f.mapWindow();
    ASSERT_NE(map, nullptr);
    f.kartN(false, false);
    f.tlbC();
    const auto click = [map](QPointF pos) {
        for (auto [type, button, held] : {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::NoButton},
                                          std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton},
                                          std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton}}) {
            QMouseEvent e(type, pos, map->mapToGlobal(pos), button, held, Qt::NoModifier);
            QCoreApplication::sendEvent(map, &e);
        }
    };
    int k = 0;
    for (const char* name : {"X", "Y", "Z"}) {
        SCOPED_TRACE(name);
        auto answered = answerNextModal<frmWpEing>([&](frmWpEing& d) {
            d.txtN->setFocus();
            d.txtN->selectAll();
            QTest::keyClicks(d.txtN, QString::fromLatin1(name));
            QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        });
        f.runMenuItem(QStringLiteral("mnuBearbWPeN"));
        ++k;
        click(QPointF(map->width() * (0.2 + 0.15 * k), map->height() * 0.5));
        QApplication::processEvents();
        ASSERT_TRUE(*answered);
        EXPECT_EQ(selection[1], 2 + k);
    }
    EXPECT_EQ(names(), QStringLiteral("A,B,X,Y,Z,C"));
}
