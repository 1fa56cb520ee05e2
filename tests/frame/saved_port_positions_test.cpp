// A trip saved while the port database put a port elsewhere opens as it was
// saved: the program started on the delivered data with the trip on its
// command line shows the ports at their saved positions, asks nothing and
// holds the trip unchanged, though the database now puts Yokohama on its
// bay and Drammen by its river.
#include "testsupport.h"

#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"
#include "placedb/place_database_state.h"
#include "trip/trip_text_format.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace crv;

namespace {

struct SavedPort {
    const char* name;
    const char* locode;
    float lon, lat;  // west positive, where the port database put the port before
};

// The two ports as the World Port Index puts them, off the water of the map.
constexpr SavedPort savedPorts[] = {{"Yokohama", "JPYOK", -139.5833f, 35.45f}, {"Drammen", "NODRM", -10.25f, 59.7333f}};

void writeSavedTrip(const QString& path, const ShipRecord& ship)
{
    DocumentHeader h;
    h.count = 2;
    h.title = QStringLiteral("Yokohama - Drammen");
    std::copy(defaultTripColumnWidths.begin(), defaultTripColumnWidths.end(), h.colWidths.begin());
    std::vector<TripWaypoint> wps(3);
    for (int i : {1, 2}) {
        const SavedPort& p = savedPorts[i - 1];
        wps[size_t(i)].number = int16_t(i);
        wps[size_t(i)].name = QString::fromLatin1(p.name);
        wps[size_t(i)].lon = p.lon;
        wps[size_t(i)].lat = p.lat;
        wps[size_t(i)].kind = DestinationPoint;
        wps[size_t(i)].rateDist = 1;
    }
    wps[2].cumDist = getDistance(wps[1].lon, wps[1].lat, wps[2].lon, wps[2].lat);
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
    StartupOptions options;
    options.installedFiles = QStringLiteral(CRV_DATA_FILES_DIR);
    // A first start sets up the program folder; the trip was saved with its ship.
    const StartupResult first = startProgram(options);
    ASSERT_NE(first.frame, nullptr);
    first.frame->endProgram = [] {};
    QApplication::processEvents();
    const ShipRecord ship = currentShip;
    delete first.frame;
    const QString path = home.filePath(QStringLiteral("YOKODRAM.DAT"));
    ASSERT_NO_FATAL_FAILURE(writeSavedTrip(path, ship));
    crvtest::script().clear();

    options.commandLine = path;
    const StartupResult r = startProgram(options);
    ASSERT_NE(r.frame, nullptr);
    QPointer<MDI1> frame = r.frame;
    frame->endProgram = [] {};
    QApplication::processEvents();

    ASSERT_EQ(tripHeader.count, 2);
    EXPECT_EQ(tripHeader.filePath, path);
    EXPECT_FALSE(tripHeader.modified);
    for (int i : {1, 2}) {
        const SavedPort& p = savedPorts[i - 1];
        SCOPED_TRACE(p.name);
        const TripWaypoint& w = tripWaypoints[size_t(i)];
        EXPECT_EQ(w.name.trimmed(), QString::fromLatin1(p.name));
        EXPECT_EQ(w.lon, p.lon);
        EXPECT_EQ(w.lat, p.lat);
        // The delivered database puts the port elsewhere now, at the water.
        bool found = false;
        for (int32_t k = 1; k <= dbPlaceCount; ++k) {
            const PlaceRecord& place = dbPlaces[size_t(k)];
            if (!place.description.startsWith(QStringLiteral("UN/LOCODE ") + QString::fromLatin1(p.locode)))
                continue;
            found = true;
            EXPECT_GT(getDistance(place.lon, place.lat, p.lon, p.lat), 0.5f) << place.city.toStdString();
        }
        EXPECT_TRUE(found);
    }
    for (const auto& c : crvtest::script().calls())
        ADD_FAILURE() << "asked: " << c.request.text.toStdString() << c.prompt.toStdString();
    delete frame.data();
    setProgramFolder({});
}
