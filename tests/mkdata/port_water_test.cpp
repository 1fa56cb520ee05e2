// The ports of the delivered port database lie at their harbours, where a
// voyage's last leg should end: the ports the World Port Index lists at its
// positions, the others on the water of the delivered coast data or by it
// (a quay), none moved to a shore it was not on.
#include "data_folder.h"
#include "delivered_water.h"
#include "place_sources.h"
#include "port_index.h"
#include "port_join.h"
#include "port_names.h"

#include "placedb/place_records.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <string>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using namespace crvtest;

namespace {

double kmApart(double lon1, double lat1, double lon2, double lat2)
{
    return mkdata::kmBetweenPorts(lon1, lat1, lon2, lat2);
}

struct IndexRow {
    QString number;
    QString name, harbourType, size, locode;
    double lon, lat;  // east positive
};

// On the coast data's water or within `reachKm` of it. Longitudes west
// positive.
bool atTheCoastsWater(double lon, double lat, double reachKm)
{
    return liesOnWater(lon, lat) || shoreKm(landShoreParts(), lon, lat, reachKm) <= reachKm ||
           shoreKm(innerShoreParts(), lon, lat, reachKm) <= reachKm;
}

// At the water the map shows, as a harbour: within 3 km (`reachKm`) of the
// coast's water (a quay), or within 500 m of a river or canal line the map
// draws. Longitudes west positive.
bool atTheWater(double lon, double lat, double reachKm = 3)
{
    return atTheCoastsWater(lon, lat, reachKm) || drawnLineKm(lon, lat, 0.5) <= 0.5;
}

bool largeOrMedium(const QString& size) { return size == "Large" || size == "Medium"; }

// The project's copy of the World Port Index, which the data tool reads.
const std::vector<IndexRow>& indexRows()
{
    static const std::vector<IndexRow> rows = [] {
        const auto csv = mkdata::readCsvRows(QStringLiteral(CRV_DATA_TABLES "/world_port_index.csv"));
        std::vector<IndexRow> out;
        const QStringList& head = csv.at(0);
        const auto col = [&](const char* name) { return head.indexOf(QLatin1String(name)); };
        for (size_t r = 1; r < csv.size(); ++r) {
            const QStringList& f = csv[r];
            QString locode = f[col("unlocode")];
            locode.remove(u' ');
            out.push_back({f[col("wpi")], f[col("name")], f[col("harbor_type")], f[col("harbor_size")], locode,
                           f[col("lon")].toDouble(), f[col("lat")].toDouble()});
        }
        return out;
    }();
    return rows;
}

// The delivered ports that `is` takes.
std::vector<const crv::PlaceRecord*> deliveredPorts(const std::function<bool(const crv::PlaceRecord&)>& is)
{
    std::vector<const crv::PlaceRecord*> out;
    const crv::PlaceDatabase& ports = deliveredPortDatabase();
    for (int32_t i = 1; i <= ports.count; ++i)
        if (is(ports.elements[size_t(i)]))
            out.push_back(&ports.elements[size_t(i)]);
    return out;
}

std::vector<const crv::PlaceRecord*> portsOfLocode(const QString& locode)
{
    return deliveredPorts([&](const crv::PlaceRecord& p) { return describesLocode(p, locode); });
}

// The delivered ports of an Index number: a port keeps it wherever its
// decision puts it.
std::vector<const crv::PlaceRecord*> portsOfIndexNumber(const QString& number)
{
    return deliveredPorts([&](const crv::PlaceRecord& p) { return indexNumberOf(p) == number; });
}

// The decisions of data/harbours.txt: Index number -> the decision
// ("stays", "route ...", "digit lat 45.416667", ...).
const QHash<QString, QString>& decisionTexts()
{
    static const QHash<QString, QString> decided = [] {
        QHash<QString, QString> out;
        for (const QString& line : mkdata::tableLines(QStringLiteral(CRV_DATA_TABLES "/harbours.txt"))) {
            const QStringList f = line.split(u'\t');
            if (f.size() == 3)
                out.insert(f[0].trimmed(), f[1].trimmed());
        }
        return out;
    }();
    return decided;
}

// The ports of the Index whose position is decided one by one
// (data/harbours.txt): Index number -> whether the port stays where the
// Index or the rule puts it ("stays", "rule"), not moved by its decision.
const QHash<QString, bool>& decidedPorts()
{
    static const QHash<QString, bool> decided = [] {
        QHash<QString, bool> out;
        for (auto it = decisionTexts().begin(); it != decisionTexts().end(); ++it)
            out.insert(it.key(), it.value() == QLatin1String("stays") || it.value() == QLatin1String("rule"));
        return out;
    }();
    return decided;
}

}  // namespace

