// The trip manager window with 20000 waypoints of every kind (ports whose
// stock cell has a second line, hidden rows, marked rows) beside the
// toolkit's floor: a bare QTableView over a model of precomputed strings
// with the same rows set apart. It times the window's full refresh (tabRefr
// and one render of its table) and its one-row update (setTabRow and one
// render), each the median of 11 runs, and prints each against its floor;
// then the window's mark all and its delete of every second waypoint (the
// marked rows through the dispatcher). The last line is "ratio: R", the
// larger of the two ratios (limit 2; the refresh also stays under 100 ms,
// marking all and deleting under 300 ms; the exit status is 1 when a limit
// is not met).
#include "bench_support.h"
#include "core/module1.h"
#include "trip/trip_text_format.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_edit_runner.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace crv;
using crvbench::median;
using crvbench::Step;

namespace {

constexpr int waypointCount = maxTripWaypoints;
constexpr int runs = 11;
constexpr int viewWidth = 1400, viewHeight = 900;

void fillTrip()
{
    tripHeader = DocumentHeader{};
    tripHeader.count = waypointCount;
    tripHeader.title = QStringLiteral("Benchmark");
    std::copy(defaultTripColumnWidths.begin(), defaultTripColumnWidths.end(), tripHeader.colWidths.begin());
    tripWaypoints = crvbench::syntheticTrip(waypointCount, 7);
    for (int i = 1; i <= waypointCount; ++i) {
        TripWaypoint& w = tripWaypoints[size_t(i)];
        if (i % 10 == 0) {   // a port: the stock cell has a second line
            w.portFuel = 2;
            w.bunker = 40;
        }
        w.hidden = i % 25 == 0;
        w.selected = i % 3 == 0;
    }
}

// The window's delete, cut, copy, paste and reverse, run as the program
// runs them: the command on the trip, then table, current row and status.
void installEditCommands()
{
    tripManagerSeams().editMarked = [](frmTrpM& tm, TripManagerCommand code) {
        if (code != TripManagerCommand::DeleteMarked)
            return;
        TripEditWindow w;
        w.model = tm.model();
        w.currentRow = [&tm] { return tm.currentRow(); };
        w.makeCurrent = [&tm](int row, bool) { tm.enterCellChanhge(row); };
        w.setGridBusy = [&tm](bool busy) { tm.setGridBusy(busy); };
        w.refreshStatus = [&tm] { tm.refreshStatus(); };
        w.redrawAll = [&tm] { tm.tabRefr(false, true); };
        runTripEditCommand(w, TripEditCommand::Delete);
    };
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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fillTrip();
    const std::vector<TripWaypoint> trip = tripWaypoints;
    const DocumentHeader header = tripHeader;
    installEditCommands();

    // The window as the program shows it; its load clears marks and hidden
    // rows, which the refresh then shows again.
    frmTrpM window(TripGridRole::MainTrip, TripManagerHooks{});
    window.resize(viewWidth, viewHeight);
    window.show();
    window.load();
    QApplication::processEvents();
    tripWaypoints = trip;
    window.tabRefr(false, false);
    TripGridView* grid = window.grid();
    QImage image(grid->size(), QImage::Format_RGB32);
    auto render = [&] {
        image.fill(Qt::white);
        grid->render(&image);
    };

    const TripGridModel& model = *window.model();
    PlainModel plain;
    plain.fill(model);
    std::vector<int> plainLines(size_t(model.rowCount()));
    for (int r = 0; r < model.rowCount(); ++r)
        plainLines[size_t(r)] = model.rowLines(r + 1);
    Table floorTable(&plain);
    floorTable.view.resize(grid->size());   // the same area as the window's table
    QApplication::processEvents();

    // Full refresh: the rows rebuilt from the trip, the rows set apart, one render.
    Step refresh{[&] { window.setCurrentCell(1, int(TripGridColumn::Name)); }, [&] {
        window.tabRefr(false, false);
        render();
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
    Step update{[&] {
        int r = row;
        window.enterCellChanhge(r);
        tripWaypoints[size_t(row)].cumDist = float(++round);
    }, [&] {
        window.setTabRow(row);
        render();
    }};
    Step updateFloor{[&] {
        floorTable.scrollTo(row - 1);
        plain.cells[size_t(row - 1) * tripGridColumnCount + size_t(TripGridColumn::CumDist)] = QString::number(++round);
    }, [&] {
        plain.rowChanged(row - 1);
        floorTable.render();
    }};
    crvbench::runInTurn({&refreshFloor, &refresh, &updateFloor, &update}, runs, 1);

    // Marking every waypoint: the window's mark all, one render.
    Step markAll{[&] {
        tripWaypoints = trip;
        window.tabRefr(false, false);
    }, [&] {
        window.markAll();
        render();
    }};
    // Deleting every second waypoint: marked, then deleted through the
    // window's dispatcher, one render.
    Step deleteHalf{[&] {
        tripWaypoints = trip;
        tripHeader = header;
        for (int i = 1; i <= waypointCount; ++i)
            tripWaypoints[size_t(i)].selected = i % 2 == 1;
        window.tabRefr(false, false);
    }, [&] {
        window.tmMdi(TripManagerCommand::DeleteMarked);
        render();
    }};
    crvbench::runInTurn({&markAll, &deleteHalf}, runs, 1);
    if (tripHeader.count != waypointCount / 2)
        std::fprintf(stderr, "the delete left %d waypoints\n", int(tripHeader.count));

    const double refreshMs = median(refresh.times), refreshFloorMs = median(refreshFloor.times);
    const double updateMs = median(update.times), updateFloorMs = median(updateFloor.times);
    const double markMs = median(markAll.times), deleteMs = median(deleteHalf.times);
    const double refreshRatio = refreshMs / refreshFloorMs, updateRatio = updateMs / updateFloorMs;
    std::printf("trip manager window, %d waypoints, median of %d runs\n", waypointCount, runs);
    std::printf("full refresh (tabRefr): %.2f ms, floor %.2f ms, ratio %.2f (limit 2; under 100 ms: %s)\n", refreshMs,
                refreshFloorMs, refreshRatio, refreshMs < 100 ? "yes" : "NO");
    std::printf("one-row update (setTabRow): %.2f ms, floor %.2f ms, ratio %.2f (limit 2)\n", updateMs, updateFloorMs,
                updateRatio);
    std::printf("mark all: %.2f ms (under 300 ms: %s)\n", markMs, markMs < 300 ? "yes" : "NO");
    std::printf("delete every second waypoint: %.2f ms (under 300 ms: %s)\n", deleteMs, deleteMs < 300 ? "yes" : "NO");
    const double ratio = std::max(refreshRatio, updateRatio);
    std::printf("ratio: %.2f\n", ratio);
    return ratio <= 2.0 && refreshMs < 100 && markMs < 300 && deleteMs < 300 ? 0 : 1;
}
