// The waypoints' names of the globe and of the flat map on a voyage from
// the head of the lakes to the sea: Duluth, Sault Ste Marie, Detroit,
// Cleveland, the Welland Canal (Port Colborne, Port Weller), Kingston,
// Montreal, Trois-Rivieres, Quebec and Halifax, the ports as the delivered
// place database has them, two waypoints at sea in the gulf. The trip
// manager, the timetable and its fuel window open, the map window
// maximised, tiled side by side with them or made narrow, the fast globe or
// the flat map chosen there: from the zoom the map opens with (where the
// ports' circles crowd into a few pixels), at every click on "+" while the
// trip stays in the window, the screen and the printed page name each
// waypoint beside its own circle or a little apart, joined to it by a thin
// line that the eye cannot take for a leg or for another circle's, and
// leave a port out only where the circles crowd round it
// (map_names_fixture.h).
#include "map_names_fixture.h"

#include "core/record_codec.h"
#include "placedb/place_records.h"

#include <QFile>
#include <deque>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// The delivered port of that name (its name as the database gives it, the
// bracketed other name aside) that lies in the lakes' and the gulf's
// stretch.
TripPoint deliveredPort(const PlaceDatabase& db, const char* name)
{
    const QString wanted = QString::fromUtf8(name);
    for (int i = 1; i <= db.count && i < int(db.elements.size()); ++i) {
        const PlaceRecord& p = db.elements[size_t(i)];
        if ((p.city == wanted || p.city.startsWith(wanted + QStringLiteral(" ("))) && p.lon > 60 && p.lon < 93 &&
            p.lat > 41 && p.lat < 50) {
            static std::deque<QByteArray> kept;
            kept.push_back(p.city.toUtf8());
            return {kept.back().constData(), p.lon, p.lat, DestinationPoint};
        }
    }
    ADD_FAILURE() << name << " is not in the delivered place database by the lakes";
    return {name, 0, 0, DestinationPoint};
}

std::vector<TripPoint> lakesVoyage()
{
    QFile f(QStringLiteral(CRV_DATA_FILES_DIR "/pl"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    RecordReader r(f.readAll(), QStringLiteral("pl"));
    const PlaceDatabase db = readPlaceDatabase(r);
    std::vector<TripPoint> trip;
    for (const char* port : {"Duluth", "Sault Ste Marie", "Detroit", "Cleveland", "Port Colborne", "Port Weller",
                             "Kingston", "Montreal", "Trois-Rivieres", "Quebec", "Halifax"}) {
        if (std::string(port) == "Halifax") {
            trip.push_back({"Pointe des Monts", 67.4f, 49.3f});
            trip.push_back({"Cabot Strait", 59.9f, 47.3f});
        }
        trip.push_back(deliveredPort(db, port));
    }
    return trip;
}

class LakesNamesPrintTest : public MapNamesFixture {
protected:
    // From the opening zoom, every click on "+" while the trip stays in the
    // window (up to six), the steps from `first` to `last` judged; Kingston,
    // in the voyage's middle, current.
    void fromTheOpeningZoom(MapArrangement how, bool flat, int first = 0, int last = 6)
    {
        const std::vector<TripPoint> trip = lakesVoyage();
        ASSERT_EQ(trip.size(), 13u);
        plusSteps(trip, QStringLiteral("Seen"), 7, true, false, how, flat, first, last);
    }
};

}  // namespace

TEST_F(LakesNamesPrintTest, GlobeMaximisedFirstPlusSteps) { fromTheOpeningZoom(MapArrangement::Maximised, false, 0, 3); }
TEST_F(LakesNamesPrintTest, GlobeMaximisedLastPlusSteps) { fromTheOpeningZoom(MapArrangement::Maximised, false, 4, 6); }
TEST_F(LakesNamesPrintTest, GlobeTiledBesideTheOtherWindowsFirstPlusSteps) { fromTheOpeningZoom(MapArrangement::TiledBeside, false, 0, 3); }
TEST_F(LakesNamesPrintTest, GlobeTiledBesideTheOtherWindowsLastPlusSteps) { fromTheOpeningZoom(MapArrangement::TiledBeside, false, 4, 6); }
TEST_F(LakesNamesPrintTest, GlobeNarrow) { fromTheOpeningZoom(MapArrangement::Narrow, false); }
// A few pixels wider: the names stand elsewhere and their lines at other
// slopes.
TEST_F(LakesNamesPrintTest, GlobeNarrowAFewPixelsWider)
{
    narrowTo_ = 327;
    fromTheOpeningZoom(MapArrangement::Narrow, false, 0, 2);
}
TEST_F(LakesNamesPrintTest, FlatMapMaximisedFirstPlusSteps) { fromTheOpeningZoom(MapArrangement::Maximised, true, 0, 1); }
TEST_F(LakesNamesPrintTest, FlatMapMaximisedMiddlePlusSteps) { fromTheOpeningZoom(MapArrangement::Maximised, true, 2, 3); }
TEST_F(LakesNamesPrintTest, FlatMapMaximisedLastPlusSteps) { fromTheOpeningZoom(MapArrangement::Maximised, true, 4, 5); }
TEST_F(LakesNamesPrintTest, FlatMapMaximisedSixthPlusStep) { fromTheOpeningZoom(MapArrangement::Maximised, true, 6, 6); }
// Tiled and narrow, where Quebec's circle and Pointe des Monts' crowd so
// that Quebec's name stands apart at the opening zoom.
TEST_F(LakesNamesPrintTest, FlatMapTiledFirstPlusSteps) { fromTheOpeningZoom(MapArrangement::TiledBeside, true, 0, 1); }
TEST_F(LakesNamesPrintTest, FlatMapTiledMiddlePlusSteps) { fromTheOpeningZoom(MapArrangement::TiledBeside, true, 2, 3); }
TEST_F(LakesNamesPrintTest, FlatMapTiledLastPlusSteps) { fromTheOpeningZoom(MapArrangement::TiledBeside, true, 4, 5); }
TEST_F(LakesNamesPrintTest, FlatMapTiledSixthPlusStep) { fromTheOpeningZoom(MapArrangement::TiledBeside, true, 6, 6); }
TEST_F(LakesNamesPrintTest, FlatMapNarrowFirstPlusSteps) { fromTheOpeningZoom(MapArrangement::Narrow, true, 0, 1); }
TEST_F(LakesNamesPrintTest, FlatMapNarrowMiddlePlusSteps) { fromTheOpeningZoom(MapArrangement::Narrow, true, 2, 3); }
TEST_F(LakesNamesPrintTest, FlatMapNarrowLastPlusSteps) { fromTheOpeningZoom(MapArrangement::Narrow, true, 4, 5); }
TEST_F(LakesNamesPrintTest, FlatMapNarrowSixthPlusStep) { fromTheOpeningZoom(MapArrangement::Narrow, true, 6, 6); }
