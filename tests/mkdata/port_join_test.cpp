// The port database from the UN/LOCODE list and the World Port Index, on a
// small made-up coast: which source's position a port takes, where the two
// disagree by much the names decide, and a port only the UN/LOCODE list
// gives stays at its point by the water or is left out, never moved.
#include "join_fixture.h"
#include "place_sources.h"
#include "port_join.h"
#include "port_names.h"
#include "river_lines.h"

#include <gtest/gtest.h>
#include <iterator>

using namespace mkdata;
using namespace crvtest;

TEST(PortJoin, TheIndexPositionWinsWhereTheNamesAgreeAndTheCodeStaysWithItsPort)
{
    const CoastWater water(joinTestCoast());
    const std::vector<Port> locode = {
        // A town in another province, 115 km from the Index's harbour.
        locodePort("DEHON", "Honfleur", 10.5, 50.5),
        // A code the Index gives to another port far away.
        locodePort("DEPMS", "Puerto Morelos", 9.5, 50.5),
        // Listed by the Index under another code, 2.7 km off.
        locodePort("DESHA", "Shanghai", 9.6, 50.6),
        // Only a letter from the Index's port 10 km off, but another port.
        locodePort("DEHBU", "Harburg", 9.6, 50.3),
        // Only in the UN/LOCODE list: inland, on land 1.4 km from the
        // shore, on land 4.6 km from it.
        locodePort("DEINL", "Inland", 10.4, 50.4),
        locodePort("DEQUA", "Quay", 10.02, 50.5),
        locodePort("DEEDG", "Edge", 10.065, 50.5),
        // One port spelt two ways, the town 60 km off.
        locodePort("DEESK", "Eskifjordur - hofn", 9.0, 51.8),
        // The Index gives the code to a namesake far off and lists the
        // port by the UN/LOCODE point under another name.
        locodePort("DECWN", "Chiwan Port", 12.0, 50.0),
        // The Index puts this coastal harbour inland, 55 km off.
        locodePort("DEWKJ", "Wakkanai", 10.5, 51.2),
    };
    std::vector<IndexPort> index = {
        indexPort(1, "Honfleur", "DEHON", 9.9, 51.5),
        indexPort(2, "Puerto Morro Redondo", "DEPMS", 12, 52),
        indexPort(3, "Shanghai", "DESGH", 9.62, 50.62),
        indexPort(4, "Hamburg", "", 9.6, 50.39),
        indexPort(5, "Eskifjordhur", "DEESK", 9.0, 52.34),
        indexPort(6, "Chiwan", "DECWN", 14.0, 48.0),
        indexPort(7, "Shekou", "DESHK", 12.01, 50.01),
        indexPort(8, "Wakkanai", "DEWKJ", 10.5, 50.7),
    };
    index[7].harbourType = QStringLiteral("Coastal (Breakwater)");
    index[6].alternates = QStringList{"Chiwan"};
    PortJoinReport report;
    const RiverLines noRivers({});
    const std::vector<Port> ports = joinPortSources(locode, index, HarbourWater(water, noRivers), {}, {}, report);

    // Who is delivered, in order: the UN/LOCODE ports, then the Index's others.
    QStringList order;
    for (const Port& p : ports)
        order << p.city;
    EXPECT_EQ(order.join(", ").toStdString(), "Honfleur, Puerto Morelos, Shanghai, Harburg, Quay, Eskifjordur - hofn, "
                                              "Chiwan Port, Wakkanai, Puerto Morro Redondo, Hamburg, Chiwan");

    const struct {
        const char* city;
        const char* locode;
        int indexNumber;
        double lon, lat;
        bool ownZone;  // the source's zone and region kept
    } expected[] = {
        {"Honfleur", "DEHON", 1, 9.9, 51.5, false},
        {"Puerto Morelos", "DEPMS", 0, 9.5, 50.5, true},
        {"Shanghai", "DESHA", 3, 9.62, 50.62, true},
        {"Harburg", "DEHBU", 0, 9.6, 50.3, true},
        {"Quay", "DEQUA", 0, 10.02, 50.5, true},  // on land by the shore, not moved
        {"Eskifjordur - hofn", "DEESK", 5, 9.0, 52.34, false},
        {"Chiwan Port", "DECWN", 7, 12.01, 50.01, true},
        {"Wakkanai", "DEWKJ", 8, 10.5, 51.2, true},
        {"Puerto Morro Redondo", "", 2, 12, 52, false},
        {"Hamburg", "", 4, 9.6, 50.39, false},
        {"Chiwan", "", 6, 14.0, 48.0, false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.city);
        const Port* p = deliveredPort(ports, e.city);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->locode.toStdString(), e.locode);
        EXPECT_EQ(p->indexNumber, e.indexNumber > 0 ? QString::number(e.indexNumber) : QString());
        EXPECT_DOUBLE_EQ(p->lon, e.lon);
        EXPECT_DOUBLE_EQ(p->lat, e.lat);
        EXPECT_EQ(!p->zone.isEmpty(), e.ownZone) << p->zone.toStdString();
        EXPECT_EQ(!p->province.isEmpty(), e.ownZone) << p->province.toStdString();
    }

    EXPECT_EQ(report.byCode, 2);
    EXPECT_EQ(report.byName, 2);
    EXPECT_EQ(report.onlyLocode, 4);
    EXPECT_EQ(report.onlyIndex, 3);
    EXPECT_EQ(report.sameByName, 3);
    EXPECT_EQ(report.locodePointKept, 1);
    EXPECT_EQ(report.nearerByName, 1);
    EXPECT_EQ(report.differentByName, 1);
    EXPECT_EQ(report.codesLeftOff, 2);
    // Each code far apart is listed with the choice.
    ASSERT_EQ(report.farApart.size(), 5);
    EXPECT_TRUE(report.farApart[0].contains("DEHON") && report.farApart[0].contains("one port"))
        << report.farApart[0].toStdString();
    EXPECT_TRUE(report.farApart[1].contains("DEPMS") && report.farApart[1].contains("Puerto Morro Redondo") &&
                report.farApart[1].contains("two ports"))
        << report.farApart[1].toStdString();
    EXPECT_TRUE(report.farApart[2].contains("DEESK") && report.farApart[2].contains("one port"))
        << report.farApart[2].toStdString();
    EXPECT_TRUE(report.farApart[3].contains("DECWN") && report.farApart[3].contains("Index 7 Shekou"))
        << report.farApart[3].toStdString();
    EXPECT_TRUE(report.farApart[4].contains("DEWKJ") && report.farApart[4].contains("at the UN/LOCODE point"))
        << report.farApart[4].toStdString();
    // Left out, never moved: the inland town and the one 4.6 km from the water.
    ASSERT_EQ(report.leftOut.size(), 2);
    EXPECT_TRUE(report.leftOut[0].startsWith("UN/LOCODE DEINL")) << report.leftOut[0].toStdString();
    EXPECT_TRUE(report.leftOut[1].startsWith("UN/LOCODE DEEDG") && report.leftOut[1].contains("4.6 km"))
        << report.leftOut[1].toStdString();
    EXPECT_TRUE(report.offTheWater.isEmpty()) << report.offTheWater.join(" | ").toStdString();
}

