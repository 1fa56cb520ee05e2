// The map window's names, hidden places and pointer queries: a stored name
// rewrites the names file and tells the other windows, the flags of the
// hidden places follow their database across a switch, and each hovered
// kind is described.
#include "core/error_report.h"
#include "core/file_io.h"
#include "core/record_codec.h"
#include "core/strings.h"
#include "map/geo_name_list.h"
#include "map_pointer_fixture.h"

#include <QFile>

using namespace crv;
using namespace crvtest;

namespace {

class MapNamesWindowTest : public MapPointerFixture {
protected:
    void SetUp() override
    {
        MapPointerFixture::SetUp();
        listPlaces.assign(3, PlaceListRecord{});
        listPlaces[1].city = QStringLiteral(" Kiel ");
        listPlaces[1].country = QStringLiteral("Deutschland");
        listPlaces[1].lon = -40;
        listPlaces[1].lat = 5;
        listPlaceCount = 2;
        dbPlaces.assign(4, PlaceRecord{});
        dbPlaces[1].city = QStringLiteral("Oslo");
        dbPlaces[1].lon = -50;
        dbPlaces[1].lat = 5;
        dbPlaces[2].lon = -51;
        dbPlaceCount = 2;
        portDatabaseMode = -1;
        w.mapData().geoNames = {GeoName{QStringLiteral("Nordsee"), -60, 5, 4},
                                GeoName{QStringLiteral("Skagerrak"), -9, 58, 40}};
    }
    std::vector<GeoName> namesOnDisk() const
    {
        RecordReader r(readWholeFile(QDir(dir.path()).filePath(QStringLiteral("wwgeon"))));
        return readGeoNames(r);
    }
};

}  // namespace

TEST_F(MapNamesWindowTest, StoringANameRewritesTheFileAndEmptiesTheOtherWindows)
{
    int changed = 0;
    w.hooks.geoNamesChanged = [&] { ++changed; };
    w.setNewGeoN(QStringLiteral(" Kattegat "), 40, -11, 57, geoNameInsert);
    ASSERT_EQ(w.mapData().geoNames.size(), 3u);
    EXPECT_EQ(namesOnDisk(), w.mapData().geoNames);
    EXPECT_EQ(w.mapData().geoNames[2].name, QStringLiteral("Kattegat"));
    EXPECT_EQ(w.mapData().firstLargeScaleName, 1);
    EXPECT_EQ(changed, 1);
    // Only one file, under whatever case it had.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("wwgeon")}, QDir::Files, QDir::IgnoreCase).size(), 1);

    // The hovered name beyond the list after a delete moves to the last one.
    move(at(-11, 57));
    ASSERT_EQ(w.hovered().kind, HoverGeoName);
    ASSERT_EQ(w.hovered().index, 2);
    w.editedGeoName = 0;
    w.setNewGeoN(QString(), 0, 0, 0, geoNameDelete);
    EXPECT_EQ(w.hovered().index, 1);
    EXPECT_EQ(namesOnDisk(), w.mapData().geoNames);
    EXPECT_EQ(w.mapData().firstLargeScaleName, 0);

    // A refused store changes nothing and tells nobody.
    w.editedGeoName = -1;
    w.setNewGeoN(QString(), 0, 0, 0, geoNameDelete);
    EXPECT_EQ(w.mapData().geoNames.size(), 2u);
    EXPECT_EQ(changed, 2);

    // The lists of the database window.
    auto rows = w.setNewGeoN(QStringLiteral("kat"), -2000, 0, 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].index, 1);
    EXPECT_TRUE(w.setNewGeoN(QStringLiteral("kat"), -3, 0, 0, 0).empty());
}

TEST_F(MapNamesWindowTest, AFailedNamesWriteIsReportedAndTheListKeepsTheChange)
{
    // A folder in the file's place cannot be written over.
    const QString path = QDir(dir.path()).filePath(QStringLiteral("wwgeon"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("wwgeon")));
    script->push(int(ErrorReportResult::Ok));
    w.setNewGeoN(QStringLiteral("Kattegat"), 40, -11, 57, geoNameInsert);
    EXPECT_EQ(w.mapData().geoNames.size(), 3u);
    ASSERT_EQ(script->calls().size(), 1u);
    EXPECT_TRUE(script->calls().back().prompt.contains(QStringLiteral("wwgeon")));
}

