// The delivered settings of the program folder: \config.fil with the values
// of a first start and \conFuel.fil beside it (a settings file without its
// fuel options file counts as damaged), and the one printer profile of
// \files\printers.fil, whose style the settings print with. The standard
// settings \TD_stnd.fil are not delivered: they exist only once the user
// saves a standard.
#pragma once

#include "core/ship_record.h"
#include "settings/config_file.h"
#include "settings/printer_file.h"

#include <QString>
#include <vector>

namespace mkdata {

// The delivered printer profile: the first-start print style under the
// name "Standard", identifier 0.
crv::PrinterProfile deliveredPrinterProfile();

// The first-start settings, with the first delivered ship type as the
// current ship and the delivered printer profile as the print style.
crv::ConfigSettings deliveredConfig(const std::vector<crv::ShipRecord>& ships);

// Writes printers.fil into the data folder `outDir`.
void writePrinterProfiles(const QString& outDir);

// Writes config.fil and conFuel.fil into `programDir`.
void writeStartSettings(const std::vector<crv::ShipRecord>& ships, const QString& programDir);

}  // namespace mkdata
