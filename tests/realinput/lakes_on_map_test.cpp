// The large lakes and the ship canals' ways to the sea on the map as a user
// sees them: the program started on the delivered data, trips whose stored
// views show North America, Africa and Northern Europe at the scales either
// side of the inner waters' size steps opened one after the other with
// Ctrl+O, and the map window's picture read where each lake lies (projected
// through the map's own view). Every lake wide enough to be seen there shows
// its water colour, on both sides of the cell borders the data cuts lakes at
// (45° N, 30° E, the equator); the printed map shows them as well. The
// islands in those waters, cut at the borders or not, show as land wherever
// their water is drawn. The lakes the Göta and Trollhätte canals join show
// wherever the canals do. A bold line leads from each ship canal's end to
// the sea.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/map_projection.h"
#include "map/ui/map_window.h"
#include "settings/ui/frmOption.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPointF>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// A point inside a lake (longitude west positive) and how far the lake's
// water reaches around it at the least, in degrees (measured on the
// delivered lake file, islands counted as shore).
struct LakeSpot {
    const char* name;
    float lon, lat;
    float reach;
};

const LakeSpot lakeSpots[] = {
    {"Superior", 86.8f, 47.7f, 0.8f},
    {"Michigan", 87.0f, 42.75f, 0.7f},
    {"Huron north of 45° N", 82.65f, 45.25f, 0.45f},
    {"Huron south of 45° N", 82.3f, 44.6f, 0.7f},
    {"Georgian Bay", 80.9f, 45.4f, 0.35f},
    {"Erie", 81.3f, 42.2f, 0.4f},
    {"Ontario", 77.5f, 43.6f, 0.25f},
    {"Winnipeg", 97.95f, 53.0f, 0.4f},
    {"Great Slave", 114.1f, 61.7f, 0.45f},
    {"Great Bear", 120.8f, 66.1f, 0.35f},
    {"Victoria north of the equator", -33.45f, 0.05f, 0.08f},
    {"Victoria south of the equator", -33.3f, -0.8f, 0.65f},
    {"Tanganyika", -30.0f, -6.8f, 0.25f},
    {"Malawi", -34.65f, -11.65f, 0.25f},
    {"Ladoga", -31.35f, 60.75f, 0.55f},
    {"Onega", -35.55f, 61.7f, 0.25f},
    {"Baikal", -109.0f, 54.3f, 0.35f},
};

// A point on an island in a lake (longitude west positive), how far the
// island's land reaches around it and how far it is from any other shore
// (of the lake or another island), in degrees, measured on the delivered
// lake file.
struct IslandSpot {
    const char* name;
    float lon, lat;
    float reach, clear;
};

const IslandSpot islandSpots[] = {
    {"the Door Peninsula north of Sturgeon Bay", 87.167f, 45.103f, 0.057f, 0.17f},
    {"Chambers Island", 87.351f, 45.192f, 0.017f, 0.1f},
    {"the Mekong's island by Phnom Penh", -105.154f, 11.246f, 0.1f, 0.115f},
    {"Vozrozhdeniya", -59.191f, 45.049f, 0.043f, 0.078f},
    {"Barsakelmes", -59.844f, 45.618f, 0.045f, 0.4f},
    {"Kulaly", -50.0f, 44.953f, 0.017f, 0.215f},
    {"the Caspian's island at 50.3° E", -50.295f, 44.995f, 0.033f, 0.05f},
};

// The lakes the Göta and Trollhätte canals join, each at the point of it
// farthest from its shores (measured on the delivered lake file).
const LakeSpot canalLakeSpots[] = {
    {"Vänern", -13.57f, 59.07f, 0.18f},
    {"Vättern", -14.69f, 58.54f, 0.09f},
    {"Roxen", -15.6f, 58.51f, 0.027f},
    {"Boren", -15.16f, 58.56f, 0.016f},
};

struct Region {
    const char* name;
    float lon, lat;  // the view's centre, west positive
};

