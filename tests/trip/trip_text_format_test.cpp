// The trip text file: round trips, hand-written files of every form the
// reader accepts, and the line codecs.
#include "core/failure.h"
#include "trip/trip_number_form.h"
#include "trip/trip_text_format.h"
#include "trip/waypoint_line.h"
#include "testsupport.h"
#include "trip_test_support.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <iomanip>
#include <iterator>
#include <limits>
#include <random>

using namespace crv;
using namespace triptest;

namespace {

// Checks the trip text format from whole files down to single numbers. Most tests build a trip,
// turn it into bytes with formatTripText, read these with parseTripText and compare; others feed
// hand-written text to the reader or check one line or number against a second way of producing
// it. The ship and map fields come back unparsed in infoFields and need a separate call of
// applyInfoFields. Commas separate fields, so the writer replaces them in names and titles by
// semicolons, and the expected texts go through the same replacement.
QString commasAsSemicolons(QString s) { return s.replace(u',', u';'); }

// Compares a waypoint that went through a file with its original, allowing for what the file
// changes: commas in the name become semicolons, the number is the position in the list, and the
// hidden and selected marks come back cleared.
void expectSameWaypoint(const TripWaypoint& got, const TripWaypoint& want, int index)
{
    SCOPED_TRACE(index);
    EXPECT_EQ(bits(got.lon), bits(want.lon));
    EXPECT_EQ(bits(got.lat), bits(want.lat));
    EXPECT_EQ(got.name, commasAsSemicolons(want.name));
    // Bit patterns instead of ==, so a lost sign of zero or a last digit rounded the wrong way
    // fails the test.
    for (auto [g, w] : {std::pair{got.meRate, want.meRate}, {got.fuelUsed, want.fuelUsed},
                        {got.fuelStock, want.fuelStock}, {got.meFuel, want.meFuel}, {got.aeFuel, want.aeFuel},
                        {got.aeRate, want.aeRate}, {got.portFuel, want.portFuel}, {got.cumDist, want.cumDist},
                        {got.speed, want.speed}, {got.rateDist, want.rateDist}, {got.bunker, want.bunker},
                        {got.portDist, want.portDist}})
        EXPECT_EQ(bits(g), bits(w));
    EXPECT_EQ(got.number, index);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.timeShift, want.timeShift);
    EXPECT_FALSE(got.hidden);
    EXPECT_FALSE(got.selected);
}

// One trip for the round trip; firstName and firstTimeShift go into waypoint 1, the other texts
// into the header.
struct RoundTripCase {
    const char* name;
    int count;
    bool wild;
    QString title, description, linkedPath, fuel, speed, dist;
    QString firstName, firstTimeShift;
};

}  // namespace

