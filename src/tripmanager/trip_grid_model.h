// The trip manager's table as a Qt model over one trip's waypoint array: the
// main trip (tripHeader, tripWaypoints) or the insert-from trip
// (insertTripHeader, insertTripWaypoints). Row r shows waypoint r + 1; texts,
// alignment, the name cell's font, the colours of kind and mark and the
// row's line count are the model's roles. The model only reads the trip;
// whoever changes it announces the changed rows here.
#pragma once

#include "core/module1.h"
#include "tripmanager/trip_grid_column.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QColor>
#include <QList>
#include <optional>
#include <vector>

namespace crv {

class ChangeNotifier;

enum class TripGridRole { MainTrip, InsertFromTrip };

class TripGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The row's height in plain lines: 0 hidden, 1, or 2 when the stock cell
    // has its second line.
    static constexpr int RowLinesRole = Qt::UserRole + 1;
    // The back and fore colours of the row in its unmarked look, which a
    // printout shows whatever the mark.
    static constexpr int UnmarkedBackgroundRole = Qt::UserRole + 2;
    static constexpr int UnmarkedForegroundRole = Qt::UserRole + 3;

    explicit TripGridModel(TripGridRole role, QObject* parent = nullptr);

    TripGridRole tripRole() const { return role_; }
    const DocumentHeader& header() const;
    const std::vector<TripWaypoint>& waypoints() const;
    // Waypoints shown: the trip's count (0 for an empty trip).
    int waypointCount() const;

    // The grid's own selection colours, which marked rows take.
    void setSelectionColours(const QColor& back, const QColor& fore);
    QColor selectionBackColour() const { return selBack_; }
    QColor selectionForeColour() const { return selFore_; }

    // The sixteen header texts with the instance's units, as written for the
    // default column widths ("Zeit- vers." broken for two lines).
    QStringList headerTexts() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A header shows its text with a word broken for a narrow column whole
    // ("Zeitvers.", "Time-Shift"), breaking there with its hyphen only
    // where the column is too narrow for it.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Lines of row trpPos (1-based): 0 hidden, 1 or 2; 0 outside the trip.
    int rowLines(int trpPos) const;

    // Renders waypoint trpPos again and answers the cell that becomes
    // current, (trpPos, Name). A row outside 1 .. count (or beyond the
    // array) renders nothing and answers an invalid index.
    QModelIndex setTabRow(int trpPos);
    // Waypoints first..last changed in place: one change for the stretch,
    // clamped to the trip's rows; nothing when no row of it exists.
    void rowsChanged(int first, int last);
    // The route calculation's results (distances, fuel) of waypoints
    // first..last changed: one change over the columns from the cumulated
    // distance on, the names and positions untouched.
    void resultsChanged(int first, int last);
    // Several waypoints changed (marks, for instance): one change per
    // contiguous stretch of them.
    void rowsChanged(QList<int> trpPositions);
    // The row of the route calculation's current position (0: none): light
    // blue with black text on screen, whatever its kind and mark; a
    // printout shows its own colours.
    void setRunRow(int trpPos);
    int runRow() const { return runRow_; }
    // While waypoints follow the map's pointer (dragged, or placed by a
    // click), their rows show the pointer's position in the longitude and
    // latitude cells; the trip keeps the stored positions until the drop.
    // An empty list shows the stored positions again.
    void showFollowing(const std::vector<int>& trpPositions, float lon, float lat);
    const std::vector<int>& followingRows() const { return following_; }
    // The trip's count changed or a new trip was loaded.
    void tripReset();
    // Units or language changed.
    void headersChanged();
    // Follows the notifier: the main trip's changed rows and resets, and
    // the header texts on a change of units or language.
    void followChanges(ChangeNotifier& notifier);

private:
    // Rows first..last changed from column firstColumn to the last.
    void cellsChanged(int first, int last, int firstColumn);
    // The waypoint of row trpPos, or null when the trip or the array has no
    // such waypoint.
    const TripWaypoint* waypointAt(int trpPos) const;
    QVariant backColour(const TripWaypoint& w, bool marked) const;
    QVariant foreColour(const TripWaypoint& w, bool marked) const;

    TripGridRole role_;
    QColor selBack_;
    QColor selFore_;
    // The name cells' faces, made once: a long trip's grid asks at every row.
    QFont heavyNameFont_{QStringLiteral("Arial Black")};
    QFont plainNameFont_{QStringLiteral("Arial")};
    int runRow_ = 0;
    std::vector<int> following_;
    float followingLon_ = 0;
    float followingLat_ = 0;
};

// The font a cell is drawn in, on the screen and on the printed list
// alike: the table's own font in the family the cell asks for (its
// Qt::FontRole), and for the heavy family of the ports' names the heaviest
// weight, which keeps them apart from the other names also where that
// family is not installed.
QFont tripCellFont(const QFont& tableFont, const QVariant& cellFont);

}  // namespace crv
