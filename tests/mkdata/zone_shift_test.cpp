// Time shifts from the zone a place lies in: the outlines of the time zones
// (npm geo-tz) are read and searched, and every delivered port and airport
// carries the standard offset of the zone whose outline holds it. The
// UN/LOCODE list names the zone of another part of the country for towns
// with no neighbours to outvote it: Belém and Santarém at Manaus's time,
// Sakhalin and Magadan an hour behind, Magallanes before its change of 2016.
#include "data_folder.h"
#include "time_shifts.h"
#include "zone_outlines.h"

#include "placedb/place_records.h"

#include <QByteArray>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace crvtest;

namespace {

const mkdata::ZoneOutlines& zoneOutlines()
{
    static const mkdata::ZoneOutlines outlines(mkdata::ZoneOutlines::dataFolderOf(QStringLiteral(CRV_NPM_DIR)));
    return outlines;
}

// A geobuf message written by hand: the fixture shows the decoding of rings,
// holes and polygons without the package's bytes.
struct Pbf {
    QByteArray bytes;
    Pbf& varint(quint64 v)
    {
        while (v >= 0x80) {
            bytes.append(char((v & 0x7f) | 0x80));
            v >>= 7;
        }
        bytes.append(char(v));
        return *this;
    }
    Pbf& key(int tag, int wire) { return varint(quint64(tag) << 3 | quint64(wire)); }
    Pbf& message(int tag, const Pbf& m) { return key(tag, 2).varint(quint64(m.bytes.size())).raw(m.bytes); }
    Pbf& string(int tag, const char* s) { return message(tag, Pbf().raw(QByteArray(s))); }
    Pbf& raw(const QByteArray& b)
    {
        bytes.append(b);
        return *this;
    }
};

// Rings as lon/lat pairs in degrees, written as geobuf's delta-coded
// integers (precision 6) without the closing point.
Pbf geometry(int type, const std::vector<quint64>& lengths, const std::vector<std::vector<double>>& rings)
{
    Pbf g;
    g.key(1, 0).varint(quint64(type));
    Pbf packed;
    for (quint64 n : lengths)
        packed.varint(n);
    if (!lengths.empty())
        g.message(2, packed);
    Pbf coords;
    for (const std::vector<double>& ring : rings) {
        qint64 x = 0, y = 0;
        for (size_t i = 0; i + 1 < ring.size(); i += 2) {
            const qint64 nx = std::llround(ring[i] * 1e6), ny = std::llround(ring[i + 1] * 1e6);
            for (qint64 d : {nx - x, ny - y})
                coords.varint(quint64((d << 1) ^ (d >> 63)));
            x = nx;
            y = ny;
        }
    }
    g.message(3, coords);
    return g;
}

Pbf feature(const char* zone, const Pbf& geom)
{
    Pbf f;
    f.message(1, geom);
    f.message(13, Pbf().string(1, zone));
    f.message(14, Pbf().varint(0).varint(0));  // key 0 ("tzid") = value 0
    return f;
}

QByteArray collection(const std::vector<Pbf>& features)
{
    Pbf c;
    for (const Pbf& f : features)
        c.message(1, f);
    Pbf data;
    data.string(1, "tzid");
    data.message(4, c);
    return data.bytes;
}

bool holds(const mkdata::ZoneOutlines::Zone& z, double lon, double lat)
{
    // The decoded rings are searched by zonesAt; here they are compared.
    for (const auto& polygon : z.polygons)
        for (const auto& ring : polygon)
            for (size_t i = 0; i + 1 < ring.size(); i += 2)
                if (std::fabs(ring[i] - lon) < 1e-9 && std::fabs(ring[i + 1] - lat) < 1e-9)
                    return true;
    return false;
}

crv::PlaceDatabase placeDatabase(const char* name)
{
    crv::RecordReader r(readDataFile(name), name);
    return crv::readPlaceDatabase(r);
}

}  // namespace

TEST(ZoneOutlines, DecodesPolygonsWithHolesAndMultiPolygons)
{
    // A square with a square hole; two squares of one zone, the second
    // reached only through the lengths' polygon count.
    const std::vector<double> outer{0, 0, 10, 0, 10, 10, 0, 10}, hole{4, 4, 6, 4, 6, 6, 4, 6};
    const std::vector<double> far{-20.5, -5, -19.5, -5, -19.5, -4, -20.5, -4};
    const QByteArray bytes = collection({
        feature("Test/Holed", geometry(4, {4, 4}, {outer, hole})),
        feature("Test/Twice", geometry(5, {2, 1, 4, 1, 4}, {hole, far})),
    });
    const std::vector<mkdata::ZoneOutlines::Zone> zones = mkdata::ZoneOutlines::decodeZones(bytes, "fixture");
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].name, "Test/Holed");
    ASSERT_EQ(zones[0].polygons.size(), 1u);
    ASSERT_EQ(zones[0].polygons[0].size(), 2u);
    EXPECT_TRUE(holds(zones[0], 6, 6));  // the hole's ring starts again from 0, not from the outer ring's end
    EXPECT_EQ(zones[1].name, "Test/Twice");
    ASSERT_EQ(zones[1].polygons.size(), 2u);
    EXPECT_TRUE(holds(zones[1], -20.5, -5));
    EXPECT_TRUE(holds(zones[1], -19.5, -4));

    // Cut short anywhere, the stretch is refused with its name, never read
    // beyond its end.
    for (qsizetype cut : {bytes.size() - 1, bytes.size() / 2, qsizetype(7)}) {
        SCOPED_TRACE(cut);
        try {
            mkdata::ZoneOutlines::decodeZones(bytes.left(cut), "fixture");
            ADD_FAILURE() << "decoded a cut message";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("fixture"), std::string::npos) << e.what();
        }
    }
}

