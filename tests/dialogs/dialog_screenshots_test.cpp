// Pictures of the dialogs in both languages, written when CRV_SHOT_DIR names
// a folder (for looking at them; nothing is compared).
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "dialogs/ui/frmWayPos.h"
#include "dialogs/ui/frmWpEing.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

TEST(DialogScreenshots, WaypointDialogsInBothLanguages)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    unitSettings.distUnit = QStringLiteral("sm");
    unitSettings.speedUnit = QStringLiteral("kn");
    unitSettings.fuelUnit = QStringLiteral("t");
    tripWaypoints.assign(5, TripWaypoint{});
    for (int i = 1; i < 5; ++i) {
        tripWaypoints[size_t(i)].name = QStringLiteral("Elbe %1").arg(i);
        tripWaypoints[size_t(i)].lon = -8.5f;
        tripWaypoints[size_t(i)].lat = 54.0125f;
        tripWaypoints[size_t(i)].speed = 12.5f;
        tripWaypoints[size_t(i)].cumDist = 10.0f * float(i);
    }
    for (int lang : {0, 3000}) {
        languageOffset = lang;
        QLocale::setDefault(lang ? QLocale(QLocale::English, QLocale::UnitedStates)
                                 : QLocale(QLocale::German, QLocale::Germany));
        const QString suffix = lang ? QStringLiteral("_en") : QStringLiteral("_de");
        auto shoot = [&](QWidget& w, const QString& name) {
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            w.grab().save(QDir(dir).filePath(name + suffix + QStringLiteral(".png")));
        };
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
        TripWaypoint radius = single;
        radius.name = resText(1484) + QChar(13) + QStringLiteral("Elbe 2") + resText(1485);
        radius.speed = 100;
        radius.kind = -999;
        {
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
        selection[1] = 3;
        selection[2] = 1;
        selection[3] = 4;
        selectionCount = 3;
        {
            frmWayPos d(resText(3200) + QStringLiteral("3") + resText(3201) + QChar(13) + resText(3202), false);
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            QTest::mouseClick(d.mfgTm->viewport(), Qt::LeftButton, {},
                              d.mfgTm->visualRect(d.model()->index(1, 1)).center());
            shoot(d, QStringLiteral("waypoint_choice"));
        }
    }
    QLocale::setDefault(QLocale::system());
    languageOffset = 0;
}
