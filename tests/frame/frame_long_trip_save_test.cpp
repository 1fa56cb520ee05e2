// A long trip opened and saved by the program: its waypoint lines, which the
// writer makes in parts at once, come back as they were read, in order and
// in the file's own encoding.
#include "frame_fixture.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "trip/trip_text_format.h"

#include <QAction>
#include <QFile>
#include <cmath>
#include <random>

using namespace crv;
using crvtest::FrameTest;

TEST_F(FrameTest, ALongTripOpenedAndSavedKeepsEveryWaypointLine)
{
    constexpr int count = 6000;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> jitter(-0.005f, 0.005f), amount(0, 5000);
    DocumentHeader h;
    h.count = count;
    h.title = QStringLiteral("Lang");
    h.fuelUnit = QStringLiteral("t");
    h.speedUnit = QStringLiteral("kn");
    h.distUnit = QStringLiteral("sm");
    std::vector<TripWaypoint> w(size_t(count) + 1);
    for (int i = 1; i <= count; ++i) {
        TripWaypoint& p = w[size_t(i)];
        p.number = int16_t(i);
        p.kind = i % 50 == 1 ? DestinationPoint : SeaWaypoint;
        // A name cp1252 lacks far into the trip makes the whole file UTF-8.
        p.name = i == 5500 ? QStringLiteral("Ωmega") : QStringLiteral("Punkt %1").arg(i);
        p.setTimeShift(QStringLiteral("+1"));
        // A track westward across the Atlantic, every figure with all its digits.
        p.lon = float(10.0 + 0.01 * i) + jitter(rng);
        p.lat = float(45.0 + 5.0 * std::sin(i / 300.0)) + jitter(rng);
        p.speed = 12.5f;
        p.meRate = amount(rng) / 1000;
        p.meFuel = amount(rng);
        p.rateDist = 24;
    }
    const QString path = homeFile(QStringLiteral("LANG.DAT"));
    const QByteArray written = formatTripText(h, w, CalcSettings{}, ShipRecord{}, MapView{});
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(written);
    }
    MDI1& f = start(path);
    ASSERT_EQ(tripHeader.count, count);
    tripHeader.modified = true;
    f.action(QStringLiteral("mnuFileTrpsave"))->trigger();
    EXPECT_FALSE(tripHeader.modified);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.startsWith(utf8Mark));
    const QList<QByteArray> before = written.split('\n'), after = saved.split('\n');
    ASSERT_EQ(after.size(), before.size());
    // Lines 1 to 5 are the head, which carries the program's own settings.
    for (qsizetype i = 5; i < before.size(); ++i)
        ASSERT_EQ(after[i], before[i]) << "line " << i + 1;
}
