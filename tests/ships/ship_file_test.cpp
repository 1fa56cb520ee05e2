/*
 * Checks the ship file reader and writer against bytes built by hand, so an error shared by both
 * cannot hide. The fixture holds three records whose numbers rise from a base value, which makes a
 * swapped or skipped member show up as a wrong figure. The tests parse it, write it back, cut and
 * damage it, then go through real files in a temporary folder. They also pin down that a failed
 * write leaves an existing file alone, and that the ship lookup throws on an unreadable file
 * instead of answering no.
 */
#include "core/settings_state.h"
#include "core/failure.h"
#include "ships/ship_file.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>

using namespace crv;

namespace {

// Packs a record the way the file lays it out, independently of the codec:
// counted cp1252 texts, then the members little-endian without padding.
void packRecord(QDataStream& out, const QByteArray& name, const QByteArray& spare, float base)
{
    out << quint16(name.size());
    // Raw bytes only, because streaming the QByteArray itself would put a 32-bit length in front
    // of the text in addition to the 16-bit count.
    out.writeRawData(name.constData(), int(name.size()));
    out << base << base + 1 << base + 2 << qint16(-1) << base + 3;
    out << quint16(spare.size());
    out.writeRawData(spare.constData(), int(spare.size()));
    out << qint16(28);
    // Fourteen floats from base + 10 to base + 23, so base 200 gives 210 for minPower and 223 for
    // spareValue5.
    for (int i = 0; i < 14; ++i)
        out << base + 10 + float(i);
    out << qint16(-7) << qint16(0) << qint16(32767);
}

QByteArray fixture()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Without this QDataStream writes a float as an eight-byte double, and its default byte order
    // is big-endian, so both settings must come before the first value.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // The file starts with the highest record index, not the count: 2 stands for three records.
    out << qint32(2);
    packRecord(out, "MS Tarvik", "", 160);
    packRecord(out, "K\xfcstenmotorschiff \x80", "frei", 200);  // "Küstenmotorschiff €" in cp1252
    packRecord(out, "", "", 0);
    return bytes;
}

