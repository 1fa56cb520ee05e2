// Town and region names of ports and airports checked against the towns.
#include "town_names.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace mkdata {

namespace {

// The bar keeps code and name apart in one key: country "RU" and name " Murmansk " give
// "RU|murmansk", so case and outer spaces do not matter.
QString nameKey(const QString& country, const QString& name) { return country + u'|' + name.trimmed().toLower(); }

// Great-circle kilometres.
double distanceKm(double lon1, double lat1, double lon2, double lat2)
{
    const double r = M_PI / 180.0;
    const double c = std::sin(lat1 * r) * std::sin(lat2 * r) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) * std::cos((lon1 - lon2) * r);
    // Rounding can push the cosine a little past 1 for coinciding points, where acos would give
    // nan and fail every comparison after it.
    return 6371.0 * std::acos(std::clamp(c, -1.0, 1.0));
}

bool isSeat(const City& t) { return t.featureCode == QLatin1String("PPLC") || t.featureCode == QLatin1String("PPLA"); }

}  // namespace

TownNames::TownNames(std::vector<City> towns) : towns_(std::move(towns))
{
    // Both maps hold indexes into towns_, not pointers, so they stay right when a TownNames is
    // copied; towns_ must keep its order.
    for (int i = 0; i < int(towns_.size()); ++i) {
        byName_[nameKey(towns_[size_t(i)].country, towns_[size_t(i)].name)].push_back(i);
        byCountry_[towns_[size_t(i)].country].push_back(i);
    }
}

bool TownNames::namesDistantSeat(const QString& country, const QString& name, double lon, double lat,
                                 double km) const
{
    const auto named = byName_.constFind(nameKey(country, name));
    if (named == byName_.constEnd())
        return false;
    bool seat = false;
    QSet<QString> divisions;
    for (int i : *named) {
        const City& t = towns_[size_t(i)];
        // One town of the name within km settles the question, whether it is a seat or not.
        if (distanceKm(lon, lat, t.lon, t.lat) <= km)
            return false;
        seat = seat || isSeat(t);
        divisions.insert(t.adminCode);
    }
    if (!seat)
        return false;
    const City* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (int i : byCountry_.value(country)) {
        const City& t = towns_[size_t(i)];
        const double d = distanceKm(lon, lat, t.lon, t.lat);
        if (d < best) {
            best = d;
            nearest = &t;
        }
    }
    // With towns of the name in divisions A and B, a place whose nearest town is in A passes; one
    // whose nearest is in C does not.
    return nearest && !divisions.contains(nearest->adminCode);
}

}  // namespace mkdata
