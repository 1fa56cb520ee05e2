// The labels' search through the grid of what they keep clear of finds
// what the plain search (every label and symbol weighed against every
// position) finds, to the pixel: the overlays of a crowded coast, of a long
// trip and of a voyage through the lakes, on the screen and on a page, come
// out the same call for call; and so do single labels among obstacles the
// grid files oddly (beyond the picture, without a position, larger than it)
// or that change between one label and the next.
#include "core/module1.h"
#include "map/draw_surface.h"
#include "map/flat_overlays.h"
#include "map/hidden_places.h"
#include "map/label_obstacle_grid.h"
#include "map/map_data.h"
#include "map/map_draw_input.h"
#include "map/map_labels.h"
#include "map/names_layer.h"
#include "map/recording_surface.h"
#include "placedb/place_records.h"
#include "crowded_passages.h"
#include "trip_among_places.h"

#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace crv;

namespace {

// Texts as large as their font: a name set smaller finds room where its
// own size does not, and a page's names are as much larger as its fonts.
class SizedTextSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    // The size is kept before the base class records the font, since the surface measures texts by
    // it later. QFont reports -1 points when its size was set in pixels, so a size that is not
    // positive counts as 8.
    void setFont(const QFont& f) override
    {
        points_ = f.pointSizeF() > 0 ? f.pointSizeF() : 8;
        RecordingSurface::setFont(f);
    }
    // At 8 points a name of five letters measures 24 by 12, on a page at 32 points 96 by 48. The
    // numbers depend on nothing but the font size and the letter count, so both searches weigh the
    // same boxes on whatever fonts the machine has.
    QSizeF textSize(const QString& t) override { return {0.6 * points_ * double(t.size()), 1.5 * points_}; }

private:
    double points_ = 8;
};

struct Stop {
    std::string name;
    // West is positive: Halifax lies at 63.57 and the view of Dover Strait is centred on -1.6.
    float lon, lat;
    bool port;
};

// A trip, the places strewn about it, and the drawing input that shows it.
struct Scene {
    std::vector<TripWaypoint> waypoints;
    std::vector<PointList> legs;
    // Both place lists start with an empty record, as places are counted from 1.
    std::vector<PlaceListRecord> list{PlaceListRecord{}};
    std::vector<PlaceRecord> db{PlaceRecord{}};
    HiddenPlaces hidden;
    // Holds a pointer to `hidden` above once filled, so a scene must stay where it is, and alive,
    // while this input is drawn from.
    MapDrawInput in;
};

struct Layout {
    const char* what;
    std::vector<Stop> stops;
    float lon, lat;  // the view's centre
    // Pixels for 180 degrees: 20000 makes about 111 pixels to a degree.
    int32_t scale;
    int width, height;
    bool page;
    // Counted for both lists: 200 gives 200 towns and 200 database places.
    int places;  // towns and database places strewn over the view
};

