// Pictures of the delivered map zoomed in on harbours, with the port of the
// delivered database and the legs a voyage to it takes, for looking at
// whether the last leg ends on the water. Runs only when CRV_SHOT_DIR names
// a folder to write them to.
#include "delivered_start.h"
#include "testsupport.h"

#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "frame/ui/MDI1.h"
#include "map/ui/map_window.h"
#include "placedb/place_database_state.h"
#include "trip/trip_text_format.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

using namespace crv;

namespace {

// Looks up the ports in the place database on a first program start, then for each chosen harbour
// writes a small trip file, starts the program on it and saves the map at two scales. The ports
// are copied out before the first window is deleted, and ports[i] belongs to shots[i]. Longitudes
// are east positive in ShotLeg but west positive in trips and place records.
struct ShotLeg {
    const char* name;
    float lat, lon;  // east positive
};

// The name in file serves three times: for the trip file, for the pictures and as the value
// CRV_SHOT_ONLY is compared with.
struct HarbourShot {
    const char* file;
    const char* locode;  // the delivered port the voyage ends at
    std::vector<ShotLeg> before;  // the waypoints before the port
};

void writeShotTrip(const QString& path, const std::vector<ShotLeg>& legs, const PlaceRecord& port)
{
    DocumentHeader h;
    h.count = int16_t(legs.size() + 1);
    h.title = port.city;
    std::copy(defaultTripColumnWidths.begin(), defaultTripColumnWidths.end(), h.colWidths.begin());
    // Slot 0 stays unused and the port takes the last one: Kiel's two legs give a count of 3 and a
    // vector of 4, with the port in slot 3.
    std::vector<TripWaypoint> wps(legs.size() + 2);
    for (size_t i = 1; i < wps.size(); ++i) {
        TripWaypoint& w = wps[i];
        w.number = int16_t(i);
        if (i <= legs.size()) {
            w.name = QString::fromUtf8(legs[i - 1].name);
            // The sign turns to west positive, so 10.1793 east is stored as -10.1793; the port's
            // longitude below already has that sign.
            w.lon = -legs[i - 1].lon;
            w.lat = legs[i - 1].lat;
        } else {
            w.name = port.city;
            w.lon = port.lon;
            w.lat = port.lat;
            w.kind = DestinationPoint;
        }
    }
    wps[1].kind = DestinationPoint;
    QFile file(path);
    // A failed ASSERT leaves only this function, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(formatTripText(h, wps, CalcSettings{}, currentShip, MapView{}));
}

}  // namespace

TEST(HarbourScreenshots, TheLastLegToADeliveredPort)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    const QString only = qEnvironmentVariable("CRV_SHOT_ONLY");
    const std::vector<HarbourShot> shots = {
        {"kiel", "DEKEL", {{"Kiel Fjord", 54.3876f, 10.1793f}, {"Holtenau", 54.3660f, 10.1520f}}},
        {"gdansk", "PLGDN", {{"Gdansk roads", 54.42f, 18.70f}}},
        {"stpetersburg", "RULED", {{"Neva Bay", 59.95f, 30.10f}}},
        {"yokohama", "JPYOK", {{"Tokyo Bay", 35.40f, 139.75f}}},
        {"hamilton", "CAHAM", {{"Lake Ontario", 43.30f, -79.70f}}},
        {"cienfuegos", "CUCFG", {{"Caribbean", 22.0f, -80.45f}}},
        {"portklang", "MYPKG", {{"Malacca Strait", 2.85f, 101.2f}, {"Klang strait", 2.9f, 101.3f}}},
    };
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    setProgramFolder(home.path());
    MDI1* first = crvtest::startOnDeliveredFiles();
    ASSERT_NE(first, nullptr);
    std::vector<PlaceRecord> ports;
    // Places count from 1. A port that is not found still gets an empty record, which keeps the
    // two lists in step; the check on its city comes later, only for harbours that are drawn.
    for (const HarbourShot& s : shots) {
        PlaceRecord found;
        for (int32_t k = 1; k <= dbPlaceCount; ++k)
            if (dbPlaces[size_t(k)].description.startsWith(QStringLiteral("UN/LOCODE ") + QString::fromLatin1(s.locode)))
                found = dbPlaces[size_t(k)];
        ports.push_back(found);
    }
    delete first;
    for (size_t i = 0; i < shots.size(); ++i) {
        const HarbourShot& s = shots[i];
        if (!only.isEmpty() && only != QString::fromLatin1(s.file))
            continue;
        SCOPED_TRACE(s.file);
        ASSERT_FALSE(ports[i].city.isEmpty());
        std::printf("%s: %s at %.4f N %.4f E\n", s.file, ports[i].city.toUtf8().constData(), ports[i].lat,
                    -ports[i].lon);
        const QString path = home.filePath(QStringLiteral("%1.DAT").arg(QString::fromLatin1(s.file)));
        ASSERT_NO_FATAL_FAILURE(writeShotTrip(path, s.before, ports[i]));
        crvtest::script().clear();
        // The QPointer turns null if the window is destroyed elsewhere, so the delete at the end
        // of the pass cannot hit it twice.
        QPointer<MDI1> frame = crvtest::startOnDeliveredFiles(path);
        ASSERT_NE(frame, nullptr);
        frame->resize(1100, 800);
        QApplication::processEvents();
        auto* map = qobject_cast<crv::main*>(frame->childWindow(QStringLiteral("main")));
        ASSERT_NE(map, nullptr);
        for (int32_t scale : {30000, 200000}) {
            mapView.scale = scale;
            map->getZentrus(ports[i].lon, ports[i].lat);
            // Lets pending repaints run, so the picture shows the new scale and centre.
            QApplication::processEvents();
            const QString name = QStringLiteral("harbour_%1_%2.png").arg(QString::fromLatin1(s.file)).arg(scale);
            map->grab().save(QDir(dir).filePath(name));
        }
        delete frame.data();
    }
    // The temporary folder is removed when home goes out of scope, so the program must not keep
    // pointing at it.
    setProgramFolder({});
}