TEST(TripTextFormat, RoundTripKeepsEveryField)
{
    // The texts aim at what a reader might tidy up: commas, quotes, leading blanks and empty
    // fields. The last case fills the trip to its limit with floats of arbitrary size.
    const RoundTripCase cases[] = {
        {"one waypoint", 1, false, "Ostsee", "Kiel", "/fp/a.fpl", "t", "kn", "sm", "Kiel", "+1"},
        {"commas quotes empty", 3, false, "\"Nord\" tour, 2024", "", "/fp/a,b.fpl", "m3", "km/h", "km",
         "Kap, \"Hoorn\"", "1,5"},
        {"leading blanks", 2, true, "  eingerückt", " \"x", "", "kg", "kn", "nm", "", ";5"},
        {"full trip, any float", maxTripWaypoints, true, "Welt", "rund", "", "l", "km/h", "km", "A,B,C", "-10,5"},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentHeader h = sampleHeader(c.count);
        h.title = c.title;
        h.description = c.description;
        h.linkedPath = c.linkedPath;
        h.fuelUnit = c.fuel;
        h.speedUnit = c.speed;
        h.distUnit = c.dist;
        std::vector<TripWaypoint> w = sampleWaypoints(c.count, 17, c.wild);
        w[1].name = c.firstName;
        // The setter pads to six characters, so "+1" is held as "+1    ", the form in which the
        // reader returns it.
        w[1].setTimeShift(c.firstTimeShift);
        CalcSettings calc;
        calc.fuelStock = 1234.5f;
        calc.stockLimit = 0.1f;
        calc.specCons = 3.3e-5f;
        ShipRecord ship;
        ship.name = QStringLiteral("MS Kiel, Bj. 1999");
        ship.maxPower = 5000.25f;
        ship.maxSpeed = 14.5f;
        ship.calcSpecCons = -1;
        ship.sfc = 180;
        ship.cylOilFeed = 1.2f;
        ship.minPower = 100;
        ship.reservedInt = -7;
        ship.maxDisplacement = 5000;
        ship.maxRpm = 120;
        ship.powerExponent = 50;
        ship.speedChange = -12.5f;
        ship.wpResistance = 10;
        ship.wpRpm = 100;
        ship.wpSpeed = 12;
        ship.wpDisplacement = 4000;
        ship.spareValue1 = 2.5f;
        MapView view;
        view.scale = 123456;
        view.offsetX = -2000000;
        view.offsetY = 77;
        view.globeRadius = 321;
        view.globeCenterX = 400;
        view.globeCenterY = -300;
        view.globeAngleX = 10.125f;
        view.globeAngleY = -0.1f;
        view.globeAngleZ = 359.9f;
        view.centralMeridian = -165;

        const QByteArray bytes = formatTripText(h, w, calc, ship, view);
        // The caller's header gets unusual values in fields the file has no place for, so that
        // kept values can be told from reset ones.
        DocumentHeader base;
        base.filePath = QStringLiteral("/x/y.dat");
        base.openMode = -201;
        base.spare = 9;
        base.colWidths[25] = 2525;
        base.lockFileNo = 42;
        ParsedTrip p = parseTripText(bytes, base, QStringLiteral("mem"));

        EXPECT_TRUE(p.newFormat);
        EXPECT_EQ(p.header.count, c.count);
        // The title has a line to itself, yet its commas are replaced too: "\"Nord\" tour, 2024"
        // comes back with a semicolon.
        EXPECT_EQ(p.header.title, commasAsSemicolons(c.title));
        EXPECT_EQ(p.header.description, commasAsSemicolons(c.description));
        EXPECT_EQ(p.header.linkedPath, c.linkedPath);   // its commas kept
        EXPECT_EQ(p.header.fuelUnit, c.fuel);
        EXPECT_EQ(p.header.speedUnit, c.speed);
        EXPECT_EQ(p.header.distUnit, c.dist);
        EXPECT_EQ(bits(p.header.density), bits(h.density));
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(p.header.colWidths[size_t(i)], h.colWidths[size_t(i)]);
        // Fields the file does not carry come from the caller's header.
        EXPECT_EQ(p.header.filePath, base.filePath);
        EXPECT_EQ(p.header.openMode, base.openMode);
        EXPECT_EQ(p.header.spare, 9);
        EXPECT_EQ(p.header.colWidths[25], 2525);
        EXPECT_EQ(p.header.lockFileNo, 42);
        EXPECT_TRUE(p.hasCalcValues);
        EXPECT_EQ(bits(p.fuelStock), bits(calc.fuelStock));
        EXPECT_EQ(bits(p.stockLimit), bits(calc.stockLimit));
        EXPECT_EQ(bits(p.specCons), bits(calc.specCons));

        ShipRecord shipBack;
        MapView viewBack;
        // Parsing leaves ship and map view alone; the caller decides whether to apply them.
        applyInfoFields(p.infoFields, &shipBack, &viewBack);
        ShipRecord wantShip = ship;
        wantShip.name = commasAsSemicolons(ship.name);
        EXPECT_EQ(shipBack, wantShip);
        EXPECT_EQ(viewBack, view);

        // Besides the waypoints there is record 0 and two spare records at the end, so a trip of
        // one waypoint gives four. The loop below indexes into this, hence the ASSERT.
        ASSERT_EQ(p.waypoints.size(), size_t(c.count) + 3);
        for (int i = 1; i <= c.count; ++i)
            expectSameWaypoint(p.waypoints[size_t(i)], w[size_t(i)], i);

        // Writing what was read gives the same file again.
        std::vector<TripWaypoint> again = p.waypoints;
        // Replacements such as comma to semicolon happen at the first save and then settle, so
        // opening and saving again changes no byte.
        EXPECT_EQ(formatTripText(p.header, again, calc, shipBack, viewBack), bytes);
    }
}

TEST(TripTextFormat, ALongTripIsWrittenWholeAndInOrderInEitherEncoding)
{
    // A long trip's lines are written in parts; each part keeps the file's
    // encoding, also for a name far from the one that called for UTF-8.
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "cp1252");
        std::vector<TripWaypoint> w = sampleWaypoints(maxTripWaypoints, 5, true);
        // The four names are spread from the start to the very end of the trip, so that they fall
        // into different parts. cp1252 has "Ø" but not "Ω", and the other names fit cp1252, so
        // these alone decide the encoding.
        for (int i : {2, 7001, 13002, maxTripWaypoints})
            w[size_t(i)].name = utf8 ? QStringLiteral("Ωmega %1").arg(i) : QStringLiteral("Øresund %1").arg(i);
        const QByteArray bytes = formatTripText(sampleHeader(maxTripWaypoints), w, {}, {}, {});
        EXPECT_EQ(bytes.startsWith(utf8Mark), utf8);
        const ParsedTrip p = parseTripText(bytes, DocumentHeader{}, QStringLiteral("mem"));
        ASSERT_EQ(p.waypoints.size(), size_t(maxTripWaypoints) + 3);
        for (int i = 1; i <= maxTripWaypoints; ++i)
            expectSameWaypoint(p.waypoints[size_t(i)], w[size_t(i)], i);
    }
}

TEST(TripTextFormat, ALongTripIsWrittenWholeWhileEveryWorkerIsBusy)
{
    // With every worker thread of the program busy, the writer writes all
    // parts itself and gives the same bytes.
    const std::vector<TripWaypoint> w = sampleWaypoints(maxTripWaypoints, 9, true);
    const DocumentHeader h = sampleHeader(maxTripWaypoints);
    // Written while the workers are idle; this is the reference for the busy run.
    const QByteArray free = formatTripText(h, w, {}, {}, {});
    QThreadPool* pool = QThreadPool::globalInstance();
    // Starts at 0, so each task blocks in acquire and keeps its thread.
    QSemaphore release;
    std::atomic<int> waiting{0};
    const int threads = pool->maxThreadCount();
    for (int i = 0; i < threads; ++i)
        pool->start([&] {
            ++waiting;
            release.acquire();
        });
    // Waits until the tasks have really started. Without this a thread could still be free and
    // help the writer, and the test would prove nothing.
    while (waiting < threads)
        QThread::yieldCurrentThread();
    // Compared inside EXPECT_TRUE, so a difference does not print two complete files.
    EXPECT_TRUE(formatTripText(h, w, {}, {}, {}) == free);
    // The tasks must be let go before waitForDone, which would otherwise wait forever. They use
    // the local variables by reference, so the test may not return before they have finished.
    release.release(threads);
    pool->waitForDone();
}

