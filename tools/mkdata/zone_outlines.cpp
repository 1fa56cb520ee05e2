// Time-zone outlines: geo-tz's quadtree index and its geobuf stretches.
#include "zone_outlines.h"

#include "json_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QtNumeric>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace mkdata {

namespace {

// A protocol buffers message read field by field.
class PbfReader {
public:
    // Holds bare pointers into the caller's bytes, so the buffer must outlive this reader and all
    // readers cut from it by message(). A copy has a read position of its own.
    PbfReader(const char* begin, const char* end, const QString& what) : p_(begin), end_(end), what_(what) {}

    bool atEnd() const { return p_ >= end_; }

    quint64 varint()
    {
        // Seven bits a byte, lowest group first, the high bit set while more follow: the bytes
        // 0xAC 0x02 give 44 + (2 << 7) = 300. A tenth byte that still announces another ends in
        // fail().
        quint64 v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p_ >= end_)
                fail();
            const quint8 b = quint8(*p_++);
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        fail();
    }
    qint64 svarint()
    {
        const quint64 v = varint();
        // Undoes the zigzag coding that keeps small negative numbers short: 0, 1, 2, 3 stand for
        // 0, -1, 1, -2.
        return qint64(v >> 1) ^ -qint64(v & 1);
    }
    // A length-delimited field: its bytes.
    PbfReader message()
    {
        const quint64 n = varint();
        // The length is checked against the bytes left before any pointer is formed from it, so
        // the inner reader cannot reach beyond this one's end.
        if (n > quint64(end_ - p_))
            fail();
        PbfReader inner(p_, p_ + n, what_);
        // The outer reader steps over the whole field at once; however much of the inner one is
        // read, the outer goes on at the next field.
        p_ += n;
        return inner;
    }
    QString string()
    {
        const PbfReader m = message();
        return QString::fromUtf8(m.p_, m.end_ - m.p_);
    }
    void skip(int wireType)
    {
        // The low three bits of a field's key. Unknown fields must be stepped over by their exact
        // size, or the next key would be read from the middle of a value; the group types 3 and 4
        // are refused.
        switch (wireType) {
        case 0: varint(); return;
        case 1: advance(8); return;
        case 2: message(); return;
        case 5: advance(4); return;
        default: fail();
        }
    }
    [[noreturn]] void fail() const { fail(QStringLiteral("a broken geobuf message")); }
    [[noreturn]] void fail(const QString& why) const
    {
        throw std::runtime_error(
            QStringLiteral("%1: the time-zone outlines do not decode (%2)").arg(what_, why).toStdString());
    }

private:
    void advance(qint64 n)
    {
        if (n > end_ - p_)
            fail();
        p_ += n;
    }
    const char* p_;
    const char* end_;
    QString what_;
};

