// The list of geographic names: categories, storing and listing.
#include "map/geo_name_list.h"

#include "core/geo/great_circle.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "placedb/place_records.h"

#include <algorithm>

namespace crv {

// Zero and negative codes are turned away before the table is scanned, so a 0 among a category's
// codes could never match. The first category holding the code wins.
int geoNameCategoryOf(int code)
{
    if (code <= 0)
        return -1;
    for (size_t c = 0; c < geoNameCategories.size(); ++c)
        for (uint8_t k : geoNameCategories[c].codes)
            if (k == code)
                return int(c);
    return -1;
}

bool storeGeoName(std::vector<GeoName>& names, const QString& name, int code, float lon, float lat, int32_t insertPO,
                  int32_t editedIndex)
{
    // This is -1 for an empty list, so no index passes the range tests below and only an insert
    // can succeed.
    const int32_t upper = int32_t(names.size()) - 1;
    if (insertPO == geoNameDelete) {
        // The last name must stay because writeGeoNames throws on an empty list.
        if (editedIndex < 0 || editedIndex > upper || names.size() < 2)
            return false;
        names.erase(names.begin() + editedIndex);
        return true;
    }
    // All refusals come before the first change, which keeps the list intact on false. The range
    // also lets the code fit uint8_t below.
    if (code < 0 || code > 255)
        return false;
    if (insertPO != geoNameInsert && (insertPO < 0 || insertPO > upper))
        return false;
    // Only a replacement has an insertPO of 0 or more. The old name goes first, so the new place
    // is found in the shortened list and the index may change: with codes 2, 4, 30, replacing
    // index 0 by code 10 gives 4, 10, 30 and the name lands at index 1.
    if (insertPO >= 0)
        names.erase(names.begin() + insertPO);
    // Behind every name of an equal or lower code.
    auto at = std::find_if(names.begin(), names.end(), [code](const GeoName& g) { return g.code > code; });
    GeoName g;
    g.name = name.trimmed();
    g.lon = lon;
    g.lat = lat;
    g.code = uint8_t(code);
    // Without a higher code the position is the end. Inserting code 10 into 2, 10, 10, 30 puts it
    // at index 3, which keeps the order by code.
    names.insert(at, std::move(g));
    return true;
}

namespace {

std::vector<GeoNameRow> sortedRows(std::vector<GeoNameRow> rows)
{
    // The stable sort leaves names that differ only in case in list order.
    std::stable_sort(rows.begin(), rows.end(), [](const GeoNameRow& a, const GeoNameRow& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

QString infoField(const QString& text, int width)
{
    // Cutting as well as padding gives exactly the asked width, so a long text cannot shift the
    // columns behind it.
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

}  // namespace

std::vector<GeoNameRow> geoNamesContaining(const std::vector<GeoName>& names, const QString& text)
{
    std::vector<GeoNameRow> rows;
    // An empty search text is contained in every name and so lists them all.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].name.contains(text, Qt::CaseInsensitive))
            rows.push_back({names[i].name, int32_t(i)});
    return sortedRows(std::move(rows));
}

std::vector<GeoNameRow> geoNamesOfCategory(const std::vector<GeoName>& names, const QString& caption)
{
    std::vector<GeoNameRow> rows;
    if (caption.isEmpty())
        return rows;
    int category = -1;
    for (size_t c = 0; c < geoNameCategories.size() && category < 0; ++c)
        if (resText(geoNameCategories[c].captionId).compare(caption, Qt::CaseInsensitive) == 0)
            category = int(c);
    // Without this exit, -1 would equal the result of geoNameCategoryOf for codes in no category,
    // and those names would be listed.
    if (category < 0)
        return rows;
    for (size_t i = 0; i < names.size(); ++i)
        if (geoNameCategoryOf(names[i].code) == category)
            rows.push_back({names[i].name, int32_t(i)});
    return sortedRows(std::move(rows));
}

QString geoNameInfoLine(const std::vector<GeoName>& names, int32_t index)
{
    QString line;
    line.reserve(480);
    if (index >= 0 && size_t(index) < names.size()) {
        const GeoName& g = names[size_t(index)];
        const int category = geoNameCategoryOf(g.code);
        line += infoField(category >= 0 ? resText(geoNameCategories[size_t(category)].wordId) : QString(), 100);
        line += infoField(g.name, 300);
        line += infoField(formatSingle(g.lon, QStringLiteral("0.#####")), 30);
        line += infoField(formatSingle(g.lat, QStringLiteral("0.#####")), 30);
        line += infoField(QString::number(g.code), 10);
    } else {
        // The blanks cover the five fields before the index: 100 + 300 + 30 + 30 + 10 = 470.
        line += QString(470, QLatin1Char(' '));
    }
    line += infoField(QString::number(index), 10);
    return line;
}

int nearestGeoName(const std::vector<GeoName>& names, float lon, float lat)
{
    int best = -1;
    float bestDist = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const float d = getDistance(lon, lat, names[i].lon, names[i].lat);
        // The first name is taken unconditionally, since bestDist starts at 0 and no distance
        // could be below it.
        if (best < 0 || d < bestDist) {
            best = int(i);
            bestDist = d;
        }
    }
    return best;
}

int32_t nearestDatabasePlace(std::span<const PlaceRecord> places, int32_t count, float lon, float lat)
{
    // Slot 0 is never examined, which frees 0 to mean no place. The clamp guards against a count
    // beyond the span; an empty span gives -1 and the loop does not run.
    const int32_t last = std::min<int32_t>(count, int32_t(places.size()) - 1);
    int32_t best = 0;
    float bestDist = 0;
    for (int32_t i = 1; i <= last; ++i) {
        const float d = getDistance(lon, lat, places[size_t(i)].lon, places[size_t(i)].lat);
        if (best == 0 || d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}

QString nameWithDistance(const GeoName& name, float lon, float lat, const QString& distUnit)
{
    double d = getDistance(lon, lat, name.lon, name.lat);
    // Distances arrive in sea miles of 1.852 km, so 10 becomes 18.52 and shows as 19. Only the
    // comparison trims the unit; it is appended as passed.
    if (distUnit.trimmed().compare(QLatin1String("km"), Qt::CaseInsensitive) == 0)
        d *= 1.852;
    return name.name + QStringLiteral(" (") + formatNumber(d, QStringLiteral("0")) + distUnit + QLatin1Char(')');
}

}  // namespace crv
