// The fuel computation against the worked voyages of fuel_oracle.py: the
// rows, the table figures, the totals, A and B of every leg and the walk
// through the trip's waypoints, in t per nm and in kg per km, all within the
// precision of the 32-bit members.
#include "core/settings_state.h"
#include "core/vb_dates.h"
#include "fuel/fuel_computation.h"
#include "fuel/fuel_transfer.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <filesystem>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// Looks in the working directory first and then beside this source file, so the test finds its
// data from a build folder as well as from the source tree.
QString fuelOraclePath()
{
    const QString here = QStringLiteral("fuel_oracle.csv");
    if (QFile::exists(here))
        return here;
    return QString::fromStdString((std::filesystem::path(__FILE__).parent_path() / "fuel_oracle.csv").string());
}

// One voyage of the data file: the input gathered from its lines, the kinds of the trip's
// waypoints, and the expected results kept as split text until the test compares them.
struct OracleVoyage {
    FuelCalculationInput in;
    std::vector<int> kinds;
    QList<QStringList> expected;   // row, fig, total, ab and rate lines
};

// Cuts the stamp at fixed positions: "2024-05-02 08:30" gives 2024, 5, 2, 8 and 30. An empty text
// leaves the fields as they are, which is how a port without a departure or arrival is read.
void setDateFields(const QString& text, int16_t& y, int16_t& mo, int16_t& d, int16_t& h, int16_t& mi)
{
    if (text.isEmpty())
        return;
    y = int16_t(text.mid(0, 4).toInt());
    mo = int16_t(text.mid(5, 2).toInt());
    d = int16_t(text.mid(8, 2).toInt());
    h = int16_t(text.mid(11, 2).toInt());
    mi = int16_t(text.mid(14, 2).toInt());
}

// Sorts the lines by their first field into input and expectations, and by their second into
// voyages. A file that cannot be opened gives an empty map, which the test's check on the number
// of voyages turns into a failure.
QMap<QString, OracleVoyage> readOracle()
{
    QMap<QString, OracleVoyage> voyages;
    QFile f(fuelOraclePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return voyages;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 1 because the first line holds the column headings.
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QStringList c = lines[k].split(QLatin1Char(';'));
        // The first line that names a voyage creates its entry; later lines add to it.
        OracleVoyage& v = voyages[c[1]];
        FuelCalculationInput& in = v.in;
        const QString kind = c[0];
        if (kind == QLatin1String("ship")) {
            in.ship.maxPower = c[2].toFloat();
            in.ship.maxSpeed = c[3].toFloat();
            in.ship.sfc = c[4].toFloat();
            in.ship.cylOilFeed = c[5].toFloat();
        } else if (kind == QLatin1String("gen")) {
            in.generator.seaPower = c[2].toFloat();
            in.generator.power = c[3].toFloat();
            in.generator.reeferPower = c[4].toFloat();
            in.generator.specificConsumption = c[5].toFloat();
            in.generator.efficiency = c[6].toFloat();
            in.generator.preRunHours = c[7].toFloat();
            in.generator.postRunHours = c[8].toFloat();
        } else if (kind == QLatin1String("boiler")) {
            in.boiler.fuelRate = c[2].toFloat();
            in.boiler.preRunHours = c[3].toFloat();
            in.boiler.postRunHours = c[4].toFloat();
        } else if (kind == QLatin1String("leg")) {
            const int i = c[2].toInt();
            // The count becomes the highest port number read. The legs must come in rising order,
            // since resizing to i + 1 for a lower port would cut off the higher ones already read.
            in.count = std::max(in.count, i);
            in.legs.resize(size_t(i) + 1);
            ScheduleLeg& l = in.legs[size_t(i)];
            l.portName = c[3];
            setDateFields(c[4], l.depYear, l.depMonth, l.depDay, l.depHour, l.depMinute);
            l.depWait = c[5].toFloat();
            setDateFields(c[6], l.arrYear, l.arrMonth, l.arrDay, l.arrHour, l.arrMinute);
            l.arrWait = c[7].toFloat();
            l.legDist = c[8].toFloat();
            l.meanSpeed = c[9].toFloat();
            l.sailHours = c[10].toFloat();
        } else if (kind == QLatin1String("cells")) {
            const int i = c[2].toInt();
            in.cells.resize(size_t(i) + 1);
            // The two cells stay text, in the form in which a user types them, and the computation
            // does the parsing.
            in.cells[size_t(i)] = ReeferCells{c[3], c[4]};
        } else if (kind == QLatin1String("wp")) {
            for (qsizetype j = 2; j < c.size(); ++j)
                v.kinds.push_back(c[j].toInt());
        } else {
            v.expected.push_back(c);
        }
    }
    return voyages;
}

