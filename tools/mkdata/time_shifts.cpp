// Time shifts from the system's time-zone database (QTimeZone).
#include "time_shifts.h"

#include <QDateTime>
#include <QLocale>
#include <QMutex>
#include <QStringList>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>

namespace mkdata {

namespace {

// Fixed instants keep the output independent of the build date.
const QDateTime& midJanuary()
{
    static const QDateTime at(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC);
    return at;
}
const QDateTime& midJuly()
{
    static const QDateTime at(QDate(2024, 7, 15), QTime(12, 0), Qt::UTC);
    return at;
}

// Standard time is the smaller of the offsets in force in mid-January and
// mid-July: daylight saving time always adds to it. The database's own
// "standard" offset is not taken, since it counts Irish winter time (UTC)
// as a negative saving from +1.
double hoursOf(const QTimeZone& tz)
{
    return std::min(tz.offsetFromUtc(midJanuary()), tz.offsetFromUtc(midJuly())) / 3600.0;
}

// Distance on the sphere, as an angle; enough to rank neighbours.
double angle(double lon1, double lat1, double lon2, double lat2)
{
    const double r = M_PI / 180.0;
    const double s = std::sin(lat1 * r) * std::sin(lat2 * r) +
                     std::cos(lat1 * r) * std::cos(lat2 * r) * std::cos((lon1 - lon2) * r);
    return std::acos(std::clamp(s, -1.0, 1.0));
}

constexpr double kmPerRadian = 6371.0;
constexpr double neighbourhoodKm = 50;
constexpr int neighboursNeeded = 3;
constexpr double solarToleranceHours = 3.5;
constexpr double polarLatitude = 89;

// Where the outlines are drawn coarser than the zone is kept: a box in
// which one zone's outline stands for another's.
struct ZoneOutlineMend {
    const char* outline;  // the zone the outline names there
    const char* zone;  // the zone kept there
    double west, south, east, north;
};
// Quebec's law puts the land east of 63 W on Atlantic time, and the
// outline of America/Blanc-Sablon follows that meridian; but Minganie, up
// to Natashquan, keeps Eastern time as Havre-Saint-Pierre does (the
// database's America/Toronto, "ON & QC (most areas)"), Anticosti with it.
// Atlantic time begins east of Natashquan, in Le Golfe-du-Saint-Laurent.
constexpr ZoneOutlineMend zoneOutlineMends[] = {
    {"America/Blanc-Sablon", "America/Toronto", -63.01, 49.0, -61.5, 52.0},
};

// Hours between a shift and the solar time of a longitude, across the date line.
double solarGap(double hours, double lon)
{
    return std::fabs(std::remainder(hours - lon / 15.0, 24.0));
}

}  // namespace

int mendTimeShifts(std::vector<PlaceShift>& places)
{
    QHash<QString, std::vector<size_t>> byCountry;
    for (size_t i = 0; i < places.size(); ++i)
        byCountry[places[i].country].push_back(i);
    std::vector<double> mended(places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        const PlaceShift& p = places[i];
        mended[i] = p.hours;
        if (p.fixed)
            continue;
        // The neighbours within reach, nearest first; a place farther north
        // or south than the reach is no neighbour.
        std::vector<std::pair<double, double>> near;  // distance, hours
        constexpr double reachLat = neighbourhoodKm / kmPerRadian * 180.0 / M_PI;
        for (size_t j : byCountry[p.country]) {
            if (std::fabs(places[j].lat - p.lat) > reachLat)
                continue;
            const double d = angle(p.lon, p.lat, places[j].lon, places[j].lat) * kmPerRadian;
            if (j != i && d <= neighbourhoodKm)
                near.emplace_back(d, places[j].hours);
        }
        std::sort(near.begin(), near.end());
        const bool shared = std::any_of(near.begin(), near.end(), [&](const auto& n) { return n.second == p.hours; });
        if (int(near.size()) >= neighboursNeeded && !shared) {
            QHash<double, int> votes;
            for (const auto& n : near)
                ++votes[n.second];
            double best = near.front().second;
            for (const auto& n : near)
                if (votes.value(n.second) > votes.value(best))
                    best = n.second;
            mended[i] = best;
        } else if (std::fabs(p.lat) < polarLatitude && solarGap(p.hours, p.lon) > solarToleranceHours) {
            const QList<double> used = countryStandardOffsets(p.country);
            if (!used.isEmpty())
                mended[i] = *std::min_element(used.begin(), used.end(), [&](double a, double b) {
                    return solarGap(a, p.lon) < solarGap(b, p.lon);
                });
        }
    }
    int count = 0;
    for (size_t i = 0; i < places.size(); ++i)
        if (mended[i] != places[i].hours) {
            places[i].hours = mended[i];
            ++count;
        }
    return count;
}

double standardOffsetHours(const QString& zoneName)
{
    if (zoneName.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    const QTimeZone tz(zoneName.toUtf8());
    if (!tz.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return hoursOf(tz);
}

QList<double> countryStandardOffsets(const QString& countryCode)
{
    // Asked for each place: the database's zones are read once per country.
    static QMutex guard;
    static QHash<QString, QList<double>> known;
    const QMutexLocker lock(&guard);
    const auto had = known.constFind(countryCode);
    if (had != known.constEnd())
        return *had;
    QList<double>& out = known[countryCode];
    const QLocale::Territory t = QLocale::codeToTerritory(countryCode);
    if (t == QLocale::AnyTerritory)
        return out;
    // The database lists a country's zones by their canonical names; a zone
    // of the country that has become a link to another country's zone
    // (Pacific/Johnston, the US Minor Outlying Islands', now a link to
    // Pacific/Honolulu) is left out there, and kept by the common locale
    // data's names of the zones of each territory.
    static const QList<QByteArray> windowsIds = [] {
        QList<QByteArray> ids;
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
            const QByteArray w = QTimeZone::ianaIdToWindowsId(id);
            if (!w.isEmpty() && !ids.contains(w))
                ids << w;
        }
        return ids;
    }();
    QList<QByteArray> zones = QTimeZone::availableTimeZoneIds(t);
    for (const QByteArray& w : windowsIds)
        zones << QTimeZone::windowsIdToIanaIds(w, t);
    for (const QByteArray& id : zones) {
        const QTimeZone tz(id);
        if (tz.isValid() && !out.contains(hoursOf(tz)))
            out << hoursOf(tz);
    }
    std::sort(out.begin(), out.end());
    return out;
}

const QList<double>& TimeShiftResolver::offsetsOf(const QString& country) const
{
    auto it = countryOffsets_.find(country);
    if (it == countryOffsets_.end())
        it = countryOffsets_.insert(country, countryStandardOffsets(country));
    return *it;
}

bool TimeShiftResolver::zoneFits(const QString& zone, const QString& country) const
{
    const double h = standardOffsetHours(zone);
    if (std::isnan(h))
        return false;
    const QList<double>& used = offsetsOf(country);
    return used.isEmpty() || used.contains(h);
}

void TimeShiftResolver::addPlace(const QString& zone, const QString& country, double lon, double lat)
{
    if (!zoneFits(zone, country))
        return;
    const Reference r{lon, lat, standardOffsetHours(zone)};
    byCountry_[country].push_back(r);
    all_.push_back(r);
}

void TimeShiftResolver::addReference(const QString& country, double lon, double lat, double hours)
{
    const Reference r{lon, lat, hours};
    byCountry_[country].push_back(r);
    all_.push_back(r);
}

const TimeShiftResolver::Reference* TimeShiftResolver::nearest(const std::vector<Reference>& refs, double lon,
                                                               double lat) const
{
    const Reference* best = nullptr;
    double bestAngle = 1e9;
    for (const Reference& r : refs) {
        const double a = angle(lon, lat, r.lon, r.lat);
        if (a < bestAngle) {
            bestAngle = a;
            best = &r;
        }
    }
    return best;
}

QStringList zonesKeptAt(const ZoneOutlines& outlines, double lon, double lat)
{
    QStringList zones = outlines.zonesAt(lon, lat);
    for (const ZoneOutlineMend& m : zoneOutlineMends)
        if (lon >= m.west && lon <= m.east && lat >= m.south && lat <= m.north)
            for (QString& z : zones)
                if (z == QLatin1String(m.outline))
                    z = QLatin1String(m.zone);
    zones.removeDuplicates();
    return zones;
}

QString zoneAtPosition(const ZoneOutlines& outlines, const QString& sourceZone, const QString& country, double lon,
                       double lat)
{
    const QList<double> used = countryStandardOffsets(country);
    QStringList fitting;
    for (const QString& z : zonesKeptAt(outlines, lon, lat)) {
        const double h = standardOffsetHours(z);
        if (!std::isnan(h) && (used.isEmpty() || used.contains(h)))
            fitting << z;
    }
    if (fitting.contains(sourceZone))
        return sourceZone;
    return fitting.isEmpty() ? QString() : fitting.front();
}

double TimeShiftResolver::shiftFor(const QString& zone, const QString& country, double lon, double lat) const
{
    if (outlines_) {
        const QString here = zoneAtPosition(*outlines_, zone, country, lon, lat);
        if (!here.isEmpty())
            return standardOffsetHours(here);
    }
    if (zoneFits(zone, country))
        return standardOffsetHours(zone);
    const auto same = byCountry_.constFind(country);
    if (same != byCountry_.constEnd())
        if (const Reference* r = nearest(*same, lon, lat))
            return r->hours;
    const QList<double>& used = offsetsOf(country);
    if (!used.isEmpty()) {
        const double solar = lon / 15.0;
        return *std::min_element(used.begin(), used.end(), [&](double a, double b) {
            return std::fabs(a - solar) < std::fabs(b - solar);
        });
    }
    if (const Reference* r = nearest(all_, lon, lat))
        return r->hours;
    return std::round(lon / 15.0);
}

}  // namespace mkdata
