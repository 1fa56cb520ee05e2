// The delivered map's water against the shore data it was made from. At
// named spots (the middles of lakes and inner seas, of the islands in them,
// of lakes on islands and of the waters the ship channels pass) the source's
// nested shores tell land or water: a point inside an odd number of them is
// land. The flat map, its printed page and both globes, drawn from the
// delivered files, must show that colour there at the opening zoom and at
// every zoom step from it (each a twelfth larger, as a zoom key takes it),
// in a narrow window and in a maximised one.
//
// A view judges a spot only where the drawing can tell it: the spot lies at
// least four pixels from every source shore (the drawn outline is thinned
// by up to a few pixels), the flat map holds the shore around it (no islet
// or pond under half a square kilometre), and a water under 15,000 km² (or
// a pond on an island in a lake), which the flat map's size test may leave
// out below scale 5500, is judged from 5500 on. The fast globe draws the
// polygons of 0.3 square degrees and more with a point every quarter of a
// degree, and every island in a lake it draws with the slow globe's points,
// of which it keeps every k-th at a small radius, so it judges a spot all
// of whose shores it draws, (k + 1) quarters of a degree clear of the large
// shores and k of its longest steps clear of the islands at the least (a
// spot on an island only of the shores drawn over it); the smaller shores
// it leaves out do not count.
#include "data_folder.h"
#include "delivered_water.h"

#include "coast_files.h"
#include "gshhg_bins.h"
#include "shorelines.h"
#include "tiling.h"

#include "map/draw_surface.h"
#include "map/flat_renderer.h"
#include "map/globe_geometry.h"
#include "map/globe_renderer.h"
#include "map/map_data.h"
#include "map/map_draw_input.h"
#include "map/map_projection.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace crvtest;
using mkdata::LonLat;
using mkdata::ShorePolygon;