// Expects a scene as constructed, because places are appended behind the empty record already in
// the lists. The same layout gives the same scene each time within one build, which the comparison
// of two separate drawings rests on.
void fillScene(Scene& sc, const Layout& l)
{
    // One more than the stops: element 0 stays empty and stop i of the layout becomes waypoint i +
    // 1.
    sc.waypoints.assign(l.stops.size() + 1, TripWaypoint{});
    sc.legs.assign(l.stops.size() + 1, PointList{});
    for (size_t i = 0; i < l.stops.size(); ++i) {
        TripWaypoint& w = sc.waypoints[i + 1];
        w.name = QString::fromStdString(l.stops[i].name);
        w.lon = l.stops[i].lon;
        w.lat = l.stops[i].lat;
        w.kind = l.stops[i].port ? DestinationPoint : SeaWaypoint;
        // Leg i + 1 runs from the waypoint before to waypoint i + 1, so the first waypoint has an
        // empty leg. Its two points stand at 1 and 2, behind an empty point 0.
        if (i > 0)
            sc.legs[i + 1] = PointList{2, {{}, {l.stops[i - 1].lon, l.stops[i - 1].lat}, {w.lon, w.lat}}};
    }
    MapDrawInput& in = sc.in;
    // Fonts and circles grow fourfold on a page, as do the scale and size of the page layouts,
    // while the screen sizes handed to the target stay at 8 and 4.
    const float factor = l.page ? 4.f : 1.f;
    in.view.scale = l.scale;
    in.style.fontName = QStringLiteral("Arial");
    in.style.fontSize = 8 * factor;
    in.style.labelSpacing = 1;
    in.style.fontColor = 0xFFFF00;
    in.style.townColor = 0x00FF00;
    in.style.routeColor1 = 0xDC0000;
    in.style.circleSize = 4 * factor;
    if (l.page) {
        in.target.kind = DrawTargetKind::Page;
        in.target.pageFactor = factor;
        in.target.screenFontSize = 8;
        in.target.screenCircleSize = 4;
        in.target.topOffset = 40;
    }
    crvtest::showTripAmongPlaces(in);
    in.namesAndPlaces = drawNamesAndPlaces;
    const float ppd = float(l.scale) / 180.f;
    // A fixed seed, and a fixed order of draws in the loop below (town longitude, town latitude,
    // then the database place), strew the places alike for both searches.
    std::mt19937 rng(77);
    // Half the picture to either side of the centre: 1200 pixels at 111.1 to a degree reach 5.4
    // degrees, so the Dover Strait view strews from -7.0 to 3.8.
    std::uniform_real_distribution<float> lon(l.lon - float(l.width) / 2 / ppd, l.lon + float(l.width) / 2 / ppd);
    std::uniform_real_distribution<float> lat(l.lat - float(l.height) / 2 / ppd, l.lat + float(l.height) / 2 / ppd);
    for (int i = 0; i < l.places; ++i) {
        PlaceListRecord t;
        t.city = QStringLiteral("Ort %1").arg(i);
        t.kind = int16_t(i % 3 == 0 ? 6 : 5);
        t.typeCode = QStringLiteral("H ");
        t.lon = lon(rng);
        t.lat = lat(rng);
        sc.list.push_back(t);
        PlaceRecord p;
        p.city = QStringLiteral("Hafen %1").arg(i);
        p.lon = lon(rng);
        p.lat = lat(rng);
        sc.db.push_back(p);
    }
    // Sized once the lists are full, and without their empty element 0. A layout with no places
    // passes 0 and 0.
    fitHiddenPlaces(sc.hidden, int(sc.db.size()) - 1, int(sc.list.size()) - 1);
    in.scene.names.listPlaces = sc.list;
    in.scene.names.dbPlaces = sc.db;
    in.scene.names.hidden = &sc.hidden;
    in.scene.waypoints = sc.waypoints;
    in.scene.legs = sc.legs;
    in.view.centralMeridian = 0;
    // Puts the view's centre in the middle of the picture. The world is 2 x scale wide and x falls
    // as the westward longitude grows: for Dover Strait 600 - 20000 - 177.8 gives -19578, and the
    // same sum with half the scale gives the vertical offset.
    in.view.offsetX = int32_t(std::lround(l.width / 2.0 - l.scale + l.lon * ppd));
    in.view.offsetY = int32_t(std::lround(l.height / 2.0 - l.scale / 2.0 + l.lat * ppd));
}

// Builds a fresh scene and surface for each drawing, so nothing the first search leaves in them
// can reach the second. The choice of search is one switch shared by the whole program, hence it
// is set just before drawing and put back to the grid right after.
std::vector<RecordingSurface::Call> drawOverlays(const Layout& l, bool plain)
{
    Scene sc;
    fillScene(sc, l);
    SizedTextSurface s(l.width, l.height, l.page);
    MapData data;
    LabelObstacleGrid::setPlainSearch(plain);
    drawFlatOverlays(s, data, sc.in, false);
    LabelObstacleGrid::setPlainSearch(false);
    return s.calls;
}

