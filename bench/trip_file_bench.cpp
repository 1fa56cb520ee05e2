// Loads and saves a trip of 20000 waypoints through the trip reader and
// writer, as the open and save commands call them (the trip's own header and
// waypoints, its document lock renewed), and sets each time beside its own
// I/O floor. The load's floor reads
// the same file and splits it into lines without parsing anything; the
// save's floor writes the same bytes to a temporary file, flushes it to disk
// and renames it over the target, as a safe save must. The runs of a time and
// its floor alternate, so that both see the same disk; each time is the
// median of several runs. The last line is "ratio: R", the larger of
// load / read floor and save / write floor (limit 2; the exit status is 1
// above it).
#include "bench_support.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "trip/document_lock.h"
#include "trip/trip_file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace crv;
using crvbench::median;
using crvbench::runInTurn;
using crvbench::Step;
using crvbench::syntheticTrip;

namespace {

constexpr int waypointCount = maxTripWaypoints;
constexpr int runs = 11;

void fillTrip(const QString& path)
{
    ioTripHeader = DocumentHeader{};
    ioTripHeader.count = waypointCount;
    ioTripHeader.title = QStringLiteral("Benchmark");
    ioTripHeader.description = QStringLiteral("20000 waypoints");
    ioTripHeader.fuelUnit = QStringLiteral("t");
    ioTripHeader.speedUnit = QStringLiteral("kn");
    ioTripHeader.distUnit = QStringLiteral("sm");
    ioTripHeader.density = 0.95f;
    ioTripHeader.filePath = path;
    ioTripWaypoints = syntheticTrip(waypointCount, 7);
}

// The least a safe save does: the bytes into a new file beside the target,
// flushed to disk, renamed over the target, the rename flushed too.
bool writeFloor(const QString& target, const QByteArray& bytes)
{
    const QByteArray to = QFile::encodeName(target);
    QByteArray tmp = QFile::encodeName(QFileInfo(target).absolutePath() + QStringLiteral("/.floor.XXXXXX"));
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    bool ok = true;
    while (ok && left > 0) {
        ssize_t w = ::write(fd, p, size_t(left));
        ok = w > 0;
        p += w;
        left -= w;
    }
    ok = ok && ::fdatasync(fd) == 0;
    ::close(fd);
    ok = ok && ::rename(tmp.constData(), to.constData()) == 0;
    int dfd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (!ok)
        ::unlink(tmp.constData());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.dat"));
    const QString floorPath = QDir(dir.path()).filePath(QStringLiteral("floor.dat"));

    fillTrip(path);
    const std::vector<TripWaypoint> trip = ioTripWaypoints;
    const DocumentHeader header = ioTripHeader;
    if (!SaveDat(false)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    uint8_t lock = ioTripHeader.lockFileNo;
    QByteArray bytes;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "could not read %s\n", qPrintable(path));
            return 1;
        }
        bytes = f.readAll();
    }

    // The read floor: the file line by line as text (cp1252), as any line
    // reader does, without looking into a line.
    size_t lines = 0;
    Step readFloor{{}, [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        std::vector<QString> split;
        split.reserve(size_t(waypointCount) + 8);
        while (!f.atEnd())
            split.push_back(fromCp1252(f.readLine()));
        lines = split.size();
    }};
    DocumentHeader loaded;
    std::vector<TripWaypoint> loadedWaypoints;
    Step load{[&] {
        // The open command reads into a trip of its own.
        loaded = header;
        loaded.lockFileNo = lock;
        loadedWaypoints.clear();
    }, [&] {
        if (!LoadDat(path, loaded, loadedWaypoints, true, true, true) || loaded.count != waypointCount)
            std::fprintf(stderr, "load failed\n");
    }};
    Step save{{}, [&] {
        if (!SaveDat(path, header, trip, &lock, false))
            std::fprintf(stderr, "save failed\n");
    }};
    Step write{{}, [&] {
        if (!writeFloor(floorPath, bytes))
            std::fprintf(stderr, "write floor failed\n");
    }};
    // Untimed rounds first, to warm the caches and the file system.
    runInTurn({&readFloor, &load, &write, &save}, runs, runs);
    releaseAllDocumentLocks();

    const double readMs = median(readFloor.times), loadMs = median(load.times);
    const double writeMs = median(write.times), saveMs = median(save.times);
    const double loadRatio = loadMs / readMs, saveRatio = saveMs / writeMs;
    std::printf("waypoints: %d\n", waypointCount);
    std::printf("file: %lld bytes, %zu lines\n", static_cast<long long>(bytes.size()), lines);
    std::printf("read floor (read + split lines): %.2f ms\n", readMs);
    std::printf("write floor (write, flush to disk, rename): %.2f ms\n", writeMs);
    std::printf("load: %.2f ms   load / read floor: %.2f\n", loadMs, loadRatio);
    std::printf("save: %.2f ms   save / write floor: %.2f\n", saveMs, saveRatio);
    const double ratio = std::max(loadRatio, saveRatio);
    std::printf("ratio: %.2f\n", ratio);
    return ratio <= 2.0 ? 0 : 1;
}
