// A seeded mutation fuzzer for the trip reader: thousands of damaged trip and
// route files must each be read or refused with a Failure, never crash (CI
// runs it under AddressSanitizer and UBSan). Whatever the reader accepts
// must write back into a file that reads the same values again, and a second
// save must write the same bytes.
#include "core/failure.h"
#include "trip/trip_text_format.h"
#include "trip/waypoint_line.h"
#include "trip_test_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>

#include "round_trip_mutation.h"
#include "testsupport.h"

using namespace crv;
using namespace triptest;

namespace {

std::vector<QByteArray> seedFiles()
{
    std::vector<QByteArray> seeds;
    DocumentHeader h = sampleHeader(6);
    h.title = QStringLiteral("\"Q\" title, with comma");
    std::vector<TripWaypoint> w = sampleWaypoints(6, 3, true);
    w[2].name = QStringLiteral("a,b");
    w[3].setTimeShift(QStringLiteral("1,5"));
    ShipRecord ship;
    ship.name = QStringLiteral("Ship");
    const QByteArray current = formatTripText(h, w, {}, ship, {});
    seeds.push_back(current);
    seeds.push_back(QByteArray(current).replace("\r\n", "\n"));
    QByteArray old = "Alt\r\nB\r\nx\r\n3\r\n";
    for (int i = 1; i <= 3; ++i)
        old += QByteArray("     ") + char('0' + i) +
               " x Hamburg                          -9.97     53.55   12.5 11.5 +1,5     0.031     1.5   500.0       0\r\n";
    seeds.push_back(old);
    // A route file: the type code before the description, the folder in
    // place of a timetable.
    h.description = QStringLiteral("EA Elbe, Einfahrt");
    h.linkedPath = QStringLiteral("/prog/routes/approaches/");
    seeds.push_back(formatTripText(h, w, {}, ship, {}));
    return seeds;
}

const QByteArray tripTokens[] = {",", ";", "\"", "\r", "\n", "\r\n", "-", ".", "E", "e+", "1", "0", "20000", "20001",
                                 "-1", "99999999999", "1e39", "TimeTableFile:,", "UNIT", "MERIDIANSCRIBER v40",
                                 "\xff", "\x81", "\t", " ", "\x01", "\x1f", "\xef\xbb\xbf", "\xc3\xa9"};

crvtest::ByteMutation tripMutation()
{
    crvtest::ByteMutation how;
    how.tokens = tripTokens;
    how.maxEdits = 8;
    how.maxRemoved = 64;
    how.maxSlice = 200;
    how.randomBytes = true;
    // The count line.
    how.formEdit = [](QByteArray& bytes, std::mt19937& r, qsizetype) {
        bytes.replace("\r\n6,", QByteArray("\r\n") + QByteArray::number(int(r() % 40000) - 10000) + ",");
    };
    return how;
}

// What the program holds of a trip file once it is read: the header, the
// waypoints, the calculation values, the ship and the map view.
struct TripValues {
    DocumentHeader header;
    std::vector<TripWaypoint> waypoints;
    CalcSettings calc;
    ShipRecord ship;
    MapView view;
};

std::optional<TripValues> readTrip(const QByteArray& bytes)
{
    ParsedTrip p = parseTripText(bytes, DocumentHeader{}, QStringLiteral("fuzz"));
    EXPECT_GE(p.header.count, 1);
    EXPECT_LE(p.header.count, maxTripWaypoints);
    EXPECT_EQ(p.waypoints.size(), size_t(p.header.count) + 3);
    for (int i = 1; i <= p.header.count; ++i)
        EXPECT_EQ(p.waypoints[size_t(i)].timeShift.size(), 6);
    TripValues v;
    v.header = p.header;
    v.waypoints = std::move(p.waypoints);
    if (p.hasCalcValues) {
        v.calc.fuelStock = p.fuelStock;
        v.calc.stockLimit = p.stockLimit;
        v.calc.specCons = p.specCons;
    }
    v.view.globeRadius = 100;   // a radius of 0 would read back as 100
    applyInfoFields(p.infoFields, &v.ship, &v.view);
    return v;
}

QByteArray writeTrip(const TripValues& v)
{
    return formatTripText(v.header, v.waypoints, v.calc, v.ship, v.view);
}

// The widths of columns 16 to 19 are read when a file has them but never
// written (a trip shows 16 columns); everything else must come back.
bool sameTrip(const TripValues& a, const TripValues& b)
{
    DocumentHeader ha = a.header, hb = b.header;
    std::fill(ha.colWidths.begin() + 16, ha.colWidths.end(), int16_t(0));
    std::fill(hb.colWidths.begin() + 16, hb.colWidths.end(), int16_t(0));
    return ha == hb && a.waypoints == b.waypoints && a.calc == b.calc && a.ship == b.ship && a.view == b.view;
}

}  // namespace

// Seeded mutations of current, LF-only, older and route files: each is
// refused, or read into values that a save writes back as the same values,
// and a second save writes the same bytes.
TEST(TripReaderFuzz, MutatedFilesAreRefusedOrSavedAsTheyWereRead)
{
    std::vector<QByteArray> seeds = seedFiles();
    for (const char* fault : {"trip_unit_control_char.trp", "trip_unit_marker_roundtrip.trp"}) {
        seeds.push_back(crvtest::readerFaultFile(QLatin1String(fault)));
        ASSERT_FALSE(seeds.back().isEmpty());
    }
    crvtest::ReaderWriter<TripValues> rw;
    rw.read = readTrip;
    rw.write = writeTrip;
    rw.same = sameTrip;
    rw.refusal = [](const Failure& f) {
        EXPECT_TRUE(f.number() == FailureNo::TypeMismatch || f.number() == FailureNo::InputPastEndOfFile)
            << f.number();
    };
    const int rounds = 6000;
    const crvtest::RoundTripCounts n = crvtest::runRoundTrips(seeds, tripMutation(), 20240611, rounds, rw);
    // Both outcomes must occur, or the mutations are not doing their job.
    EXPECT_GT(n.accepted, rounds / 20);
    EXPECT_GT(n.refused, rounds / 20);
}

TEST(TripReaderFuzz, LineCodecsTakeAnyText)
{
    std::mt19937 rng(99);
    for (int round = 0; round < 20000; ++round) {
        QString line;
        const int len = int(rng() % 200);
        for (int i = 0; i < len; ++i) {
            const uint32_t r = rng() % 10;
            line += r < 3 ? QChar(u',') : r < 5 ? QChar(u'0' + char16_t(rng() % 10)) : QChar(char16_t(rng() % 0x300));
        }
        TripWaypoint a = parseWaypointLine(line);
        TripWaypoint b = parseOldWaypointLine(line);
        ASSERT_EQ(a.timeShift.size(), 6);
        ASSERT_EQ(b.timeShift.size(), 6);
        ASSERT_NE(a.rateDist, 0);
        ASSERT_NE(b.rateDist, 0);
    }
}