namespace {

// A spot, east positive.
struct WaterSpot {
    const char* name;
    double lon, lat;
};

const WaterSpot waterSpots[] = {
    // Lakes and inner seas.
    {"Lake Superior", -86.8, 47.7},
    {"Lake Michigan", -87.0, 42.75},
    {"Lake Huron", -82.3, 44.6},
    {"Georgian Bay", -80.9, 45.4},
    {"Lake Erie", -81.3, 42.2},
    {"Lake Ontario", -77.5, 43.6},
    {"Lake Ladoga", 31.35, 60.75},
    {"Lake Onega", 35.55, 61.7},
    {"Lake Victoria", 33.3, -0.8},
    {"the Caspian Sea", 51.0, 42.0},
    {"the northern Caspian", 50.0, 45.5},
    {"Lake Titicaca", -69.45, -15.85},
    {"Lake Vänern", 13.3, 58.9},
    {"Lake Vättern", 14.55, 58.3},
    {"Lake Baikal", 108.0, 53.5},
    {"Great Slave Lake", -114.1, 61.7},
    // On the borders of the cells the data cuts the waters at.
    {"Lake Huron on 45° N", -82.4, 45.0},
    {"Lake Michigan on 45° N", -86.7, 45.0},
    {"Lake Victoria on the equator", 33.0, 0.0},
    {"Lake Tanganyika on 30° E", 30.0, -7.0},
    {"the Caspian on 45° N", 50.6, 45.0},
    {"Lake Baikal on 105° E", 105.0, 51.7},
    // Islands in them.
    {"Manitoulin Island", -82.45, 45.8},
    {"Isle Royale", -88.85, 48.0},
    {"Drummond Island", -83.6, 46.02},
    {"Ukerewe", 33.0, -2.05},
    {"Kulaly", 50.0, 44.953},
    {"Valaam", 30.95, 61.38},
    {"Kållandsö", 13.1, 58.68},
    {"Olkhon", 107.35, 53.15},
    // Islands in lakes nobody named, at the middles of the globes' shores.
    {"the Keweenaw beyond its waterway", -88.287, 47.283},
    {"the Île de Montréal", -73.692, 45.543},
    {"the Mekong's island at Phnom Penh", 105.131, 11.322},
    {"René-Levasseur Island", -68.808, 51.354},
    {"the middle of Isle Royale", -89.0, 47.95},
    {"St. Joseph Island", -83.929, 46.207},
    {"St. Ignace Island", -87.981, 48.777},
    {"Beaver Island", -85.55, 45.67},
    {"Hecla Island", -96.723, 51.081},
    {"an island in Lake of the Woods", -94.661, 49.146},
    {"the Door Peninsula", -87.199, 45.103},
    {"Buvuma", 33.291, 0.239},
    {"Bugala", 32.271, -0.377},
    {"Vozrozhdeniya", 59.133, 45.077},
    {"Mors in the Limfjord", 8.696, 56.774},
    {"an island in Lake Volta", 0.092, 6.734},
    {"Yacyretá in the Paraná", -56.468, -27.414},
    {"an island of the Congo", 19.625, 1.754},
    // Lakes on islands, ponds on islands in lakes.
    {"a lake on Manitoulin Island", -82.3, 45.8},
    {"Lough Neagh", -6.45, 54.62},
    {"Loch Lomond", -4.6, 56.08},
    // The ship channels' waters.
    {"the St. Lawrence's Lac Saint-Pierre", -72.85, 46.2},
    {"the St. Lawrence below Quebec", -70.0, 47.5},
    {"the Welland Canal's middle", -79.22, 43.0},
    {"the Great Bitter Lake", 32.38, 30.35},
    {"the Suez Canal at Ismailia", 32.3, 30.58},
    {"Gatun Lake", -79.9, 9.2},
    {"the Kiel Canal's middle", 9.6, 54.3},
    // The date line, the map's edge and the poles.
    {"Wrangel Island", -179.7, 71.3},
    {"Wrangel Island east of the edge", 179.7, 71.3},
    {"Taveuni across the date line", -179.95, -16.8},
    {"the Chukchi Sea at the edge", 180.0, 69.5},
    {"the Bering Sea at the edge", -180.0, 60.0},
    {"Antarctica by the pole", 0.0, -85.0},
    {"the Ross Ice Shelf's front", 180.0, -79.0},
    {"northern Greenland", -40.0, 82.0},
    {"the Arctic Ocean by the pole", 0.0, 88.0},
    {"Ellesmere Island", -80.0, 80.0},
};

// The source's shores at one resolution, with their boxes.
struct SourceShores {
    std::vector<ShorePolygon> polygons;
    struct Box {
        double west, east, south, north;
    };
    std::vector<Box> boxes;
};

const SourceShores& sourceShores(char resolution)
{
    static std::map<char, std::unique_ptr<SourceShores>> loaded;
    std::unique_ptr<SourceShores>& s = loaded[resolution];
    if (!s) {
        s = std::make_unique<SourceShores>();
        QStringList warnings;
        s->polygons = mkdata::assembleShorelines(
            mkdata::readBinnedFile(QDir(QStringLiteral(CRV_GSHHG_DIR))
                                       .filePath(QStringLiteral("binned_GSHHS_%1.nc").arg(QLatin1Char(resolution)))),
            warnings);
        for (const ShorePolygon& p : s->polygons) {
            SourceShores::Box b{1e9, -1e9, 1e9, -1e9};
            for (const LonLat& q : p.ring) {
                b.west = std::min(b.west, q.lon);
                b.east = std::max(b.east, q.lon);
                b.south = std::min(b.south, q.lat);
                b.north = std::max(b.north, q.lat);
            }
            s->boxes.push_back(b);
        }
    }
    return *s;
}

// What the source says at a spot.
struct SpotTruth {
    bool land = false;
    int level = 0;  // of the innermost shore holding it (0: the sea)
    // Degrees to the nearest shore: along the flat map's axes, and on the
    // sphere (longitude by its parallel's length); at most `reachCap`.
    double flatClear = 0, sphereClear = 0;
    bool flatHolds = true;       // the flat map keeps every shore holding the spot
    bool smallWater = false;     // a water the size test may leave out below 5500
    bool fastGlobeHolds = true;  // every shore holding it is large enough for the fast globe
    // The fast globe's shores near it, degrees on the sphere, at most
    // `reachCap`: the islands in lakes (the slow globe's points) with the
    // longest step between two of their points, and the others (a point
    // every quarter of a degree), those under the islands (the land and the
    // lakes, which an island in a lake covers) and those over them (ponds).
    double fastIslandClear = 0, fastIslandStep = 0, fastUnderClear = 0, fastOverClear = 0;
};

constexpr double reachCap = 3.0;

// The degrees from (x, y) to the segment a-b, x scaled by `kx`.
double segmentDistance(double x, double y, LonLat a, LonLat b, double kx)
{
    const double ax = (a.lon - x) * kx, ay = a.lat - y, bx = (b.lon - x) * kx, by = b.lat - y;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(-(ax * dx + ay * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(ax + t * dx, ay + t * dy);
}

SpotTruth truthAt(const SourceShores& src, const WaterSpot& spot)
{
    SpotTruth t;
    t.flatClear = t.sphereClear = t.fastIslandClear = t.fastUnderClear = t.fastOverClear = reachCap;
    const double kx = std::cos(spot.lat * M_PI / 180.0);
    int holders = 0;
    for (size_t i = 0; i < src.polygons.size(); ++i) {
        const SourceShores::Box& b = src.boxes[i];
        const ShorePolygon& poly = src.polygons[i];
        for (double shift : {0.0, 360.0, -360.0}) {
            const double lon = spot.lon + shift;
            if (lon < b.west - reachCap || lon > b.east + reachCap || spot.lat < b.south - reachCap ||
                spot.lat > b.north + reachCap)
                continue;
            // The edges closing a ring over the pole lie on its parallel or on
            // a cell border: no shore.
            const size_t n = poly.ring.size();
            const bool large = poly.aroundPole || std::fabs(mkdata::ringArea(poly.ring)) >= 0.3;
            double polyClear = reachCap, longestStep = 0;
            for (size_t k = 0; k < n; ++k) {
                const LonLat a = poly.ring[k], c = poly.ring[(k + 1) % n];
                if (poly.aroundPole && (std::fabs(a.lat) == 90.0 || std::fabs(c.lat) == 90.0))
                    continue;
                t.flatClear = std::min(t.flatClear, segmentDistance(lon, spot.lat, a, c, 1.0));
                polyClear = std::min(polyClear, segmentDistance(lon, spot.lat, a, c, kx));
                longestStep = std::max(longestStep, std::hypot((c.lon - a.lon) * kx, c.lat - a.lat));
            }
            t.sphereClear = std::min(t.sphereClear, polyClear);
            // A small shore other than an island in a lake is not drawn.
            if (poly.level == 3) {
                t.fastIslandClear = std::min(t.fastIslandClear, polyClear);
                if (polyClear < reachCap)
                    t.fastIslandStep = std::max(t.fastIslandStep, longestStep);
            } else if (large && poly.level < 3) {
                t.fastUnderClear = std::min(t.fastUnderClear, polyClear);
            } else if (large) {
                t.fastOverClear = std::min(t.fastOverClear, polyClear);
            }
            if (mkdata::insideRing(poly.ring, lon, spot.lat)) {
                ++holders;
                t.level = std::max(t.level, poly.level);
                t.flatHolds = t.flatHolds && mkdata::onFlatMap(poly);
                if ((poly.level == 2 && mkdata::areaKm2(poly.ring) < 15000) || poly.level == 4)
                    t.smallWater = true;
                // An island in a lake is drawn wherever its lake is.
                if (!large && poly.level != 3)
                    t.fastGlobeHolds = false;
                break;
            }
        }
    }
    t.land = holders % 2 == 1;
    return t;
}

QRgb pictureRgb(uint32_t c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)) & 0xFFFFFF;
}

QString colourName(QRgb c)
{
    const crv::MapStyle s = partedMapStyle();
    if (c == pictureRgb(s.seaColor))
        return QStringLiteral("water");
    if (c == pictureRgb(s.landColor))
        return QStringLiteral("land");
    if (c == pictureRgb(s.coastColor))
        return QStringLiteral("shore");
    return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0'));
}

// The windows: a narrow tiled one and a maximised one.
const QSize windowSizes[] = {QSize(420, 330), QSize(1600, 1000)};

constexpr double clearPixels = 4.0;

// A picture of one view and where a spot lies in it (off the picture, or
// behind the globe, for a point outside it).
struct DrawnView {
    QImage picture;
    std::function<QPointF(const WaterSpot&)> locate;
    // How much shorter than at the middle of the view a distance around the
    // spot is drawn (the globe's foreshortening).
    std::function<double(const WaterSpot&)> shrink = [](const WaterSpot&) { return 1.0; };
};

// The pictures of one zoom step are handed back for the next: a new
// picture of a maximised window each time cost more in fresh memory given
// by the system than its drawing did.
std::vector<QImage>& sparePictures()
{
    static std::vector<QImage> spare;
    return spare;
}

// A black picture of `size`, for a view to be drawn on.
QImage blackPicture(QSize size)
{
    std::vector<QImage>& spare = sparePictures();
    auto it = std::find_if(spare.begin(), spare.end(), [size](const QImage& p) { return p.size() == size; });
    QImage picture;
    if (it != spare.end()) {
        picture = std::move(*it);
        spare.erase(it);
    } else {
        picture = QImage(size, QImage::Format_RGB32);
    }
    picture.fill(Qt::black);
    return picture;
}

class SourceWaterTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!flat_) {
            flat_ = std::make_unique<crv::MapData>();
            crv::loadFlatMapData(*flat_, QStringLiteral(CRV_DATA_FILES_DIR), false);
        }
    }

    static const crv::MapData& flat() { return *flat_; }

    // Draws the flat base map of a window of `size` centred on the spot at
    // scale s, on the screen or on a page.
    static DrawnView drawFlat(const WaterSpot& spot, QSize size, int32_t s, bool page)
    {
        crv::MapView v;
        v.scale = s;
        v.centralMeridian = 0;
        crv::centreFlatView(v, float(-spot.lon), float(spot.lat), size.width(), size.height());
        DrawnView out;
        out.picture = blackPicture(size);
        QPainter p(&out.picture);
        crv::PainterSurface surface(p, size.width(), size.height(), page);
        crv::MapDrawInput in;
        in.view = v;
        in.style = partedMapStyle();
        in.layers.relief = false;
        if (page) {
            in.target.kind = crv::DrawTargetKind::Page;
            in.target.printerFound = true;
        }
        const crv::MapView drawn = crv::drawFlatBaseMap(surface, flat(), in).view;
        out.locate = [drawn](const WaterSpot& at) {
            const crv::FlatProjection proj = crv::FlatProjection::of(drawn);
            return QPointF(proj.x(crv::relativeLon(float(-at.lon), drawn.centralMeridian)), proj.y(float(at.lat)));
        };
        return out;
    }

    // Draws the globe of radius r facing the spot.
    static DrawnView drawGlobe(const WaterSpot& spot, QSize size, int32_t r, bool slow)
    {
        static std::map<bool, crv::GlobeCoast> coasts;
        if (!coasts.count(slow))
            coasts[slow] = crv::loadGlobeCoastFile(QStringLiteral(CRV_DATA_FILES_DIR), slow);
        crv::MapView v;
        v.globeRadius = r;
        crv::centreGlobeView(v, float(-spot.lon), float(spot.lat), size.width(), size.height());
        v.globeMatrix = crv::globeRotation(v.globeAngleX, v.globeAngleY, v.globeAngleZ);
        crv::GlobeOutline outline;
        crv::projectGlobeCoast(coasts[slow], v.globeMatrix, v.globeRadius, !slow, outline);
        DrawnView out;
        out.picture = blackPicture(size);
        QPainter p(&out.picture);
        crv::PainterSurface surface(p, size.width(), size.height());
        crv::MapDrawInput in;
        in.view = v;
        in.style = partedMapStyle();
        crv::GlobeDrawOptions o;
        o.slow = slow;
        crv::drawGlobeBaseMap(surface, in, outline, o);
        // A point far round the globe is foreshortened: only those facing the
        // viewer within 30 degrees are looked at.
        out.locate = [v](const WaterSpot& at) {
            if (crv::globeDepth(v, float(-at.lon), float(at.lat)) < std::cos(M_PI / 6))
                return QPointF(-1, -1);
            const crv::ScreenPoint p = crv::globeGeoToScreen(v, float(-at.lon), float(at.lat), true);
            return QPointF(p.x, p.y);
        };
        out.shrink = [v](const WaterSpot& at) { return double(crv::globeDepth(v, float(-at.lon), float(at.lat))); };
        return out;
    }

    // Every spot at every zoom of the ladder from `first` (a twelfth more
    // each step up to `ceiling`) in both windows, judged where `clearPx`
    // (the pixels around the spot at zoom z that lie clear of every shore,
    // 0 where the view cannot tell the spot) is four pixels or more: the
    // pixels around the spot, up to three short of that and up to 40, show
    // the source's land or water, no seam, gap or line across. A view drawn
    // for one spot serves the others it shows.
    // `centred`: the view always stands centred on its spot (the globe), so
    // that a zoom both windows reach shows the spot alike, and the narrow
    // window's ladder ends where the maximised one's begins.
    // Under the sanitizers, which look at the drawing's memory and not at
    // its colours, every sixth step of a ladder is drawn (its first and
    // its last always); the normal build judges every step.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr int stepEvery = 6;