const Region regions[] = {
    {"North America", 82.0f, 45.0f},
    {"Africa", -33.0f, 0.0f},
    {"Northern Europe", -33.0f, 61.0f},
};

const Region canalRegions[] = {
    {"the Göta and Trollhätte canals", -14.3f, 58.7f},
};

const Region islandRegions[] = {
    {"Green Bay", 87.3f, 45.05f},
    {"Phnom Penh", -105.15f, 11.25f},
    {"the Aral Sea", -59.5f, 45.35f},
    {"the northern Caspian", -50.15f, 45.0f},
};

// Where a point falls on the map window, to a fraction of a pixel.
QPointF mapPoint(float lon, float lat)
{
    const FlatProjection proj = FlatProjection::of(mapView);
    return QPointF(proj.x(relativeLon(lon, mapView.centralMeridian)), proj.y(lat));
}

// The colour a picture shows for one of the style's colours.
QRgb pictureColour(uint32_t c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)) & 0xFFFFFF;
}

// The scales: the world (80 % of the test screen, half its width 800
// pixels, raised by the map to the window's width), 193 % and 475 %, either
// side of the size steps 1600 and 5500, and 1599, 1600, 5499 and 5500 % as
// the zoom bar shows them.
const int32_t scales[] = {640, 1544, 1599, 1600, 3800, 5499, 5500, 12792, 12800, 43992, 44000};

// A ship canal's end and a point of the sea it leads to (west positive).
struct CanalEndSpot {
    const char* name;
    float lon, lat;
    float seaLon, seaLat;
};

const CanalEndSpot canalEndSpots[] = {
    {"the Sacramento Deep Water Ship Channel at Rio Vista", 121.64306f, 38.17945f, 122.28f, 38.06f},
    {"the Saimaa Canal's lowest reach", -28.7125f, 60.80165f, -28.73f, 60.71f},
    {"the Trollhätte Canal at Kungälv", -12.0f, 57.87225f, -11.9f, 57.69f},
};

// Whether, in the picture, a bold river line (a pixel of the rivers' colour
// with at least five of its nine neighbours so, as a line of the largest
// rivers is three pixels wide from 40000 on, and lesser lines one) runs
// from `from` to within four pixels of the water around `sea` (with its
// shore's outline); a gap of a pixel (a grid line across) is stepped
// over. Empty when it does, else what was found.
QString boldWayToTheSea(const QImage& picture, const MapStyle& style, QPoint from, QPoint sea)
{
    auto rgb = [](uint32_t c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)) & 0xFFFFFF; };
    const QRgb water = rgb(style.seaColor), river = rgb(style.riverColor), coast = rgb(style.coastColor);
    const QRect all = picture.rect();
    auto is = [&](QPoint p, QRgb c) { return all.contains(p) && (picture.pixel(p) & 0xFFFFFF) == c; };
    auto bold = [&](QPoint p) {
        if (!is(p, river))
            return false;
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                n += is(p + QPoint(dx, dy), river);
        return n >= 5;
    };
    // The sea's point may fall on the coast's outline.
    for (int r = 0; r <= 3 && !is(sea, water); ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (!is(sea, water) && is(sea + QPoint(dx, dy), water))
                    sea += QPoint(dx, dy);
    if (!is(sea, water))
        return QStringLiteral("no water at the sea's point");
    // The sea's water around the point.
    std::vector<char> seaPixel(size_t(all.width() * all.height()), 0), seen(seaPixel.size(), 0);
    auto at = [&](QPoint p) { return size_t(p.y() * all.width() + p.x()); };
    std::vector<QPoint> todo{sea};
    seaPixel[at(sea)] = 1;
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        // Over the coast's outline and diagonal steps too: a narrow estuary
        // is drawn as its outline, or a pixel wide.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (const QPoint q = p + QPoint(dx, dy); (is(q, water) || is(q, coast)) && !seaPixel[at(q)]) {
                    seaPixel[at(q)] = 1;
                    todo.push_back(q);
                }
    }
    // The bold pixels from the canal's end on.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (const QPoint p = from + QPoint(dx, dy); bold(p)) {
                seen[at(p)] = 1;
                todo.push_back(p);
            }
    if (todo.empty())
        return QStringLiteral("no bold line at the canal's end");
    int taken = 0;
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        ++taken;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (!all.contains(q))
                    continue;
                if (seaPixel[at(q)])
                    return {};
                if (std::abs(dx) <= 2 && std::abs(dy) <= 2 && !seen[at(q)] && bold(q)) {
                    seen[at(q)] = 1;
                    todo.push_back(q);
                }
            }
    }
    return QStringLiteral("the bold line ends short of the sea (%1 pixels of it followed)").arg(taken);
}

