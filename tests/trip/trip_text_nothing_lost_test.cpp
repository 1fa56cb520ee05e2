// The trip text file loses nothing: characters outside cp1252, commas in
// hand-written title lines and in the linked path, control characters in
// names; and files written before all this read as they always did.
#include "core/record_codec.h"
#include "trip/trip_text_format.h"
#include "trip_test_support.h"

#include <gtest/gtest.h>

using namespace crv;
using namespace triptest;

namespace {

// These tests turn trips into file bytes with formatTripText, read them back with parseTripText
// and compare header texts, waypoint names and coordinates with what went in. Where the bytes
// themselves matter, as with the encoding or the raw commas in a path, they are checked before the
// reading. Two tests start from bytes typed in by hand instead, so the reader is held to a fixed
// layout and not merely to whatever the writer produces. Waypoint i sits at index i of the vector,
// and index 0 is a filler.
ParsedTrip parse(const QByteArray& bytes) { return parseTripText(bytes, DocumentHeader{}, QStringLiteral("t.dat")); }

QByteArray format(const DocumentHeader& h, const std::vector<TripWaypoint>& w, const ShipRecord& ship = {})
{
    return formatTripText(h, w, CalcSettings{}, ship, MapView{});
}

// A trip of n sample waypoints whose waypoint 2 is named `name`.
std::vector<TripWaypoint> waypointsNamed(int n, const QString& name)
{
    // The fixed seed 3 gives the same samples on every run. n must be at least 2, because index 2
    // is written without a check.
    std::vector<TripWaypoint> w = sampleWaypoints(n, 3, false);
    w[2].name = name;
    return w;
}

}  // namespace

TEST(TripTextNothingLost, TextsOutsideCp1252MakeAUtf8FileThatReadsBackWhole)
{
    // Of these characters only Ł lies outside cp1252; ü, the dash and € are inside it. A single
    // such character must therefore switch the whole file to UTF-8.
    const QString kai = QString::fromUtf8("Łeba Süd – Kai €");
    struct Case { const char* where; QString title, description, linked, wpName, ship; };
    const Case cases[] = {
        {"waypoint name", QStringLiteral("Ostsee"), QStringLiteral("d"), QString(), kai, QString()},
        {"title", kai, QStringLiteral("d"), QString(), QStringLiteral("Kiel"), QString()},
        {"description", QStringLiteral("t"), QString::fromUtf8("Рейс в Балтику"), QString(), QStringLiteral("Kiel"),
         QString()},
        {"linked path", QStringLiteral("t"), QStringLiteral("d"), QString::fromUtf8("/home/капитан/Рейсы/a.fpl"),
         QStringLiteral("Kiel"), QString()},
        {"ship name", QStringLiteral("t"), QStringLiteral("d"), QString(), QStringLiteral("Kiel"),
         QString::fromUtf8("Σ Ναυς")},
    };
    // Each case puts its foreign text into one field and keeps the others within cp1252, so a
    // field left out when the encoding is chosen fails under its own trace name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        DocumentHeader h = sampleHeader(3);
        h.title = c.title;
        h.description = c.description;
        h.linkedPath = c.linked;
        ShipRecord ship;
        ship.name = c.ship;
        const std::vector<TripWaypoint> w = waypointsNamed(3, c.wpName);
        const QByteArray bytes = format(h, w, ship);
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "MERIDIANSCRIBER v40\r\n"));
        const ParsedTrip p = parse(bytes);
        EXPECT_EQ(p.header.title, c.title);
        EXPECT_EQ(p.header.description, c.description);
        EXPECT_EQ(p.header.linkedPath, c.linked);
        EXPECT_EQ(p.waypoints[2].name, c.wpName);
        EXPECT_EQ(p.infoFields.value(0), c.ship);
        EXPECT_EQ(p.waypoints[3].name, w[3].name);
        // The longitude stands behind the name in the waypoint's line, so a name that upset the
        // columns would show up here.
        EXPECT_EQ(bits(p.waypoints[2].lon), bits(w[2].lon));
    }
}

TEST(TripTextNothingLost, Cp1252TextsAreWrittenByteForByteAsBefore)
{
    DocumentHeader h = sampleHeader(2);
    h.title = QString::fromUtf8("Düsseldorf – Köln € ‰");
    const std::vector<TripWaypoint> w = waypointsNamed(2, QString::fromUtf8("Süd Kai „Œ“"));
    const QByteArray bytes = format(h, w);
    // In cp1252 the dash, € and ‰ are the single bytes 96, 80 and 89 (hex), a range where Latin-1
    // has control codes, so a Latin-1 writer would fail here.
    EXPECT_TRUE(bytes.startsWith("MERIDIANSCRIBER v40\r\nD\xFC" "sseldorf \x96 K\xF6ln \x80 \x89\r\n"));
    // The literal is split after \xFC because the d that follows is a hex digit and would
    // otherwise be taken into the escape.
    EXPECT_TRUE(bytes.contains(",S\xFC" "d Kai \x84\x8C\x93,"));
    EXPECT_FALSE(bytes.contains("\xEF\xBB\xBF"));
    EXPECT_EQ(parse(bytes).waypoints[2].name, w[2].name);
}