ShipRecord named(const char* name, float maxPower)
{
    ShipRecord s;
    s.name = QString::fromUtf8(name);
    s.maxPower = maxPower;
    s.maxSpeed = 20;
    s.sfc = 170;
    return s;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Returns void because the ASSERT macros leave the function with a plain return. Such a failure
// ends only this helper, not the calling test.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

TEST(ShipFile, ReadsEveryMemberAndWritesTheSameBytes)
{
    const QByteArray bytes = fixture();
    // A record takes 86 bytes besides its two texts: 2 + 18 + 2 + 2 + 56 + 6. With the 4-byte
    // index and the texts this makes 4 + 95 + 109 + 86 = 294.
    ASSERT_EQ(bytes.size(), 4 + (86 + 9) + (86 + 19 + 4) + 86);

    const std::vector<ShipRecord> ships = parseShipFile(bytes, QStringLiteral("Ships.Fil"));
    ASSERT_EQ(ships.size(), 3u);
    const ShipRecord& k = ships[1];
    EXPECT_EQ(k.name, QString::fromUtf8("Küstenmotorschiff €"));
    EXPECT_EQ(k.sfc, 200);
    EXPECT_EQ(k.maxPower, 201);
    EXPECT_EQ(k.maxSpeed, 202);
    EXPECT_EQ(k.calcSpecCons, -1);
    EXPECT_EQ(k.cylOilFeed, 203);
    EXPECT_EQ(k.spare, QStringLiteral("frei"));
    EXPECT_EQ(k.reservedInt, 28);
    EXPECT_EQ(k.minPower, 210);
    EXPECT_EQ(k.maxDisplacement, 211);
    EXPECT_EQ(k.maxRpm, 212);
    EXPECT_EQ(k.powerExponent, 213);
    EXPECT_EQ(k.speedChange, 214);
    EXPECT_EQ(k.wpDisplacement, 215);
    EXPECT_EQ(k.wpRpm, 216);
    EXPECT_EQ(k.wpResistance, 217);
    EXPECT_EQ(k.wpSpeed, 218);
    EXPECT_EQ(k.spareValue1, 219);
    EXPECT_EQ(k.spareValue5, 223);
    EXPECT_EQ(k.spareInt1, -7);
    EXPECT_EQ(k.spareInt2, 0);
    EXPECT_EQ(k.spareInt3, 32767);
    EXPECT_EQ(ships[2].name, QString());

    EXPECT_EQ(serializeShipFile(ships), bytes);

    // Through the disk, with unusual float bit patterns kept as they are.
    std::vector<ShipRecord> odd = ships;
    odd[0].wpSpeed = -0.0f;
    odd[0].spareValue3 = std::numeric_limits<float>::denorm_min();
    odd[0].spareValue4 = std::numeric_limits<float>::infinity();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ships.Fil"));
    writeShipFile(path, odd);
    const QByteArray written = fileBytes(path);
    // The inner read is finished before the write begins, so the file can be replaced by its own
    // content.
    writeShipFile(path, readShipFile(path));
    EXPECT_EQ(fileBytes(path), written);
    const std::vector<ShipRecord> back = readShipFile(path);
    // -0.0f compares equal to 0.0f, so only the sign bit shows that the value survived.
    EXPECT_TRUE(std::signbit(back[0].wpSpeed));
    EXPECT_EQ(back[0].spareValue3, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(back[0].spareValue4, std::numeric_limits<float>::infinity());
}

TEST(ShipFile, BytesAfterTheLastRecordAreIgnored)
{
    QByteArray bytes = fixture();
    // 200 bytes would have room for further records, yet the upper index alone decides how many
    // are read.
    bytes.append(QByteArray(200, '\x55'));
    EXPECT_EQ(parseShipFile(bytes).size(), 3u);
}

TEST(ShipFile, RefusesShortAndInconsistentFiles)
{
    const QByteArray good = fixture();
    // Every cut short of the whole list is refused, none reads as blank records.
    for (qsizetype n = 0; n < good.size(); ++n) {
        try {
            parseShipFile(good.left(n), QStringLiteral("Ships.Fil"));
            ADD_FAILURE() << "a file cut to " << n << " bytes was read";
        } catch (const Failure& f) {
            EXPECT_TRUE(f.number() == FailureNo::InputPastEndOfFile || f.number() == FailureNo::LoadFromFileError) << n;
            EXPECT_EQ(f.object(), QStringLiteral("Ships.Fil"));
        }
    }

    auto withUpper = [&](qint32 u) {
        // Works on a copy, since data() detaches it from the shared bytes and good stays intact
        // for the next case.
        QByteArray b = good;
        std::memcpy(b.data(), &u, 4);  // little-endian host
        return b;
    };
    QByteArray badName = good;
    // Offset 4 lies directly behind the upper index, where the count of the first name begins.
    badName[4] = '\xff';
    badName[5] = '\xff';  // a name length of 65535 bytes
    const std::pair<const char*, QByteArray> bad[] = {
        {"no ship type (u = -1)", withUpper(-1)},
        {"negative upper index", withUpper(-5)},
        {"upper index beyond the file length", withUpper(1000000000)},
        {"one record more than the file holds", withUpper(3)},
        {"name length beyond the file", badName},
    };
    for (const auto& [what, bytes] : bad) {
        try {
            parseShipFile(bytes, QStringLiteral("Ships.Fil"));
            ADD_FAILURE() << what << " was read";
        } catch (const Failure& f) {
            // Only the presence of a message is required here, as these cases may fail with
            // different numbers.
            EXPECT_FALSE(f.text().isEmpty()) << what;
        }
    }
}

TEST(ShipFile, MissingFileAndFailedWritesLeaveEverythingAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ships.Fil"));
    try {
        readShipFile(path);
        ADD_FAILURE() << "a missing file was read";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), FailureNo::FileNotFound);
        EXPECT_EQ(f.object(), path);
    }

    // A shorter list replaces a longer file completely.
    writeShipFile(path, {named("A", 1), named("B", 2), named("C", 3)});
    writeShipFile(path, {named("D", 4)});
    // Compares the bytes rather than reading the list back, because the reader ignores bytes after
    // the last record and would not notice a leftover tail of the longer file.
    EXPECT_EQ(fileBytes(path), serializeShipFile({named("D", 4)}));

    // An empty list is never written; the file stays.
    EXPECT_THROW(writeShipFile(path, {}), Failure);
    EXPECT_EQ(readShipFile(path).size(), 1u);

    // A folder that does not exist: a failure and no file.
    const QString nowhere = dir.filePath(QStringLiteral("missing/Ships.Fil"));
    EXPECT_THROW(writeShipFile(nowhere, {named("A", 1)}), Failure);
    EXPECT_FALSE(QFile::exists(nowhere));
    // The listing also shows that neither failed write left another file beside the good one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Ships.Fil")});
}

TEST(ShipFile, FindsAShipTypeInTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ships.Fil"));
    writeShipFile(path, {named("MS Tarvik", 21600), named("Feeder", 9000)});

    // Differs from the stored "Feeder" in case only, and must still be found.
    ShipRecord trip = named("feeder", 9000);
    trip.wpSpeed = 11;  // the working point is not part of the type
    EXPECT_TRUE(isShipInDatabase(trip, path));
    // One unit of maximum power is enough to make it another type, although the name still
    // matches.
    trip.maxPower = 9001;
    EXPECT_FALSE(isShipInDatabase(trip, path));

    // 30 bytes end inside the first record: 4 for the index, 11 for the counted name, and 15 of
    // the 18 bytes of figures that follow.
    putFile(path, fixture().left(30));
    EXPECT_THROW(isShipInDatabase(trip, path), Failure);
    EXPECT_THROW(isShipInDatabase(trip, dir.filePath(QStringLiteral("none.fil"))), Failure);
}