class LakesOnMapTest : public RealInputTest {
protected:
    ScriptedInteraction& scripted() { return static_cast<ScriptedInteraction&>(userInteraction()); }

    // A trip far off the lakes (its leg in the South Pacific) whose stored
    // view shows (lon, lat) in the middle of the map window at scale s.
    QString tripWithView(const QString& file, float lon, float lat, int32_t s)
    {
        MapView view = mapView;
        view.scale = s;
        centreFlatView(view, lon, lat, map().width(), map().height());
        const QString path = userFile(file);
        writeTrip(path, {{"Südpazifik 1", 140.f, -45.f}, {"Südpazifik 2", 138.f, -46.f}}, QString(),
                  QStringLiteral("Seen"), QString(), view);
        return path;
    }

    // The trip opened with Ctrl+O (its dialog answered), the map redrawn.
    void openTrip(const QString& path, int32_t s)
    {
        scripted().push(path);
        pressKey(QStringLiteral("ctrl+o"));
        ASSERT_TRUE(waitUntil([&] {
            return tripHeader.filePath == path && mapView.scale >= s && !map().mapState().drawBusy;
        })) << "the trip opened with its view";
        letRun(300);
    }

    // Each region at each scale, from a trip whose stored view shows it
    // opened with Ctrl+O: the map window's picture handed to `look` with
    // the boxes of the names placed on it (and saved into CRV_SHOT_DIR, for
    // a look by eye, when that names a folder).
    template <size_t N>
    void lookAtEveryScale(const Region (&regionList)[N], const QString& kind,
                          const std::function<void(const Region&, int32_t, const QImage&, const std::vector<QRect>&)>& look)
    {
        const QString first = userFile(QStringLiteral("SEEN.DAT"));
        writeTrip(first, {{"Südpazifik 1", 140.f, -45.f}, {"Südpazifik 2", 138.f, -46.f}}, QString(), QStringLiteral("Seen"));
        startOnScreen(first);
        ASSERT_GT(map().width(), 800);
        int n = 0;
        for (const Region& region : regionList)
            for (int32_t s : scales) {
                SCOPED_TRACE(testing::Message() << region.name << " at scale " << s);
                const QImage picture = pictureOf(QStringLiteral("SEEN%1.DAT").arg(++n), region.lon, region.lat, s,
                                                 kind + QLatin1Char('-') + QString::fromUtf8(region.name));
                if (HasFatalFailure())
                    return;
                ASSERT_FALSE(picture.isNull());
                std::vector<QRect> labels;
                for (const PlacedLabel& l : map().mapState().labels)
                    labels.push_back(l.box);
                look(region, s, picture, labels);
            }
    }

