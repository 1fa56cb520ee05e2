// The waypoints' names of the globe and of the flat map on two crowded
// coasts, from Ganze Karte through each of the first 16 clicks on "+"
// (the trip centred again where it leaves the window), the map window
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

// Four steps a case: a case stays within a minute on a busy machine.
constexpr int stepsPerCase = 4;

class CrowdedNamesPrintTest : public MapNamesFixture {
protected:
    // The Baltic voyage, Mariehamn current, from Ganze Karte.
    void baltic(MapArrangement how, bool flat, int part)
    {
        plusSteps(balticVoyage, QStringLiteral("Ostsee"), 7, false, true, how, flat, part * stepsPerCase,
                  part * stepsPerCase + stepsPerCase - 1);
    }
    // The Danish straits, Helsingør current, from Ganze Karte.
    void straits(MapArrangement how, bool flat, int part)
    {
        plusSteps(danishStraits, QStringLiteral("Belte"), 6, false, true, how, flat, part * stepsPerCase,
                  part * stepsPerCase + stepsPerCase - 1);
    }
};

}  // namespace

TEST_F(CrowdedNamesPrintTest, BalticFlatMapMaximisedSteps0To3) { baltic(MapArrangement::Maximised, true, 0); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapMaximisedSteps4To7) { baltic(MapArrangement::Maximised, true, 1); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapMaximisedSteps8To11) { baltic(MapArrangement::Maximised, true, 2); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapMaximisedSteps12To15) { baltic(MapArrangement::Maximised, true, 3); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapTiledSteps0To3) { baltic(MapArrangement::TiledBeside, true, 0); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapTiledSteps4To7) { baltic(MapArrangement::TiledBeside, true, 1); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapTiledSteps8To11) { baltic(MapArrangement::TiledBeside, true, 2); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapTiledSteps12To15) { baltic(MapArrangement::TiledBeside, true, 3); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapNarrowSteps0To3) { baltic(MapArrangement::Narrow, true, 0); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapNarrowSteps4To7) { baltic(MapArrangement::Narrow, true, 1); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapNarrowSteps8To11) { baltic(MapArrangement::Narrow, true, 2); }
TEST_F(CrowdedNamesPrintTest, BalticFlatMapNarrowSteps12To15) { baltic(MapArrangement::Narrow, true, 3); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeMaximisedSteps0To3) { baltic(MapArrangement::Maximised, false, 0); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeMaximisedSteps4To7) { baltic(MapArrangement::Maximised, false, 1); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeMaximisedSteps8To11) { baltic(MapArrangement::Maximised, false, 2); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeMaximisedSteps12To15) { baltic(MapArrangement::Maximised, false, 3); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeTiledSteps0To3) { baltic(MapArrangement::TiledBeside, false, 0); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeTiledSteps4To7) { baltic(MapArrangement::TiledBeside, false, 1); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeTiledSteps8To11) { baltic(MapArrangement::TiledBeside, false, 2); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeTiledSteps12To15) { baltic(MapArrangement::TiledBeside, false, 3); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeNarrowSteps0To3) { baltic(MapArrangement::Narrow, false, 0); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeNarrowSteps4To7) { baltic(MapArrangement::Narrow, false, 1); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeNarrowSteps8To11) { baltic(MapArrangement::Narrow, false, 2); }
TEST_F(CrowdedNamesPrintTest, BalticGlobeNarrowSteps12To15) { baltic(MapArrangement::Narrow, false, 3); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapMaximisedSteps0To3) { straits(MapArrangement::Maximised, true, 0); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapMaximisedSteps4To7) { straits(MapArrangement::Maximised, true, 1); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapMaximisedSteps8To11) { straits(MapArrangement::Maximised, true, 2); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapMaximisedSteps12To15) { straits(MapArrangement::Maximised, true, 3); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapTiledSteps0To3) { straits(MapArrangement::TiledBeside, true, 0); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapTiledSteps4To7) { straits(MapArrangement::TiledBeside, true, 1); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapTiledSteps8To11) { straits(MapArrangement::TiledBeside, true, 2); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapTiledSteps12To15) { straits(MapArrangement::TiledBeside, true, 3); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapNarrowSteps0To3) { straits(MapArrangement::Narrow, true, 0); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapNarrowSteps4To7) { straits(MapArrangement::Narrow, true, 1); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapNarrowSteps8To11) { straits(MapArrangement::Narrow, true, 2); }
TEST_F(CrowdedNamesPrintTest, StraitsFlatMapNarrowSteps12To15) { straits(MapArrangement::Narrow, true, 3); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeMaximisedSteps0To3) { straits(MapArrangement::Maximised, false, 0); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeMaximisedSteps4To7) { straits(MapArrangement::Maximised, false, 1); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeMaximisedSteps8To11) { straits(MapArrangement::Maximised, false, 2); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeMaximisedSteps12To15) { straits(MapArrangement::Maximised, false, 3); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeTiledSteps0To3) { straits(MapArrangement::TiledBeside, false, 0); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeTiledSteps4To7) { straits(MapArrangement::TiledBeside, false, 1); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeTiledSteps8To11) { straits(MapArrangement::TiledBeside, false, 2); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeTiledSteps12To15) { straits(MapArrangement::TiledBeside, false, 3); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeNarrowSteps0To3) { straits(MapArrangement::Narrow, false, 0); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeNarrowSteps4To7) { straits(MapArrangement::Narrow, false, 1); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeNarrowSteps8To11) { straits(MapArrangement::Narrow, false, 2); }
TEST_F(CrowdedNamesPrintTest, StraitsGlobeNarrowSteps12To15) { straits(MapArrangement::Narrow, false, 3); }