TEST(PortsAtTheirHarbours, EveryPortOfTheIndexLiesAtTheIndexPosition)
{
    const crv::PlaceDatabase& ports = deliveredPortDatabase();
    ASSERT_GT(ports.count, 3700);
    ASSERT_GT(indexRows().size(), 3700u);
    QHash<QString, const IndexRow*> rowOf;
    for (const IndexRow& row : indexRows())
        rowOf.insert(row.number, &row);
    // The ports that carry an Index number lie at that port's position, or
    // at the point its decision names or another source's at the water
    // (within 20 km of it).
    QSet<QString> delivered;
    for (int32_t i = 1; i <= ports.count; ++i) {
        const crv::PlaceRecord& p = ports.elements[size_t(i)];
        const QString number = indexNumberOf(p);
        if (number.isEmpty())
            continue;
        const IndexRow* row = rowOf.value(number);
        ASSERT_NE(row, nullptr) << p.description.toStdString();
        delivered.insert(number);
        const bool moved = (decidedPorts().contains(number) && !decidedPorts().value(number)) ||
                           atTheWater(p.lon, p.lat);
        // A wrong digit of the Index mended: the other figure is the Index's.
        if (decisionTexts().value(number).startsWith(QLatin1String("digit lat "))) {
            EXPECT_NEAR(-p.lon, row->lon, 1e-4) << p.city.toStdString();
            continue;
        }
        EXPECT_LT(kmApart(-p.lon, p.lat, row->lon, row->lat), moved ? mkdata::sourcesAgreeKm : 2)
            << p.city.toStdString() << " " << p.description.toStdString() << " at " << -p.lon << " E " << p.lat
            << " N, the Index's " << row->name.toStdString() << " at " << row->lon << " E " << row->lat << " N";
    }
    // Every port of the Index is in the database: under its own number, or
    // it repeats a port of the Index within 2 km, or its position lies off
    // the water (or is decided one by one) and the port lies at the water
    // instead, at a position of another source within 20 km, under the
    // Index's code or a name that agrees with the Index's.
    int repeated = 0, takenToTheWater = 0;
    for (const IndexRow& row : indexRows()) {
        if (delivered.contains(row.number))
            continue;
        bool near = false;
        for (int32_t i = 1; i <= ports.count && !near; ++i) {
            const crv::PlaceRecord& p = ports.elements[size_t(i)];
            near = !indexNumberOf(p).isEmpty() && kmApart(-p.lon, p.lat, row.lon, row.lat) < 2;
        }
        if (near) {
            ++repeated;
            continue;
        }
        bool elsewhere = false;
        const mkdata::PortNameForms rowName = mkdata::portNameForms(row.name);
        const bool rowOffTheWater = !atTheWater(-row.lon, row.lat, largeOrMedium(row.size) ? 1 : 3) ||
                                    decidedPorts().contains(row.number);
        for (int32_t i = 1; i <= ports.count && !elsewhere && rowOffTheWater; ++i) {
            const crv::PlaceRecord& p = ports.elements[size_t(i)];
            elsewhere = indexNumberOf(p).isEmpty() && kmApart(-p.lon, p.lat, row.lon, row.lat) < 20 &&
                        atTheWater(p.lon, p.lat) &&
                        ((!row.locode.isEmpty() && describesLocode(p, row.locode)) ||
                         mkdata::portNamesAgree(mkdata::portNameForms(p.city), rowName,
                                                mkdata::NameSpelling::LettersApart));
        }
        EXPECT_TRUE(elsewhere) << row.number.toStdString() << " " << row.name.toStdString() << " at " << row.lon
                               << " E " << row.lat << " N is not in the port database";
        ++takenToTheWater;
    }
    EXPECT_LT(repeated, 40);
    EXPECT_LT(takenToTheWater, 40);
}

