// The data tool's reader of the World Port Index takes a row only where its
// position is a point of the globe: a longitude of inf or 1e300 made the
// tool fold it by 360 degrees for ever, and one of 10632333 or -1000 was
// folded onto the globe and taken (Toledo, Ohio, became a port of China).
// The rows under tests/data/reader-faults/wpi_* are the ones that showed
// these faults in review.
#include "country_land.h"
#include "place_sources.h"
#include "port_index.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <utility>

namespace {

const mkdata::CountryLand& indexTestLand()
{
    static const mkdata::CountryLand land = mkdata::CountryLand::load(QStringLiteral(CRV_NPM_DIR));
    return land;
}

mkdata::Countries indexTestCountries()
{
    mkdata::Countries c;
    for (const auto& [name, code] : {std::pair{"united states", "US"}, std::pair{"indonesia", "ID"},
                                     std::pair{"iceland", "IS"}, std::pair{"china", "CN"}}) {
        c.codeByName.insert(QString::fromLatin1(name), QString::fromLatin1(code));
        c.germanByCode.insert(QString::fromLatin1(code), QString::fromLatin1(name));
    }
    c.land = indexTestLand();
    return c;
}

// Runs `work`; a reader caught in a loop stops the test program with a
// failure instead of leaving it hanging.
void finishesWithin(std::chrono::seconds limit, const char* what, std::function<void()> work)
{
    std::packaged_task<void()> task(std::move(work));
    std::future<void> done = task.get_future();
    std::thread(std::move(task)).detach();
    if (done.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not finish within %lld s\n", what, (long long)limit.count());
        std::fflush(nullptr);
        std::_Exit(1);
    }
    done.get();
}

// The field of `column` in a row of the reproducer's own columns.
QByteArray rowOfColumns(const QByteArray& header, const QHash<QByteArray, QByteArray>& fields)
{
    QByteArrayList out;
    for (const QByteArray& column : header.trimmed().split(','))
        out << fields.value(column);
    return out.join(',');
}

// The Index's table of `text` in `folder`, as the reader looks for it.
bool writeIndexTable(const QString& folder, const QByteArray& text)
{
    QFile f(QDir(folder).filePath("world_port_index.csv"));
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

}  // namespace

TEST(PortIndexReader, ARowOffTheGlobeIsLeftOutBeforeAnythingIsWorkedOutFromIt)
{
    const struct {
        const char* what;
        const char* file;  // a reproducer, or empty for the row below
        const char* lat;
        const char* lon;
    } cases[] = {
        {"a longitude of inf", "wpi_lon_inf_hang.csv", "", ""},
        {"a longitude of 1e300", "wpi_lon_1e300_hang.csv", "", ""},
        {"a longitude of 10632333", "wpi_lon_10632333_taken.csv", "", ""},
        {"Toledo at a longitude of -1000", "wpi_toledo_lon_minus1000_taken_as_cn.csv", "", ""},
        {"a longitude of -inf", "", "41.7", "-inf"},
        {"a longitude that is not a number", "", "41.7", "nan"},
        {"a longitude of 180.5", "", "41.7", "180.5"},
        {"a latitude beyond the pole", "", "90.01", "-83.47"},
        {"a latitude that is a word", "", "north", "-83.47"},
        {"an empty latitude", "", "", "-83.47"},
    };
    const QByteArray plainHeader = "wpi,name,alternate,unlocode,country,harbor_type,lat,lon\n";
    const mkdata::Countries countries = indexTestCountries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray text = *c.file ? crvtest::readerFaultFile(QString::fromLatin1(c.file))
                                  : plainHeader + "3560,Toledo,,US TOL,United States,River (Basins)," + c.lat + "," +
                                        c.lon + "\n";
        ASSERT_FALSE(text.isEmpty());
        if (!text.endsWith('\n'))
            text += '\n';
        // A sound row after the faulty one is still taken.
        const QByteArray header = text.left(text.indexOf('\n'));
        text += rowOfColumns(header, {{"wpi", "3561"},
                                      {"name", "Toledo"},
                                      {"unlocode", "US TOL"},
                                      {"country", "United States"},
                                      {"harbor_type", "River (Basins)"},
                                      {"lat", "41.683333"},
                                      {"lon", "-83.466667"}}) +
                "\n";
        QTemporaryDir tables;
        ASSERT_TRUE(tables.isValid());
        ASSERT_TRUE(writeIndexTable(tables.path(), text));

        mkdata::IndexCounts counts;
        std::vector<mkdata::IndexPort> ports;
        finishesWithin(std::chrono::seconds(60), c.what,
                       [&] { ports = mkdata::loadPortIndex(countries, tables.path(), counts); });
        EXPECT_EQ(counts.read, 2);
        EXPECT_EQ(counts.noPosition.size(), 1) << counts.noPosition.join(" | ").toStdString();
        EXPECT_TRUE(counts.leftOut.isEmpty()) << counts.leftOut.join(" | ").toStdString();
        if (ports.size() != 1) {
            ADD_FAILURE() << ports.size() << " ports taken, the first in " << ports.front().country.toStdString()
                          << " at " << ports.front().lon << " E";
            continue;
        }
        EXPECT_EQ(ports[0].number, "3561");
        EXPECT_EQ(ports[0].country, "US");
        EXPECT_EQ(ports[0].locode, "USTOL");
        EXPECT_NEAR(ports[0].lon, -83.466667, 1e-9);
    }
}

