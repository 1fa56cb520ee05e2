// Helpers of the trip tests: sample trips, file access in a temporary folder.
#pragma once

#include "core/module1.h"
#include "core/settings_records.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstring>
#include <random>
#include <vector>

namespace triptest {

// Supplies trips with repeatable contents and plain file access to tests that compare a trip
// before and after it went through a file. Floats are compared by bit pattern, which tells 0 from
// -0, where == would not.
inline uint32_t bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

// A finite float of any magnitude and sign.
inline float anyFloat(std::mt19937& rng)
{
    for (;;) {
        // About one pattern in 256 has all exponent bits set and is infinite or not a number;
        // those are drawn again.
        uint32_t b = rng();
        float f;
        std::memcpy(&f, &b, 4);
        if (std::isfinite(f))
            return f;
    }
}

// A trip of n waypoints with every field filled; with `wild`, floats of any
// bit pattern, otherwise ordinary navigation values.
inline std::vector<crv::TripWaypoint> sampleWaypoints(int n, uint32_t seed, bool wild)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> lon(-180, 180), lat(-90, 90), amount(0, 5000);
    // One record more than n: waypoint i sits at index i and record 0 stays blank.
    std::vector<crv::TripWaypoint> w(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        crv::TripWaypoint& p = w[size_t(i)];
        auto f = [&](std::uniform_real_distribution<float>& d) { return wild ? anyFloat(rng) : d(rng); };
        p.lon = f(lon);
        p.lat = f(lat);
        // Quotes and an umlaut, but no comma and nothing outside cp1252, so the name survives a
        // file unchanged and does not decide its encoding.
        p.name = QStringLiteral("WP %1 \"Kap\" Ölhafen").arg(i);
        p.meRate = f(amount);
        p.fuelUsed = f(amount);
        p.fuelStock = f(amount);
        p.meFuel = f(amount);
        p.aeFuel = f(amount);
        p.aeRate = f(amount);
        p.portFuel = f(amount);
        p.number = int16_t(i);
        p.cumDist = f(amount);
        p.speed = f(amount);
        p.rateDist = f(amount);
        // The reader turns a rateDist of 0 into 1, so a 0 here would not come back as it was
        // written.
        if (p.rateDist == 0)
            p.rateDist = 1;
        p.setTimeShift(QStringLiteral("+%1").arg(i % 12));
        p.kind = int16_t(i % 7);
        p.bunker = f(amount);
        p.portDist = f(amount);
    }
    return w;
}

inline crv::DocumentHeader sampleHeader(int count)
{
    crv::DocumentHeader h;
    h.count = int16_t(count);
    h.title = QStringLiteral("Ostsee Sommer");
    h.description = QStringLiteral("Kiel - Göteborg");
    h.linkedPath = QStringLiteral("/data/fp/ostsee.fpl");
    h.fuelUnit = QStringLiteral("t");
    h.speedUnit = QStringLiteral("kn");
    h.distUnit = QStringLiteral("sm");
    h.density = 0.95f;
    // Widths run from 100 to 130, so one that lands in a neighbouring column shows up.
    for (int i = 0; i < 31; ++i)
        h.colWidths[size_t(i)] = int16_t(100 + i);
    return h;
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

}  // namespace triptest