// Where two drawings first differ ("" where they are the same).
std::string firstDifference(const std::vector<RecordingSurface::Call>& a, const std::vector<RecordingSurface::Call>& b)
{
    // The common length is compared first, so a missing or extra call shows up as the first call
    // that no longer matches. In the message the text of `b` comes before that of `a`.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        const RecordingSurface::Call &x = a[i], &y = b[i];
        if (x.kind != y.kind || x.fill != y.fill || x.points != y.points || x.fpoints != y.fpoints ||
            x.text != y.text || x.size != y.size)
            return "call " + std::to_string(i) + " (" + y.text.toStdString() + " / " + x.text.toStdString() + ")";
    }
    // Reached only when the shorter drawing is a beginning of the longer one.
    if (a.size() != b.size())
        return std::to_string(a.size()) + " calls against " + std::to_string(b.size());
    return {};
}

std::vector<Stop> crowdedCoast()
{
    std::vector<Stop> stops;
    // Passages of kind 5 become ports, the others sea waypoints.
    for (const auto& p : crvtest::crowdedPassages())
        stops.push_back({p.name, p.lon, p.lat, p.kind == 5});
    return stops;
}

// A track westward across an ocean, a port every fiftieth point.
std::vector<Stop> longTrip(int count)
{
    // With 1500 points the track runs from 10.04 to 70 degrees west and swings between 40 and 50
    // north. Seen whole at scale 1200 neighbours are about a quarter of a pixel apart in
    // longitude, so the obstacles lie densely along the line.
    std::vector<Stop> stops;
    for (int i = 1; i <= count; ++i)
        stops.push_back({"Punkt " + std::to_string(i), float(10.0 + 0.04 * i), float(45.0 + 5.0 * std::sin(i / 75.0)),
                         i % 50 == 1});
    return stops;
}

// From the head of the lakes down the St. Lawrence to Halifax.
std::vector<Stop> lakesVoyage()
{
    // Port Colborne and Port Weller are 0.35 degrees apart, some two pixels at scale 1100, so
    // their names compete for the same room.
    return {{"Duluth", 92.1f, 46.78f, true},           {"Sault Ste Marie", 84.35f, 46.5f, true},
            {"Detroit", 83.05f, 42.33f, true},         {"Cleveland", 81.7f, 41.5f, true},
            {"Port Colborne", 79.25f, 42.88f, true},   {"Port Weller", 79.22f, 43.23f, true},
            {"Kingston", 76.48f, 44.23f, true},        {"Montreal", 73.55f, 45.5f, true},
            {"Trois-Rivieres", 72.54f, 46.35f, true},  {"Quebec", 71.2f, 46.82f, true},
            {"Pointe des Monts", 67.4f, 49.3f, false}, {"Cabot Strait", 59.9f, 47.3f, false},
            {"Halifax", 63.57f, 44.65f, true}};
}

}  // namespace

// The plain search is the yardstick: each layout is drawn with it and then with the grid, and the
// recorded calls must agree in order, position, text and size. One label placed differently can
// push later ones aside, so only the first difference is reported.
TEST(LabelObstacleGrid, OverlaysComeOutAsThePlainSearchPlacesThem)
{
    const std::vector<Stop> coast = crowdedCoast(), trip = longTrip(1500), lakes = lakesVoyage();
    const Layout layouts[] = {
        {"crowded coast, Dover Strait", coast, -1.6f, 51.2f, 20000, 1200, 800, false, 200},
        {"crowded coast, Port Said close", coast, -32.32f, 31.1f, 60000, 1200, 800, false, 200},
        {"crowded coast, Dover Strait on a page", coast, -1.6f, 51.2f, 80000, 4800, 3200, true, 200},
        {"long trip seen whole", trip, 40.f, 45.f, 1200, 1600, 900, false, 0},
        {"long trip on a page", trip, 40.f, 45.f, 4800, 6400, 3600, true, 0},
        {"long trip narrow", trip, 40.f, 45.f, 700, 500, 800, false, 0},
        {"lakes at the opening zoom", lakes, 76.f, 46.f, 1100, 1200, 800, false, 100},
        {"lakes narrow", lakes, 76.f, 46.f, 700, 450, 800, false, 50},
        {"lakes zoomed in", lakes, 76.f, 46.f, 4400, 1200, 800, false, 100},
        {"lakes on a page", lakes, 76.f, 46.f, 4400, 4800, 3200, true, 100},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        const auto plain = drawOverlays(l, true);
        const auto grid = drawOverlays(l, false);
        int texts = 0, joins = 0;
        for (const auto& c : plain) {
            texts += c.kind == RecordingSurface::Kind::Text ? 1 : 0;
            joins += c.kind == RecordingSurface::Kind::Line ? 1 : 0;
        }
        // Two drawings without names would agree as well and prove nothing.
        EXPECT_GE(texts, 10) << "a drawing with names to place";
        EXPECT_EQ(firstDifference(grid, plain), "");
    }
}

