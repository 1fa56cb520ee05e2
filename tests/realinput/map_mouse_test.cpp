// The map's mouse paths as a user's hand takes them, through the X server:
// inserting waypoints by click (also after the start-up's ship question was
// answered "Abbrechen"), a run of insertions in one insert mode with OK,
// Cancel and the right button, dragging a waypoint with the trip manager's
// cells following, the zoom rectangle (and the click that zooms, which moves
// no waypoint), a plain click on the current waypoint, distance measuring
// and the map's next click after its message, a waypoint's tooltip, the
// status bar when a waypoint stops following the pointer, the speed
// test of a double click on the status bar, and the map window's restore,
// maximise and close buttons.
#include "painted_text_look.h"
#include "pdf_page.h"
#include "realinput_fixture.h"

#include "core/geo/geo_point.h"
#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/frmAbout.h"
#include "ships/ui/frmShipS.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTextDocument>
#include <QToolTip>
#include <memory>
#include <utility>

using namespace crv;
using namespace crvtest;

namespace {

// Three waypoints on the open Atlantic, two and a half degrees apart.
const std::vector<TripPoint> atlantic = {{"West", 32.5f, 45.0f}, {"Mitte", 30.0f, 45.0f}, {"Ost", 27.5f, 45.0f}};

// Waypoints crowded in the Dover Strait: on a map of the whole world they
// lie within a dozen pixels of each other.
const std::vector<TripPoint> doverStrait = {
    {"Off Beachy Head", -0.4f, 50.6f}, {"Off Dungeness", -1.05f, 50.75f}, {"Varne", -1.37f, 50.93f},
    {"Off Cap Gris-Nez", -1.5f, 51.0f}, {"Sandettie", -1.8f, 51.16f},   {"Off Dunkerque", -2.1f, 51.3f},
    {"West Hinder", -2.4f, 51.4f},      {"North Hinder", -2.6f, 51.65f},
};

// A ship type that is not on file: the trip's opening asks about it.
const QString unknownShip = QStringLiteral("Schiff ohne Eintrag");

class MapMouseTest : public RealInputTest {
protected:
    // The program started on the Atlantic trip; the map shows it at a
    // scale where a click finds one waypoint and a pixel is a small step.
    MDI1& startWithTrip(const QString& ship = QString())
    {
        const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
        writeTrip(path, atlantic, ship);
        MDI1& f = startOnScreen(path);
        EXPECT_EQ(tripHeader.count, 3);
        showTripHere();
        return f;
    }
    void showTripHere()
    {
        mapView.scale = 6000;
        map().getZentrus(30.0f, 45.0f);
        letRun(200);
    }

    // A point of open sea, `dx`, `dy` pixels from the trip's middle.
    QPoint seaBeside(int dx, int dy) const { return mapPixel(30.0f, 45.0f) + QPoint(dx, dy); }

    // The waypoint's position is where the map shows that point (within
    // a pixel's step).
    static void expectAt(int waypoint, QPoint at)
    {
        const GeoPoint p = mapPosition(at);
        const float step = 180.f / float(mapView.scale);
        EXPECT_NEAR(tripWaypoints[size_t(waypoint)].lon, p.lon, 1.5f * step) << "waypoint " << waypoint;
        EXPECT_NEAR(tripWaypoints[size_t(waypoint)].lat, p.lat, 1.5f * step) << "waypoint " << waypoint;
    }

    // A distance measured from `from` to `to` with two double clicks, its
    // message answered with Return.
    void measureWithMessage(QPoint from, QPoint to)
    {
        doubleClickAt(&map(), from);
        ASSERT_TRUE(waitUntil([] { return measureMode != 0; })) << "the double click starts measuring";
        pointerAlong(&map(), from, to, 3);
        auto answered = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                  [answered](QWidget*) {
                      *answered = true;
                      pressKey(QStringLiteral("Return"));
                  });
        doubleClickAt(&map(), to);
        ASSERT_TRUE(waitUntil([&] { return *answered && modalTitle().isEmpty(); })) << "the distance is shown";
        ASSERT_EQ(measureMode, 0);
        letRun(100);
    }

    // The legs beside waypoint i run to where it stands.
    static void expectLegsMeet(int i)
    {
        const GeoPoint w{tripWaypoints[size_t(i)].lon, tripWaypoints[size_t(i)].lat};
        for (const auto& [leg, end] : {std::pair{i, true}, std::pair{i + 1, false}}) {
            if (leg < 2 || leg > tripHeader.count)
                continue;
            const PointList& l = tripLegs[size_t(leg)];
            ASSERT_GE(l.count, 2) << "leg " << leg;
            const GeoPoint& p = l.points[size_t(end ? l.count : 1)];
            EXPECT_NEAR(p.lon, w.lon, 0.01f) << "leg " << leg << " meets waypoint " << i;
            EXPECT_NEAR(p.lat, w.lat, 0.01f) << "leg " << leg << " meets waypoint " << i;
        }
    }

    // A zoom rectangle drawn by a left drag from a to b, not yet applied.
    void drawRectangle(QPoint a, QPoint b)
    {
        pointerTo(&map(), a);
        buttonDown(1);
        pointerAlong(&map(), a, b, 5);
        buttonUp(1);
        letRun(100);
    }

