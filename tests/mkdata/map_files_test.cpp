// The generated map files read back with the program's own readers, within
// the limits the renderers rely on, and land and water where they belong.
#include "data_folder.h"

#include "map/map_text_files.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace crvtest;

namespace {

// Positions in the files' convention: longitude west positive.
struct Place {
    const char* name;
    double lon, lat;
};

const std::vector<OutlinePart>& land()
{
    static const auto parts = loadOutlines("wclR", "wcl5ex", false);
    return parts;
}

const std::vector<OutlinePart>& waters()
{
    static const auto parts = loadOutlines("wlR", "wl5ex", true);
    return parts;
}

int landHits(double lon, double lat)
{
    int n = 0;
    for (const OutlinePart& p : land())
        n += inside(p.points, lon, lat);
    return n;
}

// Inside a water part and not inside an island part.
bool innerWater(double lon, double lat)
{
    bool water = false, island = false;
    for (const OutlinePart& p : waters())
        if (inside(p.points, lon, lat))
            (p.island ? island : water) = true;
    return water && !island;
}

}  // namespace

TEST(GeneratedMap, LandAndSeaLieWhereTheyBelong)
{
    for (const Place& p : {Place{"Hamburg", -9.99, 53.55}, {"Chicago", 87.63, 41.88}, {"Nairobi", -36.82, -1.29},
                           {"South Pole", 0.0, -89.0}, {"Antarctic Peninsula", 64.0, -70.0},
                           {"Brasilia", 47.88, -15.79}, {"Canberra", -149.13, -35.28},
                           {"Ulaanbaatar", -106.92, 47.92}}) {
        EXPECT_EQ(landHits(p.lon, p.lat), 1) << p.name;
        EXPECT_FALSE(innerWater(p.lon, p.lat)) << p.name;
    }
    for (const Place& p : {Place{"mid-Atlantic", 40.0, 30.0}, {"mid-Pacific", 150.0, 0.0},
                           {"Bay of Biscay", 5.0, 45.5}, {"Strait of Malacca", -100.5, 3.0},
                           // Antarctica is closed over the pole at a meridian its coast crosses once.
                           {"Weddell Sea", 40.0, -66.0}, {"Weddell Sea west", 50.0, -70.0},
                           {"Scotia Sea", 50.0, -58.0}}) {
        EXPECT_EQ(landHits(p.lon, p.lat), 0) << p.name;
    }
    for (const Place& p : {Place{"Lake Victoria", -33.0, -1.0}, {"Caspian Sea", -51.0, 42.0}}) {
        EXPECT_EQ(landHits(p.lon, p.lat), 1) << p.name;  // the water lies on land ...
        EXPECT_TRUE(innerWater(p.lon, p.lat)) << p.name;  // ... and is drawn over it
    }
}

TEST(GeneratedMap, IslandsInLakesAreMarked)
{
    int islands = 0;
    for (const OutlinePart& p : waters())
        islands += p.island;
    EXPECT_GT(islands, 50);
    // Isle Royale in Lake Superior.
    bool marked = false;
    for (const OutlinePart& p : waters())
        marked |= p.island && inside(p.points, 88.9, 48.0);
    EXPECT_TRUE(marked);
}

