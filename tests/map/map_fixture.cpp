// The test map data folder.
#include "map_fixture.h"

#include "core/module1.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "map/geo_names_file.h"
#include "map/map_text_files.h"
#include "settings/settings_files.h"

#include <QDir>
#include <QFile>

using namespace crv;

namespace crvtest {

// Splits the runs into three parallel lists: element i of each list belongs to run i, so all three
// must grow together.
CoastIndexPart makePart(const std::vector<Run>& runs)
{
    CoastIndexPart p;
    for (const Run& r : runs) {
        p.firstPoints.items.push_back(r.first);
        p.lastPoints.items.push_back(r.last);
        p.cutFlags.items.push_back(r.cut);
    }
    return p;
}

// The callers give the western longitude and northern latitude first, then the eastern and
// southern ones. West is positive here, so a box from 10 to 20 degrees east is passed as -10, -20.
CoastIndexRecord makeRecord(int lon1, int lat1, int lon2, int lat2, std::vector<CoastIndexPart> parts)
{
    CoastIndexRecord rec{lon1, lat1, lon2, lat2, {}};
    // Parts are used from index 1: the lower bound is 1.
    rec.parts.lowerBound = 1;
    rec.parts.items = std::move(parts);
    return rec;
}

namespace {

// Appends a closed square ring of 4 x 45 segments (181 points, the corners
// at points 0, 45, 90, 135 and 180 of the ring) and returns its first point
// number.
int32_t addSquare(std::vector<GeoPoint>& pts, float lonA, float latA, float lonB, float latB)
{
    // Point numbers start at 1, so the first square in a list holds points 1 to 181 and the second
    // starts at 182.
    int32_t first = int32_t(pts.size()) + 1;
    // The first corner is repeated as the fifth, so that corners[side + 1] also exists for the
    // last side.
    const GeoPoint corners[5] = {{lonA, latA}, {lonB, latA}, {lonB, latB}, {lonA, latB}, {lonA, latA}};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < squareSide; ++k) {
            float t = float(k) / squareSide;
            GeoPoint a = corners[side], b = corners[side + 1];
            // Longitudes across the date meridian step the short way.
            float dl = b.lon - a.lon;
            if (dl > 180)
                dl -= 360;
            // From 175 to -175 the difference is -350, which becomes 10. The side then runs 10
            // degrees over the meridian instead of 350 degrees around the globe.
            if (dl < -180)
                dl += 360;
            float lon = a.lon + t * dl;
            if (lon > 180)
                lon -= 360;
            // The westward side of such a square, from -175 to 175, passes -180 and is brought
            // back to the positive end.
            if (lon < -180)
                lon += 360;
            pts.push_back({lon, a.lat + t * (b.lat - a.lat)});
        }
    // The loops leave out the end of each side, so the ring is closed here with its 181st point.
    pts.push_back(corners[4]);
    return first;
}

// WriteOnly truncates, so nothing of an earlier file of the same name remains. The QFile
// destructor flushes and closes it.
void save(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

}  // namespace

MapFixture MapFixture::standard()
{
    MapFixture f;
    int32_t a = addSquare(f.coastPoints, -10, 0, -20, 10);
    f.coast.push_back(makeRecord(-10, 10, -20, 0, {makePart({{a, a + squarePoints - 1, 0}})}));
    int32_t b = addSquare(f.coastPoints, 175, -10, -175, 0);
    f.coast.push_back(makeRecord(175, 0, -175, -10, {makePart({{b, b + squarePoints - 1, 0}})}));

    // The lake points have their own numbering, which starts again at 1.
    int32_t lake = addSquare(f.lakePoints, -40, 40, -50, 50);
    int32_t isle = addSquare(f.lakePoints, -44, 44, -46, 46);
    // The island is the second part of the lake's record. Its first point number is stored negated
    // and its last one is not: the runs are 1 to 181 and -182 to 362.
    f.lakes.push_back(makeRecord(-40, 50, -50, 40, {makePart({{lake, lake + squarePoints - 1, 0}}), makePart({{-isle, isle + squarePoints - 1, 0}})}));

    LineFeature river{-10, 10, -20, 0, {}, {}, {}};
    river.classes.lowerBound = 1;
    river.classes.items = {1};
    LinePart rp;
    rp.lons.items = {0, -12, -15, -18};  // element 0 is never drawn
    rp.lats.items = {0, 2, 5, 8};
    river.parts.lowerBound = 1;
    river.parts.items = {rp};
    f.rivers.features.lowerBound = 1;
    f.rivers.features.items = {river};

    // Unlike the river, the border has no classes and leaves its lower bounds at their defaults.
    LineFeature border{-10, 10, -20, 0, {}, {}, {}};
    LinePart bp;
    bp.lons.items = {-11, -19};
    bp.lats.items = {5, 5};
    border.parts.items = {bp};
    f.borders.features.items = {border};

    f.relief.resize(size_t(MapLimits::ReliefRecords));
    // A count holds the index of the last element, so -1 goes with an empty list. Only band 0 of
    // record 1 is filled afterwards.
    for (ReliefRecord& r : f.relief)
        for (StoredPointList& band : r.bands)
            band.count = -1;
    // Record 1: band 0 with three points on the equator east of Greenwich.
    ReliefRecord& r1 = f.relief[1];
    r1.lon1 = 0;
    r1.lat1 = 15;
    r1.lon2 = -15;
    r1.lat2 = 0;
    // Four items, so the last index is 3.
    r1.bands[0].count = 3;
    r1.bands[0].points.items = {{0, 0}, {-1, 1}, {-2, 2}, {-3, 3}};
    return f;
}

// The directory must exist already, because QFile creates files but no folders. The names, the
// date line and the globe lists are fixed here and don't depend on the fixture's fields.
void MapFixture::write(const QString& dir) const
{
    QDir d(dir);
    auto out = [&](const char* name, auto fn) {
        RecordWriter w;
        fn(w);
        save(d.filePath(QString::fromLatin1(name)), w.data());
    };
    out("wr4ex", [&](RecordWriter& w) { writeLineFeatureSet(w, rivers); });
    out("wbex", [&](RecordWriter& w) { writeLineFeatureSet(w, borders); });
    out("wclR", [&](RecordWriter& w) { writeCoastIndex(w, coast); });
    out("wlR", [&](RecordWriter& w) { writeCoastIndex(w, lakes); });
    out("wcl5ex", [&](RecordWriter& w) { writePointFile(w, coastPoints); });
    out("wl5ex", [&](RecordWriter& w) { writePointFile(w, lakePoints); });
    out("wrc5ex", [&](RecordWriter& w) { writeRelief(w, relief); });
    out("wwgeon", [&](RecordWriter& w) {
        writeGeoNames(w, {GeoName{QStringLiteral("Nordsee"), -3.f, 56.f, 12}, GeoName{QStringLiteral("Kiel"), -10.f, 54.f, 40}});
    });
    save(d.filePath(QStringLiteral("idl")), QByteArray("180      90\n180      -90\n"));
    // The globes: island A as land with a lake in it (the fast list, a point
    // every half degree, as the fast globe thins), the same cut at the
    // 15-degree line (the slow list).
    std::vector<GeoPoint> fast;
    // Walks the ring east, north, west and south in half-degree steps: side 10 gives n = 20 and 80
    // points. The last step stops half a degree before the start, and the marker entry follows in
    // place of a closing point.
    auto square = [&](float west, float south, float side, float marker) {
        const int n = int(side * 2);
        for (int i = 0; i < n; ++i)
            fast.push_back({west - side * float(i) / float(n), south});
        for (int i = 0; i < n; ++i)
            fast.push_back({west - side, south + side * float(i) / float(n)});
        for (int i = 0; i < n; ++i)
            fast.push_back({west - side + side * float(i) / float(n), south + side});
        for (int i = 0; i < n; ++i)
            fast.push_back({west, south + side - side * float(i) / float(n)});
        fast.push_back({marker, 0});
    };
    square(-10, 0, 10, 999);
    // Spans -13 to -17 and 3 to 7, wholly inside the island's square.
    square(-13, 3, 4, 997);
    save(d.filePath(QStringLiteral("wcl")), writeGlobeText(fast));
    StoredPointList slow;
    // Two halves of four corners, each ended by a 999 entry, then a single 1000 entry: 11 items,
    // so the count below is 10.
    slow.points.items = {{-10, 0}, {-15, 0}, {-15, 10}, {-10, 10}, {999, 0}, {-15, 0}, {-20, 0}, {-20, 10}, {-15, 10},
                         {999, 0}, {1000, 0}};
    slow.count = int32_t(slow.points.items.size()) - 1;
    out("wclsph3", [&](RecordWriter& w) { writeGlobeList(w, slow); });
}

void prepareMapWindowWorld(const QString& dir, int scale)
{
    MapFixture::standard().write(dir);
    crv::takeSharedSettings(crv::defaultConfigSettings());
    crv::startingUp = 0;
    // The view is global state that outlives a test, so these fields are set anew for each caller.
    crv::mapView.scale = scale;
    crv::mapView.offsetX = 0;
    crv::mapView.offsetY = 0;
    crv::mapView.centralMeridian = 0;
}

}  // namespace crvtest