    frmTrpM* tripManager() const { return programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip)); }
    QString cell(int row, TripGridColumn column) const
    {
        frmTrpM* tm = tripManager();
        return tm ? tm->model()->index(row - 1, int(column)).data().toString() : QString();
    }
};

}  // namespace

// The ship question of the start-up, however answered and whatever the
// ship type dialog behind it answered, has no say in the map's next click:
// in insert mode the first click on the sea inserts a copy of the current
// waypoint that follows the pointer, the second drops it and opens its
// dialog. A stale cancel from the ship type dialog used to swallow the first
// click and leave the zoom tool pressed.
TEST_F(MapMouseTest, AfterTheStartUpsShipQuestionTheFirstClickInsertsACopyThatFollowsThePointer)
{
    const struct Case {
        const char* name;
        int answer;           // the question's button (0 Erstellen, 2 Abbrechen), -1 the Escape key
        bool cancelShipDialog;  // Erstellen opens the ship type dialog: left with Abbrechen
    } cases[] = {
        {"question: Abbrechen clicked", 2, false},
        {"question: Escape", -1, false},
        {"question: Erstellen, ship type dialog: Abbrechen", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerMessage(c.answer);
        if (c.cancelShipDialog)
            whenModal([](QWidget* w) { return qobject_cast<frmShipS*>(w) != nullptr; },
                      [](QWidget* w) {
                          QPushButton* b = static_cast<frmShipS*>(w)->cmdAbbrechen;
                          clickAt(b, b->rect().center());
                      });
        MDI1& f = startWithTrip(unknownShip);
        ASSERT_TRUE(modalTitle().isEmpty()) << modalTitle().toStdString();

        clickToolbar(53);
        ASSERT_TRUE(f.action(QStringLiteral("pknewFinish"))->isVisible()) << "insert mode is on";
        const QPoint first = seaBeside(60, -70);
        clickAt(&map(), first);
        EXPECT_EQ(tripHeader.count, 4) << "the first click inserts";
        EXPECT_NE(wpDragActive, 0) << "the copy follows the pointer";
        EXPECT_EQ(wpDragIndex, 2);
        EXPECT_TRUE(modalTitle().isEmpty()) << "no dialog yet: " << modalTitle().toStdString();
        EXPECT_FALSE(f.toolbarButton(37)->isChecked()) << "the zoom tool stays up";

        // The copy follows the pointer: the status bar tells where it is.
        const QPoint second = seaBeside(110, -30);
        pointerAlong(&map(), first, second, 4);
        EXPECT_TRUE(statusText(1).startsWith(QStringLiteral("Wegpunktnr. 2 wird bearbeitet"))) << statusText(1).toStdString();

        auto title = answerWaypointDialog(true);
        clickAt(&map(), second);
        EXPECT_TRUE(waitUntil([&] { return !title->isEmpty() && modalTitle().isEmpty(); }));
        EXPECT_EQ(*title, QStringLiteral("WP: 2 bearbeiten"));
        EXPECT_EQ(tripHeader.count, 4);
        EXPECT_EQ(wpDragActive, 0);
        expectAt(2, second);
        delete frame.data();
        letRun(100);
    }
}

// One insert mode, several insertions: each pair of clicks inserts one more
// waypoint (dialog OK), Abbrechen in the dialog, the right button and Esc
// take the new one away again (and the next click acts as ever: Esc used to
// leave a swallow behind that ate the next click's release and left the
// zoom tool pressed), and finishing the mode from the map's popup ends it:
// a click then inserts nothing.
TEST_F(MapMouseTest, EveryPairOfClicksInsertsOneMoreWaypointUntilTheInsertModeIsFinished)
{
    MDI1& f = startWithTrip();
    clickToolbar(53);
    const struct Step {
        const char* name;
        QPoint first, second;
        int end;  // 1 dialog OK, 0 dialog Abbrechen, -1 the right button, -2 Esc instead of the second click
        int countAfter;
    } steps[] = {
        {"OK", {50, -80}, {90, -60}, 1, 4},
        {"OK again", {130, -40}, {150, 40}, 1, 5},
        {"Abbrechen in the dialog", {-60, 60}, {-90, 80}, 0, 5},
        {"right button", {-60, 60}, {-120, 90}, -1, 5},
        {"Esc", {-60, 60}, {-100, 120}, -2, 5},
        {"OK after all three", {-60, 60}, {-140, 110}, 1, 6},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int before = tripHeader.count;
        const int current = selection[1];
        clickAt(&map(), seaBeside(s.first.x(), s.first.y()));
        ASSERT_EQ(tripHeader.count, before + 1) << "the first click inserts";
        ASSERT_NE(wpDragActive, 0);
        ASSERT_EQ(wpDragIndex, current + 1) << "after the current waypoint";
        pointerAlong(&map(), seaBeside(s.first.x(), s.first.y()), seaBeside(s.second.x(), s.second.y()), 3);
        if (s.end == -1) {
            clickAt(&map(), seaBeside(s.second.x(), s.second.y()), 3);
            EXPECT_TRUE(modalTitle().isEmpty()) << "no popup, no dialog";
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        } else if (s.end == -2) {
            pressKey(QStringLiteral("Escape"));
        } else {
            auto title = answerWaypointDialog(s.end == 1);
            clickAt(&map(), seaBeside(s.second.x(), s.second.y()));
            EXPECT_TRUE(waitUntil([&] { return !title->isEmpty() && modalTitle().isEmpty(); }));
            EXPECT_EQ(*title, QStringLiteral("WP: %1 bearbeiten").arg(current + 1));
        }
        EXPECT_EQ(tripHeader.count, s.countAfter);
        EXPECT_EQ(wpDragActive, 0);
        EXPECT_FALSE(f.toolbarButton(37)->isChecked()) << "the zoom tool stays up";
        if (s.end == 1)
            expectAt(current + 1, seaBeside(s.second.x(), s.second.y()));
        EXPECT_TRUE(f.action(QStringLiteral("pknewFinish"))->isVisible()) << "insert mode stays on";
    }

    // The popup's "WP-Einfügen abschließen" ends the mode.
    QAction* finish = f.action(QStringLiteral("pknewFinish"));
    clickAt(&map(), seaBeside(-200, -100), 3);
    QMenu* popup = f.menu(QStringLiteral("pk"));
    ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); })) << "the map's popup";
    clickAt(popup, popup->actionGeometry(finish).center());
    ASSERT_TRUE(waitUntil([finish] { return !finish->isVisible(); }));
    const int count = tripHeader.count;
    clickAt(&map(), seaBeside(-180, -140));
    EXPECT_EQ(tripHeader.count, count);
    EXPECT_EQ(wpDragActive, 0);
    EXPECT_TRUE(modalTitle().isEmpty());
}

