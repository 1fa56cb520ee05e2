// The names and places layer on a recording surface (texts 6 units per
// character, 12 high): the zoom thresholds at equality, the passes and their
// menu marks, the list's parent rule and filters, hidden places, the page's
// size factor and top margin, the globe's far side, the fonts per group,
// that no two placed labels ever meet, that the labels keep clear of the
// trip's circles and the places off its legs, and that over crowded
// passages no place and no degree label lies under the trip.
#include "map/draw_surface.h"
#include "map/flat_overlays.h"
#include "map/map_data.h"
#include "map/map_draw_input.h"
#include "map/map_labels.h"
#include "map/map_projection.h"
#include "map/names_layer.h"
#include "map/recording_surface.h"

#include "crowded_passages.h"
#include "trip_among_places.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

using namespace crv;

namespace {

// Records the font each text was written in.
class FontSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    void setFont(const QFont& f) override
    {
        font = f;
        RecordingSurface::setFont(f);
    }
    void text(QPointF topLeft, const QString& t, uint32_t colour) override
    {
        fonts.push_back(font);
        RecordingSurface::text(topLeft, t, colour);
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Call& c : calls)
            if (c.kind == Kind::Text)
                out << c.text;
        return out;
    }
    QFont font;
    std::vector<QFont> fonts;
};

enum Cat { Oceans, Seas, Islands, Gulfs, Straits, Channels, MarineChannels, Fjords, Bays, Notes };

struct Layer {
    std::vector<GeoName> names;
    std::vector<PlaceListRecord> list{PlaceListRecord{}};
    std::vector<PlaceRecord> db{PlaceRecord{}};
    HiddenPlaces hidden;
    MapDrawInput in;

    Layer(int32_t scale)
    {
        in.view.scale = scale;
        in.style.fontName = QStringLiteral("Arial");
        in.style.fontSize = 8;
        in.style.labelSpacing = 1;
        in.style.fontColor = 0xFFFF00;  // red 0: the raised colours stay distinct
        in.style.townColor = 0x00FF00;
    }
    // Centres the world's (lon, lat) = (0, 0) in a 1000 x 500 surface.
    std::vector<QString> draw(FontSurface& s, std::vector<PlacedLabel>* labelsOut = nullptr)
    {
        in.view.offsetX = int32_t(500 - in.view.scale);
        in.view.offsetY = int32_t(250 - in.view.scale / 2);
        in.scene.names.geoNames = names;
        int split = -1;
        for (size_t i = 0; i < names.size() && split < 0; ++i)
            if (names[i].code > 38)
                split = int(i);
        in.scene.names.firstLargeScaleName = split;
        in.scene.names.listPlaces = list;
        in.scene.names.dbPlaces = db;
        in.scene.names.hidden = &hidden;
        std::vector<PlacedLabel> labels;
        drawNamesAndPlaces(s, in, in.view, labels);
        if (labelsOut)
            *labelsOut = labels;
        const QStringList t = s.texts();
        return std::vector<QString>(t.begin(), t.end());
    }
    std::vector<QString> draw()
    {
        FontSurface s(1000, 500);
        return draw(s);
    }
};

GeoName geoName(const char* text, int code, float lon = 0, float lat = 0)
{
    return GeoName{QString::fromLatin1(text), lon, lat, uint8_t(code)};
}

PlaceListRecord town(const char* city, int kind, const char* type, int parent = 0, float lon = 0)
{
    PlaceListRecord p;
    p.city = QString::fromLatin1(city);
    p.kind = int16_t(kind);
    p.typeCode = QString::fromLatin1(type);
    p.parentIndex = int16_t(parent);
    p.lon = lon;
    return p;
}

using Texts = std::vector<QString>;

}  // namespace

