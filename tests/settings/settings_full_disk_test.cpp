// Every settings file is replaced safely: on a full disk its writer reports
// the failure and the old file stays, so the next start keeps the settings.
#include "core/def_txt.h"
#include "core/failure.h"
#include "core/file_io.h"
#include "file_limit.h"
#include "settings/config_file.h"
#include "settings/fuel_file.h"
#include "settings/printer_file.h"
#include "settings/settings_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace crv;

// For each settings file an old version is written, the new one is attempted under a size limit
// and then once more without it. The limit plays the full disk.
TEST(SettingsFullDisk, EveryWriterKeepsTheOldFile)
{
    QTemporaryDir dir;
    ConfigSettings config = defaultConfigSettings();
    config.recentTrips[0] = QString::fromUtf8("/home/капитан/Рейсы/Балтика.dat");
    FuelOptions generator, boiler;
    defaultFuelOptions(generator, boiler);
    std::vector<PrinterProfile> printers(3);
    for (size_t i = 0; i < printers.size(); ++i) {
        printers[i].name = QStringLiteral("Profil %1").arg(i);
        // The identifiers must differ, or the printer writer would refuse the list before it ran
        // out of room.
        printers[i].style.profileId = int16_t(i + 1);
    }
    // Texts 20 to 41 hold 400 characters each, 8800 together, far beyond the limit below.
    std::vector<QString> defTxt(42);
    for (size_t i = 20; i < defTxt.size(); ++i)
        defTxt[i] = QString(400, u'x');
    const struct {
        const char* name;
        std::function<void(const QString&)> write;
    } writers[] = {
        {"config.fil", [&](const QString& p) { writeFileSafely(p, encodeConfig(config)); }},
        {"TD_stnd.fil", [&](const QString& p) { writeFileSafely(p, encodeConfig(config)); }},
        {"conFuel.fil", [&](const QString& p) { writeFileSafely(p, encodeFuelFile(generator, boiler)); }},
        {"printers.fil", [&](const QString& p) { writePrinterFile(p, printers); }},
        {"DefTxt.fil", [&](const QString& p) { writeDefTxtFile(p, defTxt); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const QString p = QDir(dir.path()).filePath(QString::fromLatin1(w.name));
        writeFileSafely(p, "old settings");
        // Stays 0 if the writer reports nothing, which then fails the comparison with DiskFull.
        int number = 0;
        {
            // The inner block ends the limit before the file is read back and written again. 64
            // bytes leave room for the 12 of the old text but not for the new files: three printer
            // profiles alone need at least 290.
            crvtest::FileSizeLimit limit(64);
            try {
                w.write(p);
            } catch (const Failure& f) {
                number = f.number();
            }
        }
        EXPECT_EQ(number, FailureNo::DiskFull);
        EXPECT_EQ(readWholeFile(p), QByteArray("old settings"));
        // With room the same write goes through.
        w.write(p);
        EXPECT_NE(readWholeFile(p), QByteArray("old settings"));
    }
}

TEST(SettingsFullDisk, CyrillicRecentPathsRoundTripThroughConfig)
{
    ConfigSettings s = defaultConfigSettings();
    s.recentTrips[0] = QString::fromUtf8("/home/капитан/Рейсы/Балтика.dat");
    s.recentTrips[1] = QString::fromUtf8("/data/Łeba Süd – Kai €.dat");
    s.recentTimetables[2] = QString::fromUtf8("/data/Köln.fpl");
    // The Ł is not in cp1252, so the title is stored as UTF-8. Its 16 characters become 22 bytes,
    // and with the 3 extra bytes counted in the size check below it takes 25.
    s.tripHeader.title = QString::fromUtf8("Łeba Süd – Kai €");
    // Starts from the defaults, so the texts compared below can match only if they were really
    // decoded.
    ConfigSettings back = defaultConfigSettings();
    ASSERT_TRUE(decodeConfig(encodeConfig(s), back).complete());
    EXPECT_EQ(back.recentTrips[0], s.recentTrips[0]);
    EXPECT_EQ(back.recentTrips[1], s.recentTrips[1]);
    EXPECT_EQ(back.recentTimetables[2], s.recentTimetables[2]);
    EXPECT_EQ(back.tripHeader.title, s.tripHeader.title);
    // A config of cp1252 texts only keeps its size (each recent path is a fixed field).
    EXPECT_EQ(encodeConfig(s).size(), encodeConfig(defaultConfigSettings()).size() +
                                          (s.tripHeader.title.toUtf8().size() + 3 -
                                           defaultConfigSettings().tripHeader.title.size()));
}
