// Every row of the trip taken away and brought back by undo, as a user does
// it through the X server (the Edit menu with the pointer, or the keys in
// the trip manager): the trip has a current waypoint again, a click on a row
// puts the map's marker on that waypoint, and the commands that insert next
// to the current waypoint insert there.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QMdiSubWindow>
#include <QStyle>

#include <functional>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class UndoEmptiedTripTest : public RealInputTest {
protected:
    frmTrpM* tripManager() const { return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip)); }

    // A trip of `count` waypoints in the Baltic opened, its trip manager
    // shown and its row 2 clicked.
    void startWithTripManager(int count)
    {
        std::vector<TripPoint> points;
        for (int i = 0; i < count; ++i)
            points.push_back({"WP", 20.f - float(i), 55.f + float(i) * 0.5f});
        const QString path = userFile(QStringLiteral("OSTSEE.DAT"));
        writeTrip(path, points);
        startOnScreen(path);
        chooseMenuItem(QStringLiteral("mnuViewTm"));
        ASSERT_TRUE(waitUntil([this] { return tripManager() && tripManager()->isVisible(); }));
        letRun(200);
        clickRow(2);
    }

    // A click on a row's longitude cell (row 1 is waypoint 1).
    void clickRow(int row)
    {
        frmTrpM* tm = tripManager();
        const QRect cell = tm->grid()->visualRect(tm->model()->index(row - 1, int(TripGridColumn::Lon)));
        clickAt(tm->grid()->viewport(), cell.center());
        letRun(200);
    }

    // An insert command of the Edit menu chosen with the pointer from the
    // trip manager, its waypoint dialog answered OK: one waypoint more, at
    // `at`, where waypoint `from` stood.
    void expectInsertion(const char* item, int at, const TripWaypoint& from)
    {
        SCOPED_TRACE(item);
        const int before = tripHeader.count;
        auto title = answerWaypointDialog(true);
        EXPECT_TRUE(chooseNestedItem(QString::fromLatin1(item))) << "offered";
        ASSERT_TRUE(waitUntil([before] { return tripHeader.count == before + 1 && modalTitle().isEmpty(); }, 10000))
            << "the trip has " << tripHeader.count << " waypoints";
        EXPECT_FALSE(title->isEmpty()) << "the waypoint dialog";
        EXPECT_EQ(tripWaypoints[size_t(at)].lon, from.lon);
        EXPECT_EQ(tripWaypoints[size_t(at)].lat, from.lat);
    }
};

// A way of emptying the trip and bringing its rows back.
struct EmptyingWay {
    const char* name;
    std::vector<const char*> items;   // chosen with the pointer
    std::vector<const char*> keys;    // else typed in the trip manager
    bool onTheMap = false;            // the map the active window
};

const std::vector<EmptyingWay>& emptyingWays()
{
    static const std::vector<EmptyingWay> ways = {
        {"TheEditMenu", {"mnuBearbAll", "mnuBearbDel", "mnuBearbRück"}, {}},
        {"TheEditMenuOnTheMap", {"mnuBearbAll", "mnuBearbDel", "mnuBearbRück"}, {}, true},
        {"TheKeysDeleting", {}, {"ctrl+a", "Delete", "ctrl+z"}},
        {"TheKeysCutting", {}, {"ctrl+a", "ctrl+x", "ctrl+z"}},
        {"TheKeysCuttingAndPastingBack", {}, {"ctrl+a", "ctrl+x", "ctrl+v"}},
        {"UndoneDoneAgainAndUndone", {"mnuBearbAll", "mnuBearbDel", "mnuBearbRück", "mnuBearbWieder", "mnuBearbRück"}, {}},
    };
    return ways;
}

// Each way from a program start of its own: the parameter indexes the ways.
class UndoEmptiedTripWays : public UndoEmptiedTripTest, public ::testing::WithParamInterface<int> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Way, UndoEmptiedTripWays, ::testing::Range(0, int(emptyingWays().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(emptyingWays()[size_t(info.param)].name);
                         });