TEST(ZoneOutlines, FindsTheZoneOfAPosition)
{
    const struct {
        double lon, lat;  // east positive
        const char* zone;  // empty: at sea
    } cases[] = {
        {-48.49, -1.45, "America/Belem"},  // where the package's own zone is Manaus's
        {-70.91, -53.16, "America/Punta_Arenas"},
        {142.77, 46.62, "Asia/Sakhalin"},
        {10.0, 53.55, "Europe/Berlin"},
        {-74.0, 40.70, "America/New_York"},
        {179.99, -16.5, "Pacific/Fiji"},  // by the date line
        {-30.0, 40.0, ""},  // the open Atlantic
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const QStringList zones = zoneOutlines().zonesAt(c.lon, c.lat);
        if (*c.zone)
            EXPECT_EQ(zones, QStringList{QString::fromLatin1(c.zone)});
        else
            EXPECT_TRUE(zones.isEmpty()) << zones.join(' ').toStdString();
    }
    EXPECT_TRUE(zoneOutlines().zonesAt(std::nan(""), 10).isEmpty());
    EXPECT_TRUE(zoneOutlines().zonesAt(10, 91).isEmpty());
}

// The ports whose source named the zone of another part of the country, and
// an airport of the same town each: they keep the time of the zone they lie in.
TEST(GeneratedZoneShifts, PortsAndAirportsTakeTheStandardTimeOfTheirZone)
{
    const crv::PlaceDatabase ports = placeDatabase("pl");
    const crv::PlaceDatabase airports = placeDatabase("apl");
    const struct {
        const char* key;  // World Port Index number or ICAO code
        float shift;
    } known[] = {
        // Pará: Belém, Vila do Conde, Santarém, and the airports of Belém and Santarém
        {"12490", -3}, {"12491", -3}, {"12510", -3}, {"SBBE", -3}, {"SBSN", -3},
        // Sakhalin, the Kurils and Magadan, and the airports of Yuzhno-Sakhalinsk and Magadan
        {"60920", 11}, {"60940", 11}, {"60930", 11}, {"60980", 11}, {"60981", 11}, {"60990", 11},
        {"61040", 11}, {"61020", 11}, {"61060", 11}, {"60860", 11}, {"60880", 11}, {"60870", 11},
        {"61090", 11}, {"62550", 11}, {"UHSS", 11}, {"UHMM", 11},
        // Pevek, port and airport
        {"62680", 12}, {"UHMP", 12},
        // Magallanes, standard time -3 since 2016; the airports of Punta Arenas and Puerto Natales
        {"14100", -3}, {"14190", -3}, {"14075", -3}, {"14080", -3}, {"14090", -3}, {"14095", -3},
        {"14110", -3}, {"14130", -3}, {"14140", -3}, {"14150", -3}, {"14175", -3}, {"SCCI", -3}, {"SCNT", -3},
        // and places whose sources were right all along
        {"30780", 1}, {"KJFK", -5}, {"YSSY", 10},
    };
    for (const auto& k : known) {
        SCOPED_TRACE(k.key);
        int found = 0;
        for (const crv::PlaceDatabase* db : {&ports, &airports})
            for (int32_t i = 1; i <= db->count; ++i) {
                const crv::PlaceRecord& p = db->elements[size_t(i)];
                if (p.icao == k.key || indexNumberOf(p) == k.key) {
                    ++found;
                    EXPECT_FLOAT_EQ(p.timeShift, k.shift) << p.city.toStdString();
                }
            }
        EXPECT_EQ(found, 1);
    }
    // The two codes of Punta Arenas and Cabo Negro, San Gregorio of the UN/LOCODE list alone.
    for (const char* locode : {"CLCNX", "CLBAG"}) {
        int found = 0;
        for (int32_t i = 1; i <= ports.count; ++i)
            if (describesLocode(ports.elements[size_t(i)], QString::fromLatin1(locode))) {
                ++found;
                EXPECT_FLOAT_EQ(ports.elements[size_t(i)].timeShift, -3) << locode;
            }
        EXPECT_EQ(found, 1) << locode;
    }
}

// Every port and airport inside the outline of a zone its country uses
// carries that zone's standard time. A place on a border (the port of Vila
// Real de Santo António on the Spanish bank of the Guadiana, to the
// Index's minute) keeps its country's time; there are only a few.
TEST(GeneratedZoneShifts, NoPlaceDisagreesWithTheZoneItLiesIn)
{
    int inside = 0, acrossBorders = 0;
    for (const char* name : {"pl", "apl"}) {
        const crv::PlaceDatabase db = placeDatabase(name);
        for (int32_t i = 1; i <= db.count; ++i) {
            const crv::PlaceRecord& p = db.elements[size_t(i)];
            const double lon = -double(p.lon), lat = p.lat;  // the files store west positive
            const QStringList zones = zoneOutlines().zonesAt(lon, lat);
            const QList<double> used = mkdata::countryStandardOffsets(p.country);
            QList<double> offsets;
            for (const QString& z : zones) {
                const double h = mkdata::standardOffsetHours(z);
                if (used.isEmpty() || used.contains(h))
                    offsets << h;
            }
            if (offsets.isEmpty()) {
                acrossBorders += !zones.isEmpty();
                continue;
            }
            ++inside;
            EXPECT_TRUE(offsets.contains(double(p.timeShift)))
                << name << ": " << p.city.toStdString() << " " << p.country.toStdString() << " "
                << p.description.toStdString() << p.icao.toStdString() << " at " << lon << " E " << lat << " N, "
                << p.timeShift << " h, lies in " << zones.join(' ').toStdString();
        }
    }
    EXPECT_GT(inside, 10000);
    EXPECT_LE(acrossBorders, 5);
}
