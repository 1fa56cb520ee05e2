// Pictures of the map with its geographic names, towns, ports and airports,
// for looking at: the world, the North Sea and the Channel, and the
// Caribbean, in German and English, and the printed pages of the North Sea
// and of the globe over Europe (as PNG through pdftoppm). Runs only when
// CRV_SHOT_DIR names a
// folder to write them to; the data folder is CRV_MAP_DATA or the build
// tree's files folder (with its place list and airport database).
#include "map/ui/map_window.h"

#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/map_projection.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "settings/settings_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

#include "map_page_printer.h"

using namespace crv;

TEST(MapNamesScreenshots, NamesTownsPortsAndAirports)
{
    const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "set CRV_SHOT_DIR to write the pictures";
    QString data = qEnvironmentVariable("CRV_MAP_DATA");
    if (data.isEmpty())
        data = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../files"));
    if (!QFileInfo::exists(QDir(data).filePath(QStringLiteral("sln"))))
        GTEST_SKIP() << "no map data in " << data.toStdString();
    QDir().mkpath(shots);
    resetModule1();
    takeSharedSettings(defaultConfigSettings());
    startingUp = 0;
    setProgramFolder(QDir(data).filePath(QStringLiteral("..")));
    loadPlaceList(QDir(data).filePath(QStringLiteral("sln")));
    portDatabaseMode = 0;
    loadPlaceDatabase();

    struct Shot {
        const char* name;
        int32_t scale;
        float lon, lat;
        TownFilter towns;
    };
    const Shot list[] = {
        {"names_world", 700, 0, 0, TownFilter::ImportantPorts},
        {"names_north_sea", 9000, -3.f, 54.5f, TownFilter::All},
        {"names_channel", 25000, 1.0f, 50.5f, TownFilter::All},
        {"names_caribbean", 6000, 70.f, 17.f, TownFilter::All},
    };
    for (int lang : {0, 3000}) {
        languageOffset = lang;
        for (const Shot& s : list) {
            crv::main w;
            w.setDataFolder(data);
            w.resize(1400, 800);
            w.show();
            w.getPutHidenObj(false);
            NameLayers& n = w.mapState().layers.names;
            n.categories.fill(true);
            n.towns = s.towns;
            n.databasePlaces = true;
            mapView.scale = s.scale;
            mapView.offsetX = 0;
            mapView.offsetY = 0;
            mapView.centralMeridian = 0;
            w.load();
            w.getZentrus(s.lon, s.lat);
            QCoreApplication::processEvents();
            ASSERT_FALSE(w.picture().isNull());
            // Labels placed never meet.
            const auto& labels = w.mapState().labels;
            for (size_t a = 0; a < labels.size(); ++a)
                for (size_t b = a + 1; b < labels.size(); ++b)
                    ASSERT_FALSE(labels[a].box.intersects(labels[b].box))
                        << s.name << " " << labels[a].ownerKind << "/" << labels[a].ownerIndex << " "
                        << labels[b].ownerKind << "/" << labels[b].ownerIndex << " " << labels[a].box.x() << ","
                        << labels[a].box.y() << " " << labels[a].box.width() << "x" << labels[a].box.height() << " "
                        << labels[b].box.x() << "," << labels[b].box.y() << " " << labels[b].box.width() << "x"
                        << labels[b].box.height();
            const QString file = QString::fromLatin1(s.name) + (lang ? QStringLiteral("_en") : QStringLiteral("_de"));
            EXPECT_TRUE(w.grab().save(QDir(shots).filePath(file + QStringLiteral(".png"))));
        }
    }
    languageOffset = 0;

    // The pages: the North Sea flat and Europe on the globe, with the towns.
    printerReady = -1;
    for (bool globe : {false, true}) {
        crv::main w;
        w.setDataFolder(data);
        w.resize(1000, 700);
        w.show();
        w.getPutHidenObj(false);
        w.mapState().layers.names.categories.fill(true);
        w.mapState().layers.names.towns = TownFilter::All;
        w.mapState().layers.grid = true;
        if (globe) {
            flatMapView = 0;
            mapView.globeRadius = 1500;
            centreGlobeView(mapView, -10, 52, 1000, 700);
            w.load();
        } else {
            mapView.scale = 9000;
            w.load();
            w.getZentrus(-3.f, 54.5f);
        }
        const QString pdf = QDir(shots).filePath(globe ? QStringLiteral("names_page_globe.pdf")
                                                       : QStringLiteral("names_page_flat.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        crvtest::setUpA4Pdf(printer, pdf);
        w.printMap(printer);
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"),
                                                       QStringLiteral("-singlefile"), pdf, pdf.chopped(4)});
    }
    flatMapView = -1;
    printerReady = 0;
    resetPlaceDatabase();
    resetPlaceList();
    setProgramFolder(QString());
}