// A port lies at the water the map shows: within 3 km of the coast's water
// or 500 m of a river or canal line the map draws. Only ports of the World
// Port Index lie farther off, where neither the Index nor the project's
// other sources give a position at the water: harbours on rivers, canals
// and lakes the map does not draw there (Houston up its ship channel,
// Hamburg 0.7 km from the map's Elbe), and coastal ones in bays, inlets and
// river mouths the coast data does not hold (Cienfuegos, Port Moody,
// Benicia). The data tool lists each with what it tried.
TEST(PortsAtTheirHarbours, NoPortLiesFarFromTheWater)
{
    const crv::PlaceDatabase& ports = deliveredPortDatabase();
    QHash<QString, const IndexRow*> rowOf;
    for (const IndexRow& row : indexRows())
        rowOf.insert(row.number, &row);
    int coastalOffTheWater = 0, inlandOffTheWater = 0, largeOffTheWater = 0;
    QStringList largeCoastalLeft;  // their Index numbers
    for (int32_t i = 1; i <= ports.count; ++i) {
        const crv::PlaceRecord& p = ports.elements[size_t(i)];
        if (atTheWater(p.lon, p.lat))
            continue;
        const double km =
            std::min(shoreKm(landShoreParts(), p.lon, p.lat, 100), shoreKm(innerShoreParts(), p.lon, p.lat, 100));
        const std::string where = p.city.toStdString() + " " + p.description.toStdString() + " at " +
                                  std::to_string(-p.lon) + " E " + std::to_string(p.lat) + " N lies on land, " +
                                  std::to_string(km) + " km from the water";
        // A point of the UN/LOCODE list lies by the water, a quay at most.
        const IndexRow* row = rowOf.value(indexNumberOf(p));
        ASSERT_NE(row, nullptr) << where;
        const bool inlandWater = row->harbourType.startsWith("River") || row->harbourType.contains("Lake") ||
                                 row->harbourType.contains("Canal");
        const bool large = row->size == "Large" || row->size == "Medium";
        ++(inlandWater ? inlandOffTheWater : coastalOffTheWater);
        largeOffTheWater += large;
        if (large && !inlandWater)
            largeCoastalLeft << row->number;
        std::printf("%s harbour of the Index off the water: %s, the Index's %s, %s\n",
                    inlandWater ? "inland" : "coastal", where.c_str(), row->harbourType.toStdString().c_str(),
                    row->size.toStdString().c_str());
    }
    // A large or medium coastal harbour off the water is one decided one by
    // one to stay where the map has no water of its harbour: Cienfuegos (its
    // bay is no water of the coast data) and Hamilton, Ontario (its harbour
    // is not in the coast data's Lake Ontario).
    largeCoastalLeft.sort();
    EXPECT_EQ(largeCoastalLeft.join(u' ').toStdString(), "10540 3050") << "Cienfuegos and Hamilton, Ontario";
    for (const QString& number : largeCoastalLeft)
        EXPECT_TRUE(decidedPorts().value(number)) << number.toStdString() << " is not decided to stay";
    EXPECT_LE(coastalOffTheWater, 39);
    EXPECT_LE(largeOffTheWater, 31);
    EXPECT_LE(inlandOffTheWater, 196);
}

// Ports that UN/LOCODE put at a town, in another province or on another
// water, and the last mend moved to the nearest shore of some other water.
TEST(PortsAtTheirHarbours, NamedPortsLieAtTheirHarbours)
{
    const struct {
        const char* locode;
        double lon, lat;  // the harbour, east positive
        double formerLon, formerLat;  // where the port was delivered before
    } harbours[] = {
        {"USLAX", -118.26, 33.74, -118.44, 33.98},  // San Pedro Bay, not Marina del Rey
        {"USHOU", -95.29, 29.75, -95.07, 29.56},  // the turning basin of the ship channel, not Clear Lake
        {"NLRTM", 4.47, 51.90, 4.34, 51.75},  // the city's basins, not the Haringvliet
        {"DEHAM", 9.94, 53.54, 9.84, 53.55},  // the harbour, not the end of the coast data's Elbe
        {"CNYTN", 114.27, 22.58, 119.86, 26.85},  // not in Fujian
        {"FRHON", 0.23, 49.42, 5.13, 46.25},  // not in the Ain
        {"AUGOV", 136.69, -12.20, 130.86, -12.37},  // Melville Bay, not by Darwin
        {"UYCYR", -57.85, -34.47, -55.77, -32.52},  // on the Río de la Plata, not inland
        // The Index's position lies off the water, the UN/LOCODE point at it.
        {"JPYOK", 139.65, 35.45, 139.5833, 35.45},  // on its bay, not 4 km inland west of it
        {"USMOB", -88.04, 30.70, -88.1167, 30.6833},  // on the Mobile River, not 7 km west of it
        {"USPOA", -93.92, 29.88, -93.9667, 29.8333},  // by Sabine Lake, not inland
        // Decided one by one: on the water of the map's basins, not on land beside them.
        {"DEKEL", 10.152, 54.366, 10.1333, 54.3167},  // at Holtenau on the fjord, not south-west of its end
        {"MYPKG", 101.30, 2.95, 101.40, 3.00},  // on the Klang strait at Westport, not 4 km inland
        {"JPWKJ", 141.68, 45.41, 141.6833, 43.4167},  // on its harbour, not inland near Ishikari (a wrong digit)
        {"NGTIN", 3.40, 6.40, 3.35, 6.35},  // at the harbour entrance of Lagos, not 5.6 km out at sea
        // Not joined to the Index's New York City at the Battery: at their own places.
        {"USXGO", -73.83, 40.65, -74.0167, 40.70},
        {"USXHO", -73.93, 40.73, -74.0167, 40.70},
    };
    for (const auto& h : harbours) {
        SCOPED_TRACE(h.locode);
        const auto found = portsOfLocode(QString::fromLatin1(h.locode));
        ASSERT_EQ(found.size(), 1u);
        const crv::PlaceRecord& p = *found[0];
        EXPECT_LT(kmApart(-p.lon, p.lat, h.lon, h.lat), 3) << -p.lon << " E " << p.lat << " N";
        EXPECT_GT(kmApart(-p.lon, p.lat, h.formerLon, h.formerLat), 5);
    }
}