TEST(NamesLayer, ThresholdsAtEqualityAndThePassesMenuMarks)
{
    struct Case {
        const char* what;
        int32_t scale;
        std::vector<Cat> marks;
        std::vector<GeoName> names;
        Texts expected;
    };
    const Case cases[] = {
        {"ocean at its threshold", 300, {Oceans}, {geoName("Pazifik", 2)}, {"Pazifik"}},
        {"ocean below it", 299, {Oceans}, {geoName("Pazifik", 2)}, {}},
        {"ocean without its mark", 300, {Seas}, {geoName("Pazifik", 2)}, {}},
        {"straits alone at z = 10000 keep pass B shut", 10000, {Straits}, {geoName("Sund", 16, 0, 1), geoName("Belt", 40)},
         {"Sund"}},
        {"straits alone above 10000 open it", 10001, {Straits}, {geoName("Sund", 16, 0, 1), geoName("Belt", 40)},
         {"Sund", "Belt"}},
        {"notes alone: only pass A's notes", 30000, {Notes}, {geoName("N24", 24, 0, 1), geoName("N48", 48, 0, -1)},
         {"N24"}},
        {"a code without a row hides only its own names", 30000, {Seas},
         {geoName("A", 4, 0, 1), geoName("X", 7, 1, 0), geoName("B", 4, 0, -1), geoName("C", 50, -1, 0)}, {"A", "B", "C"}},
        {"both passes", 30000, {Seas, Islands}, {geoName("Fehmarn", 10, 0, 0), geoName("Ost", 50, 0, 1)},
         {"Fehmarn", "Ost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layer l(c.scale);
        for (Cat m : c.marks)
            l.in.layers.names.categories[size_t(m)] = true;
        l.names = c.names;
        EXPECT_EQ(l.draw(), c.expected);
    }
}

TEST(NamesLayer, ListPlacesDatabasePlacesAndHiddenFlags)
{
    Layer l(4000);
    l.list.push_back(town("Kiel", 5, "FH", 0, 0));
    l.list.push_back(town("Kiel Hafen", 5, "H ", 1, 2));   // depends on 1: never drawn
    l.list.push_back(town("Laboe", 5, "F ", -3, 4));      // negative parent: drawn
    l.list.push_back(town("Eckernf", 5, "V ", 4, 6));     // parent not before it: drawn
    l.list.push_back(town("Dorf", 1, "H ", 0, 8));        // kind 1 needs 7000
    l.list.push_back(town("Sonst", 9, "H ", 0, 10));      // no threshold
    l.db.resize(3);
    l.db[1].city = QStringLiteral("Oslo");
    l.db[1].lon = -20;
    l.db[2].city = QStringLiteral("Bergen");
    l.db[2].lon = -30;
    fitHiddenPlaces(l.hidden, 2, int32_t(l.list.size()) - 1);
    l.in.layers.names.databasePlaces = true;

    struct Case {
        TownFilter filter;
        Texts expected;
    };
    const Case cases[] = {
        {TownFilter::All, {"Kiel", "Laboe", "Eckernf", "Sonst"}},
        {TownFilter::WithAirport, {"Kiel", "Laboe", "Eckernf"}},
        {TownFilter::ImportantPorts, {"Kiel", "Laboe", "Eckernf"}},
        {TownFilter::AllPorts, {"Kiel", "Sonst"}},
        {TownFilter::Off, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.filter));
        l.in.layers.names.towns = c.filter;
        // z = 4000 is not enough for the database.
        EXPECT_EQ(l.draw(), c.expected);
    }
    l.in.view.scale = 4001;
    l.in.layers.names.towns = TownFilter::All;
    hidePlaceFlag(l.hidden, -3);
    hidePlaceFlag(l.hidden, 2);
    EXPECT_EQ(l.draw(), (Texts{"Kiel", "Eckernf", "Sonst", "Oslo"}));

    // Symbols after their labels: outline in the screen's text colour,
    // towns filled with the town colour, database places with cyan.
    FontSurface s(1000, 500);
    l.in.scene.names.symbolOutline = 0x123456;
    l.draw(s);
    int circles = 0;
    for (const auto& call : s.calls)
        if (call.kind == RecordingSurface::Kind::Circle) {
            ++circles;
            EXPECT_EQ(call.pen.colour, 0x123456u);
        }
    EXPECT_EQ(circles, 4);
    // Text colours: the list's raised by 5, the database's by 10 on red.
    for (const auto& call : s.calls)
        if (call.kind == RecordingSurface::Kind::Text) {
            EXPECT_EQ(call.fill, call.text == QStringLiteral("Oslo") ? 0xFFFF0Au : 0xFFFF05u);
        }
}

TEST(NamesLayer, RaisedColoursStayInTheRedByte)
{
    Layer l(4001);
    l.in.style.fontColor = 0x0000FE;
    l.in.layers.names.databasePlaces = true;
    l.db.resize(2);
    l.db[1].city = QStringLiteral("Oslo");
    FontSurface s(1000, 500);
    l.draw(s);
    ASSERT_EQ(s.texts().size(), 1);
    EXPECT_EQ(s.calls[0].fill, 0x0000FFu);
}

TEST(NamesLayer, FontsPerGroupKeepBoldForLargeIslands)
{
    Layer l(30000);
    l.in.layers.names.categories[Seas] = true;
    l.in.layers.names.categories[Islands] = true;
    l.names = {geoName("Nordsee", 4, 0, 1), geoName("Sylt", 54, 2, -1)};
    FontSurface s(1000, 500);
    ASSERT_EQ(l.draw(s), (Texts{"Nordsee", "Sylt"}));
    EXPECT_TRUE(s.fonts[0].bold());
    EXPECT_EQ(s.fonts[0].family(), QStringLiteral("Times new roman"));
    EXPECT_DOUBLE_EQ(s.fonts[0].pointSizeF(), 8 + 1 + 30000.0 / 15000);
    // 54 keeps the bold of the seas before it, in its own font.
    EXPECT_TRUE(s.fonts[1].bold());
    EXPECT_EQ(s.fonts[1].family(), QStringLiteral("Arial"));
    EXPECT_NEAR(s.fonts[1].pointSizeF(), 8 + 30000.0 / 45000, 1e-4);
}

TEST(NamesLayer, PageSizeFactorAndTopMargin)
{
    Layer l(1000);
    l.in.target.kind = DrawTargetKind::Page;
    l.in.target.printerFound = true;
    l.in.target.plotPrinting = true;
    l.in.target.plotFactor = 0.4f;
    NamesScale sc = namesScale(l.in, l.in.view);
    EXPECT_FLOAT_EQ(sc.sizeFactor, 0.4f / 1.3f);
    EXPECT_NEAR(sc.zoom / 1000, 5.86, 0.01);
    l.in.target.plotFactor = 0.6f;
    EXPECT_FLOAT_EQ(namesScale(l.in, l.in.view).sizeFactor, 0.6f);
    l.in.target.plotPrinting = false;
    EXPECT_FLOAT_EQ(namesScale(l.in, l.in.view).sizeFactor, 1.f);
    l.in.target.printerFound = false;
    EXPECT_FALSE(namesScale(l.in, l.in.view).printing);

    // On the page no name or database place starts above the title band
    // (1.1 x 12 + 10 = 23.2); the list's places may.
    l.in.target.printerFound = true;
    l.in.view.scale = 30000;
    l.in.layers.names.categories[Oceans] = true;
    l.in.layers.names.towns = TownFilter::All;
    l.in.layers.names.databasePlaces = true;
    // Points 30 pixels below the top edge.
    const float lat = (250.f - 30.f) / (30000.f / 180.f);
    l.names = {geoName("Ozean", 2, 0, lat)};
    l.list.push_back(town("Stadt", 9, "H ", 0, 1.f));
    l.list.back().lat = lat;
    l.db.resize(2);
    l.db[1].city = QStringLiteral("Hafen");
    l.db[1].lon = -1.f;
    l.db[1].lat = lat;
    FontSurface s(1000, 500, true);
    l.draw(s);
    bool townAbove = false;
    for (const auto& c : s.calls) {
        if (c.kind != RecordingSurface::Kind::Text)
            continue;
        if (c.text == QStringLiteral("Stadt"))
            townAbove = c.fpoints[0].y() < 23;
        else
            EXPECT_GE(c.fpoints[0].y(), 23.2) << c.text.toStdString();
    }
    EXPECT_TRUE(townAbove);
    EXPECT_EQ(s.texts(), (QStringList{"Ozean", "Stadt", "Hafen"}));
}

TEST(NamesLayer, GlobeHidesTheFarSide)
{
    Layer l(600);
    l.in.scene.names.globe = true;
    l.in.view.globeRadius = 200;
    l.in.view.globeCenterX = 500;
    l.in.view.globeCenterY = 250;
    l.in.view.globeMatrix = {1, 0, 0, 0, 0, -1, 0, 1, 0};
    l.in.layers.names.categories[Oceans] = true;
    // Depth = cos(lat) sin(lon + 180): the near side is lon in (-180, 0).
    l.names = {geoName("Nah", 2, -90, 0), geoName("Fern", 2, 90, 0)};
    EXPECT_EQ(l.draw(), (Texts{"Nah"}));
    // z on the globe is twice the radius: 400 >= 300.
    l.in.view.globeRadius = 149;
    EXPECT_TRUE(l.draw().empty());
}

TEST(NamesLayer, FlatWindowAndDateLine)
{
    Layer l(300);
    l.in.layers.names.categories[Oceans] = true;
    // The whole world is narrower than the surface: every longitude.
    l.names = {geoName("West", 2, 179.5f, 0), geoName("Ost", 2, -179.5f, 10)};
    l.in.view.centralMeridian = 0;
    EXPECT_EQ(l.draw().size(), 2u);
    // A central meridian of 180: both lie near the middle.
    l.in.view.scale = 2000;
    l.in.view.centralMeridian = 180;
    EXPECT_EQ(l.draw(), (Texts{"West", "Ost"}));
    l.in.view.centralMeridian = 0;
    EXPECT_TRUE(l.draw().empty());
}

TEST(NamesLayer, PlacedLabelsNeverMeet)
{
    std::mt19937 rng(1019);
    std::uniform_real_distribution<float> lon(-40, 40), lat(-20, 20);
    Layer l(2000);
    for (auto& c : l.in.layers.names.categories)
        c = true;
    const int codes[] = {2, 4, 10, 14, 16, 24, 30, 40, 50};
    for (int i = 0; i < 400; ++i)
        l.names.push_back(GeoName{QStringLiteral("N%1").arg(i), lon(rng), lat(rng), uint8_t(codes[i % 9])});
    std::stable_sort(l.names.begin(), l.names.end(), [](const GeoName& a, const GeoName& b) { return a.code < b.code; });
    for (int i = 0; i < 300; ++i)
        l.list.push_back(town("Town", 9, "H ", 0, lon(rng)));
    l.in.layers.names.towns = TownFilter::All;
    l.in.style.labelSpacing = 0.5f;
    FontSurface s(1000, 500);
    std::vector<PlacedLabel> labels;
    l.draw(s, &labels);
    ASSERT_GT(labels.size(), 40u);
    // The drawn text boxes (not only the reserved ones) never meet.
    std::vector<QRect> boxes;
    for (const auto& c : s.calls)
        if (c.kind == RecordingSurface::Kind::Text)
            boxes.push_back(QRect(c.fpoints[0].toPoint(), QSize(6 * int(c.text.size()) + 1, 13)));
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b)
            ASSERT_FALSE(boxes[a].intersects(boxes[b])) << a << " " << b;
}