    // Each region at each scale: every lake of `spots` the window shows
    // wide enough (`leastReach` pixels around its spot) shows its water,
    // and each is seen somewhere.
    template <size_t N, size_t M>
    void lakesAtEveryScale(const Region (&regionList)[N], const QString& kind, const LakeSpot (&spots)[M],
                           double leastReach)
    {
        QStringList judgedEver;
        lookAtEveryScale(regionList, kind, [&](const Region& region, int32_t s, const QImage& picture,
                                               const std::vector<QRect>& labels) {
            QStringList judged;
            const QStringList missing = lakesWithoutWater(
                picture, screenMapStyle, mapView.scale / 180.0,
                [](const LakeSpot& l) { return QPointF(mapPixel(l.lon, l.lat)); }, labels, &judged, spots, leastReach);
            EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
            std::printf("%s at %d (shown at %d): %s\n", region.name, s, mapView.scale,
                        judged.join(QStringLiteral(", ")).toUtf8().constData());
            for (const QString& j : judged)
                if (!judgedEver.contains(j))
                    judgedEver << j;
        });
        EXPECT_EQ(judgedEver.size(), int(M)) << judgedEver.join(QStringLiteral(", ")).toStdString();
    }

    // The world printed on a portrait page (the print dialog answered, the
    // options' printer page confirmed with its button) and read back with
    // pdftoppm at 300 dots an inch. The page shows the window's picture over
    // its printable width below the header band, which ties it to the
    // window's projection.
    struct PrintedWorld {
        QString pdf;
        QImage page;
        static constexpr int dpi = 300;
        int left = 0, top = 0;  // the map's corner on the page
        double k = 0;           // page pixels per window pixel
    };
    PrintedWorld printTheWorld()
    {
        PrintedWorld out;
        const QString first = userFile(QStringLiteral("SEEN.DAT"));
        writeTrip(first, {{"Südpazifik 1", 140.f, -45.f}, {"Südpazifik 2", 138.f, -46.f}}, QString(), QStringLiteral("Seen"));
        startOnScreen(first);
        openTrip(tripWithView(QStringLiteral("WELT.DAT"), -33.f, 20.f, 640), 640);
        if (HasFatalFailure())
            return out;

        out.pdf = userFile(QStringLiteral("welt.pdf"));
        scripted().push(ScriptedInteraction::PrintAnswer{out.pdf, false, false});
        whenModal([](QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; },
                  [](QWidget* w) {
                      QPushButton* b = static_cast<frmOption*>(w)->cmdUeber;
                      clickAt(b, b->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuKartPrint"));
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(out.pdf) && QFile(out.pdf).size() > 0; }));
        letRun(300);

        out.page = pageImage(out.pdf, PrintedWorld::dpi, QRect(), QStringLiteral("welt"));
        const QImage& page = out.page;
        EXPECT_FALSE(page.isNull());
        if (page.isNull())
            return out;
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            page.save(dir + QStringLiteral("/lakes-page.png"));
        EXPECT_LT(page.width(), page.height()) << "a portrait page";

        // The map on the page: its printable width (the paper's margins stay
        // white), the window's width stretched over it, from the header band's
        // foot (the band is white; a column at the right is clear of its text),
        // measured along a row through the world, which takes the top part of
        // the portrait page (the paper below its south pole stays white).
        auto paper = [&](int x, int y) { return (page.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
        const int middle = page.height() / 4;
        int right = page.width() - 1;
        while (out.left < page.width() && paper(out.left, middle))
            ++out.left;
        while (right > out.left && paper(right, middle))
            --right;
        EXPECT_GT(right - out.left, page.width() / 2);
        while (out.top < middle && paper(right - 10, out.top))
            ++out.top;
        out.k = double(right - out.left + 1) / map().width();
        return out;
    }

    // The PDF's first page as pdftoppm draws it at `dpi` without smoothing,
    // all of it or the part `crop` (in pixels at that resolution).
    QImage pageImage(const QString& pdf, int dpi, const QRect& crop, const QString& name)
    {
        const QString stem = userFile(name);
        QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
                         QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile")};
        if (!crop.isNull())
            args << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y") << QString::number(crop.y())
                 << QStringLiteral("-W") << QString::number(crop.width()) << QStringLiteral("-H")
                 << QString::number(crop.height());
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), args << pdf << stem);
        EXPECT_TRUE(p.waitForFinished(120000));
        // (Uncompressed: a page at 300 dpi takes longer to pack into a PNG
        // and out again than to draw.)
        const QImage picture(stem + QStringLiteral(".ppm"));
        QFile::remove(stem + QStringLiteral(".ppm"));
        return picture;
    }

