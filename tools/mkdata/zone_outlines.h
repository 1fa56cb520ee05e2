// The outlines of the time zones: which IANA zone a position lies in.
//
// The outlines are the timezone-boundary-builder's, with the zones' waters
// out to the territorial sea, as npm geo-tz packages them (its
// comprehensive product, one zone per zone identifier of the database):
// `timezones.geojson.index.json`, a quadtree over the globe whose leaves
// name the zone that fills them, or point at a stretch of
// `timezones.geojson.geo.dat` that holds the outlines crossing them as a
// geobuf FeatureCollection (protocol buffers; each feature a Polygon or
// MultiPolygon with the property "tzid"). A stretch is read and decoded the
// first time a lookup reaches it.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace mkdata {

class ZoneOutlines {
public:
    // Reads the index of geo-tz's data folder (node_modules/geo-tz/data);
    // throws std::runtime_error when it or the outline file is missing or
    // unreadable, or a leaf's stretch does not lie within the outline file.
    explicit ZoneOutlines(const QString& dataFolder);
    ~ZoneOutlines();
    ZoneOutlines(const ZoneOutlines&) = delete;
    ZoneOutlines& operator=(const ZoneOutlines&) = delete;

    // The zones whose outlines hold the position (east positive): one as a
    // rule, two or more where zones overlap (disputed land); empty at sea
    // beyond every zone's waters. As the file draws them: where an outline
    // is drawn coarser than its zone is kept is time_shifts.h's decision
    // (zonesKeptAt). Throws std::runtime_error on a stretch of the outline
    // file that does not decode or names a zone the index does not.
    QStringList zonesAt(double lon, double lat) const;

    // The geo-tz data folder of a node_modules folder.
    static QString dataFolderOf(const QString& nodeModules);

    // One decoded zone outline: polygons of rings of lon/lat pairs.
    struct Zone {
        QString name;
        std::vector<std::vector<std::vector<double>>> polygons;  // rings: lon0, lat0, lon1, lat1, ...
    };
    // Decodes a geobuf FeatureCollection of Polygon and MultiPolygon
    // features; throws std::runtime_error naming `what` on a broken message
    // or a point off the globe.
    static std::vector<Zone> decodeZones(const QByteArray& geobuf, const QString& what);

private:
    struct Node {
        int child[4] = {-1, -1, -1, -1};  // quadrants a (NE), b (NW), c (SW), d (SE)
        QStringList zones;  // a leaf that one zone or more fill
        qint64 pos = -1, len = 0;  // a leaf of outlines in the .dat file
    };
    int addNode(const QJsonValue& v, const QStringList& names);
    const std::vector<Zone>& stretch(qint64 pos, qint64 len) const;

    std::vector<Node> nodes_;
    QString datPath_, indexPath_;
    qint64 datSize_ = 0;
    QSet<QString> indexNames_;
    // Decoded stretches by position and length.
    mutable std::map<std::pair<qint64, qint64>, std::shared_ptr<std::vector<Zone>>> decoded_;
};

}  // namespace mkdata
