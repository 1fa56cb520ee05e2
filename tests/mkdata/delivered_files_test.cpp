// The delivered ship types and settings files read back with the program's
// own readers: counts, sensible consumption figures, folder entries that
// name existing folders.
#include "data_folder.h"

#include "core/def_txt.h"
#include "core/program_folder.h"
#include "core/ship_helpers.h"
#include "routecalc/calc_window_layouts.h"
#include "ship_types.h"
#include "settings/program_setup.h"
#include "settings/settings_files.h"
#include "ships/ship_file.h"
#include "start_settings.h"
#include "testsupport.h"
#include "text_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crvtest;

namespace {

// Unlike readDataFile this records no failure: a file that cannot be opened gives empty bytes, and
// the caller has to judge the result.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Main-engine fuel per day at speed v.
double tonnesPerDay(const crv::ShipRecord& s, float v, bool detailed)
{
    // Knots are miles per hour, so 0.1 t per mile at 15 kn makes 0.1 * 15 * 24 = 36 t per day.
    return double(crv::consumptionPerMile(s, v, detailed)) * v * 24.0;
}

}  // namespace

// Finds each type by a part of its name, so the order in the file does not matter, and holds its
// daily fuel at the working point against a plausible range. The ranges are wide enough to serve
// both consumption models.
TEST(DeliveredShipTypes, ReadBackWithSensibleConsumption)
{
    const std::vector<crv::ShipRecord> ships = crv::readShipFile(dataFile("Ships.Fil"));
    ASSERT_EQ(ships.size(), 4u);
    // Fuel per day at the service speed (the working point), either model.
    struct Expect {
        const char* namePart;
        double minPerDay, maxPerDay;
    };
    const Expect expected[] = {
        {"Feeder", 30, 50}, {"Panamax", 25, 38}, {"River", 3, 9}, {"Coaster", 4, 10}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.namePart);
        const auto it = std::find_if(ships.begin(), ships.end(), [&](const crv::ShipRecord& s) {
            return s.name.contains(QLatin1String(e.namePart));
        });
        // Has to be fatal, since the next line dereferences the iterator.
        ASSERT_NE(it, ships.end());
        const crv::ShipRecord& s = *it;
        EXPECT_LT(s.wpSpeed, s.maxSpeed);
        for (bool detailed : {false, true}) {
            const double perDay = tonnesPerDay(s, s.wpSpeed, detailed);
            EXPECT_GE(perDay, e.minPerDay) << "detailed " << detailed;
            EXPECT_LE(perDay, e.maxPerDay) << "detailed " << detailed;
        }
        // Slower steaming saves fuel per mile; the inverse search finds the
        // service speed again (0.1 kn below the closest, by its rule).
        EXPECT_LT(crv::consumptionPerMile(s, s.wpSpeed * 0.8f, false), crv::consumptionPerMile(s, s.wpSpeed, false));
        EXPECT_NEAR(crv::speedForConsumption(s, crv::consumptionPerMile(s, s.wpSpeed, false)), s.wpSpeed, 0.25);
        EXPECT_TRUE(crv::isShipInDatabase(s, dataFile("Ships.Fil")));
    }
}

TEST(DeliveredShipTypes, TableRefusesBadLines)
{
    // Most cases change one field of this good line, so that only the named fault can cause the
    // refusal. The tabs in the search texts tie each replacement to a whole field: "\t15\t" hits
    // the maximum speed and not digits inside another number.
    const QString good = QStringLiteral("Test ship\t180\t5000\t15\t1\t100\t20000\t120\t0\t0\t18000\t100\t0\t13\n");
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"too few fields", QStringLiteral("Test ship\t180\t5000\t15\n")},
        {"not a number", QString(good).replace(QStringLiteral("\t5000\t"), QStringLiteral("\tfast\t"))},
        {"no maximum speed", QString(good).replace(QStringLiteral("\t15\t"), QStringLiteral("\t0\t"))},
        {"working point beyond the maximum", QString(good).replace(QStringLiteral("\t13\n"), QStringLiteral("\t16\n"))},
        {"slider out of range", QString(good).replace(QStringLiteral("\t120\t0\t"), QStringLiteral("\t120\t101\t"))},
        {"the same name twice", good + QStringLiteral("TEST SHIP") + good.mid(9)},
        {"no type at all", QStringLiteral("# only a comment\n")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("ships.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text.toUtf8());
        // Closing flushes the buffered text to disk before the loader opens the same path.
        f.close();
        EXPECT_THROW(mkdata::loadShipTable(path), std::runtime_error);
    }
    // The unchanged line must load; otherwise the refusals above could come from a fault in the
    // line they all share.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(good.toUtf8());
    f.close();
    EXPECT_EQ(mkdata::loadShipTable(path).size(), 1u);
}

