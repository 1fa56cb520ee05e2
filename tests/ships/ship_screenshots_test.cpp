// Pictures of the ship type dialog and its diagrams in both languages,
// written when CRV_SHOT_DIR names a folder (for looking at them; nothing is
// compared).
#include "core/def_txt.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "ships/ship_file.h"
#include "ships/ui/frmShipS.h"
#include "testsupport.h"

#include <QDir>
#include <QLocale>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

// Opens the dialog four times, once for each language and form, and saves ten pictures: each
// language gives a green, a red and a diagram picture of the extended form, and a dialog and a
// diagram picture of the simple one.
TEST(ShipScreenshots, DialogAndDiagramsInBothLanguages)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    // Unset and empty count alike, and the skip comes before any program state is changed.
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("files"));
    // The program works on a throwaway folder, which is deleted when home goes out of scope.
    setProgramFolder(home.path());
    ShipRecord feeder;
    feeder.name = QStringLiteral("Feeder container ship 1700 TEU");
    feeder.sfc = 171;
    feeder.maxPower = 12640;
    feeder.maxSpeed = 20;
    feeder.cylOilFeed = 0.9f;
    feeder.minPower = 300;
    feeder.maxDisplacement = 30500;
    feeder.maxRpm = 127;
    feeder.wpDisplacement = 27000;
    feeder.wpRpm = 114;
    feeder.wpSpeed = 18;
    // The second ship differs from the first only in its name, maximum power and maximum speed.
    ShipRecord coaster = feeder;
    coaster.name = QStringLiteral("Coaster 3500 dwt");
    coaster.maxPower = 1800;
    coaster.maxSpeed = 12.5f;
    writeShipFile(QDir(home.path()).filePath(QStringLiteral("files/Ships.Fil")), {feeder, coaster});
    tripHeader.count = -1;
    timetableHeader.count = -1;
    for (int lang : {0, 3000}) {
        const QString suffix = crvtest::useShotLanguage(lang);
        for (bool extended : {true, false}) {
            std::vector<QString> entries(42);
            // Entry 3 carries the form, "1" for extended and "0" for simple; the file is rewritten
            // on each pass, before the dialog is built.
            entries[3] = extended ? QStringLiteral("1") : QStringLiteral("0");
            writeFileSafely(QDir(home.path()).filePath(QStringLiteral("files/DefTxt.fil")), serializeDefTxt(entries));
            // Set again on each pass, so no dialog starts from what the one before may have left
            // here.
            currentShip = feeder;
            ShipDialogMode mode = ShipDialogMode::None;
            frmShipS d(mode);
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            const QString name = extended ? QStringLiteral("ship_dialog_extended") : QStringLiteral("ship_dialog_simple");
            if (extended) {
                float disp = 27000, rpm = 114, res = -12, speed = 18;
                d.SetValues(disp, rpm, res, speed, 3, 420);
                d.grab().save(QDir(dir).filePath(name + QStringLiteral("_green") + suffix + QStringLiteral(".png")));
                // Between the two grabs only the slider is moved, to -15, after a resistance of
                // -12 was given for the green picture.
                d.sdrResist->setValue(-15);
                d.grab().save(QDir(dir).filePath(name + QStringLiteral("_red") + suffix + QStringLiteral(".png")));
                d.picG->image().save(QDir(dir).filePath(QStringLiteral("ship_diagram_extended") + suffix + QStringLiteral(".png")));
            } else {
                d.grab().save(QDir(dir).filePath(name + suffix + QStringLiteral(".png")));
                d.picGN->image().save(QDir(dir).filePath(QStringLiteral("ship_diagram_simple") + suffix + QStringLiteral(".png")));
            }
            d.reject();
        }
    }
    // These settings outlive the test: the folder is about to vanish with home, and later tests
    // could otherwise run in the last language drawn.
    setProgramFolder(QString());
    languageOffset = 0;
    QLocale::setDefault(QLocale::system());
}
