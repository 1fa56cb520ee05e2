/*
 * Supplies the start values of the settings, reads the settings files over them and moves settings
 * between a record and the shared module's variables. The loaders change only what they can read,
 * so the caller fills the records with the defaults first. Loading fills the caller's records, and
 * takeSharedSettings then carries the shared part into the module; putSharedSettings gathers it
 * again into a record. Read failures end up as lines in the report or as a count of 0, not as
 * exceptions.
 */
#include "settings/settings_files.h"

#include "core/failure.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "settings/fuel_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace crv {

namespace {

// Packs red into the lowest byte, the reverse of Qt's QRgb: rgb(170, 211, 240) gives 0xF0D3AA.
// Each part must be 0 to 255, since nothing is masked and a larger one would spill into its
// neighbour.
uint32_t rgb(int r, int g, int b) { return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16); }

// Screen and print map both start from this one style, as separate copies that can then be changed
// independently.
MapStyle defaultStyle()
{
    MapStyle s;
    s.backColor = rgb(170, 211, 240);
    s.landColor = rgb(236, 228, 200);
    s.coastColor = rgb(90, 110, 130);
    s.riverColor = rgb(60, 120, 220);
    s.seaColor = rgb(150, 200, 235);
    s.townColor = rgb(160, 30, 30);
    s.fontColor = rgb(30, 30, 30);
    s.gridColor = rgb(120, 140, 170);
    s.routeColor1 = rgb(220, 0, 0);
    s.routeColor2 = rgb(0, 140, 0);
    s.fontName = QStringLiteral("Arial");
    s.fontSize = 8;
    s.lineWidth = 2;
    s.circleSize = 4;
    s.stretchFactor = 1;
    // The options dialog shows this times ten on its slider, so 1 stands at 10.
    s.labelSpacing = 1;
    return s;
}

QString filePath(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

}  // namespace

ConfigSettings defaultConfigSettings()
{
    ConfigSettings s;
    s.languageOffset = 0;
    // Switches of this kind hold -1 for on and 0 for off, the values the options dialog stores as
    // well.
    s.portDatabaseMode = -1;
    s.mapView.scale = 1000;
    s.mapView.offsetX = -500;
    s.mapView.offsetY = -100;
    s.mapView.scrollStepAlt = 50;
    s.mapView.scrollStep = 10;
    s.mapView.showWpNames = -1;
    s.mapView.globeRadius = 250;
    s.mapView.globeCenterX = 400;
    s.mapView.globeCenterY = 300;
    // The identity matrix, so the globe starts unrotated.
    s.mapView.globeMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    s.screenMapStyle = defaultStyle();
    s.printMapStyle = defaultStyle();
    s.calcSettings.preferFromTrip = -1;
    s.calcSettings.specCons = 0.03f;
    s.calcSettings.limitMonitoring = -1;
    s.calcSettings.fuelStock = 3000;
    s.calcSettings.stockLimit = 300;
    s.calcSettings.stopAtLimit = -1;
    s.calcSettings.distStep = 0.2f;
    s.calcSettings.forward = -1;
    s.calcSettings.writeBack = -1;
    s.viewSwitches1 = {true, true, true, true, false, false, false, true, false};
    // These four unit values must be set before the trip header further down copies them;
    // otherwise the first trip would not name the program's units.
    s.unitSettings.fuelUnit = QStringLiteral("t");
    s.unitSettings.speedUnit = QStringLiteral("kn");
    s.unitSettings.distUnit = QStringLiteral("sm");
    s.unitSettings.density = 0.95f;
    s.litmapHeight = 2400;
    s.plotScale = 1.0f;  // DIN A4
    s.tripHeader.title = QStringLiteral("First Trip");
    // The trip managers show their usual columns from the first trip on.
    for (DocumentHeader* h : {&s.tripHeader, &s.insertTripHeader})
        std::copy(defaultTripColumnWidths.begin(), defaultTripColumnWidths.end(), h->colWidths.begin());
    // A new trip is in the display units from the start.
    s.tripHeader.fuelUnit = s.unitSettings.fuelUnit;
    s.tripHeader.speedUnit = s.unitSettings.speedUnit;
    s.tripHeader.distUnit = s.unitSettings.distUnit;
    s.tripHeader.density = s.unitSettings.density;
    s.viewSwitches2 = {false, true, false, true, true, false, false, false, false,
                       false, false, false, true, false};
    s.calcWindowTop = 600;
    s.calcWindowLeft = 600;
    return s;
}

