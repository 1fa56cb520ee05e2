// The delivered ship types and settings files read back with the program's
// own readers: counts, sensible consumption figures, folder entries that
// name existing folders.
#include "data_folder.h"

#include "core/ship_helpers.h"
#include "ship_types.h"
#include "ships/ship_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace crvtest;

namespace {

// Main-engine fuel per day at speed v.
double tonnesPerDay(const crv::ShipRecord& s, float v, bool detailed)
{
    return double(crv::consumptionPerMile(s, v, detailed)) * v * 24.0;
}

}  // namespace

TEST(DeliveredShipTypes, ReadBackWithSensibleConsumption)
{
    const std::vector<crv::ShipRecord> ships = crv::readShipFile(dataFile("Ships.Fil"));
    ASSERT_EQ(ships.size(), 4u);
    // Fuel per day at the service speed (the working point), either model.
    struct Expect {
        const char* namePart;
        double minPerDay, maxPerDay;
    };
    const Expect expected[] = {
        {"Feeder", 30, 50}, {"Panamax", 25, 38}, {"River", 3, 9}, {"Coaster", 4, 10}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.namePart);
        const auto it = std::find_if(ships.begin(), ships.end(), [&](const crv::ShipRecord& s) {
            return s.name.contains(QLatin1String(e.namePart));
        });
        ASSERT_NE(it, ships.end());
        const crv::ShipRecord& s = *it;
        EXPECT_LT(s.wpSpeed, s.maxSpeed);
        for (bool detailed : {false, true}) {
            const double perDay = tonnesPerDay(s, s.wpSpeed, detailed);
            EXPECT_GE(perDay, e.minPerDay) << "detailed " << detailed;
            EXPECT_LE(perDay, e.maxPerDay) << "detailed " << detailed;
        }
        // Slower steaming saves fuel per mile; the inverse search finds the
        // service speed again (0.1 kn below the closest, by its rule).
        EXPECT_LT(crv::consumptionPerMile(s, s.wpSpeed * 0.8f, false), crv::consumptionPerMile(s, s.wpSpeed, false));
        EXPECT_NEAR(crv::speedForConsumption(s, crv::consumptionPerMile(s, s.wpSpeed, false)), s.wpSpeed, 0.25);
        EXPECT_TRUE(crv::isShipInDatabase(s, dataFile("Ships.Fil")));
    }
}

TEST(DeliveredShipTypes, TableRefusesBadLines)
{
    const QString good = QStringLiteral("Test ship\t180\t5000\t15\t1\t100\t20000\t120\t0\t0\t18000\t100\t0\t13\n");
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"too few fields", QStringLiteral("Test ship\t180\t5000\t15\n")},
        {"not a number", QString(good).replace(QStringLiteral("\t5000\t"), QStringLiteral("\tfast\t"))},
        {"no maximum speed", QString(good).replace(QStringLiteral("\t15\t"), QStringLiteral("\t0\t"))},
        {"working point beyond the maximum", QString(good).replace(QStringLiteral("\t13\n"), QStringLiteral("\t16\n"))},
        {"slider out of range", QString(good).replace(QStringLiteral("\t120\t0\t"), QStringLiteral("\t120\t101\t"))},
        {"the same name twice", good + QStringLiteral("TEST SHIP") + good.mid(9)},
        {"no type at all", QStringLiteral("# only a comment\n")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("ships.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text.toUtf8());
        f.close();
        EXPECT_THROW(mkdata::loadShipTable(path), std::runtime_error);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(good.toUtf8());
    f.close();
    EXPECT_EQ(mkdata::loadShipTable(path).size(), 1u);
}
