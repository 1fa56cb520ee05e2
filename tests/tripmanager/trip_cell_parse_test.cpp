// What each column of the trip manager's table takes from a typed text:
// ranges and their messages, the consumption entry a/b, the time shift, and
// random texts that never store a value out of range, NaN or infinity.
#include "core/module1.h"
#include "core/time_shift.h"
#include "tripmanager/trip_cell_parse.h"
#include "tripmanager/trip_grid_column.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>

using namespace crv;

namespace {

using Status = TripCellParse::Status;
using Col = TripGridColumn;

// The starting waypoint for the parser tests. Its values lie within their ranges and mostly differ
// from 0, so that a refused text which still changed something shows up in the comparison. The
// time shift has its full six characters.
TripWaypoint sample()
{
    TripWaypoint w;
    w.name = QStringLiteral("Kiel");
    w.lon = -10.5f;
    w.lat = 54.3f;
    w.meRate = 3;
    w.rateDist = 2;
    w.speed = 12;
    w.setTimeShift(QStringLiteral("1     "));
    return w;
}

// value counts only for Stored and rangeText only for OutOfRange; the other rows carry 0 in the
// field that is not looked at.
struct FigureCase {
    Col column;
    const char* text;
    Status status;
    double value;       // the stored field (Stored)
    int rangeText;      // OutOfRange
};

// Lets the table test read the field behind a column. A column without a case yields NaN, which
// equals nothing, so a Stored row for such a column fails instead of passing unnoticed.
double fieldOf(const TripWaypoint& w, Col c)
{
    switch (c) {
    case Col::Lon: return w.lon;
    case Col::Lat: return w.lat;
    case Col::CumDist: return w.cumDist;
    case Col::PortDist: return w.portDist;
    case Col::Speed: return w.speed;
    case Col::MeFuel: return w.meFuel;
    case Col::AeRate: return w.aeRate;
    case Col::AeFuel: return w.aeFuel;
    case Col::FuelUsed: return w.fuelUsed;
    case Col::FuelStock: return w.fuelStock;
    case Col::PortFuel: return w.portFuel;
    case Col::Bunker: return w.bunker;
    default: return std::nan("");
    }
}

}  // namespace

TEST(TripCellParse, FiguresKeepTheirRangesAndEmptyTextRules)
{
    // An empty text is wrong input for the coordinates and the two distances but means 0 for the
    // speed and the main engine fuel. Exponents are taken, so "1e2" is 100. The limit of a float
    // counts as well: "1e39" lies above its largest value of about 3.4e38 and is refused, while
    // "-3e38" still fits.
    const FigureCase cases[] = {
        {Col::Lon, "180", Status::Stored, 180, 0},         {Col::Lon, "-180", Status::Stored, -180, 0},
        {Col::Lon, " 12,5 ", Status::Stored, 12.5, 0},     {Col::Lon, "1e2", Status::Stored, 100, 0},
        {Col::Lon, "180.1", Status::OutOfRange, 0, 3803},  {Col::Lon, "-180.0001", Status::OutOfRange, 0, 3803},
        {Col::Lon, "", Status::WrongInput, 0, 0},          {Col::Lon, "12-", Status::WrongInput, 0, 0},
        {Col::Lat, "90", Status::Stored, 90, 0},           {Col::Lat, "-90", Status::Stored, -90, 0},
        {Col::Lat, "90.1", Status::OutOfRange, 0, 3802},   {Col::Lat, "-0", Status::Stored, 0, 0},
        {Col::CumDist, "", Status::WrongInput, 0, 0},      {Col::CumDist, "-4.5", Status::Stored, -4.5, 0},
        {Col::PortDist, "  ", Status::WrongInput, 0, 0},   {Col::PortDist, "1234.5", Status::Stored, 1234.5, 0},
        {Col::Speed, "0", Status::Stored, 0, 0},           {Col::Speed, "", Status::Stored, 0, 0},
        {Col::Speed, "-0.1", Status::OutOfRange, 0, 3805}, {Col::Speed, "14,25", Status::Stored, 14.25, 0},
        {Col::MeFuel, "", Status::Stored, 0, 0},           {Col::AeRate, "-2", Status::Stored, -2, 0},
        {Col::AeFuel, "x", Status::WrongInput, 0, 0},      {Col::FuelUsed, "1.5.2", Status::WrongInput, 0, 0},
        {Col::FuelStock, "1e39", Status::WrongInput, 0, 0}, {Col::FuelStock, "-3e38", Status::Stored, -3e38, 0},
        {Col::PortFuel, "nan", Status::WrongInput, 0, 0},  {Col::Bunker, "inf", Status::WrongInput, 0, 0},
        {Col::Bunker, "+20", Status::Stored, 20, 0},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << int(c.column) << " '" << c.text << "'");
        const TripWaypoint before = sample();
        const TripCellParse p = parseTripCell(before, int(c.column), QString::fromLatin1(c.text));
        EXPECT_EQ(p.status, c.status);
        if (c.status == Status::Stored) {
            // Both sides are narrowed to float first, since the waypoint's fields hold no more
            // than that; 14.25 is exact, -3e38 is not.
            EXPECT_FLOAT_EQ(float(fieldOf(p.waypoint, c.column)), float(c.value));
            // The comparison above takes -0 and 0 as equal, so the sign is checked on its own.
            // "-0" must be stored as plain 0.
            EXPECT_FALSE(std::signbit(fieldOf(p.waypoint, c.column)) && c.value == 0) << "negative zero";
        } else {
            // The whole waypoint is compared, not just the column's field, so a refused text may
            // not touch a neighbouring field either.
            EXPECT_EQ(p.waypoint, before);
        }
        if (c.status == Status::OutOfRange) {
            EXPECT_EQ(p.rangeTextId, c.rangeText);
        }
    }
}