// A port whose Index position lies off the water (more than 3 km from the
// coast's water and 0.5 km from a drawn river line) takes its UN/LOCODE
// point or an approach's port row at its harbour where that lies at the
// water; otherwise it stays where the Index puts it and is listed with the
// reason, never moved to a shore.
TEST(PortJoin, APortOffTheWaterTakesAnotherSourcesPositionAtTheWater)
{
    const CoastWater water(joinTestCoast());
    // A river the map draws from the island's west shore halfway across it.
    const RiverLines rivers({{{10.0, 50.5}, {10.5, 50.5}}});
    const HarbourWater at(water, rivers);
    const std::vector<Port> locode = {
        // The Index's position 9 km from the river, the UN/LOCODE point by it.
        locodePort("DEFLH", "Flusshafen", 10.3, 50.502),
        // The Index's position by the river, 14 km from the coast's water.
        locodePort("DEUFR", "Uferhafen", 10.25, 50.53),
        // Both positions in the island's middle.
        locodePort("DEBIN", "Binnenhafen", 10.72, 50.22),
    };
    std::vector<IndexPort> index = {
        indexPort(1, "Flusshafen", "DEFLH", 10.3, 50.42),
        indexPort(2, "Uferhafen", "DEUFR", 10.2, 50.503),
        indexPort(3, "Binnenhafen", "DEBIN", 10.7, 50.2),
        // Ports of the Index alone: 4.3 km from the east shore with an
        // approach ending 2.1 km off, by the shore; 13 km from the north
        // shore with an approach ending at a port limit 14.5 km off.
        indexPort(4, "Ostport", "", 10.94, 50.5),
        indexPort(5, "Nordhafen", "", 10.5, 50.88),
    };
    for (IndexPort& ip : index)
        ip.harbourType = QStringLiteral("River (Natural)");
    index[3].harbourType = index[4].harbourType = QStringLiteral("Coastal (Natural)");
    const std::vector<ApproachPort> approaches = {
        {QStringLiteral("Ostport from the sea"), QStringLiteral("Ostport pier"), {10.97, 50.5}},
        {QStringLiteral("Nordhafen from the sea"), QStringLiteral("Nordhafen port limit"), {10.5, 51.01}},
    };
    PortJoinReport report;
    const std::vector<Port> ports = joinPortSources(locode, index, at, approaches, {}, report);

    const struct {
        const char* city;
        int indexNumber;  // kept wherever the port stands
        double lon, lat;
    } expected[] = {
        {"Flusshafen", 1, 10.3, 50.502},
        {"Uferhafen", 2, 10.2, 50.503},
        {"Binnenhafen", 3, 10.7, 50.2},
        {"Ostport", 4, 10.97, 50.5},
        {"Nordhafen", 5, 10.5, 50.88},
    };
    ASSERT_EQ(ports.size(), std::size(expected));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.city);
        const Port* p = deliveredPort(ports, e.city);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->indexNumber, e.indexNumber > 0 ? QString::number(e.indexNumber) : QString());
        EXPECT_DOUBLE_EQ(p->lon, e.lon);
        EXPECT_DOUBLE_EQ(p->lat, e.lat);
    }

    EXPECT_EQ(report.takenToTheWater, 2);
    EXPECT_EQ(report.coastalLeft, 1);
    EXPECT_EQ(report.inlandLeft, 1);
    EXPECT_EQ(report.byRiverLine, 1);
    // Each port far from the coast's water is listed with what was done.
    const QStringList& off = report.offTheWater;
    ASSERT_EQ(off.size(), 5) << off.join(" | ").toStdString();
    EXPECT_TRUE(off[0].contains("Flusshafen") && off[0].contains("at the UN/LOCODE point")) << off[0].toStdString();
    EXPECT_TRUE(off[1].contains("Uferhafen") && off[1].contains("at the water by a river or canal line"))
        << off[1].toStdString();
    EXPECT_TRUE(off[2].contains("Binnenhafen") && off[2].contains("left: its UN/LOCODE point"))
        << off[2].toStdString();
    EXPECT_TRUE(off[3].contains("Ostport") && off[3].contains("at the port of the approach \"Ostport from the sea\""))
        << off[3].toStdString();
    EXPECT_TRUE(off[4].contains("Nordhafen") && off[4].contains("left:") && off[4].contains("short of the harbour"))
        << off[4].toStdString();
}

