// The land of each country (the outlines of npm world-countries,
// data/*.geo.json) and the check that a place of the port, airport and town
// sources lies in the country it is listed under.
//
// The outlines leave out many small islands, so a place counts as lying in
// its country when it is within 30 km of that country's land, or within
// 1000 km of it and on no other country's land (3 km). A place that fails
// is tried with its latitude and longitude swapped and with either sign
// turned, the mistakes the sources make; the first of these within 30 km of
// the country's land mends it. That is done only where the record's own
// code names the country (a port's UN/LOCODE begins with it), so that the
// position is the field at fault. Otherwise the place is left out: a port
// listed under Bermuda at Southampton's position would show Bermuda's time,
// and an airport whose source names Australia while its position and ICAO
// code are Californian is no Australian airport, wherever a turned sign
// would put it.
#pragma once

#include <QHash>
#include <QRectF>
#include <QString>
#include <limits>
#include <vector>

namespace mkdata {

class CountryLand {
public:
    // Reads world-countries/data/*.geo.json; throws std::runtime_error when
    // the folder holds no outline.
    static CountryLand load(const QString& nodeModules);

    bool hasOutline(const QString& code) const { return byCode_.contains(code); }
    // Kilometres from the position (degrees, east positive) to the
    // country's land, 0 inside it; infinite without an outline or for a
    // position off the globe (not finite, beyond a pole or beyond 180
    // degrees). Farther than `limitKm` it gives `limitKm` (found sooner).
    double distanceKm(const QString& code, double lon, double lat,
                      double limitKm = std::numeric_limits<double>::infinity()) const;
    // The nearest other country's land within `km`, empty when none (and
    // for a position off the globe).
    QString otherLandWithin(const QString& code, double lon, double lat, double km) const;

private:
    struct Ring {
        std::vector<QPointF> points;  // x longitude, y latitude, closed
        QRectF box;
    };
    struct Land {
        std::vector<Ring> rings;
        QRectF box;
    };
    static bool inside(const Land& land, double lon, double lat);
    static double edgeDistanceKm(const Land& land, double lon, double lat, double limitKm);

    QHash<QString, Land> byCode_;
};

enum class PlaceCheck { Kept, Mended, Dropped };

// Checks the position (east positive) of a place listed under `code` and,
// when `codeNamesCountry` (the record's own code names that country), mends
// it in place where a swapped or mirrored position lies in the country. A
// position that is not finite is dropped.
PlaceCheck checkPlaceInCountry(const CountryLand& land, const QString& code, double& lon, double& lat,
                               bool codeNamesCountry);

}  // namespace mkdata