void defaultFuelOptions(FuelOptions& generator, FuelOptions& boiler)
{
    // Both records are reset first, so a record used before keeps no old value in a field that is
    // not set here.
    generator = FuelOptions{};
    generator.mode = 2;
    generator.power = 500;
    generator.seaPower = 400;
    generator.preRunHours = 2;
    generator.postRunHours = 2;
    generator.reeferPower = 4;
    generator.specificConsumption = 0.00022f;
    generator.efficiency = 0.9f;
    generator.extraValue = 1000;
    boiler = FuelOptions{};
    boiler.mode = 2;
    boiler.fuelRate = 0.1f;
    boiler.preRunHours = 2;
    boiler.postRunHours = 2;
    boiler.efficiency = 0.85f;
    boiler.heatingValue = 41000;
    boiler.extraValue = 2500;
}

// Overwrites the module's variables without any check. The list must match the one in
// putSharedSettings: a setting named in only one of them would be lost between loading and saving.
void takeSharedSettings(const ConfigSettings& s)
{
    languageOffset = s.languageOffset;
    portDatabaseMode = s.portDatabaseMode;
    mapView = s.mapView;
    screenMapStyle = s.screenMapStyle;
    calcSettings = s.calcSettings;
    currentShip = s.currentShip;
    printMapStyle = s.printMapStyle;
    unitSettings = s.unitSettings;
    plotPrintOn = s.plotPrintOn;
    plotScale = s.plotScale;
    tripHeader = s.tripHeader;
    insertTripHeader = s.insertTripHeader;
    timetableHeader = s.timetableHeader;
    timetableDefaults = s.timetableDefaults;
}

// Replaces only the fields the module keeps; others, such as the view switches and the calculation
// window's position, stay as the caller set them.
void putSharedSettings(ConfigSettings& s)
{
    // The record holds 16 bits; the offsets the options dialog sets, 0 and 3000, both fit.
    s.languageOffset = int16_t(languageOffset);
    s.portDatabaseMode = portDatabaseMode;
    s.mapView = mapView;
    s.screenMapStyle = screenMapStyle;
    s.calcSettings = calcSettings;
    s.currentShip = currentShip;
    s.printMapStyle = printMapStyle;
    s.unitSettings = unitSettings;
    s.plotPrintOn = plotPrintOn;
    s.plotScale = plotScale;
    s.tripHeader = tripHeader;
    s.insertTripHeader = insertTripHeader;
    s.timetableHeader = timetableHeader;
    s.timetableDefaults = timetableDefaults;
}

SettingsLoadReport loadSettingsFiles(const QString& folder, ConfigSettings& config,
                                     FuelOptions& generator, FuelOptions& boiler)
{
    // With neither file present the report stays empty of problems, because that is a plain first
    // start. A missing fuel file is reported only when the settings file exists.
    SettingsLoadReport report;
    const QString configPath = filePath(folder, configFileName);
    const QString fuelPath = filePath(folder, fuelFileName);

    if (QFileInfo::exists(fuelPath)) {
        report.fuelFound = true;
        QString problem;
        try {
            // Decoding reports bad content by returning false with a text, while reading throws;
            // both become one line in the report, and the settings file is still tried afterwards.
            if (!decodeFuelFile(readWholeFile(fuelPath), generator, boiler, &problem))
                report.problems << QStringLiteral("%1: %2").arg(fuelPath, problem);
        } catch (const Failure& f) {
            report.problems << QStringLiteral("%1: %2").arg(fuelPath, failureTextForUser(f));
        }
    } else if (QFileInfo::exists(configPath)) {
        // Without its fuel file the rest of the settings still count.
        report.problems << QStringLiteral("%1: %2").arg(fuelPath, failureTextForUser(FailureNo::FileNotFound, {}));
    }

    if (!QFileInfo::exists(configPath))
        return report;
    // Set before reading, so that a file that exists but cannot be read is not mistaken for a
    // first start.
    report.configFound = true;
    QByteArray data;
    try {
        data = readWholeFile(configPath);
    } catch (const Failure& f) {
        report.problems << QStringLiteral("%1: %2").arg(configPath, failureTextForUser(f));
        return report;
    }
    // Decodes straight into the caller's record. An incomplete result is still used: the count of
    // items read and the problem are both passed on.
    const ConfigReadResult r = decodeConfig(data, config, configItemCount, configPath);
    report.configItemsRead = r.itemsRead;
    if (!r.complete())
        report.problems << QStringLiteral("%1: %2").arg(configPath, r.problem);
    return report;
}

// A file that cannot be read gives 0 and no message. The decoder's problem text is dropped too, so
// a caller that needs all items must compare the result with `items`: asked for 9, a result of 5
// means the file gave out early.
int loadConfigHead(const QString& path, ConfigSettings& config, int items)
{
    try {
        return decodeConfig(readWholeFile(path), config, items, path).itemsRead;
    } catch (const Failure&) {
        return 0;
    }
}


}  // namespace crv
