// The info window in the frame: after a language switch it shows its object
// again in the new language (a place's captions too), and it shows
// nothing of a trip that has been closed.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "placedb/place_records.h"
#include "placedb/ui/frmInfo.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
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

TEST_F(FrameInfoWindowTest, AFixedListPlaceIsShownAgainInTheNewLanguage)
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
        const bool english = round == 0;
        EXPECT_EQ(info->display(), frmInfo::Display::Place);
        EXPECT_EQ(info->lblBez[0]->text(), english ? QStringLiteral("City:") : QStringLiteral("Stadt:"))
            << "not the airport caption of the table";
        EXPECT_EQ(info->lblBez[2]->text(), QStringLiteral("Region:"));
        EXPECT_EQ(info->lblN[0]->text(), QStringLiteral("Colombo"));
        EXPECT_EQ(info->lblN[3]->text(), english ? QStringLiteral("+5 hrs.") : QStringLiteral("+5 Std."));
        EXPECT_EQ(info->lblBez[1]->text(), resText(3474)) << "the table's captions in the new language";
        EXPECT_EQ(info->cmdB[1]->text(), resText(1310));
    }
}

// The info line of a port shows its description and region whole, over two
// rows, inside the window: a port's index number stood beyond the window's
// edge. A line too long even for two rows goes on over more, and the time
// row moves down below it (it lost its start); a place of the fixed list
// keeps one row, the island and river beneath it.
TEST_F(FrameInfoWindowTest, APortsInfoLineIsSeenWholeInsideTheWindow)
{
    frmInfo* info = startWithTrip();
    ASSERT_NE(info, nullptr);
    portDatabaseMode = -1;
    dbPlaces.assign(4, PlaceRecord{});
    dbPlaceCount = 3;
    const struct {
        const char* description;
        const char* name;
        bool pastTwoRows;
    } ports[] = {
        {"UN/LOCODE DEKEL, World Port Index 30970", "", false},
        {"UN/LOCODE NLRTM, World Port Index 28270", "Zuid-Holland", false},
        {"UN/LOCODE NLRTM, UN/LOCODE NLVLA, UN/LOCODE NLBOT, UN/LOCODE NLSCI, UN/LOCODE NLMSS, World Port Index 28270",
         "Zuid-Holland", true},
    };
    for (int i = 0; i < 3; ++i) {
        dbPlaces[size_t(i + 1)].city = QStringLiteral("Hafen %1").arg(i + 1);
        dbPlaces[size_t(i + 1)].description = QString::fromUtf8(ports[i].description);
        dbPlaces[size_t(i + 1)].name = QString::fromUtf8(ports[i].name);
    }
    QLabel* line = info->lblN[2];
    auto shownText = [line] {
        const QFontMetrics fm(line->font());
        const int flags = int(line->alignment()) | (line->wordWrap() ? int(Qt::TextWordWrap) : 0);
        return fm.boundingRect(line->contentsRect(), flags, line->text());
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        info->actualizeMe(i + 1, 1, true, false);
        QApplication::processEvents();
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            info->grab().save(QDir(dir).filePath(QStringLiteral("info_port_%1.png").arg(i + 1)));
        const QString whole = QString::fromUtf8(ports[i].description) + u' ' + QString::fromUtf8(ports[i].name);
        EXPECT_TRUE(line->isVisible());
        EXPECT_TRUE(line->contentsRect().contains(shownText())) << line->text().toStdString();
        const QRect inWindow(line->mapTo(info, QPoint(0, 0)), line->size());
        EXPECT_TRUE(info->rect().contains(inWindow)) << "the line reaches past the window's edge";
        EXPECT_LE(inWindow.bottom(), info->picS[0]->mapTo(info, QPoint(0, 0)).y()) << "it runs into the time row";
        EXPECT_TRUE(line->text().contains(QStringLiteral("World Port Index 28270")) || i == 0);
        EXPECT_TRUE(line->text().endsWith(QString::fromUtf8(ports[i].name)));
        EXPECT_EQ(line->text().toStdString(), whole.toStdString());
        EXPECT_TRUE(line->toolTip().isEmpty());
        EXPECT_EQ(shownText().height() > 2 * QFontMetrics(line->font()).lineSpacing(), ports[i].pastTwoRows)
            << "the line takes " << shownText().height() << " pixels";
    }

    // A place of the fixed list: its region on one row, the island and the
    // river on the row beneath.
    listPlaces.assign(2, PlaceListRecord{});
    listPlaceCount = 1;
    listPlaces[1].city = QStringLiteral("Cuxhaven");
    listPlaces[1].name = QStringLiteral("Niedersachsen");
    listPlaces[1].desc2 = QStringLiteral("Elbe");
    info->actualizeMe(-1, 2, true, false);
    QApplication::processEvents();
    EXPECT_EQ(line->text(), QStringLiteral("Niedersachsen"));
    EXPECT_LE(line->geometry().bottom(), info->lblN[7]->geometry().top()) << "the region covers the island and river row";
    EXPECT_TRUE(info->lblN[7]->isVisible());
    dbPlaces.assign(1, PlaceRecord{});
    dbPlaceCount = 0;
}

// The info window at the frame's right edge stays there when what it shows
// makes it wider (a name of one word longer than its line) and narrower
// again, and still follows the edge when the frame then changes its size:
// its own growth counted as a move by the user, and it stayed behind.
TEST_F(FrameInfoWindowTest, AtTheRightEdgeTheInfoWindowGrowsToTheLeftAndKeepsFollowingTheEdge)
{
    frmInfo* info = startWithTrip();
    ASSERT_NE(info, nullptr);
    auto* sw = qobject_cast<QMdiSubWindow*>(info->parentWidget());
    ASSERT_NE(sw, nullptr);
    QWidget* area = frame->mdiArea()->viewport();
    crvtest::runEventsWhile([&] { return sw->geometry().right() + 1 != area->width(); }, 5000);
    ASSERT_EQ(sw->geometry().right() + 1, area->width()) << "the info window stands at the right edge";
    const int firstWidth = sw->width();
    portDatabaseMode = -1;
    dbPlaces.assign(3, PlaceRecord{});
    dbPlaceCount = 2;
    dbPlaces[1].city = QStringLiteral("Kreuzfahrtterminalanlegestellenverwaltungsgeb\u00e4ude");
    dbPlaces[2].city = QStringLiteral("Kiel");
    const struct {
        int place;
        bool wider;
    } steps[] = {{1, true}, {2, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(dbPlaces[size_t(step.place)].city.toStdString());
        info->actualizeMe(step.place, 1, true, false);
        QApplication::processEvents();
        EXPECT_EQ(sw->width() > firstWidth, step.wider) << sw->width() << " wide, first " << firstWidth;
        EXPECT_EQ(sw->geometry().right() + 1, area->width()) << "the window left the right edge";
        // The frame narrower, then wider again: the window goes along.
        for (const int frameWidth : {1000, 1100}) {
            frame->resize(frameWidth, frame->height());
            crvtest::runEventsWhile([&] { return sw->geometry().right() + 1 != area->width(); }, 5000);
            EXPECT_EQ(sw->geometry().right() + 1, area->width())
                << "the window stayed behind the edge of a frame " << frameWidth << " wide";
        }
    }
    dbPlaces.assign(1, PlaceRecord{});
    dbPlaceCount = 0;
}
