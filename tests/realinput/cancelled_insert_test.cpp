// A waypoint inserted next to the current one and then given up, every way
// a user gives it up: Abbrechen in its waypoint dialog, the right button or
// Esc while it follows the pointer, from the Edit menu over the map, from
// the map's insert mode and from the trip manager. The trip comes back as
// the user left it: the same waypoints, the same marks, the same current
// waypoint, unchanged, and the map shows the same picture.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QMdiSubWindow>
#include <QStyle>

#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// Six waypoints across the Atlantic, ports at 1, 4 and 6.
const std::vector<TripPoint> crossing = {
    {"Hafen West", 35.0f, 45.0f, DestinationPoint}, {"WP 2", 33.0f, 45.5f},
    {"WP 3", 31.0f, 45.0f},                         {"Hafen Mitte", 29.0f, 44.5f, DestinationPoint},
    {"WP 5", 27.0f, 45.0f},                         {"Hafen Ost", 25.0f, 45.0f, DestinationPoint},
};

// What the user sees of the trip: its rows by name and place, their marks,
// the current waypoint and whether the trip counts as changed.
struct TripLook {
    std::vector<std::string> rows;
    std::vector<bool> marks;
    int current = 0;
    bool modified = false;
    bool operator==(const TripLook&) const = default;
};

TripLook tripLook()
{
    TripLook t;
    for (int i = 1; i <= tripHeader.count; ++i) {
        const TripWaypoint& w = tripWaypoints[size_t(i)];
        t.rows.push_back(w.name.toStdString() + " " + std::to_string(w.lon) + " " + std::to_string(w.lat));
        t.marks.push_back(w.selected);
    }
    t.current = selection[1];
    t.modified = tripHeader.modified;
    return t;
}

std::string describe(const TripLook& t)
{
    std::string s = "current " + std::to_string(t.current) + (t.modified ? ", modified" : "") + "; marked:";
    for (size_t i = 0; i < t.marks.size(); ++i)
        if (t.marks[i])
            s += " " + std::to_string(i + 1);
    s += "; " + std::to_string(t.rows.size()) + " rows";
    return s;
}

class CancelledInsertTest : public RealInputTest {
protected:
    frmTrpM* tripManager() const { return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip)); }

    // The program on the crossing, the map at a scale where a click finds
    // one waypoint. With the trip manager: the ports marked through the
    // Edit menu, which opens it (marks live while it is open; closing it
    // clears them). Waypoint 3 made current by a click on the map, which
    // leaves the map in front.
    void startOnCrossing(bool withTripManager)
    {
        const QString path = userFile(QStringLiteral("KREUZUNG.DAT"));
        writeTrip(path, crossing);
        startOnScreen(path);
        mapView.scale = 5000;
        map().getZentrus(30.0f, 45.0f);
        letRun(200);
        if (withTripManager) {
            ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbSelectI(0)"))) << "Markieren > Häfen offered";
            ASSERT_TRUE(waitUntil([] {
                return tripHeader.count == 6 && tripWaypoints[1].selected && tripWaypoints[4].selected &&
                       tripWaypoints[6].selected && !tripWaypoints[3].selected;
            })) << "the ports marked";
            ASSERT_TRUE(waitUntil([this] { return tripManager() && tripManager()->isVisible(); }));
        }
        clickAt(&map(), waypointPixel(3));
        ASSERT_TRUE(waitUntil([] { return selectionCount == 1 && selection[1] == 3; })) << "waypoint 3 current";
        ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("main"); }));
        if (withTripManager) {
            ASSERT_TRUE(tripWaypoints[4].selected) << "a click on the map leaves the marks";
            ASSERT_TRUE(waitUntil([this] { return tripManager()->currentRow() == 3; }));
        }
    }

    // The map around the trip as the user sees it, the pointer off the
    // program's windows (the tool windows over the map's corners tell what
    // the pointer was over).
    QImage mapPicture()
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("1550"), QStringLiteral("980")});
        letRun(200);
        QRect trip;
        for (int i = 1; i <= tripHeader.count; ++i)
            trip |= QRect(waypointPixel(i), QSize(1, 1));
        return screenShotOf(&map()).copy(trip.adjusted(-80, -60, 80, 60).intersected(map().rect()));
    }
};

}  // namespace

