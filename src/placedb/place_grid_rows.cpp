/*
 * Turns the place arrays held in memory into grid rows and works out which rows a filter hides.
 * placeGridRows gives each row a signed key, the same sign rule placeWaypoint uses to find the
 * place again. The two filters leave the rows untouched and return flags by row position. Only the
 * text filter reads the hidden state already in the rows, so the country flags have to be stored
 * there first if both are to apply.
 */
#include "placedb/place_grid_rows.h"

#include "core/strings.h"
#include "placedb/place_collation.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"

#include <QLocale>

namespace crv {

int fullPlaceRowCount(bool withList)
{
    // Slot 0 holds no place, so an array of 4 elements yields at most 3 rows even if the count
    // says 5. An empty array would give -1, which the outer max turns into 0.
    const int list = std::max<int>(0, std::min<int>(listPlaceCount, int(listPlaces.size()) - 1));
    const int db = std::max<int>(0, std::min<int64_t>(dbPlaceCount, int64_t(dbPlaces.size()) - 1));
    return (withList ? list : 0) + db;
}

std::vector<GridRow> placeGridRows(const CountryTable& countries, const PlaceGridOptions& o)
{
    std::vector<GridRow> rows;
    rows.reserve(size_t(fullPlaceRowCount(o.withList)));
    const int columns = o.portDatabase ? 3 : 4;
    if (o.withList) {
        const int n = std::min<int>(listPlaceCount, int(listPlaces.size()) - 1);
        for (int i = 1; i <= n; ++i) {
            const PlaceListRecord& p = listPlaces[size_t(i)];
            GridRow r;
            // List keys are negative: list place 3 gets -3, database place 3 gets 3.
            r.rowData = -i;
            QString city = p.city;
            if (p.parentIndex != 0) {
                // A parent outside the list leaves the plain city.
                if (p.parentIndex >= 1 && p.parentIndex <= n)
                    city = p.city.trimmed() + QStringLiteral("  (") + listPlaces[size_t(p.parentIndex)].city.trimmed() +
                           QLatin1Char(')');
            }
            r.cells << city << countries.setlandName(p.country, o.english).toUpper();
            if (o.portDatabase) {
                r.cells << QString::number(p.timeShift);
            } else {
                // The airport grid has four columns, so the third stays empty here and the time
                // shift goes under the airport names.
                r.cells << QString() << resText(1875) + QString::number(p.timeShift);
            }
            rows.push_back(std::move(r));
        }
    }
    const int64_t n = std::min<int64_t>(dbPlaceCount, int64_t(dbPlaces.size()) - 1);
    QString lastCountry;
    QString lastName;
    bool first = true;
    const QLocale locale;
    for (int64_t i = 1; i <= n; ++i) {
        const PlaceRecord& p = dbPlaces[size_t(i)];
        // Neighbouring places of one country share a single lookup. The flag `first` forces it for
        // place 1, whose empty country would otherwise equal the initial lastCountry.
        if (first || !placeTextEquals(p.country, lastCountry)) {
            lastName = countries.setlandName(p.country, o.english).toUpper();
            lastCountry = p.country;
            first = false;
        }
        GridRow r;
        r.rowData = int32_t(i);
        r.cells << p.city << lastName;
        if (o.portDatabase)
            r.cells << locale.toString(double(p.timeShift), 'g', 7);
        else
            r.cells << p.icao << p.name;
        rows.push_back(std::move(r));
    }
    Q_UNUSED(columns);
    return rows;
}

std::vector<bool> countryFilterFlags(const std::vector<GridRow>& rows, const CountryTable& countries,
                                     int countryIndex, bool english)
{
    // An index outside the table hides nothing.
    std::vector<bool> hidden(rows.size(), false);
    if (countryIndex < 0 || countryIndex >= int(countries.records.size()))
        return hidden;
    const QString name = countries.displayName(countryIndex, english).trimmed();
    const QString code = countries.records[size_t(countryIndex)].code.trimmed();
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString c = rows[i].cells.value(1);
        hidden[i] = !(placeTextEquals(c.trimmed(), name) || placeTextEquals(c, code));
    }
    return hidden;
}

std::vector<bool> textFilterFlags(const std::vector<GridRow>& rows, const QString& text)
{
    std::vector<bool> hidden(rows.size(), false);
    for (size_t i = 0; i < rows.size(); ++i)
        hidden[i] = rows[i].hidden || !placeTextContains(rows[i].cells.value(0), text);
    return hidden;
}

}  // namespace crv
