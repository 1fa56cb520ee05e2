// Loads and saves a trip of 20000 waypoints through the trip reader and
// writer and sets their times beside the I/O floor: reading the same file and
// splitting it into lines without parsing anything. Each time is the median
// of several runs. The last line is "ratio: R", R = (load + save) / floor.
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "trip/document_lock.h"
#include "trip/trip_file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace crv;

namespace {

constexpr int waypointCount = maxTripWaypoints;
constexpr int runs = 7;

void fillTrip(const QString& path)
{
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> lon(-180, 180), lat(-80, 80), amount(0, 5000);
    ioTripHeader = DocumentHeader{};
    ioTripHeader.count = waypointCount;
    ioTripHeader.title = QStringLiteral("Benchmark");
    ioTripHeader.description = QStringLiteral("20000 waypoints");
    ioTripHeader.fuelUnit = QStringLiteral("t");
    ioTripHeader.speedUnit = QStringLiteral("kn");
    ioTripHeader.distUnit = QStringLiteral("sm");
    ioTripHeader.density = 0.95f;
    ioTripHeader.filePath = path;
    ioTripWaypoints.assign(size_t(waypointCount) + 1, TripWaypoint{});
    for (int i = 1; i <= waypointCount; ++i) {
        TripWaypoint& w = ioTripWaypoints[size_t(i)];
        w.number = int16_t(i);
        w.kind = int16_t(i % 7);
        w.name = QStringLiteral("Waypoint %1").arg(i);
        w.setTimeShift(QStringLiteral("+1"));
        w.lon = lon(rng);
        w.lat = lat(rng);
        w.cumDist = amount(rng);
        w.speed = 12.5f;
        w.meRate = amount(rng) / 1000;
        w.fuelUsed = amount(rng);
        w.fuelStock = amount(rng);
        w.rateDist = 24;
        w.bunker = 0;
        w.portDist = amount(rng);
        w.meFuel = amount(rng);
        w.aeFuel = amount(rng);
        w.aeRate = 0.01f;
        w.portFuel = 0;
    }
}

template <class F>
double medianMs(F&& f)
{
    std::vector<double> t;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        f();
        t.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.dat"));

    fillTrip(path);
    const std::vector<TripWaypoint> trip = ioTripWaypoints;
    const DocumentHeader header = ioTripHeader;
    if (!SaveDat(false)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    uint8_t lock = ioTripHeader.lockFileNo;

    // The floor: read the file line by line as text (cp1252), as any line
    // reader does, without looking into a line.
    size_t lines = 0;
    const double floorMs = medianMs([&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        std::vector<QString> split;
        split.reserve(size_t(waypointCount) + 8);
        while (!f.atEnd())
            split.push_back(fromCp1252(f.readLine()));
        lines = split.size();
    });

    const double loadMs = medianMs([&] {
        ioTripHeader = header;
        ioTripHeader.lockFileNo = lock;
        if (!LoadDat(true, true, true) || ioTripHeader.count != waypointCount)
            std::fprintf(stderr, "load failed\n");
    });

    const double saveMs = medianMs([&] {
        ioTripHeader = header;
        ioTripHeader.lockFileNo = lock;
        ioTripWaypoints = trip;   // the writer empties the buffer; refilling it is not timed separately
        if (!SaveDat(false))
            std::fprintf(stderr, "save failed\n");
        lock = ioTripHeader.lockFileNo;
    });
    releaseAllDocumentLocks();

    std::printf("waypoints: %d\n", waypointCount);
    std::printf("file: %lld bytes, %zu lines\n", static_cast<long long>(QFile(path).size()), lines);
    std::printf("floor (read + split lines): %.2f ms\n", floorMs);
    std::printf("load: %.2f ms\n", loadMs);
    std::printf("save: %.2f ms\n", saveMs);
    std::printf("ratio: %.2f\n", (loadMs + saveMs) / floorMs);
    return 0;
}
