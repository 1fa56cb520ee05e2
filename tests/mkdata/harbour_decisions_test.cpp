// Ports whose position is decided one by one, on a small made-up coast: the
// port takes the point its decision names (a delivered route's waypoint, a
// UN/LOCODE port's point) or stays at the Index's position, and is listed
// with the reason; a decision that would put a port on land, far off, or
// that names nothing the sources hold stops the tool.
#include "harbour_decisions.h"
#include "join_fixture.h"
#include "place_sources.h"
#include "port_join.h"
#include "river_lines.h"
#include "route_files.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace mkdata;
using namespace crvtest;

namespace {

// A passage along the east shore, its waypoints on the water and one on land.
std::vector<RouteEntry> decisionRoutes()
{
    RouteEntry r;
    r.title = QStringLiteral("East shore");
    r.waypoints = {{QStringLiteral("Fjord pier"), 50.6, 11.01, 5},
                   {QStringLiteral("Off the north cape"), 51.05, 11.05, 0},
                   {QStringLiteral("Inland lock"), 50.6, 10.9, 5}};
    return {r};
}

struct DecisionRun {
    std::vector<Port> ports;
    PortJoinReport report;
};

// The join of the made-up sources with the decisions of `lines`.
DecisionRun joinWithDecisions(const QStringList& lines)
{
    static const CoastWater coast(joinTestCoast());
    // A river the map draws from the island's west shore halfway across it.
    static const RiverLines rivers({{{10.0, 50.5}, {10.5, 50.5}}});
    const HarbourWater water(coast, rivers);
    const std::vector<Port> locode = {
        // The Index's and the UN/LOCODE point inland; a terminal of the port on the water.
        locodePort("DEKLA", "Klanghafen", 10.52, 50.06),
        locodePort("DEWES", "Westkai", 10.5, 49.98),
    };
    const std::vector<IndexPort> index = {
        // 1.4 km inland of the east shore, where the map's basin ends.
        indexPort(1, "Fjordhafen", "", 10.98, 50.6),
        indexPort(2, "Klanghafen", "DEKLA", 10.5, 50.05),
        // 22 km inland: the map has no water of its bay.
        indexPort(3, "Buchthafen", "", 10.5, 50.8),
        // On the sea south of the island, 13 km from Klanghafen.
        indexPort(4, "Seehafen", "", 10.4, 49.95),
    };
    DecisionRun run;
    run.ports = joinPortSources(locode, index, water, {},
                                readHarbourDecisions(lines, decisionRoutes(), locode, index), run.report);
    return run;
}

// A port as the join delivers it: its Index number (a decided port keeps
// it wherever it lies), its position and what the tool's list says of it
// (nullptr: the port is not listed).
struct ExpectedPort {
    const char* city;
    const char* indexNumber;
    double lon, lat;
    const char* listed;
};

void expectDelivered(const DecisionRun& run, const ExpectedPort& e)
{
    SCOPED_TRACE(e.city);
    const Port* p = deliveredPort(run.ports, e.city);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->indexNumber, QString::fromLatin1(e.indexNumber));
    EXPECT_DOUBLE_EQ(p->lon, e.lon);
    EXPECT_DOUBLE_EQ(p->lat, e.lat);
    if (!e.listed)
        return;
    const QStringList lines = run.report.offTheWater.filter(QStringLiteral(" %1 (").arg(e.city));
    ASSERT_EQ(lines.size(), 1) << run.report.offTheWater.join(" | ").toStdString();
    EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(e.listed))) << lines[0].toStdString();
}

// The decision `line` is refused with an error holding `message`.
void expectRefused(const char* line, const char* message)
{
    SCOPED_TRACE(line);
    try {
        joinWithDecisions({QString::fromUtf8(line)});
        ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
}

}  // namespace

