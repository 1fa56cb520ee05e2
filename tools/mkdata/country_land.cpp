// Country outlines and the check that a place lies in its country.
#include "country_land.h"

#include "json_input.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace mkdata {

namespace {

constexpr double kmPerDegree = 111.2;
constexpr double nearOwnLandKm = 30;
constexpr double farFromOwnLandKm = 1000;
constexpr double onOtherLandKm = 3;

// Longitude difference folded into -180..180, so that outlines cut at the
// date line are measured across it; not a number when either is not finite.
double lonDelta(double a, double b) { return std::remainder(a - b, 360.0); }

// A position the outlines can answer for; any other lies far from every land.
bool onTheGlobe(double lon, double lat)
{
    return std::isfinite(lon) && std::isfinite(lat) && std::fabs(lon) <= 180 && std::fabs(lat) <= 90;
}

// Kilometres from the point to a box, as a lower bound for every point inside it.
double boxDistanceKm(const QRectF& box, double lon, double lat)
{
    if (box.width() > 180)  // round the pole or across the date line: the latitudes alone
        return std::max(0.0, std::max(box.top() - lat, lat - box.bottom())) * kmPerDegree;
    const double k = std::cos(lat * M_PI / 180.0);
    const double dLon = std::max(0.0, std::max(lonDelta(box.left(), lon), lonDelta(lon, box.right())));
    const double dLat = std::max(0.0, std::max(box.top() - lat, lat - box.bottom()));
    return std::hypot(dLon * k, dLat) * kmPerDegree;
}

}  // namespace

CountryLand CountryLand::load(const QString& nodeModules)
{
    CountryLand out;
    const QDir dir(QDir(nodeModules).filePath(QStringLiteral("world-countries/data")));
    for (const QString& file : dir.entryList({QStringLiteral("*.geo.json")}, QDir::Files, QDir::Name)) {
        const QJsonArray features = readJsonFile(dir.filePath(file)).object()["features"].toArray();
        for (const QJsonValue& f : features) {
            const QJsonObject o = f.toObject();
            const QString code = o["properties"].toObject()["cca2"].toString().toUpper();
            const QJsonObject geometry = o["geometry"].toObject();
            if (code.size() != 2 || geometry.isEmpty())
                continue;
            QJsonArray polygons = geometry["coordinates"].toArray();
            // A Polygon is one polygon's rings: held as a MultiPolygon of one.
            // (Not QJsonArray{polygons}: one compiler reads that braced list
            // as a copy of the rings, another as an array holding them.)
            if (geometry["type"].toString() == QLatin1String("Polygon")) {
                QJsonArray one;
                one.append(polygons);
                polygons = one;
            }
            Land& land = out.byCode_[code];
            for (const QJsonValue& polygon : polygons)
                for (const QJsonValue& ring : polygon.toArray()) {
                    Ring r;
                    double west = 1e9, east = -1e9, south = 1e9, north = -1e9;
                    for (const QJsonValue& p : ring.toArray()) {
                        const QJsonArray xy = p.toArray();
                        const double x = xy[0].toDouble(), y = xy[1].toDouble();
                        r.points.emplace_back(x, y);
                        west = std::min(west, x);
                        east = std::max(east, x);
                        south = std::min(south, y);
                        north = std::max(north, y);
                    }
                    if (r.points.size() < 3)
                        continue;
                    // A ring across the date line runs on east of 180 degrees.
                    if (east - west > 180) {
                        west = 1e9;
                        east = -1e9;
                        for (QPointF& q : r.points) {
                            if (q.x() < 0)
                                q.rx() += 360;
                            west = std::min(west, q.x());
                            east = std::max(east, q.x());
                        }
                    }
                    r.box = QRectF(QPointF(west, south), QPointF(east, north));
                    land.box = land.box.isNull() ? r.box : land.box.united(r.box);
                    land.rings.push_back(std::move(r));
                }
        }
    }
    if (out.byCode_.isEmpty())
        throw std::runtime_error(QStringLiteral("no country outline in %1").arg(dir.path()).toStdString());
    return out;
}

