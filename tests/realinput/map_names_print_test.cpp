// The waypoints' names of the globe and of the flat map on a trip along the
// coast from the Dover Strait to Texel (five ports, each between waypoints
// at sea), the map window maximised and tiled under the trip manager: the
// map zoomed with the zoom tool's frames to the table's zooms, and from
// Ganze Karte through six clicks on "+". At each zoom the screen and the
// printed page name the waypoints beside their own circles, or leave a
// port out only where the circles crowd round it (map_names_fixture.h).
#include "map_names_fixture.h"

#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

const std::vector<TripPoint> coastTrip = {
    {"Sandettie", -1.80f, 51.16f},
    {"Dunkerque", -2.36f, 51.06f, DestinationPoint},
    {"Dyck", -2.05f, 51.12f},
    {"Zeebrugge", -3.18f, 51.34f, DestinationPoint},
    {"Wandelaar", -3.03f, 51.39f},
    {"Vlissingen", -3.58f, 51.44f, DestinationPoint},
    {"Westkapelle", -3.40f, 51.55f},
    {"Rotterdam", -4.05f, 51.95f, DestinationPoint},
    {"Maas Center", -3.92f, 52.01f},
    {"IJmuiden", -4.58f, 52.46f, DestinationPoint},
    {"Texel", -4.40f, 53.05f},
};

class MapNamesPrintTest : public MapNamesFixture {
protected:
    // The coast trip in the window arranged so, Westkapelle (in the trip's
    // middle) current, the map as Ganze Karte shows it, the trip centred.
    void startOnCoast(MapArrangement how, bool flat)
    {
        startOnTrip(coastTrip, QStringLiteral("Kanalküste"), 7);
        arrangeAndChoose(how, flat);
        chooseMenuItem(QStringLiteral("mnuKartVollb"));
        mapSettled();
        centreTheTrip();
    }
    static QString where(MapArrangement how, bool flat)
    {
        return QStringLiteral("%1 %2").arg(flat ? "flat" : "globe", how == MapArrangement::Maximised ? "maximised" : "tiled");
    }

    // Frames of the zoom tool to the table's zooms: the globe's radii 500,
    // 900, 1800 and 3600, the flat map's scales 3000 to 20000 (1415 % among
    // them on this desktop); the first two or the last two of them judged.
    void zoomFrames(MapArrangement how, bool flat, bool lastTwo)
    {
        startOnCoast(how, flat);
        const std::vector<int> zooms = flat ? std::vector<int>{3000, 6000, 11320, 20000} : std::vector<int>{500, 900, 1800, 3600};
        for (size_t k = 0; k < (lastTwo ? zooms.size() : 2); ++k) {
            const int zoom = zooms[k];
            zoomToolTo(zoom);
            // The zooms before the judged ones are gone through as a user
            // goes through them.
            if (lastTwo && k < 2)
                continue;
            SCOPED_TRACE("zoomed to " + std::to_string(zoomNow()));
            judgeNames(QStringLiteral("%1 zoom %2").arg(where(how, flat)).arg(zoom));
        }
    }

    // From Ganze Karte through six clicks on "+", the steps from `first` to
    // `last` judged.
    void plusSteps(MapArrangement how, bool flat, int first, int last)
    {
        startOnCoast(how, flat);
        for (int click = 0; click <= last; ++click) {
            if (click > 0)
                plusOnce();
            if (click < first)
                continue;
            SCOPED_TRACE("after " + std::to_string(click) + " clicks on +, zoom " + std::to_string(zoomNow()));
            judgeNames(QStringLiteral("%1 plus %2").arg(where(how, flat)).arg(click));
        }
    }
};

}  // namespace

TEST_F(MapNamesPrintTest, GlobeMaximisedFirstZoomFrames) { zoomFrames(MapArrangement::Maximised, false, false); }
TEST_F(MapNamesPrintTest, GlobeMaximisedLastZoomFrames) { zoomFrames(MapArrangement::Maximised, false, true); }
TEST_F(MapNamesPrintTest, GlobeMaximisedFirstPlusSteps) { plusSteps(MapArrangement::Maximised, false, 0, 3); }
TEST_F(MapNamesPrintTest, GlobeMaximisedLastPlusSteps) { plusSteps(MapArrangement::Maximised, false, 4, 6); }
TEST_F(MapNamesPrintTest, GlobeTiledUnderTheTripManagerFirstZoomFrames) { zoomFrames(MapArrangement::TiledUnder, false, false); }
TEST_F(MapNamesPrintTest, GlobeTiledUnderTheTripManagerLastZoomFrames) { zoomFrames(MapArrangement::TiledUnder, false, true); }
TEST_F(MapNamesPrintTest, GlobeTiledUnderTheTripManagerFirstPlusSteps) { plusSteps(MapArrangement::TiledUnder, false, 0, 3); }
TEST_F(MapNamesPrintTest, GlobeTiledUnderTheTripManagerLastPlusSteps) { plusSteps(MapArrangement::TiledUnder, false, 4, 6); }
TEST_F(MapNamesPrintTest, FlatMapMaximisedFirstZoomFrames) { zoomFrames(MapArrangement::Maximised, true, false); }
TEST_F(MapNamesPrintTest, FlatMapMaximisedLastZoomFrames) { zoomFrames(MapArrangement::Maximised, true, true); }
TEST_F(MapNamesPrintTest, FlatMapMaximisedFirstPlusSteps) { plusSteps(MapArrangement::Maximised, true, 0, 1); }
TEST_F(MapNamesPrintTest, FlatMapMaximisedMiddlePlusSteps) { plusSteps(MapArrangement::Maximised, true, 2, 3); }
TEST_F(MapNamesPrintTest, FlatMapMaximisedLastPlusSteps) { plusSteps(MapArrangement::Maximised, true, 4, 5); }
TEST_F(MapNamesPrintTest, FlatMapMaximisedSixthPlusStep) { plusSteps(MapArrangement::Maximised, true, 6, 6); }
TEST_F(MapNamesPrintTest, FlatMapTiledUnderTheTripManagerFirstZoomFrames) { zoomFrames(MapArrangement::TiledUnder, true, false); }
TEST_F(MapNamesPrintTest, FlatMapTiledUnderTheTripManagerLastZoomFrames) { zoomFrames(MapArrangement::TiledUnder, true, true); }
TEST_F(MapNamesPrintTest, FlatMapTiledUnderTheTripManagerFirstPlusSteps) { plusSteps(MapArrangement::TiledUnder, true, 0, 1); }
TEST_F(MapNamesPrintTest, FlatMapTiledUnderTheTripManagerMiddlePlusSteps) { plusSteps(MapArrangement::TiledUnder, true, 2, 3); }
TEST_F(MapNamesPrintTest, FlatMapTiledUnderTheTripManagerLastPlusSteps) { plusSteps(MapArrangement::TiledUnder, true, 4, 5); }
TEST_F(MapNamesPrintTest, FlatMapTiledUnderTheTripManagerSixthPlusStep) { plusSteps(MapArrangement::TiledUnder, true, 6, 6); }