TEST(HarbourDecisions, APortTakesThePointItsDecisionNamesOrStays)
{
    const DecisionRun run = joinWithDecisions({
        "1\troute East shore|Fjord pier\tthe map's basin ends short of the harbour",
        "2\tlocode DEWES\tthe terminal lies on the strait",
        "3\tstays\tthe map has no water of its bay",
    });
    const ExpectedPort expected[] = {
        {"Fjordhafen", "1", 11.01, 50.6,
         "decided one by one: at the waypoint \"Fjord pier\" of the delivered route \"East shore\" (50.60 N 11.01 E), "
         "2.1 km away: the map's basin ends short of the harbour"},
        {"Klanghafen", "2", 10.5, 49.98,
         "decided one by one: at the UN/LOCODE point of DEWES Westkai (49.98 N 10.50 E), 7.8 km away: the terminal "
         "lies on the strait"},
        {"Westkai", "", 10.5, 49.98, nullptr},
        {"Buchthafen", "3", 10.5, 50.8,
         "decided one by one: stays at the Index's position: the map has no water of its bay"},
        {"Seehafen", "4", 10.4, 49.95, nullptr},
    };
    ASSERT_EQ(run.ports.size(), std::size(expected));
    for (const auto& e : expected)
        expectDelivered(run, e);
    // Klanghafen's line names its UN/LOCODE point as well.
    EXPECT_TRUE(run.report.offTheWater.filter("Klanghafen")
                    .value(0)
                    .contains("its UN/LOCODE point 50.06 N 10.52 E lies 6.7 km from the coast's water"))
        << run.report.offTheWater.join(" | ").toStdString();
    EXPECT_EQ(run.report.decided, 3);
    EXPECT_EQ(run.report.takenToTheWater, 2);
    EXPECT_EQ(run.report.coastalLeft, 1);
}

// A decision the sources or the map do not bear out stops the tool with a
// message naming it, instead of putting a port on land or far from its harbour.
TEST(HarbourDecisions, ADecisionTheSourcesDoNotBearOutStopsTheTool)
{
    const struct {
        const char* line;
        const char* message;  // part of the error
    } cases[] = {
        {"1\troute East shore|Inland lock\ton land", "not on the water, 7.1 km from the coast's water"},
        {"1\troute East shore|Off the north cape\tfar off", "50.3 km from the Index's position: too far"},
        {"1\troute East shore|Pier\tno such waypoint", "no delivered route \"East shore\" with a waypoint \"Pier\""},
        {"1\troute Fjord pier\tno route", "reads \"route <title>|<waypoint>\""},
        {"2\tlocode DEXXX\tno such port", "the UN/LOCODE list has no port DEXXX"},
        // The map's river runs 50 km north of Klanghafen.
        {"2\tline\tno river by it", "none lies within 3 km"},
        {"1\tmoves\tno decision", "\"moves\" is no decision"},
        {"1\tstays", "a decision has an Index number, a decision and a reason"},
        {"9\tstays\tno such port", "Index 9 is no port of the database"},
    };
    for (const auto& c : cases)
        expectRefused(c.line, c.message);
    EXPECT_THROW(joinWithDecisions({"3\tstays\tone", "3\tstays\ttwice"}), std::runtime_error);
}

// A decision may mend a wrong digit of the Index's own position (Wakkanai
// stood 222 km south of its harbour: 43 for 45 degrees), checked to be one
// digit and to lie on the water, however far the mend moves the port; or
// take the position of another port of the Index of which the port is a
// terminal (Tin Can Island at the entrance of Lagos). Either keeps the
// port's number.
TEST(HarbourDecisions, ADecisionMendsAWrongDigitOrTakesAnotherIndexPosition)
{
    const DecisionRun run = joinWithDecisions({
        "3\tdigit lat 51.8\tthe Index's latitude has a wrong digit",
        "2\tindex 4\tthe harbour entrance",
    });
    const ExpectedPort expected[] = {
        {"Buchthafen", "3", 10.5, 51.8,
         "decided one by one: at the Index's position with its latitude 50.800000 mended to 51.800000, one wrong digit "
         "(51.80 N 10.50 E), 111.2 km away: the Index's latitude has a wrong digit"},
        {"Klanghafen", "2", 10.4, 49.95,
         "decided one by one: at the Index position of 4 Seehafen (49.95 N 10.40 E), 13.2 km away: the harbour "
         "entrance"},
    };
    for (const auto& e : expected)
        expectDelivered(run, e);

    const struct {
        const char* line;
        const char* message;
    } refused[] = {
        {"3\tdigit lat 52.9\ttwo digits", "52.900000 is no mend of one digit of 50.800000"},
        {"3\tdigit lon 10.6\tonto the island", "not on the water"},
        {"3\tdigit lat north\tno figure", "a digit decision reads"},
        {"3\tdigit height 5\tno axis", "a digit decision reads"},
        {"2\tindex 99\tno such port", "the Index has no other port 99"},
        {"2\tindex 2\titself", "the Index has no other port 2"},
        {"2\tindex 3\ton land", "not on the water"},
    };
    for (const auto& c : refused)
        expectRefused(c.line, c.message);
}