// On both globes an island in a lake is filled as land over its lake's
// water: the last part of the list that holds a point on it is land, and a
// water part before it holds the point too.
TEST(GeneratedMap, TheGlobesFillTheIslandsInLakesAsLand)
{
    crv::RecordReader gr(readDataFile("wclsph3"), "wclsph3");
    const auto slow = crv::readGlobeList(gr);
    const std::vector<crv::GeoPoint> slowPoints(slow.points.items.begin(),
                                                slow.points.items.begin() + std::min<size_t>(slow.points.items.size(), size_t(slow.count) + 1));
    // The fast globe keeps land of 0.3 square degrees or more, islands in
    // lakes as in the sea.
    const struct {
        const char* name;
        double lon, lat;  // west positive
        bool onTheFastGlobe;
    } islands[] = {
        {"Isle Royale in Lake Superior", 88.9, 48.0, false},
        {"Manitoulin Island in Lake Huron", 82.2, 45.8, true},
        {"Olkhon in Lake Baikal", -107.4, 53.15, false},
    };
    for (const auto& [globe, list] : {std::pair{"slow", slowPoints}, {"fast", crv::readGlobeText(readDataFile("wcl"))}})
        for (const auto& island : islands) {
            if (std::string(globe) == "fast" && !island.onTheFastGlobe)
                continue;
            SCOPED_TRACE(testing::Message() << island.name << " on the " << globe << " globe");
            std::vector<crv::GeoPoint> part;
            std::vector<float> holders;  // the markers of the parts holding the point, in order
            for (const crv::GeoPoint& p : list) {
                if (p.lon == 999 || p.lon == 997) {
                    if (part.size() > 2 && inside(part, island.lon, island.lat))
                        holders.push_back(p.lon);
                    part.clear();
                } else if (p.lon < 800) {
                    part.push_back(p);
                }
            }
            ASSERT_FALSE(holders.empty());
            EXPECT_EQ(holders.back(), 999.f) << "land last";
            EXPECT_TRUE(std::find(holders.begin(), holders.end(), 997.f) != holders.end()) << "its lake's water below";
        }
}

TEST(GeneratedMap, OutlinePartsStayWithinTheRendererBuffers)
{
    for (const char* name : {"wclR", "wlR"}) {
        crv::RecordReader r(readDataFile(name), name);
        auto records = crv::readCoastIndex(r);
        ASSERT_FALSE(records.empty()) << name;
        for (const auto& rec : records) {
            EXPECT_GE(rec.lon1, rec.lon2);
            EXPECT_GE(rec.lat1, rec.lat2);
            EXPECT_LE(rec.lon1 - rec.lon2, 15);
            EXPECT_EQ(rec.parts.lowerBound, 1);
            for (const auto& part : rec.parts.items) {
                int shoreRuns = 0;
                int64_t points = 0;
                const int32_t runs = part.firstPoints.count();
                for (int32_t j = 0; j < runs; ++j) {
                    int64_t n = part.lastPoints.items[size_t(j)] - std::abs(part.firstPoints.items[size_t(j)]) + 1;
                    // A run the renderers skip (its last point not above its
                    // first) only as the first or the last of a lake piece,
                    // where it carries the whole lake's span.
                    if (n < 2 && std::string(name) == "wlR" && (j == 0 || j == runs - 1) && runs > 1)
                        continue;
                    EXPECT_GE(n, 2);
                    points += n;
                    if (part.cutFlags.items[size_t(j)] == 0) {
                        ++shoreRuns;
                        EXPECT_LE(n, crv::MapLimits::ShoreRunPoints);
                    }
                }
                EXPECT_LE(shoreRuns, crv::MapLimits::ShoreRuns);
                EXPECT_LE(points, crv::MapLimits::PartPolygonPoints);
            }
        }
    }
}