TEST(TripTextFormat, AnyTextCp1252LacksMakesTheWholeFileUtf8)
{
    // One text cp1252 lacks, anywhere in the trip, also among characters the
    // line does not keep (blanks trimmed off a unit or the linked path, a
    // time shift's characters beyond its six), makes the file UTF-8; texts
    // cp1252 holds keep it cp1252. Either way every waypoint line is the
    // line of its waypoint, whole and in order.
    const QString omega = QStringLiteral("Ω");
    // Each case edits a fresh trip that fits cp1252 throughout, so its one change decides the
    // encoding.
    struct Case {
        const char* name;
        bool utf8;
        std::function<void(DocumentHeader&, std::vector<TripWaypoint>&, ShipRecord&)> change;
    };
    const int n = 7501;   // long enough to be written in parts
    const Case cases[] = {
        {"cp1252 throughout", false, [](DocumentHeader&, std::vector<TripWaypoint>&, ShipRecord&) {}},
        {"cp1252's own characters", false,
         [&](DocumentHeader& h, std::vector<TripWaypoint>& w, ShipRecord& s) {
             h.title = QStringLiteral("€ Œuvre “Ž” – ƒ");
             w[n].name = QStringLiteral("Øresund ‰ ™");
             s.name = QStringLiteral("Ÿacht");
         }},
        {"empty texts", false,
         [&](DocumentHeader& h, std::vector<TripWaypoint>& w, ShipRecord& s) {
             h.title.clear();
             h.description.clear();
             h.linkedPath.clear();
             w[1].name.clear();
             w[n].timeShift.clear();
             s.name.clear();
         }},
        {"title", true, [&](DocumentHeader& h, auto&, auto&) { h.title = omega; }},
        {"description", true, [&](DocumentHeader& h, auto&, auto&) { h.description = QStringLiteral("Ⅻ"); }},
        {"linked path, trimmed", true,
         [&](DocumentHeader& h, auto&, auto&) { h.linkedPath = QStringLiteral("/fp/a.fpl\u3000"); }},
        {"unit, trimmed", true, [&](DocumentHeader& h, auto&, auto&) { h.distUnit = QStringLiteral("sm\u2003"); }},
        {"ship name", true, [&](auto&, auto&, ShipRecord& s) { s.name = QStringLiteral("Ψ 1"); }},
        {"first waypoint", true, [&](auto&, std::vector<TripWaypoint>& w, auto&) { w[1].name = omega; }},
        {"middle waypoint", true,
         [&](auto&, std::vector<TripWaypoint>& w, auto&) { w[n / 2 + 1].name = QStringLiteral("😀 Hafen"); }},
        {"last waypoint", true, [&](auto&, std::vector<TripWaypoint>& w, auto&) { w[n].name = omega; }},
        {"time shift beyond six", true,
         [&](auto&, std::vector<TripWaypoint>& w, auto&) { w[n - 1].timeShift = QStringLiteral("+1    Ω"); }},
        {"lone surrogate", true,
         [&](auto&, std::vector<TripWaypoint>& w, auto&) { w[7].name = QString(QChar(char16_t(0xD800))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentHeader h = sampleHeader(n);
        std::vector<TripWaypoint> w = sampleWaypoints(n, 5, false);
        ShipRecord ship;
        ship.name = QStringLiteral("MS Kiel");
        c.change(h, w, ship);
        const QByteArray bytes = formatTripText(h, w, {}, ship, {});
        EXPECT_EQ(bytes.startsWith(utf8Mark), c.utf8);
        // The expected waypoint part is built line by line in one thread and encoded in one go per
        // line, independent of how the writer divides its work.
        QByteArray lines;
        for (int i = 1; i <= n; ++i) {
            const QString line = formatWaypointLine(w[size_t(i)]) + QStringLiteral("\r\n");
            lines += c.utf8 ? line.toUtf8() : toCp1252(line);
        }
        // Steps over the five lines before the waypoints: format name, title, description,
        // settings and count. If the fifth line end is not found, -1 + 2 gives 1, which the ASSERT
        // below rejects.
        qsizetype headerEnd = 0;
        for (int k = 0; k < 5; ++k)
            headerEnd = bytes.indexOf("\r\n", headerEnd) + 2;
        ASSERT_GT(headerEnd, 1);
        EXPECT_TRUE(bytes.mid(headerEnd) == lines);
        const ParsedTrip p = parseTripText(bytes, DocumentHeader{}, QStringLiteral("mem"));
        EXPECT_EQ(p.header.title, h.title);
        // The wide blank after "sm" is trimmed and does not come back, although it was enough to
        // make the file UTF-8.
        EXPECT_EQ(p.header.distUnit, h.distUnit.trimmed());
    }
}

TEST(TripTextFormat, WaypointLineLeavesItsRecordAlone)
{
    TripWaypoint wp;
    wp.name = QStringLiteral("Kap, Hoorn");
    wp.setTimeShift(QStringLiteral("1,5"));
    wp.number = 3;
    wp.kind = 1;
    wp.lon = 67.25f;
    wp.lat = -55.98f;
    wp.rateDist = 24;
    // Formatting replaces commas in its output alone; the trip in memory keeps "Kap, Hoorn" and
    // "1,5" after a save.
    const TripWaypoint before = wp;
    const QString line = formatWaypointLine(wp);
    EXPECT_EQ(wp, before);
    // A number that is not negative has a blank where the sign would be, hence " 67.25" beside
    // "-55.98". The time shift is padded to six characters, and the rateDist of 24 is the twelfth
    // field.
    EXPECT_EQ(line, QStringLiteral(" 3,1,Kap; Hoorn,1;5   , 67.25,-55.98, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0,"));
    // Eighteen fields, each closed by a comma, the last one included.
    EXPECT_EQ(line.count(u','), 18);

    // A name with a line break would split the line: it is written as a blank.
    wp.name = QStringLiteral("a\r\nb");
    EXPECT_FALSE(formatWaypointLine(wp).contains(u'\n'));
    EXPECT_FALSE(formatWaypointLine(wp).contains(u'\r'));
}

TEST(TripTextFormat, WaypointLineReadingRules)
{
    struct Case {
        const char* line;
        int16_t number, kind;
        const char* name;
        const char* timeShift;
        float lon, rateDist, portFuel;
    } cases[] = {
        {" 7,1,Hamburg,+1    , -9.97, 53.5, 0, 12, 0.03, 0, 500, 0, 100, 0, 0, 0, 0, 4.5,", 7, 1, "Hamburg", "+1    ",
         -9.97f, 1, 4.5f},
        // missing trailing comma, fewer fields, rateDist missing
        {"2,5,Elbe", 2, 5, "Elbe", "      ", 0, 1, 0},
        // non-numeric fields read as 0, a half rounds to even, extra fields are ignored
        {" 2.5,x,N,abcdefgh,abc,1, 2, 3, 4, 5, 6, 1e1, 8, 9, 10, 11, 12, 13, 99, 99,", 2, 0, "N", "abcdef", 0, 10,
         13},
        {"", 0, 0, "", "      ", 0, 1, 0},
        {" 99999999,-3,,;5,1e400,", 0, -3, "", ";5    ", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TripWaypoint wp = parseWaypointLine(QString::fromLatin1(c.line));
        EXPECT_EQ(wp.number, c.number);
        EXPECT_EQ(wp.kind, c.kind);
        EXPECT_EQ(wp.name, QString::fromLatin1(c.name));
        EXPECT_EQ(wp.timeShift, QString::fromLatin1(c.timeShift));
        EXPECT_FLOAT_EQ(wp.lon, c.lon);
        EXPECT_FLOAT_EQ(wp.rateDist, c.rateDist);
        EXPECT_FLOAT_EQ(wp.portFuel, c.portFuel);
    }
}

TEST(TripTextFormat, NumberForms)
{
    // Values from 0.0001 up to just below 10000000 are written as plain decimals, others with a
    // capital E and an exponent of at least two digits: 2500000 stays as it is, 1e7 becomes "
    // 1E+07".
    struct Case {
        float v;
        const char* text;
    } cases[] = {{0, " 0"},          {12.5f, " 12.5"}, {-3, "-3"},         {1e20f, " 1E+20"},
                 {0.1f, " 0.1"},     {-0.25f, "-0.25"}, {1.5e-7f, " 1.5E-07"}, {123456.7f, " 123456.7"},
                 // Round values of ordinary size stay plain decimals.
                 {100000, " 100000"}, {-300000, "-300000"}, {2500000, " 2500000"}, {1e-4f, " 0.0001"},
                 {0.00025f, " 0.00025"}, {1e7f, " 1E+07"}, {12345678, " 1.2345678E+07"}, {-1e-5f, "-1E-05"}};
    for (const Case& c : cases) {
        EXPECT_EQ(blankNumber(c.v), QString::fromLatin1(c.text)) << c.text;
        // Whatever form was chosen, reading the text has to give the identical float.
        EXPECT_EQ(bits(leadingFloat(blankNumber(c.v))), bits(c.v)) << c.text;
    }
    // Reading skips leading blanks and stops at the first character that cannot continue the
    // number, so "-.5x" gives -0.5 and "1,5" gives 1.
    EXPECT_EQ(leadingNumber(u"  -.5x"), -0.5);
    EXPECT_EQ(leadingNumber(u"1,5"), 1);
    // An "e" without digits after it does not belong to the number.
    EXPECT_EQ(leadingNumber(u"2e"), 2);
    // The words that general conversions accept for infinity and not-a-number count as text here
    // and give 0.
    EXPECT_EQ(leadingNumber(u"inf"), 0);
    EXPECT_EQ(leadingNumber(u"nan"), 0);
    // Halves go to the even neighbour: 3.5 becomes 4, but 2.5 becomes 2.
    EXPECT_EQ(leadingInt16(u"3.5"), 4);
    EXPECT_EQ(leadingInt16(u"2.5"), 2);
    // Above 32767 the result is 0; the value is neither wrapped round nor cut to the limit.
    EXPECT_EQ(leadingInt16(u"40000"), 0);
}

namespace {

// A hand-written current-format file; `eol` chooses the line ends.
QByteArray handWritten(const char* eol)
{
    // The description is split after "\xfc" because "c" is a hex digit and would be taken into the
    // escape. That byte is the cp1252 "ü", and without a UTF-8 mark the file must be read as
    // cp1252. The first line mixes its case differently from other samples, which the reader has
    // to accept.
    const char* lines[] = {
        "meridianscriber V40",
        "Nordsee",
        "Helgoland und zur\xfc" "ck",
        "TimeTableFile:,/fp/nord.fpl,UNIT,m3,km/h,km,0.9,1000,100,0.05,10,20,30,40,50,60,70,80,90,100,110,120",
        "2,MS Test,5000,14.5,False,180,1.2,500,-10,20,0,300,200,10.5,-20.25,30,15,100,7,5000,120,50,0,10,100,12,4000,2.5",
        " 1,1,Hamburg,+1    , -9.97, 53.55, 0, 12, 0.03, 0, 500, 0, 100, 0, 0, 0, 0, 0",
        " 7,0,Elbe 1;Tonne,1;5, -8.1, 54, 60.5, 12, 0.03, 1.8, 498.2, 24, 0, 0, 1.8, 0, 0, 0,",
    };
    QByteArray out;
    // The last line gets its line end too.
    for (const char* l : lines)
        out += QByteArray(l) + eol;
    return out;
}

}  // namespace

TEST(TripTextFormat, HandWrittenFilesInEveryLineEnd)
{
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        // Shown as hex digits, because the line ends themselves would be invisible in a failure
        // message.
        SCOPED_TRACE(QByteArray(eol).toHex().constData());
        DocumentHeader base;
        base.colWidths[18] = 1818;
        // One set of expectations serves all three line ends, including a lone carriage return.
        ParsedTrip p = parseTripText(handWritten(eol), base, QStringLiteral("mem"));
        EXPECT_TRUE(p.newFormat);
        EXPECT_EQ(p.header.title, QStringLiteral("Nordsee"));
        EXPECT_EQ(p.header.description, QString::fromUtf8("Helgoland und zurück"));
        EXPECT_EQ(p.header.linkedPath, QStringLiteral("/fp/nord.fpl"));
        EXPECT_EQ(p.header.fuelUnit, QStringLiteral("m3"));
        EXPECT_EQ(p.header.speedUnit, QStringLiteral("km/h"));
        EXPECT_EQ(p.header.distUnit, QStringLiteral("km"));
        EXPECT_FLOAT_EQ(p.header.density, 0.9f);
        EXPECT_FLOAT_EQ(p.fuelStock, 1000);
        EXPECT_FLOAT_EQ(p.specCons, 0.05f);
        // Twelve widths given: the other four keep their defaults.
        const int16_t widths[16] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 732, 0, 624, 492};
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(p.header.colWidths[size_t(i)], widths[i]) << i;
        // Column 18 lies beyond the sixteen widths that have defaults, so the caller's value must
        // survive.
        EXPECT_EQ(p.header.colWidths[18], 1818);
        EXPECT_EQ(p.header.count, 2);

        ShipRecord ship;
        MapView view;
        applyInfoFields(p.infoFields, &ship, &view);
        EXPECT_EQ(ship.name, QStringLiteral("MS Test"));
        // The word "False" in the ship's fields reads as 0.
        EXPECT_EQ(ship.calcSpecCons, 0);
        EXPECT_FLOAT_EQ(ship.cylOilFeed, 1.2f);
        EXPECT_EQ(ship.reservedInt, 7);
        EXPECT_FLOAT_EQ(ship.spareValue1, 2.5f);
        EXPECT_EQ(view.scale, 500);
        EXPECT_EQ(view.offsetX, -10);
        EXPECT_EQ(view.globeRadius, 100);   // 0 in the file
        EXPECT_FLOAT_EQ(view.globeAngleY, -20.25f);
        EXPECT_EQ(view.centralMeridian, 15);

        const TripWaypoint& a = p.waypoints[1];
        EXPECT_EQ(a.kind, 1);
        EXPECT_EQ(a.timeShift, QStringLiteral("+1    "));
        EXPECT_FLOAT_EQ(a.lon, -9.97f);
        EXPECT_FLOAT_EQ(a.rateDist, 1);   // 0 in the file
        EXPECT_FLOAT_EQ(a.bunker, 100);
        const TripWaypoint& b = p.waypoints[2];
        EXPECT_EQ(b.number, 2);   // 7 in the file
        EXPECT_EQ(b.name, QStringLiteral("Elbe 1;Tonne"));
        // The file holds "1;5" because a comma would end the field; reading restores the decimal
        // comma and pads to six characters.
        EXPECT_EQ(b.timeShift, QStringLiteral("1,5   "));
        EXPECT_FLOAT_EQ(b.rateDist, 24);
        EXPECT_FLOAT_EQ(b.meFuel, 1.8f);
    }
}

TEST(TripTextFormat, SettingsLineVariants)
{
    // Builds a complete one-waypoint file in which the settings line alone varies, so a difference
    // in the result stems from that line or from the caller's density.
    auto parse = [](const QByteArray& settings, float baseDensity = 0) {
        DocumentHeader base;
        base.density = baseDensity;
        return parseTripText("MERIDIANSCRIBER v40\r\nT\r\nD\r\n" + settings + "\r\n1\r\n 1,0,A,\r\n", base,
                             QStringLiteral("mem"));
    };
    // Empty units and density 0.
    ParsedTrip p = parse("TimeTableFile:,,UNIT,,,,0,0,0,0");
    EXPECT_EQ(p.header.fuelUnit, QStringLiteral("t"));
    EXPECT_EQ(p.header.speedUnit, QStringLiteral("kn"));
    EXPECT_EQ(p.header.distUnit, QStringLiteral("sm"));
    // A density of 0 in the file is replaced by 1, whereas a file without a settings line leaves
    // the caller's density alone, as the next case shows.
    EXPECT_FLOAT_EQ(p.header.density, 1);
    // No settings line at all: defaults, the caller's density stays.
    p = parse("something else", 0.8f);
    EXPECT_FALSE(p.hasCalcValues);
    EXPECT_EQ(p.header.fuelUnit, QStringLiteral("t"));
    EXPECT_FLOAT_EQ(p.header.density, 0.8f);
    EXPECT_EQ(p.header.colWidths[1], 1956);
    EXPECT_TRUE(p.infoFields.isEmpty());   // the count alone
    // A linked path with raw commas (older writers) is kept whole.
    p = parse("TimeTableFile:,/a,b/c,d.fpl,UNIT,kg,kn,km,0.5");
    // The path cannot be found by counting commas; it extends to the UNIT marker, and the units
    // are counted from there.
    EXPECT_EQ(p.header.linkedPath, QStringLiteral("/a,b/c,d.fpl"));
    EXPECT_EQ(p.header.fuelUnit, QStringLiteral("kg"));
    EXPECT_EQ(p.header.distUnit, QStringLiteral("km"));
    EXPECT_FLOAT_EQ(p.header.density, 0.5f);
    // Widths 27 to 30 go into columns 16 to 19.
    p = parse("TimeTableFile:,,UNIT,t,kn,sm,1,0,0,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21");
    // The fields are counted with "TimeTableFile:" as the first, so the widths start at field 11
    // and the value n lands in column n - 1. The value 17 is field 27 and goes into column 16; 21
    // is field 31, which is ignored, and column 20 stays 0.
    EXPECT_EQ(p.header.colWidths[15], 16);
    EXPECT_EQ(p.header.colWidths[19], 20);
    EXPECT_EQ(p.header.colWidths[20], 0);
}

// Control characters in the settings line read as the blanks the writer
// turns them into: a unit of one, or one beside "UNIT", gave a file that read
// back with other units, another linked path and widths three fields along,
// and changed again at every save.
TEST(TripTextFormat, ControlCharactersInTheSettingsLineReadAsTheyAreWritten)
{
    struct Case {
        const char* file;
        const char* linkedPath;
        const char* fuel;
        const char* speed;
        const char* dist;
    } cases[] = {
        {"trip_unit_control_char.trp", "p", "t", "kn", "sm"},         // the unit of one control character is empty
        {"trip_unit_marker_roundtrip.trp", "p", "x", "UNIT", "t"},    // "\x01UNIT" is the marker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ParsedTrip read =
            parseTripText(crvtest::readerFaultFile(QLatin1String(c.file)), DocumentHeader{}, QStringLiteral("fault"));
        EXPECT_EQ(read.header.linkedPath, QLatin1String(c.linkedPath));
        EXPECT_EQ(read.header.fuelUnit, QLatin1String(c.fuel));
        EXPECT_EQ(read.header.speedUnit, QLatin1String(c.speed));
        EXPECT_EQ(read.header.distUnit, QLatin1String(c.dist));
        // The three calculation values come back beside the header, so they have to be carried
        // into the next save by hand.
        CalcSettings calc;
        calc.fuelStock = read.fuelStock;
        calc.stockLimit = read.stockLimit;
        calc.specCons = read.specCons;
        const QByteArray saved = formatTripText(read.header, read.waypoints, calc, {}, {});
        const ParsedTrip again = parseTripText(saved, DocumentHeader{}, QStringLiteral("saved"));
        // Both reads start from a default header, so the whole header can be compared, not just
        // the fields in the file.
        EXPECT_EQ(again.header, read.header);
        EXPECT_EQ(again.fuelStock, read.fuelStock);
        EXPECT_EQ(again.stockLimit, read.stockLimit);
        EXPECT_EQ(again.specCons, read.specCons);
        EXPECT_EQ(again.waypoints, read.waypoints);
        // A second save must reproduce the first byte for byte; a file that shifted a little at
        // each save would fail here.
        EXPECT_EQ(formatTripText(again.header, again.waypoints, calc, {}, {}), saved);
    }
}

namespace {
// A fixed-column line: texts placed at 1-based columns.
QString oldLine(std::initializer_list<std::pair<int, const char*>> parts, int width = 111)
{
    QString s(width, u' ');
    for (auto [col, text] : parts) {
        QString t = QString::fromLatin1(text);
        s.replace(col - 1, t.size(), t);
    }
    return s;
}
}  // namespace

TEST(TripTextFormat, OlderFixedColumnFiles)
{
    const QString full = oldLine({{1, "     1"}, {8, "X"}, {10, "Hamburg"}, {40, "    -9.97"}, {50, "    53.55"},
                                  {60, "   12.5"}, {68, " 11.5"}, {74, "+1,5"}, {80, "   0.031"}, {88, "     1.5"},
                                  {96, "   500.0"}, {104, "       0"}});
    // Seventeen columns end exactly with the name: "Cuxhaven" fills columns 10 to 17, and the
    // number columns do not exist.
    const QString shortLine = oldLine({{1, "     2"}, {8, "h"}, {10, "Cuxhaven"}}, 17);
    // This form has no format name in front: the title comes first, and the count stands alone on
    // the fourth line.
    const QByteArray file = "Alte Reise\r\nBeschreibung\r\nirgendwas\r\n2\r\n" + full.toLatin1() + "\r\n" +
                            shortLine.toLatin1() + "\r\n";
    ParsedTrip p = parseTripText(file, DocumentHeader{}, QStringLiteral("mem"));
    EXPECT_FALSE(p.newFormat);
    EXPECT_EQ(p.header.title, QStringLiteral("Alte Reise"));
    EXPECT_EQ(p.header.description, QStringLiteral("Beschreibung"));
    EXPECT_EQ(p.header.fuelUnit, QStringLiteral("t"));
    EXPECT_EQ(p.header.count, 2);
    const TripWaypoint& a = p.waypoints[1];
    // The kind comes from the letter in column 8: "X" gives 1 and "h" gives 2.
    EXPECT_EQ(a.kind, 1);
    // The name occupies columns 10 to 39 and keeps its trailing blanks, thirty characters in all,
    // whereas the short line below yields just the eight it holds.
    EXPECT_EQ(a.name, QStringLiteral("Hamburg").leftJustified(30, u' '));
    EXPECT_FLOAT_EQ(a.lon, -9.97f);
    EXPECT_FLOAT_EQ(a.lat, 53.55f);
    EXPECT_FLOAT_EQ(a.cumDist, 12.5f);
    EXPECT_FLOAT_EQ(a.speed, 11.5f);
    EXPECT_EQ(a.timeShift, QStringLiteral("+1,5  "));
    EXPECT_FLOAT_EQ(a.meRate, 0.031f);
    EXPECT_FLOAT_EQ(a.fuelStock, 500);
    // The line carries no rateDist, so it gets the same 1 that stands in for a 0 in the current
    // format.
    EXPECT_FLOAT_EQ(a.rateDist, 1);
    const TripWaypoint& b = p.waypoints[2];
    EXPECT_EQ(b.kind, 2);
    EXPECT_EQ(b.name, QStringLiteral("Cuxhaven"));
    // Columns past the end of a line read as 0 and are not an error.
    EXPECT_FLOAT_EQ(b.lon, 0);
    EXPECT_FLOAT_EQ(b.rateDist, 1);
}

TEST(TripTextFormat, RouteFilesCarryTheirFolderAndTypeCode)
{
    DocumentHeader h = sampleHeader(2);
    h.description = QStringLiteral("EA Elbe, Einfahrt");
    h.linkedPath = QStringLiteral("/prog/routes/approaches/");
    std::vector<TripWaypoint> w = sampleWaypoints(2, 3, false);
    ParsedTrip p = parseTripText(formatTripText(h, w, {}, {}, {}), {}, QStringLiteral("mem"));
    EXPECT_EQ(p.header.description, QStringLiteral("EA Elbe; Einfahrt"));
    // The first two letters of the description are the type code, so the comma replacement must
    // not move them.
    EXPECT_EQ(p.header.description.left(2), QStringLiteral("EA"));
    // The linked path names a folder here; its closing slash has to stay.
    EXPECT_EQ(p.header.linkedPath, h.linkedPath);
}

TEST(TripTextFormat, BadFilesAreRefused)
{
    // A faultless start up to the settings line, so the cases that add to it can fail at nothing
    // but the count or the waypoints.
    const QByteArray good = "MERIDIANSCRIBER v40\r\nT\r\nD\r\nTimeTableFile:,,UNIT,t,kn,sm,1\r\n";
    // An impossible count is a type mismatch, while a file that stops too soon is a read past its
    // end. That covers a count of 3 with two waypoint lines, and the plain "hello" text, which has
    // too few lines. The binary sample states its length of 11 because it contains zero bytes, at
    // which a plain string would end.
    struct Case {
        const char* name;
        QByteArray bytes;
        int failure;
    } cases[] = {
        {"empty", QByteArray(), FailureNo::TypeMismatch},
        {"count 0", good + "0,Ship\r\n", FailureNo::TypeMismatch},
        {"negative count", good + "-5\r\n", FailureNo::TypeMismatch},
        {"count above the limit", good + "20001\r\n", FailureNo::TypeMismatch},
        {"count not a number", good + "abc,Ship\r\n", FailureNo::TypeMismatch},
        {"count beyond int16", good + "70000\r\n", FailureNo::TypeMismatch},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), FailureNo::TypeMismatch},
        {"wrong magic, text", "hello\r\nworld\r\n", FailureNo::InputPastEndOfFile},
        {"ends in the header", "MERIDIANSCRIBER v40\r\nT\r\n", FailureNo::InputPastEndOfFile},
        {"count that lies", good + "3\r\n 1,0,A,\r\n 2,0,B,\r\n", FailureNo::InputPastEndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Caught by hand, since the number and the file name inside the failure are checked, not
        // just its type.
        try {
            parseTripText(c.bytes, DocumentHeader{}, QStringLiteral("/t/bad.dat"));
            // Reached when the parser threw nothing.
            ADD_FAILURE() << "accepted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), c.failure);
            EXPECT_EQ(f.object(), QStringLiteral("/t/bad.dat"));
        }
    }
}

TEST(TripTextFormat, FloatReadingIsCorrectlyRounded)
{
    // Every float written in its shortest form reads back bit for bit, and
    // every decimal reads as the float nearest to it (checked against the
    // general conversion through strtof).
    std::mt19937 rng(5);
    for (int i = 0; i < 200000; ++i) {
        // Alternates between arbitrary bit patterns and values between -20000 and 20000, the size
        // that trips mostly use.
        const float f = i % 2 ? anyFloat(rng) : std::uniform_real_distribution<float>(-20000, 20000)(rng);
        const QString text = blankNumber(f);
        ASSERT_EQ(bits(leadingFloat(text)), bits(f)) << qPrintable(text);
        char buf[32];
        // Up to eight decimals of a value divided by 7, so the text is usually not the shortest
        // form of a float and the rounding is put to work. A huge value is cut to the 31
        // characters the buffer holds; both conversions then read the same cut text.
        std::snprintf(buf, sizeof buf, "%.*f", int(rng() % 9), double(f) / 7.0);
        ASSERT_EQ(bits(leadingFloat(QString::fromLatin1(buf))), bits(std::strtof(buf, nullptr))) << buf;
    }
}

TEST(TripTextFormat, NumbersAreWrittenInTheShortestFixedForm)
{
    // The writer's quick path for ordinary numbers gives the same text as
    // the general shortest conversion: random floats of every size, short
    // decimals as trips hold them, halves and their neighbours.
    std::mt19937 rng(11);
    // The reference text: the standard library's shortest conversion, with the blank for the sign,
    // the choice of form and the capital E added.
    const auto general = [](float v) {
        char buf[64];
        char* p = buf;
        // Tests the sign bit and not v < 0, so -0 is written as "-0" without a blank in front.
        if (!std::signbit(v))
            *p++ = ' ';
        const float a = std::fabs(v);
        const bool plain = a == 0 || (a >= 1e-4f && a < 1e7f);
        auto res = std::to_chars(p, buf + sizeof buf, v, plain ? std::chars_format::fixed : std::chars_format::scientific);
        for (char* q = p; q < res.ptr; ++q)
            if (*q == 'e')
                *q = 'E';
        return QString::fromLatin1(buf, res.ptr - buf);
    };
    // These sit at the borders: 8388607.5 is the largest float with a fraction, 9999999 the last
    // whole number written plainly, and 9.99999e-5 lies just below the smallest plain value.
    std::vector<float> values{0.0f, -0.0f, 0.5f, 1.5f, 2.5f, 4194304.5f, 8388607.5f, 9999999.0f, 1e-4f, 9.99999e-5f};
    // Powers of two, where a float's neighbours lie closer on one side, and
    // the floats beside them.
    for (int e = -14; e <= 24; ++e) {
        // From about 0.00006 to about 16.8 million, which crosses both ends of the plain range.
        const float p = std::ldexp(1.0f, e);
        for (float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)})
            values.insert(values.end(), {v, -v});
    }
    for (int i = 0; i < 200000; ++i) {
        const int k = int(rng() % 9);
        // A whole number of up to ten digits, divided below by a power of ten between 1 and
        // 100000000.
        const double n = double(int64_t(rng() % 2000000000) - 1000000000);
        values.push_back(float(n / std::pow(10.0, k)));
        uint32_t b = uint32_t(rng());
        float f;
        std::memcpy(&f, &b, 4);
        values.push_back(f);
        // The neighbour towards zero of a short decimal usually needs more digits than the decimal
        // itself.
        values.push_back(std::nextafter(float(n / std::pow(10.0, k)), 0.0f));
    }
    for (float v : values) {
        // Random bit patterns include infinities and NaNs, which this comparison leaves out.
        if (!std::isfinite(v))
            continue;
        // Nine significant digits identify a float uniquely, so a failure message is enough to
        // reproduce it.
        ASSERT_EQ(blankNumber(v), general(v)) << std::setprecision(9) << v;
    }
}

