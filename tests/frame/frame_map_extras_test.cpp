// The Map and Extras menus: map kinds with the topographic question, the
// whole map, the map saved as a picture, the trip manager's row filters.
#include "frame_fixture.h"
#include "frame/frame_task.h"
#include "map/ui/map_window.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/dialog_wiring.h"
#include "core/strings.h"

#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiSubWindow>
#include <QSize>
#include <QMenu>
#include <QPushButton>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

// The topographic map asks first: No keeps the map as it is; Yes and the
// question closed by its close box (-1) go on to the topographic map.
TEST_F(FrameTest, TopographicMapAsksFirstAndOnlyNoKeepsTheKind)
{
    MDI1& f = start();
    int reloads = 0;
    f.commands.install(Command::ReloadMapKind, [&] { ++reloads; });
    script().push(1);
    f.action("mnuKartRelief")->trigger();
    EXPECT_TRUE(f.action("mKF")->isChecked());
    EXPECT_FALSE(f.action("mnuKartRelief")->isChecked());
    EXPECT_EQ(reloads, 0);
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].request.title, QStringLiteral("Flache Karte (topographisch)"));

    for (int answer : {0, -1}) {
        SCOPED_TRACE(answer);
        f.action("mKF")->trigger();
        ASSERT_TRUE(f.action("mKF")->isChecked());
        const int before = reloads;
        f.toolbarButton(53)->setChecked(true);
        script().push(answer);
        f.action("mnuKartRelief")->trigger();
        EXPECT_TRUE(f.action("mnuKartRelief")->isChecked());
        EXPECT_FALSE(f.action("mKF")->isChecked());
        EXPECT_EQ(flatMapView, -1);
        EXPECT_EQ(reloads, before + 1);
        EXPECT_FALSE(f.toolbarButton(53)->isChecked());   // the insert mode ended
    }

    f.action("mnuKartEarth")->trigger();
    EXPECT_EQ(flatMapView, 0);
    f.prepareMapMenu();
    EXPECT_TRUE(f.action("mnuKartRotat")->isEnabled());
    calcRunning = -1;
    f.prepareMapMenu();
    EXPECT_FALSE(f.action("mKF")->isEnabled());
    EXPECT_FALSE(f.action("mnuKartZoom")->isEnabled());
    EXPECT_TRUE(f.action("mnuKartRotat")->isEnabled());
}

// Rotate asks for the three steps in the waypoint dialog, which tells what
// to enter; Cancel leaves the globe still, OK starts it turning.
TEST_F(FrameTest, GlobeRotationAsksForItsStepsWithAPrompt)
{
    MDI1& f = start();
    f.action("mnuKartEarth")->trigger();
    f.prepareMapMenu();
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        QString prompt, title;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmWpEing*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            prompt = d->lblT->text();
            title = d->windowTitle();
            d->txtL->setText(QStringLiteral("2"));
            (ok ? d->cmdOk : d->cmdAbbrechen)->click();
        });
        f.action("mnuKartRotat")->trigger();
        EXPECT_EQ(prompt, resText(3140));
        EXPECT_EQ(title, resText(3055));
        EXPECT_EQ(f.mapWindow()->rotationSteps()[0], ok ? 2.0f : 0.0f);
    }
    f.action("mKF")->trigger();
}

TEST_F(FrameTest, WholeMapFitsTheWorldToTheMapWidth)
{
    MDI1& f = start();
    QMdiSubWindow* map = f.subWindowOf("main");
    map->showNormal();
    map->widget()->setFixedSize(801, 400);
    mapView.offsetX = -300;
    f.action("mnuKartVollb")->trigger();
    EXPECT_EQ(mapView.scale, 400);   // half of 801, the half to the even one
    EXPECT_EQ(mapView.offsetX, 0);
    // The globe whole in the middle, 8 pixels clear of the nearer edges:
    // in a wide window its height, in a narrow one its width sets the size.
    flatMapView = 0;
    const struct {
        QSize window;
        int radius, centreX, centreY;
    } globes[] = {{QSize(801, 400), 192, 400, 200}, {QSize(300, 700), 142, 150, 350}};
    for (const auto& g : globes) {
        SCOPED_TRACE(g.window.width());
        map->widget()->setFixedSize(g.window);
        f.action("mnuKartVollb")->trigger();
        EXPECT_EQ(mapView.globeRadius, g.radius);
        EXPECT_EQ(mapView.globeCenterX, g.centreX);
        EXPECT_EQ(mapView.globeCenterY, g.centreY);
    }
}

