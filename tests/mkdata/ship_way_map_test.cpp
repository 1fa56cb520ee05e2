// The ship canals and channels on the drawn map, at the world view and at
// every zoom step from it (each a twelfth larger, as the zoom key takes
// it), in a narrow window's ladder and a maximised one's: where a way's
// end lies in or by a lake of the delivered coast data, and the map draws
// the way's line there, it draws that lake too. The map draws the ways as lines of the largest
// rivers at every scale and the smaller lakes only from a size step on:
// at 474 % the Göta Canal ran as a line across land from Vänern to the
// Baltic (Viken, Vättern, Boren, Roxen and Asplången drawn only from
// 687.5 %), and at 193 % and the world view the Trollhätte Canal ended in
// land at Vänersborg.
#include "channels.h"
#include "data_folder.h"
#include "delivered_water.h"

#include "map/draw_surface.h"
#include "map/flat_renderer.h"
#include "map/line_features.h"
#include "map/map_data.h"
#include "map/map_draw_input.h"
#include "map/map_projection.h"
#include "map/visible_box.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace crvtest;
using mkdata::Channel;
using mkdata::ChannelPoint;
using mkdata::LonLat;

namespace {

QRgb wayPictureRgb(uint32_t c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)) & 0xFFFFFF;
}

// An end of a ship's way that lies in a lake of the coast data, or by
// one (within half a kilometre of its shore).
struct WayEnd {
    QString name;
    LonLat at;  // east positive
    double reachKm = 0;  // how far its lake's shore may lie: 0 in the lake
    double lakeDegrees = 0;  // the narrower side of the lake's box, in degrees of latitude
    // Points of the lake's shore near the end (west positive), where the
    // map draws its outline when it draws the lake.
    std::vector<crv::GeoPoint> shore;
};

// The lake part (not an island) whose box is the smallest of those holding
// the point or of those whose shore lies within `reachKm` (west positive).
const ShorePart* wayEndLake(double lon, double lat, double reachKm)
{
    const ShorePart* best = nullptr;
    double bestArea = 0;
    for (const ShorePart& part : innerShoreParts()) {
        const ShoreBox& b = part.box;
        const double m = reachKm / 50.0;
        if (lon > b.west + m || lon < b.east - m || lat < b.south - m || lat > b.north + m)
            continue;
        const bool holds = inside(part.part->points, lon, lat);
        if (reachKm == 0 ? !holds : (!holds && shoreKm({part}, lon, lat, reachKm) > reachKm))
            continue;
        const double area = (b.west - b.east) * (b.north - b.south);
        if (!best || area < bestArea) {
            best = &part;
            bestArea = area;
        }
    }
    return best && !best->part->island ? best : nullptr;
}

std::vector<WayEnd> wayEndsAtTheWater()
{
    std::vector<WayEnd> ends;
    for (const bool channel : {false, true}) {
        const std::vector<Channel> table =
            channel ? mkdata::loadChannelTable(QStringLiteral(CRV_DATA_TABLES "/channels.txt"))
                    : mkdata::loadChannelTable(QStringLiteral(CRV_DATA_TABLES "/ship_canals.txt"),
                                               mkdata::ChannelTableKind::ShipCanals);
        for (const Channel& c : table)
            // A channel's last point is its harbour, up a river the coast data leaves out.
            for (const ChannelPoint* p : channel ? std::vector{&c.points.front()}
                                                 : std::vector{&c.points.front(), &c.points.back()}) {
                const double lon = -p->at.lon, lat = p->at.lat;
                for (const double reachKm : {0.0, 0.5})
                    if (const ShorePart* lake = liesOnWater(lon, lat) || reachKm > 0 ? wayEndLake(lon, lat, reachKm) : nullptr) {
                        const ShoreBox& b = lake->box;
                        const double degrees = std::min((b.west - b.east) * std::cos(lat * M_PI / 180), b.north - b.south);
                        WayEnd end{c.name + QStringLiteral(" at ") + p->name, p->at, reachKm, degrees, {}};
                        for (const crv::GeoPoint& g : lake->part->points) {
                            const double dx = (g.lon - lon) * 111.2 * std::cos(lat * M_PI / 180), dy = (g.lat - lat) * 111.2;
                            const bool cellEdge = std::fabs(std::remainder(double(g.lon), 15.0)) < 1e-4 ||
                                                  std::fabs(std::remainder(double(g.lat), 15.0)) < 1e-4;
                            if (!cellEdge && std::hypot(dx, dy) <= 5)
                                end.shore.push_back(g);
                        }
                        ends.push_back(std::move(end));
                        break;
                    }
            }
    }
    return ends;
}

