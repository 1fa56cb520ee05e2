// The timetable file: fixtures put together byte by byte from the stored
// layout (no record codec), read field by field; written files checked at
// their offsets and read back bit-exact; damaged files refused whole.
#include "core/failure.h"
#include "core/settings_state.h"
#include "timetable/timetable_document.h"
#include "timetable/timetable_file.h"
#include "trip/timetable_undo.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <cstring>

using namespace crv;

namespace {

// A little-endian byte builder independent of the record codec.
struct Bytes {
    // Holds the bytes built so far. Each appender returns the builder itself, so a record can be
    // written as one chain in stored order.
    QByteArray b;
    Bytes& i16(int16_t v) { return put(&v, 2); }
    Bytes& i32(int32_t v) { return put(&v, 4); }
    Bytes& f32(float v) { return put(&v, 4); }
    Bytes& f64(double v) { return put(&v, 8); }
    Bytes& u8(uint8_t v) { return put(&v, 1); }
    // A stored text is a 16-bit byte count followed by the bytes, with no terminator: "Title"
    // becomes 05 00 and five letters.
    Bytes& str(const QByteArray& s)
    {
        i16(int16_t(s.size()));
        b.append(s);
        return *this;
    }
    // Adds bytes without a length, for fixed-width fields such as the 30-byte magic, the
    // three-character option and the four bytes of a Long.
    Bytes& raw(const QByteArray& s)
    {
        b.append(s);
        return *this;
    }
    // Copies the value as it lies in memory, so the stored order is that of the host,
    // little-endian on the usual platforms.
    Bytes& put(const void* p, int n)
    {
        b.append(static_cast<const char*>(p), n);
        return *this;
    }
};

// Serves both the timetable and the fuel part, which each begin with such a header. The count
// comes first, which is why tests can patch it at a fixed offset.
void header(Bytes& out, int16_t count, const QByteArray& title, const QByteArray& linked, float openMode = 0,
            uint8_t lock = 0)
{
    out.i16(count).str(title).str("descr").str("C:\\old\\x.FPL").str(linked).i16(-1).f32(openMode);
    out.str("t").str("kn").str("sm").f32(0.85f).i16(7);
    // The 31 column widths are 100 plus their index, so a width met later tells which slot it came
    // from.
    for (int i = 0; i <= 30; ++i)
        out.i16(int16_t(100 + i));
    out.u8(lock);
}

// Leg i with recognisable values; version 40 stops after the option with
// the distance as a Long.
void leg(Bytes& out, int i, bool version40)
{
    // Day, distance and date-line values depend on i, so a reader that is one leg out of step
    // gives visibly wrong numbers: leg 2 departs on day 12 and covers 201.
    out.i16(int16_t(i)).str("Port " + QByteArray::number(i));
    out.i16(2007).i16(5).i16(int16_t(10 + i)).i16(8).i16(30).i16(-1).f32(1.5f);
    out.i16(2007).i16(5).i16(int16_t(11 + i)).i16(9).i16(45).i16(0).f32(2.25f);
    // Long and Single both take four bytes, so reading the wrong type would not shift the later
    // fields. Only the check of the value itself shows it.
    if (version40)
        out.i32(100 * i);
    else
        out.f32(100.5f * i);
    out.f32(12.5f).f32(13.25f).f32(5.5f).f32(24.0f).i16(-1).i32(-42 * i).f64(39214.25).i16(-1).raw("ca.");
    if (version40)
        return;
    // Eight Singles shifted by the leg number: in leg 2 the first is 3 and the last is 10.
    for (float v : {1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f})
        out.f32(v + float(i));
    out.i16(-1).f32(0.031f);
    for (int s = 1; s <= 5; ++s)
        out.f32(float(s) / 10);
    out.i16(6).i16(7);
}

// Writes a second header, the rows, the generator and boiler options and last the ship. The ship
// ends the file, so any shortened file with a fuel part is cut in or before it.
void fuelPart(Bytes& out, int16_t rows)
{
    header(out, rows, "fuel", "");
    for (int r = 1; r <= rows; ++r) {
        out.f64(39214.5 + r).f64(39215.5 + r);
        for (float v : {10.f, 11.f, 12.f, 13.f, 14.f, 15.f, 16.f})
            out.f32(v);
        // The four raw bytes 01 02 03 04 are a little-endian Long and read back as 0x04030201,
        // which proves the byte order.
        out.i32(40 + r).f32(17.f).str("rem").raw("\x01\x02\x03\x04").f32(18.f).f64(1.0).f64(2.0);
        out.str("Row " + QByteArray::number(r)).f32(19.f).f32(20.f).f32(21.f);
    }
    // Two blocks of one layout, the generator's with mode 2 and then the boiler's with mode 3. The
    // differing modes show a swap.
    for (int o = 0; o < 2; ++o) {
        out.i16(int16_t(2 + o));
        for (int k = 0; k < 3; ++k)
            out.f32(float(k + o));
        out.i16(1);
        for (int k = 0; k < 5; ++k)
            out.f32(float(k));
        out.i16(-1).i16(0).i16(-1);
        for (int k = 0; k < 6; ++k)
            out.f32(float(k) + 0.5f);
    }
    // The ship: name, four values, spare text, an Integer, 9 + 5 Singles, 3 Integers.
    out.str("Ship").f32(0.17f).f32(9000).f32(19).i16(-1).f32(1.1f).str("sp").i16(28);
    for (int k = 0; k < 9; ++k)
        out.f32(k == 2 ? 0.f : float(1000 + k));   // maxRpm 0: the defaults make it 150
    for (int k = 0; k < 5; ++k)
        out.f32(9);
    out.i16(9).i16(9).i16(9);
}

// A negative fuelRows leaves the fuel part out, while 0 writes one without rows. A given magic is
// used as it is, so the caller has to pad it to 30 bytes.
QByteArray file(bool version40, int16_t count, int fuelRows, const QByteArray& magic = {})
{
    Bytes out;
    out.raw(magic.isEmpty() ? QByteArray(version40 ? "MERIDIANSCRIBER v40 BIN" : "MERIDIANSCRIBER v41 BIN")
                                  .leftJustified(30, ' ')
                            : magic);
    // The flag for the fuel part is a 16-bit Boolean, -1 for true. It lies at offset 30, which
    // puts the count at 32 and the title's length at 34.
    out.i16(fuelRows >= 0 ? -1 : 0);
    // The open mode -200, the lock number 9 and the path with its $$ mark are values a full read
    // must replace, whereas the bare parser hands the lock number through.
    header(out, count, "Title", "$$(AppPathTD)$$\\trips\\a.dat", -200, 9);
    for (int i = 1; i <= count; ++i)
        leg(out, i, version40);
    if (fuelRows >= 0)
        fuelPart(out, int16_t(fuelRows));
    return out.b;
}

}  // namespace

