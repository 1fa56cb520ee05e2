// The ship channels and ship canals of the delivered data drawn by the map
// window of the program started on its delivered files: zoomed in on a
// harbour that the coast data and its river lines leave inland, the map
// draws the channel up to the port, in the rivers' colour, and beside the
// port the land; the ship canals at every scale as the largest rivers; a
// river's line meeting the lake it leads into.
#include "delivered_start.h"
#include "testsupport.h"

#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/draw_surface.h"
#include "map/line_features.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "placedb/place_database_state.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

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

// The map window of the frame started on the delivered files, with its
// size settled: the frame lays its windows out after the start, and the
// views are set after that, so that no later resize moves them.
crv::main* settledMap(MDI1& frame)
{
    frame.resize(1100, 800);
    QApplication::processEvents();
    auto* map = qobject_cast<crv::main*>(frame.childWindow(QStringLiteral("main")));
    if (!map)
        return nullptr;
    for (QSize was; was != map->size();) {
        was = map->size();
        QTest::qWait(100);
    }
    return map;
}

// The names off, as a user takes them off in the View menu: a town's
// label may lie over what a test looks at.
void takeTheNamesOff(MDI1& frame)
{
    const QStringList nameItems = {"mnuViewTownAll",  "mnuViewTownAir",        "mnuViewTownAllP", "mnuViewTownImP",
                                   "mnuViewTownAirAll", "mnuViewOceans",       "mnuViewSeas",     "mnuViewIslandNames",
                                   "mnuViewGulfs",     "mnuViewStreats",        "mnuViewChannels", "mnuViewMarineChannels",
                                   "mnuViewFjords",    "mnuViewBays",           "mnuViewNotes"};
    for (const QString& item : nameItems) {
        QAction* a = frame.action(item);
        ASSERT_NE(a, nullptr) << item.toStdString();
        if (a->isChecked())
            a->trigger();
        ASSERT_FALSE(a->isChecked()) << item.toStdString();
    }
}

}  // namespace

// The program started on its delivered files, its map window settled and
// the names taken off.
class DeliveredChannels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        setProgramFolder(home_.path());
        frame_ = crvtest::startOnDeliveredFiles();
        ASSERT_NE(frame_, nullptr);
        map_ = settledMap(*frame_);
        ASSERT_NE(map_, nullptr);
        takeTheNamesOff(*frame_);
    }
    void TearDown() override
    {
        delete frame_.data();
        setProgramFolder({});
    }
    QTemporaryDir home_;
    QPointer<MDI1> frame_;
    crv::main* map_ = nullptr;
};

TEST_F(DeliveredChannels, TheMapDrawsTheChannelUpToTheHarbour)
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
    crv::main* map = map_;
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
}

// The ship canals the river file carries as canals or lesser rivers are
// drawn as the ship channels are, with the largest rivers: at every scale
// from a continent's on, and as wide as those. Before, the Welland Canal
// was drawn only above 15,500 and one pixel wide, the Suez, Kiel and
// Corinth canals above 4,200 and one pixel wide, beside two- and
// three-pixel rivers.
TEST_F(DeliveredChannels, TheMapDrawsTheShipCanalsAsTheLargestRivers)
{
    const struct {
        const char* what;
        float lat, lon;  // a point of the canal over the land, east positive
    } canals[] = {
        {"Welland Canal, Thorold to Port Robinson", 43.0981f, -79.2010f},
        {"Suez Canal, El Ballah to El Firdan", 30.6690f, 32.3375f},
        {"Kiel Canal by Burg", 54.0339f, 9.3035f},
        {"Corinth Canal", 37.9380f, 22.9922f},
    };
    const int32_t scales[] = {1600, 4200, 5500, 15500, 25000, 100000};
    crv::main* map = map_;
    const QRgb river = toQColor(screenMapStyle.riverColor).rgb();
    for (const auto& c : canals)
        for (int32_t scale : scales) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(scale);
            mapView.scale = scale;
            map->getZentrus(-c.lon, c.lat);
            // The river pixels the canal's line leaves on the pixel row
            // through the point: the run of them nearest the point, as wide
            // as the pen of the largest rivers at this scale (the drawing
            // may finish after the call: looked at for at most two seconds).
            const int pen = riverPenWidth(1, scale);
            int run = 0;
            for (int tries = 0; tries < 40 && run < pen; ++tries) {
                QTest::qWait(50);
                const QImage img = map->picture();
                ASSERT_FALSE(img.isNull());
                const FlatProjection proj = FlatProjection::of(mapView);
                const int x = int(std::lround(proj.x(-c.lon - float(mapView.centralMeridian))));
                const int y = int(std::lround(proj.y(c.lat)));
                auto isRiver = [&](int at) { return img.rect().contains(at, y) && img.pixel(at, y) == river; };
                run = 0;
                for (int at = x - 3; at <= x + 3 && run == 0; ++at) {
                    if (!isRiver(at))
                        continue;
                    int from = at, to = at;
                    while (isRiver(from - 1))
                        --from;
                    while (isRiver(to + 1))
                        ++to;
                    run = to - from + 1;
                }
            }
            EXPECT_GE(run, pen);
        }
}

