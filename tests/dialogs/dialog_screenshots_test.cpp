// Pictures of the dialogs in both languages, written when CRV_SHOT_DIR names
// a folder (for looking at them; nothing is compared).
#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/program_folder.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmGps.h"
#include "dialogs/ui/frmMwpE.h"
#include "dialogs/ui/frmWayPos.h"
#include "dialogs/ui/frmWpEing.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "dialog_test_folders.h"
#include "testsupport.h"
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Waits for the window to be exposed, so that the picture holds a drawn dialog. A failed
// ASSERT_TRUE returns from this helper alone: its picture is lost and the caller goes on with the
// next.
void shootDialog(QWidget& w, const QString& dir, const QString& name)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace

TEST(DialogScreenshots, WaypointDialogsInBothLanguages)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    unitSettings.distUnit = QStringLiteral("sm");
    unitSettings.speedUnit = QStringLiteral("kn");
    unitSettings.fuelUnit = QStringLiteral("t");
    // Waypoints count from 1: entry 0 stays blank and 1 to 4 are filled, with the distances 10,
    // 20, 30 and 40.
    tripWaypoints.assign(5, TripWaypoint{});
    for (int i = 1; i < 5; ++i) {
        tripWaypoints[size_t(i)].name = QStringLiteral("Elbe %1").arg(i);
        // East is negative and degrees are decimal: 8°30' E, 54°00.75' N.
        tripWaypoints[size_t(i)].lon = -8.5f;
        tripWaypoints[size_t(i)].lat = 54.0125f;
        tripWaypoints[size_t(i)].speed = 12.5f;
        tripWaypoints[size_t(i)].cumDist = 10.0f * float(i);
    }
    for (int lang : {0, 3000}) {
        const QString suffix = crvtest::useShotLanguage(lang);
        auto shoot = [&](QWidget& w, const QString& name) { shootDialog(w, dir, name + suffix); };
        // A copy, so that the changes for this dialog leave the table as it is for the second
        // pass.
        TripWaypoint single = tripWaypoints[2];
        single.number = 2;
        single.meRate = 0.025f;
        single.rateDist = 1;
        single.setTimeShift(QStringLiteral("-5.5"));
        mapInsertDialog = MapInsertDialog::OfferSkip;
        {
            frmWpEing d(single);
            shoot(d, QStringLiteral("waypoint"));
        }
        // Several points in one dialog: the name carries a message of more than one line, parted
        // by carriage returns, and position, speed and rate hold numbers no real point has.
        TripWaypoint several;
        several.name = resText(1490) + QChar(13) + QStringLiteral("     2, 3") + QChar(13) + QChar(13) + resText(1491);
        several.lon = several.lat = -999;
        several.speed = several.meRate = -10;
        several.setTimeShift(QStringLiteral("-"));
        several.kind = 100;
        {
            frmWpEing d(several);
            shoot(d, QStringLiteral("waypoint_several"));
        }
        // Starts from the single point, so position, number, rate and time shift carry over; name,
        // speed and kind are replaced.
        TripWaypoint radius = single;
        radius.name = resText(1484) + QChar(13) + QStringLiteral("Elbe 2") + resText(1485);
        radius.speed = 100;
        radius.kind = -999;
        {
            // Declared before the dialog, which gets its address, so it is destroyed after it.
            std::vector<GeoPoint> circle;
            frmWpEing d(radius, &circle);
            shoot(d, QStringLiteral("waypoint_radius"));
        }
        TripWaypoint rotation;
        rotation.name = resText(3140);
        rotation.lon = 1;
        rotation.kind = -31087;
        {
            frmWpEing d(rotation);
            shoot(d, QStringLiteral("waypoint_rotation"));
        }
        // The selection counts from 1 too and keeps an order of its own: 3, 1, 4. Its count
        // matches the 3 in the message below.
        selection[1] = 3;
        selection[2] = 1;
        selection[3] = 4;
        selectionCount = 3;
        {
            frmWayPos d(resText(3200) + QStringLiteral("3") + resText(3201) + QChar(13) + resText(3202), false);
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            // The click needs a laid-out table, hence the show and the wait first: visualRect
            // gives the cell's place in the viewport, and the viewport is what takes the mouse.
            // Index (1, 1) counts from 0, so this is the second row.
            QTest::mouseClick(d.mfgTm->viewport(), Qt::LeftButton, {},
                              d.mfgTm->visualRect(d.model()->index(1, 1)).center());
            shoot(d, QStringLiteral("waypoint_choice"));
        }
    }
    // Locale and language offset are process-wide and would carry over into later tests.
    QLocale::setDefault(QLocale::system());
    languageOffset = 0;
}