// Rings of one polygon geometry: `lengths` gives the rings' point counts
// (MultiPolygon: polygons, then per polygon its ring count and their point
// counts); the coordinates are deltas from the ring's point before, the
// closing point left out.
void readRings(PbfReader coords, const std::vector<quint64>& lengths, bool multi, double scale,
               std::vector<std::vector<std::vector<double>>>& polygons)
{
    // A coordinate of the globe, as its integer at the stretch's precision;
    // a sum beyond it (an overflow among them) is no point of an outline.
    const double lonLimit = 180 * scale, latLimit = 90 * scale;
    // Adds the next coded delta to a running sum in integers, so that no rounding piles up along a
    // ring; only the finished sum is divided by the scale.
    auto addDelta = [&](qint64& sum, double limit) {
        const qint64 d = coords.svarint();
        if (qAddOverflow(sum, d, &sum))
            coords.fail(QStringLiteral("a coordinate's sum overflows"));
        if (std::fabs(double(sum)) > limit)
            coords.fail(QStringLiteral("a point lies off the globe"));
    };
    // Each ring starts its sums again at 0, so its first pair is an absolute position. With
    // untilEnd the count is ignored and the ring takes all coordinates left.
    auto ring = [&](quint64 count, bool untilEnd) {
        std::vector<double> out;
        qint64 x = 0, y = 0;
        // A count larger than the points present runs into the end of the coordinates and fails in
        // varint(), rather than giving a short ring.
        for (quint64 i = 0; untilEnd ? !coords.atEnd() : i < count; ++i) {
            addDelta(x, lonLimit);
            addDelta(y, latLimit);
            out.push_back(double(x) / scale);
            out.push_back(double(y) / scale);
        }
        return out;
    };
    // Geobuf leaves the lengths out when there is just one ring: all coordinates then make one
    // polygon without holes, for either geometry type.
    if (lengths.empty()) {
        polygons.push_back({ring(0, true)});
        return;
    }
    if (!multi) {
        std::vector<std::vector<double>> rings;
        for (quint64 n : lengths)
            rings.push_back(ring(n, false));
        polygons.push_back(std::move(rings));
        return;
    }
    // j stands on the ring count of the current polygon. The lengths 2, 1, 4, 2, 5, 3 mean two
    // polygons: at j = 1 one ring of 4 points, then at j = 3 two rings of 5 and 3 points.
    size_t j = 1;
    for (quint64 i = 0; i < lengths[0]; ++i) {
        if (j >= lengths.size())
            coords.fail();
        std::vector<std::vector<double>> rings;
        const quint64 count = lengths[j];
        for (quint64 k = 0; k < count; ++k) {
            if (j + 1 + k >= lengths.size())
                coords.fail();
            rings.push_back(ring(lengths[j + 1 + k], false));
        }
        j += count + 1;
        polygons.push_back(std::move(rings));
    }
}

// Geometry types of geobuf.
constexpr quint64 polygonType = 4, multiPolygonType = 5;

// Collects type, lengths and coordinates first and decodes them after the loop, since the
// coordinates cannot be split into rings before the other two are known.
void readGeometry(PbfReader g, double scale, ZoneOutlines::Zone& zone)
{
    quint64 type = 0;
    std::vector<quint64> lengths;
    std::optional<PbfReader> coords;
    while (!g.atEnd()) {
        const quint64 key = g.varint();
        const int tag = int(key >> 3);
        if (tag == 1 && (key & 7) == 0) {
            type = g.varint();
        } else if (tag == 2 && (key & 7) == 2) {
            PbfReader packed = g.message();
            while (!packed.atEnd())
                lengths.push_back(packed.varint());
        } else if (tag == 3 && (key & 7) == 2) {
            coords = g.message();
        } else {
            g.skip(int(key & 7));
        }
    }
    // The zone is left without polygons here, and decodeZones drops such a zone.
    if (!coords)
        return;
    if (type != polygonType && type != multiPolygonType)
        return;  // no area: holds no position
    readRings(*coords, lengths, type == multiPolygonType, scale, zone.polygons);
}

// Even-odd count over a polygon's rings (the outer ring and its holes).
bool insidePolygon(const std::vector<std::vector<double>>& rings, double lon, double lat)
{
    // One flag runs through all the rings: a point in a hole is flipped once by the outer ring and
    // once by the hole, and so ends outside.
    bool in = false;
    for (const std::vector<double>& r : rings) {
        const size_t n = r.size() / 2;
        // j starts at the last point, which brings in the closing edge that the stored ring leaves
        // out. For an empty ring n - 1 wraps round, but the loop never runs.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = r[2 * i], yi = r[2 * i + 1], xj = r[2 * j], yj = r[2 * j + 1];
            // Counts the edges that cross the point's latitude east of it. The two > tests differ
            // only when yi and yj do, so the division is never by 0, and a corner exactly at the
            // latitude is not counted twice on a line passing through it. Edge (0,0) to (10,10),
            // point lon 3, lat 5: the crossing is at 5, and 3 < 5 flips the flag.
            if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi)
                in = !in;
        }
    }
    return in;
}

}  // namespace

