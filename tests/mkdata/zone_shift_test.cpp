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

#include "testsupport.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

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

namespace {

// A data folder of the outline package holding `index` and `dat`.
struct ZoneFolder {
    QTemporaryDir dir;
    ZoneFolder(const QByteArray& index, const QByteArray& dat)
    {
        for (const auto& [name, bytes] : {std::pair{"timezones.geojson.index.json", index},
                                          std::pair{"timezones.geojson.geo.dat", dat}}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                ADD_FAILURE() << "cannot write " << name;
        }
    }
};

// A kept input of the zone reader: the bytes after its first, which marks
// the kind (an index or a stretch).
QByteArray zoneReaderFault(const char* name)
{
    return crvtest::readerFaultFile(QString::fromLatin1(name)).mid(1);
}

// The message of the std::runtime_error `run` throws; none when it returns.
template <typename Attempt>
std::optional<std::string> zoneReaderError(Attempt&& run)
{
    try {
        run();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return std::nullopt;
}

// The reader refused with an error that names `wanted`; else the failure
// says which error it threw, or that it threw none.
::testing::AssertionResult refusedWith(const std::optional<std::string>& error, const std::string& wanted)
{
    if (!error)
        return ::testing::AssertionFailure() << "no error was thrown; meant one naming \"" << wanted << "\"";
    if (error->find(wanted) == std::string::npos)
        return ::testing::AssertionFailure() << "the error thrown, \"" << *error << "\", does not name \"" << wanted << "\"";
    return ::testing::AssertionSuccess();
}

// A stretch of exactly `size` bytes: the collection and a field no reader
// knows (tag 15) filling it up, last.
QByteArray stretchOfSize(const QByteArray& collectionBytes, qsizetype size)
{
    const qsizetype fill = size - collectionBytes.size() - 2;
    if (fill < 0 || fill > 127) {
        ADD_FAILURE() << "a stretch of " << collectionBytes.size() << " bytes does not fill " << size;
        return collectionBytes;
    }
    return collectionBytes + Pbf().message(15, Pbf().raw(QByteArray(fill, 'x'))).bytes;
}

}  // namespace

// The index of the outlines names stretches of the outline file by position
// and length: one that does not lie in the file is refused as the index is
// read, before a byte is allocated for it (a length of 2e9 was allocated,
// one of 1e12 aborted, a position of 1e300 was converted out of range). The
// indexes under tests/data/reader-faults/zone_index_* came with the review
// that found these faults.
TEST(ZoneOutlines, RefusesAnIndexWhoseStretchesLieOutsideTheOutlineFile)
{
    const QByteArray dat = stretchOfSize(collection({}), 120);
    const QByteArray head = R"({"timezones":["Africa/Abidjan"],"lookup":{"b":[0],"c":[0],"d":[0],"a":)";
    const struct {
        const char* what;
        QByteArray index;
    } cases[] = {
        {"length 2e9", zoneReaderFault("zone_index_len_2e9.json1")},
        {"length 1e12", zoneReaderFault("zone_index_len_1e12.json1")},
        {"position 1e300", zoneReaderFault("zone_index_pos_1e300.json1")},
        {"one byte past the end", head + R"({"pos":1,"len":120}}})"},
        {"no length", head + R"({"pos":0}}})"},
        {"a length of no bytes", head + R"({"pos":0,"len":0}}})"},
        {"a position before the file", head + R"({"pos":-1,"len":10}}})"},
        {"a fraction of a byte", head + R"({"pos":0.5,"len":10}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.index.isEmpty());
        const ZoneFolder folder(c.index, dat);
        EXPECT_TRUE(refusedWith(zoneReaderError([&] { mkdata::ZoneOutlines outlines(folder.dir.path()); }),
                                "does not lie in the outline file"));
    }
    // The whole file is a stretch.
    const ZoneFolder whole(head + R"({"pos":0,"len":120}}})", dat);
    EXPECT_TRUE(mkdata::ZoneOutlines(whole.dir.path()).zonesAt(10, 10).isEmpty());
}

// Two leaves of the index may start at the same byte with different
// lengths: each is decoded from its own bytes. The longer one holds a zone
// the shorter one does not, the cut one does not decode; both were answered
// from the decode of whichever came first.
TEST(ZoneOutlines, DecodesEachLengthOfOneStartOnItsOwn)
{
    // The indexes' leaves: (NW) 0 + 104 bytes, (NE) 0 + 97 or 244 bytes.
    const std::vector<double> wide{-60, 10, 60, 10, 60, 60, -60, 60}, east{20, 20, 40, 20, 40, 40, 20, 40};
    const QByteArray first = stretchOfSize(collection({feature("Africa/Abidjan", geometry(4, {4}, {wide}))}), 104);
    const QByteArray dat =
        first + stretchOfSize(collection({feature("Africa/Algiers", geometry(4, {4}, {east}))}), 140);
    ASSERT_EQ(dat.size(), 244);

    const ZoneFolder longer(zoneReaderFault("zone_index_same_pos_longer.json1"), dat);
    const mkdata::ZoneOutlines withLonger(longer.dir.path());
    EXPECT_EQ(withLonger.zonesAt(-30, 30), QStringList{"Africa/Abidjan"});
    EXPECT_EQ(withLonger.zonesAt(30, 30), (QStringList{"Africa/Abidjan", "Africa/Algiers"}));

    const ZoneFolder cut(zoneReaderFault("zone_index_same_pos_cut.json1"), dat);
    const mkdata::ZoneOutlines withCut(cut.dir.path());
    EXPECT_EQ(withCut.zonesAt(-30, 30), QStringList{"Africa/Abidjan"});
    EXPECT_TRUE(refusedWith(zoneReaderError([&] { withCut.zonesAt(30, 30); }), "at 0 (97 bytes)"));
}

// A stretch of the outline file is refused with what is wrong in it: a zone
// name the index does not hold, a point off the globe, coordinate deltas
// whose sums overflow. The stretches under tests/data/reader-faults/zone_stretch_*
// came with the review that found these faults; each was decoded and used
// (the deltas of the last one run off the globe before they overflow).
TEST(ZoneOutlines, RefusesADamagedStretch)
{
    // A delta of -2^63 from a longitude of -1e-6 degrees.
    Pbf overflowing;
    overflowing.key(1, 0).varint(4);
    overflowing.message(2, Pbf().varint(2));
    overflowing.message(3, Pbf().varint(1).varint(0).varint(~quint64(0)).varint(0));
    // A precision of 40 decimal places: every point would be taken at 0 N 0 E.
    const std::vector<double> square{129, 61, 131, 61, 131, 63, 129, 63};
    Pbf tooPrecise;
    tooPrecise.string(1, "tzid").key(3, 0).varint(40);
    tooPrecise.message(4, Pbf().message(1, feature("Asia/Yakutsk", geometry(4, {4}, {square}))));
    const struct {
        const char* what;
        QByteArray dat;
        const char* message;
    } cases[] = {
        {"a name not of the index", zoneReaderFault("zone_stretch_name_not_of_index.bin"),
         "a zone the index does not, \"Asia/Yakut{k\""},
        {"a point off the globe", zoneReaderFault("zone_stretch_point_off_globe.bin"), "a point lies off the globe"},
        {"sums beyond the globe", zoneReaderFault("zone_stretch_coordinate_overflow.bin"), "a point lies off the globe"},
        {"a sum that overflows", collection({feature("Asia/Yakutsk", overflowing)}), "a coordinate's sum overflows"},
        {"a precision beyond any coordinate", tooPrecise.bytes, "a precision of 40 decimal places"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray& dat = c.dat;
        ASSERT_GT(dat.size(), 1);
        const QByteArray index = R"({"timezones":["Asia/Yakutsk"],"lookup":{"a":{"pos":0,"len":)" +
                                 QByteArray::number(dat.size()) + R"(},"b":[0],"c":[0],"d":[0]}})";
        const ZoneFolder folder(index, dat);
        const mkdata::ZoneOutlines outlines(folder.dir.path());
        const std::optional<std::string> error = zoneReaderError([&] { outlines.zonesAt(129.7, 62.0); });
        EXPECT_TRUE(refusedWith(error, c.message));
        // Asked again, the stretch is refused again: nothing of it was kept.
        EXPECT_EQ(zoneReaderError([&] { outlines.zonesAt(129.7, 62.0); }), error);
    }
}

TEST(ZoneOutlines, FindsTheZoneOfAPosition)
{
    const struct {
        double lon, lat;  // east positive
        const char* outline;  // the zone the file's outlines hold it in; empty: at sea
        const char* kept;  // the zone kept there
    } cases[] = {
        {-48.49, -1.45, "America/Belem", "America/Belem"},  // where the package's own zone is Manaus's
        {-70.91, -53.16, "America/Punta_Arenas", "America/Punta_Arenas"},
        {142.77, 46.62, "Asia/Sakhalin", "Asia/Sakhalin"},
        {10.0, 53.55, "Europe/Berlin", "Europe/Berlin"},
        {-74.0, 40.70, "America/New_York", "America/New_York"},
        {179.99, -16.5, "Pacific/Fiji", "Pacific/Fiji"},  // by the date line
        {-30.0, 40.0, "", ""},  // the open Atlantic
        // Quebec's Côte-Nord: the outline of Atlantic time follows the 63rd
        // meridian, but Minganie keeps Eastern time to Natashquan and
        // Anticosti with it; Atlantic time begins at Kegaska. The reader
        // gives what the file draws, the time shifts what is kept.
        {-63.60, 50.23, "America/Toronto", "America/Toronto"},  // Havre-Saint-Pierre
        {-62.83, 50.30, "America/Blanc-Sablon", "America/Toronto"},  // Baie-Johan-Beetz
        {-61.82, 50.19, "America/Blanc-Sablon", "America/Toronto"},  // Natashquan
        {-62.30, 49.45, "America/Toronto", "America/Toronto"},  // the east of Anticosti
        {-61.27, 50.19, "America/Blanc-Sablon", "America/Blanc-Sablon"},  // Kegaska
        {-57.13, 51.43, "America/Blanc-Sablon", "America/Blanc-Sablon"},  // Blanc-Sablon
        {-169.52, 16.75, "Pacific/Honolulu", "Pacific/Honolulu"},  // Johnston Atoll
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        SCOPED_TRACE(c.lon);
        const QStringList zones = zoneOutlines().zonesAt(c.lon, c.lat);
        const QStringList kept = mkdata::zonesKeptAt(zoneOutlines(), c.lon, c.lat);
        if (*c.outline) {
            EXPECT_EQ(zones, QStringList{QString::fromLatin1(c.outline)});
            EXPECT_EQ(kept, QStringList{QString::fromLatin1(c.kept)});
        } else {
            EXPECT_TRUE(zones.isEmpty()) << zones.join(' ').toStdString();
            EXPECT_TRUE(kept.isEmpty()) << kept.join(' ').toStdString();
        }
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
        // Johnston Atoll, port and airport: Honolulu's time, as the atoll's
        // own zone, Pacific/Johnston, is now a link to Honolulu's
        {"56325", -10}, {"PJON", -10},
        // Natashquan's airport: Minganie keeps Eastern time
        {"CYNA", -5},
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
    // Ports of the UN/LOCODE list alone: the two codes of Punta Arenas and
    // Cabo Negro, San Gregorio; Baie-Johan-Beetz, in Minganie east of the
    // 63rd meridian, on Eastern time as Havre-Saint-Pierre.
    const struct {
        const char* locode;
        float shift;
    } locodes[] = {{"CLCNX", -3}, {"CLBAG", -3}, {"CABJO", -5}};
    for (const auto& l : locodes) {
        int found = 0;
        for (int32_t i = 1; i <= ports.count; ++i)
            if (describesLocode(ports.elements[size_t(i)], QString::fromLatin1(l.locode))) {
                ++found;
                EXPECT_FLOAT_EQ(ports.elements[size_t(i)].timeShift, l.shift) << l.locode;
            }
        EXPECT_EQ(found, 1) << l.locode;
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
            const QStringList zones = mkdata::zonesKeptAt(zoneOutlines(), lon, lat);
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
