// The toolbar refresh after a command on a trip of 20000 waypoints without
// marks (the longest search for a marked waypoint), with the map and with
// the trip manager active, beside one plain pass over the 20000 marks.
// Usage: command_state_bench [program folder with files/]. The last line is
// "ratio: R", the slower refresh / floor (limit 2; the exit status is 1
// above it).
#include "bench_support.h"

#include "core/module1.h"
#include "core/program_folder.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/trip_manager_windows.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace crv;

namespace {

constexpr int benchWaypoints = 20000;
constexpr int benchRuns = 41;

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this has to come first; a
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(".."));
    // Declared before the frame, so the frame is destroyed first and its folder removed
    // afterwards.
    QTemporaryDir home;
    if (!home.isValid() || !crvbench::copyProgramFiles(folder, home.path())) {
        std::fprintf(stderr, "no program folder with files/ at %s\n", qPrintable(folder));
        return 1;
    }
    setProgramFolder(home.path());
    auto frame = std::make_unique<MDI1>(MDI1::Options{QString(), false});
    frame->resize(1400, 900);
    frame->load();
    frame->show();
    QApplication::processEvents();

    tripHeader.count = benchWaypoints;
    tripHeader.filePath = QStringLiteral("C:\\trips\\bench.dat");
    tripWaypoints = crvbench::syntheticTrip(benchWaypoints, 5);
    // A single selected waypoint could end the search early, and the refresh would no longer be
    // timed at its longest.
    for (TripWaypoint& w : tripWaypoints)
        w.selected = false;
    insertTripHeader.count = -1;

    // Handling the pending events here keeps the work that activation sets off out of the timed
    // part. A widget without a subwindow leaves the active window as it was.
    auto activate = [&](QWidget* w) {
        for (QMdiSubWindow* sw : frame->mdiArea()->subWindowList())
            if (sw->widget() == w)
                frame->mdiArea()->setActiveSubWindow(sw);
        QApplication::processEvents();
    };
    // Volatile, so that the compiler cannot drop the floor's pass as having no effect.
    volatile int found = 0;
    crvbench::Step floor{{}, [&] {
                             int marked = 0;
                             for (int i = 1; i <= tripHeader.count; ++i)
                                 marked += tripWaypoints[size_t(i)].selected;
                             found = found + marked;
                         }};
    // The steps alternate, so each must bring its own window to the front again before every run.
    crvbench::Step onMap{[&] { activate(frame->childWindow(QStringLiteral("main"))); }, [&] { frame->tlbC(); }};
    // Opened once before the rounds, so its creation is never timed.
    QWidget* tm = openTripManager(*frame, TripGridRole::MainTrip);
    crvbench::Step onTripManager{[&] { activate(tm); }, [&] { frame->tlbC(); }};
    // Five untimed rounds, then 41 timed ones; the median is the 21st smallest of each step's
    // times.
    crvbench::runInTurn({&floor, &onMap, &onTripManager}, benchRuns, 5);

    const double f = crvbench::median(floor.times);
    const double m = crvbench::median(onMap.times);
    const double t = crvbench::median(onTripManager.times);
    std::printf("trip: %d waypoints, no marks\n", benchWaypoints);
    std::printf("floor (one pass over the marks): %.4f ms\n", f);
    std::printf("refresh, map active: %.4f ms\n", m);
    std::printf("refresh, trip manager active: %.4f ms\n", t);
    // The lower bound on the floor prevents a division by zero. With a floor of 0.02 ms and
    // refreshes of 0.03 and 0.035 ms the ratio is 1.75, which passes.
    const double ratio = std::max(m, t) / std::max(f, 1e-6);
    std::printf("ratio: %.2f\n", ratio);
    // Compares the unrounded ratio: 2.004 is printed as 2.00 but still exits with 1.
    return ratio <= 2.0 ? 0 : 1;
}