#else
    static constexpr int stepEvery = 1;
#endif

    // The views judged, and of them those of a spot on an island in a lake.
    struct Judged {
        int views = 0, islandViews = 0;
    };
    static Judged judgeLadder(char resolution, bool centred, const std::function<int32_t(QSize)>& first,
                              int32_t ceiling, const std::function<double(const SpotTruth&, int32_t)>& clearPx,
                              const std::function<DrawnView(const WaterSpot&, QSize, int32_t)>& draw, const char* kind)
    {
        const SourceShores& src = sourceShores(resolution);
        std::vector<SpotTruth> truths;
        for (const WaterSpot& spot : waterSpots)
            truths.push_back(truthAt(src, spot));
        const crv::MapStyle style = partedMapStyle();
        Judged count;
        QStringList wrong;
        const QSize widest = windowSizes[std::size(windowSizes) - 1];
        for (QSize size : windowSizes) {
            int step = 0;
            for (int32_t z = first(size);; z = std::min(ceiling, crv::roundEven(z + z / 12.0)), ++step) {
                if (centred && size != widest && z >= first(widest))
                    break;
                if (step % stepEvery != 0 && z < ceiling)
                    continue;
                std::vector<DrawnView> views;
                for (size_t i = 0; i < std::size(waterSpots); ++i) {
                    const WaterSpot& spot = waterSpots[i];
                    const double clear = clearPx(truths[i], z);
                    if (clear < clearPixels)
                        continue;
                    const QRect inner = QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2);
                    auto shows = [&](const DrawnView& v) { return inner.contains(v.locate(spot).toPoint()); };
                    auto view = std::find_if(views.begin(), views.end(), shows);
                    if (view == views.end()) {
                        views.push_back(draw(spot, size, z));
                        view = views.end() - 1;
                    }
                    const QPointF at = view->locate(spot);
                    const QPoint p(int(std::floor(at.x())), int(std::floor(at.y())));
                    if (!view->picture.rect().contains(p))
                        continue;
                    ++count.views;
                    if (truths[i].level == 3)
                        ++count.islandViews;
                    const QRgb want = pictureRgb(truths[i].land ? style.landColor : style.seaColor);
                    const int reach = int(std::clamp(clear * view->shrink(spot) - 3.0, 0.0, 40.0));
                    QPoint off;
                    QRgb c = view->picture.pixel(p) & 0xFFFFFF;
                    for (int dy = -reach; dy <= reach && c == want; ++dy)
                        for (int dx = -reach; dx <= reach && c == want; ++dx)
                            if (dx * dx + dy * dy <= reach * reach && view->picture.rect().contains(p + QPoint(dx, dy))) {
                                off = QPoint(dx, dy);
                                c = view->picture.pixel(p + off) & 0xFFFFFF;
                            }
                    if (c == want)
                        continue;
                    wrong << QStringLiteral("%1 at %2 in %3x%4: %5, not %6, %7 pixels right and %8 down of it")
                                 .arg(QString::fromUtf8(spot.name))
                                 .arg(z)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(colourName(c), colourName(want))
                                 .arg(off.x())
                                 .arg(off.y());
                    // The picture for a look by eye.
                    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
                        view->picture.save(QStringLiteral("%1/%2-%3-%4-%5.png")
                                               .arg(dir, QString::fromUtf8(kind).replace(u' ', u'-'))
                                               .arg(i)
                                               .arg(z)
                                               .arg(size.width()));
                }
                for (DrawnView& v : views)
                    sparePictures().push_back(std::move(v.picture));
                if (z >= ceiling)
                    break;
            }
        }
        sparePictures().clear();
        EXPECT_TRUE(wrong.isEmpty()) << kind << ": " << wrong.size() << " views wrong:\n"
                                     << wrong.mid(0, 40).join(QLatin1Char('\n')).toStdString();
        return count;
    }

    static std::unique_ptr<crv::MapData> flat_;
};