// Runs the program's own preparation on an empty temporary folder, then reads the entries through
// getDefTxt. The stored bytes come from the delivered file instead, so the test sees both the
// macro as written and the folder it turns into.
TEST(DeliveredTextSettings, EntriesReadBackAndFoldersExist)
{
    // A program folder as the program prepares it on its first run.
    QTemporaryDir home;
    const QString program = home.path();
    const crv::ProgramSetupResult setup = crv::prepareProgramFolder(program, QStringLiteral(CRV_DATA_FILES_DIR));
    // Without a prepared folder none of the later checks would mean anything, so a problem here
    // ends the test.
    ASSERT_TRUE(setup.problem().isEmpty()) << setup.problem().toStdString();
    EXPECT_TRUE(setup.firstRun);
    crv::setProgramFolder(program);
    ASSERT_TRUE(QFileInfo::exists(crv::defTxtPath()));
    EXPECT_EQ(QFileInfo(crv::defTxtPath()).size(), 42 + 22 * 500);  // entries 0 to 41

    // Lists the values each switch may hold rather than one fixed value, so a changed default
    // still passes while an unknown one fails. The empty string is the only value allowed for
    // NameAfterGeoName.
    const struct {
        crv::DefTxtEntry entry;
        QStringList allowed;
    } switches[] = {
        {crv::DefTxtEntry::CalcLayout, {"0", "1"}},
        {crv::DefTxtEntry::CheckShipType, {"0", "1"}},
        {crv::DefTxtEntry::ExtendedShipModel, {"0", "1"}},
        {crv::DefTxtEntry::FuelPreCalculation, {"0", "1"}},
        {crv::DefTxtEntry::TimetableOrientation, {"1", "2"}},
        {crv::DefTxtEntry::FuelTableOrientation, {"1", "2"}},
        {crv::DefTxtEntry::TripManagerOrientation, {"1", "2"}},
        {crv::DefTxtEntry::MapOrientation, {"1", "2"}},
        {crv::DefTxtEntry::NameAfterGeoName, {""}},
    };
    for (const auto& s : switches)
        EXPECT_TRUE(s.allowed.contains(crv::getDefTxt(s.entry))) << int(s.entry);
    EXPECT_EQ(crv::getDefTxt(crv::DefTxtEntry::WaypointName), QStringLiteral("Neuer Wegpunkt"));
    EXPECT_EQ(crv::getDefTxt(crv::DefTxtEntry::NoonPositionName), QStringLiteral("Mittags-Position"));

    // The seven storage folders: stored with the program-folder macro, read
    // back as existing folders inside the program folder, all different.
    const QByteArray raw = readDataFile("DefTxt.fil");
    QStringList seen;
    for (int i = 20; i <= 26; ++i) {
        SCOPED_TRACE(i);
        // Entry 20 starts at byte 42 and each long entry takes 500 bytes, so entry 22 starts at 42
        // + 2 * 500 = 1042.
        const QByteArray stored = raw.mid(42 + 500 * (i - 20), 500);
        EXPECT_TRUE(stored.startsWith(crv::appPathMacro));
        const QString folder = crv::getDefTxt(int16_t(i));
        // The added slash demands a folder below the program folder; a neighbour whose name merely
        // begins the same way would not pass.
        EXPECT_TRUE(folder.startsWith(program + QLatin1Char('/'))) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        EXPECT_FALSE(seen.contains(folder));
        seen << folder;
    }
    // Entry 27 exists but is delivered empty, while 42 lies past the last entry; both must read as
    // an empty text.
    EXPECT_EQ(crv::getDefTxt(27), QString());
    EXPECT_EQ(crv::getDefTxt(42), QString());
    EXPECT_TRUE(crvtest::script().calls().empty());
    // The setting outlives this test but the temporary folder does not, so it is cleared before
    // home is removed.
    crv::setProgramFolder(QString());
}

