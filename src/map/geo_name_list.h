// The list of geographic names as the program keeps it: the ten categories
// with their codes, words and View-menu items, storing, replacing and
// deleting a name in code order, the name lists of the database window, the
// fixed-column information line of a name and the name or database place
// nearest to a position. Widget-free; the map window owns the list.
#pragma once

#include "map/geo_names_file.h"
#include "placedb/geo_name_categories.h"
#include "placedb/place_hooks.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace crv {

struct PlaceRecord;

// The category of a code, or -1 for a code in no category.
int geoNameCategoryOf(int code);

// What a store asks: insert a new name, delete the edited one, or replace
// the name at an index.
constexpr int32_t geoNameInsert = -10;
constexpr int32_t geoNameDelete = -20;

// Stores a name with `code` (0..255) as `insertPO` says: -10 inserts it
// behind every name of an equal or lower code, -20 deletes the name at
// `editedIndex`, an index 0..U removes that name and inserts the new one at
// its sorted place. The name is stored trimmed. Refused (false, list
// unchanged): a code outside 0..255, an insertPO outside -10, -20 and 0..U,
// a delete without a valid edited index, and deleting the last name.
bool storeGeoName(std::vector<GeoName>& names, const QString& name, int code, float lon, float lat, int32_t insertPO,
                  int32_t editedIndex);

// The names that contain `text` in any case (the database window's search),
// sorted by name; each row keeps its list index.
std::vector<GeoNameRow> geoNamesContaining(const std::vector<GeoName>& names, const QString& text);
// The names of the category whose View-menu caption (in the current
// language) is `caption`, compared in any case, sorted by name. An empty or
// unknown caption lists nothing.
std::vector<GeoNameRow> geoNamesOfCategory(const std::vector<GeoName>& names, const QString& caption);

// The 480-column information line of name `index`: category word (1-100),
// name (101-400), longitude (401-430) and latitude (431-460) with up to five
// decimals in the locale's form, code (461-470) and index (471-480). Fields
// whose source is missing stay blank; an index outside the list gives a line
// of blanks with only the index.
QString geoNameInfoLine(const std::vector<GeoName>& names, int32_t index);

// The index of the name nearest to (lon, lat) (great-circle distance; the
// lower index among equals), or -1 for an empty list.
int nearestGeoName(const std::vector<GeoName>& names, float lon, float lat);
// The database place among records 1..count nearest to (lon, lat) (the
// lower index among equals), or 0 when there is none.
int32_t nearestDatabasePlace(std::span<const PlaceRecord> places, int32_t count, float lon, float lat);
// "name (19km)": the name and its distance in the distance unit (km when the
// unit reads "km" in any case, sea miles otherwise), a whole number.
QString nameWithDistance(const GeoName& name, float lon, float lat, const QString& distUnit);

}  // namespace crv