// The flat map (coast, lakes and rivers) of `picture`'s size centred on
// (lon, lat), east positive, at scale s; `drawn` takes the view drawn.
QImage drawWayMap(const crv::MapData& data, LonLat at, int32_t s, QSize picture, crv::MapView& drawn)
{
    crv::MapView v;
    v.scale = s;
    v.centralMeridian = 0;
    crv::centreFlatView(v, float(-at.lon), float(at.lat), picture.width(), picture.height());
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    crv::PainterSurface surface(p, picture.width(), picture.height());
    crv::MapDrawInput in;
    in.view = v;
    in.style = partedMapStyle();
    in.layers.relief = false;
    drawn = crv::drawFlatBaseMap(surface, data, in).view;
    in.view = drawn;
    crv::drawRivers(surface, data.rivers, in, crv::computeVisibleBox(drawn, picture.width(), picture.height(), 0),
                    crv::FlatProjection::of(drawn));
    return image;
}

QPoint wayMapPixel(const crv::MapView& drawn, LonLat at)
{
    const crv::FlatProjection proj = crv::FlatProjection::of(drawn);
    return QPoint(int(std::lround(proj.x(crv::relativeLon(float(-at.lon), drawn.centralMeridian)))),
                  int(std::lround(proj.y(float(at.lat)))));
}

// The scales of the zoom ladders from the world views of a narrow tiled
// window and of a maximised one, each step a twelfth larger.
std::vector<int32_t> wayZoomSteps()
{
    std::vector<int32_t> steps;
    for (const int windowWidth : {420, 1600})
        for (int32_t s = windowWidth / 2; s < 150000; s = std::min(crv::flatZoomCeiling, crv::roundEven(s + s / 12.0)))
            steps.push_back(s);
    return steps;
}

}  // namespace