TEST(TimetableFile, ReadsVersion41FieldByField)
{
    const QByteArray bytes = file(false, 3, -1) + QByteArray("trailing bytes are ignored");
    ASSERT_EQ(timetableFormatOf(bytes), TimetableFormat::Version41);
    const TimetableFileContent c = parseTimetableBinary(bytes, false);
    EXPECT_FALSE(c.hasFuelPart);
    EXPECT_EQ(c.header.count, 3);
    EXPECT_EQ(c.header.title, QStringLiteral("Title"));
    EXPECT_EQ(c.header.density, 0.85f);
    EXPECT_EQ(c.header.colWidths[30], 130);
    EXPECT_EQ(c.header.lockFileNo, 9);
    // Legs are counted from 1 and element 0 is a filler, so three legs need four elements.
    ASSERT_EQ(c.legs.size(), 4u);
    const ScheduleLeg& l = c.legs[2];
    EXPECT_EQ(l.portNumber, 2);
    EXPECT_EQ(l.portName, QStringLiteral("Port 2"));
    EXPECT_EQ(l.depDay, 12);
    EXPECT_EQ(l.depUT, -1);
    EXPECT_EQ(l.depWait, 1.5f);
    EXPECT_EQ(l.arrDay, 13);
    EXPECT_EQ(l.arrMinute, 45);
    EXPECT_EQ(l.arrWait, 2.25f);
    EXPECT_EQ(l.legDist, 201.0f);
    EXPECT_EQ(l.timeShift, 5.5f);
    EXPECT_EQ(l.dateLineDist, -84);
    EXPECT_EQ(l.dateLineTime, 39214.25);
    EXPECT_EQ(l.option, QStringLiteral("ca."));
    EXPECT_EQ(l.riverFuel, 3.f);
    EXPECT_EQ(l.riverSpeed, 10.f);
    EXPECT_EQ(l.riverParts, -1);
    EXPECT_EQ(l.seaFuelPerNm, 0.031f);
    EXPECT_EQ(l.spare5, 0.5f);
    EXPECT_EQ(l.spare7, 7);
}