namespace {

// A name's request at (x, y) on a 6 x 12 per letter surface.
LabelRequest nameAt(float x, float y, int owner)
{
    // The owner's number doubles as that of its own symbol, which ties the name to the circle of
    // the same number in the test below.
    LabelRequest r;
    r.x = x;
    r.y = y;
    r.lineHeight = 12;
    r.text = QStringLiteral("name%1").arg(owner);
    r.clearance = 4;
    r.ownerIndex = owner;
    r.ownerKind = 30;
    r.ownSymbol = owner;
    r.besideOwn = true;
    return r;
}

// Places the names one after another, `between(k)` run before the k-th,
// and tells where each went (or that it was left out).
std::vector<std::string> placeInTurn(int width, int height, std::vector<PlacedLabel> labels, std::vector<LabelSymbol> symbols,
                               const std::vector<LabelRequest>& names, bool plain,
                               const std::function<void(size_t, std::vector<PlacedLabel>&, std::vector<LabelSymbol>&)>& between)
{
    // The lists came in by value, so what is placed or changed here does not reach the other
    // search's run.
    LabelObstacleGrid::setPlainSearch(plain);
    std::vector<std::string> out;
    for (size_t k = 0; k < names.size(); ++k) {
        if (between)
            between(k, labels, symbols);
        // Full and half width take turns, 1000 and 500 in the test below, so the picture too
        // changes between one name and the next.
        RecordingSurface s(k % 2 == 0 ? width : width / 2, height);
        LabelRequest req = names[k];
        // Set on a copy of the request, as it must point to this run's own symbols, including what
        // `between` has just changed.
        req.symbols = &symbols;
        if (placeLabel(s, labels, req)) {
            // A placed label is appended to the list, so the last one is this name's, and it
            // stands in the way of the names that follow.
            const QRect& b = labels.back().box;
            out.push_back(std::to_string(b.left()) + "," + std::to_string(b.top()) + " to " + std::to_string(b.right()) +
                          "," + std::to_string(b.bottom()));
        } else {
            out.push_back("left out");
        }
    }
    LabelObstacleGrid::setPlainSearch(false);
    return out;
}

}  // namespace