TEST(TripTextFormat, ARepeatedNumberIsWrittenAsItsOwnLine)
{
    // Each column runs through repeats, changes, returns, zeros of either
    // sign and a value that is not a number; every line the file writer
    // makes, taking repeats from the line before, reads as that waypoint's
    // own line. The sink starts too small, so it grows between the lines.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two traps for a writer that reuses the text of a repeated number: 0 and -0 are equal under
    // == but are written differently, and NaN does not equal itself. 0.10000001 next to 0.1 shows
    // that close values are not taken for repeats.
    const float runs[] = {12.5f, 12.5f, 12.5f, 0.f, -0.f, -0.f, 0.f, nan, nan, 3.0e9f, 3.0e9f,
                          1e-6f, 1e-6f, 24.f, 12.5f, 12.5f, 0.1f, 0.1f, 0.10000001f, 0.1f};
    const int n = int(std::size(runs));
    // No blank record 0 here: the lines are written straight from this vector, so waypoint 1 is at
    // index 0.
    std::vector<TripWaypoint> w(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        TripWaypoint& wp = w[size_t(i)];
        wp.number = int16_t(i + 1);
        wp.name = QStringLiteral("Waypoint %1").arg(i + 1);
        wp.setTimeShift(QStringLiteral("+1"));
        // Each column takes the runs from another start, so that a column's
        // repeat is not its neighbour's.
        float* columns[] = {&wp.lon, &wp.lat, &wp.cumDist, &wp.speed, &wp.meRate, &wp.fuelUsed, &wp.fuelStock,
                            &wp.rateDist, &wp.bunker, &wp.portDist, &wp.meFuel, &wp.aeFuel, &wp.aeRate, &wp.portFuel};
        // Column c of line i takes entry (i + c) modulo 20: on the first line column 0 holds 12.5
        // and column 3 holds 0, and the later columns wrap round to the start of the runs.
        for (int c = 0; c < 14; ++c)
            *columns[c] = runs[size_t((i + c) % n)];
    }
    // Room for one byte, so the first line already forces the sink to grow.
    ByteSink sink(1);
    // Carries the number texts from one line to the next and must therefore be one object for the
    // whole loop; a new one for each line would leave no repeats to reuse.
    WaypointNumberTexts last;
    std::vector<qsizetype> starts;
    for (const TripWaypoint& wp : w) {
        // Notes where each line begins; the size after the loop closes the list, so line i runs
        // from starts[i] to starts[i + 1].
        starts.push_back(sink.size());
        appendWaypointLine(sink, wp, last);
    }
    starts.push_back(sink.size());
    const QByteArray bytes = sink.take();
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        // Compared with a line formatted on its own, with no earlier line to borrow from. The
        // names are plain ASCII, so toLatin1 loses nothing.
        EXPECT_EQ(bytes.mid(starts[size_t(i)], starts[size_t(i) + 1] - starts[size_t(i)]),
                  formatWaypointLine(w[size_t(i)]).toLatin1());
    }
}