    // The map's picture of (lon, lat) at scale s, through a trip of that view
    // opened with Ctrl+O; for a look by eye, saved as "<shot>-<s>.png" into
    // CRV_SHOT_DIR when it names a folder.
    QImage pictureOf(const QString& file, float lon, float lat, int32_t s, const QString& shot)
    {
        openTrip(tripWithView(file, lon, lat, s), s);
        if (HasFatalFailure())
            return {};
        QImage picture = map().grab().toImage();
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            picture.save(QStringLiteral("%1/%2-%3.png").arg(dir, shot).arg(s));
        return picture;
    }

    // The lakes the picture shows without their water colour, each with the
    // colours found: a lake is judged where its water reaches at least two
    // pixels around its spot, on the square of pixels within that reach
    // (up to seven wide), which must show more water than land (a border, a
    // grid line or a river may cross it). Spots under a name's label are
    // passed over.
    static QStringList lakesWithoutWater(const QImage& picture, const MapStyle& style, double pxPerDegree,
                                         std::function<QPointF(const LakeSpot&)> where, const std::vector<QRect>& labels,
                                         QStringList* judged = nullptr, std::span<const LakeSpot> spots = lakeSpots,
                                         double leastReach = 2)
    {
        const QRgb water = pictureColour(style.seaColor), land = pictureColour(style.landColor);
        QStringList missing;
        for (const LakeSpot& spot : spots) {
            const double reach = spot.reach * pxPerDegree;
            if (reach < leastReach)
                continue;
            const QPointF at = where(spot);
            const int h = std::clamp(int(reach) - 1, 1, 3);
            const QRect box(int(std::lround(at.x())) - h, int(std::lround(at.y())) - h, 2 * h + 1, 2 * h + 1);
            if (!picture.rect().contains(box))
                continue;
            if (std::any_of(labels.begin(), labels.end(), [&](const QRect& l) { return l.intersects(box); }))
                continue;
            const SquareCount n = countSquare(picture, box, water, land, land);
            if (judged)
                *judged << spot.name;
            if (n.wet <= n.dry)
                missing << n.describe(spot.name);
        }
        return missing;
    }

    // The islands the picture shows as water, each with the colours found.
    // An island two pixels wide around its spot or more is judged on the
    // square of pixels within that reach (up to seven wide), which must
    // show more land or shore than water; a narrower one, half a pixel
    // around its spot at the least, where no other shore comes within three
    // pixels of its spot, on the three pixels square around it, which must
    // show some of its land or shore, not water alone. (A smaller island is
    // drawn as a speck of shore where it lies, or, cut at a cell border
    // where the map's point step leaves its short shore two points, along
    // the border.) Spots under a name's label are passed over.
    static QStringList islandsWithoutLand(const QImage& picture, const MapStyle& style, double pxPerDegree,
                                          std::function<QPointF(const IslandSpot&)> where,
                                          const std::vector<QRect>& labels, QStringList* judged)
    {
        const QRgb water = pictureColour(style.seaColor), land = pictureColour(style.landColor),
                   shore = pictureColour(style.coastColor);
        QStringList missing;
        for (const IslandSpot& spot : islandSpots) {
            const double reach = spot.reach * pxPerDegree;
            const bool wide = reach >= 2;
            if (!wide && (reach < 0.5 || spot.clear * pxPerDegree < 3))
                continue;
            const QPointF at = where(spot);
            const int h = wide ? std::clamp(int(reach) - 1, 1, 3) : 1;
            const QRect box(int(std::lround(at.x())) - h, int(std::lround(at.y())) - h, 2 * h + 1, 2 * h + 1);
            if (!picture.rect().contains(box))
                continue;
            if (std::any_of(labels.begin(), labels.end(), [&](const QRect& l) { return l.intersects(box); }))
                continue;
            const SquareCount n = countSquare(picture, box, water, land, shore);
            *judged << spot.name;
            if (wide ? n.wet >= n.dry : n.dry == 0)
                missing << n.describe(spot.name);
        }
        return missing;
    }