// Harbours the 3 km rule passed though a voyage's last leg to them crossed
// land: a large or medium one lies within 1 km of the map's water, Hong Kong
// and Port Louis are decided one by one onto the port of an approach.
TEST(PortsAtTheirHarbours, HarboursNearTheWaterLieOnIt)
{
    const struct {
        const char* locode;
        double lon, lat;  // the harbour, east positive
        double formerLon, formerLat;
    } harbours[] = {
        {"HKHKG", 114.17, 22.29, 114.20, 22.2667},  // in Victoria Harbour, not on Hong Kong Island
        {"MUPLU", 57.485, -20.161, 57.50, -20.15},  // in the harbour basin, not 1 km inland of it
        {"SESTO", 18.105, 59.319, 18.0686, 59.3293},  // on Saltsjön, not at the UN/LOCODE point on Norrmalm
        {"ESVGO", -8.72, 42.24, -8.7167, 42.2333},
        // Decided one by one onto the ports of new approaches in their harbours.
        {"ZACPT", 18.435, -33.905, 18.4167, -33.9167},  // the Duncan Dock, not the town
        {"IEDUB", -6.20, 53.347, -6.25, 53.35},
        {"JPTYO", 139.77, 35.62, 139.75, 35.6667},
        {"UAODS", 30.75, 46.50, 30.7333, 46.4833},
        {"AUMEL", 144.91, -37.845, 144.9667, -37.8333},
    };
    for (const auto& h : harbours) {
        SCOPED_TRACE(h.locode);
        const auto found = portsOfLocode(QString::fromLatin1(h.locode));
        ASSERT_EQ(found.size(), 1u);
        const crv::PlaceRecord& p = *found[0];
        EXPECT_LT(kmApart(-p.lon, p.lat, h.lon, h.lat), 1) << -p.lon << " E " << p.lat << " N";
        EXPECT_GT(kmApart(-p.lon, p.lat, h.formerLon, h.formerLat), 0.5);
        EXPECT_TRUE(atTheWater(p.lon, p.lat, 1));
    }
}