TEST(ShipWaysOnTheMap, WhereAWaysEndIsDrawnItsWaterIsDrawnAtEveryZoomStep)
{
    crv::MapData data;
    crv::loadFlatMapData(data, QStringLiteral(CRV_DATA_FILES_DIR), false);
    const std::vector<WayEnd> ends = wayEndsAtTheWater();
    ASSERT_GE(ends.size(), 12u);
    const crv::MapStyle style = partedMapStyle();
    const QRgb river = wayPictureRgb(style.riverColor), sea = wayPictureRgb(style.seaColor),
               shore = wayPictureRgb(style.coastColor);
    // The picture around each end; the world views of a narrow tiled
    // window and of a maximised one start the ladders.
    const QSize picture(160, 120);
    QStringList wrong;
    int judged = 0;
    for (const int32_t s : wayZoomSteps()) {
            for (const WayEnd& end : ends) {
                crv::MapView drawn;
                const QImage image = drawWayMap(data, end.at, s, picture, drawn);
                const crv::FlatProjection proj = crv::FlatProjection::of(drawn);
                const QPoint at = wayMapPixel(drawn, end.at);
                auto seen = [&](int reach, auto&& colour) {
                    for (int dy = -reach; dy <= reach; ++dy)
                        for (int dx = -reach; dx <= reach; ++dx) {
                            const QPoint q = at + QPoint(dx, dy);
                            if (image.rect().contains(q) && colour(image.pixel(q) & 0xFFFFFF))
                                return true;
                        }
                    return false;
                };
                if (!seen(2, [&](QRgb c) { return c == river; }))
                    continue;  // the way is not drawn there
                // A lake under three pixels is a speck the way's line may cover.
                if (end.lakeDegrees * drawn.scale / 180.0 < 3)
                    continue;
                ++judged;
                // The lake's outline where its shore lies near the end (a
                // pixel or two off for the outline's thinning), or its water.
                bool lakeDrawn = false;
                int shorePoints = 0;
                for (const crv::GeoPoint& g : end.shore) {
                    const QPoint q(int(std::lround(proj.x(crv::relativeLon(g.lon, drawn.centralMeridian)))),
                                   int(std::lround(proj.y(g.lat))));
                    if (!image.rect().adjusted(2, 2, -2, -2).contains(q))
                        continue;
                    ++shorePoints;
                    for (int dy = -2; dy <= 2 && !lakeDrawn; ++dy)
                        for (int dx = -2; dx <= 2 && !lakeDrawn; ++dx) {
                            const QRgb c = image.pixel(q + QPoint(dx, dy)) & 0xFFFFFF;
                            lakeDrawn = c == sea || c == shore;
                        }
                }
                if (shorePoints == 0)
                    continue;
                const int reach = shorePoints;
                if (!lakeDrawn)
                    wrong << QStringLiteral("%1 (%2 N %3 E) at scale %4 (%5 %): the way drawn, its lake not: none of %6 points of its shore shows it")
                                 .arg(end.name)
                                 .arg(end.at.lat, 0, 'f', 4)
                                 .arg(end.at.lon, 0, 'f', 4)
                                 .arg(drawn.scale)
                                 .arg(drawn.scale * 100 / 800)
                                 .arg(reach);
            }
        }
    std::printf("ends in or by a lake: %zu; views judged: %d\n", ends.size(), judged);
    for (const WayEnd& end : ends)
        std::printf("  %s\n", end.name.toUtf8().constData());
    EXPECT_GT(judged, 1000);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " views:\n  " << wrong.join(QStringLiteral("\n  ")).toStdString();
}

// The Sacramento above the Port of West Sacramento, where its ship channel
// ends, is no line of the largest rivers: below scale 1800, where the map
// draws those only, no river shows there (from 1000 on, where the bold
// lines by the port lie a few pixels off). It ran bold from the port on past
// Sacramento to Shasta Lake, a ship's way into land.
TEST(ShipWaysOnTheMap, TheSacramentoAboveItsPortIsNoBoldLineAtTheSmallScales)
{
    crv::MapData data;
    crv::loadFlatMapData(data, QStringLiteral(CRV_DATA_FILES_DIR), false);
    const QRgb river = wayPictureRgb(partedMapStyle().riverColor);
    // Points of the river file's line of it, and one of its ship channel.
    const struct {
        const char* name;
        LonLat at;
        bool bold;
    } spots[] = {
        {"the Sacramento at 39.0 N", {-121.7883, 39.0}, false},
        {"the Sacramento at 39.28 N", {-122.0, 39.2786}, false},
        {"the ship channel by Clarksburg", {-121.60113, 38.40360}, true},
    };
    int judged = 0;
    for (const int32_t s : wayZoomSteps()) {
        // Where the other bold lines (the port's, the channel's) lie three
        // pixels off the spots, and the map draws the largest rivers only.
        if (s < 1000 || s >= 1800)
            continue;
        for (const auto& spot : spots) {
            crv::MapView drawn;
            const QImage image = drawWayMap(data, spot.at, s, QSize(120, 90), drawn);
            const QPoint at = wayMapPixel(drawn, spot.at);
            bool seen = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    seen = seen || (image.pixel(at + QPoint(dx, dy)) & 0xFFFFFF) == river;
            ++judged;
            EXPECT_EQ(seen, spot.bold) << spot.name << " at scale " << s;
        }
    }
    EXPECT_GT(judged, 30);
}