TEST(LabelObstacleGrid, OddAndChangingObstaclesAreWeighedAsByThePlainSearch)
{
    // Comparisons with NaN are false and infinity has no cell number, so such values cannot be
    // filed by position like ordinary ones.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    PlacedLabel far;
    far.box = QRect(QPoint(-9000, -9000), QPoint(-8000, 9000));
    PlacedLabel across;
    across.box = QRect(QPoint(-50, 95), QPoint(5000, 100));
    PlacedLabel upsideDown;
    // Right lies before left and bottom above top: by QRect's reckoning 59 less than nothing wide
    // and 19 less than nothing high.
    upsideDown.box = QRect(QPoint(260, 130), QPoint(200, 110));
    struct Case {
        const char* what;
        std::vector<PlacedLabel> labels;
        std::vector<LabelSymbol> symbols;
        std::function<void(size_t, std::vector<PlacedLabel>&, std::vector<LabelSymbol>&)> between;
        // False only for the endless radius, which must keep out all seven names.
        bool room = true;  // some name finds room
    };
    // The big circles are centred outside but reach in: -3000 + 3240 covers the picture's left
    // part up to x = 240, and -1000000 + 1000190 up to x = 190.
    const Case cases[] = {
        {"a label beyond the picture and one across it", {far, across, upsideDown}, {}, nullptr},
        {"symbols without a position", {}, {{QPointF(nan, 100), 5, 90}, {QPointF(100, inf), 5, 91}, {QPointF(120, 120), nan, 92}}, nullptr},
        {"a symbol of an endless radius", {}, {{QPointF(300, 300), inf, 98}}, nullptr, false},
        {"a symbol larger than the picture", {}, {{QPointF(-3000, 60), 3240, 93}}, nullptr},
        {"a symbol of a negative radius", {}, {{QPointF(160, 104), -9, 94}}, nullptr},
        {"symbols far beyond the picture", {}, {{QPointF(1e9, 1e9), 5, 95}, {QPointF(-1e6, 100), 1e6f + 190, 96}}, nullptr},
        // Between one name and the next the lists change in place: the
        // same count of labels or symbols, elsewhere.
        {"a symbol moved in place",
         {},
         {{QPointF(500, 500), 5, 97}},
         [](size_t k, std::vector<PlacedLabel>&, std::vector<LabelSymbol>& s) {
             // Twenty pixels right of the point of the name about to be placed: for k = 2 at 240,
             // against 220.
             s[0].centre = QPointF(100 + 70 * double(k), 96);
             s[0].radius = 6;
         }},
        {"a label moved in place",
         {far},
         {},
         [](size_t k, std::vector<PlacedLabel>& l, std::vector<LabelSymbol>&) {
             // Lies just above the point of name k, from 20 pixels left of it to 40 right. Placed
             // names are appended behind, so index 0 remains this label.
             l[0].box = QRect(QPoint(60 + 70 * int(k), 80), QPoint(120 + 70 * int(k), 92));
         }},
        {"labels taken away and put back",
         {},
         {},
         [](size_t k, std::vector<PlacedLabel>& l, std::vector<LabelSymbol>&) {
             // Clearing also removes the names placed so far. The later insertion at the front
             // moves the labels placed since then one index on, so an index remembered from before
             // would point to another label.
             if (k == 2)
                 l.clear();
             else if (k == 4)
                 l.insert(l.begin(), PlacedLabel{QRect(QPoint(300, 60), QPoint(420, 90)), 0, 0});
         }},
    };
    std::vector<LabelRequest> names;
    std::vector<LabelSymbol> circles;
    // Seven points 70 pixels apart, in turn at y = 100 and 140. The last, at x = 500, has an even
    // index and so meets the full width.
    for (int i = 0; i < 7; ++i) {
        const QPointF at(80 + 70 * i, 100 + 40 * (i % 2));
        names.push_back(nameAt(float(at.x()), float(at.y()), i + 1));
        circles.push_back({at, 4, i + 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The names' circles go first, so index 0 in a `between` step is the circle of name 1. The
        // extra symbols are numbered from 90 and cannot be taken for a name's own.
        std::vector<LabelSymbol> symbols = circles;
        symbols.insert(symbols.end(), c.symbols.begin(), c.symbols.end());
        const auto plain = placeInTurn(1000, 300, c.labels, symbols, names, true, c.between);
        const auto grid = placeInTurn(1000, 300, c.labels, symbols, names, false, c.between);
        int placed = 0;
        for (size_t k = 0; k < names.size(); ++k) {
            EXPECT_EQ(grid[k], plain[k]) << "name " << k + 1;
            placed += plain[k] == "left out" ? 0 : 1;
        }
        // Checked both ways: a case meant to have room must place at least one name, or equal
        // lists of "left out" would pass unnoticed, and the endless radius must place none.
        EXPECT_EQ(placed > 0, c.room) << "the obstacles leave room for a name";
    }
}