// A port decided one by one onto another source's point lies on the water
// of the map, and a voyage's last leg into it from the water before it
// keeps to the water: from Kiel's fjord and from the Kiel Canal's last bend
// (Kiel stood south-west of where the map's fjord ends, and both legs
// crossed land), from the mouth of the Klang strait.
TEST(PortsAtTheirHarbours, VoyagesIntoThePortsDecidedOneByOneEndOnTheWater)
{
    auto onWater = [](double lon, double lat) { return liesOnWater(lon, lat) || drawnLineKm(lon, lat, 0.5) <= 0.5; };
    int moved = 0;
    for (const IndexRow& row : indexRows()) {
        if (!decidedPorts().contains(row.number) || decidedPorts().value(row.number))
            continue;
        ++moved;
        SCOPED_TRACE(row.name.toStdString());
        // The port keeps the Index's number wherever its decision puts it.
        const auto found = portsOfIndexNumber(row.number);
        ASSERT_FALSE(found.empty()) << row.number.toStdString();
        for (const crv::PlaceRecord* p : found)
            EXPECT_TRUE(onWater(p->lon, p->lat)) << p->city.toStdString() << " at " << -p->lon << " E " << p->lat;
    }
    EXPECT_GE(moved, 15);
    const struct {
        const char* locode;
        const char* from;
        double lon, lat;  // east positive
    } legs[] = {
        {"DEKEL", "Kiel Fjord", 10.1793, 54.3876},
        {"DEKEL", "Kiel Canal bend", 10.1211, 54.3733},
        {"MYPKG", "the mouth of the Klang strait", 101.268, 2.91},
    };
    for (const auto& leg : legs) {
        SCOPED_TRACE(std::string(leg.locode) + " from " + leg.from);
        const auto found = portsOfLocode(QString::fromLatin1(leg.locode));
        ASSERT_EQ(found.size(), 1u);
        const double toLon = -found[0]->lon, toLat = found[0]->lat;
        const double km = kmApart(leg.lon, leg.lat, toLon, toLat);
        ASSERT_LT(km, 15);
        // Short legs: the straight line on the flat map, looked at every 100 m.
        const int pieces = std::max(1, int(std::ceil(km / 0.1)));
        int off = 0;
        for (int k = 0; k <= pieces; ++k) {
            const double t = double(k) / pieces;
            off += !onWater(-(leg.lon + t * (toLon - leg.lon)), leg.lat + t * (toLat - leg.lat));
        }
        EXPECT_EQ(off, 0) << off << " of " << pieces + 1 << " points on land, to " << toLon << " E " << toLat << " N";
    }
}

// Where the two sources put one code far apart, the names decide: the Index
// gives the code of Puerto Morelos (Caribbean coast) to Puerto Morro Redondo
// (Pacific coast), and of Illichivsk to Chornomorske in the Crimea; the
// UN/LOCODE list gives Vila do Conde's code to an inland town.
TEST(PortsAtTheirHarbours, TheNamesDecideWhichRecordIsWhichPort)
{
    const crv::PlaceDatabase& ports = deliveredPortDatabase();
    auto byName = [&](const char* city) {
        std::vector<const crv::PlaceRecord*> out;
        for (int32_t i = 1; i <= ports.count; ++i)
            if (ports.elements[size_t(i)].city == QString::fromLatin1(city))
                out.push_back(&ports.elements[size_t(i)]);
        return out;
    };
    const auto morelos = portsOfLocode("MXPMS");
    ASSERT_EQ(morelos.size(), 1u);
    EXPECT_EQ(morelos[0]->city, "Puerto Morelos");
    EXPECT_LT(-morelos[0]->lon, -86);  // the Yucatán coast
    const auto morro = byName("Puerto Morro Redondo");
    ASSERT_EQ(morro.size(), 1u);
    EXPECT_EQ(morro[0]->description, "World Port Index 15975");
    EXPECT_LT(kmApart(-morro[0]->lon, morro[0]->lat, -115.18, 28.05), 2);

    const auto chornomorske = byName("Chornomors Ke");
    ASSERT_EQ(chornomorske.size(), 1u);
    EXPECT_FALSE(chornomorske[0]->description.contains("UAILK")) << chornomorske[0]->description.toStdString();

    EXPECT_TRUE(portsOfLocode("BRVDC").empty());  // Vitoria da Conquista, 300 km inland
    const auto conde = byName("Vila do Conde");
    ASSERT_EQ(conde.size(), 1u);
    EXPECT_LT(kmApart(-conde[0]->lon, conde[0]->lat, -48.75, -1.55), 2);

    // The Index lists Tobermory on Lake Huron under the code of Tobermory on Mull.
    for (const crv::PlaceRecord* p : byName("Tobermory"))
        EXPECT_EQ(p->description.contains("GBTOB"), p->country == "GB") << p->country.toStdString();
}

// Where the drawn lines within 500 m of a point (west positive) lead to the
// map's water (or only to within 500 m of the sea's shore), followed as the
// data tool follows them: east positive.
std::optional<mkdata::RiverLines::WaterReached> waterAlongDrawnLines(double lon, double lat, bool seaOnly = false)
{
    const auto atTheMapsWater = [seaOnly](mkdata::LonLat p) {
        return (!seaOnly && liesOnWater(-p.lon, p.lat)) || shoreKm(landShoreParts(), -p.lon, p.lat, 0.5) <= 0.5;
    };
    return deliveredRiverLines().waterAlongLines({-lon, lat}, atTheMapsWater, 2000);
}

