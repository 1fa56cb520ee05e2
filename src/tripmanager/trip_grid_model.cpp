// The trip manager's table model: one row per waypoint of the instance's
// trip, styled by the waypoint's kind and mark.
#include "tripmanager/trip_grid_model.h"

#include "core/caption_breaks.h"
#include "core/change_notifier.h"
#include "core/settings_state.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace crv {

namespace {

// Picks the name cell's face in data(): these three kinds get heavyNameFont_, every other kind
// plainNameFont_.
bool isHeavyKind(int16_t kind)
{
    return kind == DestinationPoint || kind == WarningPoint || kind == DeadPoint;
}

}  // namespace

TripGridModel::TripGridModel(TripGridRole role, QObject* parent)
    : QAbstractTableModel(parent), role_(role)
{
    // Without a running GUI application there is no application palette to ask, so a default one
    // supplies the starting colours. They hold until setSelectionColours() replaces them.
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    selBack_ = palette.color(QPalette::Active, QPalette::Highlight);
    selFore_ = palette.color(QPalette::Active, QPalette::HighlightedText);
}

const DocumentHeader& TripGridModel::header() const
{
    return role_ == TripGridRole::MainTrip ? tripHeader : insertTripHeader;
}

const std::vector<TripWaypoint>& TripGridModel::waypoints() const
{
    return role_ == TripGridRole::MainTrip ? tripWaypoints : insertTripWaypoints;
}

int TripGridModel::waypointCount() const
{
    // A negative count reads as 0, so the range checks built on this refuse every position.
    return std::max<int>(0, header().count);
}

void TripGridModel::setSelectionColours(const QColor& back, const QColor& fore)
{
    selBack_ = back;
    selFore_ = fore;
    // The stretch starts at column 1 because data() gives the number column no colours, marked or
    // not.
    if (rowCount() > 0)
        emit dataChanged(index(0, 1), index(rowCount() - 1, tripGridColumnCount - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

QStringList TripGridModel::headerTexts() const
{
    // The main trip's headers follow the current unit settings, while the insert-from trip keeps
    // the units stored in its own header.
    if (role_ == TripGridRole::MainTrip)
        return tripGridHeaderTexts(tripGridHeaderLine(unitSettings.distUnit, unitSettings.speedUnit, unitSettings.fuelUnit));
    return tripGridHeaderTexts(
        tripGridHeaderLine(insertTripHeader.distUnit, insertTripHeader.speedUnit, insertTripHeader.fuelUnit));
}

int TripGridModel::rowCount(const QModelIndex& parent) const
{
    // Qt asks for the children of a cell through a valid parent. A table has none, and a count
    // other than 0 here would make it look like a tree.
    if (parent.isValid())
        return 0;
    return std::max(1, waypointCount());   // an empty trip shows one blank row
}

int TripGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : tripGridColumnCount;
}

const TripWaypoint* TripGridModel::waypointAt(int trpPos) const
{
    const auto& array = waypoints();
    // Positions are array indexes and record 0 is no row, so a trip of 3 waypoints needs 4
    // records. With count 3 but only 3 records, position 3 answers null instead of reading past
    // the end.
    if (trpPos < 1 || trpPos > waypointCount() || size_t(trpPos) >= array.size())
        return nullptr;
    return &array[size_t(trpPos)];
}

QVariant TripGridModel::backColour(const TripWaypoint& w, bool marked) const
{
    // The mark wins over the kind, so a marked warning point loses its yellow while it is marked.
    if (marked)
        return selBack_;
    switch (w.kind) {
    case DestinationPoint: return QColor(193, 255, 204);
    case WarningPoint: return QColor(255, 255, 0);
    case DeadPoint: return QColor(254, 66, 61);
    case FairwayWaypoint: return QColor(229, 229, 229);
    default: return {};   // the grid's own back colour
    }
}

QVariant TripGridModel::foreColour(const TripWaypoint& w, bool marked) const
{
    if (marked)
        return selFore_;
    if (w.kind == AuxiliaryWaypoint || w.kind == NoonPosition)
        return QColor(128, 128, 128);
    return {};   // the grid's own fore colour
}

QVariant TripGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() < 0 || index.column() >= tripGridColumnCount)
        return {};
    const int trpPos = index.row() + 1;
    const int column = index.column();
    // Alignment and line count are answered before the waypoint is looked up, so the blank row of
    // an empty trip has them as well. The roles further down need a record and answer nothing
    // there.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(tripGridAlignment(column));
    if (role == RowLinesRole)
        return rowLines(trpPos);
    const TripWaypoint* w = waypointAt(trpPos);
    if (!w)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if ((column == int(TripGridColumn::Lon) || column == int(TripGridColumn::Lat)) &&
            std::find(following_.begin(), following_.end(), trpPos) != following_.end()) {
            // The pointer's position goes into a copy, which is then formatted like any other
            // waypoint. The stored record stays as it was, so clearing following_ is enough to
            // bring the old texts back.
            TripWaypoint at = *w;
            at.lon = followingLon_;
            at.lat = followingLat_;
            return tripGridCellText(at, trpPos, column);
        }
        return tripGridCellText(*w, trpPos, column);
    case Qt::FontRole:
        // Other columns name no font, and tripCellFont() then falls back to the table's own.
        if (column != int(TripGridColumn::Name))
            return {};
        return isHeavyKind(w->kind) ? heavyNameFont_ : plainNameFont_;
    case Qt::BackgroundRole:
        // The run row is tested before mark and kind and so covers both. The unmarked role enters
        // below this test and never sees the run colour.
        if (trpPos == runRow_ && column != int(TripGridColumn::Number))
            return QColor(192, 192, 255);
        [[fallthrough]];
    case UnmarkedBackgroundRole:
        // Both roles share this line, and the role decides whether the mark counts. A marked
        // warning point answers selBack_ for Qt::BackgroundRole but yellow for
        // UnmarkedBackgroundRole.
        return column == int(TripGridColumn::Number) ? QVariant() : backColour(*w, w->selected && role == Qt::BackgroundRole);
    case Qt::ForegroundRole:
        if (trpPos == runRow_ && column != int(TripGridColumn::Number))
            return QColor(Qt::black);
        [[fallthrough]];
    case UnmarkedForegroundRole:
        return column == int(TripGridColumn::Number) ? QVariant() : foreColour(*w, w->selected && role == Qt::ForegroundRole);
    default:
        return {};
    }
}