// Alles markieren, Löschen, Rückgängig, and the other ways of emptying the
// trip and bringing its rows back. Before, the trip came back without a
// current waypoint: clicks on its rows put no marker on the map, and the
// insert commands did nothing until a waypoint was clicked on the map.
TEST_P(UndoEmptiedTripWays, RowsBroughtBackHaveACurrentWaypoint)
{
    const EmptyingWay& w = emptyingWays()[size_t(GetParam())];
    ASSERT_NO_FATAL_FAILURE(startWithTripManager(6));
    if (w.onTheMap) {
        QMdiSubWindow* mapWindow = frame->subWindowOf(QStringLiteral("main"));
        ASSERT_TRUE(mapWindow);
        clickAt(mapWindow, titleBarButton(mapWindow, QStyle::SC_TitleBarLabel).center());
        ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("main"); }));
    }
    for (const char* item : w.items) {
        ASSERT_TRUE(chooseNestedItem(QString::fromUtf8(item))) << item << " offered";
        letRun(200);
    }
    for (const char* key : w.keys) {
        pressKey(QString::fromLatin1(key));
        letRun(200);
    }
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == 6; })) << "the rows came back";
    ASSERT_TRUE(modalTitle().isEmpty()) << modalTitle().toStdString();
    EXPECT_EQ(selectionCount, 1) << "a current waypoint";
    EXPECT_TRUE(selection[1] >= 1 && selection[1] <= 6) << selection[1];

    // Rows clicked: the marker on the map follows.
    for (const int row : {3, 5}) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        clickRow(row);
        ASSERT_TRUE(waitUntil([this] { return map().waypointMarker().has_value(); }, 5000)) << "no marker";
        const QPointF at = *map().waypointMarker();
        const QPoint want = waypointPixel(row);
        EXPECT_LE(std::abs(at.x() - want.x()) + std::abs(at.y() - want.y()), 3.0)
            << "the marker at " << at.x() << "," << at.y() << ", the waypoint at " << want.x() << "," << want.y();
        EXPECT_EQ(selectionCount, 1);
        EXPECT_EQ(selection[1], row);
    }
    // Waypoint 5 current: a copy of it after it, then one before the copy.
    const TripWaypoint fifth = tripWaypoints[5];
    expectInsertion("mnuBearbWPeN", 6, fifth);
    expectInsertion("mnuBearbWPeV", 6, fifth);
    EXPECT_EQ(tripHeader.count, 8);
    tripHeader.modified = false;
}

// Every row cut and pasted back, and the paste undone: the trip is empty
// again and has no current waypoint. Einfügen nach and Einfügen vor, chosen
// with the pointer from the Edit menu over the trip manager (a waypoint
// dialog that came would be answered OK), add nothing: the trip manager and
// the map round 0° / 0° look as before. Each used to make a "Neuer
// Wegpunkt" at 0° / 0°.
TEST_F(UndoEmptiedTripTest, InsertingNextToTheCurrentWaypointOfATripEmptiedByUndoAddsNothing)
{
    ASSERT_NO_FATAL_FAILURE(startWithTripManager(4));
    for (const char* key : {"ctrl+a", "ctrl+x", "ctrl+v", "ctrl+z"}) {
        pressKey(QString::fromLatin1(key));
        letRun(200);
    }
    ASSERT_TRUE(waitUntil([] { return tripHeader.count == 0; })) << "the undone paste left the trip empty";
    ASSERT_TRUE(modalTitle().isEmpty()) << modalTitle().toStdString();
    letRun(300);
    QWidget* rows = tripManager()->grid()->viewport();
    const QPoint zero = mapPixel(0.f, 0.f);
    const QRect round(zero - QPoint(20, 20), QSize(41, 41));
    const auto looks = [&] {
        return std::pair{screenShotOf(rows), screenShotOf(&map()).copy(round)};
    };
    const auto before = looks();
    for (const char* item : {"mnuBearbWPeN", "mnuBearbWPeV"}) {
        SCOPED_TRACE(item);
        auto title = answerWaypointDialog(true);
        chooseNestedItem(QString::fromLatin1(item));
        letRun(500);
        EXPECT_TRUE(title->isEmpty()) << "a waypoint dialog came: " << title->toStdString();
        ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
        const auto after = looks();
        EXPECT_TRUE(after.first == before.first) << "the trip manager shows a row";
        EXPECT_TRUE(after.second == before.second) << "the map shows something at 0° / 0°";
        // The dialog's answer, unused, goes before the next command.
        for (QObject* o : qApp->findChildren<QObject*>(QStringLiteral("crvtest-modal-answer")))
            delete o;
    }
    tripHeader.modified = false;
}