// After a dialog over the map closes, the keyboard is the frame's again
// without a click: Ctrl+Z undoes the insertion just
// confirmed and Alt+D opens the Datei menu, wherever the pointer is.
TEST_F(MapMouseTest, AfterTheWaypointDialogTheKeysWorkOnTheFrameAgain)
{
    MDI1& f = startWithTrip();
    clickToolbar(53);
    clickAt(&map(), seaBeside(60, -60));
    auto title = answerWaypointDialog(true);
    clickAt(&map(), seaBeside(90, -40));
    ASSERT_TRUE(waitUntil([&] { return !title->isEmpty() && modalTitle().isEmpty(); }));
    ASSERT_EQ(tripHeader.count, 4);
    // The keyboard comes back a moment after the dialog went.
    EXPECT_TRUE(waitUntil([&f] { return QApplication::activeWindow() == &f; }));
    // The pointer off the program's windows.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("1550"), QStringLiteral("980")});
    pressKey(QStringLiteral("ctrl+z"));
    EXPECT_TRUE(waitUntil([] { return tripHeader.count == 3; })) << "undone";
    pressKey(QStringLiteral("alt+d"));
    QMenu* file = f.menu(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(waitUntil([file] { return file->isVisible(); })) << "the Datei menu";
    pressKey(QStringLiteral("Escape"));
}

// A waypoint dragged with the button held: the trip manager's longitude and
// latitude cells show the pointer's position at every move, before the
// drop; the trip keeps the stored position until the release drops it there.
TEST_F(MapMouseTest, ADraggedWaypointsCellsFollowThePointerBeforeTheDrop)
{
    MDI1& f = startWithTrip();
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    ASSERT_TRUE(waitUntil([this] { return tripManager() && tripManager()->isVisible(); }));
    showTripHere();
    // The middle waypoint made current by a click on it.
    clickAt(&map(), waypointPixel(2));
    ASSERT_TRUE(waitUntil([] { return selection[1] == 2; }));
    const QString storedLon = cell(2, TripGridColumn::Lon);

    const QPoint from = waypointPixel(2);
    pointerTo(&map(), from + QPoint(1, 0));
    buttonDown(1);
    ASSERT_TRUE(waitUntil([] { return wpDragActive != 0; }))
        << "the press on the current waypoint starts a drag";
    QPoint to = from;
    for (const QPoint step : {QPoint(20, 10), QPoint(40, 25), QPoint(70, 40)}) {
        to = from + step;
        pointerAlong(&map(), to - QPoint(10, 5), to, 2);
        const GeoPoint p = mapPosition(to);
        SCOPED_TRACE(testing::Message() << "pointer at " << to.x() << "," << to.y());
        // The last move may still be on its way through a loaded X server.
        waitUntil([&] { return cell(2, TripGridColumn::Lat) == singleToLocaleText(p.lat); });
        EXPECT_EQ(cell(2, TripGridColumn::Lon), singleToLocaleText(p.lon));
        EXPECT_EQ(cell(2, TripGridColumn::Lat), singleToLocaleText(p.lat));
        EXPECT_EQ(tripWaypoints[2].lon, 30.0f) << "the trip keeps the waypoint until the drop";
        EXPECT_EQ(cell(1, TripGridColumn::Lon), singleToLocaleText(32.5f)) << "the other rows stay";
    }
    EXPECT_NE(cell(2, TripGridColumn::Lon), storedLon);
    buttonUp(1);
    letRun(200);
    EXPECT_EQ(wpDragActive, 0);
    expectAt(2, to);
    EXPECT_EQ(cell(2, TripGridColumn::Lon), singleToLocaleText(tripWaypoints[2].lon));
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_TRUE(modalTitle().isEmpty());
    (void)f;
}

// A left drag on the map draws a zoom rectangle; a click inside it zooms to
// it. A double click starts measuring, the band follows the pointer, a
// double click ends it with the distance in a message.
TEST_F(MapMouseTest, ARectangleZoomsAndADoubleClickPairMeasuresTheDistance)
{
    startWithTrip();
    const int scale = mapView.scale;
    const QPoint a = seaBeside(-150, -120), b = seaBeside(-30, -40);
    drawRectangle(a, b);
    EXPECT_EQ(mapView.scale, scale) << "drawn, not yet applied";
    const GeoPoint middle = mapPosition((a + b) / 2);
    clickAt(&map(), (a + b) / 2);
    ASSERT_TRUE(waitUntil([&] { return mapView.scale > scale; })) << "the click inside zooms";
    // The rectangle's middle is the map's middle now.
    const GeoPoint centre = mapPosition(QPoint(map().width() / 2, map().height() / 2));
    EXPECT_NEAR(centre.lon, middle.lon, 0.5f);
    EXPECT_NEAR(centre.lat, middle.lat, 0.5f);

    showTripHere();
    const QPoint from = seaBeside(-100, 100), to = seaBeside(150, -60);
    doubleClickAt(&map(), from);
    EXPECT_NE(measureMode, 0) << "the double click starts measuring";
    pointerAlong(&map(), from, to, 4);
    EXPECT_TRUE(statusText(1).contains(QStringLiteral("sm"))) << statusText(1).toStdString();
    auto text = std::make_shared<QString>();
    whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [text](QWidget* w) {
                  *text = static_cast<QMessageBox*>(w)->text();
                  pressKey(QStringLiteral("Return"));
              });
    doubleClickAt(&map(), to);
    ASSERT_TRUE(waitUntil([&] { return !text->isEmpty() && modalTitle().isEmpty(); }));
    EXPECT_EQ(measureMode, 0);
    const GeoPoint p = mapPosition(from), q = mapPosition(to);
    const double miles = getDistance(p.lon, p.lat, q.lon, q.lat);
    const QRegularExpressionMatch shown = QRegularExpression(QStringLiteral("([0-9]+[.,]?[0-9]*)sm")).match(*text);
    ASSERT_TRUE(shown.hasMatch()) << text->toStdString();
    EXPECT_NEAR(shown.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), miles, miles * 0.01)
        << text->toStdString();
}