// Walks the nested messages: data, feature collection, feature, then geometry and properties. Keys
// and precision are used as they stand when a feature is reached, so they must come before the
// collection in the bytes.
std::vector<ZoneOutlines::Zone> ZoneOutlines::decodeZones(const QByteArray& geobuf, const QString& what)
{
    PbfReader data(geobuf.constData(), geobuf.constData() + geobuf.size(), what);
    QStringList keys;
    // Six decimal places hold unless the message gives its own precision.
    double scale = 1e6;
    std::vector<Zone> zones;
    while (!data.atEnd()) {
        const quint64 key = data.varint();
        const int tag = int(key >> 3);
        if (tag == 1 && (key & 7) == 2) {
            keys << data.string();
        } else if (tag == 3 && (key & 7) == 0) {
            // Decimal places of the coordinates: an integer of 64 bits holds
            // up to 16 of them for a longitude.
            const quint64 places = data.varint();
            // 180 degrees at 16 places is 1.8e18, below the 9.2e18 that a qint64 holds; a 17th
            // place would pass it.
            if (places > 16)
                data.fail(QStringLiteral("a precision of %1 decimal places").arg(places));
            scale = std::pow(10.0, double(places));
        } else if (tag == 4 && (key & 7) == 2) {
            PbfReader collection = data.message();
            while (!collection.atEnd()) {
                const quint64 ck = collection.varint();
                // Only field 1, length-delimited, is a feature; anything else in the collection is
                // passed over by its wire type.
                if ((ck >> 3) != 1 || (ck & 7) != 2) {
                    collection.skip(int(ck & 7));
                    continue;
                }
                PbfReader feature = collection.message();
                Zone zone;
                QStringList values;
                std::optional<PbfReader> geometry;
                while (!feature.atEnd()) {
                    const quint64 fk = feature.varint();
                    const int ft = int(fk >> 3);
                    if (ft == 1 && (fk & 7) == 2) {
                        geometry = feature.message();
                    } else if (ft == 13 && (fk & 7) == 2) {
                        // A Value: only string values name zones.
                        PbfReader value = feature.message();
                        // Stays empty for a number or a truth value, yet is appended all the same:
                        // properties refer to values by position, and a gap would shift all later
                        // ones.
                        QString text;
                        while (!value.atEnd()) {
                            const quint64 vk = value.varint();
                            if ((vk >> 3) == 1 && (vk & 7) == 2)
                                text = value.string();
                            else
                                value.skip(int(vk & 7));
                        }
                        values << text;
                    } else if (ft == 14 && (fk & 7) == 2) {
                        PbfReader props = feature.message();
                        // Properties are pairs of indexes, first into keys, then into this
                        // feature's values: with keys "name", "tzid" and values "x",
                        // "Europe/Oslo", the pair 1, 1 names the zone. The values must therefore
                        // have been read before the pairs.
                        while (!props.atEnd()) {
                            const quint64 k = props.varint();
                            const quint64 v = props.varint();
                            // The bounds are tested on the unsigned 64-bit numbers, before the
                            // conversion to int could turn a large one into a valid index.
                            if (k < quint64(keys.size()) && v < quint64(values.size()) && keys[int(k)] == "tzid")
                                zone.name = values[int(v)];
                        }
                    } else {
                        feature.skip(int(fk & 7));
                    }
                }
                if (geometry)
                    readGeometry(*geometry, scale, zone);
                // A feature without a tzid text or without an area could never answer a position.
                if (!zone.name.isEmpty() && !zone.polygons.empty())
                    zones.push_back(std::move(zone));
            }
        } else {
            data.skip(int(key & 7));
        }
    }
    return zones;
}

QString ZoneOutlines::dataFolderOf(const QString& nodeModules)
{
    return QDir(nodeModules).filePath(QStringLiteral("geo-tz/data"));
}

