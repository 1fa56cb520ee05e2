// Pictures of the map window on the program's map data, for looking at: the
// whole world (plain and topographic), the North Atlantic topographic at
// scale 4000, the English Channel, the Strait of
// Gibraltar, the Panama Canal and a view across the 180th meridian reached
// by held-key scrolling. Runs only when CRV_SHOT_DIR names a folder to write
// them to; the data folder is CRV_MAP_DATA or the build tree's files folder.
#include "map/ui/map_window.h"

#include "core/settings_state.h"
#include "settings/settings_files.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include "shot_folders.h"

using namespace crv;

TEST(MapScreenshots, WorldStraitsAndTheDateMeridian)
{
    const crvtest::ShotFolders folders = crvtest::shotFolders(QStringLiteral("wclR"));
    if (!folders.skipReason.isEmpty())
        GTEST_SKIP() << folders.skipReason.toStdString();
    const QString& shots = folders.shots;
    const QString& data = folders.data;
    takeSharedSettings(defaultConfigSettings());
    startingUp = 0;

    struct Shot { const char* name; int32_t scale; float lon, lat; bool relief; const char* keys; };
    const Shot list[] = {
        {"world", 0, 0, 0, false, ""},
        {"world_topographic", 0, 0, 0, true, ""},
        {"north_atlantic_topographic", 4000, 35.f, 45.f, true, ""},
        {"english_channel", 30000, -1.0f, 50.6f, false, ""},
        {"gibraltar", 40000, 5.5f, 36.0f, false, ""},
        {"panama", 30000, 79.7f, 9.0f, false, ""},
        {"across_180", 2400, 160.f, -15.f, true, "llll"},
    };
    for (const Shot& s : list) {
        crv::main w;
        w.setDataFolder(data);
        w.resize(1400, 800);
        w.show();
        w.mapState().layers.relief = s.relief;
        mapView.scale = s.scale > 0 ? s.scale : 700;
        mapView.offsetX = 0;
        mapView.offsetY = 0;
        mapView.centralMeridian = 0;
        w.load();
        if (s.scale > 0)
            w.getZentrus(s.lon, s.lat);
        for (const char* k = s.keys; *k; ++k) {
            w.frmKeyDo(false, 37, 1);  // Shift: the large step
            w.repeatMapKey();
            w.frmKeyDo(true, 37, 0);
        }
        QCoreApplication::processEvents();
        ASSERT_FALSE(w.picture().isNull());
        EXPECT_TRUE(w.grab().save(QDir(shots).filePath(QString::fromLatin1(s.name) + QStringLiteral(".png"))));
    }
}
