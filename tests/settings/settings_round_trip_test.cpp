// Seeded round trips of the settings files' readers: config.fil (and
// TD_stnd.fil, which has its layout), conFuel.fil and printers.fil (as the
// options dialog reads it). Every
// mutation of a written file is refused, or read into settings that the
// writer writes back as the same settings, and a second writing gives the
// same bytes.
#include "core/failure.h"
#include "core/record_codec.h"
#include "settings/config_file.h"
#include "settings/fuel_file.h"
#include "settings/printer_file.h"
#include "settings/printer_profiles.h"
#include "settings/settings_files.h"
#include "round_trip_mutation.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace crv;

namespace {

const QByteArray settingsTokens[] = {QByteArray("\xff\xff", 2), QByteArray("\x00\x00", 2), QByteArray("\xff\x7f", 2),
                                     QByteArray("\x00\x80", 2), "\xef\xbb\xbf", "\xc3\xa9", "\xd0\x96", "\xff",
                                     "\x80", "    ", "/home/u/x.DAT"};

crvtest::ByteMutation settingsMutation()
{
    crvtest::ByteMutation how;
    how.tokens = settingsTokens;
    how.maxEdits = 4;
    how.maxSlice = 120;
    // A length or count becomes one of the extreme values.
    how.formEdit = [](QByteArray& bytes, std::mt19937& r, qsizetype at) {
        if (bytes.size() >= at + 2)
            bytes.replace(at, 2, settingsTokens[r() % 4]);
    };
    return how;
}


}  // namespace

// A damaged settings file gives what it holds whole and the defaults for the
// rest (the program starts with them); whatever that is, the exit writes it
// back so that the next start reads the same settings.
TEST(SettingsRoundTrip, ConfigFile)
{
    ConfigSettings s = defaultConfigSettings();
    s.recentTrips[0] = QStringLiteral("/home/kapitän/Reisen/Nordland.DAT");
    s.recentTrips[1] = QString::fromUtf8("/home/u/Рейсы/Балтика.dat");
    s.recentTimetables[0] = QStringLiteral("/fpl/a.FPL");
    s.tripHeader.title = QStringLiteral("Hamburg – Lissabon");
    s.timetableDefaults.option = QStringLiteral("ca.");
    s.currentShip.name = QStringLiteral("MS Beispiel");
    s.toolbarIconSize = QStringLiteral("G");
    const std::vector<QByteArray> seeds = {encodeConfig(s), crvtest::readerFaultFile(QStringLiteral("config_recent_path_cut.fil"))};
    ASSERT_FALSE(seeds[1].isEmpty());

    crvtest::ReaderWriter<ConfigSettings> rw;
    rw.read = [](const QByteArray& bytes) {
        ConfigSettings read = defaultConfigSettings();
        decodeConfig(bytes, read);
        return std::optional(read);
    };
    rw.write = encodeConfig;
    crvtest::runRoundTrips(seeds, settingsMutation(), 8067, 1500, rw);
}

TEST(SettingsRoundTrip, FuelFile)
{
    FuelOptions generator, boiler;
    generator.mode = 1;
    generator.power = 450;
    boiler.enabled = -1;
    boiler.heatingValue = 42.7f;
    using Pair = std::pair<FuelOptions, FuelOptions>;
    crvtest::ReaderWriter<Pair> rw;
    rw.read = [](const QByteArray& bytes) {
        Pair p;
        defaultFuelOptions(p.first, p.second);
        decodeFuelFile(bytes, p.first, p.second);
        return std::optional(p);
    };
    rw.write = [](const Pair& p) { return encodeFuelFile(p.first, p.second); };
    crvtest::runRoundTrips({encodeFuelFile(generator, boiler)}, settingsMutation(), 132, 3000, rw);
}

TEST(SettingsRoundTrip, PrinterFile)
{
    std::vector<PrinterProfile> profiles(3);
    profiles[0].name = QStringLiteral("Büro-Drucker A4");
    profiles[0].style.fontName = QStringLiteral("Arial");
    profiles[1].name = QString::fromUtf8("Плоттер");
    profiles[1].style.profileId = 7;
    profiles[2].name = QString(30, QLatin1Char('L'));
    profiles[2].style.profileId = 32000;
    // Read as the options dialog reads it: identifiers out of range or used
    // twice renumbered, names without their blanks.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printers.fil"));
    crvtest::ReaderWriter<std::vector<PrinterProfile>> rw;
    rw.read = [&path](const QByteArray& bytes) -> std::optional<std::vector<PrinterProfile>> {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        PrinterProfileCopy copy;
        if (copy.load(path).state != PrinterProfileCopy::LoadState::Read) {
            EXPECT_TRUE(copy.profiles().empty());
            return std::nullopt;
        }
        return copy.profiles();
    };
    rw.write = serializePrinterFile;
    const crvtest::RoundTripCounts n =
        crvtest::runRoundTrips({serializePrinterFile(profiles)}, settingsMutation(), 30, 600, rw);
    EXPECT_GT(n.accepted, 30);
    EXPECT_GT(n.refused, 30);
}