// The country outlines answer for any position, one off the globe too,
// without folding it by 360 degrees for ever.
TEST(PortIndexReader, CountryLandAnswersForPositionsOffTheGlobe)
{
    const mkdata::CountryLand& land = indexTestLand();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double lon, lat;
    } cases[] = {
        {"an infinite longitude", inf, 41.7},
        {"a longitude of minus infinity", -inf, 41.7},
        {"a longitude of 1e300", 1e300, 41.7},
        {"a longitude that is not a number", std::nan(""), 41.7},
        {"an infinite latitude", -83.47, inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        finishesWithin(std::chrono::seconds(60), c.what, [&] {
            EXPECT_NE(land.distanceKm(QStringLiteral("US"), c.lon, c.lat, 1000), 0);
            EXPECT_EQ(land.otherLandWithin(QString(), c.lon, c.lat, 30), QString());
            double lon = c.lon, lat = c.lat;
            EXPECT_EQ(mkdata::checkPlaceInCountry(land, QStringLiteral("US"), lon, lat, true),
                      mkdata::PlaceCheck::Dropped);
        });
    }
    // A port of Toledo stays in the United States.
    double lon = -83.466667, lat = 41.683333;
    EXPECT_EQ(mkdata::checkPlaceInCountry(land, QStringLiteral("US"), lon, lat, true), mkdata::PlaceCheck::Kept);
}

// A number is a port's key: harbours.txt decides ports by it. A row that
// repeats an earlier row's number was taken as a second port, and a
// decision keyed on the number then moved that copy too (a copy of Kiel
// went 16.7 km to Holtenau); a row without a number was dropped as "not in
// its country". Both are refused and listed as what they are.
TEST(PortIndexReader, ARepeatedOrMissingNumberIsRefusedAndNamedAsSuch)
{
    const QByteArray text = "wpi,name,alternate,unlocode,country,harbor_type,lat,lon\n"
                            "1000,Kiel,,US KIE,United States,Coastal (Natural),41.68,-83.47\n"
                            "1001,Toledo,,US TOL,United States,River (Basins),41.683333,-83.466667\n"
                            "1000,Kiel Copy,,,United States,Coastal (Natural),40.0,-74.0\n"
                            ",Nameless Number,,,United States,,40.5,-74.5\n"
                            "12a,Letters,,,United States,,40.6,-74.6\n"
                            "inf,Infinite,,,United States,,40.7,-74.7\n"
                            "1001,Toledo,,US TOL,United States,River (Basins),41.683333,-83.466667\n"
                            "49454.5,Half,,,United States,,40.8,-74.8\n";
    QTemporaryDir tables;
    ASSERT_TRUE(tables.isValid());
    ASSERT_TRUE(writeIndexTable(tables.path(), text));

    mkdata::IndexCounts counts;
    const std::vector<mkdata::IndexPort> ports = mkdata::loadPortIndex(indexTestCountries(), tables.path(), counts);
    QStringList numbers;
    for (const mkdata::IndexPort& p : ports)
        numbers << p.number + " " + p.name;
    EXPECT_EQ(numbers.join(", ").toStdString(), "1000 Kiel, 1001 Toledo, 49454.5 Half");

    ASSERT_EQ(counts.repeatedNumbers.size(), 2) << counts.repeatedNumbers.join(" | ").toStdString();
    // Each names both rows: its own and the earlier one's.
    EXPECT_EQ(counts.repeatedNumbers[0].toStdString(),
              "row 4 1000 Kiel Copy (United States) repeats the number of row 2 1000 Kiel (United States)");
    EXPECT_EQ(counts.repeatedNumbers[1].toStdString(),
              "row 8 1001 Toledo (United States) repeats the number of row 3 1001 Toledo (United States)");
    ASSERT_EQ(counts.noNumber.size(), 3) << counts.noNumber.join(" | ").toStdString();
    EXPECT_EQ(counts.noNumber[0].toStdString(), "row 5 Nameless Number (United States): no Index number");
    EXPECT_EQ(counts.noNumber[1].toStdString(), "row 6 Letters (United States): Index number \"12a\" is no number");
    EXPECT_EQ(counts.noNumber[2].toStdString(), "row 7 Infinite (United States): Index number \"inf\" is no number");
    // None of them is counted as a port outside its country or as a port listed twice.
    EXPECT_TRUE(counts.leftOut.isEmpty()) << counts.leftOut.join(" | ").toStdString();
    EXPECT_TRUE(counts.twice.isEmpty()) << counts.twice.join(" | ").toStdString();
}
