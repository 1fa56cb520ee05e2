// Times the route calculation on a trip of 2001 waypoints (longitude
// 90 - 0.18 i brought into -180..180, latitude 30 sin(i / 50), i = 0..2000)
// at a step of 0.1 sm with fuel accounting: the engine alone, run to its end
// in slices, beside the floor, the per-step spherical formulas alone over the
// same legs and steps (new colatitude and longitude, the remaining distance
// and course towards the end, the distance covered). Each time is the median
// of several runs (engine limit 2). Then the same run in the program's main
// window, offscreen, on a copy of a program folder (by default the build's):
// the trip opened from a file, the map, the small map and the trip manager
// shown, the calculation started from its window and left to run from the
// event loop to its end, while a 10 ms timer notes its worst wait beyond its
// period; after each run the same timer in a bare event loop as long, and
// the run's worst wait may stand at most 50 ms above the bare loop's, or at
// twice it where the bare loop waited longer than that (a busy machine
// keeps both waiting; only a run that blocks the loop keeps the one
// waiting more). The last line is "ratio: R", the window's run / floor
// (limit 2; the exit status is 1 when a limit is not met). The engine and
// the floor are timed before the window system starts.
#include "bench_support.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/vb_numbers.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/calc_window_wiring.h"
#include "routecalc/calc_markers.h"
#include "routecalc/leg_stepper.h"
#include "routecalc/route_engine.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "trip/trip_text_format.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace crv;

namespace {

constexpr int waypointCount = 2001;
constexpr float step = 0.1f;
constexpr int runs = 5;

void makeBenchTrip()
{
    tripWaypoints.assign(waypointCount + 1, TripWaypoint{});
    for (int i = 0; i < waypointCount; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i + 1)];
        double lon = 90.0 - 0.18 * i;
        while (lon < -180)
            lon += 360;
        w.lon = float(lon);
        w.lat = float(30.0 * std::sin(i / 50.0));
        w.name = QStringLiteral("WP %1").arg(i + 1);
        w.number = int16_t(i + 1);
    }
    tripHeader = DocumentHeader{};
    tripHeader.count = waypointCount;
    // Stored column widths: the trip manager shows its columns without
    // asking which.
    tripHeader.colWidths.fill(900);
    calcSettings = CalcSettings{};
    calcSettings.distStep = step;
    calcSettings.forward = -1;
    calcSettings.fromWp = 1;
    calcSettings.toWp = waypointCount;
    calcSettings.fuelCalc = -1;
    calcSettings.writeBack = -1;
    calcSettings.specCons = 0.05f;
    calcSettings.fuelStock = 1e6f;
    calcSettings.stockLimit = 300;
    calcSettings.limitMonitoring = -1;
    unitSettings.distUnit = QStringLiteral("sm");
    unitSettings.fuelUnit = QStringLiteral("t");
    unitSettings.speedUnit = QStringLiteral("kn");
    unitSettings.density = 0.9f;
}

int64_t engineSteps = 0;

