// Builds the timetable of a trip of 20000 waypoints with 2000 ports (legs
// across the date line among them), saves it with a fuel part and opens it
// again, and sets the whole beside its floor: the 20000 segment distances,
// writing the same bytes safely (temporary file, flush, rename) and reading
// them back raw. Build, save and open run in turn with the floor, each the
// median of several runs. The last line is "ratio: R" (limit 2; the exit
// status is 1 above it).
#include "bench_support.h"
#include "core/file_io.h"
#include "core/geo/great_circle.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "timetable/timetable_build.h"
#include "timetable/timetable_document.h"
#include "timetable/timetable_file.h"
#include "trip/document_lock.h"
#include "trip/safe_file_write.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

using namespace crv;
using crvbench::median;
using crvbench::runInTurn;
using crvbench::Step;

namespace {

constexpr int waypointCount = 20000;
constexpr int portEvery = 10;
constexpr int runs = 9;

// Eastward at 20 N in steps of 0.06 degrees: the track goes more than three
// times round the world, so a few legs cross the date line.
std::vector<TripWaypoint> benchTrip()
{
    std::vector<TripWaypoint> w(size_t(waypointCount) + 1);
    for (int i = 1; i <= waypointCount; ++i) {
        TripWaypoint& p = w[size_t(i)];
        double lon = std::remainder(-150.0 - 0.06 * i, 360.0);   // west-positive
        p.lon = float(lon);
        p.lat = float(20 + 5 * std::sin(i / 500.0));
        p.kind = (i - 1) % portEvery == 0 || i == waypointCount ? DestinationPoint : SeaWaypoint;
        p.speed = float(10 + i % 7);
        p.meFuel = float(i) * 0.01f;
        p.name = QStringLiteral("Waypoint %1").arg(i);
        p.setTimeShift(QStringLiteral("5.5"));
    }
    return w;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.FPL"));
    const QString floorPath = QDir(dir.path()).filePath(QStringLiteral("floor.FPL"));
    const std::vector<TripWaypoint> trip = benchTrip();

    TimetableBuildInput in;
    in.waypoints = &trip;
    in.count = waypointCount;
    in.fuelPreCalculation = true;
    std::vector<ScheduleLeg> legs;
    int crossings = 0;
    uint8_t lock = 0;
    QByteArray bytes;
    const auto fill = [&] {
        timetableHeader = DocumentHeader{};
        timetableHeader.count = int16_t(legs.size() - 1);
        timetableHeader.title = QStringLiteral("Benchmark");
        timetableLegs = legs;
        fuelTableHeader = DocumentHeader{};
        fuelTableHeader.count = timetableHeader.count;
        fuelRows.assign(legs.size(), FuelRow{});
        for (size_t i = 1; i < legs.size(); ++i)
            fuelRows[i].portName = legs[i].portName;
    };

    Step build{{}, [&] {
        legs = buildTimetableLegs(in);
        crossings = 0;
        for (const ScheduleLeg& l : legs)
            crossings += l.dateLineDist != 0 ? 1 : 0;
    }};
    Step save{fill, [&] {
        bytes = formatTimetableFile(currentTimetableContent());
        const uint8_t fresh = writeDocumentFile(path, bytes, true, lock);
        releaseDocumentLock(lock);
        lock = fresh;
    }};
    Step open{{}, [&] {
        TimetableFileContent c = readTimetableBytes(readWholeFile(path, maxTimetableFileBytes), path, 0, DocumentHeader{});
        if (c.header.count != int(legs.size()) - 1 || !c.hasFuelPart)
            std::fprintf(stderr, "open failed\n");
        takeOverTimetable(std::move(c));
    }};
    double sum = 0;
    Step floor{{}, [&] {
        for (int i = 2; i <= waypointCount; ++i)
            sum += getDistance(trip[size_t(i - 1)].lon, trip[size_t(i - 1)].lat, trip[size_t(i)].lon, trip[size_t(i)].lat);
        writeFileSafely(floorPath, bytes);
        QFile f(floorPath);
        f.open(QIODevice::ReadOnly);
        if (f.readAll().size() != bytes.size())
            std::fprintf(stderr, "floor read failed\n");
    }};
    build.work();
    save.prepare();
    save.work();
    runInTurn({&floor, &build, &save, &open}, runs, 2);
    releaseAllDocumentLocks();

    const double floorMs = median(floor.times);
    const double buildMs = median(build.times), saveMs = median(save.times), openMs = median(open.times);
    const double ratio = (buildMs + saveMs + openMs) / floorMs;
    std::printf("waypoints: %d, ports: %zu, legs across the date line: %d\n", waypointCount, legs.size() - 1, crossings);
    std::printf("file: %lld bytes with the fuel part\n", static_cast<long long>(bytes.size()));
    std::printf("floor (distances, safe write, raw read): %.2f ms\n", floorMs);
    std::printf("build: %.2f ms   save: %.2f ms   open: %.2f ms\n", buildMs, saveMs, openMs);
    std::printf("ratio: %.2f\n", ratio);
    return sum > 0 && ratio <= 2.0 ? 0 : 1;
}