TEST(TimetableFile, ReadsTheFuelPartAndPassesTheShipThroughItsDefaults)
{
    for (int rows : {0, 2}) {
        SCOPED_TRACE(rows);
        const TimetableFileContent c = parseTimetableBinary(file(false, 2, rows), false);
        ASSERT_TRUE(c.hasFuelPart);
        EXPECT_EQ(c.fuelHeader.count, rows);
        // Without rows there is still one blank row after the filler: 0 rows give 2 elements, 2
        // rows give 3.
        EXPECT_EQ(c.fuelRows.size(), size_t(std::max(rows, 1)) + 1);
        EXPECT_EQ(c.generatorOptions.mode, 2);
        EXPECT_EQ(c.boilerOptions.mode, 3);
        EXPECT_EQ(c.boilerOptions.extraValue, 5.5f);
        EXPECT_EQ(c.ship.name, QStringLiteral("Ship"));
        EXPECT_EQ(c.ship.maxRpm, 150.f);
        if (rows) {
            const FuelRow& r = c.fuelRows[2];
            EXPECT_EQ(r.departure, 39216.5);
            EXPECT_EQ(r.reefers, 42);
            EXPECT_EQ(r.remark, QStringLiteral("rem"));
            EXPECT_EQ(r.spareLong, 0x04030201);
            EXPECT_EQ(r.portName, QStringLiteral("Row 2"));
            EXPECT_EQ(r.speed, 21.f);
        }
    }
}

TEST(TimetableFile, ReadsVersion40LegsAndMovesTheirWidths)
{
    const QByteArray bytes = file(true, 3, 1);
    ASSERT_EQ(timetableFormatOf(bytes), TimetableFormat::Version40);
    // Unlike the bare parser, this call finds the version from the magic and also converts the old
    // column layout.
    const TimetableFileContent c = readTimetableBytes(bytes, QStringLiteral("/x/y.FPL"), 0, DocumentHeader{});
    ASSERT_EQ(c.header.count, 3);
    const ScheduleLeg& l = c.legs[3];
    EXPECT_EQ(l.legDist, 300.f);
    // The short leg stores no sea distance, so the whole leg distance stands in for it and the
    // river values stay zero.
    EXPECT_EQ(l.seaDist, 300.f);
    EXPECT_EQ(l.seaSpeed, 12.5f);
    EXPECT_EQ(l.riverFuel, 0.f);
    EXPECT_EQ(l.riverParts, 0);
    EXPECT_EQ(l.option, QStringLiteral("ca."));
    // The fuel part starts right after the last short leg.
    EXPECT_EQ(c.fuelHeader.count, 1);
    EXPECT_EQ(c.fuelRows[1].portName, QStringLiteral("Row 1"));
    // A width minus 100 is its slot in the old layout: 9 and 10 move to 13 and 14, 13 goes to 15
    // and 18 to 20, 21 and 22 are copied to 24 and 25, and 25 goes to 28. Slots 9 to 12 are new
    // and start at zero.
    const auto& w = c.header.colWidths;
    for (int i = 9; i <= 12; ++i)
        EXPECT_EQ(w[size_t(i)], 0) << i;
    EXPECT_EQ(w[13], 109);
    EXPECT_EQ(w[14], 110);
    EXPECT_EQ(w[15], 113);
    EXPECT_EQ(w[20], 118);
    EXPECT_EQ(w[21], 121);
    EXPECT_EQ(w[22], 122);
    EXPECT_EQ(w[24], 121);
    EXPECT_EQ(w[25], 122);
    EXPECT_EQ(w[28], 125);
    EXPECT_EQ(w[8], 108);
    EXPECT_EQ(w[29], 129);
}

TEST(TimetableFile, TheReadKeepsTheCallersModePathAndNoLock)
{
    const TimetableFileContent c =
        readTimetableBytes(file(false, 2, -1), QStringLiteral("/new/place.FPL"), 0, DocumentHeader{});
    EXPECT_EQ(c.header.openMode, 0.f);   // the stored -200 would skip the next dialog
    EXPECT_EQ(c.header.lockFileNo, 0);
    EXPECT_FALSE(c.header.modified);
    EXPECT_EQ(c.header.filePath, QStringLiteral("/new/place.FPL"));
    // The mark for the program folder is expanded on reading, while the rest of the path survives.
    EXPECT_FALSE(c.header.linkedPath.startsWith(QStringLiteral("$$")));
    EXPECT_TRUE(c.header.linkedPath.endsWith(QStringLiteral("a.dat")));
}

TEST(TimetableFile, MagicIsFoundWithoutRegardToCase)
{
    EXPECT_EQ(timetableFormatOf(file(false, 1, -1, QByteArray("meridianscriber V41 bin").leftJustified(30, ' '))),
              TimetableFormat::Version41);
    // Anything without a known magic counts as the old text form, even an empty file.
    EXPECT_EQ(timetableFormatOf(QByteArray()), TimetableFormat::OldText);
    EXPECT_EQ(timetableFormatOf("Title,\"x\"\r\n"), TimetableFormat::OldText);
}

