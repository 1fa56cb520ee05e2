// The rows of the waypoint choice: the candidate waypoints of the trip, ten
// columns with the trip's units in their titles, and which rows the user
// marked (each marking inverts the rows it covers).
#pragma once

#include "core/module1.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <vector>

namespace crv {

class WaypointChoiceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int columnCountTotal = 10;

    // `candidates` are indices into `waypoints`; an index the trip does not
    // hold shows only its number.
    WaypointChoiceModel(std::vector<int> candidates, const std::vector<TripWaypoint>& waypoints,
                        QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The colours of marked rows (the number column keeps its own).
    void setMarkColours(const QBrush& back, const QBrush& fore);

    // Inverts the marks of rows `a` to `b` (either order, 0-based).
    void invertRows(int a, int b);
    bool marked(int row) const;
    int markedCount() const;
    // OK may close: something marked, and exactly one row when one is wanted.
    bool choiceComplete(bool pickOne) const;
    // The marked candidates in the candidates' order.
    std::vector<int> chosen() const;
    const std::vector<int>& candidates() const { return candidates_; }

private:
    std::vector<int> candidates_;
    std::vector<TripWaypoint> rows_;
    std::vector<char> marks_;
    QStringList titles_;
    QBrush back_, fore_;
};

// The ten column titles, from the trip manager's header texts and the units.
QStringList waypointChoiceTitles(const QString& distUnit, const QString& speedUnit, const QString& fuelUnit);

}  // namespace crv