TEST(PortJoin, NamesOfOnePortAgreeAcrossSpellings)
{
    const struct {
        const char* a;
        const char* b;
        bool withCode;  // the same UN/LOCODE ties them: a letter or two apart
        bool byNameAlone;
        bool whole;  // the main name of the first, as a whole
    } cases[] = {
        {"Mab Tapud", "Map Ta Phut", true, true, true},
        {"Saint-John's", "St John's", true, true, true},
        {"Jeddah", "Jiddah", true, true, true},
        {"Eskifjordur - hofn", "Eskifjordhur", true, true, true},
        {"Chiwan Port", "Chiwan", true, true, true},
        {"Maizuru", "Maizuru Ko", true, true, true},
        {"Annaba (ex Bone)", "Annaba", true, true, true},
        {"Davao, Mindanao", "Davao", true, true, true},
        {"Mai-liao", "Mailiao", true, true, true},
        {"Anchorage", "Anchorage", true, true, true},
        {"Hyôgo", "Hyogo", true, true, true},
        {"Tanger Med", "Tanger", true, true, false},
        {"El Tablazo/Maracaibo L", "Maracaibo", true, true, false},
        {"Tanger Med", "Tangier-Mediterranean", true, false, false},
        {"El Tablazo/Maracaibo L", "El Tabiazo", true, false, false},
        {"Harburg", "Hamburg", true, false, false},
        {"Puerto Morelos", "Puerto Morro Redondo", false, false, false},
        {"Vitoria da Conquista", "Vila Do Conde", false, false, false},
        {"Krishnapatnam", "Kattupalli Port", false, false, false},
        {"Illichivs'k", "Chornomors Ke", false, false, false},
        {"Port Said", "Port Sudan", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const PortNameForms a = portNameForms(QString::fromUtf8(c.a)), b = portNameForms(QString::fromUtf8(c.b));
        EXPECT_EQ(portNamesAgree(a, b, NameSpelling::LettersApart), c.withCode);
        EXPECT_EQ(portNamesAgree(b, a, NameSpelling::LettersApart), c.withCode);
        EXPECT_EQ(portNamesAgree(a, b, NameSpelling::Exact), c.byNameAlone);
        EXPECT_EQ(portNamesAgree(b, a, NameSpelling::Exact), c.byNameAlone);
        EXPECT_EQ(portNamesAgree(a, b, NameSpelling::Whole), c.whole);
    }
    // The Index's other names count: "Jidda", "Port Qasim", "Chiwan" for Shekou.
    EXPECT_TRUE(portNamesAgree(portNameForms("Karachi-muhammad Bin Qasim"),
                               portNameForms("Muhamamad Bin Qasim", {"Port Qasim"}), NameSpelling::Exact));
    EXPECT_TRUE(portNamesAgree(portNameForms("Chiwan Port"), portNameForms("Shekou", {"Chiwan"}), NameSpelling::Whole));
}

// The UN/LOCODE list gives some ports twice, with one name under two codes
// (Dalian as CNDAL and CNDLC) or under two names (Oulu as "Oulu" FIOLU and
// "Oulu (Uleaborg)" FIOUL); both took the Index port's position and were
// delivered as two ports at one point. They are one port, which names both
// codes; a namesake elsewhere stays a port of its own.
TEST(PortJoin, OnePortOfTwoCodesIsDeliveredOnceNamingBoth)
{
    const CoastWater water(joinTestCoast());
    std::vector<Port> locode = {
        locodePort("DEDAL", "Dalian", 9.9, 50.5),
        locodePort("DEDLC", "Dalian", 9.95, 50.52),  // by name, 3.8 km off
        locodePort("DEKRU", "Krusau", 9.5, 50.5),
        locodePort("DEKRV", "Krusau", 9.4, 50.1),  // the same name, another place (only in the list)
        locodePort("DEOLU", "Oulu", 9.6, 50.6),
        locodePort("DEOUL", "Oulu (Uleaborg)", 9.6, 50.6),  // another name of the same harbour
    };
    locode[0].province.clear();
    const std::vector<IndexPort> index = {
        indexPort(1, "Dalian", "DEDAL", 9.92, 50.51),
        indexPort(2, "Krusau", "DEKRU", 9.52, 50.52),
        indexPort(3, "Oulu", "DEOLU", 9.61, 50.61),
    };
    PortJoinReport report;
    const RiverLines noRivers({});
    const std::vector<Port> ports = joinPortSources(locode, index, HarbourWater(water, noRivers), {}, {}, report);
    QStringList delivered;
    for (const Port& p : ports)
        delivered << QStringLiteral("%1 %2 [%3] %4").arg(p.city, p.locode, p.otherCodes.join(' '), p.indexNumber);
    EXPECT_EQ(delivered.join(", ").toStdString(),
              "Dalian DEDAL [DEDLC] 1, Krusau DEKRU [] 2, Krusau DEKRV [] , Oulu DEOLU [DEOUL] 3");
    // The region the first lacked comes from the second.
    EXPECT_EQ(ports[0].province.toStdString(), "Region of Dalian");
    EXPECT_EQ(report.twoCodes, 2);
    ASSERT_EQ(report.sameWithTwoCodes.size(), 2);
    EXPECT_TRUE(report.sameWithTwoCodes[0].contains("DEDAL and DEDLC")) << report.sameWithTwoCodes[0].toStdString();
}

// A UN/LOCODE port whose name agrees with the Index's only through a part
// after its first names its own place by that first part: "Howard
// Beach/Queens/New York" was joined to the Index's New York City at the
// Battery, 16 km from Howard Beach. Such a join holds only at hand (within
// 3 km); a name that agrees by its first part, or by a former name in
// brackets, joins as before, the joined ones one port.
TEST(PortJoin, ANameAgreeingOnlyByALaterPartJoinsOnlyAtHand)
{
    const CoastWater water(joinTestCoast());
    const std::vector<Port> locode = {
        locodePort("DEHWB", "Howard Beach/Queens/Neustadt", 9.78, 50.84),  // 15.6 km from the Index's Neustadt
        locodePort("DEKAI", "Kai Nord/Neustadt", 9.72, 50.72),  // 1.9 km from it
        locodePort("DETAM", "Tamatave (Neustadt)", 9.75, 50.75),  // a former name in brackets, 5 km off
        locodePort("DESUD", "Neustadt Sud", 9.62, 50.62),  // agrees by its first part, 12 km off
    };
    const std::vector<IndexPort> index = {indexPort(1, "Neustadt", "", 9.7, 50.71)};
    PortJoinReport report;
    const RiverLines noRivers({});
    const std::vector<Port> ports = joinPortSources(locode, index, HarbourWater(water, noRivers), {}, {}, report);
    // The joined ones are one port, the Index's harbour, under the first's name.
    QStringList delivered;
    for (const Port& p : ports)
        delivered << QStringLiteral("%1 %2 [%3] %4").arg(p.city, p.locode, p.otherCodes.join(' '), p.indexNumber);
    EXPECT_EQ(delivered.join(", ").toStdString(),
              "Howard Beach/Queens/Neustadt DEHWB [] , Kai Nord/Neustadt DEKAI [DETAM DESUD] 1");
    ASSERT_EQ(report.notJoinedFar.size(), 1) << report.notJoinedFar.join(" | ").toStdString();
    EXPECT_TRUE(report.notJoinedFar[0].startsWith("UN/LOCODE DEHWB")) << report.notJoinedFar[0].toStdString();
}

// A large or medium harbour whose Index position lies 1 to 3 km from the
// water takes a point of another source within 1 km of it; a small one
// stays within a quay's reach.
TEST(PortJoin, ALargeHarbourTakesAPointWithinAKilometreOfTheWater)
{
    const CoastWater water(joinTestCoast());
    const std::vector<Port> locode = {
        locodePort("DEGRO", "Grosshafen", 10.03, 50.3),  // the UN/LOCODE point 2.1 km from the shore
        locodePort("DEKLE", "Kleinhafen", 10.005, 50.7),  // ... 0.4 km from it
    };
    std::vector<IndexPort> index = {
        indexPort(1, "Grosshafen", "DEGRO", 10.006, 50.3),  // 0.4 km from the shore
        indexPort(2, "Kleinhafen", "DEKLE", 10.03, 50.7),  // 2.1 km from the shore
        indexPort(3, "Mittelhafen", "", 10.03, 50.5),  // 2.1 km from the shore, no other source
    };
    index[0].harbourSize = index[2].harbourSize = QStringLiteral("Large");
    index[1].harbourSize = QStringLiteral("Small");
    std::vector<Port> swapped = locode;  // the Large one's UN/LOCODE point at the water instead
    swapped[0].lon = 10.005;
    index[0].lon = 10.03;
    PortJoinReport report;
    const RiverLines noRivers({});
    const std::vector<Port> ports = joinPortSources(swapped, index, HarbourWater(water, noRivers), {}, {}, report);
    const Port* large = deliveredPort(ports, "Grosshafen");
    const Port* small = deliveredPort(ports, "Kleinhafen");
    const Port* left = deliveredPort(ports, "Mittelhafen");
    ASSERT_TRUE(large && small && left);
    EXPECT_DOUBLE_EQ(large->lon, 10.005);  // the UN/LOCODE point at the water
    EXPECT_EQ(large->indexNumber, "1");  // taken from the Index: its number stays
    EXPECT_DOUBLE_EQ(small->lon, 10.03);  // the Index's position, a quay's reach off
    EXPECT_EQ(small->indexNumber, "2");
    EXPECT_DOUBLE_EQ(left->lon, 10.03);
    EXPECT_EQ(report.coastalLeft, 1);
    ASSERT_EQ(report.offTheWater.filter("Mittelhafen").size(), 1);
    EXPECT_TRUE(report.offTheWater.filter("Mittelhafen")[0].contains("left: no other source gives its harbour"));
}

// A large or medium harbour whose position, to the Index's minute, lies
// farther than 200 m from the drawn water stands on the water the sea
// reaches within the rounding of its figures (half a minute, widened by
// 200 m), a few metres out from the shore, under its number; farther off it
// stays where no source gives a point nearer, and is listed. A small one
// stays within a quay's reach.
TEST(PortJoin, ALargeHarbourStandsOnTheWaterWithinTheRoundingOfTheIndexPosition)
{
    static const std::vector<ShorePolygon> coast = [] {
        ShorePolygon land;
        land.level = 1;
        land.ring = {{10.008, 50}, {11, 50}, {11, 51}, {10.008, 51}};
        return std::vector<ShorePolygon>{land};
    }();
    const CoastWater water(coast);
    const RiverLines noRivers({});
    std::vector<IndexPort> index = {
        indexPort(1, "Nahhafen", "", 10 + 1.0 / 60, 50.5),  // 0.61 km from the shore
        indexPort(2, "Fernhafen", "", 10 + 2.0 / 60, 50.4),  // 1.79 km
        indexPort(3, "Kleinhafen", "", 10 + 1.0 / 60, 50.6),  // 0.61 km, small
    };
    index[0].harbourSize = index[1].harbourSize = QStringLiteral("Large");
    index[2].harbourSize = QStringLiteral("Small");
    PortJoinReport report;
    const std::vector<Port> ports = joinPortSources({}, index, HarbourWater(water, noRivers), {}, {}, report);
    const Port* near = deliveredPort(ports, "Nahhafen");
    const Port* far = deliveredPort(ports, "Fernhafen");
    const Port* small = deliveredPort(ports, "Kleinhafen");
    ASSERT_TRUE(near && far && small);
    EXPECT_NEAR(near->lon, 10.008 - 0.03 / (111.2 * std::cos(50.5 * M_PI / 180)), 1e-5);  // 30 m out
    EXPECT_NEAR(near->lat, 50.5, 1e-9);
    EXPECT_EQ(near->indexNumber, "1");
    EXPECT_DOUBLE_EQ(far->lon, index[1].lon);
    EXPECT_EQ(far->indexNumber, "2");
    EXPECT_DOUBLE_EQ(small->lon, index[2].lon);
    EXPECT_EQ(report.roundedOntoTheWater, 1);
    ASSERT_EQ(report.largeOffDrawnWater.size(), 1) << report.largeOffDrawnWater.join(" | ").toStdString();
    EXPECT_TRUE(report.largeOffDrawnWater[0].startsWith("2 Fernhafen")) << report.largeOffDrawnWater[0].toStdString();
    EXPECT_EQ(report.largeOffDrawnWaterUndecided, 1);
}