    // Green Bay and Lake Michigan are two waters: the row of pixels at
    // 44.95° N from the middle of the bay (87.55° W) to the lake (86.95° W)
    // crosses the Door Peninsula's land or shore (0.18 degree wide there),
    // where the bay's other shores are two pixels away at the least.
    static void expectGreenBayParted(const QImage& picture, double pxPerDegree)
    {
        if (0.25 * pxPerDegree < 2)
            return;
        const QRgb water = pictureColour(screenMapStyle.seaColor), land = pictureColour(screenMapStyle.landColor),
                   shore = pictureColour(screenMapStyle.coastColor);
        const QPoint bay = mapPoint(87.55f, 44.95f).toPoint(), lake = mapPoint(86.95f, 44.95f).toPoint();
        if (!picture.rect().contains(bay) || !picture.rect().contains(lake))
            return;
        EXPECT_EQ(picture.pixel(bay) & 0xFFFFFF, water) << "Green Bay drawn";
        EXPECT_EQ(picture.pixel(lake) & 0xFFFFFF, water) << "Lake Michigan drawn";
        const SquareCount n = countSquare(picture, QRect(bay, lake).normalized(), water, land, shore);
        EXPECT_GT(n.dry, 0) << n.describe("the row from Green Bay to Lake Michigan").toStdString();
    }

private:
    // The water and the land (or shore) pixels of a square of a picture,
    // and the first colours seen there.
    struct SquareCount {
        int wet = 0, dry = 0, all = 0;
        QPoint centre;
        QStringList seen;
        QString describe(const char* name) const
        {
            return QStringLiteral("%1 (around %6,%7: %2 pixels water, %3 land of %4; %5)")
                .arg(QString::fromUtf8(name))
                .arg(wet)
                .arg(dry)
                .arg(all)
                .arg(seen.join(u' '))
                .arg(centre.x())
                .arg(centre.y());
        }
    };

    static SquareCount countSquare(const QImage& picture, const QRect& box, QRgb water, QRgb land, QRgb shore)
    {
        SquareCount n;
        n.all = box.width() * box.height();
        n.centre = box.center();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb c = picture.pixel(x, y) & 0xFFFFFF;
                n.wet += c == water;
                n.dry += c == land || c == shore;
                if (n.seen.size() < 4 && !n.seen.contains(QColor(c).name()))
                    n.seen << QColor(c).name();
            }
        return n;
    }
};

}  // namespace

// Each region at each scale: every lake the window shows wide enough shows
// its water. The world lacked Michigan, Huron south of 45° N and Ladoga,
// 193 % Erie and Ontario as well; Huron ended along 45° N up to 5500 and
// Tanganyika along 30° E.
TEST_F(LakesOnMapTest, EveryLargeLakeShowsItsWaterAtEveryScale)
{
    lakesAtEveryScale(regions, QStringLiteral("lakes"), lakeSpots, 2);
}

// The lakes the Göta and Trollhätte canals join show their water wherever
// they are wide enough, at the scales either side of the size steps, as
// the canals' lines do at every scale: at 193 % the Trollhätte Canal ended
// in land at Vänersborg (Vänern drawn from 200 % only), and up to 687.5 %
// the Göta Canal crossed land between Vättern, Boren and Roxen. A lake a
// pixel and a half wide around its spot fills the three pixels square
// around it.
TEST_F(LakesOnMapTest, TheLakesTheCanalsJoinShowWithThemAtEveryScale)
{
    lakesAtEveryScale(canalRegions, QStringLiteral("canal-lakes"), canalLakeSpots, 1.5);
}