// A large or medium river, canal or lake harbour lies at water a voyage
// reaches: within 1 km of the coast's water, or within 500 m of a drawn
// line that leads to it.
bool atWaterAVoyageReaches(double lon, double lat)
{
    return atTheCoastsWater(lon, lat, 1) || (drawnLineKm(lon, lat, 0.5) <= 0.5 && waterAlongDrawnLines(lon, lat));
}

// A large or medium harbour lies within 1 km of the map's water or of a
// drawn line: where the Index's position lies farther off, the port takes
// another source's point within 1 km (Vigo, Illichivsk) or is decided one
// by one (Hong Kong in Victoria Harbour, Stockholm on Saltsjön); those
// decided to stay where the rule puts them are left aside. The coastal ones that
// no source brings nearer are listed by the data tool and kept under this
// number. Every river, canal and lake harbour lies at water a voyage
// reaches: up the project's ship channels where neither the coast data
// nor its river file holds the river (the Houston Ship Channel, the
// Delaware above Marcus Hook), or on the drawn line of its river.
TEST(PortsAtTheirHarbours, LargeAndMediumHarboursLieWithinAKilometreOfTheWater)
{
    const crv::PlaceDatabase& ports = deliveredPortDatabase();
    QHash<QString, const IndexRow*> rowOf;
    for (const IndexRow& row : indexRows())
        rowOf.insert(row.number, &row);
    QStringList coastal, inland;
    for (int32_t i = 1; i <= ports.count; ++i) {
        const crv::PlaceRecord& p = ports.elements[size_t(i)];
        const IndexRow* row = rowOf.value(indexNumberOf(p));
        if (!row || !largeOrMedium(row->size))
            continue;
        const bool inlandWater = row->harbourType.startsWith("River") || row->harbourType.contains("Lake") ||
                                 row->harbourType.contains("Canal");
        // Decided to stay where the rule puts it, for the reason the table gives.
        if (decidedPorts().value(row->number))
            continue;
        if (inlandWater ? !atWaterAVoyageReaches(p.lon, p.lat) : !atTheWater(p.lon, p.lat, 1))
            (inlandWater ? inland : coastal) << row->number + " " + row->name;
    }
    std::printf("large or medium coastal harbours off the water: %s\n", qPrintable(coastal.join(", ")));
    std::printf("large or medium river, canal and lake harbours off drawn water: %lld\n", (long long)inland.size());
    EXPECT_LE(coastal.size(), 5) << coastal.join(", ").toStdString();
    EXPECT_TRUE(inland.isEmpty()) << inland.join(", ").toStdString();
    for (const char* done : {"57840 Hong Kong", "25380 Stockholm", "37900 Vigo", "43645 Illichivsk", "46770 Cape Town",
                             "34480 Dublin", "61380 Tokyo Ko", "43650 Odesa", "54030 Melbourne", "60250 Dalian",
                             "10100 Bahai De La Habana", "17430 Bremerton"})
        EXPECT_FALSE(coastal.contains(QString::fromLatin1(done))) << done;
}

// One port per harbour of the Index: no Index number is delivered twice.
// Oulu was delivered twice at one point, as "Oulu" (FIOLU) and "Oulu
// (Uleaborg)" (FIOUL), both Index 27520, and so were Bangkok, Manila,
// Shekou, Aden and a dozen more.
TEST(PortsAtTheirHarbours, EachHarbourOfTheIndexIsOnePort)
{
    const crv::PlaceDatabase& ports = deliveredPortDatabase();
    QHash<QString, QStringList> portsOf;
    for (int32_t i = 1; i <= ports.count; ++i) {
        const crv::PlaceRecord& p = ports.elements[size_t(i)];
        if (const QString number = indexNumberOf(p); !number.isEmpty())
            portsOf[number] << p.city + " (" + p.description + ")";
    }
    ASSERT_GT(portsOf.size(), 3000);
    QStringList twice;
    for (auto it = portsOf.begin(); it != portsOf.end(); ++it)
        if (it.value().size() > 1)
            twice << it.key() + ": " + it.value().join(", ");
    twice.sort();
    EXPECT_TRUE(twice.isEmpty()) << twice.join('\n').toStdString();
}

