// The trip manager's table with 20000 waypoints of every kind (ports whose
// stock cell has a second line, hidden rows, marked rows) beside the
// toolkit's floor: a bare QTableView over a model of precomputed strings
// with the same rows set apart. It times a full refresh (the rows rebuilt
// and one render of the view) and a one-row update (the row rendered again
// and one render), each the median of 11 runs, and prints each against its
// floor; then marking every waypoint and deleting every second waypoint. The
// last line is "ratio: R", the larger of the two ratios (limit 3; the
// refresh also stays under 100 ms, marking all and deleting under 300 ms).
#include "core/module1.h"
#include "tripmanager/trip_grid_model.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace crv;

namespace {

constexpr int waypointCount = maxTripWaypoints;
constexpr int runs = 11;
constexpr int viewWidth = 1400, viewHeight = 900;

void fillTrip()
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> lon(-180, 180), lat(-80, 80), amount(1, 5000);
    tripHeader = DocumentHeader{};
    tripHeader.count = waypointCount;
    tripHeader.title = QStringLiteral("Benchmark");
    tripWaypoints.assign(size_t(waypointCount) + 1, TripWaypoint{});
    for (int i = 1; i <= waypointCount; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        w.number = int16_t(i);
        w.kind = int16_t(i % 7);
        w.name = QStringLiteral("Waypoint %1").arg(i);
        w.setTimeShift(QStringLiteral("+1"));
        w.lon = lon(rng);
        w.lat = lat(rng);
        w.cumDist = amount(rng);
        w.portDist = amount(rng);
        w.speed = 12.5f;
        w.meRate = amount(rng) / 1000;
        w.rateDist = 24;
        w.meFuel = amount(rng);
        w.aeRate = 0.01f;
        w.aeFuel = amount(rng);
        w.fuelUsed = amount(rng);
        w.fuelStock = amount(rng);
        if (i % 10 == 0) {   // a port: the stock cell has a second line
            w.portFuel = 2;
            w.bunker = 40;
        }
        w.hidden = i % 25 == 0;
        w.selected = i % 3 == 0;
    }
}

// The floor's model: every cell's text computed beforehand.
class PlainModel : public QAbstractTableModel {
public:
    std::vector<QString> cells;
    int rows = 0;

    void fill(const TripGridModel& from)
    {
        beginResetModel();
        rows = from.rowCount();
        cells.resize(size_t(rows) * tripGridColumnCount);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < tripGridColumnCount; ++c)
                cells[size_t(r) * tripGridColumnCount + size_t(c)] = from.data(from.index(r, c)).toString();
        endResetModel();
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, tripGridColumnCount - 1)); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : tripGridColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return cells[size_t(index.row()) * tripGridColumnCount + size_t(index.column())];
    }
};

// A table view as the trip manager sets it up: one fixed row height, only
// hidden and double-height rows set apart.
class Table {
public:
    explicit Table(QAbstractItemModel* model)
    {
        view.setModel(model);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 4);
        view.resize(viewWidth, viewHeight);
        view.show();
        QApplication::processEvents();
    }
    // Sets the rows apart from their lines: 0 hidden, 2 double height.
    void applyRowLines(const std::function<int(int)>& linesOfRow)
    {
        const int rows = view.model()->rowCount();
        const int single = view.verticalHeader()->defaultSectionSize();
        for (int r = 0; r < rows; ++r) {
            const int lines = linesOfRow(r);
            if (lines == 0)
                view.setRowHidden(r, true);
            else if (lines == 2)
                view.setRowHeight(r, 2 * single);
        }
    }
    void render()
    {
        image.fill(Qt::white);
        view.render(&image);
    }
    void scrollTo(int row) { view.scrollTo(view.model()->index(row, 1), QAbstractItemView::PositionAtCenter); }

    QTableView view;
    QImage image{viewWidth, viewHeight, QImage::Format_RGB32};
};

struct Step {
    std::function<void()> prepare;
    std::function<void()> work;
    std::vector<double> times;
};