// A measurement ended by a double click shows its distance in a message
// box, which takes the double click's release. The map has no say in that
// release, and the click that follows the box is the user's next one of
// its own: a click on a waypoint makes it current, a drag of the current
// waypoint ends at its release (the waypoint stays there, its legs drawn
// to it, and Esc afterwards changes nothing). The map used to wait for the
// lost release and swallow the next click's instead: the waypoint stayed
// as it was, a dragged one followed the pointer after the release and Esc
// left its legs drawn to its old place.
TEST_F(MapMouseTest, AfterAMeasurementsMessageTheNextClickIsTheMapsOwn)
{
    startWithTrip();
    ASSERT_EQ(selection[1], 1);
    ASSERT_NO_FATAL_FAILURE(measureWithMessage(seaBeside(-100, 100), seaBeside(150, -60)));
    clickAt(&map(), waypointPixel(2));
    EXPECT_TRUE(waitUntil([] { return selection[1] == 2; })) << "the clicked waypoint is current";
    EXPECT_TRUE(modalTitle().isEmpty());
}

TEST_F(MapMouseTest, AfterAMeasurementsMessageTheNextDragEndsAtItsRelease)
{
    startWithTrip();
    // The middle waypoint made current before the measurement.
    clickAt(&map(), waypointPixel(2));
    ASSERT_TRUE(waitUntil([] { return selection[1] == 2; })) << "the clicked waypoint is current";
    ASSERT_NO_FATAL_FAILURE(measureWithMessage(seaBeside(-120, 90), seaBeside(140, -80)));
    ASSERT_EQ(selection[1], 2) << "the measurement left the current waypoint";
    const QPoint from = waypointPixel(2), to = from + QPoint(60, 45);
    pointerTo(&map(), from);
    buttonDown(1);
    ASSERT_TRUE(waitUntil([] { return wpDragActive != 0; })) << "the press on the current waypoint starts a drag";
    pointerAlong(&map(), from, to, 4);
    buttonUp(1);
    EXPECT_TRUE(waitUntil([] { return wpDragActive == 0; })) << "the drag ends at the release";
    expectAt(2, to);
    expectLegsMeet(2);
    EXPECT_TRUE(tripHeader.modified);

    // Afterwards the pointer moves on and Esc is pressed: the waypoint
    // stays where it was dropped, its legs with it.
    const GeoPoint dropped{tripWaypoints[2].lon, tripWaypoints[2].lat};
    pointerAlong(&map(), to, to + QPoint(-80, 60), 3);
    pressKey(QStringLiteral("Escape"));
    letRun(100);
    EXPECT_EQ(wpDragActive, 0);
    EXPECT_EQ(tripWaypoints[2].lon, dropped.lon);
    EXPECT_EQ(tripWaypoints[2].lat, dropped.lat);
    expectLegsMeet(2);
}