std::unique_ptr<crv::MapData> SourceWaterTest::flat_;

// The pixels clear around a spot on the flat map at scale s.
double flatClearPx(const SpotTruth& t, int32_t s)
{
    return t.flatHolds && (!t.smallWater || s >= 5500) ? t.flatClear * s / 180.0 : 0;
}

// The page takes twice the screen's point step along the shores, which
// lie up to a few pixels further off their source there.
double pageClearPx(const SpotTruth& t, int32_t s)
{
    return flatClearPx(t, s) - 2;
}

double globePxPerDegree(int32_t r)
{
    return r * M_PI / 180.0;
}

// The fast globe keeps every k-th point of its shores at a small radius: a
// shore of its own list may lie (k + 1) quarters of a degree off its source,
// an island in a lake k of its longest steps. A spot on an island in a lake
// is drawn over the land and the lakes below it, whose shores then do not
// count.
double fastGlobeClearPx(const SpotTruth& t, int32_t r)
{
    const int k = crv::globeThinning(r);
    const double largeOff = 0.25 * (k + 1), islandOff = k > 1 ? k * t.fastIslandStep : 0.0;
    const double largeClear = t.level == 3 ? t.fastOverClear : std::min(t.fastUnderClear, t.fastOverClear);
    if (!t.fastGlobeHolds || largeClear < largeOff || t.fastIslandClear < islandOff)
        return 0.0;
    if (std::min(largeClear, t.fastIslandClear) * globePxPerDegree(r) < clearPixels)
        return 0.0;
    return std::max(clearPixels, std::min(largeClear - largeOff, t.fastIslandClear - islandOff) * globePxPerDegree(r));
}

}  // namespace