TEST_F(MapNamesWindowTest, HiddenPlacesStayWithTheirDatabase)
{
    // Before the first read nothing is saved over the file.
    w.getPutHidenObj(true);
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("HidenObjSP.fil"))));
    w.getPutHidenObj(false);
    ASSERT_EQ(w.hiddenPlaces.dbVisible.size(), 3u);
    ASSERT_EQ(w.hiddenPlaces.listVisible.size(), 3u);
    EXPECT_FALSE(w.viewAllHidenObj(true));
    w.hidePlace(2);
    w.hidePlace(-1);
    w.hidePlace(-9);  // no such place
    EXPECT_TRUE(w.viewAllHidenObj(true));

    // The options switch to the airports; the reload saves first.
    portDatabaseMode = 0;
    w.getPutHidenObj(true);
    w.getPutHidenObj(false);
    EXPECT_FALSE(w.viewAllHidenObj(true));
    w.hidePlace(1);
    // And back: each database kept its own flags.
    portDatabaseMode = -1;
    w.getPutHidenObj(true);
    w.getPutHidenObj(false);
    EXPECT_FALSE(w.hiddenPlaces.dbVisible[2]);
    EXPECT_FALSE(w.hiddenPlaces.listVisible[1]);
    EXPECT_TRUE(w.hiddenPlaces.dbVisible[1]);
    portDatabaseMode = 0;
    w.getPutHidenObj(false);
    EXPECT_FALSE(w.hiddenPlaces.dbVisible[1]);
    EXPECT_TRUE(w.hiddenPlaces.dbVisible[2]);

    // Deleting place 1 of the airports moves the flag of 2 to 1 and saves.
    dbPlaceCount = 1;
    w.killHidenObj(1);
    w.getPutHidenObj(false);
    EXPECT_EQ(w.hiddenPlaces.dbVisible, (std::vector<bool>{true, true}));

    w.viewAllHidenObj(false);
    EXPECT_FALSE(w.viewAllHidenObj(true));
}

TEST_F(MapNamesWindowTest, ADamagedHiddenPlacesFileIsKeptAndReported)
{
    // Cut short: every place is shown, and the file is kept beside it before
    // the next save writes over the user's flags.
    portDatabaseMode = -1;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("HidenObjSP.fil"));
    const QByteArray damaged("\x01\x00\x07", 3);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    script->push(int(MsgBoxResult::Ok));
    w.getPutHidenObj(false);
    ASSERT_EQ(script->calls().size(), 1u);
    const QString kept = path + QStringLiteral(".damaged");
    EXPECT_TRUE(script->calls()[0].prompt.contains(QDir::toNativeSeparators(kept))) << script->calls()[0].prompt.toStdString();
    EXPECT_FALSE(w.viewAllHidenObj(true));
    w.hidePlace(2);
    w.getPutHidenObj(true);
    QFile copy(kept);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    // The new file reads back without a word.
    w.getPutHidenObj(false);
    EXPECT_EQ(script->calls().size(), 1u);
    EXPECT_FALSE(w.hiddenPlaces.dbVisible[2]);
}

TEST_F(MapNamesWindowTest, PointerQueriesDescribeWhatIsHovered)
{
    setTrip({waypointAt(-10, 5, QStringLiteral("  Alpha  "))});
    languageOffset = 0;
    struct Case {
        const char* what;
        float lon, lat;
        QString label;
        float labelLon;
    };
    const Case cases[] = {
        {"list place", -40, 5, QStringLiteral("Kiel (Deutschland)"), -40},
        {"database place", -50, 5, QStringLiteral("Oslo"), -50},
        {"waypoint", -10, 5, QStringLiteral("WP 1 Alpha  "), -10},
        {"geographic name", -60, 5, QStringLiteral("Nordsee"), -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        move(at(c.lon, c.lat));
        const PlaceListRecord r = w.getHoveredPlace();
        EXPECT_EQ(r.city, c.label);
        EXPECT_FLOAT_EQ(r.lon, c.labelLon);
    }
    // Over the name: its kind and its line; another index asked for keeps it.
    move(at(-60, 5));
    int32_t geonI = -1;
    EXPECT_EQ(w.getPosInfoX(true, geonI), QStringLiteral(" 8"));
    EXPECT_EQ(w.getPosInfoX(false, geonI).mid(100, 300).trimmed(), QStringLiteral("Nordsee"));
    EXPECT_EQ(geonI, 0);
    geonI = 1;
    const QString line = w.getPosInfoX(false, geonI);
    EXPECT_EQ(line.left(100).trimmed(), QStringLiteral("Meeres-Straße:"));
    EXPECT_EQ(line.mid(100, 300).trimmed(), QStringLiteral("Skagerrak"));
    EXPECT_EQ(geonI, 1);

    // Nothing under the pointer: the pointer's own position.
    move(at(-70.25f, 12.5f));
    const PlaceListRecord free = w.getHoveredPlace();
    EXPECT_TRUE(free.city.startsWith(QStringLiteral("L: 70.2"))) << free.city.toStdString();
    EXPECT_TRUE(free.city.contains(QString::fromUtf8("° E B: 12.5"))) << free.city.toStdString();
    EXPECT_TRUE(free.city.endsWith(QString::fromUtf8("° N")));
    int32_t none = -1;
    EXPECT_EQ(w.getPosInfoX(true, none), QStringLiteral(" 0"));

    // The nearest database place and name.
    EXPECT_EQ(w.getNearestGeoN(-50.4f, 5, true, false), QStringLiteral("1"));
    unitSettings.distUnit = QStringLiteral("sm");
    EXPECT_TRUE(w.getNearestGeoN(-9, 57.9f, false, true).startsWith(QStringLiteral("Skagerrak (6sm)")));
    dbPlaceCount = 0;
    EXPECT_EQ(w.getNearestGeoN(0, 0, true, false), QString());
}
