// Pictures of the globe on the program's map data, for looking at: the fast
// globe from several sides (Europe, across the 180th meridian with a trip,
// over the north and the south pole), the slow globe over the Atlantic and
// at radius 16380 over the English Channel, both over the Great Lakes and
// their islands at radius 3000, the hatch, and both printed
// pages (as PNG through pdftoppm). Runs only when CRV_SHOT_DIR names a
// folder; the data folder is CRV_MAP_DATA or the build tree's files folder.
#include "map/ui/map_window.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "map/map_projection.h"
#include "settings/settings_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

#include "map_page_printer.h"
#include "shot_folders.h"

using namespace crv;

TEST(GlobeScreenshots, SidesPolesChannelHatchAndPages)
{
    const crvtest::ShotFolders folders = crvtest::shotFolders(QStringLiteral("wclsph3"));
    if (!folders.skipReason.isEmpty())
        GTEST_SKIP() << folders.skipReason.toStdString();
    const QString& shots = folders.shots;
    const QString& data = folders.data;
    takeSharedSettings(defaultConfigSettings());
    startingUp = 0;

    // A trip from Yokohama across the Pacific to San Francisco and on to Panama.
    const struct { float lon, lat; const char* name; } ports[] = {
        {-139.6f, 35.4f, "Yokohama"}, {-166.f, 45.f, "Nordpazifik"}, {170.f, 40.f, "Ost"}, {122.4f, 37.8f, "San Francisco"},
        {79.5f, 8.9f, "Panama"}};
    tripWaypoints.assign(6, TripWaypoint{});
    for (int i = 1; i <= 5; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.lon = ports[i - 1].lon;
        w.lat = ports[i - 1].lat;
        w.name = QString::fromLatin1(ports[i - 1].name);
        w.kind = (i == 2 || i == 3) ? AuxiliaryWaypoint : DestinationPoint;
    }
    tripHeader.count = 5;
    tripHeader.title = QStringLiteral("Pazifik");
    tripHeader.description = QStringLiteral("Yokohama - Panama");

    struct Shot {
        const char* name;
        bool slow;
        float lon, lat;
        int32_t radius;
        bool hatch;
    };
    const Shot list[] = {
        {"globe_europe", false, -10, 50, 380, false},
        {"globe_pacific_trip", false, 175, 25, 380, false},
        {"globe_north_pole", false, -20, 89, 380, false},
        {"globe_south_pole", false, 30, -85, 380, false},
        {"globe_slow_atlantic", true, 40, 20, 380, false},
        {"globe_slow_channel_16380", true, 1.0f, 50.6f, 16380, false},
        {"globe_slow_great_lakes_3000", true, 84.f, 45.5f, 3000, false},
        {"globe_great_lakes_3000", false, 84.f, 45.5f, 3000, false},
        {"globe_hatch", false, -60, 10, 380, true},
    };
    for (const Shot& s : list) {
        crv::main w;
        w.setDataFolder(data);
        w.resize(1000, 800);
        w.show();
        MapLayers& l = w.mapState().layers;
        l.slowGlobe = s.slow;
        l.grid = true;
        l.tripLegs = true;
        l.waypointCircles = true;
        l.waypointCirclesEnabled = true;
        mapView.showWpNames = -1;
        flatMapView = 0;
        mapView.globeRadius = s.radius;
        centreGlobeView(mapView, s.lon, s.lat, 1000, 800);
        w.load();
        w.taskCom(MapTaskRebuildLegs);
        if (s.hatch)
            w.frmKeyDo(false, 78, 0);  // N
        w.detail(0);
        QCoreApplication::processEvents();
        ASSERT_FALSE(w.picture().isNull());
        EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QString::fromLatin1(s.name) + QStringLiteral(".png"))));
        if (QLatin1String(s.name) == QLatin1String("globe_pacific_trip")) {
            for (bool globe : {true, false}) {
                if (!globe) {
                    flatMapView = -1;
                    mapView.scale = 500;
                    mapView.offsetX = 0;
                    mapView.offsetY = 0;
                    mapView.centralMeridian = 0;
                    w.loadMapData();
                }
                const QString pdf = QDir(shots).filePath(globe ? QStringLiteral("page_globe.pdf") : QStringLiteral("page_flat.pdf"));
                QPrinter printer(QPrinter::HighResolution);
                crvtest::setUpA4Pdf(printer, pdf);
                w.printMap(printer);
                QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                               QStringLiteral("-singlefile"), pdf, pdf.chopped(4)});
            }
            flatMapView = 0;
        }
    }
    tripHeader = DocumentHeader{};
    tripHeader.count = -1;
    tripWaypoints.clear();
}