// Each spot's source says what it expects.
TEST_F(SourceWaterTest, TheSpotsLieWhereTheirNamesSay)
{
    for (const WaterSpot& spot : waterSpots) {
        SpotTruth t = truthAt(sourceShores('h'), spot);
        std::printf("%-40s level %d %s, clear %.3f° (sphere %.3f°)%s%s\n", spot.name, t.level, t.land ? "land" : "water",
                    t.flatClear, t.sphereClear, t.smallWater ? ", small water" : "", t.flatHolds ? "" : ", not on the flat map",
                    "");
        // The globes' source.
        t = truthAt(sourceShores('l'), spot);
        std::printf("%-40s level %d %s, sphere clear %.3f°%s\n", "  globes:", t.level, t.land ? "land" : "water",
                    t.sphereClear, t.fastGlobeHolds ? "" : ", not on the fast globe");
    }
}

TEST_F(SourceWaterTest, TheFlatMapShowsTheSourcesLandAndWaterAtEveryStep)
{
    const Judged judged = judgeLadder(
        'h', false, [](QSize size) { return crv::roundEven(size.width() / 2.0); }, crv::flatZoomCeiling, flatClearPx,
        [](const WaterSpot& spot, QSize size, int32_t s) { return drawFlat(spot, size, s, false); }, "screen");
    EXPECT_GT(judged.views, 1000 / stepEvery);
}