// The box of a measurement closes while the window manager is kept from
// running (a busy machine): until it runs again, the box's frame still
// stands where the box stood. A double click there afterwards is the map's
// all the same: it starts the next measurement.
TEST_F(MapMouseTest, ADoubleClickWhereTheMessageStoodReachesTheMap)
{
    ASSERT_TRUE(windowManagerRuns());
    startWithTrip();
    const QPoint from = seaBeside(-120, 90), to = seaBeside(140, -80);
    doubleClickAt(&map(), from);
    ASSERT_TRUE(waitUntil([] { return measureMode != 0; })) << "the double click starts measuring";
    pointerAlong(&map(), from, to, 3);
    auto box = std::make_shared<QRect>();
    whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
              [box](QWidget* w) {
                  *box = w->geometry();
                  holdWindowManager(1500);
                  pressKey(QStringLiteral("Return"));
              });
    doubleClickAt(&map(), to);
    ASSERT_TRUE(waitUntil([&] { return !box->isEmpty() && modalTitle().isEmpty(); })) << "the distance is shown";
    ASSERT_EQ(measureMode, 0);
    const QPoint where = map().mapFromGlobal(box->center());
    ASSERT_TRUE(map().rect().contains(where)) << "the box stood over the map";
    doubleClickAt(&map(), where);
    EXPECT_TRUE(waitUntil([] { return measureMode != 0; }, 5000)) << "the double click where the box stood starts measuring";
}

// A click while the window manager is kept from running for longer than a
// loaded machine usually keeps it (its click-to-focus holds the press until
// it runs): the click has reached the map before the test goes on, so that
// the test's next input (a click on the menu bar) comes after it and what
// the test then reads is the click's doing.
TEST_F(MapMouseTest, AClickTheWindowManagerHoldsLongHasReachedTheMapBeforeTheTestGoesOn)
{
    ASSERT_TRUE(windowManagerRuns());
    startWithTrip();
    ASSERT_NE(selection[1], 2);
    holdWindowManager(12000);
    clickAt(&map(), waypointPixel(2));
    EXPECT_EQ(selection[1], 2) << "the click on waypoint 2 had not reached the map";
}

// The pointer moved over a waypoint while a dialog was open (the map took
// no move then) and pressed there, unmoved, once the dialog is gone: the
// click makes that waypoint current, and a press on the current waypoint
// starts its drag. The map used to act where the pointer had last moved
// over it.
TEST_F(MapMouseTest, APressWhereThePointerRestsAfterADialogActsThere)
{
    startWithTrip();
    clickAt(&map(), seaBeside(-150, 100));
    ASSERT_EQ(selection[1], 1);
    for (const int press : {1, 2}) {
        SCOPED_TRACE(press == 1 ? "a click on another waypoint" : "a press on the current one");
        const QPoint target = waypointPixel(2);
        whenModal([](QWidget* w) { return qobject_cast<frmAbout*>(w) != nullptr; },
                  [this, target](QWidget*) {
                      pointerTo(&map(), target);
                      pressKey(QStringLiteral("Escape"));
                  });
        ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuHelpAbout")));
        ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
        buttonDown(1);
        if (press == 2) {
            EXPECT_TRUE(waitUntil([] { return wpDragActive != 0; }, 5000)) << "the press starts the drag";
        }
        buttonUp(1);
        EXPECT_TRUE(waitUntil([] { return selection[1] == 2; }, 5000)) << "the waypoint under the pointer is current";
        // The pointer away, over the open sea.
        pointerTo(&map(), seaBeside(-150, 100));
        expectAt(2, target);
    }
}

// The pointer resting on a waypoint shows its number, name and position as
// one line of plain text, however long the name; markup in a name is shown
// as it is written. The tooltip used to wrap into four lines.
TEST_F(MapMouseTest, AWaypointsTooltipIsOneLine)
{
    const QString path = userFile(QStringLiteral("ELBE.DAT"));
    writeTrip(path, {{"Elbe off Brunsbüttel", -9.1f, 53.88f}, {"Elbe 1 <b>Feuerschiff</b>", -8.1f, 54.0f}});
    startOnScreen(path);
    mapView.scale = 20000;
    map().getZentrus(-8.6f, 53.95f);
    letRun(200);
    const struct Case {
        int waypoint;
        const char* text;
    } cases[] = {
        {1, "WP 1: Elbe off Brunsbüttel"},
        {2, "WP 2: Elbe 1 <b>Feuerschiff</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QToolTip::hideText();
        const QPoint at = waypointPixel(c.waypoint);
        pointerAlong(&map(), at + QPoint(-30, 20), at, 3);
        QLabel* tip = nullptr;
        ASSERT_TRUE(waitUntil([&tip] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible())
                    tip = static_cast<QLabel*>(w);
            return tip != nullptr && QToolTip::isVisible();
        })) << "the tooltip shows";
        const QString tooltip = map().toolTip();
        EXPECT_TRUE(tooltip.startsWith(QString::fromUtf8(c.text))) << tooltip.toStdString();
        // What the tooltip shows: its text, in one line.
        QTextDocument shown;
        shown.setHtml(tip->text());
        EXPECT_EQ(shown.toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')).toStdString(), tooltip.toStdString());
        const int line = tip->fontMetrics().lineSpacing();
        EXPECT_LT(tip->height(), 2 * line) << "one line, " << line << " pixels; the tooltip is " << tip->height();
        EXPECT_GE(tip->width(), tip->fontMetrics().horizontalAdvance(tooltip)) << "the whole line is shown";
        pointerAlong(&map(), at, at + QPoint(-30, 20), 2);
    }
}