// What the overlays drew before the layer: a place's name keeps off the
// trip's legs (the place is left out where it cannot), no label covers a
// waypoint's circle and no place's symbol (radius 2 for the town, 1.5 for
// the database place) comes near one. One name "Ort" (18 x 12) at the
// surface's middle (500, 250): a place's first position is right above
// (500, 238), a geographic name's centred above (491, 238).
TEST(NamesLayer, LabelsKeepClearOfTheTripsCirclesAndPlacesOffItsLegs)
{
    enum Kind { Town, DatabasePlace, GeographicName };
    const std::vector<QPointF> acrossRightAbove{{490, 244}, {530, 244}};
    const std::vector<QPointF> acrossLeftBelow{{470, 256}, {499, 256}};
    const std::vector<QPointF> acrossRightBelow{{501, 256}, {530, 256}};
    const std::vector<QPointF> acrossAbove{{450, 244}, {550, 244}};
    const std::vector<QPointF> acrossBelow{{450, 256}, {550, 256}};
    struct Case {
        const char* what;
        Kind kind;
        LabelObstacles keep;
        std::optional<QPointF> at;  // none: left out
    };
    const Case cases[] = {
        {"a town, nothing in the way", Town, {}, QPointF(500, 238)},
        {"a town, a leg through its first position", Town, {{}, {acrossRightAbove}}, QPointF(500, 250)},
        {"a town, legs through every position", Town, {{}, {acrossRightAbove, acrossRightBelow, acrossLeftBelow}},
         std::nullopt},
        {"a database place, a leg through its first position", DatabasePlace, {{}, {acrossRightAbove}},
         QPointF(500, 250)},
        {"a database place, legs through every position", DatabasePlace, {{}, {acrossAbove, acrossBelow}},
         std::nullopt},
        {"a town, a circle in its first position", Town, {{{{510, 242}, 3, 1}}, {}}, QPointF(500, 250)},
        {"a town, a circle its symbol would touch", Town, {{{{496, 253}, 2, 1}}, {}}, std::nullopt},
        {"a database place, a circle its symbol would touch", DatabasePlace, {{{{496, 253}, 2, 1}}, {}},
         std::nullopt},
        {"a geographic name, a leg through its first position", GeographicName, {{}, {{{480, 244}, {520, 244}}}},
         QPointF(491, 238)},
        {"a geographic name, a circle in its first position", GeographicName, {{{{500, 242}, 3, 1}}, {}},
         QPointF(491, 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layer l(4001);
        if (c.kind == Town) {
            l.list.push_back(town("Ort", 5, "H ", 0, 0));
            l.in.layers.names.towns = TownFilter::All;
        } else if (c.kind == DatabasePlace) {
            l.db.resize(2);
            l.db[1].city = QStringLiteral("Ort");
            l.in.layers.names.databasePlaces = true;
        } else {
            l.names = {geoName("Ort", 2)};
            l.in.layers.names.categories[Oceans] = true;
        }
        LabelObstacles keep = c.keep;
        l.in.scene.names.keepClear = &keep;
        FontSurface s(1000, 500);
        const Texts drawn = l.draw(s);
        if (!c.at) {
            EXPECT_EQ(drawn, Texts{});
            for (const auto& call : s.calls)
                EXPECT_NE(call.kind, RecordingSurface::Kind::Circle) << "no symbol without its name";
            continue;
        }
        ASSERT_EQ(drawn, Texts{"Ort"});
        for (const auto& call : s.calls)
            if (call.kind == RecordingSurface::Kind::Text) {
                EXPECT_EQ(call.fpoints[0], *c.at);
            }
    }
}

// The whole overlay set over the waypoints of the Dover Strait, Port Said and
// Singapore at three zooms, with four hundred towns and database places
// strewn over each view: what a user reads stays readable. No place's name
// lies on a leg, no place's symbol touches a waypoint's circle or name, and
// no degree label lies under a circle or a leg.
TEST(NamesLayer, PlacesAndDegreeLabelsStayClearOfTheTripDrawnWithThem)
{
    const auto& points = crvtest::crowdedPassages();
    std::vector<TripWaypoint> waypoints(points.size() + 1, TripWaypoint{});
    std::vector<PointList> legs(points.size() + 1);
    for (size_t i = 0; i < points.size(); ++i) {
        TripWaypoint& w = waypoints[i + 1];
        w.name = QString::fromLatin1(points[i].name);
        w.lon = points[i].lon;
        w.lat = points[i].lat;
        w.kind = points[i].kind;
        if (i > 0)
            legs[i + 1] = PointList{2, {{}, {points[i - 1].lon, points[i - 1].lat}, {w.lon, w.lat}}};
    }
    const uint32_t townFill = 0x00FF00, databaseFill = 0xFFFF00;
    struct View {
        const char* what;
        float lon, lat;
        int32_t scale;
    };
    const View views[] = {{"Dover Strait", -1.6f, 51.2f, 20000},
                          {"Dover Strait near", -1.4f, 51.0f, 60000},
                          {"Port Said", -32.32f, 31.1f, 60000},
                          {"Singapore", -103.6f, 1.2f, 40000}};
    std::mt19937 rng(2027);
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        const int width = 1200, height = 800;
        const float ppd = float(v.scale) / 180.f;
        Layer l(v.scale);
        MapDrawInput& in = l.in;
        crvtest::showTripAmongPlaces(in);
        in.style.routeColor1 = fromRgb(220, 0, 0);
        in.style.circleSize = 4;
        in.style.townColor = townFill;
        in.namesAndPlaces = drawNamesAndPlaces;
        // Half a window in degrees each way, the places within.
        std::uniform_real_distribution<float> lon(v.lon - 600 / ppd, v.lon + 600 / ppd);
        std::uniform_real_distribution<float> lat(v.lat - 400 / ppd, v.lat + 400 / ppd);
        for (int i = 0; i < 200; ++i) {
            PlaceListRecord t = town("Ort", i % 3 == 0 ? 6 : 5, "H ", 0, lon(rng));
            t.lat = lat(rng);
            l.list.push_back(t);
            PlaceRecord p;
            p.city = QStringLiteral("Hafen");
            p.lon = lon(rng);
            p.lat = lat(rng);
            l.db.push_back(p);
        }
        in.scene.names.listPlaces = l.list;
        in.scene.names.dbPlaces = l.db;
        in.scene.waypoints = waypoints;
        in.scene.legs = legs;
        in.view.centralMeridian = 0;
        in.view.offsetX = int32_t(std::lround(width / 2.0 - v.scale + v.lon * ppd));
        in.view.offsetY = int32_t(std::lround(height / 2.0 - v.scale / 2.0 + v.lat * ppd));
        RecordingSurface s(width, height);
        MapData data;
        drawFlatOverlays(s, data, in, false);

        const FlatProjection proj = FlatProjection::of(in.view);
        std::vector<std::vector<QPointF>> legLines;
        for (size_t i = 2; i < legs.size(); ++i)
            legLines.push_back({QPointF(proj.x(legs[i].points[1].lon), proj.y(legs[i].points[1].lat)),
                                QPointF(proj.x(legs[i].points[2].lon), proj.y(legs[i].points[2].lat))});
        const uint32_t nameColour = waypointNameColour(in.style.routeColor1);
        std::vector<QPointF> circles;
        std::vector<QRectF> waypointNames, placeNames, degreeLabels;
        struct Symbol {
            QPointF centre;
            double radius;
        };
        std::vector<Symbol> symbols;
        for (const auto& c : s.calls) {
            if (c.kind == RecordingSurface::Kind::Circle) {
                if (c.fill == townFill || c.fill == databaseFill)
                    symbols.push_back({c.fpoints[0], c.fill == townFill ? 2.0 : 1.5});
                else
                    circles.push_back(c.fpoints[0]);
            } else if (c.kind == RecordingSurface::Kind::Polygon && c.fill == townFill) {
                symbols.push_back({QRectF(c.points[0], c.points[2]).center(), 2.0 * std::sqrt(2.0)});
            } else if (c.kind == RecordingSurface::Kind::Text) {
                const QRectF box(c.fpoints[0], QSizeF(6.0 * c.text.size(), 12));
                if (c.fill == nameColour)
                    waypointNames.push_back(box);
                else if (c.fill == 16711680u)
                    degreeLabels.push_back(box);
                else
                    placeNames.push_back(box);
            }
        }
        ASSERT_GE(circles.size(), 5u);
        EXPECT_GE(placeNames.size(), 10u);
        EXPECT_GE(degreeLabels.size(), 2u);
        auto apart = [](QPointF p, const QRectF& box) {
            const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
            const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
            return std::hypot(dx, dy);
        };
        const auto inside = [](const QRectF& box) { return box.adjusted(1, 1, -1, -1); };
        for (const QRectF& box : placeNames)
            EXPECT_FALSE(polylinesCrossBox(legLines, inside(box))) << "a place's name on a leg at " << box.x() << ","
                                                                   << box.y();
        for (const Symbol& sym : symbols) {
            for (const QPointF& c : circles)
                EXPECT_GT(std::hypot(c.x() - sym.centre.x(), c.y() - sym.centre.y()), in.style.circleSize + sym.radius)
                    << "a place's symbol on a circle at " << sym.centre.x() << "," << sym.centre.y();
            for (const QRectF& box : waypointNames)
                EXPECT_GT(apart(sym.centre, box), sym.radius)
                    << "a place's symbol on a waypoint's name at " << sym.centre.x() << "," << sym.centre.y();
        }
        for (const QRectF& box : degreeLabels) {
            EXPECT_FALSE(polylinesCrossBox(legLines, inside(box))) << "a degree label under a leg";
            for (const QPointF& c : circles)
                EXPECT_GE(apart(c, box), in.style.circleSize) << "a degree label under a circle";
        }
    }
}

// A town right beside the date line, drawn with the grid, on the screen and
// on a page: its name stands on the side of its point that the line leaves
// free, not across the line. Names kept clear of the legs only; the date
// line ran through a name beside it (a Pacific island's capital).
TEST(NamesLayer, PlaceNamesKeepClearOfTheDateLine)
{
    const std::vector<GeoPoint> dateLine = {{0.f, 60.f}, {0.f, 10.f}, {-1.f, 0.f}, {-1.f, -10.f}, {0.f, -60.f}};
    const struct {
        const char* what;
        float lon, lat;
        bool page;
    } cases[] = {{"west of the line", 0.25f, 5.f, false}, {"east of the line", -0.2f, 20.f, false},
                 {"west of its bend", -0.75f, -5.f, false}, {"west of the line on a page", 0.25f, 5.f, true},
                 {"east of its bend on a page", -1.2f, -5.f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Layer l(2000);
        MapDrawInput& in = l.in;
        in.layers.grid = true;
        in.layers.rivers = false;
        in.layers.borders = false;
        in.layers.names.towns = TownFilter::All;
        in.namesAndPlaces = drawNamesAndPlaces;
        if (c.page) {
            in.target.kind = DrawTargetKind::Page;
            in.target.printerFound = true;
        }
        PlaceListRecord t = town("Nukualofa", 6, "H ", 0, c.lon);
        t.lat = c.lat;
        l.list.push_back(t);
        in.scene.names.listPlaces = l.list;
        in.scene.names.dbPlaces = l.db;
        in.scene.names.hidden = &l.hidden;
        in.scene.dateLinePoints = dateLine;
        in.view.offsetX = int32_t(600 - in.view.scale);
        in.view.offsetY = int32_t(400 - in.view.scale / 2);
        RecordingSurface s(1200, 800);
        MapData data;
        drawFlatOverlays(s, data, in, false);

        const FlatProjection proj = FlatProjection::of(in.view);
        std::vector<std::vector<QPointF>> line(1);
        for (const GeoPoint& p : dateLine)
            line[0].push_back(QPointF(proj.x(p.lon), proj.y(p.lat)));
        std::optional<QRectF> name;
        for (const auto& call : s.calls)
            if (call.kind == RecordingSurface::Kind::Text && call.text == QLatin1String("Nukualofa"))
                name = QRectF(call.fpoints[0], QSizeF(6.0 * call.text.size(), 12));
        ASSERT_TRUE(name) << "the town named";
        EXPECT_FALSE(polylinesCrossBox(line, name->adjusted(1, 1, -1, -1)))
            << "the date line through the name at " << name->x() << "," << name->y();
    }
}