// The river harbours that neither the coast data nor its river file brought
// to the sea: each one's drawn lines lead to the water its ships come
// from, not to a lake or a reservoir beside them.
TEST(PortsAtTheirHarbours, RiverHarboursLeadAlongTheDrawnLinesToTheirSea)
{
    struct Case {
        const char* number;
        const char* name;
        double lat, lon;  // where the lines reach the water, east positive
        bool seaOnly = false;  // past the lakes nearer along the lines
    };
    const Case cases[] = {
        {"31470", "London: the Thames estuary at Tilbury", 51.45, 0.30},
        {"35850", "Rouen: the Seine estuary below Tancarville", 49.48, 0.49},
        {"30780", "Hamburg: the Elbe at Blankenese", 53.55, 9.83},
        {"30900", "Bremen: the Weser estuary above Nordenham", 53.37, 8.50},
        {"31250", "Antwerp: the Westerschelde at Zandvliet", 51.35, 4.24},
        {"9240", "Houston: Galveston Bay off Baytown", 29.70, -94.98},
        {"8110", "Philadelphia: the Delaware below Marcus Hook", 39.80, -75.43},
        {"9140", "Beaumont: Sabine Lake", 29.98, -93.85},
        {"34700", "Manchester: the Mersey at Runcorn", 53.35, -2.73},
        {"16940", "Portland: the Columbia's channel by Puget Island", 46.18, -123.34},
        {"7720", "Albany: the Hudson at Weehawken, not Oneida Lake up the Mohawk", 40.75, -74.02, true},
        {"53490", "Brisbane: the river at Hamilton", -27.45, 153.09},
        {"43565", "the Danube-Black Sea Canal: the Black Sea at Constanta Sud", 44.085, 28.67},
        {"59970", "Shanghai: the Yangtze at Wusongkou", 31.36, 121.50},
        {"49560", "Kolkata: the Hooghly at Geonkhali", 22.21, 88.07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = portsOfIndexNumber(QString::fromLatin1(c.number));
        ASSERT_FALSE(found.empty());
        const crv::PlaceRecord* port = found.front();
        EXPECT_LE(drawnLineKm(port->lon, port->lat, 0.5), 0.5);
        const auto reached = waterAlongDrawnLines(port->lon, port->lat, c.seaOnly);
        ASSERT_TRUE(reached.has_value());
        EXPECT_LT(kmApart(reached->at.lon, reached->at.lat, c.lon, c.lat), 5)
            << reached->at.lat << " " << reached->at.lon << ", " << reached->alongKm << " km along the lines";
    }
}

// A coastal port more than 10 km from the map's water and from any drawn
// line is decided one by one: it was far from where it is (Wakkanai, 222 km
// south of its harbour by a wrong digit of the Index).
TEST(PortsAtTheirHarbours, NoCoastalPortFarFromTheWaterIsLeftUndecided)
{
    const crv::PlaceDatabase& ports = deliveredPortDatabase();
    QHash<QString, const IndexRow*> rowOf;
    for (const IndexRow& row : indexRows())
        rowOf.insert(row.number, &row);
    int far = 0;
    for (int32_t i = 1; i <= ports.count; ++i) {
        const crv::PlaceRecord& p = ports.elements[size_t(i)];
        if (atTheWater(p.lon, p.lat, 10) || drawnLineKm(p.lon, p.lat, 10) <= 10)
            continue;
        ++far;
        const QString number = indexNumberOf(p);
        const IndexRow* row = rowOf.value(number);
        ASSERT_NE(row, nullptr) << p.city.toStdString() << ": a port of the UN/LOCODE list far from the water";
        const bool inlandWater = row->harbourType.startsWith("River") || row->harbourType.contains("Lake") ||
                                 row->harbourType.contains("Canal");
        if (!inlandWater) {
            EXPECT_TRUE(decidedPorts().contains(number))
                << p.city.toStdString() << " " << number.toStdString() << " at " << -p.lon << " E " << p.lat
                << " N lies more than 10 km from the water, undecided";
        }
    }
    EXPECT_LE(far, 45);
}

// How far the point (west positive) lies from the water the map draws at its
// closest scale: the coast's water or a river or canal line.
double kmToDrawnWater(double lon, double lat)
{
    if (liesOnWater(lon, lat))
        return 0;
    return std::min({shoreKm(landShoreParts(), lon, lat, 20), shoreKm(innerShoreParts(), lon, lat, 20),
                     drawnLineKm(lon, lat, 5)});
}

// Every large and medium harbour of the Index stands by the water the map
// draws at its closest scale, within 200 m (the coast data's resolution), or
// is decided one by one with its reason. The Index rounds its positions to
// the minute and the coast data leaves out basins narrower than its
// resolution: 163 of them stood 0.2 to 1 km inland (Luleå 0.51 km), and
// Stockholm at its UN/LOCODE point on Norrmalm 0.65 km from Saltsjön.
TEST(PortsAtTheirHarbours, EveryLargeAndMediumHarbourStandsByTheDrawnWater)
{
    const crv::PlaceDatabase& ports = deliveredPortDatabase();
    QHash<QString, const IndexRow*> rowOf;
    for (const IndexRow& row : indexRows())
        rowOf.insert(row.number, &row);
    QSet<QString> delivered;
    QStringList off;
    for (int32_t i = 1; i <= ports.count; ++i) {
        const crv::PlaceRecord& p = ports.elements[size_t(i)];
        const IndexRow* row = rowOf.value(indexNumberOf(p));
        if (!row || !largeOrMedium(row->size))
            continue;
        delivered.insert(row->number);
        const double km = kmToDrawnWater(p.lon, p.lat);
        if (km > mkdata::drawnWaterReachKm && !decisionTexts().contains(row->number))
            off << QStringLiteral("%1 %2: %3 km").arg(row->number, p.city).arg(km, 0, 'f', 2);
    }
    EXPECT_TRUE(off.isEmpty()) << off.size() << " off the drawn water:\n" << off.join('\n').toStdString();
    // Each of them is delivered under its number, wherever it was taken.
    QStringList missing;
    for (const IndexRow& row : indexRows())
        if (largeOrMedium(row.size) && !delivered.contains(row.number))
            missing << row.number + " " + row.name;
    EXPECT_LE(missing.size(), 3) << missing.join(", ").toStdString();
}

// A port taken from the Index or joined with it names its number, wherever
// it stands: Stockholm, Yokohama and Mobile at their UN/LOCODE points had
// lost it.
TEST(PortsAtTheirHarbours, PortsTakenFromTheIndexKeepItsNumber)
{
    const struct {
        const char* locode;
        const char* number;
    } ports[] = {{"SESTO", "25380"}, {"JPYOK", "61390"}, {"USMOB", "8770"}, {"SELLA", "27220"}, {"NODRM", "23780"}};
    for (const auto& c : ports) {
        SCOPED_TRACE(c.locode);
        const auto found = portsOfLocode(QString::fromLatin1(c.locode));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(indexNumberOf(*found[0]), QString::fromLatin1(c.number)) << found[0]->description.toStdString();
    }
}

// Stockholm stands on Saltsjön by the Stadsgården quays, and a voyage's last
// leg into it along Saltsjön keeps to the water the map draws, looked at
// every 20 m (a pixel at the closest scale is about 50 m there).
TEST(PortsAtTheirHarbours, StockholmStandsOnSaltsjonAndTheLastLegKeepsToTheWater)
{
    const auto found = portsOfIndexNumber("25380");
    ASSERT_EQ(found.size(), 1u);
    const crv::PlaceRecord& p = *found[0];
    EXPECT_TRUE(describesLocode(p, "SESTO")) << p.description.toStdString();
    const double lon = -p.lon, lat = p.lat;  // east positive
    // Saltsjön between Slussen and Blockhusudden.
    EXPECT_TRUE(lon > 18.075 && lon < 18.16 && lat > 59.315 && lat < 59.325) << lon << " E " << lat << " N";
    EXPECT_TRUE(liesOnWater(p.lon, p.lat)) << lon << " E " << lat << " N";
    const struct {
        const char* from;
        double lon, lat;  // east positive
    } legs[] = {
        {"Saltsjön off Finnboda", 18.1450, 59.3180},
        {"Saltsjön off Danvikstull", 18.1300, 59.3190},
    };
    for (const auto& leg : legs) {
        SCOPED_TRACE(leg.from);
        const double km = kmApart(leg.lon, leg.lat, lon, lat);
        ASSERT_LT(km, 5);
        const int pieces = std::max(1, int(std::ceil(km / 0.02)));
        QStringList land;
        for (int k = 0; k <= pieces; ++k) {
            const double t = double(k) / pieces;
            const double x = leg.lon + t * (lon - leg.lon), y = leg.lat + t * (lat - leg.lat);
            if (!liesOnWater(-x, y))
                land << QStringLiteral("%1 E %2 N").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4);
        }
        EXPECT_TRUE(land.isEmpty()) << "on land: " << land.join(", ").toStdString();
    }
}