TEST_F(FrameTest, MapPictureIsRenderedLargerAndNothingSharedChanges)
{
    MDI1& f = start();
    QMdiSubWindow* map = f.subWindowOf("main");
    map->showNormal();
    map->widget()->setFixedSize(500, 250);
    screenMapStyle.fontSize = 8;
    screenMapStyle.lineWidth = 2;
    screenMapStyle.circleSize = 4;
    mapView.scale = 1000;
    mapView.offsetX = -100;
    const MapStyle style = screenMapStyle;
    const MapView view = mapView;
    recentTrips.paths[0] = QStringLiteral("/trips/Biskaya.DAT");

    MapStyle seenStyle;
    MapView seenView;
    QSize seenSize;
    f.mapWindow()->pictureRenderer = [&](const QSize& size) {
        seenStyle = screenMapStyle;
        seenView = mapView;
        seenSize = size;
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::blue);
        return img;
    };
    const QString target = homeFile("biskaya.bmp");
    script().push(target);
    f.action("mnuExtraMakeBitmap")->trigger();

    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].fileRequest.fileName, QStringLiteral("Biskaya"));
    EXPECT_EQ(seenSize, QSize(2000, 1000));
    // The map draws the picture from its own grown view and style (the
    // growth is tested with the map); the shared ones stay as they are
    // meanwhile.
    EXPECT_EQ(seenStyle, style);
    EXPECT_EQ(seenView, view);
    QImage saved(target, "BMP");
    EXPECT_EQ(saved.width(), 2000);
    EXPECT_EQ(screenMapStyle, style);
    EXPECT_EQ(mapView, view);

    // Cancelling the dialog renders nothing.
    seenSize = {};
    script().push(std::monostate{});
    f.action("mnuExtraMakeBitmap")->trigger();
    EXPECT_FALSE(seenSize.isValid());
}

TEST_F(FrameTest, RowFiltersOfTheTripManager)
{
    MDI1& f = start();
    tripHeader.count = 4;
    tripWaypoints.assign(5, TripWaypoint{});
    tripWaypoints[1].kind = DestinationPoint;
    tripWaypoints[2].kind = SeaWaypoint;
    tripWaypoints[3].kind = AuxiliaryWaypoint;
    tripWaypoints[4].kind = DestinationPoint;
    int cleared = 0;
    f.setMenuHandler("mnuBearbAllnot", [&] { ++cleared; });

    f.runMenuItem(QStringLiteral("mnuExtraTmOnlyP"));
    EXPECT_FALSE(tripWaypoints[1].hidden);
    EXPECT_TRUE(tripWaypoints[2].hidden);
    EXPECT_TRUE(tripWaypoints[3].hidden);
    EXPECT_FALSE(tripWaypoints[4].hidden);

    tripWaypoints[2].selected = true;
    tripWaypoints[3].selected = true;
    f.runMenuItem(QStringLiteral("mnuExtraTmAllSel"));
    EXPECT_FALSE(tripWaypoints[1].hidden);
    EXPECT_TRUE(tripWaypoints[2].hidden);
    EXPECT_TRUE(tripWaypoints[3].hidden);
    EXPECT_FALSE(tripWaypoints[4].hidden);
    EXPECT_EQ(cleared, 1);

    f.runMenuItem(QStringLiteral("mnuExtraTmAll"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(tripWaypoints[size_t(i)].hidden) << i;

    // Without a trip nothing changes, and the marks are still cleared.
    tripHeader.count = -1;
    tripWaypoints[1].hidden = true;
    f.runMenuItem(QStringLiteral("mnuExtraTmAll"));
    f.runMenuItem(QStringLiteral("mnuExtraTmAllSel"));
    EXPECT_TRUE(tripWaypoints[1].hidden);
    EXPECT_EQ(cleared, 2);
}

TEST_F(FrameTest, ExtrasMenuFollowsTheTripManager)
{
    MDI1& f = start();
    f.menu("mnuExtra")->aboutToShow();
    EXPECT_FALSE(f.action("mnuExtraTm")->isEnabled());
    EXPECT_FALSE(f.action("mnuExtraTmC")->isEnabled());
    f.taskCom(ShowTripManager, 0);
    f.menu("mnuExtra")->aboutToShow();
    EXPECT_TRUE(f.action("mnuExtraTm")->isEnabled());
    EXPECT_TRUE(f.action("mnuFenst1")->isVisible());
    // The entry names the trip as the map's caption does ("leer" here), never
    // a bare "Trip: ".
    EXPECT_EQ(f.action("mnuFenst1")->text(), QStringLiteral("Trip: leer"));
}

// A click on the zoom buttons zooms the map one step, as a tap of the key
// does, and nothing more while the pointer rests on the button.
TEST_F(FrameTest, ZoomButtonsZoomOneStepPerClick)
{
    MDI1& f = start();
    main* map = f.mapWindow();
    ASSERT_NE(map, nullptr);
    auto letTimePass = [] { crvtest::runEventsFor(100); };
    // The frame settles: its windows take their sizes (a resize after the
    // click would change the scale), which may take a while on a busy machine.
    {
        QElapsedTimer settle;
        settle.start();
        QSize last = map->size();
        int steady = 0;
        while (steady < 3 && settle.elapsed() < 5000) {
            letTimePass();
            steady = map->size() == last ? steady + 1 : 0;
            last = map->size();
        }
    }
    struct Click {
        int button;
        bool larger;
    } clicks[] = {{39, true}, {40, false}};
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.button);
        mapView.scale = 2000;
        f.toolbarButton(c.button)->trigger();
        const int32_t afterClick = mapView.scale;
        EXPECT_EQ(afterClick > 2000, c.larger);
        EXPECT_NE(afterClick, 2000);
        EXPECT_FALSE(map->keyRepeatRunning());
        // Time passes with the pointer still: the map stays as it is.
        letTimePass();
        EXPECT_EQ(mapView.scale, afterClick);
    }
}
