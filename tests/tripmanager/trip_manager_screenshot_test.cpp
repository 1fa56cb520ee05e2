// Pictures of both trip managers in German and English with ports, warning
// and dead points, auxiliary waypoints, a stock line in port, a hidden row
// and marks, saved when CRV_SHOT_DIR names a folder (else only drawn).
#include "trip_manager_fixture.h"

#include <QDir>

using namespace crv;
using crvtest::TripManagerTest;

namespace {

// Replaces the chosen role's global trip with nine fixed waypoints. Records count from 1, so
// rows[0] lands in w[1], slot 0 stays blank, and the array holds ten entries while the header's
// count is 9.
void voyage(TripGridRole role)
{
    auto& w = role == TripGridRole::MainTrip ? tripWaypoints : insertTripWaypoints;
    struct Row {
        const char* name;
        int16_t kind;
        float lon, lat, dist, speed, stock, port, bunker;
    };
    // Distances are running totals from Kiel, as they go straight into cumDist, and these eastern
    // longitudes carry a minus sign.
    const Row rows[] = {
        {"Kiel", DestinationPoint, -10.15f, 54.33f, 0, 0, 120.5f, 2, 30},
        {"Kieler Förde", FairwayWaypoint, -10.25f, 54.45f, 7.2f, 12, 0, 0, 0},
        {"Fehmarnbelt", SeaWaypoint, -11.2f, 54.6f, 41.8f, 14.5f, 0, 0, 0},
        {"Bunker low", WarningPoint, -11.9f, 55.9f, 120.4f, 14.5f, 18.25f, 0, 0},
        {"Kattegat", AuxiliaryWaypoint, -11.5f, 57.2f, 195, 14.5f, 0, 0, 0},
        {"Noon 12.03.", NoonPosition, -10.9f, 58.1f, 240.7f, 14.5f, 0, 0, 0},
        {"Skagerrak", SeaWaypoint, -10.6f, 58.9f, 280.1f, 13, 0, 0, 0},
        {"Out of fuel", DeadPoint, -10.7f, 59.4f, 300.6f, 13, 0, 0, 0},
        {"Oslo", DestinationPoint, -10.75f, 59.9f, 331.9f, 0, 4.75f, 1.5f, -3},
    };
    const int n = int(std::size(rows));
    DocumentHeader& h = role == TripGridRole::MainTrip ? tripHeader : insertTripHeader;
    h.count = int16_t(n);
    w.assign(size_t(n) + 1, TripWaypoint{});
    for (int i = 0; i < n; ++i) {
        TripWaypoint& p = w[size_t(i + 1)];
        const Row& r = rows[i];
        p.name = QString::fromUtf8(r.name);
        p.kind = r.kind;
        p.lon = r.lon;
        p.lat = r.lat;
        p.cumDist = r.dist;
        p.speed = r.speed;
        p.fuelStock = r.stock;
        p.portFuel = r.port;
        p.bunker = r.bunker;
        // Only rows with a speed get an engine rate; the two ports, with speed 0, get 0.
        p.meRate = r.speed > 0 ? 0.25f : 0;
        p.rateDist = 10;
        p.setTimeShift(QStringLiteral("-1"));
    }
}

// Runs four rounds, two languages by two roles, each with a newly filled trip and a newly opened
// window.
TEST_F(TripManagerTest, ScreenshotsOfBothTripManagersInBothLanguages)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    for (int offset : {0, 3000}) {
        for (TripGridRole role : {TripGridRole::MainTrip, TripGridRole::InsertFromTrip}) {
            windows.clear();
            languageOffset = offset;
            // One waypoint is enough here because voyage() replaces the records; the path stays
            // for the caption.
            makeTrip(role, 1, QStringLiteral("/trips/KIELOSLO.DAT"));
            voyage(role);
            if (role == TripGridRole::InsertFromTrip)
                insertTripHeader.distUnit = QStringLiteral("km");
            selectionCount = 1;
            // Makes the third waypoint, Fehmarnbelt, the current row once the window loads.
            selection[1] = 3;
            frmTrpM& tm = openFocused(role);
            // Marks and a hidden row after the load, as the user makes them.
            auto& w = role == TripGridRole::MainTrip ? tripWaypoints : insertTripWaypoints;
            // Opening a window clears both flags, so they would be lost if set earlier.
            // Fehmarnbelt and Bunker low become marked, Skagerrak hidden.
            w[3].selected = true;
            w[4].selected = true;
            w[7].hidden = true;
            // The flags were written directly into the records, so the grid is refreshed before
            // the picture is taken.
            tm.tabRefr(false, true);
            tm.setAutoCentring(true);
            QApplication::processEvents();
            const QImage shot = tm.grab().toImage();
            EXPECT_FALSE(shot.isNull());
            // Without a folder the drawing is still checked above. With one, names such as
            // trip_manager_main_de.png keep the four pictures apart.
            if (!dir.isEmpty()) {
                QDir().mkpath(dir);
                shot.save(QDir(dir).filePath(QStringLiteral("trip_manager_%1_%2.png")
                                                 .arg(role == TripGridRole::MainTrip ? "main" : "insert",
                                                      offset ? "en" : "de")));
            }
        }
    }
}

}  // namespace