// Reads the index alone and builds the tree from it; the outlines themselves are read by stretch()
// when a position first needs them.
ZoneOutlines::ZoneOutlines(const QString& dataFolder)
{
    const QDir dir(dataFolder);
    datPath_ = dir.filePath(QStringLiteral("timezones.geojson.geo.dat"));
    const QFileInfo dat(datPath_);
    if (!dat.isFile())
        throw std::runtime_error(("cannot read the time-zone outlines " + datPath_).toStdString());
    // Must be set before addNode runs, which checks the extent of each stretch against it.
    datSize_ = dat.size();
    indexPath_ = dir.filePath(QStringLiteral("timezones.geojson.index.json"));
    const QJsonObject index = readJsonFile(indexPath_).object();
    QStringList names;
    for (const QJsonValue& v : index.value(QStringLiteral("timezones")).toArray())
        names << v.toString();
    if (names.isEmpty() || !index.value(QStringLiteral("lookup")).isObject())
        throw std::runtime_error(("the time-zone outline index of " + dataFolder + " names no zones").toStdString());
    // Kept for stretch(), which holds the names found in the outline file against these.
    for (const QString& n : names)
        indexNames_.insert(n);
    // The first node added is the root, number 0, where zonesAt begins.
    addNode(index.value(QStringLiteral("lookup")), names);
}

ZoneOutlines::~ZoneOutlines() = default;

// Adds the node and, depth first, all below it, and returns its number. An array is a leaf of
// whole zones, an object with "pos" a leaf pointing into the outline file, any other object an
// inner node.
int ZoneOutlines::addNode(const QJsonValue& v, const QStringList& names)
{
    const int id = int(nodes_.size());
    // The node takes its number before its children do. Recursion may move the vector's storage,
    // so the node is looked up by number each time and no reference to it is kept.
    nodes_.emplace_back();
    if (v.isArray()) {
        for (const QJsonValue& z : v.toArray()) {
            // What is not a whole number becomes -1 and is refused with the indexes out of range.
            const int k = z.toInt(-1);
            if (k < 0 || k >= names.size())
                throw std::runtime_error("the time-zone outline index names an unknown zone");
            nodes_[size_t(id)].zones << names[k];
        }
        return id;
    }
    const QJsonObject o = v.toObject();
    if (o.contains(QStringLiteral("pos"))) {
        // A stretch of the outline file: whole bytes inside it, checked
        // before a number is converted or a byte read.
        const QJsonValue pos = o.value(QStringLiteral("pos")), len = o.value(QStringLiteral("len"));
        const double p = pos.toDouble(-1), n = len.toDouble(-1);
        const double size = double(datSize_);
        // Comparing n with size - p keeps the end within the file: of 100 bytes, a stretch at 90
        // may have 10 bytes but not 11. The floor tests refuse fractions, which the conversion to
        // qint64 would silently cut.
        if (!pos.isDouble() || !len.isDouble() || !(p >= 0 && p < size && n >= 1 && n <= size - p) ||
            p != std::floor(p) || n != std::floor(n))
            throw std::runtime_error(
                QStringLiteral("%1: a stretch at byte %2 of %3 bytes does not lie in the outline file %4 of %5 bytes")
                    .arg(indexPath_, pos.isDouble() ? QString::number(p, 'g', 17) : QStringLiteral("(none)"),
                         len.isDouble() ? QString::number(n, 'g', 17) : QStringLiteral("(none)"), datPath_)
                    .arg(datSize_)
                    .toStdString());
        nodes_[size_t(id)].pos = qint64(p);
        nodes_[size_t(id)].len = qint64(n);
        return id;
    }
    // The order must match the quadrant numbers in zonesAt: a north-east, b north-west, c
    // south-west, d south-east.
    static const char* const quadrants[4] = {"a", "b", "c", "d"};
    for (int q = 0; q < 4; ++q) {
        const QJsonValue child = o.value(QLatin1String(quadrants[q]));
        if (!child.isUndefined()) {
            // The number goes into a local first, so that nodes_ is indexed only after the
            // recursion has finished growing it.
            const int c = addNode(child, names);
            nodes_[size_t(id)].child[q] = c;
        }
    }
    return id;
}