// A rectangle drawn over waypoints crowded on a map of the whole world,
// then the click inside it that zooms: the click lands on the waypoints,
// on the current one too, and however it is made (at one point, its
// release a few pixels from its press, slowly) it only zooms. No waypoint
// moves, none becomes current, nothing follows the pointer across the
// zoomed map, and the trip stays unmodified. The press of that click on
// the current waypoint used to start a drag, and its release dropped the
// waypoint at the same screen point of the zoomed map, far away.
TEST_F(MapMouseTest, TheClickThatZoomsIntoARectangleOverWaypointsMovesNone)
{
    const QString path = userFile(QStringLiteral("DOVER.DAT"));
    writeTrip(path, doverStrait);
    startOnScreen(path);
    ASSERT_EQ(tripHeader.count, int(doverStrait.size()));
    const struct Case {
        const char* name;
        int current;         // the waypoint made current before
        int target;          // the waypoint the click inside the rectangle lands on
        QPoint releaseAway;  // where the release is, from the press
        int holdMs;          // how long the button stays down
    } cases[] = {
        {"a click on the current waypoint", 1, 1, {0, 0}, 0},
        {"press and release a few pixels apart", 1, 1, {3, 2}, 0},
        {"a slow click", 1, 1, {0, 0}, 800},
        {"a click on a current waypoint in the middle of the crowd", 3, 3, {0, 0}, 0},
        {"a click on a waypoint that is not current", 1, 4, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trip as it was on file, whatever a failed case left.
        for (size_t i = 0; i < doverStrait.size(); ++i) {
            tripWaypoints[i + 1].lon = doverStrait[i].lon;
            tripWaypoints[i + 1].lat = doverStrait[i].lat;
        }
        tripHeader.modified = 0;
        // The waypoint made current by a click where the waypoints stand
        // apart (a press on the current one would start a drag).
        if (selection[1] != c.current) {
            mapView.scale = 41000;
            map().getZentrus(-1.5f, 51.1f);
            letRun(200);
            clickAt(&map(), waypointPixel(c.current));
            ASSERT_TRUE(waitUntil([&] { return selection[1] == c.current; }));
        }
        ASSERT_EQ(wpDragActive, 0);

        chooseMenuItem(QStringLiteral("mnuKartVollb"));
        const int32_t worldScale = mapView.scale;
        ASSERT_LT(worldScale, 2000) << "the whole world";
        // The rectangle: a left drag from well beside the crowd to well beyond it.
        QRect crowd;
        for (int i = 1; i <= tripHeader.count; ++i)
            crowd |= QRect(waypointPixel(i), QSize(1, 1));
        const QPoint from = crowd.topLeft() - QPoint(30, 25), to = crowd.bottomRight() + QPoint(30, 25);
        drawRectangle(from, to);
        ASSERT_EQ(mapView.scale, worldScale) << "drawn, not yet applied";
        ASSERT_EQ(wpDragActive, 0);

        const QPoint at = waypointPixel(c.target);
        pointerAlong(&map(), to, at, 3);
        buttonDown(1);
        if (c.holdMs > 0)
            letRun(c.holdMs);
        if (c.releaseAway != QPoint())
            pointerTo(&map(), at + c.releaseAway);
        buttonUp(1);
        EXPECT_TRUE(waitUntil([&] { return mapView.scale > worldScale; })) << "the click inside the rectangle zooms";
        letRun(100);
        EXPECT_EQ(wpDragActive, 0) << "no waypoint follows the pointer";
        EXPECT_EQ(selection[1], c.current) << "the click that zooms makes no waypoint current";
        // The first moves over the zoomed map, then a click on it.
        const QPoint away = QPoint(map().width() / 2, map().height() / 2) + QPoint(-260, 170);
        pointerAlong(&map(), at + c.releaseAway, away, 6);
        EXPECT_EQ(wpDragActive, 0);
        clickAt(&map(), away);
        letRun(100);
        for (size_t i = 0; i < doverStrait.size(); ++i) {
            SCOPED_TRACE(doverStrait[i].name);
            EXPECT_EQ(tripWaypoints[i + 1].lon, doverStrait[i].lon);
            EXPECT_EQ(tripWaypoints[i + 1].lat, doverStrait[i].lat);
        }
        EXPECT_FALSE(tripHeader.modified);
        EXPECT_TRUE(modalTitle().isEmpty());
    }
}

// A click on the current waypoint, the pointer not moved between press and
// release, leaves it where it is, on a map of the whole world too, where
// the few pixels beside its centre that still hit it are many miles; the
// trip stays unmodified. It used to drop the waypoint on the pixel clicked.
TEST_F(MapMouseTest, AClickOnTheCurrentWaypointDoesNotMoveIt)
{
    const QString path = userFile(QStringLiteral("DOVER.DAT"));
    writeTrip(path, doverStrait);
    startOnScreen(path);
    ASSERT_EQ(selection[1], 1);
    const struct Case {
        const char* name;
        bool world;
        QPoint beside;
    } cases[] = {
        {"the whole world, two pixels beside its centre", true, {2, 1}},
        {"the strait, on its centre", false, {0, 0}},
        {"the strait, two pixels beside its centre", false, {-2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.world) {
            chooseMenuItem(QStringLiteral("mnuKartVollb"));
        } else {
            mapView.scale = 41000;
            map().getZentrus(-1.5f, 51.1f);
            letRun(200);
        }
        clickAt(&map(), waypointPixel(1) + c.beside);
        letRun(200);
        EXPECT_EQ(wpDragActive, 0);
        EXPECT_EQ(selection[1], 1);
        EXPECT_EQ(tripWaypoints[1].lon, doverStrait[0].lon);
        EXPECT_EQ(tripWaypoints[1].lat, doverStrait[0].lat);
        EXPECT_FALSE(tripHeader.modified);
        EXPECT_TRUE(modalTitle().isEmpty());
    }
}

// A copy of the current waypoint inserted with the toolbar while a zoom
// rectangle is drawn follows the pointer; the click inside the rectangle
// zooms and leaves it following (the point the user saw before the zoom is
// not where the zoomed map's point lies); the next click places it there.
TEST_F(MapMouseTest, AWaypointBeingPlacedKeepsFollowingThroughTheClickThatZooms)
{
    startWithTrip();
    const int32_t scale = mapView.scale;
    const QPoint a = seaBeside(-150, -120), b = seaBeside(-30, -40);
    drawRectangle(a, b);
    ASSERT_EQ(mapView.scale, scale) << "drawn, not yet applied";
    ASSERT_EQ(selection[1], 1);

    clickToolbar(50);
    ASSERT_TRUE(waitUntil([] { return wpDragActive != 0; })) << "the copy follows the pointer";
    ASSERT_EQ(tripHeader.count, 4);
    ASSERT_EQ(wpDragIndex, 2);
    const QPoint inside = (a + b) / 2;
    pointerTo(&map(), inside + QPoint(20, 10));
    clickAt(&map(), inside);
    ASSERT_TRUE(waitUntil([&] { return mapView.scale > scale; })) << "the click inside the rectangle zooms";
    letRun(100);
    EXPECT_NE(wpDragActive, 0) << "the copy still follows the pointer";
    EXPECT_TRUE(modalTitle().isEmpty()) << "nothing was placed yet";
    EXPECT_EQ(tripWaypoints[2].lon, atlantic[0].lon) << "the copy keeps the current waypoint's place";
    EXPECT_EQ(tripWaypoints[2].lat, atlantic[0].lat);

    const QPoint there = inside + QPoint(120, 80);
    pointerAlong(&map(), inside, there, 4);
    std::shared_ptr<QString> dialog = answerWaypointDialog(true);
    clickAt(&map(), there);
    ASSERT_TRUE(waitUntil([&] { return !dialog->isEmpty() && modalTitle().isEmpty(); })) << "placed, its dialog answered";
    EXPECT_EQ(wpDragActive, 0);
    EXPECT_EQ(tripHeader.count, 4);
    expectAt(2, there);
}

// The map window's buttons: maximised at the start, its restore button (in
// the menu bar) leaves it with room for the map; its maximise button on the
// title bar fills the frame again; its close box closes the trip and the
// map stays.
TEST_F(MapMouseTest, TheMapWindowsRestoreMaximiseAndCloseButtons)
{
    startWithTrip();
    QMdiSubWindow* sw = mapSubWindow();
    ASSERT_TRUE(sw->isMaximized());
    const QSize free = frame->mdiArea()->viewport()->size();

    // Maximised, the sub-window's buttons sit at the right of the menu bar.
    clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
    ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
    letRun(200);
    EXPECT_GE(map().height(), free.height() / 2) << "a map to see, not a title bar";
    EXPECT_GE(map().width(), free.width() / 2);
    const QImage shown = screenShotOf(&map());
    EXPECT_FALSE(shown.isNull());

    // The title bar's maximise button.
    const QPoint maximise = titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center();
    pointerTo(sw, maximise);
    clickAt(sw, maximise);
    ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));

    // Restored again, then closed with its close box: the trip goes, the
    // map window stays.
    clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
    ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
    const QPoint close = titleBarButton(sw, QStyle::SC_TitleBarCloseButton).center();
    clickAt(sw, close);
    ASSERT_TRUE(waitUntil([] { return tripHeader.count < 0; })) << "the trip is closed";
    EXPECT_TRUE(sw->isVisible()) << "the map window stays";
}