TEST(TimetableFile, WritesTheLayoutAndReadsItBackBitExact)
{
    for (int rows : {-1, 0, 2}) {
        SCOPED_TRACE(rows);
        TimetableFileContent c = parseTimetableBinary(file(false, 3, rows), false);
        // This time needs a Double, and the speed below differs from 12.5 only in its last bit, so
        // any narrowing or rounding on the way breaks the comparison.
        c.legs[1].dateLineTime = 39214.123456789;
        c.legs[2].meanSpeed = std::nextafter(12.5f, 13.f);
        const QByteArray out = formatTimetableFile(c);
        EXPECT_EQ(out.left(30), QByteArray("MERIDIANSCRIBER v41 BIN       "));
        int16_t flag = 0;
        // Flag and count are taken straight from their offsets, because a writer and reader
        // sharing the same mistake would still agree with each other.
        std::memcpy(&flag, out.constData() + 30, 2);
        EXPECT_EQ(flag, rows >= 0 ? -1 : 0);
        int16_t count = 0;
        std::memcpy(&count, out.constData() + 32, 2);
        EXPECT_EQ(count, 3);
        // The length 7 is given because the literal contains a zero byte, at which a plain C
        // string would end.
        EXPECT_EQ(out.mid(34, 7), QByteArray("\x05\x00Title", 7));
        EXPECT_EQ(parseTimetableBinary(out, false), c);
    }
}

TEST(TimetableFile, RefusesEveryTruncationAndBadCount)
{
    const QByteArray whole = file(false, 2, 1);
    // The undamaged file must pass first, or the refusals below would prove nothing.
    ASSERT_NO_THROW(parseTimetableBinary(whole, false));
    // Every cut before the end of the ship record is refused.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        try {
            parseTimetableBinary(whole.left(n), false);
            ADD_FAILURE() << "accepted a file cut at " << n;
        } catch (const Failure& f) {
            // Any other exception type escapes the handler and fails the test, so a cut must end
            // in exactly this failure.
            EXPECT_EQ(f.number(), FailureNo::TypeMismatch);
        }
    }
    // Besides negative counts, 3 is one more than the legs present, so the fuel part's bytes would
    // be taken for a leg. 32767 runs past the end.
    for (int16_t bad : {int16_t(-1), int16_t(-32768), int16_t(3), int16_t(32767)}) {
        QByteArray b = whole;
        std::memcpy(b.data() + 32, &bad, 2);
        EXPECT_THROW(parseTimetableBinary(b, false), Failure) << bad;
    }
    // A text length beyond the file.
    QByteArray b = whole;
    // FF 7F is 32767, the largest 16-bit length, put in place of the title's length.
    b[34] = char(0xFF);
    b[35] = char(0x7F);
    EXPECT_THROW(parseTimetableBinary(b, false), Failure);
}

TEST(TimetableFile, ARefusedFileLeavesTheFuelPartAndShipAsTheyWere)
{
    generatorOptions.mode = 77;
    currentShip.name = QStringLiteral("Mine");
    fuelTableHeader.count = -1;
    QByteArray b = file(false, 2, 1);
    // The cut falls in the ship's last Integers, after the options and the ship's name. A reader
    // that stored values as it went would already have overwritten the globals.
    b.chop(3);
    EXPECT_THROW(readTimetableBytes(b, QStringLiteral("x"), 0, DocumentHeader{}), Failure);
    EXPECT_EQ(generatorOptions.mode, 77);
    EXPECT_EQ(currentShip.name, QStringLiteral("Mine"));
    EXPECT_EQ(timetableHeader.count, -1);
}

TEST(TimetableFile, SnapshotsRoundTripTheOpenTimetable)
{
    // The save and load functions used below have to be installed before they are called.
    installTimetableSnapshots();
    takeOverTimetable(readTimetableBytes(file(false, 3, 2), QStringLiteral("/keep/me.FPL"), 0, DocumentHeader{}));
    const TimetableFileContent before = currentTimetableContent();
    const std::optional<QByteArray> bytes = timetableSnapshotIo().save();
    ASSERT_TRUE(bytes);
    // Changes one leg and one fuel row, so the load has something to restore in both parts.
    timetableLegs[2].portName = QStringLiteral("changed");
    fuelRows[1].remark = QStringLiteral("changed");
    ASSERT_TRUE(timetableSnapshotIo().load(*bytes));
    TimetableFileContent after = currentTimetableContent();
    // The modified mark is taken out of the comparison; everything else must match.
    after.header.modified = before.header.modified;
    EXPECT_EQ(after, before);
    // A shortened snapshot is reported by false, not by an exception, and the name restored before
    // must still stand.
    EXPECT_FALSE(timetableSnapshotIo().load(bytes->left(100)));
    EXPECT_EQ(timetableLegs[2].portName, QStringLiteral("Port 2"));
}
