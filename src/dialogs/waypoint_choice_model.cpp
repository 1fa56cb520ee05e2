// The rows of the waypoint choice.
#include "dialogs/waypoint_choice_model.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"

#include <algorithm>

namespace crv {

// Supplies the rows, titles and marks of the waypoint choice table. The constructor copies each
// candidate's record, so later display reads those copies and not the trip. Candidates, records
// and marks run parallel, one entry per row, and keep their size afterwards. invertRows flips
// marks, data colours by them, and choiceComplete and chosen answer from them. Titles take their
// units at construction and stay fixed.
QStringList waypointChoiceTitles(const QString& d, const QString& s, const QString& f)
{
    const QString line = resText(2846) + d + resText(2847) + s + QLatin1Char(')') + resText(2848) + f +
                         QLatin1Char('/') + d + resText(2849) + f + resText(2850) + f + resText(2852);
    QStringList cells = line.split(QLatin1Char('|'));
    for (QString& cell : cells) {
        // Just one leading alignment mark is dropped, before trimming; the alignment itself comes
        // from data and headerData.
        if (!cell.isEmpty() && (cell[0] == QLatin1Char('^') || cell[0] == QLatin1Char('<') || cell[0] == QLatin1Char('>')))
            cell.remove(0, 1);
        cell = cell.trimmed();
    }
    // Padding and then cutting to the column count lets headerData index the titles without a size
    // check of its own.
    while (cells.size() < WaypointChoiceModel::columnCountTotal)
        cells.append(QString());
    return cells.mid(0, WaypointChoiceModel::columnCountTotal);
}

// The marks are sized from the member, because the parameter has already been moved from by then.
WaypointChoiceModel::WaypointChoiceModel(std::vector<int> candidates, const std::vector<TripWaypoint>& waypoints,
                                         QObject* parent)
    : QAbstractTableModel(parent), candidates_(std::move(candidates)), marks_(candidates_.size(), 0),
      titles_(waypointChoiceTitles(unitSettings.distUnit, unitSettings.speedUnit, unitSettings.fuelUnit))
{
    rows_.reserve(candidates_.size());
    // An index outside the trip still gets a default record, which keeps the rows aligned with the
    // candidates.
    for (int c : candidates_)
        rows_.push_back(c >= 0 && size_t(c) < waypoints.size() ? waypoints[size_t(c)] : TripWaypoint{});
}

int WaypointChoiceModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(candidates_.size());
}

int WaypointChoiceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnCountTotal;
}

namespace {

QString figureOrEmpty(float v)
{
    return v == 0 ? QString() : singleToLocaleText(v);
}

}  // namespace

QVariant WaypointChoiceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const size_t row = size_t(index.row());
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        if (column == 0)
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        return int((column <= 3 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    // A brush left at NoBrush counts as unset and falls through to an empty answer, so the view
    // uses its own colour.
    if (column > 0 && marks_[row]) {
        if (role == Qt::BackgroundRole && back_.style() != Qt::NoBrush)
            return back_;
        if (role == Qt::ForegroundRole && fore_.style() != Qt::NoBrush)
            return fore_;
    }
    if (role != Qt::DisplayRole)
        return {};
    const TripWaypoint& w = rows_[row];
    switch (column) {
    case 0:
        return QString::number(candidates_[row]);
    case 1:
        return w.name;
    case 2:
        return singleToLocaleText(w.lon);
    case 3:
        return singleToLocaleText(w.lat);
    case 4:
        return singleToLocaleText(w.cumDist);
    case 5:
        return figureOrEmpty(w.speed);
    case 6:
        // Rate and distance share one cell, so 8 per 100 reads 8/100; a zero rate leaves it blank.
        return w.meRate == 0 ? QString()
                             : singleToLocaleText(w.meRate) + QLatin1Char('/') + singleToLocaleText(w.rateDist);
    case 7:
        return figureOrEmpty(w.fuelUsed);
    case 8:
        return figureOrEmpty(w.fuelStock);
    case 9:
        return w.timeShift;
    }
    return {};
}

QVariant WaypointChoiceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCountTotal)
        return {};
    if (role == Qt::DisplayRole)
        return titles_[section];
    if (role == Qt::TextAlignmentRole)
        return int((section == 0 ? Qt::AlignHCenter : section <= 3 ? Qt::AlignLeft : Qt::AlignRight) |
                   Qt::AlignVCenter);
    return {};
}

void WaypointChoiceModel::setMarkColours(const QBrush& back, const QBrush& fore)
{
    // No change is signalled here, so views pick the brushes up when they next ask for them.
    back_ = back;
    fore_ = fore;
}

void WaypointChoiceModel::invertRows(int a, int b)
{
    const int n = rowCount();
    // Must come before the clamping, whose upper bound would be -1 with no rows.
    if (n == 0)
        return;
    // With five rows, 7 and 2 become rows 2 to 4; two ends beyond the table both land on the last
    // row.
    const int from = std::clamp(std::min(a, b), 0, n - 1);
    const int to = std::clamp(std::max(a, b), 0, n - 1);
    for (int r = from; r <= to; ++r)
        marks_[size_t(r)] = !marks_[size_t(r)];
    emit dataChanged(index(from, 0), index(to, columnCountTotal - 1));
}

bool WaypointChoiceModel::marked(int row) const
{
    return row >= 0 && row < rowCount() && marks_[size_t(row)];
}

int WaypointChoiceModel::markedCount() const
{
    // Marks hold just 0 or 1, as they start at 0 and change by negation, so counting ones is
    // enough.
    return int(std::count(marks_.begin(), marks_.end(), char(1)));
}

bool WaypointChoiceModel::choiceComplete(bool pickOne) const
{
    const int count = markedCount();
    return count > 0 && (!pickOne || count == 1);
}

std::vector<int> WaypointChoiceModel::chosen() const
{
    std::vector<int> out;
    for (size_t r = 0; r < candidates_.size(); ++r)
        if (marks_[r])
            out.push_back(candidates_[r]);
    return out;
}

}  // namespace crv