// The status bar is right the moment a waypoint stops following the
// pointer, before the pointer moves again: the number of waypoints counts
// the trip as it now is (the copy the right button or Esc took away is no
// longer counted) and the hint to cancel with the right button is gone,
// after a drop as after a cancel.
TEST_F(MapMouseTest, TheStatusBarIsRightAtOnceWhenAWaypointStopsFollowingThePointer)
{
    startWithTrip();
    clickToolbar(53);
    const QString cancelHint = resText(3886).trimmed();
    const struct Step {
        const char* name;
        int end;  // 1 dialog OK, 0 dialog Abbrechen, -1 the right button, -2 Esc
        int countAfter;
    } steps[] = {
        {"right button", -1, 3},
        {"Esc", -2, 3},
        {"dropped, dialog OK", 1, 4},
        {"dropped, dialog Abbrechen", 0, 4},
        {"right button after an insertion", -1, 4},
    };
    int round = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const QPoint first = seaBeside(-60 + 25 * round, 60), second = seaBeside(-100 + 30 * round, 110 - 15 * round);
        ++round;
        clickAt(&map(), first);
        ASSERT_NE(wpDragActive, 0) << "the copy follows the pointer";
        pointerAlong(&map(), first, second, 3);
        ASSERT_EQ(statusText(2), QString::number(tripHeader.count)) << "the copy is counted";
        ASSERT_TRUE(statusText(1).contains(cancelHint)) << statusText(1).toStdString();
        if (s.end == -1) {
            clickAt(&map(), second, 3);
        } else if (s.end == -2) {
            pressKey(QStringLiteral("Escape"));
        } else {
            auto title = answerWaypointDialog(s.end == 1);
            clickAt(&map(), second);
            ASSERT_TRUE(waitUntil([&] { return !title->isEmpty() && modalTitle().isEmpty(); }));
        }
        letRun(200);
        ASSERT_EQ(wpDragActive, 0);
        EXPECT_EQ(tripHeader.count, s.countAfter);
        EXPECT_EQ(statusText(2), QString::number(s.countAfter)) << "the status bar's count of waypoints";
        EXPECT_FALSE(statusText(1).contains(cancelHint)) << statusText(1).toStdString();
    }
}