// From the map, with no trip manager open and with one open beside it:
// the Edit menu's insertions before and after the current waypoint and the
// insert mode's, each given up in the waypoint dialog, by the right button
// or by Esc. Before, every mark was cleared and, inserting before, the
// waypoint before the current one became current.
TEST_F(CancelledInsertTest, AWaypointGivenUpOnTheMapLeavesTheTripAsItWas)
{
    enum class Start { EditBefore, EditAfter, InsertMode };
    enum class End { DialogCancel, RightButton, Escape };
    const struct Case {
        const char* name;
        bool tripManager;
        Start start;
        End end;
    } cases[] = {
        {"before, Abbrechen in the dialog", false, Start::EditBefore, End::DialogCancel},
        {"before, the right button", false, Start::EditBefore, End::RightButton},
        {"before, Esc", false, Start::EditBefore, End::Escape},
        {"after, Esc", false, Start::EditAfter, End::Escape},
        {"insert mode, Abbrechen in the dialog", false, Start::InsertMode, End::DialogCancel},
        {"trip manager open: before, Abbrechen in the dialog", true, Start::EditBefore, End::DialogCancel},
        {"trip manager open: after, Abbrechen in the dialog", true, Start::EditAfter, End::DialogCancel},
        {"trip manager open: before, the right button", true, Start::EditBefore, End::RightButton},
        {"trip manager open: insert mode, Esc", true, Start::InsertMode, End::Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startOnCrossing(c.tripManager));
        const TripLook found = tripLook();
        const QImage seen = mapPicture();

        const QPoint sea = mapPixel(30.0f, 47.0f), drop = mapPixel(28.5f, 47.5f);
        if (c.start == Start::InsertMode) {
            clickToolbar(53);
            clickAt(&map(), sea);
        } else {
            ASSERT_TRUE(chooseNestedItem(QString::fromLatin1(c.start == Start::EditBefore ? "mnuBearbWPeV" : "mnuBearbWPeN")));
            pointerTo(&map(), sea);
        }
        ASSERT_TRUE(waitUntil([] { return tripHeader.count == 7 && wpDragActive != 0; })) << "a copy follows the pointer";
        pointerAlong(&map(), sea, drop, 3);
        if (c.end == End::DialogCancel) {
            auto title = answerWaypointDialog(false);
            clickAt(&map(), drop);
            ASSERT_TRUE(waitUntil([&] { return !title->isEmpty() && modalTitle().isEmpty(); })) << "the dialog answered";
        } else if (c.end == End::RightButton) {
            clickAt(&map(), drop, 3);
        } else {
            pressKey(QStringLiteral("Escape"));
        }
        ASSERT_TRUE(waitUntil([] { return tripHeader.count == 6 && wpDragActive == 0; })) << "the copy went";
        const TripLook after = tripLook();
        EXPECT_EQ(after, found) << "found: " << describe(found) << "\nafter: " << describe(after);
        if (c.tripManager) {
            EXPECT_TRUE(waitUntil([this] { return tripManager()->currentRow() == 3; }, 10000))
                << "the trip manager's current row " << tripManager()->currentRow();
        }
        QImage now;
        EXPECT_TRUE(waitUntil([&] { return (now = mapPicture()) == seen; }, 10000)) << "the map shows what it showed";
        if (c.start == Start::InsertMode)
            clickToolbar(53);
        tripHeader.modified = false;
        delete frame.data();
        letRun(50);
    }
}

// From the trip manager in front, where the copy is placed where it
// stands and its dialog opens at once: Abbrechen leaves the marks, the
// current waypoint and the trip manager's current row.
TEST_F(CancelledInsertTest, AWaypointGivenUpFromTheTripManagerLeavesTheTripAsItWas)
{
    for (const char* item : {"mnuBearbWPeV", "mnuBearbWPeN"}) {
        SCOPED_TRACE(item);
        ASSERT_NO_FATAL_FAILURE(startOnCrossing(true));
        frmTrpM* tm = tripManager();
        QMdiSubWindow* sw = frame->subWindowOf(frmTrpM::windowName(TripGridRole::MainTrip));
        ASSERT_TRUE(tm && sw);
        clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarLabel).center());
        ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("frmTrpM"); }));
        ASSERT_TRUE(waitUntil([tm] { return tm->currentRow() == 3; })) << "row 3 current";
        const TripLook found = tripLook();
        auto title = answerWaypointDialog(false);
        ASSERT_TRUE(chooseNestedItem(QString::fromLatin1(item)));
        ASSERT_TRUE(waitUntil([&] { return !title->isEmpty() && modalTitle().isEmpty() && wpDragActive == 0; }))
            << "the dialog answered";
        ASSERT_TRUE(waitUntil([] { return tripHeader.count == 6; })) << "the copy went";
        const TripLook after = tripLook();
        EXPECT_EQ(after, found) << "found: " << describe(found) << "\nafter: " << describe(after);
        EXPECT_TRUE(waitUntil([tm] { return tm->currentRow() == 3; }, 10000))
            << "the trip manager's current row " << tm->currentRow();
        tripHeader.modified = false;
        delete frame.data();
        letRun(50);
    }
}