const std::vector<ZoneOutlines::Zone>& ZoneOutlines::stretch(qint64 pos, qint64 len) const
{
    // Two leaves may share a start with different lengths: each length is a
    // stretch of its own.
    const auto key = std::pair(pos, len);
    // Decoded stretches stay in decoded_, so later positions in the same cell cost no file access,
    // and the returned reference stays valid as long as its entry does.
    auto it = decoded_.find(key);
    if (it != decoded_.end())
        return *it->second;
    QFile f(datPath_);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(pos))
        throw std::runtime_error(("cannot read the time-zone outlines " + datPath_).toStdString());
    const QByteArray bytes = f.read(len);
    // A short read would otherwise show up only as a broken message, or lose zones without a word.
    if (bytes.size() != len)
        throw std::runtime_error(("the time-zone outlines " + datPath_ + " end early").toStdString());
    const QString what = QStringLiteral("%1 at %2 (%3 bytes)").arg(datPath_).arg(pos).arg(len);
    auto zones = std::make_shared<std::vector<Zone>>(decodeZones(bytes, what));
    // A name unknown to the index suggests that the two files do not belong together.
    for (const Zone& z : *zones)
        if (!indexNames_.contains(z.name))
            throw std::runtime_error(
                QStringLiteral("%1: the time-zone outlines name a zone the index does not, \"%2\"")
                    .arg(what, z.name)
                    .toStdString());
    // Stored only after decoding and the name check have passed, so a stretch that failed is tried
    // again, and throws again, at the next call.
    decoded_.emplace(key, zones);
    return *zones;
}

QStringList ZoneOutlines::zonesAt(double lon, double lat) const
{
    if (!std::isfinite(lon) || !std::isfinite(lat) || std::fabs(lat) > 90)
        return {};
    // Brings any turn of the globe into -180 to 180: 190 becomes -170.
    lon = std::remainder(lon, 360.0);
    // The quadtree's frame, as the index was built with it.
    constexpr double edge = 179.9999, pole = 89.9999;
    // The poles and the date line lie just outside the frame; clamping moves them onto its edge,
    // so longitude 180 is looked up at 179.9999.
    lat = std::clamp(lat, -pole, pole);
    lon = std::clamp(lon, -edge, edge);
    double top = pole, bottom = -pole, left = -edge, right = edge, midLat = 0, midLon = 0;
    int node = 0;
    for (;;) {
        int q;
        // A point on a dividing line belongs to the northern or eastern side. Lon 10.7, lat 59.9
        // goes to quadrant 0 first; the middle then moves to about 45 N, 90 E, and the next step
        // takes quadrant 1.
        if (lat >= midLat && lon >= midLon) {
            q = 0;
            bottom = midLat;
            left = midLon;
        } else if (lat >= midLat) {
            q = 1;
            bottom = midLat;
            right = midLon;
        } else if (lon < midLon) {
            q = 2;
            top = midLat;
            right = midLon;
        } else {
            q = 3;
            top = midLat;
            left = midLon;
        }
        // Each turn steps down before it looks at a node, so the root is never tested as a leaf.
        node = nodes_[size_t(node)].child[q];
        if (node < 0)
            return {};
        const Node& n = nodes_[size_t(node)];
        if (n.pos >= 0 || !n.zones.isEmpty()) {
            // Zones listed in the leaf cover its whole cell and need no outline test; those of a
            // stretch are added only where a polygon holds the point.
            QStringList out = n.zones;
            if (n.pos >= 0)
                for (const Zone& z : stretch(n.pos, n.len))
                    for (const auto& polygon : z.polygons)
                        if (insidePolygon(polygon, lon, lat)) {
                            // Several features may carry the same zone name; it is listed once, in
                            // the order first met.
                            if (!out.contains(z.name))
                                out << z.name;
                            // One polygon holding the point is enough for this zone; the loop goes
                            // on with the next zone, since zones may overlap.
                            break;
                        }
            return out;
        }
        // The next split is at the middle of the cell just entered, which must follow the same
        // halving the index was built with.
        midLat = (top + bottom) / 2;
        midLon = (left + right) / 2;
    }
}

}  // namespace mkdata