// A double click on the status bar's panels runs the speed test of the flat
// map; its result stays in the first panel (the release of the double click
// is no click of its own that redraws the map and empties the panel), with
// or without a trip. The map stays at the scale of the test.
TEST_F(MapMouseTest, TheSpeedTestsResultStaysInTheStatusBar)
{
    for (const bool withTrip : {false, true}) {
        SCOPED_TRACE(withTrip ? "with a trip" : "without a trip");
        if (withTrip)
            startWithTrip();
        else
            startOnScreen();
        QLabel* panel = frame->statusPanel(3);
        ASSERT_NE(panel, nullptr);
        doubleClickAt(panel, panel->rect().center());
        ASSERT_TRUE(waitUntil([this] { return statusText(1).startsWith(QStringLiteral("Geschwindigkeitstest:  ")); }))
            << statusText(1).toStdString();
        EXPECT_TRUE(statusText(1).endsWith(QStringLiteral(" s"))) << statusText(1).toStdString();
        letRun(800);
        EXPECT_TRUE(statusText(1).startsWith(QStringLiteral("Geschwindigkeitstest:  "))) << statusText(1).toStdString();
        EXPECT_EQ(mapView.scale, 4000);
        delete frame.data();
        letRun(100);
    }
}

// The pointer over a waypoint of a kind the program does not know (a trip
// file of another make), the info window open: it names the waypoint as it
// names a warning point, "Warnpunkt   Nr. 2", read from what it paints. It
// read "Wegpunkt (See)".
TEST_F(MapMouseTest, TheInfoWindowNamesAWaypointOfAnUnknownKindAsAWarningPoint)
{
    const QString path = userFile(QStringLiteral("ATLANTIK.DAT"));
    writeTrip(path, {{"West", 35.f, 30.f}, {"Fremd", 30.f, 32.f, WaypointKind(9)}, {"Ost", 25.f, 34.f}});
    startOnScreen(path);
    ASSERT_EQ(tripWaypoints[2].kind, 9) << "the kind as the file gives it";
    QWidget* info = frame->childWindow(QStringLiteral("frmInfo"));
    ASSERT_TRUE(info);
    if (!info->isVisible())
        chooseMenuItem(QStringLiteral("mnuViewInfo"));
    ASSERT_TRUE(waitUntil([info] { return info->isVisible(); }));
    pointerTo(&map(), waypointPixel(2) + QPoint(10, 10));
    pointerAlong(&map(), waypointPixel(2) + QPoint(10, 10), waypointPixel(2), 5);
    auto* number = info->findChild<QLabel*>(QStringLiteral("lblWPNr"));
    ASSERT_TRUE(number);
    ASSERT_TRUE(waitUntil([number] { return number->isVisible(); })) << "the info window shows a waypoint";
    letRun(300);
    // The screen shows the label as the window paints it; its words.
    const QRect r(number->mapTo(info, QPoint()), number->size());
    EXPECT_TRUE(waitUntil([&] {
        return screenShotOf(info).copy(r).convertToFormat(QImage::Format_RGB32)
            == info->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    }, 20000)) << "the screen shows the info window as it paints itself";
    const PdfPage page = paintedWidgetPage(info, userFile(QStringLiteral("info.pdf")));
    QStringList words;
    for (const PdfWord& w : page.words)
        if (r.contains(w.box.center().toPoint()))
            words << w.text;
    EXPECT_EQ(words.join(QLatin1Char(' ')).toStdString(), "Warnpunkt Nr. 2");
    tripHeader.modified = false;
}