TEST(GeneratedMap, RiversBordersReliefGlobeAndDateLineReadBack)
{
    crv::RecordReader rr(readDataFile("wr4ex"), "wr4ex");
    auto rivers = crv::readLineFeatureSet(rr);
    EXPECT_TRUE(rr.atEnd());
    EXPECT_EQ(rivers.features.lowerBound, 1);
    int classOne = 0;
    for (const auto& f : rivers.features.items) {
        EXPECT_EQ(f.classes.count(), f.parts.count());
        EXPECT_EQ(f.parts.lowerBound, 1);
        for (int16_t c : f.classes.items) {
            EXPECT_GE(c, 1);
            EXPECT_LE(c, 5);
            classOne += c == 1;
        }
        for (const auto& p : f.parts.items)
            EXPECT_LE(p.lons.count(), 38000);
    }
    EXPECT_GT(classOne, 100);

    crv::RecordReader br(readDataFile("wbex"), "wbex");
    auto borders = crv::readLineFeatureSet(br);
    EXPECT_EQ(borders.features.lowerBound, 0);
    EXPECT_GT(borders.features.count(), 50);

    crv::RecordReader rl(readDataFile("wrc5ex"), "wrc5ex");
    auto relief = crv::readRelief(rl);
    int64_t dots = 0;
    for (size_t i = 1; i < relief.size(); ++i)
        for (const auto& b : relief[i].bands)
            dots += std::max(0, b.count);
    EXPECT_GT(dots, 500000);
    // Dots of the deepest band in the Mariana Trench cell, none on the Sahara.
    bool trench = false;
    for (const auto& rec : relief)
        if (rec.lon1 == -135 && rec.lat1 == 15)
            trench = rec.bands[0].count > 0;
    EXPECT_TRUE(trench);

    // At small scales the map draws only every n-th dot of a band (n up to
    // 6): those dots must sprinkle the band's area, not line up in the same
    // grid columns row after row, which draws as stripes. Per grid row, the
    // drawn dots of a large band fall on several different columns modulo 6.
    int rowsSeen = 0;
    double residueSum = 0;
    for (size_t r = 1; r < relief.size(); ++r)
        for (const auto& b : relief[r].bands) {
            if (b.count < 2000)
                continue;
            std::map<int, std::set<int>> residuesByRow;
            std::map<int, int> dotsByRow;
            for (int32_t i = 1; i <= b.count; i += 6) {
                const auto& p = b.points.items[size_t(i)];
                const int row = int(std::floor(p.lat * 4)), col = int(std::floor(p.lon * 4));
                residuesByRow[row].insert(((col % 6) + 6) % 6);
                ++dotsByRow[row];
            }
            for (const auto& [row, residues] : residuesByRow)
                if (dotsByRow[row] >= 6) {
                    ++rowsSeen;
                    residueSum += double(residues.size());
                }
        }
    ASSERT_GT(rowsSeen, 1000);
    EXPECT_GT(residueSum / rowsSeen, 3.0);

    crv::RecordReader gr(readDataFile("wclsph3"), "wclsph3");
    auto globe = crv::readGlobeList(gr);
    EXPECT_LE(globe.count, crv::MapLimits::GlobePoints);
    EXPECT_EQ(globe.points.at(globe.count).lon, 1000.f);
    auto fast = crv::readGlobeText(readDataFile("wcl"));
    EXPECT_GT(fast.size(), 5000u);
    EXPECT_LE(fast.size(), size_t(crv::MapLimits::GlobePoints));
    // Land parts (999), then the lakes (997), the islands in them (999)
    // and the ponds on those (997): each filled over the ones before.
    int kinds = 0;
    float last = 999;
    for (const auto& p : fast)
        if ((p.lon == 997 || p.lon == 999) && p.lon != last) {
            ++kinds;
            last = p.lon;
        }
    EXPECT_GE(kinds, 2) << "lakes and islands in them";
    EXPECT_LE(kinds, 3);

    auto dateLine = crv::readDateLine(readDataFile("idl"));
    ASSERT_GE(dateLine.size(), 10u);
    EXPECT_FLOAT_EQ(dateLine.front().lat, 90.f);
    EXPECT_FLOAT_EQ(dateLine.back().lat, -90.f);
    for (const auto& p : dateLine)
        EXPECT_GE(std::fabs(p.lon), 149.f);  // Kiribati's bulge reaches 149.5 W
}

