// The map's arrow keys after commands of the menu bar, the toolbar and the
// dialogs: the program started on the delivered data with a delivered
// passage, the commands chosen with the pointer or the keyboard through the
// X server, then an arrow key pressed without a click on the map first.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "settings/ui/frmOption.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <functional>

using namespace crv;
using namespace crvtest;

namespace {

class MapKeysTest : public RealInputTest {
protected:
    void startOnPassage()
    {
        const QString trip = userFile(QStringLiteral("KIEL.DAT"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CRV_DATA_FILES_DIR "/delivered/Routes/Passages/Kiel Canal.dat"), trip));
        startOnScreen(trip);
        ASSERT_GT(tripHeader.count, 0);
    }
    // The user works on the map: a click on an empty spot of it.
    void clickOnMap()
    {
        clickAt(&map(), QPoint(map().width() / 2 + 37, map().height() / 2 + 11));
        letRun(300);
    }
    // What the arrow keys move: the globe's centre, or the flat map's offset.
    static int viewPosition() { return flatMapView == 0 ? mapView.globeCenterX : int(mapView.offsetX); }

    // A map kind chosen from the map menu opened with Alt+K; the arrows
    // walk down to the item from the first one.
    void chooseMapKindByKeyboard(const char* item)
    {
        pressKey(QStringLiteral("alt+k"));
        QMenu* menu = frame->findChild<QMenu*>(QStringLiteral("mnuKart"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(waitUntil([menu] { return menu->isVisible() && menu->activeAction(); }));
        QAction* target = frame->action(QString::fromLatin1(item));
        for (int i = 0; i < 10 && menu->activeAction() != target; ++i) {
            pressKey(QStringLiteral("Down"));
            letRun(50);
        }
        ASSERT_EQ(menu->activeAction(), target);
        pressKey(QStringLiteral("Return"));
    }

    // The map printed into a PDF file: the printer page of the options
    // confirmed with its button, the print dialog answered.
    void printMap()
    {
        static_cast<ScriptedInteraction&>(userInteraction()).push(ScriptedInteraction::PrintAnswer{userFile(QStringLiteral("map.pdf"))});
        whenModal([](QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; },
                  [](QWidget* w) {
                      QPushButton* b = static_cast<frmOption*>(w)->cmdUeber;
                      clickAt(b, b->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuKartPrint"));
        ASSERT_TRUE(waitUntil([this] { return QFile::exists(userFile(QStringLiteral("map.pdf"))); }));
    }
};

}  // namespace

// After a command the keys go to the map the user works in: an arrow key
// moves the flat map or the globe at once, without a click on the map. The
// commands that redraw the whole map (another map kind, a printout) keep
// the map disabled while they run.
TEST_F(MapKeysTest, AnArrowKeyMovesTheMapRightAfterACommand)
{
    startOnPassage();
    const struct {
        const char* command;
        bool globe;  // the view the command leaves
        std::function<void()> run;
    } cases[] = {
        {"the globe chosen from the map menu with the pointer", true,
         [this] { chooseMenuItem(QStringLiteral("mnuKartEarth")); }},
        {"zoom + of the toolbar", true, [this] { clickToolbar(39); }},
        {"the rotation dialog opened and cancelled", true,
         [this] {
             answerWaypointDialog(false);
             chooseMenuItem(QStringLiteral("mnuKartRotat"));
         }},
        {"the globe printed", true, [this] { printMap(); }},
        {"the flat map chosen from the map menu with the pointer", false,
         [this] { chooseMenuItem(QStringLiteral("mKF")); }},
        {"zoom - of the toolbar", false, [this] { clickToolbar(40); }},
        {"the flat map printed", false, [this] { printMap(); }},
        {"the globe chosen from the map menu with the keyboard", true,
         [this] { chooseMapKindByKeyboard("mnuKartEarth"); }},
        {"the flat map chosen from the map menu with the keyboard", false,
         [this] { chooseMapKindByKeyboard("mKF"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QFile::remove(userFile(QStringLiteral("map.pdf")));
        clickOnMap();
        c.run();
        ASSERT_TRUE(waitUntil([&] { return (flatMapView == 0) == c.globe; })) << "the view the command leaves";
        letRun(500);
        const int before = viewPosition();
        pressKey(QStringLiteral("Left"));
        EXPECT_TRUE(waitUntil([&] { return viewPosition() != before; })) << "Left moves the map";
        letRun(300);
    }
}

// Z centres the map on the pointer; Ctrl+Z is the key of Bearbeiten >
// Rückgängig and never the map's Z, with the item greyed or enabled and
// whichever key the hand lifts first.
TEST_F(MapKeysTest, CtrlZIsTheUndoKeyAndNeverCentresTheMap)
{
    startOnPassage();
    const int waypoints = tripHeader.count;
    auto view = [] {
        return QStringLiteral("%1 %2 %3 %4").arg(mapView.centralMeridian).arg(mapView.scale).arg(mapView.offsetX).arg(mapView.offsetY);
    };
    auto undoShown = [this] { return frame->action(QStringLiteral("mnuBearbRück"))->isEnabled(); };
    // The chord as one, Z lifted first; or Ctrl lifted before Z.
    const QStringList zFirst = {QStringLiteral("key"), QStringLiteral("ctrl+z")};
    const QStringList ctrlFirst = {QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("keydown"),
                                   QStringLiteral("z"),       QStringLiteral("keyup"), QStringLiteral("ctrl"),
                                   QStringLiteral("keyup"),   QStringLiteral("z")};
    const struct {
        const char* name;
        bool deleteFirst;  // a waypoint deleted, so that there is something to undo
        QStringList keys;
    } cases[] = {
        {"Rückgängig greyed, Z lifted first", false, zFirst},
        {"Rückgängig greyed, Ctrl lifted first", false, ctrlFirst},
        {"a deletion undone, Z lifted first", true, zFirst},
        {"a deletion undone, Ctrl lifted first", true, ctrlFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickOnMap();
        if (c.deleteFirst) {
            chooseMenuItem(QStringLiteral("mnuBearbDel"));
            ASSERT_TRUE(waitUntil([&] { return tripHeader.count == waypoints - 1; }));
            clickOnMap();
        }
        ASSERT_EQ(undoShown(), c.deleteFirst);
        ASSERT_TRUE(map().hasFocus());
        const QString before = view();
        ASSERT_TRUE(xdotool(c.keys));
        letRun(300);
        EXPECT_EQ(view(), before) << "the map stays where it was";
        EXPECT_EQ(tripHeader.count, waypoints) << "the trip as it was before the deletion";
    }
    // Z alone centres on the pointer.
    clickOnMap();
    const QString before = view();
    pressKey(QStringLiteral("z"));
    EXPECT_TRUE(waitUntil([&] { return view() != before; })) << "Z centres the map on the pointer";
}

// Ansicht > Wegpunkte > Wegpunkt-Kreise unticked, with Strg+P and with the
// pointer in the menu: the current waypoint's red marker goes from the map
// at once with the circles, and comes back with them when ticked again.
// It used to stay on the map. The trip's legs are put away first (Strg+W),
// so that nothing else red lies round the waypoint in the open sea.
TEST_F(MapKeysTest, TheWaypointCirclesItemTakesTheCurrentWaypointsMarkerWithThem)
{
    const QString trip = userFile(QStringLiteral("ATLANTIK.DAT"));
    writeTrip(trip, {{"West", 35.f, 30.f}, {"Mitte", 30.f, 32.f}, {"Ost", 25.f, 34.f}});
    startOnScreen(trip);
    // Waypoint 2 chosen on the map: its marker comes.
    clickAt(&map(), waypointPixel(2));
    letRun(300);
    ASSERT_TRUE(waitUntil([] { return selectionCount == 1 && selection[1] == 2; })) << "waypoint 2 is current";
    pressKey(QStringLiteral("ctrl+w"));
    ASSERT_TRUE(waitUntil([this] { return !frame->action(QStringLiteral("mnuViewWay"))->isChecked(); }));
    letRun(300);
    // Red pixels round waypoint 2 on the screen, within the marker's reach.
    const auto redRound = [this] {
        const QImage shot = screenShotOf(&map());
        const QPoint at = waypointPixel(2);
        int n = 0;
        for (int y = at.y() - 12; y <= at.y() + 12; ++y)
            for (int x = at.x() - 12; x <= at.x() + 12; ++x)
                if (shot.rect().contains(x, y)) {
                    const QRgb p = shot.pixel(x, y);
                    n += qRed(p) > 200 && qGreen(p) < 70 && qBlue(p) < 70;
                }
        return n;
    };
    ASSERT_GT(redRound(), 0) << "the marker on waypoint 2";
    const std::function<void()> ways[] = {
        [] { pressKey(QStringLiteral("ctrl+p")); },
        [this] { ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuViewWaypCircle"))) << "offered"; },
    };
    for (const auto& toggle : ways) {
        SCOPED_TRACE(&toggle == &ways[0] ? "Strg+P" : "the menu");
        toggle();
        ASSERT_TRUE(waitUntil([this] { return !frame->action(QStringLiteral("mnuViewWaypCircle"))->isChecked(); }));
        EXPECT_TRUE(waitUntil([&] { return redRound() == 0; }, 3000)) << "the marker went with the circles";
        toggle();
        ASSERT_TRUE(waitUntil([this] { return frame->action(QStringLiteral("mnuViewWaypCircle"))->isChecked(); }));
        EXPECT_TRUE(waitUntil([&] { return redRound() > 0; }, 3000)) << "the marker came back with them";
    }
}