void TripGridModel::setRunRow(int trpPos)
{
    // Two rows need repainting, the one losing the run colours and the one taking them. Going from
    // 0 to 5 announces row 5 alone, since 0 fails the range check below.
    const int before = runRow_;
    runRow_ = std::max(0, trpPos);
    if (before == runRow_)
        return;
    for (int r : {before, runRow_})
        if (r >= 1 && r <= waypointCount())
            emit dataChanged(index(r - 1, 1), index(r - 1, tripGridColumnCount - 1),
                             {Qt::BackgroundRole, Qt::ForegroundRole});
}

QVariant TripGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Asking for the waypoint, not the row, leaves the blank row of an empty trip without a
        // number.
        if (role == Qt::DisplayRole && waypointAt(section + 1))
            return QString::number(section + 1);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    }
    if (section < 0 || section >= tripGridColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return captionWithSoftBreaks(headerTexts().value(section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

int TripGridModel::rowLines(int trpPos) const
{
    const TripWaypoint* w = waypointAt(trpPos);
    // Position 1 of an empty trip is the blank row that rowCount() adds, and it needs a height of
    // one line. Any other position without a record gets 0.
    if (!w)
        return trpPos == 1 && waypointCount() == 0 ? 1 : 0;
    if (w->hidden)
        return 0;
    return tripGridStockAfterPort(*w) ? 2 : 1;
}

QModelIndex TripGridModel::setTabRow(int trpPos)
{
    // rowCount() cannot stand in for this check: it is 1 for an empty trip, which has no waypoint
    // to go to.
    if (!waypointAt(trpPos))
        return {};
    emit dataChanged(index(trpPos - 1, 0), index(trpPos - 1, tripGridColumnCount - 1));
    return index(trpPos - 1, int(TripGridColumn::Name));
}

void TripGridModel::rowsChanged(int first, int last) { cellsChanged(first, last, 0); }

void TripGridModel::resultsChanged(int first, int last) { cellsChanged(first, last, int(TripGridColumn::CumDist)); }

void TripGridModel::cellsChanged(int first, int last, int firstColumn)
{
    if (first > last)
        std::swap(first, last);
    // The upper limit is rowCount(), not the waypoint count, so the blank row of an empty trip can
    // be announced too. In a trip of 4, a call with 5 and 2 becomes 2..4, which is model rows
    // 1..3.
    first = std::max(first, 1);
    last = std::min(last, rowCount());
    // A stretch wholly outside the table comes out of the clamping reversed, as 8..9 becomes 8..4
    // in a trip of 4, and is dropped here.
    if (first > last)
        return;
    emit dataChanged(index(first - 1, firstColumn), index(last - 1, tripGridColumnCount - 1));
}

void TripGridModel::rowsChanged(QList<int> trpPositions)
{
    // Sorting and removing duplicates puts neighbours side by side, which the search for stretches
    // relies on: 5, 3, 4, 4, 9 is announced as 3..5 and 9..9.
    std::sort(trpPositions.begin(), trpPositions.end());
    trpPositions.erase(std::unique(trpPositions.begin(), trpPositions.end()), trpPositions.end());
    qsizetype i = 0;
    while (i < trpPositions.size()) {
        qsizetype j = i;
        // The sum is taken in 64 bits so that adding 1 to the largest int cannot overflow.
        while (j + 1 < trpPositions.size() && qint64(trpPositions[j + 1]) == qint64(trpPositions[j]) + 1)
            ++j;
        rowsChanged(trpPositions[i], trpPositions[j]);
        i = j + 1;
    }
}

void TripGridModel::showFollowing(const std::vector<int>& trpPositions, float lon, float lat)
{
    // The rows that followed until now are announced along with the new ones, or they would keep
    // showing the pointer's last position.
    std::vector<int> rows = trpPositions;
    rows.insert(rows.end(), following_.begin(), following_.end());
    // The new state must be complete before the first signal, because a view may call data() while
    // handling it.
    following_ = trpPositions;
    followingLon_ = lon;
    followingLat_ = lat;
    const int n = waypointCount();
    for (int r : rows)
        if (r >= 1 && r <= n)
            emit dataChanged(index(r - 1, int(TripGridColumn::Lon)), index(r - 1, int(TripGridColumn::Lat)),
                             {Qt::DisplayRole});
}

void TripGridModel::tripReset()
{
    // A new trip or count: nothing follows the pointer in it yet.
    following_.clear();
    // The reset makes views discard their indexes and read the row count again, which dataChanged
    // cannot do.
    beginResetModel();
    endResetModel();
}

void TripGridModel::headersChanged()
{
    // Header texts are built at each request and not stored, so the signal alone brings in new
    // units or a new language.
    emit headerDataChanged(Qt::Horizontal, 0, tripGridColumnCount - 1);
}

void TripGridModel::followChanges(ChangeNotifier& notifier)
{
    // The insert-from trip gets no row or reset signals from the notifier, so code changing that
    // trip must call this model itself. Call this once per notifier, as a second call would
    // connect every signal twice.
    if (role_ == TripGridRole::MainTrip) {
        connect(&notifier, &ChangeNotifier::tripRowsChanged, this, qOverload<int, int>(&TripGridModel::rowsChanged));
        connect(&notifier, &ChangeNotifier::tripReset, this, &TripGridModel::tripReset);
    }
    connect(&notifier, &ChangeNotifier::settingsChanged, this, &TripGridModel::headersChanged);
    connect(&notifier, &ChangeNotifier::languageChanged, this, &TripGridModel::headersChanged);
}

QFont tripCellFont(const QFont& tableFont, const QVariant& cellFont)
{
    // An empty variant, which data() gives outside the name column, ends here.
    if (!cellFont.canConvert<QFont>())
        return tableFont;
    const QString family = cellFont.value<QFont>().family();
    // Only the family comes from the cell. Size, slant and the rest stay the table's, so both
    // kinds of name keep the table's text size.
    QFont font = tableFont;
    font.setFamilies({family});
    if (family.contains(QLatin1String("Black"), Qt::CaseInsensitive))
        font.setWeight(QFont::Black);
    return font;
}

}  // namespace crv
