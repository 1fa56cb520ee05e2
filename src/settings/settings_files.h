// Loading the three settings files of the program folder (saving goes
// through the safe whole-file write of core/file_io.h). Loading never fails: what a
// missing, short or damaged file cannot give keeps its default, and the
// caller is told once what was wrong.
#pragma once

#include "settings/config_file.h"

#include <QString>

namespace crv {

inline constexpr const char* configFileName = "config.fil";
inline constexpr const char* standardFileName = "TD_stnd.fil";
inline constexpr const char* fuelFileName = "conFuel.fil";

// The values of a first start: what a program folder without settings files
// starts with.
ConfigSettings defaultConfigSettings();
void defaultFuelOptions(FuelOptions& generator, FuelOptions& boiler);

// Copies the settings that the shared module keeps (language, database kind,
// map view, styles, calculation and unit settings, plot printing, document
// headers, timetable template) between a settings record and the module.
void takeSharedSettings(const ConfigSettings& s);
void putSharedSettings(ConfigSettings& s);

struct SettingsLoadReport {
    bool configFound = false;   // false: no settings file, a first start
    bool fuelFound = false;
    int configItemsRead = 0;
    QStringList problems;       // one line per damaged or missing file
};

// Reads `\conFuel.fil` and `\config.fil` from `folder` into the given records,
// which hold the defaults on entry. A damaged file does not stop the other.
SettingsLoadReport loadSettingsFiles(const QString& folder, ConfigSettings& config,
                                     FuelOptions& generator, FuelOptions& boiler);
// Reads only the first `items` items of a settings file (the splash reads 3,
// the standard restore 9). Returns the items read.
int loadConfigHead(const QString& path, ConfigSettings& config, int items);

// Files are written with writeFileSafely (core/file_io.h).

}  // namespace crv