// Each bad table must make the writer throw and leave no DefTxt.fil behind. The cases share the
// output folder, so a file left by one would also fail those after it.
TEST(DeliveredTextSettings, TableRefusesBadLines)
{
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"no number", "x\t1\n"},
        {"the same entry twice", "5\t1\n5\t2\n"},
        {"too long for a short entry", "5\tlandscape\n"},
        {"a folder outside the program folder", "20\t$$(AppPathTD)$$\\..\\Trips\n"},
        {"the program folder itself", "21\t$$(AppPathTD)$$\\\n"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(dir.filePath("deftxt.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        EXPECT_THROW(mkdata::writeTextSettingsFile(dir.path(), dir.filePath("out")), std::runtime_error);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/DefTxt.fil")));
    }
}

// Loads the settings from the program folder and compares them first with what the data tool means
// to deliver, then group by group with the program's defaults. The current ship is checked against
// the ship file instead of the defaults.
TEST(DeliveredSettings, ReadBackAsAFirstStartWithoutComplaint)
{
    const QString program = QStringLiteral(CRV_PROGRAM_DIR);
    crv::ConfigSettings config = crv::defaultConfigSettings();
    // The config starts out as the defaults that it is later compared with, so a map view the
    // loader never touched would pass unnoticed without this odd value.
    config.mapView.scale = 1;  // must be overwritten by the file
    crv::FuelOptions generator, boiler;
    const crv::SettingsLoadReport report = crv::loadSettingsFiles(program, config, generator, boiler);
    EXPECT_TRUE(report.configFound);
    EXPECT_TRUE(report.fuelFound);
    // Every item must have come from the file; a short read would leave defaults standing that
    // look right.
    EXPECT_EQ(report.configItemsRead, crv::configItemCount);
    EXPECT_TRUE(report.problems.isEmpty()) << report.problems.join("; ").toStdString();

    // The first-start values, with a delivered ship type as the current ship.
    const std::vector<crv::ShipRecord> ships = crv::readShipFile(dataFile("Ships.Fil"));
    EXPECT_EQ(config, mkdata::deliveredConfig(ships));
    const crv::ConfigSettings first = crv::defaultConfigSettings();
    EXPECT_EQ(config.tripHeader.title, QStringLiteral("First Trip"));
    EXPECT_EQ(config.calcSettings, first.calcSettings);
    EXPECT_EQ(config.mapView, first.mapView);
    EXPECT_EQ(config.unitSettings, first.unitSettings);
    EXPECT_TRUE(crv::isShipInDatabase(config.currentShip, dataFile("Ships.Fil")));
    crv::FuelOptions g, b;
    crv::defaultFuelOptions(g, b);
    EXPECT_EQ(generator, g);
    EXPECT_EQ(boiler, b);
    // No standard settings until the user saves some.
    EXPECT_FALSE(QFileInfo::exists(QDir(program).filePath(crv::standardFileName)));
}

TEST(DeliveredSettings, OnePrinterProfileThatThePrintStyleNames)
{
    const std::vector<crv::PrinterProfile> profiles = crv::readPrinterFile(dataFile("printers.fil"));
    // Fatal because profiles[0] is used below; an empty list would be read out of bounds.
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].name, QStringLiteral("Standard"));
    EXPECT_FALSE(profiles[0].style.fontName.isEmpty());
    EXPECT_GT(profiles[0].style.fontSize, 0);

    crv::ConfigSettings config;
    // The printer profile and the configuration are separate files that each hold a print style,
    // and the two copies must agree. An incomplete decode stops the test before they are compared.
    ASSERT_TRUE(crv::decodeConfig(readFile(QDir(QStringLiteral(CRV_PROGRAM_DIR)).filePath("config.fil")), config)
                    .complete());
    EXPECT_EQ(config.printMapStyle, profiles[0].style);
}

// The calculation window's two layouts: both blocks read back, the full
// window first, as the program delivers them.
TEST(DeliveredFiles, CalcWindowLayouts)
{
    const QByteArray raw = readDataFile("fBerSets.fil");
    // Exactly two blocks, with no bytes before, between or after them.
    EXPECT_EQ(raw.size(), 2 * crv::calcLayoutBlockRecords * crv::formLayoutEntryBytes);
    const auto layouts = crv::decodeCalcLayouts(raw);
    // Decoding may yield no value, so this must hold before layouts is dereferenced.
    ASSERT_TRUE(layouts.has_value());
    EXPECT_GT((*layouts)[0].windowWidth, (*layouts)[1].windowWidth);
    // Comparing the encoded bytes also catches differences in parts of the file that the width
    // check does not look at.
    EXPECT_EQ(raw, crv::encodeCalcLayouts(crv::deliveredCalcLayouts()));
}
