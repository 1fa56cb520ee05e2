// A seeded mutation fuzzer for the timetable readers: thousands of damaged
// files of both binary versions, with and without the fuel part, and of the
// old text form must each be read or refused with a Failure, never crash
// (CI runs it under AddressSanitizer and UBSan). Whatever is accepted saves
// into a file that reads back as the same timetable.
#include "core/failure.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "timetable/timetable_document.h"
#include "timetable/timetable_file.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>

#include "round_trip_mutation.h"
#include "testsupport.h"

using namespace crv;

namespace {

TimetableFileContent sampleContent(int ports, bool fuel)
{
    TimetableFileContent c;
    c.header.count = int16_t(ports);
    c.header.title = QStringLiteral("Fahrplan");
    c.header.linkedPath = QStringLiteral("/trips/a.dat");
    c.legs.assign(size_t(ports) + 1, ScheduleLeg{});
    for (int i = 1; i <= ports; ++i) {
        ScheduleLeg& l = c.legs[size_t(i)];
        l.portNumber = int16_t(i);
        l.portName = QStringLiteral("Hafen %1").arg(i);
        l.depYear = 2007;
        l.legDist = float(i * 10);
        l.dateLineDist = i == 2 ? -40 : 0;
        l.option = QStringLiteral("ca.");
    }
    c.hasFuelPart = fuel;
    if (fuel) {
        c.fuelHeader.count = int16_t(ports);
        c.fuelRows.assign(size_t(ports) + 1, FuelRow{});
        for (int i = 1; i <= ports; ++i)
            c.fuelRows[size_t(i)].portName = QStringLiteral("Row %1").arg(i);
        c.ship.name = QStringLiteral("Ship");
        c.ship.maxRpm = 150;
        c.ship.maxSpeed = 25;
        c.ship.maxDisplacement = 10000;
        c.ship.wpRpm = 75;
        c.ship.wpSpeed = 12.5f;
        c.ship.wpDisplacement = 5000;
    }
    return c;
}

// A version-40 file of the same content: short legs with a Long distance.
QByteArray version40Of(const TimetableFileContent& c)
{
    RecordWriter w;
    w.raw(QByteArray("MERIDIANSCRIBER v40 BIN").leftJustified(30, ' '));
    w.int16(c.hasFuelPart ? -1 : 0);
    writeDocumentHeader(w, c.header);
    for (int i = 1; i <= c.header.count; ++i) {
        RecordWriter one;
        writeScheduleLeg(one, c.legs[size_t(i)]);
        const QByteArray leg = one.data();
        const qsizetype n = leg.size() - 137;
        w.raw(leg.left(36 + n));
        w.int32(int32_t(c.legs[size_t(i)].legDist));
        w.raw(leg.mid(40 + n, 35));
    }
    if (c.hasFuelPart)
        writeTimetableFuelPart(w, c);
    return w.data();
}

std::vector<QByteArray> seeds()
{
    std::vector<QByteArray> s;
    s.push_back(formatTimetableFile(sampleContent(3, false)));
    s.push_back(formatTimetableFile(sampleContent(3, true)));
    s.push_back(version40Of(sampleContent(3, true)));
    QByteArray old = "\"Titel\",\"Beschreibung\"\r\n\"Trip:/x.dat;100;200\"\r\n2\r\n";
    for (int i = 1; i <= 2; ++i) {
        QByteArray line(182, ' ');
        line.replace(0, 5, QByteArray::number(i).rightJustified(5, ' '));
        line.replace(5, 4, "Kiel");
        line.replace(35, 3, "1,5");
        line.replace(40, 16, "12.05.2007 10:30");
        line.replace(63, 16, "13.05.2007 08:15");
        line.replace(86, 7, "    250");
        line.replace(139, 8, "   -42.5");
        old += "\"" + line + "\"\r\n";
    }
    s.push_back(old);
    return s;
}

const QByteArray timetableTokens[] = {",", "\"", "\r\n", "\n", "-", ".", "1", "0", "-1", "32767", "99999", "\xff\xff",
                                      QByteArray("\x00\x80", 2), "\x7f\x7f", "MERIDIANSCRIBER v41 BIN",
                                      "meridianscriber v40 bin", "UT", "B", "\xef\xbb\xbf", "\xc3\xa9", "\x01"};

crvtest::ByteMutation timetableMutation()
{
    crvtest::ByteMutation how;
    how.tokens = timetableTokens;
    // A count or length near the start of the binary forms.
    how.formEdit = [](QByteArray& bytes, std::mt19937& r, qsizetype) {
        if (bytes.size() > 40) {
            const qsizetype p = 30 + qsizetype(r() % 12);
            bytes[p] = char(r());
        }
    };
    return how;
}

}  // namespace

TEST(TimetableFuzz, SeedsReadAsTheirForms)
{
    const std::vector<QByteArray> s = seeds();
    EXPECT_EQ(readTimetableBytes(s[0], QStringLiteral("p"), 0, {}).legs, sampleContent(3, false).legs);
    const TimetableFileContent v40 = readTimetableBytes(s[2], QStringLiteral("p"), 0, {});
    EXPECT_EQ(v40.legs[2].portName, QStringLiteral("Hafen 2"));
    EXPECT_EQ(v40.legs[2].legDist, 20.f);
    EXPECT_EQ(v40.fuelRows[3].portName, QStringLiteral("Row 3"));
    EXPECT_EQ(readTimetableBytes(s[3], QStringLiteral("p"), 0, {}).legs[1].timeShift, 1.5f);
}

// Each damaged file is refused, or read into a timetable that a save (as
// version 41) writes back as the same timetable, and a second save writes the
// same bytes.
TEST(TimetableFuzz, DamagedFilesAreRefusedOrSavedAsTheyWereRead)
{
    std::vector<QByteArray> s = seeds();
    s.push_back(crvtest::readerFaultFile(QStringLiteral("timetable_old_option_mark.fpl")));
    ASSERT_FALSE(s.back().isEmpty());
    crvtest::ReaderWriter<TimetableFileContent> rw;
    rw.read = [](const QByteArray& bytes) {
        return std::optional(readTimetableBytes(bytes, QStringLiteral("p"), 0, DocumentHeader{}));
    };
    rw.write = [](const TimetableFileContent& c) {
        TimetableFileContent stored = c;
        stored.header.linkedPath = collapseAppPath(c.header.linkedPath);
        return formatTimetableFile(stored);
    };
    rw.refusal = [](const Failure& f) { EXPECT_EQ(f.number(), FailureNo::TypeMismatch); };
    const crvtest::RoundTripCounts n = crvtest::runRoundTrips(s, timetableMutation(), 20070512, 6000, rw);
    EXPECT_GT(n.accepted, 100);
    EXPECT_GT(n.refused, 100);
}