double median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Runs the steps in turn, one untimed round first, then `runs` timed rounds.
void runInTurn(std::vector<Step*> steps)
{
    for (int r = 0; r <= runs; ++r)
        for (Step* s : steps) {
            if (s->prepare)
                s->prepare();
            QElapsedTimer timer;
            timer.start();
            s->work();
            if (r > 0)
                s->times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fillTrip();
    const std::vector<TripWaypoint> trip = tripWaypoints;
    const DocumentHeader header = tripHeader;

    TripGridModel model(TripGridRole::MainTrip);
    Table grid(&model);
    PlainModel plain;
    plain.fill(model);
    std::vector<int> plainLines(size_t(model.rowCount()));
    for (int r = 0; r < model.rowCount(); ++r)
        plainLines[size_t(r)] = model.rowLines(r + 1);
    Table floorTable(&plain);

    // Full refresh: the rows rebuilt from the trip, the rows set apart, one render.
    Step refresh{{}, [&] {
        model.tripReset();
        grid.applyRowLines([&](int r) { return model.rowLines(r + 1); });
        grid.scrollTo(0);
        grid.render();
    }};
    Step refreshFloor{{}, [&] {
        plain.reset();
        floorTable.applyRowLines([&](int r) { return plainLines[size_t(r)]; });
        floorTable.scrollTo(0);
        floorTable.render();
    }};
    // One row: a waypoint in the middle of the view changes and is rendered again.
    const int row = waypointCount / 2 + 1;
    int round = 0;
    Step update{[&] { grid.scrollTo(row - 1); tripWaypoints[size_t(row)].cumDist = float(++round); }, [&] {
        model.setTabRow(row);
        grid.render();
    }};
    Step updateFloor{[&] {
        floorTable.scrollTo(row - 1);
        plain.cells[size_t(row - 1) * tripGridColumnCount + size_t(TripGridColumn::CumDist)] = QString::number(++round);
    }, [&] {
        plain.rowChanged(row - 1);
        floorTable.render();
    }};
    runInTurn({&refreshFloor, &refresh, &updateFloor, &update});

    // Marking every waypoint: one change for the whole stretch, one render.
    Step markAll{[&] {
        tripWaypoints = trip;
        grid.scrollTo(0);
    }, [&] {
        for (int i = 1; i <= waypointCount; ++i)
            tripWaypoints[size_t(i)].selected = true;
        model.rowsChanged(1, waypointCount);
        grid.render();
    }};
    // Deleting every second waypoint: the array compacted, the table rebuilt.
    Step deleteHalf{[&] {
        tripWaypoints = trip;
        tripHeader = header;
        model.tripReset();
        grid.applyRowLines([&](int r) { return model.rowLines(r + 1); });
    }, [&] {
        int kept = 0;
        for (int i = 1; i <= waypointCount; i += 2)
            tripWaypoints[size_t(++kept)] = tripWaypoints[size_t(i)];
        tripWaypoints.resize(size_t(kept) + 1);
        tripHeader.count = int16_t(kept);
        model.tripReset();
        grid.applyRowLines([&](int r) { return model.rowLines(r + 1); });
        grid.scrollTo(0);
        grid.render();
    }};
    runInTurn({&markAll, &deleteHalf});

    const double refreshMs = median(refresh.times), refreshFloorMs = median(refreshFloor.times);
    const double updateMs = median(update.times), updateFloorMs = median(updateFloor.times);
    const double markMs = median(markAll.times), deleteMs = median(deleteHalf.times);
    const double refreshRatio = refreshMs / refreshFloorMs, updateRatio = updateMs / updateFloorMs;
    std::printf("trip manager table, %d waypoints, median of %d runs\n", waypointCount, runs);
    std::printf("full refresh: %.2f ms, floor %.2f ms, ratio %.2f (limit 3; under 100 ms: %s)\n", refreshMs,
                refreshFloorMs, refreshRatio, refreshMs < 100 ? "yes" : "NO");
    std::printf("one-row update: %.2f ms, floor %.2f ms, ratio %.2f (limit 3)\n", updateMs, updateFloorMs, updateRatio);
    std::printf("mark all: %.2f ms (under 300 ms: %s)\n", markMs, markMs < 300 ? "yes" : "NO");
    std::printf("delete every second waypoint: %.2f ms (under 300 ms: %s)\n", deleteMs, deleteMs < 300 ? "yes" : "NO");
    std::printf("ratio: %.2f\n", std::max(refreshRatio, updateRatio));
    return 0;
}
