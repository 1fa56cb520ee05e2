// The rows of the places grid and its two filters, without the window: the
// fixed list's places (when listed) and the database's places with their
// country in the display language, the country filter and the text filter.
#pragma once

#include "placedb/country_table.h"
#include "placedb/db_grid_model.h"

#include <vector>

namespace crv {

struct PlaceGridOptions {
    bool english = false;       // languageOffset > 0
    bool portDatabase = true;   // portDatabaseMode
    bool withList = false;      // unitSettings.dbListOption
};

// Every place as one row: list places -1..-listPlaceCount first (when
// listed), then database places 1..dbPlaceCount; 3 columns for the port
// database, 4 for the airports.
std::vector<GridRow> placeGridRows(const CountryTable& countries, const PlaceGridOptions& options);

// The full row count of the places grid (data rows).
int fullPlaceRowCount(bool withList);

// The country filter: the hidden flag of every row, a row shown when its
// column 1 equals the display name or the code of record `countryIndex`
// (trimmed, any case).
std::vector<bool> countryFilterFlags(const std::vector<GridRow>& rows, const CountryTable& countries,
                                     int countryIndex, bool english);

// The text filter of Enter: rows already hidden stay hidden; a row whose
// column 0 does not contain `text` (literally, any case) is hidden.
std::vector<bool> textFilterFlags(const std::vector<GridRow>& rows, const QString& text);

}  // namespace crv
