// The map window over the date line near Tonga, on the delivered data with
// the grid (which draws the date line) and every town shown: at each zoom no
// town's or port's name has the date line running through it, as the
// picture shows it (the line's colours inside the name's box). The names
// kept clear of the legs only; the line ran through Nuku'alofa's name. With
// CRV_SHOT_DIR set the pictures are kept to be looked at.
#include "map/ui/map_window.h"

#include "map/map_state.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "settings/settings_files.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace crv;

TEST(DateLineNames, TownsNamedBesideTheDateLineAreNotCrossedByIt)
{
    const QString data = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../files"));
    if (!QFileInfo::exists(QDir(data).filePath(QStringLiteral("sln"))))
        GTEST_SKIP() << "no map data in " << data.toStdString();
    resetModule1();
    takeSharedSettings(defaultConfigSettings());
    startingUp = 0;
    setProgramFolder(QDir(data).filePath(QStringLiteral("..")));
    loadPlaceList(QDir(data).filePath(QStringLiteral("sln")));
    portDatabaseMode = 0;
    loadPlaceDatabase();
    // The date line's two colours (its dots and their outline).
    const QColor lineColours[] = {QColor(255, 179, 236), QColor(252, 1, 189)};
    auto onTheLine = [&](QRgb p) {
        for (const QColor& c : lineColours)
            if (std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) + std::abs(qBlue(p) - c.blue()) < 30)
                return true;
        return false;
    };
    int named = 0;
    for (const int32_t scale : {2000, 2500, 3000, 3500, 4000, 5000, 6000, 8000}) {
        SCOPED_TRACE(scale);
        crv::main w;
        w.setDataFolder(data);
        w.resize(1200, 800);
        w.show();
        w.getPutHidenObj(false);
        w.mapState().layers.names.towns = TownFilter::All;
        w.mapState().layers.names.databasePlaces = true;
        w.mapState().layers.grid = true;
        mapView.scale = scale;
        mapView.offsetX = 0;
        mapView.offsetY = 0;
        mapView.centralMeridian = 0;
        w.load();
        // Nuku'alofa, west-positive.
        w.getZentrus(175.2f, -21.1f);
        QCoreApplication::processEvents();
        const QImage picture = w.picture().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
            picture.save(QDir(shots).filePath(QStringLiteral("date_line_%1.png").arg(scale)));
        bool lineSeen = false;
        for (int y = 0; y < picture.height() && !lineSeen; ++y)
            for (int x = 0; x < picture.width() && !lineSeen; ++x)
                lineSeen = onTheLine(picture.pixel(x, y));
        ASSERT_TRUE(lineSeen) << "the date line in view";
        for (const PlacedLabel& l : w.mapState().labels) {
            // Towns and ports of the list and the database.
            if (l.ownerKind != 1 && l.ownerKind != 2)
                continue;
            ++named;
            const QRect box = l.box.adjusted(1, 1, -1, -1) & picture.rect();
            int crossed = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    crossed += onTheLine(picture.pixel(x, y));
            EXPECT_EQ(crossed, 0) << "the date line through a name at " << l.box.x() << "," << l.box.y() << " "
                                  << l.box.width() << "x" << l.box.height();
        }
    }
    EXPECT_GT(named, 5) << "towns named";
    resetPlaceDatabase();
    resetPlaceList();
    setProgramFolder(QString());
}