TEST_F(SourceWaterTest, ThePrintedPageShowsTheSourcesLandAndWaterAtEveryStep)
{
    const Judged judged = judgeLadder(
        'h', false, [](QSize size) { return crv::roundEven(size.width() / 2.0); }, crv::flatZoomCeiling, pageClearPx,
        [](const WaterSpot& spot, QSize size, int32_t s) { return drawFlat(spot, size, s, true); }, "page");
    EXPECT_GT(judged.views, 1000 / stepEvery);
}

TEST_F(SourceWaterTest, TheSlowGlobeShowsTheSourcesLandAndWaterAtEveryStep)
{
    const Judged judged = judgeLadder(
        'l', true, [](QSize size) { return crv::roundEven(size.height() / 2.0); }, crv::globeZoomCeiling,
        [](const SpotTruth& t, int32_t r) { return t.sphereClear * globePxPerDegree(r); },
        [](const WaterSpot& spot, QSize size, int32_t r) { return drawGlobe(spot, size, r, true); }, "slow globe");
    EXPECT_GT(judged.views, 500 / stepEvery);
    EXPECT_GT(judged.islandViews, 100 / stepEvery);
    std::printf("slow globe: %d views judged, %d on islands in lakes\n", judged.views, judged.islandViews);
}

TEST_F(SourceWaterTest, TheFastGlobeShowsTheSourcesLandAndWaterAtEveryStep)
{
    const Judged judged = judgeLadder(
        'l', true, [](QSize size) { return crv::roundEven(size.height() / 2.0); }, crv::globeZoomCeiling,
        fastGlobeClearPx,
        [](const WaterSpot& spot, QSize size, int32_t r) { return drawGlobe(spot, size, r, false); }, "fast globe");
    EXPECT_GT(judged.views, 300 / stepEvery);
    // The islands in lakes, of every size, from the steps where they clear
    // a few pixels.
    EXPECT_GT(judged.islandViews, 200 / stepEvery);
    std::printf("fast globe: %d views judged, %d on islands in lakes\n", judged.views, judged.islandViews);
}
