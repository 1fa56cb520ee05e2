// The waypoints' names of the globe and of the flat map on two crowded
// coasts, from Ganze Karte through every click on "+" while the trip fits
// in the window (centred again where it leaves it), the map window
// maximised, tiled beside the trip manager or made narrow: a Baltic voyage Gdańsk → Stockholm → Mariehamn → Turku →
// Oulu → Luleå, with waypoints at sea off Öland, Landsort, Sandhamn and in
// the archipelago, and the Danish straits from Kiel through the Sound to
// Göteborg and back through the Great Belt, where Helsingør and Helsingborg
// face each other a few kilometres apart. At each step the screen and the
// printed page name each waypoint beside its own circle, nearer to it than
// to any other, or a little apart joined to it by a thin line that crosses
// no leg and no name; no leg runs through a name; a port is left out only
// where the circles crowd round it, and then no waypoint at sea is named
// (map_names_fixture.h).
#include "map_names_fixture.h"

#include <ostream>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// Longitudes west positive, as the trip file has them.
const std::vector<TripPoint> balticVoyage = {
    {"Gdańsk", -18.66f, 54.40f, DestinationPoint},
    {"Gulf of Gdańsk", -19.00f, 54.65f},
    {"Öland S", -16.40f, 56.15f},
    {"Landsort", -17.87f, 58.70f},
    {"Stockholm", -18.07f, 59.33f, DestinationPoint},
    {"Sandhamn", -18.92f, 59.28f},
    {"Mariehamn", -19.93f, 60.10f, DestinationPoint},
    {"Nagu", -21.90f, 60.15f},
    {"Turku", -22.25f, 60.44f, DestinationPoint},
    {"Utö", -21.37f, 59.78f},
    {"Märket", -19.13f, 60.30f},
    {"Kvarken", -20.70f, 63.55f},
    {"Oulu", -25.45f, 65.01f, DestinationPoint},
    {"Luleå", -22.15f, 65.58f, DestinationPoint},
};

const std::vector<TripPoint> danishStraits = {
    {"Kiel", -10.15f, 54.33f, DestinationPoint},
    {"Kiel Lt", -10.27f, 54.50f},
    {"Fehmarnbelt", -11.20f, 54.60f},
    {"Drogden", -12.72f, 55.53f},
    {"København", -12.60f, 55.69f, DestinationPoint},
    {"Helsingør", -12.61f, 56.03f, DestinationPoint},
    {"Helsingborg", -12.69f, 56.05f, DestinationPoint},
    {"Kullen", -12.45f, 56.30f},
    {"Göteborg", -11.95f, 57.70f, DestinationPoint},
    {"Skagen", -10.65f, 57.78f},
    {"Frederikshavn", -10.54f, 57.44f, DestinationPoint},
    {"Aarhus", -10.22f, 56.15f, DestinationPoint},
    {"Storebælt", -11.05f, 55.35f},
    {"Korsør", -11.13f, 55.33f, DestinationPoint},
};

// A case judges twelve steps (after clicking through those before them):
// it stays within two minutes on a busy machine. Its last case runs on to
// the closest zoom at which the trip still fits in the window.
constexpr int stepsPerCase = 12;

struct CrowdedCase {
    const char* trip;  // "Baltic" or "Straits"
    bool flat;
    MapArrangement how;
    int part;   // steps from part * stepsPerCase judged
    bool last;  // and on to the closest zoom
};

// How many clicks on "+" the trip takes from Ganze Karte until it no longer
// fits in the window (on the tests' screen): the cases each arrangement
// needs to judge every step.
struct CrowdedRun {
    const char* trip;
    bool flat;
    MapArrangement how;
    int clicks;
};
const CrowdedRun crowdedRuns[] = {
    {"Baltic", true, MapArrangement::Maximised, 35},    {"Baltic", true, MapArrangement::TiledBeside, 43},
    {"Baltic", true, MapArrangement::Narrow, 43},       {"Baltic", false, MapArrangement::Maximised, 31},
    {"Baltic", false, MapArrangement::TiledBeside, 30}, {"Baltic", false, MapArrangement::Narrow, 23},
    {"Straits", true, MapArrangement::Maximised, 50},   {"Straits", true, MapArrangement::TiledBeside, 53},
    {"Straits", true, MapArrangement::Narrow, 53},      {"Straits", false, MapArrangement::Maximised, 107},
    {"Straits", false, MapArrangement::TiledBeside, 106}, {"Straits", false, MapArrangement::Narrow, 40},
};

std::vector<CrowdedCase> crowdedCases()
{
    std::vector<CrowdedCase> out;
    for (const CrowdedRun& r : crowdedRuns) {
        const int parts = (r.clicks + stepsPerCase) / stepsPerCase;
        for (int part = 0; part < parts; ++part)
            out.push_back({r.trip, r.flat, r.how, part, part == parts - 1});
    }
    return out;
}

std::string crowdedCaseName(const testing::TestParamInfo<CrowdedCase>& info)
{
    const CrowdedCase& c = info.param;
    const char* how = c.how == MapArrangement::Maximised ? "Maximised" : c.how == MapArrangement::TiledBeside ? "Tiled" : "Narrow";
    const int first = c.part * stepsPerCase;
    return std::string(c.trip) + (c.flat ? "FlatMap" : "Globe") + how + "Steps" + std::to_string(first) +
           (c.last ? std::string("ToTheClosest") : "To" + std::to_string(first + stepsPerCase - 1));
}

// (A case's name says what it judges.)
void PrintTo(const CrowdedCase& c, std::ostream* os) { *os << c.trip << (c.flat ? " flat map" : " globe") << " part " << c.part; }

class CrowdedNamesPrintTest : public MapNamesFixture, public testing::WithParamInterface<CrowdedCase> {};

}  // namespace

// The Baltic voyage with Mariehamn current, the Danish straits with
// Helsingør current, from Ganze Karte.
TEST_P(CrowdedNamesPrintTest, EveryPlusStep)
{
    const CrowdedCase& c = GetParam();
    const bool baltic = std::string(c.trip) == "Baltic";
    const int first = c.part * stepsPerCase;
    // (The last case runs on until the trip no longer fits.)
    const int last = c.last ? 100000 : first + stepsPerCase - 1;
    plusSteps(baltic ? balticVoyage : danishStraits, baltic ? QStringLiteral("Ostsee") : QStringLiteral("Belte"),
              baltic ? 7 : 6, false, true, c.how, c.flat, first, last);
}

INSTANTIATE_TEST_SUITE_P(Crowded, CrowdedNamesPrintTest, testing::ValuesIn(crowdedCases()), crowdedCaseName);
