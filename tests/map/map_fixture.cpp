// The test map data folder.
#include "map_fixture.h"

#include "core/record_codec.h"

#include <QDir>
#include <QFile>

using namespace crv;

namespace crvtest {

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

CoastIndexRecord makeRecord(int lon1, int lat1, int lon2, int lat2, std::vector<CoastIndexPart> parts)
{
    CoastIndexRecord rec{lon1, lat1, lon2, lat2, {}};
    // Parts are used from index 1: the lower bound is 1.
    rec.parts.lowerBound = 1;
    rec.parts.items = std::move(parts);
    return rec;
}

namespace {

// Appends a closed square ring (5 points) and returns its first point number.
int32_t addSquare(std::vector<GeoPoint>& pts, float lonA, float latA, float lonB, float latB)
{
    int32_t first = int32_t(pts.size()) + 1;
    pts.push_back({lonA, latA});
    pts.push_back({lonB, latA});
    pts.push_back({lonB, latB});
    pts.push_back({lonA, latB});
    pts.push_back({lonA, latA});
    return first;
}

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
    f.coast.push_back(makeRecord(-10, 10, -20, 0, {makePart({{a, a + 4, 0}})}));
    int32_t b = addSquare(f.coastPoints, 175, -10, -175, 0);
    f.coast.push_back(makeRecord(175, 0, -175, -10, {makePart({{b, b + 4, 0}})}));

    int32_t lake = addSquare(f.lakePoints, -40, 40, -50, 50);
    int32_t isle = addSquare(f.lakePoints, -44, 44, -46, 46);
    f.lakes.push_back(makeRecord(-40, 50, -50, 40, {makePart({{lake, lake + 4, 0}}), makePart({{-isle, isle + 4, 0}})}));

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

    LineFeature border{-10, 10, -20, 0, {}, {}, {}};
    LinePart bp;
    bp.lons.items = {-11, -19};
    bp.lats.items = {5, 5};
    border.parts.items = {bp};
    f.borders.features.items = {border};

    f.relief.resize(size_t(MapLimits::ReliefRecords));
    for (ReliefRecord& r : f.relief)
        for (StoredPointList& band : r.bands)
            band.count = -1;
    // Record 1: band 0 with three points on the equator east of Greenwich.
    ReliefRecord& r1 = f.relief[1];
    r1.lon1 = 0;
    r1.lat1 = 15;
    r1.lon2 = -15;
    r1.lat2 = 0;
    r1.bands[0].count = 3;
    r1.bands[0].points.items = {{0, 0}, {-1, 1}, {-2, 2}, {-3, 3}};
    return f;
}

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
    save(d.filePath(QStringLiteral("idl")), QByteArray("180      90\n180      -90\n"));
}

}  // namespace crvtest
