// A trip saved while the port database put a port elsewhere opens as it was
// saved: the program started on the delivered data with the trip on its
// command line shows the ports at their saved positions, asks nothing and
// holds the trip unchanged, though the database now puts Yokohama on its
// bay, Drammen by its river, Kiel at Holtenau on its fjord, Port Klang on
// the Klang strait and Wakkanai on its harbour, and gives Korsakov the
// standard time of its zone.
#include "delivered_start.h"
#include "testsupport.h"

#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/time_shift.h"
#include "frame/ui/MDI1.h"
#include "placedb/place_database_state.h"
#include "trip/trip_text_format.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <optional>
#include <gtest/gtest.h>
#include <vector>

using namespace crv;

namespace {

struct SavedPort {
    const char* name;
    const char* locode;
    float lon, lat;  // west positive, where the port database put the port before
    double shift;  // the time shift the database gave the port before
};

// The ports as the World Port Index puts them, off the water of the map or
// beside its basin, or 222 km from the harbour (Wakkanai); Korsakov with
// the hour of the zone its source named, where the database now gives +11.
constexpr SavedPort savedPorts[] = {{"Yokohama", "JPYOK", -139.5833f, 35.45f, 9},
                                    {"Drammen", "NODRM", -10.25f, 59.7333f, 1},
                                    {"Kiel", "DEKEL", -10.1333f, 54.3167f, 1},
                                    {"Port Klang", "MYPKG", -101.4f, 3.0f, 8},
                                    {"Wakkanai", "JPWKJ", -141.6833f, 43.4167f, 9},
                                    {"Korsakov", "RUKOR", -142.7667f, 46.6167f, 10}};
constexpr int savedCount = int(std::size(savedPorts));

void writeSavedTrip(const QString& path, const ShipRecord& ship)
{
    DocumentHeader h;
    h.count = savedCount;
    h.title = QStringLiteral("Yokohama - Port Klang");
    std::copy(defaultTripColumnWidths.begin(), defaultTripColumnWidths.end(), h.colWidths.begin());
    std::vector<TripWaypoint> wps(savedCount + 1);
    for (int i = 1; i <= savedCount; ++i) {
        const SavedPort& p = savedPorts[i - 1];
        wps[size_t(i)].number = int16_t(i);
        wps[size_t(i)].name = QString::fromLatin1(p.name);
        wps[size_t(i)].lon = p.lon;
        wps[size_t(i)].lat = p.lat;
        wps[size_t(i)].kind = DestinationPoint;
        wps[size_t(i)].timeShift = waypointTimeShiftText(p.shift);
        wps[size_t(i)].rateDist = 1;
    }
    for (size_t i = 2; i <= size_t(savedCount); ++i)
        wps[i].cumDist = wps[i - 1].cumDist + getDistance(wps[i - 1].lon, wps[i - 1].lat, wps[i].lon, wps[i].lat);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(formatTripText(h, wps, CalcSettings{}, ship, MapView{}));
}

}  // namespace

TEST(SavedPortPositions, ATripSavedWithFormerPortPositionsOpensAsSaved)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    setProgramFolder(home.path());
    // A first start sets up the program folder; the trip was saved with its ship.
    MDI1* first = crvtest::startOnDeliveredFiles();
    ASSERT_NE(first, nullptr);
    const ShipRecord ship = currentShip;
    delete first;
    const QString path = home.filePath(QStringLiteral("YOKODRAM.DAT"));
    ASSERT_NO_FATAL_FAILURE(writeSavedTrip(path, ship));
    crvtest::script().clear();

    QPointer<MDI1> frame = crvtest::startOnDeliveredFiles(path);
    ASSERT_NE(frame, nullptr);

    ASSERT_EQ(tripHeader.count, savedCount);
    EXPECT_EQ(tripHeader.filePath, path);
    EXPECT_FALSE(tripHeader.modified);
    for (int i = 1; i <= savedCount; ++i) {
        const SavedPort& p = savedPorts[i - 1];
        SCOPED_TRACE(p.name);
        const TripWaypoint& w = tripWaypoints[size_t(i)];
        EXPECT_EQ(w.name.trimmed(), QString::fromLatin1(p.name));
        EXPECT_EQ(w.lon, p.lon);
        EXPECT_EQ(w.lat, p.lat);
        EXPECT_EQ(readTimeShift(w.timeShift), std::optional<double>(p.shift)) << w.timeShift.toStdString();
        // The delivered database puts the port elsewhere now, at the water.
        bool found = false;
        for (int32_t k = 1; k <= dbPlaceCount; ++k) {
            const PlaceRecord& place = dbPlaces[size_t(k)];
            if (!place.description.startsWith(QStringLiteral("UN/LOCODE ") + QString::fromLatin1(p.locode)))
                continue;
            found = true;
            // Korsakov stays where it was; its time shift is the zone's now.
            if (QLatin1String(p.locode) == QLatin1String("RUKOR"))
                EXPECT_EQ(place.timeShift, 11.f);
            else
                EXPECT_GT(getDistance(place.lon, place.lat, p.lon, p.lat), 0.5f) << place.city.toStdString();
        }
        EXPECT_TRUE(found);
    }
    for (const auto& c : crvtest::script().calls())
        ADD_FAILURE() << "asked: " << c.request.text.toStdString() << c.prompt.toStdString();
    delete frame.data();
    setProgramFolder({});
}