// Where a river's line comes within 500 m of a lake's water, the data tool
// counts the two as one water and draws the line on to the water: at the
// largest scales no land lies between the line's end and the water. The
// St. Clair River's line ended 450 m short of Lake Huron (4 pixels of land
// at 200,000), the Chicago's line 250 m short of Lake Michigan.
TEST_F(DeliveredChannels, ALineThatLeadsIntoALakeMeetsItsWater)
{
    const struct {
        const char* what;
        float lat, lon;  // where the river file's line ends, east positive
    } ends[] = {
        {"the St. Clair River at Lake Huron", 43.0133f, -82.4206f},
        {"the Chicago's line at Lake Michigan", 41.8817f, -87.6172f},
    };
    crv::main* map = map_;
    const QRgb water = toQColor(screenMapStyle.seaColor).rgb();
    const QRgb shore = toQColor(screenMapStyle.coastColor).rgb();
    const QRgb land = toQColor(screenMapStyle.landColor).rgb();
    const QRgb river = toQColor(screenMapStyle.riverColor).rgb();
    for (const auto& e : ends)
        for (int32_t scale : {100000, 200000}) {
            SCOPED_TRACE(e.what);
            SCOPED_TRACE(scale);
            mapView.scale = scale;
            map->getZentrus(-e.lon, e.lat);
            // The line's pixels about its end (those of the river colour
            // joined to it within 12 pixels, 1.2 km at 100,000) touch the
            // water or its shore line (the drawing may finish after the
            // call: looked at for at most two seconds).
            bool meets = false;
            for (int tries = 0; tries < 40 && !meets; ++tries) {
                QTest::qWait(50);
                const QImage img = map->picture();
                ASSERT_FALSE(img.isNull());
                const FlatProjection proj = FlatProjection::of(mapView);
                const QPoint end(int(std::lround(proj.x(-e.lon - float(mapView.centralMeridian)))),
                                 int(std::lround(proj.y(e.lat))));
                auto colourAt = [&](QPoint q) { return img.rect().contains(q) ? img.pixel(q) : land; };
                std::vector<QPoint> todo;
                QSet<qint64> seen;
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                        if (colourAt(end + QPoint(dx, dy)) == river)
                            todo.push_back(end + QPoint(dx, dy));
                while (!todo.empty() && !meets) {
                    const QPoint q = todo.back();
                    todo.pop_back();
                    if (seen.contains(qint64(q.y()) * 100000 + q.x()) || std::hypot(q.x() - end.x(), q.y() - end.y()) > 12)
                        continue;
                    seen.insert(qint64(q.y()) * 100000 + q.x());
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const QRgb c = colourAt(q + QPoint(dx, dy));
                            if (c == water || c == shore)
                                meets = true;
                            else if (c == river)
                                todo.push_back(q + QPoint(dx, dy));
                        }
                }
            }
            EXPECT_TRUE(meets);
        }
}
