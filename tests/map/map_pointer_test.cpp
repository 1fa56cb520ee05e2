// The pointer on the map window, driven by mouse events as the toolkit
// sends them: the order press, release, click and double click, the guard,
// the popup, the object under the pointer with its tooltip, status texts and
// pointer image, selecting waypoints by click, inserting them by two clicks
// (or one over a place) and dragging the current waypoint.
#include "map/map_projection.h"
#include "map/ui/map_pointer_images.h"
#include "map/ui/map_window.h"
#include "map_fixture.h"
#include "map_pointer_fixture.h"

#include "core/def_txt.h"
#include "core/geo/great_circle.h"
#include "core/file_command_state.h"
#include "core/program_folder.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace crv;

namespace {

using crvtest::setTrip;
using crvtest::waypointAt;

// Sends mouse events to a loaded map window and checks what they leave behind in the globals it
// shares with the rest of the program (trip, selection, drag and measuring state) and in what the
// hooks recorded. A click passes through move, press and release: the move finds the object under
// the pointer, and the click then selects it or, in insert mode, inserts a waypoint. An inserted
// waypoint follows the pointer until a second click drops it, while a dragged one is dropped by
// the release. The derived fixtures put objects on the map or switch insert mode on before their
// tests run.
class MapPointerTest : public crvtest::MapPointerFixture {};

// ---- order of events, guard, popup ----

TEST_F(MapPointerTest, ARightClickOpensThePopupAndItsClickIsSwallowed)
{
    setTrip({waypointAt(-10, 5, QStringLiteral("A"))});
    click(at(30, 30), Qt::RightButton);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(popups[0]);
    // The click after the release cleared the flag; nothing was selected.
    EXPECT_FALSE(w.swallowingNextClick());
    EXPECT_EQ(selectionCount, 0);
    EXPECT_FALSE(w.eventGuard());

    // The pointer last off the map (the world is 600 x 300 pixels at this
    // scale): the popup's position items are off.
    mapView.scale = 300;
    // The pointer is placed directly, and press and release are sent without the move that click()
    // would put first.
    w.setPointer(800, 400);
    send(QEvent::MouseButtonPress, QPointF(800, 400), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, QPointF(800, 400), Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_FALSE(popups[1]);
}

TEST_F(MapPointerTest, RightPressCancelsMeasuringAndTheNextClickActsAgain)
{
    setTrip({waypointAt(-10, 5, QStringLiteral("A"))});
    // Measuring is switched on by hand, label included, so the test needs no double click to get
    // there.
    measureMode = 1;
    w.measureLabel()->show();
    // The right click lands on a waypoint on purpose: the press ends measuring instead of opening
    // the popup, and the count of 0 below shows that its release selects nothing either.
    click(at(-10, 5), Qt::RightButton);
    EXPECT_EQ(measureMode, 0);
    EXPECT_FALSE(w.measureLabel()->isVisible());
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(w.swallowingNextClick());
    EXPECT_EQ(selectionCount, 0);
    click(at(-10, 5));
    EXPECT_EQ(selectionCount, 1);
    EXPECT_EQ(selection[1], 1);
}

TEST_F(MapPointerTest, ADoubleClickIsOneClickThenTheDoubleClickAndFreesTheGuard)
{
    std::vector<QString> order;
    // The toolbar hook serves as a click counter, since a click on an empty spot refreshes the
    // toolbar.
    w.hooks.refreshToolbar = [&] {
        order.push_back(QStringLiteral("click"));
        // Measuring began with the double click only after this click.
        EXPECT_EQ(measureMode, 0);
    };
    // A double click arrives as press, release, double click, release. The first release brings
    // the click and the third event starts measuring, so the last release must not count as
    // another click.
    const QPointF p = at(30, 30);
    press(p);
    release(p);
    send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    release(p);
    // One click, then the double click starts measuring; its release brings no click.
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(measureMode, 1);
    // The map's commands 5 (the double click: measuring ends) and 6 (a click).
    w.taskCom(MapTaskDoubleClick);
    EXPECT_EQ(measureMode, 0);
    w.taskCom(MapTaskClick);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(MapPointerTest, EventsArrivingWhileAHandlerWaitsAreIgnored)
{
    // Two waypoints on one spot make the click ask which one is meant, and the hook below runs
    // while that click is still being handled.
    setTrip({waypointAt(-10, 5, QStringLiteral("A")), waypointAt(-10, 5, QStringLiteral("B"))});
    w.hooks.chooseWaypoints = [&](const QString&, bool) {
        EXPECT_TRUE(w.eventGuard());
        // A move meanwhile does nothing; a double click still runs and frees
        // the guard, so the map never stays deaf.
        move(at(30, 30));
        // The object and the pixel are still those of the move that click() sent before its press.
        EXPECT_EQ(w.hovered().kind, HoverWaypoint);
        EXPECT_EQ(w.pointerPixel(), at(-10, 5));
        send(QEvent::MouseButtonDblClick, at(30, 30), Qt::LeftButton, Qt::LeftButton);
        EXPECT_FALSE(w.eventGuard());
        EXPECT_EQ(measureMode, 1);
        // The hook answers through the global count: 1 keeps the first of the two offered
        // waypoints, as a dialog would report it.
        selectionCount = 1;
    };
    click(at(-10, 5));
    EXPECT_FALSE(w.eventGuard());
    EXPECT_EQ(selectionCount, 1);
}

// ---- the object under the pointer ----

class MapHoverTest : public MapPointerTest {
protected:
    // Puts the objects on latitude 5 at steps of 10 degrees from 10° E to 60° E, so a move along
    // that line meets one at a time. The hit box reaches less than one degree to each side at this
    // scale, and 70° E stays empty. Waypoint 2 is the selected one, which gives it a different
    // image and hint from waypoint 1.
    void SetUp() override
    {
        MapPointerTest::SetUp();
        setTrip({waypointAt(-10, 5, QStringLiteral("Alpha")), waypointAt(-20, 5, QStringLiteral("Beta"))});
        selectionCount = 1;
        selection[1] = 2;
        unitSettings.fuelUnit = QStringLiteral("t");
        w.fuelMarkers[0].visible = true;
        // The tag is three fields of 10 characters: longitude and latitude left-aligned (negative
        // width), the stock right-aligned. The expected tooltip, 12.5t, has lost the padding and
        // gained the unit set above.
        w.fuelMarkers[0].tag = QStringLiteral("%1%2%3").arg(QStringLiteral(" -30"), -10).arg(QStringLiteral(" 5"), -10)
                                   .arg(QStringLiteral("12.5"), 10);
        // Places, like waypoints, count from 1 and leave entry 0 blank; the fuel markers and the
        // geographic names start at 0, which shows in the expected indexes.
        listPlaces.assign(2, PlaceListRecord{});
        listPlaces[1].city = QStringLiteral("Kiel ");
        listPlaces[1].country = QStringLiteral("Deutschland");
        listPlaces[1].lon = -40;
        listPlaces[1].lat = 5;
        listPlaceCount = 1;
        dbPlaces.assign(3, PlaceRecord{});
        dbPlaces[1].city = QStringLiteral("Oslo");
        dbPlaces[1].country = QStringLiteral("N");
        dbPlaces[1].lon = -50;
        dbPlaces[1].lat = 5;
        dbPlaceCount = 1;
        portDatabaseMode = -1;
        w.mapData().geoNames = {GeoName{QStringLiteral("Nordsee"), -60, 5, 1}};
    }
};

TEST_F(MapHoverTest, EachKindOfObjectIsNamedAndShownWithItsImage)
{
    const QString wpHint = QStringLiteral("  ( Wegpunkt durch anklicken für Bearbeitung auswählen)");
    const QString dragHint = QStringLiteral("  ( Wegpunkt durch ziehen verschieben)");
    struct Case {
        const char* what;
        // Needed where the expected tooltip depends on what was shown before: the name must keep
        // the text of the list place, and the empty spot must clear it.
        float fromLon;  // a position visited first (999: none)
        float lon;
        HoveredObject hovered;
        int image;
        QString tooltip;
        QString status;
    };
    const QString alpha = QString::fromUtf8("WP 1: Alpha     L: 10° E  B: 5° N");
    const QString beta = QString::fromUtf8("WP 2: Beta     L: 20° E  B: 5° N");
    // The cases share one window, so tooltip and status carry over from one to the next. A hit in
    // the place list reports index -1 although its record is number 1.
    const Case cases[] = {
        {"waypoint", 999, -10, {1, HoverWaypoint}, PointerOverWaypoint, alpha, alpha + wpHint},
        {"selected waypoint", 999, -20, {2, HoverWaypoint}, PointerMoving, beta, beta + dragHint},
        {"fuel marker", 999, -30, {0, HoverFuelStock}, PointerOverWaypoint, QStringLiteral("Brennstoffbestand: 12.5t"),
         QStringLiteral("Brennstoffbestand: 12.5t")},
        {"place of the list", 999, -40, {-1, HoverListPlace}, PointerOverPlace, QStringLiteral("Kiel Deutschland"),
         QStringLiteral("Kiel Deutschland")},
        {"place of the database", 999, -50, {1, HoverDatabasePlace}, PointerOverPlace, QStringLiteral("Oslo  N"),
         QStringLiteral("Oslo  N")},
        // A name keeps the tooltip it finds.
        {"geographic name", -40, -60, {0, HoverGeoName}, PointerOverPlace, QStringLiteral("Kiel Deutschland"),
         QStringLiteral("Kiel Deutschland")},
        {"nothing", -40, -70, {}, PointerNormal, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fromLon != 999)
            move(at(c.fromLon, 5));
        move(at(c.lon, 5));
        EXPECT_EQ(w.hovered(), c.hovered);
        EXPECT_EQ(w.pointerImage(), c.image);
        EXPECT_EQ(w.toolTip(), c.tooltip);
        EXPECT_EQ(status, c.status);
    }
    insertMode = true;
    // One degree of latitude away from the last case, so this is a real change of position, still
    // with no object near it.
    move(at(-70, 6));
    EXPECT_EQ(w.pointerImage(), PointerInsert);
}

TEST_F(MapHoverTest, TheFirstKindWinsAndTheBoxEdgeIsNoHit)
{
    // A waypoint over a place, a fuel marker over a database place.
    listPlaces[1].lon = -10;
    // Each of the two spots now holds a pair of objects, and the kind reported shows which is
    // looked up first.
    dbPlaces[1].lon = -30;
    move(at(-10, 5));
    EXPECT_EQ(w.hovered().kind, HoverWaypoint);
    move(at(-30, 5));
    EXPECT_EQ(w.hovered().kind, HoverFuelStock);

    // A waypoint exactly r0 east or north of the pointer is not hit; a
    // little nearer it is.
    const QPointF px(700.f, 250.f);
    const GeoPoint p = w.screenToGeo(float(px.x()), float(px.y()));
    // Half the hit box in degrees: 500 / 600 is about 0.83 at this scale. The test multiplies by
    // the reciprocal in float, because another way of rounding could miss the exact edge.
    const float r0 = 500.f * (1.f / float(mapView.scale));
    // Adding r0 may round, so lon - r0 need not give p.lon back. The loops step one float at a
    // time, first down while the difference is too large, then up while it is too small, until the
    // waypoint lies exactly on the edge.
    float lon = p.lon + r0;
    while (lon - r0 > p.lon)
        lon = std::nextafter(lon, -1000.f);
    while (lon - r0 < p.lon)
        lon = std::nextafter(lon, 1000.f);
    ASSERT_EQ(lon - r0, p.lon);
    tripWaypoints[1].lon = lon;
    // On the pointer's own latitude, so the longitude alone decides about the hit.
    tripWaypoints[1].lat = p.lat;
    move(px);
    EXPECT_NE(w.hovered().kind, HoverWaypoint);
    // One float nearer to the pointer is enough to be inside.
    tripWaypoints[1].lon = std::nextafter(lon, -1000.f);
    // A detour of a thousandth of a pixel, so the next move to px is a change of position and not
    // a repeat of the last one.
    move(px + QPointF(0.001, 0));
    move(px);
    EXPECT_EQ(w.hovered(), (HoveredObject{1, HoverWaypoint}));
}

TEST_F(MapHoverTest, PositionPanelsFollowUnlessFrozenAndOffTheMapNothingChanges)
{
    // Negative longitudes are east and negative latitudes south, so both values test that the sign
    // turns into a letter.
    move(at(-10.3f, -20.4f));
    // The degrees and the side of the earth, never a sign beside the side.
    EXPECT_TRUE(panelLon.startsWith(QStringLiteral(" 10."))) << panelLon.toStdString();
    EXPECT_TRUE(panelLon.endsWith(QString::fromUtf8("° E")));
    EXPECT_TRUE(panelLat.startsWith(QStringLiteral(" 20."))) << panelLat.toStdString();
    EXPECT_TRUE(panelLat.endsWith(QString::fromUtf8("° S")));
    move(at(30.5f, 40.25f));
    EXPECT_TRUE(panelLon.startsWith(QStringLiteral(" 30.")) && panelLon.endsWith(QString::fromUtf8("° W")))
        << panelLon.toStdString();
    EXPECT_TRUE(panelLat.startsWith(QStringLiteral(" 40.")) && panelLat.endsWith(QString::fromUtf8("° N")))
        << panelLat.toStdString();
    move(at(-10.3f, -20.4f));

    // While the key is down the panels keep their text, but the window goes on tracking: the
    // pointer position below has moved to 30. The call with true lets the key go again.
    w.frmKeyDo(false, 72, 0);  // H held
    const QString frozen = panelLon;
    move(at(30, 40));
    EXPECT_EQ(panelLon, frozen);
    EXPECT_NEAR(w.pointerPosition().lon, 30, 0.2);
    w.frmKeyDo(true, 72, 0);

    // Over a waypoint, then off the map: the hovered object is cleared,
    // everything the user sees stays.
    move(at(-10, 5));
    const QString tip = w.toolTip(), text = status;
    mapView.scale = 300;  // the world is 600 x 300 pixels now
    // Off the map the pixel is still recorded, but the position in degrees stays at the last one
    // on the map, about -10.
    move(QPointF(800, 400));
    EXPECT_EQ(w.hovered(), HoveredObject{});
    EXPECT_EQ(w.toolTip(), tip);
    EXPECT_EQ(status, text);
    EXPECT_EQ(w.pointerImage(), PointerOverWaypoint);
    EXPECT_EQ(w.pointerPixel(), QPointF(800, 400));
    EXPECT_NEAR(w.pointerPosition().lon, -10, 0.2);
}

TEST_F(MapHoverTest, ARepeatedMoveWhileATripManagerIsActiveChangesNothing)
{
    bool managerActive = true;
    // The hook reads the variable by reference, so the test can switch the manager off between two
    // moves.
    w.hooks.tripManagerActive = [&] { return managerActive; };
    move(at(-10, 5));
    // One degree away is outside the hit box of about 0.83 degrees. A fresh lookup would therefore
    // find nothing, and the waypoint still reported below proves that the repeated move was
    // skipped.
    tripWaypoints[1].lon = -11;  // no longer under the pointer
    move(at(-10, 5));
    EXPECT_EQ(w.hovered().kind, HoverWaypoint);
    managerActive = false;
    move(at(-10, 5));
    EXPECT_EQ(w.hovered().kind, HoverNothing);
}


// ---- selecting by click ----

TEST_F(MapPointerTest, StackedWaypointsAreChosenInTheDialogAndCancelKeepsTheWholeSelection)
{
    // A and B share one spot and C lies apart; the earlier selection points at C, so its entries
    // can be told from the new ones.
    setTrip({waypointAt(-10, 5, QStringLiteral("A")), waypointAt(-10, 5, QStringLiteral("B")),
             waypointAt(-30, 5, QStringLiteral("C"))});
    struct Case {
        const char* what;
        bool cancel;
        int16_t count;
        int16_t first;
    };
    const Case cases[] = {{"both chosen", false, 2, 1}, {"cancelled", true, 150, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier selection of 150 entries.
        selectionCount = 150;
        for (int i = 1; i <= 150; ++i)
            selection[size_t(i)] = 3;
        QString prompt;
        w.hooks.chooseWaypoints = [&](const QString& text, bool exactlyOne) {
            prompt = text;
            EXPECT_FALSE(exactlyOne);
            EXPECT_EQ(selectionCount, 2);
            // A count of 0 on return from the hook is how a cancel is reported; leaving the 2
            // untouched accepts both waypoints.
            if (c.cancel)
                selectionCount = 0;
        };
        click(at(-10, 5));
        EXPECT_EQ(prompt, QStringLiteral("Auf dieser Position liegen 2 Wegpunkte übereinander!\rBitte wählen Sie die "
                                         "gewünschten Wegpunkte aus."));
        EXPECT_EQ(selectionCount, c.count);
        EXPECT_EQ(selection[1], c.first);
        // The last old entry is untouched in both cases, since two hits reach only the first two
        // places.
        EXPECT_EQ(selection[150], 3);
        if (!c.cancel) {
            EXPECT_TRUE(w.waypointMarkerFilled());
        }
    }
}

TEST_F(MapPointerTest, AtMost300StackedWaypointsAreOffered)
{
    // 350 waypoints on one spot, 50 more than are offered; the first one must still be at the
    // front of the list.
    setTrip(std::vector<TripWaypoint>(350, waypointAt(-10, 5, QStringLiteral("X"))));
    int offered = 0;
    w.hooks.chooseWaypoints = [&](const QString&, bool) {
        offered = selectionCount;
        selectionCount = 1;
    };
    click(at(-10, 5));
    EXPECT_EQ(offered, 300);
    EXPECT_EQ(selection[1], 1);
}

TEST_F(MapPointerTest, EditingOnlyMarkedWaypointsNeedsTheTripManager)
{
    setTrip({waypointAt(-10, 5, QStringLiteral("A")), waypointAt(-10, 5, QStringLiteral("B"))});
    // Only B is marked, so with the restriction on the click has a single candidate and selects
    // waypoint 2 without asking, although A lies on the same spot.
    tripWaypoints[2].selected = true;
    mapView.editSelectedOnly = -1;
    bool managerLoaded = false;
    w.hooks.tripManagerLoaded = [&] { return managerLoaded; };
    insertMode = true;
    installInsertCommand();
    // Without the manager the marked waypoint is not selected, and the click does not fall through
    // to an insertion either, even though insert mode is on.
    click(at(-10, 5));
    EXPECT_EQ(selectionCount, 0);
    EXPECT_EQ(inserts, 0);
    managerLoaded = true;
    int row = 0;
    w.hooks.tripManagerEnterRow = [&](int r) { row = r; };
    click(at(-10, 5));
    EXPECT_EQ(selectionCount, 1);
    EXPECT_EQ(selection[1], 2);
    // The manager is told the row of the newly selected waypoint.
    EXPECT_EQ(row, 2);
    EXPECT_EQ(inserts, 0);  // a click that selects never inserts
}

// ---- inserting by click ----

class MapInsertTest : public MapPointerTest {
protected:
    // Starts with two waypoints, the first one current, and insert mode on. An insertion after the
    // current waypoint therefore gets number 2 and pushes Oslo to 3.
    void SetUp() override
    {
        MapPointerTest::SetUp();
        setDefTxt(DefTxtEntry::NameAfterGeoName, QStringLiteral("x"));
        setDefTxt(DefTxtEntry::WaypointName, QStringLiteral("WP"));
        setTrip({waypointAt(-10, 5, QStringLiteral("Kiel")), waypointAt(-20, 5, QStringLiteral("Oslo"))});
        selectionCount = 1;
        selection[1] = 1;
        insertMode = true;
        mapInsertMode = true;
        installInsertCommand();
        w.hooks.nearestGeoNameWithDistance = [](float, float) { return QStringLiteral("Nordsee (12 sm)"); };
        w.hooks.recordUndo = [this](int action, const QString& list) { undo.push_back({action, list}); };
        // Stands in for the dialog. It notes the name the waypoint has when the dialog opens, then
        // answers through globals: actionCancelled for a cancel, Skip for no more dialogs.
        w.hooks.waypointDialog = [this](TripWaypoint& record) {
            dialogNames.push_back(record.name);
            if (cancelDialog)
                actionCancelled = true;
            if (tickNoMore)
                mapInsertDialog = MapInsertDialog::Skip;
        };
    }
    std::vector<std::pair<int, QString>> undo;
    std::vector<QString> dialogNames;
    // Read each time the dialog opens, so a test can change the answer between two clicks.
    bool cancelDialog = false, tickNoMore = false;
};

TEST_F(MapInsertTest, TwoClicksInsertAWaypointNamedAfterTheNearestName)
{
    // The first click only inserts: the new waypoint is a copy of number 1 and gets index 2.
    click(at(-15, 20));
    ASSERT_EQ(inserts, 1);
    EXPECT_EQ(wpDragActive, -1);
    EXPECT_EQ(wpDragIndex, 2);
    EXPECT_EQ(tripHeader.count, 3);
    // The new waypoint follows the pointer; the trip keeps it where it was
    // inserted until the drop.
    move(at(-16, 22));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Wegpunktnr. 2 wird bearbeitet. WP   L: 16"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QString::fromUtf8("° E   B: 22"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QString::fromUtf8("° N; "))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("; Tot. Trip Dist.: ")));
    EXPECT_TRUE(status.endsWith(QStringLiteral(" (mit rechter Maustaste abbrechen)")));
    // Still the longitude copied from waypoint 1, although the status already shows the pointer's
    // 16 degrees.
    EXPECT_EQ(tripWaypoints[2].lon, -10.f);
    EXPECT_EQ(w.pointerImage(), PointerMoving);

    // The second click drops the waypoint; the insert count stays at 1 because a click during a
    // drag never inserts again.
    click(at(-16, 22));
    EXPECT_EQ(wpDragActive, 0);
    EXPECT_EQ(wpDragIndex, 0);
    EXPECT_EQ(inserts, 1);
    EXPECT_NEAR(tripWaypoints[2].lon, -16, 0.1);
    EXPECT_NEAR(tripWaypoints[2].lat, 22, 0.1);
    // The configured name, a colon and the nearest geographic name. The dialog already receives
    // this finished name.
    EXPECT_EQ(tripWaypoints[2].name, QStringLiteral("WP: Nordsee (12 sm)"));
    EXPECT_EQ(dialogNames, (std::vector<QString>{QStringLiteral("WP: Nordsee (12 sm)")}));
    ASSERT_EQ(undo.size(), 1u);
    // One undo entry for the whole insertion, recorded with the number of the new waypoint
    // followed by a semicolon.
    EXPECT_EQ(undo[0], (std::pair<int, QString>{4, QStringLiteral("2;")}));
    // Inserting emptied all legs, so points in legs 2 and 3 show that the drop computed the way to
    // the new waypoint and the way on from it.
    EXPECT_GT(tripLegs[2].count, 1);
    EXPECT_GT(tripLegs[3].count, 1);
    EXPECT_FALSE(actionCancelled);
}

TEST_F(MapInsertTest, CancelInTheDialogRemovesTheWaypointAndTheOneBeforeIsCurrent)
{
    cancelDialog = true;
    click(at(-15, 20));
    click(at(-16, 22));
    EXPECT_EQ(tripHeader.count, 2);
    // Oslo is back at number 2, so the removal closed the gap.
    EXPECT_EQ(tripWaypoints[2].name, QStringLiteral("Oslo"));
    EXPECT_EQ(selection[1], 1);
    EXPECT_EQ(selectionCount, 1);
    EXPECT_TRUE(undo.empty());
    EXPECT_EQ(wpDragActive, 0);
    EXPECT_EQ(wpDragIndex, 0);
    // The cancel flag is used up within the click; left set, it could affect the next action.
    EXPECT_FALSE(actionCancelled);

    // A right press while the new waypoint waits removes it the same way.
    cancelDialog = false;
    click(at(-15, 20));
    ASSERT_EQ(tripHeader.count, 3);
    // The right press is spent on removing the waypoint, so no popup opens, just as when it ends
    // measuring.
    click(at(-15, 20), Qt::RightButton);
    EXPECT_EQ(tripHeader.count, 2);
    EXPECT_EQ(wpDragActive, 0);
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(actionCancelled);
}

TEST_F(MapInsertTest, TickingNoMoreDialogsKeepsLaterWaypointsWithTheirOwnUndo)
{
    // The first pair of clicks shows the dialog, which turns itself off; the second pair inserts
    // without it. Two waypoints become four, and each insertion still records its own undo entry.
    tickNoMore = true;
    click(at(-15, 20));
    click(at(-16, 22));
    click(at(-17, 24));
    click(at(-18, 26));
    EXPECT_EQ(tripHeader.count, 4);
    EXPECT_EQ(dialogNames.size(), 1u);
    ASSERT_EQ(undo.size(), 2u);
    EXPECT_EQ(undo[1].first, 4);
}

TEST_F(MapInsertTest, OverAPlaceTheQuestionDecides)
{
    // The braces in the name matter: the question is formatted text, so they must arrive escaped
    // with a backslash, while the waypoint gets the plain name.
    listPlaces.assign(2, PlaceListRecord{});
    listPlaces[1].city = QStringLiteral("Port{X}");
    listPlaces[1].country = QStringLiteral("Dänemark");
    listPlaces[1].typeCode = QStringLiteral("VH");
    listPlaces[1].lon = -40;
    listPlaces[1].lat = 30;
    listPlaces[1].timeShift = 1;
    listPlaceCount = 1;
    // Yes inserts the place at once, no inserts an ordinary waypoint that follows the pointer, and
    // both cancelling and closing the question insert nothing.
    struct Case {
        const char* what;
        int answer;
        int inserted;
        bool following;
    };
    const Case cases[] = {{"Ja", 0, 1, false}, {"Nein", 1, 1, true}, {"Abbrechen", 2, 0, false}, {"closed", -1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTrip({waypointAt(-10, 5, QStringLiteral("Kiel"))});
        selection[1] = 1;
        inserts = 0;
        dialogNames.clear();
        wpDragActive = 0;
        wpDragIndex = 0;
        // Clears the calls of the previous case, because the checks below read the first recorded
        // call.
        script->clear();
        script->push(c.answer);
        click(at(-40, 30));
        ASSERT_EQ(script->calls().size(), 1u);
        const auto& asked = script->calls()[0].request;
        EXPECT_EQ(asked.text, QStringLiteral("Soll der Hafen \\b\\cf1 Port\\{X\\} \\b0 / Dänemark \\cf0 eingefügt werden?"));
        EXPECT_EQ(asked.title, QStringLiteral("Wegpunkt einfügen"));
        EXPECT_EQ(inserts, c.inserted);
        EXPECT_EQ(wpDragActive != 0, c.following);
        // The insert command itself creates a sea waypoint named WP, so name, kind and time shift
        // must come from the place. The longitude is compared exactly, since it is the stored one
        // and not converted from a pixel.
        if (c.answer == 0) {
            // One click does it all: the place's data and the dialog at once.
            EXPECT_EQ(tripWaypoints[2].name, QStringLiteral("Port{X}"));
            EXPECT_EQ(tripWaypoints[2].kind, DestinationPoint);
            EXPECT_EQ(tripWaypoints[2].lon, -40.f);
            EXPECT_EQ(tripWaypoints[2].timeShift, QStringLiteral("1     "));
            EXPECT_EQ(dialogNames.size(), 1u);
        }
        // Cancels the waypoint still hanging on the pointer before the next case begins.
        if (c.following)
            click(at(-41, 31), Qt::RightButton);
    }
}

TEST_F(MapInsertTest, AnEmptyTripGetsItsFirstWaypointAtOnce)
{
    // A count of -1 with no records at all is a state without any trip. There is no neighbour to
    // draw a band to, and one click both places the waypoint and opens the dialog.
    tripHeader.count = -1;
    tripWaypoints.clear();
    selectionCount = 0;
    cancelDialog = true;
    click(at(-15, 20));
    EXPECT_EQ(inserts, 1);
    ASSERT_EQ(dialogNames.size(), 1u);
    // After the cancel the count is 0 and not the -1 from before, so the second click below starts
    // from a different empty state.
    EXPECT_EQ(tripHeader.count, 0);
    EXPECT_EQ(wpDragActive, 0);

    cancelDialog = false;
    click(at(-15, 20));
    EXPECT_EQ(tripHeader.count, 1);
    EXPECT_NEAR(tripWaypoints[1].lon, -15, 0.1);
    EXPECT_NEAR(tripWaypoints[1].lat, 20, 0.1);
}

TEST_F(MapInsertTest, AFullTripRefusesTheInsertion)
{
    // 20000 waypoints is the limit: the click is answered by a message naming that number, and
    // neither the trip nor the drag state changes.
    setTrip(std::vector<TripWaypoint>(20000, waypointAt(-10, 5, QStringLiteral("X"))));
    selection[1] = 1;
    script->push(int(MsgBoxResult::Ok));
    click(at(-15, 20));
    EXPECT_EQ(inserts, 0);
    EXPECT_EQ(tripHeader.count, 20000);
    EXPECT_EQ(wpDragActive, 0);
    ASSERT_EQ(script->calls().size(), 1u);
    EXPECT_EQ(script->calls()[0].title, QStringLiteral("Einfügen"));
    EXPECT_TRUE(script->calls()[0].prompt.contains(QStringLiteral("20000")));
}

// ---- dragging the current waypoint ----

TEST_F(MapPointerTest, ADragMovesTheWaypointOnlyAtTheDropAndCancelLeavesItWhereItWas)
{
    setTrip({waypointAt(-10, 5, QStringLiteral("A")), waypointAt(-20, 5, QStringLiteral("B")),
             waypointAt(-30, 5, QStringLiteral("C"))});
    selectionCount = 1;
    selection[1] = 2;
    std::vector<std::pair<int, float>> undo;
    // Notes the longitude at the moment of the call, which shows whether the undo entry is
    // recorded before or after the waypoint is moved.
    w.hooks.recordUndo = [&](int action, const QString&) { undo.push_back({action, tripWaypoints[2].lon}); };

    // A press 2 pixels beside the marker starts the drag.
    const QPointF start = at(-20, 5) + QPointF(2, 0);
    move(start);
    press(start);
    EXPECT_EQ(wpDragActive, -1);
    const QPointF target = at(-25, 20);
    move(target, Qt::LeftButton);
    EXPECT_EQ(tripWaypoints[2].lon, -20.f);
    EXPECT_TRUE(status.startsWith(QStringLiteral("Wegpunktnr. 2 wird bearbeitet. B")));
    // The length shown is the trip's with the waypoint at the pointer.
    const GeoPoint p = w.pointerPosition();
    // The sum of the legs from A to the pointer and from the pointer to C, because B counts as
    // being at the pointer during the drag.
    const double moved = getDistance(-10, 5, p.lon, p.lat) + getDistance(p.lon, p.lat, -30, 5);
    const QString label = QStringLiteral("; Tot. Trip Dist.: ");
    const qsizetype from = status.indexOf(label);
    ASSERT_GE(from, 0) << status.toStdString();
    const QString shown = status.mid(from + label.size()).section(QLatin1Char(' '), 0, 0);
    EXPECT_NEAR(QString(shown).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), moved, 0.1)
        << status.toStdString();
    // The band: the legs to the neighbours in the first route colour.
    const QColor band = toQColor(screenMapStyle.routeColor1);
    // Halfway along the band in pixels. The search covers 3 pixels to each side, so rounding of
    // the drawn line does not matter.
    const QPointF mid = (target + at(-10, 5)) / 2;
    bool found = false;
    for (int dx = -3; dx <= 3 && !found; ++dx)
        for (int dy = -3; dy <= 3 && !found; ++dy)
            found = w.picture().pixelColor(QPoint(int(mid.x()) + dx, int(mid.y()) + dy)) == band;
    EXPECT_TRUE(found);

    release(target);
    // The waypoint lands at the pointer; the 2 pixels by which the press missed the marker would
    // be 0.6 degrees and are not carried along.
    EXPECT_NEAR(tripWaypoints[2].lon, -25, 0.1);
    EXPECT_NEAR(tripWaypoints[2].lat, 20, 0.1);
    // The undo entry holds the position from before the drag.
    ASSERT_EQ(undo.size(), 1u);
    // The old longitude -20 proves that undo is recorded before the waypoint changes.
    EXPECT_EQ(undo[0], (std::pair<int, float>{1, -20.f}));
    EXPECT_EQ(wpDragActive, 0);
    EXPECT_TRUE(tripHeader.modified);

    // A cancelled drag leaves the waypoint and records nothing.
    const float before = tripWaypoints[2].lon;
    // Taken from the stored position, so the second press hits the waypoint where the first drag
    // left it.
    const QPointF again = at(tripWaypoints[2].lon, tripWaypoints[2].lat);
    move(again);
    press(again);
    ASSERT_EQ(wpDragActive, -1);
    move(at(-40, -20), Qt::LeftButton);
    // Cancels while the left button is still down. The release that follows must then not drop the
    // waypoint, hence the unchanged longitude and the single undo entry.
    w.taskCom(MapTaskRightPress);
    release(at(-40, -20));
    EXPECT_EQ(wpDragActive, 0);
    EXPECT_EQ(tripWaypoints[2].lon, before);
    EXPECT_EQ(undo.size(), 1u);
}

}  // namespace
