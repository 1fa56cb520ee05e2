// A seeded mutation fuzzer for the trip reader: thousands of damaged trip
// files must each be read or refused with a Failure, never crash (run this
// binary in a build configured with -DCRV_SANITIZE=ON to let AddressSanitizer
// watch every access). Whatever the reader accepts must write back into a
// file that reads the same again.
#include "core/failure.h"
#include "trip/trip_text_format.h"
#include "trip/waypoint_line.h"
#include "trip_test_support.h"

#include <gtest/gtest.h>
#include <random>

#include "byte_mutation.h"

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
    return seeds;
}

const QByteArray tripTokens[] = {",", ";", "\"", "\r", "\n", "\r\n", "-", ".", "E", "e+", "1", "0", "20000", "20001",
                                 "-1", "99999999999", "1e39", "TimeTableFile:,", "UNIT", "MERIDIANSCRIBER v40",
                                 "\xff", "\x81", "\t", " "};

QByteArray mutate(const QByteArray& b, std::mt19937& rng)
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
    return crvtest::mutateBytes(b, rng, how);
}

}  // namespace

TEST(TripReaderFuzz, MutatedFilesAreReadOrRefusedNeverCrash)
{
    const std::vector<QByteArray> seeds = seedFiles();
    std::mt19937 rng(20240611);
    int accepted = 0, refused = 0;
    const int rounds = 6000;
    for (int round = 0; round < rounds; ++round) {
        const QByteArray input = mutate(seeds[size_t(round) % seeds.size()], rng);
        ParsedTrip p;
        try {
            p = parseTripText(input, DocumentHeader{}, QStringLiteral("fuzz"));
        } catch (const Failure& f) {
            ++refused;
            EXPECT_TRUE(f.number() == FailureNo::TypeMismatch || f.number() == FailureNo::InputPastEndOfFile)
                << f.number();
            continue;
        }
        ++accepted;
        ASSERT_GE(p.header.count, 1);
        ASSERT_LE(p.header.count, maxTripWaypoints);
        ASSERT_EQ(p.waypoints.size(), size_t(p.header.count) + 3);
        ShipRecord ship;
        MapView view;
        view.globeRadius = 100;   // a radius of 0 would read back as 100
        applyInfoFields(p.infoFields, &ship, &view);
        for (int i = 1; i <= p.header.count; ++i)
            ASSERT_EQ(p.waypoints[size_t(i)].timeShift.size(), 6);

        // What was accepted writes back into a file that reads the same.
        const QByteArray written = formatTripText(p.header, p.waypoints, {}, ship, view);
        ParsedTrip again = parseTripText(written, DocumentHeader{}, QStringLiteral("again"));
        ShipRecord ship2;
        MapView view2;
        view2.globeRadius = 100;
        applyInfoFields(again.infoFields, &ship2, &view2);
        const QByteArray rewritten = formatTripText(again.header, again.waypoints, {}, ship2, view2);
        ASSERT_EQ(rewritten.toStdString(), written.toStdString()) << round;
    }
    // Both outcomes must occur, or the mutations are not doing their job.
    EXPECT_GT(accepted, rounds / 20);
    EXPECT_GT(refused, rounds / 20);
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
