// The ship channels of the delivered data drawn by the map window of the
// program started on its delivered files: zoomed in on a harbour that the
// coast data and its river lines leave inland, the map draws the channel up
// to the port, in the rivers' colour, and beside the port the land.
#include "delivered_start.h"
#include "testsupport.h"

#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/draw_surface.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "placedb/place_database_state.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// The pixels of `colour` within `radius` of the point.
int pixelsNear(const QImage& img, QPointF at, int radius, QRgb colour)
{
    int n = 0;
    for (int y = int(at.y()) - radius; y <= int(at.y()) + radius; ++y)
        for (int x = int(at.x()) - radius; x <= int(at.x()) + radius; ++x)
            if (img.rect().contains(x, y) && img.pixel(x, y) == colour)
                ++n;
    return n;
}

}  // namespace

TEST(DeliveredChannels, TheMapDrawsTheChannelUpToTheHarbour)
{
    const struct {
        const char* what;
        const char* index;  // the port's World Port Index number
        float awayLat, awayLon;  // a point of the channel 10 km or more down from the port, east positive
    } cases[] = {
        {"Houston Ship Channel", "9240", 29.7650f, -95.0800f},
        {"the Delaware up to Philadelphia", "8110", 39.8720f, -75.2100f},
        {"the Manchester Ship Canal", "34700", 53.4330f, -2.4150f},
        {"the Danube-Black Sea Canal", "43565", 44.2500f, 28.2700f},
        {"the Brisbane River", "53490", -27.4500f, 153.0580f},
    };
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    setProgramFolder(home.path());
    QPointer<MDI1> frame = crvtest::startOnDeliveredFiles();
    ASSERT_NE(frame, nullptr);
    frame->resize(1100, 800);
    QApplication::processEvents();
    auto* map = qobject_cast<crv::main*>(frame->childWindow(QStringLiteral("main")));
    ASSERT_NE(map, nullptr);
    // The frame lays its windows out after the start: the map's size settles
    // before the views are set, so that no later resize moves them.
    for (QSize was; was != map->size();) {
        was = map->size();
        QTest::qWait(100);
    }
    const QRgb river = toQColor(screenMapStyle.riverColor).rgb();
    const QRgb land = toQColor(screenMapStyle.landColor).rgb();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PlaceRecord* port = nullptr;
        for (int32_t k = 1; k <= dbPlaceCount && !port; ++k)
            if (dbPlaces[size_t(k)].description.contains(QStringLiteral("World Port Index ") +
                                                         QString::fromLatin1(c.index)))
                port = &dbPlaces[size_t(k)];
        ASSERT_NE(port, nullptr);
        mapView.scale = 60000;
        map->getZentrus(port->lon, port->lat);
        // At scale 60000 a kilometre is about 3 pixels: the port lies on the
        // channel, the channel runs on to the point down it, and around them
        // lies the land the coast data draws. The drawing may finish after
        // the call returns: the picture is looked at until it shows them, for
        // at most two seconds.
        int atPort = 0, downTheChannel = 0, landAround = 0;
        for (int tries = 0; tries < 40 && (atPort == 0 || downTheChannel == 0 || landAround <= 100); ++tries) {
            QTest::qWait(50);
            const QImage img = map->picture();
            ASSERT_FALSE(img.isNull());
            const FlatProjection proj = FlatProjection::of(mapView);
            auto pixelOf = [&](float westLon, float lat) {
                return QPointF(proj.x(westLon - mapView.centralMeridian), proj.y(lat));
            };
            atPort = pixelsNear(img, pixelOf(port->lon, port->lat), 6, river);
            downTheChannel = pixelsNear(img, pixelOf(-c.awayLon, c.awayLat), 3, river);
            landAround = pixelsNear(img, pixelOf(port->lon, port->lat), 20, land);
        }
        EXPECT_GT(atPort, 0);
        EXPECT_GT(downTheChannel, 0);
        EXPECT_GT(landAround, 100);
    }
    delete frame.data();
    setProgramFolder({});
}