double runEngine()
{
    makeBenchTrip();
    calcTrack.clear();
    calcTrackCount = 0;
    routeCalc().reset();
    calcMarkers() = {};
    const auto t0 = std::chrono::steady_clock::now();
    if (!routeCalc().begin())
        std::exit(1);
    while (routeCalc().runSlice(std::chrono::milliseconds(5)) == CalcSliceResult::Stepping) {
    }
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// The spherical formulas of one step as the run has always computed them,
// alone: no track, no fuel, no figures.
volatile double sink = 0;

double runFloor()
{
    const double d = 0.017453292519943278;
    const double pi = 3.14159265358979;
    auto acosG = [&](double x) { return pi / 2 - std::atan(x / std::sqrt(1 - x * x)); };
    auto asinG = [&](double x) { return std::atan(x / std::sqrt(1 - x * x)); };
    auto guard = [](double x) { return x == 0 ? 1e-7 : x; };
    auto guard1 = [](double x) { return x >= 1 ? 0.9999998807907104 : x <= -1 ? -0.9999998807907104 : x; };
    const auto t0 = std::chrono::steady_clock::now();
    int64_t steps = 0;
    double acc = 0;
    for (int k = 1; k < waypointCount; ++k) {
        const TripWaypoint& A = tripWaypoints[size_t(k)];
        const TripWaypoint& B = tripWaypoints[size_t(k + 1)];
        const double lon1 = A.lon, lat1 = A.lat, lon2 = B.lon, lat2 = B.lat;
        const bool west = lon2 > lon1;
        double dl = guard(std::fabs(lon2 - lon1) * d);
        const double c1 = guard((90 - lat1) * d), c2 = guard((90 - lat2) * d);
        const double cd = guard1(std::cos(c1) * std::cos(c2) + std::sin(c1) * std::sin(c2) * std::cos(dl));
        const double delta = guard(acosG(cd));
        const double legSm = delta / d * calcKmPerDegree / calcKmPerSm;
        double sC = guard(guard1(std::sin(c2) / std::sin(delta) * std::sin(dl)));
        const double cC = (std::cos(c2) - std::cos(c1) * cd) / std::sin(c1) / std::sin(delta);
        double C = sC >= 0 && cC >= 0 ? asinG(sC) : sC >= 0 ? pi - asinG(sC) : cC <= 0 ? pi - asinG(sC) : asinG(sC) + 2 * pi;
        double rest = 0;
        const int64_t n = LegStepper::stepCount(legSm, step, rest);
        const double s = step / 60.0 * d;
        double c = c1, lam = lon1;
        for (int64_t i = 1; i <= n; ++i) {
            const double ss = i == n ? rest / 60.0 * d : s;
            const double cc = guard1(std::cos(ss) * std::cos(c) + std::sin(c) * std::sin(ss) * std::cos(C));
            const double c2n = guard(acosG(cc));
            const double b = 90 - c2n / d;
            const double sD = guard1(std::sin(ss) / std::sin(c2n) * std::sin(C));
            const double lamN = west ? lam + asinG(sD) / d : lam - asinG(sD) / d;
            dl = guard(std::fabs(lon2 - lamN) * d);
            const double cD = std::cos(c) * std::cos(c2) + std::sin(c) * std::sin(c2) * std::cos(dl);
            const double D = guard(cD == 1 ? pi / 2 : acosG(cD));
            const double sN = std::clamp(std::sin(c2) / std::sin(D) * std::sin(dl), -1.0, 1.0);
            if (sN != 1 && sN != -1) {
                const double cN = std::cos(c2) - std::cos(c) * cD;
                C = sN >= 0 && cN >= 0 ? asinG(sN) : sN >= 0 ? pi - asinG(sN) : cN <= 0 ? pi - asinG(sN) : asinG(sN) + 2 * pi;
            }
            const double cb = (90 - b) * d;
            const double cv = guard1(std::cos(c1) * std::cos(cb) + std::sin(c1) * std::sin(cb) * std::cos(std::fabs(lamN - lon1) * d));
            acc += acosG(cv);
            c = c2n;
            lam = lamN;
            ++steps;
        }
    }
    sink = acc;
    const auto t1 = std::chrono::steady_clock::now();
    if (engineSteps == 0)
        engineSteps = steps;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// One run in the window, and the bare loop's wait beside it.
struct WindowRun {
    double ms = 0;          // Start to the run's end
    double worstWait = 0;   // the 10 ms timer's longest wait beyond its period
    double bareWait = 0;    // the same in a bare event loop as long as the run
    bool finished = false;
};

// One run in the main window; the frame is made once and kept.
WindowRun runInWindow(MDI1& frame)
{
    WindowRun out;
    auto* calc = qobject_cast<frmberech*>(frame.childWindow(QStringLiteral("frmberech")));
    if (!calc)
        return out;
    // The trip as the file gave it, results reset; the settings as above.
    frame.taskCom(ResetTripResults, 0);
    const DocumentHeader kept = tripHeader;
    makeBenchTrip();
    tripHeader.filePath = kept.filePath;
    tripHeader.title = kept.title;
    calcTrack.clear();
    calcTrackCount = 0;
    calcTrackValid = 0;
    calcMarkers() = {};
    frame.runMenuItem(QStringLiteral("mnuBerechStart"));
    QApplication::processEvents();

    crvbench::TimerWaits tick;
    QElapsedTimer clock;
    clock.start();
    tick.start();
    calc->startCalculation();
    while (calc->runActive() && clock.elapsed() < 600000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    out.ms = double(clock.nsecsElapsed()) / 1e6;
    tick.stop();
    out.worstWait = tick.longest();
    out.finished = !calc->runActive() && calcTrackCount > 0;
    // The same timer in a bare event loop as long, once what the run's end
    // left to draw is drawn.
    crvbench::runLoopFor(100);
    out.bareWait = crvbench::bareLoopWait(int(out.ms));
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    std::optional<QApplication> app;
    makeBenchTrip();
    std::vector<double> engine, floor;
    runEngine();   // warm-up
    runFloor();
    for (int k = 0; k < runs; ++k) {
        engine.push_back(runEngine());
        floor.push_back(runFloor());
    }
    const double e = crvbench::median(engine), f = crvbench::median(floor);
    std::printf("trip: %d waypoints, step %.1f sm, %lld steps, %d track points\n", waypointCount, double(step),
                static_cast<long long>(engineSteps), int(calcTrackCount));
    std::printf("engine alone: %.1f ms\n", e);
    std::printf("floor (per-step spherical formulas): %.1f ms\n", f);
    std::printf("engine ratio: %.2f (limit 2)\n", e / f);

    // The window's run.
    app.emplace(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(".."));
    QTemporaryDir home;
    if (!home.isValid() || !crvbench::copyProgramFiles(folder, home.path())) {
        std::fprintf(stderr, "no program folder with files/ at %s\n", qPrintable(folder));
        return 1;
    }
    setProgramFolder(home.path());
    makeBenchTrip();
    const QString tripPath = home.filePath(QStringLiteral("BENCH.DAT"));
    {
        QFile file(tripPath);
        tripHeader.title = QStringLiteral("Bench");
        tripHeader.distUnit = QStringLiteral("sm");
        tripHeader.speedUnit = QStringLiteral("kn");
        tripHeader.fuelUnit = QStringLiteral("t");
        if (!file.open(QIODevice::WriteOnly)
            || file.write(formatTripText(tripHeader, tripWaypoints, calcSettings, ShipRecord{}, MapView{})) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(tripPath));
            return 1;
        }
    }
    tripHeader = DocumentHeader{};
    tripWaypoints.assign(1, TripWaypoint{});
    routeCalc().reset();
    // The calculation settings are confirmed as a user confirms them, with
    // the stock the run starts with.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<frmBerechnOpt*>(QApplication::activeModalWidget())) {
            d->txtBsb[0]->setText(singleToLocaleText(calcSettings.fuelStock));
            d->cmdBerechnen->click();
        }
    });
    answer.start();
    auto frame = std::make_unique<MDI1>(MDI1::Options{tripPath, false});
    frame->resize(1400, 900);
    frame->load();
    frame->show();
    QApplication::processEvents();
    frame->taskCom(ShowTripManager, 0);
    for (const char* w : {"main", "litmap", "frmTrpM"})
        if (QMdiSubWindow* sw = frame->subWindowOf(QString::fromLatin1(w)))
            sw->show();
    QApplication::processEvents();
    if (tripHeader.count != waypointCount) {
        std::fprintf(stderr, "the trip did not open (%d waypoints)\n", int(tripHeader.count));
        return 1;
    }
    // A second argument sets the number of window runs (3; 1 runs no warm-up).
    const int windowRuns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<double> window, waits, bareWaits;
    if (windowRuns > 1)
        runInWindow(*frame);   // warm-up
    bool allFinished = true;
    for (int k = 0; k < windowRuns; ++k) {
        const WindowRun w = runInWindow(*frame);
        allFinished = allFinished && w.finished;
        window.push_back(w.ms);
        waits.push_back(w.worstWait);
        bareWaits.push_back(w.bareWait);
    }
    const double win = crvbench::median(window);
    const double wait = *std::max_element(waits.begin(), waits.end());
    const double bare = *std::max_element(bareWaits.begin(), bareWaits.end());
    const double limit = crvbench::waitLimit(bare, 50);
    std::printf("window run (map, small map, trip manager): %.1f ms%s\n", win, allFinished ? "" : " (a run did not end)");
    std::printf("worst wait of a 10 ms timer beyond its period: during the runs %.1f ms, in a bare event loop"
                " as long %.1f ms (limit %.1f ms: the bare loop's + 50 ms, or twice it)\n",
                wait, bare, limit);
    // The same floor with the window system up (the per-step formulas run
    // markedly slower in that process state on some machines); the ratio
    // keeps the floor measured before it, the stricter of the two.
    std::vector<double> floorAfter;
    for (int k = 0; k < runs; ++k)
        floorAfter.push_back(runFloor());
    std::printf("floor again with the window system up: %.1f ms\n", crvbench::median(floorAfter));
    std::printf("window ratio: %.2f (limit 2)\n", win / f);
    // The frame goes without its exit questions.
    tripHeader.modified = false;
    frame.reset();
    std::printf("ratio: %.2f\n", win / f);
    return e / f <= 2.0 && win / f <= 2.0 && wait <= limit ? 0 : 1;
}
