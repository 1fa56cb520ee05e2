/*
 * Converts a timetable between its content value and the binary file. The layout is a 30-character
 * header text, a 16-bit fuel flag, the document header and the legs; when the flag is set, the
 * fuel header, the fuel rows, two option blocks and the ship follow. The form is recognised first,
 * and the caller then picks the matching reader; writing produces version 41 only. The fields
 * carry no names, so reader and writer must keep exactly the same order. Each stored count is
 * checked against the bytes left before its records are read.
 */
#include "timetable/timetable_file.h"

#include "core/failure.h"
#include "core/record_codec.h"
#include "core/ship_helpers.h"
#include "timetable/timetable_list_input.h"

#include <limits>

namespace crv {

namespace {

// Least sizes, used only to test whether data can fit; a value set too high would refuse good
// files. In a version-40 leg the numbers and the option take 73 bytes, which leaves 2 for the
// shortest port name.
constexpr int legBytes41 = 137;
constexpr int legBytes40 = 75;
constexpr int headerMinBytes = 91;
constexpr int optionsBytes = 66;
constexpr int shipMinBytes = 86;

// The text takes 23 characters and is padded to 30, the length the parser skips.
QByteArray magicText(const char* version)
{
    return QByteArray("MERIDIANSCRIBER ").append(version).append(" BIN").leftJustified(30, ' ');
}

// A version-40 leg: the version-41 record up to its option, the distance
// stored as a Long; the members the old form lacks are derived or 0.
ScheduleLeg readVersion40Leg(RecordReader& r)
{
    ScheduleLeg l;
    l.portNumber = r.int16();
    l.portName = r.text();
    l.depYear = r.int16();
    l.depMonth = r.int16();
    l.depDay = r.int16();
    l.depHour = r.int16();
    l.depMinute = r.int16();
    l.depUT = r.int16();
    l.depWait = r.single();
    l.arrYear = r.int16();
    l.arrMonth = r.int16();
    l.arrDay = r.int16();
    l.arrHour = r.int16();
    l.arrMinute = r.int16();
    l.arrUT = r.int16();
    l.arrWait = r.single();
    l.legDist = float(r.int32());
    l.meanSpeed = r.single();
    l.tripSpeed = r.single();
    l.timeShift = r.single();
    l.sailHours = r.single();
    l.calculated = r.int16();
    l.dateLineDist = r.int32();
    l.dateLineTime = r.dbl();
    l.arrivalMode = r.int16();
    l.option = r.fixedText(3);
    // The old record has one distance and one speed, so the sea values repeat them instead of
    // staying 0.
    l.seaDist = l.legDist;
    l.seaSpeed = l.meanSpeed;
    return l;
}

// A stored count: refused when negative or when its records (each at least
// `minBytes`) cannot fit in what is left.
int checkedCount(RecordReader& r, int16_t count, int minBytes, const char* what)
{
    if (count < 0)
        r.fail(QStringLiteral("negative %1 count").arg(QLatin1String(what)));
    // For example, 100 version-41 legs need at least 100 * 137 = 13700 bytes.
    if (qsizetype(count) * minBytes > r.remaining())
        r.fail(QStringLiteral("%1 count beyond the end of the file").arg(QLatin1String(what)));
    return count;
}

TimetableFileContent parseBinary(const QByteArray& bytes, bool version40, const QString& source)
{
    RecordReader r(bytes, source);
    TimetableFileContent c;
    // The header text is not compared here; the caller has already chosen the version.
    r.skip(30);
    c.hasFuelPart = r.int16() != 0;
    if (r.remaining() < headerMinBytes)
        r.fail(QStringLiteral("header beyond the end of the file"));
    c.header = readDocumentHeader(r);
    const int count = checkedCount(r, c.header.count, version40 ? legBytes40 : legBytes41, "leg");
    c.legs.assign(size_t(count) + 1, ScheduleLeg{});
    for (int i = 1; i <= count; ++i)
        c.legs[size_t(i)] = version40 ? readVersion40Leg(r) : readScheduleLeg(r);
    // A file with no legs still gets record 1.
    if (c.legs.size() < 2)
        c.legs.resize(2);
    if (c.hasFuelPart) {
        if (r.remaining() < headerMinBytes)
            r.fail(QStringLiteral("fuel header beyond the end of the file"));
        c.fuelHeader = readDocumentHeader(r);
        const int rows = checkedCount(r, c.fuelHeader.count, fuelRowFixedBytes, "fuel row");
        c.fuelRows.assign(size_t(rows) + 1, FuelRow{});
        for (int i = 1; i <= rows; ++i)
            c.fuelRows[size_t(i)] = readFuelRow(r);
        if (c.fuelRows.size() < 2)
            c.fuelRows.resize(2);
        // The two option blocks and the ship are tested together, 2 * 66 + 86 = 218 bytes, before
        // the first of them is read.
        if (r.remaining() < 2 * optionsBytes + shipMinBytes)
            r.fail(QStringLiteral("fuel options beyond the end of the file"));
        c.generatorOptions = readFuelOptions(r);
        c.boilerOptions = readFuelOptions(r);
        c.ship = readShipRecord(r);
        setShipDefaults(c.ship);
    }
    return c;
}

}  // namespace

QByteArray timetableMagic()
{
    return magicText("v41");
}

// There is no result for an unknown form: whatever matches neither header text counts as old text.
// Case is ignored and only 25 characters are compared, which covers the 23 of the text and two
// blanks.
TimetableFormat timetableFormatOf(const QByteArray& bytes)
{
    // A look at the first 4096 bytes is enough. The padding lets a header text that comes without
    // its trailing blanks still match.
    const QString first = ListInputReader(bytes.left(4096)).peekFirstItem().leftJustified(30, QLatin1Char(' '), true);
    const QString head = first.left(25);
    if (head.compare(QString::fromLatin1(magicText("v41").left(25)), Qt::CaseInsensitive) == 0)
        return TimetableFormat::Version41;
    if (head.compare(QString::fromLatin1(magicText("v40").left(25)), Qt::CaseInsensitive) == 0)
        return TimetableFormat::Version40;
    return TimetableFormat::OldText;
}

QByteArray formatTimetableFile(const TimetableFileContent& c)
{
    const auto badCount = [](const char* what) {
        return Failure(FailureNo::InvalidCall,
                       QStringLiteral("The %1 count does not match its records").arg(QLatin1String(what)));
    };
    // Records start at 1, so 3 legs need a list of at least 4; a count of 0 passes even with an
    // empty list. The loops below index without further checks and rely on this.
    if (c.header.count < 0 || (c.header.count > 0 && size_t(c.header.count) >= c.legs.size()))
        throw badCount("leg");
    if (c.hasFuelPart &&
        (c.fuelHeader.count < 0 || (c.fuelHeader.count > 0 && size_t(c.fuelHeader.count) >= c.fuelRows.size())))
        throw badCount("fuel row");
    RecordWriter w;
    // About what a leg and a fuel row take with short names, so that the
    // buffer seldom grows on the way.
    w.reserve(4096 + qsizetype(c.header.count) * 200 + (c.hasFuelPart ? qsizetype(c.fuelHeader.count) * 140 : 0));
    w.raw(timetableMagic());
    // Written as -1, though the parser takes any value other than 0 as set.
    w.int16(c.hasFuelPart ? -1 : 0);
    writeDocumentHeader(w, c.header);
    for (int i = 1; i <= c.header.count; ++i)
        writeScheduleLeg(w, c.legs[size_t(i)]);
    if (c.hasFuelPart)
        writeTimetableFuelPart(w, c);
    return w.data();
}

// Does not check the row count itself: a caller must make sure that it is below the size of the
// row list, as formatTimetableFile does. The order here has to match the fuel branch of
// parseBinary.
void writeTimetableFuelPart(RecordWriter& w, const TimetableFileContent& c)
{
    writeDocumentHeader(w, c.fuelHeader);
    for (int i = 1; i <= c.fuelHeader.count; ++i)
        writeFuelRow(w, c.fuelRows[size_t(i)]);
    writeFuelOptions(w, c.generatorOptions);
    writeFuelOptions(w, c.boilerOptions);
    writeShipRecord(w, c.ship);
}

TimetableFileContent parseTimetableBinary(const QByteArray& bytes, bool version40, const QString& source)
{
    try {
        return parseBinary(bytes, version40, source);
    } catch (const Failure& f) {
        // Gives each Failure of the parse the same number, while its text still tells what was
        // wrong.
        throw Failure(FailureNo::TypeMismatch, f.text(), source);
    }
}

// Sources and targets overlap, so the values come from the untouched `read`. Copying within one
// array would put old 20 into slot 23 and then, three steps on, pass it to slot 26 in place of old
// 23. Slots 0-8, 21, 22, 29 and 30 keep their widths.
std::array<int16_t, 31> movedVersion40Widths(const std::array<int16_t, 31>& read)
{
    std::array<int16_t, 31> w = read;
    for (int i = 0; i < 6; ++i) {
        w[size_t(23 + i)] = read[size_t(20 + i)];
        w[size_t(15 + i)] = read[size_t(13 + i)];
    }
    w[13] = read[9];
    w[14] = read[10];
    // Old 9 and 10 now sit in 13 and 14; the widths of old 11 and 12 are dropped.
    for (int i = 9; i <= 12; ++i)
        w[size_t(i)] = 0;
    return w;
}

}  // namespace crv