// Rate and distance come from one text, so both parts have to be read and checked before either is
// stored. With "2/x" the 2 is valid, yet the rate stays at 3.
TEST(TripCellParse, ConsumptionWritesRateAndDistanceTogetherOrNeither)
{
    struct Case { const char* text; Status status; float meRate, rateDist; };
    // The waypoint starts with 3 per 2.
    const Case cases[] = {
        {"2/10", Status::Stored, 2, 10},   {"2/", Status::Stored, 2, 1},      {"2/0", Status::Stored, 2, 1},
        {"2/0.0", Status::Stored, 2, 1},   {"2/ 0,00", Status::Stored, 2, 1}, {"/5", Status::Stored, 3, 5},
        {"/", Status::Stored, 3, 1},       {"2.5", Status::Stored, 2.5, 1},   {"", Status::Stored, 0, 1},
        {" 4 / 3 ", Status::Stored, 4, 3}, {"-1", Status::OutOfRange, 3, 2},  {"-1/5", Status::OutOfRange, 3, 2},
        {"2/-5", Status::OutOfRange, 3, 2}, {"x/5", Status::WrongInput, 3, 2}, {"2/x", Status::WrongInput, 3, 2},
        {"2/3/4", Status::WrongInput, 3, 2}, {"2/1e40", Status::WrongInput, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TripCellParse p = parseTripCell(sample(), int(Col::MeRate), QString::fromLatin1(c.text));
        EXPECT_EQ(p.status, c.status);
        // The refused rows expect 3 and 2, the values from sample().
        EXPECT_FLOAT_EQ(p.waypoint.meRate, c.meRate);
        EXPECT_FLOAT_EQ(p.waypoint.rateDist, c.rateDist);
        if (c.status == Status::OutOfRange) {
            EXPECT_EQ(p.rangeTextId, 3805);
        }
    }
}

// The stored form is a text of exactly six characters with a point as decimal mark, filled with
// blanks on the right. A reader of the field relies on that width, so the empty shift is six
// blanks and not an empty string.
TEST(TripCellParse, TimeShiftTakesMinusThirteenToFourteenAndStoresAPoint)
{
    struct Case { const char* text; Status status; const char* stored; };
    // "-12.3456" is cut to "-12.34", not rounded, and a plus sign is dropped. An exponent is
    // refused here, although the longitude takes one. The refused rows expect the shift of
    // sample(), "1" and five blanks.
    const Case cases[] = {
        {"-13", Status::Stored, "-13   "},  {"14", Status::Stored, "14    "},  {"5.75", Status::Stored, "5.75  "},
        {"-3,5", Status::Stored, "-3.5  "}, {"0", Status::Stored, "0     "},   {"", Status::Stored, "      "},
        {"   ", Status::Stored, "      "},  {"+2", Status::Stored, "2     "},  {"-12.3456", Status::Stored, "-12.34"},
        {"14.25", Status::OutOfRange, "1     "}, {"-13.5", Status::OutOfRange, "1     "},
        {"1e1", Status::WrongInput, "1     "},   {"-", Status::WrongInput, "1     "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TripCellParse p = parseTripCell(sample(), int(Col::TimeShift), QString::fromLatin1(c.text));
        EXPECT_EQ(p.status, c.status);
        EXPECT_EQ(p.waypoint.timeShift, QString::fromLatin1(c.stored));
        if (c.status == Status::OutOfRange) {
            EXPECT_EQ(p.rangeTextId, 3804);
        }
    }
}

// Columns 0 and 16 are the neighbours of the editable range 1 to 15. The parser refuses them
// itself and does not depend on the caller asking isEditableTripColumn first.
TEST(TripCellParse, NameIsStoredTrimmedAndNumberColumnIsNotEditable)
{
    TripCellParse p = parseTripCell(sample(), int(Col::Name), QStringLiteral("   Neue Mole "));
    EXPECT_EQ(p.status, Status::Stored);
    EXPECT_EQ(p.waypoint.name, QStringLiteral("Neue Mole"));
    EXPECT_FALSE(isEditableTripColumn(0));
    EXPECT_FALSE(isEditableTripColumn(16));
    EXPECT_EQ(parseTripCell(sample(), 0, QStringLiteral("5")).status, Status::WrongInput);
    EXPECT_EQ(parseTripCell(sample(), 16, QStringLiteral("5")).status, Status::WrongInput);
}

// Random texts (digits, both separators, signs, slashes, exponents, "nan",
// "inf", blanks, letters, up to 1000 characters) in every column: a text is
// stored in range or refused with the waypoint untouched, never NaN or inf.
TEST(TripCellParse, RandomTextsAreStoredInRangeOrRefused)
{
    // The pieces are chosen for the edges: values on and just beside the limits, both decimal
    // marks, exponents near the ends of the float range, "1e309", which is too large even for a
    // double, and a long run of leading zeros.
    static const char* const pieces[] = {"0", "1", "5", "9", "13", "14", "180", "90", ".", ",", ";", "-", "+",
                                         "/", "e", "E", "e38", "e-45", "nan", "inf", "NaN", " ", "x", "%", "'",
                                         "\t", "1e309", "00000000000000000000000001"};
    // A fixed seed makes the run repeatable, so a failing text comes up again. The distribution's
    // mapping is left to the standard library, so another library may produce other texts.
    std::mt19937 rng(20261212);
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
    // Zero pieces are allowed too, which brings in the empty text.
    std::uniform_int_distribution<int> lengthPick(0, 12);
    for (int round = 0; round < 6000; ++round) {
        QString text;
        // Every 500th round, 12 of the 6000 beginning with round 0, builds a long text. It stops
        // at the first piece that reaches 1000 characters and can therefore run slightly over.
        if (round % 500 == 0) {
            while (text.size() < 1000)
                text += QString::fromLatin1(pieces[pick(rng)]);
        } else {
            for (int n = lengthPick(rng); n > 0; --n)
                text += QString::fromLatin1(pieces[pick(rng)]);
        }
        const TripWaypoint before = sample();
        for (int column = 1; column <= 15; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << " '" << text.toStdString() << "'");
            const TripCellParse p = parseTripCell(before, column, text);
            const TripWaypoint& w = p.waypoint;
            // Stands before the check of the status, so a refused text must not leave NaN or
            // infinity behind either.
            for (float f : {w.lon, w.lat, w.meRate, w.fuelUsed, w.fuelStock, w.meFuel, w.aeFuel, w.aeRate,
                            w.portFuel, w.cumDist, w.speed, w.rateDist, w.bunker, w.portDist})
                ASSERT_TRUE(std::isfinite(f));
            // A refusal ends the checks for this column, since equality with the valid starting
            // waypoint already covers the ranges below.
            if (p.status != Status::Stored) {
                ASSERT_EQ(w, before);
                if (p.status == Status::OutOfRange) {
                    // 3802 belongs to the latitude, 3803 to the longitude, 3804 to the time shift
                    // and 3805 to the values that may not be negative.
                    ASSERT_TRUE(p.rangeTextId >= 3802 && p.rangeTextId <= 3805);
                }
                continue;
            }
            // These limits are checked after every column, not just the one typed into. That works
            // because sample() starts within all of them, and it catches a write to the wrong
            // field.
            ASSERT_LE(std::fabs(w.lon), 180.0f);
            ASSERT_LE(std::fabs(w.lat), 90.0f);
            ASSERT_GE(w.speed, 0.0f);
            ASSERT_GE(w.meRate, 0.0f);
            // Strictly above 0, unlike the rate: the parser turns a distance of 0 into 1.
            ASSERT_GT(w.rateDist, 0.0f);
            ASSERT_EQ(w.timeShift.size(), 6);
            // Blank is a valid shift and has no hours to read. Any other stored text has to be
            // readable again, including one cut to six characters, and must give hours within the
            // range.
            if (!w.timeShift.trimmed().isEmpty()) {
                const auto h = readTimeShift(w.timeShift);
                ASSERT_TRUE(h);
                ASSERT_TRUE(timeShiftInRange(*h));
            }
        }
    }
}