TEST(GeneratedMap, ToolOutputIsReproducible)
{
    QTemporaryDir tmp, program;
    QProcess tool;
    tool.start(QStringLiteral(CRV_MKDATA), {"--out", tmp.path(), "--program", program.path(), "--tables",
                                            QStringLiteral(CRV_DATA_TABLES), "--npm", QStringLiteral(CRV_NPM_DIR)});
    // A guard against a hang only: under the sanitizers on a loaded machine
    // the tool's run takes minutes (its time goes to the sanitizers' memory
    // handling, not to its own code).
    ASSERT_TRUE(tool.waitForFinished(500000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QStringList files = QDir(tmp.path()).entryList(QDir::Files);
    EXPECT_GE(files.size(), 15);
    for (const QString& f : files) {
        QFile again(QDir(tmp.path()).filePath(f));
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), readDataFile(f)) << f.toStdString();
    }
    // The program folder's own files and storage folders.
    const QDir built(QStringLiteral(CRV_PROGRAM_DIR));
    QStringList settings = QDir(program.path()).entryList(QDir::Files);
    settings.sort();
    EXPECT_EQ(settings, QStringList({"conFuel.fil", "config.fil"}));
    for (const QString& f : settings) {
        QFile again(QDir(program.path()).filePath(f)), first(built.filePath(f));
        ASSERT_TRUE(again.open(QIODevice::ReadOnly) && first.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), first.readAll()) << f.toStdString();
    }
    for (const QString& d : QDir(program.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(built.exists(d)) << d.toStdString();
    // The route files in the storage folders.
    int routes = 0;
    QDirIterator it(program.path(), {"*.dat"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(program.path()).relativeFilePath(it.next());
        QFile again(it.filePath()), first(built.filePath(rel));
        ASSERT_TRUE(again.open(QIODevice::ReadOnly) && first.open(QIODevice::ReadOnly)) << rel.toStdString();
        EXPECT_EQ(again.readAll(), first.readAll()) << rel.toStdString();
        ++routes;
    }
    EXPECT_GE(routes, 20);
}

#include "map/geo_names_file.h"

TEST(GeneratedMap, GeographicNamesAreSortedAndCoded)
{
    crv::RecordReader r(readDataFile("wwgeon"), "wwgeon");
    auto names = crv::readGeoNames(r);
    EXPECT_TRUE(r.atEnd());
    ASSERT_GE(names.size(), 400u);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(crv::isGeoNameCode(names[i].code)) << names[i].name.toStdString();
        if (i > 0) {
            EXPECT_LE(names[i - 1].code, names[i].code);
        }
        EXPECT_LE(std::fabs(names[i].lon), 180.f);
        EXPECT_LE(std::fabs(names[i].lat), 90.f);
    }
    EXPECT_GT(crv::firstLargeScaleName(names), 0);
    // The Kiel Canal lies at 9.9 E, west positive -9.9; the English Channel is sea, not land.
    auto find = [&](const char* n) {
        return std::find_if(names.begin(), names.end(), [&](const crv::GeoName& g) { return g.name == n; });
    };
    auto kiel = find("Kiel Canal");
    ASSERT_NE(kiel, names.end());
    EXPECT_EQ(kiel->code, 19);
    EXPECT_NEAR(kiel->lon, -9.9, 0.01);
    for (const char* sea : {"English Channel", "Strait of Gibraltar", "Bay of Biscay", "North Sea"}) {
        auto it = find(sea);
        ASSERT_NE(it, names.end()) << sea;
        EXPECT_EQ(landHits(it->lon, it->lat), 0) << sea;
    }
}

#include <QImage>

TEST(GeneratedMap, OverviewAndSplashPictures)
{
    QImage lit = QImage::fromData(readDataFile("litmap.bmp"), "BMP");
    ASSERT_EQ(lit.size(), QSize(906, 455));
    // x = 451 - 451/180 * lon (west positive), y = 225.5 - 451/180 * lat.
    auto at = [&](double lonWest, double lat) {
        const double k = 451.0 / 180.0;
        return lit.pixelColor(int(std::lround(451 - lonWest * k)), int(std::lround(225.5 - lat * k)));
    };
    const QColor sahara = at(-10, 23), atlantic = at(40, 30), pacific = at(150, 0), caspian = at(-51, 42);
    EXPECT_EQ(atlantic, pacific);
    EXPECT_NE(sahara, atlantic);
    EXPECT_EQ(caspian, atlantic);  // a large inner water, drawn at this scale
    QImage splash = QImage::fromData(readDataFile("bm.jpg"), "JPG");
    EXPECT_EQ(splash.size(), QSize(291, 280));
}
