// The check that the timetable still fits the trip.
#include "core/geo/great_circle.h"
#include "core/rtf.h"
#include "core/strings.h"
#include "core/settings_state.h"
#include "core/vb_numbers.h"
#include "testsupport.h"
#include "trip/timetable_fit.h"

#include <gtest/gtest.h>

using namespace crv;
using Kind = ScriptedInteraction::Kind;

namespace {

// A trip along the equator: kinds given, one degree of longitude apart.
void makeTrip(std::initializer_list<int16_t> kinds)
{
    tripWaypoints.assign(kinds.size() + 3, TripWaypoint{});
    int i = 0;
    for (int16_t k : kinds) {
        ++i;
        tripWaypoints[size_t(i)].kind = k;
        tripWaypoints[size_t(i)].lon = float(i);
        tripWaypoints[size_t(i)].name = QStringLiteral(" Port %1 ").arg(i);
    }
    tripHeader.count = int16_t(i);
}

ScheduleLeg doneLeg(float dist)
{
    ScheduleLeg l;
    l.depYear = l.arrYear = 2024;
    l.depMonth = l.arrMonth = 6;
    l.depDay = l.arrDay = 1;
    l.calculated = -1;
    l.legDist = dist;
    return l;
}

}  // namespace

TEST(TimetableFit, Checks)
{
    const float degree = getDistance(0, 0, 1, 0);
    makeTrip({1, 0, 1, 1});   // ports 1, 3, 4; legs of 2 and 1 degrees
    timetableHeader.count = 3;
    std::vector<ScheduleLeg> legs = {ScheduleLeg{}, doneLeg(0), doneLeg(2 * degree + 1.5f), doneLeg(degree - 1.9f)};
    const QString op = QStringLiteral("Brennstoffvebrauchs-Berechnung");
    EXPECT_TRUE(isEqualTrpFp(op, legs));
    EXPECT_TRUE(crvtest::script().calls().empty());

    // A leg 2.5 sm off: explanation C with both ports and both distances.
    legs[2].legDist = 2 * degree + 2.5f;
    EXPECT_FALSE(isEqualTrpFp(op, legs));
    const auto& c = crvtest::script().calls().back();
    EXPECT_EQ(c.kind, Kind::Message);
    EXPECT_EQ(c.request.title, op);
    EXPECT_EQ(c.request.icon, 3);
    EXPECT_TRUE(c.request.text.contains(QStringLiteral("\\cf1 Port 1\\cf0 ")));
    EXPECT_TRUE(c.request.text.contains(QStringLiteral("\\cf1 Port 3 \\cf0")));
    EXPECT_TRUE(c.request.text.contains(formatNumber(legs[2].legDist, QStringLiteral("0.00")) + QStringLiteral(" sm")));

    // The same without an operation name: a plain message box.
    crvtest::script().clear();
    EXPECT_FALSE(isEqualTrpFp(QString(), legs));
    EXPECT_EQ(crvtest::script().calls().back().kind, Kind::MessageBox);
    EXPECT_TRUE(crvtest::script().calls().back().prompt.startsWith(QStringLiteral("Wenn Sie diese Funktion")));

    // Port counts differ: explanation B with 3 against 4.
    crvtest::script().clear();
    timetableHeader.count = 4;
    legs.push_back(doneLeg(10));
    EXPECT_FALSE(isEqualTrpFp(op, legs));
    const QString b = crvtest::script().calls().back().request.text;
    EXPECT_TRUE(b.contains(QStringLiteral("\\tx2500\\tab 3\\par ")));
    EXPECT_TRUE(b.endsWith(QStringLiteral("\\tab 4")));

    // Not completely calculated: the completeness message, ports not counted.
    crvtest::script().clear();
    legs[2].arrDay = 0;
    EXPECT_FALSE(isEqualTrpFp(op, legs));
    EXPECT_EQ(crvtest::script().calls().back().kind, Kind::MessageBox);
    EXPECT_EQ(crvtest::script().calls().back().title, op);
    EXPECT_TRUE(crvtest::script().calls().back().prompt.startsWith(QStringLiteral("Bevor Sie")));

    // One record fits any trip with exactly one port.
    crvtest::script().clear();
    makeTrip({0, 1, 0});
    timetableHeader.count = 1;
    EXPECT_TRUE(isEqualTrpFp(op, {ScheduleLeg{}, ScheduleLeg{}}));
}

// The explanations as the user reads them, in German and in English: the
// words joined from the string table's pieces and the ports' names stand
// one space apart (the lines' padding before a tab or a line end aside).
TEST(TimetableFit, ExplanationsReadOneSpaceBetweenWords)
{
    const float degree = getDistance(0, 0, 1, 0);
    const QString op = QStringLiteral("Berechnung");
    const struct {
        int offset;
        const char* legLine;
        const char* countLine;
    } languages[] = {
        {0, "Änderung: Distanz zwischen Port 1 und Port 3", "Häfen/Städte im Trip: \t3"},
        {3000, "Modifications: Distance between Port 1 and Port 3", "Ports/Cities in the Trip: \t3"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.offset);
        languageOffset = l.offset;
        makeTrip({1, 0, 1, 1});
        timetableHeader.count = 3;
        std::vector<ScheduleLeg> legs = {ScheduleLeg{}, doneLeg(0), doneLeg(2 * degree + 2.5f), doneLeg(degree)};
        crvtest::script().clear();
        EXPECT_FALSE(isEqualTrpFp(op, legs));
        const auto shownLines = [] {
            QStringList lines = rtfToPlainText(crvtest::script().calls().back().request.text).split(QLatin1Char('\n'));
            for (QString& line : lines)
                line = line.trimmed();
            return lines;
        };
        QStringList lines = shownLines();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(l.legLine))) << lines.join(QLatin1Char('|')).toStdString();
        for (const QString& line : lines)
            EXPECT_FALSE(line.section(QLatin1Char('\t'), 0, 0).contains(QStringLiteral("  ")))
                << line.toStdString();

        timetableHeader.count = 4;
        legs.push_back(doneLeg(10));
        crvtest::script().clear();
        EXPECT_FALSE(isEqualTrpFp(op, legs));
        lines = shownLines();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(l.countLine))) << lines.join(QLatin1Char('|')).toStdString();
    }
    languageOffset = 0;
}