// Within the precision of a 32-bit float (and a little for sums of them).
void expectNear(double actual, const QString& expected, const char* what)
{
    const double e = expected.toDouble();
    // The tolerance is relative above 1 and absolute below: an expected 2500 may be off by 0.005,
    // an expected 0.5 by 0.000002. The floor keeps an expected zero from demanding an exact match.
    EXPECT_NEAR(actual, e, 2e-6 * std::max(1.0, std::fabs(e))) << what;
}

// Dates are compared as text down to the minute, so tiny differences in the fraction of a day do
// not matter.
QString stampOf(double date) { return formatDate(date, QStringLiteral("yyyy-mm-dd hh:nn")); }

}  // namespace

// Computes the rows once for each voyage, then takes the expected lines one after another and
// calls the function that belongs to each kind of line. The traces name the voyage and the line,
// so a failure points to its place in the data.
TEST(FuelOracle, RowsFiguresTotalsAndTripRatesMatchTheWorkedVoyages)
{
    const QMap<QString, OracleVoyage> voyages = readOracle();
    ASSERT_EQ(voyages.size(), 2);
    ASSERT_EQ(voyages[QStringLiteral("three")].in.count, 3);
    ASSERT_EQ(voyages[QStringLiteral("eleven")].in.count, 11);
    int checked = 0;
    for (auto it = voyages.cbegin(); it != voyages.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const OracleVoyage& v = it.value();
        ASSERT_EQ(fuelCalculationStop(v.in.ship, v.in.generator), FuelCalculationStop::None);
        const std::vector<FuelRow> rows = computeFuelRows(v.in);
        const int n = v.in.count;
        // Rows are numbered like the ports, from 1, so n ports need n + 1 elements.
        ASSERT_EQ(rows.size(), size_t(n) + 1);
        EXPECT_EQ(rows[size_t(n)].portName, v.in.legs[size_t(n)].portName);
        EXPECT_EQ(rows[size_t(n)].mePower, 0.0f);   // the destination carries its name only
        for (const QStringList& c : v.expected) {
            SCOPED_TRACE(c.join(QLatin1Char(';')).toStdString());
            ++checked;
            if (c[0] == QLatin1String("row")) {
                const FuelRow& r = rows[size_t(c[2].toInt())];
                EXPECT_EQ(stampOf(r.departure), c[3]);
                EXPECT_EQ(stampOf(r.arrival), c[4]);
                EXPECT_EQ(stampOf(r.portFrom), c[5]);
                EXPECT_EQ(stampOf(r.portTo), c[6]);
                expectNear(r.sailHours, c[7], "sailHours");
                expectNear(r.legHours, c[8], "legHours");
                expectNear(r.portHours, c[9], "portHours");
                expectNear(r.distance, c[10], "distance");
                expectNear(r.speed, c[11], "speed");
                EXPECT_EQ(r.reefers, c[12].toInt());
                expectNear(r.coolingPower, c[13], "coolingPower");
                expectNear(r.aeSeaRate, c[14], "aeSeaRate");
                expectNear(r.aePortRate, c[15], "aePortRate");
                expectNear(r.boilerFuel, c[16], "boilerFuel");
                expectNear(r.mePower, c[17], "mePower");
                expectNear(r.meTonsPerDay, c[18], "meTonsPerDay");
                expectNear(r.cylinderOil, c[19], "cylinderOil");
            } else if (c[0] == QLatin1String("fig")) {
                const FuelPortFigures f = fuelPortFigures(rows, n, v.in.legs, v.in.generator, v.in.boiler, c[2].toInt());
                // The order of this list is the column order of the data file, so a member added
                // or moved here needs the same change there. The size check catches a missing
                // column but not two that are swapped.
                const double got[] = {f.arrivalWait, f.departureWait, f.portHours, f.aePortPower, f.aePortPerDay,
                                      f.aePortFuel, f.aePortWork, f.boilerHours, f.boilerPerDay, f.boilerFuel,
                                      f.sailHours, f.distance, f.speed, f.mePower, f.mePerDay, f.meFuel,
                                      f.cylinderOil, f.aeSeaPower, f.aeSeaPerDay, f.aeSeaFuel, f.aeSeaWork};
                ASSERT_EQ(c.size(), qsizetype(3 + std::size(got)));
                for (size_t k = 0; k < std::size(got); ++k)
                    expectNear(got[k], c[qsizetype(3 + k)], "figure");
            } else if (c[0] == QLatin1String("total")) {
                const FuelTotals t = fuelTotals(rows, n, v.in.legs, v.in.generator, v.in.boiler);
                const double got[] = {t.sailHours, t.portHours,  t.distance,    t.meFuel,    t.cylinderOil,
                                      t.aeFuel,    t.aeWork,     t.boilerHours, t.boilerFuel};
                // A line of totals has two leading fields, kind and voyage; a line of figures has
                // three, because it also names the port.
                ASSERT_EQ(c.size(), qsizetype(2 + std::size(got)));
                for (size_t k = 0; k < std::size(got); ++k)
                    expectNear(got[k], c[qsizetype(2 + k)], "total");
            } else if (c[0] == QLatin1String("ab")) {
                // Factors from tonnes and nautical miles to the unit of the line: 1 and 1 for
                // t/sm, otherwise 1000 kg to the tonne and 1.852 km to the mile. The latter is
                // widened from a 32-bit value.
                const double ff = c[2] == QLatin1String("t/sm") ? 1.0 : 1000.0;
                const double df = c[2] == QLatin1String("t/sm") ? 1.0 : double(1.852f);
                const FuelRow& r = rows[size_t(c[3].toInt())];
                expectNear(generatorRatePerDistance(r, v.in.generator, ff, df), c[4], "A");
                expectNear(portConsumption(r, v.in.generator, ff), c[5], "B");
            } else if (c[0] == QLatin1String("rate")) {
                const bool metric = c[2] != QLatin1String("t/sm");
                std::vector<TripWaypoint> trip(v.kinds.size() + 1);
                for (size_t i = 1; i < trip.size(); ++i) {
                    trip[i].kind = int16_t(v.kinds[i - 1]);
                    // Start values that are neither zero nor likely results: a waypoint the
                    // transfer leaves alone still shows 7.5 and 8.5, which tells it apart from one
                    // that was set to zero.
                    trip[i].aeRate = 7.5f;
                    trip[i].portFuel = 8.5f;
                }
                // The result is a new vector and the trip is built afresh for each line, so no
                // expectation depends on one checked before it.
                const std::vector<TripWaypoint> out =
                    tripWithFuelRates(rows, n, v.in.generator, trip, int(v.kinds.size()), metric ? 1000.0 : 1.0,
                                      metric ? double(1.852f) : 1.0);
                const TripWaypoint& w = out[size_t(c[3].toInt())];
                expectNear(w.aeRate, c[4], "aeRate");
                expectNear(w.portFuel, c[5], "portFuel");
            }
        }
    }
    // The loop passes without a single comparison if the file holds inputs but no expected lines;
    // this minimum makes such a file fail.
    EXPECT_GE(checked, 100);
}
