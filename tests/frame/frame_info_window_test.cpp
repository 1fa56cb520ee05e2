// The info window in the frame: after a language switch it shows its object
// again in the new language (a place keeps its own captions), and it shows
// nothing of a trip that has been closed.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "placedb/place_list_state.h"
#include "placedb/ui/frmInfo.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStackedWidget>
#include <QTest>

using namespace crv;
using crvtest::FrameTest;

namespace {

class FrameInfoWindowTest : public FrameTest {
protected:
    void TearDown() override
    {
        FrameTest::TearDown();
        languageOffset = 0;
        listPlaces.assign(1, PlaceListRecord{});
        listPlaceCount = 0;
    }
    // The program started with the Kiel - Oslo trip; its info window.
    frmInfo* startWithTrip()
    {
        const QString path = homeFile(QStringLiteral("Kiel.dat"));
        writeKielOsloTrip(path);
        MDI1& f = start(path);
        f.resize(1100, 760);
        crvtest::runEventsWhile([&f] { return !f.childWindow(QStringLiteral("frmInfo")); }, 5000);
        return qobject_cast<frmInfo*>(f.childWindow(QStringLiteral("frmInfo")));
    }
    // The pointer over waypoint `index` of the trip on the map.
    void pointAtWaypoint(int index)
    {
        main* map = frame->mapWindow();
        const TripWaypoint& w = tripWaypoints[size_t(index)];
        const ScreenPoint p = flatGeoToScreen(mapView, w.lon, w.lat);
        QTest::mouseMove(map, QPoint(int(p.x), int(p.y)));
        QApplication::processEvents();
    }
    // The double click right of the status bar's sixth panel, which
    // switches the language.
    void switchLanguageByStatusBar()
    {
        QLabel* six = frame->statusPanel(6);
        QStatusBar* bar = frame->statusBar();
        const QPoint at = six->mapTo(bar, QPoint(six->width() + 4, six->height() / 2));
        QTest::mouseDClick(bar, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(FrameInfoWindowTest, ALanguageSwitchShowsTheWaypointAgainAndAClosedTripLeavesNothing)
{
    frmInfo* info = startWithTrip();
    ASSERT_TRUE(info);
    ASSERT_EQ(tripHeader.count, 2);
    pointAtWaypoint(1);
    ASSERT_EQ(info->display(), frmInfo::Display::Waypoint);
    EXPECT_EQ(info->lblWPNr->text(), QStringLiteral("Zielpunkt (Port)   Nr. 1"));
    EXPECT_EQ(info->LblWpN->text(), QStringLiteral("Kiel"));

    switchLanguageByStatusBar();
    ASSERT_NE(languageOffset, 0);
    EXPECT_EQ(info->display(), frmInfo::Display::Waypoint);
    EXPECT_EQ(info->lblWPNr->text(), QStringLiteral("Destination Point (Port)   Nr. 1"));
    EXPECT_EQ(info->Label2->text(), resText(1875));

    frame->action(QStringLiteral("mnufileClose"))->trigger();
    ASSERT_LT(tripHeader.count, 0);
    EXPECT_EQ(info->display(), frmInfo::Display::Prompt);
    EXPECT_EQ(info->panels->currentWidget(), info->pickKnd);
    EXPECT_TRUE(info->lblInfo->isVisibleTo(info));
    EXPECT_FALSE(info->cmdB[0]->isEnabled());

    // Another switch leaves the prompt, in the language now chosen.
    switchLanguageByStatusBar();
    EXPECT_EQ(languageOffset, 0);
    EXPECT_EQ(info->display(), frmInfo::Display::Prompt);
    EXPECT_EQ(info->lblInfo->text(), resText(3481));
}

TEST_F(FrameInfoWindowTest, AFixedListPlaceKeepsItsCaptionsThroughALanguageSwitch)
{
    frmInfo* info = startWithTrip();
    ASSERT_TRUE(info);
    PlaceListRecord colombo;
    colombo.city = QStringLiteral("Colombo");
    colombo.country = QStringLiteral("Sri Lanka");
    colombo.name = QStringLiteral("Western");
    colombo.timeShift = 5;
    listPlaces = {PlaceListRecord{}, colombo};
    listPlaceCount = 1;
    // As the map's click on the place shows it.
    info->actualizeMe(-1, 2, true, false);
    ASSERT_EQ(info->display(), frmInfo::Display::Place);
    EXPECT_EQ(info->lblBez[0]->text(), QStringLiteral("Stadt:"));
    EXPECT_EQ(info->lblN[0]->text(), QStringLiteral("Colombo"));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "to English" : "back to German");
        switchLanguageByStatusBar();
        EXPECT_EQ(info->display(), frmInfo::Display::Place);
        EXPECT_EQ(info->lblBez[0]->text(), QStringLiteral("Stadt:")) << "not the airport caption of the table";
        EXPECT_EQ(info->lblBez[2]->text(), QStringLiteral("Region:"));
        EXPECT_EQ(info->lblN[0]->text(), QStringLiteral("Colombo"));
        EXPECT_EQ(info->lblN[3]->text(), QStringLiteral("+5 Std."));
        EXPECT_EQ(info->lblBez[1]->text(), resText(3474)) << "the table's captions in the new language";
        EXPECT_EQ(info->cmdB[1]->text(), resText(1310));
    }
}