// The world printed on a portrait page (the print dialog answered, the
// options' printer page confirmed with its button) and read back with
// pdftoppm: every lake wide enough on the page shows the print style's
// water. The page's own scale (the window's stretched over the page) lies
// between the size steps 1600 and 5500, where Huron south of 45° N was
// left out. The page shows the window's picture over its printable width
// below the header band, which ties it to the window's projection.
TEST_F(LakesOnMapTest, ThePrintedWorldShowsTheLakes)
{
    const PrintedWorld printed = printTheWorld();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(printed.page.isNull());
    const QImage& page = printed.page;
    const int left = printed.left, top = printed.top;
    const double k = printed.k;
    const double pageScale = mapView.scale * k * 1200.0 / printed.dpi;
    EXPECT_GT(pageScale, 1600) << "the page's own scale, at the printer's 1200 dots an inch";
    EXPECT_LT(pageScale, 5500) << "the page's own scale, at the printer's 1200 dots an inch";

    QStringList judged;
    const QStringList missing = lakesWithoutWater(
        page, printMapStyle, mapView.scale / 180.0 * k,
        [&](const LakeSpot& l) { return QPointF(left, top) + QPointF(mapPixel(l.lon, l.lat)) * k; }, {}, &judged);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
    for (const char* lake : {"Superior", "Michigan", "Huron north of 45° N", "Huron south of 45° N", "Erie", "Ladoga",
                             "Victoria south of the equator"})
        EXPECT_TRUE(judged.contains(QString::fromUtf8(lake))) << lake << " wide enough on the page";
}

// The islands in the lakes at each scale: every island wide enough to be
// seen there shows as land where its lake is drawn. Below 5500 the islands
// cut at 45° N (the Door Peninsula north of Sturgeon Bay, Vozrozhdeniya,
// Barsakelmes, Kulaly) and at 105° E (the Mekong's) were left out, and the
// uncut ones (Chambers Island) as well, so that their lakes' water covered
// them: Green Bay and Lake Michigan were one water.
TEST_F(LakesOnMapTest, TheIslandsInTheLakesAreLandAtEveryScale)
{
    std::map<std::string, std::vector<int32_t>> judgedAt;
    lookAtEveryScale(islandRegions, QStringLiteral("islands"), [&](const Region& region, int32_t s,
                                                                   const QImage& picture,
                                                                   const std::vector<QRect>& labels) {
        QStringList judged;
        const QStringList missing = islandsWithoutLand(
            picture, screenMapStyle, mapView.scale / 180.0, [](const IslandSpot& i) { return mapPoint(i.lon, i.lat); },
            labels, &judged);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
        for (const QString& j : judged)
            judgedAt[j.toStdString()].push_back(s);
        if (&region == &islandRegions[0])
            expectGreenBayParted(picture, mapView.scale / 180.0);
    });
    for (const IslandSpot& spot : islandSpots) {
        const std::vector<int32_t>& at = judgedAt[spot.name];
        std::string list;
        for (int32_t s : at)
            list += " " + std::to_string(s);
        std::printf("%s judged at%s\n", spot.name, list.c_str());
        EXPECT_FALSE(at.empty()) << spot.name << " wide enough at some scale";
    }
    // Where the size test left them out: the larger ones are seen at 475 %,
    // the smaller at 5499.
    for (const auto& [island, s] :
         {std::pair{"the Door Peninsula north of Sturgeon Bay", 3800}, {"Barsakelmes", 3800},
          {"the Mekong's island by Phnom Penh", 3800}, {"Kulaly", 5499}, {"Chambers Island", 5499}}) {
        const std::vector<int32_t>& at = judgedAt[island];
        EXPECT_TRUE(std::find(at.begin(), at.end(), s) != at.end()) << island << " wide enough at scale " << s;
    }
}

