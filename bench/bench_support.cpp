// The benchmarks' synthetic trip, step timing and timer waits.
#include "bench_support.h"
#include <QFileInfo>
#include <QFile>
#include <QDirIterator>
#include <QDir>

#include <QEventLoop>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <random>

namespace crvbench {

// Longitude, latitude and amounts all draw from one generator, so the order of the assignments
// decides the values: a draw added or moved changes every number after it.
std::vector<crv::TripWaypoint> syntheticTrip(int count, int kinds)
{
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> lon(-180, 180), lat(-80, 80), amount(0, 5000);
    // One element more than count, so a count of 0 or less still gives a trip holding only the
    // unused index 0.
    std::vector<crv::TripWaypoint> trip(size_t(std::max(count, 0)) + 1);
    for (int i = 1; i <= count; ++i) {
        crv::TripWaypoint& w = trip[size_t(i)];
        w.number = int16_t(i);
        // With 5 kinds, waypoints 1 to 5 get 1, 2, 3, 4, 0; kinds below 1 count as 1, which avoids
        // a division by zero.
        w.kind = int16_t(i % std::max(kinds, 1));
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
        w.portDist = amount(rng);
        w.meFuel = amount(rng);
        w.aeFuel = amount(rng);
        w.aeRate = 0.01f;
    }
    return trip;
}

double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    // For an even number of times this is the upper of the two middle ones: of 4 times, the third
    // smallest.
    return times[times.size() / 2];
}

void runInTurn(const std::vector<Step*>& steps, int runs, int warmUp)
{
    for (int r = 0; r < warmUp + runs; ++r)
        for (Step* s : steps) {
            if (s->prepare)
                s->prepare();
            QElapsedTimer timer;
            timer.start();
            s->work();
            // Times are appended, so a step passed to a second call keeps its earlier ones.
            if (r >= warmUp)
                s->times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
}

struct TimerWaits::Timer {
    QTimer tick;
    QElapsedTimer since;
};

TimerWaits::TimerWaits() : timer_(std::make_unique<Timer>())
{
    timer_->tick.setTimerType(Qt::PreciseTimer);
    timer_->tick.setInterval(10);
    QObject::connect(&timer_->tick, &QTimer::timeout, [this] {
        // The 10.0 must match the interval set above. A tick after 13 ms notes 3; an early tick
        // gives a negative value, which cannot lower the maximum.
        longest_ = std::max(longest_, double(timer_->since.nsecsElapsed()) / 1e6 - 10.0);
        timer_->since.start();
    });
}

// Defined here because the unique_ptr can delete Timer only where that type is complete.
TimerWaits::~TimerWaits() = default;

void TimerWaits::start()
{
    // The clock starts before the ticks, so the first wait is measured too. The longest wait is
    // kept from earlier starts.
    timer_->since.start();
    timer_->tick.start();
}

void TimerWaits::stop() { timer_->tick.stop(); }

void runLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

double bareLoopWait(int ms)
{
    TimerWaits waits;
    waits.start();
    runLoopFor(ms);
    waits.stop();
    return waits.longest();
}

// With a margin of 40, a bare wait of 10 allows 50 and one of 60 allows 120; doubling takes over
// once bare exceeds the margin.
double waitLimit(double bare, double margin) { return std::max(bare + margin, 2 * bare); }

bool copyProgramFiles(const QString& from, const QString& home)
{
    const QDir src(QDir(from).filePath(QStringLiteral("files")));
    if (!src.exists())
        return false;
    QDirIterator it(src.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString to = QDir(home).filePath(QStringLiteral("files/") + src.relativeFilePath(file));
        // QFile::copy creates no folders, so the target's must exist first.
        QDir().mkpath(QFileInfo(to).absolutePath());
        if (!QFile::copy(file, to))
            return false;
    }
    return true;
}

}  // namespace crvbench
