// The place files: country table and flags, the port and airport databases
// and the fixed place list, from the npm data packages in node_modules.
#pragma once

#include "placedb/place_records.h"

#include <QHash>
#include <QString>
#include <vector>

namespace mkdata {

struct Countries {
    std::vector<crv::CountryRecord> records;  // with the placeholders at 0, 77 and the end
    std::vector<QString> flagFiles;  // per record: the flag's SVG file, empty for placeholders
    QHash<QString, QString> codeByName;  // lower-case English names, spellings and aliases -> code
    QHash<QString, QString> germanByCode;
    QHash<QString, QString> capitalByCode;
};

Countries loadCountries(const QString& nodeModules, const QString& tables);

struct PlaceStats {
    int written = 0;
    int skipped = 0;
};

PlaceStats writeCountryFiles(const Countries& c, const QString& outDir);
PlaceStats writePortDatabase(const Countries& c, const QString& nodeModules, const QString& tables,
                             const QString& outDir);
PlaceStats writeAirportDatabase(const Countries& c, const QString& nodeModules, const QString& outDir);
PlaceStats writePlaceListFile(const Countries& c, const QString& nodeModules, const QString& tables,
                              const QString& outDir);

}  // namespace mkdata
