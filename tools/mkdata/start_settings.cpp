// The delivered settings files, encoded by the program's own settings codecs.
#include "start_settings.h"

#include "output.h"

#include "settings/fuel_file.h"
#include "settings/settings_files.h"

#include <stdexcept>

namespace mkdata {

// Builds the first-start settings in memory and hands their encoded bytes to writeOutputFile. The
// same profile function feeds printers.fil and the print style inside the config, so the two files
// carry one identical style.
crv::PrinterProfile deliveredPrinterProfile()
{
    crv::PrinterProfile p;
    p.name = QStringLiteral("Standard");
    p.style = crv::defaultConfigSettings().printMapStyle;
    // Set after the style is copied, since the copy would overwrite the identifier.
    p.style.profileId = 0;
    return p;
}

crv::ConfigSettings deliveredConfig(const std::vector<crv::ShipRecord>& ships)
{
    // Checked first, because front() on an empty list is undefined behaviour.
    if (ships.empty())
        throw std::runtime_error("the delivered settings need a ship type");
    crv::ConfigSettings s = crv::defaultConfigSettings();
    s.currentShip = ships.front();
    s.printMapStyle = deliveredPrinterProfile().style;
    return s;
}

void writePrinterProfiles(const QString& outDir)
{
    writeOutputFile(outDir, QStringLiteral("printers.fil"), crv::serializePrinterFile({deliveredPrinterProfile()}));
}

void writeStartSettings(const std::vector<crv::ShipRecord>& ships, const QString& programDir)
{
    writeOutputFile(programDir, QLatin1String(crv::configFileName), crv::encodeConfig(deliveredConfig(ships)));
    // Filled in by defaultFuelOptions before both sets are encoded into one file.
    crv::FuelOptions generator, boiler;
    crv::defaultFuelOptions(generator, boiler);
    writeOutputFile(programDir, QLatin1String(crv::fuelFileName), crv::encodeFuelFile(generator, boiler));
}

}  // namespace mkdata
