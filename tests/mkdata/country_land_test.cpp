// The data tool reads a country drawn as one polygon as it reads one drawn
// as several: a place inside either lies on its land. (A braced copy of the
// polygon's rings read as the outline itself left every single-polygon
// country without land under one compiler, and its ports out.)
#include "country_land.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A folder laid out as npm's world-countries: one file of two countries,
// AA a single square polygon, BB two squares as a MultiPolygon.
void writeOutlines(const QString& nodeModules)
{
    const QString data = QDir(nodeModules).filePath(QStringLiteral("world-countries/data"));
    ASSERT_TRUE(QDir().mkpath(data));
    QFile file(QDir(data).filePath(QStringLiteral("test.geo.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"type": "FeatureCollection", "features": [
      {"type": "Feature", "properties": {"cca2": "aa"},
       "geometry": {"type": "Polygon",
                    "coordinates": [[[10, 50], [12, 50], [12, 52], [10, 52], [10, 50]]]}},
      {"type": "Feature", "properties": {"cca2": "bb"},
       "geometry": {"type": "MultiPolygon",
                    "coordinates": [[[[20, 50], [22, 50], [22, 52], [20, 52], [20, 50]]],
                                    [[[30, 50], [32, 50], [32, 52], [30, 52], [30, 50]]]]}}
    ]})");
}

}  // namespace

TEST(CountryLand, ReadsOnePolygonAsItReadsSeveral)
{
    QTemporaryDir npm;
    ASSERT_TRUE(npm.isValid());
    writeOutlines(npm.path());
    const mkdata::CountryLand land = mkdata::CountryLand::load(npm.path());
    const struct Case {
        const char* country;
        double lon, lat;
        bool inside;
    } cases[] = {
        {"AA", 11, 51, true},  {"AA", 15, 51, false},
        {"BB", 21, 51, true},  {"BB", 31, 51, true}, {"BB", 26, 51, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.country << " at " << c.lon << " E " << c.lat << " N");
        ASSERT_TRUE(land.hasOutline(QString::fromLatin1(c.country)));
        const double km = land.distanceKm(QString::fromLatin1(c.country), c.lon, c.lat);
        if (c.inside)
            EXPECT_EQ(km, 0);
        else
            EXPECT_GT(km, 100);
    }
    // Seen from BB, AA's square is another country's land.
    EXPECT_TRUE(land.otherLandWithin(QStringLiteral("BB"), 11, 51, 3) == QStringLiteral("AA"));
}