// The world printed on a portrait page, its page's own scale between the
// size steps 1600 and 5500 where the islands were left out: each island,
// read back at the printer's 1200 dots an inch around its spot, shows the
// print style's land or shore. The page draws with twice the screen's point
// step (every 24th point there), but a short shore keeps a few points
// whatever the step: Barsakelmes' 21 points, cut at 60° E, used to keep
// only their two ends and lie as a line along the border.
TEST_F(LakesOnMapTest, ThePrintedWorldShowsTheIslandsInTheLakes)
{
    const PrintedWorld printed = printTheWorld();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(printed.page.isNull());
    constexpr int fine = 1200;
    const double zoom = double(fine) / printed.dpi;
    QStringList judged, missing;
    for (const IslandSpot& spot : islandSpots) {
        if (!std::string_view(spot.name).starts_with("the Door") && !std::string_view(spot.name).starts_with("the Mekong")
            && !std::string_view(spot.name).starts_with("Barsakelmes"))
            continue;
        SCOPED_TRACE(spot.name);
        const QPointF at = (QPointF(printed.left, printed.top) + mapPoint(spot.lon, spot.lat) * printed.k) * zoom;
        const QRect crop(int(at.x()) - 32, int(at.y()) - 32, 64, 64);
        const QImage part = pageImage(printed.pdf, fine, crop, QStringLiteral("insel"));
        ASSERT_EQ(part.size(), crop.size());
        missing << islandsWithoutLand(
            part, printMapStyle, mapView.scale / 180.0 * printed.k * zoom,
            [&](const IslandSpot& i) { return i.name == spot.name ? at - QPointF(crop.topLeft()) : QPointF(-100, -100); },
            {}, &judged);
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            part.save(QStringLiteral("%1/islands-page-%2.png").arg(dir).arg(QString::fromUtf8(spot.name)));
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
    for (const char* island : {"the Door Peninsula north of Sturgeon Bay", "the Mekong's island by Phnom Penh", "Barsakelmes"})
        EXPECT_TRUE(judged.contains(QString::fromUtf8(island))) << island << " wide enough on the page";
}

// The ways on from the ship canals' ends to the sea, at the scales where
// their stretch is tens of pixels long (7 km are 15 pixels at 44000): a bold line runs from the end of the
// Sacramento channel, the Saimaa Canal and the Trollhätte Canal to the sea.
// The Saimaa Canal's bold line ended 7 km short of the Vyborg Bay, the
// Trollhätte Canal's at Kungälv 12 km from the sea (a thin line of the
// Nordre älv went on), and no bold line led from Rio Vista to the bay.
TEST_F(LakesOnMapTest, TheShipCanalsLeadOnToTheSeaInBoldLines)
{
    const QString first = userFile(QStringLiteral("KANAL.DAT"));
    writeTrip(first, {{"Südpazifik 1", 140.f, -45.f}, {"Südpazifik 2", 138.f, -46.f}}, QString(), QStringLiteral("Kanal"));
    startOnScreen(first);
    int n = 0;
    for (const CanalEndSpot& end : canalEndSpots)
        for (int32_t s : {44000, 120000}) {
            SCOPED_TRACE(testing::Message() << end.name << " at scale " << s);
            ++n;
            const QImage picture = pictureOf(QStringLiteral("KANAL%1.DAT").arg(n), (end.lon + end.seaLon) / 2,
                                             (end.lat + end.seaLat) / 2, s, QStringLiteral("canal-%1").arg(n));
            if (HasFatalFailure())
                return;
            ASSERT_FALSE(picture.isNull());
            const QString found =
                boldWayToTheSea(picture, screenMapStyle, mapPixel(end.lon, end.lat), mapPixel(end.seaLon, end.seaLat));
            EXPECT_TRUE(found.isEmpty()) << found.toStdString();
        }
}