TEST(TripTextNothingLost, OlderCp1252FileReadsUnchanged)
{
    // As a program before this change wrote it: cp1252, a linked path whose
    // comma became ";".
    const QByteArray file = "MERIDIANSCRIBER v40\r\n"
                            "Nordsee \x80 Tour\r\n"
                            "Hamburg \x96 Southampton\r\n"
                            "TimeTableFile:,/data/fp/a;b.fpl,UNIT,t,kn,sm, .95, 100, 10, .03\r\n"
                            "2,MS Nord\r\n"
                            " 1,0,Hamburg K\xF6hlbrand,+1    , 9.9, 53.5,\r\n"
                            " 2,4,S\xFC" "d \x84" "Kai\x93,      , 1.4, 50.9,\r\n";
    const ParsedTrip p = parse(file);
    EXPECT_EQ(p.header.title, QString::fromUtf8("Nordsee € Tour"));
    EXPECT_EQ(p.header.description, QString::fromUtf8("Hamburg – Southampton"));
    // The ";" stays as it is: the reader cannot tell a replaced comma from a semicolon that
    // belongs to the path.
    EXPECT_EQ(p.header.linkedPath, QStringLiteral("/data/fp/a;b.fpl"));
    EXPECT_EQ(p.waypoints[1].name, QString::fromUtf8("Hamburg Köhlbrand"));
    EXPECT_EQ(p.waypoints[2].name, QString::fromUtf8("Süd „Kai“"));
    EXPECT_EQ(p.header.count, 2);
}

TEST(TripTextNothingLost, HandWrittenTitleLinesKeepTheirCommas)
{
    struct Case { const char* what; QByteArray head; const char* title; const char* description; };
    // Only the comma itself turns into ";", so "A, B,C" becomes "A; B;C" with its blank kept. In
    // the quoted case the item ends at the closing quote, and ", rest" is dropped.
    const Case cases[] = {
        {"current form", "MERIDIANSCRIBER v40\r\nHamburg to Southampton, written by hand\r\nA, B,C\r\n",
         "Hamburg to Southampton; written by hand", "A; B;C"},
        {"older form", "Hamburg to Southampton, written by hand\r\nA, B\r\nignored, line\r\n",
         "Hamburg to Southampton; written by hand", "A; B"},
        // Its blanks kept, its commas read as the writer writes them.
        {"quoted item", "MERIDIANSCRIBER v40\r\n\"  Kiel, Nord\", rest\r\nd\r\n", "  Kiel; Nord", "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray file = c.head;
        // The first line decides the layout. Without the signature the file has three text lines,
        // then the count and a shorter waypoint line, with no TimeTableFile line.
        if (file.startsWith("MERIDIANSCRIBER"))
            file += "TimeTableFile:,,UNIT,t,kn,sm\r\n1\r\n 1,0,Kiel,+1    , 10, 54,\r\n";
        else
            file += "1\r\n     1 x Kiel\r\n";
        const ParsedTrip p = parse(file);
        EXPECT_EQ(p.header.title, QString::fromUtf8(c.title));
        EXPECT_EQ(p.header.description, QString::fromUtf8(c.description));
        // What the program writes reads back the same again.
        DocumentHeader h = p.header;
        // After the first reading the commas are already ";", so a second pass must change
        // nothing, the two leading blanks of the quoted title included.
        const ParsedTrip again = parse(format(h, p.waypoints));
        EXPECT_EQ(again.header.title, h.title);
        EXPECT_EQ(again.header.description, h.description);
    }
}

TEST(TripTextNothingLost, LinkedPathKeepsItsCommas)
{
    DocumentHeader h = sampleHeader(2);
    h.linkedPath = QStringLiteral("/data/fp/Kiel, Nord/a,b.fpl");
    const QByteArray bytes = format(h, sampleWaypoints(2, 1, false));
    // The path is written without quotes, so its commas look just like the separators around it.
    EXPECT_TRUE(bytes.contains("TimeTableFile:,/data/fp/Kiel, Nord/a,b.fpl,UNIT,"));
    const ParsedTrip p = parse(bytes);
    EXPECT_EQ(p.header.linkedPath, h.linkedPath);
    // Unit and density follow the path in the same line; if the path were cut at its first comma,
    // they would be read from the wrong columns.
    EXPECT_EQ(p.header.fuelUnit, QStringLiteral("t"));
    EXPECT_EQ(p.header.density, 0.95f);
}

TEST(TripTextNothingLost, ControlCharactersAreWrittenAsBlanks)
{
    DocumentHeader h = sampleHeader(3);
    h.title = QStringLiteral("Ost\x01see");
    // A raw CR or LF would end the description line early and push every later line out of place.
    // Each becomes one blank, giving "a b c".
    h.description = QString(QStringLiteral("a\rb\nc"));
    std::vector<TripWaypoint> w = waypointsNamed(3, QString(QStringLiteral("Kiel")) + QChar(0) + QStringLiteral("Nord\x1A"));
    w[3].name = QStringLiteral("Tab\tstays");
    const QByteArray bytes = format(h, w);
    const ParsedTrip p = parse(bytes);   // the writer's own file is never refused
    EXPECT_EQ(p.header.count, 3);
    EXPECT_EQ(p.header.title, QStringLiteral("Ost see"));
    EXPECT_EQ(p.header.description, QStringLiteral("a b c"));
    // The NUL and the final \x1A each leave a blank, and the trailing one must survive the reading
    // too.
    EXPECT_EQ(p.waypoints[2].name, QStringLiteral("Kiel Nord "));
    // The tab is the one control character here that is kept.
    EXPECT_EQ(p.waypoints[3].name, QStringLiteral("Tab\tstays"));
    EXPECT_EQ(bits(p.waypoints[3].lat), bits(w[3].lat));
}
