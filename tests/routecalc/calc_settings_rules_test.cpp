// The settings rules without a window: the typed-character filters, the
// leave rules of the distance-step and consumption boxes, bringing a bad
// record into range, and the conversion of the ship dialog's consumption.
#include "core/module1.h"
#include "core/settings_state.h"
#include "routecalc/calc_settings_rules.h"
#include "routecalc/route_engine.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace crv;

namespace {

class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

}  // namespace

TEST(CalcSettingsFilters, DecimalBoxTakesDigitsAndOneSeparator)
{
    struct Case {
        const char* box;
        const char* typed;
        const char* inserted;
    } cases[] = {
        {"1", ".", ","},          // the other separator becomes the locale's
        {"1", ",", ","},
        {"1,5", ",", ""},         // a second separator is dropped
        {"1,5", ".", ""},
        {"", "%'a +e", ""},       // letters, blanks, a plus, exponent
        {"1", "-", "-"},          // a minus stands for the leave check
        {"", "1-2", "1-2"},
        {"", "\t\x01\x7f", ""},   // control characters
        {"", "12a,3.4", "12,34"}, // a pasted text: the first separator stays
        {"", "1e5", "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " + " + c.typed);
        EXPECT_EQ(filterDecimalInput(QString::fromLatin1(c.box), QString::fromLatin1(c.typed), QLatin1Char(','),
                                     QLatin1Char('.')),
                  QString::fromLatin1(c.inserted));
    }
    EXPECT_EQ(filterIntegerInput(QStringLiteral("1,2.3 -4e5x")), QStringLiteral("123-45"));
}

TEST_F(GermanLocale, LeaveRulesOfDistanceStepAndConsumption)
{
    struct Case {
        bool step;
        const char* text;
        const char* after;
        bool accepted;
    } cases[] = {
        {true, "", "0,2", true},      // the value at the opening
        {true, "   ", "0,2", true},
        {true, "150", "100", true},
        {true, "100", "100", true},
        {true, "0", "0,001", true},
        {true, "0,00005", "0,001", true},
        {true, "0,0001", "0,0001", true},
        {true, ",", ",", false},      // no number: the focus goes back
        {false, "", "0,03", true},
        {false, "0", "0,0001", true},
        {false, "20000", "10000", true},
        {false, "0,5", "0,5", true},
        {false, ",", ",", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step ? "step " : "rate ") + c.text);
        const LeaveOutcome r = c.step ? leaveDistanceStep(QString::fromLatin1(c.text), 0.2f)
                                      : leaveConsumption(QString::fromLatin1(c.text), 0.03f);
        EXPECT_EQ(r.text, QString::fromLatin1(c.after));
        EXPECT_EQ(r.accepted, c.accepted);
    }
}

TEST(CalcSettingsClamp, BadRecordsComeIntoTheDialogsRanges)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float step, rate, stock;
        int16_t from, to;
        float wantStep, wantRate, wantStock;
        int16_t wantFrom, wantTo;
    } cases[] = {
        {nan, nan, nan, 0, 0, 0.2f, 0.03f, 0, 1, 1},
        {0, 0, 5, -4, 30000, 0.001f, 0.0001f, 5, 1, 10},
        {1e-30f, -1, inf, 3, 7, 0.001f, 0.0001f, 0, 3, 7},
        {1e30f, 1e30f, 12, 11, 11, 100, 10000, 12, 10, 10},
        {0.5f, 0.04f, 3000, 2, 9, 0.5f, 0.04f, 3000, 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        CalcSettings s;
        s.distStep = c.step;
        s.specCons = c.rate;
        s.fuelStock = c.stock;
        s.stockLimit = nan;
        s.windowLeft = inf;
        s.fromWp = c.from;
        s.toWp = c.to;
        clampForSettingsDialog(s, 10);
        EXPECT_FLOAT_EQ(s.distStep, c.wantStep);
        EXPECT_FLOAT_EQ(s.specCons, c.wantRate);
        EXPECT_FLOAT_EQ(s.fuelStock, c.wantStock);
        EXPECT_EQ(s.stockLimit, 0);
        EXPECT_EQ(s.windowLeft, 0);
        EXPECT_EQ(s.fromWp, c.wantFrom);
        EXPECT_EQ(s.toWp, c.wantTo);
    }
}

TEST(CalcSettingsRates, TripRateIsPerDistanceUnitAndShipRateIsConverted)
{
    resetModule1();
    tripHeader.count = 4;
    tripWaypoints.assign(5, TripWaypoint{});
    tripWaypoints[2].meRate = 0.5f;
    tripWaypoints[2].rateDist = 10;  // 0.5 t per 10 sm
    tripWaypoints[3].meRate = 0.02f;
    tripWaypoints[3].rateDist = 0;   // counts as 1, never a division by 0
    EXPECT_FALSE(lastTripRate(1).has_value());
    EXPECT_FLOAT_EQ(*lastTripRate(2), 0.05f);
    EXPECT_FLOAT_EQ(*lastTripRate(4), 0.02f);

    unitSettings.fuelUnit = QStringLiteral("t");
    unitSettings.distUnit = QStringLiteral("km");
    unitSettings.speedUnit = QStringLiteral("kn");
    unitSettings.density = 0.9f;
    unitSettings.fuelFactor = 7;
    const auto perKm = ratePerSmInDisplayUnits(0.05);
    ASSERT_TRUE(perKm.has_value());
    EXPECT_NEAR(*perKm, 0.05 / 1.852, 1e-7);
    EXPECT_EQ(unitSettings.fuelFactor, 7);  // the factors stay as they were
    unitSettings.distUnit = QStringLiteral("furlong");
    EXPECT_FALSE(ratePerSmInDisplayUnits(0.05).has_value());
    resetModule1();
}

// The air figure turns the fuel used into tonnes: a volume through the
// density, a unit that cannot be converted counts as tonnes.
TEST(CalcSettingsRates, DisplayFuelIntoTonnes)
{
    struct Case {
        const char* fuelUnit;
        float density;
        double tonnesPerUnit;
    } cases[] = {
        {"t", 0.9f, 1},
        {"kg", 0.9f, 0.001},
        {"M3", 0.9f, 0.9},
        {"l", 0.85f, 0.00085},
        {"m3", 0, 1},           // no density to weigh a volume with
        {"barrel", 0.9f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuelUnit);
        resetModule1();
        unitSettings.fuelUnit = QString::fromLatin1(c.fuelUnit);
        unitSettings.density = c.density;
        unitSettings.distUnit = QStringLiteral("km");
        unitSettings.speedUnit = QStringLiteral("km/h");
        unitSettings.distFactor = unitSettings.speedFactor = unitSettings.fuelFactor = 7;
        const UnitSettings before = unitSettings;
        EXPECT_NEAR(fuelToTonnesFactor(), c.tonnesPerUnit, c.tonnesPerUnit * 1e-6);
        EXPECT_TRUE(unitSettings == before);
    }
    resetModule1();
}
