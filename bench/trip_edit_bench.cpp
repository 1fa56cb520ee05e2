// Times the undo history on a trip of 20000 waypoints: recording, undoing and
// redoing a cut of 10000 marked waypoints, an entry of the whole trip (a
// calculation) and a paste of 10000 records, beside saving plus loading the
// same trip through the trip file's writer and reader (the floor: what the
// program does anyway with a trip that size). Each time is the median of
// several runs. The last line is "ratio: R", the slowest operation / floor
// (limit 2; the exit status is 1 above it).
#include "bench_support.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "trip/document_lock.h"
#include "trip/edit_undo.h"
#include "trip/trip_file_io.h"
#include "trip/trip_undo.h"
#include "trip/waypoint_insert.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace crv;
using crvbench::median;

namespace {

constexpr int waypointCount = maxTripWaypoints;
constexpr int runs = 9;

std::map<std::string, std::vector<double>> times;

void timed(const std::string& name, const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    times[name].push_back(double(timer.nsecsElapsed()) / 1e6);
}

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.dat"));
    const std::vector<TripWaypoint> trip = crvbench::syntheticTrip(waypointCount, 3);
    DocumentHeader header;
    header.count = waypointCount;
    header.title = QStringLiteral("Benchmark");
    header.fuelUnit = QStringLiteral("t");
    header.speedUnit = QStringLiteral("kn");
    header.distUnit = QStringLiteral("sm");

    std::vector<int> everyOther;
    for (int i = 1; i <= waypointCount; i += 2)
        everyOther.push_back(i);
    std::vector<TripWaypoint> clipboard(trip.begin() + 1, trip.begin() + 1 + waypointCount / 2);

    for (int r = 0; r <= runs; ++r) {
        if (r == 1)
            times.clear();   // the first round warms caches and the file system
        // The floor: save and load the trip.
        timed("save + load (floor)", [&] {
            DocumentHeader h = header;
            std::vector<TripWaypoint> w;
            check(SaveDat(path, header, trip, nullptr, true), "save");
            check(LoadDat(path, h, w, false, false, false) && h.count == waypointCount, "load");
        });

        tripHeader = header;
        tripWaypoints = trip;
        tripUndo().clear();
        // A cut of 10000 marked waypoints: recorded before, then made.
        timed("record cut of 10000", [&] { recordTripEdit(UndoAction::Cut, everyOther); });
        std::vector<TripWaypoint> kept(1);
        for (int i = 2; i <= waypointCount; i += 2)
            kept.push_back(trip[size_t(i)]);
        tripWaypoints = kept;
        tripHeader.count = int16_t(kept.size() - 1);
        timed("undo cut of 10000", [] { undoTrip(); });
        check(tripHeader.count == waypointCount, "undo cut");
        timed("redo cut of 10000", [] { redoTrip(); });
        check(tripHeader.count == waypointCount / 2, "redo cut");

        // A paste of 10000 records into what is left (recorded by the insertion).
        wpClipboard = clipboard;
        wpClipboardUBound = int16_t(clipboard.size() - 1);
        selection[1] = 1;
        selectionCount = 1;
        timed("paste of 10000 with its record", [] { check(waypeinF(false, true, false), "paste"); });
        timed("undo paste of 10000", [] { undoTrip(); });
        check(tripHeader.count == waypointCount / 2, "undo paste");
        timed("redo paste of 10000", [] { redoTrip(); });
        check(tripHeader.count == waypointCount, "redo paste");

        // An entry of the whole trip.
        timed("record whole trip", [] { recordTripEdit(UndoAction::Calculation, {}); });
        timed("undo whole trip", [] { undoTrip(); });
        timed("redo whole trip", [] { redoTrip(); });
    }
    releaseAllDocumentLocks();

    const double floor = median(times["save + load (floor)"]);
    double slowest = 0;
    std::printf("waypoints: %d\n", waypointCount);
    for (const auto& [name, t] : times) {
        const double ms = median(t);
        std::printf("%s: %.2f ms\n", name.c_str(), ms);
        if (name.find("floor") == std::string::npos)
            slowest = std::max(slowest, ms);
    }
    std::printf("ratio: %.2f\n", slowest / floor);
    return slowest / floor <= 2.0 ? 0 : 1;
}