bool CountryLand::inside(const Land& land, double eastLon, double lat)
{
    bool in = false;
    for (const Ring& r : land.rings) {
        // Rings across the date line hold longitudes up to 360.
        const double lon = eastLon < r.box.left() ? eastLon + 360 : eastLon;
        if (lat < r.box.top() || lat > r.box.bottom() || lon < r.box.left() || lon > r.box.right())
            continue;
        const auto& p = r.points;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].y() > lat) != (p[j].y() > lat) &&
                lon < p[j].x() + (lat - p[j].y()) * (p[i].x() - p[j].x()) / (p[i].y() - p[j].y()))
                in = !in;
    }
    return in;
}

double CountryLand::edgeDistanceKm(const Land& land, double lon, double lat, double limitKm)
{
    const double k = std::cos(lat * M_PI / 180.0);
    double best = limitKm;
    for (const Ring& r : land.rings) {
        if (boxDistanceKm(r.box, lon, lat) >= best)
            continue;
        const auto& p = r.points;
        for (size_t i = 1; i < p.size(); ++i) {
            const double ax = lonDelta(p[i - 1].x(), lon) * k, ay = p[i - 1].y() - lat;
            const double bx = lonDelta(p[i].x(), lon) * k, by = p[i].y() - lat;
            const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
            const double t = len == 0 ? 0 : std::clamp(-(ax * dx + ay * dy) / len, 0.0, 1.0);
            best = std::min(best, std::hypot(ax + t * dx, ay + t * dy) * kmPerDegree);
        }
    }
    return best;
}

double CountryLand::distanceKm(const QString& code, double lon, double lat, double limitKm) const
{
    const auto it = byCode_.constFind(code);
    if (it == byCode_.constEnd() || !onTheGlobe(lon, lat))
        return std::numeric_limits<double>::infinity();
    if (inside(*it, lon, lat))
        return 0;
    return edgeDistanceKm(*it, lon, lat, limitKm);
}

QString CountryLand::otherLandWithin(const QString& code, double lon, double lat, double km) const
{
    QString nearest;
    if (!onTheGlobe(lon, lat))
        return nearest;
    double best = km;
    for (auto it = byCode_.constBegin(); it != byCode_.constEnd(); ++it) {
        if (it.key() == code || boxDistanceKm(it->box, lon, lat) > best)
            continue;
        // edgeDistanceKm gives `best` back when no edge is nearer.
        const double d = inside(*it, lon, lat) ? 0 : edgeDistanceKm(*it, lon, lat, best);
        if (d < best || (d == 0 && nearest.isEmpty())) {
            best = d;
            nearest = it.key();
        }
    }
    return nearest;
}

PlaceCheck checkPlaceInCountry(const CountryLand& land, const QString& code, double& lon, double& lat,
                               bool codeNamesCountry)
{
    if (!std::isfinite(lon) || !std::isfinite(lat))
        return PlaceCheck::Dropped;
    if (!land.hasOutline(code))
        return PlaceCheck::Kept;
    // Most places lie near their country's land: the search within that
    // reach is quick.
    if (land.distanceKm(code, lon, lat, nearOwnLandKm * 1.001) <= nearOwnLandKm)
        return PlaceCheck::Kept;
    const double own = land.distanceKm(code, lon, lat, farFromOwnLandKm * 1.001);
    if (own <= farFromOwnLandKm && land.otherLandWithin(code, lon, lat, onOtherLandKm).isEmpty())
        return PlaceCheck::Kept;
    if (!codeNamesCountry)
        return PlaceCheck::Dropped;
    const double tries[][2] = {{lat, lon}, {-lon, lat}, {lon, -lat}, {-lon, -lat}, {-lat, lon}, {lat, -lon}};
    for (const auto& t : tries)
        if (std::fabs(t[1]) <= 90 && land.distanceKm(code, t[0], t[1], nearOwnLandKm * 1.001) <= nearOwnLandKm) {
            lon = t[0];
            lat = t[1];
            return PlaceCheck::Mended;
        }
    return PlaceCheck::Dropped;
}

}  // namespace mkdata