TEST(DialogScreenshots, TripDialogsInBothLanguages)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    QTemporaryDir tmp;
    crvtest::makeDialogProgramFolder(tmp.path());
    tripHeader = DocumentHeader{};
    // Five points in eight entries: 1 to 5 are filled below, 0, 6 and 7 stay blank.
    tripHeader.count = 5;
    tripHeader.title = QStringLiteral("Kiel - Oslo");
    tripHeader.description = QStringLiteral("Kiel-Skagen-Oslo");
    // The dialogs get these paths as text; no files are made for them.
    tripHeader.filePath = QDir(tmp.path()).filePath(QStringLiteral("Trips/Kiel-Oslo.dat"));
    tripHeader.linkedPath = QDir(tmp.path()).filePath(QStringLiteral("Timetables/Kiel-Oslo.fpl"));
    tripWaypoints.assign(8, TripWaypoint{});
    // Entry 0 is a filler, so the three tables share the waypoints' index.
    const char* names[] = {"", "Kiel", "Kieler Förde", "Fehmarnbelt", "Skagen", "Oslo"};
    const float lons[] = {0, -10.15f, -10.25f, -11.1f, -10.6f, -10.7f};
    const float lats[] = {0, 54.33f, 54.45f, 54.55f, 57.75f, 59.9f};
    for (int i = 1; i <= 5; ++i) {
        tripWaypoints[size_t(i)].name = QString::fromUtf8(names[i]);
        tripWaypoints[size_t(i)].lon = lons[i];
        tripWaypoints[size_t(i)].lat = lats[i];
        // The condition takes in both comparisons: points 1 and 5, the ends, are destinations, and
        // 2 to 4 are sea waypoints.
        tripWaypoints[size_t(i)].kind = i == 1 || i == 5 ? DestinationPoint : SeaWaypoint;
    }
    const QString gpsPath = QDir(tmp.path()).filePath(QStringLiteral("track.nmea"));
    {
        // The block closes the file, which writes out its bytes before the dialog reads them.
        QFile f(gpsPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the first RMC sentence gives a fix: the second has status V, and the third ends in
        // 00 where the exclusive or of its bytes is 6C.
        f.write("# logged at sea\r\n"
                "$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76\r\n"
                "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
                "$GPRMC,123520,V,,,,,,,230394,,*2C\r\n"
                "$GPRMC,123521,A,4807.040,N,01131.010,E,022.5,084.6,230394,003.1,W*00\r\n");
    }
    for (int lang : {0, 3000}) {
        const QString suffix = crvtest::useShotLanguage(lang);
        auto shoot = [&](QWidget& w, const QString& name) { shootDialog(w, dir, name + suffix); };
        propertiesHeader = tripHeader;
        {
            FrmEig d;
            shoot(d, QStringLiteral("properties_trip"));
        }
        propertiesHeader = tripHeader;
        propertiesHeader.filePath = QStringLiteral("/F8/?P");
        propertiesHeader.linkedPath = QStringLiteral("EA");
        propertiesHeader.title = QStringLiteral("Kiel");
        propertiesHeader.count = 3;
        {
            FrmEig d;
            shoot(d, QStringLiteral("properties_port_approach"));
        }
        // Count 3 and linked path EA stay from the picture before; path and title alone change.
        propertiesHeader.filePath = QStringLiteral("/F8/?W");
        propertiesHeader.title.clear();
        {
            FrmEig d;
            shoot(d, QStringLiteral("properties_passage"));
        }
        propertiesHeader = tripHeader;
        propertiesHeader.filePath = QStringLiteral("/F4/?") + resText(1375);
        {
            FrmEig d;
            shoot(d, QStringLiteral("properties_stretch"));
        }
        selection[1] = 2;
        selectionCount = 1;
        {
            frmMwpE d;
            shoot(d, QStringLiteral("points_between"));
        }
        crvtest::script().clear();
        // Queued before the call: chooseAndRead takes this path as the answer to its file dialog.
        crvtest::script().push(gpsPath);
        {
            frmGps d;
            ASSERT_TRUE(d.chooseAndRead());
            shoot(d, QStringLiteral("gps_import"));
        }
    }
    QLocale::setDefault(QLocale::system());
    languageOffset = 0;
}
